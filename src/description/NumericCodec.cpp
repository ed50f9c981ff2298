#include "description/NumericCodec.h"

#include "description/ParameterEnumDataType.h"
#include "description/ValueBits.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace arvo {

namespace {

constexpr double kFloatMax = 3.4028234663852886e38;
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

uint64_t WidthMask(uint32_t width)
{
    return width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
}

bool IsIntegralInRange(double value)
{
    return std::trunc(value) == value && std::fabs(value) < kTwoTo63;
}

uint64_t SignedPattern(int64_t value, uint32_t width)
{
    return static_cast<uint64_t>(value) & WidthMask(width);
}

}  // namespace

const CParameterDataType* EnumBaseType(const CParameterDataType* type)
{
    const auto* enumType = dynamic_cast<const CParameterEnumDataType*>(type);
    return enumType != nullptr ? &enumType->m_baseType : nullptr;
}

namespace {

bool IsUsableField(const CParameterDataType* type, const uint8_t* bytes, uint32_t bitLength)
{
    return type != nullptr && bytes != nullptr && bitLength != 0;
}

// Writes a checked pattern into the field; nothing is written when the fit test fails.
bool WritePattern(int32_t code, uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, uint64_t pattern)
{
    if (!PassesFitTest(code, pattern, bitLength)) {
        return false;
    }
    WriteFieldBits(bytes, bitOffset, std::min(bitLength, NumericWidth(code)), pattern);
    return true;
}

// raw = n ÷ c − d in 64-bit integers, the division in the number's own signedness.
template <typename Integer>
uint64_t IntegerWritePair(Integer number, double c, double d)
{
    const auto divisor = static_cast<int64_t>(c);
    const auto subtrahend = static_cast<uint64_t>(static_cast<int64_t>(d));
    if constexpr (std::is_signed_v<Integer>) {
        return static_cast<uint64_t>(number / divisor) - subtrahend;
    } else {
        return number / static_cast<uint64_t>(divisor) - subtrahend;
    }
}

template <typename Integer>
bool EncodeIntegerTemplate(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength,
                           double c, double d, Integer number, RoundingPolicy policy)
{
    if (!IsUsableField(type, bytes, bitLength)) {
        return false;
    }
    const int32_t code = type->GetTypeCode();
    if (code == kTypeEnum) {
        return EncodeIntegerTemplate(EnumBaseType(type), bytes, bitOffset, bitLength, 1.0, 0.0, number, policy);
    }
    if (code == kTypeStruct) {
        WriteFieldBits(bytes, bitOffset, std::min<uint32_t>(bitLength, 64), static_cast<uint64_t>(number));
        return true;
    }
    if ((code == kTypeLint || code == kTypeUlint) && IsIntegerPair(c, d)) {
        return WritePattern(code, bytes, bitOffset, bitLength, IntegerWritePair(number, c, d));
    }
    uint64_t pattern = 0;
    const double x = static_cast<double>(number) / c - d;
    return DoubleToPattern(code, x, policy, pattern) && WritePattern(code, bytes, bitOffset, bitLength, pattern);
}

}  // namespace

bool EncodeIntegerField(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength,
                        double c, double d, int64_t number, RoundingPolicy policy)
{
    return EncodeIntegerTemplate(type, bytes, bitOffset, bitLength, c, d, number, policy);
}

bool EncodeIntegerField(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength,
                        double c, double d, uint64_t number, RoundingPolicy policy)
{
    return EncodeIntegerTemplate(type, bytes, bitOffset, bitLength, c, d, number, policy);
}

bool EncodeDoubleField(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, double c,
                       double d, double value, RoundingPolicy policy)
{
    if (!IsUsableField(type, bytes, bitLength)) {
        return false;
    }
    const int32_t code = type->GetTypeCode();
    if (code == kTypeEnum) {
        return EncodeDoubleField(EnumBaseType(type), bytes, bitOffset, bitLength, 1.0, 0.0, value, policy);
    }
    if (code == kTypeStruct) {
        WriteFieldBits(bytes, bitOffset, std::min<uint32_t>(bitLength, 64), std::bit_cast<uint64_t>(value));
        return true;
    }
    uint64_t pattern = 0;
    return DoubleToPattern(code, value / c - d, policy, pattern) &&
           WritePattern(code, bytes, bitOffset, bitLength, pattern);
}

