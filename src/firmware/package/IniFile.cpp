// src/firmware/package/IniFile.cpp
#include "firmware/package/IniFile.h"

#include "paramfiles/IniFileParser.h"
#include "util/DataConversionHelper.h"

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
}

int64_t CIniFile::Length() const
{
    return static_cast<int64_t>(m_source->GetLength());
}

bool CIniFile::ReadByte(char& c)
{
    return m_source->Read(&c, 1) == 1;
}

bool CIniFile::ReadByteAt(int64_t offset, char& c)
{
    return m_source->Seek(offset, SeekOrigin::Begin) && ReadByte(c);
}

int64_t CIniFile::SeekNextSectionStart()
{
    const int64_t length = Length();
    const int64_t from = static_cast<int64_t>(m_source->GetPosition()) + 1;
    for (int64_t i = 0; i < length; ++i) {
        const int64_t offset = (from + i) % length;
        char c = 0;
        if (ReadByteAt(offset, c) && c == '[') {
            m_source->Seek(offset, SeekOrigin::Begin);
            return offset;
        }
    }
    return k_NotFound;
}

bool CIniFile::IsSectionHeaderAt(int64_t offset, const std::string& section)
{
    char c = 0;
    if (!ReadByteAt(offset, c) || c != '[')
        return false;
    std::string name;
    bool closed = false;
    while (ReadByte(c) && c != k_Cr) {
        if (c == ']') {
            closed = true;
            break;
        }
        name += c;
    }
    m_source->Seek(offset, SeekOrigin::Begin);
    return closed && CIniFileParser::MatchName(name, section);
}

int64_t CIniFile::FindSection(const std::string& section)
{
    if (!IsAttached() || Length() == 0)
        return k_NotFound;
    const int64_t first = SeekNextSectionStart();
    for (int64_t candidate = first; candidate != k_NotFound;) {
        if (IsSectionHeaderAt(candidate, section))
            return candidate;
        candidate = SeekNextSectionStart();
        if (candidate == first)
            break;  // every candidate seen
    }
    return k_NotFound;
}

int64_t CIniFile::FindSectionEnd(int64_t sectionStart)
{
    m_source->Seek(sectionStart, SeekOrigin::Begin);
    const int64_t next = SeekNextSectionStart();
    if (next == k_NotFound || next <= sectionStart)
        return Length() - 1;
    return next - 1;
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
    FindSectionEnd(start);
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
