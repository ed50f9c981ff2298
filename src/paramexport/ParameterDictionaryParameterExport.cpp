// src/paramexport/ParameterDictionaryParameterExport.cpp
#include "paramexport/ParameterDictionaryParameterExport.h"

#include "constants/CiaObjects.h"
#include "constants/ParameterFileTexts.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterFilter.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ParameterDevice.h"
#include "paramexport/XmlParameterExport.h"
#include "paramfiles/ParameterDictionaryParameterFile.h"
#include "platform/MemFile.h"

namespace arvo {

namespace {

constexpr const char* k_ParameterDictionaryExportPeliraDevice = "CPeliraParameterDevice";
constexpr const char* k_ReportFileText = "Parameter Dictionary";

}  // namespace

bool GetParameterDeviceVersion(const CParameterDevice* device, uint16_t& softwareVersion, uint16_t& hardwareVersion,
                               uint16_t& applicationNumber, uint16_t& applicationVersion)
{
    if (device == nullptr || device->GetCommunication() == nullptr)
        return false;
    uint32_t errorCode = 0;
    return device->GetCommunication()->GetVersion(&softwareVersion, &hardwareVersion, &applicationNumber,
                                                  &applicationVersion, &errorCode);
}

std::string GetExportResultText(bool success)
{
    return GetParameterFileText(success ? kTextParametersExported : kTextFailedExportingParameters);
}

CParameterDictionaryParameterExport::CParameterDictionaryParameterExport()
    : m_dictionary(std::make_unique<CParameterDictionary>()), m_filter(std::make_unique<CParameterFilter>())
{
    CParameterDictionaryParameterExport::InitClassName();
    CreateParameterFile();
}

CParameterDictionaryParameterExport::~CParameterDictionaryParameterExport()
{
    Stop();  // the run uses the members below
}

void CParameterDictionaryParameterExport::InitClassName()
{
    PutClassName("CParameterDictionaryParameterExport");
}

void CParameterDictionaryParameterExport::CreateParameterFile()
{
    m_file = std::make_unique<CParameterDictionaryParameterFile>();
    m_file->SetLanguage(GetLanguage());
    m_file->SetFilter(*m_filter);  // adds the product code and revision number
}

bool CParameterDictionaryParameterExport::GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion,
                                                           uint16_t& applicationNumber, uint16_t& applicationVersion)
{
    return GetParameterDeviceVersion(m_device, softwareVersion, hardwareVersion, applicationNumber,
                                     applicationVersion);
}

bool CParameterDictionaryParameterExport::SetParameterDevice(CParameterDevice* device)
{
    if (device == nullptr || !device->IsKindOf(k_ParameterDictionaryExportPeliraDevice))
        return false;
    m_device = device;
    return true;
}

bool CParameterDictionaryParameterExport::GetFileKind(std::string& description, std::string& extension) const
{
    m_file->GetFileKind(description, extension);
    return true;
}

bool CParameterDictionaryParameterExport::GetParameterDictionary(CParameterDictionary*& dictionary) const
{
    if (dictionary == nullptr)
        return false;
    dictionary->Copy(*m_dictionary);
    return true;
}

bool CParameterDictionaryParameterExport::SetFilterSet(const CParameterFilter& filter)
{
    m_filter->Copy(filter);
    return true;
}

bool CParameterDictionaryParameterExport::CanRun()
{
    return m_device != nullptr && m_file != nullptr && GetDescriptionFile() != nullptr;
}

std::string CParameterDictionaryParameterExport::GetResultText(bool success) const
{
    return GetExportResultText(success);
}

bool CParameterDictionaryParameterExport::RunSteps()
{
    ClearResultMessages();
    CreateParameterFile();
    BeginXmlExportReport(*this, m_device, m_file.get(), k_ReportFileText);
    bool result = false;
    CParameterDictionary local;
    if (IsRunFlagSet() && m_file->Load(this, *GetDescriptionFile(), GetRunningFlag()) &&
        m_file->ReadParameterDictionary(local)) {
        // The file's filter: the export's with the two identity parameters, so always selective.
        CParameterFilter fileFilter;
        fileFilter.Copy(*m_filter);
        fileFilter.AddObject("PARAM_ProductCode", k_Cia301_Identity, k_Cia301_IdentityProductCode);
        fileFilter.AddObject("PARAM_RevisionNumber", k_Cia301_Identity, k_Cia301_IdentityRevisionNumber);
        local.GetFilter().Copy(fileFilter);
        result = ReadDictionaryFromDevice(*this, *m_device, local, false);
        m_dictionary->Copy(local);  // also what was read before a failure or a stop
    }
    CreateParameterFile();
    return result;
}

}  // namespace arvo
