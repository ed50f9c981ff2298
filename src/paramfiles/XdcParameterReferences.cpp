// src/paramfiles/XdcParameterReferences.cpp
#include "paramfiles/XdcParameterReferences.h"

#include "dictionary/ObjectEntry.h"
#include "paramfiles/XdcElements.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace arvo {

using namespace xdc;

namespace {

// The simple type elements of a parameter or data type and the CANopen data types that carry
// them; the bit strings go as the unsigned number of their width. "REAL32" and "REAL64" are the
// CANopen names that some tools write for "REAL" and "LREAL".
struct STypeElement {
    const char* name;
    uint16_t code;
};
constexpr std::array<STypeElement, 19> k_TypeElements = {{
    {"BOOL", kObjBoolean},    {"SINT", kObjInt8},    {"INT", kObjInt16},     {"DINT", kObjInt32},
    {"LINT", kObjInt64},      {"USINT", kObjUInt8},  {"UINT", kObjUInt16},   {"UDINT", kObjUInt32},
    {"ULINT", kObjUInt64},    {"BYTE", kObjUInt8},   {"WORD", kObjUInt16},   {"DWORD", kObjUInt32},
    {"LWORD", kObjUInt64},    {"REAL", kObjFloat},   {"REAL32", kObjFloat},  {"LREAL", kObjReal64},
    {"REAL64", kObjReal64},   {"STRING", kObjString}, {"WSTRING", kObjUnicodeString},
}};

// A parameter's "access" as the object list writes it; "noAccess" has no CANopen access type, so
// it reads as "ro" that neither a scan reads nor a download writes.
struct SAccessForm {
    const char* access;
    const char* accessType;
    uint32_t objFlags;
};
constexpr std::array<SAccessForm, 7> k_AccessForms = {{
    {"const", "const", 0},
    {"read", "ro", 0},
    {"write", "wo", 0},
    {"readWrite", "rw", 0},
    {"readWriteInput", "rwr", 0},
    {"readWriteOutput", "rww", 0},
    {"noAccess", "ro", kObjFlagNotRead | kObjFlagNotWritten},
}};
// What a parameter without "access" has.
constexpr char k_DefaultAccess[] = "read";

// A type reference may name a derived type or an enumeration that names another in turn; a chain
// longer than this (a loop among them) names no type.
constexpr int k_TypeReferenceDepth = 16;

const STypeElement* TypeElementNamed(std::string_view name)
{
    for (const STypeElement& row : k_TypeElements) {
        if (name == row.name)
            return &row;
    }
    return nullptr;
}

}  // namespace

CXdcParameterReferences::CXdcParameterReferences(XmlNode* deviceProfile)
    : m_application(Descend(deviceProfile, {"ProfileBody", "ApplicationProcess"}))
{
}

void CXdcParameterReferences::IndexOnce()
{
    if (m_indexed)
        return;
    m_indexed = true;
    std::string id;
    XmlNode* parameters = Child(m_application, "parameterList");
    for (XmlNode* parameter = Child(parameters, "parameter"); parameter != nullptr;
         parameter = NextSibling(parameter, "parameter")) {
        if (!AttributeText(parameter, "uniqueID", &id))
            continue;
        const auto [at, added] = m_parameters.try_emplace(id);
        if (added)
            at->second.element = parameter;
    }
    XmlNode* types = Child(m_application, "dataTypeList");
    for (XmlNode* type = types != nullptr ? types->first_node() : nullptr; type != nullptr; type = type->next_sibling()) {
        if (type->type() == rapidxml::node_element && AttributeText(type, "uniqueID", &id))
            m_dataTypes.emplace(id, type);
    }
}

bool CXdcParameterReferences::Resolve(const std::string& uniqueID, SReferencedAttributes& attributes,
                                      std::string& reason)
{
    IndexOnce();
    const auto found = m_parameters.find(uniqueID);
    if (found == m_parameters.end()) {
        reason = "\"uniqueIDRef\" " + QuotedText(uniqueID) + " names no parameter of the device profile";
        return false;
    }
    SParameter& parameter = found->second;
    if (!parameter.read)
        ReadParameter(uniqueID, parameter);
    if (!parameter.valid) {
        reason = parameter.reason;
        return false;
    }
    attributes = parameter.attributes;
    return true;
}

void CXdcParameterReferences::ReadParameter(const std::string& uniqueID, SParameter& parameter)
{
    parameter.read = true;
    XmlNode* element = parameter.element;
    std::string access = k_DefaultAccess;
    AttributeText(element, "access", &access);
    const SAccessForm* form = nullptr;
    for (const SAccessForm& row : k_AccessForms) {
        if (access == row.access)
            form = &row;
    }
    if (form == nullptr) {
        parameter.reason = "the parameter " + QuotedText(uniqueID) + " has the access " + QuotedText(access) +
                           ", none of const, read, write, readWrite, readWriteInput, readWriteOutput, noAccess";
        return;
    }
    SReferencedAttributes& attributes = parameter.attributes;
    attributes.accessType = form->accessType;
    attributes.objFlags = form->objFlags;
    if (!TypeOf(element, attributes.dataType, parameter.reason)) {
        parameter.reason = "the parameter " + QuotedText(uniqueID) + ": " + parameter.reason;
        return;
    }
    std::string value;
    if (AttributeText(Child(element, "defaultValue"), "value", &value) || AttributeText(element, "defaultValue", &value))
        attributes.defaultValue = value;
    parameter.valid = true;
}

const CXdcParameterReferences::SDirectType& CXdcParameterReferences::DirectTypeOf(XmlNode* holder)
{
    const auto [at, added] = m_directTypes.try_emplace(reinterpret_cast<uintptr_t>(holder));
    SDirectType& direct = at->second;
    if (!added)
        return direct;
    for (XmlNode* node = holder->first_node(); node != nullptr; node = node->next_sibling()) {
        if (node->type() != rapidxml::node_element)
            continue;
        if (const STypeElement* row = TypeElementNamed(LocalName(node))) {
            direct.code = row->code;
            break;
        }
        if (LocalName(node) == "dataTypeIDRef") {
            direct.isReference = true;
            AttributeText(node, "uniqueIDRef", &direct.referenced);
            break;
        }
    }
    return direct;
}

bool CXdcParameterReferences::TypeOf(XmlNode* holder, std::optional<uint16_t>& code, std::string& reason)
{
    for (int depth = 0; depth < k_TypeReferenceDepth; ++depth) {
        const SDirectType& direct = DirectTypeOf(holder);
        if (!direct.isReference) {
            code = direct.code;  // none without a type element: the object's own "dataType" or none
            return true;
        }
        const auto found = m_dataTypes.find(direct.referenced);
        if (found == m_dataTypes.end()) {
            reason = "its \"dataTypeIDRef\" " + QuotedText(direct.referenced) + " names no data type of the device profile";
            return false;
        }
        // A derived type or an enumeration carries the type it stands for; an array or a
        // structure has no CANopen data type of its own.
        holder = found->second;
        const std::string_view kind = LocalName(holder);
        if (kind != "derived" && kind != "enum")
            return true;
    }
    reason = "its \"dataTypeIDRef\" names data types that name each other in a loop";
    return false;
}

}  // namespace arvo
