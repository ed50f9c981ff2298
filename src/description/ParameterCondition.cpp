#include "description/ParameterCondition.h"

#include "description/DescriptionArchive.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterValue.h"
#include "dictionary/ParameterEntry.h"
#include "platform/Archive.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace arvo {

namespace {

constexpr std::array<const char*, 6> kOperatorTexts{"equal", "greater", "greaterEqual", "less", "lessEqual", "unequal"};
// Smallest archived forms, for the count checks: a value, an enumeration entry, an operator, a text.
constexpr size_t kMinValueBytes = 40;
constexpr size_t kMinEnumEntryBytes = 50;
constexpr size_t kMinOperatorBytes = 4;
constexpr size_t kMinConditionBytes = 30;

template <typename List, typename Item>
void AppendUnique(List& list, const Item& item)
{
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

void StoreOperators(CArchive& archive, const std::list<int32_t>& operators)
{
    WriteListCount(archive, operators.size());
    for (const int32_t op : operators) {
        archive.WriteValue<int32_t>(op);
    }
}

void LoadOperators(CArchive& archive, std::list<int32_t>& operators)
{
    operators.clear();
    const uint32_t count = ReadListCount(archive, kMinOperatorBytes);
    for (uint32_t i = 0; i < count; ++i) {
        operators.push_back(archive.ReadValue<int32_t>());
    }
}

// Stores or loads a list of owned parts that archive themselves.
template <typename Part>
void SerializeParts(CArchive& archive, std::list<std::unique_ptr<Part>>& parts, size_t minBytes)
{
    if (archive.IsStoring()) {
        WriteListCount(archive, parts.size());
        for (const auto& part : parts) {
            part->Serialize(archive);
        }
        return;
    }
    parts.clear();
    const uint32_t count = ReadListCount(archive, minBytes);
    for (uint32_t i = 0; i < count; ++i) {
        CArchiveNestingGuard guard;
        auto part = std::make_unique<Part>();
        part->Serialize(archive);
        parts.push_back(std::move(part));
    }
}

}  // namespace

CParameterCondition::~CParameterCondition()
{
    Reset();
}

void CParameterCondition::Reset()
{
    m_reference.Reset();
    m_values.clear();
    m_valueOperators.clear();
    m_enumEntries.clear();
    m_enumEntryOperators.clear();
    m_enumEntryRefs.clear();
    m_textOperators.clear();
}

void CParameterCondition::Copy(const CParameterCondition& source)
{
    if (&source == this) {
        return;
    }
    Reset();
    m_reference.Copy(source.m_reference);
    for (const auto& value : source.m_values) {
        m_values.push_back(CParameterValue::Clone(*value));
    }
    m_valueOperators = source.m_valueOperators;
    for (const auto& entry : source.m_enumEntries) {
        m_enumEntries.push_back(entry->Clone());
    }
    m_enumEntryOperators = source.m_enumEntryOperators;
    m_enumEntryRefs = source.m_enumEntryRefs;
    m_textOperators = source.m_textOperators;
}

void CParameterCondition::Serialize(CArchive& archive)
{
    m_reference.Serialize(archive);
    SerializeParts(archive, m_values, kMinValueBytes);
    if (archive.IsStoring()) {
        StoreOperators(archive, m_valueOperators);
    } else {
        LoadOperators(archive, m_valueOperators);
    }
    SerializeParts(archive, m_enumEntries, kMinEnumEntryBytes);
    if (archive.IsStoring()) {
        StoreOperators(archive, m_enumEntryOperators);
        WriteTextList(archive, m_enumEntryRefs);
        StoreOperators(archive, m_textOperators);
        return;
    }
    LoadOperators(archive, m_enumEntryOperators);
    ReadTextList(archive, m_enumEntryRefs);
    LoadOperators(archive, m_textOperators);
}

int32_t CParameterCondition::ParseOperator(const std::string& text)
{
    for (size_t i = 0; i < kOperatorTexts.size(); ++i) {
        if (text == kOperatorTexts[i]) {
            return static_cast<int32_t>(i) + 1;
        }
    }
    return kOperatorNone;
}

bool CParameterCondition::Compare(double current, int32_t op, double comparison)
{
    switch (op) {
    case kOperatorEqual:
        return current == comparison;
    case kOperatorGreater:
        return current > comparison;
    case kOperatorGreaterEqual:
        return current >= comparison;
    case kOperatorLess:
        return current < comparison;
    case kOperatorLessEqual:
        return current <= comparison;
    case kOperatorUnequal:
        return current != comparison || std::isnan(current) || std::isnan(comparison);
    default:
        return false;
    }
}

bool CParameterCondition::AddValue(const std::string& operatorText, const CParameterValue& value)
{
    const int32_t op = ParseOperator(operatorText);
    if (op == kOperatorNone) {
        return false;
    }
    m_values.push_back(CParameterValue::Clone(value));
    m_valueOperators.push_back(op);
    return true;
}

bool CParameterCondition::AddEnumEntryRef(const std::string& operatorText, const std::string& uniqueIDRef)
{
    const int32_t op = ParseOperator(operatorText);
    if (op == kOperatorNone) {
        return false;
    }
    m_enumEntryRefs.push_back(uniqueIDRef);
    m_textOperators.push_back(op);
    return true;
}

bool CParameterCondition::AddEnumEntry(int32_t op, const CParameterEnumEntry& entry)
{
    if (op == kOperatorNone) {
        return false;
    }
    m_enumEntries.push_back(entry.Clone());
    m_enumEntryOperators.push_back(op);
    return true;
}

bool CParameterCondition::IsTrue() const
{
    if (m_reference.m_target != nullptr) {
        m_reference.m_target->EvaluateUnits(std::string());
    }
    double current = 0.0;
    if (!m_reference.GetValue(1.0, 0.0, current)) {
        return false;
    }
    auto op = m_valueOperators.begin();
    for (auto value = m_values.begin(); value != m_values.end() && op != m_valueOperators.end(); ++value, ++op) {
        (*value)->EvaluateReferencedUnits();
        double comparison = 0.0;
        if ((*value)->GetScaledValue(comparison) && Compare(current, *op, comparison)) {
            return true;
        }
    }
    op = m_enumEntryOperators.begin();
    for (auto entry = m_enumEntries.begin(); entry != m_enumEntries.end() && op != m_enumEntryOperators.end();
         ++entry, ++op) {
        double comparison = 0.0;
        if ((*entry)->m_value.GetScaledValue(comparison) && Compare(current, *op, comparison)) {
            return true;
        }
    }
    return false;
}

const std::list<std::unique_ptr<CParameterEnumEntry>>* CParameterCondition::GetEnumEntries() const
{
    if (m_reference.m_target == nullptr) {
        return nullptr;
    }
    const CParameterDataType* type = m_reference.m_memberDeclaration ? m_reference.m_memberDeclaration->m_dataType.get()
                                                                     : m_reference.m_target->GetDataType();
    if (type == nullptr || !type->IsClass(kEnumDataTypeClass)) {
        return nullptr;
    }
    const auto* enumType = dynamic_cast<const CParameterEnumDataType*>(type);
    return enumType != nullptr ? &enumType->m_entries : nullptr;
}

// For every pair, the own entries in the pair's relation to its comparison number are collected
// into a working list; a pair whose comparison gives no number selects nothing.
template <typename List, typename Collect>
bool CParameterCondition::CollectSelected(List& out, Collect collect) const
{
    out.clear();
    bool result = true;
    const auto* entries = GetEnumEntries();
    const auto selectFor = [&](double comparison, int32_t op) {
        List working;
        if (entries == nullptr) {
            return;
        }
        bool failed = false;
        for (const auto& entry : *entries) {
            double own = 0.0;
            if (!entry->m_value.GetScaledValue(own) || !Compare(own, op, comparison)) {
                continue;
            }
            failed = !collect(*entry, working) || failed;
        }
        if (failed) {
            result = false;
            return;
        }
        for (const auto& item : working) {
            AppendUnique(out, item);
        }
    };
    auto op = m_valueOperators.begin();
    for (auto value = m_values.begin(); value != m_values.end() && op != m_valueOperators.end(); ++value, ++op) {
        double comparison = 0.0;
        if ((*value)->GetScaledValue(comparison)) {
            selectFor(comparison, *op);
        }
    }
    op = m_enumEntryOperators.begin();
    for (auto entry = m_enumEntries.begin(); entry != m_enumEntries.end() && op != m_enumEntryOperators.end();
         ++entry, ++op) {
        double comparison = 0.0;
        if ((*entry)->m_value.GetScaledValue(comparison)) {
            selectFor(comparison, *op);
        }
    }
    return result;
}

bool CParameterCondition::GetValueList(double multiplier, double offset, std::list<double>& values) const
{
    return CollectSelected(values, [&](const CParameterEnumEntry& entry, std::list<double>& working) {
        return entry.m_value.AddScaledValueToList(multiplier, offset, working);
    });
}

bool CParameterCondition::GetValueListInt64(double multiplier, double offset, std::list<int64_t>& values) const
{
    return CollectSelected(values, [&](const CParameterEnumEntry& entry, std::list<int64_t>& working) {
        return entry.m_value.AddScaledValueToListInt64(multiplier, offset, working);
    });
}

bool CParameterCondition::GetValueListUInt64(double multiplier, double offset, std::list<uint64_t>& values) const
{
    return CollectSelected(values, [&](const CParameterEnumEntry& entry, std::list<uint64_t>& working) {
        return entry.m_value.AddScaledValueToListUInt64(multiplier, offset, working);
    });
}

bool CParameterCondition::GetValueTexts(double multiplier, double offset, uint32_t decimalPlaces,
                                        std::list<std::string>& texts, int32_t format) const
{
    return CollectSelected(texts, [&](const CParameterEnumEntry& entry, std::list<std::string>& working) {
        std::list<std::string> own;
        if (!entry.AddValueText(multiplier, offset, decimalPlaces, own, format)) {
            return false;
        }
        for (const std::string& text : own) {
            AppendUnique(working, text);
        }
        return true;
    });
}

void CParameterConditionalSupportCase::Copy(const CParameterConditionalSupportCase& other)
{
    if (&other == this) {
        return;
    }
    m_conditions.clear();
    for (const auto& condition : other.m_conditions) {
        auto copy = std::make_unique<CParameterCondition>();
        copy->Copy(*condition);
        m_conditions.push_back(std::move(copy));
    }
}

bool CParameterConditionalSupportCase::Holds() const
{
    return std::all_of(m_conditions.begin(), m_conditions.end(),
                       [](const auto& condition) { return condition->IsTrue(); });
}

void CParameterConditionalSupportCase::Serialize(CArchive& archive)
{
    SerializeParts(archive, m_conditions, kMinConditionBytes);
}

}  // namespace arvo
