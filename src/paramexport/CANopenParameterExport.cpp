// src/paramexport/CANopenParameterExport.cpp
#include "paramexport/CANopenParameterExport.h"

#include "paramexport/CANopenParameterDevice.h"
#include "paramexport/ExportImportCommunicationWrapper.h"
#include "paramfiles/CANopenFileRecords.h"
#include "paramfiles/CANopenParameterFile.h"
#include "util/LogFilter.h"

namespace arvo {

bool IsCANopenParameterDevice(const CParameterDevice* device)
{
    return device != nullptr && device->IsKindOf("CCANopenParameterDevice");
}

CExportImportCommunicationWrapperBase* CommunicationOf(const CParameterDevice* device)
{
    return device != nullptr ? device->GetCommunication() : nullptr;
}

bool ReadDeviceVersion(const CParameterDevice* device, uint16_t& softwareVersion, uint16_t& hardwareVersion,
                       uint16_t& applicationNumber, uint16_t& applicationVersion)
{
    CExportImportCommunicationWrapperBase* wrapper = CommunicationOf(device);
    return wrapper != nullptr &&
           wrapper->GetVersion(&softwareVersion, &hardwareVersion, &applicationNumber, &applicationVersion, nullptr);
}

bool BeginCANopenReport(CParameterProcessBase& process, CParameterDevice* device, CParameterFile* file,
                        const std::string& path, const std::string& title)
{
    std::string deviceText;
    if (device != nullptr && !device->GetReportDeviceText(deviceText))
        deviceText.clear();
    return process.OpenReport(device, file, path, deviceText, title);
}

CCANopenParameterExport::CCANopenParameterExport()
{
    CCANopenParameterExport::InitClassName();
}

CCANopenParameterExport::~CCANopenParameterExport() = default;

void CCANopenParameterExport::InitClassName()
{
    PutClassName("CCANopenParameterExport");
}

bool CCANopenParameterExport::GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion,
                                               uint16_t& applicationNumber, uint16_t& applicationVersion)
{
    return ReadDeviceVersion(m_device, softwareVersion, hardwareVersion, applicationNumber, applicationVersion);
}

bool CCANopenParameterExport::SetParameterFile(CParameterFile* file)
{
    if (file == nullptr || !file->IsKindOf("CCANopenParameterFile"))
        return false;
    if (file != m_objectSourceFile.get())
        m_objectSourceFile.reset(static_cast<CCANopenParameterFile*>(file));
    return true;
}

bool CCANopenParameterExport::SetParameterDevice(CParameterDevice* device)
{
    if (!IsCANopenParameterDevice(device))
        return false;
    m_device = device;
    return true;
}

bool CCANopenParameterExport::GetTargetFileKind(std::string& description, std::string& extension) const
{
    if (m_objectSourceFile == nullptr)
        return false;
    m_objectSourceFile->GetFileKind(description, extension);
    return true;
}

CExportImportCommunicationWrapperBase* CCANopenParameterExport::Wrapper() const
{
    return CommunicationOf(m_device);
}

std::unique_ptr<CCANopenParameterFile> CCANopenParameterExport::ReleaseObjectSourceFile()
{
    return std::move(m_objectSourceFile);
}

bool CCANopenParameterExport::GetNodeId(uint8_t& nodeId) const
{
    CExportImportCommunicationWrapperBase* wrapper = Wrapper();
    uint16_t value = 0;
    if (wrapper == nullptr || !wrapper->GetNodeId(value))
        return false;
    nodeId = static_cast<uint8_t>(value & 0xFF);
    return true;
}

bool CCANopenParameterExport::GetDeviceName(std::string& name) const
{
    CExportImportCommunicationWrapperBase* wrapper = Wrapper();
    return wrapper != nullptr && wrapper->GetDeviceName(name);
}

bool CCANopenParameterExport::GetCanBitRate(uint16_t& kbitPerSecond) const
{
    CExportImportCommunicationWrapperBase* wrapper = Wrapper();
    return wrapper != nullptr && wrapper->GetCanBitRate(kbitPerSecond);
}

