// src/core/ParameterTypes.cpp
#include "core/ParameterTypes.h"

#include <array>
#include <cstring>

namespace arvo {

namespace {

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

const TypeRow* FindTypeRow(uint32_t typeCode)
{
    for (const TypeRow& row : kTypeTable) {
        if (row.code == typeCode) {
            return &row;
        }
    }
    return nullptr;
}

uint64_t ReadLittleWord(const uint8_t* bytes, uint32_t size)
{
    // Values are kept in the machine's byte order; this library only runs little-endian.
    uint64_t value = 0;
    std::memcpy(&value, bytes, size);
    return value;
}

}  // namespace

uint32_t TypeSize(uint32_t typeCode)
{
    const TypeRow* row = FindTypeRow(typeCode);
    return row ? row->size : 0;
}

bool IsVariableLengthType(uint32_t typeCode)
{
    return typeCode == kTypeText || typeCode == kTypeVoid;
}

const char* GetTypeName(uint32_t typeCode)
{
    const TypeRow* row = FindTypeRow(typeCode);
    return row ? row->name : "";
}

void AppendHex(std::string& text, uint64_t value, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char buffer[2 + 16];
    buffer[0] = '0';
    buffer[1] = 'x';
    for (int i = 0; i < digits; ++i) {
        buffer[2 + digits - 1 - i] = kDigits[(value >> (4 * i)) & 0xF];
    }
    text.append(buffer, static_cast<size_t>(2 + digits));
}

void AppendElementText(std::string& text, uint32_t typeCode, const uint8_t* element)
{
    const TypeRow* row = FindTypeRow(typeCode);
    if (row == nullptr) {
        return;
    }
    if (typeCode == kTypeBool) {
        text += ReadLittleWord(element, row->size) != 0 ? "True" : "False";
        return;
    }
    if (row->hexDigits == 0 || row->size == 0) {
        return;
    }
    // Signed types print their bit pattern, so -2 as Int16 reads 0xFFFE.
    AppendHex(text, ReadLittleWord(element, row->size), row->hexDigits);
}

}  // namespace arvo
