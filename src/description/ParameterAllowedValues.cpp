// src/description/ParameterAllowedValues.cpp
#include "description/ParameterAllowedValues.h"

#include "description/DescriptionArchive.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterStructDataType.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/ParameterObserver.h"
#include "platform/Archive.h"

#include <algorithm>

namespace arvo {

namespace {

// Smallest archive forms of the listed parts.
constexpr size_t kMinRangeBytes = 4 + 4 + 4 + 1;
constexpr size_t kMinValueBytes = 40;
constexpr size_t kMinEnumEntryBytes = 1 + kMinValueBytes + 9;
constexpr size_t kMinSetBytes = 1 + 4;

template <typename Item>
void AppendUnique(std::list<Item>& list, const Item& item)
{
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

template <typename Element, typename CopyElement>
void CopyList(std::list<std::unique_ptr<Element>>& target, const std::list<std::unique_ptr<Element>>& source,
              const CopyElement& copyElement)
{
    target.clear();
    for (const auto& element : source) {
        target.push_back(copyElement(*element));
    }
}

// A 32-bit count, then each element in its own form; loading makes each element fresh.
template <typename Element>
void SerializeList(CArchive& archive, std::list<std::unique_ptr<Element>>& list, size_t minBytes)
{
    if (archive.IsStoring()) {
        WriteListCount(archive, list.size());
        for (const auto& element : list) {
            element->Serialize(archive);
        }
        return;
    }
    list.clear();
    const uint32_t count = ReadListCount(archive, minBytes);
    for (uint32_t i = 0; i < count; ++i) {
        auto element = std::make_unique<Element>();
        element->Serialize(archive);
        list.push_back(std::move(element));
    }
}

}  // namespace

CParameterAllowedValues::CParameterAllowedValues() = default;

CParameterAllowedValues::~CParameterAllowedValues()
{
    Reset();
}

void CParameterAllowedValues::Reset()
{
    m_uniqueID.clear();
    m_varDeclarationIDRef.clear();
    m_memberDeclaration.reset();
    m_ranges.clear();
    m_values.clear();
    m_enumEntries.clear();
    m_enumEntryRefs.clear();
    m_configurationSets.clear();
    m_configurationSetRefs.clear();
    m_userLevelRefs.clear();
    m_conditionalSupport.reset();
    m_conditionalSupportRef.clear();
}

bool CParameterAllowedValues::Evaluate()
{
    if (m_owner == nullptr) {
        return true;
    }
    if (!m_varDeclarationIDRef.empty()) {
        const bool result = m_owner->LimitMemberValue(m_varDeclarationIDRef);
        if (CParameterStructVariable* member = m_owner->FindStructMember(m_varDeclarationIDRef)) {
            const std::list<CParameterObserver*> observers = member->m_observers;
            for (CParameterObserver* observer : observers) {
                observer->OnMemberDescriptionChanged(*m_owner, *member);
            }
        }
        return result;
    }
    const bool result = m_owner->LimitValue();
    const std::list<CParameterObserver*> observers = m_owner->GetObservers();
    for (CParameterObserver* observer : observers) {
        if (observer->Watches(*m_owner)) {
            observer->OnDescriptionChanged(*m_owner);
        }
    }
    return result;
}

CParameterAllowedValues& CParameterAllowedValues::Copy(const CParameterAllowedValues& other)
{
    if (&other == this) {
        return *this;
    }
    m_uniqueID = other.m_uniqueID;
    m_varDeclarationIDRef = other.m_varDeclarationIDRef;
    m_conditionalSupportRef = other.m_conditionalSupportRef;
    m_memberDeclaration = other.m_memberDeclaration ? other.m_memberDeclaration->Clone() : nullptr;
    CopyList(m_ranges, other.m_ranges, [](const CParameterRange& range) {
        auto copy = std::make_unique<CParameterRange>();
        copy->Copy(range);
        return copy;
    });
    CopyList(m_values, other.m_values, [](const CParameterValue& value) { return CParameterValue::Clone(value); });
    CopyList(m_enumEntries, other.m_enumEntries, [](const CParameterEnumEntry& entry) { return entry.Clone(); });
    CopyList(m_configurationSets, other.m_configurationSets, [](const CParameterConfigurationSet& set) {
        auto copy = std::make_unique<CParameterConfigurationSet>();
        copy->Copy(set);
        return copy;
    });
    m_enumEntryRefs = other.m_enumEntryRefs;
    m_configurationSetRefs = other.m_configurationSetRefs;
    m_userLevelRefs = other.m_userLevelRefs;
    m_conditionalSupport = other.m_conditionalSupport ? other.m_conditionalSupport->Clone() : nullptr;
    return *this;
}

bool CParameterAllowedValues::SetDefinition(const std::string& uniqueID, const std::string& varDeclarationIDRef,
                                            const CParameterConditionalSupport* conditionalSupport,
                                            const std::string& conditionalSupportRef)
{
    m_uniqueID = uniqueID;
    m_varDeclarationIDRef = varDeclarationIDRef;
    (void)SetConditionalSupport(conditionalSupport);
    m_conditionalSupportRef = conditionalSupportRef;
    return true;
}

bool CParameterAllowedValues::SetConditionalSupport(const CParameterConditionalSupport* conditionalSupport)
{
    m_conditionalSupport.reset();
    if (conditionalSupport == nullptr || conditionalSupport->m_uniqueID.empty()) {
        return false;
    }
    m_conditionalSupport = conditionalSupport->Clone();
    return true;
}

bool CParameterAllowedValues::SetDataType(const CParameterDataType* dataType)
{
    bool result = true;
    for (const auto& range : m_ranges) {
        for (auto* limits : {&range->m_minValues, &range->m_maxValues}) {
            for (const auto& value : *limits) {
                result = value->SetDataType(dataType) && result;
            }
        }
    }
    for (const auto& value : m_values) {
        result = value->SetDataType(dataType) && result;
    }
    return result;
}

bool CParameterAllowedValues::AddConfigurationSet(const CParameterConfigurationSet& set)
{
    auto copy = std::make_unique<CParameterConfigurationSet>();
    copy->Copy(set);
    m_configurationSets.push_back(std::move(copy));
    return true;
}

void CParameterAllowedValues::Serialize(CArchive& archive)
{
    const bool storing = archive.IsStoring();
    if (storing) {
        archive.WriteString(m_uniqueID);
        WriteFlag(archive, m_memberDeclaration != nullptr);
        if (m_memberDeclaration) {
            m_memberDeclaration->Serialize(archive);
        }
        archive.WriteString(m_varDeclarationIDRef);
    } else {
        m_uniqueID = archive.ReadString();
        m_memberDeclaration.reset();
        if (ReadFlag(archive)) {
            m_memberDeclaration = std::make_unique<CParameterStructVariable>();
            m_memberDeclaration->Serialize(archive);
        }
        m_varDeclarationIDRef = archive.ReadString();
    }
    SerializeList(archive, m_ranges, kMinRangeBytes);
    SerializeList(archive, m_values, kMinValueBytes);
    SerializeList(archive, m_enumEntries, kMinEnumEntryBytes);
    if (storing) {
        WriteTextList(archive, m_enumEntryRefs);
    } else {
        ReadTextList(archive, m_enumEntryRefs);
    }
    SerializeList(archive, m_configurationSets, kMinSetBytes);
    if (storing) {
        WriteTextList(archive, m_configurationSetRefs);
        WriteTextList(archive, m_userLevelRefs);
        WriteFlag(archive, m_conditionalSupport != nullptr);
        if (m_conditionalSupport) {
            m_conditionalSupport->Serialize(archive);
        }
        archive.WriteString(m_conditionalSupportRef);
        return;
    }
    ReadTextList(archive, m_configurationSetRefs);
    ReadTextList(archive, m_userLevelRefs);
    m_conditionalSupport.reset();
    if (ReadFlag(archive)) {
        m_conditionalSupport = std::make_unique<CParameterConditionalSupport>();
        m_conditionalSupport->Serialize(archive);
    }
    m_conditionalSupportRef = archive.ReadString();
}

const CParameterRange* CParameterAllowedValues::GetActiveRange() const
{
    const auto found = std::find_if(m_ranges.begin(), m_ranges.end(), [](const auto& r) { return r->IsActive(); });
    return found == m_ranges.end() ? nullptr : found->get();
}

template <typename Item, typename FromValue, typename FromSet>
bool CParameterAllowedValues::CollectValues(std::list<Item>& out, const FromValue& fromValue,
                                            const FromSet& fromSet) const
{
    out.clear();
    bool result = true;
    for (const auto& entry : m_enumEntries) {
        result = fromValue(entry->m_value, entry.get(), out) && result;
    }
    for (const auto& value : m_values) {
        result = fromValue(*value, nullptr, out) && result;
    }
    for (const auto& set : m_configurationSets) {
        std::list<Item> working;
        if (fromSet(*set, working)) {
            for (const Item& item : working) {
                AppendUnique(out, item);
            }
        } else {
            result = false;
        }
    }
    return result;
}

bool CParameterAllowedValues::GetValueList(const CParameterEntry& entry, double multiplier, double offset,
                                           std::list<double>& values) const
{
    return CollectValues(
        values,
        [&](const CParameterValue& value, const CParameterEnumEntry*, std::list<double>& out) {
            return value.AddScaledValueToList(multiplier, offset, out);
        },
        [&](const CParameterConfigurationSet& set, std::list<double>& out) {
            return set.GetValueList(entry, m_varDeclarationIDRef, multiplier, offset, out);
        });
}

bool CParameterAllowedValues::GetValueListInt64(const CParameterEntry& entry, double multiplier, double offset,
                                                std::list<int64_t>& values) const
{
    return CollectValues(
        values,
        [&](const CParameterValue& value, const CParameterEnumEntry*, std::list<int64_t>& out) {
            return value.AddScaledValueToListInt64(multiplier, offset, out);
        },
        [&](const CParameterConfigurationSet& set, std::list<int64_t>& out) {
            return set.GetValueListInt64(entry, m_varDeclarationIDRef, multiplier, offset, out);
        });
}

bool CParameterAllowedValues::GetValueListUInt64(const CParameterEntry& entry, double multiplier, double offset,
                                                 std::list<uint64_t>& values) const
{
    return CollectValues(
        values,
        [&](const CParameterValue& value, const CParameterEnumEntry*, std::list<uint64_t>& out) {
            return value.AddScaledValueToListUInt64(multiplier, offset, out);
        },
        [&](const CParameterConfigurationSet& set, std::list<uint64_t>& out) {
            return set.GetValueListUInt64(entry, m_varDeclarationIDRef, multiplier, offset, out);
        });
}

bool CParameterAllowedValues::GetValueTexts(const CParameterEntry& entry, double multiplier, double offset,
                                            uint32_t decimalPlaces, std::list<std::string>& texts,
                                            int32_t format) const
{
    return CollectValues(
        texts,
        [&](const CParameterValue& value, const CParameterEnumEntry* enumEntry, std::list<std::string>& out) {
            if (enumEntry != nullptr && (format == kTextFormatOwn || format == kTextFormatSymbolic)) {
                AppendUnique(out, enumEntry->m_labels.GetLabel());
                return true;
            }
            std::string text;
            if (!value.GetScaledValueText(multiplier, offset, decimalPlaces, text, format)) {
                return false;
            }
            AppendUnique(out, text);
            return true;
        },
        [&](const CParameterConfigurationSet& set, std::list<std::string>& out) {
            return set.GetValueTexts(entry, m_varDeclarationIDRef, multiplier, offset, decimalPlaces, out, format);
        });
}

const CParameterDefaultConfiguration* CParameterAllowedValues::FindActiveConfiguration(
    const CParameterEntry& entry) const
{
    for (const auto& set : m_configurationSets) {
        for (const auto& configuration : set->m_configurations) {
            if (const auto* found = configuration->FindDefaultConfiguration(entry, m_varDeclarationIDRef)) {
                return found;
            }
        }
    }
    return nullptr;
}

const CParameterDefaultCondition* CParameterAllowedValues::FindConfigurationValue(const CParameterEntry& entry) const
{
    const CParameterDefaultConfiguration* configuration = FindActiveConfiguration(entry);
    if (configuration == nullptr) {
        return nullptr;
    }
    for (const auto& condition : configuration->m_defaultConditions) {
        if (condition->RefersTo(entry, m_varDeclarationIDRef)) {
            return condition.get();
        }
    }
    return nullptr;
}

}  // namespace arvo
