#include "description/ParameterAllowedValues.h"

#include "description/DescriptionArchive.h"
#include "description/ParameterStructDataType.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/ParameterObserver.h"

#include <algorithm>

namespace arvo {

namespace {

void CopyValues(std::list<std::unique_ptr<CParameterValue>>& target,
                const std::list<std::unique_ptr<CParameterValue>>& source)
{
    target.clear();
    for (const auto& value : source) {
        target.push_back(CParameterValue::Clone(*value));
    }
}

}  // namespace

void CConfigurationValue::Copy(const CConfigurationValue& other)
{
    if (&other == this) {
        return;
    }
    m_reference.Copy(other.m_reference);
    m_value = other.m_value ? CParameterValue::Clone(*other.m_value) : nullptr;
}

bool CConfigurationValue::GetValueAsNumber(double& number) const
{
    CParameterEntry* entry = m_reference.m_target;
    if (entry == nullptr || !m_value) {
        return false;
    }
    double multiplier = 1.0;
    double offset = 0.0;
    std::string unitText;
    entry->GetUnitScaling(multiplier, offset, unitText);
    return m_value->GetScaledValueWith(multiplier, offset, number);
}

void CParameterConfigurationSet::Copy(const CParameterConfigurationSet& other)
{
    m_uniqueID = other.m_uniqueID;
}

bool CParameterAllowedValues::Evaluate()
{
    if (m_owner == nullptr) {
        return false;
    }
    if (!m_varDeclarationIDRef.empty()) {
        const bool result = m_owner->LimitMemberValue(m_varDeclarationIDRef);
        if (CParameterStructVariable* member = m_owner->FindStructMember(m_varDeclarationIDRef)) {
            for (CParameterObserver* observer : member->m_observers) {
                observer->OnMemberDescriptionChanged(*m_owner, *member);
            }
        }
        return result;
    }
    const bool result = m_owner->LimitValue();
    for (CParameterObserver* observer : m_owner->GetObservers()) {
        if (observer->Watches(*m_owner)) {
            observer->OnDescriptionChanged(*m_owner);
        }
    }
    return result;
}

void CParameterAllowedValues::Copy(const CParameterAllowedValues& other)
{
    if (&other == this) {
        return;
    }
    m_varDeclarationIDRef = other.m_varDeclarationIDRef;
    m_conditionalSupport = other.m_conditionalSupport ? other.m_conditionalSupport->Clone() : nullptr;
    m_ranges.clear();
    for (const auto& range : other.m_ranges) {
        auto copy = std::make_unique<CParameterRange>();
        copy->Copy(*range);
        m_ranges.push_back(std::move(copy));
    }
    CopyValues(m_values, other.m_values);
    m_configurationSets.clear();
    for (const auto& set : other.m_configurationSets) {
        auto copy = std::make_unique<CParameterConfigurationSet>();
        copy->Copy(*set);
        m_configurationSets.push_back(std::move(copy));
    }
}

bool CParameterAllowedValues::SetDataType(const CParameterDataType* dataType)
{
    for (const auto& value : m_values) {
        value->SetDataType(dataType);
    }
    for (const auto& range : m_ranges) {
        for (const auto& value : range->m_minValues) {
            value->SetDataType(dataType);
        }
        for (const auto& value : range->m_maxValues) {
            value->SetDataType(dataType);
        }
    }
    return true;
}

void CParameterAllowedValues::Serialize(CArchive&)
{
    ThrowUnknownArchivePart("allowed values");
}

const CParameterRange* CParameterAllowedValues::GetActiveRange() const
{
    const auto found = std::find_if(m_ranges.begin(), m_ranges.end(), [](const auto& r) { return r->IsActive(); });
    return found == m_ranges.end() ? nullptr : found->get();
}

bool CParameterAllowedValues::GetValueList(double multiplier, double offset, std::list<double>& values) const
{
    values.clear();
    for (const auto& value : m_values) {
        value->AddScaledValueToList(multiplier, offset, values);
    }
    return true;
}

bool CParameterAllowedValues::GetValueListInt64(double multiplier, double offset, std::list<int64_t>& values) const
{
    values.clear();
    for (const auto& value : m_values) {
        value->AddScaledValueToListInt64(multiplier, offset, values);
    }
    return true;
}

bool CParameterAllowedValues::GetValueListUInt64(double multiplier, double offset, std::list<uint64_t>& values) const
{
    values.clear();
    for (const auto& value : m_values) {
        value->AddScaledValueToListUInt64(multiplier, offset, values);
    }
    return true;
}

bool CParameterAllowedValues::GetValueTexts(double multiplier, double offset, uint32_t decimalPlaces,
                                            std::list<std::string>& texts, int32_t format) const
{
    texts.clear();
    for (const auto& value : m_values) {
        value->AddScaledValueText(multiplier, offset, decimalPlaces, texts, format);
    }
    return true;
}

const CParameterConfiguration* CParameterAllowedValues::FindActiveConfiguration(const CParameterEntry&) const
{
    return nullptr;
}

const CConfigurationValue* CParameterAllowedValues::FindConfigurationValue(const CParameterEntry& entry) const
{
    const CParameterConfiguration* configuration = FindActiveConfiguration(entry);
    if (configuration == nullptr) {
        return nullptr;
    }
    for (const auto& element : configuration->m_values) {
        const CParameterEntry* named = element->m_reference.m_target;
        if (named != nullptr && (named == &entry || named->IsSameObject(entry)) &&
            element->m_reference.m_varDeclarationIDRef == m_varDeclarationIDRef) {
            return element.get();
        }
    }
    return nullptr;
}

}  // namespace arvo
