// src/gateways/vcs_dcs/arvo4/GatewayVCStoArvo4.h
#pragma once

// Family base of the application-to-device gateways of the ARVO4 and ORBIK controllers. On its
// pre-built device-layer commands (the thirteen of CGatewayVCStoDeviceCommands, which also gives
// the wait clock, the locking-mode check and the error reporting, and five EtherCAT commands of its
// own) it offers the primitives every handler of the family runs: object reads and writes
// (expedited up to 4 bytes, segmented above), typed and masked writes, NMT, LSS, ESC registers,
// the EtherCAT state machine and slave-information EEPROM, the device's communication settings,
// store, restore and reset, and the CiA 402 state helpers. All of them run under the gateway lock
// of the dispatcher.

#include "catalogue/Command_DCS_Arvo4.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/LayerManagerBase.h"
#include "core/LayerParameterStack.h"
#include "gateways/dcs_ps/ExpeditedReadRule.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/GatewayVCStoDeviceCommands.h"
#include "gateways/vcs_dcs/common/ObjectSegments.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace arvo {

class CCommandRoot;
class CErrorInfo;
class CGatewayWaitClock;
class CLayerManagerBase;
class CLayerParameterStack;

/// The ten values of an "Init ESM" command, in the order of its arguments.
struct EsmInitValues {
    uint32_t vendorId = 0;
    uint32_t productCode = 0;
    uint32_t revisionNo = 0;
    uint64_t smMBoxOut = 0;
    uint64_t smMBoxIn = 0;
    uint64_t smOutputs = 0;
    uint64_t smInputs = 0;
    std::array<uint8_t, 16> fmmu0{};
    std::array<uint8_t, 16> fmmu1{};
    uint64_t eepromBootStrap = 0;
};

/// Whether the handle's node is reached through a gateway device: its "GatewayNodeId" and
/// "NodeId" are both nonzero and differ.
bool IsReachedThroughGateway(CLayerManagerBase* manager, uint64_t handle);
/// Reads the handle's "NodeId" into `previous`, then sets it to `nodeId`.
bool SwapHandleNodeId(CLayerManagerBase* manager, uint64_t handle, uint8_t nodeId, uint8_t& previous);
bool SetHandleNodeId(CLayerManagerBase* manager, uint64_t handle, uint8_t nodeId);
/// Runs the protocol-layer "Cleanup Communication" on the handle; `errorCode` gets its error (0 none).
bool SendProtocolCleanup(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                         bool cleanupCanPassive, uint32_t& errorCode);
/// Turns an "Object does not exist" failure into success (error removed); else the result as given.
bool IgnoreObjectNotExisting(CErrorInfo* errorInfo, bool result);

// The thirteen device-layer commands every such family has are the base's (numbered as the drives'
// are); the five EtherCAT commands (ESM and ESC registers) are the family's own.
class CGatewayVCStoArvo4 : public CGatewayVCStoDeviceCommands {
public:
    CGatewayVCStoArvo4();
    ~CGatewayVCStoArvo4() override;

    /// Hands the command's layer parameters, without its application-layer set, to every
    /// pre-built device-layer command; false for a null command. Parameters of the versions
    /// handed down last time are not handed down again.
    bool InitLayerParameterStack(CCommandRoot* command) override;

