// src/core/ParameterTypes.cpp
#include "core/ParameterTypes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace arvo {

namespace {

using value_text_detail::kHexDigits;
using value_text_detail::kFalseText;
using value_text_detail::kHexPairs;
using value_text_detail::kTrueText;
using value_text_detail::WriteHexScalar;

struct TypeRow {
    uint32_t code;
    const char* name;
    uint32_t size;
    int hexDigits;  // digits of the element text; 0 for types that print no hex text
};

constexpr std::array<TypeRow, 13> kTypeTable{{
    {kTypeUnknown, "Unknown", 0, 0},
    {kTypeBool, "Bool", 4, 0},
    {kTypeInt8, "Int8", 1, 2},
    {kTypeInt16, "Int16", 2, 4},
    {kTypeInt32, "Int32", 4, 8},
    {kTypeUInt8, "UInt8", 1, 2},
    {kTypeUInt16, "UInt16", 2, 4},
    {kTypeUInt32, "UInt32", 4, 8},
    {kTypeFloat32, "Float", 4, 8},
    {kTypeText, "", 0, 0},
    {kTypeVoid, "Void", 0, 2},
    {kTypeInt64, "Int64", 8, 16},
    {kTypeUInt64, "UInt64", 8, 16},
}};

// The sizes of the table are the ones TypeSize answers inline.
static_assert(std::all_of(kTypeTable.begin(), kTypeTable.end(),
                          [](const TypeRow& row) { return row.size == TypeSize(row.code); }));

// Row index of each code up to kLargestCode (-1 for codes without a row): a lookup on every
// element a trace prints.
constexpr uint32_t kLargestCode = kTypeUInt64;
constexpr std::array<int8_t, kLargestCode + 1> kRowOfCode = [] {
    std::array<int8_t, kLargestCode + 1> rows{};
    rows.fill(-1);
    for (size_t i = 0; i < kTypeTable.size(); ++i) {
        rows[kTypeTable[i].code] = static_cast<int8_t>(i);
    }
    return rows;
}();

// The element writers print two digits per byte of each type that has a hex text.
static_assert(std::all_of(kTypeTable.begin(), kTypeTable.end(), [](const TypeRow& row) {
    return row.size == 0 || row.hexDigits == 0 || row.hexDigits == static_cast<int>(2 * row.size);
}));

const TypeRow* FindTypeRow(uint32_t typeCode)
{
    if (typeCode > kLargestCode || kRowOfCode[typeCode] < 0) {
        return nullptr;
    }
    return &kTypeTable[static_cast<size_t>(kRowOfCode[typeCode])];
}

uint64_t ReadLittleWord(const uint8_t* bytes, uint32_t size)
{
    // Values are kept in the machine's byte order; this library only runs little-endian.
    // The sizes of the table by constant copies, which compile to single loads.
    switch (size) {
    case 1:
        return bytes[0];
    case 2: {
        uint16_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    case 4: {
        uint32_t word = 0;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    default: {
        uint64_t value = 0;
        std::memcpy(&value, bytes, std::min<size_t>(size, sizeof value));
        return value;
    }
    }
}

// Writes "0x" and `digits` upper-case hexadecimal digits of `value` at `out`; returns their end.
char* WriteHex(char* out, uint64_t value, size_t digits)
{
    out[0] = '0';
    out[1] = 'x';
    size_t end = 2 + digits;
    for (; end >= 4; end -= 2) {
        std::memcpy(out + end - 2, &kHexPairs[2 * (value & 0xFF)], 2);
        value >>= 8;
    }
    if (end == 3) {
        out[2] = kHexDigits[value & 0xF];  // the leading digit of an odd count
    }
    return out + 2 + digits;
}

// A blank, "0x" and the two digits of every byte value in eight bytes (the last three no part of
// the text), so that a byte behind the first costs one copy of a constant size.
constexpr std::array<char, 2048> kBlankHexHeads = [] {
    std::array<char, 2048> heads{};
    for (size_t i = 0; i < 256; ++i) {
        heads[8 * i] = ' ';
        heads[8 * i + 1] = '0';
        heads[8 * i + 2] = 'x';
        heads[8 * i + 3] = kHexPairs[2 * i];
        heads[8 * i + 4] = kHexPairs[2 * i + 1];
    }
    return heads;
}();

// The texts of `count` (at least one) elements of type T, separated by blanks.
template <typename T>
[[gnu::noinline]] char* WriteHexArray(char* out, const uint8_t* elements, uint32_t count)
{
    out = WriteHexScalar<T>(out, elements);
    uint32_t i = 1;
    if constexpr (sizeof(T) == 1) {
        // Bytes (the long values, a frame): the blank and the text of each in one copy of eight,
        // whose last three bytes the next one overwrites, four bytes a step while more follow;
        // the last byte is written exactly, so that nothing lands behind the text.
        constexpr size_t kTextLength = 5;
        constexpr uint32_t kStep = 4;
        for (; i + kStep < count; i += kStep) {
            for (uint32_t k = 0; k < kStep; ++k) {
                std::memcpy(out + k * kTextLength, &kBlankHexHeads[8 * size_t{elements[i + k]}], 8);
            }
            out += kStep * kTextLength;
        }
        for (; i + 1 < count; ++i) {
            std::memcpy(out, &kBlankHexHeads[8 * size_t{elements[i]}], 8);
            out += kTextLength;
        }
    }
    for (; i < count; ++i) {
        *out++ = ' ';
        out = WriteHexScalar<T>(out, elements + size_t{i} * sizeof(T));
    }
    return out;
}

// "True" or "False" of each Bool, separated by blanks.
char* WriteBoolTexts(char* out, const uint8_t* elements, uint32_t size, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        if (i != 0) {
            *out++ = ' ';
        }
        const std::string_view word = ReadLittleWord(elements + i * size, size) != 0 ? kTrueText : kFalseText;
        std::memcpy(out, word.data(), word.size());
        out += word.size();
    }
    return out;
}

// The texts of `count` elements of the row's type, separated by blanks.
char* WriteRowTexts(char* out, const TypeRow& row, const uint8_t* elements, uint32_t count)
{
    if (row.size == 0 || count == 0) {
        return out;
    }
    if (row.code == kTypeBool) {
        return WriteBoolTexts(out, elements, row.size, count);
    }
    if (row.hexDigits == 0) {
        return out;
    }
    switch (row.size) {
    case 1:
        return WriteHexArray<uint8_t>(out, elements, count);  // bytes: the usual long value (a frame)
    case 2:
        return WriteHexArray<uint16_t>(out, elements, count);
    case 4:
        return WriteHexArray<uint32_t>(out, elements, count);
    default:
        return WriteHexArray<uint64_t>(out, elements, count);
    }
}

}  // namespace

char* WriteHexByteTexts(char* out, const uint8_t* bytes, uint32_t count)
{
    return WriteHexArray<uint8_t>(out, bytes, count);
}

const char* GetTypeName(uint32_t typeCode)
{
    const TypeRow* row = FindTypeRow(typeCode);
    return row ? row->name : "";
}

void AppendHex(std::string& text, uint64_t value, int digits)
{
    char buffer[2 + 16];
    text.append(buffer, static_cast<size_t>(WriteHex(buffer, value, static_cast<size_t>(digits)) - buffer));
}

size_t GetElementTextsLength(uint32_t typeCode, const uint8_t* elements, uint32_t count)
{
    const TypeRow* row = FindTypeRow(typeCode);
    if (row == nullptr || row->size == 0 || count == 0) {
        return 0;
    }
    if (typeCode == kTypeBool) {
        size_t length = count - 1;  // the blanks
        for (uint32_t i = 0; i < count; ++i) {
            length += ReadLittleWord(elements + i * row->size, row->size) != 0 ? kTrueText.size() : kFalseText.size();
        }
        return length;
    }
    if (row->hexDigits == 0) {
        return 0;  // a type without element text
    }
    const size_t elementTextLength = 2 + static_cast<size_t>(row->hexDigits) + 1;  // "0x", the digits and a blank
    return count * elementTextLength - 1;
}

char* WriteElementTexts(char* out, uint32_t typeCode, const uint8_t* elements, uint32_t count)
{
    const TypeRow* row = FindTypeRow(typeCode);
    return row == nullptr ? out : WriteRowTexts(out, *row, elements, count);
}

namespace {

// The whole elements of type T the bytes hold, up to the count: a scalar, the usual value, the
// shortest way.
template <typename T>
char* WriteHexValue(char* out, uint32_t elementCount, const uint8_t* bytes, uint32_t valueLength)
{
    const uint32_t count = std::min<uint32_t>(elementCount, valueLength / sizeof(T));
    if (count == 1) {
        return WriteHexScalar<T>(out, bytes);
    }
    return count == 0 ? out : WriteHexArray<T>(out, bytes, count);
}

// The codes of the element writers below have the table's sizes and hex texts.
constexpr bool HasHexElements(uint32_t typeCode, uint32_t size)
{
    const TypeRow* row = nullptr;
    for (const TypeRow& candidate : kTypeTable) {
        row = candidate.code == typeCode ? &candidate : row;
    }
    return row != nullptr && row->size == size && row->hexDigits == static_cast<int>(2 * size);
}
static_assert(HasHexElements(kTypeInt8, 1) && HasHexElements(kTypeUInt8, 1) && HasHexElements(kTypeInt16, 2) &&
              HasHexElements(kTypeUInt16, 2) && HasHexElements(kTypeInt32, 4) && HasHexElements(kTypeUInt32, 4) &&
              HasHexElements(kTypeFloat32, 4) && HasHexElements(kTypeInt64, 8) && HasHexElements(kTypeUInt64, 8));

}  // namespace

char* WriteValueTexts(char* out, uint32_t typeCode, uint32_t elementCount, const uint8_t* bytes, uint32_t valueLength)
{
    // A Void shows its bytes; the other types their whole elements up to the defined count,
    // never past the bytes. The element writer is picked by the code itself, without the table.
    switch (typeCode) {
    case kTypeInt8:
    case kTypeUInt8:
        return WriteHexValue<uint8_t>(out, elementCount, bytes, valueLength);
    case kTypeInt16:
    case kTypeUInt16:
        return WriteHexValue<uint16_t>(out, elementCount, bytes, valueLength);
    case kTypeInt32:
    case kTypeUInt32:
    case kTypeFloat32:
        return WriteHexValue<uint32_t>(out, elementCount, bytes, valueLength);
    case kTypeInt64:
    case kTypeUInt64:
        return WriteHexValue<uint64_t>(out, elementCount, bytes, valueLength);
    case kTypeVoid:
        return valueLength == 0 ? out : WriteHexByteTexts(out, bytes, valueLength);
    case kTypeBool: {
        const TypeRow& row = *FindTypeRow(kTypeBool);
        return WriteBoolTexts(out, bytes, row.size, std::min(elementCount, valueLength / row.size));
    }
    default:
        return out;  // no element text
    }
}

void AppendElementTexts(std::string& text, uint32_t typeCode, const uint8_t* elements, uint32_t count)
{
    // A short text is written on the stack and appended whole, a long one in place after one
    // resize.
    const size_t length = GetElementTextsLength(typeCode, elements, count);
    if (length == 0) {
        return;
    }
    char shortText[64];
    if (length <= sizeof shortText) {
        WriteElementTexts(shortText, typeCode, elements, count);
        text.append(shortText, length);
        return;
    }
    const size_t start = text.size();
    text.resize(start + length);
    WriteElementTexts(text.data() + start, typeCode, elements, count);
}

void AppendElementText(std::string& text, uint32_t typeCode, const uint8_t* element)
{
    const TypeRow* row = FindTypeRow(typeCode);
    if (row == nullptr) {
        return;
    }
    if (typeCode == kTypeBool) {
        text += ReadLittleWord(element, row->size) != 0 ? kTrueText : kFalseText;
        return;
    }
    if (row->hexDigits == 0 || row->size == 0) {
        return;
    }
    // Signed types print their bit pattern, so -2 as Int16 reads 0xFFFE.
    AppendHex(text, ReadLittleWord(element, row->size), row->hexDigits);
}

}  // namespace arvo
