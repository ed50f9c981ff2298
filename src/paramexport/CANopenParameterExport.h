// src/paramexport/CANopenParameterExport.h
#pragma once

// The base of the CANopen-family exports (DCF and XDC): the description file object the objects
// come from, the device they are read from, the device's communication data, the run's report
// and the file, tool and commissioning records every CANopen configuration file carries.

#include "paramexport/ParameterExport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CCANopenParameterFile;
class CDeviceCommissioning;
class CExportImportCommunicationWrapperBase;
class CFileInfo;
class CParameterFile;
class CToolInfos;

class CCANopenParameterExport : public CParameterExport {
public:
    CCANopenParameterExport();
    ~CCANopenParameterExport() override;

    void InitClassName() override;
    /// The device wrapper's versions, software version first.
    bool GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion, uint16_t& applicationNumber,
                          uint16_t& applicationVersion) override;
    /// Takes ownership of a CANopen-family file; anything else is refused and stays the caller's.
    bool SetParameterFile(CParameterFile* file) override;
    /// Keeps a CANopen parameter device (not owned); anything else is refused.
    bool SetParameterDevice(CParameterDevice* device) override;
    /// The kind of the object source file; false without one.
    bool GetTargetFileKind(std::string& description, std::string& extension) const override;

    // The device's communication data; false, nothing written, without device or wrapper.
    bool GetNodeId(uint8_t& nodeId) const;
    bool GetDeviceName(std::string& name) const;
    bool GetCanBitRate(uint16_t& kbitPerSecond) const;
    bool GetRemoteNetworkId(uint32_t& networkId) const;
    bool GetNetworkName(std::string& name) const;
    bool GetSerialNumber(uint32_t& serialNumber) const;

    /// FileName (base name of the path), description, creator and one reading of the local date
    /// and time for creation and modification, each step while running; false without provider.
    bool SetTargetFileInfo(CFileInfo& info, const std::string& path, const RunningFlag* running) const;
    /// The library's description and file version as the tool version.
    bool FillToolInfos(CToolInfos& infos, const RunningFlag* running) const;
    /// Node, name, bit rate, network and serial number of the device; zeros and empty texts for
    /// what cannot be read.
    bool FillDeviceCommissioning(CDeviceCommissioning& commissioning, const RunningFlag* running) const;

    CCANopenParameterFile* GetObjectSourceFile() const { return m_objectSourceFile.get(); }
    CParameterDevice* GetDevice() const { return m_device; }

protected:
    /// The report of this run for the file written to the target path.
    bool BeginReport(CParameterFile* targetFile);
    CExportImportCommunicationWrapperBase* Wrapper() const;
    /// Hands the object source file back; the export keeps none.
    std::unique_ptr<CCANopenParameterFile> ReleaseObjectSourceFile();

private:
    std::unique_ptr<CCANopenParameterFile> m_objectSourceFile;
    CParameterDevice* m_device = nullptr;  // not owned
};

/// Starts the report of a CANopen run: needs the report handler, the device and the file, and a
/// report that can be reset; then header (path, device text, title) and the handler for device
/// and file.
bool BeginCANopenReport(CParameterProcessBase& process, CParameterDevice* device, CParameterFile* file,
                        const std::string& path, const std::string& title);
/// The communication wrapper of the device; none without device or wrapper.
CExportImportCommunicationWrapperBase* CommunicationOf(const CParameterDevice* device);
/// The versions of the controller behind the device's wrapper, software version first.
bool ReadDeviceVersion(const CParameterDevice* device, uint16_t& softwareVersion, uint16_t& hardwareVersion,
                       uint16_t& applicationNumber, uint16_t& applicationVersion);
/// Whether the device is one of the CANopen parameter devices.
bool IsCANopenParameterDevice(const CParameterDevice* device);

}  // namespace arvo
