// src/gateways/vcs_dcs/arvo/GatewayDriveToArvo.cpp
//
// The drive gateway itself: construction, the processing of one command, the dispatch table, the
// object access and values the CiA 402 profile and the object-command engine run on, the cases
// that the dispatch runs directly and the shared helpers.
#include "gateways/vcs_dcs/arvo/GatewayDriveToArvo.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/arvo/ArvoObjectRows.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"

#include <iterator>
#include <optional>

namespace arvo {

namespace {

// Serves the drive commands of an ARVO by turning each into object accesses on the node the
// command addresses. ProcessCommand tests the layers and traces, then DispatchCommand looks the id
// up in kHandlers, where an entry leads to a CiA 402 profile handler, a list of object rows or a
// member handler. The profile and the object-command engine call back into this class for the node
// address, the row writes, the reset, the reboot wait, the timing values and the clock. The
// helpers at the end work out bit rates, the frame timeout, storing and the node reset.
const std::string kDriveToArvoTraceName = "CGatewayDriveToArvo";

// Shared by the two reboot polls, Cia402WaitForReboot and ResetNode. It is compared with the time
// since the poll began, so the time spent in unanswered reads counts towards it.
constexpr uint32_t kRebootWaitMs = 8000;
constexpr uint32_t kRebootPollPauseMs = 10;
// Reaches StoreParameters and the profile through Cia402Values, so both wait equally long for a
// store.
constexpr uint32_t kStoreTimeoutMs = 5000;
constexpr uint32_t kStateWaitMs = 1000;
constexpr uint8_t kNodeOfTheSerialLine = 0;  // the controller at the end of the serial line itself

using DriveToArvoG = CGatewayDriveToArvo;

// The row of an id the CiA 402 profile serves for the ARVO, its handler bound when the program is
// built; the profile's handler of another id, for the ids that run it too.
template <uint32_t Id>
constexpr auto ArvoProfileRow = handler_rows::ProfileRow<DriveToArvoG, Id>;
// Lets a second id run the handler of another one: k_Vcs_ParameterStore and k_Vcs_ScanningStore
// both run the profile's k_Vcs_Store handler.
template <uint32_t Id>
constexpr auto ArvoProfile = &RunsProfile<DriveToArvoG, ProfileHandler<Id>>;
template <auto Member>
constexpr auto ArvoRuns = &handler_rows::Runs<DriveToArvoG, Member>;
// The family's own value commands: the object-command engine's reads into the returns, or writes
// from the arguments (and fixed values), of `Rows` (ArvoObjectRows.h).
template <const auto& Rows>
constexpr auto ArvoReads = &ReadsRows<DriveToArvoG, Rows>;
// Writing uses the same row lists as reading, but a fixed-value row such as kClearFault takes its
// value from the row and no argument from the command.
template <const auto& Rows>
constexpr auto ArvoWrites = &WritesRows<DriveToArvoG, Rows>;

// Every id the drive gateway serves: the CiA 402 profile's handler where the ARVO's wire is the
// profile's, the engine's rows of ArvoObjectRows.h, or a handler of its own.
constexpr handler_rows::HandlerRow<DriveToArvoG> kHandlers[] = {
    // Object dictionary, persistence, CAN, NMT and LSS.
    ArvoProfileRow<k_Vcs_GetObject>,
    ArvoProfileRow<k_Vcs_SetObject>,
    {k_Vcs_Restore, ArvoRuns<&DriveToArvoG::Restore>},
    ArvoProfileRow<k_Vcs_Store>,
    {k_Vcs_RequestCANFrame, ArvoRuns<&DriveToArvoG::RequestCANFrame>},
    {k_Vcs_SendCANFrame, ArvoRuns<&DriveToArvoG::SendCANFrame>},
    {k_Vcs_ReadCANFrame, ArvoRuns<&DriveToArvoG::ReadCANFrame>},
    {k_Vcs_SendNMTService, ArvoRuns<&DriveToArvoG::SendNMTService>},
    {k_Vcs_SendLSSFrame, ArvoRuns<&DriveToArvoG::SendLSSFrame>},
    {k_Vcs_ReadLSSFrame, ArvoRuns<&DriveToArvoG::ReadLSSFrame>},
    // Configuration.
    ArvoProfileRow<k_Vcs_SetPositionRegulatorGain>,
    ArvoProfileRow<k_Vcs_GetPositionRegulatorGain>,
    ArvoProfileRow<k_Vcs_SetPositionRegulatorFeedForward>,
    ArvoProfileRow<k_Vcs_GetPositionRegulatorFeedForward>,
    ArvoProfileRow<k_Vcs_SetVelocityRegulatorGain>,
    ArvoProfileRow<k_Vcs_GetVelocityRegulatorGain>,
    ArvoProfileRow<k_Vcs_SetCurrentRegulatorGain>,
    ArvoProfileRow<k_Vcs_GetCurrentRegulatorGain>,
    ArvoProfileRow<k_Vcs_SetMaxFollowingError>,
    ArvoProfileRow<k_Vcs_GetMaxFollowingError>,
    ArvoProfileRow<k_Vcs_SetMaxProfileVelocity>,
    ArvoProfileRow<k_Vcs_GetMaxProfileVelocity>,
    ArvoProfileRow<k_Vcs_SetMotorParameter>,
    ArvoProfileRow<k_Vcs_GetMotorParameter>,
    ArvoProfileRow<k_Vcs_SetMotorType>,
    ArvoProfileRow<k_Vcs_GetMotorType>,
    ArvoProfileRow<k_Vcs_SetDcMotorParameter>,
    ArvoProfileRow<k_Vcs_GetDcMotorParameter>,
    ArvoProfileRow<k_Vcs_SetEcMotorParameter>,
    ArvoProfileRow<k_Vcs_GetEcMotorParameter>,
    {k_Vcs_SetEncoderParameter, ArvoWrites<arvo_rows::kEncoderParameter>},
    {k_Vcs_GetEncoderParameter, ArvoReads<arvo_rows::kEncoderParameter>},
    {k_Vcs_SetSensorType, ArvoWrites<arvo_rows::kSensorType>},
    {k_Vcs_GetSensorType, ArvoReads<arvo_rows::kSensorType>},
    {k_Vcs_SetIncEncoderParameter, ArvoRuns<&DriveToArvoG::SetIncEncoderParameter>},
    {k_Vcs_GetIncEncoderParameter, ArvoRuns<&DriveToArvoG::GetIncEncoderParameter>},
    {k_Vcs_SetHallSensorParameter, ArvoRuns<&DriveToArvoG::SetHallSensorParameter>},
    {k_Vcs_GetHallSensorParameter, ArvoRuns<&DriveToArvoG::GetHallSensorParameter>},
    {k_Vcs_SetControllerGain, ArvoRuns<&DriveToArvoG::SetControllerGain>},
    {k_Vcs_GetControllerGain, ArvoRuns<&DriveToArvoG::GetControllerGain>},
    // Version, device type, reset, device errors and the safe state.
    {k_Vcs_GetVersion, ArvoReads<arvo_rows::kVersion>},
    ArvoProfileRow<k_Vcs_GetDeviceType>,
    ArvoProfileRow<k_Vcs_ResetDevice>,
    ArvoProfileRow<k_Vcs_WaitForReboot>,
    ArvoProfileRow<k_Vcs_ClearDeviceErrors>,
    {k_Vcs_GetNbOfDeviceErrors, ArvoReads<arvo_rows::kNbOfDeviceErrors>},
    {k_Vcs_GetDeviceErrorCode, ArvoRuns<&DriveToArvoG::GetDeviceErrorCode>},
    ArvoProfileRow<k_Vcs_GotoSafeState>,
    // Firmware information.
    {k_Vcs_GetBaseSectorVersion, ArvoReads<arvo_rows::kBaseSectorVersion>},
    {k_Vcs_GetSerialNumber, ArvoRuns<&DriveToArvoG::GetSerialNumber>},
    // Inputs, outputs and the position marker.
    {k_Vcs_DigitalInputConfiguration, ArvoRuns<&DriveToArvoG::DigitalInputConfiguration>},
    {k_Vcs_DigitalOutputConfiguration, ArvoRuns<&DriveToArvoG::DigitalOutputConfiguration>},
    {k_Vcs_GetAllDigitalInputs, ArvoReads<arvo_rows::kAllDigitalInputs>},
    {k_Vcs_GetAllDigitalOutputs, ArvoReads<arvo_rows::kAllDigitalOutputs>},
    {k_Vcs_GetAnalogInput, ArvoRuns<&DriveToArvoG::GetAnalogInput>},
    {k_Vcs_GetAnalogInputVoltage, ArvoRuns<&DriveToArvoG::GetAnalogInputVoltage>},
    {k_Vcs_SetAllDigitalOutputs, ArvoWrites<arvo_rows::kAllDigitalOutputs>},
    {k_Vcs_SetPositionMarkerParameter, ArvoWrites<arvo_rows::kPositionMarkerParameter>},
    {k_Vcs_GetPositionMarkerParameter, ArvoReads<arvo_rows::kPositionMarkerParameter>},
    {k_Vcs_ActivatePositionMarker, ArvoRuns<&DriveToArvoG::ActivatePositionMarker>},
    {k_Vcs_DeactivatePositionMarker, ArvoRuns<&DriveToArvoG::DeactivatePositionMarker>},
    {k_Vcs_ReadPositionMarkerCounter, ArvoReads<arvo_rows::kPositionMarkerCounter>},
    {k_Vcs_ReadPositionMarkerCapturedPosition, ArvoRuns<&DriveToArvoG::ReadPositionMarkerCapturedPosition>},
    {k_Vcs_ResetPositionMarkerCounter, ArvoWrites<arvo_rows::kResetPositionMarkerCounter>},
    // Motion information.
    ArvoProfileRow<k_Vcs_GetMovementState>,
    ArvoProfileRow<k_Vcs_GetCurrentIs>,
    {k_Vcs_GetCurrentIsAveraged, ArvoReads<arvo_rows::kCurrentIsAveraged>},
    ArvoProfileRow<k_Vcs_GetPositionIs>,
    ArvoProfileRow<k_Vcs_GetVelocityIs>,
    {k_Vcs_GetVelocityIsAveraged, ArvoReads<arvo_rows::kVelocityIsAveraged>},
    // Operation modes and set values: the ARVO's writes carry the signed-data mark.
    {k_Vcs_SetOperationMode, ArvoWrites<arvo_rows::kOperationMode>},
    ArvoProfileRow<k_Vcs_GetOperationMode>,
    {k_Vcs_GetCurrentMust, ArvoReads<arvo_rows::kCurrentMust>},
    {k_Vcs_SetCurrentMust, ArvoWrites<arvo_rows::kCurrentMust>},
    {k_Vcs_GetVelocityMust, ArvoReads<arvo_rows::kVelocityMust>},
    {k_Vcs_SetVelocityMust, ArvoWrites<arvo_rows::kVelocityMust>},
    {k_Vcs_GetPositionMust, ArvoReads<arvo_rows::kPositionMust>},
    {k_Vcs_SetPositionMust, ArvoWrites<arvo_rows::kPositionMust>},
    // Signed method; the start waits (at most the stack timeout) for bit 12 of the controlword read back to clear.
    {k_Vcs_FindHome, ArvoRuns<&DriveToArvoG::FindHome>},
    {k_Vcs_GetHomingParameter, ArvoRuns<&DriveToArvoG::GetHomingParameter>},
    {k_Vcs_SetHomingParameter, ArvoRuns<&DriveToArvoG::SetHomingParameter>},
    ArvoProfileRow<k_Vcs_StopHoming>,
    {k_Vcs_DefinePosition, ArvoRuns<&DriveToArvoG::DefinePosition>},
    ArvoProfileRow<k_Vcs_GetHomingState>,
    ArvoProfileRow<k_Vcs_GetPositionProfile>,
    ArvoProfileRow<k_Vcs_GetTargetPosition>,
    ArvoProfileRow<k_Vcs_HaltPositionMovement>,
    // The target with the signed-data mark, then the start controlword alone: no enable write first.
    {k_Vcs_MoveToPosition, ArvoRuns<&DriveToArvoG::MoveToPosition>},
    ArvoProfileRow<k_Vcs_SetPositionProfile>,
    ArvoProfileRow<k_Vcs_EnablePositionWindow>,
    ArvoProfileRow<k_Vcs_DisablePositionWindow>,
    ArvoProfileRow<k_Vcs_GetTargetVelocity>,
    ArvoProfileRow<k_Vcs_GetVelocityProfile>,
    ArvoProfileRow<k_Vcs_HaltVelocityMovement>,
    // The target velocity is signed data on the serial protocol, where the profile's is not.
    {k_Vcs_MoveWithVelocity, ArvoWrites<arvo_rows::kMoveWithVelocity>},
    ArvoProfileRow<k_Vcs_SetVelocityProfile>,
    // The other store and restore ids.
    {k_Vcs_ParameterStore, ArvoProfile<k_Vcs_Store>},
    {k_Vcs_ParameterRestore, ArvoRuns<&DriveToArvoG::Restore>},
    // Identity and scanning.
    ArvoProfileRow<k_Vcs_ScanningReadVendorId>,
    ArvoProfileRow<k_Vcs_ReadDeviceType>,
    {k_Vcs_ReadDeviceName, ArvoRuns<&DriveToArvoG::ReadDeviceName>},
    ArvoProfileRow<k_Vcs_ReadProductCode>,
    ArvoProfileRow<k_Vcs_ReadRevisionNumber>,
    ArvoProfileRow<k_Vcs_ReadSerialNumber>,
    {k_Vcs_ReadNodeId, ArvoReads<arvo_rows::kNodeId>},
    {k_Vcs_WriteNodeId, ArvoWrites<arvo_rows::kNodeId>},
    {k_Vcs_ReadTransferRate, ArvoRuns<&DriveToArvoG::ReadTransferRate>},
    {k_Vcs_WriteTransferRate, ArvoRuns<&DriveToArvoG::WriteTransferRate>},
    {k_Vcs_ScanningStore, ArvoProfile<k_Vcs_Store>},
    {k_Vcs_ScanningResetDevice, ArvoRuns<&DriveToArvoG::ResetDeviceByScanning>},
    {k_Vcs_ScanningWaitForReboot, ArvoProfile<k_Vcs_WaitForReboot>},
    // State machine; the ARVO resets a fault without looking at the state.
    ArvoProfileRow<k_Vcs_GetFaultState>,
    {k_Vcs_ClearFault, ArvoWrites<arvo_rows::kClearFault>},
    ArvoProfileRow<k_Vcs_GetDisableState>,
    ArvoProfileRow<k_Vcs_SetDisableState>,
    ArvoProfileRow<k_Vcs_GetEnableState>,
    ArvoProfileRow<k_Vcs_SetEnableState>,
    ArvoProfileRow<k_Vcs_GetQuickStopState>,
    ArvoProfileRow<k_Vcs_SetQuickStopState>,
    // Gateway settings.
    {k_Vcs_GetGatewaySetting, ArvoRuns<&DriveToArvoG::GetGatewaySetting>},
    {k_Vcs_SetGatewaySetting, ArvoRuns<&DriveToArvoG::SetGatewaySetting>},
};

// The position in the list is the index the device holds in 0x2002: index 3 is 38400. Reordering
// the entries would change what GetTransferRate reports.
constexpr uint32_t kRs232BaudRates[] = {9600, 14400, 19200, 38400, 57600, 115200};
constexpr uint32_t kUnlistedRs232BaudRate = 115200;  // what an index beyond the list stands for
// From this rate up both CAN bit-rate tables give the same index: no probe is needed.
constexpr uint32_t kLowestRateOfBothTables = 125000;

// The names of the handle's protocol stack and interface; false when either is not known.
bool GetPathNames(const DeviceLayerPath& path, std::string& stack, std::string& interfaceName)
{
    // The error details of both queries are dropped, so a caller learns from the false result
    // alone that a name is unknown. The manager is tested first because the handle cannot be asked
    // without one.
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    return manager != nullptr && manager->GetProtocolStackName(path.handle, stack, nullptr) &&
           manager->GetInterfaceName(path.handle, interfaceName, nullptr);
}

}  // namespace

CGatewayDriveToArvo::CGatewayDriveToArvo()
{
    // Inside a constructor the call cannot reach an override of a derived class; a derived gateway
    // therefore has to repeat it for its own name, as CGatewayDrive2ToArvo does.
    CGatewayDriveToArvo::InitErrorHandling();
}

CGatewayDriveToArvo::~CGatewayDriveToArvo() = default;

std::unique_ptr<CGateway> CGatewayDriveToArvo::Clone() const
{
    // A new gateway goes through its own constructor, error producer included, before the layers
    // and settings are copied into it. A derived class needs its own override, or its copies would
    // lose the derived type.
    auto clone = std::make_unique<CGatewayDriveToArvo>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDriveToArvo::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDriveToArvo");
}

bool CGatewayDriveToArvo::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                         uint64_t transactionHandle)
{
    // Runs inside the trace, and only for a command and manager that passed the layer test.
    const auto dispatch = [&] { return DispatchCommand(command, lowerManager, lowerHandle, transactionHandle); };
    return AcceptsLayers(command, lowerManager) && RunTracedCommand(command, kDriveToArvoTraceName, dispatch);
}

