// src/paramfiles/ParameterDictionaryParameterFile.h
#pragma once

// The parameter dictionary file ("PELIRA ParameterDictionary"): a drive's description pruned at
// load to the backup parameters that its filter names (and the identity parameters), read into a
// parameter dictionary. Beside it the XML parameter profile readers
// ("ProfileContainer" / "Profile" / "ProfileBody" / "ApplicationProcess"): the readers that build data types, flags templates, values, labels and a
// parameter dictionary from the document, and the resolution of the names between them. The
// readers walk the document with an XML reader cursor and leave it on the element they were
// called on; none reports anything beyond its result, and a failing element is left out while
// its siblings are still read.

#include "description/EddFile.h"
#include "paramfiles/XmlProfileParameterFile.h"

#include <memory>
#include <string>

namespace arvo {

class CApplicationProcess;
class CParameterAccess;
class CLabels;
class CParameterArrayDataType;
class CParameterDataType;
class CParameterDataTypes;
class CParameterDictionary;
class CParameterEntry;
class CParameterEnumDataType;
class CParameterFilter;
class CParameterFlags;
class CParameterReference;
class CParameterSimpleDataType;
class CParameterStructDataType;
class CParameterStructVariable;
class CParameterTemplates;
class CParameterValue;
class CXmlReader;

// How a parameter reader of one file kind takes a "parameter" element.
struct ProfileParameterForm {
    bool defaultValue = false;     // "defaultValue" (or "0") becomes the entry's one default value
    bool accessElement = false;    // access from an "access" child, else a "flagsIDRef" attribute
    bool displayFormat = true;     // the "displayFormat" child is read
};

class CParameterDictionaryParameterFile : public CXmlProfileParameterFile {
public:
    CParameterDictionaryParameterFile();
    ~CParameterDictionaryParameterFile() override;

    void InitClassName() override;
    /// The filter becomes a copy of the given one with "PARAM_ProductCode" (k_Cia301_Identity 2) and
    /// "PARAM_RevisionNumber" (k_Cia301_Identity 3) added; 1.
    int SetFilter(const CParameterFilter& filter);
    /// The dictionary of the document, its names resolved; the dictionary is unchanged on failure.
    bool ReadParameterDictionary(CParameterDictionary& dictionary);
    /// Keeps the named backup parameters and the named identity parameters.
    bool PruneDocument() override;

    /// Cursor on "ProfileBody": the data types, templates and parameters of "ApplicationProcess";
    /// false only without that element.
    virtual bool ReadApplicationProcess(CXmlReader& reader, CApplicationProcess& process);
    /// Cursor on "ApplicationProcess".
    bool ReadDataTypeList(CXmlReader& reader, CParameterDataTypes& dataTypes);
    /// Cursor on "dataTypeList".
    bool ReadEnumDataTypes(CXmlReader& reader, CParameterDataTypes& dataTypes);
    bool ReadStructDataTypes(CXmlReader& reader, CParameterDataTypes& dataTypes);
    /// Cursor on "enum" / "struct".
    bool ReadEnumEntries(CXmlReader& reader, CParameterEnumDataType& enumType);
    bool ReadVarDeclarations(CXmlReader& reader, CParameterStructDataType& structType);
    /// Cursor on "ApplicationProcess": every "parameter" of "parameterList"; true without the list.
    bool ReadParameterList(CXmlReader& reader, CParameterDictionary& dictionary);
    /// Cursor on "parameter"; the file kinds that share these readers take the element their way.
    virtual bool ReadParameter(CXmlReader& reader, CParameterEntry& entry);

private:
    std::unique_ptr<CParameterFilter> m_filter;  // none until SetFilter: then nothing is named
};

/// Cursor on "parameter": one entry in the given form, labels in the language.
bool ReadProfileParameter(CXmlReader& reader, CParameterEntry& entry, const std::string& language,
                          const ProfileParameterForm& form);
/// Cursor on "parameter": the access from its "access" child; false (access untouched) without one.
bool ReadAccessElement(CXmlReader& reader, CParameterAccess& access);
/// The entry's data type from its type name; true for no name.
bool ResolveParameterDataType(CParameterEntry& entry, const CParameterDataTypes& dataTypes);
/// Reads the root's "Profile/ProfileBody" of the document with the profile reader, resolves it
/// with the resolver and copies the dictionary (values as read); the dictionary is unchanged on failure.
bool ReadProfileDictionary(XML_PARSER* document, CParameterDictionaryParameterFile& profileReader,
                           bool (*resolve)(CApplicationProcess&), CParameterDictionary& dictionary);

// The routines the profile files share. Cursor positions as named.

/// Cursor on "ApplicationProcess": empties the four template lists, reads the "flags" of "templateList".
bool ReadTemplateList(CXmlReader& reader, CParameterTemplates& templates);
/// Cursor on "dataTypeList": one array type per complete "array"; each array's limits come from
/// its own "subrange" (0 and 0 without one).
bool ReadArrayDataTypes(CXmlReader& reader, CParameterDataTypes& dataTypes);
/// Cursor on the element holding "dataType": type code and size from "type" and "size".
bool ReadDataTypeElement(CXmlReader& reader, CParameterSimpleDataType& dataType);
/// The "uniqueIDRef" of the first "dataTypeIDRef" child.
bool ReadDataTypeIDRef(CXmlReader& reader, std::string& typeName);
/// Text form ("value", "defaultValue", "actualValue") or entry form ("valueEntry", "minValue",
/// "maxValue") of the child of that name.
bool ReadValueElement(CXmlReader& reader, CParameterValue& value, const std::string& elementName);
bool ReadValueText(CXmlReader& reader, const std::string& elementName, std::string& valueText, std::string& encoding);
/// The "label" and "description" children in every language, the language selected.
bool ReadLabels(const std::string& language, CXmlReader& reader, CLabels& labels);
/// Cursor on "templateList" / "flags".
bool ReadFlagsTemplates(CXmlReader& reader, CParameterTemplates& templates);
bool ReadFlagsTemplate(CXmlReader& reader, CParameterFlags& flags);
/// Adds a copy of the entry to a dictionary being read (its references not resolved yet); entries
/// of one index starting at sub-index 0 become one structured entry.
bool AddParameterEntry(CParameterDictionary& dictionary, const CParameterEntry& entry);
/// The type and flags names of arrays, struct members and parameters; false when one names nothing.
bool ResolveProfileReferences(CApplicationProcess& process);
bool ResolveStructMemberTypes(CParameterStructDataType& structType, const CParameterDataTypes& dataTypes);
bool ResolveParameterReferences(CParameterEntry& entry, const CParameterTemplates& templates,
                                const CParameterDataTypes& dataTypes);
/// For an enum type: a value text equal to an entry's label (any language) becomes that entry's value.
bool ApplyEnumLabelValue(CParameterValue& value, const CParameterDataType* dataType);

}  // namespace arvo