    // ---- object access ----
    bool ReadObjectExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                             uint32_t length, CErrorInfo* errorInfo);
    bool WriteObjectExpedited(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, const void* data,
                              uint32_t length, CErrorInfo* errorInfo);
    /// Expedited up to 4 bytes (segmented when the lower layer asks for it), segmented above.
    bool ReadObject(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer, uint32_t length,
                    uint32_t* bytesRead, CErrorInfo* errorInfo);
    bool ReadObjectSegmented(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                             uint32_t length, uint32_t* bytesRead, CErrorInfo* errorInfo);
    bool InitiateSegmentedRead(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, void* buffer,
                               uint32_t length, uint32_t& dataRead, uint32_t& completeSize, CErrorInfo* errorInfo);
    bool InitiateSegmentedWrite(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t totalLength,
                                CErrorInfo* errorInfo);
    /// Sends the abort with `abortCode`; its own error is dropped.
    bool AbortTransfer(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t abortCode);
    /// Expedited up to 4 bytes, segmented above in segments of at most 255 bytes.
    bool WriteObject(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, const void* data, uint32_t length,
                     uint32_t* bytesWritten, CErrorInfo* errorInfo);
    bool WriteObjectUInt8(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint8_t value,
                          CErrorInfo* errorInfo);
    bool WriteObjectUInt16(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint16_t value,
                           CErrorInfo* errorInfo);
    bool WriteObjectUInt32(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t value,
                           CErrorInfo* errorInfo);
    /// Reads the object and writes (old & ~mask) | (value & mask).
    bool ModifyObjectUInt32(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t value,
                            uint32_t mask, CErrorInfo* errorInfo);
    bool ModifyObjectUInt16(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint16_t value,
                            uint16_t mask, CErrorInfo* errorInfo);

    // ---- NMT, LSS, ESC registers, EtherCAT state machine and SII ----
    bool SendNmtService(const DeviceLayerPath& path, uint16_t nodeIdentifier, uint16_t commandSpecifier,
                        CErrorInfo* errorInfo);
    bool SendLssFrame(const DeviceLayerPath& path, const void* data, uint32_t length, CErrorInfo* errorInfo);
    bool ReadLssFrame(const DeviceLayerPath& path, uint16_t timeoutMs, std::array<uint8_t, 8>& frame,
                      CErrorInfo* errorInfo);
    /// Reads and drops waiting LSS frames until none comes within 10 ms; false when 128 keep
    /// coming. True at once without the read command or a manager.
    bool FlushLssFrames(const DeviceLayerPath& path, CErrorInfo* errorInfo);
    bool WriteRegister(const DeviceLayerPath& path, uint16_t address, uint16_t length, const void* data,
                       uint16_t& lengthWritten, CErrorInfo* errorInfo);
    bool ReadRegister(const DeviceLayerPath& path, uint16_t address, uint16_t length, void* buffer,
                      uint16_t& lengthRead, CErrorInfo* errorInfo);
    /// ReadRegister that also fails ("Internal error") when fewer or more bytes arrive.
    bool ReadRegisterChecked(const DeviceLayerPath& path, uint16_t address, uint16_t length, void* buffer,
                             CErrorInfo* errorInfo);
    bool InitEsm(const DeviceLayerPath& path, const EsmInitValues& values, CErrorInfo* errorInfo);
    bool ChangeEsmState(const DeviceLayerPath& path, uint16_t state, CErrorInfo* errorInfo);
    /// The bytes of the slave information EEPROM from a word address on, through the ESC registers.
    bool ReadSiiEeprom(const DeviceLayerPath& path, uint32_t wordAddress, void* buffer, uint16_t length,
                       CErrorInfo* errorInfo);
    /// The data of the first SII category of the type; length is cut to the category's size.
    bool ReadSiiCategory(const DeviceLayerPath& path, uint16_t categoryType, void* buffer, uint16_t& length,
                         CErrorInfo* errorInfo);
    /// String number n (from 1) of the SII strings category.
    bool ReadSiiString(const DeviceLayerPath& path, uint8_t stringNumber, std::string& text, CErrorInfo* errorInfo);

    // ---- addressing ----
    /// The command's layer-3 "NodeId", else the handle's; 255 counts as no node.
    bool GetNodeId(const CCommandRoot* command, const DeviceLayerPath& path, uint8_t& nodeId) const;
    bool GetHandleNodeId(const DeviceLayerPath& path, uint8_t& nodeId) const;

    // ---- communication settings, store and reset ----
    bool ReadFrameTimeout(const DeviceLayerPath& path, uint16_t& timeoutMs);
    bool WriteFrameTimeout(const DeviceLayerPath& path, uint16_t timeoutMs);
    /// Writes 95 % of the stack timeout (at least 50 ms) as the device's frame timeout on the
    /// serial stacks over RS232 and USB; elsewhere nothing to do.
    bool UpdateFrameTimeoutFromStack(const DeviceLayerPath& path, CErrorInfo* errorInfo);
    bool ReadTransferRate(const DeviceLayerPath& path, uint32_t& rate, CErrorInfo* errorInfo);
    bool WriteTransferRate(const DeviceLayerPath& path, uint32_t rate, CErrorInfo* errorInfo);
    /// Probes whether the device takes bit-rate index 7 (the current table) and writes the old
    /// index back; fails when the old index could not be written back.
    bool IsExtendedCanBitRateTable(const DeviceLayerPath& path, bool& extended, CErrorInfo* errorInfo);
    bool StoreParameters(const DeviceLayerPath& path, CErrorInfo* errorInfo);
    bool RestoreDefaultParameters(const DeviceLayerPath& path, bool extended, CErrorInfo* errorInfo);
    /// ResetDeviceOfNode and WaitForRebootOfNode with the command's node (RebootNode).
    bool ResetDevice(const CCommandRoot* command, const DeviceLayerPath& path, bool byNmt, bool waitForReboot,
                     CErrorInfo* errorInfo);
    bool WaitForReboot(const CCommandRoot* command, const DeviceLayerPath& path, CErrorInfo* errorInfo);
    /// Orders the reset (by NMT to every node, else through the program control object) under a
    /// 2000 ms stack and frame timeout and pauses 2000 ms; a request the device leaves unanswered
    /// counts as taken. With `waitForReboot`, then WaitForRebootOfNode (its result not counted).
    /// Returns whether the reset was taken; "Internal error" without a device layer, else the
    /// device's code in `errorInfo` (may be null).
    bool ResetDeviceOfNode(const DeviceLayerPath& path, uint8_t rebootNode, bool byNmt, bool waitForReboot,
                           CErrorInfo* errorInfo);
    /// Polls until the device answers again, within 8000 ms; on CANopen each failed poll sends
    /// `rebootNode` (0: none) to pre-operational. Returns whether it answered; "Internal error"
    /// without a device layer, else the last poll's code or "Timeout" in `errorInfo` (may be null).
    bool WaitForRebootOfNode(const DeviceLayerPath& path, uint8_t rebootNode, CErrorInfo* errorInfo);
    /// The node a reboot wait wakes: the command's device-layer "NodeId", else the handle's; 0
    /// without one (or for 255).
    uint8_t RebootNode(const CCommandRoot* command, const DeviceLayerPath& path) const;
    /// Saves the register command's layer parameters and addresses it without "StationId"; the
    /// next hand-down then reaches every device command again.
    bool PrepareRegisterStackForReboot(CLayerParameterStack& savedStack);

    // ---- CiA 402 device state ----
    bool ReadStatusword(const DeviceLayerPath& path, uint16_t& statusword, CErrorInfo* errorInfo);
    /// Brings an enabled drive to switch on disabled (or fault) and waits for it.
    bool GotoSafeState(const DeviceLayerPath& path, CErrorInfo* errorInfo);
    bool WaitForDeviceState(const DeviceLayerPath& path, std::span<const int32_t> targetStates, CErrorInfo* errorInfo);
    bool GetStateTransitionTimeout(const DeviceLayerPath& path, std::span<const int32_t> targetStates,
                                   uint32_t& timeoutMs, CErrorInfo* errorInfo);
    bool GetTransitionTime(const DeviceLayerPath& path, uint16_t transition, uint32_t& timeMs, CErrorInfo* errorInfo);
    bool GetStopTime(const DeviceLayerPath& path, uint16_t transition, uint32_t& timeMs, CErrorInfo* errorInfo);
    bool IsHoldingBrakeConfigured(const DeviceLayerPath& path, CErrorInfo* errorInfo);
    bool ResetFault(CLayerManagerBase* manager, uint64_t handle);
    bool HasCanPassiveError(CLayerManagerBase* manager, uint64_t handle);

    // ---- sensor configuration ----
    // The device's sensor configuration decoded into the application layer's sensor type code
    // (0 none, 1..9). These report no error: their reads go into an error info that is dropped.
    /// Main sensor number, bits 16..19 of 0x3000/2 (0 none).
    bool ReadMainSensorNumber(const DeviceLayerPath& path, uint8_t& number);
    /// Auxiliary sensor number, bits 20..23 of 0x3000/2 (0 none).
    bool ReadAuxiliarySensorNumber(const DeviceLayerPath& path, uint8_t& number);
    bool GetSensor1Type(const DeviceLayerPath& path, uint16_t& code);
    bool GetSensor2Type(const DeviceLayerPath& path, uint16_t& code);
    bool GetSensor3Type(const DeviceLayerPath& path, uint16_t& code);
    /// The code of sensor 1..3 (`GetSensor1Type` ...); false for another number.
    bool GetNumberedSensorType(const DeviceLayerPath& path, uint8_t sensorNumber, uint16_t& code);
    /// The code of the main sensor, 0 when none is selected; `code` is set only on success.
    bool GetMainSensorType(const DeviceLayerPath& path, uint16_t& code);
    /// Increments per turn of a sensor of type code 1..9; `resolution` is set only on success.
    bool GetSensorResolution(const DeviceLayerPath& path, uint16_t code, uint32_t& resolution);

    /// Sets the command's status; a failure without an error code gets "Command failed".
    /// Inline (the base's is not): every handler of the family ends with it.
    static void SetCommandStatus(CCommandRoot& command, bool result, CErrorInfo& errorInfo)
    {
        SetHandledCommandStatus(command, result, errorInfo);
    }

