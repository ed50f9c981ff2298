// src/gateways/vcs_dcs/zelta/GatewayVCStoZelta.h
#pragma once

// Family base of the application-to-device gateway of the ZELTA servo controllers. On its seven
// object-dictionary commands (built, handed their layer parameters and timed by
// CGatewayVCStoDeviceCommands; the controller has no CAN-frame, NMT or LSS command, so those stay
// unbuilt) it offers the primitives every handler rests on (object reads and writes of any
// length, expedited up to 4 bytes and segmented beyond) and the routines over the controller's
// own control, status, store and reboot-probe objects. The commands carry the node id alone;
// handlers look it up and pass it.

#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/GatewayVCStoDeviceCommands.h"

#include <cstdint>

namespace arvo {

class CErrorInfo;
struct SSegmentSteps;

// The controller's own objects.
inline constexpr uint16_t k_Zelta_ControlObject = 0x2000;
inline constexpr uint16_t k_Zelta_StatusObject = 0x2001;
inline constexpr uint16_t k_Zelta_RebootProbeObject = 0x2003;
inline constexpr uint8_t k_Zelta_RebootProbeSubIndex = 0x01;
inline constexpr uint16_t k_Zelta_StoreObject = 0x2005;
inline constexpr uint8_t k_Zelta_StoreSubIndex = 0x01;
inline constexpr uint8_t k_Zelta_RestoreDefaultsSubIndex = 0x02;
inline constexpr uint8_t k_Zelta_RestoreFactorySubIndex = 0x03;
// The device name, the eight-byte serial number and the version words (1 software, 2 hardware,
// 3 application number, 4 application version).
inline constexpr uint16_t k_Zelta_DeviceNameObject = 0x5000;
inline constexpr uint16_t k_Zelta_SerialNumberObject = 0x5001;
inline constexpr uint16_t k_Zelta_VersionObject = 0x5002;

// Control object values: bit 0 enables, bit 2 stops, bit 3 clears a fault; 0 disables.
inline constexpr uint16_t k_Zelta_ControlDisable = 0x0000;
inline constexpr uint16_t k_Zelta_ControlEnable = 0x0001;
inline constexpr uint16_t k_Zelta_ControlStop = 0x0004;
inline constexpr uint16_t k_Zelta_ControlClearFault = 0x0008;

// Status object patterns (status AND k_Zelta_StatePatternMask).
inline constexpr uint16_t k_Zelta_StatePatternMask = 0x1300;
inline constexpr uint16_t k_Zelta_PatternDisabled = 0x0100;
inline constexpr uint16_t k_Zelta_PatternEnabled = 0x0200;
inline constexpr uint16_t k_Zelta_PatternFault = 0x1000;

// Segment control byte: bit 0 the toggle, bit 1 the last segment.
inline constexpr uint8_t k_Zelta_ToggleBit = 0x01;
inline constexpr uint8_t k_Zelta_LastSegmentBit = 0x02;
inline constexpr uint32_t k_Zelta_MaxDownloadSegment = 59;

class CGatewayVCStoZelta : public TGatewayObjectAccess<CObjectAccess> {
public:
    CGatewayVCStoZelta();
    ~CGatewayVCStoZelta() override;

    // ---- object access: the family's object transfer, on the address's node (the family base's
    // value reads and writes run on it: another count than the size is "Internal error") ----
    /// Any length: expedited up to 4 bytes (bytesRead is then the size asked for), segmented
    /// beyond. An object longer than the buffer is aborted and fails with "Bad data size received".
    bool ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                         void* buffer, uint32_t length, uint32_t& bytesRead, CErrorInfo& errorInfo) final;
    /// Any length: expedited up to 4 bytes, segmented (59 bytes a segment at most) beyond.
    bool WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                          const void* data, uint32_t length, uint32_t& bytesWritten, CErrorInfo& errorInfo) final;
    /// One "ReadObject"; the buffer gets bufferSize bytes of the answer (zero-padded), also after
    /// a failure. False without manager or command.
    bool ReadObjectExpedited(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex, void* buffer,
                             uint32_t bufferSize, CErrorInfo* errorInfo);
    /// One "WriteObject" of exactly `length` bytes. False without manager or command.
    bool WriteObjectExpedited(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                              const void* data, uint32_t length, CErrorInfo* errorInfo);

    // ---- reads and writes of an exact byte count: another count is an "Internal error" ----
    bool ReadExactly(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex, void* buffer,
                     uint32_t size, CErrorInfo* errorInfo);
    bool WriteExactly(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex, const void* data,
                      uint32_t size, CErrorInfo* errorInfo);
    /// The status object 0x2001.
    bool ReadStatus(const DeviceLayerPath& path, uint8_t node, uint16_t& status, CErrorInfo* errorInfo);

    // ---- device routines ----
    /// The 16-bit value to the control object 0x2000.
    bool WriteControlWord(const DeviceLayerPath& path, uint8_t node, uint16_t value, CErrorInfo* errorInfo);
    /// The 32-bit signature to 0x2005 at the subindex.
    bool WriteStoreCommand(const DeviceLayerPath& path, uint8_t node, uint8_t subIndex, uint32_t value,
                           CErrorInfo* errorInfo);
    /// Polls the status until its pattern is the target; "Timeout" once more than 2000 ms passed
    /// without it. A target of 0 is reached at once.
    bool WaitForState(const DeviceLayerPath& path, uint8_t node, uint16_t targetPattern, CErrorInfo* errorInfo);
    /// Enabled: the control object with bit 0 cleared, without waiting. Fault or disabled:
    /// success without a write. Any other pattern: failure without an error code.
    bool SetDisableState(const DeviceLayerPath& path, uint8_t node, CErrorInfo* errorInfo);
    /// "save" to 0x2005/1 with the stack timeout at 5000 ms meanwhile; refused with "Bad device
    /// state" while the controller is enabled.
    bool StoreParameters(const DeviceLayerPath& path, uint8_t node, CErrorInfo* errorInfo);
    /// Polls the reboot probe every 10 ms for up to 8000 ms until one read succeeds.
    bool WaitForReboot(const DeviceLayerPath& path, uint8_t node, CErrorInfo* errorInfo);

private:
    bool InitiateSegmentedRead(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                               uint32_t& objectLength, CErrorInfo* errorInfo);
    bool InitiateSegmentedWrite(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                uint32_t objectLength, CErrorInfo* errorInfo);
    bool SegmentRead(const DeviceLayerPath& path, bool& lastSegment, uint8_t* position, uint32_t spaceLeft,
                     uint32_t& segmentCount, CErrorInfo* errorInfo, uint8_t toggle);
    bool SegmentWrite(const DeviceLayerPath& path, const uint8_t* position, uint32_t count, uint8_t control,
                      uint32_t& written, CErrorInfo* errorInfo);
    /// Sends the abort; its own error is not passed on.
    bool AbortSegmentedTransfer(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                uint32_t abortCode);
    /// The base's steps with the family's segment and abort steps of one object's transfer (the
    /// common segment loops'), bound to the caller's `path`.
    SSegmentSteps TransferSteps(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                CErrorInfo* errorInfo);

    bool ReadSegmented(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex, uint8_t* buffer,
                       uint32_t bufferSize, uint32_t& bytesRead, CErrorInfo* errorInfo);
    bool WriteSegmented(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                        const uint8_t* data, uint32_t length, uint32_t& bytesWritten, CErrorInfo* errorInfo);
};

}  // namespace arvo
