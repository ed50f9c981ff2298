// src/util/XmlReader.h
#pragma once

// Typed reading on top of an XML_PARSER: element texts and attributes as text, booleans and
// numbers, children by name and index, counts. The position is always the parser's cursor.

#include "util/XmlParser.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

// Reads an owned parser, or one that another object owns (see UseParser).
class CXmlReader {
public:
    CXmlReader();
    CXmlReader(const CXmlReader&) = delete;
    CXmlReader& operator=(const CXmlReader&) = delete;
    ~CXmlReader();

    // Drops the own parser and reads the given one, which stays its owner's.
    void UseParser(XML_PARSER* parser);
    // Deletes the parser unless it is someone else's; the reader has none afterwards.
    void Release();
    XML_PARSER* GetParser() const { return m_parser; }

    bool ParseText(const char* text, std::size_t length);
    bool Parse(const std::string& text);

    bool GotoRoot();
    // The index-th child of that name; on failure the cursor stays where it was.
    bool GotoChild(const std::string& name, int index = 0);
    bool HasChild(const std::string& name);
    bool GotoNextSibling(const std::string& name);
    bool GotoParent();

    bool GetText(std::string* text);
    bool GetTextUInt32(uint32_t* value);

    bool GetAttribute(const std::string& name, std::string* value);
    bool GetAttributeBool(const std::string& name, bool* value);
    bool GetAttributeUInt8(const std::string& name, uint8_t* value);
    bool GetAttributeUInt16(const std::string& name, uint16_t* value);
    bool GetAttributeUInt32(const std::string& name, uint32_t* value);
    bool GetAttributeUInt64(const std::string& name, uint64_t* value);
    bool GetAttributeHexInt8(const std::string& name, int8_t* value);
    bool GetAttributeHexInt16(const std::string& name, int16_t* value);

    bool GetChildText(const std::string& name, int index, std::string* text);
    bool GetChildUInt8(const std::string& name, uint8_t* value);
    bool GetChildUInt16(const std::string& name, uint16_t* value);
    bool GetChildUInt32(const std::string& name, uint32_t* value);
    bool GetChildDouble(const std::string& name, double* value);
    // "true" or "false" in any case; other texts fail.
    bool GetChildBool(const std::string& name, bool* value);
    bool GetChildHexBytes(const std::string& name, uint64_t* value);
    // Name of the index-th child of any kind.
    bool GetChildName(int index, std::string* name);

    unsigned CountChildren(const std::string& name);
    // Over the children of the first name: their children of the second name, at least 1 each.
    unsigned CountGrandChildren(const std::string& childName, const std::string& grandChildName);

protected:
    std::string m_text;  // free for derived readers

private:
    // Text of the first child of that name, cursor back where it was.
    bool FirstChildText(const std::string& name, std::string& text);

    std::unique_ptr<XML_PARSER> m_ownParser;
    XML_PARSER* m_parser = nullptr;  // m_ownParser or someone else's
};

}  // namespace arvo
