// src/paramfiles/CANopenParameterFile.h
#pragma once

// The base of the CANopen-family parameter files (DCF and its XML relatives): the section
// operations every such file offers, the INI tree a DCF is held in, and the writers that fill a
// new tree section by section, the object dictionary block last.

#include "paramfiles/CANopenFileRecords.h"
#include "paramfiles/ExpansionBudget.h"
#include "paramfiles/IniFileParser.h"
#include "paramfiles/ParameterFile.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace arvo {

class CObjectDictionary;
class CObjectEntry;
class CObjectEntryBase;
class CStructuredObjectEntry;

// Object error kinds of the report.
enum ObjectErrorKind : int {
    kObjectErrorWritingToDevice = 1,
    kObjectErrorReadingFromDevice = 2,
    kObjectErrorWritingToFile = 3,
    kObjectErrorReadingFromFile = 4,
};

// The keys of a compact object section ("CompactSubObj" instead of sub-object sections): the
// description every one of its sub-objects shares.
struct CCompactObjectKeys {
    std::string name;
    uint8_t objectType = 7;  // 7 when missing, as in every object section
    bool hasDataType = false;
    std::string dataTypeText;  // as written: the value format is taken from it, as from any section's
    uint16_t dataType = 0;
    std::string lowLimit;
    std::string highLimit;
    std::string accessType;
    std::string defaultValue;
    uint8_t pdoMapping = 0;
    std::string objFlags;
};

// A compact object as a whole: its keys, its count and what the sections beside it ("1600Value",
// "1600Name", "1600Denotation") give single sub-indices.
struct CCompactObject {
    CCompactObjectKeys keys;
    uint8_t count = 0;  // "CompactSubObj": the sub-indices 1 .. count; sub-index 0 holds the count
    std::map<unsigned, std::string> values;
    std::map<unsigned, std::string> names;
    std::map<unsigned, std::string> denotations;
    size_t givenTextBytes = 0;  // the texts of those three sections
};

class CCANopenParameterFile : public CParameterFile {
public:
    CCANopenParameterFile();
    ~CCANopenParameterFile() override;

    void InitClassName() override;
    /// The base leaves the comments as they are: true.
    virtual bool ReadComments(IParameterFileProgress* process, CComments& comments, const RunningFlag* running);
    virtual bool ReadDeviceInfo(IParameterFileProgress* process, CDeviceInfo& info, const RunningFlag* running);
    virtual bool WriteDeviceInfo(IParameterFileProgress* process, const CDeviceInfo& info, const RunningFlag* running);
    virtual bool ReadFileInfoOfDevice(IParameterFileProgress* process, uint32_t device, CFileInfo& info,
                                      const RunningFlag* running);
    virtual bool ReadFileInfo(IParameterFileProgress* process, CFileInfo& info, const RunningFlag* running);
    virtual bool WriteFileInfo(IParameterFileProgress* process, CFileInfo& info, const RunningFlag* running);
    virtual bool ReadToolInfos(IParameterFileProgress* process, CToolInfos& infos, const RunningFlag* running);
    virtual bool WriteToolInfos(IParameterFileProgress* process, const CToolInfos& infos, const RunningFlag* running);
    virtual bool ReadDeviceCommissioning(IParameterFileProgress* process, CDeviceCommissioning& commissioning,
                                         const RunningFlag* running);
    virtual bool WriteDeviceCommissioning(IParameterFileProgress* process, const CDeviceCommissioning& commissioning,
                                          const RunningFlag* running);
    virtual bool ReadObjectDictionaryOfDevice(IParameterFileProgress* process, uint32_t device,
                                              CObjectDictionary& dictionary, const RunningFlag* running);
    virtual bool ReadObjectDictionary(IParameterFileProgress* process, CObjectDictionary& dictionary,
                                      const RunningFlag* running);
    virtual bool WriteObjectDictionary(IParameterFileProgress* process, const CObjectDictionary& dictionary,
                                       const RunningFlag* running);
    /// The base knows no devices: count 0, true.
    virtual bool GetNumberOfDevices(uint32_t* count);
    virtual void SetFieldbus(std::string fieldbus);
    virtual void SetControllerType(std::string controllerType);

    /// An empty tree; false, tree kept, when one exists already.
    bool CreateIniParser();
    void DeleteIniParser() { m_iniParser.reset(); }
    CIniFileParser* GetIniParser() const { return m_iniParser.get(); }

