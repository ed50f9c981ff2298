// src/util/XXMLFile.cpp
#include "util/XXMLFile.h"

#include <algorithm>
#include <cstdlib>

namespace arvo {

namespace {

constexpr std::string_view kRootName = "?root?";

struct PredefinedEntity {
    const char* entity;
    char character;
};

constexpr PredefinedEntity kPredefinedEntities[] = {
    {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'},
};

// Plain ASCII tests: the result must not depend on the process's locale.
bool IsAsciiLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsAsciiDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

bool IsAsciiHexDigit(unsigned char c)
{
    return IsAsciiDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

char ToAsciiLower(unsigned char c)
{
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

bool IsNameStart(unsigned char c)
{
    return IsAsciiLetter(c) || c == '_' || c == ':';
}

bool IsNameCharacter(unsigned char c)
{
    return IsNameStart(c) || IsAsciiDigit(c) || c == '.' || c == '-';
}

// ASCII subset of the XML name rule; the writers only ever use ASCII names.
bool IsXmlName(std::string_view name)
{
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name.front()))) {
        return false;
    }
    return std::all_of(name.begin() + 1, name.end(),
                       [](char c) { return IsNameCharacter(static_cast<unsigned char>(c)); });
}

bool IsXmlCharacterCode(unsigned long code)
{
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length of a valid UTF-8 sequence of an XML character starting at `pos`; 0 when the bytes
// there are no such sequence (a byte of 8-bit text, a surrogate, an overlong form, U+FFFE/F).
size_t Utf8SequenceLength(std::string_view text, size_t pos)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    unsigned long code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (pos + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return 0;
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    const unsigned long minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    return code >= minimum && IsXmlCharacterCode(code) ? length : 0;
}

void AppendCharacterReference(std::string& out, unsigned long code)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[code & 0xF]);
        code >>= 4;
    } while (code != 0);
    out += "&#x";
    out += digits;
    out += ';';
}

// The code of "&#65;" or "&#x41;"; false when the text is no character reference.
bool ParseCharacterReference(const std::string& entity, unsigned long& code)
{
    if (entity.size() < 4 || entity.compare(0, 2, "&#") != 0 || entity.back() != ';') {
        return false;
    }
    const bool hex = entity[2] == 'x';
    const std::string digits = entity.substr(hex ? 3 : 2, entity.size() - (hex ? 4 : 3));
    if (digits.empty() || digits.size() > 8) {
        return false;
    }
    const auto isDigit = [hex](char c) {
        return hex ? IsAsciiHexDigit(static_cast<unsigned char>(c)) : IsAsciiDigit(static_cast<unsigned char>(c));
    };
    if (!std::all_of(digits.begin(), digits.end(), isDigit)) {
        return false;
    }
    code = std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10);
    return true;
}

}  // namespace

CXXMLFile::CElementPart::CElementPart(Kind kind, std::string name) : m_name(std::move(name)), m_kind(kind)
{}

CXXMLFile::CElementPart::~CElementPart() = default;

CXXMLFile::CElement::CElement(std::string name) : CElementPart(kElement, std::move(name))
{}

CXXMLFile::CElement::~CElement() = default;

void CXXMLFile::CElement::SetAttribute(const std::string& name, std::string value)
{
    m_attributes.insert_or_assign(name, std::move(value));
}

const std::string* CXXMLFile::CElement::FindAttribute(const std::string& name) const
{
    const auto found = m_attributes.find(name);
    return found == m_attributes.end() ? nullptr : &found->second;
}

CXXMLFile::CXXMLFile()
{
    Clear();
    InitEntities();
}

CXXMLFile::~CXXMLFile() = default;

void CXXMLFile::Clear()
{
    m_errors.clear();
    m_entities.clear();
    m_emptyTags.clear();
    m_root = std::make_unique<CElement>(std::string(kRootName));
}

