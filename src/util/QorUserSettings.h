// src/util/QorUserSettings.h
#pragma once

// Typed values under one key of the current user's registry hive, its subkeys, and deletion of
// subkeys with everything below them. An object whose key could not be opened stays usable and
// answers every read with its "nothing" value and every change with false.

#include "platform/Registry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

// The settings interface.
class CQorUserSettingsDef {
public:
    virtual ~CQorUserSettingsDef();
    // 0xFFFFFFFF when the key is closed or the value is missing, of another type or unreadable.
    virtual uint32_t GetDword(const std::string& name) = 0;
    // The text up to its first zero; empty on the same failures.
    virtual std::string GetString(const std::string& name) = 0;
    virtual bool SetDword(const std::string& name, uint32_t value) = 0;
    // An empty text stores an empty value.
    virtual bool SetString(const std::string& name, const std::string& text) = 0;
    virtual bool DeleteSubKey(const std::string& name, bool recursive) = 0;
    virtual std::vector<std::string> EnumSubKeys() = 0;
};

// The operations over an open key.
class CQorUserSettingsBase : public CQorUserSettingsDef {
public:
    uint32_t GetDword(const std::string& name) override;
    std::string GetString(const std::string& name) override;
    bool SetDword(const std::string& name, uint32_t value) override;
    bool SetString(const std::string& name, const std::string& text) override;
    // Refuses, changing nothing, a subkey that has subkeys unless recursive.
    bool DeleteSubKey(const std::string& name, bool recursive) override;
    // Names in case-insensitive sorted order.
    std::vector<std::string> EnumSubKeys() override;

    bool IsOpen() const { return m_key.IsOpen(); }
    const CRegistryKey& GetKey() const { return m_key; }

protected:
    CQorUserSettingsBase(const CQorUserSettingsBase* parent, std::string keyPath);

    const CQorUserSettingsBase* m_parent;  // not owned; none directly below the hive
    std::string m_keyPath;                 // below the hive, or the subkey's name below the parent
    CRegistryKey m_key;                    // closed when it could not be opened or created
};

class CQorUserSettings : public CQorUserSettingsBase {
public:
    // The key at a path below the current user's hive, created when asked and missing.
    CQorUserSettings(const std::string& keyPath, bool create);
    // A subkey of the parent's key; stays closed when the parent is absent or closed.
    CQorUserSettings(const CQorUserSettingsBase* parent, const std::string& subKeyName, bool create);
    ~CQorUserSettings() override;

    // One settings object per subkey, none of them creating anything.
    std::vector<std::unique_ptr<CQorUserSettings>> GetSubKeySettings();
};

// Deletes a subkey of the parent key; true when it was deleted.
bool DeleteRegistryKey(const CRegistryKey& parentKey, const std::string& subKeyName, bool recursive);

}  // namespace arvo
