// src/firmware/package/IniFile.cpp
#include "firmware/package/IniFile.h"

#include "paramfiles/IniFileParser.h"
#include "util/DataConversionHelper.h"

#include <algorithm>

namespace arvo {

namespace {

constexpr char k_Cr = 13;
constexpr char k_Lf = 10;

bool IsPattern(const std::string& name)
{
    return name.find_first_of("*?") != std::string::npos;
}

}  // namespace

void CIniFile::Attach(CFile* source)
{
    m_source = source;
    m_attached = source != nullptr ? 1 : 0;
    m_parsed = false;
}

int64_t CIniFile::Length() const
{
    return static_cast<int64_t>(m_source->GetLength());
}

bool CIniFile::Parse()
{
    if (m_parsed && m_text.size() == static_cast<size_t>(Length()))
        return true;
    m_parsed = false;
    m_candidates.clear();
    m_closedByName.clear();
    m_lines.clear();
    m_keyLines.clear();
    m_text.assign(static_cast<size_t>(Length()), '\0');
    if (m_text.empty() || !m_source->Seek(0, SeekOrigin::Begin) ||
        m_source->Read(m_text.data(), m_text.size()) != m_text.size())
        return false;
    const std::string_view text(m_text);
    // Every '[' names a header up to the next ']' (a closed one) or CR (none): one pass settles
    // all candidates that end at the same byte.
    size_t open = 0;  // candidates not yet ended, at the back of the list
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '[') {
            m_candidates.push_back({static_cast<int64_t>(i), {}, false});
            ++open;
        } else if ((c == ']' || c == k_Cr) && open > 0) {
            for (size_t k = m_candidates.size() - open; k < m_candidates.size(); ++k) {
                const size_t nameStart = static_cast<size_t>(m_candidates[k].offset) + 1;
                m_candidates[k].closed = c == ']';
                m_candidates[k].name = text.substr(nameStart, i - nameStart);
            }
            // Of the candidates that one ']' closes, only the last opened has a name without a
            // '[', and only a name without one is looked up by its name: each byte of the text
            // is hashed once, however many '[' in front of it share it.
            if (c == ']')
                m_closedByName[m_candidates.back().name].push_back(m_candidates.size() - 1);
            open = 0;
        }
    }
    // A line read from any byte on runs to the next CR; after a CR alone, the next line starts
    // right behind it.
    for (size_t start = 0; start < text.size();) {
        const size_t cr = text.find(k_Cr, start);
        if (cr == std::string_view::npos) {
            m_lines.push_back({start, text.size(), text.size(), ELineEnd::Text});
            break;
        }
        const bool crLf = cr + 1 < text.size() && text[cr + 1] == k_Lf;
        m_lines.push_back({start, cr, std::min(cr + 2, text.size()), crLf ? ELineEnd::CrLf : ELineEnd::BareCr});
        start = crLf ? cr + 2 : cr + 1;
    }
    m_parsed = true;
    return true;
}

bool CIniFile::HeaderMatches(const SHeaderCandidate& candidate, const std::string& section)
{
    // Without a '*' the pattern matches names of its own length only: a long run of '[' is not
    // copied for each of its bytes.
    if (!candidate.closed || (section.find('*') == std::string::npos && candidate.name.size() != section.size()))
        return false;
    return CIniFileParser::MatchName(std::string(candidate.name), section);
}

