// src/gateways/dcs_ps/ParameterAccess.h
#pragma once

// The argument and return-value access that the device-to-protocol gateways share: fixed-width
// values and byte blocks read from a command's arguments or written to its return values and
// to a lower command's arguments, and little-endian appends to a request.

#include "core/CommandRoot.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace arvo::dcs_ps {

/// A fixed-width argument, zero-padded when shorter, cut when longer.
template <class Value>
Value Argument(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetParameterData(index, &value, sizeof(value));
    return value;
}

/// All bytes of an argument.
inline std::vector<uint8_t> ArgumentBytes(const CCommandRoot& command, int32_t index)
{
    std::vector<uint8_t> bytes(command.GetParameterLength(index));
    if (!bytes.empty()) {
        command.GetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    return bytes;
}

/// Exactly `count` bytes of an argument, zero-padded when it holds fewer.
inline std::vector<uint8_t> ArgumentBytes(const CCommandRoot& command, int32_t index, size_t count)
{
    std::vector<uint8_t> bytes = ArgumentBytes(command, index);
    bytes.resize(count, 0);
    return bytes;
}

/// Writes the value's bytes, least significant first, at `out` and returns their end.
template <class Value>
uint8_t* WriteLittleEndian(uint8_t* out, Value value)
{
    for (size_t i = 0; i < sizeof(Value); ++i) {
        *out++ = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
    }
    return out;
}

template <class Value>
void AppendLittleEndian(std::vector<uint8_t>& bytes, Value value)
{
    uint8_t little[sizeof(Value)];
    WriteLittleEndian(little, value);
    bytes.insert(bytes.end(), little, little + sizeof little);
}

/// A fixed-width argument of a lower command.
template <class Value>
void Put(CCommandRoot& command, int32_t index, Value value)
{
    command.SetParameterData(index, &value, sizeof(value));
}

template <class Value>
void SetReturn(CCommandRoot& command, int32_t index, Value value)
{
    command.SetReturnParameterData(index, &value, sizeof(value));
}

inline void SetReturnBytes(CCommandRoot& command, int32_t index, std::span<const uint8_t> bytes)
{
    command.SetReturnParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

/// A fixed-width return value of a lower command, zero-padded when shorter.
template <class Value>
Value Returned(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetReturnParameterData(index, &value, sizeof(value));
    return value;
}

}  // namespace arvo::dcs_ps