void CXXMLFile::InitEntities()
{
    // The blank is not among them: it needs no escaping, and "&nbsp;" is no XML entity.
    m_entities.clear();
    for (const PredefinedEntity& entry : kPredefinedEntities) {
        m_entities[entry.entity] = std::string(1, entry.character);
    }
    m_emptyTags = {"br"};
}

CXXMLFile::CElementPart* CXXMLFile::GetRoot()
{
    if (!m_root) {
        m_root = std::make_unique<CElement>(std::string(kRootName));
    }
    return m_root.get();
}

CXXMLFile::CElement* CXXMLFile::GetRootElement()
{
    CElementPart* root = GetRoot();
    return root->GetKind() == CElementPart::kElement ? static_cast<CElement*>(root) : nullptr;
}

CXXMLFile::CElement* CXXMLFile::AddElement(CElementPart* parent)
{
    if (parent == nullptr || parent->GetKind() != CElementPart::kElement) {
        return nullptr;
    }
    auto& children = static_cast<CElement*>(parent)->m_children;
    children.push_back(std::make_unique<CElement>());
    return static_cast<CElement*>(children.back().get());
}

CXXMLFile::CElementPart* CXXMLFile::AddText(CElementPart* parent, std::string text)
{
    if (parent == nullptr || parent->GetKind() != CElementPart::kElement) {
        return nullptr;
    }
    auto& children = static_cast<CElement*>(parent)->m_children;
    children.push_back(std::make_unique<CElementPart>(CElementPart::kText, std::move(text)));
    return children.back().get();
}

CXXMLFile::CElementPart* CXXMLFile::AddComment(CElementPart* parent, std::string text)
{
    if (parent == nullptr || parent->GetKind() != CElementPart::kElement) {
        return nullptr;
    }
    auto& children = static_cast<CElement*>(parent)->m_children;
    children.push_back(std::make_unique<CElementPart>(CElementPart::kComment, std::move(text)));
    return children.back().get();
}

bool CXXMLFile::RemoveChild(CElementPart* element, CElementPart* child)
{
    if (element == nullptr || child == nullptr || element->GetKind() != CElementPart::kElement) {
        return false;
    }
    auto& children = static_cast<CElement*>(element)->m_children;
    const auto found =
        std::find_if(children.begin(), children.end(), [child](const auto& owned) { return owned.get() == child; });
    if (found == children.end()) {
        return false;
    }
    children.erase(found);
    return true;
}

bool CXXMLFile::AddEntity(const std::string& entity, const std::string& characters)
{
    // Anything else would either need a document type or leave the output ill-formed.
    bool accepted = false;
    for (const PredefinedEntity& entry : kPredefinedEntities) {
        if (entity == entry.entity) {
            accepted = characters == std::string(1, entry.character);
        }
    }
    unsigned long code = 0;
    if (!accepted && ParseCharacterReference(entity, code)) {
        accepted = characters.size() == 1 && IsXmlCharacterCode(code) &&
                   code == static_cast<unsigned char>(characters.front());
    }
    if (accepted) {
        m_entities[entity] = characters;
    }
    return accepted;
}

void CXXMLFile::EscapeText(std::string& text) const
{
    std::string escaped;
    AppendEscaped(escaped, text, false);
    text = std::move(escaped);
}

void CXXMLFile::AppendEscaped(std::string& out, std::string_view text, bool attribute) const
{
    out.reserve(out.size() + text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        const auto entity = std::find_if(m_entities.begin(), m_entities.end(), [&](const auto& entry) {
            return text.compare(pos, entry.second.size(), entry.second) == 0;
        });
        if (entity != m_entities.end()) {
            out += entity->first;
            pos += entity->second.size();
            continue;
        }
        if (c >= 0x80) {
            // Valid UTF-8 passes; a byte of 8-bit text is taken as Latin-1 and referenced.
            const size_t length = Utf8SequenceLength(text, pos);
            if (length != 0) {
                out.append(text.substr(pos, length));
                pos += length;
            } else {
                AppendCharacterReference(out, c);
                ++pos;
            }
            continue;
        }
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            AppendCharacterReference(out, 0xFFFD);  // XML 1.0 cannot carry these at all
        } else if (attribute && c < 0x20) {
            AppendCharacterReference(out, c);  // a parser would fold a raw one into a blank
        } else {
            out += static_cast<char>(c);
        }
        ++pos;
    }
}

