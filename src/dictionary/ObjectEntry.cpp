// src/dictionary/ObjectEntry.cpp
#include "dictionary/ObjectEntry.h"

#include "description/ParameterDataType.h"
#include "dictionary/ObjectFilter.h"
#include "platform/Archive.h"
#include "util/QorDataConversion.h"
#include "util/XmlParser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace arvo {

namespace {

// One data type: its code, texts, sizes and how its values are held.
struct DataTypeRow {
    uint32_t code;
    const char* shortText;
    // SetDataTypeLongText matches this text, while GetDataTypeLongText gives longTextWritten. For
    // the integers the two differ: "Signed 8-Bit Integer" is read, "Signed 8-Bit" is written.
    const char* longTextRead;
    const char* longTextWritten;
    // The size HasValueSizeOfType compares a value with, for types without a rule of their own.
    // Boolean has 1 here but holds 2 bytes, so it is tested apart; 0 stands for types without a
    // fixed size.
    uint32_t typeSize;
    uint32_t valueSize;  // bytes a number of the type occupies (Boolean: a 16-bit word); 0 no number
    DataTypeValueKind kind;
};

using ValueKind = DataTypeValueKind;

// The codes are the CiA 301 data type indices; the sizes of the fixed-width ones are those CiA 301
// gives. Code 10 is OCTET_STRING (its short text "Struct" is the families' name of it, which
// their descriptions give the objects of program and file data).
constexpr std::array<DataTypeRow, 27> kDataTypes = {{
    {kObjUnknown, "Unknown", "Unknown", "Unknown", 0, 0, ValueKind::None},
    {kObjBoolean, "Boolean", "Boolean", "Boolean", 1, 2, ValueKind::Boolean},
    {kObjInt8, "Int8", "Signed 8-Bit Integer", "Signed 8-Bit", 1, 1, ValueKind::Signed},
    {kObjInt16, "Int16", "Signed 16-Bit Integer", "Signed 16-Bit", 2, 2, ValueKind::Signed},
    {kObjInt32, "Int32", "Signed 32-Bit Integer", "Signed 32-Bit", 4, 4, ValueKind::Signed},
    {kObjUInt8, "UInt8", "Unsigned 8-Bit Integer", "Unsigned 8-Bit", 1, 1, ValueKind::Unsigned},
    {kObjUInt16, "UInt16", "Unsigned 16-Bit Integer", "Unsigned 16-Bit", 2, 2, ValueKind::Unsigned},
    {kObjUInt32, "UInt32", "Unsigned 32-Bit Integer", "Unsigned 32-Bit", 4, 4, ValueKind::Unsigned},
    {kObjFloat, "Float", "32-Bit Floating Point", "32-Bit Floating Point", 4, 4, ValueKind::Real},
    {kObjString, "String", "String", "String", 0, 0, ValueKind::String},
    {kObjStruct, "Struct", "Struct", "Struct", 0, 0, ValueKind::Octets},
    {kObjUnicodeString, "UnicodeString", "Unicode String", "Unicode String", 0, 0, ValueKind::UnicodeString},
    {kObjTimeOfDay, "TimeOfDay", "Time of Day", "Time of Day", 6, 6, ValueKind::Unsigned},
    {kObjTimeDifference, "TimeDifference", "Time Difference", "Time Difference", 6, 6, ValueKind::Unsigned},
    {kObjDomain, "Domain", "Domain", "Domain", 0, 0, ValueKind::None},
    {kObjInt24, "Int24", "Signed 24-Bit Integer", "Signed 24-Bit", 3, 3, ValueKind::Signed},
    {kObjReal64, "Real64", "64-Bit Floating Point", "64-Bit Floating Point", 8, 8, ValueKind::Real},
    {kObjInt40, "Int40", "Signed 40-Bit Integer", "Signed 40-Bit", 5, 5, ValueKind::Signed},
    {kObjInt48, "Int48", "Signed 48-Bit Integer", "Signed 48-Bit", 6, 6, ValueKind::Signed},
    {kObjInt56, "Int56", "Signed 56-Bit Integer", "Signed 56-Bit", 7, 7, ValueKind::Signed},
    {kObjInt64, "Int64", "Signed 64-Bit Integer", "Signed 64-Bit", 8, 8, ValueKind::Signed},
    {kObjUInt24, "UInt24", "Unsigned 24-Bit Integer", "Unsigned 24-Bit", 3, 3, ValueKind::Unsigned},
    {kObjUInt40, "UInt40", "Unsigned 40-Bit Integer", "Unsigned 40-Bit", 5, 5, ValueKind::Unsigned},
    {kObjUInt48, "UInt48", "Unsigned 48-Bit Integer", "Unsigned 48-Bit", 6, 6, ValueKind::Unsigned},
    {kObjUInt56, "UInt56", "Unsigned 56-Bit Integer", "Unsigned 56-Bit", 7, 7, ValueKind::Unsigned},
    {kObjUInt64, "UInt64", "Unsigned 64-Bit Integer", "Unsigned 64-Bit", 8, 8, ValueKind::Unsigned},
    {kObjArray, "", "", "", 0, 0, ValueKind::None},
}};

// Null for a code without a row. A loaded entry can carry such a code, since Serialize assigns it
// unchecked, so callers must test the result.
const DataTypeRow* FindDataType(uint32_t code)
{
    for (const DataTypeRow& row : kDataTypes) {
        if (row.code == code) {
            return &row;
        }
    }
    return nullptr;
}

// The bits of a value of that many bytes: all of them for 8.
uint64_t WidthMask(uint32_t bytes)
{
    return bytes >= 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * bytes)) - 1;
}