int64_t CIniFile::FindSection(const std::string& section)
{
    if (!IsAttached() || Length() == 0)
        return k_NotFound;
    // The search starts after the current position and wraps around, as a lookup that follows
    // another finds the next section of a repeated name.
    const int64_t from = (static_cast<int64_t>(m_source->GetPosition()) + 1) % Length();
    if (!Parse() || m_candidates.empty())
        return k_NotFound;
    const auto first = std::lower_bound(m_candidates.begin(), m_candidates.end(), from,
                                        [](const SHeaderCandidate& c, int64_t offset) { return c.offset < offset; });
    const size_t start = static_cast<size_t>(first - m_candidates.begin());
    const auto found = [this](size_t position) {
        m_source->Seek(m_candidates[position].offset, SeekOrigin::Begin);
        return m_candidates[position].offset;
    };
    if (!IsPattern(section) && section.find('[') == std::string::npos) {
        // A plain name matches its own headers only: the first of them from the start on, else
        // the first of all.
        const auto named = m_closedByName.find(section);
        if (named != m_closedByName.end()) {
            const std::vector<size_t>& positions = named->second;
            const auto next = std::lower_bound(positions.begin(), positions.end(), start);
            const size_t position = next != positions.end() ? *next : positions.front();
            if (HeaderMatches(m_candidates[position], section))  // an empty name matches none
                return found(position);
        }
    } else {
        for (size_t n = 0; n < m_candidates.size(); ++n) {
            const size_t position = (start + n) % m_candidates.size();
            if (HeaderMatches(m_candidates[position], section))
                return found(position);
        }
    }
    // Where the scan of every candidate ended: at the one before the first.
    m_source->Seek(m_candidates[(start + m_candidates.size() - 1) % m_candidates.size()].offset, SeekOrigin::Begin);
    return k_NotFound;
}

size_t CIniFile::LineAt(size_t offset) const
{
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), offset,
                                        [](size_t at, const SLine& line) { return at < line.start; });
    return static_cast<size_t>(after - m_lines.begin()) - 1;  // the first line starts at 0
}

const CIniFile::KeyLines& CIniFile::KeyLinesAfter(size_t headerLine)
{
    const auto known = m_keyLines.find(headerLine);
    if (known != m_keyLines.end())
        return known->second;
    KeyLines& keys = m_keyLines[headerLine];
    const std::string_view text(m_text);
    // The search for a key ends at the end of the text, at a CR alone and at a line that holds
    // '[' or ']'.
    for (size_t k = headerLine + 1; k < m_lines.size(); ++k) {
        const SLine& line = m_lines[k];
        const std::string_view bytes = text.substr(line.start, line.end - line.start);
        if (line.ending == ELineEnd::BareCr || (line.ending == ELineEnd::Text && bytes.empty()) ||
            bytes.find_first_of("[]") != std::string_view::npos)
            break;
        keys.emplace(bytes.substr(0, bytes.find('=')), k);  // the first line of a key stays
    }
    return keys;
}

bool CIniFile::FindValue(const std::string& section, const std::string& key, std::string& value)
{
    const int64_t start = FindSection(section);
    if (start == k_NotFound)
        return false;
    // The header line holds its '[' and ']'; only a CR alone at its end fails it.
    const size_t headerLine = LineAt(static_cast<size_t>(start));
    if (m_lines[headerLine].ending == ELineEnd::BareCr) {
        m_source->Seek(static_cast<int64_t>(m_lines[headerLine].next), SeekOrigin::Begin);
        return false;
    }
    const KeyLines& keys = KeyLinesAfter(headerLine);
    const auto match = keys.find(key);
    if (match == keys.end()) {
        // Leave the position where the next lookup starts its scan at this section again.
        m_source->Seek(start > 0 ? start - 1 : 0, SeekOrigin::Begin);
        return false;
    }
    const SLine& line = m_lines[match->second];
    const std::string_view bytes = std::string_view(m_text).substr(line.start, line.end - line.start);
    const size_t equals = bytes.find('=');
    value.clear();
    if (equals != std::string_view::npos) {
        for (const char c : bytes.substr(equals + 1)) {
            if (c != '=')
                value += c;
        }
    }
    // Before the section, or behind the line of the match when the section starts the text.
    m_source->Seek(start > 0 ? start - 1 : static_cast<int64_t>(line.next), SeekOrigin::Begin);
    return true;
}

bool CIniFile::GetStringValue(const std::string& section, const std::string& key, std::string& value)
{
    return FindValue(section, key, value);
}

bool CIniFile::GetHexValue(const std::string& section, const std::string& key, uint16_t& value)
{
    std::string text;
    return FindValue(section, key, text) && CDataConversionHelper::HexStringToUInt16(text, &value);
}

bool CIniFile::GetTimeValue(const std::string& section, const std::string& key, int64_t& value)
{
    std::string text;
    return FindValue(section, key, text) && CDataConversionHelper::DateTimeStringToTime(text, &value);
}

}  // namespace arvo
