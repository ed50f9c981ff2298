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

// The first child element of that name; none for no parent.
inline XmlNode* Child(XmlNode* parent, const char* name)
{
    for (XmlNode* node = parent != nullptr ? parent->first_node(name) : nullptr; node != nullptr;
         node = node->next_sibling(name)) {
        if (node->type() == rapidxml::node_element)
            return node;
    }
    return nullptr;
}

inline XmlNode* NextSibling(XmlNode* node, const char* name)
{
    for (XmlNode* next = node->next_sibling(name); next != nullptr; next = next->next_sibling(name)) {
        if (next->type() == rapidxml::node_element)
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

inline bool IsNamed(const XmlNode* node, std::string_view name)
{
    return node != nullptr && std::string_view(node->name(), node->name_size()) == name;
}

inline std::string TextOf(const XmlNode* element)
{
    return element != nullptr ? std::string(element->value(), element->value_size()) : std::string();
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

inline std::string FormatUnsigned(const char* format, unsigned value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace arvo::xdc