    // The writers of a new DCF, called in this order; each appends to the end of the tree.
    bool WriteIniHeaderComment();
    /// An empty description becomes "Device Configuration File", in the record too.
    bool WriteIniFileInfo(CFileInfo& info);
    bool WriteIniToolInfos(const CToolInfos& infos);
    bool WriteIniComments(const CComments& comments);
    bool WriteIniDeviceInfo(const CDeviceInfo& info, const RunningFlag* running);
    bool WriteIniDeviceCommissioning(const CDeviceCommissioning& commissioning);
    bool WriteIniDummyUsage(const CDummyUsage& usage, const RunningFlag* running);
    /// The object lists and one section per object and sub-object, in the dictionary's order; an
    /// object the dictionary's read left out is reported (ReportUncarriedObjects).
    bool WriteIniObjectDictionary(const CObjectDictionary& dictionary, const RunningFlag* running);
    /// What a new file cannot carry: each object the dictionary's read left out, as an object
    /// error of the report (writing to the file) and a "Warning" line of the log, with its reason.
    void ReportUncarriedObjects(const CObjectDictionary& dictionary) const;
    bool WriteIniObject(const CObjectEntryBase& entry, const RunningFlag* running);
    bool WriteIniObjectSection(const std::string& name, const CObjectEntry& entry);

    /// Dummy0001 to Dummy0007; a missing key or bad value reads 0; false without the section.
    bool ReadDummyUsage(CDummyUsage& usage, const RunningFlag* running);

    // Reading objects of a loaded DCF.
    /// Reads the object of the section "%.4X" in any of its forms (plain, with sub-object sections,
    /// compact) and adds it to the dictionary. An object whose form cannot be read (no section, no
    /// name, sections that contradict each other, a key no value of its kind) is left out
    /// (LeaveObjectOut): true, the rest of the file is read. False only for what no file of the
    /// kind may hold (a SubNumber beyond 256, a compact object beyond the file's budget) or a
    /// failed insertion, the reason kept.
    bool ReadObject(uint16_t index, CObjectDictionary& dictionary, const RunningFlag* running);
    /// Leaves an object out of the dictionary: its reason (the refusal kept) as an object error of
    /// the report and an "Error" line of the log, naming the object, or the sub-object `faulty`
    /// whose section could not be read, and the object among the dictionary's unread ones, which
    /// an import refuses before its first write. True: the read goes on.
    bool LeaveObjectOut(CObjectDictionary& dictionary, const CObjectEntryBase& object,
                        const CObjectEntry* faulty) const;
    /// The section "%.4Xsub%X" exists and holds "ParameterName".
    bool HasSubObjectSection(uint16_t index, uint8_t subIndex);
    /// Fills the entry from "%.4X" (wholeObject) or "%.4Xsub%X"; a stop returns true with the
    /// entry filled so far.
    bool ReadObjectSection(uint16_t index, uint8_t subIndex, CObjectEntry* entry, bool wholeObject,
                           const RunningFlag* running);
    /// Sub-index 0 "Internal Number of Entries" (the count) and the sub-objects 1 .. count of a
    /// compact object, with the names and values its sections give them, paid for from the
    /// expansion budget first; false, with the refusal's reason kept, when it runs out or a
    /// value is none of its type.
    bool ExpandCompactSubObjects(CStructuredObjectEntry& entry, uint16_t index, const CCompactObject& object,
                                 const RunningFlag* running);
    /// The keys of a compact object section; false when "ParameterName" is missing.
    bool ReadCompactObjectKeys(CIniFileParser::CSection* section, CCompactObjectKeys& keys);
    /// Whether the section is a compact object: an object section with "CompactSubObj", unless
    /// that is 0 beside a "SubNumber" (the explicit form, which says it holds no compact one).
    /// The read and the write-back take a section as compact by this one test.
    bool IsCompactObjectSection(CIniFileParser::CSection* section);
    /// The one reading of a compact object, which the read turns into entries and the write-back
    /// into sections: the section and the sections beside it; false, with the reason, when its
    /// name or count is missing, it says "SubNumber" too, its access text is none, a section of
    /// one of its sub-objects stands beside it, or a section beside it names sub-index 0 (which
    /// holds the count), one beyond the count, or one twice.
    bool ReadCompactObject(const std::string& sectionName, CIniFileParser::CSection* section, CCompactObject& object,
                           std::string& reason);
    /// The one count of what turning a compact object into sections or entries makes: the bytes
    /// of its explicit sections. The read and the write-back pay it from the same budget.
    static size_t CompactExpansionBytes(const std::string& sectionName, const CCompactObject& object);
    /// Why the last object read or expansion was refused.
    const std::string& GetRefusalReason() const { return m_refusal; }
    /// A refusal for the report: the text of the string table, then the reason behind it.
    std::string RefusalText(int textId) const;

