// src/util/XmlParser.h
#pragma once

// The library's XML document: one rapidxml tree with a current-node cursor, navigation by name and
// by "/" path, editing and printing. Description files, parameter files and reports are read and
// written through it; derived readers see every node of a parse through OnNode.

#include "platform/RegularFile.h"

#include <rapidxml/rapidxml.hpp>

#include <cstddef>
#include <memory>
#include <string>

namespace arvo {

using XmlNode = rapidxml::xml_node<char>;
using XmlAttribute = rapidxml::xml_attribute<char>;
using XmlDocument = rapidxml::xml_document<char>;

// Documents nested deeper than this are refused before parsing: the parser recurses per level.
constexpr int kXmlMaxNestingDepth = 256;
// Largest file LoadFile reads.
constexpr size_t kXmlMaxFileSize = 64u * 1024u * 1024u;

// XML document with a node cursor and an attribute cursor. Text passes byte for byte; names
// compare exactly. Nothing in the document's pool is freed before the object is destroyed, so
// node pointers stay valid even after their nodes are unlinked.
class XML_PARSER {
public:
    XML_PARSER();
    XML_PARSER(const XML_PARSER&) = delete;
    XML_PARSER& operator=(const XML_PARSER&) = delete;
    virtual ~XML_PARSER();

    // Reads and parses a whole regular file of at most kXmlMaxFileSize bytes; false when it cannot
    // be read (the reason then in readStatus when one is given) or is not well-formed.
    bool LoadFile(const std::string& path, FileStatus* readStatus = nullptr);
    // Parses a zero-terminated text; false for a null text or a zero length (document untouched).
    bool ParseText(const char* text, std::size_t length);
    // Parses the string up to its first zero character. Besides what the parser refuses, a
    // processing instruction whose target runs straight into its text ("<?p>x?>") is refused:
    // the parse would cut its text.
    bool Parse(const std::string& text);

    // Cursor := first top-level element; without one the cursor becomes the document and the result is null.
    XmlNode* GotoRoot();
    // Cursor := its parent (the document for top-level nodes, null for the document).
    bool GotoParent();
    // Cursor := first child of that name (any node kind).
    bool GotoChild(const std::string& name);
    // Cursor := next following sibling of that name.
    bool GotoNextSibling(const std::string& name);
    // Node of a "/"-separated path of names from the top level; the cursor is not touched.
    XmlNode* FindNodeByPath(const std::string& path) const;
    bool SelectNodeByPath(const std::string& path);
    // True when tag equals "<" + cursor name + ">".
    bool IsCurrentTag(const std::string& tag) const;
    // Value of the cursor element; empty for other nodes or no cursor.
    std::string GetCurrentText() const;
    bool SelectAttribute(const std::string& name);
    std::string GetCurrentAttributeValue() const;

    // Appends an element as the cursor's last child and moves the cursor to it.
    bool AppendChildElement(const std::string& name);
    // Replaces the value of the cursor's first attribute of that name, or appends the attribute.
    bool SetAttribute(const std::string& name, const std::string& value);
    // Sets an attribute of the XML declaration, creating it when the document is empty.
    bool SetDeclarationAttribute(const std::string& nodeName, const std::string& name, const std::string& value);
    // Unlinks the cursor node; the cursor moves to its next sibling.
    bool RemoveCurrentNode();
    // Unlinks the cursor's first child of that name; the cursor stays.
    bool RemoveChildNamed(const std::string& name);
    bool RemoveAllChildrenNamed(const std::string& name);
    // Unlinks the node of the path; the cursor is not moved.
    bool RemoveNodeByPath(const std::string& path);
    // Unlinks every top-level node and the document's attributes; the cursors are not moved.
    void UnlinkAll();

    // Prints the document with tab indentation; false (output unchanged) on failure.
    bool SaveToString(std::string* output) const;

    XmlDocument& Document() { return *m_document; }
    const XmlDocument& Document() const { return *m_document; }
    XmlNode* GetCursor() const { return m_cursor; }
    void SetCursor(XmlNode* node) { m_cursor = node; }
    XmlAttribute* GetAttributeCursor() const { return m_attributeCursor; }

protected:
    // Called for every node after a successful parse, in document order, with the cursor on it.
    virtual void OnNode() {}

    XmlNode* m_cursor = nullptr;                // may point at any node kind, also the document
    XmlAttribute* m_attributeCursor = nullptr;  // the attribute last selected

private:
    bool ParseOwnCopy(const char* text, std::size_t size);
    void VisitAllNodes();
    XmlNode* CursorOrRoot();
    const char* PoolCopy(const std::string& text);

    // The document holds its first pool block inline (64 KiB), so it lives on the heap.
    std::unique_ptr<XmlDocument> m_document;
};

// True when the text nests elements deeper than the limit (comments, sections and quoted
// attribute values are skipped as the parser does).
bool XmlNestsDeeperThan(const char* text, std::size_t size, int limit);

}  // namespace arvo
