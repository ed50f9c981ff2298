// src/util/XmlWriter.cpp
#include "util/XmlWriter.h"

namespace arvo {

CXmlWriter::CXmlWriter() : m_ownParser(std::make_unique<XML_PARSER>()), m_parser(m_ownParser.get())
{}

CXmlWriter::~CXmlWriter() = default;

void CXmlWriter::UseParser(XML_PARSER* parser)
{
    m_ownParser.reset();
    m_parser = parser;
}

void CXmlWriter::Release()
{
    m_ownParser.reset();
    m_parser = nullptr;
}

bool CXmlWriter::NewDocument()
{
    if (m_parser == nullptr) {
        return false;
    }
    m_parser->UnlinkAll();
    // A cursor left in the old tree would make the new elements vanish with it.
    m_parser->SetCursor(nullptr);
    m_parser->SetDeclarationAttribute("xml", "version", "1.0");
    m_parser->SetDeclarationAttribute("xml", "encoding", "utf-8");
    return true;
}

bool CXmlWriter::AddElement(const std::string& name)
{
    return m_parser == nullptr || m_parser->AppendChildElement(name);
}

bool CXmlWriter::SetText(const std::string& text)
{
    XmlNode* cursor = m_parser != nullptr ? m_parser->GetCursor() : nullptr;
    if (cursor != nullptr && cursor->type() == rapidxml::node_element) {
        XmlDocument& document = m_parser->Document();
        cursor->value(document.allocate_string(text.c_str(), text.size() + 1), text.size());
    }
    return true;
}

bool CXmlWriter::CloseElement()
{
    if (m_parser == nullptr) {
        return true;
    }
    XmlNode* cursor = m_parser->GetCursor();
    if (cursor == nullptr) {
        m_parser->GotoRoot();
        return true;
    }
    XmlNode* parent = cursor->parent();
    const bool isTopLevelElement = parent == &m_parser->Document() && cursor->type() == rapidxml::node_element;
    if (!isTopLevelElement) {
        m_parser->SetCursor(parent);
    }
    return true;
}

bool CXmlWriter::AddTextElement(const std::string& name, const std::string& text)
{
    const bool added = AddElement(name);
    const bool textSet = SetText(text);
    const bool closed = CloseElement();
    return added && textSet && closed;
}

bool CXmlWriter::SetAttribute(const std::string& name, const std::string& value)
{
    return m_parser != nullptr && m_parser->SetAttribute(name, value);
}

bool CXmlWriter::SetAttributeBool(const std::string& name, bool value)
{
    return SetAttribute(name, value ? "TRUE" : "FALSE");
}

bool CXmlWriter::SetAttributeUInt8(const std::string& name, uint8_t value)
{
    return SetAttribute(name, std::to_string(static_cast<unsigned>(value)));
}

bool CXmlWriter::SetAttributeUInt16(const std::string& name, uint16_t value)
{
    return SetAttribute(name, std::to_string(static_cast<unsigned>(value)));
}

bool CXmlWriter::SetAttributeUInt32(const std::string& name, uint32_t value)
{
    return SetAttribute(name, std::to_string(value));
}

bool CXmlWriter::SetAttributeInt32(const std::string& name, int32_t value)
{
    return SetAttribute(name, std::to_string(value));
}

bool CXmlWriter::RemoveNodeByPath(const std::string& path)
{
    return m_parser != nullptr && m_parser->RemoveNodeByPath(path);
}

}  // namespace arvo
