// src/gateways/vcs_dcs/arvo3/GatewayVCStoArvo3.h
#pragma once

// Family base of the application-to-device gateways of the ARVO3 controllers. On its seven
// object-dictionary commands (built, handed their layer parameters and timed by
// CGatewayVCStoDeviceCommands; the controller has no CAN-frame, NMT or LSS command, so those stay
// unbuilt) and its own four register and state-machine commands it offers the primitives every
// handler of the family runs on: object reads and writes (expedited up to 4 bytes, segmented
// above), the slave controller's registers, its slave-information EEPROM and EtherCAT state
// machine, and the reset sequence. It is the family's object access and value set of the CiA 402
// profile. All of them run under the gateway lock of the dispatcher. The PELIRA family base runs
// the same transfers on its own device-layer commands.

#include "gateways/vcs_dcs/common/Cia402Drive.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/GatewayVCStoDeviceCommands.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CCommandRoot;
class CErrorInfo;
struct SSegmentSteps;

/// The 32-bit value the controller takes at object 0x2F00 as the order to reset ("rset").
inline constexpr uint32_t k_Arvo3ResetSignature = 0x74657372;

class CGatewayVCStoArvo3 : public TGatewayObjectAccess<CCia402Drive> {
public:
    CGatewayVCStoArvo3();
    ~CGatewayVCStoArvo3() override;

    /// Hands the command's layer parameters, without a leading application-layer set, to the
    /// object commands and the family's own four; false for a null command.
    bool InitLayerParameterStack(CCommandRoot* command) override;

    // ---- object access ----
    bool ReadObjectExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                             uint32_t length, CErrorInfo* errorInfo);
    bool WriteObjectExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, const void* data,
                              uint32_t length, CErrorInfo* errorInfo);
    /// The family's object transfer (the address unused: every object is the controller's own;
    /// the PELIRA's moves it to the address's axis): expedited up to 4 bytes (bytesRead is then
    /// the asked length), segmented above; "Internal error" without a device path.
    bool ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                         void* buffer, uint32_t length, uint32_t& bytesRead, CErrorInfo& errorInfo) override;
    /// Expedited up to 4 bytes, segmented above; "Internal error" without a device path.
    bool WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                          const void* data, uint32_t length, uint32_t& bytesWritten, CErrorInfo& errorInfo) override;
    /// WriteObject of 2 or 4 bytes that fails with "Bad data size received" for another count.
    bool WriteObjectUInt16(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint16_t value,
                           CErrorInfo* errorInfo);
    bool WriteObjectUInt32(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t value,
                           CErrorInfo* errorInfo);
    /// WriteObject that also fails with "Bad data size received" when another count was written.
    bool WriteObjectChecked(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, const void* data,
                            uint32_t length, CErrorInfo* errorInfo);
    /// ReadObjectExpedited that records "Internal error" without a manager.
    bool ReadObjectChecked(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer, uint32_t length,
                           CErrorInfo* errorInfo);
    bool InitiateSegmentedWrite(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, const void* data,
                                uint32_t dataSize, uint32_t completeSize, uint32_t& dataWritten, uint32_t& dataSizeMax,
                                CErrorInfo* errorInfo);
    bool InitiateSegmentedRead(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                               uint32_t dataSize, uint32_t& dataRead, uint32_t& completeSize, CErrorInfo* errorInfo);
    bool SegmentRead(const DeviceLayerPath& path, bool toggle, bool& moreSegments, void* buffer, uint32_t dataSize,
                     uint32_t& dataRead, CErrorInfo* errorInfo);
    bool SegmentWrite(const DeviceLayerPath& path, bool toggle, bool moreSegments, const void* data, uint32_t dataSize,
                      uint32_t& dataWritten, uint32_t& dataSizeMax, CErrorInfo* errorInfo);
    /// Sends the abort with `abortCode`; its own error is dropped.
    bool AbortTransfer(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t abortCode);

    // ---- slave controller registers and EtherCAT state machine ----
    bool WriteRegister(const DeviceLayerPath& path, uint16_t address, uint16_t length, const void* data,
                       uint16_t* lengthWritten, CErrorInfo* errorInfo);
    bool ReadRegister(const DeviceLayerPath& path, uint16_t address, uint16_t length, void* buffer,
                      uint16_t* lengthRead, CErrorInfo* errorInfo);
    /// ReadRegister that fails ("Internal error") unless exactly `length` bytes arrive.
    bool ReadRegisterExact(const DeviceLayerPath& path, uint16_t address, uint16_t length, void* buffer,
                           CErrorInfo* errorInfo);
    bool InitEsm(const DeviceLayerPath& path, uint32_t vendorId, uint32_t productCode, uint32_t revisionNo,
                 uint64_t smMBoxOut, uint64_t smMBoxIn, uint64_t smOutputs, uint64_t smInputs,
                 const std::array<uint8_t, 16>& fmmu0, const std::array<uint8_t, 16>& fmmu1, CErrorInfo* errorInfo);
    bool ChangeEsmState(const DeviceLayerPath& path, uint16_t state, CErrorInfo* errorInfo);
    /// `length` bytes of the slave-information EEPROM from a word address on, 4 bytes per
    /// register sequence.
    bool ReadSii(const DeviceLayerPath& path, uint32_t wordAddress, void* buffer, uint32_t length,
                 CErrorInfo* errorInfo);
    /// The data of the first SII category of the type, at most `length` bytes; a category that
    /// is missing or runs past the EEPROM fails with "Bad EtherCAT SII Category Type".
    bool ReadSiiCategory(const DeviceLayerPath& path, uint16_t categoryType, void* buffer, uint32_t length,
                         CErrorInfo* errorInfo);
    /// String n (from 1) of the SII strings category; a table that runs past its category fails
    /// with "Bad EtherCAT SII String Table", a number without string fails without a code.
    bool ReadSiiString(const DeviceLayerPath& path, uint8_t number, std::string& text, CErrorInfo* errorInfo);
    /// Finds the first SII category of the type: its word address and its size in words.
    bool FindSiiCategory(const DeviceLayerPath& path, uint16_t categoryType, uint32_t& dataWord, uint32_t& sizeInWords,
                         uint32_t& eepromBytes, CErrorInfo* errorInfo);
    /// The device name: the string the SII general category names; false (with the code of the
    /// failed step) when the category or the string cannot be read.
    bool ReadSiiDeviceName(const DeviceLayerPath& path, std::string& name, CErrorInfo& errorInfo);

    // ---- the values of the CiA 402 profile (the object access is the family base's, on the
    // transfer above: a count written other than the size fails "Bad data size received") ----
    /// "save" to 0x2F10/1 under a stack timeout of 5000 ms (a store without a device path fails),
    /// state waits of at most 5000 ms.
    const SCia402Values& Cia402Values() const override;
    CGatewayWaitClock& Cia402Clock() const override;
    /// ResetDevice and WaitForReboot.
    bool Cia402Reset(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                     bool waitForReboot, CErrorInfo* errorInfo) override;
    bool Cia402WaitForReboot(const CCommandRoot& command, const DeviceLayerPath& path, const SObjectAddress& address,
                             CErrorInfo* errorInfo) override;

    // ---- device sequences ----
    /// Writes the reset signature with a short stack timeout (a lost answer counts as success)
    /// and, when asked and reset, waits for the reboot.
    bool ResetDevice(const DeviceLayerPath& path, bool waitForReboot, CErrorInfo* errorInfo);
    /// Polls until the controller answers again, at most 8000 ms.
    bool WaitForReboot(const DeviceLayerPath& path, CErrorInfo* errorInfo);
    /// The same poll with a bound of its own.
    bool WaitForRebootWithin(const DeviceLayerPath& path, uint32_t timeoutMs, CErrorInfo* errorInfo);
    /// The frame timeout of the USB link (0x2006), only on "DRAVO SERIAL V2" over "USB".
    bool ReadUsbFrameTimeout(const DeviceLayerPath& path, uint16_t& value);
    bool WriteUsbFrameTimeout(const DeviceLayerPath& path, uint16_t value);

    // ---- EtherCAT application commands, shared by the Drive3 gateways of the families ----
    bool ReadEscRegister(CCommandRoot& command, const DeviceLayerPath& path);
    bool WriteEscRegister(CCommandRoot& command, const DeviceLayerPath& path);
    /// "Internal error" only without the pre-built command; otherwise the device layer's result.
    bool InitEsmCase(CCommandRoot& command, const DeviceLayerPath& path);
    bool ChangeEsmStateCase(CCommandRoot& command, const DeviceLayerPath& path);
    /// The 16-bit register; "Internal error" unless exactly 2 bytes came.
    bool ReadStatusRegister(CCommandRoot& command, const DeviceLayerPath& path, uint16_t address);
    /// The configured station address register: ReadStationId returns its 16 bits, WriteStationId writes the
    /// command's argument to it; the register access's code on failure.
    bool ReadStationId(CCommandRoot& command, const DeviceLayerPath& path);
    bool WriteStationId(CCommandRoot& command, const DeviceLayerPath& path);

