// src/description/EddFileParameters.cpp
// The "parameterList" of a description: structured parameters, parameters and sub-index ranges,
// grouped by object index into the parameter dictionary.
#include "description/EddFile.h"

#include "description/Labels.h"
#include "description/ParameterAccess.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterSelection.h"
#include "description/ParameterSimpleDataType.h"
#include "description/ParameterSpinnerMode.h"
#include "description/ParameterUnit.h"
#include "description/ParameterValue.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/StructuredParameterEntry.h"
#include "util/XmlChildWalk.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

namespace {

// Turns parameter elements into dictionary entries. Each element is read into a work object that
// is reset for the next one, and the entry then goes to the dictionary under its object index.
// AddParameterEntry looks at what that index already holds and lets the new entry stand alone,
// join a structured entry, or turn an earlier plain entry into a structured one. An element with a
// sub-index range is multiplied into one entry per sub-index on the way. Reading structured
// parameters before plain ones matters, because a structured parameter is not added to an index
// that is already taken.
constexpr std::string_view kPlainEntryClass = "CParameterEntry";
// Both names are compared with m_className to choose a branch and to justify a downcast, so they
// must match what the entry classes store there.
constexpr std::string_view kStructuredEntryClass = "CStructuredParameterEntry";

}  // namespace

bool CEddFile::ReadStructuredParameters(CParameterDictionary& dictionary)
{
    bool result = true;
    CStructuredParameterEntry entry;
    ForEachChild(*this, "structuredParameter", [&] {
        const bool read = ReadStructuredParameter(entry);
        // The first entry of an index wins. A second one with the same index is passed over and
        // does not count as a failure.
        if (read && dictionary.FindLastEntryOfIndex(entry.m_index) == nullptr) {
            dictionary.AddEntry(&entry);
        }
        PostProgressStep();
        result = result && read;
    });
    return result;
}

// Resets the entry before reading, as the caller passes the same object for each element.
bool CEddFile::ReadStructuredParameter(CStructuredParameterEntry& entry)
{
    entry.Reset();
    std::string uniqueID;
    uint16_t index = 0;
    CLabels labels;
    if (!GetAttribute("uniqueID", &uniqueID) || !GetChildUInt16("index", &index) || !ReadLabels(labels)) {
        return false;
    }
    return entry.SetIdentity(uniqueID, index, labels);
}

bool CEddFile::ReadParameters(CParameterDictionary& dictionary)
{
    bool result = true;
    CParameterEntry entry;
    ForEachChild(*this, "parameter", [&] {
        entry.Reset();
        uint8_t firstSubIndex = 0;
        uint8_t lastSubIndex = 0;
        bool read = false;
        // False means that there is no complete range or that the parameter itself did not read;
        // both lead to the single read below. An element with "minSubIndex" but no "maxSubIndex"
        // thus becomes one entry at its minimum.
        if (ReadSubIndexRange(entry, firstSubIndex, lastSubIndex)) {
            read = AddSubIndexEntries(dictionary, entry, firstSubIndex, lastSubIndex);
        } else {
            read = ReadParameter(entry) && AddParameterEntry(dictionary, entry);
        }
        PostProgressStep();
        result = result && read;
    });
    return result;
}

bool CEddFile::ReadSubIndexRange(CParameterEntry& entry, uint8_t& firstSubIndex, uint8_t& lastSubIndex)
{
    entry.Reset();
    if (!GetChildUInt8("minSubIndex", &firstSubIndex) || !GetChildUInt8("maxSubIndex", &lastSubIndex)) {
        return false;
    }
    return ReadParameter(entry);
}

// Writes one copy of the entry for each sub-index, both ends included. For the ID "P" and the
// range 3 to 5 the IDs are "P", "P_1" and "P_2", the labels end in " [0]", " [1]" and " [2]", and
// the sub-indices are 3, 4 and 5. A range that runs backwards adds nothing and fails.
bool CEddFile::AddSubIndexEntries(CParameterDictionary& dictionary, const CParameterEntry& entry,
                                  uint8_t firstSubIndex, uint8_t lastSubIndex)
{
    if (lastSubIndex < firstSubIndex) {
        return false;
    }
    // Counted in int so that a range ending at 255 ends.
    for (int subIndex = firstSubIndex; subIndex <= lastSubIndex; ++subIndex) {
        const int ordinal = subIndex - firstSubIndex;
        CParameterEntry copy;
        copy.Copy(entry);
        // The first copy keeps the plain ID, so a reference to the ID in the description leads to
        // the first sub-index.
        if (ordinal != 0) {
            copy.m_uniqueID = entry.m_uniqueID + "_" + std::to_string(ordinal);
        }
        copy.m_labels.AppendToLabels(" [" + std::to_string(ordinal) + "]");
        copy.m_subIndex = static_cast<uint8_t>(subIndex);
        AddParameterEntry(dictionary, copy);
    }
    return true;
}

