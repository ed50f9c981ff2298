// src/platform/Registry.h
#pragma once

// An open registry key: a hive and a path of key names ("Software\Dravo\..."), names compared
// without regard to case. Every operation reads (and, for changes, rewrites) the hive on disk, so
// two handles or two processes always see one tree; a handle whose key is deleted meanwhile
// answers KeyDeleted. See platform/RegistryStore.h for how the hives are stored.

#include "platform/RegistryStore.h"
#include "platform/RegistryTree.h"

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class CRegistryKey {
public:
    static constexpr size_t kMaxKeyNameLength = 255;
    static constexpr size_t kMaxValueNameLength = 16383;

    CRegistryKey() = default;  // closed

    // Opens an existing key below the hive's root ("" is the root itself).
    static RegistryStatus Open(RegistryHive hive, const std::string& path, CRegistryKey& key);
    // Opens a key, creating it and every missing key on the way (refused in the machine hive).
    static RegistryStatus Create(RegistryHive hive, const std::string& path, CRegistryKey& key);

    RegistryStatus OpenSubKey(const std::string& path, CRegistryKey& key) const;
    RegistryStatus CreateSubKey(const std::string& path, CRegistryKey& key) const;

    bool IsOpen() const { return m_open; }
    void Close();
    RegistryHive GetHive() const { return m_hive; }
    // The key's path below the hive's root, names joined by "\".
    std::string GetPath() const;

    // NotFound only when the key exists and the value does not.
    RegistryStatus QueryValue(const std::string& name, RegistryValue& value) const;
    RegistryStatus SetValue(const std::string& name, const RegistryValue& value) const;
    RegistryStatus DeleteValue(const std::string& name) const;

    // Typed forms: a value of another type (or a number of another size) answers WrongType.
    RegistryStatus GetString(const std::string& name, std::string& text) const;
    RegistryStatus GetDword(const std::string& name, uint32_t& number) const;
    RegistryStatus SetString(const std::string& name, const std::string& text) const;
    RegistryStatus SetDword(const std::string& name, uint32_t number) const;
    RegistryStatus SetBinary(const std::string& name, const std::vector<uint8_t>& data) const;

    // Names in case-insensitive sorted order.
    RegistryStatus EnumSubKeys(std::vector<std::string>& names) const;
    RegistryStatus EnumValues(std::vector<std::string>& names) const;

    // Deletes a subkey; one that has subkeys of its own is refused (HasSubKeys, nothing changed)
    // unless recursive. The whole change is one rewrite of the hive: it happens wholly or not at all.
    RegistryStatus DeleteSubKey(const std::string& path, bool recursive) const;

private:
    static RegistryStatus SplitKeyPath(const std::string& path, std::vector<std::string>& names);
    RegistryStatus ReadOwnKey(const std::function<RegistryStatus(const CRegistryNode&)>& reader) const;
    RegistryStatus ModifyOwnKey(const std::function<RegistryStatus(CRegistryNode&, bool&)>& editor) const;
    RegistryStatus OpenBelow(const std::vector<std::string>& names, bool create, CRegistryKey& key) const;

    RegistryHive m_hive = RegistryHive::CurrentUser;
    std::vector<std::string> m_path;  // key names from the hive's root
    bool m_open = false;
};

}  // namespace arvo
