#include "description/Labels.h"

#include "description/DescriptionArchive.h"
#include "platform/Archive.h"

namespace arvo {

namespace {

constexpr const char* kSecondLanguage = "en";
constexpr const char* kDefaultLanguage = "en-TT";
constexpr size_t kMinPairBytes = 2;  // two empty archived strings

std::string Find(const std::map<std::string, std::string>& map, const std::string& language)
{
    const auto found = map.find(language);
    return found == map.end() ? std::string() : found->second;
}

}  // namespace

CLabels::CLabels() : m_secondLanguage(kSecondLanguage), m_defaultLanguage(kDefaultLanguage)
{}

CLabels::~CLabels() = default;

CLabels::CLabels(const CLabels& other) : CLabels()
{
    Copy(other);
}

CLabels& CLabels::operator=(const CLabels& other)
{
    Copy(other);
    return *this;
}

void CLabels::Clear()
{
    m_selectedLanguage.clear();
    m_labels.clear();
    m_descriptions.clear();
}

bool CLabels::SetLanguage(const std::string& language)
{
    m_selectedLanguage = language;
    return true;
}

bool CLabels::IsKnownLanguage(const std::string& language) const
{
    return language == m_selectedLanguage || language == m_secondLanguage || language == m_defaultLanguage;
}

bool CLabels::AddLabel(const std::string& language, const std::string& text, bool onlyKnownLanguages)
{
    if (!onlyKnownLanguages || IsKnownLanguage(language)) {
        m_labels[language] = text;
    }
    return true;
}

bool CLabels::AddDescription(const std::string& language, const std::string& text, bool onlyKnownLanguages)
{
    if (!onlyKnownLanguages || IsKnownLanguage(language)) {
        m_descriptions[language] = text;
    }
    return true;
}

std::string CLabels::Lookup(const TextMap& map) const
{
    for (const std::string* language : {&m_selectedLanguage, &m_secondLanguage, &m_defaultLanguage}) {
        std::string text = Find(map, *language);
        if (!text.empty()) {
            return text;
        }
    }
    return std::string();
}

std::string CLabels::GetLabel() const
{
    return Lookup(m_labels);
}
std::string CLabels::GetDescription() const
{
    return Lookup(m_descriptions);
}
std::string CLabels::FindLabel(const std::string& language) const
{
    return Find(m_labels, language);
}
std::string CLabels::FindDescription(const std::string& language) const
{
    return Find(m_descriptions, language);
}

// A text in the given language makes the fallbacks below it redundant. The last fallback itself is
// never dropped for its own sake: asking to keep "en-TT" texts must not remove them.
bool CLabels::RemoveFallbacksFrom(TextMap& map, const std::string& language) const
{
    if (map.count(language) != 0 && language != m_secondLanguage) {
        if (language != m_defaultLanguage) {
            map.erase(m_secondLanguage);
            map.erase(m_defaultLanguage);
        } else {
            map.erase(m_secondLanguage);
        }
        return true;
    }
    if (map.count(m_secondLanguage) != 0) {
        map.erase(m_defaultLanguage);
        return true;
    }
    return false;
}

bool CLabels::RemoveFallbacks(const std::string& language)
{
    const bool labels = RemoveFallbacksFrom(m_labels, language);
    const bool descriptions = RemoveFallbacksFrom(m_descriptions, language);
    return labels || descriptions;
}

bool CLabels::AppendToLabels(const std::string& suffix)
{
    for (auto& entry : m_labels) {
        entry.second += suffix;
    }
    return true;
}

void CLabels::Copy(const CLabels& other)
{
    if (&other == this) {
        return;
    }
    m_selectedLanguage = other.m_selectedLanguage;
    m_labels = other.m_labels;
    m_descriptions = other.m_descriptions;
}

void CLabels::StoreMap(CArchive& archive, const TextMap& map)
{
    WriteListCount(archive, map.size());
    for (const auto& [language, text] : map) {
        archive.WriteString(language);
        archive.WriteString(text);
    }
}

void CLabels::LoadMap(CArchive& archive, TextMap& map)
{
    const uint32_t count = ReadListCount(archive, kMinPairBytes);
    for (uint32_t i = 0; i < count; ++i) {
        std::string language = archive.ReadString();
        std::string text = archive.ReadString();
        if (IsKnownLanguage(language)) {
            map[language] = std::move(text);
        }
    }
}

void CLabels::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        archive.WriteString(m_selectedLanguage);
        StoreMap(archive, m_labels);
        StoreMap(archive, m_descriptions);
        return;
    }
    Clear();
    m_selectedLanguage = archive.ReadString();
    LoadMap(archive, m_labels);
    LoadMap(archive, m_descriptions);
}

}  // namespace arvo
