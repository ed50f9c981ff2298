// src/gateways/vcs_dcs/arvo2/GatewayVCStoArvo2.h
#pragma once

// Family base of the application-to-device gateways of the ARVO2 controllers: on the device
// commands every ARVO2 handler runs (object reads and writes, segmented transfers, NMT, CAN and
// LSS frames; built, handed their layer parameters and timed by CGatewayVCStoDeviceCommands) it
// offers the primitives: the family's object transfer (expedited and segmented, each object on
// the address's node, which makes it, through TGatewayObjectAccess, the family's object access
// and CiA 402 drive, whose values the drive gateway gives: a value read or written whose count is
// not its size fails "Internal error"), fixed-size writes, and the
// controller services (waiting for a device state, store, reset and reboot, transfer rate and
// frame timeout). It handles no application command itself; all of it runs under the gateway lock
// of the dispatcher.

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

class CGatewayVCStoArvo2 : public TGatewayObjectAccess<CCia402Drive> {
public:
    CGatewayVCStoArvo2();
    ~CGatewayVCStoArvo2() override;

    // ---- object access: the family's object transfer, on the address's node ----
    /// Expedited up to 4 bytes, segmented above; "Internal error" without a device path.
    bool ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                         void* buffer, uint32_t length, uint32_t& bytesRead, CErrorInfo& errorInfo) final;
    /// Expedited up to 4 bytes, segmented above in segments of at most 59 bytes; "Internal error"
    /// without a device path.
    bool WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                          const void* data, uint32_t length, uint32_t& bytesWritten, CErrorInfo& errorInfo) final;
    /// One "ReadObject"; the buffer gets exactly `size` bytes of the answer, zero-padded.
    bool ReadObjectExpedited(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                             void* buffer, uint32_t size, CErrorInfo* errorInfo);
    /// One "WriteObject" with exactly the given bytes.
    bool WriteObjectExpedited(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                              const void* data, uint32_t size, CErrorInfo* errorInfo);
    bool WriteUInt8(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex, uint8_t value,
                    CErrorInfo* errorInfo);
    bool WriteUInt16(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex, uint16_t value,
                     CErrorInfo* errorInfo);
    bool WriteUInt32(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex, uint32_t value,
                     CErrorInfo* errorInfo);
    bool InitiateSegmentedRead(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                               CErrorInfo* errorInfo);
    bool InitiateSegmentedWrite(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                uint32_t size, CErrorInfo* errorInfo);
    /// Sends the abort with `abortCode`; its own error is not reported.
    bool AbortSegmentedTransfer(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                uint32_t abortCode);

    // ---- NMT and LSS: the ARVO2's commands take no CAN port (the family base's services do) ----
    bool SendNMTService(const DeviceLayerPath& path, uint16_t nodeIdentifier, uint16_t commandSpecifier,
                        CErrorInfo* errorInfo);
    bool SendLSSFrame(const DeviceLayerPath& path, const void* data, uint32_t length, CErrorInfo* errorInfo);
    /// The 8 data bytes of the next LSS answer.
    bool ReadLSSFrame(const DeviceLayerPath& path, uint16_t timeoutMs, std::array<uint8_t, 8>& data,
                      CErrorInfo* errorInfo);

    // ---- controller services ----
    /// How long a wait for a device state polls the statusword before it fails "Timeout".
    static constexpr uint32_t k_StateWaitMs = 5000;
    /// "save" to 0x1010/1 under a stack timeout of k_StoreTimeoutMs.
    bool StoreParameters(const DeviceLayerPath& path, uint8_t nodeId, CErrorInfo* errorInfo);
    /// The protocol-stack timeout while the device writes its memory.
    static constexpr uint32_t k_StoreTimeoutMs = 5000;
    /// NMT reset node under a stack timeout of 100 ms, then (when asked) the wait for the reboot.
    bool ResetNode(const DeviceLayerPath& path, uint8_t nodeId, bool waitForReboot, CErrorInfo* errorInfo);
    /// Polls the error register until the node answers again, for at most 8000 ms.
    bool WaitForReboot(const DeviceLayerPath& path, uint8_t nodeId, CErrorInfo* errorInfo);
    /// The frame timeout object of the serial interface (0x2005 on RS232, 0x2006 on USB).
    bool ReadFrameTimeout(const DeviceLayerPath& path, uint8_t nodeId, uint32_t& timeoutMs);
    bool WriteFrameTimeout(const DeviceLayerPath& path, uint8_t nodeId, uint32_t timeoutMs);
    /// Writes 95 % of the stack timeout (50 to 0xFFFF ms) as node 0's frame timeout on the serial
    /// stacks; elsewhere nothing to do.
    bool WriteFrameTimeoutFromStack(const DeviceLayerPath& path, CErrorInfo* errorInfo);
    /// The CAN bit rate (stack "CANopen") or the RS232 baud rate, in bit/s.
    bool ReadTransferRate(const DeviceLayerPath& path, uint8_t nodeId, uint32_t& bitRate, CErrorInfo* errorInfo);
    bool WriteTransferRate(const DeviceLayerPath& path, uint8_t nodeId, uint32_t bitRate, CErrorInfo* errorInfo);
    /// Probes whether the device takes CAN bit-rate index 7 and writes the old index back;
    /// fails, with the write-back's error, when the old index could not be put back.
    bool AcceptsBitRateIndex7(const DeviceLayerPath& path, uint8_t nodeId, bool& accepted, CErrorInfo* errorInfo);

private:
    /// The family's segment and abort steps of one object's transfer (the common segment loops'),
    /// bound to the caller's `path`.
    SSegmentSteps TransferSteps(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                CErrorInfo* errorInfo);
    /// Which frame-timeout object the handle's serial interface has; false elsewhere.
    bool FrameTimeoutObject(const DeviceLayerPath& path, uint16_t& index) const;
    bool ReadUInt16Checked(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                           uint16_t& value, CErrorInfo* errorInfo);
};

}  // namespace arvo
