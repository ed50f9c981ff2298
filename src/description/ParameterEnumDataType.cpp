#include "description/ParameterEnumDataType.h"

#include "description/DescriptionArchive.h"
#include "platform/Archive.h"

#include <algorithm>

namespace arvo {

namespace {
constexpr size_t kMinEntryBytes = 60;  // uniqueID, an empty value and empty labels
}  // namespace

void CParameterEnumEntry::Copy(const CParameterEnumEntry& other)
{
    if (&other == this) {
        return;
    }
    m_uniqueID = other.m_uniqueID;
    m_value.Copy(other.m_value);
    m_labels.Copy(other.m_labels);
}

std::unique_ptr<CParameterEnumEntry> CParameterEnumEntry::Clone() const
{
    auto copy = std::make_unique<CParameterEnumEntry>();
    copy->Copy(*this);
    return copy;
}

bool CParameterEnumEntry::HasLabel(const std::string& text) const
{
    const auto& labels = m_labels.Labels();
    return std::any_of(labels.begin(), labels.end(), [&](const auto& entry) { return entry.second == text; });
}

bool CParameterEnumEntry::AddValueText(double multiplier, double offset, uint32_t decimalPlaces,
                                       std::list<std::string>& texts, int32_t format) const
{
    if (format == kTextFormatOwn || format == kTextFormatSymbolic) {
        texts.push_back(m_labels.GetLabel());
        return true;
    }
    return m_value.AddScaledValueText(multiplier, offset, decimalPlaces, texts, format);
}

void CParameterEnumEntry::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(m_uniqueID);
    } else {
        m_uniqueID = archive.ReadString();
    }
    m_value.Serialize(archive);
    m_labels.Serialize(archive);
}

CParameterEnumDataType::CParameterEnumDataType()
{
    InitClassName();
    m_typeCode = kTypeEnum;
}

CParameterEnumDataType::CParameterEnumDataType(const CParameterEnumDataType& other) : CParameterEnumDataType()
{
    Copy(other);
}

CParameterEnumDataType& CParameterEnumDataType::operator=(const CParameterEnumDataType& other)
{
    Copy(other);
    return *this;
}

void CParameterEnumDataType::InitClassName()
{
    m_className = std::string(kEnumDataTypeClass);
}

std::unique_ptr<CParameterDataType> CParameterEnumDataType::Clone() const
{
    return std::make_unique<CParameterEnumDataType>(*this);
}

void CParameterEnumDataType::Copy(const CParameterEnumDataType& other)
{
    if (&other == this) {
        return;
    }
    m_typeCode = other.m_typeCode;
    m_uniqueID = other.m_uniqueID;
    m_baseType = other.m_baseType;
    m_entries.clear();
    for (const auto& entry : other.m_entries) {
        m_entries.push_back(entry->Clone());
    }
}

bool CParameterEnumDataType::AddEnumEntry(const std::string& uniqueID, const CParameterValue& value,
                                          const CLabels& labels)
{
    auto entry = std::make_unique<CParameterEnumEntry>();
    entry->m_uniqueID = uniqueID;
    entry->m_value.Copy(value);
    entry->m_labels.Copy(labels);
    if (entry->m_value.SetDataType(&m_baseType) && entry->m_value.GetTextFormat() == kTextFormatNone) {
        entry->m_value.SetTextFormat(kTextFormatSymbolic);
    }
    m_entries.push_back(std::move(entry));
    return true;
}

const CParameterEnumEntry* CParameterEnumDataType::FindEnumEntry(const std::string& uniqueID) const
{
    if (uniqueID.empty()) {
        return nullptr;
    }
    for (const auto& entry : m_entries) {
        if (entry->m_uniqueID == uniqueID) {
            return entry.get();
        }
    }
    return nullptr;
}

bool CParameterEnumDataType::GetValueTexts(double multiplier, double offset, uint32_t decimalPlaces,
                                           std::list<std::string>& texts, int32_t format) const
{
    texts.clear();
    bool all = true;
    for (const auto& entry : m_entries) {
        all = entry->AddValueText(multiplier, offset, decimalPlaces, texts, format) && all;
    }
    return all;
}

bool CParameterEnumDataType::GetValueList(double multiplier, double offset, std::list<double>& values) const
{
    values.clear();
    bool all = true;
    for (const auto& entry : m_entries) {
        all = entry->m_value.AddScaledValueToList(multiplier, offset, values) && all;
    }
    return all;
}

bool CParameterEnumDataType::GetValueListInt64(double multiplier, double offset, std::list<int64_t>& values) const
{
    values.clear();
    bool all = true;
    for (const auto& entry : m_entries) {
        all = entry->m_value.AddScaledValueToListInt64(multiplier, offset, values) && all;
    }
    return all;
}

bool CParameterEnumDataType::GetValueListUInt64(double multiplier, double offset, std::list<uint64_t>& values) const
{
    values.clear();
    bool all = true;
    for (const auto& entry : m_entries) {
        all = entry->m_value.AddScaledValueToListUInt64(multiplier, offset, values) && all;
    }
    return all;
}

bool CParameterEnumDataType::GetValueOfLabel(const std::string& label, double& value) const
{
    for (const auto& entry : m_entries) {
        if (entry->m_labels.GetLabel() == label) {
            return entry->m_value.GetScaledValue(value);
        }
    }
    return false;
}

void CParameterEnumDataType::Serialize(CArchive& archive)
{
    CParameterDataType::Serialize(archive);
    if (archive.IsStoring()) {
        archive.WriteString(m_uniqueID);
        m_baseType.Serialize(archive);
        WriteListCount(archive, m_entries.size());
        for (const auto& entry : m_entries) {
            entry->Serialize(archive);
        }
        return;
    }
    m_entries.clear();
    m_uniqueID = archive.ReadString();
    m_baseType.Serialize(archive);
    const uint32_t count = ReadListCount(archive, kMinEntryBytes);
    for (uint32_t i = 0; i < count; ++i) {
        CArchiveNestingGuard guard;
        auto entry = std::make_unique<CParameterEnumEntry>();
        entry->Serialize(archive);
        m_entries.push_back(std::move(entry));
    }
}

}  // namespace arvo
