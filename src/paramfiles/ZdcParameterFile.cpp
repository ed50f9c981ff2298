// src/paramfiles/ZdcParameterFile.cpp
#include "paramfiles/ZdcParameterFile.h"

#include "description/ApplicationProcess.h"
#include "description/DeviceHardware.h"
#include "description/DeviceIdentity.h"
#include "description/DeviceManager.h"
#include "description/ParameterArrayDataType.h"
#include "description/ParameterDataTypes.h"
#include "description/ParameterStructDataType.h"
#include "dictionary/EntryIterator.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "paramfiles/ParameterDictionaryParameterFile.h"
#include "paramfiles/XddParameterFile.h"
#include "util/StdStr.h"
#include "util/XmlReader.h"

#include <cstdlib>

namespace arvo {

namespace {

// The profile readers with the parameter form of this file: access from an "access" child,
// a default value, no display format, and no templates.
class CZdcProfileReader : public CParameterDictionaryParameterFile {
public:
    explicit CZdcProfileReader(const std::string& language) { SetLanguage(language); }
    bool ReadParameter(CXmlReader& reader, CParameterEntry& entry) override
    {
        ProfileParameterForm form;
        form.defaultValue = true;
        form.accessElement = true;
        form.displayFormat = false;
        return ReadProfileParameter(reader, entry, GetLanguage(), form);
    }
    bool ReadApplicationProcess(CXmlReader& reader, CApplicationProcess& process) override
    {
        if (!reader.GotoChild("ApplicationProcess"))
            return false;
        CParameterDataTypes dataTypes;
        ReadDataTypeList(reader, dataTypes);
        if (!process.m_dataTypes)
            process.m_dataTypes = std::make_unique<CParameterDataTypes>();
        process.m_dataTypes->Copy(dataTypes);
        CParameterDictionary dictionary;
        ReadParameterList(reader, dictionary);
        if (!process.m_parameterDictionary)
            process.m_parameterDictionary = std::make_unique<CParameterDictionary>();
        process.m_parameterDictionary->Copy(dictionary);
        reader.GotoParent();
        return true;
    }
};

// Data types only: the entries keep the access read from the file. Every item is visited.
bool ResolveDataTypes(CApplicationProcess& process)
{
    if (!process.m_dataTypes || !process.m_parameterDictionary)
        return false;
    const CParameterDataTypes& dataTypes = *process.m_dataTypes;
    bool result = true;
    for (const auto& arrayType : dataTypes.m_arrayTypes)
        result = ResolveArrayElementType(*arrayType, dataTypes) && result;
    for (const auto& structType : dataTypes.m_structTypes)
        result = ResolveStructMemberTypes(*structType, dataTypes) && result;
    const auto iterator = process.m_parameterDictionary->CreateIterator();
    for (bool more = iterator->FirstParameterEntry(); more && !iterator->IsEnd(); more = iterator->NextParameterEntry()) {
        CParameterEntry* entry = iterator->GetCurrentParameterEntry();
        result = entry != nullptr && ResolveParameterDataType(*entry, dataTypes) && result;
    }
    return result;
}

// A hexadecimal version text as strtoul reads it (blanks, sign, "0x"), cut to 16 bits.
uint16_t HexVersion(const std::string& text)
{
    return static_cast<uint16_t>(std::strtoul(text.c_str(), nullptr, 16) & 0xFFFF);
}

}  // namespace

CZdcParameterFile::CZdcParameterFile()
{
    CZdcParameterFile::InitClassName();
    m_fileKindDescription = "Zelta Device Configuration";
    m_extension = "zdc";
}

CZdcParameterFile::~CZdcParameterFile() = default;

void CZdcParameterFile::InitClassName()
{
    PutClassName("CZdcParameterFile");
}

bool CZdcParameterFile::Load(IParameterFileProgress* process, CFile& file, const RunningFlag*)
{
    return LoadDocument(process, file, false);
}

bool CZdcParameterFile::LoadDocument(IParameterFileProgress* process, CFile& file, bool readDescription)
{
    std::string text;
    if (!LoadDocumentText(process, file, text))
        return false;
    return !readDescription || ReadDeviceDescription(text.c_str(), text.size());
}

bool CZdcParameterFile::PruneDocument()
{
    return PruneProfile(
        [](const XmlNode& parameter, const BackupTemplateNames&) {
            std::string persistent;
            return GetNodeAttribute(parameter, "persistent", persistent) && persistent == "true";
        },
        true, true);
}

bool CZdcParameterFile::ReadDeviceDescription(const char* text, size_t length)
{
    if (m_applicationProcess)
        return false;
    m_applicationProcess = std::make_unique<CApplicationProcess>();
    CDeviceIdentity identity;
    CDeviceManager manager;
    CDeviceHardware hardware;
    return ReadDescriptionText(text, length, "en-TT", identity, manager, hardware, *m_applicationProcess);
}

bool CZdcParameterFile::ReadParameterDictionary(CParameterDictionary& dictionary)
{
    CZdcProfileReader reader(GetLanguage());
    return ReadProfileDictionary(m_document.get(), reader, &ResolveDataTypes, dictionary);
}

bool CZdcParameterFile::ReadApplicationProcess(CXmlReader& reader, CApplicationProcess& process)
{
    CZdcProfileReader profile(GetLanguage());
    return profile.ReadApplicationProcess(reader, process);
}

bool CZdcParameterFile::ReadParameterList(CXmlReader& reader, CParameterDictionary& dictionary)
{
    CZdcProfileReader profile(GetLanguage());
    return profile.ReadParameterList(reader, dictionary);
}

bool CZdcParameterFile::ReadParameter(CXmlReader& reader, CParameterEntry& entry)
{
    CZdcProfileReader profile(GetLanguage());
    return profile.ReadParameter(reader, entry);
}

bool CZdcParameterFile::ReadVersions(uint16_t& softwareVersion, uint16_t& hardwareVersion,
                                     uint16_t& applicationNumber, uint16_t& applicationVersion)
{
    if (!m_document)
        return false;
    CXmlReader reader;
    reader.UseParser(m_document.get());
    if (!reader.GotoRoot() || !reader.GotoChild("Profile") || !reader.GotoChild("ProfileBody") ||
        !reader.GotoChild("DeviceIdentity") || !reader.GotoChild("version")) {
        reader.GotoRoot();
        return false;
    }
    const std::pair<const char*, uint16_t*> outputs[] = {{"SW", &softwareVersion},
                                                         {"HW", &hardwareVersion},
                                                         {"APPNB", &applicationNumber},
                                                         {"APPVER", &applicationVersion}};
    bool result = false;
    do {
        std::string versionType;
        result = reader.GetAttribute("versionType", &versionType);
        if (!result)
            continue;
        std::string text;
        if (!reader.GetText(&text))
            text.clear();
        for (const auto& [name, output] : outputs) {
            if (StringCompareNoCase(versionType.c_str(), name) == 0)
                *output = HexVersion(text);
        }
    } while (reader.GotoNextSibling("version"));
    reader.GotoRoot();
    return result;
}

bool CZdcParameterFile::WriteParameterList(const CParameterDictionary& dictionary, const RunningFlag* running)
{
    return WriteProfileParameterList(dictionary, running, ValueScaling::OwnScaling);
}

bool CZdcParameterFile::WriteParameterValues(CXmlReader& reader, const CParameterDictionary& dictionary,
                                             const RunningFlag* running)
{
    bool failed = false;
    return WriteProfileParameterValues(reader, dictionary, running, ValueScaling::OwnScaling, failed);
}

}  // namespace arvo