protected:
    // The pre-built device-layer commands: the base's thirteen, then the family's own.
    enum class DeviceCommand : uint8_t {
        AbortTransfer,
        InitiateSegmentedRead,
        InitiateSegmentedWrite,
        ReadCanFrame,
        ReadLssFrame,
        ReadObject,
        RequestCanFrame,
        SegmentedRead,
        SegmentedWrite,
        SendCanFrame,
        SendLssFrame,
        SendNmtService,
        WriteObject,
        InitEsm,  // the first of the family's own
        ChangeEsmState,
        GetEsmState,
        WriteRegister,
        ReadRegister,
        Count
    };

    /// The pre-built command, or null when it could not be built. Inline (defined below): every
    /// primitive looks its command up on each call.
    CCommandRoot* GetDeviceCommand(DeviceCommand which) const;
    /// The pre-built command with its status reset, ready for its arguments; null without it or
    /// without a manager. Both always inline (defined below): each primitive
    /// prepares its command on every call, a few loads and stores.
    [[gnu::always_inline]] inline CCommandRoot* PrepareDeviceCommand(DeviceCommand which, const DeviceLayerPath& path);
    /// As PrepareDeviceCommand, with the object's index and sub-index as arguments 0 and 1.
    [[gnu::always_inline]] inline CCommandRoot* PrepareObjectCommand(DeviceCommand which, const DeviceLayerPath& path,
                                                                    uint16_t index, uint8_t subIndex);
    /// What ReadObject does with an error info given (the caller's). Always inline (defined
    /// below): the handlers' short reads run it without ReadObject's call, their null tests folded.
    [[gnu::always_inline]] inline bool RunObjectRead(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                                     void* buffer, uint32_t length, uint32_t* bytesRead,
                                                     CErrorInfo& errorInfo);
    /// Runs a pre-built command that the caller has given its arguments; the command's error
    /// goes into the error info (emptied when it holds none). False at once without manager.
    bool RunDeviceCommand(CCommandRoot& command, const DeviceLayerPath& path, CErrorInfo* errorInfo);
    /// What ReadObjectExpedited does. Always inline (defined below): ReadObject, which every
    /// short object read takes, runs it without a call of its own.
    [[gnu::always_inline]] inline bool RunExpeditedRead(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                                        void* buffer, uint32_t length, CErrorInfo* errorInfo);

