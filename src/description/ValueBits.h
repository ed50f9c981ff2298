// src/description/ValueBits.h
#pragma once

// Bit fields and rounding shared by the value conversions: field bit k lies in byte
// (offset + k) / 8 at bit (offset + k) % 8, bit 0 being a byte's least significant bit.

#include <cstddef>
#include <cstdint>

namespace arvo {

// Zero-fills the destination and copies min(bitCount, 8 × destinationSize) bits of the source field.
bool ExtractBits(uint8_t* destination, size_t destinationSize, const uint8_t* source, uint32_t bitOffset,
                 uint32_t bitCount);
// Writes min(bitCount, 8 × sourceSize) bits of the source into the destination field; the bits
// around the field stay.
bool InsertBits(uint8_t* destination, uint32_t bitOffset, uint32_t bitCount, const uint8_t* source, size_t sourceSize);

// Nearest integer, ties up; false for negative or not-a-number input; saturates at the maximum.
bool RoundToUInt8(double value, uint8_t& result);
bool RoundToUInt16(double value, uint16_t& result);
bool RoundToUInt32(double value, uint32_t& result);
// Nearest integer, ties up; false for negative, not-a-number or values beyond the 64-bit range.
bool RoundToUInt64(double value, uint64_t& result);
// Nearest integer, ties away from zero; saturates at the 64-bit range (0 for not-a-number).
int64_t RoundToInt64(double value);
// Nearest integer, ties away from zero, saturated to [min, max]; not-a-number gives min.
int64_t RoundHalfAwayAndSaturate(double value, int64_t min, int64_t max);
// Toward zero; a value outside the signed 64-bit range gives 0x8000000000000000.
uint64_t TruncateToInt64Pattern(double value);

}  // namespace arvo