bool CGatewayDriveToArvo::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    // The table is a template argument, so it is fixed when the program is built. The three loose
    // values are bundled here into the path that the handlers and helpers pass on.
    return handler_rows::DispatchFromTable<kHandlers>(*this, command,
                                                      DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

// ---- the object access and values of the CiA 402 profile: each object on the command's node ----

bool CGatewayDriveToArvo::AddressObjects(const CCommandRoot& command, const DeviceLayerPath& path,
                                         SObjectAddress& address, CErrorInfo& errorInfo) const
{
    // Starts from an empty address so that nothing of an earlier command remains; the node is the
    // one part filled in here. On a false result the address must not be used.
    address = SObjectAddress{};
    return LookUpNodeId(&command, path, address.node, &errorInfo);
}

bool CGatewayDriveToArvo::WriteRowValue(const DeviceLayerPath& path, const SObjectAddress& address,
                                        const SObjectRow& row, uint32_t value, CErrorInfo& errorInfo)
{
    // Passes the row's size and signed mark through to the serial protocol. For kCurrentMust that
    // is a two-byte value marked as signed data; dropping the mark here would undo the reason for
    // the ARVO's own set-value rows.
    return WriteValue(path, address.node, row.index, row.subIndex, value, row.size, row.isSigned, &errorInfo);
}

const SCia402Values& CGatewayDriveToArvo::Cia402Values() const
{
    // Static, so the returned reference stays valid after the call and is shared by all gateways
    // of this class. StoreParameters takes the object, signature and timeout from here as well,
    // which keeps it in step with the profile's store command.
    static constexpr SCia402Values kValues{.storeIndex = k_Cia301_StoreParameters,
                                           .storeSubIndex = 1,
                                           .storeSignature = k_Cia301_SaveSignature,
                                           .storeStackTimeoutMs = kStoreTimeoutMs,
                                           .storeIdleWithoutPath = true,
                                           .stateWaitMs = kStateWaitMs};
    return kValues;
}

CGatewayWaitClock& CGatewayDriveToArvo::Cia402Clock() const
{
    // The profile waits on the same clock as the reboot polls, so a replaced clock governs both.
    return GetWaitClock();
}

// ---- cases of the dispatch ----

bool CGatewayDriveToArvo::GetSerialNumber(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Eight bytes, wider than a row of the value table: read whole into the UInt64 return.
    uint64_t serialNumber = 0;
    const bool result = CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            return ReadValue(path, address.node, k_Arvo_SerialNumber, 0, serialNumber, sizeof serialNumber, &errorInfo);
        });
    // Set whether or not the read succeeded; the result and the command's status tell a failed
    // read from a real number.
    command.SetReturnParameterData(0, &serialNumber, sizeof serialNumber);
    return result;
}

