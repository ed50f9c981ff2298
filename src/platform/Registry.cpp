// src/platform/Registry.cpp
#include "platform/Registry.h"

namespace arvo {

namespace {

// Turns a handle, which is only a hive and a list of key names, into reads and rewrites of that
// hive's tree. The opening calls split a path and end in OpenBelow, which checks the names against
// the tree and fills in the caller's handle. Value, enumeration and delete calls reach the tree
// through ReadOwnKey or ModifyOwnKey, which look the key up from the root on each call, so a
// handle keeps no node pointer. Editors report through `changed` whether they altered the tree.
RegistryStatus CheckValueName(const std::string& name)
{
    return name.size() > CRegistryKey::kMaxValueNameLength ? RegistryStatus::InvalidName : RegistryStatus::Ok;
}

std::vector<std::string> JoinPaths(const std::vector<std::string>& base, const std::vector<std::string>& more)
{
    std::vector<std::string> joined = base;
    joined.insert(joined.end(), more.begin(), more.end());
    return joined;
}

}  // namespace

RegistryStatus CRegistryKey::SplitKeyPath(const std::string& path, std::vector<std::string>& names)
{
    // "\" separates names and empty names are skipped; "." and ".." are names like any other.
    names.clear();
    size_t start = 0;
    // With start equal to the size, one more pass finds an empty name and the loop ends. "A\\B"
    // (four characters) gives A from 0 to 1, nothing at 2, B from 3 to 4, then start is 5 and the
    // loop stops.
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start) {
            // The limit counts the bytes of one name, not of the path. Names split off before the
            // overlong one stay in the list, so it is usable only after Ok.
            if (end - start > kMaxKeyNameLength)
                return RegistryStatus::InvalidName;
            names.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return RegistryStatus::Ok;
}

RegistryStatus CRegistryKey::Open(RegistryHive hive, const std::string& path, CRegistryKey& key)
{
    // A temporary open handle with an empty path stands for the hive's root, so opening from the
    // root and opening below a key share one code path.
    CRegistryKey root;
    root.m_hive = hive;
    root.m_open = true;
    return root.OpenSubKey(path, key);
}

RegistryStatus CRegistryKey::Create(RegistryHive hive, const std::string& path, CRegistryKey& key)
{
    CRegistryKey root;
    root.m_hive = hive;
    root.m_open = true;
    return root.CreateSubKey(path, key);
}

RegistryStatus CRegistryKey::OpenSubKey(const std::string& path, CRegistryKey& key) const
{
    std::vector<std::string> names;
    const RegistryStatus status = SplitKeyPath(path, names);
    return status == RegistryStatus::Ok ? OpenBelow(names, false, key) : status;
}

RegistryStatus CRegistryKey::CreateSubKey(const std::string& path, CRegistryKey& key) const
{
    std::vector<std::string> names;
    const RegistryStatus status = SplitKeyPath(path, names);
    return status == RegistryStatus::Ok ? OpenBelow(names, true, key) : status;
}

RegistryStatus CRegistryKey::OpenBelow(const std::vector<std::string>& names, bool create, CRegistryKey& key) const
{
    // Closed before the first check, so a failure from here on leaves the caller with a closed
    // handle and not with the key it had before.
    key.Close();
    if (!m_open)
        return RegistryStatus::NotOpen;
    const std::vector<std::string> fullPath = JoinPaths(m_path, names);
    // The depth is that of the whole path from the root, this key's own names included. An open
    // that goes too deep therefore answers InvalidName, not NotFound.
    if (fullPath.size() > CRegistryNode::kMaxKeyDepth)
        return RegistryStatus::InvalidName;
    // A plain read comes first, so creating a key that already exists modifies nothing. This key
    // is looked up before the full path, which keeps KeyDeleted (the starting key is gone) apart
    // from NotFound (only something below it is missing).
    RegistryStatus status = CRegistryStore::Read(m_hive, [&](const CRegistryNode& root) {
        if (!root.Find(m_path))
            return RegistryStatus::KeyDeleted;
        return root.Find(fullPath) ? RegistryStatus::Ok : RegistryStatus::NotFound;
    });
    // The machine hive is never written, so a missing key there stays missing.
    if (status == RegistryStatus::NotFound && create && m_hive != RegistryHive::LocalMachine) {
        status = CRegistryStore::Modify(m_hive, [&](CRegistryNode& root, bool& changed) {
            // Looked up again because the read above and this change are two separate store calls,
            // and the key may be deleted between them. FindOrCreate works on the full path and
            // would otherwise bring the deleted key back.
            if (!root.Find(m_path))
                return RegistryStatus::KeyDeleted;
            root.FindOrCreate(fullPath);
            changed = true;
            return RegistryStatus::Ok;
        });
    }
    // Filled in only once the key is known to be in the tree; the new handle holds the full path
    // and does not depend on this one afterwards.
    if (status == RegistryStatus::Ok) {
        key.m_hive = m_hive;
        key.m_path = fullPath;
        key.m_open = true;
    }
    return status;
}

void CRegistryKey::Close()
{
    m_open = false;
    m_path.clear();
}

std::string CRegistryKey::GetPath() const
{
    std::string path;
    for (const std::string& name : m_path) {
        if (!path.empty())
            path += '\\';
        path += name;
    }
    return path;
}

// Runs the reader on this key's node inside the store's read. A key that is no longer in the tree
// answers KeyDeleted without the reader being called.
RegistryStatus CRegistryKey::ReadOwnKey(const std::function<RegistryStatus(const CRegistryNode&)>& reader) const
{
    if (!m_open)
        return RegistryStatus::NotOpen;
    return CRegistryStore::Read(m_hive, [&](const CRegistryNode& root) {
        const CRegistryNode* node = root.Find(m_path);
        return node ? reader(*node) : RegistryStatus::KeyDeleted;
    });
}

// The counterpart for changes: the editor gets the node and must set `changed` itself when it
// alters something. Const, like the setters built on it, because the hive changes and the handle
// does not.
RegistryStatus CRegistryKey::ModifyOwnKey(const std::function<RegistryStatus(CRegistryNode&, bool&)>& editor) const
{
    if (!m_open)
        return RegistryStatus::NotOpen;
    return CRegistryStore::Modify(m_hive, [&](CRegistryNode& root, bool& changed) {
        CRegistryNode* node = root.Find(m_path);
        return node ? editor(*node, changed) : RegistryStatus::KeyDeleted;
    });
}

RegistryStatus CRegistryKey::QueryValue(const std::string& name, RegistryValue& value) const
{
    return ReadOwnKey([&](const CRegistryNode& node) {
        const RegistryValue* found = node.FindValue(name);
        if (!found)
            return RegistryStatus::NotFound;
        // Copied out while the callback runs; on every other path the caller's value stays as it
        // was.
        value = *found;
        return RegistryStatus::Ok;
    });
}

RegistryStatus CRegistryKey::SetValue(const std::string& name, const RegistryValue& value) const
{
    // Checked before the store is called, so an overlong name is refused even on a closed handle,
    // with InvalidName and not NotOpen.
    const RegistryStatus nameStatus = CheckValueName(name);
    if (nameStatus != RegistryStatus::Ok)
        return nameStatus;
    return ModifyOwnKey([&](CRegistryNode& node, bool& changed) {
        node.SetValue(name, value);
        changed = true;
        return RegistryStatus::Ok;
    });
}

RegistryStatus CRegistryKey::DeleteValue(const std::string& name) const
{
    return ModifyOwnKey([&](CRegistryNode& node, bool& changed) {
        // A missing value leaves `changed` false, so the store is told that nothing was altered.
        changed = node.DeleteValue(name);
        return changed ? RegistryStatus::Ok : RegistryStatus::NotFound;
    });
}

RegistryStatus CRegistryKey::GetString(const std::string& name, std::string& text) const
{
    RegistryValue value;
    const RegistryStatus status = QueryValue(name, value);
    if (status != RegistryStatus::Ok)
        return status;
    if (value.type != RegistryValueType::String)
        return RegistryStatus::WrongType;
    // The stored bytes are taken as they are, with the length from the data, so embedded zero
    // bytes survive.
    text.assign(value.data.begin(), value.data.end());
    return RegistryStatus::Ok;
}

RegistryStatus CRegistryKey::GetDword(const std::string& name, uint32_t& number) const
{
    RegistryValue value;
    const RegistryStatus status = QueryValue(name, value);
    if (status != RegistryStatus::Ok)
        return status;
    // The size test has to come before the four indexed reads below.
    if (value.type != RegistryValueType::Dword || value.data.size() != 4)
        return RegistryStatus::WrongType;
    // Lowest byte first: 78 56 34 12 gives 0x12345678. Each byte is widened before its shift,
    // since a plain uint8_t would become a signed int and a top byte of 0x80 or more would reach
    // the sign bit.
    number = static_cast<uint32_t>(value.data[0]) | static_cast<uint32_t>(value.data[1]) << 8 |
             static_cast<uint32_t>(value.data[2]) << 16 | static_cast<uint32_t>(value.data[3]) << 24;
    return RegistryStatus::Ok;
}

RegistryStatus CRegistryKey::SetString(const std::string& name, const std::string& text) const
{
    return SetValue(name, RegistryValue{RegistryValueType::String, std::vector<uint8_t>(text.begin(), text.end())});
}

RegistryStatus CRegistryKey::SetDword(const std::string& name, uint32_t number) const
{
    std::vector<uint8_t> data;
    // Writes the order GetDword reads: 1000 (0x3E8) is stored as E8 03 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        data.push_back(static_cast<uint8_t>(number >> shift));
    return SetValue(name, RegistryValue{RegistryValueType::Dword, std::move(data)});
}

RegistryStatus CRegistryKey::SetBinary(const std::string& name, const std::vector<uint8_t>& data) const
{
    return SetValue(name, RegistryValue{RegistryValueType::Binary, data});
}

RegistryStatus CRegistryKey::EnumSubKeys(std::vector<std::string>& names) const
{
    // Emptied first, so a closed handle or a deleted key leaves no names of an earlier call
    // behind.
    names.clear();
    return ReadOwnKey([&](const CRegistryNode& node) {
        names = node.GetSubKeyNames();
        return RegistryStatus::Ok;
    });
}

RegistryStatus CRegistryKey::EnumValues(std::vector<std::string>& names) const
{
    names.clear();
    return ReadOwnKey([&](const CRegistryNode& node) {
        names = node.GetValueNames();
        return RegistryStatus::Ok;
    });
}

RegistryStatus CRegistryKey::DeleteSubKey(const std::string& path, bool recursive) const
{
    std::vector<std::string> names;
    const RegistryStatus status = SplitKeyPath(path, names);
    if (status != RegistryStatus::Ok)
        return status;
    // An empty path, or one of separators only, would mean this key itself; a key is deleted only
    // from above.
    if (names.empty())
        return RegistryStatus::InvalidName;
    // The last name is the key to delete and the rest leads to its parent: "A\B\C" gives leaf C
    // below A, B. For a single name the rest is empty and the parent is this key's own node.
    const std::string leaf = names.back();
    names.pop_back();
    return ModifyOwnKey([&](CRegistryNode& node, bool& changed) {
        CRegistryNode* parent = node.Find(names);
        CRegistryNode* target = parent ? parent->FindSubKey(leaf) : nullptr;
        if (!target)
            return RegistryStatus::NotFound;
        // Refused before anything is touched, with `changed` left alone; parent and target are
        // looked up in the same modification, so the test and the delete see one tree.
        if (target->HasSubKeys() && !recursive)
            return RegistryStatus::HasSubKeys;
        changed = parent->DeleteSubKey(leaf);
        return RegistryStatus::Ok;
    });
}

}  // namespace arvo
