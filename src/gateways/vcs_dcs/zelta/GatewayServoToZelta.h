// src/gateways/vcs_dcs/zelta/GatewayServoToZelta.h
#pragma once

// The gateway the "SERVO" virtual device plants into commands for a "ZELTA": object access,
// version and identity reads, store and restore, the reboot wait, and a reduced enable/disable
// state machine on the controller's control object 0x2000 and status object 0x2001.

#include "gateways/vcs_dcs/common/ObjectAccess.h"
#include "gateways/vcs_dcs/zelta/GatewayVCStoZelta.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

namespace arvo {

// The maker's vendor identifier, the same number as its USB vendor id.
inline constexpr uint32_t k_Zelta_VendorId = 0x00002A5D;
inline constexpr uint32_t k_Zelta_DeviceType = 0x00020192;

class CGatewayServoToZelta : public CGatewayVCStoZelta {
public:
    CGatewayServoToZelta();
    ~CGatewayServoToZelta() override;

    /// A fresh gateway (own device-layer commands) with the same layers and settings.
    std::unique_ptr<CGateway> Clone() const override;
    /// Gateway lock (which hands the layer parameters down), the trace pair under
    /// "CGatewayServoToZelta", then the row of the id; an id without one leaves the status Idle
    /// and gives false.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Producer "GatewayServoToZelta" at the application layer; false without error handling.
    bool InitErrorHandling() override;

    // ---- the object access the object-command engine runs on: each object on the command's node
    // (the family base's transfer and value reads and writes) ----
    /// The node id of the command into `address.node`.
    bool AddressObjects(const CCommandRoot& command, const DeviceLayerPath& path, SObjectAddress& address,
                        CErrorInfo& errorInfo) const override;
    /// 16 MiB: a host's count beyond it is refused before a buffer is taken.
    uint32_t ObjectBufferLimit() const override;

    // ---- handlers ----
    /// The version words as rows of the object-command engine.
    bool GetVersion(CCommandRoot& command, const DeviceLayerPath& path);
    bool WaitForRebootCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool ClearDeviceErrors(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetDisableStateCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetSerialNumber(CCommandRoot& command, const DeviceLayerPath& path);
    /// The engine's, within the ZELTA's buffer limit.
    bool GetObject(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetObject(CCommandRoot& command, const DeviceLayerPath& path);
    bool Store(CCommandRoot& command, const DeviceLayerPath& path);
    bool Restore(CCommandRoot& command, const DeviceLayerPath& path);
    bool RestoreFactory(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadVendorId(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadDeviceType(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadDeviceName(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadProductCode(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadRevisionNumber(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadSerialNumber(CCommandRoot& command, const DeviceLayerPath& path);
    /// The fault bit of the status object as the Bool (GetDisableState, GetEnableState: the
    /// disabled and enabled bits), read by the object-command engine.
    bool GetFaultState(CCommandRoot& command, const DeviceLayerPath& path);
    bool ClearFault(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetDisableState(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetEnableState(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetEnableState(CCommandRoot& command, const DeviceLayerPath& path);
    bool GetStoppingState(CCommandRoot& command, const DeviceLayerPath& path);
    bool SetStoppingState(CCommandRoot& command, const DeviceLayerPath& path);

private:
    /// Reads 0x5002 at the two subindices into the high and low half of the command's UInt32.
    bool AnswerVersionPair(CCommandRoot& command, const DeviceLayerPath& path, uint8_t highSubIndex,
                           uint8_t lowSubIndex);
    /// Reads the 8 bytes of the serial number object.
    bool ReadSerialNumberObject(CCommandRoot& command, const DeviceLayerPath& path, uint64_t& serialNumber);
    /// Restores at the subindex of 0x2005 while the controller is not enabled.
    bool RestoreAt(CCommandRoot& command, const DeviceLayerPath& path, uint8_t subIndex);
    /// Writes the control values in order.
    bool WriteControlSequence(CCommandRoot& command, const DeviceLayerPath& path,
                              std::initializer_list<uint16_t> values);
};

}  // namespace arvo