// The profile's reset hook. The command is not needed because the address already names the node;
// the reset and the optional wait are done by ResetNode.
bool CGatewayDriveToArvo::Cia402Reset(const CCommandRoot& /*command*/, const DeviceLayerPath& path,
                                      const SObjectAddress& address, bool waitForReboot, CErrorInfo* errorInfo)
{
    return ResetNode(path, address.node, waitForReboot, errorInfo);
}

bool CGatewayDriveToArvo::ResetDeviceByScanning(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t waitForReboot = 0;  // argument 0, "broadcast", is not used: only the addressed node resets
    // The flag is read as a 32-bit value and any value but 0 asks for the wait.
    command.GetParameterData(1, &waitForReboot, sizeof waitForReboot);
    CErrorInfo errorInfo;
    SObjectAddress address;
    // The node is resolved first, so a command whose node is unknown sends no reset.
    const bool result = AddressObjects(command, path, address, errorInfo) &&
                        Cia402Reset(command, path, address, waitForReboot != 0, &errorInfo);
    // Reached on both outcomes, so the command gets its status even when the address lookup
    // failed.
    SetHandledCommandStatus(command, result, errorInfo);
    return result;
}

// Polls the error register of the node until it answers with its one byte or the wait is over.
// Unlike the wait in ResetNode, running out of time is a failure here, because the answer is what
// the command asks for.
bool CGatewayDriveToArvo::Cia402WaitForReboot(const CCommandRoot& /*command*/, const DeviceLayerPath& path,
                                              const SObjectAddress& address, CErrorInfo* errorInfo)
{
    const uint32_t start = GetWaitClock().GetTickCount();
    for (;;) {
        // Each attempt starts with a clear error, so a success does not carry the failures from
        // while the node was down, and a timeout reports the last attempt.
        if (errorInfo != nullptr) {
            errorInfo->Reset();
        }
        uint8_t answer = 0;
        uint32_t count = 0;
        CErrorInfo dropped;
        // The caller may pass no error object, but the read needs a reference; the local one then
        // takes the details and is thrown away.
        if (ReadObjectBytes(path, address, k_Cia301_ErrorRegister, 0, &answer, sizeof answer, count,
                            errorInfo != nullptr ? *errorInfo : dropped)) {
            if (count == sizeof answer) {
                return true;
            }
            // A read that succeeded with the wrong length is no proof that the node is up: it is
            // noted as an internal error and the polling goes on.
            ReportError(errorInfo, k_Error_Internal);
        }
        // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to
        // 0x00000010 gives 32 ms.
        const uint32_t elapsed = GetWaitClock().GetTickCount() - start;
        GetWaitClock().Sleep(kRebootPollPauseMs);
        // Tested after the read and the pause, so there is at least one attempt. With 7995 ms
        // elapsed the loop reads once more; with 8000 it gives up.
        if (elapsed >= kRebootWaitMs) {
            return false;
        }
    }
}

