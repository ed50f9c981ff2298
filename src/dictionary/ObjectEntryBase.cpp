// src/dictionary/ObjectEntryBase.cpp
#include "dictionary/ObjectEntryBase.h"

#include "description/ParameterDataType.h"
#include "dictionary/ObjectFilter.h"
#include "platform/Archive.h"
#include "util/QorDataConversion.h"
#include "util/XmlParser.h"

#include <cstdarg>
#include <cstdio>

namespace arvo {

// Implements the part shared by object dictionary entries: index, name, object type, user levels,
// the visibility test, and moving these fields to and from an archive or XML. Serialize branches
// into StoreBase and LoadBase, which must agree on field order, and ReadBaseXml passes attribute
// texts through the same setters other callers use. The free functions serve entry code in
// general. FormatEntryText prints into 128 bytes first and, when vsnprintf reports a longer text,
// prints again into a string of the reported length; the argument list is restarted because the
// first pass consumed it.
std::string FormatEntryText(const char* format, ...)
{
    char buffer[128];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    va_end(arguments);
    if (length < 0) {
        return {};
    }
    if (static_cast<size_t>(length) < sizeof(buffer)) {
        return std::string(buffer, static_cast<size_t>(length));
    }
    std::string text(static_cast<size_t>(length) + 1, '\0');
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    text.resize(static_cast<size_t>(length));
    return text;
}

void CheckObjectEntrySchema(int32_t schema, const std::string& description)
{
    if (schema != kObjectEntrySchema) {
        throw CArchiveException(CArchiveException::Cause::BadSchema, description);
    }
}

bool ReadXmlAttribute(XML_PARSER& document, const std::string& name, std::string& value)
{
    // The cursor may be unset or stand on a node that is not an element; both answer false, and
    // value keeps its former content whenever false is returned.
    XmlNode* element = document.GetCursor();
    if (element == nullptr || element->type() != rapidxml::node_element) {
        return false;
    }
    const XmlAttribute* attribute = element->first_attribute(name.c_str(), name.size());
    if (attribute == nullptr) {
        return false;
    }
    // Copied by its explicit length, so the text need not end in a null character.
    value.assign(attribute->value(), attribute->value_size());
    return true;
}

bool CObjectEntryBase::HasUserLevel(const std::string& name) const
{
    return m_userLevels.find(name) != std::string::npos;
}

bool CObjectEntryBase::SetObjectFilter(const CObjectFilter* filter)
{
    m_filter = filter;
    return true;
}

bool CObjectEntryBase::GetIndexText(std::string& text) const
{
    // At least four upper-case digits: index 5 gives "0x0005", 4120 gives "0x1018".
    text = FormatEntryText("0x%.4X", m_index);
    return true;
}

CObjectEntry* CObjectEntryBase::FindEntry(uint16_t /*index*/, uint16_t /*subIndex*/)
{
    return nullptr;
}

bool CObjectEntryBase::IsVisible() const
{
    // The null test must come first, since both following tests go through the pointer.
    return m_filter != nullptr && m_filter->PassesName(m_parameterName) && m_filter->IsIndexAllowed(m_index);
}

void CObjectEntryBase::CopyBase(const CObjectEntryBase& other)
{
    if (&other == this) {
        return;
    }
    m_filter = other.m_filter;
    m_index = other.m_index;
    m_parameterName = other.m_parameterName;
    m_objectType = other.m_objectType;
    m_userLevels = other.m_userLevels;
}

bool CObjectEntryBase::Reset()
{
    // The filter pointer and the class name survive a reset, so the entry keeps its dictionary's
    // filter and its kind when LoadBase refills it.
    m_index = 0;
    m_objectType = 0;
    m_parameterName.clear();
    m_userLevels.clear();
    return true;
}

bool CObjectEntryBase::WriteXml(XML_PARSER* /*document*/) const
{
    return false;
}

bool CObjectEntryBase::IsClass(std::string_view className) const
{
    return EqualsClassName(m_className, className);
}

bool CObjectEntryBase::SetParameterName(const std::string& name)
{
    m_parameterName = name;
    return true;
}

bool CObjectEntryBase::SetIndexText(const std::string& text)
{
    CQorDataConversion conversion;
    if (!conversion.HexStringToUInt16(text, &m_index)) {
        m_index = 0;
        return false;
    }
    return true;
}

bool CObjectEntryBase::SetObjectTypeText(const std::string& text)
{
    CQorDataConversion conversion;
    if (!conversion.DecStringToUInt8(text, &m_objectType)) {
        m_objectType = 0;
        return false;
    }
    return true;
}

std::string CObjectEntryBase::DescribeForArchive() const
{
    return FormatEntryText("Object '%s' (Index %i)", m_parameterName.c_str(), m_index);
}

void CObjectEntryBase::Serialize(CArchive& archive)
{
    if (archive.IsStoring()) {
        StoreBase(archive);
    } else {
        LoadBase(archive);
    }
}

void CObjectEntryBase::StoreBase(CArchive& archive) const
{
    // The schema goes first so that LoadBase can reject a record before it reads a field whose
    // layout might differ.
    archive << kObjectEntrySchema << m_index << m_parameterName << m_objectType << m_userLevels;
}

void CObjectEntryBase::LoadBase(CArchive& archive)
{
    Reset();
    int32_t schema = 0;
    archive >> schema;
    CheckObjectEntrySchema(schema, DescribeForArchive());
    archive >> m_index >> m_parameterName >> m_objectType >> m_userLevels;
}

void CObjectEntryBase::ReadBaseXml(XML_PARSER& document)
{
    // An attribute that is absent leaves its field as it was, whereas a number that does not parse
    // sets the field to 0; the setters' answers are not passed on.
    std::string text;
    if (ReadXmlAttribute(document, "Index", text)) {
        SetIndexText(text);
    }
    if (ReadXmlAttribute(document, "ParameterName", text)) {
        SetParameterName(text);
    }
    if (ReadXmlAttribute(document, "ObjectType", text)) {
        SetObjectTypeText(text);
    }
}

}  // namespace arvo
