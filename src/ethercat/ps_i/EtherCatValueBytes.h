// src/ethercat/ps_i/EtherCatValueBytes.h
#pragma once

// Reading a parameter's bytes in place, as the EtherCAT gateways take the fields of their
// pre-built commands: the rule of CParameterBase::GetValue (the first bytes, zeros where the
// value is shorter) without the copy through a sized buffer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace arvo::ethercat {

// Copies `size` bytes of `value` into `out`, zeros beyond its end.
inline void CopyValueBytes(std::span<const uint8_t> value, uint8_t* out, size_t size)
{
    if (size == 0) {
        return;
    }
    if (value.size() >= size) {
        std::memcpy(out, value.data(), size);  // of a constant size where inlined: no call
        return;
    }
    if (!value.empty()) {
        std::memcpy(out, value.data(), value.size());
    }
    std::fill(out + value.size(), out + size, uint8_t{0});
}

// Whether `value` holds exactly these bytes.
inline bool HoldsValueBytes(std::span<const uint8_t> value, const uint8_t* data, size_t length)
{
    return value.size() == length && std::equal(data, data + length, value.begin());
}

// The value read into a Value, as GetValue into one would give it.
template <class Value>
Value LoadValueBytes(std::span<const uint8_t> value)
{
    Value number{};
    CopyValueBytes(value, reinterpret_cast<uint8_t*>(&number), sizeof(number));
    return number;
}

}  // namespace arvo::ethercat
