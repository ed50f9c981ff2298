// src/paramfiles/ParameterDictionaryParameterFile.cpp
#include "paramfiles/ParameterDictionaryParameterFile.h"

#include "constants/CiaObjects.h"
#include "description/ApplicationProcess.h"
#include "description/EddFile.h"
#include "description/Labels.h"
#include "description/ParameterAccess.h"
#include "description/ParameterAllowedValues.h"
#include "description/ParameterArrayDataType.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterConfiguration.h"
#include "description/ParameterDataTypes.h"
#include "description/ParameterEnumDataType.h"
#include "description/ParameterFlags.h"
#include "description/ParameterMathFunction.h"
#include "description/ParameterReference.h"
#include "description/ParameterSimpleDataType.h"
#include "description/ParameterStructDataType.h"
#include "description/ParameterTemplates.h"
#include "description/ParameterValue.h"
#include "dictionary/EntryIterator.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterFilter.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/StructuredParameterEntry.h"
#include "util/XmlReader.h"

#include <functional>
#include <memory>

namespace arvo {

namespace {

// Runs the visit on every child of that name in document order, the cursor on the child; the
// result is false when any visit was. The cursor returns to the parent.
bool ForEachChild(CXmlReader& reader, const char* name, const std::function<bool()>& visit)
{
    // No child of that name counts as success, so a caller that needs at least one, such as
    // ReadEnumEntries, asks HasChild first.
    if (!reader.GotoChild(name))
        return true;
    bool result = true;
    do {
        // A failed visit does not end the loop: the later siblings are still read. The visit must
        // leave the cursor on the child it was given, since GotoNextSibling goes on from there.
        if (!visit())
            result = false;
    } while (reader.GotoNextSibling(name));
    reader.GotoParent();
    return result;
}

// The text of the first child of that name, or the fallback without one.
std::string ChildText(CXmlReader& reader, const char* name, const std::string& fallback = std::string())
{
    std::string text;
    return reader.GetChildText(name, 0, &text) ? text : fallback;
}

std::string ParameterDictionaryParameterFileAttributeText(CXmlReader& reader, const char* name, const std::string& fallback = std::string())
{
    std::string text;
    return reader.GetAttribute(name, &text) ? text : fallback;
}

// These elements carry their text and "encoding" directly. ReadValueElement gives them multiplier
// 1 and offset 0.
bool IsTextForm(const std::string& name)
{
    return name == "value" || name == "defaultValue" || name == "actualValue";
}

// These elements wrap a nested "value" or a parameter reference, with an optional multiplier and
// offset beside it.
bool IsEntryForm(const std::string& name)
{
    return name == "valueEntry" || name == "minValue" || name == "maxValue";
}

// SetFilter adds the two identity parameters under these names and PruneDocument recognises them
// by the same names, so both places have to use these constants.
constexpr char k_ProductCode[] = "PARAM_ProductCode";
constexpr char k_RevisionNumber[] = "PARAM_RevisionNumber";

// Whether the filter names the element; an element without "uniqueID" is never named.
bool IsFilteredParameterNamed(const XmlNode& parameter, const CParameterFilter* filter, std::string& uniqueID)
{
    // Cleared first because PruneDocument compares the name afterwards, also when there is no
    // filter and the attribute is never read.
    uniqueID.clear();
    return filter != nullptr && GetNodeAttribute(parameter, "uniqueID", uniqueID) && filter->ContainsName(uniqueID);
}

}  // namespace

CParameterDictionaryParameterFile::CParameterDictionaryParameterFile()
{
    CParameterDictionaryParameterFile::InitClassName();
    m_fileKindDescription = "PELIRA ParameterDictionary";
    m_textFormat = 1;
}

// Defined here, where CParameterFilter is a complete type, which deleting the filter owned by
// m_filter requires.
CParameterDictionaryParameterFile::~CParameterDictionaryParameterFile() = default;

void CParameterDictionaryParameterFile::InitClassName()
{
    PutClassName("CParameterDictionaryParameterFile");
}

int CParameterDictionaryParameterFile::SetFilter(const CParameterFilter& filter)
{
    // A fresh filter replaces the one set before, and the two additions below go into this copy,
    // so the caller's filter stays as it was.
    m_filter = std::make_unique<CParameterFilter>();
    m_filter->Copy(filter);
    // The saved file has to name the device it belongs to whatever the caller selected: subindex 2
    // of the CiA 301 identity object is the product code, subindex 3 the revision number.
    m_filter->AddObject(k_ProductCode, k_Cia301_Identity, 2);
    m_filter->AddObject(k_RevisionNumber, k_Cia301_Identity, 3);
    return 1;
}

bool CParameterDictionaryParameterFile::PruneDocument()
{
    // The lambda holds a plain pointer into m_filter, so the filter must not be replaced while
    // PruneProfile runs. Without a filter the predicate answers false for every parameter.
    const CParameterFilter* filter = m_filter.get();
    return PruneProfile(
        [filter](const XmlNode& parameter, const BackupTemplateNames& backup) {
            std::string uniqueID;
            // Evaluated before the name comparison below, because this call is what fills
            // uniqueID.
            const bool named = IsFilteredParameterNamed(parameter, filter, uniqueID);
            // The identity parameters are exempt from the backup test; any other parameter has to
            // be named by the filter and also be a backup parameter.
            if (uniqueID == k_ProductCode || uniqueID == k_RevisionNumber)
                return named;
            return named && IsBackupParameter(parameter, backup);
        },
        false, false);
}

bool CParameterDictionaryParameterFile::ReadParameterDictionary(CParameterDictionary& dictionary)
{
    return ReadProfileDictionary(m_document.get(), *this, &ResolveProfileReferences, dictionary);
}

// Reads in three steps: the reader fills a local process, `resolve` replaces the references by
// name with the types and flags they point to, and the finished dictionary is copied out. The
// caller's dictionary is untouched when any step fails. The resolver is a parameter so that a
// profile with other reference rules can share the path.
bool ReadProfileDictionary(XML_PARSER* document, CParameterDictionaryParameterFile& profileReader,
                           bool (*resolve)(CApplicationProcess&), CParameterDictionary& dictionary)
{
    if (document == nullptr)
        return false;
    CXmlReader reader;
    reader.UseParser(document);
    bool result = false;
    if (reader.GotoRoot() && reader.GotoChild("Profile") && reader.GotoChild("ProfileBody")) {
        CApplicationProcess process;
        // The order matters: resolving needs the type, template and parameter lists that the read
        // has just filled. A parameter that cannot be read is merely missing, but a single
        // reference that cannot be resolved makes the whole result false.
        result = profileReader.ReadApplicationProcess(reader, process) && resolve(process) &&
                 process.m_parameterDictionary != nullptr;
        // The copy keeps the values read from "actualValue": applying the defaults here would
        // hand out the description's defaults instead of the saved values.
        if (result)
            dictionary.Copy(*process.m_parameterDictionary);
    }
    // The descent may have stopped at any level, so the cursor is put back to the root on success
    // and failure alike.
    reader.GotoRoot();
    return result;
}

bool CParameterDictionaryParameterFile::ReadApplicationProcess(CXmlReader& reader, CApplicationProcess& process)
{
    // The only failure reported from here. The results of the three list reads below are not
    // looked at, so a missing or partly unreadable list still gives true with whatever could be
    // read.
    if (!reader.GotoChild("ApplicationProcess"))
        return false;
    // Each part fills a fresh record first, so that what failed is simply missing.
    CParameterDataTypes dataTypes;
    ReadDataTypeList(reader, dataTypes);
    // A part that exists already is kept and overwritten by Copy, and only a missing one is
    // created; afterwards all three parts exist, as ResolveProfileReferences demands.
    if (!process.m_dataTypes)
        process.m_dataTypes = std::make_unique<CParameterDataTypes>();
    process.m_dataTypes->Copy(dataTypes);
    CParameterTemplates templates;
    ReadTemplateList(reader, templates);
    if (!process.m_templates)
        process.m_templates = std::make_unique<CParameterTemplates>();
    process.m_templates->Copy(templates);
    CParameterDictionary dictionary;
    ReadParameterList(reader, dictionary);
    if (!process.m_parameterDictionary)
        process.m_parameterDictionary = std::make_unique<CParameterDictionary>();
    process.m_parameterDictionary->Copy(dictionary);
    reader.GotoParent();
    return true;
}

bool CParameterDictionaryParameterFile::ReadDataTypeList(CXmlReader& reader, CParameterDataTypes& dataTypes)
{
    // Emptied before the list is looked for, so that a file without "dataTypeList" leaves no types
    // from an earlier read.
    dataTypes.m_arrayTypes.clear();
    dataTypes.m_structTypes.clear();
    dataTypes.m_enumTypes.clear();
    if (!reader.GotoChild("dataTypeList"))
        return false;
    // Each result goes into its own variable first: chaining the calls with && would skip the
    // enums and structs after one bad array.
    const bool arrays = ReadArrayDataTypes(reader, dataTypes);
    const bool enums = ReadEnumDataTypes(reader, dataTypes);
    const bool structs = ReadStructDataTypes(reader, dataTypes);
    reader.GotoParent();
    return arrays && enums && structs;
}

bool CParameterDictionaryParameterFile::ReadEnumDataTypes(CXmlReader& reader, CParameterDataTypes& dataTypes)
{
    return ForEachChild(reader, "enum", [&] {
        CParameterEnumDataType working;
        CParameterSimpleDataType baseType;
        std::string uniqueID;
        // An enum needs its base type written in place as "dataType"; unlike array elements and
        // struct variables it cannot refer to another type by name.
        if (!reader.GetAttribute("uniqueID", &uniqueID) || !ReadDataTypeElement(reader, baseType))
            return false;
        working.m_uniqueID = uniqueID;
        working.m_baseType = baseType;
        // One bad entry rejects the whole enum, so no enum with gaps gets into the list. A
        // parameter that refers to the rejected type then fails to resolve.
        if (!ReadEnumEntries(reader, working))
            return false;
        dataTypes.m_enumTypes.push_back(std::make_unique<CParameterEnumDataType>(working));
        return true;
    });
}

bool CParameterDictionaryParameterFile::ReadEnumEntries(CXmlReader& reader, CParameterEnumDataType& enumType)
{
    // An enum without entries is refused here, since ForEachChild would report success for it.
    if (!reader.HasChild("enumEntry"))
        return false;
    return ForEachChild(reader, "enumEntry", [&] {
        std::string uniqueID;
        CParameterValue value;
        CLabels labels;
        // The entry is added only after its name, value and labels were all read; && stops at the
        // first part that fails.
        return reader.GetAttribute("uniqueID", &uniqueID) && ReadValueElement(reader, value, "value") &&
               ReadLabels(m_language, reader, labels) && enumType.AddEnumEntry(uniqueID, value, labels);
    });
}

bool CParameterDictionaryParameterFile::ReadStructDataTypes(CXmlReader& reader, CParameterDataTypes& dataTypes)
{
    return ForEachChild(reader, "struct", [&] {
        CParameterStructDataType working;
        std::string uniqueID;
        // As with enums, the struct is added only when every variable was read, and a struct
        // without variables is refused by ReadVarDeclarations.
        if (!reader.GetAttribute("uniqueID", &uniqueID) || !ReadVarDeclarations(reader, working))
            return false;
        working.m_uniqueID = uniqueID;
        dataTypes.m_structTypes.push_back(std::make_unique<CParameterStructDataType>(working));
        return true;
    });
}

bool CParameterDictionaryParameterFile::ReadVarDeclarations(CXmlReader& reader, CParameterStructDataType& structType)
{
    if (!reader.HasChild("varDeclaration"))
        return false;
    return ForEachChild(reader, "varDeclaration", [&] {
        CParameterSimpleDataType dataType;
        std::string typeName;
        std::string uniqueID;
        CLabels labels;
        if (!reader.GetAttribute("uniqueID", &uniqueID))
            return false;
        // The type is either written in place or named by reference. With a type in place typeName
        // stays empty; a name is looked up later by ResolveStructMemberTypes, so a struct may name
        // a type that the file lists after it.
        if (!ReadDataTypeElement(reader, dataType) && !ReadDataTypeIDRef(reader, typeName))
            return false;
        if (!ReadLabels(m_language, reader, labels))
            return false;
        return structType.AddVariable(uniqueID, &dataType, typeName, labels, ChildText(reader, "displayFormat"));
    });
}

bool CParameterDictionaryParameterFile::ReadParameterList(CXmlReader& reader, CParameterDictionary& dictionary)
{
    // A profile without parameters is valid and gives an empty dictionary, whereas a missing
    // "dataTypeList" or "templateList" is reported as false by its reader.
    if (!reader.GotoChild("parameterList"))
        return true;
    // An unreadable parameter is left out and the following ones are still read. Document order
    // counts, because AddParameterEntry decides by the entries already present.
    const bool result = ForEachChild(reader, "parameter", [&] {
        CParameterEntry entry;
        return ReadParameter(reader, entry) && AddParameterEntry(dictionary, entry);
    });
    reader.GotoParent();
    return result;
}

bool CParameterDictionaryParameterFile::ReadParameter(CXmlReader& reader, CParameterEntry& entry)
{
    return ReadProfileParameter(reader, entry, m_language, ProfileParameterForm());
}

bool ReadAccessElement(CXmlReader& reader, CParameterAccess& access)
{
    if (!reader.GotoChild("access"))
        return false;
    std::string text;
    if (!reader.GetText(&text))
        text.clear();
    access.m_code = 0;
    const bool result = access.SetAccessText(text);
    reader.GotoParent();
    return result;
}

// Reads one parameter with the cursor on its element. `form` selects the variant of the profile:
// where the access rights stand, and whether a default value and a display format are read. Types
// and flags given by reference are kept as names only, to be resolved once the whole profile is
// read.
bool ReadProfileParameter(CXmlReader& reader, CParameterEntry& entry, const std::string& language,
                          const ProfileParameterForm& form)
{
    entry.Reset();
    std::string uniqueID;
    if (!reader.GetAttribute("uniqueID", &uniqueID))
        return false;
    const std::string persistent = ParameterDictionaryParameterFileAttributeText(reader, "persistent", "false");
    const std::string debugOnly = ParameterDictionaryParameterFileAttributeText(reader, "debugOnly", "false");
    uint16_t index = 0;
    uint8_t subIndex = 0;
    CLabels labels;
    // Index, subindex and labels are all required to be readable. A parameter without any label
    // passes, but one label without "lang" rejects it.
    if (!reader.GetChildUInt16("index", &index) || !reader.GetChildUInt8("subIndex", &subIndex) ||
        !ReadLabels(language, reader, labels))
        return false;

    CParameterSimpleDataType dataType;
    std::string typeName;
    // Fails only when a reference is present but lacks its name. A parameter with neither a
    // readable type nor a reference goes on with what ReadDataTypeElement left in dataType, which
    // is more lenient than the rule for struct variables.
    if (!ReadDataTypeElement(reader, dataType) && reader.HasChild("dataTypeIDRef") &&
        !ReadDataTypeIDRef(reader, typeName))
        return false;
    CParameterAccess access;
    std::string flagsName;
    if (form.accessElement) {
        // In this form the rights come from the "access" element, and the "flagsIDRef" attribute
        // is consulted only when that element is missing or its text is not accepted.
        if (!ReadAccessElement(reader, access) && !reader.GetAttribute("flagsIDRef", &flagsName))
            return false;
    } else {
        if (!reader.GotoChild("flagsIDRef"))
            return false;
        // The result is kept so that the cursor can go back to the parameter before returning;
        // otherwise the loop over the parameters would continue from the wrong element.
        const bool hasFlags = reader.GetAttribute("uniqueIDRef", &flagsName);
        reader.GotoParent();
        if (!hasFlags)
            return false;
    }

    if (form.defaultValue) {
        // Added before Initialize, which hands the display format on to the default value.
        CParameterValue defaultValue;
        if (!ReadValueElement(reader, defaultValue, "defaultValue"))
            defaultValue.SetValueText("0", std::string());
        entry.AddDefaultValue(defaultValue);
    }
    CParameterValue value;
    // A parameter without a readable "actualValue" gets the value "0" instead of failing, so a
    // missing saved value cannot be told from a saved zero afterwards.
    if (!ReadValueElement(reader, value, "actualValue"))
        value.SetValueText("0", std::string());
    const CParameterConditionalSupport noConditionalSupport;
    const std::string displayFormat = form.displayFormat ? ChildText(reader, "displayFormat") : std::string();
    // The value is assigned only once Initialize has accepted the name, the type and the access
    // rights.
    return entry.Initialize(uniqueID, persistent, debugOnly, index, subIndex, labels, &dataType, typeName, access,
                            flagsName, &noConditionalSupport, std::string(), displayFormat) &&
           entry.AssignValue(value);
}

bool ResolveParameterDataType(CParameterEntry& entry, const CParameterDataTypes& dataTypes)
{
    // An empty name means that the type was written in place, so there is nothing to look up.
    if (entry.m_dataTypeIDRef.empty())
        return true;
    const CParameterDataType* found = dataTypes.FindDataType(entry.m_dataTypeIDRef);
    if (found == nullptr)
        return false;
    // Turns a value given as an enum label into the value of that enum entry before the entry
    // takes on the type. Its result is not looked at: only the type lookup and SetDataType decide
    // the outcome.
    ApplyEnumLabelValue(entry.Value(), found);
    return entry.SetDataType(found);
}

// ---- shared routines --------------------------------------------------------------------------

bool ReadTemplateList(CXmlReader& reader, CParameterTemplates& templates)
{
    // All four template lists are emptied, though only the flags are filled below, so nothing from
    // an earlier read remains in the others.
    templates.m_allowedValues.clear();
    templates.m_configurationSets.clear();
    templates.m_conditionalSupports.clear();
    templates.m_flags.clear();
    if (!reader.GotoChild("templateList"))
        return false;
    const bool result = ReadFlagsTemplates(reader, templates);
    reader.GotoParent();
    return result;
}

bool ReadArrayDataTypes(CXmlReader& reader, CParameterDataTypes& dataTypes)
{
    return ForEachChild(reader, "array", [&] {
        // Every array starts from limits 0 and 0: one without "subrange" takes nothing from the one before.
        uint32_t lowerLimit = 0;
        uint32_t upperLimit = 0;
        CParameterSimpleDataType elementType;
        std::string typeName;
        std::string uniqueID;
        if (!reader.GetAttribute("uniqueID", &uniqueID))
            return false;
        // The subrange is optional, but once present it needs both limits: a "lowerLimit" without
        // an "upperLimit" rejects the array. The cursor goes back to the array before that is
        // decided.
        if (reader.GotoChild("subrange")) {
            const bool limits = reader.GetChildUInt32("lowerLimit", &lowerLimit) &&
                                reader.GetChildUInt32("upperLimit", &upperLimit);
            reader.GotoParent();
            if (!limits)
                return false;
        }
        if (!ReadDataTypeElement(reader, elementType) && !ReadDataTypeIDRef(reader, typeName))
            return false;
        CParameterArrayDataType arrayType;
        return arrayType.SetDefinition(uniqueID, static_cast<int32_t>(lowerLimit), static_cast<int32_t>(upperLimit),
                                       &elementType, typeName) &&
               dataTypes.AddArrayDataType(arrayType);
    });
}

bool ReadDataTypeElement(CXmlReader& reader, CParameterSimpleDataType& dataType)
{
    // Reset before the element is looked for, so a caller that goes on after a false result for a
    // missing element holds a default type, not an earlier one.
    dataType = CParameterSimpleDataType();
    if (!reader.GotoChild("dataType"))
        return false;
    std::string typeName;
    bool result = reader.GetChildText("type", 0, &typeName);
    // The size is optional. When present, it needs a "unit" attribute and a number as its text,
    // and either one missing makes the whole type unreadable; without it the type name alone
    // defines the type.
    if (result && reader.GotoChild("size")) {
        std::string unit;
        uint32_t count = 0;
        result = reader.GetAttribute("unit", &unit) && reader.GetTextUInt32(&count);
        reader.GotoParent();
        result = result && dataType.SetTypeName(typeName) && dataType.SetSize(unit, count);
    } else if (result) {
        result = dataType.SetTypeName(typeName);
    }
    reader.GotoParent();
    return result;
}

// False covers both a missing element and one without "uniqueIDRef". A caller that must tell the
// two apart checks HasChild, as ReadProfileParameter does.
bool ReadDataTypeIDRef(CXmlReader& reader, std::string& typeName)
{
    if (!reader.GotoChild("dataTypeIDRef"))
        return false;
    const bool result = reader.GetAttribute("uniqueIDRef", &typeName);
    reader.GotoParent();
    return result;
}

bool ReadValueText(CXmlReader& reader, const std::string& elementName, std::string& valueText, std::string& encoding)
{
    if (!reader.GotoChild(elementName))
        return false;
    encoding = ParameterDictionaryParameterFileAttributeText(reader, "encoding");
    // An element without text still counts as found and gives an empty string; only a missing
    // element makes the result false.
    if (!reader.GetText(&valueText))
        valueText.clear();
    reader.GotoParent();
    return true;
}

bool ReadValueElement(CXmlReader& reader, CParameterValue& value, const std::string& elementName)
{
    // Reset first, so a value whose element is missing holds nothing from before. The callers put
    // "0" in its place where they need a value.
    value.Reset();
    const CParameterMathFunction noMathFunction;
    std::string valueText, encoding;
    if (IsTextForm(elementName)) {
        if (!ReadValueText(reader, elementName, valueText, encoding))
            return false;
        const CParameterReference noReference;
        return value.SetValueEntry(valueText, encoding, &noReference, &noMathFunction, "1", "0");
    }
    // Any element name outside the two groups is refused here, even if the document has such an
    // element.
    if (!IsEntryForm(elementName) || !reader.GotoChild(elementName))
        return false;
    CParameterReference reference;
    // A literal "value" takes precedence, and a reference is looked for only without one. The
    // cursor stays on the wrapping element, where "multiplier" and "offset" are siblings of both.
    bool result = ReadValueText(reader, "value", valueText, encoding) || ReadParameterReference(reader, "", reference);
    if (result) {
        result = value.SetValueEntry(valueText, encoding, &reference, &noMathFunction,
                                     ChildText(reader, "multiplier", "1"), ChildText(reader, "offset", "0"));
    }
    reader.GotoParent();
    return result;
}

bool ReadLabels(const std::string& language, CXmlReader& reader, CLabels& labels)
{
    labels.Clear();
    labels.SetLanguage(language);
    using Adder = bool (CLabels::*)(const std::string&, const std::string&, bool);
    // Labels and descriptions differ only in their element name and in the CLabels method that
    // stores them, so one loop serves both through a member pointer.
    const std::pair<const char*, Adder> kinds[] = {{"label", &CLabels::AddLabel},
                                                   {"description", &CLabels::AddDescription}};
    bool result = true;
    for (const auto& [name, add] : kinds) {
        // The init capture `add = add` is needed because C++17 does not let a lambda capture a
        // structured binding.
        if (!ForEachChild(reader, name, [&, add = add] {
                std::string lang, text;
                // A text without a language makes the result false, yet the other texts are still
                // stored. Whether the adder accepted a text does not affect the result.
                if (!reader.GetAttribute("lang", &lang))
                    return false;
                if (!reader.GetText(&text))
                    text.clear();
                (labels.*add)(lang, text, false);
                return true;
            }))
            result = false;
    }
    return result;
}

bool ReadFlagsTemplates(CXmlReader& reader, CParameterTemplates& templates)
{
    return ForEachChild(reader, "flags", [&] {
        CParameterFlags working;
        return ReadFlagsTemplate(reader, working) && templates.AddFlags(working);
    });
}

bool ReadFlagsTemplate(CXmlReader& reader, CParameterFlags& flags)
{
    flags.Reset();
    std::string uniqueID;
    if (!reader.GetAttribute("uniqueID", &uniqueID))
        return false;
    // Access, Backup and Setting are all optional: a missing one leaves what Reset set. Only
    // "uniqueID" is required, since parameters find the template by it.
    if (reader.GotoChild("Access")) {
        std::string access;
        if (!reader.GetText(&access))
            access.clear();
        // Both restrictions are attributes of "Access", so they have to be read before the cursor
        // leaves that element.
        const std::string readRestrictions = ParameterDictionaryParameterFileAttributeText(reader, "ReadRestrictions");
        const std::string writeRestrictions = ParameterDictionaryParameterFileAttributeText(reader, "WriteRestrictions");
        reader.GotoParent();
        flags.SetAccess(access, readRestrictions, writeRestrictions);
    }
    std::string text;
    if (reader.GetChildText("Backup", 0, &text))
        flags.SetBackup(text);
    if (reader.GetChildText("Setting", 0, &text))
        flags.SetSetting(text);
    flags.SetUniqueID(uniqueID);
    return true;
}

// Groups the subindices of one object while the parameters arrive in file order. For index 0x2000,
// subindex 0 is first added as a plain entry; subindex 1 then turns it into a structured entry
// holding both, and subindex 2 joins as a further member. If subindex 1 comes first, it stays a
// plain entry, and so does subindex 2 after it. The result is true on every path.
bool AddParameterEntry(CParameterDictionary& dictionary, const CParameterEntry& entry)
{
    CParameterEntryBase* found = dictionary.FindLastEntryOfIndex(entry.m_index);
    // The class name is compared first because the cast to CParameterEntry is valid only for that
    // class.
    if (found == nullptr || (found->m_className == "CParameterEntry" &&
                             static_cast<const CParameterEntry*>(found)->m_subIndex != 0)) {
        dictionary.AddEntry(&entry);
        return true;
    }
    if (found->m_className == "CParameterEntry") {
        // The plain entry with subindex 0 supplies the base data and becomes the first member, the
        // new one the second. It is removed last, because both calls still read from it.
        CStructuredParameterEntry structured;
        structured.CopyBase(*found);
        structured.AddMember(found);
        structured.AddMember(&entry);
        dictionary.AddEntry(&structured);
        // The entry was made by this read, whose references are resolved after it: nothing can
        // point into it yet.
        dictionary.RemoveEntry(found, false);
        return true;
    }
    if (found->IsClass("CStructuredParameterEntry"))
        dictionary.AddMember(*found, entry);
    return true;
}

// Replaces a value text that is an enum label by the value of the entry carrying it: with an entry
// labelled "Off" whose value is 0, the text "Off" becomes "0". The first matching entry wins. A
// text that matches no label, such as a number, stays as it is and counts as success, as does a
// type that is no enum.
bool ApplyEnumLabelValue(CParameterValue& value, const CParameterDataType* dataType)
{
    if (dataType == nullptr || !dataType->IsClass("CParameterEnumDataType"))
        return true;
    const auto& enumType = static_cast<const CParameterEnumDataType&>(*dataType);
    const std::string label = value.GetValueTextField();
    for (const auto& enumEntry : enumType.m_entries) {
        if (!enumEntry->HasLabel(label))
            continue;
        std::string text;
        if (!enumEntry->m_value.GetValueText(text, 2))
            return false;
        return value.SetValueText(text, std::string());
    }
    return true;
}

bool ResolveStructMemberTypes(CParameterStructDataType& structType, const CParameterDataTypes& dataTypes)
{
    // All members are tried even after one fails, so that the others are resolved regardless.
    bool result = true;
    for (const auto& member : structType.m_members) {
        if (!ResolveStructMemberDataType(*member, dataTypes))
            result = false;
    }
    return result;
}

bool ResolveParameterReferences(CParameterEntry& entry, const CParameterTemplates& templates,
                                const CParameterDataTypes& dataTypes)
{
    // Type and flags are resolved independently, so an unknown type does not keep the flags from
    // being set.
    const bool typeResolved = ResolveParameterDataType(entry, dataTypes);
    bool flagsResolved = true;
    // Without a flags name the entry keeps the access rights read with the parameter itself; a
    // name that no template carries is a failure.
    if (!entry.m_flagsIDRef.empty()) {
        const CParameterFlags* found = templates.FindFlags(entry.m_flagsIDRef);
        flagsResolved = found != nullptr && entry.SetFlags(*found);
    }
    return typeResolved && flagsResolved;
}

bool ResolveProfileReferences(CApplicationProcess& process)
{
    if (!process.m_dataTypes || !process.m_templates || !process.m_parameterDictionary)
        return false;
    const CParameterDataTypes& dataTypes = *process.m_dataTypes;
    bool result = true;
    // Array elements and struct members are resolved before the parameters, which take their types
    // from these same lists. Enums need no pass, as their base type is always written in place.
    for (const auto& arrayType : dataTypes.m_arrayTypes) {
        if (!ResolveArrayElementType(*arrayType, dataTypes))
            result = false;
    }
    for (const auto& structType : dataTypes.m_structTypes) {
        if (!ResolveStructMemberTypes(*structType, dataTypes))
            result = false;
    }
    const auto iterator = process.m_parameterDictionary->CreateIterator();
    // The loop ends when a step reports no further entry or the iterator is at its end, so an
    // empty dictionary passes without a visit. An unresolved entry makes the result false, but the
    // rest are still resolved.
    for (bool more = iterator->FirstParameterEntry(); more && !iterator->IsEnd(); more = iterator->NextParameterEntry()) {
        CParameterEntry* entry = iterator->GetCurrentParameterEntry();
        if (entry != nullptr && !ResolveParameterReferences(*entry, *process.m_templates, dataTypes))
            result = false;
    }
    return result;
}

}  // namespace arvo