// Example with one index: sub-index 0 arrives first and is stored as a plain entry. Sub-index 1
// then turns it into a structured entry that has the base data of the first and sub-index 1 as its
// member. Sub-index 2 finds the structured entry and joins it.
bool CEddFile::AddParameterEntry(CParameterDictionary& dictionary, const CParameterEntryBase& entry)
{
    CParameterEntryBase* const found = dictionary.FindLastEntryOfIndex(entry.m_index);
    if (found == nullptr) {
        dictionary.AddEntry(&entry);
        return true;
    }
    if (found->m_className == kPlainEntryClass) {
        // The cast is unchecked and relies on the class name tested just above. If the index began
        // with a sub-index other than 0, no record is formed and the entries stand side by side.
        if (static_cast<const CParameterEntry*>(found)->m_subIndex != 0) {
            dictionary.AddEntry(&entry);
            return true;
        }
        // The index's first parameter at sub-index 0 names the record; it does not stay a member.
        CStructuredParameterEntry structured;
        // The base data must be copied before RemoveEntry below, after which found may no longer
        // be used.
        structured.CopyBase(*found);
        structured.AddMember(&entry);
        dictionary.AddEntry(&structured);
        // A dictionary being read holds reference texts only, so nothing can point into the entry.
        dictionary.RemoveEntry(found, &dictionary != m_unresolvedDictionary);
        return true;
    }
    if (found->m_className == kStructuredEntryClass) {
        (void)dictionary.AddMember(*found, entry);
    }
    return true;
}

// Reads the parts that identify a parameter. The ID, the index, a sub-index and the labels are
// required, while "persistent" and "debugOnly" count as "false" when absent.
bool CEddFile::ReadParameterIdentity(CParameterEntry& entry, std::string& uniqueID, std::string& persistentText,
                                     std::string& debugOnlyText, uint16_t& index, uint8_t& subIndex, CLabels& labels)
{
    entry.Reset();
    if (!GetAttribute("uniqueID", &uniqueID)) {
        return false;
    }
    if (!GetAttribute("persistent", &persistentText)) {
        persistentText = "false";
    }
    if (!GetAttribute("debugOnly", &debugOnlyText)) {
        debugOnlyText = "false";
    }
    if (!GetChildUInt16("index", &index)) {
        return false;
    }
    // An element with a range has no need of a "subIndex"; its minimum takes that place, and
    // AddSubIndexEntries later sets the number for each copy.
    if (!GetChildUInt8("subIndex", &subIndex) && !GetChildUInt8("minSubIndex", &subIndex)) {
        return false;
    }
    return ReadLabels(labels);
}

// Reads all parts into locals, hands them to Initialize together, then sets the value and reads
// the lists. A false result can leave the entry partly filled, so it must not be added to a
// dictionary.
bool CEddFile::ReadParameter(CParameterEntry& entry)
{
    std::string uniqueID;
    std::string persistentText;
    std::string debugOnlyText;
    uint16_t index = 0;
    uint8_t subIndex = 0;
    CLabels labels;
    if (!ReadParameterIdentity(entry, uniqueID, persistentText, debugOnlyText, index, subIndex, labels)) {
        return false;
    }
    CParameterSimpleDataType dataType;
    std::string dataTypeIDRef;
    // A data type in place makes the reference unnecessary, and it is not read then. Having
    // neither passes this check; a reference that is there but does not read ends the parameter.
    if (!ReadSimpleDataType(dataType) && HasChild("dataTypeIDRef") && !ReadDataTypeIDRef(dataTypeIDRef)) {
        return false;
    }
    CParameterAccess access;
    std::string flagsIDRef;
    // Here one of the two is required: without a usable "access", a "flagsIDRef" with its
    // attribute must be present.
    if (!ReadAccess(access)) {
        if (!GotoChild("flagsIDRef")) {
            return false;
        }
        const bool read = GetAttribute("uniqueIDRef", &flagsIDRef);
        GotoParent();
        if (!read) {
            return false;
        }
    }
    // Defaults have to be in the entry before ApplyDefaultValue runs further down.
    ReadDefaultValues(entry);
    CParameterValue actualValue;
    const bool actualRead = ReadValue(actualValue, true, "actualValue");
    std::string displayFormat;
    GetChildText("displayFormat", 0, &displayFormat);
    CParameterSpinnerMode spinnerMode;
    if (ReadSpinnerMode(spinnerMode)) {
        entry.m_spinnerMode = spinnerMode.Clone();
    }
    CParameterConditionalSupport support;
    std::string supportRef;
    if (!ReadConditionalSupport(support, true) && HasChild("conditionalSupportIDRef") &&
        !ReadConditionalSupportIDRef(supportRef)) {
        return false;
    }
    if (!entry.Initialize(uniqueID, persistentText, debugOnlyText, index, subIndex, labels, &dataType, dataTypeIDRef,
                          access, flagsIDRef, &support, supportRef, displayFormat)) {
        return false;
    }
    // An actual value from the description takes precedence over the defaults. Either way the
    // value is set after Initialize, which hands the entry its data type.
    if (actualRead) {
        entry.SetValueFromValue(actualValue);
    } else {
        entry.ApplyDefaultValue();
    }
    return ReadParameterLists(entry);
}

