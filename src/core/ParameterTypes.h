// src/core/ParameterTypes.h
#pragma once

// The type codes of command arguments and return values (numbered as the CANopen data-type
// indices), with the byte size of one element and the texts that traces and XML show.

#include <cstddef>
#include <cstdint>
#include <string>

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

/// Appends "0x" and `digits` upper-case hexadecimal digits of `value`.
void AppendHex(std::string& text, uint64_t value, int digits);

}  // namespace arvo
