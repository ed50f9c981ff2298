// src/description/Configuration.cpp
#include "description/Configuration.h"

#include "description/DescriptionArchive.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterValue.h"
#include "dictionary/ParameterDictionary.h"
#include "platform/Archive.h"

namespace arvo {

namespace {

// Smallest archive form of a setting: two reference texts and flags.
constexpr size_t kMinValueBytes = 1 + 1 + 4 + 4 + 1 + 4;

}  // namespace

CConfiguration::CConfiguration() = default;

CConfiguration::~CConfiguration() = default;

std::unique_ptr<CConfiguration> CConfiguration::Clone() const
{
    auto copy = std::make_unique<CConfiguration>();
    copy->m_uniqueID = m_uniqueID;
    copy->m_active = m_active;
    copy->m_labels.Copy(m_labels);
    for (const auto& value : m_values) {
        (void)copy->AddConfigurationValue(*value);
    }
    return copy;
}

bool CConfiguration::SetIdAndLabels(const std::string& uniqueID, const CLabels& labels)
{
    m_uniqueID = uniqueID;
    m_labels.Copy(labels);
    return true;
}

bool CConfiguration::SetIdLabelAndDescription(const std::string& uniqueID, const std::string& label,
                                              const std::string& description)
{
    m_uniqueID = uniqueID;
    const std::string language = m_labels.GetLanguage();
    m_labels.Clear();
    m_labels.SetLanguage(language);
    const bool labelStored = m_labels.AddLabel(language, label, true);
    const bool descriptionStored = m_labels.AddDescription(language, description, true);
    return labelStored && descriptionStored;
}

bool CConfiguration::AddConfigurationValue(const CConfigurationValue& value)
{
    auto copy = std::make_unique<CConfigurationValue>();
    copy->Copy(value);
    m_values.push_back(std::move(copy));
    return true;
}

bool CConfiguration::ResolveReferences(CParameterDictionary& dictionary, CParameterDependencies& dependent)
{
    bool result = true;
    for (const auto& value : m_values) {
        result = dictionary.ResolveReference(value->m_reference, &dependent) && result;
        CParameterReference* own = value->m_value ? value->m_value->GetReference() : nullptr;
        if (own != nullptr && own->IsPresent()) {
            result = dictionary.ResolveReference(*own, &dependent) && result;
        }
    }
    return result;
}

void CConfiguration::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(m_uniqueID);
        archive.WriteValue<int32_t>(m_active);
        m_labels.Serialize(archive);
        WriteListCount(archive, m_values.size());
        for (const auto& value : m_values) {
            value->Serialize(archive);
        }
        return;
    }
    m_uniqueID = archive.ReadString();
    m_active = archive.ReadValue<int32_t>();
    m_labels.Serialize(archive);
    m_values.clear();
    const uint32_t count = ReadListCount(archive, kMinValueBytes);
    for (uint32_t i = 0; i < count; ++i) {
        auto value = std::make_unique<CConfigurationValue>();
        value->Serialize(archive);
        m_values.push_back(std::move(value));
    }
}

}  // namespace arvo
