// src/gateways/vcs_dcs/vosk/GatewayVCStoVosk.h
#pragma once

// Family base of the application-to-device gateways of the VOSK drives (and, through
// CGatewayVCStoYelvo, of the YELVO drives): on the thirteen pre-built device-layer commands
// (built, handed their layer parameters and timed by CGatewayVCStoDeviceCommands) it offers the
// primitives every handler of the family runs: object reads and writes
// (expedited up to 4 bytes, segmented above), the NMT and reboot services, the CiA 402 state
// operations and the device sequences that change the protocol-stack timeout and the drive's
// frame timeout for their own span (restore, reset, parameter sets). It is the family's object
// access and value set of the CiA 402 profile. All of them run under the gateway lock of the
// dispatcher.

#include "gateways/vcs_dcs/common/Cia402Drive.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/GatewayVCStoDeviceCommands.h"

#include <cstdint>
#include <memory>
#include <span>

namespace arvo {

class CCommandRoot;
class CErrorInfo;
class CGatewayWaitClock;

// A VOSK or YELVO frame timeout changes only inside the sequences below, never through the
// stack settings (the family base's UpdateFrameTimeout).
class CGatewayVCStoVosk : public TGatewayObjectAccess<CCia402Drive> {
public:
    CGatewayVCStoVosk();
    ~CGatewayVCStoVosk() override;

