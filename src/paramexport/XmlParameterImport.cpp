// src/paramexport/XmlParameterImport.cpp
#include "paramexport/XmlParameterImport.h"

#include "constants/CiaObjects.h"
#include "constants/ParameterFileTexts.h"
#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/ParameterFilter.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramexport/ParameterDevice.h"
#include "paramexport/ParameterDictionaryParameterExport.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/ZdcInputStateCheck.h"
#include "paramfiles/DxcfParameterFile.h"
#include "paramfiles/ParameterDictionaryParameterFile.h"
#include "paramfiles/ZdcParameterFile.h"
#include "platform/MemFile.h"

namespace arvo {

namespace {

constexpr const char* k_XmlImportPeliraDevice = "CPeliraParameterDevice";
constexpr const char* k_ZeltaDevice = "CZeltaParameterDevice";
constexpr const char* k_DictionarySourceText = "Parameter Dictionary";

// Resets the report and heads it with the source, the device's name and the import title; the
// device and the file report to it. False without report, device or file.
bool BeginXmlImportReport(CParameterImport& process, CParameterDevice* device, CXmlProfileParameterFile* file,
                          const std::string& sourceText)
{
    std::string deviceText;
    if (device != nullptr)
        device->GetDeviceNameText(deviceText);  // answers false by design; the text is what counts
    std::string title;
    process.GetReportTitle(title);
    return process.OpenReport(device, file, sourceText, deviceText, title);
}

CParameterEntry* FindParameter(const CParameterDictionary& dictionary, uint16_t index, uint16_t subIndex)
{
    CParameterEntryBase* found = dictionary.FindEntryByIndex(index, subIndex);
    return found != nullptr && found->IsClass(kParameterEntryClass) ? static_cast<CParameterEntry*>(found) : nullptr;
}

}  // namespace

std::string GetImportResultText(bool success)
{
    return GetParameterFileText(success ? kTextParametersImported : kTextFailedImportingParameters);
}

bool RestoreDefaultsWithResultText(CParameterProcessBase& process, CParameterDevice* device, bool showMessages)
{
    if (device == nullptr)
        return false;
    const bool restored = device->RestoreDefaultParameters(&process, showMessages);
    process.PostResultMessage(
        GetParameterFileText(restored ? kTextDefaultParametersRestored : kTextFailedRestoringDefaults), restored);
    return restored;
}

// --- the PELIRA imports -----------------------------------------------------------------------

CPeliraParameterImport::CPeliraParameterImport()
    : m_dictionary(std::make_unique<CParameterDictionary>()), m_filter(std::make_unique<CParameterFilter>())
{
}

CPeliraParameterImport::~CPeliraParameterImport() = default;

bool CPeliraParameterImport::SetParameterDevice(CParameterDevice* device)
{
    if (device == nullptr || !device->IsKindOf(k_XmlImportPeliraDevice))
        return false;
    m_device = device;
    return true;
}

bool CPeliraParameterImport::GetParameterDictionary(CParameterDictionary*& dictionary) const
{
    if (dictionary == nullptr)
        return false;
    dictionary->Copy(*m_dictionary);
    return true;
}

bool CPeliraParameterImport::SetParameterDictionary(CParameterDictionary* dictionary)
{
    if (dictionary == nullptr)
        return false;
    m_dictionary->Copy(*dictionary);
    return true;
}

bool CPeliraParameterImport::SetFilterSet(const CParameterFilter& filter)
{
    m_filter->Copy(filter);
    return true;
}

std::string CPeliraParameterImport::GetResultText(bool success) const
{
    return GetReportHandling() != nullptr ? GetImportResultText(success) : std::string();
}

void CPeliraParameterImport::BeginRun(CXmlProfileParameterFile* file, const std::string& sourceText)
{
    ClearResultMessages();
    BeginXmlImportReport(*this, m_device, file, sourceText);
}

CParameterDictionaryParameterImport::CParameterDictionaryParameterImport()
{
    CParameterDictionaryParameterImport::InitClassName();
    CreateParameterFile();
}

CParameterDictionaryParameterImport::~CParameterDictionaryParameterImport()
{
    Stop();  // the run uses the members below
}

void CParameterDictionaryParameterImport::InitClassName()
{
    PutClassName("CParameterDictionaryParameterImport");
}

void CParameterDictionaryParameterImport::CreateParameterFile()
{
    m_file = std::make_unique<CParameterDictionaryParameterFile>();
    m_file->SetLanguage(GetLanguage());
    m_file->SetFilter(*m_filter);
}

bool CParameterDictionaryParameterImport::GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion,
                                                           uint16_t& applicationNumber, uint16_t& applicationVersion)
{
    return GetParameterDeviceVersion(m_device, softwareVersion, hardwareVersion, applicationNumber,
                                     applicationVersion);
}

