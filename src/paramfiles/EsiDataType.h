// src/paramfiles/EsiDataType.h
#pragma once

// The data types of an EtherCAT slave information file's dictionary: a type is a variable, an
// array or a record of sub-items, each sub-item naming its own type, sub-index, access, backup,
// PDO mapping and ObjFlags.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CEsiDataType;
class CXmlReader;

// The object type codes of a data type: a variable, an array, a record.
inline constexpr uint8_t k_EsiVariableType = 7;
inline constexpr uint8_t k_EsiArrayType = 8;
inline constexpr uint8_t k_EsiRecordType = 9;

// One "SubItem" of a record type.
class CEsiSubItem {
public:
    /// Reads the sub-item under the reader's cursor; false when a required part is missing
    /// (the fields read so far stay).
    bool Read(CXmlReader& reader);

    std::string m_name;
    uint8_t m_subIndex = 0;
    std::string m_typeName;
    std::string m_access;
    uint16_t m_backup = 0;
    uint16_t m_objFlags = 0;
    std::string m_pdoMapping;
    // The type its name gives in the dictionary's table, looked up once when the table is
    // complete (none when the table lacks it): flattening a shared record visits a sub-item
    // many times, and a long type name would be compared again at every visit.
    const CEsiDataType* m_type = nullptr;

private:
    bool ReadFlags(CXmlReader& reader);
    bool ReadProperties(CXmlReader& reader);
};

// One "DataType": its object type code (7 variable, 8 array, 9 record) and, for a record, its
// sub-items in order; an array type also gives its base type and bounds, which a record's
// "Elements" sub-item turns into one sub-index per element.
class CEsiDataType {
public:
    virtual ~CEsiDataType();

    /// Reads the type under the reader's cursor; a sub-item that fails part-way is kept as read.
    bool Read(CXmlReader& reader);
    /// An array whose base type and bounds were read (a count of 0 elements among them).
    bool HasBounds() const { return m_objectType == k_EsiArrayType && m_arrayFault.empty(); }

    std::string m_name;  // its key in the dictionary's table, for the reasons of a refusal
    uint8_t m_objectType = k_EsiVariableType;
    std::vector<std::unique_ptr<CEsiSubItem>> m_subItems;
    std::string m_baseTypeName;  // an array's
    uint32_t m_lowerBound = 0;   // an array's first sub-index
    uint32_t m_elements = 0;     // an array's element count; 0 when its bounds do not read
    std::string m_arrayFault;    // why an array's base type or bounds do not read; empty when they do

private:
    void ReadArrayInfo(CXmlReader& reader);
};

}  // namespace arvo
