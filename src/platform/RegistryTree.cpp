// src/platform/RegistryTree.cpp
#include "platform/RegistryTree.h"

#include <cctype>
#include <sstream>

namespace arvo {

namespace {

// Keeps a hive as a tree of keys and converts it to and from lines of text. Serialize writes a
// header, then for each key a "K" line with its full path followed by its "V" lines; Parse splits
// the lines at blanks, decodes the tokens and gives each value to the key line last seen. Encoding
// keeps blanks, line breaks and backslashes out of the tokens, which is what makes this splitting
// unambiguous. Lookups go through maps keyed by the folded name, while the spelling first used is
// kept beside it for listing and storing.
constexpr const char* kFormatHeader = "ArvoRegistry 1";
constexpr char kHex[] = "0123456789abcdef";

// Every token starts with "=" so that an empty name or empty data still is one token.
bool IsPlainTokenChar(unsigned char c)
{
    // The parameter is unsigned because std::isalnum is undefined for negative values other than
    // EOF, which a plain char above 127 may become.
    return std::isalnum(c) || c == '-' || c == '_' || c == '.';
}

// Escapes each byte that is not plain as "%" and two hex digits: "My Key" becomes "=My%20Key".
std::string EncodeToken(const std::string& bytes)
{
    std::string out = "=";
    for (unsigned char c : bytes) {
        if (IsPlainTokenChar(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool DecodeToken(const std::string& token, std::string& bytes)
{
    if (token.empty() || token[0] != '=')
        return false;
    bytes.clear();
    for (size_t i = 1; i < token.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(token[i]);
        if (IsPlainTokenChar(c)) {
            bytes += static_cast<char>(c);
            continue;
        }
        // Both digits must lie inside the token: "=%41" has size 4 and gives "A" (4 * 16 + 1 =
        // 65), while "=%4" has size 3 and is refused.
        if (c != '%' || i + 2 >= token.size())
            return false;
        const int high = HexDigit(token[i + 1]);
        const int low = HexDigit(token[i + 2]);
        if (high < 0 || low < 0)
            return false;
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// Writes two digits for each byte without escapes, so the bytes 1 and 255 give "=01ff" and empty
// data gives "=".
std::string EncodeData(const std::vector<uint8_t>& data)
{
    std::string out = "=";
    for (uint8_t b : data) {
        out += kHex[b >> 4];
        out += kHex[b & 0x0F];
    }
    return out;
}

bool DecodeData(const std::string& token, std::vector<uint8_t>& data)
{
    // A well-formed token has an odd size, the "=" plus digit pairs: "=01ff" has 5 characters and
    // passes, "=01f" has 4 and fails. This also guarantees that token[i + 1] exists below.
    if (token.empty() || token[0] != '=' || token.size() % 2 == 0)
        return false;
    data.clear();
    for (size_t i = 1; i < token.size(); i += 2) {
        const int high = HexDigit(token[i]);
        const int low = HexDigit(token[i + 1]);
        if (high < 0 || low < 0)
            return false;
        data.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return true;
}

bool ParseValueType(const std::string& token, RegistryValueType& type)
{
    // The number is compared as text, so "1" matches but "01" does not. A type added to the enum
    // must be listed here too, or a hive holding it no longer parses.
    for (RegistryValueType known : {RegistryValueType::String, RegistryValueType::Binary, RegistryValueType::Dword}) {
        if (token == std::to_string(static_cast<uint32_t>(known))) {
            type = known;
            return true;
        }
    }
    return false;
}

std::vector<std::string> SplitAtBlanks(const std::string& line)
{
    std::vector<std::string> tokens;
    std::istringstream stream(line);
    std::string token;
    while (stream >> token)
        tokens.push_back(token);
    return tokens;
}

// A key line holds "\" followed by the encoded names of the path, each ended by "\".
bool DecodeKeyPath(const std::string& text, std::vector<std::string>& path)
{
    if (text.empty() || text[0] != '\\')
        return false;
    path.clear();
    size_t start = 1;
    // A lone "\" skips the loop and leaves an empty path, which means the root; "\=Soft\=App\"
    // gives two names. An empty key name is refused here, although a value name may be empty.
    while (start < text.size()) {
        const size_t end = text.find('\\', start);
        if (end == std::string::npos)
            return false;
        std::string name;
        if (!DecodeToken(text.substr(start, end - start), name) || name.empty())
            return false;
        // Checked before the name is added, so exactly kMaxKeyDepth names pass and one more fails.
        if (path.size() == CRegistryNode::kMaxKeyDepth)
            return false;
        path.push_back(std::move(name));
        start = end + 1;
    }
    return true;
}

}  // namespace

const char* GetRegistryStatusText(RegistryStatus status)
{
    switch (status) {
    case RegistryStatus::Ok:
        return "ok";
    case RegistryStatus::NotFound:
        return "not found";
    case RegistryStatus::KeyDeleted:
        return "key deleted";
    case RegistryStatus::NotOpen:
        return "key not open";
    case RegistryStatus::AccessDenied:
        return "access denied";
    case RegistryStatus::InvalidName:
        return "invalid name";
    case RegistryStatus::HasSubKeys:
        return "key has subkeys";
    case RegistryStatus::WrongType:
        return "wrong value type";
    case RegistryStatus::Corrupt:
        return "store corrupt";
    case RegistryStatus::IoError:
        return "i/o error";
    }
    return "unknown";
}

// Changes only A to Z and leaves other bytes alone, independent of the locale, so the map keys and
// their order come out the same in every process.
std::string FoldRegistryName(const std::string& name)
{
    std::string folded = name;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

CRegistryNode::CRegistryNode(std::string name) : m_name(std::move(name))
{}

const CRegistryNode* CRegistryNode::Find(const std::vector<std::string>& path) const
{
    const CRegistryNode* node = this;
    for (const std::string& name : path) {
        node = node->FindSubKey(name);
        if (!node)
            return nullptr;
    }
    return node;
}

CRegistryNode* CRegistryNode::Find(const std::vector<std::string>& path)
{
    // Casting const away is sound because this overload is called on a non-const node. An empty
    // path returns the node itself.
    return const_cast<CRegistryNode*>(static_cast<const CRegistryNode*>(this)->Find(path));
}

// Sets no depth limit itself, so a caller must keep the path within kMaxKeyDepth; Parse does so
// through DecodeKeyPath.
CRegistryNode& CRegistryNode::FindOrCreate(const std::vector<std::string>& path)
{
    CRegistryNode* node = this;
    for (const std::string& name : path) {
        // A new name gets a null slot, which must be filled before moving on; an existing key
        // keeps its first spelling.
        auto& slot = node->m_subKeys[FoldRegistryName(name)];
        if (!slot)
            slot = std::make_unique<CRegistryNode>(name);
        node = slot.get();
    }
    return *node;
}

const RegistryValue* CRegistryNode::FindValue(const std::string& name) const
{
    const auto found = m_values.find(FoldRegistryName(name));
    // The pointer leads into the map: other insertions leave it valid, but deleting this value or
    // a successful Parse ends it.
    return found == m_values.end() ? nullptr : &found->second.value;
}

void CRegistryNode::SetValue(const std::string& name, RegistryValue value)
{
    // An existing entry keeps its name and only its value is replaced: setting "PATH" after "Path"
    // stores the new data under "Path".
    auto [entry, inserted] = m_values.try_emplace(FoldRegistryName(name), NamedValue{name, {}});
    entry->second.value = std::move(value);
}

bool CRegistryNode::DeleteValue(const std::string& name)
{
    return m_values.erase(FoldRegistryName(name)) > 0;
}

std::vector<std::string> CRegistryNode::GetValueNames() const
{
    std::vector<std::string> names;
    for (const auto& [folded, entry] : m_values)
        names.push_back(entry.name);
    return names;
}

CRegistryNode* CRegistryNode::FindSubKey(const std::string& name)
{
    const auto found = m_subKeys.find(FoldRegistryName(name));
    return found == m_subKeys.end() ? nullptr : found->second.get();
}

const CRegistryNode* CRegistryNode::FindSubKey(const std::string& name) const
{
    const auto found = m_subKeys.find(FoldRegistryName(name));
    return found == m_subKeys.end() ? nullptr : found->second.get();
}

bool CRegistryNode::DeleteSubKey(const std::string& name)
{
    // Erasing the owning pointer destroys the whole subtree without asking for subkeys, so
    // pointers to nodes below it become invalid.
    return m_subKeys.erase(FoldRegistryName(name)) > 0;
}

std::vector<std::string> CRegistryNode::GetSubKeyNames() const
{
    std::vector<std::string> names;
    for (const auto& [folded, node] : m_subKeys)
        names.push_back(node->m_name);
    return names;
}

std::string CRegistryNode::Serialize() const
{
    std::string out = kFormatHeader;
    out += '\n';
    SerializeInto(out, "\\");
    return out;
}

// The path arrives encoded and ending in "\". The key line goes out before its values, as Parse
// needs, and even for a key without values, so that empty keys survive a round trip.
void CRegistryNode::SerializeInto(std::string& out, const std::string& path) const
{
    out += "K " + path + "\n";
    for (const auto& [folded, entry] : m_values) {
        out += "V " + EncodeToken(entry.name) + " " + std::to_string(static_cast<uint32_t>(entry.value.type)) + " " +
               EncodeData(entry.value.data) + "\n";
    }
    for (const auto& [folded, node] : m_subKeys) {
        node->SerializeInto(out, path + EncodeToken(node->m_name) + "\\");
    }
}

bool CRegistryNode::Parse(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kFormatHeader)
        return false;

    // Everything is built in a separate node, so a bad line anywhere leaves this key unchanged.
    // While current is null, a value line ahead of the first key line is refused.
    CRegistryNode parsed(m_name);
    CRegistryNode* current = nullptr;
    while (std::getline(lines, line)) {
        const std::vector<std::string> tokens = SplitAtBlanks(line);
        if (tokens.empty())
            continue;
        if (tokens[0] == "K" && tokens.size() == 2) {
            std::vector<std::string> path;
            if (!DecodeKeyPath(tokens[1], path))
                return false;
            // A repeated key line finds the same node again, so its values are merged.
            current = &parsed.FindOrCreate(path);
        } else if (tokens[0] == "V" && tokens.size() == 4 && current) {
            std::string name;
            RegistryValue value;
            if (!DecodeToken(tokens[1], name) || !ParseValueType(tokens[2], value.type) ||
                !DecodeData(tokens[3], value.data)) {
                return false;
            }
            current->SetValue(name, std::move(value));
        } else {
            return false;
        }
    }
    // Only the contents are taken over; this key keeps its own name.
    m_values = std::move(parsed.m_values);
    m_subKeys = std::move(parsed.m_subKeys);
    return true;
}

}  // namespace arvo
