// src/paramfiles/XdcElements.h
#pragma once

// Element steps the XDC file's sections and object list share: children and siblings by exact
// name (elements only), texts and attributes, numbers as the file's attributes write them.

#include "util/XmlParser.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <strings.h>

namespace arvo::xdc {

// Elements are known by their local names: a file may put the CiA 311 namespace on a prefix
// ("co:CANopenObject") as well as make it the default one.
inline std::string_view LocalName(std::string_view name)
{
    const size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

inline std::string_view LocalName(const XmlNode* node)
{
    return LocalName(std::string_view(node->name(), node->name_size()));
}

// The prefix with its colon ("co:"), empty for an element without one.
inline std::string PrefixOf(const XmlNode* node)
{
    const std::string_view name(node->name(), node->name_size());
    return std::string(name.substr(0, name.size() - LocalName(name).size()));
}

inline bool IsElementNamed(const XmlNode* node, const char* name)
{
    return node->type() == rapidxml::node_element && LocalName(node) == name;
}

// The first child element of that name; none for no parent.
inline XmlNode* Child(XmlNode* parent, const char* name)
{
    for (XmlNode* node = parent != nullptr ? parent->first_node() : nullptr; node != nullptr;
         node = node->next_sibling()) {
        if (IsElementNamed(node, name))
            return node;
    }
    return nullptr;
}

inline XmlNode* NextSibling(XmlNode* node, const char* name)
{
    for (XmlNode* next = node->next_sibling(); next != nullptr; next = next->next_sibling()) {
        if (IsElementNamed(next, name))
            return next;
    }
    return nullptr;
}

// The element at the end of a path of child names, none when one is missing.
inline XmlNode* Descend(XmlNode* node, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        node = Child(node, name);
    return node;
}

inline std::string TextOf(const XmlNode* element)
{
    return element != nullptr ? std::string(element->value(), element->value_size()) : std::string();
}

// The text without the blanks and line breaks a pretty-printing tool puts around it.
inline std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return std::string_view();
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

inline std::string TrimmedTextOf(const XmlNode* element)
{
    return std::string(Trimmed(TextOf(element)));
}

// The local part of the element's schema-instance type ("xsi:type", whatever the prefix), the
// prefix of the value taken off too; empty when it has none.
inline std::string SchemaTypeOf(const XmlNode* element)
{
    for (XmlAttribute* attribute = element != nullptr ? element->first_attribute() : nullptr; attribute != nullptr;
         attribute = attribute->next_attribute()) {
        const std::string_view name(attribute->name(), attribute->name_size());
        if (name.find(':') != std::string_view::npos && LocalName(name) == "type" && name.rfind("xmlns:", 0) != 0)
            return std::string(LocalName(std::string_view(attribute->value(), attribute->value_size())));
    }
    return std::string();
}

// An attribute's text; false, value unchanged, when the element or the attribute is missing.
inline bool AttributeText(XmlNode* element, const char* name, std::string* value)
{
    XmlAttribute* attribute = element != nullptr ? element->first_attribute(name) : nullptr;
    if (attribute == nullptr)
        return false;
    value->assign(attribute->value(), attribute->value_size());
    return true;
}

inline bool EqualsIgnoringCase(const std::string& text, const char* other)
{
    return ::strcasecmp(text.c_str(), other) == 0;
}

// A text a file gives, in quotes for a report: a long one cut, so that a reason stays readable.
inline std::string QuotedText(const std::string& text)
{
    constexpr size_t k_Shown = 64;
    return "\"" + (text.size() <= k_Shown ? text : text.substr(0, k_Shown) + "...") + "\"";
}

inline std::string FormatUnsigned(const char* format, unsigned value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace arvo::xdc
