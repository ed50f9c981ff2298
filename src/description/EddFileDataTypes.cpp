// src/description/EddFileDataTypes.cpp
// The "dataTypeList" of a description: simple, array, enumeration and structure types.
#include "description/EddFile.h"

#include "description/Labels.h"
#include "description/ParameterArrayDataType.h"
#include "description/ParameterDataTypes.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterSimpleDataType.h"
#include "description/ParameterSpinnerMode.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterValue.h"
#include "util/XmlChildWalk.h"

#include <cstdint>
#include <string>

namespace arvo {

// An absent list returns false, in contrast to many optional branches of the description. The
// three lists are emptied before that test, so the caller does not see old types in either case.
bool CEddFile::ReadDataTypeList(CParameterDataTypes& dataTypes)
{
    dataTypes.m_arrayTypes.clear();
    dataTypes.m_enumTypes.clear();
    dataTypes.m_structTypes.clear();
    if (!GotoChild("dataTypeList")) {
        return false;
    }
    // Each result has its own variable so that all three readers run; chaining the calls with &&
    // would skip the enumerations and structures after one bad array.
    const bool arrays = ReadArrayDataTypes(dataTypes);
    const bool enums = ReadEnumDataTypes(dataTypes);
    const bool structs = ReadStructDataTypes(dataTypes);
    GotoParent();
    return arrays && enums && structs;
}

// The size element decides what is required. When it is present, the name, the unit and the count
// must all be accepted; when it is absent, the name alone is enough.
bool CEddFile::ReadSimpleDataType(CParameterSimpleDataType& dataType)
{
    dataType = CParameterSimpleDataType();
    if (!GotoChild("dataType")) {
        return false;
    }
    std::string typeName;
    const bool typeFound = GetChildText("type", 0, &typeName);
    bool result = false;
    if (GotoChild("size")) {
        if (typeFound) {
            std::string unitText;
            uint32_t count = 0;
            const bool unitRead = GetAttribute("unit", &unitText);
            const bool countRead = GetTextUInt32(&count);
            const bool typeSet = dataType.SetTypeName(typeName);
            const bool sizeSet = dataType.SetSize(unitText, count);
            result = unitRead && countRead && typeSet && sizeSet;
        }
        // Two levels were entered on this path: this step leaves size, and the one after the
        // branches leaves dataType.
        GotoParent();
    } else if (typeFound) {
        result = dataType.SetTypeName(typeName);
    }
    GotoParent();
    if (!result) {
        // A half-read type (a known name with a bad size) is no type at all to the callers.
        dataType = CParameterSimpleDataType();
    }
    return result;
}

// The working objects live outside the loop and are reused, so each pass has to reset them before
// it reads. A bad array is left out and turns the result false, and the walk goes on.
bool CEddFile::ReadArrayDataTypes(CParameterDataTypes& dataTypes)
{
    bool result = true;
    CParameterSimpleDataType simpleType;
    CParameterArrayDataType arrayType;
    ForEachChild(*this, "array", [&] {
        simpleType = CParameterSimpleDataType();
        arrayType.Reset();
        std::string dataTypeIDRef;
        uint32_t lowerLimit = 0;
        uint32_t upperLimit = 0;
        std::string uniqueID;
        bool good = GetAttribute("uniqueID", &uniqueID);
        // An array without a subrange is accepted with both limits at 0. Once the element is
        // there, both limits must read.
        if (GotoChild("subrange")) {
            if (good) {
                good = GetChildUInt32("lowerLimit", &lowerLimit) && GetChildUInt32("upperLimit", &upperLimit);
            }
            GotoParent();
        }
        if (good) {
            // An inline type is tried first and the ID reference only when that fails. A dataType
            // with a bad size thus still passes if a reference is present, and simpleType is then
            // back at its default.
            good = ReadSimpleDataType(simpleType) || ReadDataTypeIDRef(dataTypeIDRef);
        }
        if (good) {
            arrayType.SetDefinition(uniqueID, static_cast<int32_t>(lowerLimit), static_cast<int32_t>(upperLimit),
                                    &simpleType, dataTypeIDRef);
            dataTypes.AddArrayDataType(arrayType);
        }
        PostProgressStep();
        result = result && good;
    });
    return result;
}

bool CEddFile::ReadEnumDataTypes(CParameterDataTypes& dataTypes)
{
    bool result = true;
    CParameterSimpleDataType simpleType;
    CParameterEnumDataType enumType;
    ForEachChild(*this, "enum", [&] {
        // The same object serves all enumerations, so the ID, base type and entries of the
        // previous one must go first.
        enumType.m_uniqueID.clear();
        enumType.m_baseType = CParameterSimpleDataType();
        enumType.RemoveAllEntries();
        std::string uniqueID;
        bool good = GetAttribute("uniqueID", &uniqueID) && ReadSimpleDataType(simpleType);
        if (good) {
            enumType.m_uniqueID = uniqueID;
            enumType.m_baseType = simpleType;
            // Entries are added directly to enumType, so a failure can leave some of them there.
            // This does no harm: the enumeration is not stored then, and the next pass clears
            // them.
            good = ReadEnumEntries(enumType);
        }
        if (good) {
            dataTypes.m_enumTypes.push_back(std::make_unique<CParameterEnumDataType>(enumType));
        }
        PostProgressStep();
        result = result && good;
    });
    return result;
}

bool CEddFile::ReadEnumEntries(CParameterEnumDataType& enumType)
{
    // Needed because the walk below would leave the result true for an enumeration without
    // entries.
    if (!HasChild("enumEntry")) {
        return false;
    }
    bool result = true;
    ForEachChild(*this, "enumEntry", [&] {
        std::string uniqueID;
        CParameterValue value;
        CLabels labels;
        const bool good = GetAttribute("uniqueID", &uniqueID) && ReadValue(value, true, "value") && ReadLabels(labels);
        if (good) {
            enumType.AddEnumEntry(uniqueID, value, labels);
        }
        // One bad entry costs the whole enumeration: the others are still added, but the caller
        // does not store a type whose entries failed.
        result = result && good;
    });
    return result;
}

bool CEddFile::ReadStructDataTypes(CParameterDataTypes& dataTypes)
{
    bool result = true;
    CParameterStructDataType structType;
    ForEachChild(*this, "struct", [&] {
        structType.m_uniqueID.clear();
        structType.RemoveAllVariables();
        std::string uniqueID;
        // The variables go straight into the reused structType, which is why it is emptied above.
        // The ID follows only after all of them have read.
        const bool good = GetAttribute("uniqueID", &uniqueID) && ReadStructVariables(structType);
        if (good) {
            structType.m_uniqueID = uniqueID;
            dataTypes.m_structTypes.push_back(std::make_unique<CParameterStructDataType>(structType));
        }
        PostProgressStep();
        result = result && good;
    });
    return result;
}

bool CEddFile::ReadStructVariables(CParameterStructDataType& structType)
{
    // A structure without variables is rejected here, as the walk alone would not notice it.
    if (!HasChild("varDeclaration")) {
        return false;
    }
    bool result = true;
    CParameterSpinnerMode spinnerMode;
    CParameterSimpleDataType simpleType;
    ForEachChild(*this, "varDeclaration", [&] {
        simpleType = CParameterSimpleDataType();
        std::string dataTypeIDRef;
        std::string uniqueID;
        CLabels labels;
        // A variable needs an ID, a type (inline or by reference) and labels. The display format
        // and spinner mode below are optional and do not influence this result.
        const bool good = GetAttribute("uniqueID", &uniqueID) &&
                          (ReadSimpleDataType(simpleType) || ReadDataTypeIDRef(dataTypeIDRef)) && ReadLabels(labels);
        std::string displayFormat;
        GetChildText("displayFormat", 0, &displayFormat);
        const bool spinnerRead = ReadSpinnerMode(spinnerMode);
        if (good) {
            structType.AddVariable(uniqueID, &simpleType, dataTypeIDRef, labels, displayFormat);
            if (spinnerRead) {
                // Relies on AddVariable having just put the new variable at the end of the list,
                // so the order of these two steps matters. The clone keeps the member independent
                // of spinnerMode, which the next pass reads into again.
                structType.m_members.back()->m_spinnerMode = spinnerMode.Clone();
            }
        }
        result = result && good;
    });
    return result;
}

}  // namespace arvo