protected:
    /// A family whose device layer has the ARVO3's object, register and state-machine commands in
    /// its own catalogue group (ids `commandGroup` | 0x10 ... | 0x31) runs these primitives on them.
    CGatewayVCStoArvo3(CommandMaker makeCommand, uint32_t commandGroup);

    /// The reset of a controller on this base: writes `signature` to the reset object under a
    /// short stack timeout, where a lost answer counts as success, and pauses while it restarts;
    /// with `toPreOperational`, over EtherCAT, puts the state machine back to pre-operational
    /// before the timeout is restored. False (the write's code in errorInfo) when refused.
    bool SendResetSignature(const DeviceLayerPath& path, uint32_t signature, bool toPreOperational,
                            CErrorInfo* errorInfo);

private:
    /// The initiate and the segments (the common segment loops) of an object above the expedited size.
    bool ReadSegments(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint8_t* buffer, uint32_t length,
                      uint32_t* bytesRead, CErrorInfo* errorInfo);
    bool WriteSegments(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, const uint8_t* data,
                       uint32_t length, uint32_t* bytesWritten, CErrorInfo* errorInfo);
    /// The base's steps with the family's segment and abort steps of one object's transfer (the
    /// common segment loops'), bound to the caller's `path`.
    SSegmentSteps TransferSteps(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, CErrorInfo* errorInfo);
    /// Polls the EEPROM control register until the read is done, at most 100 ms.
    bool WaitForSiiReady(const DeviceLayerPath& path, CErrorInfo* errorInfo);
    bool PollRebootAnswer(const DeviceLayerPath& path, bool etherCat, CErrorInfo* errorInfo);

    // The seven object commands are the base's; these are the family's own.
    std::unique_ptr<CCommandRoot> m_writeRegister;
    std::unique_ptr<CCommandRoot> m_readRegister;
    std::unique_ptr<CCommandRoot> m_initEsm;
    std::unique_ptr<CCommandRoot> m_changeEsmState;
};

}  // namespace arvo
