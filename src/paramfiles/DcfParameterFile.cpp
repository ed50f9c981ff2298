// src/paramfiles/DcfParameterFile.cpp
#include "paramfiles/DcfParameterFile.h"

#include "constants/ParameterFileTexts.h"
#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramfiles/CANopenValueText.h"
#include "platform/File.h"
#include "util/Log.h"
#include "util/QorDataConversion.h"

#include <functional>
#include <thread>
#include <vector>

namespace arvo {

namespace {

// One key of a reader: reads and stores it (false when missing or bad), or, after a stop,
// hands the record its empty value.
struct ReadStep {
    // A false result ends the whole run, so a key that may be absent has to return true from here
    // itself.
    std::function<bool()> read;
    // May be empty: the record then keeps what it held for this key after a stop.
    std::function<void()> clear;
};

// Runs the steps in order; after a stop the remaining ones only clear (when clearOnStop).
bool RunReadSteps(const std::vector<ReadStep>& steps, const RunningFlag* running, bool clearOnStop)
{
    // The flag is tested before each step, so a stop takes effect between two keys and never
    // inside one. A stopped run still returns true, whether or not it clears; false means that a
    // key could not be read. Values stored by earlier steps stay in the record in either case.
    for (const auto& step : steps) {
        if (!IsRunning(running)) {
            if (!clearOnStop)
                return true;
            if (step.clear)
                step.clear();
            continue;
        }
        if (!step.read())
            return false;
    }
    return true;
}

}  // namespace

CDcfParameterFile::CDcfParameterFile()
{
    // Called with the class named, since a virtual call in a constructor would not reach a derived
    // class anyway.
    CDcfParameterFile::InitClassName();
    m_fileKindDescription = "Device Configuration File";
    m_extension = "dcf";
    m_textFormat = 1;
}

CDcfParameterFile::~CDcfParameterFile() = default;

void CDcfParameterFile::InitClassName()
{
    PutClassName("CDcfParameterFile");
}

// Replaces the document held so far with the one in the file. The parser stays in place after a
// failed parse, so a non-null m_iniParser alone does not tell that a load succeeded. The running
// flag is not looked at.
bool CDcfParameterFile::Load(IParameterFileProgress* process, CFile& file, const RunningFlag*)
{
    DeleteIniParser();
    // The file may have been read before, so parsing starts from its first byte whatever the
    // current position is.
    file.SeekToBegin();
    CreateIniParser();
    PostProcessProgress(process, GetParameterFileText(kTextLoadingFile));
    // The parser's own messages are turned off because a failure is reported once below, through
    // ReportFileError with the parser's text.
    m_iniParser->SetShowMessages(false);
    if (m_iniParser->ParseFile(file))
        return true;
    // The parser's text is preferred because it can tell the cause; the general text stands in
    // when it gives none, so that the report is never blank.
    std::string text = m_iniParser->GetLastErrorText();
    if (text.empty())
        text = GetParameterFileText(kTextFailedParsingFile);
    ReportFileError(k_FileErrorLoad, m_currentFileName, text);
    return false;
}

// Writes the document as the parser holds it, so the Write methods have to run first. Without a
// parser it returns false and reports nothing; a failed write is reported.
bool CDcfParameterFile::Store(IParameterFileProgress* process, CFile& file, const RunningFlag*)
{
    if (!m_iniParser)
        return false;
    PostProcessProgress(process, GetParameterFileText(kTextStoringFile));
    if (m_iniParser->WriteFile(file))
        return true;
    ReportFileError(k_FileErrorStore, m_currentFileName, GetParameterFileText(kTextErrorStoringFile));
    return false;
}

// The anchor matters just for a new section, which goes behind the section of that name. One that
// exists stays where it stands in the file, so that a write-back does not reorder it. Needs a
// parser: the callers test for it first.
CIniFileParser::CSection* CDcfParameterFile::FindOrAddSection(const char* name, const std::string& anchor)
{
    if (CIniFileParser::CSection* section = m_iniParser->FindSection(name))
        return section;
    return m_iniParser->AddSectionAfter(name, anchor);
}

// Every key listed in the steps is required: the first one missing or unreadable makes the read
// fail, and the fields read before it keep their new values.
bool CDcfParameterFile::ReadFileInfo(IParameterFileProgress*, CFileInfo& info, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    CIniFileParser& ini = *m_iniParser;
    CIniFileParser::CSection* section = ini.FindSection(k_SectionFileInfo);
    if (section == nullptr)
        return false;
    // The helpers return steps that run after the helper has returned, so key, section and setter
    // are captured by value. The record and the parser are captured by reference, which holds
    // because the steps are run and dropped within this method.
    auto text = [&](const char* key, void (CFileInfo::*set)(const std::string&)) {
        return ReadStep{[&ini, section, key, &info, set] {
                            std::string value;
                            if (!ini.GetValue(section, key, &value))
                                return false;
                            (info.*set)(value);
                            return true;
                        },
                        [&info, set] { (info.*set)(std::string()); }};
    };
    auto byte = [&](const char* key, uint8_t CFileInfo::*field) {
        return ReadStep{[&ini, section, key, &info, field] { return ini.GetUInt8(section, key, &(info.*field)); },
                        [&info, field] { info.*field = 0; }};
    };
    // Date and time of day have different text forms, so isDate picks the parser's function. They
    // also go to separate setters: CreationTime and CreationDate are never joined into one value
    // here.
    auto time = [&](const char* key, bool isDate, void (CFileInfo::*set)(int64_t)) {
        return ReadStep{[&ini, key, isDate, &info, set] {
                            int64_t value = 0;
                            if (!(isDate ? ini.GetDate(k_SectionFileInfo, key, &value)
                                         : ini.GetTime(k_SectionFileInfo, key, &value)))
                                return false;
                            (info.*set)(value);
                            return true;
                        },
                        [&info, set] { (info.*set)(0); }};
    };
    const std::vector<ReadStep> steps = {
        text("FileName", &CFileInfo::SetFileName),
        byte("FileVersion", &CFileInfo::FileVersion),
        byte("FileRevision", &CFileInfo::FileRevision),
        text("EDSVersion", &CFileInfo::SetEdsVersion),
        text("Description", &CFileInfo::SetDescription),
        time("CreationTime", false, &CFileInfo::SetCreationTime),
        time("CreationDate", true, &CFileInfo::SetCreationDate),
        text("CreatedBy", &CFileInfo::SetCreatedBy),
        time("ModificationTime", false, &CFileInfo::SetModificationTime),
        time("ModificationDate", true, &CFileInfo::SetModificationDate),
        text("ModifiedBy", &CFileInfo::SetModifiedBy),
    };
    // Clearing is on, so no field keeps a value from an earlier file after a stop. With a stop
    // after "FileRevision", for example, EDSVersion to ModifiedBy become empty texts or 0 and the
    // result is true.
    return RunReadSteps(steps, running, true);
}

bool CDcfParameterFile::WriteFileInfo(IParameterFileProgress*, CFileInfo& info, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    return SetKeys(FindOrAddSection(k_SectionFileInfo, std::string()), FileInfoKeys(info), running);
}

// A stop counts as success with an empty version; a missing key is a failure and leaves the
// version in the record as it was.
bool CDcfParameterFile::ReadToolInfos(IParameterFileProgress*, CToolInfos& infos, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    if (!IsRunning(running)) {
        infos.SetToolVersion(std::string());
        return true;
    }
    std::string value;
    if (!m_iniParser->GetValue(k_SectionToolInfos, "ToolVersion", &value))
        return false;
    infos.SetToolVersion(value);
    return true;
}

bool CDcfParameterFile::WriteToolInfos(IParameterFileProgress*, const CToolInfos& infos, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    // A section that has to be added goes behind the file info section.
    CIniFileParser::CSection* section = FindOrAddSection(k_SectionToolInfos, k_SectionFileInfo);
    if (!SetKeys(section, {{"ToolVersion", infos.ToolVersion}}, running))
        return false;
    section->AddEmptyLine();
    return true;
}

// Reads "Lines" and then the keys "Line1" to "Line<Lines>". A count of 0 is a valid, empty comment
// block. A missing line is a failure, with the lines before it already added to the record.
bool CDcfParameterFile::ReadComments(IParameterFileProgress*, CComments& comments, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    CIniFileParser::CSection* section = m_iniParser->FindSection(k_SectionComments);
    uint32_t lines = 0;
    if (section == nullptr || !m_iniParser->GetUInt32(section, "Lines", &lines))
        return false;
    // This is the count the file declares, not the count read: after a stop the method returns
    // true with fewer lines than this.
    comments.DeclaredLineCount = static_cast<uint16_t>(lines);
    for (uint32_t line = 1; line <= lines && IsRunning(running); ++line) {
        std::string value;
        if (!m_iniParser->GetValue(section, "Line" + std::to_string(line), &value))
            return false;
        comments.AddLine(value);
    }
    return true;
}

// Fails at the first missing key, as the file info does, but its steps have no clear function:
// after a stop, the fields not yet reached keep what the record held before.
bool CDcfParameterFile::ReadDeviceInfo(IParameterFileProgress*, CDeviceInfo& info, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    CIniFileParser& ini = *m_iniParser;
    CIniFileParser::CSection* section = ini.FindSection(k_SectionDeviceInfo);
    if (section == nullptr)
        return false;
    auto text = [&](const char* key, void (CDeviceInfo::*set)(const std::string&)) {
        return ReadStep{[&ini, section, key, &info, set] {
                            std::string value;
                            if (!ini.GetValue(section, key, &value))
                                return false;
                            (info.*set)(value);
                            return true;
                        },
                        {}};
    };
    auto number = [&](const char* key, uint32_t CDeviceInfo::*field) {
        return ReadStep{[&ini, section, key, &info, field] { return ini.GetUInt32(section, key, &(info.*field)); }, {}};
    };
    // The file's value is read as 8 bits into a local variable and then widened to the field's 32
    // bits. The field is thus untouched when the key cannot be read.
    auto flag = [&](const char* key, uint32_t CDeviceInfo::*field) {
        return ReadStep{[&ini, section, key, &info, field] {
                            uint8_t value = 0;
                            if (!ini.GetUInt8(section, key, &value))
                                return false;
                            info.*field = value;
                            return true;
                        },
                        {}};
    };
    auto pdoCount = [&](const char* key, uint16_t CDeviceInfo::*field) {
        return ReadStep{[&ini, section, key, &info, field] {
                            uint32_t value = 0;
                            if (!ini.GetUInt32(section, key, &value))
                                return false;
                            info.*field = static_cast<uint16_t>(value);
                            return true;
                        },
                        {}};
    };
    std::vector<ReadStep> steps = {text("VendorName", &CDeviceInfo::SetVendorName),
                                   number("VendorNumber", &CDeviceInfo::VendorNumber),
                                   text("ProductName", &CDeviceInfo::SetProductName),
                                   number("ProductNumber", &CDeviceInfo::ProductNumber),
                                   number("RevisionNumber", &CDeviceInfo::RevisionNumber),
                                   text("OrderCode", &CDeviceInfo::SetOrderCode)};
    // One key per known rate, its name made from the number: a rate of 500 is looked up as
    // "BaudRate_500". The rate is captured by value because the step runs after this loop has
    // ended.
    for (const uint32_t rate : k_DcfBaudrates) {
        steps.push_back({[&ini, section, rate, &info] {
                             uint8_t value = 0;
                             if (!ini.GetUInt8(section, "BaudRate_" + std::to_string(rate), &value))
                                 return false;
                             // Zero removes the rate instead of being passed over, so that a
                             // record filled before does not keep a rate this file denies.
                             if (value != 0)
                                 info.AddBaudrate(rate);
                             else
                                 info.RemoveBaudrate(rate);
                             return true;
                         },
                         {}});
    }
    steps.push_back(flag("SimpleBootUpMaster", &CDeviceInfo::SimpleBootUpMaster));
    steps.push_back(flag("SimpleBootUpSlave", &CDeviceInfo::SimpleBootUpSlave));
    steps.push_back({[&ini, section, &info] { return ini.GetUInt8(section, "Granularity", &info.Granularity); }, {}});
    steps.push_back(flag("DynamicChannelsSupported", &CDeviceInfo::DynamicChannelsSupported));
    steps.push_back(flag("GroupMessaging", &CDeviceInfo::GroupMessaging));
    steps.push_back(pdoCount("NrOfRXPDO", &CDeviceInfo::NrOfRXPDO));
    steps.push_back(pdoCount("NrOfTXPDO", &CDeviceInfo::NrOfTXPDO));
    steps.push_back(flag("LSS_Supported", &CDeviceInfo::LSS_Supported));
    // No clearing here: the steps carry no clear functions, so the run just ends at a stop.
    return RunReadSteps(steps, running, false);
}

bool CDcfParameterFile::WriteDeviceInfo(IParameterFileProgress*, const CDeviceInfo& info, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    return SetKeys(FindOrAddSection(k_SectionDeviceInfo, std::string()), DeviceInfoKeys(info), running);
}

// All keys but "NodeID" are required. After a stop the remaining fields are set to 0 or to an
// empty text, so no node's settings are mixed with those of an earlier read.
bool CDcfParameterFile::ReadDeviceCommissioning(IParameterFileProgress*, CDeviceCommissioning& commissioning,
                                                const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    CIniFileParser& ini = *m_iniParser;
    CIniFileParser::CSection* section = ini.FindSection(k_SectionDeviceCommissioning);
    if (section == nullptr)
        return false;
    CDeviceCommissioning& c = commissioning;
    auto byte = [&](const char* key, uint8_t CDeviceCommissioning::*field) {
        return ReadStep{[&ini, section, key, &c, field] { return ini.GetUInt8(section, key, &(c.*field)); },
                        [&c, field] { c.*field = 0; }};
    };
    auto number = [&](const char* key, uint32_t CDeviceCommissioning::*field) {
        return ReadStep{[&ini, section, key, &c, field] { return ini.GetUInt32(section, key, &(c.*field)); },
                        [&c, field] { c.*field = 0; }};
    };
    auto text = [&](const char* key, void (CDeviceCommissioning::*set)(const std::string&)) {
        return ReadStep{[&ini, section, key, &c, set] {
                            std::string value;
                            if (!ini.GetValue(section, key, &value))
                                return false;
                            (c.*set)(value);
                            return true;
                        },
                        [&c, set] { (c.*set)(std::string()); }};
    };
    // A file configured for no node gives no "NodeID" (the library writes none then): 0.
    auto nodeId = ReadStep{[&ini, section, &c] {
                               std::string value;
                               std::string notANodeId;
                               // Set first, because a missing key leaves through the first half of
                               // the condition without touching the field. A key that is there
                               // must be a number: "0x10" gives 16, while "300" is beyond 255 and
                               // fails the whole read.
                               c.NodeID = 0;
                               return !ini.GetValue(section, "NodeID", &value) ||
                                      ReadCANopenUInt8(value, c.NodeID, notANodeId);
                           },
                           [&c] { c.NodeID = 0; }};
    const std::vector<ReadStep> steps = {nodeId,
                                         text("NodeName", &CDeviceCommissioning::SetNodeName),
                                         number("Baudrate", &CDeviceCommissioning::Baudrate),
                                         number("NetNumber", &CDeviceCommissioning::NetNumber),
                                         text("NetworkName", &CDeviceCommissioning::SetNetworkName),
                                         byte("CANopenManager", &CDeviceCommissioning::CANopenManager),
                                         number("LSS_SerialNumber", &CDeviceCommissioning::LSS_SerialNumber)};
    return RunReadSteps(steps, running, true);
}

bool CDcfParameterFile::WriteDeviceCommissioning(IParameterFileProgress*, const CDeviceCommissioning& commissioning,
                                                 const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    // A new section goes behind the device info.
    CIniFileParser::CSection* section = FindOrAddSection(k_SectionDeviceCommissioning, k_SectionDeviceInfo);
    if (!SetKeys(section, DeviceCommissioningKeys(commissioning), running))
        return false;
    section->AddEmptyLine();
    return true;
}

// Looks for four labels in the file's comment lines. An output may be null when the caller does
// not need it, and one whose label is not found keeps its value. True therefore says that the
// comments could be read, not that a version was found; callers should preset their outputs.
bool CDcfParameterFile::ReadVersionsFromComments(uint16_t* softwareVersion, uint16_t* hardwareVersion,
                                                 uint16_t* applicationNumber, uint16_t* applicationVersion)
{
    // The lines go into a local record, so the comments a caller may already hold are not added
    // to.
    CComments comments;
    if (!ReadComments(nullptr, comments, nullptr))
        return false;
    const std::pair<const char*, uint16_t*> labels[] = {{"Software Version:", softwareVersion},
                                                        {"Hardware Version:", hardwareVersion},
                                                        {"Application Number:", applicationNumber},
                                                        {"Application Version:", applicationVersion}};
    CQorDataConversion conversion;
    for (const auto& [label, output] : labels) {
        std::string text;
        if (output != nullptr && comments.FindLineValue(label, &text))
            conversion.HexStringToUInt16(text, output, false);
    }
    return true;
}

// For an error that belongs to the dictionary as a whole, with no entry to name. It is logged in
// any case; the result is that of the report, or false when no report is set.
bool CDcfParameterFile::ReportDictionaryError(const std::string& text) const
{
    LogObjectError(0xFFFF, std::nullopt, std::string(), text);
    return m_report != nullptr &&
           m_report->AddObjectError(kObjectErrorWritingToFile, 0xFFFF, 0xFF, std::string(), std::string(), 0xFFFFFFFF, text);
}

}  // namespace arvo

