// src/catalogue/SdoExpedited.h
#pragma once

// The size of an expedited SDO transfer, as every CANopen path of the library reads and writes
// it: a download carries one to four bytes with the size indicated (unused count n = 4 − bytes),
// so that the server stores exactly those bytes or refuses them; an answer carries 4 − n bytes
// when it indicates its size, else all four.

#include <cstdint>

namespace arvo::sdo {

inline constexpr uint32_t k_ExpeditedMostBytes = 4;

/// Whether an expedited download can carry `count` bytes: no size of 0 can be indicated, and a
/// larger value would lose its end.
constexpr bool FitsExpedited(uint64_t count)
{
    return count >= 1 && count <= k_ExpeditedMostBytes;
}

/// The unused count n of an expedited download of `count` bytes (1 to 4).
constexpr uint8_t ExpeditedUnusedBytes(uint32_t count)
{
    return static_cast<uint8_t>(k_ExpeditedMostBytes - count);
}

/// The bytes an expedited transfer carries by its size bit and unused count.
constexpr uint32_t ExpeditedCount(bool sizeIndicated, uint8_t unusedBytes)
{
    return sizeIndicated ? k_ExpeditedMostBytes - (unusedBytes & 3U) : k_ExpeditedMostBytes;
}

}  // namespace arvo::sdo