bool CGatewayDriveToArvo::WriteTransferRate(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t rate = 0;
    command.GetParameterData(0, &rate, sizeof rate);
    // Supplies the node and the error object; the choice between CAN and RS232, and the check of
    // the rate, are left to SetTransferRate.
    return CObjectCommandEngine::RunAddressed(*this, command, path,
                                              [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
                                                  return SetTransferRate(path, address.node, rate, &errorInfo);
                                              });
}

bool CGatewayDriveToArvo::ReadTransferRate(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t rate = 0;
    const bool result = CObjectCommandEngine::RunAddressed(
        *this, command, path, [&](const SObjectAddress& address, CErrorInfo& errorInfo) {
            return GetTransferRate(path, address.node, rate, &errorInfo);
        });
    // Set on failure as well, in which case the rate is still 0, as GetTransferRate assigns it
    // only on its successful paths.
    command.SetReturnParameterData(0, &rate, sizeof rate);
    return result;
}

// ---- helpers ----

bool CGatewayDriveToArvo::IsKnownCanBitRate(uint32_t rate)
{
    return IsListedCanBitRate(rate);
}

// Derives the device's frame timeout from the timeout of the handle's protocol stack, so it has to
// be called again when that stack setting changes.
bool CGatewayDriveToArvo::WriteFrameTimeout(const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    uint32_t bitRate = 0;
    uint32_t timeoutMs = 0;
    // Without a manager or readable settings nothing is written, and the device keeps its present
    // frame timeout. The bit rate is fetched because the query returns both; it is not used.
    if (manager == nullptr || !manager->GetProtocolStackSettings(path.handle, bitRate, timeoutMs, errorInfo)) {
        return false;
    }
    // Goes to node 0, the controller on the serial line itself, and not to a node behind it.
    return WriteUInt16(path, kNodeOfTheSerialLine, k_Arvo_FrameTimeout, 0, FrameTimeoutForStackTimeout(timeoutMs),
                       errorInfo);
}