// A signed integer of fewer than 8 bytes from its text, within the width's range; "0x" text is
// the bit pattern, as for the other signed types.
bool ParseSignedOfWidth(const std::string& text, uint32_t bytes, uint64_t& bits)
{
    // Meant for widths below 8 bytes: at 8 the shift for the half range would reach the sign bit
    // of int64_t. Int64 is converted directly in ConvertValueText.
    CQorDataConversion conversion;
    int64_t value = 0;
    if (!conversion.StringToInt64(text, &value))
        return false;
    const auto pattern = static_cast<uint64_t>(value);
    // A pattern is judged by its bits, not its sign: for 3 bytes "0xFFFFFF" is accepted and means
    // -1, while "0x1000000" has a bit above the width and fails.
    if (conversion.GetNumberFormat(text) == kQorNumberHexadecimal) {
        bits = pattern;
        return (pattern & ~WidthMask(bytes)) == 0;
    }
    // For 3 bytes half is 8388608, so decimal text may run from -8388608 to 8388607. The bits are
    // masked to the width, -1 becoming 0xFFFFFF, and count only when the result is true.
    const int64_t half = int64_t{1} << (8 * bytes - 1);
    bits = pattern & WidthMask(bytes);
    return value >= -half && value < half;
}

bool ParseUnsignedOfWidth(const std::string& text, uint32_t bytes, uint64_t& bits)
{
    CQorDataConversion conversion;
    uint64_t value = 0;
    // A bit above the width means that the number is too large: for 3 bytes 16777215 passes and
    // 16777216 does not.
    if (!conversion.StringToUInt64(text, &value) || (value & ~WidthMask(bytes)) != 0)
        return false;
    bits = value;
    return true;
}

// "0x" (or "0X") and hexadecimal digits whose value fits that many bytes: a value's bit pattern.
bool ParseBitPattern(std::string_view text, uint32_t bytes, uint64_t& bits)
{
    // Three characters at least, so that one digit follows the prefix.
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return false;
    CQorDataConversion conversion;
    bits = 0;
    uint32_t significant = 0;
    for (const char character : text.substr(2)) {
        uint8_t digit = 0;
        if (!conversion.HexDigitValue(character, &digit))
            return false;
        // Leading zeros are not counted, so "0x0000003F800000" still fits 4 bytes. Two significant
        // digits per byte are the limit, which also keeps the shift below from pushing set bits
        // out of the 64.
        if (significant > 0 || digit != 0)
            ++significant;
        if (significant > 2 * bytes)
            return false;
        bits = bits << 4 | digit;
    }
    return true;
}

// "0x" with no digit after it is no number of any type (the digit readers take it for 0).
bool IsBareHexPrefix(const std::string& text)
{
    return text == "0x" || text == "0X";
}

// One decimal form for both real types: an optional sign, digits with an optional fraction (or a
// fraction alone), an optional exponent, nothing else; rounded to the nearest value of the type.
// Infinities and NaN have no decimal form: they are written and read as their bit pattern.
template <typename Real>
bool ParseDecimalReal(std::string_view text, Real& value)
{
    // from_chars takes a minus itself, a plus not.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    // After a plus no further sign is allowed: "+-1" leaves "-1" with first at 0, and the test
    // below refuses the minus.
    const size_t first = !plus && !text.empty() && text.front() == '-' ? 1 : 0;
    // from_chars would also take "inf" and "nan"; asking for a digit or a point at the start keeps
    // them out.
    if (first >= text.size() || !(std::isdigit(static_cast<unsigned char>(text[first])) != 0 || text[first] == '.'))
        return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::general);
    // The whole text must be used up, so "1.5V" fails, and so does a number outside the type's
    // range, such as 1e400 for a double.
    return error == std::errc() && stop == end;
}

// A Float (4 bytes) or Real64 (8 bytes) from its text: the bit pattern or a decimal number.
bool ParseReal(const std::string& text, uint32_t bytes, uint64_t& bits)
{
    // The bit pattern goes first: "0x3F800000" is the Float 1.0. Text that is no fitting pattern
    // is then tried as a decimal number, which cannot take "0x" text either, as it would stop at
    // the x.
    if (ParseBitPattern(text, bytes, bits))
        return true;
    // Float is parsed as float, not as a double cut down afterwards, so the text is rounded only
    // once.
    if (bytes == 4) {
        float value = 0.0f;
        if (!ParseDecimalReal(text, value))
            return false;
        bits = std::bit_cast<uint32_t>(value);
        return true;
    }
    double value = 0.0;
    if (!ParseDecimalReal(text, value))
        return false;
    bits = std::bit_cast<uint64_t>(value);
    return true;
}

// The shortest decimal text that reads back as the same real; an infinity or NaN as its bit
// pattern, which keeps every bit of it (the sign and payload of a NaN too).
std::string RealText(uint32_t bytes, uint64_t bits)
{
    // Room enough for the shortest form of either type, which for a double takes about 24
    // characters.
    std::array<char, 64> text{};
    std::to_chars_result written{};
    if (bytes == 4) {
        const float value = std::bit_cast<float>(static_cast<uint32_t>(bits));
        // to_chars would write "inf" or "nan" here, which ParseDecimalReal refuses. The pattern
        // reads back: positive infinity as a Float is "0x7F800000".
        if (!std::isfinite(value))
            return FormatEntryText("0x%.8X", static_cast<uint32_t>(bits));
        written = std::to_chars(text.data(), text.data() + text.size(), value);
    } else {
        const double value = std::bit_cast<double>(bits);
        if (!std::isfinite(value))
            return FormatEntryText("0x%.16llX", static_cast<unsigned long long>(bits));
        written = std::to_chars(text.data(), text.data() + text.size(), value);
    }
    return std::string(text.data(), written.ptr);
}

