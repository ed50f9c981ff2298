// src/paramexport/ZdcParameterExport.cpp
#include "paramexport/ZdcParameterExport.h"

#include "description/ApplicationProcess.h"
#include "dictionary/ParameterDictionary.h"
#include "paramexport/ParameterDevice.h"
#include "paramexport/ParameterDictionaryParameterExport.h"
#include "paramexport/XmlParameterExport.h"
#include "paramfiles/CANopenFileRecords.h"
#include "paramfiles/ZdcParameterFile.h"
#include "platform/MemFile.h"

namespace arvo {

namespace {

constexpr const char* k_ZdcParameterExportZeltaDevice = "CZeltaParameterDevice";

}  // namespace

CZdcParameterExport::CZdcParameterExport()
{
    CZdcParameterExport::InitClassName();
    CreateParameterFile();
}

CZdcParameterExport::~CZdcParameterExport()
{
    Stop();  // the run uses the members below
}

void CZdcParameterExport::InitClassName()
{
    PutClassName("CZdcParameterExport");
}

void CZdcParameterExport::CreateParameterFile()
{
    m_file = std::make_unique<CZdcParameterFile>();
    m_file->SetLanguage(GetLanguage());
}

bool CZdcParameterExport::GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion,
                                           uint16_t& applicationNumber, uint16_t& applicationVersion)
{
    return GetParameterDeviceVersion(m_device, softwareVersion, hardwareVersion, applicationNumber,
                                     applicationVersion);
}

bool CZdcParameterExport::SetParameterDevice(CParameterDevice* device)
{
    if (device == nullptr || !device->IsKindOf(k_ZdcParameterExportZeltaDevice))
        return false;
    m_device = device;
    return true;
}

bool CZdcParameterExport::GetFileKind(std::string& description, std::string& extension) const
{
    m_file->GetFileKind(description, extension);
    return true;
}

bool CZdcParameterExport::CanRun()
{
    return m_device != nullptr && m_file != nullptr && GetDescriptionFile() != nullptr;
}

std::string CZdcParameterExport::GetResultText(bool success) const
{
    return GetExportResultText(success);
}

bool CZdcParameterExport::RunSteps()
{
    ClearResultMessages();
    CreateParameterFile();
    BeginXmlExportReport(*this, m_device, m_file.get(), GetTargetFileName());
    bool result = false;
    CParameterDictionary local;
    CEddFileInfo info;
    const CApplicationProcess* process = nullptr;
    if (IsRunFlagSet() && m_file->LoadDocument(this, *GetDescriptionFile(), true))
        process = m_file->GetApplicationProcess();
    if (process != nullptr && process->m_parameterDictionary != nullptr) {
        local.Copy(*process->m_parameterDictionary);
        if (m_file->ReadFileHeader(info) && FillFileHeaderInfo(*this, info, GetTargetFileName(), GetRunningFlag())) {
            result = ReadDictionaryFromDevice(*this, *m_device, local, true);
            if (IsRunFlagSet()) {
                LimitDictionaryValues(local);
                result = m_file->WriteFileHeader(info) && result;
                result = m_file->WriteParameterList(local, GetRunningFlag()) && result;
                result = m_file->StoreFile(this, GetTargetFileName(), GetRunningFlag()) && result;
            }
        }
    }
    CreateParameterFile();
    return result;
}

}  // namespace arvo
