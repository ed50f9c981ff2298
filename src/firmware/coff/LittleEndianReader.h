// src/firmware/coff/LittleEndianReader.h
#pragma once

// Reading little-endian fields of a code file one by one; each answers false on a short read.

#include "platform/File.h"

#include <cstddef>
#include <cstdint>

namespace arvo {

inline bool ReadExactly(CFile& file, void* buffer, size_t count)
{
    return file.Read(buffer, count) == count;
}

inline bool ReadU8(CFile& file, uint8_t& value)
{
    return ReadExactly(file, &value, 1);
}

inline bool ReadU16(CFile& file, uint16_t& value)
{
    uint8_t bytes[2];
    if (!ReadExactly(file, bytes, sizeof bytes))
        return false;
    value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

inline bool ReadU32(CFile& file, uint32_t& value)
{
    uint8_t bytes[4];
    if (!ReadExactly(file, bytes, sizeof bytes))
        return false;
    value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
            static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

}  // namespace arvo
