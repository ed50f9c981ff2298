// src/platform/RegistryTree.h
#pragma once

// The in-memory form of one registry hive: a tree of keys holding typed values, names compared
// without regard to case, and the small versioned text form in which a hive is stored.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

// The value kinds the library stores; the numbers are the usual registry type codes.
enum class RegistryValueType : uint32_t {
    String = 1,
    Binary = 3,
    Dword = 4,
};

// Outcome of a registry operation; a missing value or key is told apart from every other failure.
enum class RegistryStatus {
    Ok,
    NotFound,      // the value or subkey does not exist
    KeyDeleted,    // the key of an open handle has been deleted meanwhile
    NotOpen,       // the handle is closed
    AccessDenied,  // the hive is read-only for the library
    InvalidName,   // empty, too long or otherwise unusable name, or a key path nested too deeply
    HasSubKeys,    // a non-recursive delete of a key that has subkeys
    WrongType,     // the value exists with another type or size
    Corrupt,       // the stored hive cannot be read; it is left as it is
    IoError,       // the file system refused
};

// Text of a status for messages and test output.
const char* GetRegistryStatusText(RegistryStatus status);

// One stored value: its type and raw bytes (strings without a terminating zero).
struct RegistryValue {
    RegistryValueType type = RegistryValueType::Binary;
    std::vector<uint8_t> data;
};

// Classic-locale lower case of a name: the form names are compared in.
std::string FoldRegistryName(const std::string& name);

// One key: its name as first created, its values and its subkeys.
class CRegistryNode {
public:
    // Deepest key path below a hive's root. Decoding, writing and deleting a tree recurse once per
    // level, so a hive with deeper keys is refused as corrupt and no deeper key is created.
    static constexpr size_t kMaxKeyDepth = 64;

    explicit CRegistryNode(std::string name = {});

    const std::string& GetName() const { return m_name; }

    // Follows a path of key names from this key; null when a key on the way is missing.
    const CRegistryNode* Find(const std::vector<std::string>& path) const;
    CRegistryNode* Find(const std::vector<std::string>& path);
    // Follows a path, creating every missing key on the way.
    CRegistryNode& FindOrCreate(const std::vector<std::string>& path);

    const RegistryValue* FindValue(const std::string& name) const;
    void SetValue(const std::string& name, RegistryValue value);
    bool DeleteValue(const std::string& name);
    // Value names in case-insensitive order.
    std::vector<std::string> GetValueNames() const;

    CRegistryNode* FindSubKey(const std::string& name);
    const CRegistryNode* FindSubKey(const std::string& name) const;
    bool HasSubKeys() const { return !m_subKeys.empty(); }
    bool DeleteSubKey(const std::string& name);
    // Subkey names in case-insensitive order.
    std::vector<std::string> GetSubKeyNames() const;

    // The stored text form of the whole tree below this key (this key being the hive's root).
    std::string Serialize() const;
    // Replaces this key's contents by a stored text form; false, and nothing changed, when malformed.
    bool Parse(const std::string& text);

private:
    struct NamedValue {
        std::string name;
        RegistryValue value;
    };
    void SerializeInto(std::string& out, const std::string& path) const;

    std::string m_name;
    std::map<std::string, NamedValue> m_values;                       // by folded name
    std::map<std::string, std::unique_ptr<CRegistryNode>> m_subKeys;  // by folded name
};

}  // namespace arvo
