// src/paramfiles/EsiDataType.cpp
#include "paramfiles/EsiDataType.h"

#include "util/XmlReader.h"

namespace arvo {

CEsiDataType::~CEsiDataType() = default;

bool CEsiDataType::Read(CXmlReader& reader)
{
    const unsigned count = reader.CountChildren("SubItem");
    if (count == 0) {
        if (reader.HasChild("ArrayInfo"))
            m_objectType = 8;
        return true;
    }
    m_objectType = 9;
    for (unsigned i = 0; i < count; ++i) {
        if (!reader.GotoChild("SubItem", static_cast<int>(i)))
            break;
        auto item = std::make_unique<CEsiSubItem>();
        item->Read(reader);
        m_subItems.push_back(std::move(item));
        reader.GotoParent();
    }
    return true;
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
    const unsigned count = reader.CountChildren("Property");
    for (unsigned i = 0; i < count; ++i) {
        if (!reader.GotoChild("Property", static_cast<int>(i)))
            break;
        std::string name;
        uint16_t value = 0;
        if (reader.GetChildText("Name", 0, &name) && name == "ObjFlags" && reader.GetChildUInt16("Value", &value)) {
            m_objFlags = value;
            found = true;
        }
        reader.GotoParent();
    }
    return found;
}

}  // namespace arvo
