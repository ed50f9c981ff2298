// src/util/Crc16.h
#pragma once

// The serial CRC-16: polynomial 0x1021, register starting at 0, no reflection, no final XOR,
// taken over 16-bit little-endian words with the high byte of each word entering first. It is
// the one routine for every user of this CRC (serial frames, firmware images), so it lives here.

#include <array>
#include <cstddef>
#include <cstdint>

namespace arvo {

namespace crc16_detail {

constexpr uint16_t k_Polynomial = 0x1021;

constexpr std::array<uint16_t, 256> MakeTable()
{
    std::array<uint16_t, 256> table{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint16_t remainder = static_cast<uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit) {
            remainder = (remainder & 0x8000) != 0 ? static_cast<uint16_t>((remainder << 1) ^ k_Polynomial)
                                                  : static_cast<uint16_t>(remainder << 1);
        }
        table[byte] = remainder;
    }
    return table;
}

// Built at compile time and never written, so any thread may read it.
inline constexpr std::array<uint16_t, 256> k_Table = MakeTable();

constexpr uint16_t AddByte(uint16_t crc, uint8_t byte)
{
    return static_cast<uint16_t>((crc << 8) ^ k_Table[((crc >> 8) ^ byte) & 0xFF]);
}

}  // namespace crc16_detail

/// Continues the CRC `crc` over `wordCount` 16-bit little-endian words at `data` (2 * wordCount
/// bytes); the result is again a finished CRC, so a long block may be taken in parts.
constexpr uint16_t UpdateCrc16OverWords(uint16_t crc, const uint8_t* data, size_t wordCount)
{
    for (size_t word = 0; word < wordCount; ++word) {
        crc = crc16_detail::AddByte(crc, data[2 * word + 1]);
        crc = crc16_detail::AddByte(crc, data[2 * word]);
    }
    return crc;
}

/// CRC of `wordCount` 16-bit little-endian words at `data` (2 * wordCount bytes). Shifting the
/// words in bit by bit and then 16 zero bits gives the same value; the table does it bytewise.
constexpr uint16_t CalculateCrc16OverWords(const uint8_t* data, size_t wordCount)
{
    return UpdateCrc16OverWords(0, data, wordCount);
}

}  // namespace arvo