// Finds out which of two CAN index tables the device follows by trying a write. The result says
// whether the device was left in order, while ciaTable carries the answer; a caller must look at
// ciaTable only after a true result.
bool CGatewayDriveToArvo::UsesCiaBitRateTable(const DeviceLayerPath& path, uint8_t node, bool& ciaTable,
                                              CErrorInfo* errorInfo)
{
    ciaTable = false;
    uint16_t previous = 0;
    CErrorInfo ignored;
    // Without the present index there is nothing to restore, so no probe is written in that case.
    // The read's error is dropped because falling back to the older table counts as success.
    if (!ReadUInt16(path, node, k_Arvo_CanBitRate, 0, previous, &ignored)) {
        return true;  // an unreadable index: the older table
    }
    // The device's acceptance of index 7 decides: accepted means the CiA table, refused the older
    // one. A refusal is an expected answer, so its error goes into the ignored object and not to
    // the caller.
    ciaTable = WriteUInt16(path, node, k_Arvo_CanBitRate, 0, 7, &ignored);
    // The probe must leave the device's bit rate as it found it; a failed write-back fails it.
    return WriteUInt16(path, node, k_Arvo_CanBitRate, 0, previous, errorInfo);
}

// Reads the rate index from the object that fits the connection and converts it to bits per
// second. The rate is left untouched on a false result.
bool CGatewayDriveToArvo::GetTransferRate(const DeviceLayerPath& path, uint8_t node, uint32_t& rate,
                                          CErrorInfo* errorInfo)
{
    std::string stack;
    std::string interfaceName;
    if (!GetPathNames(path, stack, interfaceName)) {
        return false;
    }
    uint16_t index = 0;
    // The stack name is tested before the interface name, so a handle with the CANopen stack takes
    // the CAN object whatever its interface is called.
    if (stack == "CANopen") {
        if (!ReadUInt16(path, node, k_Arvo_CanBitRate, 0, index, errorInfo)) {
            return false;
        }
        // Indices 0 to 4 mean the same in both tables, down to 125000, so they need no probe. From
        // index 5 on the tables differ, and the probe briefly writes to the device even though
        // this is a read command.
        bool ciaTable = index < 5;
        if (!ciaTable && !UsesCiaBitRateTable(path, node, ciaTable, errorInfo)) {
            return false;
        }
        if (ciaTable) {
            rate = CanBitRateIndexToBaudrate(index);
        } else {
            rate = OlderCanBitRateIndexToBaudrate(index);
        }
        return true;
    }
    if (interfaceName == "RS232") {
        if (!ReadUInt16(path, node, k_Arvo_Rs232BaudRate, 0, index, errorInfo)) {
            return false;
        }
        // The bound check keeps an unexpected index from reading past the list: index 2 gives
        // 19200, index 6 or more gives 115200.
        rate = index < std::size(kRs232BaudRates) ? kRs232BaudRates[index] : kUnlistedRs232BaudRate;
        return true;
    }
    // Neither CANopen nor RS232: there is no rate object for such a connection, and no error
    // detail is added.
    return false;
}

