/*
 * Maps type names to a type code and a declared size, and derives storage sizes, value ranges and
 * the two BOOLEAN values from them. Code and size are separate state: the code picks the kind of
 * number, while the declared size sets the width of integer ranges. The range getters compute
 * integer limits in double and then saturate them to the requested integer type. The BOOLEAN lists
 * are made by writing 0 and 1 into a temporary value of this type and reading them back.
 */
#include "description/ParameterSimpleDataType.h"

#include "description/ParameterValue.h"
#include "description/ValueBits.h"
#include "platform/Archive.h"

#include <array>
#include <cmath>
#include <limits>

namespace arvo {

namespace {

constexpr double kFloatMax = 3.4028234663852886e38;

// One row of a name table: the code and the size the name gives; no unit text keeps the size.
struct TypeName {
    const char* name;
    int32_t code;
    const char* unit;
    uint32_t count;
};

// Several names may share a code, as CHAR and SINT do. STRING and DOMAIN carry no unit text, so
// choosing them leaves an earlier size in place.
constexpr std::array kIecNames{
    TypeName{"SINT", kTypeSint, "byte", 1},      TypeName{"CHAR", kTypeSint, "byte", 1},
    TypeName{"INT", kTypeInt, "byte", 2},        TypeName{"DINT", kTypeDint, "byte", 4},
    TypeName{"LINT", kTypeLint, "byte", 8},      TypeName{"USINT", kTypeUsint, "byte", 1},
    TypeName{"BYTE", kTypeUsint, "byte", 1},     TypeName{"UINT", kTypeUint, "byte", 2},
    TypeName{"WORD", kTypeUint, "byte", 2},      TypeName{"UDINT", kTypeUdint, "byte", 4},
    TypeName{"DWORD", kTypeUdint, "byte", 4},    TypeName{"ULINT", kTypeUlint, "byte", 8},
    TypeName{"LWORD", kTypeUlint, "byte", 8},    TypeName{"FLOAT", kTypeFloat, "byte", 4},
    TypeName{"STRING", kTypeString, nullptr, 0}, TypeName{"DOMAIN", kTypeDomain, nullptr, 0},
};

// Odd widths take the next larger integer code and state their real width in bits: INTEGER24 is
// kTypeDint with 24 bits.
constexpr std::array kCanOpenNames{
    TypeName{"BOOLEAN", kTypeBoolean, "bit", 1},
    TypeName{"BYTE", kTypeUsint, "byte", 1},
    TypeName{"IDENTITY", kTypeUsint, "byte", 1},
    TypeName{"BIT1", kTypeUsint, "bit", 1},
    TypeName{"BIT2", kTypeUsint, "bit", 2},
    TypeName{"BIT3", kTypeUsint, "bit", 3},
    TypeName{"BIT4", kTypeUsint, "bit", 4},
    TypeName{"BIT5", kTypeUsint, "bit", 5},
    TypeName{"BIT6", kTypeUsint, "bit", 6},
    TypeName{"BIT7", kTypeUsint, "bit", 7},
    TypeName{"BIT8", kTypeUsint, "bit", 8},
    TypeName{"BITARR8", kTypeUsint, "bit", 8},
    TypeName{"BITARR16", kTypeUint, "bit", 16},
    TypeName{"BITARR32", kTypeUdint, "bit", 32},
    TypeName{"INTEGER8", kTypeSint, "byte", 1},
    TypeName{"INTEGER16", kTypeInt, "byte", 2},
    TypeName{"INTEGER24", kTypeDint, "bit", 24},
    TypeName{"INTEGER32", kTypeDint, "byte", 4},
    TypeName{"INTEGER40", kTypeLint, "bit", 40},
    TypeName{"INTEGER48", kTypeLint, "bit", 48},
    TypeName{"INTEGER56", kTypeLint, "bit", 56},
    TypeName{"INTEGER64", kTypeLint, "byte", 8},
    TypeName{"UNSIGNED8", kTypeUsint, "byte", 1},
    TypeName{"UNSIGNED16", kTypeUint, "byte", 2},
    TypeName{"UNSIGNED24", kTypeUdint, "bit", 24},
    TypeName{"UNSIGNED32", kTypeUdint, "byte", 4},
    TypeName{"UNSIGNED40", kTypeUlint, "bit", 40},
    TypeName{"UNSIGNED48", kTypeUlint, "bit", 48},
    TypeName{"UNSIGNED56", kTypeUlint, "bit", 56},
    TypeName{"UNSIGNED64", kTypeUlint, "byte", 8},
    TypeName{"REAL32", kTypeFloat, "byte", 4},
    TypeName{"REAL64", kTypeFloat, "byte", 8},
    TypeName{"VISIBLE_STRING", kTypeString, nullptr, 0},
    TypeName{"OCTET_STRING", kTypeDomain, nullptr, 0},
    TypeName{"UNICODE_STRING", kTypeDomain, nullptr, 0},
};

template <typename Table>
const TypeName* FindName(const Table& table, const std::string& name)
{
    for (const TypeName& row : table) {
        // The comparison is exact, so "sint" does not match "SINT". The returned row lies inside
        // the constant table and stays valid.
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

// Toward zero into the signed range, saturating at both ends.
int64_t SaturateToInt64(double value)
{
    // Casting NaN to an integer is undefined, so it becomes 0.
    if (std::isnan(value)) {
        return 0;
    }
    // The limit is 2^63 because the largest int64_t, 2^63 − 1, has no exact double. At the low end
    // −2^63 is exact and fits, hence the strict comparison there.
    if (value >= 9223372036854775808.0) {
        return std::numeric_limits<int64_t>::max();
    }
    if (value < -9223372036854775808.0) {
        return std::numeric_limits<int64_t>::min();
    }
    return static_cast<int64_t>(value);
}

// Toward zero into the unsigned range; a negative bound keeps its signed 64-bit pattern.
uint64_t SaturateToUInt64(double value)
{
    if (value >= 18446744073709551616.0) {
        return std::numeric_limits<uint64_t>::max();
    }
    // −128.0 becomes −128 and then 18446744073709551488, its pattern read as unsigned. A direct
    // cast of a negative double to an unsigned type would be undefined. NaN ends as 0.
    if (value < 0.0 || std::isnan(value)) {
        return static_cast<uint64_t>(SaturateToInt64(value));
    }
    return static_cast<uint64_t>(value);
}

}  // namespace

CParameterSimpleDataType::CParameterSimpleDataType()
{
    // Called from a constructor, this runs the version of this class even when a derived object is
    // being built.
    InitClassName();
}

void CParameterSimpleDataType::InitClassName()
{
    m_className = std::string(kSimpleDataTypeClass);
}

std::unique_ptr<CParameterDataType> CParameterSimpleDataType::Clone() const
{
    return std::make_unique<CParameterSimpleDataType>(*this);
}

void CParameterSimpleDataType::Serialize(CArchive& archive)
{
    // The base part comes first, then unit and count; loading relies on the same order.
    CParameterDataType::Serialize(archive);
    if (archive.IsStoring()) {
        archive.WriteValue<int32_t>(m_size.m_unit);
        archive.WriteValue<uint32_t>(m_size.m_count);
    } else {
        m_size.m_unit = archive.ReadValue<int32_t>();
        m_size.m_count = archive.ReadValue<uint32_t>();
    }
}

bool CParameterSimpleDataType::SetCodeAndSize(int32_t code, const char* unitText, uint32_t count)
{
    m_typeCode = code;
    // A null unit text counts as success and keeps the size: after SetSize("byte", 80), choosing
    // STRING still declares 80 bytes. The code is stored before the size is looked at.
    return unitText == nullptr || SetSize(unitText, count);
}

bool CParameterSimpleDataType::SetTypeName(const std::string& name)
{
    // The IEC table is asked first. BYTE is the one name in both tables, and both rows give the
    // same code and size.
    return SetIecTypeName(name) || SetCanOpenTypeName(name);
}

bool CParameterSimpleDataType::SetIecTypeName(const std::string& name)
{
    const TypeName* row = FindName(kIecNames, name);
    return row != nullptr && SetCodeAndSize(row->code, row->unit, row->count);
}

bool CParameterSimpleDataType::SetCanOpenTypeName(const std::string& name)
{
    const TypeName* row = FindName(kCanOpenNames, name);
    return row != nullptr && SetCodeAndSize(row->code, row->unit, row->count);
}

bool CParameterSimpleDataType::SetSize(const std::string& unitText, uint32_t count)
{
    const bool bits = unitText == "bit";
    // Bits round up to whole bytes, so 9 bits count as 2. The sum is widened to 64 bits because in
    // 32 bits a count of 4294967295 plus 7 would wrap to 6 and slip under the limit.
    const uint64_t bytes = bits ? (uint64_t{count} + 7) / 8 : count;
    // The limit itself is still accepted: 1048576 bytes pass, 1048577 do not.
    if ((bits || unitText == "byte") && bytes > k_MaxDataTypeBytes) {
        m_size = CParameterDataTypeSize();
        return false;
    }
    m_size.m_count = count;
    if (unitText == "bit") {
        m_size.m_unit = kSizeUnitBit;
        return true;
    }
    if (unitText == "byte") {
        m_size.m_unit = kSizeUnitByte;
        return true;
    }
    m_size.m_unit = kSizeUnitNone;
    return false;
}

uint32_t CParameterSimpleDataType::GetSize(int32_t unit) const
{
    if (unit == kSizeUnitBit) {
        if (m_size.m_unit == kSizeUnitBit) {
            return m_size.m_count;
        }
        // A byte count accepted by SetSize is at most 1048576, so the product is at most 8388608
        // and fits in 32 bits. A size without unit gives 0.
        return m_size.m_unit == kSizeUnitByte ? m_size.m_count * 8 : 0;
    }
    if (unit == kSizeUnitByte) {
        return DeclaredBytes();
    }
    return 0;
}

uint32_t CParameterSimpleDataType::DeclaredBytes() const
{
    switch (m_size.m_unit) {
    case kSizeUnitBit:
        return BitsToBytes(m_size.m_count);
    case kSizeUnitByte:
        return m_size.m_count;
    default:
        return 0;
    }
}

uint32_t CParameterSimpleDataType::GetTypeSize(int32_t unit) const
{
    // Answers with the storage the type code takes, not the declared width: for INTEGER24 this
    // gives 32 bits where GetSize gives 24. Strings, domains and BOOLEAN have no fixed storage and
    // fall back to the declared bytes.
    uint32_t bytes = 0;
    switch (m_typeCode) {
    case kTypeSint:
    case kTypeUsint:
        bytes = 1;
        break;
    case kTypeInt:
    case kTypeUint:
        bytes = 2;
        break;
    case kTypeDint:
    case kTypeUdint:
    case kTypeFloat:
        bytes = 4;
        break;
    case kTypeLint:
    case kTypeUlint:
        bytes = 8;
        break;
    case kTypeString:
    case kTypeDomain:
    case kTypeBoolean:
        bytes = DeclaredBytes();
        break;
    default:
        bytes = 0;
    }
    // Any unit other than bit is answered in bytes, whereas GetSize returns 0 for a unit it does
    // not know.
    return unit == kSizeUnitBit ? bytes * 8 : bytes;
}

uint32_t CParameterSimpleDataType::WidthModulo64() const
{
    // The result lies between 1 and 64, so the shift derived from it stays between 0 and 63;
    // shifting a 64-bit number by 64 would be undefined. An undeclared size counts as the full 64
    // bits, and 72 bits count as 8.
    const uint32_t width = GetSize(kSizeUnitBit) % 64;
    return width == 0 ? 64 : width;
}

bool CParameterSimpleDataType::GetIntegerLimits(double multiplier, double offset, double& min, double& max) const
{
    const uint32_t shift = 64 - WidthModulo64();
    // The range tests rely on the signed codes, and likewise the unsigned ones, being numbered
    // without a foreign code in between.
    if (m_typeCode >= kTypeSint && m_typeCode <= kTypeLint) {
        // Shifting the 64-bit extremes down leaves those of the declared width: INTEGER24 shifts
        // by 40 and gives −8388608 to 8388607. The low end needs a right shift that keeps the
        // sign.
        const int64_t high = std::numeric_limits<int64_t>::max() >> shift;
        const int64_t low = std::numeric_limits<int64_t>::min() >> shift;
        max = static_cast<double>(high) * multiplier + offset;
        min = static_cast<double>(low) * multiplier + offset;
        return true;
    }
    if (m_typeCode >= kTypeUsint && m_typeCode <= kTypeUlint) {
        const uint64_t high = std::numeric_limits<uint64_t>::max() >> shift;
        // BIT3 has a raw top of 7, so multiplier 0.5 and offset 1 give 1 to 4.5. The bounds are
        // not reordered: a negative multiplier leaves min above max.
        max = static_cast<double>(high) * multiplier + offset;
        min = 0.0 * multiplier + offset;
        return true;
    }
    return false;
}

// FLOAT spans the whole single-precision range, negative numbers included.
bool CParameterSimpleDataType::GetScaledLimits(double multiplier, double offset, double& min, double& max) const
{
    if (m_typeCode == kTypeFloat) {
        min = -kFloatMax;
        max = kFloatMax;
        return true;
    }
    // BOOLEAN keeps 0 and 1 whatever multiplier and offset are passed in, as do the integer
    // variants below.
    if (m_typeCode == kTypeBoolean) {
        min = 0.0;
        max = 1.0;
        return true;
    }
    return GetIntegerLimits(multiplier, offset, min, max);
}

bool CParameterSimpleDataType::GetScaledLimitsInt64(double multiplier, double offset, int64_t& min, int64_t& max) const
{
    // The single-precision range exceeds that of int64_t, so the whole integer range is reported.
    if (m_typeCode == kTypeFloat) {
        min = std::numeric_limits<int64_t>::min();
        max = std::numeric_limits<int64_t>::max();
        return true;
    }
    if (m_typeCode == kTypeBoolean) {
        min = 0;
        max = 1;
        return true;
    }
    double low = 0.0;
    double high = 0.0;
    if (!GetIntegerLimits(multiplier, offset, low, high)) {
        return false;
    }
    // For LINT with pair (1, 0) the top was rounded up to 2^63 as a double; saturation brings it
    // back to the largest int64_t. Fractions are cut, so 4.5 becomes 4.
    min = SaturateToInt64(low);
    max = SaturateToInt64(high);
    return true;
}

bool CParameterSimpleDataType::GetScaledLimitsUInt64(double multiplier, double offset, uint64_t& min,
                                                     uint64_t& max) const
{
    if (m_typeCode == kTypeFloat) {
        min = 0;
        max = std::numeric_limits<uint64_t>::max();
        return true;
    }
    if (m_typeCode == kTypeBoolean) {
        min = 0;
        max = 1;
        return true;
    }
    double low = 0.0;
    double high = 0.0;
    if (!GetIntegerLimits(multiplier, offset, low, high)) {
        return false;
    }
    // A signed type can have a negative low bound, which comes out as its unsigned pattern, not as
    // 0.
    min = SaturateToUInt64(low);
    max = SaturateToUInt64(high);
    return true;
}

template <typename List, typename Read>
bool CParameterSimpleDataType::BuildBooleanList(double multiplier, double offset, List& list, Read read) const
{
    if (m_typeCode != kTypeBoolean) {
        return false;
    }
    list.clear();
    CParameterValue value;
    // The code is right at this point, so a value that refuses the type still yields true, with an
    // empty list.
    if (!value.SetDataType(this)) {
        return true;
    }
    // 0 comes before 1 in the list. A number that the value refuses, or that the reader cannot get
    // back, is left out, so the list may hold fewer than two items.
    for (uint64_t number : {uint64_t{0}, uint64_t{1}}) {
        if (value.SetScaledValueWithUInt64(multiplier, offset, number)) {
            read(value, list);
        }
    }
    return true;
}

bool CParameterSimpleDataType::GetValueTexts(double multiplier, double offset, std::list<std::string>& texts) const
{
    // The four list getters differ just in the reader they pass. Since a missing text is skipped,
    // positions here need not match those in the number lists.
    return BuildBooleanList(multiplier, offset, texts, [](const CParameterValue& value, std::list<std::string>& list) {
        std::string text;
        if (value.GetValueText(text, kTextFormatSymbolic)) {
            list.push_back(text);
        }
    });
}

bool CParameterSimpleDataType::GetValueList(double multiplier, double offset, std::list<double>& values) const
{
    return BuildBooleanList(multiplier, offset, values, [](const CParameterValue& value, std::list<double>& list) {
        double number = 0.0;
        if (value.GetScaledValue(number)) {
            list.push_back(number);
        }
    });
}

bool CParameterSimpleDataType::GetValueListInt64(double multiplier, double offset, std::list<int64_t>& values) const
{
    return BuildBooleanList(multiplier, offset, values, [](const CParameterValue& value, std::list<int64_t>& list) {
        int64_t number = 0;
        if (value.GetScaledValueInt64(number)) {
            list.push_back(number);
        }
    });
}

bool CParameterSimpleDataType::GetValueListUInt64(double multiplier, double offset, std::list<uint64_t>& values) const
{
    // Reads through the unsigned getter, so the number is not converted from a double here.
    return BuildBooleanList(multiplier, offset, values, [](const CParameterValue& value, std::list<uint64_t>& list) {
        uint64_t number = 0;
        if (value.GetScaledValueUInt64(number)) {
            list.push_back(number);
        }
    });
}

}  // namespace arvo
