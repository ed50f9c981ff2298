// src/util/XmlParser.cpp
#include "util/XmlParser.h"

#include <rapidxml/rapidxml_print.hpp>

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

namespace arvo {

namespace {

// parse_full plus parse_no_data_nodes: declaration, comments, DOCTYPE and processing instructions
// become nodes, closing tags are checked, character data stays in the element values.
constexpr int kParseFlags = rapidxml::parse_full | rapidxml::parse_no_data_nodes;

// A cheap lexer that follows the parser's own reading of tags, so that it sees every level the
// parser would recurse into. Wherever the text stops looking like what the parser accepts, the
// parser fails at that point too, so the scan may give up and report "too deep" safely.
class NestingScanner {
public:
    NestingScanner(const char* text, std::size_t size) : m_text(text), m_end(text + size) {}

    bool DeeperThan(int limit)
    {
        m_position = m_text;
        int depth = 0;
        while (m_position < m_end) {
            if (*m_position != '<') {
                ++m_position;
                continue;
            }
            switch (ReadMarkup()) {
            case Markup::Open:
                if (++depth > limit) {
                    return true;
                }
                break;
            case Markup::Close:
                depth = std::max(depth - 1, 0);
                break;
            case Markup::Other:
                break;
            case Markup::Malformed:
                return true;
            }
        }
        return false;
    }

private:
    enum class Markup { Open, Close, Other, Malformed };

    static bool IsWhitespace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    static bool IsNameChar(char c) { return c != '\0' && !IsWhitespace(c) && c != '/' && c != '>' && c != '?'; }
    static bool IsAttributeNameChar(char c) { return IsNameChar(c) && c != '<' && c != '=' && c != '!'; }

    bool StartsWith(const char* prefix) const
    {
        const std::size_t length = std::strlen(prefix);
        return static_cast<std::size_t>(m_end - m_position) >= length && std::memcmp(m_position, prefix, length) == 0;
    }

    // Moves behind the terminator; false when the text ends first.
    bool SkipPast(const char* terminator)
    {
        const char* found = std::search(m_position, m_end, terminator, terminator + std::strlen(terminator));
        if (found == m_end) {
            m_position = m_end;
            return false;
        }
        m_position = found + std::strlen(terminator);
        return true;
    }

    void SkipWhitespace()
    {
        while (m_position < m_end && IsWhitespace(*m_position)) {
            ++m_position;
        }
    }

    bool SkipDoctype()
    {
        int brackets = 0;
        for (; m_position < m_end; ++m_position) {
            if (*m_position == '[') {
                ++brackets;
            } else if (*m_position == ']' && brackets > 0) {
                --brackets;
            } else if (*m_position == '>' && brackets == 0) {
                ++m_position;
                return true;
            }
        }
        return false;
    }

    Markup ReadMarkup()
    {
        if (StartsWith("<!--")) {
            return SkipPast("-->") ? Markup::Other : Markup::Malformed;
        }
        if (StartsWith("<![CDATA[")) {
            return SkipPast("]]>") ? Markup::Other : Markup::Malformed;
        }
        if (StartsWith("<!DOCTYPE") && m_end - m_position > 9 && IsWhitespace(m_position[9])) {
            return SkipDoctype() ? Markup::Other : Markup::Malformed;
        }
        if (StartsWith("<!")) {
            return SkipPast(">") ? Markup::Other : Markup::Malformed;
        }
        if (StartsWith("<?")) {
            return SkipPast("?>") ? Markup::Other : Markup::Malformed;
        }
        if (StartsWith("</")) {
            return SkipPast(">") ? Markup::Close : Markup::Malformed;
        }
        return ReadStartTag();
    }

    Markup ReadStartTag()
    {
        ++m_position;
        const char* name = m_position;
        while (m_position < m_end && IsNameChar(*m_position)) {
            ++m_position;
        }
        if (m_position == name) {
            return Markup::Malformed;
        }
        while (true) {
            SkipWhitespace();
            if (m_position >= m_end) {
                return Markup::Malformed;
            }
            if (*m_position == '>') {
                ++m_position;
                return Markup::Open;
            }
            if (*m_position == '/') {
                return StartsWith("/>") ? (m_position += 2, Markup::Other) : Markup::Malformed;
            }
            if (!SkipAttribute()) {
                return Markup::Malformed;
            }
        }
    }

    bool SkipAttribute()
    {
        const char* name = m_position;
        while (m_position < m_end && IsAttributeNameChar(*m_position)) {
            ++m_position;
        }
        if (m_position == name) {
            return false;
        }
        SkipWhitespace();
        if (m_position >= m_end || *m_position != '=') {
            return false;
        }
        ++m_position;
        SkipWhitespace();
        if (m_position >= m_end || (*m_position != '"' && *m_position != '\'')) {
            return false;
        }
        const char quote[2] = {*m_position++, '\0'};
        return SkipPast(quote);
    }