// An octet string from its text: hexadecimal digit pairs, one byte each, nothing between them.
bool ParseOctets(const std::string& text, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    // An odd count leaves a digit without its partner, so "0A1" is refused as a whole; an empty
    // text is refused too.
    if (text.empty() || text.size() % 2 != 0)
        return false;
    CQorDataConversion conversion;
    for (size_t position = 0; position < text.size(); position += 2) {
        uint8_t high = 0;
        uint8_t low = 0;
        if (!conversion.HexDigitValue(text[position], &high) || !conversion.HexDigitValue(text[position + 1], &low)) {
            // Drops the pairs already read, so that a bad digit late in the text leaves no partial
            // value behind.
            bytes.clear();
            return false;
        }
        // The first digit of a pair is the high half: "0A1F" gives the bytes 0x0A and 0x1F.
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return true;
}

std::string OctetsText(const std::vector<uint8_t>& bytes)
{
    static constexpr char k_Digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * bytes.size());
    for (const uint8_t byte : bytes) {
        // High half first and always two digits, the form ParseOctets reads back.
        text += k_Digits[byte >> 4];
        text += k_Digits[byte & 0xF];
    }
    return text;
}

// A text and the data type or access code it stands for. Several texts may share a code, as "BYTE"
// and "UInt8" do.
struct TextCode {
    const char* text;
    uint32_t code;
};

// Short data-type texts in the order they are tried.
constexpr std::array<TextCode, 14> kExactTypeTexts = {{
    {"Unknown", 0},
    {"Boolean", 1},
    {"BOOL", 1},
    {"Int8", 2},
    {"Int16", 3},
    {"Int32", 4},
    {"Int64", 21},
    {"BYTE", 5},
    {"UInt8", 5},
    {"UInt16", 6},
    {"UInt32", 7},
    {"UInt64", 27},
    {"Float", 8},
    {"String", 9},
}};
// The short texts of the types beyond the families' own, and the names CiA 301 and the IEC
// types give them, tried before the "STRING" rule so that a Unicode string stays one.
constexpr std::array<TextCode, 33> kStandardTypeTexts = {{
    {"UnicodeString", kObjUnicodeString}, {"TimeOfDay", kObjTimeOfDay}, {"TimeDifference", kObjTimeDifference},
    {"Int24", kObjInt24},                 {"Real64", kObjReal64},       {"Int40", kObjInt40},
    {"Int48", kObjInt48},                 {"Int56", kObjInt56},         {"UInt24", kObjUInt24},
    {"UInt40", kObjUInt40},               {"UInt48", kObjUInt48},       {"UInt56", kObjUInt56},
    {"UNICODE_STRING", kObjUnicodeString}, {"TIME_OF_DAY", kObjTimeOfDay}, {"TIME_DIFFERENCE", kObjTimeDifference},
    {"INTEGER24", kObjInt24},             {"REAL64", kObjReal64},       {"INTEGER40", kObjInt40},
    {"INTEGER48", kObjInt48},             {"INTEGER56", kObjInt56},     {"UNSIGNED24", kObjUInt24},
    {"UNSIGNED40", kObjUInt40},           {"UNSIGNED48", kObjUInt48},   {"UNSIGNED56", kObjUInt56},
    {"INT24", kObjInt24},                 {"INT40", kObjInt40},         {"INT48", kObjInt48},
    {"INT56", kObjInt56},                 {"UINT24", kObjUInt24},       {"UINT40", kObjUInt40},
    {"UINT48", kObjUInt48},               {"UINT56", kObjUInt56},       {"LREAL", kObjReal64},
}};
// Unlike the other type tables this one is searched without regard to case, so "DOMAIN" and
// "struct" are found as well.
constexpr std::array<TextCode, 2> kAnyCaseTypeTexts = {{{"Domain", 15}, {"Struct", 10}}};
// The widths follow the controller's naming: "INT" has the code of Int16 and "DINT" that of Int32.
constexpr std::array<TextCode, 8> kControllerTypeTexts = {{
    {"SINT", 2},
    {"INT", 3},
    {"DINT", 4},
    {"LINT", 21},
    {"USINT", 5},
    {"UINT", 6},
    {"UDINT", 7},
    {"ULINT", 27},
}};
// RWW and RWR keep codes of their own when read, but GetAccessTypeText gives "RW" for both, so
// they do not survive being written as XML and read again.
constexpr std::array<TextCode, 6> kAccessTexts = {{
    {"RW", kObjAccessRW},
    {"RWW", kObjAccessRWW},
    {"RWR", kObjAccessRWR},
    {"WO", kObjAccessWO},
    {"RO", kObjAccessRO},
    {"Const", kObjAccessConst},
}};

// Leaves code untouched when no row matches, so a default set by the caller stands;
// SetAccessTypeText relies on this.
template <size_t N>
bool FindText(const std::array<TextCode, N>& table, const std::string& text, bool ignoreCase, uint32_t& code)
{
    for (const TextCode& row : table) {
        if (ignoreCase ? EqualsClassName(text, row.text) : text == row.text) {
            code = row.code;
            return true;
        }
    }
    return false;
}

bool BeginsWithArray(const std::string& text)
{
    // Only the first five characters count, so "ARRAY[0..3] OF BYTE" is an array whatever follows.
    // The length test comes first so that a shorter text is never compared.
    return text.size() >= 5 && EqualsClassName(std::string_view(text).substr(0, 5), "Array");
}