// ---- object dictionary: reading and value update ---------------------------------------------

namespace arvo {

namespace {

// The object lists of a DCF, in reading order.
constexpr const char* k_ObjectLists[] = {"MandatoryObjects", "OptionalObjects", "ManufacturerObjects"};
// No list names more objects than there are indices; a larger count is a crafted one (and one of
// 0xFFFFFFFF would have the loop over the list run for ever).
constexpr uint32_t k_MaxListedObjects = k_ObjectIndexCount;
constexpr const char* k_LeftOutSectionsText =
    "the file gives the object in a form its read leaves out; its sections stay as they are";

std::string DecimalText(unsigned value)
{
    return FormatEntryText("%u", value);
}

}  // namespace

// Starts from an empty dictionary and fills it from the three lists in turn. The expansion budget,
// the node id and the last error are reset first because they are members that outlive one read.
bool CDcfParameterFile::ReadObjectDictionary(IParameterFileProgress* process, CObjectDictionary& dictionary,
                                             const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    PostProcessProgress(process, "Reading ObjectDictionary from File");
    dictionary.DeleteAllEntries();
    ResetExpansionBudget();
    // "$NODEID" in a value stands for the node id the file is configured for.
    uint8_t nodeId = 0;
    // Stays empty unless the key exists, is a number up to 255 and passes IsConfiguredNodeId. An
    // id left from an earlier file would otherwise be put into this file's "$NODEID" texts;
    // without one, such a text is kept as it stands.
    m_nodeId.reset();
    std::string nodeIdText;
    std::string notANodeId;
    if (m_iniParser->GetValue(k_SectionDeviceCommissioning, "NodeID", &nodeIdText) &&
        ReadCANopenUInt8(nodeIdText, nodeId, notANodeId) && IsConfiguredNodeId(nodeId))
        m_nodeId = nodeId;
    // Counter and marks are shared by all three lists: progress runs on from list to list, and an
    // index named in MandatoryObjects and again in OptionalObjects is taken from the first.
    uint32_t listCounter = 0;
    std::vector<bool> listed;
    m_lastObjectError.clear();
    for (const char* list : k_ObjectLists) {
        // A stop seen here, between two lists, keeps the entries read so far and returns true. One
        // seen inside a list makes ReadObjectList return false and so ends in
        // RefuseDictionaryRead.
        if (!IsRunning(running))
            return true;
        if (!ReadObjectList(process, list, dictionary, listCounter, listed, running))
            return RefuseDictionaryRead(dictionary);
    }
    return true;
}

// The one walk over an object list, used for reading and for extracting compact objects, so that
// both see the same objects in the same order. False when the section or its count is missing,
// when the count is too large, or as soon as visit returns false.
bool CDcfParameterFile::VisitObjectList(const std::string& listName, std::vector<bool>& listed,
                                        const std::function<bool(const uint16_t*)>& visit)
{
    // Sized at the first list and left alone at the later ones, which need the marks already made.
    // With a slot for every index, the lookup by a 16-bit index below stays in range.
    if (listed.size() < k_ObjectIndexCount)
        listed.resize(k_ObjectIndexCount, false);
    if (!m_iniParser)
        return false;
    CIniFileParser& ini = *m_iniParser;
    CIniFileParser::CSection* list = ini.FindSection(listName);
    uint32_t supported = 0;
    if (list == nullptr || !ini.GetUInt32(list, "SupportedObjects", &supported) || supported > k_MaxListedObjects)
        return false;
    // The keys are the numbers from 1 on. With SupportedObjects=3 and 1=0x1000, 2=0x1001,
    // 3=0x1000, visit gets 0x1000, then 0x1001, then null for the repeated one.
    for (uint32_t number = 1; number <= supported; ++number) {
        uint16_t index = 0;
        // A number without a readable index does not end the walk: it is neither marked nor
        // logged, and visit gets null for it.
        const bool names = ini.GetUInt16(list, DecimalText(number), &index);
        // One object of one index: a dictionary, and every file written of it, holds it once.
        const bool first = names && !listed[index];
        if (names && !first)
            LogRepeatedListing(FormatEntryText("[%s] %u=0x%.4X", listName.c_str(), number, static_cast<unsigned>(index)));
        if (names)
            listed[index] = true;
        // Visit is called for numbers that give no object too, so that a caller counting progress
        // gets one call per listed number.
        if (!visit(first ? &index : nullptr))
            return false;
    }
    return true;
}

// Reads the objects of one list into the dictionary. The first object that ReadObject refuses ends
// the list, as does a stop.
bool CDcfParameterFile::ReadObjectList(IParameterFileProgress* process, const std::string& listName,
                                       CObjectDictionary& dictionary, uint32_t& listCounter, std::vector<bool>& listed,
                                       const RunningFlag* running)
{
    if (!IsRunning(running))
        return false;
    return VisitObjectList(listName, listed, [&](const uint16_t* index) {
        if (!IsRunning(running))
            return false;
        // A null index, from a gap or a repeated listing, counts as done and does not refuse the
        // file. A stop that arrives between the two tests skips this object, and the next call
        // then ends the walk.
        const bool result = index == nullptr || !IsRunning(running) || ReadObject(*index, dictionary, running);
        ++listCounter;
        if (process != nullptr) {
            process->ReportProgress(listCounter);
            // Gives other threads a chance to run after each reported step, such as one that shows
            // the progress or sets the stop.
            std::this_thread::yield();
        }
        return result;
    });
}

// Builds a document from nothing, unlike the other Write methods, which change the one that was
// loaded. The order of the && chain is the order of the sections in the file. The first part that
// fails ends it and leaves what was written so far in the parser, so the document should be stored
// only after a true result.
bool CDcfParameterFile::WriteNewDocument(CFileInfo& fileInfo, const CToolInfos& toolInfos, const CComments& comments,
                                         const CDeviceInfo& deviceInfo, const CDeviceCommissioning& commissioning,
                                         const CDummyUsage& dummyUsage, const CObjectDictionary& dictionary,
                                         const RunningFlag* running)
{
    DeleteIniParser();
    return CreateIniParser() && GetIniParser() != nullptr && WriteIniHeaderComment() && WriteIniFileInfo(fileInfo) &&
           WriteIniToolInfos(toolInfos) && WriteIniComments(comments) && WriteIniDeviceInfo(deviceInfo, running) &&
           WriteIniDeviceCommissioning(commissioning) && WriteIniDummyUsage(dummyUsage, running) &&
           WriteIniObjectDictionary(dictionary, running);
}

// Puts the dictionary's values into the document already loaded and leaves its other keys alone,
// apart from turning compact objects into explicit ones. Entries before a failing one have their
// new values by then.
bool CDcfParameterFile::WriteObjectDictionary(IParameterFileProgress* process, const CObjectDictionary& dictionary,
                                              const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    PostProcessProgress(process, "Writing ObjectDictionary to File");
    // Has to come before the loop: a compact object has one section for all its sub-objects, while
    // WriteParameterValue needs a section for each entry.
    if (IsRunning(running) && !ExtractCompactObjects(running)) {
        ReportDictionaryError(RefusalText(kTextFailedExtractingCompact));
        return false;
    }
    const auto iterator = dictionary.CreateIterator();
    for (bool more = iterator->FirstObjectEntry(); more && !iterator->IsEnd(); more = iterator->NextObjectEntry()) {
        if (!IsRunning(running))
            return false;
        const CObjectEntry* entry = iterator->GetCurrentObjectEntry();
        if (entry == nullptr)
            break;
        // What is compact still is an object the read leaves out: its sections stay as they are.
        if (IsCompactObjectSection(m_iniParser->FindSection(ObjectSectionName(entry->GetIndex())))) {
            // Reported, yet no failure: one object in an unsupported form does not keep the values
            // of the others from being written. The test is by index, so each entry of such an
            // object is reported.
            ReportObjectError(kObjectErrorWritingToFile, entry, k_LeftOutSectionsText);
            continue;
        }
        if (!WriteParameterValue(*entry)) {
            ReportObjectError(kObjectErrorWritingToFile, entry, GetParameterFileText(kTextInternalError));
            return false;
        }
    }
    return true;
}

// Sets the value in a section that must already exist; none is created, and false means that there
// is none or that the parser refused the value.
bool CDcfParameterFile::WriteParameterValue(const CObjectEntry& entry)
{
    if (!m_iniParser)
        return false;
    CIniFileParser::CSection* section = m_iniParser->FindSection(SubObjectSectionName(entry.GetIndex(), entry.m_subIndex));
    // Sub-index 0 may be a plain variable, whose keys stand in the object's own section. The
    // sub-object section is tried first because for an object with sub-objects the object's
    // section is just the head. Other sub-indices have no such fallback.
    if (section == nullptr && entry.m_subIndex == 0)
        section = m_iniParser->FindSection(ObjectSectionName(entry.GetIndex()));
    if (section == nullptr)
        return false;
    const std::string value = WritableValueText(entry);
    // An entry without a writable text counts as done and leaves the key in the file as it was.
    return value.empty() || m_iniParser->SetValue(section, "ParameterValue", value, true);
}

// Works in two passes: the first reads and checks all compact objects, the second rewrites them. A
// refusal in the first pass returns false with the object named in m_refusal. A stop seen between
// objects returns true, so the caller has to test the flag itself.
bool CDcfParameterFile::ExtractCompactObjects(const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    // The read has used the same budget; without a fresh one, the objects it paid for would be
    // charged twice.
    ResetExpansionBudget();
    m_refusal.clear();
    // The objects the read takes, in its order and each once: a section that no list names is no
    // object of the file, and stays as it is.
    std::vector<uint16_t> objects;
    std::vector<bool> listed;
    for (const char* list : k_ObjectLists) {
        VisitObjectList(list, listed, [&objects](const uint16_t* index) {
            if (index != nullptr)
                objects.push_back(*index);
            return true;
        });
    }
    // Every compact object is read and paid for before the first one changes the file, so that
    // a refused one leaves the file as it was.
    std::vector<std::pair<CIniFileParser::CSection*, CCompactObject>> compacts;
    for (const uint16_t index : objects) {
        CIniFileParser::CSection* section = m_iniParser->FindSection(ObjectSectionName(index));
        // The one test of the read: an object list or any other section is no compact object.
        if (!IsCompactObjectSection(section))
            continue;
        const std::string& name = section->GetName();
        // Nothing has been changed at this point, so a stop here leaves the document as it was
        // loaded.
        if (!IsRunning(running))
            return true;
        CCompactObject object;
        std::string reason;
        // One the read left out keeps its sections as they stand.
        if (!ReadCompactObject(name, section, object, reason))
            continue;
        // The budget is shared by all objects, so one that would fit alone can be refused after
        // others have used it up.
        if (!TakeCompactExpansion(name, object)) {
            m_refusal = "[" + name + "]: " + m_refusal;
            return false;
        }
        // The section pointers are used in the second pass, after sections of other objects have
        // been inserted and deleted. The parser must therefore keep a section at its address while
        // its neighbours change.
        compacts.emplace_back(section, std::move(object));
    }
    for (const auto& [section, object] : compacts) {
        if (!IsRunning(running))
            return true;
        // Objects handled before a failure stay explicit in the document; they are not turned
        // back.
        if (!ExtractCompactObject(section, object, running))
            return false;
    }
    return true;
}

// Rewrites one compact object as a head section and one section per sub-object. The object must be
// what ReadCompactObject gave for this very section, since its keys are removed here and then
// exist nowhere else. A count of 0 is refused before anything is changed.
bool CDcfParameterFile::ExtractCompactObject(CIniFileParser::CSection* compact, const CCompactObject& object,
                                             const RunningFlag* running)
{
    if (!m_iniParser || compact == nullptr || object.count == 0 || !IsRunning(running))
        return false;
    CIniFileParser& ini = *m_iniParser;
    const std::string sectionName = compact->GetName();
    const CCompactObjectKeys& keys = object.keys;

    // The compact section becomes the object's section where it stands, its sub-object sections
    // follow it one after the other: the reading has made sure that the file holds none of their
    // names. Comments below the compact section's keys stay, behind its last new section.
    std::vector<std::string> comments;
    // Has to happen before RemoveElements, which takes the comments away together with the keys.
    for (const auto& element : compact->GetElements()) {
        if (element->IsComment())
            comments.push_back(element->GetText());
    }
    compact->RemoveElements();
    CIniFileParser::CSection* head = compact;
    // SubNumber counts sub-index 0 as well: 4 sub-objects give 5. No running flag is handed on,
    // because the section has just been emptied and needs these keys to be an object at all.
    bool result = SetKeys(head,
                          {{"SubNumber", DecimalText(object.count + 1u)},
                           {"ParameterName", keys.name},
                           {"ObjectType", DecimalText(keys.objectType)}},
                          nullptr);
    head->AddEmptyLine();

    // What the sections beside the compact one gave a sub-object is its own key now.
    auto given = [](const std::map<unsigned, std::string>& texts, unsigned subIndex) -> const std::string* {
        const auto found = texts.find(subIndex);
        return found != texts.end() ? &found->second : nullptr;
    };
    // Moves on with each inserted section. Inserting all of them behind the head would put them
    // into the file in reverse order.
    CIniFileParser::CSection* previous = head;
    // Takes the keys by value, as the value and denotation of this sub-index are appended to them.
    // Both are left out when the side sections gave none.
    auto addSubSection = [&](unsigned subIndex, KeyTexts texts) {
        if (const std::string* value = given(object.values, subIndex))
            texts.emplace_back("ParameterValue", *value);
        if (const std::string* denotation = given(object.denotations, subIndex))
            texts.emplace_back("Denotation", *denotation);
        // The sub-index is hexadecimal in the section name, without leading zeros: for object
        // section "2000", sub-index 10 is "2000subA" and 16 is "2000sub10".
        CIniFileParser::CSection* section =
            ini.InsertSectionAfter(sectionName + FormatEntryText("sub%X", subIndex), previous);
        if (section == nullptr || !SetKeys(section, texts, running))
            return false;
        section->AddEmptyLine();
        previous = section;
        return true;
    };
    // The keys as the reading took them, so that the explicit sections read back as it did.
    result = result && IsRunning(running) &&
             addSubSection(0, {{"ParameterName", k_CompactCountName},
                               {"ObjectType", "7"},
                               {"DataType", FormatEntryText("0x%.4X", static_cast<unsigned>(kObjUInt8))},
                               {"AccessType", "ro"},
                               {"DefaultValue", DecimalText(object.count)},
                               {"PDOMapping", "0"}});
    // Runs up to and including the count. The counter is wider than 8 bits, so it can pass 255 and
    // end the loop, where an 8-bit one would wrap to 0.
    for (unsigned subIndex = 1; result && subIndex <= object.count && IsRunning(running); ++subIndex) {
        const std::string* name = given(object.names, subIndex);
        // A name from the side section wins. Otherwise it is made of the object's name and the
        // decimal sub-index: "Limit" at sub-index 10 gives "Limit 10", although its section name
        // ends in "subA".
        KeyTexts texts = {{"ParameterName", name != nullptr ? *name : FormatEntryText("%s %u", keys.name.c_str(), subIndex)},
                          {"ObjectType", "7"}};
        // Written just when the compact section gave a data type, and in the file's own text, so
        // that the explicit section says no more than the compact one did.
        if (keys.hasDataType)
            texts.emplace_back("DataType", keys.dataTypeText);
        const std::pair<const char*, const std::string*> optional[] = {{"LowLimit", &keys.lowLimit},
                                                                       {"HighLimit", &keys.highLimit},
                                                                       {"AccessType", &keys.accessType},
                                                                       {"DefaultValue", &keys.defaultValue}};
        for (const auto& [key, text] : optional) {
            // An absent key stays absent: an empty "LowLimit=" would be a key that the compact
            // section did not have.
            if (!text->empty())
                texts.emplace_back(key, *text);
        }
        texts.emplace_back("PDOMapping", DecimalText(keys.pdoMapping));
        if (!keys.objFlags.empty())
            texts.emplace_back("ObjFlags", keys.objFlags);
        result = addSubSection(subIndex, texts);
    }
    // If no section could be inserted, previous is still the head, so the comments are not lost in
    // that case either.
    for (const std::string& comment : comments)
        previous->AddComment(comment);
    // The sections beside it would give other readers the compact form's values over the
    // explicit sections' own: they go. The file holds each of them once.
    for (const char* suffix : k_CompactSideSections) {
        // After a failure the side sections stay, because names, values and denotations not yet
        // moved to explicit sections stand nowhere else in the document.
        if (result)
            ini.DeleteSection(sectionName + suffix);
    }
    return result;
}

}  // namespace arvo
