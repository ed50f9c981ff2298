// src/core/ParameterTypes.h
#pragma once

// The type codes of command arguments and return values (numbered as the CANopen data-type
// indices), with the byte size of one element and the texts that traces and XML show.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace arvo {

// Unscoped on purpose: command tables store the codes as plain integers and pass them on as such.
enum ParameterTypeCode : uint32_t {
    kTypeUnknown = 0,
    kTypeBool = 1,  // 4 bytes, zero is false
    kTypeInt8 = 2,
    kTypeInt16 = 3,
    kTypeInt32 = 4,
    kTypeUInt8 = 5,
    kTypeUInt16 = 6,
    kTypeUInt32 = 7,
    kTypeFloat32 = 8,  // IEEE 754 single, shown as its 32 bits
    kTypeText = 9,   // variable-length text bytes, no type name
    kTypeVoid = 10,  // variable-length byte buffer
    kTypeInt64 = 21,
    kTypeUInt64 = 27,
};

/// Byte count of one element; 0 for the variable-length codes and for codes that have no type.
/// Inline, as the next: the size rules of every value set and every element a trace shows ask
/// them. The type table of ParameterTypes.cpp checks its sizes against this at compile time.
constexpr uint32_t TypeSize(uint32_t typeCode)
{
    switch (typeCode) {
    case kTypeInt8:
    case kTypeUInt8:
        return 1;
    case kTypeInt16:
    case kTypeUInt16:
        return 2;
    case kTypeBool:
    case kTypeInt32:
    case kTypeUInt32:
    case kTypeFloat32:
        return 4;
    case kTypeInt64:
    case kTypeUInt64:
        return 8;
    default:
        return 0;
    }
}

/// True for the two codes whose value takes exactly the bytes stored (text and Void).
constexpr bool IsVariableLengthType(uint32_t typeCode)
{
    return typeCode == kTypeText || typeCode == kTypeVoid;
}

/// "Bool", "UInt8", ...; the empty text for code 9 and for unknown codes.
const char* GetTypeName(uint32_t typeCode);

/// Appends the text of one element ("0x%.2X", "True", ...) read from the front of `element`,
/// which holds at least TypeSize(typeCode) bytes; appends nothing for types without element text.
void AppendElementText(std::string& text, uint32_t typeCode, const uint8_t* element);

/// Appends the texts of `count` elements, separated by blanks, read one after another from
/// `elements` (count * TypeSize(typeCode) bytes).
void AppendElementTexts(std::string& text, uint32_t typeCode, const uint8_t* elements, uint32_t count);
/// The length of the text AppendElementTexts appends for the same elements.
size_t GetElementTextsLength(uint32_t typeCode, const uint8_t* elements, uint32_t count);
/// Writes that text at `out`, which has room for GetElementTextsLength bytes; returns its end.
char* WriteElementTexts(char* out, uint32_t typeCode, const uint8_t* elements, uint32_t count);

/// Writes the text of a value of `elementCount` elements held in `valueLength` bytes at `out`
/// (room for 5 characters per byte): the whole elements the bytes hold up to the count, the
/// bytes of a Void; returns its end.
char* WriteValueTexts(char* out, uint32_t typeCode, uint32_t elementCount, const uint8_t* bytes, uint32_t valueLength);

/// Writes the texts of `count` (at least one) bytes ("0x%.2X", separated by blanks) at `out`,
/// which has room for 5 characters per byte; returns its end. A Void's value text.
char* WriteHexByteTexts(char* out, const uint8_t* bytes, uint32_t count);

/// Appends "0x" and `digits` upper-case hexadecimal digits of `value`.
void AppendHex(std::string& text, uint64_t value, int digits);

namespace value_text_detail {

inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// The texts of a Bool.
inline constexpr std::string_view kTrueText = "True";
inline constexpr std::string_view kFalseText = "False";

// The two digits of every byte value, so that a byte costs one copy.
inline constexpr std::array<char, 512> kHexPairs = [] {
    std::array<char, 512> pairs{};
    for (size_t i = 0; i < 256; ++i) {
        pairs[2 * i] = kHexDigits[i >> 4];
        pairs[2 * i + 1] = kHexDigits[i & 0xF];
    }
    return pairs;
}();

// "0x" and the two digits of every byte value, so that the head of a scalar's text costs one copy.
inline constexpr std::array<char, 1024> kHexHeads = [] {
    std::array<char, 1024> heads{};
    for (size_t i = 0; i < 256; ++i) {
        heads[4 * i] = '0';
        heads[4 * i + 1] = 'x';
        heads[4 * i + 2] = kHexPairs[2 * i];
        heads[4 * i + 3] = kHexPairs[2 * i + 1];
    }
    return heads;
}();

// Writes "0x" and the digits of the scalar of type T at `element`, most significant first:
// a copy of two digits per byte below the most significant one, unrolled for the size, then
// one of "0x" with that byte's digits. Here, not with the other writers, so that a trace line
// writes its usual single value inline (ParameterValueText.h).
template <typename T>
inline char* WriteHexScalar(char* out, const uint8_t* element)
{
    T value{};
    std::memcpy(&value, element, sizeof value);
    char* digits = out + 2 + 2 * sizeof value;
    for (size_t i = 1; i < sizeof value; ++i) {
        digits -= 2;
        std::memcpy(digits, &kHexPairs[2 * static_cast<size_t>(value & 0xFF)], 2);
        value = static_cast<T>(value >> 8);
    }
    std::memcpy(out, &kHexHeads[4 * static_cast<size_t>(value & 0xFF)], 4);
    return out + 2 + 2 * sizeof value;
}

}  // namespace value_text_detail

}  // namespace arvo
