// src/description/ParameterConfiguration.cpp
#include "description/ParameterConfiguration.h"

#include "description/DescriptionArchive.h"
#include "description/ParameterCondition.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterValue.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "platform/Archive.h"

#include <algorithm>

namespace arvo {

namespace {

// Smallest archive forms, so that counts beyond the bytes left are refused up front.
constexpr size_t kParameterConfigurationMinConditionBytes = 8;
constexpr size_t kMinConfigurationBytes = 1 + 4 + 4 + 4;
constexpr size_t kMinDefaultConditionBytes = 1 + 1 + 4 + 4 + 1 + 4;

template <typename Item>
bool Contains(const std::list<Item>& list, const Item& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A's elements in order, then each of B's not yet in the result.
template <typename Item>
void UniteWith(std::list<Item>& a, const std::list<Item>& b)
{
    for (const Item& item : b) {
        if (!Contains(a, item)) {
            a.push_back(item);
        }
    }
}

// A's elements, in A's order, that occur in B.
template <typename Item>
void IntersectWith(std::list<Item>& a, const std::list<Item>& b)
{
    a.remove_if([&](const Item& item) { return !Contains(b, item); });
}

template <typename Item, typename Ask>
bool SetValues(const std::list<std::unique_ptr<CParameterConfiguration>>& configurations, std::list<Item>& out,
               const Ask& ask)
{
    out.clear();
    bool result = true;
    for (const auto& configuration : configurations) {
        std::list<Item> working;
        if (ask(*configuration, working)) {
            UniteWith(out, working);
        } else {
            result = false;
        }
    }
    return result;
}

void SerializeConditions(CArchive& archive, std::list<std::unique_ptr<CParameterCondition>>& conditions)
{
    if (archive.IsStoring()) {
        WriteListCount(archive, conditions.size());
        for (const auto& condition : conditions) {
            condition->Serialize(archive);
        }
        return;
    }
    conditions.clear();
    const uint32_t count = ReadListCount(archive, kParameterConfigurationMinConditionBytes);
    for (uint32_t i = 0; i < count; ++i) {
        auto condition = std::make_unique<CParameterCondition>();
        condition->Serialize(archive);
        conditions.push_back(std::move(condition));
    }
}

void SerializeDefaultConditions(CArchive& archive, std::list<std::unique_ptr<CParameterDefaultCondition>>& list)
{
    if (archive.IsStoring()) {
        WriteListCount(archive, list.size());
        for (const auto& condition : list) {
            condition->Serialize(archive);
        }
        return;
    }
    list.clear();
    const uint32_t count = ReadListCount(archive, kMinDefaultConditionBytes);
    for (uint32_t i = 0; i < count; ++i) {
        auto condition = std::make_unique<CParameterDefaultCondition>();
        condition->Serialize(archive);
        list.push_back(std::move(condition));
    }
}

}  // namespace

bool ReferenceRefersTo(const CParameterReference& reference, const CParameterEntry& entry,
                       const std::string& memberName)
{
    const CParameterEntry* target = reference.m_target;
    return target != nullptr && (target == &entry || target->IsSameObject(entry)) &&
           reference.m_varDeclarationIDRef == memberName;
}

// --- default conditions ---

CParameterDefaultCondition::CParameterDefaultCondition() = default;

CParameterDefaultCondition::~CParameterDefaultCondition() = default;

void CParameterDefaultCondition::Reset()
{
    m_reference.Reset();
    m_value.reset();
    m_enumEntry.reset();
    m_enumEntryRef.clear();
}

CParameterDefaultCondition& CParameterDefaultCondition::Copy(const CParameterDefaultCondition& other)
{
    if (&other == this) {
        return *this;
    }
    Reset();
    m_reference.Copy(other.m_reference);
    m_value = other.m_value ? CParameterValue::Clone(*other.m_value) : nullptr;
    m_enumEntryRef = other.m_enumEntryRef;
    m_enumEntry = other.m_enumEntry ? other.m_enumEntry->Clone() : nullptr;
    return *this;
}

void CParameterDefaultCondition::Serialize(CArchive& archive)
{
    if (!archive.IsStoring()) {
        Reset();
    }
    m_reference.Serialize(archive);
    if (archive.IsStoring()) {
        WriteFlag(archive, m_value != nullptr);
        if (m_value) {
            m_value->Serialize(archive);
        }
        archive.WriteString(m_enumEntryRef);
        WriteFlag(archive, m_enumEntry != nullptr);
        if (m_enumEntry) {
            m_enumEntry->Serialize(archive);
        }
        return;
    }
    if (ReadFlag(archive)) {
        m_value = std::make_unique<CParameterValue>();
        m_value->Serialize(archive);
    }
    m_enumEntryRef = archive.ReadString();
    if (ReadFlag(archive)) {
        m_enumEntry = std::make_unique<CParameterEnumEntry>();
        m_enumEntry->Serialize(archive);
    }
}

bool CParameterDefaultCondition::GetDefaultValue(double& value) const
{
    CParameterEntry* target = m_reference.m_target;
    if (target == nullptr) {
        return false;
    }
    if (m_value) {
        double multiplier = 1.0;
        double offset = 0.0;
        std::string unitText;
        if (!target->GetUnitScaling(multiplier, offset, unitText)) {
            multiplier = 1.0;
            offset = 0.0;
        }
        return m_value->GetScaledValueWith(multiplier, offset, value);
    }
    return m_enumEntry && m_enumEntry->m_value.GetScaledValue(value);
}

bool CParameterDefaultCondition::RefersTo(const CParameterEntry& entry, const std::string& memberName) const
{
    return ReferenceRefersTo(m_reference, entry, memberName);
}

CConfigurationValue::~CConfigurationValue() = default;

bool CConfigurationValue::SetValue(const CParameterValue& value)
{
    m_value = CParameterValue::Clone(value);
    return true;
}

bool CConfigurationValue::SetEnumEntryIDRef(const std::string& uniqueID)
{
    m_enumEntryRef = uniqueID;
    return true;
}

bool CConfigurationValue::SetEnumEntry(const CParameterEnumEntry& entry)
{
    m_enumEntry = entry.Clone();
    return true;
}

bool CConfigurationValue::ResolveReferences(CParameterDictionary& dictionary)
{
    bool result = dictionary.ResolveReference(m_reference, nullptr);
    CParameterReference* own = m_value ? m_value->GetReference() : nullptr;
    if (own != nullptr && own->IsPresent()) {
        result = dictionary.ResolveReference(*own, nullptr) && result;
    }
    return result;
}

// --- default configurations ---

CParameterDefaultConfiguration::CParameterDefaultConfiguration() = default;

CParameterDefaultConfiguration::~CParameterDefaultConfiguration() = default;

CParameterDefaultConfiguration& CParameterDefaultConfiguration::Copy(const CParameterDefaultConfiguration& other)
{
    if (&other == this) {
        return *this;
    }
    m_uniqueID = other.m_uniqueID;
    m_defaultConditions.clear();
    for (const auto& condition : other.m_defaultConditions) {
        auto copy = std::make_unique<CParameterDefaultCondition>();
        copy->Copy(*condition);
        m_defaultConditions.push_back(std::move(copy));
    }
    return *this;
}

// --- configurations ---

CParameterConfiguration::CParameterConfiguration() = default;

CParameterConfiguration::~CParameterConfiguration() = default;

void CParameterConfiguration::Reset()
{
    m_uniqueID.clear();
    m_conditions.clear();
    m_configurations.clear();
    m_defaultConfiguration.reset();
}

CParameterConfiguration& CParameterConfiguration::Copy(const CParameterConfiguration& other)
{
    if (&other != this) {
        CopyAt(other, 0);
    }
    return *this;
}

void CParameterConfiguration::CopyAt(const CParameterConfiguration& other, int depth)
{
    Reset();
    m_uniqueID = other.m_uniqueID;
    for (const auto& condition : other.m_conditions) {
        auto copy = std::make_unique<CParameterCondition>();
        copy->Copy(*condition);
        m_conditions.push_back(std::move(copy));
    }
    if (depth < kMaxConfigurationDepth) {
        for (const auto& nested : other.m_configurations) {
            auto copy = std::make_unique<CParameterConfiguration>();
            copy->CopyAt(*nested, depth + 1);
            m_configurations.push_back(std::move(copy));
        }
    }
    if (other.m_defaultConfiguration) {
        m_defaultConfiguration = std::make_unique<CParameterDefaultConfiguration>();
        m_defaultConfiguration->Copy(*other.m_defaultConfiguration);
    }
}

bool CParameterConfiguration::DeleteDefaultConfiguration()
{
    const bool had = m_defaultConfiguration != nullptr;
    m_defaultConfiguration.reset();
    return had;
}

void CParameterConfiguration::Serialize(CArchive& archive)
{
    SerializeAt(archive, 0);
}

void CParameterConfiguration::SerializeAt(CArchive& archive, int depth)
{
    if (depth > kMaxConfigurationDepth) {
        throw CArchiveException(CArchiveException::Cause::Generic, "archive: value configurations nested too deep");
    }
    const bool storing = archive.IsStoring();
    if (!storing) {
        Reset();
        m_uniqueID = archive.ReadString();
    } else {
        archive.WriteString(m_uniqueID);
    }
    SerializeConditions(archive, m_conditions);
    if (storing) {
        WriteListCount(archive, m_configurations.size());
        for (const auto& nested : m_configurations) {
            nested->SerializeAt(archive, depth + 1);
        }
        WriteFlag(archive, m_defaultConfiguration != nullptr);
        if (m_defaultConfiguration) {
            archive.WriteString(m_defaultConfiguration->m_uniqueID);
            SerializeDefaultConditions(archive, m_defaultConfiguration->m_defaultConditions);
        }
        return;
    }
    const uint32_t count = ReadListCount(archive, kMinConfigurationBytes);
    for (uint32_t i = 0; i < count; ++i) {
        auto nested = std::make_unique<CParameterConfiguration>();
        nested->SerializeAt(archive, depth + 1);
        m_configurations.push_back(std::move(nested));
    }
    if (ReadFlag(archive)) {
        m_defaultConfiguration = std::make_unique<CParameterDefaultConfiguration>();
        m_defaultConfiguration->m_uniqueID = archive.ReadString();
        SerializeDefaultConditions(archive, m_defaultConfiguration->m_defaultConditions);
    }
}

// The shared walk of the four value operations: self conditions narrow the entry's own
// enumeration entries, conditions on others before them gate, nested configurations add up.
template <typename Item, typename CollectCondition>
bool CParameterConfiguration::Collect(const CParameterEntry& entry, const std::string& memberName,
                                      std::list<Item>& out, int depth, const CollectCondition& collect) const
{
    out.clear();
    if (depth > kMaxConfigurationDepth) {
        return false;
    }
    bool result = true;
    bool selfSeen = false;
    for (const auto& condition : m_conditions) {
        if (condition->m_reference.m_target == nullptr) {
            continue;
        }
        if (ReferenceRefersTo(condition->m_reference, entry, memberName)) {
            std::list<Item> working;
            if (!collect(*condition, working)) {
                result = false;
            } else if (selfSeen) {
                IntersectWith(out, working);
            } else {
                out = std::move(working);
                selfSeen = true;
            }
            continue;
        }
        if (selfSeen || !condition->IsTrue()) {
            return result;
        }
    }
    std::list<Item> nestedUnion;
    for (const auto& nested : m_configurations) {
        std::list<Item> working;
        if (nested->Collect(entry, memberName, working, depth + 1, collect)) {
            UniteWith(nestedUnion, working);
        }
    }
    if (!selfSeen) {
        out = std::move(nestedUnion);
    } else if (!nestedUnion.empty()) {
        IntersectWith(out, nestedUnion);
    }
    return result;
}

bool CParameterConfiguration::GetValueTexts(const CParameterEntry& entry, const std::string& memberName,
                                            double multiplier, double offset, uint32_t decimalPlaces,
                                            std::list<std::string>& texts, int32_t format) const
{
    return Collect(entry, memberName, texts, 0, [&](const CParameterCondition& condition, std::list<std::string>& w) {
        return condition.GetValueTexts(multiplier, offset, decimalPlaces, w, format);
    });
}

bool CParameterConfiguration::GetValueList(const CParameterEntry& entry, const std::string& memberName,
                                           double multiplier, double offset, std::list<double>& values) const
{
    return Collect(entry, memberName, values, 0, [&](const CParameterCondition& condition, std::list<double>& w) {
        return condition.GetValueList(multiplier, offset, w);
    });
}

bool CParameterConfiguration::GetValueListInt64(const CParameterEntry& entry, const std::string& memberName,
                                                double multiplier, double offset, std::list<int64_t>& values) const
{
    return Collect(entry, memberName, values, 0, [&](const CParameterCondition& condition, std::list<int64_t>& w) {
        return condition.GetValueListInt64(multiplier, offset, w);
    });
}

bool CParameterConfiguration::GetValueListUInt64(const CParameterEntry& entry, const std::string& memberName,
                                                 double multiplier, double offset, std::list<uint64_t>& values) const
{
    return Collect(entry, memberName, values, 0, [&](const CParameterCondition& condition, std::list<uint64_t>& w) {
        return condition.GetValueListUInt64(multiplier, offset, w);
    });
}

const CParameterDefaultConfiguration* CParameterConfiguration::FindDefaultConfiguration(
    const CParameterEntry& entry, const std::string& memberName) const
{
    return FindDefault(entry, memberName, 0);
}

const CParameterDefaultConfiguration* CParameterConfiguration::FindDefault(const CParameterEntry& entry,
                                                                           const std::string& memberName,
                                                                           int depth) const
{
    if (depth > kMaxConfigurationDepth) {
        return nullptr;
    }
    for (const auto& condition : m_conditions) {
        if (!condition->IsTrue()) {
            return nullptr;
        }
    }
    for (const auto& nested : m_configurations) {
        if (nested->TestsParameter(entry, memberName)) {
            if (m_defaultConfiguration) {
                return m_defaultConfiguration.get();
            }
            break;
        }
    }
    for (const auto& nested : m_configurations) {
        if (const CParameterDefaultConfiguration* found = nested->FindDefault(entry, memberName, depth + 1)) {
            return found;
        }
    }
    return nullptr;
}

bool CParameterConfiguration::TestsParameter(const CParameterEntry& entry, const std::string& memberName) const
{
    return std::any_of(m_conditions.begin(), m_conditions.end(), [&](const auto& condition) {
        return ReferenceRefersTo(condition->m_reference, entry, memberName);
    });
}

// --- configuration sets ---

CParameterConfigurationSet::CParameterConfigurationSet() = default;

CParameterConfigurationSet::~CParameterConfigurationSet() = default;

CParameterConfigurationSet& CParameterConfigurationSet::Copy(const CParameterConfigurationSet& other)
{
    if (&other == this) {
        return *this;
    }
    m_uniqueID = other.m_uniqueID;
    m_configurations.clear();
    for (const auto& configuration : other.m_configurations) {
        auto copy = std::make_unique<CParameterConfiguration>();
        copy->Copy(*configuration);
        m_configurations.push_back(std::move(copy));
    }
    return *this;
}

void CParameterConfigurationSet::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(m_uniqueID);
        WriteListCount(archive, m_configurations.size());
        for (const auto& configuration : m_configurations) {
            configuration->Serialize(archive);
        }
        return;
    }
    m_uniqueID = archive.ReadString();
    m_configurations.clear();
    const uint32_t count = ReadListCount(archive, kMinConfigurationBytes);
    for (uint32_t i = 0; i < count; ++i) {
        auto configuration = std::make_unique<CParameterConfiguration>();
        configuration->Serialize(archive);
        m_configurations.push_back(std::move(configuration));
    }
}