bool CCANopenParameterExport::GetRemoteNetworkId(uint32_t& networkId) const
{
    CExportImportCommunicationWrapperBase* wrapper = Wrapper();
    return wrapper != nullptr && wrapper->GetRemoteNetworkId(networkId);
}

bool CCANopenParameterExport::GetNetworkName(std::string& name) const
{
    if (Wrapper() == nullptr)
        return false;
    return static_cast<CCANopenParameterDevice*>(m_device)->GetNetworkName(name);
}

bool CCANopenParameterExport::GetSerialNumber(uint32_t& serialNumber) const
{
    if (Wrapper() == nullptr)
        return false;
    return static_cast<CCANopenParameterDevice*>(m_device)->GetSerialNumber(serialNumber);
}

bool CCANopenParameterExport::BeginReport(CParameterFile* targetFile)
{
    std::string title;
    GetReportTitle(title);
    return BeginCANopenReport(*this, m_device, targetFile, GetTargetFileName(), title);
}

bool CCANopenParameterExport::SetTargetFileInfo(CFileInfo& info, const std::string& path,
                                                const RunningFlag* running) const
{
    IParameterDescriptionProvider* provider = GetDescriptionProvider();
    if (provider == nullptr)
        return false;
    // One reading of the clock for date and time alike, so that a run at midnight cannot mix
    // the date of one day with the time of the next.
    const int64_t now = CurrentCalendarTime();
    std::string text;
    if (arvo::IsRunning(running))
        info.SetFileName(GetFileNameOfPath(path));
    if (arvo::IsRunning(running)) {
        text.clear();
        provider->GetDescriptionText(text);
        info.SetDescription(text);
    }
    if (arvo::IsRunning(running)) {
        info.SetCreationDate(now);
        info.SetCreationTime(now);
    }
    text.clear();
    provider->GetCreatedByText(text);
    if (arvo::IsRunning(running))
        info.SetCreatedBy(text);
    if (arvo::IsRunning(running)) {
        info.SetModificationDate(now);
        info.SetModificationTime(now);
    }
    if (arvo::IsRunning(running))
        info.SetModifiedBy(text);
    return true;
}

bool CCANopenParameterExport::FillToolInfos(CToolInfos& infos, const RunningFlag* running) const
{
    if (arvo::IsRunning(running)) {
        std::string text;
        if (!GetLibraryDescription(text))
            text.clear();
        // A library without a description would give the version a leading blank.
        infos.SetToolVersion(TrimWhiteSpace(text));
    }
    return true;
}

bool CCANopenParameterExport::FillDeviceCommissioning(CDeviceCommissioning& commissioning,
                                                      const RunningFlag* running) const
{
    uint8_t nodeId = 0;
    if (!GetNodeId(nodeId))
        nodeId = 0;
    if (arvo::IsRunning(running))
        commissioning.NodeID = nodeId;
    std::string name;
    if (!GetDeviceName(name))
        name.clear();
    if (arvo::IsRunning(running))
        commissioning.SetNodeName(name);
    uint16_t bitRate = 0;
    if (!GetCanBitRate(bitRate))
        bitRate = 0;
    if (arvo::IsRunning(running))
        commissioning.Baudrate = bitRate;
    uint32_t networkId = 0;
    if (!GetRemoteNetworkId(networkId))
        networkId = 0;
    if (arvo::IsRunning(running))
        commissioning.NetNumber = networkId;
    std::string networkName;
    if (!GetNetworkName(networkName))
        networkName.clear();
    if (arvo::IsRunning(running))
        commissioning.SetNetworkName(networkName);
    if (arvo::IsRunning(running))
        commissioning.CANopenManager = 0;
    uint32_t serialNumber = 0;
    if (!GetSerialNumber(serialNumber))
        serialNumber = 0;
    if (arvo::IsRunning(running))
        commissioning.LSS_SerialNumber = serialNumber;
    return true;
}

}  // namespace arvo
