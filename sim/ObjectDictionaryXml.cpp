// sim/ObjectDictionaryXml.cpp
#include "sim/ObjectDictionaryXml.h"

#include <cstdio>
#include <fstream>

namespace arvosim {

namespace {

const char* DataTypeText(EDataType type)
{
    switch (type) {
    case EDataType::U8:
        return "UInt8";
    case EDataType::I8:
        return "Int8";
    case EDataType::U16:
        return "UInt16";
    case EDataType::I16:
        return "Int16";
    case EDataType::U32:
        return "UInt32";
    case EDataType::I32:
        return "Int32";
    case EDataType::VisibleString:
        return "String";
    case EDataType::Domain:
        return "Domain";
    }
    return "Unknown";
}

const char* AccessText(EAccess access)
{
    switch (access) {
    case EAccess::ReadOnly:
        return "RO";
    case EAccess::WriteOnly:
        return "WO";
    case EAccess::ReadWrite:
        return "RW";
    case EAccess::Const:
        return "Const";
    }
    return "RO";
}

std::string Escaped(std::string_view text)
{
    std::string out;
    for (const char character : text) {
        switch (character) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += character;
            break;
        }
    }
    return out;
}

std::string DefaultText(const SObjectDefinition& object)
{
    if (CObjectDictionary::IsNumber(object.type)) {
        return std::to_string(object.value);
    }
    // A domain holds raw bytes, which are no attribute text; only strings are written.
    return object.type == EDataType::VisibleString ? std::string(object.text) : std::string();
}

}  // namespace

std::string ObjectTableToXml(std::span<const SObjectDefinition> table)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ObjectDictionary>\n";
    char line[160];
    for (const SObjectDefinition& object : table) {
        std::snprintf(line, sizeof(line),
                      "\t<ObjectEntry Index=\"0x%.4X\" SubIndex=\"0x%.2X\" ParameterName=\"Object 0x%.4X/%u\" "
                      "ObjectType=\"7\" DataType=\"%s\" AccessType=\"%s\"",
                      object.index, object.subIndex, object.index, object.subIndex, DataTypeText(object.type),
                      AccessText(object.access));
        xml += line;
        const std::string defaultValue = DefaultText(object);
        if (!defaultValue.empty()) {
            xml += " DefaultValue=\"" + Escaped(defaultValue) + "\"";
        }
        xml += " PDOMapping=\"0\"/>\n";
    }
    xml += "</ObjectDictionary>\n";
    return xml;
}

bool WriteObjectTableXml(std::span<const SObjectDefinition> table, const std::string& path)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << ObjectTableToXml(table);
    file.close();
    return static_cast<bool>(file);
}

}  // namespace arvosim