// Little-endian bytes of a number.
template <typename T>
void StoreLittleEndian(std::vector<uint8_t>& bytes, T value)
{
    // The cast extends a negative number's sign over all 64 bits, but at most sizeof(T) bytes are
    // stored. The shorter of vector and type sets the count, and the vector never grows, so it
    // must have its size beforehand: a 64-bit number put into 3 bytes leaves its lowest three.
    const uint64_t bits = static_cast<uint64_t>(value);
    for (size_t i = 0; i < bytes.size() && i < sizeof(T); ++i) {
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    }
}

uint64_t LoadLittleEndian(const std::vector<uint8_t>& bytes)
{
    uint64_t bits = 0;
    // Stops after eight bytes, as a further shift would exceed the 64 bits. GetValueText runs this
    // over strings and octets too, but does not use the result for them.
    for (size_t i = 0; i < bytes.size() && i < 8; ++i) {
        bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    }
    return bits;
}

}  // namespace

DataTypeValueKind GetDataTypeValueKind(uint32_t code)
{
    const DataTypeRow* row = FindDataType(code);
    return row != nullptr ? row->kind : DataTypeValueKind::None;
}

uint32_t GetDataTypeSizeOf(uint32_t code)
{
    const DataTypeRow* row = FindDataType(code);
    // 0 is the answer both for an unknown code and for a type without a fixed size, so it does not
    // tell the two apart.
    return row != nullptr ? row->typeSize : 0;
}

CObjectEntry::CObjectEntry()
{
    InitClassName();
}

void CObjectEntry::InitClassName()
{
    m_className = kObjectEntryClass;
}

CObjectEntry* CObjectEntry::FindEntry(uint16_t index, uint16_t subIndex)
{
    return index == m_index && subIndex == m_subIndex ? this : nullptr;
}

bool CObjectEntry::IsVisible() const
{
    // An entry that was never given a filter is invisible, and a walk over the dictionary passes
    // it by.
    return m_filter != nullptr && m_filter->IsObjectAllowed(m_parameterName, m_index, m_subIndex);
}

std::unique_ptr<CObjectEntryBase> CObjectEntry::Clone() const
{
    auto clone = std::make_unique<CObjectEntry>();
    clone->Copy(*this);
    return clone;
}

bool CObjectEntry::Reset()
{
    CObjectEntryBase::Reset();
    m_accessType = kObjAccessRO;
    m_dataType = kObjUnknown;
    // Hexadecimal holds until SetDefaultValue finds a format in the default's text.
    m_valueFormat = kObjValueHexadecimal;
    m_pdoMapping = 0;
    m_lowLimit.clear();
    m_highLimit.clear();
    m_defaultValue.clear();
    m_unit.clear();
    // The flags are kept as decimal text, which GetObjFlags converts at each call; "0" means none
    // set.
    m_objFlags = "0";
    m_subIndex = 0;
    m_multiplier = 0.0f;
    m_value.clear();
    m_nodeIdValueText.clear();
    return true;
}

bool CObjectEntry::ClearValue()
{
    // Both forms of the value go together: with the bytes gone, GetValueText would otherwise fall
    // back to the old node ID text.
    m_value.clear();
    m_nodeIdValueText.clear();
    return true;
}

bool CObjectEntry::IsSameObject(const CObjectEntry& other) const
{
    return &other == this || (other.m_index == m_index && other.m_subIndex == m_subIndex);
}

void CObjectEntry::Copy(const CObjectEntry& other)
{
    if (&other == this) {
        return;
    }
    CopyBase(other);
    m_subIndex = other.m_subIndex;
    m_dataType = other.m_dataType;
    m_accessType = other.m_accessType;
    m_pdoMapping = other.m_pdoMapping;
    m_lowLimit = other.m_lowLimit;
    m_highLimit = other.m_highLimit;
    m_defaultValue = other.m_defaultValue;
    m_objFlags = other.m_objFlags;
    m_valueFormat = other.m_valueFormat;
    m_unit = other.m_unit;
    m_multiplier = other.m_multiplier;
    // The bytes and the node ID text are copied as a pair, which keeps the rule that at most one
    // of them is filled.
    m_value = other.m_value;
    m_nodeIdValueText = other.m_nodeIdValueText;
}

bool CObjectEntry::SetDataType(uint32_t code)
{
    // A code without a row is stored as unknown, and the call still reports success, so a caller
    // that must know has to compare afterwards.
    m_dataType = FindDataType(code) != nullptr ? code : kObjUnknown;
    return true;
}

bool CObjectEntry::SetDataTypeText(const std::string& text)
{
    uint32_t code = kObjUnknown;
    // The order of the tables matters. "UNICODE_STRING" has to be found in the last one, before
    // the search for "STRING" below would make it a plain string. The search finds the word
    // anywhere, in capitals only, so "STRING(80)" is a string.
    if (FindText(kExactTypeTexts, text, false, code) || FindText(kAnyCaseTypeTexts, text, true, code) ||
        FindText(kControllerTypeTexts, text, false, code) || FindText(kStandardTypeTexts, text, false, code)) {
        m_dataType = code;
    } else if (text.find("STRING") != std::string::npos) {
        // Comes before the array test, so "ARRAY OF STRING" ends up as a string, not an array.
        m_dataType = kObjString;
    } else if (BeginsWithArray(text)) {
        m_dataType = kObjArray;
    } else {
        m_dataType = kObjUnknown;
    }
    return true;
}

bool CObjectEntry::SetDataTypeLongText(const std::string& text)
{
    m_dataType = kObjUnknown;
    for (const DataTypeRow& row : kDataTypes) {
        // The array row is passed over, so a long text never sets the array type; text that
        // matches no row leaves the type unknown.
        if (row.code != kObjArray && text == row.longTextRead) {
            m_dataType = row.code;
            break;
        }
    }
    return true;
}

std::string CObjectEntry::GetDataTypeText() const
{
    const DataTypeRow* row = FindDataType(m_dataType);
    return row != nullptr ? row->shortText : "";
}

