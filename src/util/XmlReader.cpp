// src/util/XmlReader.cpp
#include "util/XmlReader.h"

#include "util/StdStr.h"
#include "util/XmlTextHelpers.h"

namespace arvo {

namespace {

// Returns the parser's cursor to where it stood when the guard was made.
class CursorKeeper {
public:
    explicit CursorKeeper(XML_PARSER& parser) : m_parser(parser), m_node(parser.GetCursor()) {}
    ~CursorKeeper() { m_parser.SetCursor(m_node); }
    CursorKeeper(const CursorKeeper&) = delete;
    CursorKeeper& operator=(const CursorKeeper&) = delete;

private:
    XML_PARSER& m_parser;
    XmlNode* m_node;
};

}  // namespace

CXmlReader::CXmlReader() : m_ownParser(std::make_unique<XML_PARSER>()), m_parser(m_ownParser.get())
{}

CXmlReader::~CXmlReader() = default;

void CXmlReader::UseParser(XML_PARSER* parser)
{
    m_ownParser.reset();
    m_parser = parser;
}

void CXmlReader::Release()
{
    m_ownParser.reset();
    m_parser = nullptr;
}

bool CXmlReader::ParseText(const char* text, std::size_t length)
{
    if (m_parser == nullptr) {
        return false;
    }
    m_parser->UnlinkAll();
    return m_parser->ParseText(text, length);
}

bool CXmlReader::Parse(const std::string& text)
{
    if (m_parser == nullptr) {
        return false;
    }
    m_parser->UnlinkAll();
    return m_parser->Parse(text);
}

bool CXmlReader::GotoRoot()
{
    if (m_parser != nullptr) {
        m_parser->GotoRoot();
    }
    return true;
}

bool CXmlReader::GotoChild(const std::string& name, int index)
{
    if (m_parser == nullptr) {
        return false;
    }
    XmlNode* start = m_parser->GetCursor();
    bool found = m_parser->GotoChild(name);
    for (int step = 0; found && step < index; ++step) {
        found = m_parser->GotoNextSibling(name);
    }
    if (!found) {
        m_parser->SetCursor(start);
    }
    return found;
}

bool CXmlReader::HasChild(const std::string& name)
{
    if (m_parser == nullptr) {
        return false;
    }
    CursorKeeper keeper(*m_parser);
    return GotoChild(name, 0);
}

bool CXmlReader::GotoNextSibling(const std::string& name)
{
    return m_parser != nullptr && m_parser->GotoNextSibling(name);
}

bool CXmlReader::GotoParent()
{
    return m_parser != nullptr && m_parser->GotoParent();
}

bool CXmlReader::GetText(std::string* text)
{
    if (m_parser == nullptr || text == nullptr) {
        return false;
    }
    *text = m_parser->GetCurrentText();
    return true;
}

bool CXmlReader::GetTextUInt32(uint32_t* value)
{
    return TextToUInt32(m_parser != nullptr ? m_parser->GetCurrentText() : std::string(), value);
}

bool CXmlReader::GetAttribute(const std::string& name, std::string* value)
{
    if (m_parser == nullptr || value == nullptr || !m_parser->SelectAttribute(name)) {
        return false;
    }
    *value = m_parser->GetCurrentAttributeValue();
    return true;
}

bool CXmlReader::GetAttributeBool(const std::string& name, bool* value)
{
    std::string text;
    bool result = false;
    if (value == nullptr || !GetAttribute(name, &text) || !TextToBool(text, &result)) {
        return false;
    }
    *value = result;
    return true;
}

bool CXmlReader::GetAttributeUInt8(const std::string& name, uint8_t* value)
{
    std::string text;
    return value != nullptr && GetAttribute(name, &text) && TextToUInt8(text, value);
}

bool CXmlReader::GetAttributeUInt16(const std::string& name, uint16_t* value)
{
    std::string text;
    return value != nullptr && GetAttribute(name, &text) && TextToUInt16(text, value);
}

bool CXmlReader::GetAttributeUInt32(const std::string& name, uint32_t* value)
{
    std::string text;
    return value != nullptr && GetAttribute(name, &text) && TextToUInt32(text, value);
}

bool CXmlReader::GetAttributeUInt64(const std::string& name, uint64_t* value)
{
    std::string text;
    return value != nullptr && GetAttribute(name, &text) && TextToUInt64(text, value);
}

bool CXmlReader::GetAttributeHexInt8(const std::string& name, int8_t* value)
{
    std::string text;
    if (value == nullptr || !GetAttribute(name, &text)) {
        return false;
    }
    *value = static_cast<int8_t>(TextToHexLong(text));
    return true;
}

bool CXmlReader::GetAttributeHexInt16(const std::string& name, int16_t* value)
{
    std::string text;
    if (value == nullptr || !GetAttribute(name, &text)) {
        return false;
    }
    *value = static_cast<int16_t>(TextToHexLong(text));
    return true;
}

bool CXmlReader::GetChildText(const std::string& name, int index, std::string* text)
{
    if (m_parser == nullptr || text == nullptr) {
        return false;
    }
    CursorKeeper keeper(*m_parser);
    return GotoChild(name, index) && GetText(text);
}

bool CXmlReader::FirstChildText(const std::string& name, std::string& text)
{
    return GetChildText(name, 0, &text);
}

bool CXmlReader::GetChildUInt8(const std::string& name, uint8_t* value)
{
    std::string text;
    return value != nullptr && FirstChildText(name, text) && TextToUInt8(text, value);
}

bool CXmlReader::GetChildUInt16(const std::string& name, uint16_t* value)
{
    std::string text;
    return value != nullptr && FirstChildText(name, text) && TextToUInt16(text, value);
}

bool CXmlReader::GetChildUInt32(const std::string& name, uint32_t* value)
{
    std::string text;
    return value != nullptr && FirstChildText(name, text) && TextToUInt32(text, value);
}

bool CXmlReader::GetChildDouble(const std::string& name, double* value)
{
    std::string text;
    if (value == nullptr || !FirstChildText(name, text)) {
        return false;
    }
    *value = ClassicAtof(text);
    return true;
}

bool CXmlReader::GetChildBool(const std::string& name, bool* value)
{
    std::string text;
    if (value == nullptr || !FirstChildText(name, text)) {
        return false;
    }
    if (StringCompareNoCase(text.c_str(), "true") == 0) {
        *value = true;
        return true;
    }
    if (StringCompareNoCase(text.c_str(), "false") == 0) {
        *value = false;
        return true;
    }
    return false;
}

bool CXmlReader::GetChildHexBytes(const std::string& name, uint64_t* value)
{
    std::string text;
    return value != nullptr && FirstChildText(name, text) && HexTextToUInt64(StripHexPrefix(text), value);
}

bool CXmlReader::GetChildName(int index, std::string* name)
{
    if (m_parser == nullptr || name == nullptr || index < 0) {
        return false;
    }
    if (m_parser->GetCursor() == nullptr) {
        m_parser->GotoRoot();
    }
    XmlNode* child = m_parser->GetCursor()->first_node();
    for (int step = 0; child != nullptr && step < index; ++step) {
        child = child->next_sibling();
    }
    if (child == nullptr) {
        return false;
    }
    *name = std::string(child->name(), child->name_size());
    return true;
}

unsigned CXmlReader::CountChildren(const std::string& name)
{
    if (m_parser == nullptr) {
        return 0;
    }
    CursorKeeper keeper(*m_parser);
    unsigned count = 0;
    for (bool found = m_parser->GotoChild(name); found; found = m_parser->GotoNextSibling(name)) {
        ++count;
    }
    return count;
}

unsigned CXmlReader::CountGrandChildren(const std::string& childName, const std::string& grandChildName)
{
    if (m_parser == nullptr) {
        return 0;
    }
    CursorKeeper keeper(*m_parser);
    unsigned count = 0;
    for (bool found = m_parser->GotoChild(childName); found; found = m_parser->GotoNextSibling(childName)) {
        const unsigned grandChildren = CountChildren(grandChildName);
        count += grandChildren == 0 ? 1 : grandChildren;
    }
    return count;
}

}  // namespace arvo
