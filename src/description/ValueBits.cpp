#include "description/ValueBits.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>

namespace arvo {

namespace {

constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

bool BitAt(const uint8_t* bytes, uint64_t bit)
{
    return ((bytes[bit / 8] >> (bit % 8)) & 1U) != 0;
}

void SetBitAt(uint8_t* bytes, uint64_t bit, bool set)
{
    const auto mask = static_cast<uint8_t>(1U << (bit % 8));
    bytes[bit / 8] = set ? static_cast<uint8_t>(bytes[bit / 8] | mask) : static_cast<uint8_t>(bytes[bit / 8] & ~mask);
}

// Nearest integer, ties up (floor(value + 0.5) would round 0.49999999999999994 up).
double RoundHalfUp(double value)
{
    const double down = std::floor(value);
    return value - down >= 0.5 ? down + 1.0 : down;
}

// Nearest integer with ties up for a non-negative value, saturated at max.
template <typename T>
bool RoundUnsigned(double value, T& result)
{
    if (std::isnan(value) || value < 0.0) {
        return false;
    }
    const double rounded = RoundHalfUp(value);
    constexpr double max = static_cast<double>(std::numeric_limits<T>::max());
    result = rounded >= max ? std::numeric_limits<T>::max() : static_cast<T>(rounded);
    return true;
}

}  // namespace

bool ExtractBits(uint8_t* destination, size_t destinationSize, const uint8_t* source, uint32_t bitOffset,
                 uint32_t bitCount)
{
    if (destination == nullptr || source == nullptr || destinationSize == 0 || bitCount == 0) {
        return false;
    }
    std::memset(destination, 0, destinationSize);
    const uint64_t count = std::min<uint64_t>(bitCount, 8 * static_cast<uint64_t>(destinationSize));
    if (bitOffset == 0 && count % 8 == 0) {
        std::memcpy(destination, source, static_cast<size_t>(count / 8));
        return true;
    }
    for (uint64_t k = 0; k < count; ++k) {
        SetBitAt(destination, k, BitAt(source, bitOffset + k));
    }
    return true;
}

bool InsertBits(uint8_t* destination, uint32_t bitOffset, uint32_t bitCount, const uint8_t* source, size_t sourceSize)
{
    if (destination == nullptr || source == nullptr || sourceSize == 0 || bitCount == 0) {
        return false;
    }
    const uint64_t count = std::min<uint64_t>(bitCount, 8 * static_cast<uint64_t>(sourceSize));
    if (bitOffset == 0 && count % 8 == 0) {
        std::memcpy(destination, source, static_cast<size_t>(count / 8));
        return true;
    }
    for (uint64_t k = 0; k < count; ++k) {
        SetBitAt(destination, bitOffset + k, BitAt(source, k));
    }
    return true;
}

bool RoundToUInt8(double value, uint8_t& result)
{
    return RoundUnsigned(value, result);
}
bool RoundToUInt16(double value, uint16_t& result)
{
    return RoundUnsigned(value, result);
}
bool RoundToUInt32(double value, uint32_t& result)
{
    return RoundUnsigned(value, result);
}

bool RoundToUInt64(double value, uint64_t& result)
{
    if (std::isnan(value) || value < 0.0) {
        return false;
    }
    const double rounded = RoundHalfUp(value);
    if (rounded >= kTwoTo64) {
        return false;
    }
    result = static_cast<uint64_t>(rounded);
    return true;
}

int64_t RoundToInt64(double value)
{
    if (std::isnan(value)) {
        return 0;
    }
    return RoundHalfAwayAndSaturate(value, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

int64_t RoundHalfAwayAndSaturate(double value, int64_t min, int64_t max)
{
    if (std::isnan(value)) {
        return min;
    }
    const double rounded = std::round(value);  // ties away from zero
    if (rounded >= static_cast<double>(max) || rounded >= kTwoTo63) {
        return max;
    }
    if (rounded <= static_cast<double>(min)) {
        return min;
    }
    return static_cast<int64_t>(rounded);
}

uint64_t TruncateToInt64Pattern(double value)
{
    if (std::isnan(value) || value >= kTwoTo63 || value < -kTwoTo63) {
        return uint64_t{1} << 63;
    }
    return static_cast<uint64_t>(static_cast<int64_t>(std::trunc(value)));
}

}  // namespace arvo