    const char* m_text;
    const char* m_end;
    const char* m_position = nullptr;
};

bool HasParent(const XmlNode* node)
{
    return node != nullptr && node->parent() != nullptr;
}

// rapidxml forbids asking a node without parent for its siblings; such a node has none.
XmlNode* SiblingAfter(XmlNode* node)
{
    return HasParent(node) ? node->next_sibling() : nullptr;
}

XmlNode* SiblingAfter(XmlNode* node, const std::string& name)
{
    return HasParent(node) ? node->next_sibling(name.c_str(), name.size()) : nullptr;
}

// Hands every node of the document to the visit in document order, without a stack per nesting
// level; stops at the first node the visit answers false for, and answers false then.
template <class Visit>
bool VisitEveryNode(XmlDocument& document, Visit visit)
{
    XmlNode* node = document.first_node();
    while (node != nullptr) {
        if (!visit(node)) {
            return false;
        }
        XmlNode* next = node->type() == rapidxml::node_element ? node->first_node() : nullptr;
        while (next == nullptr && node != nullptr) {
            next = SiblingAfter(node);
            if (next == nullptr) {
                node = node->parent();
                if (node == &document) {
                    node = nullptr;
                }
            }
        }
        node = next;
    }
    return true;
}

// rapidxml ends a processing instruction's target with a zero written over the character behind
// it. A target that runs straight into the instruction's text ("<?name>text?>", which XML does not
// allow) loses that text's first character to the zero, and the document would print cut short
// there.
bool IsCutInstruction(const XmlNode* node)
{
    return node->type() == rapidxml::node_pi && node->value_size() > 0 && node->value()[0] == '\0';
}

XmlNode* FirstChildNamed(XmlNode* node, const std::string& name)
{
    // rapidxml measures a zero size itself, so an empty name finds the first nameless node.
    return node->first_node(name.c_str(), name.size());
}

// Files written on Windows carry CR LF; reading them in text mode there gives LF alone.
std::string WithoutCarriageReturnsBeforeLineFeeds(const std::string& content)
{
    std::string result;
    result.reserve(content.size());
    for (std::size_t index = 0; index < content.size(); ++index) {
        if (content[index] != '\r' || index + 1 >= content.size() || content[index + 1] != '\n') {
            result += content[index];
        }
    }
    return result;
}

std::vector<std::string> SplitPath(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(path);
    while (std::getline(stream, part, '/')) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

}  // namespace

bool XmlNestsDeeperThan(const char* text, std::size_t size, int limit)
{
    return NestingScanner(text, size).DeeperThan(limit);
}

XML_PARSER::XML_PARSER() : m_document(std::make_unique<XmlDocument>())
{}

XML_PARSER::~XML_PARSER()
{
    UnlinkAll();
}

void XML_PARSER::UnlinkAll()
{
    m_document->remove_all_nodes();
    m_document->remove_all_attributes();
}

bool XML_PARSER::LoadFile(const std::string& path, FileStatus* readStatus)
{
    UnlinkAll();
    std::string content;
    const FileStatus status = CRegularFile::Read(path, kXmlMaxFileSize, content);
    if (readStatus != nullptr) {
        *readStatus = status;
    }
    return status == FileStatus::Ok && Parse(WithoutCarriageReturnsBeforeLineFeeds(content));
}

bool XML_PARSER::ParseText(const char* text, std::size_t length)
{
    if (text == nullptr || length == 0) {
        return false;
    }
    return ParseOwnCopy(text, std::strlen(text));
}

bool XML_PARSER::Parse(const std::string& text)
{
    return ParseOwnCopy(text.c_str(), std::strlen(text.c_str()));
}

bool XML_PARSER::ParseOwnCopy(const char* text, std::size_t size)
{
    if (XmlNestsDeeperThan(text, size, kXmlMaxNestingDepth)) {
        UnlinkAll();
        return false;
    }
    char* copy = m_document->allocate_string(text, size + 1);
    try {
        m_document->parse<kParseFlags>(copy);
    } catch (const rapidxml::parse_error&) {
        return false;
    }
    if (!VisitEveryNode(*m_document, [](const XmlNode* node) { return !IsCutInstruction(node); })) {
        UnlinkAll();
        return false;
    }
    VisitAllNodes();
    m_cursor = m_document->first_node();
    return true;
}

void XML_PARSER::VisitAllNodes()
{
    VisitEveryNode(*m_document, [this](XmlNode* node) {
        m_cursor = node;
        OnNode();
        return true;
    });
}

XmlNode* XML_PARSER::GotoRoot()
{
    for (XmlNode* node = m_document->first_node(); node != nullptr; node = node->next_sibling()) {
        if (node->type() == rapidxml::node_element) {
            m_cursor = node;
            return node;
        }
    }
    m_cursor = m_document.get();
    return nullptr;
}

XmlNode* XML_PARSER::CursorOrRoot()
{
    if (m_cursor == nullptr) {
        GotoRoot();
    }
    return m_cursor;
}

bool XML_PARSER::GotoParent()
{
    if (m_cursor == nullptr) {
        GotoRoot();
    } else {
        m_cursor = m_cursor->parent();
    }
    return true;
}

bool XML_PARSER::GotoChild(const std::string& name)
{
    XmlNode* child = FirstChildNamed(CursorOrRoot(), name);
    if (child == nullptr) {
        return false;
    }
    m_cursor = child;
    return true;
}

bool XML_PARSER::GotoNextSibling(const std::string& name)
{
    XmlNode* sibling = SiblingAfter(CursorOrRoot(), name);
    if (sibling == nullptr) {
        return false;
    }
    m_cursor = sibling;
    return true;
}

XmlNode* XML_PARSER::FindNodeByPath(const std::string& path) const
{
    const std::vector<std::string> parts = SplitPath(path);
    XmlNode* node = parts.empty() ? nullptr : m_document.get();
    for (const std::string& part : parts) {
        node = FirstChildNamed(node, part);
        if (node == nullptr) {
            return nullptr;
        }
    }
    return node;
}

bool XML_PARSER::SelectNodeByPath(const std::string& path)
{
    XmlNode* node = FindNodeByPath(path);
    if (node == nullptr) {
        return false;
    }
    m_cursor = node;
    return true;
}

bool XML_PARSER::IsCurrentTag(const std::string& tag) const
{
    if (m_cursor == nullptr) {
        return tag.empty();
    }
    const std::string_view name(m_cursor->name(), m_cursor->name_size());
    return tag.size() == name.size() + 2 && tag.front() == '<' && tag.back() == '>' &&
           tag.compare(1, name.size(), name) == 0;
}

std::string XML_PARSER::GetCurrentText() const
{
    if (m_cursor == nullptr || m_cursor->type() != rapidxml::node_element) {
        return std::string();
    }
    return std::string(m_cursor->value(), m_cursor->value_size());
}

bool XML_PARSER::SelectAttribute(const std::string& name)
{
    if (m_cursor == nullptr) {
        return false;
    }
    m_attributeCursor = m_cursor->first_attribute(name.c_str(), name.size());
    return m_attributeCursor != nullptr;
}

std::string XML_PARSER::GetCurrentAttributeValue() const
{
    if (m_attributeCursor == nullptr) {
        return std::string();
    }
    return std::string(m_attributeCursor->value(), m_attributeCursor->value_size());
}

const char* XML_PARSER::PoolCopy(const std::string& text)
{
    return m_document->allocate_string(text.c_str(), text.size() + 1);
}

bool XML_PARSER::AppendChildElement(const std::string& name)
{
    XmlNode* parent = CursorOrRoot();
    XmlNode* element = m_document->allocate_node(rapidxml::node_element, PoolCopy(name), nullptr, name.size());
    parent->append_node(element);
    m_cursor = element;
    return true;
}

bool XML_PARSER::SetAttribute(const std::string& name, const std::string& value)
{
    XmlNode* target = CursorOrRoot();
    XmlAttribute* attribute = target->first_attribute(name.c_str(), name.size());
    if (attribute != nullptr) {
        attribute->value(PoolCopy(value), value.size());
        return true;
    }
    target->append_attribute(
        m_document->allocate_attribute(PoolCopy(name), PoolCopy(value), name.size(), value.size()));
    return true;
}

bool XML_PARSER::SetDeclarationAttribute(const std::string& /*nodeName*/, const std::string& name,
                                         const std::string& value)
{
    try {
        XmlNode* first = m_document->first_node();
        if (first == nullptr) {
            XmlNode* declaration = m_document->allocate_node(rapidxml::node_declaration);
            declaration->append_attribute(
                m_document->allocate_attribute(PoolCopy(name), PoolCopy(value), name.size(), value.size()));
            m_document->prepend_node(declaration);
            return true;
        }
        XmlNode* saved = m_cursor;
        m_cursor = first;
        SetAttribute(name, value);
        m_cursor = saved;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool XML_PARSER::RemoveCurrentNode()
{
    if (!HasParent(m_cursor)) {
        return false;
    }
    XmlNode* removed = m_cursor;
    m_cursor = removed->next_sibling();
    removed->parent()->remove_node(removed);
    return true;
}

bool XML_PARSER::RemoveChildNamed(const std::string& name)
{
    if (m_cursor == nullptr) {
        return false;
    }
    XmlNode* child = FirstChildNamed(m_cursor, name);
    if (child == nullptr) {
        return false;
    }
    m_cursor->remove_node(child);
    return true;
}

bool XML_PARSER::RemoveAllChildrenNamed(const std::string& name)
{
    while (RemoveChildNamed(name)) {
    }
    return true;
}

bool XML_PARSER::RemoveNodeByPath(const std::string& path)
{
    XmlNode* node = FindNodeByPath(path);
    if (!HasParent(node)) {
        return false;
    }
    node->parent()->remove_node(node);
    return true;
}

bool XML_PARSER::SaveToString(std::string* output) const
{
    if (output == nullptr) {
        return false;
    }
    try {
        std::string printed;
        rapidxml::print(std::back_inserter(printed), *m_document, 0);
        // A zero byte (a "&#0;" the parser turned into one) would cut the text short: refused,
        // rather than printed in part.
        if (printed.find('\0') != std::string::npos) {
            return false;
        }
        *output = std::move(printed);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace arvo