std::string CObjectEntry::GetDataTypeLongText() const
{
    const DataTypeRow* row = FindDataType(m_dataType);
    return row != nullptr ? row->longTextWritten : "";
}

uint32_t CObjectEntry::GetDataTypeSize() const
{
    return GetDataTypeSizeOf(m_dataType);
}

bool CObjectEntry::SetAccessTypeText(const std::string& text)
{
    uint32_t code = kObjAccessRO;
    const bool known = FindText(kAccessTexts, text, true, code);
    // Unknown text falls back to read-only, the preset that FindText left in place, and the false
    // result tells the caller so.
    m_accessType = code;
    return known;
}

bool CObjectEntry::GetAccessTypeText(std::string& text, bool lowerCase) const
{
    switch (m_accessType) {
    // The three read-write kinds share one text; the finer distinction stays in m_accessType
    // alone.
    case kObjAccessRW:
    case kObjAccessRWR:
    case kObjAccessRWW:
        text = "RW";
        break;
    case kObjAccessWO:
        text = "WO";
        break;
    case kObjAccessRO:
        text = "RO";
        break;
    case kObjAccessConst:
        text = "Const";
        break;
    default:
        // An unknown code must not leave the caller's earlier text standing, so it is emptied
        // along with the false result.
        text.clear();
        return false;
    }
    if (lowerCase) {
        for (char& character : text) {
            character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
        }
    }
    return true;
}

bool CObjectEntry::SetPdoMappingText(const std::string& text)
{
    // Searched as parts of the text and with exact case, so a longer text that merely contains
    // "TPDO" counts as mapped.
    for (const char* mapped : {"TPDO", "RPDO", "default", "optional"}) {
        if (text.find(mapped) != std::string::npos) {
            m_pdoMapping = 1;
            return true;
        }
    }
    // These short forms must be the whole text, in either case; as parts they would match nearly
    // any word, "not" for one.
    for (const char* mapped : {"t", "r", "tr"}) {
        if (EqualsClassName(text, mapped)) {
            m_pdoMapping = 1;
            return true;
        }
    }
    m_pdoMapping = 0;
    // The object is unmapped by now in any case. The result only tells whether the text said so
    // with a "no" or was not understood.
    return text.find("no") != std::string::npos;
}

bool CObjectEntry::SetSubIndexText(const std::string& text)
{
    CQorDataConversion conversion;
    if (!conversion.HexStringToUInt8(text, &m_subIndex)) {
        // A text that cannot be read sets sub-index 0, not the former one; only the result tells
        // it from a real 0.
        m_subIndex = 0;
        return false;
    }
    return true;
}

bool CObjectEntry::SetLowLimit(const std::string& text)
{
    m_lowLimit = text;
    return true;
}

bool CObjectEntry::SetHighLimit(const std::string& text)
{
    m_highLimit = text;
    return true;
}

bool CObjectEntry::SetObjFlags(const std::string& text)
{
    m_objFlags = text;
    return true;
}

bool CObjectEntry::SetDefaultValue(const std::string& text)
{
    m_defaultValue = text;
    // The default's text also decides how GetValueText prints the entry's integers, so changing
    // the default can change how a current value is shown. An unreadable default is kept all the
    // same, as the result is not looked at.
    DetectValueFormat(text);
    return true;
}

bool CObjectEntry::DetectValueFormat(const std::string& text)
{
    // From the first digit on, so that a prefix such as "$NODEID+" is skipped.
    const size_t firstDigit = text.find_first_of("0123456789");
    // "$NODEID+0x180" leaves "0x180" to be judged. Text without a digit is passed on whole.
    const std::string number = firstDigit == std::string::npos ? text : text.substr(firstDigit);
    CQorDataConversion conversion;
    uint64_t value = 0;
    // Decimal is tried first, so a text that both readers accept counts as decimal.
    if (conversion.DecStringToUInt64(number, &value)) {
        m_valueFormat = kObjValueDecimal;
        return true;
    }
    if (conversion.HexStringToUInt64(number, &value)) {
        m_valueFormat = kObjValueHexadecimal;
        return true;
    }
    m_valueFormat = kObjValueDecimal;
    return false;
}

bool CObjectEntry::SetMultiplierAndUnit(float multiplier, const std::string& unit)
{
    m_multiplier = multiplier;
    m_unit = unit;
    return true;
}

uint32_t CObjectEntry::GetObjFlags() const
{
    CQorDataConversion conversion;
    uint32_t flags = 0;
    // Flag text that is no decimal number counts as no flags, and the access type alone then
    // decides in IsWritable and IsReadable.
    return conversion.DecStringToUInt32(m_objFlags, &flags) ? flags : 0;
}

bool CObjectEntry::IsWritable() const
{
    // The flag overrules the access type: an RW object that carries it is not writable.
    return (GetObjFlags() & kObjFlagNotWritten) == 0 &&
           (m_accessType == kObjAccessRW || m_accessType == kObjAccessRWR || m_accessType == kObjAccessRWW);
}

bool CObjectEntry::IsReadable() const
{
    return (GetObjFlags() & kObjFlagNotRead) == 0 && m_accessType != kObjAccessWO;
}

bool CObjectEntry::AllocateValue(uint32_t size)
{
    // The size is not compared with the data type here; GetValueText checks that later and refuses
    // a value of the wrong length.
    m_value.assign(size, 0);
    m_nodeIdValueText.clear();
    return true;
}

