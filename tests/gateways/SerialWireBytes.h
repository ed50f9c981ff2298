// tests/gateways/SerialWireBytes.h
#pragma once

// The bytes the serial wire tables are written in: a value's little-endian bytes, and an answer
// that starts with the controller's 32-bit code.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace arvo::serial_wire {

using Bytes = std::vector<uint8_t>;

/// A value's little-endian bytes, `size` of them.
inline Bytes SerialWireLe(uint64_t value, size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
    return bytes;
}

/// The controller's code (0 unless given), then `rest`.
inline Bytes SerialWireAnswer(Bytes rest = {}, uint32_t code = 0)
{
    Bytes answer = SerialWireLe(code, 4);
    answer.insert(answer.end(), rest.begin(), rest.end());
    return answer;
}

}  // namespace arvo::serial_wire
