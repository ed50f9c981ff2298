// src/paramfiles/DcfParameterFile.cpp
#include "paramfiles/DcfParameterFile.h"

#include "constants/ParameterFileTexts.h"
#include "platform/File.h"
#include "util/QorDataConversion.h"

#include <functional>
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
    const std::vector<ReadStep> steps = {byte("NodeID", &CDeviceCommissioning::NodeID),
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
    return m_report != nullptr &&
           m_report->AddObjectError(kObjectErrorWritingToFile, 0xFFFF, 0xFF, std::string(), std::string(), 0xFFFFFFFF, text);
}

}  // namespace arvo
