// src/paramfiles/DcfParameterFile.cpp
#include "paramfiles/DcfParameterFile.h"

#include "constants/ParameterFileTexts.h"
#include "dictionary/EntryIterator.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramfiles/CANopenValueText.h"
#include "platform/File.h"
#include "util/QorDataConversion.h"

#include <functional>
#include <thread>
#include <vector>

namespace arvo {

namespace {

// One key of a reader: reads and stores it (false when missing or bad), or, after a stop,
// hands the record its empty value.
struct ReadStep {
    std::function<bool()> read;
    std::function<void()> clear;
};

// Runs the steps in order; after a stop the remaining ones only clear (when clearOnStop).
bool RunReadSteps(const std::vector<ReadStep>& steps, const RunningFlag* running, bool clearOnStop)
{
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

bool CDcfParameterFile::Load(IParameterFileProgress* process, CFile& file, const RunningFlag*)
{
    DeleteIniParser();
    file.SeekToBegin();
    CreateIniParser();
    PostProcessProgress(process, GetParameterFileText(kTextLoadingFile));
    m_iniParser->SetShowMessages(false);
    if (m_iniParser->ParseFile(file))
        return true;
    std::string text = m_iniParser->GetLastErrorText();
    if (text.empty())
        text = GetParameterFileText(kTextFailedParsingFile);
    ReportFileError(k_FileErrorLoad, m_currentFileName, text);
    return false;
}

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

CIniFileParser::CSection* CDcfParameterFile::FindOrAddSection(const char* name, const std::string& anchor)
{
    if (CIniFileParser::CSection* section = m_iniParser->FindSection(name))
        return section;
    return m_iniParser->AddSectionAfter(name, anchor);
}

bool CDcfParameterFile::ReadFileInfo(IParameterFileProgress*, CFileInfo& info, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    CIniFileParser& ini = *m_iniParser;
    CIniFileParser::CSection* section = ini.FindSection(k_SectionFileInfo);
    if (section == nullptr)
        return false;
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
    return RunReadSteps(steps, running, true);
}

bool CDcfParameterFile::WriteFileInfo(IParameterFileProgress*, CFileInfo& info, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    return SetKeys(FindOrAddSection(k_SectionFileInfo, std::string()), FileInfoKeys(info), running);
}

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
    CIniFileParser::CSection* section = FindOrAddSection(k_SectionToolInfos, k_SectionFileInfo);
    if (!SetKeys(section, {{"ToolVersion", infos.ToolVersion}}, running))
        return false;
    section->AddEmptyLine();
    return true;
}

bool CDcfParameterFile::ReadComments(IParameterFileProgress*, CComments& comments, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    CIniFileParser::CSection* section = m_iniParser->FindSection(k_SectionComments);
    uint32_t lines = 0;
    if (section == nullptr || !m_iniParser->GetUInt32(section, "Lines", &lines))
        return false;
    comments.DeclaredLineCount = static_cast<uint16_t>(lines);
    for (uint32_t line = 1; line <= lines && IsRunning(running); ++line) {
        std::string value;
        if (!m_iniParser->GetValue(section, "Line" + std::to_string(line), &value))
            return false;
        comments.AddLine(value);
    }
    return true;
}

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
    for (const uint32_t rate : k_DcfBaudrates) {
        steps.push_back({[&ini, section, rate, &info] {
                             uint8_t value = 0;
                             if (!ini.GetUInt8(section, "BaudRate_" + std::to_string(rate), &value))
                                 return false;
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
    return RunReadSteps(steps, running, false);
}

bool CDcfParameterFile::WriteDeviceInfo(IParameterFileProgress*, const CDeviceInfo& info, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    return SetKeys(FindOrAddSection(k_SectionDeviceInfo, std::string()), DeviceInfoKeys(info), running);
}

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
    auto nodeId = ReadStep{[&ini, section, &c] {
                               std::string value;
                               std::string notANodeId;
                               return ini.GetValue(section, "NodeID", &value) &&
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
    CIniFileParser::CSection* section = FindOrAddSection(k_SectionDeviceCommissioning, k_SectionDeviceInfo);
    if (!SetKeys(section, DeviceCommissioningKeys(commissioning), running))
        return false;
    section->AddEmptyLine();
    return true;
}

bool CDcfParameterFile::ReadVersionsFromComments(uint16_t* softwareVersion, uint16_t* hardwareVersion,
                                                 uint16_t* applicationNumber, uint16_t* applicationVersion)
{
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

bool CDcfParameterFile::ReportDictionaryError(const std::string& text) const
{
    LogObjectError(0xFFFF, 0xFF, std::string(), text);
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
constexpr uint32_t k_MaxListedObjects = 0x10000;

std::string DecimalText(unsigned value)
{
    return FormatEntryText("%u", value);
}

}  // namespace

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
    m_nodeId.reset();
    std::string nodeIdText;
    std::string notANodeId;
    if (m_iniParser->GetValue(k_SectionDeviceCommissioning, "NodeID", &nodeIdText) &&
        ReadCANopenUInt8(nodeIdText, nodeId, notANodeId) && nodeId >= 1 && nodeId <= 127)
        m_nodeId = nodeId;
    uint32_t listCounter = 0;
    m_lastObjectError.clear();
    for (const char* list : k_ObjectLists) {
        if (!IsRunning(running))
            return true;
        if (!ReadObjectList(process, list, dictionary, listCounter, running))
            return RefuseDictionaryRead(dictionary);
    }
    return true;
}

bool CDcfParameterFile::ReadObjectList(IParameterFileProgress* process, const std::string& listName,
                                       CObjectDictionary& dictionary, uint32_t& listCounter, const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    CIniFileParser& ini = *m_iniParser;
    uint32_t supported = 0;
    // The list section is looked up once: a search by name per key would start over from the
    // object section found last.
    CIniFileParser::CSection* list = IsRunning(running) ? ini.FindSection(listName) : nullptr;
    bool result =
        list != nullptr && ini.GetUInt32(list, "SupportedObjects", &supported) && supported <= k_MaxListedObjects;
    for (uint32_t number = 1; result && number <= supported; ++number) {
        if (!IsRunning(running))
            return false;
        uint16_t index = 0;
        if (ini.GetUInt16(list, DecimalText(number), &index) && IsRunning(running))
            result = ReadObject(index, dictionary, running);
        ++listCounter;
        if (process != nullptr) {
            process->ReportProgress(listCounter);
            std::this_thread::yield();
        }
    }
    return result;
}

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

bool CDcfParameterFile::WriteObjectDictionary(IParameterFileProgress* process, const CObjectDictionary& dictionary,
                                              const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    PostProcessProgress(process, "Writing ObjectDictionary to File");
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
        if (!WriteParameterValue(*entry)) {
            ReportObjectError(kObjectErrorWritingToFile, entry, GetParameterFileText(kTextInternalError));
            return false;
        }
    }
    return true;
}

bool CDcfParameterFile::WriteParameterValue(const CObjectEntry& entry)
{
    if (!m_iniParser)
        return false;
    CIniFileParser::CSection* section = m_iniParser->FindSection(SubObjectSectionName(entry.GetIndex(), entry.m_subIndex));
    if (section == nullptr && entry.m_subIndex == 0)
        section = m_iniParser->FindSection(ObjectSectionName(entry.GetIndex()));
    if (section == nullptr)
        return false;
    const std::string value = WritableValueText(entry);
    return value.empty() || m_iniParser->SetValue(section, "ParameterValue", value, true);
}

bool CDcfParameterFile::ExtractCompactObjects(const RunningFlag* running)
{
    if (!m_iniParser)
        return false;
    ResetExpansionBudget();
    m_refusal.clear();
    // Every compact object is read and paid for before the first one changes the file, so that
    // a refused one leaves the file as it was. Each is held by its section: names may repeat.
    std::vector<std::pair<CIniFileParser::CSection*, CCompactObject>> compacts;
    for (const auto& element : m_iniParser->GetElements()) {
        if (!element->IsSection())
            continue;
        auto* section = static_cast<CIniFileParser::CSection*>(element.get());
        const std::string& name = section->GetName();
        if (!m_iniParser->GetValue(section, "CompactSubObj"))
            continue;
        if (!IsRunning(running))
            return true;
        CCompactObject object;
        std::string reason;
        bool paid = ReadCompactObject(name, section, object, reason);
        if (paid && !object.keys.hasObjectType) {
            reason = "the compact object has no ObjectType";
            paid = false;
        }
        if (paid && !TakeCompactExpansion(name, object)) {
            reason = m_refusal;
            paid = false;
        }
        if (!paid) {
            m_refusal = "[" + name + "]: " + reason;
            return false;
        }
        compacts.emplace_back(section, std::move(object));
    }
    for (const auto& [section, object] : compacts) {
        if (!IsRunning(running))
            return true;
        if (!ExtractCompactObject(section, object, running))
            return false;
    }
    return true;
}

bool CDcfParameterFile::ExtractCompactObject(CIniFileParser::CSection* compact, const CCompactObject& object,
                                             const RunningFlag* running)
{
    if (!m_iniParser || compact == nullptr || object.count == 0 || !IsRunning(running))
        return false;
    CIniFileParser& ini = *m_iniParser;
    const std::string sectionName = compact->GetName();
    const CCompactObjectKeys& keys = object.keys;

    // The new sections take the compact section's place: the object's section goes right before
    // it, the sub-object sections follow one after the other, then the compact one goes.
    CIniFileParser::CSection* head = ini.InsertSectionBefore(sectionName, compact);
    if (head == nullptr)
        return false;
    bool result = ini.SetValue(head, "SubNumber", DecimalText(object.count + 1u), true) &&
                  ini.SetValue(head, "ParameterName", keys.name, true) &&
                  ini.SetValue(head, "ObjectType", DecimalText(keys.objectType), true);
    head->AddEmptyLine();
    // Comments below the compact section's keys stay in the file, behind its last new section.
    std::vector<std::string> comments;
    for (const auto& element : compact->GetElements()) {
        if (element->IsComment())
            comments.push_back(element->GetText());
    }
    ini.DeleteSection(compact);

    // What the sections beside the compact one gave a sub-object is its own key now.
    auto given = [](const std::map<unsigned, std::string>& texts, unsigned subIndex) -> const std::string* {
        const auto found = texts.find(subIndex);
        return found != texts.end() ? &found->second : nullptr;
    };
    CIniFileParser::CSection* previous = head;
    unsigned created = 0;
    auto addSubSection = [&](KeyTexts texts) {
        if (const std::string* value = given(object.values, created))
            texts.emplace_back("ParameterValue", *value);
        if (const std::string* denotation = given(object.denotations, created))
            texts.emplace_back("Denotation", *denotation);
        const std::string name = FormatEntryText("%ssub%X", sectionName.c_str(), created);
        CIniFileParser::CSection* section = ini.InsertSectionAfter(name, previous);
        if (section == nullptr || !SetKeys(section, texts, running))
            return false;
        section->AddEmptyLine();
        previous = section;
        ++created;
        return true;
    };
    const std::string* countName = given(object.names, 0);
    result = result && IsRunning(running) &&
             addSubSection({{"ParameterName", countName != nullptr ? *countName : "Internal Object Number of Entries"},
                            {"ObjectType", "7"},
                            {"DataType", "0x0005"},
                            {"AccessType", "ro"},
                            {"DefaultValue", DecimalText(object.count)},
                            {"PDOMapping", "0"}});
    for (unsigned subIndex = 1; result && subIndex <= object.count && IsRunning(running); ++subIndex) {
        const std::string* name = given(object.names, subIndex);
        KeyTexts texts = {{"ParameterName", name != nullptr ? *name : FormatEntryText("%s %u", keys.name.c_str(), subIndex)},
                          {"ObjectType", "7"}};
        if (keys.dataType != 0)
            texts.emplace_back("DataType", FormatEntryText("0x%.4X", static_cast<unsigned>(keys.dataType)));
        const std::pair<const char*, const std::string*> optional[] = {{"LowLimit", &keys.lowLimit},
                                                                       {"HighLimit", &keys.highLimit},
                                                                       {"AccessType", &keys.accessType},
                                                                       {"DefaultValue", &keys.defaultValue}};
        for (const auto& [key, text] : optional) {
            if (!text->empty())
                texts.emplace_back(key, *text);
        }
        texts.emplace_back("PDOMapping", DecimalText(keys.pdoMapping));
        if (!keys.objFlags.empty())
            texts.emplace_back("ObjFlags", keys.objFlags);
        result = addSubSection(texts);
    }
    for (const std::string& comment : comments)
        previous->AddComment(comment);
    // The sections beside it would give other readers the compact form's values over the
    // explicit sections' own: they go.
    // A section of such a name that is a compact object itself stays (it is still to come).
    for (const char* suffix : k_CompactSideSections) {
        CIniFileParser::CSection* side = nullptr;
        while (result && (side = ini.FindSection(sectionName + suffix)) != nullptr && !ini.GetValue(side, "CompactSubObj"))
            ini.DeleteSection(side);
    }
    return result;
}

}  // namespace arvo
