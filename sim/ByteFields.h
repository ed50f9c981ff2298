// sim/ByteFields.h
#pragma once

// Little-endian fields of the requests and answers the simulated controllers read and write.

#include "sim/ObjectDictionary.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace arvosim {

inline uint16_t Word(std::span<const uint8_t> bytes, size_t at)
{
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline uint32_t Long(std::span<const uint8_t> bytes, size_t at)
{
    return uint32_t(Word(bytes, at)) | (uint32_t(Word(bytes, at + 2)) << 16);
}

inline void PutLong(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// An abort code as the 32-bit error code an answer starts with.
inline uint32_t Code(EAbortCode code)
{
    return static_cast<uint32_t>(code);
}

}  // namespace arvosim
