// src/description/ParameterDataTypes.h
#pragma once

#include <list>
#include <memory>
#include <string>

namespace arvo {

class CParameterArrayDataType;
class CParameterDataType;
class CParameterEnumDataType;
class CParameterEnumEntry;
class CParameterStructDataType;
class CParameterStructVariable;

// The "dataTypeList" of a description: its array, structure and enumeration types.
class CParameterDataTypes {
public:
    CParameterDataTypes();
    CParameterDataTypes(const CParameterDataTypes&) = delete;
    CParameterDataTypes& operator=(const CParameterDataTypes&) = delete;
    virtual ~CParameterDataTypes();

    // Appends a copy.
    bool AddArrayDataType(const CParameterArrayDataType& type);
    // Arrays first, then enumerations, then structures; exact uniqueID; none for an empty text.
    const CParameterDataType* FindDataType(const std::string& uniqueID) const;
    // The first member or entry of that uniqueID in any structure or enumeration type.
    CParameterStructVariable* FindStructVariable(const std::string& uniqueID) const;
    const CParameterEnumEntry* FindEnumEntry(const std::string& uniqueID) const;
    void Copy(const CParameterDataTypes& other);

    std::list<std::unique_ptr<CParameterArrayDataType>> m_arrayTypes;
    std::list<std::unique_ptr<CParameterStructDataType>> m_structTypes;
    std::list<std::unique_ptr<CParameterEnumDataType>> m_enumTypes;
};

}  // namespace arvo
