// src/util/XmlWriter.h
#pragma once

// Builds an XML document element by element on an XML_PARSER and writes typed attribute values;
// the document is printed with XML_PARSER::SaveToString.

#include "util/XmlParser.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

// Writes into an owned parser, or into one that another object owns (see UseParser).
class CXmlWriter {
public:
    CXmlWriter();
    CXmlWriter(const CXmlWriter&) = delete;
    CXmlWriter& operator=(const CXmlWriter&) = delete;
    ~CXmlWriter();

    // Drops the own parser and writes into the given one, which stays its owner's.
    void UseParser(XML_PARSER* parser);
    // Deletes the parser unless it is someone else's; the writer has none afterwards.
    void Release();
    XML_PARSER* GetParser() const { return m_parser; }

    // Empties the document and starts it with the declaration version "1.0", encoding "utf-8".
    bool NewDocument();
    // Appends an element below the cursor and moves the cursor to it.
    bool AddElement(const std::string& name);
    // Gives the cursor element the text as its value.
    bool SetText(const std::string& text);
    // Cursor := its parent, but never above a top-level element.
    bool CloseElement();
    bool AddTextElement(const std::string& name, const std::string& text);

    bool SetAttribute(const std::string& name, const std::string& value);
    // "TRUE" or "FALSE".
    bool SetAttributeBool(const std::string& name, bool value);
    bool SetAttributeUInt8(const std::string& name, uint8_t value);
    bool SetAttributeUInt16(const std::string& name, uint16_t value);
    bool SetAttributeUInt32(const std::string& name, uint32_t value);
    bool SetAttributeInt32(const std::string& name, int32_t value);
    bool RemoveNodeByPath(const std::string& path);

private:
    std::unique_ptr<XML_PARSER> m_ownParser;
    XML_PARSER* m_parser = nullptr;  // m_ownParser or someone else's
};

}  // namespace arvo
