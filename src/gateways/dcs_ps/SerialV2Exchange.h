// src/gateways/dcs_ps/SerialV2Exchange.h
#pragma once

// The exchange table of a "DRAVO SERIAL V2" device gateway: one row per device-layer command
// with its opcode, its step in a segmented transfer, the answer's length rule, the request's
// field layout, the answer's reader and the family's check; and the request fields that the
// layouts are made of (each appends its bytes, little-endian, in the order of the layout).

#include "core/CommandRoot.h"
#include "gateways/dcs_ps/ParameterAccess.h"
#include "gateways/dcs_ps/SerialReply.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace arvo {

class CGatewayDCStoDravoSerialV2;

/// How an exchange takes part in a segmented transfer.
enum class ESerialV2Step : uint8_t {
    Single,    ///< takes the gateway lock, exchanges with KeepLock 0, releases the lock
    Initiate,  ///< takes the gateway lock, exchanges with KeepLock 1; the answer says whether to keep both locks
    Segment,   ///< runs only under the lock an initiate step of this thread left held; then as Initiate
};

inline constexpr uint32_t k_SerialV2AnyLength = std::numeric_limits<uint32_t>::max();

struct SSerialV2Exchange {
    using Bytes = std::vector<uint8_t>;
    uint32_t commandId;
    uint8_t opCode;
    ESerialV2Step step;
    uint32_t minLength;  // the answer's length rule; a minimum of 4 or more takes the code at once
    uint32_t maxLength;
    /// Writes the request's bytes into `request` (emptied first; the gateway reuses its storage).
    void (*request)(const CGatewayDCStoDravoSerialV2& gateway, const CCommandRoot& command, Bytes& request);
    /// Parses behind the code, sets the status and the return values; true when the transfer
    /// goes on (asked only of the steps of a transfer).
    bool (*answer)(SSerialReply& reply, CCommandRoot& command, const Bytes& request);
    /// A code that refuses the command before anything is sent, or 0.
    uint32_t (*refusal)(const CCommandRoot& command) = nullptr;
    /// A second device-layer command served by the same exchange, or 0.
    uint32_t alsoCommandId = 0;
};

namespace serial_v2 {

using Bytes = std::vector<uint8_t>;

template <class... Layout>
struct Group {
    template <class Gateway>
    static void Append(Bytes& request, const Gateway& gateway, const CCommandRoot& command)
    {
        (Layout::Append(request, gateway, command), ...);
    }
};

/// A fixed-width argument.
template <class Value, int32_t Index>
struct Argument {
    template <class Gateway>
    static void Append(Bytes& request, const Gateway& /*gateway*/, const CCommandRoot& command)
    {
        dcs_ps::AppendLittleEndian(request, dcs_ps::Argument<Value>(command, Index));
    }
};

template <uint8_t Value>
struct Constant {
    template <class Gateway>
    static void Append(Bytes& request, const Gateway& /*gateway*/, const CCommandRoot& /*command*/)
    {
        request.push_back(Value);
    }
};

/// The gateway's own node for the command, as a field of `Value`'s width.
template <class Value>
struct Node {
    template <class Gateway>
    static void Append(Bytes& request, const Gateway& gateway, const CCommandRoot& command)
    {
        dcs_ps::AppendLittleEndian(request, Value{gateway.RequestNodeId(command)});
    }
};

/// The four value bytes of an expedited write: the first min(bound, 4) bytes of the data
/// argument, zero-padded; without a bound argument, the first four.
template <int32_t Data, int32_t Bound>
struct ExpeditedValue {
    template <class Gateway>
    static void Append(Bytes& request, const Gateway& /*gateway*/, const CCommandRoot& command)
    {
        const Bytes data = dcs_ps::ArgumentBytes(command, Data);
        const uint32_t bound = Bound < 0 ? 4 : dcs_ps::Argument<uint32_t>(command, Bound);
        const size_t used = std::min<size_t>({bound, 4, data.size()});
        request.insert(request.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(used));
        request.resize(request.size() + (4 - used), 0);
    }
};

/// Exactly `Count` bytes of an argument, zero-padded.
template <int32_t Data, size_t Count>
struct FixedBytes {
    template <class Gateway>
    static void Append(Bytes& request, const Gateway& /*gateway*/, const CCommandRoot& command)
    {
        const Bytes data = dcs_ps::ArgumentBytes(command, Data, Count);
        request.insert(request.end(), data.begin(), data.end());
    }
};

/// A byte the family works out from the command's arguments (a control byte, a length).
template <uint8_t (*Make)(const CCommandRoot&)>
struct Computed {
    template <class Gateway>
    static void Append(Bytes& request, const Gateway& /*gateway*/, const CCommandRoot& command)
    {
        request.push_back(Make(command));
    }
};

/// As many bytes of the data argument as `Count` says, zero-padded.
template <int32_t Data, uint8_t (*Count)(const CCommandRoot&)>
struct CountedBytes {
    template <class Gateway>
    static void Append(Bytes& request, const Gateway& /*gateway*/, const CCommandRoot& command)
    {
        const Bytes data = dcs_ps::ArgumentBytes(command, Data, Count(command));
        request.insert(request.end(), data.begin(), data.end());
    }
};

inline constexpr uint16_t k_MaxCanFrameBytes = 8;

inline uint16_t CanFrameLength(const CCommandRoot& command, int32_t index)
{
    return std::min(dcs_ps::Argument<uint16_t>(command, index), k_MaxCanFrameBytes);
}

/// A CAN frame's length, at most 8, as 16 bits.
template <int32_t Length>
struct CanLength {
    template <class Gateway>
    static void Append(Bytes& request, const Gateway& /*gateway*/, const CCommandRoot& command)
    {
        dcs_ps::AppendLittleEndian(request, CanFrameLength(command, Length));
    }
};

/// A CAN frame's eight data bytes: as many of the data argument as the length says, then zeros.
template <int32_t Data, int32_t Length>
struct CanData {
    template <class Gateway>
    static void Append(Bytes& request, const Gateway& /*gateway*/, const CCommandRoot& command)
    {
        Bytes data = dcs_ps::ArgumentBytes(command, Data);
        data.resize(std::min<size_t>(data.size(), CanFrameLength(command, Length)));
        data.resize(k_MaxCanFrameBytes, 0);
        request.insert(request.end(), data.begin(), data.end());
    }
};

/// A segment of a count byte, the caller's control byte and the data argument's bytes. A longer
/// segment is cut, not wrapped: the count byte must tell the truth.
template <int32_t Control, int32_t Data>
struct SizedSegment {
    template <class Gateway>
    static void Append(Bytes& request, const Gateway& /*gateway*/, const CCommandRoot& command)
    {
        const Bytes data = dcs_ps::ArgumentBytes(command, Data);
        const auto count = static_cast<uint8_t>(std::min<size_t>(data.size(), std::numeric_limits<uint8_t>::max()));
        request.push_back(count);
        request.push_back(dcs_ps::Argument<uint8_t>(command, Control));
        request.insert(request.end(), data.begin(), data.begin() + count);
    }
};

}  // namespace serial_v2

}  // namespace arvo