bool CParameterConfigurationSet::GetValueTexts(const CParameterEntry& entry, const std::string& memberName,
                                               double multiplier, double offset, uint32_t decimalPlaces,
                                               std::list<std::string>& texts, int32_t format) const
{
    return SetValues(m_configurations, texts, [&](const CParameterConfiguration& c, std::list<std::string>& w) {
        return c.GetValueTexts(entry, memberName, multiplier, offset, decimalPlaces, w, format);
    });
}

bool CParameterConfigurationSet::GetValueList(const CParameterEntry& entry, const std::string& memberName,
                                              double multiplier, double offset, std::list<double>& values) const
{
    return SetValues(m_configurations, values, [&](const CParameterConfiguration& c, std::list<double>& w) {
        return c.GetValueList(entry, memberName, multiplier, offset, w);
    });
}

bool CParameterConfigurationSet::GetValueListInt64(const CParameterEntry& entry, const std::string& memberName,
                                                   double multiplier, double offset,
                                                   std::list<int64_t>& values) const
{
    return SetValues(m_configurations, values, [&](const CParameterConfiguration& c, std::list<int64_t>& w) {
        return c.GetValueListInt64(entry, memberName, multiplier, offset, w);
    });
}

bool CParameterConfigurationSet::GetValueListUInt64(const CParameterEntry& entry, const std::string& memberName,
                                                    double multiplier, double offset,
                                                    std::list<uint64_t>& values) const
{
    return SetValues(m_configurations, values, [&](const CParameterConfiguration& c, std::list<uint64_t>& w) {
        return c.GetValueListUInt64(entry, memberName, multiplier, offset, w);
    });
}

}  // namespace arvo
