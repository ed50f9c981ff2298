// src/paramfiles/IniFileParser.cpp
#include "paramfiles/IniFileParser.h"

#include "constants/ParameterFileTexts.h"
#include "platform/File.h"
#include "util/AsciiDataConversion.h"
#include "util/LocalTime.h"

#include <algorithm>
#include <cstdio>

namespace arvo {

namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void TrimRight(std::string* text)
{
    size_t end = text->size();
    while (end > 0 && IsWhiteSpace((*text)[end - 1]))
        --end;
    text->resize(end);
}

std::string FormatNumber(const char* format, unsigned value)
{
    char text[32];
    const int length = std::snprintf(text, sizeof text, format, value);
    return std::string(text, length > 0 ? static_cast<size_t>(length) : 0);
}

}  // namespace

// ---- elements ---------------------------------------------------------------------------------

bool CIniFileParser::CSection::WriteText(CIniFileParser& parser, CFile& file) const
{
    if (!parser.WriteLine(file, "[" + m_text + "]"))
        return false;
    for (const auto& element : m_elements) {
        if (!element->WriteText(parser, file))
            return false;
    }
    return true;
}

bool CIniFileParser::CComment::WriteText(CIniFileParser& parser, CFile& file) const
{
    return parser.WriteLine(file, ";" + m_text);
}

bool CIniFileParser::CEmptyLine::WriteText(CIniFileParser& parser, CFile& file) const
{
    return parser.WriteLine(file, std::string());
}

bool CIniFileParser::CSectionLine::WriteText(CIniFileParser& parser, CFile& file) const
{
    return parser.WriteLine(file, m_text + "=" + m_value);
}

bool CIniFileParser::CSectionComment::WriteText(CIniFileParser& parser, CFile& file) const
{
    return parser.WriteLine(file, ";" + m_text);
}

bool CIniFileParser::CSectionEmptyLine::WriteText(CIniFileParser& parser, CFile& file) const
{
    return parser.WriteLine(file, std::string());
}

CIniFileParser::CSectionLine* CIniFileParser::CSection::FindLine(const std::string& key)
{
    return static_cast<CSectionLine*>(m_lineSearch.Find(key));
}

CIniFileParser::CSectionLine* CIniFileParser::CSection::AddLine(const std::string& key, const std::string& value,
                                                                bool afterLastLine)
{
    auto line = std::make_unique<CSectionLine>(key, value);
    CSectionLine* added = line.get();
    auto place = m_elements.end();
    if (afterLastLine) {
        const auto lastLine = std::find_if(m_elements.rbegin(), m_elements.rend(),
                                           [](const auto& element) { return element->IsLine(); });
        if (lastLine != m_elements.rend())
            place = lastLine.base();  // right behind the last key line
    }
    m_lineSearch.Inserted(m_elements.insert(place, std::move(line)));
    return added;
}

void CIniFileParser::CSection::AddComment(const std::string& text)
{
    m_elements.push_back(std::make_unique<CSectionComment>(text));
    m_lineSearch.Appended();
}

void CIniFileParser::CSection::AddEmptyLine()
{
    m_elements.push_back(std::make_unique<CSectionEmptyLine>());
    m_lineSearch.Appended();
}

void CIniFileParser::CSection::RemoveElements()
{
    m_elements.clear();
    m_lineSearch.Cleared();
}

// ---- parser -----------------------------------------------------------------------------------

CIniFileParser::CIniFileParser()
{
    AllocateReadBuffer();
}

CIniFileParser::~CIniFileParser() = default;

void CIniFileParser::AllocateReadBuffer()
{
    m_readBuffer.assign(k_ReadBufferSize, 0);
    m_fill = 0;
    m_readPosition = 0;
    m_consumed = 0;
}

void CIniFileParser::DeleteAllElements()
{
    m_elements.clear();
    m_sectionSearch.Cleared();
    m_parsedBytes = 0;
}

bool CIniFileParser::EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

