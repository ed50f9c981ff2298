// src/firmware/package/IniFile.h
#pragma once

// Reads single values out of a firmware entry's "Summary.txt" while it lies in a byte file. Lines
// end with CR LF; "[name]" starts a section; "key=value" lines follow, neither side trimmed, every
// '=' after the first dropped from the value. The reader moves the byte file's position as a
// reader of the text byte by byte would; the file must stay alive and unused by anyone else while
// it is attached. The text is read once, into its headers, lines and (section by section, when
// first looked up) keys, so that a lookup costs no more than finding its key.

#include "platform/File.h"
#include "util/KeyedHash.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace arvo {

class CIniFile {
public:
    CIniFile() = default;
    CIniFile(const CIniFile&) = delete;  // its index points into its own copy of the text
    CIniFile& operator=(const CIniFile&) = delete;
    virtual ~CIniFile() = default;

    /// Attaches the text to read; none detaches.
    void Attach(CFile* source);
    bool IsAttached() const { return m_attached != 0 && m_source != nullptr; }

    // Each lookup is true only when the key was found and its value converted; the output stays
    // unchanged otherwise.
    bool GetStringValue(const std::string& section, const std::string& key, std::string& value);
    bool GetHexValue(const std::string& section, const std::string& key, uint16_t& value);
    bool GetTimeValue(const std::string& section, const std::string& key, int64_t& value);

private:
    static constexpr int64_t k_NotFound = -1;

    // A '[' of the text and the header name it opens, closed by ']' or ended by a CR first.
    struct SHeaderCandidate {
        int64_t offset;
        std::string_view name;  // into m_text
        bool closed;
    };
    // How a line of the text ends: at a CR LF, at a CR alone (which no line read gets past), or
    // with the text.
    enum class ELineEnd { CrLf, BareCr, Text };
    struct SLine {
        size_t start;  // of its bytes
        size_t end;    // of its bytes, before the CR
        size_t next;   // where a read of the line leaves the position
        ELineEnd ending;
    };
    // The key lines that follow a header line, up to the first line that ends the search: the
    // line of each key's first appearance.
    using KeyLines = KeyedHashMap<std::string_view, size_t>;

    int64_t Length() const;
    // Reads the text into its candidates and lines, once after Attach (again when the length changed).
    bool Parse();
    static bool HeaderMatches(const SHeaderCandidate& candidate, const std::string& section);
    int64_t FindSection(const std::string& section);
    // The line that holds the byte at the offset.
    size_t LineAt(size_t offset) const;
    const KeyLines& KeyLinesAfter(size_t headerLine);
    bool FindValue(const std::string& section, const std::string& key, std::string& value);

    int32_t m_attached = 0;
    CFile* m_source = nullptr;  // not owned
    // What the text holds, read from the source at the first lookup.
    bool m_parsed = false;
    std::string m_text;
    std::vector<SHeaderCandidate> m_candidates;                                // in text order
    // The closed candidates whose names hold no '[', by name: their positions.
    KeyedHashMap<std::string_view, std::vector<size_t>> m_closedByName;
    std::vector<SLine> m_lines;
    std::unordered_map<size_t, KeyLines> m_keyLines;  // by header line, made when first looked up
};

}  // namespace arvo
