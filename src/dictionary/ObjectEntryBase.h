// src/dictionary/ObjectEntryBase.h
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>

namespace arvo {

class CArchive;
class CObjectEntry;
class CObjectFilter;
class XML_PARSER;

// Class-name texts of the object entries, for the kind test.
inline constexpr std::string_view kObjectEntryBaseClass = "CObjectEntryBase";
inline constexpr std::string_view kObjectEntryClass = "CObjectEntry";
inline constexpr std::string_view kStructuredObjectEntryClass = "CStructuredObjectEntry";

// Schema number of every part of an object entry's archive record.
inline constexpr int32_t kObjectEntrySchema = 2;

// What every entry of an object dictionary has: the object's index, type, name and user levels,
// its class name for kind tests and the dictionary's filter that decides whether it is shown.
class CObjectEntryBase {
public:
    CObjectEntryBase() = default;
    CObjectEntryBase(const CObjectEntryBase&) = delete;
    CObjectEntryBase& operator=(const CObjectEntryBase&) = delete;
    virtual ~CObjectEntryBase() = default;

    virtual void InitClassName() = 0;
    // True when the user levels contain the name (case-sensitive; an empty name always).
    virtual bool HasUserLevel(const std::string& name) const;
    virtual bool SetObjectFilter(const CObjectFilter* filter);
    virtual bool GetIndexText(std::string& text) const;
    virtual uint16_t GetIndex() const { return m_index; }
    virtual CObjectEntry* FindEntry(uint16_t index, uint16_t subIndex);
    virtual uint32_t GetNumberOfEntries() const { return 0; }
    // Name and index test of the filter; false without a filter.
    virtual bool IsVisible() const;
    virtual std::unique_ptr<CObjectEntryBase> Clone() const { return nullptr; }
    // Filter, index, parameter name, object type and user levels (not the class name).
    virtual void CopyBase(const CObjectEntryBase& other);
    virtual bool Reset();
    virtual bool ClearValue() { return false; }
    virtual bool WriteXml(XML_PARSER* document) const;
    // Schema, index, name, object type, user levels; loading resets first.
    virtual void Serialize(CArchive& archive);

    // The class name against the text, ASCII case ignored.
    bool IsClass(std::string_view className) const;
    bool SetParameterName(const std::string& name);
    // Hexadecimal with or without "0x"; a text that does not parse stores 0 and answers false.
    bool SetIndexText(const std::string& text);
    // Decimal; a text that does not parse stores 0 and answers false.
    bool SetObjectTypeText(const std::string& text);

    const CObjectFilter* m_filter = nullptr;  // the dictionary's, not owned
    uint16_t m_index = 0;
    uint8_t m_objectType = 0;
    std::string m_parameterName;
    std::string m_userLevels;
    std::string m_className;

protected:
    // The error text of a bad schema: "Object '%s' (Index %i)".
    std::string DescribeForArchive() const;
    // Reads the base part's fields (the entry is reset first).
    void LoadBase(CArchive& archive);
    void StoreBase(CArchive& archive) const;
    // Reads attributes "Index", "ParameterName" and "ObjectType" of the document's current element.
    void ReadBaseXml(XML_PARSER& document);
};

using ObjectEntryList = std::list<std::unique_ptr<CObjectEntryBase>>;

// Raises the archive's bad-schema exception naming the entry when the schema is not ours.
void CheckObjectEntrySchema(int32_t schema, const std::string& description);
// An attribute of the document's current element; false when it has none of that name.
bool ReadXmlAttribute(XML_PARSER& document, const std::string& name, std::string& value);
// printf into a text.
std::string FormatEntryText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace arvo