bool CXXMLFile::Fail(std::string message)
{
    m_errors.push_back(std::move(message));
    return false;
}

bool CXXMLFile::WriteToString(std::string* text)
{
    m_errors.clear();
    if (text == nullptr) {
        return false;
    }
    if (!m_root) {
        return Fail("Error: NULL tree.");
    }
    if (m_root->GetKind() != CElementPart::kElement) {
        return Fail("Error: tree root is not an Element.");
    }
    if (m_root->GetName() != kRootName) {
        return Fail("Error: tree root is not named ?root?");
    }
    std::string written;
    for (const auto& child : static_cast<const CElement&>(*m_root).m_children) {
        if (!WriteElement(*child, written, 0, false)) {
            return false;
        }
    }
    *text = std::move(written);
    return true;
}

void CXXMLFile::AppendLineStart(std::string& text, int depth)
{
    if (!text.empty()) {
        text += '\n';
    }
    text.append(static_cast<size_t>(depth), ' ');
}

bool CXXMLFile::WriteElement(const CElementPart& part, std::string& text, int depth, bool inlineChild)
{
    switch (part.GetKind()) {
    case CElementPart::kElement:
        return WriteElementNode(static_cast<const CElement&>(part), text, depth);
    case CElementPart::kText: {
        // Whitespace alone is layout, not content.
        const std::string& content = part.GetName();
        const bool blankOnly = std::all_of(content.begin(), content.end(),
                                           [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
        if (blankOnly) {
            return true;
        }
        if (!inlineChild) {
            AppendLineStart(text, depth);
        }
        AppendEscaped(text, content, false);
        return true;
    }
    case CElementPart::kComment: {
        const std::string& content = part.GetName();
        if (content.find("--") != std::string::npos || (!content.empty() && content.back() == '-')) {
            return Fail("Error: comment holds \"--\" or ends with \"-\".");
        }
        AppendLineStart(text, depth);
        text += "<!--";
        text += content;
        text += "-->";
        return true;
    }
    }
    return Fail("Error: unknown part in tree.");
}

bool CXXMLFile::WriteElementNode(const CElement& element, std::string& text, int depth)
{
    const std::string& name = element.GetName();
    if (!IsXmlName(name)) {
        return Fail("Error: element name \"" + name + "\" is not an XML name.");
    }
    AppendLineStart(text, depth);
    text += '<';
    text += name;
    for (const auto& [attributeName, value] : element.m_attributes) {
        if (!IsXmlName(attributeName)) {
            return Fail("Error: attribute name \"" + attributeName + "\" is not an XML name.");
        }
        text += ' ';
        text += attributeName;
        text += "=\"";
        AppendEscaped(text, value, true);
        text += '"';
    }
    const auto& children = element.m_children;
    if (children.empty()) {
        std::string lowerName = name;
        std::transform(lowerName.begin(), lowerName.end(), lowerName.begin(),
                       [](unsigned char c) { return ToAsciiLower(c); });
        if (m_emptyTags.count(lowerName) != 0) {
            text += "></" + name + ">";
        } else {
            text += "/>";
        }
        return true;
    }
    text += '>';
    const bool single = children.size() == 1;
    for (const auto& child : children) {
        if (!WriteElement(*child, text, depth + 1, single)) {
            return false;
        }
    }
    if (!single) {
        AppendLineStart(text, depth);
    }
    text += "</" + name + ">";
    return true;
}

}  // namespace arvo