// The counterpart of GetTransferRate, with the same choice of object. A rate the device has no
// index for is refused as a bad parameter before anything is written, whereas the read side maps
// an unlisted serial index to 115200.
bool CGatewayDriveToArvo::SetTransferRate(const DeviceLayerPath& path, uint8_t node, uint32_t rate,
                                          CErrorInfo* errorInfo)
{
    std::string stack;
    std::string interfaceName;
    if (!GetPathNames(path, stack, interfaceName)) {
        return false;
    }
    if (stack == "CANopen") {
        // A rate without index would silently become 1 Mbit/s on the device.
        if (!IsKnownCanBitRate(rate)) {
            ReportError(errorInfo, k_Error_BadParameter);
            return false;
        }
        // The rate decides whether the probe is needed: 500000 goes straight to its index, while a
        // listed rate below 125000 first has to learn the device's table. A failed probe stops the
        // change, since the wrong table would select another rate.
        bool ciaTable = rate >= kLowestRateOfBothTables;
        if (!ciaTable && !UsesCiaBitRateTable(path, node, ciaTable, errorInfo)) {
            return false;
        }
        return WriteUInt16(path, node, k_Arvo_CanBitRate, 0, CanBitRateToIndex(rate, ciaTable), errorInfo);
    }
    if (interfaceName == "RS232") {
        // An empty result means the rate is not available on the serial line. It has to be tested
        // before the value is used, because 0 is itself a valid index.
        const std::optional<uint16_t> index = SerialBitRateIndex(rate);
        if (!index) {
            ReportError(errorInfo, k_Error_BadParameter);
            return false;
        }
        return WriteUInt16(path, node, k_Arvo_Rs232BaudRate, 0, *index, errorInfo);
    }
    return false;
}