    bool ReportObjectError(int kind, const CObjectEntry* entry, const std::string& text) const;
    bool ReportWholeObjectError(const CObjectEntryBase* entry, const std::string& text) const;
    /// Every object error goes to the library's log too, under "ParameterFile": the object by the
    /// sub-index the error is of, or, for an error of the whole object, by its index alone.
    void LogObjectError(uint16_t index, std::optional<uint8_t> subIndex, const std::string& name,
                        const std::string& text) const;
    /// After a value read that kept its text (SetValueFromFileText with a reason), the report's
    /// object error and the log's warning say so; nothing without a reason.
    void ReportKeptValueText(const CObjectEntry& entry);
    /// Reports the file as not read, saying what it lacks or which part was not recognised, as
    /// the file's load error and in the library's log (type "Error", under "ParameterFile"); false.
    bool ReportUnread(const std::string& what) const;
    /// A refused object dictionary read keeps none of the file's objects: empties the dictionary
    /// and, when an object error stopped the read, reports it as the file's load error too.
    /// Returns false, the refused read's result.
    bool RefuseDictionaryRead(CObjectDictionary& dictionary) const;
    /// An object a file lists again is the one listed first: the log says so (type "Warning",
    /// under "ParameterFile"), naming the later listing (`listing`, as the file gives it).
    static void LogRepeatedListing(const std::string& listing);
    /// The file as a log line names it: its kind and, when it has one, its name.
    std::string FileLabel() const;
    /// What a reader read although the file is odd there: a line of type "Warning" under
    /// "ParameterFile".
    static void LogFileWarning(const std::string& text);

protected:
    using KeyTexts = std::vector<std::pair<std::string, std::string>>;

    /// Sets the keys in order with after-last-line placement while the flag is set.
    bool SetKeys(CIniFileParser::CSection* section, const KeyTexts& keys, const RunningFlag* running);
    static KeyTexts FileInfoKeys(const CFileInfo& info);  // in-place and reading order
    static KeyTexts DeviceInfoKeys(const CDeviceInfo& info);
    static KeyTexts DeviceCommissioningKeys(const CDeviceCommissioning& commissioning);

    /// The expansion budget of a step over the loaded file starts anew from its size.
    void ResetExpansionBudget();
    /// Pays the compact object's expansion from the budget; false, with the reason kept, when
    /// too little is left.
    bool TakeCompactExpansion(const std::string& sectionName, const CCompactObject& object);

    /// The members of a structured entry a new file holds: every one, the first of each sub-index,
    /// whether the dictionary's filter shows it or not.
    static std::vector<const CObjectEntry*> MembersToWrite(const CObjectEntryBase& entry);
    bool WriteIniStructuredObjectHeader(const std::string& name, const CObjectEntryBase& entry, size_t memberCount);

    std::unique_ptr<CIniFileParser> m_iniParser;
    std::optional<uint8_t> m_nodeId;  // "$NODEID" of the value texts: the file's configured node id, if any
    std::string m_refusal;
    mutable std::string m_lastObjectError;  // the object error reported last, with its object named
    CExpansionBudget m_expansionBytes;  // what expanding compact objects or shared records may still make in this step
};

// The sections beside a compact object's own, named by its section name and these words: what
// they give its single sub-objects (values, names, denotations).
inline constexpr const char* k_CompactSideSections[] = {"Value", "Name", "Denotation"};
// What the report and the log add to the reason of an object the read leaves out.
inline constexpr char k_LeftOutText[] = "the object is left out, the rest of the file is read";
// The name of sub-index 0 of an object read from the compact form, in the dictionary and in the
// sections a write-back makes of it.
inline constexpr char k_CompactCountName[] = "Internal Number of Entries";

// The object indices there are: 0x0000 to 0xFFFF.
inline constexpr size_t k_ObjectIndexCount = 0x10000;
// A sub-index is 8 bits: sub-object sections exist for 0 to 255 only.
inline constexpr unsigned k_SubIndexCount = 256;

// The node ids a CANopen device can be configured for; a file's "NodeID" outside them gives none.
inline constexpr uint8_t k_FirstNodeId = 1;
inline constexpr uint8_t k_LastNodeId = 127;
/// A node id of 1 to 127: one a file's values and its device can be configured for.
bool IsConfiguredNodeId(uint8_t nodeId);

// Section names of the sections every DCF has.
inline constexpr char k_SectionFileInfo[] = "FileInfo";
inline constexpr char k_SectionToolInfos[] = "ToolInfos";
inline constexpr char k_SectionComments[] = "Comments";
inline constexpr char k_SectionDeviceInfo[] = "DeviceInfo";
inline constexpr char k_SectionDeviceCommissioning[] = "DeviceComissioning";  // one "m", as the files have it
inline constexpr char k_SectionDummyUsage[] = "DummyUsage";

// The supported CAN bit rates in kbit/s, in the order of the "BaudRate_" keys.
inline constexpr uint32_t k_DcfBaudrates[] = {1000, 800, 500, 250, 125, 50, 20, 10};

// "0x" and the value in upper-case hexadecimal without leading zeros: 7 gives "0x7".
std::string FormatMinimalHex(uint32_t value);
bool IsMandatoryObject(const CObjectEntryBase* entry);
/// The value text worth writing into a file: none without a value, for a write-only entry or for a
/// type without a text form, whose placeholder texts would not read back as values.
std::string WritableValueText(const CObjectEntry& entry);
/// The section names of an object and of one of its sub-objects: "1A00", "1A00sub2".
std::string ObjectSectionName(uint16_t index);
/// A name of the form of an object's section: four hexadecimal digits.
bool IsObjectSectionName(const std::string& name);
std::string SubObjectSectionName(uint16_t index, uint8_t subIndex);
bool IsManufacturerObject(const CObjectEntryBase* entry);

}  // namespace arvo
