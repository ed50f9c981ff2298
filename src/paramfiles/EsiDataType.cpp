// src/paramfiles/EsiDataType.cpp
#include "paramfiles/EsiDataType.h"

#include "util/XmlReader.h"

namespace arvo {

CEsiDataType::~CEsiDataType() = default;

// The children are walked sibling to sibling: reaching the i-th child by its number would walk
// the i before it each time.
bool CEsiDataType::Read(CXmlReader& reader)
{
    if (!reader.GotoChild("SubItem")) {
        if (reader.HasChild("ArrayInfo")) {
            m_objectType = k_EsiArrayType;
            ReadArrayInfo(reader);
        }
        return true;
    }
    m_objectType = k_EsiRecordType;
    do {
        auto item = std::make_unique<CEsiSubItem>();
        item->Read(reader);
        m_subItems.push_back(std::move(item));
    } while (reader.GotoNextSibling("SubItem"));
    reader.GotoParent();
    return true;
}

// Only the first dimension is read: the elements of an array of arrays have no sub-index of
// their own. Bounds that do not read leave an array without elements, as before they were read,
// and the one fault found; a count of 0 is an array of no elements.
void CEsiDataType::ReadArrayInfo(CXmlReader& reader)
{
    std::string baseType;
    uint32_t lowerBound = 0;
    uint32_t elements = 0;
    if (!reader.GetChildText("BaseType", 0, &baseType)) {
        m_arrayFault = "gives no BaseType";
        return;
    }
    if (!reader.GotoChild("ArrayInfo"))
        return;
    if (reader.HasChild("LBound") && !reader.GetChildUInt32("LBound", &lowerBound))
        m_arrayFault = "gives an LBound that reads as no number";
    else if (!reader.HasChild("Elements"))
        m_arrayFault = "gives no Elements";
    else if (!reader.GetChildUInt32("Elements", &elements))
        m_arrayFault = "gives Elements that read as no number";
    reader.GotoParent();
    if (!m_arrayFault.empty())
        return;
    m_baseTypeName = baseType;
    m_lowerBound = lowerBound;
    m_elements = elements;
}

bool CEsiSubItem::Read(CXmlReader& reader)
{
    *this = CEsiSubItem();
    if (reader.HasChild("SubIdx") && !reader.GetChildUInt8("SubIdx", &m_subIndex))
        return false;
    if (!reader.GetChildText("Name", 0, &m_name) || !reader.GetChildText("Type", 0, &m_typeName))
        return false;
    if (!ReadFlags(reader))
        return false;
    if (!ReadProperties(reader)) {
        // Without an ObjFlags property the access and backup decide.
        m_objFlags = m_access == "wo" ? 3 : m_backup == 1 ? 0 : 1;
    }
    return true;
}

bool CEsiSubItem::ReadFlags(CXmlReader& reader)
{
    if (!reader.GotoChild("Flags"))
        return false;
    bool result = false;
    if (reader.HasChild("Access"))
        result = reader.GetChildText("Access", 0, &m_access);
    if (reader.HasChild("PdoMapping"))
        result = reader.GetChildText("PdoMapping", 0, &m_pdoMapping);
    if (reader.HasChild("Backup"))
        result = reader.GetChildUInt16("Backup", &m_backup);
    reader.GotoParent();
    return result;
}

bool CEsiSubItem::ReadProperties(CXmlReader& reader)
{
    bool found = false;
    if (!reader.GotoChild("Property"))
        return false;
    do {
        std::string name;
        uint16_t value = 0;
        if (reader.GetChildText("Name", 0, &name) && name == "ObjFlags" && reader.GetChildUInt16("Value", &value)) {
            m_objFlags = value;
            found = true;
        }
    } while (reader.GotoNextSibling("Property"));
    reader.GotoParent();
    return found;
}

}  // namespace arvo
