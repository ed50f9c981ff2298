// src/gateways/dcs_ps/SerialReply.h
#pragma once

// The answer of one serial exchange, read field by field from its start. A field the answer
// does not hold, or an answer outside its length rule, fails the step with the stack's own
// "bad data" code instead of reading past the answer. The answer's bytes are read in place where
// the protocol command returned them: they stay valid until that command runs again.

#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace arvo {

/// An answer that starts with a controller's 32-bit code not 0: its refusal, the answer of any
/// request whatever follows the code. A success (code 0) must carry what its request asked for.
inline bool IsControllerRefusal(std::span<const uint8_t> answer)
{
    return answer.size() >= 4 && (answer[0] | answer[1] | answer[2] | answer[3]) != 0;
}

struct SSerialReply {
    bool result = false;
    CErrorInfo error;
    std::span<const uint8_t> bytes;
    size_t position = 0;
    const CErrorProducer* producer = nullptr;
    uint32_t badDataCode = 0;     // the code a short or oversized answer fails with
    uint32_t controllerCode = 0;  // the controller's own error code, as far as it was read
    // An answer the stack took failed here (its size, its toggle): it may be another request's,
    // late, which the stack must be told of (a controller's own code is an answer, not this).
    bool refused = false;

    /// Empties the reply for the next exchange.
    void Restart(const CErrorProducer* errorProducer, uint32_t badDataSizeCode)
    {
        result = false;
        error.Reset();
        bytes = {};
        position = 0;
        producer = errorProducer;
        badDataCode = badDataSizeCode;
        controllerCode = 0;
        refused = false;
    }
    void Fail(uint32_t code)
    {
        error.SetError(code, producer);
        refused = refused || result;
        result = false;
    }
    size_t Remaining() const { return bytes.size() - position; }
    /// Fails a successful exchange whose answer is outside [minLength, maxLength] bytes.
    void CheckLength(size_t minLength, size_t maxLength)
    {
        if (result && (bytes.size() < minLength || bytes.size() > maxLength)) {
            Fail(badDataCode);
        }
    }
    /// True when the exchange succeeded and `count` more bytes are there; fails it when they are not.
    bool Holds(size_t count)
    {
        if (!result) {
            return false;
        }
        if (Remaining() < count) {
            Fail(badDataCode);
            return false;
        }
        return true;
    }
    bool Take(void* out, size_t count)
    {
        if (!Holds(count)) {
            return false;
        }
        if (count > 0) {
            std::memcpy(out, bytes.data() + position, count);
        }
        position += count;
        return true;
    }
    /// A field read straight from the answer's bytes, without a copy of them first.
    template <class Value>
    bool TakeLittleEndian(Value& value)
    {
        if (!Holds(sizeof(Value))) {
            return false;
        }
        const uint8_t* from = bytes.data() + position;
        value = 0;
        for (size_t i = 0; i < sizeof(Value); ++i) {
            value = static_cast<Value>(value | (static_cast<Value>(from[i]) << (8 * i)));
        }
        position += sizeof(Value);
        return true;
    }
    bool TakeBytes(size_t count, std::vector<uint8_t>& out)
    {
        out.assign(count, 0);
        return Take(out.data(), count);
    }
    /// The toggle bit of the answered control byte must be the one sent (unless the controller
    /// failed the step itself).
    void CheckToggle(uint8_t toggleBit, uint8_t sent, uint8_t received)
    {
        if (result && controllerCode == 0 && (sent & toggleBit) != (received & toggleBit)) {
            Fail(k_Error_SdoToggle);
        }
    }
};

}  // namespace arvo
