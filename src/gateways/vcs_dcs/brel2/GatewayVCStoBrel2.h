// src/gateways/vcs_dcs/brel2/GatewayVCStoBrel2.h
#pragma once

// Family base of the application-to-device gateways of the ARVO2 P controllers (an ARVO2 with
// programmable logic that also routes object accesses to the nodes of the CAN networks behind
// it). It owns the thirteen device-layer commands every handler runs, each addressed by a
// network id (0: the controller's own network) and a node id, and offers the primitives on
// them: object reads and writes of any length (one command up to 4 bytes, segments of up to
// 255 bytes above), typed reads and writes, NMT, the device's frame timeout and bit rate per
// stack, store, reset and the wait for a rebooting node. Its object access (a network and a node
// per command) and values carry the object-command engine and the CiA 402 profile. It handles
// no application command.

#include "gateways/vcs_dcs/common/Cia402Drive.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/GatewayVCStoDeviceCommands.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace arvo {

class CCommandRoot;
class CErrorInfo;
class CGatewayWaitClock;

class CGatewayVCStoBrel2 : public TGatewayObjectAccess<CCia402Drive> {
public:
    /// The largest object a read of a whole object takes: a device that reports more is not
    /// given the memory for it.
    static constexpr uint32_t k_MaxWholeObjectBytes = 1U << 20;

    CGatewayVCStoBrel2();
    ~CGatewayVCStoBrel2() override;

    // ---- addressing: a command of the family addresses the object address's `network` (0: the
    // controller's own) and `node` ----
    /// "RemoteNodeId" with "RemoteNetworkId", else "NodeId" on network 0: from the command's
    /// device-layer set, else from the handle's settings.
    static bool GetNodeAddress(const CCommandRoot& command, const DeviceLayerPath& path, SObjectAddress& address,
                               CErrorInfo* errorInfo);
    /// "RemoteNetworkId" alone (0 when nobody holds it), for CAN frames, NMT and LSS.
    static bool GetRemoteNetworkId(const CCommandRoot& command, const DeviceLayerPath& path, uint16_t& network);

    // ---- one pre-built command ----
    bool ExecuteReadObject(const DeviceLayerPath& path, SObjectAddress address, uint16_t index, uint8_t subIndex,
                           void* buffer, uint32_t bufferSize, uint32_t& bytesRead, CErrorInfo* errorInfo);
    bool ExecuteWriteObject(const DeviceLayerPath& path, SObjectAddress address, uint16_t index, uint8_t subIndex,
                            const void* data, uint32_t length, CErrorInfo* errorInfo);
    bool ExecuteInitiateSegmentedRead(const DeviceLayerPath& path, SObjectAddress address, uint16_t index,
                                      uint8_t subIndex, uint32_t& objectLength, CErrorInfo* errorInfo);
    bool ExecuteInitiateSegmentedWrite(const DeviceLayerPath& path, SObjectAddress address, uint16_t index,
                                       uint8_t subIndex, uint32_t objectLength, CErrorInfo* errorInfo);
    bool ExecuteAbortSegmentedTransfer(const DeviceLayerPath& path, SObjectAddress address, uint16_t index,
                                       uint8_t subIndex, uint32_t abortCode, CErrorInfo* errorInfo);

    // ---- objects of any length ----
    /// Reads into `buffer`, at most its size; with `wholeObject` the buffer is first sized to
    /// the object's length (bounded by k_MaxWholeObjectBytes). Never writes beyond the buffer.
    bool ReadObject(const DeviceLayerPath& path, SObjectAddress address, uint16_t index, uint8_t subIndex,
                    std::vector<uint8_t>& buffer, bool wholeObject, uint32_t& bytesRead, CErrorInfo* errorInfo);
    /// The family's object transfer into the caller's buffer of `length` bytes (ReadObject's
    /// without `wholeObject`), and its writes: one command up to 4 bytes, segments above.
    /// "Internal error" without a device path.
    bool ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                         void* buffer, uint32_t length, uint32_t& bytesRead, CErrorInfo& errorInfo) final;
    bool WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                          const void* data, uint32_t length, uint32_t& bytesWritten, CErrorInfo& errorInfo) final;
    /// Exactly `size` bytes (1, 2, 4 or 8); another count is an internal error.
    bool ReadExactly(const DeviceLayerPath& path, SObjectAddress address, uint16_t index, uint8_t subIndex, void* value,
                     uint32_t size, CErrorInfo* errorInfo);
    /// Exactly `size` bytes, least significant first; without a manager an internal error.
    bool WriteExactly(const DeviceLayerPath& path, SObjectAddress address, uint16_t index, uint8_t subIndex,
                      uint64_t value, uint32_t size, CErrorInfo* errorInfo);

    // ---- device helpers ----
    bool GetFrameTimeout(const DeviceLayerPath& path, SObjectAddress address, uint16_t& timeoutMs);
    bool SetFrameTimeout(const DeviceLayerPath& path, SObjectAddress address, uint16_t timeoutMs);
    /// The bit rate of the stack in use in bit/s; false without an error where the path has none.
    bool GetTransferRate(const DeviceLayerPath& path, SObjectAddress address, uint32_t& bitRate, CErrorInfo* errorInfo);
    bool SetTransferRate(const DeviceLayerPath& path, SObjectAddress address, uint32_t bitRate, CErrorInfo* errorInfo);
    /// "save" to the store object, sub-index 1, under a stack timeout of 5000 ms.
    bool StoreParameters(const DeviceLayerPath& path, SObjectAddress address, CErrorInfo* errorInfo);
    /// NMT reset node, then (when asked) up to 8000 ms of polls; a silent node does not fail it.
    bool ResetNode(const DeviceLayerPath& path, SObjectAddress address, bool waitForReboot, CErrorInfo* errorInfo);
    /// Polls the error register until the node answers with 1 byte, for at most 8000 ms.
    bool WaitForReboot(const DeviceLayerPath& path, SObjectAddress address, CErrorInfo& errorInfo);

    // ---- the family's object access and CiA 402 values (its value reads and writes the family
    // base's: a count other than the size fails "Internal error") ----
    /// GetNodeAddress: the network and node the command names; false with its error.
    bool AddressObjects(const CCommandRoot& command, const DeviceLayerPath& path, SObjectAddress& address,
                        CErrorInfo& errorInfo) const override;
    /// "save" to 0x1010/1 under a stack timeout of 5000 ms (Idle without a device path); state
    /// changes waited for 1000 ms.
    const SCia402Values& Cia402Values() const override;
    CGatewayWaitClock& Cia402Clock() const override;
    /// ResetNode: a node still rebooting does not make it fail.
    bool Cia402Reset(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                     bool waitForReboot, CErrorInfo* errorInfo) override;
    /// WaitForReboot.
    bool Cia402WaitForReboot(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                             CErrorInfo* errorInfo) override;

private:
    /// ReadObject into `buffer` of `size` bytes, or, with `wholeObject`, into that vector sized to
    /// the object.
    bool ReadObjectInto(const DeviceLayerPath& path, SObjectAddress address, uint16_t index, uint8_t subIndex,
                        uint8_t* buffer, uint32_t size, std::vector<uint8_t>* wholeObject, uint32_t& bytesRead,
                        CErrorInfo* errorInfo);
    /// The family's segment and abort steps of one object's transfer (the common segment loops'),
    /// bound to the caller's `path`.
    SSegmentSteps TransferSteps(const DeviceLayerPath& path, SObjectAddress address, uint16_t index, uint8_t subIndex,
                                CErrorInfo* errorInfo);
};

}  // namespace arvo
