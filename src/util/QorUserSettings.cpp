// src/util/QorUserSettings.cpp
#include "util/QorUserSettings.h"

namespace arvo {

namespace {

constexpr uint32_t kNoDword = 0xFFFFFFFF;

void OpenKey(const CRegistryKey& below, const std::string& path, bool create, CRegistryKey& key)
{
    if (create) {
        below.CreateSubKey(path, key);
    } else {
        below.OpenSubKey(path, key);
    }
}

}  // namespace

CQorUserSettingsDef::~CQorUserSettingsDef() = default;

CQorUserSettingsBase::CQorUserSettingsBase(const CQorUserSettingsBase* parent, std::string keyPath)
    : m_parent(parent), m_keyPath(std::move(keyPath))
{}

uint32_t CQorUserSettingsBase::GetDword(const std::string& name)
{
    uint32_t value = kNoDword;
    return m_key.GetDword(name, value) == RegistryStatus::Ok ? value : kNoDword;
}

std::string CQorUserSettingsBase::GetString(const std::string& name)
{
    std::string text;
    if (m_key.GetString(name, text) != RegistryStatus::Ok)
        return {};
    return text.substr(0, text.find('\0'));
}

bool CQorUserSettingsBase::SetDword(const std::string& name, uint32_t value)
{
    return m_key.SetDword(name, value) == RegistryStatus::Ok;
}

bool CQorUserSettingsBase::SetString(const std::string& name, const std::string& text)
{
    return m_key.SetString(name, text) == RegistryStatus::Ok;
}

bool CQorUserSettingsBase::DeleteSubKey(const std::string& name, bool recursive)
{
    return m_key.IsOpen() && DeleteRegistryKey(m_key, name, recursive);
}

std::vector<std::string> CQorUserSettingsBase::EnumSubKeys()
{
    std::vector<std::string> names;
    m_key.EnumSubKeys(names);
    return names;
}

CQorUserSettings::CQorUserSettings(const std::string& keyPath, bool create) : CQorUserSettingsBase(nullptr, keyPath)
{
    CRegistryKey hiveRoot;
    if (CRegistryKey::Open(RegistryHive::CurrentUser, "", hiveRoot) == RegistryStatus::Ok) {
        OpenKey(hiveRoot, m_keyPath, create, m_key);
    }
}

CQorUserSettings::CQorUserSettings(const CQorUserSettingsBase* parent, const std::string& subKeyName, bool create)
    : CQorUserSettingsBase(parent, subKeyName)
{
    if (m_parent && m_parent->IsOpen())
        OpenKey(m_parent->GetKey(), m_keyPath, create, m_key);
}

CQorUserSettings::~CQorUserSettings()
{
    m_key.Close();
}

std::vector<std::unique_ptr<CQorUserSettings>> CQorUserSettings::GetSubKeySettings()
{
    std::vector<std::unique_ptr<CQorUserSettings>> settings;
    for (const std::string& name : EnumSubKeys()) {
        settings.push_back(std::make_unique<CQorUserSettings>(this, name, false));
    }
    return settings;
}

bool DeleteRegistryKey(const CRegistryKey& parentKey, const std::string& subKeyName, bool recursive)
{
    return parentKey.DeleteSubKey(subKeyName, recursive) == RegistryStatus::Ok;
}

}  // namespace arvo
