// tests/support/CommandValues.h
#pragma once

// Reading and writing the parameters, return values and error of a command in tests.

#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace arvo::testing {

// The number of bytes handed over is the size of the argument's own type: `uint8_t{5}` passes one
// byte, `uint32_t{5}` four. Cast a literal to the width the parameter needs, and pass plain data
// only, since the object's raw bytes are taken.
template <class Value>
void Set(CCommandRoot& command, int32_t index, Value value)
{
    command.SetParameterData(index, &value, sizeof(value));
}

inline void SetBytes(CCommandRoot& command, int32_t index, const std::vector<uint8_t>& bytes)
{
    command.SetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

template <class Value>
Value Returned(const CCommandRoot& command, int32_t index)
{
    // Zeroed first because the call's result is not checked: bytes it leaves unwritten read as 0.
    Value value{};
    command.GetReturnParameterData(index, &value, sizeof(value));
    return value;
}

inline std::vector<uint8_t> ReturnedBytes(const CCommandRoot& command, int32_t index)
{
    // The stored length sizes the buffer, so the caller needs no width; a length of 0 gives an
    // empty vector.
    std::vector<uint8_t> bytes(command.GetReturnParameterLength(index));
    if (!bytes.empty()) {
        command.GetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    return bytes;
}

inline uint32_t ErrorCode(const CCommandRoot& command)
{
    uint32_t code = 0;
    command.GetErrorCode(&code);
    return code;
}

/// The producer name of the command's error; empty without one.
inline std::string Producer(const CCommandRoot& command)
{
    const CErrorInfo* error = command.GetStoredErrorInfo();
    return error != nullptr && error->GetProducer() != nullptr ? error->GetProducer()->GetProducerName() : "";
}

}  // namespace arvo::testing