uint32_t NumericWidth(int32_t code)
{
    switch (code) {
    case kTypeSint:
    case kTypeUsint:
        return 8;
    case kTypeInt:
    case kTypeUint:
        return 16;
    case kTypeDint:
    case kTypeUdint:
    case kTypeFloat:
        return 32;
    case kTypeLint:
    case kTypeUlint:
    case kTypeBoolean:
        return 64;
    default:
        return 0;
    }
}

bool IsSignedIntegerCode(int32_t code)
{
    return code >= kTypeSint && code <= kTypeLint;
}

uint64_t ReadFieldBits(const uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength)
{
    uint8_t buffer[8] = {};
    ExtractBits(buffer, sizeof(buffer), bytes, bitOffset, bitLength);
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) {
        value = (value << 8) | buffer[i];
    }
    return value;
}

void WriteFieldBits(uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, uint64_t pattern)
{
    uint8_t buffer[8];
    for (int i = 0; i < 8; ++i) {
        buffer[i] = static_cast<uint8_t>(pattern >> (8 * i));
    }
    InsertBits(bytes, bitOffset, bitLength, buffer, sizeof(buffer));
}

double PatternToDouble(int32_t code, uint64_t pattern)
{
    switch (code) {
    case kTypeSint:
        return static_cast<int8_t>(pattern);
    case kTypeInt:
        return static_cast<int16_t>(pattern);
    case kTypeDint:
        return static_cast<int32_t>(pattern);
    case kTypeLint:
        return static_cast<double>(static_cast<int64_t>(pattern));
    case kTypeFloat:
        return std::bit_cast<float>(static_cast<uint32_t>(pattern));
    default:
        return static_cast<double>(pattern);
    }
}

bool DoubleToPattern(int32_t code, double x, RoundingPolicy policy, uint64_t& pattern)
{
    const uint32_t width = NumericWidth(code);
    switch (code) {
    case kTypeSint:
    case kTypeInt:
    case kTypeDint: {
        const int64_t max = static_cast<int64_t>(WidthMask(width - 1));
        pattern = SignedPattern(RoundHalfAwayAndSaturate(x, -max - 1, max), width);
        return true;
    }
    case kTypeLint:
        if (policy == RoundingPolicy::Truncate) {
            pattern = TruncateToInt64Pattern(x);
        } else {
            const bool inRange = !std::isnan(x) && std::round(x) < kTwoTo63 && std::round(x) >= -kTwoTo63;
            pattern = inRange ? static_cast<uint64_t>(RoundToInt64(x)) : uint64_t{1} << 63;
        }
        return true;
    case kTypeUsint: {
        uint8_t value = 0;
        return RoundToUInt8(x, value) && ((pattern = value), true);
    }
    case kTypeUint: {
        uint16_t value = 0;
        return RoundToUInt16(x, value) && ((pattern = value), true);
    }
    case kTypeUdint: {
        uint32_t value = 0;
        return RoundToUInt32(x, value) && ((pattern = value), true);
    }
    case kTypeUlint:
        if (policy == RoundingPolicy::Round) {
            return RoundToUInt64(x, pattern);
        }
        // Truncation keeps a negative number's two's-complement bits.
        if (std::isnan(x) || x >= kTwoTo64) {
            pattern = uint64_t{1} << 63;
        } else {
            pattern = x < 0.0 ? TruncateToInt64Pattern(x) : static_cast<uint64_t>(std::trunc(x));
        }
        return true;
    case kTypeFloat:
        if (std::isnan(x) || x < -kFloatMax || x > kFloatMax) {
            return false;
        }
        pattern = std::bit_cast<uint32_t>(static_cast<float>(x));
        return true;
    case kTypeBoolean:
        return RoundToUInt64(x, pattern);
    default:
        return false;
    }
}

bool PassesFitTest(int32_t code, uint64_t pattern, uint32_t bitLength)
{
    const uint32_t width = NumericWidth(code);
    if (code == kTypeFloat || bitLength >= width) {
        return true;
    }
    const uint64_t high = (pattern & WidthMask(width)) >> bitLength;
    const uint64_t allOnes = WidthMask(width - bitLength);
    return high == 0 || (IsSignedIntegerCode(code) && high == allOnes);
}

bool IsIntegerPair(double c, double d)
{
    return c >= 1.0 && IsIntegralInRange(c) && IsIntegralInRange(d);
}

bool IsIntegerScaling(double multiplier, double offset)
{
    return IsIntegralInRange(multiplier) && IsIntegralInRange(offset);
}

}  // namespace arvo
