// Parsing of CParameterValue: texts in a text format written into the value's bits.
#include "constants/DriverNames.h"
#include "description/NumericCodec.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterReference.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterValue.h"
#include "description/ValueBits.h"
#include "description/ValueTextHelpers.h"
#include "util/QorDataConversion.h"

#include <bit>
#include <cstring>
#include <optional>
#include <variant>

namespace arvo {

namespace {

// The number a text gives: an integer of the type's signedness or a single-precision number.
using TextNumber = std::variant<int64_t, uint64_t, float>;

std::optional<TextNumber> ReadInteger(int32_t code, const std::string& text)
{
    CQorDataConversion conversion;
    const bool hex = conversion.GetNumberFormat(text) == kQorNumberHexadecimal;
    switch (code) {
    case kTypeSint: {
        int8_t value = 0;
        if (hex ? conversion.HexStringToInt8(text, &value) : conversion.DecStringToInt8(text, &value)) {
            return TextNumber(int64_t{value});
        }
        break;
    }
    case kTypeInt: {
        int16_t value = 0;
        if (hex ? conversion.HexStringToInt16(text, &value) : conversion.DecStringToInt16(text, &value)) {
            return TextNumber(int64_t{value});
        }
        break;
    }
    case kTypeDint: {
        int32_t value = 0;
        if (hex ? conversion.HexStringToInt32(text, &value) : conversion.DecStringToInt32(text, &value)) {
            return TextNumber(int64_t{value});
        }
        break;
    }
    case kTypeLint: {
        int64_t value = 0;
        uint64_t pattern = 0;
        if (hex ? conversion.HexStringToUInt64(text, &pattern) : conversion.DecStringToInt64(text, &value)) {
            return TextNumber(hex ? static_cast<int64_t>(pattern) : value);
        }
        break;
    }
    case kTypeUsint: {
        uint8_t value = 0;
        if (hex ? conversion.HexStringToUInt8(text, &value) : conversion.DecStringToUInt8(text, &value)) {
            return TextNumber(uint64_t{value});
        }
        break;
    }
    case kTypeUint: {
        uint16_t value = 0;
        if (hex ? conversion.HexStringToUInt16(text, &value) : conversion.DecStringToUInt16(text, &value)) {
            return TextNumber(uint64_t{value});
        }
        break;
    }
    case kTypeUdint: {
        uint32_t value = 0;
        if (hex ? conversion.HexStringToUInt32(text, &value) : conversion.DecStringToUInt32(text, &value)) {
            return TextNumber(uint64_t{value});
        }
        break;
    }
    case kTypeUlint:
    case kTypeBoolean: {
        uint64_t value = 0;
        if (hex ? conversion.HexStringToUInt64(text, &value) : conversion.DecStringToUInt64(text, &value)) {
            return TextNumber(value);
        }
        break;
    }
    default:
        break;
    }
    return std::nullopt;
}

std::optional<TextNumber> ReadReal(const std::string& text)
{
    CQorDataConversion conversion;
    if (conversion.GetNumberFormat(text) == kQorNumberHexadecimal) {
        uint32_t pattern = 0;
        if (conversion.HexStringToUInt32(text, &pattern)) {
            return TextNumber(std::bit_cast<float>(pattern));
        }
        return std::nullopt;
    }
    float value = 0.0F;
    if (conversion.DecStringToFloat(text, &value)) {
        return TextNumber(value);
    }
    return std::nullopt;
}

std::optional<TextNumber> ReadBase64Number(int32_t code, const std::string& text)
{
    const uint32_t width = NumericWidth(code);
    uint8_t bytes[8] = {};
    if (!DecodeBase64Value(text, bytes, width / 8)) {
        return std::nullopt;
    }
    uint64_t pattern = 0;
    for (int i = 7; i >= 0; --i) {
        pattern = (pattern << 8) | bytes[i];
    }
    if (code == kTypeFloat) {
        return TextNumber(std::bit_cast<float>(static_cast<uint32_t>(pattern)));
    }
    if (IsSignedIntegerCode(code)) {
        // Narrow patterns are exact in double; LINT keeps its 64 bits.
        return TextNumber(code == kTypeLint ? static_cast<int64_t>(pattern)
                                            : static_cast<int64_t>(PatternToDouble(code, pattern)));
    }
    return TextNumber(pattern);
}

}  // namespace

bool CParameterValue::SetScaledValueText(double multiplier, double offset, const std::string& text, int32_t format)
{
    double c = 1.0;
    double d = 0.0;
    WritePair(multiplier, offset, c, d);
    if (HasReference()) {
        return m_reference->SetValueText(c, d, text, format);
    }
    Field field;
    return LocateWhole(field) && TextToValue(field.type, field.bytes, 0, field.bitLength, c, d, text, format);
}

bool CParameterValue::SetMemberValueText(const std::string& memberName, const std::string& text, int32_t format)
{
    if (HasReference()) {
        return m_reference->SetMemberValueText(memberName, text, format);
    }
    Field field;
    return LocateMember(memberName, field) &&
           TextToValue(field.type, field.bytes, field.bitOffset, field.bitLength, 1.0, 0.0, text, format);
}

bool CParameterValue::TextToValue(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset,
                                  uint32_t bitLength, double c, double d, const std::string& text, int32_t format) const
{
    if (type == nullptr) {
        return false;
    }
    const int32_t code = type->GetTypeCode();
    if (code >= kTypeSint && code <= kTypeFloat) {
        return ParseNumber(type, bytes, bitOffset, bitLength, c, d, text, format);
    }
    switch (code) {
    case kTypeString:
        return ParseString(bytes, bitOffset, bitLength, text, format);
    case kTypeDomain:
    case kTypeArray:
        return ParseBytes(bytes, bitOffset, bitLength, text, format);
    case kTypeEnum:
        return ParseEnum(type, bytes, bitOffset, bitLength, text, format);
    case kTypeStruct:
        return ParseStruct(type, bytes, bitOffset, bitLength, text, format);
    case kTypeBoolean:
        return ParseBoolean(bytes, bitOffset, bitLength, c, d, text);
    default:
        return false;
    }
}

bool CParameterValue::ParseNumber(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset,
                                  uint32_t bitLength, double c, double d, const std::string& text, int32_t format) const
{
    const int32_t code = type->GetTypeCode();
    std::optional<TextNumber> number;
    if (format == kTextFormatBase64) {
        number = ReadBase64Number(code, text);
    } else {
        if (code != kTypeFloat) {
            number = ReadInteger(code, text);
        }
        if (!number) {
            number = ReadReal(text);
        }
    }
    if (!number) {
        return false;
    }
    return std::visit(
        [&](auto value) {
            if constexpr (std::is_same_v<decltype(value), float>) {
                return EncodeDoubleField(type, bytes, bitOffset, bitLength, c, d, static_cast<double>(value),
                                         RoundingPolicy::Round);
            } else {
                return EncodeIntegerField(type, bytes, bitOffset, bitLength, c, d, value, RoundingPolicy::Round);
            }
        },
        *number);
}

// A shorter text clears the rest of the field, so no tail of an earlier text survives.
bool CParameterValue::ParseString(uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, const std::string& text,
                                  int32_t format) const
{
    if (format == kTextFormatBase64) {
        return ParseBytes(bytes, bitOffset, bitLength, text, format);
    }
    if (m_textFormat != kTextFormatString || text.empty() || bytes == nullptr || bitLength == 0) {
        return false;
    }
    std::vector<uint8_t> buffer(BitsToBytes(bitLength), 0);
    std::memcpy(buffer.data(), text.data(), std::min(buffer.size(), text.size()));
    return InsertBits(bytes, bitOffset, bitLength, buffer.data(), buffer.size());
}

bool CParameterValue::ParseBytes(uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, const std::string& text,
                                 int32_t format) const
{
    if (bitLength == 0 || bytes == nullptr || (format != kTextFormatNone && format != kTextFormatBase64)) {
        return false;
    }
    std::vector<uint8_t> buffer(BitsToBytes(bitLength), 0);
    return DecodeBase64Value(text, buffer.data(), buffer.size()) &&
           InsertBits(bytes, bitOffset, bitLength, buffer.data(), buffer.size());
}

bool CParameterValue::ParseEnum(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength,
                                const std::string& text, int32_t format) const
{
    const auto* enumType = dynamic_cast<const CParameterEnumDataType*>(type);
    if (enumType == nullptr) {
        return false;
    }
    double number = 0.0;
    if (enumType->GetValueOfLabel(text, number)) {
        return EncodeRawValue(&enumType->m_baseType, bytes, bitOffset, bitLength, 1.0, 0.0, number);
    }
    return TextToValue(&enumType->m_baseType, bytes, bitOffset, bitLength, 1.0, 0.0, text, format);
}

// One text part per storage unit, last unit first, as the structure printer writes them.
bool CParameterValue::ParseStruct(const CParameterDataType* type, uint8_t* bytes, uint32_t bitOffset,
                                  uint32_t bitLength, const std::string& text, int32_t format) const
{
    const auto* structType = dynamic_cast<const CParameterStructDataType*>(type);
    if (structType == nullptr || bytes == nullptr || bitLength == 0) {
        return false;
    }
    const std::vector<std::string> parts = SplitText(text, " ");
    const auto partCount = static_cast<int64_t>(parts.size());
    std::vector<uint8_t> buffer(BitsToBytes(bitLength), 0);
    bool failed = false;
    uint32_t unitWidth = 0;
    uint64_t bitsUsed = 0;
    size_t unitBytes = 0;
    size_t remaining = buffer.size();
    size_t unitStart = 0;
    uint64_t bitsWalked = 0;
    int64_t partIndex = partCount - 1;
    const bool slicedToken = structType->m_members.size() >= 2 && partCount == 1;
    for (const auto& member : structType->m_members) {
        const CParameterDataType* memberType = member->m_dataType.get();
        if (memberType == nullptr) {
            continue;
        }
        const uint32_t typeWidth = memberType->GetTypeSize(kSizeUnitBit);
        const uint32_t size = memberType->GetSize(kSizeUnitBit);
        if (typeWidth != unitWidth || unitBytes * 8 < bitsUsed + size) {
            unitStart += unitBytes;
            remaining -= unitBytes;
            bitsUsed = 0;
        }
        if (bitsUsed == 0) {
            const std::string part = slicedToken
                                         ? SliceStructToken(parts[0], static_cast<uint32_t>(bitsWalked), typeWidth)
                                         : (partIndex >= 0 ? parts[static_cast<size_t>(partIndex)] : std::string("0"));
            unitBytes = std::min<size_t>(remaining, memberType->GetTypeSize(kSizeUnitByte));
            if (unitBytes > 0 && !TextToValue(memberType, buffer.data() + unitStart, 0,
                                              static_cast<uint32_t>(unitBytes * 8), 1.0, 0.0, part, format)) {
                failed = true;
            }
            --partIndex;
        }
        unitWidth = typeWidth;
        bitsUsed += size;
        bitsWalked += size;
    }
    if (failed) {
        return false;
    }
    return InsertBits(bytes, bitOffset, bitLength, buffer.data(), buffer.size());
}

bool CParameterValue::ParseBoolean(uint8_t* bytes, uint32_t bitOffset, uint32_t bitLength, double c, double d,
                                   const std::string& text) const
{
    std::optional<TextNumber> number = ReadInteger(kTypeBoolean, text);
    uint64_t value = 0;
    if (number) {
        value = std::get<uint64_t>(*number);
    } else {
        bool truth = false;
        if (!ParseBooleanText(text, truth)) {
            return false;
        }
        value = truth ? 1 : 0;
    }
    CParameterSimpleDataType boolean;
    boolean.SetTypeCode(kTypeBoolean);
    return EncodeDoubleField(&boolean, bytes, bitOffset, bitLength, c, d, static_cast<double>(value),
                             RoundingPolicy::Round);
}

}  // namespace arvo