bool CGatewayDriveToArvo::StoreParameters(const DeviceLayerPath& path, uint8_t node, CErrorInfo* errorInfo)
{
    // Storing takes the device longer than an ordinary write.
    const SCia402Values& values = Cia402Values();
    // Has to be a named local: it then lives until the write below has returned. An unnamed
    // temporary would end with its own statement, before the store is sent.
    const CScopedStackTimeout longerTimeout(path, values.storeStackTimeoutMs);
    // The signature written to the store object is what makes the device save; the values come
    // from Cia402Values, so they match the profile's store command.
    return WriteUInt32(path, node, values.storeIndex, values.storeSubIndex, values.storeSignature, errorInfo);
}

// Sends the reset and, if asked to, waits for the node to answer again. The result tells whether
// the reset was sent, not whether the node came back; a caller that must know uses
// Cia402WaitForReboot.
bool CGatewayDriveToArvo::ResetNode(const DeviceLayerPath& path, uint8_t node, bool waitForReboot,
                                    CErrorInfo* errorInfo)
{
    // The qualified name selects the service call that takes a node and a service, not the command
    // handler of the same name in the dispatch table.
    if (!CGatewayVCStoArvo::SendNMTService(path, node, k_Nmt_ResetNode, errorInfo)) {
        return false;
    }
    if (!waitForReboot) {
        return true;
    }
    // The polls run with transaction handle 0 and so stay outside the caller's transaction, while
    // the reset above still used it.
    const DeviceLayerPath withoutTransaction{path.manager, path.handle, 0};
    const uint32_t start = GetWaitClock().GetTickCount();
    for (;;) {
        uint8_t answer = 0;
        uint32_t count = 0;
        CErrorInfo dropped;
        // Failed reads are expected while the node restarts, so their errors go into a local
        // object and the caller's errorInfo stays as the reset left it. An answer of the wrong
        // length counts as none.
        if (ReadObjectBytes(withoutTransaction, ObjectsOfNode(node), k_Cia301_ErrorRegister, 0, &answer, sizeof answer,
                            count, dropped) &&
            count == sizeof answer) {
            break;
        }
        const uint32_t elapsed = GetWaitClock().GetTickCount() - start;
        GetWaitClock().Sleep(kRebootPollPauseMs);
        if (elapsed >= kRebootWaitMs) {
            break;  // the reset itself went out: success also when the node never answered
        }
    }
    return true;
}

