// Ranges, permitted values, limiting, defaults and value texts of CParameterEntry. Whole-parameter
// operations work in numbers scaled with the parameter's unit; member operations in unscaled ones.
#include "description/ParameterAllowedValues.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterSimpleDataType.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterUnit.h"
#include "description/ValueBits.h"
#include "dictionary/ParameterEntry.h"
#include "util/RoundToDecimals.h"

#include <algorithm>
#include <cmath>

namespace arvo {

namespace {

const CParameterSimpleDataType* AsSimple(const CParameterDataType* type)
{
    return type != nullptr && type->IsClass(kSimpleDataTypeClass) ? dynamic_cast<const CParameterSimpleDataType*>(type)
                                                                  : nullptr;
}

const CParameterEnumDataType* AsEnum(const CParameterDataType* type)
{
    return type != nullptr && type->IsClass(kEnumDataTypeClass) ? dynamic_cast<const CParameterEnumDataType*>(type)
                                                                : nullptr;
}

bool IsStruct(const CParameterDataType* type)
{
    return type != nullptr && type->GetTypeCode() == kTypeStruct;
}

// The number-kind specific calls of the shared algorithms below.
template <typename T>
struct Kind;

template <>
struct Kind<double> {
    static bool RangeLimits(const CParameterRange& r, double m, double o, double& lo, double& hi)
    {
        return r.GetLimits(m, o, lo, hi);
    }
    static bool TypeLimits(const CParameterSimpleDataType& t, double m, double o, double& lo, double& hi)
    {
        return t.GetScaledLimits(m, o, lo, hi);
    }
    static bool RecordList(const CParameterAllowedValues& r, const CParameterEntry& e, double m, double o,
                           std::list<double>& l)
    {
        return r.GetValueList(e, m, o, l);
    }
    static bool EnumList(const CParameterEnumDataType& t, double m, double o, std::list<double>& l)
    {
        return t.GetValueList(m, o, l);
    }
    static bool SimpleList(const CParameterSimpleDataType& t, double m, double o, std::list<double>& l)
    {
        return t.GetValueList(m, o, l);
    }
    static bool Member(const CParameterEntry& e, const std::string& name, double& x)
    {
        return e.GetMemberValue(name, x);
    }
};

template <>
struct Kind<int64_t> {
    static bool RangeLimits(const CParameterRange& r, double m, double o, int64_t& lo, int64_t& hi)
    {
        return r.GetLimitsInt64(m, o, lo, hi);
    }
    static bool TypeLimits(const CParameterSimpleDataType& t, double m, double o, int64_t& lo, int64_t& hi)
    {
        return t.GetScaledLimitsInt64(m, o, lo, hi);
    }
    static bool RecordList(const CParameterAllowedValues& r, const CParameterEntry& e, double m, double o,
                           std::list<int64_t>& l)
    {
        return r.GetValueListInt64(e, m, o, l);
    }
    static bool EnumList(const CParameterEnumDataType& t, double m, double o, std::list<int64_t>& l)
    {
        return t.GetValueListInt64(m, o, l);
    }
    static bool SimpleList(const CParameterSimpleDataType& t, double m, double o, std::list<int64_t>& l)
    {
        return t.GetValueListInt64(m, o, l);
    }
    static bool Member(const CParameterEntry& e, const std::string& name, int64_t& x)
    {
        return e.GetMemberValueInt64(name, x);
    }
};

template <>
struct Kind<uint64_t> {
    static bool RangeLimits(const CParameterRange& r, double m, double o, uint64_t& lo, uint64_t& hi)
    {
        return r.GetLimitsUInt64(m, o, lo, hi);
    }
    static bool TypeLimits(const CParameterSimpleDataType& t, double m, double o, uint64_t& lo, uint64_t& hi)
    {
        return t.GetScaledLimitsUInt64(m, o, lo, hi);
    }
    static bool RecordList(const CParameterAllowedValues& r, const CParameterEntry& e, double m, double o,
                           std::list<uint64_t>& l)
    {
        return r.GetValueListUInt64(e, m, o, l);
    }
    static bool EnumList(const CParameterEnumDataType& t, double m, double o, std::list<uint64_t>& l)
    {
        return t.GetValueListUInt64(m, o, l);
    }
    static bool SimpleList(const CParameterSimpleDataType& t, double m, double o, std::list<uint64_t>& l)
    {
        return t.GetValueListUInt64(m, o, l);
    }
    static bool Member(const CParameterEntry& e, const std::string& name, uint64_t& x)
    {
        return e.GetMemberValueUInt64(name, x);
    }
};

template <typename T>
bool Contains(const std::list<T>& list, T x)
{
    return std::find(list.begin(), list.end(), x) != list.end();  // a NaN equals nothing
}

template <typename T>
bool MemberRange(CParameterEntry& entry, const std::string& memberName, T& min, T& max)
{
    if (!IsStruct(entry.GetDataType())) {
        return false;
    }
    if (const CParameterAllowedValues* record = entry.FindMemberAllowedValues(memberName)) {
        const CParameterRange* range = record->GetActiveRange();
        return range != nullptr && Kind<T>::RangeLimits(*range, 1.0, 0.0, min, max);
    }
    const CParameterStructVariable* member = entry.FindStructMember(memberName);
    const CParameterSimpleDataType* simple = member != nullptr ? AsSimple(member->m_dataType.get()) : nullptr;
    return simple != nullptr && Kind<T>::TypeLimits(*simple, 1.0, 0.0, min, max);
}

template <typename T>
bool MemberList(CParameterEntry& entry, const std::string& memberName, std::list<T>& values)
{
    if (!IsStruct(entry.GetDataType())) {
        return false;
    }
    if (const CParameterAllowedValues* record = entry.FindMemberAllowedValues(memberName)) {
        return Kind<T>::RecordList(*record, entry, 1.0, 0.0, values);
    }
    const CParameterStructVariable* member = entry.FindStructMember(memberName);
    const CParameterDataType* type = member != nullptr ? member->m_dataType.get() : nullptr;
    values.clear();
    if (const CParameterEnumDataType* enumType = AsEnum(type)) {
        return Kind<T>::EnumList(*enumType, 1.0, 0.0, values);
    }
    if (const CParameterSimpleDataType* simple = AsSimple(type)) {
        return Kind<T>::SimpleList(*simple, 1.0, 0.0, values);
    }
    return false;
}

template <typename T>
bool CheckMember(CParameterEntry& entry, const std::string& memberName, T x)
{
    const CParameterStructVariable* member =
        IsStruct(entry.GetDataType()) ? entry.FindStructMember(memberName) : nullptr;
    if (member == nullptr) {
        return false;
    }
    const CParameterDataType* type = member->m_dataType.get();
    T min{};
    T max{};
    std::list<T> values;
    if (type == nullptr) {
        return MemberRange(entry, memberName, min, max) && min <= x && x <= max;
    }
    if (AsEnum(type) != nullptr) {
        return MemberList(entry, memberName, values) && Contains(values, x);
    }
    if (AsSimple(type) != nullptr) {
        if (MemberRange(entry, memberName, min, max)) {
            return min <= x && x <= max;
        }
        return MemberList(entry, memberName, values) && Contains(values, x);
    }
    return false;
}

}  // namespace

bool CParameterEntry::GetValueRange(double& min, double& max)
{
    if (!m_dataType) {
        return false;
    }
    double multiplier = 1.0;
    double offset = 0.0;
    std::string unitText;
    GetUnitScaling(multiplier, offset, unitText);
    const CParameterAllowedValues* record = FindAllowedValues();
    if (const CParameterRange* range = record != nullptr ? record->GetActiveRange() : nullptr) {
        if (!range->GetLimits(multiplier, offset, min, max)) {
            return false;
        }
        const CParameterUnit* unit = FindUnit();
        if (unit != nullptr && unit->m_decimalPlaces != 0) {
            const auto places = static_cast<uint16_t>(unit->m_decimalPlaces);
            min = RoundToDecimals(min, places);
            max = RoundToDecimals(max, places);
        }
        return true;
    }
    if (const CParameterSimpleDataType* simple = AsSimple(m_dataType.get())) {
        return simple->GetScaledLimits(multiplier, offset, min, max);
    }
    const uint32_t bits = m_dataType->GetSize(kSizeUnitBit);
    if (IsStruct(m_dataType.get()) && bits <= 64) {
        min = offset;
        max = (std::ldexp(1.0, static_cast<int>(bits)) - 1.0) * multiplier + offset;
        return true;
    }
    return false;
}

bool CParameterEntry::GetValueRangeInt64(int64_t& min, int64_t& max)
{
    if (!m_dataType) {
        return false;
    }
    double multiplier = 1.0;
    double offset = 0.0;
    std::string unitText;
    GetUnitScaling(multiplier, offset, unitText);
    const CParameterAllowedValues* record = FindAllowedValues();
    if (const CParameterRange* range = record != nullptr ? record->GetActiveRange() : nullptr) {
        return range->GetLimitsInt64(multiplier, offset, min, max);
    }
    if (const CParameterSimpleDataType* simple = AsSimple(m_dataType.get())) {
        return simple->GetScaledLimitsInt64(multiplier, offset, min, max);
    }
    const uint32_t bits = m_dataType->GetSize(kSizeUnitBit);
    if (IsStruct(m_dataType.get()) && bits <= 64) {
        const double top = (std::ldexp(1.0, static_cast<int>(bits)) - 1.0) * multiplier + offset;
        // Truncated; a limit beyond the signed range takes the pattern of the lowest number.
        min = static_cast<int64_t>(TruncateToInt64Pattern(offset));
        max = static_cast<int64_t>(TruncateToInt64Pattern(top));
        return true;
    }
    return false;
}

bool CParameterEntry::GetMemberValueRange(const std::string& memberName, double& min, double& max)
{
    return MemberRange(*this, memberName, min, max);
}

bool CParameterEntry::GetMemberValueRangeInt64(const std::string& memberName, int64_t& min, int64_t& max)
{
    return MemberRange(*this, memberName, min, max);
}

bool CParameterEntry::GetMemberValueRangeUInt64(const std::string& memberName, uint64_t& min, uint64_t& max)
{
    return MemberRange(*this, memberName, min, max);
}

bool CParameterEntry::GetValueList(std::list<double>& values)
{
    double multiplier = 1.0;
    double offset = 0.0;
    std::string unitText;
    GetUnitScaling(multiplier, offset, unitText);
    if (const CParameterAllowedValues* record = FindAllowedValues()) {
        return record->GetValueList(*this, multiplier, offset, values);
    }
    values.clear();
    if (const CParameterEnumDataType* enumType = AsEnum(m_dataType.get())) {
        return enumType->GetValueList(multiplier, offset, values);
    }
    if (const CParameterSimpleDataType* simple = AsSimple(m_dataType.get())) {
        return simple->GetValueList(multiplier, offset, values);
    }
    return false;
}

bool CParameterEntry::GetValueListInt64(std::list<int64_t>& values)
{
    double multiplier = 1.0;
    double offset = 0.0;
    std::string unitText;
    GetUnitScaling(multiplier, offset, unitText);
    if (const CParameterAllowedValues* record = FindAllowedValues()) {
        return record->GetValueListInt64(*this, multiplier, offset, values);
    }
    values.clear();
    if (const CParameterEnumDataType* enumType = AsEnum(m_dataType.get())) {
        return enumType->GetValueListInt64(multiplier, offset, values);
    }
    if (const CParameterSimpleDataType* simple = AsSimple(m_dataType.get())) {
        return simple->GetValueListInt64(multiplier, offset, values);
    }
    return false;
}

bool CParameterEntry::GetMemberValueList(const std::string& memberName, std::list<double>& values)
{
    return MemberList(*this, memberName, values);
}

bool CParameterEntry::GetMemberValueListInt64(const std::string& memberName, std::list<int64_t>& values)
{
    return MemberList(*this, memberName, values);
}

bool CParameterEntry::GetMemberValueListUInt64(const std::string& memberName, std::list<uint64_t>& values)
{
    return MemberList(*this, memberName, values);
}

bool CParameterEntry::IsValueAllowed(double value)
{
    if (AsEnum(m_dataType.get()) != nullptr) {
        std::list<double> values;
        return GetValueList(values) && Contains(values, value);
    }
    double min = 0.0;
    double max = 0.0;
    return GetValueRange(min, max) && min <= value && value <= max;
}

bool CParameterEntry::IsValueAllowedInt64(int64_t value)
{
    if (AsEnum(m_dataType.get()) != nullptr) {
        std::list<int64_t> values;
        return GetValueListInt64(values) && Contains(values, value);
    }
    int64_t min = 0;
    int64_t max = 0;
    return GetValueRangeInt64(min, max) && min <= value && value <= max;
}

bool CParameterEntry::CheckMemberValue(const std::string& memberName, double value)
{
    return CheckMember(*this, memberName, value);
}

bool CParameterEntry::CheckMemberValueInt64(const std::string& memberName, int64_t value)
{
    return CheckMember(*this, memberName, value);
}

bool CParameterEntry::CheckMemberValueUInt64(const std::string& memberName, uint64_t value)
{
    return CheckMember(*this, memberName, value);
}

bool CParameterEntry::CheckMemberValueText(const std::string& memberName, const std::string& text, int32_t format)
{
    const CParameterStructVariable* member = IsStruct(m_dataType.get()) ? FindStructMember(memberName) : nullptr;
    const CParameterDataType* type = member != nullptr ? member->m_dataType.get() : nullptr;
    if (AsEnum(type) == nullptr && AsSimple(type) == nullptr) {
        return false;
    }
    std::list<std::string> texts;
    return GetMemberValueTexts(memberName, texts, format) && Contains(texts, text);
}

bool CParameterEntry::LimitValueToRange()
{
    double min = 0.0;
    double max = 0.0;
    if (!GetValueRange(min, max)) {
        return false;
    }
    double multiplier = 1.0;
    double offset = 0.0;
    std::string unitText;
    GetUnitScaling(multiplier, offset, unitText);
    double value = 0.0;
    if (!m_value.GetScaledValueWith(multiplier, offset, value)) {
        return false;
    }
    if (value > max) {
        return SetScaledValue(max);
    }
    if (value < min) {
        return SetScaledValue(min);
    }
    return true;
}

bool CParameterEntry::LimitValue()
{
    if (AsEnum(m_dataType.get()) == nullptr) {
        return LimitValueToRange();
    }
    std::list<double> values;
    if (!GetValueList(values)) {
        return false;
    }
    double multiplier = 1.0;
    double offset = 0.0;
    std::string unitText;
    GetUnitScaling(multiplier, offset, unitText);
    double value = 0.0;
    if (!m_value.GetScaledValueWith(multiplier, offset, value)) {
        return false;
    }
    return Contains(values, value) || RestoreDefaultValue();
}

bool CParameterEntry::LimitMemberValue(const std::string& memberName)
{
    const CParameterStructVariable* member = IsStruct(m_dataType.get()) ? FindStructMember(memberName) : nullptr;
    if (member == nullptr) {
        return false;
    }
    double value = 0.0;
    if (AsEnum(member->m_dataType.get()) != nullptr) {
        std::list<double> values;
        if (!GetMemberValueList(memberName, values) || !GetMemberValue(memberName, value)) {
            return false;
        }
        if (Contains(values, value)) {
            return true;
        }
        const CParameterAllowedValues* record = FindMemberAllowedValues(memberName);
        if (const CParameterDefaultConfiguration* configuration =
                record != nullptr ? record->FindActiveConfiguration(*this) : nullptr) {
            return ApplyConfiguration(memberName, *configuration);
        }
        double fallback = 0.0;
        return GetMemberDefaultValue(memberName, fallback) && CheckMemberValue(memberName, fallback) &&
               SetMemberValue(memberName, fallback);
    }
    double min = 0.0;
    double max = 0.0;
    if (!GetMemberValueRange(memberName, min, max) || !GetMemberValue(memberName, value)) {
        return false;
    }
    if (value > max) {
        return SetMemberValue(memberName, max);
    }
    if (value < min) {
        return SetMemberValue(memberName, min);
    }
    return true;
}

const CParameterValue* CParameterEntry::FindActiveDefaultValue() const
{
    const auto found = std::find_if(m_defaultValues.begin(), m_defaultValues.end(), [](const auto& value) {
        const CParameterConditionalSupport* support = value->GetConditionalSupport();
        return support == nullptr || support->GetActive();
    });
    return found == m_defaultValues.end() ? nullptr : found->get();
}

bool CParameterEntry::GetScaledValueOf(const CParameterValue* value, double& number, std::string& unitText)
{
    if (value == nullptr) {
        return false;
    }
    double multiplier = 1.0;
    double offset = 0.0;
    GetUnitScaling(multiplier, offset, unitText);
    return value->GetScaledValueWith(multiplier, offset, number);
}

bool CParameterEntry::GetDefaultScaledValue(double& number, std::string& unitText)
{
    const CParameterAllowedValues* record = FindAllowedValues();
    if (const CParameterDefaultCondition* element = record != nullptr ? record->FindConfigurationValue(*this) : nullptr) {
        return GetScaledValueOf(element->m_value.get(), number, unitText);
    }
    if (!m_defaultValues.empty()) {
        return GetScaledValueOf(FindActiveDefaultValue(), number, unitText);
    }
    const CParameterUnit* unit = FindUnit();
    std::list<double> values;
    if (GetValueList(values)) {
        if (values.empty()) {
            return false;
        }
        number = values.front();
        unitText = unit != nullptr ? unit->GetLabel() : std::string();
        return true;
    }
    double max = 0.0;
    if (GetValueRange(number, max)) {
        unitText = unit != nullptr ? unit->GetLabel() : std::string();
        return true;
    }
    return false;
}

bool CParameterEntry::GetMemberDefaultValue(const std::string& memberName, double& number)
{
    const CParameterAllowedValues* record = FindMemberAllowedValues(memberName);
    if (const CParameterDefaultCondition* element = record != nullptr ? record->FindConfigurationValue(*this) : nullptr) {
        return element->m_value && element->m_value->GetMemberValue(memberName, number);
    }
    std::list<double> values;
    if (GetMemberValueList(memberName, values)) {
        if (values.empty()) {
            return false;
        }
        number = values.front();
        return true;
    }
    double max = 0.0;
    if (GetMemberValueRange(memberName, number, max)) {
        return true;
    }
    if (!m_defaultValues.empty()) {
        const CParameterValue* value = FindActiveDefaultValue();
        return value != nullptr && value->GetMemberValue(memberName, number);
    }
    return false;
}

bool CParameterEntry::RestoreDefaultValue()
{
    const CParameterAllowedValues* record = FindAllowedValues();
    if (const CParameterDefaultConfiguration* configuration =
            record != nullptr ? record->FindActiveConfiguration(*this) : nullptr) {
        return ApplyConfiguration(std::string(), *configuration);
    }
    double number = 0.0;
    std::string unitText;
    return GetDefaultScaledValue(number, unitText) && IsValueAllowed(number) && SetScaledValue(number);
}

bool CParameterEntry::ApplyConfiguration(const std::string& memberName,
                                         const CParameterDefaultConfiguration& configuration)
{
    bool result = true;
    for (const auto& element : configuration.m_defaultConditions) {
        CParameterEntry* named = element->m_reference.m_target;
        if (named == nullptr || (named != this && !named->IsSameObject(*this)) ||
            element->m_reference.m_varDeclarationIDRef != memberName) {
            continue;
        }
        double number = 0.0;
        if (!element->GetDefaultValue(number)) {
            continue;
        }
        result = memberName.empty() ? named->SetScaledValue(number) : named->SetMemberValue(memberName, number);
    }
    return result;
}

bool CParameterEntry::FormatValue(const CParameterValue* value, std::string& text, std::string& unitText,
                                  int32_t format)
{
    if (value == nullptr) {
        return false;
    }
    const CParameterUnit* unit = FindUnit();
    unitText = unit != nullptr ? unit->GetLabel() : std::string();
    return value->GetScaledValueText(unit != nullptr ? unit->m_multiplier : 1.0, unit != nullptr ? unit->m_offset : 0.0,
                                     unit != nullptr ? unit->m_decimalPlaces : 0, text, format);
}

bool CParameterEntry::GetValueTexts(std::list<std::string>& texts, int32_t format)
{
    if (!m_dataType) {
        return false;
    }
    const CParameterUnit* unit = FindUnit();
    const double multiplier = unit != nullptr ? unit->m_multiplier : 1.0;
    const double offset = unit != nullptr ? unit->m_offset : 0.0;
    const uint32_t places = unit != nullptr ? unit->m_decimalPlaces : 0;
    if (const CParameterAllowedValues* record = FindAllowedValues()) {
        return record->GetValueTexts(*this, multiplier, offset, places, texts, format);
    }
    texts.clear();
    if (const CParameterEnumDataType* enumType = AsEnum(m_dataType.get())) {
        return enumType->GetValueTexts(multiplier, offset, places, texts, format);
    }
    if (const CParameterSimpleDataType* simple = AsSimple(m_dataType.get())) {
        return simple->GetValueTexts(multiplier, offset, texts);
    }
    return false;
}

bool CParameterEntry::GetMemberValueTexts(const std::string& memberName, std::list<std::string>& texts, int32_t format)
{
    if (!IsStruct(m_dataType.get())) {
        return false;
    }
    if (const CParameterAllowedValues* record = FindMemberAllowedValues(memberName)) {
        return record->GetValueTexts(*this, 1.0, 0.0, 0, texts, format);
    }
    const CParameterStructVariable* member = FindStructMember(memberName);
    const CParameterDataType* type = member != nullptr ? member->m_dataType.get() : nullptr;
    texts.clear();
    if (const CParameterEnumDataType* enumType = AsEnum(type)) {
        return enumType->GetValueTexts(1.0, 0.0, 0, texts, format);
    }
    if (const CParameterSimpleDataType* simple = AsSimple(type)) {
        return simple->GetValueTexts(1.0, 0.0, texts);
    }
    return false;
}

bool CParameterEntry::GetDefaultValueText(std::string& text, std::string& unitText, int32_t format)
{
    const CParameterAllowedValues* record = FindAllowedValues();
    if (const CParameterDefaultCondition* element = record != nullptr ? record->FindConfigurationValue(*this) : nullptr) {
        return FormatValue(element->m_value.get(), text, unitText, format);
    }
    if (!m_defaultValues.empty()) {
        return FormatValue(FindActiveDefaultValue(), text, unitText, format);
    }
    std::list<std::string> texts;
    if (!GetValueTexts(texts, format) || texts.empty()) {
        return false;
    }
    text = texts.front();
    const CParameterUnit* unit = FindUnit();
    unitText = unit != nullptr ? unit->GetLabel() : std::string();
    return true;
}

}  // namespace arvo
