// src/paramexport/DxcfParameterExport.cpp
#include "paramexport/DxcfParameterExport.h"

#include "dictionary/ParameterDictionary.h"
#include "dictionary/ParameterEntry.h"
#include "dictionary/ParameterFilter.h"
#include "paramexport/ParameterDevice.h"
#include "paramexport/ParameterDictionaryParameterExport.h"
#include "paramexport/XmlParameterExport.h"
#include "paramfiles/CANopenFileRecords.h"
#include "paramfiles/DxcfParameterFile.h"
#include "platform/MemFile.h"

namespace arvo {

namespace {

constexpr const char* k_DxcfExportPeliraDevice = "CPeliraParameterDevice";

// A 32-bit value of a readable identity parameter of the dictionary.
bool ReadIdentityValue(const CParameterDictionary& dictionary, const std::string& uniqueID, uint32_t& value)
{
    CParameterEntryBase* found = dictionary.FindEntryByUniqueID(uniqueID);
    if (found == nullptr || !found->IsClass(kParameterEntryClass))
        return false;
    const auto& entry = static_cast<const CParameterEntry&>(*found);
    const int32_t access = entry.m_access.m_code;
    if (access != 1 && access != 2 && access != 4)  // const, read, readWrite
        return false;
    const uint8_t* data = nullptr;
    size_t length = 0;
    if (!entry.GetValueBuffer(data, length) || data == nullptr || length != 4)
        return false;
    value = uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
    return true;
}

}  // namespace

CDxcfParameterExport::CDxcfParameterExport() : CDxcfParameterExport(false) {}

CDxcfParameterExport::CDxcfParameterExport(AxisKind) : CDxcfParameterExport(true) {}

CDxcfParameterExport::CDxcfParameterExport(bool axis)
    : m_axis(axis), m_dictionary(std::make_unique<CParameterDictionary>()),
      m_filter(std::make_unique<CParameterFilter>())
{
    CDxcfParameterExport::InitClassName();
    CreateParameterFile();
}

CDxcfParameterExport::~CDxcfParameterExport()
{
    Stop();  // the run uses the members below
}

void CDxcfParameterExport::InitClassName()
{
    PutClassName("CDxcfParameterExport");
}

void CDxcfParameterExport::CreateParameterFile()
{
    m_file = m_axis ? std::make_unique<CDxafParameterFile>() : std::make_unique<CDxcfParameterFile>();
    m_file->SetLanguage(GetLanguage());
    m_file->SetFilter(*m_filter);
}

bool CDxcfParameterExport::AcceptsVersions(uint16_t, uint16_t) const
{
    return true;
}

bool CDxcfParameterExport::ReadVersionParameters(uint16_t& softwareVersion, uint16_t& hardwareVersion,
                                                 uint16_t& applicationNumber, uint16_t& applicationVersion) const
{
    uint32_t productCode = 0;
    uint32_t revisionNumber = 0;
    if (!ReadIdentityValue(*m_dictionary, "PARAM_ProductCode", productCode) ||
        !ReadIdentityValue(*m_dictionary, "PARAM_RevisionNumber", revisionNumber))
        return false;
    const auto software = static_cast<uint16_t>(revisionNumber >> 16);
    const auto hardware = static_cast<uint16_t>(productCode >> 16);
    if (!AcceptsVersions(software, hardware))
        return false;
    softwareVersion = software;
    hardwareVersion = hardware;
    applicationNumber = static_cast<uint16_t>(productCode & 0xFFFF);
    applicationVersion = static_cast<uint16_t>(revisionNumber & 0xFFFF);
    return true;
}

bool CDxcfParameterExport::GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion,
                                            uint16_t& applicationNumber, uint16_t& applicationVersion)
{
    return ReadVersionParameters(softwareVersion, hardwareVersion, applicationNumber, applicationVersion) ||
           GetParameterDeviceVersion(m_device, softwareVersion, hardwareVersion, applicationNumber,
                                     applicationVersion);
}

bool CDxcfParameterExport::SetParameterDevice(CParameterDevice* device)
{
    if (device == nullptr || !device->IsKindOf(k_DxcfExportPeliraDevice))
        return false;
    m_device = device;
    return true;
}

bool CDxcfParameterExport::GetFileKind(std::string& description, std::string& extension) const
{
    m_file->GetFileKind(description, extension);
    return true;
}

bool CDxcfParameterExport::GetParameterDictionary(CParameterDictionary*& dictionary) const
{
    if (dictionary == nullptr)
        return false;
    dictionary->Copy(*m_dictionary);
    return true;
}

bool CDxcfParameterExport::SetParameterDictionary(CParameterDictionary* dictionary)
{
    if (dictionary == nullptr)
        return false;
    m_dictionary->Copy(*dictionary);
    return true;
}

bool CDxcfParameterExport::SetFilterSet(const CParameterFilter& filter)
{
    m_filter->Copy(filter);
    return true;
}

bool CDxcfParameterExport::CanRun()
{
    return m_device != nullptr && m_file != nullptr && GetDescriptionFile() != nullptr;
}

std::string CDxcfParameterExport::GetResultText(bool success) const
{
    return GetExportResultText(success);
}

bool CDxcfParameterExport::RunSteps()
{
    ClearResultMessages();
    CreateParameterFile();
    BeginXmlExportReport(*this, m_device, m_file.get(), GetTargetFileName());
    bool result = false;
    CEddFileInfo info;
    if (IsRunFlagSet() && m_file->Load(this, *GetDescriptionFile(), GetRunningFlag()) &&
        m_file->ReadFileHeader(info) && FillFileHeaderInfo(*this, info, GetTargetFileName(), GetRunningFlag()) &&
        IsRunFlagSet()) {
        // A stop before this point stores nothing and ends as stopped, never as exported.
        result = m_filter->IsActive();
        if (result)
            m_dictionary->GetFilter().Copy(*m_filter);
        result = m_file->WriteFileHeader(info) && result;
        result = m_file->WriteParameterList(*m_dictionary, GetRunningFlag()) && result;
        result = m_file->StoreFile(this, GetTargetFileName(), GetRunningFlag()) && result;
    }
    CreateParameterFile();
    return result;
}

CDxafParameterExport::CDxafParameterExport() : CDxcfParameterExport(AxisKind{})
{
    CDxafParameterExport::InitClassName();
}

CDxafParameterExport::~CDxafParameterExport() = default;

void CDxafParameterExport::InitClassName()
{
    PutClassName("CDxafParameterExport");
}

bool CDxafParameterExport::AcceptsVersions(uint16_t softwareVersion, uint16_t hardwareVersion) const
{
    return softwareVersion != 0 && hardwareVersion != 0;
}

}  // namespace arvo
