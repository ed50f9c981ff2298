// src/core/ParameterSet.cpp
#include "core/ParameterSet.h"

#include "util/ShortBytes.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace arvo {
namespace {

// Names and texts end at their first NUL, as the callers' character strings do. They are short:
// the plain loop is cheaper than a call to memchr.
std::string_view UpToNul(std::string_view text)
{
    size_t length = 0;
    while (length < text.size() && text[length] != '\0')
        ++length;
    return text.substr(0, length);
}

// Lower case of the classic ("C") locale: only A..Z change, whatever the process locale says.
char ToClassicLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The entry name (which never holds a NUL) equals the wanted name up to its first NUL, without
// regard to ASCII case. No scan for that NUL first: the lengths rule out nearly every other entry,
// and names are mostly asked for as they were defined, so the plain comparison comes first.
bool NameMatches(std::string_view entryName, std::string_view wanted)
{
    const size_t length = entryName.size();
    if (length > wanted.size() || (length < wanted.size() && wanted[length] != '\0'))
        return false;
    // Where the cases match, a character of the entry name never meets a NUL of the wanted one.
    if (SameShortBytes(entryName.data(), wanted.data(), length))
        return true;
    for (size_t i = 0; i < length; ++i) {
        if (ToClassicLower(entryName[i]) != ToClassicLower(wanted[i]))
            return false;
    }
    return true;
}

// Replaces a value by a copy of the bytes (which may be the value's own); no bytes leave no
// value and give false.
bool StoreBytes(CParameterSetValue& value, const void* data, uint32_t length)
{
    if (data == nullptr || length == 0) {
        value.clear();
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    value.assign(bytes, bytes + length);
    return true;
}

// Holds exactly these bytes as value (no bytes: holds none).
bool HoldsBytes(const CParameterSetValue& value, const void* data, uint32_t length)
{
    if (data == nullptr || length == 0)
        return value.empty();
    return value.size() == length && std::memcmp(value.data(), data, length) == 0;
}

bool StoreText(CParameterSetValue& value, std::string_view text)
{
    const std::string_view characters = UpToNul(text);
    return StoreBytes(value, characters.data(), static_cast<uint32_t>(characters.size()));
}

}  // namespace

CParameterSetEntry::~CParameterSetEntry() = default;

void CParameterSetEntry::Assign(const CParameterSetEntry& other)
{
    if (&other == this)
        return;
    m_name = other.m_name;
    m_attribute = other.m_attribute;
    m_defaultValue = other.m_defaultValue;
    m_value = other.m_value;
}

bool CParameterSetEntry::IsEqual(const CParameterSetEntry& other) const
{
    return &other == this || (m_name == other.m_name && m_value == other.m_value);
}

bool CParameterSetEntry::SetDefaultValue(const void* data, uint32_t length)
{
    return StoreBytes(m_defaultValue, data, length);
}

bool CParameterSetEntry::SetValue(const void* data, uint32_t length)
{
    return StoreBytes(m_value, data, length);
}

void CParameterSetEntry::SetNameAndText(std::string_view name, std::string_view text)
{
    SetName(name);
    m_attribute = 0;
    StoreText(m_defaultValue, text);
}

void CParameterSetEntry::SetName(std::string_view name)
{
    m_name = UpToNul(name);
}

CParameterSet::CParameterSet(const CParameterSet& other) : m_entries(other.m_entries), m_version(other.m_version)
{}

CParameterSet& CParameterSet::operator=(const CParameterSet& other)
{
    Assign(other);
    return *this;
}

CParameterSet::~CParameterSet() = default;

void CParameterSet::Assign(const CParameterSet& other)
{
    if (&other == this)
        return;
    m_entries = other.m_entries;
    m_version = other.m_version;
}

uint64_t NewParameterVersion()
{
    static std::atomic<uint64_t> s_lastVersion{0};
    return s_lastVersion.fetch_add(1, std::memory_order_relaxed) + 1;
}

void CParameterSet::Renew()
{
    m_version = NewParameterVersion();
}

bool CParameterSet::IsEqual(const CParameterSet& other) const
{
    if (&other == this)
        return true;
    // Counts are compared too: a set that merely starts like another is not equal to it (an empty
    // set would otherwise equal every set).
    return m_entries.size() == other.m_entries.size() &&
           std::equal(m_entries.begin(), m_entries.end(), other.m_entries.begin(),
                      [](const auto& mine, const auto& theirs) { return mine.IsEqual(theirs); });
}

std::unique_ptr<CParameterSet> CParameterSet::Clone() const
{
    return std::make_unique<CParameterSet>(*this);
}

size_t CParameterSet::FindEntryIndex(std::string_view name) const
{
    size_t index = 0;
    while (index < m_entries.size() && !NameMatches(m_entries[index].GetName(), name))
        ++index;
    return index;
}

CParameterSetEntry* CParameterSet::FindEntry(std::string_view name)
{
    const size_t index = FindEntryIndex(name);
    if (index >= m_entries.size())
        return nullptr;
    Renew();  // the caller may change the entry
    return &m_entries[index];
}

const CParameterSetEntry* CParameterSet::FindEntry(std::string_view name) const
{
    const size_t index = FindEntryIndex(name);
    return index < m_entries.size() ? &m_entries[index] : nullptr;
}

CParameterSetEntry* CParameterSet::AppendEntry(std::string_view name, int32_t attribute)
{
    if (FindEntryIndex(name) < m_entries.size())
        return nullptr;
    Renew();
    CParameterSetEntry& entry = m_entries.emplace_back();
    entry.SetName(name);
    entry.SetAttribute(attribute);
    return &entry;
}

bool CParameterSet::DefineParameter(std::string_view name, const void* data, uint32_t length, int32_t attribute)
{
    CParameterSetEntry* entry = AppendEntry(name, attribute);
    if (entry == nullptr)
        return false;
    entry->SetDefaultValue(data, length);
    return true;
}

bool CParameterSet::DefineTextParameter(std::string_view name, std::string_view text)
{
    CParameterSetEntry* entry = AppendEntry(name, 0);
    if (entry == nullptr)
        return false;
    entry->SetNameAndText(name, text);
    return true;
}

// The new entry is the one a find of the name gives, so its current value is set directly.
bool CParameterSet::AddParameter(std::string_view name, const void* data, uint32_t length, int32_t attribute)
{
    CParameterSetEntry* entry = AppendEntry(name, attribute);
    if (entry == nullptr)
        return false;
    entry->SetDefaultValue(data, length);
    return entry->SetValue(data, length);
}

bool CParameterSet::SetParameterData(std::string_view name, const void* data, uint32_t length)
{
    const size_t index = FindEntryIndex(name);
    if (index >= m_entries.size())
        return false;
    CParameterSetEntry& entry = m_entries[index];
    // The same bytes again change nothing, so the set keeps its version.
    if (!HoldsBytes(entry.GetValue(), data, length))
        Renew();
    return entry.SetValue(data, length);
}

bool CParameterSet::SetParameterText(std::string_view name, std::string_view text)
{
    const std::string_view characters = UpToNul(text);
    return SetParameterData(name, characters.data(), static_cast<uint32_t>(characters.size()));
}

bool CParameterSet::GetParameterData(std::string_view name, void* buffer, uint32_t size) const
{
    const CParameterSetEntry* entry = FindEntry(name);
    if (entry == nullptr || !entry->HasValue() || buffer == nullptr || size != entry->GetValue().size())
        return false;
    CopyShortText(static_cast<char*>(buffer), reinterpret_cast<const char*>(entry->GetValue().data()), size);
    return true;
}

bool CParameterSet::GetParameterDataOrInitial(std::string_view name, void* buffer, uint32_t size) const
{
    const CParameterSetEntry* entry = FindEntry(name);
    if (entry == nullptr || buffer == nullptr)
        return false;
    const CParameterSetValue& value = entry->HasValue() ? entry->GetValue() : entry->GetDefaultValue();
    if (value.empty() || size != value.size())
        return false;
    CopyShortText(static_cast<char*>(buffer), reinterpret_cast<const char*>(value.data()), size);
    return true;
}

bool CParameterSet::GetParameterText(std::string_view name, std::string& text) const
{
    const CParameterSetEntry* entry = FindEntry(name);
    if (entry == nullptr)
        return false;
    const CParameterSetValue& value = entry->GetValue();
    text.assign(value.begin(), value.end());
    return true;
}

bool CParameterSet::RemoveParameter(std::string_view name)
{
    const std::string_view wanted = UpToNul(name);
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [wanted](const auto& entry) { return entry.GetName() == wanted; });
    if (found == m_entries.end())
        return false;
    m_entries.erase(found);
    Renew();
    return true;
}

bool CParameterSet::Clear()
{
    if (!m_entries.empty())
        Renew();
    m_entries.clear();
    return true;
}

const CParameterSetEntry* CParameterSet::GetEntry(size_t index) const
{
    return index < m_entries.size() ? &m_entries[index] : nullptr;
}

}  // namespace arvo