bool CParameterDictionaryParameterImport::GetFileKind(std::string& description, std::string& extension) const
{
    // A file object of its own: the worker replaces the run's file objects meanwhile.
    CParameterDictionaryParameterFile().GetFileKind(description, extension);
    return true;
}

bool CParameterDictionaryParameterImport::CanRun()
{
    return m_device != nullptr && m_file != nullptr && GetDescriptionFile() != nullptr;
}

bool CParameterDictionaryParameterImport::RunSteps()
{
    CreateParameterFile();
    BeginRun(m_file.get(), k_DictionarySourceText);
    const RunningFlag* running = GetRunningFlag();
    CParameterDictionary description;
    bool result = IsRunFlagSet() && m_file->Load(this, *GetDescriptionFile(), running) && IsRunFlagSet() &&
                  m_file->ReadParameterDictionary(description);
    // Without the controller's description nothing is known to be writable: nothing is written.
    if (result) {
        // The file's filter: the held one with the two identity parameters.
        CParameterFilter fileFilter;
        fileFilter.Copy(*m_filter);
        fileFilter.AddObject("PARAM_ProductCode", k_Cia301_Identity, k_Cia301_IdentityProductCode);
        fileFilter.AddObject("PARAM_RevisionNumber", k_Cia301_Identity, k_Cia301_IdentityRevisionNumber);
        if (fileFilter.IsActive())
            m_dictionary->GetFilter().Copy(fileFilter);
        if (IsRunFlagSet() && !m_device->WriteWritableParameters(this, *m_dictionary, description, running))
            result = false;
        if (IsRunFlagSet() && !m_device->StoreParameters())
            result = false;
        if (IsRunFlagSet() && !m_device->ResetDevice())
            result = false;
    }
    CreateParameterFile();
    return result;
}

CDxcfParameterImport::CDxcfParameterImport() : CDxcfParameterImport(false) {}

CDxcfParameterImport::CDxcfParameterImport(AxisKind) : CDxcfParameterImport(true) {}

CDxcfParameterImport::CDxcfParameterImport(bool axis) : m_axis(axis)
{
    CDxcfParameterImport::InitClassName();
    CreateParameterFile();
}

CDxcfParameterImport::~CDxcfParameterImport()
{
    Stop();  // the run uses the members below
}

void CDxcfParameterImport::InitClassName()
{
    PutClassName("CDxcfParameterImport");
}

void CDxcfParameterImport::CreateParameterFile()
{
    m_file = m_axis ? std::make_unique<CDxafParameterFile>() : std::make_unique<CDxcfParameterFile>();
    m_file->SetLanguage(GetLanguage());
}

bool CDxcfParameterImport::GetFileKind(std::string& description, std::string& extension) const
{
    // A file object of its own: the worker replaces the run's file objects meanwhile.
    if (m_axis)
        CDxafParameterFile().GetFileKind(description, extension);
    else
        CDxcfParameterFile().GetFileKind(description, extension);
    return true;
}

bool CDxcfParameterImport::CanRun()
{
    return m_device != nullptr && m_file != nullptr;
}

bool CDxcfParameterImport::RunSteps()
{
    CreateParameterFile();
    BeginRun(m_file.get(), GetSourceFileName());
    const bool result = IsRunFlagSet() && ReadParameterDictionaryFile(*m_file, *m_dictionary);
    CreateParameterFile();
    return result;
}

CDxafParameterImport::CDxafParameterImport() : CDxcfParameterImport(AxisKind{})
{
    CDxafParameterImport::InitClassName();
}

CDxafParameterImport::~CDxafParameterImport() = default;

void CDxafParameterImport::InitClassName()
{
    PutClassName("CDxafParameterImport");
}

