// src/gateways/vcs_dcs/brel/GatewayVCStoBrel.h
#pragma once

// Family base of the application-to-device gateways of the ARVO P controllers (a positioning
// controller with programmable logic): it owns the thirteen device-layer commands every handler
// runs and offers the primitives on them: object reads and writes of any length (expedited up
// to 4 bytes, segmented in segments of up to 127 bytes above), CAN-frame, NMT and LSS services,
// store, restore and reset. The family's commands address a port and a node; the handlers look
// both up and hand them in. The family's object access (a port and a node per command, its
// transfer here, its value reads and writes the family base's with their counts checked) and
// values carry the object-command engine and the CiA 402 profile. It handles no application command itself; all of it
// runs under the gateway lock of the dispatcher.

#include "gateways/vcs_dcs/common/Cia402Drive.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/GatewayVCStoDeviceCommands.h"

#include <array>
#include <cstdint>
#include <memory>

namespace arvo {

class CCommandRoot;
class CErrorInfo;
class CGatewayWaitClock;

class CGatewayVCStoBrel : public TGatewayObjectAccess<CCia402Drive> {
public:
    CGatewayVCStoBrel();
    ~CGatewayVCStoBrel() override;

    // ---- object access ----
    /// One "ReadObject": min(size, bytes returned) bytes into the buffer, that count in `bytesRead`.
    bool ReadObject(const DeviceLayerPath& path, uint8_t port, uint8_t node, uint16_t index, uint8_t subIndex,
                    void* buffer, uint32_t size, uint32_t& bytesRead, CErrorInfo* errorInfo);
    /// One "WriteObject" with exactly `length` bytes.
    bool WriteObject(const DeviceLayerPath& path, uint8_t port, uint8_t node, uint16_t index, uint8_t subIndex,
                     const void* data, uint32_t length, CErrorInfo* errorInfo);
    /// The family's object transfer, on the address's port (its `network`) and node: expedited up
    /// to 4 bytes, segmented above; "Internal error" without a device path.
    bool ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                         void* buffer, uint32_t length, uint32_t& bytesRead, CErrorInfo& errorInfo) final;
    bool WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                          const void* data, uint32_t length, uint32_t& bytesWritten, CErrorInfo& errorInfo) final;
    /// The address of node `node` behind CAN port `port`, the port as the node's network.
    static SObjectAddress PortNodeAddress(uint8_t port, uint8_t node)
    {
        return SObjectAddress{.node = node, .network = port};
    }

    // ---- segmented-transfer steps ----
    bool InitiateSegmentedRead(const DeviceLayerPath& path, uint8_t port, uint8_t node, uint16_t index,
                               uint8_t subIndex, uint32_t& objectLength, CErrorInfo* errorInfo);
    bool InitiateSegmentedWrite(const DeviceLayerPath& path, uint8_t port, uint8_t node, uint16_t index,
                                uint8_t subIndex, uint32_t objectLength, CErrorInfo* errorInfo);
    /// One segment of `count` (at most 127) bytes; bit 7 of its control byte stays 0.
    bool SegmentWrite(const DeviceLayerPath& path, uint8_t port, const void* data, uint32_t count,
                      CErrorInfo* errorInfo);
    /// Sends the abort with `abortCode`; its own error is not reported.
    bool AbortSegmentedTransfer(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                uint32_t abortCode);

    // ---- device helpers ----
    /// "save" to the store object or "load" to the restore object, sub-index 1, under a stack
    /// timeout of 5000 ms.
    bool StoreParameters(const DeviceLayerPath& path, uint8_t port, uint8_t node, CErrorInfo* errorInfo);
    bool RestoreParameters(const DeviceLayerPath& path, uint8_t port, uint8_t node, CErrorInfo* errorInfo);
    /// NMT reset node, then (when asked) up to 8000 ms of polls until the node answers; a silent
    /// node does not make it fail.
    bool ResetNode(const DeviceLayerPath& path, uint8_t port, uint8_t node, bool waitForReboot, CErrorInfo* errorInfo);
    /// Polls the error register every 10 ms until the node answers with 1 byte, for at most 8000 ms.
    bool WaitForReboot(const DeviceLayerPath& path, uint8_t port, uint8_t node, CErrorInfo& errorInfo);

    // ---- the common handler frame, shared by the drive and the PLC gateway ----
    /// Port and node of a command, the port first; false, with the error of the lookup that
    /// failed, when either is missing.
    virtual bool LookUpAddress(const CCommandRoot& command, const DeviceLayerPath& path, uint8_t& port, uint8_t& node,
                               CErrorInfo& errorInfo) const;
    /// The port alone (CAN frames, NMT and LSS).
    static bool LookUpPort(const CCommandRoot& command, const DeviceLayerPath& path, uint8_t& port,
                           CErrorInfo& errorInfo);
    /// One read whose subindex is argument 0 plus `offset` ("Bad parameter" when that wraps).
    bool IndexedReadCase(CCommandRoot& command, const DeviceLayerPath& path, uint16_t index, uint8_t size,
                         uint8_t offset);
    bool RequestCANFrameCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool SendCANFrameCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadCANFrameCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool ReadLSSFrameCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool SendNMTServiceCase(CCommandRoot& command, const DeviceLayerPath& path);
    /// The reset, with "waitForReboot" as argument `waitArgument`.
    bool ResetDeviceCase(CCommandRoot& command, const DeviceLayerPath& path, int32_t waitArgument);
    /// Store or restore; without a manager the command stays Idle when `idleWithoutManager`.
    bool StoreCase(CCommandRoot& command, const DeviceLayerPath& path, bool store, bool idleWithoutManager);

    // ---- the family's object access and CiA 402 values: the value reads and writes are the family
    // base's (k_BrelValueRules) ----
    /// The command's port (as `network`) and node, looked up by LookUpAddress; false with its error.
    bool AddressObjects(const CCommandRoot& command, const DeviceLayerPath& path, SObjectAddress& address,
                        CErrorInfo& errorInfo) const override;
    /// "save" to 0x1010/1 under a stack timeout of 5000 ms (Idle without a device path); state
    /// changes waited for 1000 ms.
    const SCia402Values& Cia402Values() const override;
    CGatewayWaitClock& Cia402Clock() const override;
    /// ResetNode: a node that stays silent after the reset does not make it fail.
    bool Cia402Reset(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                     bool waitForReboot, CErrorInfo* errorInfo) override;
    /// WaitForReboot.
    bool Cia402WaitForReboot(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                             CErrorInfo* errorInfo) override;

protected:
    bool HasReadCommand() const { return m_objectCommands.readObject != nullptr; }

private:
    /// The family's CAN port, which its object address carries as the node's network.
    static uint8_t PortOf(const SObjectAddress& address) { return static_cast<uint8_t>(address.network); }
    /// The family's segment and abort steps of one object's transfer (the common segment loops'),
    /// bound to the caller's `path`.
    SSegmentSteps TransferSteps(const DeviceLayerPath& path, uint8_t port, uint8_t node, uint16_t index,
                                uint8_t subIndex, CErrorInfo* errorInfo);
    bool WriteSignature(const DeviceLayerPath& path, uint8_t port, uint8_t node, uint16_t index, uint32_t signature,
                        CErrorInfo* errorInfo);
};

}  // namespace arvo