    // ---- object access: the family's object transfer (the drive itself, the address unused) ----
    /// Expedited up to 4 bytes (bytesRead is then the asked length); segmented above, or when the
    /// device reports that the object needs it (0x10000023). "Internal error" without a device
    /// path.
    bool ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                         void* buffer, uint32_t length, uint32_t& bytesRead, CErrorInfo& errorInfo) final;
    /// The segmented upload alone, at most `length` bytes; bytesRead (may be null) gets the count.
    bool ReadObjectSegmented(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                             uint32_t length, uint32_t* bytesRead, CErrorInfo* errorInfo);
    /// One "ReadObject"; the buffer gets exactly `length` bytes of the answer, zero-padded.
    bool ReadObjectExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                             uint32_t length, CErrorInfo* errorInfo);
    /// Expedited up to 4 bytes, segmented above (segments of at most 255 bytes); "Internal error"
    /// without a device path.
    bool WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                          const void* data, uint32_t length, uint32_t& bytesWritten, CErrorInfo& errorInfo) final;
    /// One "WriteObject" with exactly the given bytes.
    bool WriteObjectExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, const void* data,
                              uint32_t length, CErrorInfo* errorInfo);
    // Typed writes: one expedited write of the value's bytes; "Internal error" without manager.
    bool WriteObjectUInt8(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint8_t value,
                          CErrorInfo* errorInfo);
    bool WriteObjectUInt16(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint16_t value,
                           CErrorInfo* errorInfo);
    bool WriteObjectUInt32(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t value,
                           CErrorInfo* errorInfo);
    bool WriteObjectInt8(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, int8_t value,
                         CErrorInfo* errorInfo);
    bool WriteObjectInt16(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, int16_t value,
                          CErrorInfo* errorInfo);
    bool WriteObjectInt32(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, int32_t value,
                          CErrorInfo* errorInfo);
    bool InitiateSegmentedWrite(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t length,
                                CErrorInfo* errorInfo);
    /// Sends the abort with `abortCode`; its own error is dropped.
    bool AbortTransfer(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t abortCode);

    // ---- NMT and reboot ----
    /// NMT "enter pre-operational" to the node of the layer parameters; its error is dropped.
    bool SendNmtEnterPreOperational(const DeviceLayerPath& path);
    /// Polls the error register until the drive answers again, for at most 8000 ms.
    bool WaitForReboot(const DeviceLayerPath& path, CErrorInfo* errorInfo);

    // ---- device sequences ----
    /// The drive's frame timeout object on the serial stacks (0x2005 over RS232, 0x2006 over USB);
    /// false on any other stack or interface.
    bool ReadFrameTimeout(const DeviceLayerPath& path, uint32_t& timeoutMs);
    bool WriteFrameTimeout(const DeviceLayerPath& path, uint32_t timeoutMs);
    /// "load" to 0x1011 (subindex 4 for the factory parameters, else 1) under a 5000 ms timeout.
    bool RestoreDefaultParameters(const DeviceLayerPath& path, bool factory, CErrorInfo* errorInfo);
    /// Program control "reset" under a 100 ms timeout; only a lost answer counts as the reset
    /// having happened; then (when asked) the wait for the reboot.
    bool ResetDevice(const DeviceLayerPath& path, bool waitForReboot, CErrorInfo* errorInfo);
    /// Loads the parameter set the command's device-layer "ParameterSetId" names.
    bool LoadParameterSet(const DeviceLayerPath& path, const CCommandRoot& command, CErrorInfo* errorInfo);
    /// Stores the parameters as the set the command's device-layer "ParameterSetId" names.
    bool StoreParameterSetAs(const DeviceLayerPath& path, const CCommandRoot& command, CErrorInfo* errorInfo);

    // ---- the values of the CiA 402 profile (the object access is the family base's: a value read
    // of another count than its size records "Bad data size received" and is used) ----
    /// "save" to 0x1010/1 under a stack timeout of 5000 ms (a store without a device path stays
    /// Idle), state waits of at most 5000 ms.
    const SCia402Values& Cia402Values() const override;
    CGatewayWaitClock& Cia402Clock() const override;
    /// ResetDevice and WaitForReboot.
    bool Cia402Reset(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                     bool waitForReboot, CErrorInfo* errorInfo) override;
    bool Cia402WaitForReboot(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                             CErrorInfo* errorInfo) override;
    /// The profile's wait for a device state: polls the statusword until its state code is the
    /// target, for at most 5000 ms ("Timeout" then); `errorInfo` may be null.
    bool WaitForDeviceState(const DeviceLayerPath& path, uint8_t target, CErrorInfo* errorInfo);

    // ---- helpers of the family's handlers ----
    /// Reads the 16-bit word, sets (flag nonzero) or clears the bit, writes the word back. With
    /// `exactRead` a read of another count than 2 bytes fails with "Bad data size received".
    bool UpdateBitOfWord(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t bit, bool flag,
                         bool exactRead, CErrorInfo& errorInfo);
    /// Writes 15, then 14 ... 0 to a configuration object until the drive takes one; the error is
    /// that of the last write. The function being deactivated (`skipped`, when one is given) is
    /// passed over.
    bool WriteHighestConfiguration(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, CErrorInfo& errorInfo,
                                   int32_t skipped = -1);

    /// Where the family keeps the drive's 8-byte serial number.
    virtual void SerialNumberObject(uint16_t& index, uint8_t& subIndex) const;

    /// The family's handlers record their codes with the gateway's producer too.
    using CGatewayVCStoDeviceCommands::ReportError;

protected:
    /// The base of a family whose pre-built commands are of another class (YELVO).
    explicit CGatewayVCStoVosk(CommandMaker makeCommand);

private:
    bool WriteObjectSegmented(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, const uint8_t* data,
                              uint32_t length, uint32_t* bytesWritten, CErrorInfo* errorInfo);
    /// The family's segment and abort steps of one object's transfer (the common segment loops'),
    /// bound to the caller's `path`.
    SSegmentSteps TransferSteps(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, CErrorInfo* errorInfo);
    /// Which frame-timeout object the handle's serial interface has; false elsewhere.
    bool FrameTimeoutObject(const DeviceLayerPath& path, uint16_t& index, bool& overUsb) const;
    /// The first write of a parameter-set sequence: the set number to 0x2110/3.
    bool WriteParameterSetNumber(const DeviceLayerPath& path, const CCommandRoot& command, CErrorInfo* errorInfo);
};

}  // namespace arvo
