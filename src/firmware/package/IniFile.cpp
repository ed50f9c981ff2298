// src/firmware/package/IniFile.cpp
#include "firmware/package/IniFile.h"

#include "paramfiles/IniFileParser.h"
#include "util/DataConversionHelper.h"

#include <algorithm>

namespace arvo {

namespace {

constexpr char k_Cr = 13;
constexpr char k_Lf = 10;

bool HoldsBracket(const std::string& line)
{
    return line.find('[') != std::string::npos || line.find(']') != std::string::npos;
}

}  // namespace

void CIniFile::Attach(CFile* source)
{
    m_source = source;
    m_attached = source != nullptr ? 1 : 0;
    m_candidates.reset();
    m_text.clear();
}

int64_t CIniFile::Length() const
{
    return static_cast<int64_t>(m_source->GetLength());
}

bool CIniFile::ReadByte(char& c)
{
    return m_source->Read(&c, 1) == 1;
}

const std::vector<CIniFile::SHeaderCandidate>& CIniFile::HeaderCandidates()
{
    if (m_candidates && m_text.size() == static_cast<size_t>(Length()))
        return *m_candidates;
    m_candidates = std::make_unique<std::vector<SHeaderCandidate>>();
    std::vector<SHeaderCandidate>& candidates = *m_candidates;
    std::string& text = m_text;
    text.assign(static_cast<size_t>(Length()), '\0');
    if (text.empty() || !m_source->Seek(0, SeekOrigin::Begin) ||
        m_source->Read(text.data(), text.size()) != text.size())
        return candidates;
    // Every '[' names a header up to the next ']' (a closed one) or CR (none): one pass settles
    // all candidates that end at the same byte.
    size_t open = 0;  // candidates not yet ended, at the back of the list
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '[') {
            candidates.push_back({static_cast<int64_t>(i), {}, false});
            ++open;
        } else if ((c == ']' || c == k_Cr) && open > 0) {
            for (size_t k = candidates.size() - open; k < candidates.size(); ++k) {
                const size_t nameStart = static_cast<size_t>(candidates[k].offset) + 1;
                candidates[k].closed = c == ']';
                candidates[k].name = std::string_view(text).substr(nameStart, i - nameStart);
            }
            open = 0;
        }
    }
    return candidates;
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
    const std::vector<SHeaderCandidate>& candidates = HeaderCandidates();
    if (candidates.empty())
        return k_NotFound;
    const auto first = std::lower_bound(candidates.begin(), candidates.end(), from,
                                        [](const SHeaderCandidate& c, int64_t offset) { return c.offset < offset; });
    const size_t start = static_cast<size_t>(first - candidates.begin());
    for (size_t n = 0; n < candidates.size(); ++n) {
        const SHeaderCandidate& candidate = candidates[(start + n) % candidates.size()];
        if (HeaderMatches(candidate, section)) {
            m_source->Seek(candidate.offset, SeekOrigin::Begin);
            return candidate.offset;
        }
    }
    // Where the scan of every candidate ended: at the one before the first.
    m_source->Seek(candidates[(start + candidates.size() - 1) % candidates.size()].offset, SeekOrigin::Begin);
    return k_NotFound;
}

bool CIniFile::ReadLine(std::string& line)
{
    line.clear();
    char c = 0;
    bool readAny = false;
    while (ReadByte(c)) {
        readAny = true;
        if (c == k_Cr)
            return ReadByte(c) && c == k_Lf;
        line += c;
    }
    return readAny;  // the last line may end at the end of the text
}

bool CIniFile::ReadHeaderLine()
{
    std::string line;
    return ReadLine(line) && !line.empty() && line.find('[') != std::string::npos &&
           line.find(']') != std::string::npos;
}

bool CIniFile::ReadKeyLine(std::string& key, std::string& value)
{
    std::string line;
    if (!ReadLine(line) || HoldsBracket(line))
        return false;
    const size_t equals = line.find('=');
    key = line.substr(0, equals);
    value.clear();
    if (equals != std::string::npos) {
        for (size_t i = equals + 1; i < line.size(); ++i) {
            if (line[i] != '=')
                value += line[i];
        }
    }
    return true;
}

void CIniFile::SeekBeforeSection(int64_t sectionStart)
{
    if (sectionStart > 0)
        m_source->Seek(sectionStart - 1, SeekOrigin::Begin);
}

bool CIniFile::FindValue(const std::string& section, const std::string& key, std::string& value)
{
    const int64_t start = FindSection(section);
    if (start == k_NotFound)
        return false;
    if (!m_source->Seek(start, SeekOrigin::Begin) || !ReadHeaderLine())
        return false;
    std::string lineKey;
    std::string lineValue;
    while (ReadKeyLine(lineKey, lineValue)) {
        if (lineKey == key) {
            SeekBeforeSection(start);
            value = lineValue;
            return true;
        }
    }
    // Leave the position where the next lookup starts its scan at this section again.
    m_source->Seek(start > 0 ? start - 1 : 0, SeekOrigin::Begin);
    return false;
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