bool CObjectEntry::SetValue(const uint8_t* bytes, uint32_t size)
{
    // Cleared before the arguments are checked, so a refused call leaves the entry without a
    // value. For the same reason bytes must not point into this entry's own value.
    m_value.clear();
    m_nodeIdValueText.clear();
    if (size == 0 || bytes == nullptr) {
        return false;
    }
    m_value.assign(bytes, bytes + size);
    return true;
}

bool CObjectEntry::GetValue(uint8_t* buffer, uint32_t size) const
{
    // The size must match exactly: a larger buffer is refused as well, so the caller has to know
    // the value's length. A write-only object never gives out its bytes.
    if (buffer == nullptr || m_value.empty() || size == 0 || size != m_value.size() || m_accessType == kObjAccessWO) {
        return false;
    }
    std::copy(m_value.begin(), m_value.end(), buffer);
    return true;
}

void CObjectEntry::KeepNodeIdValueText(const std::string& text)
{
    // At most one of the bytes and this text is filled: each method that sets one clears the
    // other. GetValueText returns the text as it stands only while there are no bytes.
    m_value.clear();
    m_nodeIdValueText = text;
}

bool CObjectEntry::SetValueText(const std::string& text)
{
    m_value.clear();
    m_nodeIdValueText.clear();
    // Octets need no prepared size, as ParseOctets builds the vector itself and leaves it empty on
    // failure.
    if (m_dataType == kObjStruct)
        return ParseOctets(text, m_value);
    if (m_dataType == kObjString) {
        // The characters up to the first zero, then one terminating zero.
        const std::string characters = text.substr(0, text.find('\0'));
        m_value.assign(characters.begin(), characters.end());
        // "AB" is held as 41 42 00. Even an empty text gives this one byte, which sets it apart
        // from having no value at all.
        m_value.push_back(0);
        return true;
    }
    if (m_dataType == kObjUnicodeString) {
        // Each character one 16-bit unit, as a text of 8-bit characters holds them.
        for (const char character : text) {
            // Low byte first: "A" becomes 41 00. No terminating zero is added, unlike for the
            // 8-bit string.
            m_value.push_back(static_cast<uint8_t>(character));
            m_value.push_back(0);
        }
        return true;
    }
    const DataTypeRow* row = FindDataType(m_dataType);
    // Unknown, Domain and Array have no number size and are refused with the value left empty.
    const bool isNumber = row != nullptr && row->valueSize != 0;
    if (!isNumber) {
        return false;
    }
    // The size has to be set before the conversion, because StoreLittleEndian fills only bytes
    // that exist. If the conversion fails these zeros stay and would print as a number, so the
    // result must be checked.
    m_value.assign(row->valueSize, 0);
    return !IsBareHexPrefix(text) && ConvertValueText(text);
}

bool CObjectEntry::ConvertValueText(const std::string& text)
{
    CQorDataConversion conversion;
    bool converted = false;
    // The type of the first argument picks both the number the parser fills and how many bytes are
    // stored. On failure nothing is stored and the zeros set by SetValueText remain.
    auto convert = [&](auto value, auto parse) {
        converted = parse(&value);
        if (converted) {
            StoreLittleEndian(m_value, value);
        }
    };
    switch (m_dataType) {
    case kObjBoolean: {
        // Other numbers are refused, so "2" is no Boolean. The result is stored as a 16-bit word:
        // TRUE is 01 00.
        const bool isTrue = EqualsClassName(text, "TRUE") || text == "1";
        if (!isTrue && !EqualsClassName(text, "FALSE") && text != "0")
            return false;
        StoreLittleEndian(m_value, static_cast<uint16_t>(isTrue ? 1 : 0));
        return true;
    }
    case kObjInt8:
        convert(int8_t{}, [&](int8_t* v) { return conversion.StringToInt8(text, v); });
        break;
    case kObjInt16:
        convert(int16_t{}, [&](int16_t* v) { return conversion.StringToInt16(text, v); });
        break;
    case kObjInt32:
        convert(int32_t{}, [&](int32_t* v) { return conversion.StringToInt32(text, v); });
        break;
    case kObjUInt8:
        convert(uint8_t{}, [&](uint8_t* v) { return conversion.StringToUInt8(text, v); });
        break;
    case kObjUInt16:
        convert(uint16_t{}, [&](uint16_t* v) { return conversion.StringToUInt16(text, v, true); });
        break;
    case kObjUInt32:
        convert(uint32_t{}, [&](uint32_t* v) { return conversion.StringToUInt32(text, v); });
        break;
    case kObjInt64:
        convert(int64_t{}, [&](int64_t* v) { return conversion.StringToInt64(text, v); });
        break;
    case kObjUInt64:
        convert(uint64_t{}, [&](uint64_t* v) { return conversion.StringToUInt64(text, v); });
        break;
    case kObjFloat: {
        uint64_t bits = 0;
        converted = ParseReal(text, 4, bits);
        if (converted)
            StoreLittleEndian(m_value, static_cast<uint32_t>(bits));
        break;
    }
    default: {
        // The widths beyond the families' own: 24 to 56 bits, the times' 48 and 64-bit reals.
        const DataTypeRow* row = FindDataType(m_dataType);
        uint64_t bits = 0;
        if (row == nullptr)
            break;
        // The table's kind picks the reader for types without a case above; Real64 is the only
        // real left, as Float has its own. All 64 bits are handed on and the value's size cuts
        // them: -2 as Int24 is stored as FE FF FF.
        if (row->kind == ValueKind::Signed)
            converted = ParseSignedOfWidth(text, row->valueSize, bits);
        else if (row->kind == ValueKind::Unsigned)
            converted = ParseUnsignedOfWidth(text, row->valueSize, bits);
        else if (m_dataType == kObjReal64)
            converted = ParseReal(text, 8, bits);
        if (converted)
            StoreLittleEndian(m_value, bits);
        break;
    }
    }
    return converted;
}

