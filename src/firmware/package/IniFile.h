// src/firmware/package/IniFile.h
#pragma once

// Reads single values out of a firmware entry's "Summary.txt" while it lies in a byte file. Lines
// end with CR LF; "[name]" starts a section; "key=value" lines follow, neither side trimmed, every
// '=' after the first dropped from the value. The reader moves the byte file's position; the
// file must stay alive and unused by anyone else while it is attached.

#include "platform/File.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

class CIniFile {
public:
    CIniFile() = default;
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

    bool ReadByte(char& c);
    int64_t Length() const;

    // A '[' of the text and the header name it opens, closed by ']' or ended by a CR first.
    struct SHeaderCandidate {
        int64_t offset;
        std::string_view name;  // into m_text
        bool closed;
    };

    // Every '[' of the text in order, read in one pass on the first search after Attach (the
    // text stays in m_text for the names).
    const std::vector<SHeaderCandidate>& HeaderCandidates();
    static bool HeaderMatches(const SHeaderCandidate& candidate, const std::string& section);
    int64_t FindSection(const std::string& section);
    bool ReadHeaderLine();
    // Reads one line up to CR LF or the end; false at the end of the text or on a bare CR.
    bool ReadLine(std::string& line);
    // False when there is no further key line: end of text, a bare CR, or a line with '[' or ']'.
    bool ReadKeyLine(std::string& key, std::string& value);
    bool FindValue(const std::string& section, const std::string& key, std::string& value);
    void SeekBeforeSection(int64_t sectionStart);

    int32_t m_attached = 0;
    CFile* m_source = nullptr;  // not owned
    std::string m_text;         // the source's bytes as the first section search read them
    std::unique_ptr<std::vector<SHeaderCandidate>> m_candidates;  // none until that search
};

}  // namespace arvo
