// src/paramfiles/XddParameterFile.cpp
#include "paramfiles/XddParameterFile.h"

#include "constants/ParameterFileTexts.h"
#include "description/ApplicationProcess.h"
#include "description/DeviceHardware.h"
#include "description/DeviceIdentity.h"
#include "description/DeviceManager.h"
#include "description/EddFile.h"
#include "description/EdsDevice.h"
#include "description/ParameterDataTypes.h"
#include "description/ParameterTemplates.h"
#include "dictionary/ObjectDictionary.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterDictionaryConverter.h"
#include "dictionary/ParameterEntryBase.h"

#include <cstdio>
#include <thread>
#include <vector>

namespace arvo {

namespace {

std::string HexLine(const char* label, uint32_t value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s0x%.4X", label, value);
    return text;
}

}  // namespace

CXddParameterFile::CXddParameterFile()
{
    CXddParameterFile::InitClassName();
    m_fileKindDescription = "ARVO4 Device Description File";
    m_extension = "xdd";
    m_textFormat = 1;
}

CXddParameterFile::~CXddParameterFile() = default;

void CXddParameterFile::InitClassName()
{
    PutClassName("CXddParameterFile");
}

bool CXddParameterFile::Load(IParameterFileProgress* process, CFile& file, const RunningFlag*)
{
    PostProcessProgress(process, GetParameterFileText(kTextLoadingFile));
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(file, bytes)) {
        ReportFileError(k_FileErrorLoad, m_currentFileName, "Failed Opening File");
        return false;
    }
    return ParseDescription(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool CXddParameterFile::ParseDescription(const char* text, size_t length)
{
    CDeviceHardware hardware;  // read for the references, not kept
    if (m_identity)
        m_identity->Reset();
    else
        m_identity = std::make_unique<CDeviceIdentity>();
    if (m_deviceManager)
        m_deviceManager->Clear();
    else
        m_deviceManager = std::make_unique<CDeviceManager>();
    if (m_applicationProcess)
        m_applicationProcess->Clear();
    else
        m_applicationProcess = std::make_unique<CApplicationProcess>();

    return ReadDescriptionText(text, length, "en", *m_identity, *m_deviceManager, hardware, *m_applicationProcess);
}

bool ReadDescriptionText(const char* text, size_t length, const std::string& language, CDeviceIdentity& identity,
                         CDeviceManager& manager, CDeviceHardware& hardware, CApplicationProcess& process)
{
    CEddFile reader;
    // The XML parser reads up to a terminating zero, which a byte buffer need not have.
    const std::string terminated(text, length);
    if (!reader.ParseText(terminated.c_str(), terminated.size()))
        return false;
    if (!reader.BeginRead(language, nullptr, &identity, &manager, &hardware, &process))
        return false;
    // Each part yields first, so that a long read leaves the processor to the process's other threads.
    std::this_thread::yield();
    const bool identityRead = reader.ReadDeviceIdentity(&identity);
    std::this_thread::yield();
    const bool managerRead = reader.ReadDeviceManager(&manager);
    std::this_thread::yield();
    const bool hardwareRead = reader.ReadDeviceHardware(&hardware);
    std::this_thread::yield();
    const bool application = reader.ReadApplicationProcess(&process);
    reader.EndRead(&identity, &manager, &hardware, &process);
    return identityRead && managerRead && hardwareRead && application;
}

bool CXddParameterFile::ReadFileInfo(IParameterFileProgress*, CFileInfo& info, const RunningFlag*)
{
    info.FileVersion = 3;
    info.SetEdsVersion("4.0");
    return true;
}

bool CXddParameterFile::ReadDeviceInfo(IParameterFileProgress*, CDeviceInfo& info, const RunningFlag*)
{
    if (!m_identity || !m_deviceManager)
        return false;
    const CDeviceIdentity& identity = *m_identity;
    info.SetVendorName(identity.m_vendorName);
    info.VendorNumber = k_DravoVendorNumber;
    info.SetProductName(identity.m_productName);
    info.ProductNumber = (identity.m_hardwareVersion << 16) | (identity.m_applicationNumber & 0xFFFF);
    info.RevisionNumber = (identity.m_softwareVersion << 16) | (identity.m_applicationVersion & 0xFFFF);
    info.SetOrderCode(std::to_string(identity.m_orderNumber));
    if (const CEdsDevice* eds = m_deviceManager->GetEdsDevice()) {
        // Appended to what the record holds: a second call lists the bit rates twice.
        for (const auto& rate : eds->m_baudrates)
            info.Baudrates.push_back(std::make_unique<CCanBaudrate>(rate ? rate->Baudrate : 0));
        info.SimpleBootUpMaster = eds->m_simpleBootUpMaster;
        info.SimpleBootUpSlave = eds->m_simpleBootUpSlave;
        info.Granularity = eds->m_granularity;
        info.DynamicChannelsSupported = eds->m_dynamicChannelsSupported;
        info.GroupMessaging = eds->m_groupMessaging;
        info.LSS_Supported = eds->m_lssSupported;
    }
    info.NrOfRXPDO = 4;
    info.NrOfTXPDO = 4;
    return true;
}

bool CXddParameterFile::ReadComments(IParameterFileProgress*, CComments& comments, const RunningFlag*)
{
    if (!m_identity)
        return false;
    comments.DeleteLines();
    comments.AddLine(HexLine("Software Version:    ", m_identity->m_softwareVersion));
    comments.AddLine(HexLine("Hardware Version:    ", m_identity->m_hardwareVersion));
    comments.AddLine(HexLine("Application Number:  ", m_identity->m_applicationNumber));
    comments.AddLine(HexLine("Application Version: ", m_identity->m_applicationVersion));
    return true;
}

bool CXddParameterFile::ReadObjectDictionary(IParameterFileProgress*, CObjectDictionary& dictionary,
                                             const RunningFlag*)
{
    if (!m_applicationProcess || !m_applicationProcess->m_templates || !m_applicationProcess->m_parameterDictionary)
        return false;
    CParameterDictionary& parameters = *m_applicationProcess->m_parameterDictionary;
    if (!m_fieldbus.empty())
        parameters.SetFieldbus(m_fieldbus);
    if (!m_controllerType.empty())
        parameters.SetControllerType(m_controllerType);
    dictionary.DeleteAllEntries();
    CParameterDictionaryConverter converter;
    converter.m_templates = m_applicationProcess->m_templates.get();
    bool result = true;
    for (const auto& entry : parameters.GetEntries()) {
        if (!converter.ConvertEntry(entry.get(), dictionary)) {
            result = false;
            break;
        }
    }
    dictionary.SortEntries();
    return result;
}

}  // namespace arvo