// A guard for handlers that work on the serial stack alone. On false it has already set the
// command's status and filled errorInfo if one was given, so the caller just returns; on true the
// command is untouched.
bool CGatewayDriveToArvo::CheckRs232ProtocolStack(CCommandRoot& command, const DeviceLayerPath& path,
                                                  CErrorInfo* errorInfo)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    std::string stack;
    CErrorInfo unread;
    // The local error object is needed since errorInfo may be null, while the status below needs
    // the details in either case.
    if (manager == nullptr || !manager->GetProtocolStackName(path.handle, stack, &unread)) {
        if (errorInfo != nullptr) {
            errorInfo->Assign(unread);
        }
        SetHandledCommandStatus(command, false, unread);  // a stack that cannot be named is no serial one either
        return false;
    }
    // The comparison is exact, so another stack name, CANopen included, is refused below as a
    // function that is not supported.
    if (stack == "DRAVO_RS232") {
        return true;
    }
    CErrorInfo refused;
    refused.SetErrorCode(k_Error_FunctionNotSupported);
    // Marks the command itself as failed, so the refusal shows in its status even when the caller
    // passed no errorInfo.
    command.SetStatus(false, &refused);
    if (errorInfo != nullptr) {
        errorInfo->Assign(refused);
    }
    return false;
}

}  // namespace arvo