bool CObjectEntry::HasValueSizeOfType() const
{
    if (m_dataType == kObjString || m_dataType == kObjStruct) {
        return true;  // any length
    }
    if (m_dataType == kObjUnicodeString) {
        // Each character takes two bytes, so an odd length cannot be such a text.
        return m_value.size() % 2 == 0;
    }
    if (m_dataType == kObjBoolean) {
        // Needs its own test, since the table gives Boolean a type size of 1 while the value is a
        // 16-bit word.
        return m_value.size() == 2;
    }
    const DataTypeRow* row = FindDataType(m_dataType);
    return row != nullptr && m_value.size() == row->typeSize;
}

bool CObjectEntry::GetValueText(std::string& text) const
{
    // Stands before the size and access tests, which concern bytes only: the kept text comes back
    // even for a write-only object.
    if (m_value.empty() && !m_nodeIdValueText.empty()) {
        text = m_nodeIdValueText;
        return true;
    }
    if (m_value.empty()) {
        return false;
    }
    // Tested before any decoding, because a value that is too short would otherwise load as a
    // smaller number and print without complaint.
    if (!HasValueSizeOfType()) {
        return false;
    }
    if (m_accessType == kObjAccessWO) {
        // A placeholder with a true result, so a caller cannot take every returned text for a
        // value. A write-only object without any value has already returned false above.
        text = "Can't be read!";
        return true;
    }
    // The format matters for integers only; Boolean, reals, strings and octets print one way
    // whatever it says.
    const bool hex = m_valueFormat == kObjValueHexadecimal;
    const uint64_t bits = LoadLittleEndian(m_value);
    switch (m_dataType) {
    case kObjBoolean:
        text = bits != 0 ? "TRUE" : "FALSE";
        break;
    case kObjInt8:
        // The hex form shows the bit pattern, while the decimal form gets its sign back from the
        // cast to int8_t: the byte FF prints as "0xFF" or "-1".
        text = hex ? FormatEntryText("0x%.2X", static_cast<unsigned>(bits & 0xFF))
                   : FormatEntryText("%i", static_cast<int8_t>(bits));
        break;
    case kObjInt16:
        text = hex ? FormatEntryText("0x%.4X", static_cast<unsigned>(bits & 0xFFFF))
                   : FormatEntryText("%hi", static_cast<int16_t>(bits));
        break;
    case kObjInt32:
        text = hex ? FormatEntryText("0x%.8X", static_cast<uint32_t>(bits))
                   : FormatEntryText("%i", static_cast<int32_t>(bits));
        break;
    case kObjUInt8:
        text = hex ? FormatEntryText("0x%.2X", static_cast<unsigned>(bits))
                   : FormatEntryText("%hu", static_cast<unsigned short>(bits));
        break;
    case kObjUInt16:
        text = hex ? FormatEntryText("0x%.4X", static_cast<unsigned>(bits))
                   : FormatEntryText("%hu", static_cast<unsigned short>(bits));
        break;
    case kObjUInt32:
        text = hex ? FormatEntryText("0x%.8X", static_cast<uint32_t>(bits))
                   : FormatEntryText("%u", static_cast<uint32_t>(bits));
        break;
    case kObjFloat:
        // Passes the bits, not a converted number, so that a NaN keeps its payload in the text.
        text = RealText(4, bits);
        break;
    case kObjInt64:
        text = hex ? FormatEntryText("0x%.16llX", static_cast<unsigned long long>(bits))
                   : FormatEntryText("%lli", static_cast<long long>(bits));
        break;
    case kObjUInt64:
        text = hex ? FormatEntryText("0x%.16llX", static_cast<unsigned long long>(bits))
                   : FormatEntryText("%llu", static_cast<unsigned long long>(bits));
        break;
    case kObjString: {
        // Up to the first zero: the terminating zero is not part of the text.
        const auto end = std::find(m_value.begin(), m_value.end(), uint8_t{0});
        text.assign(m_value.begin(), end);
        break;
    }
    case kObjStruct:
        text = OctetsText(m_value);
        break;
    case kObjDomain:
        text = "Can't be displayed";
        break;
    case kObjUnicodeString:
        text = UnicodeText();
        break;
    case kObjReal64:
        text = RealText(8, bits);
        break;
    default:
        // Takes the remaining integer widths and the two time types, and gives false for a type
        // that is no integer.
        return WidthValueText(hex, bits, text);
    }
    return true;
}

std::string CObjectEntry::UnicodeText() const
{
    // A unit beyond the 8-bit characters of a text reads as "?".
    std::string text;
    // Stops before a lone last byte. A zero unit does not end the text, in contrast to the 8-bit
    // string.
    for (size_t unit = 0; unit + 1 < m_value.size(); unit += 2) {
        const unsigned code = m_value[unit] | (m_value[unit + 1] << 8);
        // The unit 0x20AC becomes "?", so such a text cannot be turned back into the same value.
        text += code < 0x100 ? static_cast<char>(code) : '?';
    }
    return text;
}

bool CObjectEntry::WidthValueText(bool hex, uint64_t bits, std::string& text) const
{
    // The size test in the condition below also guards the sign extension: a size of 0 would ask
    // for a shift by 64, which is undefined.
    const DataTypeRow* row = FindDataType(m_dataType);
    if (row == nullptr || (row->kind != ValueKind::Signed && row->kind != ValueKind::Unsigned) || row->valueSize == 0)
        return false;
    // Two digits per byte, so leading zeros show the width: 5 as UInt40 is "0x0000000005".
    const int digits = static_cast<int>(2 * row->valueSize);
    if (hex) {
        text = FormatEntryText("0x%.*llX", digits, static_cast<unsigned long long>(bits));
    } else if (row->kind == ValueKind::Unsigned) {
        text = FormatEntryText("%llu", static_cast<unsigned long long>(bits));
    } else {
        // Sign-extended from the width's top bit.
        const unsigned shift = 64 - 8 * row->valueSize;
        // For 3 bytes the shift is 40: 0xFFFFFE moves its top bit into bit 63, and the arithmetic
        // shift back spreads it, giving -2.
        text = FormatEntryText("%lli", static_cast<long long>(static_cast<int64_t>(bits << shift) >> shift));
    }
    return true;
}