bool CDxafParameterImport::RestoreDefaultParameters(bool showMessages)
{
    return RestoreDefaultsWithResultText(*this, m_device, showMessages);
}

// --- the ZELTA import -------------------------------------------------------------------------

CZdcParameterImport::CZdcParameterImport()
{
    CZdcParameterImport::InitClassName();
    CreateParameterFile();
}

CZdcParameterImport::~CZdcParameterImport()
{
    Stop();  // the run uses the members below
}

void CZdcParameterImport::InitClassName()
{
    PutClassName("CZdcParameterImport");
}

void CZdcParameterImport::CreateParameterFile()
{
    m_file = std::make_unique<CZdcParameterFile>();
    m_file->SetLanguage(GetLanguage());
}

bool CZdcParameterImport::SetParameterDevice(CParameterDevice* device)
{
    if (device == nullptr || !device->IsKindOf(k_ZeltaDevice))
        return false;
    m_device = device;
    return true;
}

bool CZdcParameterImport::GetFileKind(std::string& description, std::string& extension) const
{
    // A file object of its own: the worker replaces the run's file objects meanwhile.
    CZdcParameterFile().GetFileKind(description, extension);
    return true;
}

bool CZdcParameterImport::RestoreDefaultParameters(bool showMessages)
{
    return RestoreDefaultsWithResultText(*this, m_device, showMessages);
}

bool CZdcParameterImport::CanRun()
{
    return m_device != nullptr && m_file != nullptr;
}

std::string CZdcParameterImport::GetResultText(bool success) const
{
    return GetReportHandling() != nullptr ? GetImportResultText(success) : std::string();
}

bool CZdcParameterImport::ReadFile(CParameterDictionary& dictionary, SVersionRecord& fileVersions)
{
    return IsRunFlagSet() && ReadParameterDictionaryFile(*m_file, dictionary) && IsRunFlagSet() &&
           (m_file->ReadVersions(fileVersions.softwareVersion, fileVersions.hardwareVersion,
                                 fileVersions.applicationNumber, fileVersions.applicationVersion) ||
            RefuseWhileRunning("Failed reading the file's versions"));
}

bool CZdcParameterImport::ConvertToDevice(CParameterDictionary& dictionary, const SVersionRecord& fileVersions)
{
    return m_device->ConvertByChain(fileVersions, [&dictionary](CParameterDataConverter& converter, int32_t direction) {
        return converter.ConvertParameterDictionary(dictionary, direction);
    });
}

bool CZdcParameterImport::WriteIntoDevice(CParameterDictionary& dictionary, uint16_t fileConfiguration)
{
    bool result = m_device->RestoreDefaultParameters(this, false);
    if (result) {
        // The input configuration stays 0 while the other parameters are written.
        CParameterEntry* configuration =
            FindParameter(dictionary, CZdcInputStateCheck::k_InputConfiguration, 2);
        result = configuration != nullptr;
        if (result) {
            configuration->SetScaledValueInt64(0);
            bool taken = false;
            result = m_device->WriteParameter(*configuration, taken);
            configuration->SetScaledValueInt64(fileConfiguration);
        }
        if (result)
            result = m_device->WriteParameterDictionary(this, dictionary, GetRunningFlag());
    }
    // Once the defaults were asked for, the device is stored whatever came of the writing.
    return m_device->StoreParameters() && result;
}

bool CZdcParameterImport::RunSteps()
{
    CreateParameterFile();
    ClearResultMessages();
    BeginXmlImportReport(*this, m_device, m_file.get(), GetSourceFileName());
    CParameterDictionary local;
    SVersionRecord fileVersions;
    // A file that cannot be read, gives no versions or cannot be converted leaves the device untouched.
    bool result = ReadFile(local, fileVersions);
    if (result && IsRunFlagSet())
        result = ConvertToDevice(local, fileVersions);
    // The inputs are checked against the configuration the file gives: a file without one is refused.
    if (result && FindParameter(local, CZdcInputStateCheck::k_InputConfiguration, 2) == nullptr)
        result = RefuseWhileRunning("The file gives no digital input configuration");
    if (result) {
        CZdcInputStateCheck check(m_device);
        result = check.ConfirmInputStates(local);
        if (result && IsRunFlagSet())
            result = WriteIntoDevice(local, check.GetFileValue());
    }
    CreateParameterFile();
    return result;
}

}  // namespace arvo