private:
    // InitLayerParameterStack's hand-down when the device commands do not hold upper's stack yet;
    // kept out of line, so that the usual look before it saves no registers.
    [[gnu::noinline]] void HandDownToDeviceCommands(const CLayerParameterStack& upper);
    /// The family's segment and abort steps of one object's transfer (the common segment loops'),
    /// bound to the caller's `path`; codes go into `errorInfo` (may be null).
    SSegmentSteps TransferSteps(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, CErrorInfo* errorInfo);
    bool FindSiiCategory(const DeviceLayerPath& path, uint16_t categoryType, uint16_t& wordOffset,
                         uint16_t& sizeInWords, CErrorInfo* errorInfo);
    bool WaitForSiiReady(const DeviceLayerPath& path, uint32_t startTick, CErrorInfo* errorInfo);
    bool ReadNamedSettings(const DeviceLayerPath& path, std::string& stack, std::string& interfaceName,
                           CErrorInfo* errorInfo) const;
    bool ReadUInt16Checked(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint16_t& value,
                           CErrorInfo* errorInfo);
    bool ReadUInt32Checked(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint32_t& value,
                           CErrorInfo* errorInfo);
    bool ReadUInt8Checked(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, uint8_t& value,
                          CErrorInfo* errorInfo);
    // One body for the fixed-width object accessors above; only used in GatewayVCStoArvo4.cpp.
    template <class T>
    bool WriteObjectFixed(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, T value,
                          CErrorInfo* errorInfo);
    template <class T>
    bool ModifyObjectFixed(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, T value, T mask,
                           CErrorInfo* errorInfo);
    template <class T>
    bool ReadFixedChecked(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex, T& value,
                          CErrorInfo* errorInfo);
    bool PollRebootAnswer(const DeviceLayerPath& path, bool etherCat, CErrorInfo* errorInfo);

    static constexpr size_t kOwnCommands =
        static_cast<size_t>(DeviceCommand::Count) - static_cast<size_t>(DeviceCommand::InitEsm);
    std::array<std::unique_ptr<CCommandRoot>, kOwnCommands> m_ownCommands;
    // The application command mostly brings the same parameters call after call.
    CLayerParameterHandDown m_deviceHandDown;
};