std::string CObjectEntry::DescribeObjectForArchive() const
{
    return FormatEntryText("Object '%s' (Index %i, SubIndex %i)", m_parameterName.c_str(), m_index, m_subIndex);
}

void CObjectEntry::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        StoreBase(archive);
        // This order is the archive's format and must match the reading below field by field. The
        // value, the node ID text and the value format are not stored, so a new field has to be
        // added on both sides with the schema in mind.
        archive << kObjectEntrySchema << m_subIndex << m_dataType << m_accessType << m_pdoMapping << m_lowLimit
                << m_highLimit << m_defaultValue << m_objFlags << m_unit << m_multiplier;
        return;
    }
    // The base part comes first, as it was stored; the schema check below names the object in its
    // description, which uses the name and index.
    LoadBase(archive);
    int32_t schema = 0;
    archive >> schema;
    CheckObjectEntrySchema(schema, DescribeObjectForArchive());
    // The default value is assigned as it stands: a loaded entry keeps the hexadecimal format.
    archive >> m_subIndex >> m_dataType >> m_accessType >> m_pdoMapping >> m_lowLimit >> m_highLimit >>
        m_defaultValue >> m_objFlags >> m_unit >> m_multiplier;
}

bool CObjectEntry::WriteXml(XML_PARSER* document) const
{
    if (document == nullptr) {
        return false;
    }
    std::string indexText;
    std::string accessText;
    GetIndexText(indexText);
    // The result is not looked at: an unknown access code gives an empty text, which
    // SetAccessTypeText would read as read-only.
    GetAccessTypeText(accessText, false);
    document->AppendChildElement("ObjectEntry");
    document->SetAttribute("Index", indexText);
    document->SetAttribute("SubIndex", FormatEntryText("0x%.2X", m_subIndex));
    document->SetAttribute("ParameterName", m_parameterName);
    document->SetAttribute("ObjectType", FormatEntryText("%i", m_objectType));
    document->SetAttribute("DataType", GetDataTypeText());
    document->SetAttribute("AccessType", accessText);
    document->SetAttribute("Unit", m_unit);
    // Three decimals are kept, so a multiplier of 0.0001 is written as "0.000" and reads back as
    // 0.
    document->SetAttribute("Multiplier", FormatEntryText("%.3f", static_cast<double>(m_multiplier)));
    document->SetAttribute("UserLevels", m_userLevels);
    // Limits and default are left out when empty; ReadXml then finds no attribute and leaves the
    // field as it was.
    const std::pair<const char*, const std::string*> optional[] = {
        {"LowLimit", &m_lowLimit}, {"HighLimit", &m_highLimit}, {"DefaultValue", &m_defaultValue}};
    for (const auto& [name, value] : optional) {
        if (!value->empty()) {
            document->SetAttribute(name, *value);
        }
    }
    document->SetAttribute("PDOMapping", m_pdoMapping != 0 ? "1" : "0");
    if (!m_objFlags.empty()) {
        document->SetAttribute("ObjFlags", m_objFlags);
    }
    // Without going back up, the next entry's element would be added inside this one.
    return document->GotoParent();
}

void CObjectEntry::ReadXml(XML_PARSER* document)
{
    if (document == nullptr) {
        return;
    }
    // The document's cursor must stand on the entry's element. An attribute that is missing leaves
    // its field unchanged, so reading into a used entry keeps old values unless Reset ran first.
    ReadBaseXml(*document);
    std::string text;
    if (ReadXmlAttribute(*document, "SubIndex", text)) {
        SetSubIndexText(text);
    }
    if (ReadXmlAttribute(*document, "DataType", text)) {
        SetDataTypeText(text);
    }
    if (ReadXmlAttribute(*document, "AccessType", text)) {
        SetAccessTypeText(text);
    }
    if (ReadXmlAttribute(*document, "DefaultValue", text)) {
        // Goes through the setter, not the field, so that the value format is detected along with
        // it; the archive path does not do this.
        SetDefaultValue(text);
    }
    std::string unit;
    // The two belong together: with either attribute missing, both multiplier and unit stay as
    // they were.
    if (ReadXmlAttribute(*document, "Multiplier", text) && ReadXmlAttribute(*document, "Unit", unit)) {
        // The leading number of the text, 0 when there is none.
        SetMultiplierAndUnit(static_cast<float>(std::strtod(text.c_str(), nullptr)), unit);
    }
    if (ReadXmlAttribute(*document, "LowLimit", text)) {
        SetLowLimit(text);
    }
    if (ReadXmlAttribute(*document, "HighLimit", text)) {
        SetHighLimit(text);
    }
    if (ReadXmlAttribute(*document, "PDOMapping", text)) {
        // Only "1" means mapped here, the form WriteXml writes; words such as "TPDO" are
        // understood by SetPdoMappingText alone.
        m_pdoMapping = text == "1" ? 1 : 0;
    }
    if (ReadXmlAttribute(*document, "ObjFlags", text)) {
        SetObjFlags(text);
    }
    if (ReadXmlAttribute(*document, "UserLevels", text)) {
        m_userLevels = text;
    }
}

}  // namespace arvo