// Stops at the first list that fails, so the lists after it stay unread; the whole parameter is
// then rejected by ReadParameter's result.
bool CEddFile::ReadParameterLists(CParameterEntry& entry)
{
    if (!ReadParameterAllowedValues(entry)) {
        return false;
    }
    if (!ReadIDRefTexts("allowedValuesIDRef", entry.m_allowedValuesIDRefs)) {
        return false;
    }
    return ReadParameterUnits(entry) && ReadUnitReferences(entry) && ReadPhysicalQuantityReferences(entry) &&
           ReadParameterUserLevels(entry);
}

bool CEddFile::ReadDefaultValues(CParameterEntry& entry)
{
    CParameterValue value;
    ForEachChild(*this, "defaultValue", [&] {
        // A default that does not read is replaced and not skipped, so AddDefaultValue is called
        // once per "defaultValue" element.
        if (!ReadValue(value, false, "defaultValue")) {
            value.SetValueText("0", std::string());
        }
        entry.AddDefaultValue(value);
    });
    return true;
}

bool CEddFile::ReadParameterAllowedValues(CParameterEntry& entry)
{
    bool result = true;
    CParameterAllowedValues allowedValues;
    ForEachChild(*this, "allowedValues", [&] {
        if (ReadAllowedValues(allowedValues)) {
            entry.AddAllowedValues(allowedValues);
        } else {
            result = false;
        }
    });
    return result;
}

bool CEddFile::ReadParameterUnits(CParameterEntry& entry)
{
    bool result = true;
    CParameterUnit unit;
    ForEachChild(*this, "unit", [&] {
        // The entry takes ownership of a unit, so it gets a copy of its own while the local one is
        // used again.
        if (ReadUnit(unit)) {
            auto copy = std::make_unique<CParameterUnit>();
            copy->Copy(unit);
            entry.AddUnit(std::move(copy));
        } else {
            result = false;
        }
    });
    return result;
}

bool CEddFile::ReadUnitReferences(CParameterEntry& entry)
{
    return ReadIDRefTexts("unitIDRef", entry.m_unitIDRefs);
}

bool CEddFile::ReadPhysicalQuantityReferences(CParameterEntry& entry)
{
    return ReadIDRefTexts("unitPhysicalQuantityIDRef", entry.m_unitPhysicalQuantityIDRefs);
}

// A parameter without "userLevels" is valid and simply gets no references.
bool CEddFile::ReadParameterUserLevels(CParameterEntry& entry)
{
    if (!GotoChild("userLevels")) {
        return true;
    }
    const bool result = ReadIDRefTexts("userLevelIDRef", entry.m_userLevelIDRefs);
    GotoParent();
    return result;
}

bool CEddFile::ReadSelectionUserLevels(CParameterSelection& selection)
{
    if (!GotoChild("userLevels")) {
        return true;
    }
    std::vector<std::string> texts;
    const bool result = ReadIDRefTexts("userLevelIDRef", texts);
    // Appends to the references the selection already has. Texts gathered before a failure are
    // added as well, even though the result is false.
    selection.m_userLevelIDRefs.insert(selection.m_userLevelIDRefs.end(), texts.begin(), texts.end());
    GotoParent();
    return result;
}

// False covers both a missing "access" and a text that SetAccessText refuses; ReadParameter turns
// to "flagsIDRef" in both cases. The code is zeroed first, so no earlier flags mix with the new
// ones.
bool CEddFile::ReadAccess(CParameterAccess& access)
{
    std::string text;
    if (!GetChildText("access", 0, &text)) {
        return false;
    }
    access.m_code = 0;
    return access.SetAccessText(text);
}

// Gives false for an absent element as well as for a bad one. ReadParameter treats the two alike
// and leaves the entry without a spinner mode.
bool CEddFile::ReadSpinnerMode(CParameterSpinnerMode& spinnerMode)
{
    if (!GotoChild("spinnerMode")) {
        return false;
    }
    spinnerMode = CParameterSpinnerMode();
    std::string kindText;
    bool result = GetAttribute("value", &kindText);
    if (result) {
        // The three numbers start from the values of a new spinner mode, and the reads below are
        // not checked, so each number may be left out on its own.
        double factor = spinnerMode.m_factor;
        uint32_t delta = spinnerMode.m_delta;
        uint32_t minimumDelta = spinnerMode.m_minimumDelta;
        GetChildDouble("factor", &factor);
        GetChildUInt32("delta", &delta);
        GetChildUInt32("minDelta", &minimumDelta);
        result = spinnerMode.Set(kindText, factor, delta, minimumDelta);
    }
    GotoParent();
    return result;
}

}  // namespace arvo