// ---- the expedited object read, inline into the handlers that read short objects ----

/// Objects up to this size are read and written expedited.
inline constexpr uint32_t kVCStoArvo4ExpeditedLimit = 4;

namespace arvo4_reads {

/// A device-layer command run on the path's manager (the caller made sure of one), its error
/// copied out (when asked). Always inline: the expedited read, which every short object read
/// takes, runs it without a call of its own.
[[gnu::always_inline]] inline bool RunOnPath(CCommandRoot& command, const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    const bool result = path.manager->ExecuteCommand(&command, path.handle, path.transaction);
    if (errorInfo != nullptr) {
        command.GetErrorInfo(errorInfo);
    }
    return result;
}

}  // namespace arvo4_reads

inline CCommandRoot* CGatewayVCStoArvo4::GetDeviceCommand(DeviceCommand which) const
{
    switch (which) {
    case DeviceCommand::AbortTransfer:
        return m_objectCommands.abortSegmentedTransfer.get();
    case DeviceCommand::InitiateSegmentedRead:
        return m_objectCommands.initiateSegmentedRead.get();
    case DeviceCommand::InitiateSegmentedWrite:
        return m_objectCommands.initiateSegmentedWrite.get();
    case DeviceCommand::ReadCanFrame:
        return m_canFrameCommands.readCanFrame.get();
    case DeviceCommand::ReadLssFrame:
        return m_readLssCommand.get();
    case DeviceCommand::ReadObject:
        return m_objectCommands.readObject.get();
    case DeviceCommand::RequestCanFrame:
        return m_canFrameCommands.requestCanFrame.get();
    case DeviceCommand::SegmentedRead:
        return m_objectCommands.segmentRead.get();
    case DeviceCommand::SegmentedWrite:
        return m_objectCommands.segmentWrite.get();
    case DeviceCommand::SendCanFrame:
        return m_canFrameCommands.sendCanFrame.get();
    case DeviceCommand::SendLssFrame:
        return m_sendLssCommand.get();
    case DeviceCommand::SendNmtService:
        return m_nmtCommand.get();
    case DeviceCommand::WriteObject:
        return m_objectCommands.writeObject.get();
    default:
        return which < DeviceCommand::Count
                   ? m_ownCommands[static_cast<size_t>(which) - static_cast<size_t>(DeviceCommand::InitEsm)].get()
                   : nullptr;
    }
}

