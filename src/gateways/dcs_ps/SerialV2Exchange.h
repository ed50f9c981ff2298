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

/// A field of a width known beforehand: it writes its bytes at `out` and returns their end, so
/// that a layout of such fields sizes the request once instead of growing it byte by byte.
template <class Field>
concept FixedWidthField = requires { Field::k_Width; };

/// The append of a fixed-width field (CRTP): its bytes laid out on the stack, then added in one go.
template <class Field>
struct FixedWidth {
    template <class Gateway>
    static void Append(Bytes& request, const Gateway& gateway, const CCommandRoot& command)
    {
        uint8_t bytes[Field::k_Width];
        Field::Write(bytes, gateway, command);
        request.insert(request.end(), bytes, bytes + Field::k_Width);
    }
    /// The whole request of such a field, written in place: a request of the size of the last
    /// one (a command repeated) is not sized again.
    template <class Gateway>
    static void Assign(Bytes& request, const Gateway& gateway, const CCommandRoot& command)
    {
        if (request.size() != Field::k_Width) {
            request.resize(Field::k_Width);
        }
        Field::Write(request.data(), gateway, command);
    }
};

template <class Field>
constexpr size_t WidthOf()
{
    if constexpr (FixedWidthField<Field>) {
        return Field::k_Width;
    } else {
        return 0;
    }
}

/// The width of a group whose every field has one; none otherwise.
template <bool Fixed, size_t Width>
struct GroupWidth {};
template <size_t Width>
struct GroupWidth<true, Width> {
    static constexpr size_t k_Width = Width;
};

template <class... Layout>
struct Group : GroupWidth<(FixedWidthField<Layout> && ...), (size_t{0} + ... + WidthOf<Layout>())> {
    template <class Gateway>
    static void Append(Bytes& request, const Gateway& gateway, const CCommandRoot& command)
    {
        if constexpr ((FixedWidthField<Layout> && ...)) {
            FixedWidth<Group>::Append(request, gateway, command);
        } else {
            (Layout::Append(request, gateway, command), ...);
        }
    }
    template <class Gateway>
    static uint8_t* Write(uint8_t* out, const Gateway& gateway, const CCommandRoot& command)
        requires(FixedWidthField<Layout> && ...)
    {
        ((out = Layout::Write(out, gateway, command)), ...);
        return out;
    }
};

/// A fixed-width argument.
template <class Value, int32_t Index>
struct Argument : FixedWidth<Argument<Value, Index>> {
    static constexpr size_t k_Width = sizeof(Value);
    template <class Gateway>
    static uint8_t* Write(uint8_t* out, const Gateway& /*gateway*/, const CCommandRoot& command)
    {
        return dcs_ps::WriteLittleEndian(out, dcs_ps::Argument<Value>(command, Index));
    }
};

template <uint8_t Value>
struct Constant : FixedWidth<Constant<Value>> {
    static constexpr size_t k_Width = 1;
    template <class Gateway>
    static uint8_t* Write(uint8_t* out, const Gateway& /*gateway*/, const CCommandRoot& /*command*/)
    {
        *out = Value;
        return out + 1;
    }
};

/// The gateway's own node for the command, as a field of `Value`'s width.
template <class Value>
struct Node : FixedWidth<Node<Value>> {
    static constexpr size_t k_Width = sizeof(Value);
    template <class Gateway>
    static uint8_t* Write(uint8_t* out, const Gateway& gateway, const CCommandRoot& command)
    {
        return dcs_ps::WriteLittleEndian(out, Value{gateway.RequestNodeId(command)});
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
struct Computed : FixedWidth<Computed<Make>> {
    static constexpr size_t k_Width = 1;
    template <class Gateway>
    static uint8_t* Write(uint8_t* out, const Gateway& /*gateway*/, const CCommandRoot& command)
    {
        *out = Make(command);
        return out + 1;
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
struct CanLength : FixedWidth<CanLength<Length>> {
    static constexpr size_t k_Width = sizeof(uint16_t);
    template <class Gateway>
    static uint8_t* Write(uint8_t* out, const Gateway& /*gateway*/, const CCommandRoot& command)
    {
        return dcs_ps::WriteLittleEndian(out, CanFrameLength(command, Length));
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
