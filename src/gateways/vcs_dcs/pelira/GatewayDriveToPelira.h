// src/gateways/vcs_dcs/pelira/GatewayDriveToPelira.h
#pragma once

// The PELIRA drive gateway: the dispatch over the application-layer command ids of the drive
// kind, each on the axis that "AxisId" selects, as the CiA 402 profile's handler, a table of
// object transfers or a handler of its own. The higher PELIRA gateways hand it the commands they do not serve
// themselves.

#include "gateways/vcs_dcs/pelira/GatewayVCStoPelira.h"

#include <cstdint>
#include <memory>
#include <span>

namespace arvo {

class CDiagnosisHistory;

class CGatewayDriveToPelira : public CGatewayVCStoPelira {
public:
    CGatewayDriveToPelira();
    ~CGatewayDriveToPelira() override;

    /// A fresh drive gateway with the same layers, settings ("AxisId" among them) and wait clock.
    std::unique_ptr<CGateway> Clone() const override;
    /// Layer test, the trace pair under "CGatewayDriveToPelira", then the dispatch.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayDriveToPelira" at the application layer; false without error handling.
    bool InitErrorHandling() override;
    /// The local copy of the drive's diagnosis history (0x10F3); empty until the device-error
    /// commands read it, and empty in a clone.
    CDiagnosisHistory* GetDiagnosisHistory() const { return m_diagnosisHistory.get(); }

    /// Runs the handler of the command id under the gateway lock; an id without a handler keeps
    /// the status Idle and gives false.
    bool DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                         uint64_t transactionHandle);

    // ---- table-driven commands, each on the selected axis ----
    /// The homing parameters: as the engine's ReadRows, but a failed read of the current threshold
    /// does not stop them; the home position is read after it and decides the result.
    bool GetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- motion ----
    bool FindHome(CCommandRoot& command, const DeviceLayerPath& path);
    /// The set-point handshake: new set-point bit cleared, acknowledge seen clear, then the
    /// set-point started and its acknowledge awaited.
    bool MoveToPosition(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- state machine ----
    bool ClearFault(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetQuickStopState(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- persistence and reset ----
    bool Store(CCommandRoot& command, const DeviceLayerPath& path);
    bool Restore(CCommandRoot& command, const DeviceLayerPath& path);
    bool ResetDeviceCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool WaitForRebootCase(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- object access, version and identity (the drive as a whole, no axis) ----
    bool GetObject(CCommandRoot& command, const DeviceLayerPath& path);
    /// All subindexes of the object in one transfer, from subindex 0.
    bool GetCompleteObject(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetObject(CCommandRoot& command, const DeviceLayerPath& path);
    /// Product code and revision number of the identity object, split into their halves.
    bool GetVersion(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetDeviceType(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetSerialNumber(CCommandRoot& command, const DeviceLayerPath& path);
    /// Hardware version, serial number and control word, written in this order.
    bool ProgramHardwareInfos(CCommandRoot& command, const DeviceLayerPath& path);
    /// The SII word on "EtherCAT-CoE", else the identity object's subindex.
    bool ReadIdentityValue(CCommandRoot& command, const DeviceLayerPath& path, uint32_t siiWord, uint8_t subIndex);
    /// The slave information holds no device type: failure on "EtherCAT-CoE".
    bool ReadDeviceType(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadDeviceName(CCommandRoot& command, const DeviceLayerPath& path);

    // ---- device errors and the diagnosis history ----
    /// The most messages a history can hold: subindexes 6 to 255.
    static constexpr uint16_t k_MaxDiagnosisMessages = 250;
    /// Reads the drive's diagnosis history into the local copy; a failed counter read leaves the
    /// copy as it was, a failed message read keeps the messages read before it.
    bool ReadDiagnosisHistory(const DeviceLayerPath& path, CErrorInfo* errorInfo);
    /// Acknowledges every message and resets the axis from fault.
    bool ClearDeviceErrors(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetNbOfDeviceErrors(CCommandRoot& command, const DeviceLayerPath& path);
    /// Walks the local copy from the newest message back, without reading the drive.
    bool GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path);
    /// Pre-Operational on "EtherCAT-CoE", then the axis switched on disabled.
    bool GotoSafeState(CCommandRoot& command, const DeviceLayerPath& path);

protected:
    /// Reads a drive object into the buffer, zeroed first; another count than asked records
    /// "Bad data size received" and the bytes read stand.
    bool ReadDriveObject(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer, uint32_t size,
                         CErrorInfo& errorInfo);
    /// Writes a controlword to the axis (2 bytes, the count checked).
    bool WriteControlword(const DeviceLayerPath& path, uint16_t axis, uint16_t controlword, CErrorInfo& errorInfo);

private:
    /// The axis of the command, or (false) the lookup's error in `errorInfo`.
    bool AxisOf(const CCommandRoot& command, uint16_t& axis, CErrorInfo& errorInfo) const;
    /// Polls the axis's statusword without pause until bit 12 has the wanted value, at most 5000 ms.
    bool WaitForSetPointAcknowledge(const DeviceLayerPath& path, uint16_t axis, bool set, CErrorInfo& errorInfo);

    std::unique_ptr<CDiagnosisHistory> m_diagnosisHistory;
};

}  // namespace arvo