inline CCommandRoot* CGatewayVCStoArvo4::PrepareDeviceCommand(DeviceCommand which, const DeviceLayerPath& path)
{
    CCommandRoot* command = GetDeviceCommand(which);
    if (path.manager == nullptr || command == nullptr) {
        return nullptr;
    }
    command->ResetStatus();
    return command;
}

inline CCommandRoot* CGatewayVCStoArvo4::PrepareObjectCommand(DeviceCommand which, const DeviceLayerPath& path,
                                                              uint16_t index, uint8_t subIndex)
{
    CCommandRoot* command = PrepareDeviceCommand(which, path);
    if (command != nullptr) {
        command->SetParameterData(0, &index, sizeof index);
        command->SetParameterData(1, &subIndex, sizeof subIndex);
    }
    return command;
}

inline bool CGatewayVCStoArvo4::RunExpeditedRead(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                                 void* buffer, uint32_t length, CErrorInfo* errorInfo)
{
    CCommandRoot* command = PrepareObjectCommand(DeviceCommand::ReadObject, path, index, subIndex);
    if (command == nullptr) {
        return false;
    }
    command->SetParameterData(2, &length, sizeof length);
    // A failed command may still hold the answer of the one before it. (A prepared command has
    // a manager on its path.)
    const bool result = arvo4_reads::RunOnPath(*command, path, errorInfo);
    if (result && buffer != nullptr && length > 0) {
        command->GetReturnParameterData(1, buffer, length);
    }
    return result;
}

inline bool CGatewayVCStoArvo4::RunObjectRead(const DeviceLayerPath& path, uint16_t index, uint8_t subIndex,
                                              void* buffer, uint32_t length, uint32_t* bytesRead,
                                              CErrorInfo& errorInfo)
{
    // The caller's error info takes each step's in place, starting empty, as the read's own would.
    // Emptied first (an error set below replaces it whole): nothing then stands between the
    // manager's test here and the expedited read's, which the compiler folds into one.
    errorInfo.Reset();
    if (bytesRead != nullptr) {
        *bytesRead = 0;
    }
    if (path.manager == nullptr) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    bool result = false;
    bool segmented = length > kVCStoArvo4ExpeditedLimit;
    if (!segmented) {
        result = RunExpeditedRead(path, index, subIndex, buffer, length, &errorInfo);
        if (result && bytesRead != nullptr) {
            *bytesRead = expedited_read::Count(*GetDeviceCommand(DeviceCommand::ReadObject), 1, length);
        }
        segmented = !result && errorInfo.GetErrorCode() == k_Error_SegmentedTransferRequired;
    }
    if (segmented) {
        result = !SegmentedTransferLocked(&errorInfo) &&
                 ReadObjectSegmented(path, index, subIndex, buffer, length, bytesRead, &errorInfo);
    }
    return result;
}

}  // namespace arvo