CIniFileParser::CSection* CIniFileParser::AddSection(const std::string& name)
{
    if (HasSection(name))
        return nullptr;
    auto section = std::make_unique<CSection>(name);
    CSection* added = section.get();
    m_elements.push_back(std::move(section));
    m_sectionSearch.Appended();
    return added;
}

CIniFileParser::CSection* CIniFileParser::AddSectionAfter(const std::string& name, const std::string& anchorName)
{
    return InsertSection(name, FindSection(anchorName));
}

CIniFileParser::CSection* CIniFileParser::InsertSectionAt(const std::string& name, ElementList::iterator place)
{
    if (HasSection(name))
        return nullptr;
    auto section = std::make_unique<CSection>(name);
    CSection* added = section.get();
    m_sectionSearch.Inserted(m_elements.insert(place, std::move(section)));
    return added;
}

CIniFileParser::CSection* CIniFileParser::InsertSection(const std::string& name, const CSection* anchor)
{
    auto place = m_elements.begin();
    if (anchor != nullptr) {
        place = m_sectionSearch.FindFirst(anchor->GetName());
        if (place == m_elements.end())
            return nullptr;
        ++place;
    }
    return InsertSectionAt(name, place);
}

CIniFileParser::CSection* CIniFileParser::InsertSectionAfter(const std::string& name, const CSection* after)
{
    const auto place = m_sectionSearch.Locate(after);
    return place == m_elements.end() ? nullptr : InsertSectionAt(name, std::next(place));
}

CIniFileParser::CSection* CIniFileParser::InsertSectionBefore(const std::string& name, const CSection* before)
{
    const auto place = m_sectionSearch.Locate(before);
    return place == m_elements.end() ? nullptr : InsertSectionAt(name, place);
}

bool CIniFileParser::EraseSection(ElementList::iterator found)
{
    if (found == m_elements.end())
        return false;
    m_sectionSearch.Erasing(found);
    m_elements.erase(found);
    return true;
}

bool CIniFileParser::DeleteSection(const CSection* section)
{
    return EraseSection(m_sectionSearch.Locate(section));
}

bool CIniFileParser::DeleteSection(const std::string& name)
{
    return EraseSection(m_sectionSearch.FindFirst(name));
}

CIniFileParser::CComment* CIniFileParser::AddComment(const std::string& text)
{
    auto comment = std::make_unique<CComment>(text);
    CComment* added = comment.get();
    m_elements.push_back(std::move(comment));
    m_sectionSearch.Appended();
    return added;
}

CIniFileParser::CEmptyLine* CIniFileParser::AddEmptyLine()
{
    auto line = std::make_unique<CEmptyLine>();
    CEmptyLine* added = line.get();
    m_elements.push_back(std::move(line));
    m_sectionSearch.Appended();
    return added;
}

CIniFileParser::CSection* CIniFileParser::FindSection(const std::string& name)
{
    return static_cast<CSection*>(m_sectionSearch.Find(name));
}

bool CIniFileParser::GetSectionNames(const std::string& pattern, std::vector<std::string>* names) const
{
    if (names == nullptr)
        return false;
    names->clear();
    for (const auto& element : m_elements) {
        if (element->IsSection() && (pattern.empty() || MatchWildcard(element->GetText(), pattern)))
            names->push_back(element->GetText());
    }
    return true;
}

// ---- wildcards --------------------------------------------------------------------------------

