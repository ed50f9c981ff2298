// src/paramfiles/XmlProfileParameterFile.h
#pragma once

// What the parameter files held as one XML profile document share ("ProfileContainer" /
// "Profile" / "ProfileHeader", "ProfileBody"): loading with the byte-order mark skipped and the
// load-time removal, printing the document back, the file header of "ProfileBody", the search of
// a parameter element by index and sub-index, and the object errors of writing values.

#include "paramfiles/ParameterFile.h"
#include "util/KeyedHash.h"
#include "util/XmlParser.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace arvo {

class CEddFileInfo;
class CParameterDictionary;
class CParameterEntry;
class CXmlReader;

// The flags templates whose "Backup" is exactly "1", by uniqueID.
using BackupTemplateNames = KeyedHashSet<std::string>;
// Whether a "parameter" element stays at load.
using ParameterKeepRule = std::function<bool(const XmlNode& parameter, const BackupTemplateNames& backup)>;

// How a saved value becomes the text of its "actualValue".
enum class ValueScaling {
    UnitRecord,  // in the units of the parameter's unit record; symbolic values as numbers
    OwnScaling,  // in the value's own scaling; symbolic values and decimals as whole numbers
};

class CXmlProfileParameterFile : public CParameterFile {
public:
    CXmlProfileParameterFile();
    ~CXmlProfileParameterFile() override;

    /// Replaces the document by the file's text (after a UTF-8 byte-order mark) and prunes it;
    /// "Failed Parsing File" when the text is no document.
    bool Load(IParameterFileProgress* process, CFile& file, const RunningFlag* running) override;
    /// Prints the document over the file; "Error Storing File" when it cannot be printed.
    bool Store(IParameterFileProgress* process, CFile& file, const RunningFlag* running) override;

    /// The load-time removal; false only without a document.
    virtual bool PruneDocument() = 0;

    /// "fileCreator", "fileName" and "fileCreationDate" of "ProfileBody"; an unreadable date
    /// gives the current one. False (record unchanged) without document, "Profile" or "ProfileBody".
    bool ReadFileHeader(CEddFileInfo& info);
    /// The record into the three attributes; true when all three were set.
    bool WriteFileHeader(const CEddFileInfo& info);
    /// One object error "Error Writing Values to File" with the entry's name and value; the
    /// report's result, false without a report.
    bool ReportParameterWriteError(CParameterEntry& entry, const std::string& description);

    XML_PARSER* GetDocument() const { return m_document.get(); }

protected:
    /// The "actualValue" of every persistent entry of a copy of the dictionary (values kept as
    /// given) into its "parameter" element; every entry that cannot be written is reported and the
    /// others are still written. False without the document's "ApplicationProcess" or after a
    /// failed entry.
    bool WriteProfileParameterList(const CParameterDictionary& dictionary, const RunningFlag* running,
                                   ValueScaling scaling);
    /// The walk of WriteProfileParameterList, cursor on "ApplicationProcess".
    bool WriteProfileParameterValues(CXmlReader& reader, const CParameterDictionary& dictionary,
                                     const RunningFlag* running, ValueScaling scaling, bool& failed);

    /// The load steps; the parsed text (after the mark) stays in text for a second reader.
    bool LoadDocumentText(IParameterFileProgress* process, CFile& file, std::string& text);
    /// Removes the security code, the device manager and hardware, the parameter groups (and the
    /// templates when asked), then every "parameter" the rule does not keep; a kept one loses its
    /// allowed values, its first "userLevels" and, when asked, its first "displayFormat".
    bool PruneProfile(const ParameterKeepRule& keep, bool dropTemplateList, bool dropDisplayFormat);

    std::unique_ptr<XML_PARSER> m_document;  // none until the first Load
};

/// The attribute's value; false when the element has none of that name.
bool GetNodeAttribute(const XmlNode& node, const char* name, std::string& value);
/// A "flagsIDRef" child whose "uniqueIDRef" names a template with Backup set. An empty or
/// dangling name does not: the reader would fail the whole dictionary on it.
bool IsBackupParameter(const XmlNode& parameter, const BackupTemplateNames& backup);

/// Cursor on a "parameter": leaves it on the sibling with that index and sub-index, searching on
/// from the start of the list once and passing over elements without either; false when none
/// has them or the running flag was cleared.
bool FindParameterElement(uint16_t index, uint8_t subIndex, CXmlReader& reader, const RunningFlag* running);
/// Cursor on a "parameter": finds the entry's element and gives it the entry's value as its one
/// "actualValue" (an earlier one is replaced); true without a value text.
bool WriteActualValue(CXmlReader& reader, CParameterEntry& entry, const RunningFlag* running);
bool WriteScaledActualValue(CXmlReader& reader, CParameterEntry& entry, const RunningFlag* running);
/// A day.month.year attribute as that date at 01:00 local time; false when it is missing, not
/// dotted or names no calendar date.
bool ReadDottedDateAttribute(CXmlReader& reader, const std::string& name, int64_t& time);
/// The local date of the time as "%d.%m.%Y" into the cursor element's attribute.
bool WriteDottedDateAttribute(XML_PARSER& document, const std::string& name, int64_t time);

}  // namespace arvo