bool CIniFileParser::MatchName(const std::string& name, const std::string& pattern)
{
    if (pattern.empty())
        return false;
    // Greedy match with one backtrack point: the last '*' seen and where the name stood then.
    size_t n = 0;
    size_t p = 0;
    size_t starPattern = std::string::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (starPattern != std::string::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool CIniFileParser::MatchWildcard(const std::string& text, const std::string& pattern)
{
    if (pattern.empty())
        return false;
    const size_t star = pattern.find('*');
    if (star == std::string::npos)
        return pattern == "?" ? text.size() == 1 : text == pattern;
    if (star == 0) {
        const size_t segmentEnd = pattern.find('*', 1);
        const std::string segment = pattern.substr(1, segmentEnd == std::string::npos ? std::string::npos : segmentEnd - 1);
        if (segment.empty())
            return true;
        const size_t at = text.find(segment);
        if (at == std::string::npos)
            return false;
        // Only the first occurrence is tried: no backtracking.
        return MatchWildcard(text.substr(at), pattern.substr(1));
    }
    if (text.size() < pattern.size())
        return false;
    if (text.compare(0, star, pattern, 0, star) != 0)
        return false;
    return MatchWildcard(text.substr(star), pattern.substr(star));
}

// ---- getters and setters ----------------------------------------------------------------------

bool CIniFileParser::GetValue(const std::string& section, const std::string& key, std::string* value)
{
    return GetValue(FindSection(section), key, value);
}

bool CIniFileParser::GetValue(CSection* section, const std::string& key, std::string* value)
{
    if (section == nullptr)
        return false;
    const CSectionLine* line = section->FindLine(key);
    if (line == nullptr)
        return false;
    if (value != nullptr)
        *value = line->GetValue();
    return true;
}

bool CIniFileParser::GetUInt8(const std::string& section, const std::string& key, uint8_t* value)
{
    return GetUInt8(FindSection(section), key, value);
}

bool CIniFileParser::GetUInt8(CSection* section, const std::string& key, uint8_t* value)
{
    std::string text;
    return GetValue(section, key, &text) && CAsciiDataConversion::StringToUInt8(text, value);
}

bool CIniFileParser::GetUInt16(const std::string& section, const std::string& key, uint16_t* value)
{
    return GetUInt16(FindSection(section), key, value);
}

bool CIniFileParser::GetUInt16(CSection* section, const std::string& key, uint16_t* value)
{
    std::string text;
    return GetValue(section, key, &text) && CAsciiDataConversion::StringToUInt16(text, value);
}

bool CIniFileParser::GetUInt32(const std::string& section, const std::string& key, uint32_t* value)
{
    return GetUInt32(FindSection(section), key, value);
}

bool CIniFileParser::GetUInt32(CSection* section, const std::string& key, uint32_t* value)
{
    std::string text;
    return GetValue(section, key, &text) && CAsciiDataConversion::StringToUInt32(text, value);
}

bool CIniFileParser::GetDate(const std::string& section, const std::string& key, int64_t* time)
{
    std::string text;
    return GetValue(section, key, &text) && CAsciiDataConversion::DateStringToTime(text, time);
}

bool CIniFileParser::GetTime(const std::string& section, const std::string& key, int64_t* time)
{
    std::string text;
    return GetValue(section, key, &text) && CAsciiDataConversion::TimeStringToTime(text, time);
}

bool CIniFileParser::SetValue(CSection* section, const std::string& key, const std::string& value, bool afterLastLine)
{
    if (section == nullptr)
        return false;
    if (CSectionLine* line = section->FindLine(key))
        line->SetValue(value);
    else
        section->AddLine(key, value, afterLastLine);
    return true;
}

bool CIniFileParser::SetUInt8(CSection* section, const std::string& key, uint8_t value, bool afterLastLine)
{
    return SetValue(section, key, FormatNumber("%u", value), afterLastLine);
}

bool CIniFileParser::SetUInt16(CSection* section, const std::string& key, uint16_t value)
{
    return SetValue(section, key, FormatNumber("0x%.4X", value), true);
}

bool CIniFileParser::SetUInt32(CSection* section, const std::string& key, uint32_t value, bool hexadecimal,
                               bool afterLastLine)
{
    return SetValue(section, key, FormatNumber(hexadecimal ? "0x%.8X" : "%u", value), afterLastLine);
}

bool CIniFileParser::SetDate(CSection* section, const std::string& key, int64_t time)
{
    return SetValue(section, key, FormatLocalTime(time, "%m-%d-%Y"), true);
}

bool CIniFileParser::SetTime(CSection* section, const std::string& key, int64_t time)
{
    return SetValue(section, key, FormatLocalTime(time, "%I:%M%p"), true);
}

// ---- reading characters and tokens ------------------------------------------------------------

bool CIniFileParser::NextChar(char* c)
{
    if (m_readPosition >= m_fill) {
        m_fill = m_file->Read(m_readBuffer.data(), m_readBuffer.size());
        m_readPosition = 0;
        if (m_fill == 0)
            return false;
    }
    *c = m_readBuffer[m_readPosition++];
    ++m_consumed;
    return true;
}

void CIniFileParser::UngetChars(size_t count)
{
    if (count <= m_readPosition) {
        m_readPosition -= count;
    } else {
        // The characters lie before this block: read them again from the file. A step back
        // before the file's start is refused and leaves the buffer as it was.
        const size_t before = count - m_readPosition;
        if (!m_file->Seek(-static_cast<int64_t>(m_fill + before), SeekOrigin::Current))
            return;
        m_fill = m_file->Read(m_readBuffer.data(), std::min(before, m_readBuffer.size()));
        m_readPosition = 0;
    }
    m_consumed -= std::min<uint64_t>(count, m_consumed);
}

bool CIniFileParser::IsDelimiter(char c, bool valueMode)
{
    switch (c) {
    case '\n':
    case '\r':
    case ';':
    case '=':
        return true;
    case '[':
    case ']':
        return !valueMode;
    default:
        return false;
    }
}

CIniFileParser::Token CIniFileParser::NextToken(bool skipBlanks, bool valueMode, std::string* text)
{
    text->clear();
    char c = 0;
    for (;;) {
        m_tokenLine = m_line;
        m_tokenColumn = m_column;
        if (!NextChar(&c))
            return Token::EndOfFile;
        ++m_column;
        if (!(skipBlanks && (c == ' ' || c == '\t')))
            break;
    }
    text->push_back(c);
    switch (c) {
    case ';':
        return Token::CommentMark;
    case '[':
        return Token::SectionOpen;
    case ']':
        return Token::SectionClose;
    case '=':
        return Token::Equals;
    case '\n':
        ++m_line;
        m_column = 1;
        return Token::LineEnd;
    case '\r': {
        char next = 0;
        if (!NextChar(&next))
            return Token::LoneCr;
        if (next != '\n') {
            UngetChars(1);
            return Token::LoneCr;
        }
        text->push_back(next);
        ++m_line;
        m_column = 1;
        return Token::LineEnd;
    }
    default:
        break;
    }
    while (NextChar(&c)) {
        if (IsDelimiter(c, valueMode)) {
            UngetChars(1);
            break;
        }
        text->push_back(c);
        ++m_column;
    }
    TrimRight(text);
    return Token::Text;
}

bool CIniFileParser::ReportSyntaxError(Token token, const std::string& text)
{
    uint32_t id = kTextIniBadSymbol;
    if (token == Token::LineEnd)
        id = kTextIniNewLine;
    else if (token == Token::LoneCr)
        id = kTextIniCarriageReturn;
    else if (token == Token::EndOfFile)
        id = kTextIniEndOfFile;
    return ReportError(id, text);
}

bool CIniFileParser::ReportError(uint32_t textId, const std::string& text)
{
    const std::string format = GetParameterFileText(textId);
    // The token text may be as long as the file: size the message to it.
    std::vector<char> message(format.size() + text.size() + 64);
    const int length = std::snprintf(message.data(), message.size(), format.c_str(), m_tokenLine, m_tokenColumn,
                                     text.c_str());
    m_lastErrorText.assign(message.data(), length > 0 ? std::min(static_cast<size_t>(length), message.size() - 1) : 0);
    return false;
}

// ---- parsing ----------------------------------------------------------------------------------

bool CIniFileParser::ParseFile(CFile& file)
{
    m_file = &file;
    DeleteAllElements();
    m_lastErrorText.clear();
    m_line = m_column = m_tokenLine = m_tokenColumn = 1;
    if (!file.SeekToBegin())
        return false;
    AllocateReadBuffer();
    m_parsedBytes = 0;
    const bool parsed = ParseElements();
    m_parsedBytes = m_consumed;
    return parsed;
}

bool CIniFileParser::ParseElements()
{
    std::string text;
    for (;;) {
        switch (NextToken(true, false, &text)) {
        case Token::SectionOpen:
            if (!ParseSectionHeader())
                return false;
            break;
        case Token::CommentMark: {
            std::string comment;
            const bool ended = ReadCommentText(&comment);
            AddComment(comment);
            if (!ended)
                return true;
            break;
        }
        case Token::LineEnd:
            AddEmptyLine();
            break;
        case Token::EndOfFile:
            return true;
        default:
            // Text, "=", "]" or a lone CR outside any section: no message of its own.
            return false;
        }
    }
}

bool CIniFileParser::ReadCommentText(std::string* comment)
{
    std::string text;
    for (;;) {
        const Token token = NextToken(false, false, &text);
        if (token == Token::LineEnd)
            return true;
        if (token == Token::EndOfFile)
            return false;
        comment->append(text);
    }
}

bool CIniFileParser::SkipToLineEnd(bool endOfFileIsError)
{
    std::string text;
    for (;;) {
        const Token token = NextToken(true, false, &text);
        if (token == Token::LineEnd)
            return true;
        if (token == Token::EndOfFile)
            return endOfFileIsError ? ReportSyntaxError(token, text) : true;
    }
}

bool CIniFileParser::ParseSectionHeader()
{
    std::string name;
    Token token = NextToken(true, false, &name);
    if (token != Token::Text)
        return ReportSyntaxError(token, name);
    const int nameLine = m_tokenLine;
    const int nameColumn = m_tokenColumn;
    std::string text;
    token = NextToken(true, false, &text);
    if (token != Token::SectionClose)
        return ReportSyntaxError(token, text);
    CSection* section = AddSection(name);
    if (section == nullptr) {
        m_tokenLine = nameLine;
        m_tokenColumn = nameColumn;
        return ReportError(kTextIniRepeatedSection, name);
    }
    // Whatever follows the "]" on the header line is dropped.
    if (!SkipToLineEnd(true))
        return false;
    return ParseSectionBody(section);
}

bool CIniFileParser::ParseSectionBody(CSection* section)
{
    std::string text;
    for (;;) {
        const Token token = NextToken(true, false, &text);
        switch (token) {
        case Token::Text:
            if (!ParseSectionLine(section, text))
                return false;
            break;
        case Token::CommentMark: {
            std::string comment;
            const bool ended = ReadCommentText(&comment);
            section->AddComment(comment);
            if (!ended)
                return true;
            break;
        }
        case Token::LineEnd:
            section->AddEmptyLine();
            break;
        case Token::EndOfFile:
            return true;
        case Token::SectionOpen:
            --m_column;
            UngetChars(1);
            return true;  // ParseElements reads the next section
        default:
            return ReportSyntaxError(token, text);
        }
    }
}

bool CIniFileParser::ParseSectionLine(CSection* section, const std::string& key)
{
    std::string text;
    Token token = NextToken(true, false, &text);
    if (token != Token::Equals)
        return ReportSyntaxError(token, text);
    token = NextToken(true, true, &text);
    if (token == Token::LineEnd) {
        section->AddLine(key, std::string(), false);
        return true;
    }
    if (token != Token::Text)
        return ReportSyntaxError(token, text);
    section->AddLine(key, text, false);
    // A ";" note or a further "=" behind the value is dropped.
    return SkipToLineEnd(false);
}

// ---- writing ----------------------------------------------------------------------------------

bool CIniFileParser::WriteLine(CFile& file, const std::string& text)
{
    std::string line = text;
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    line += "\r\n";
    return file.Write(line.data(), line.size());
}

bool CIniFileParser::WriteFile(CFile& file)
{
    m_file = &file;
    if (!file.SeekToBegin() || !file.SetLength(0))
        return false;
    for (const auto& element : m_elements) {
        if (!element->WriteText(*this, file))
            return false;
    }
    return true;
}

}  // namespace arvo
