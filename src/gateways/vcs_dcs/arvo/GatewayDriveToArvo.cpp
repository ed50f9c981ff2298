// src/gateways/vcs_dcs/arvo/GatewayDriveToArvo.cpp
//
// The drive gateway itself: construction, the processing of one command, the dispatch table,
// the value-table commands, the cases that the dispatch runs directly and the shared helpers.
#include "gateways/vcs_dcs/arvo/GatewayDriveToArvo.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/arvo/ArvoValueCommands.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"
#include "gateways/vcs_dcs/common/LockedDispatch.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace arvo {

namespace {

const std::string kDriveToArvoTraceName = "CGatewayDriveToArvo";

constexpr uint16_t kSerialNumberObject = 0x2004;
constexpr uint16_t kCanBitRate = 0x2001;
constexpr uint16_t kRs232BaudRate = 0x2002;
constexpr uint16_t kFrameTimeout = 0x2005;
constexpr uint16_t kNmtResetNode = 0x81;
constexpr uint32_t kRebootWaitMs = 8000;
constexpr uint32_t kRebootPollPauseMs = 10;
constexpr uint32_t kStoreTimeoutMs = 5000;
constexpr uint8_t kNodeOfTheSerialLine = 0;  // the controller at the end of the serial line itself

struct HandlerRow {
    uint32_t id;
    CGatewayDriveToArvo::Handler handler;
};

using G = CGatewayDriveToArvo;

// The CiA 402 profile's commands the ARVO takes: the profile's value commands over its nodes.
constexpr uint32_t kArvoProfileCommands[] = {
    k_Vcs_SetPositionRegulatorGain,
    k_Vcs_GetPositionRegulatorGain,
    k_Vcs_SetPositionRegulatorFeedForward,
    k_Vcs_GetPositionRegulatorFeedForward,
    k_Vcs_SetVelocityRegulatorGain,
    k_Vcs_GetVelocityRegulatorGain,
    k_Vcs_SetCurrentRegulatorGain,
    k_Vcs_GetCurrentRegulatorGain,
    k_Vcs_SetMaxFollowingError,
    k_Vcs_GetMaxFollowingError,
    k_Vcs_SetMaxProfileVelocity,
    k_Vcs_GetMaxProfileVelocity,
    k_Vcs_SetMotorParameter,
    k_Vcs_GetMotorParameter,
    k_Vcs_SetMotorType,
    k_Vcs_GetMotorType,
    k_Vcs_SetDcMotorParameter,
    k_Vcs_GetDcMotorParameter,
    k_Vcs_SetEcMotorParameter,
    k_Vcs_GetEcMotorParameter,
    k_Vcs_GetDeviceType,
    k_Vcs_ClearDeviceErrors,
    k_Vcs_ScanningReadVendorId,
    k_Vcs_ReadDeviceType,
    k_Vcs_ReadProductCode,
    k_Vcs_ReadRevisionNumber,
    k_Vcs_ReadSerialNumber,
    k_Vcs_GetCurrentIs,
    k_Vcs_GetPositionIs,
    k_Vcs_GetVelocityIs,
    k_Vcs_GetOperationMode,
    k_Vcs_StopHoming,
    k_Vcs_GetPositionProfile,
    k_Vcs_GetTargetPosition,
    k_Vcs_HaltPositionMovement,
    k_Vcs_SetPositionProfile,
    k_Vcs_EnablePositionWindow,
    k_Vcs_DisablePositionWindow,
    k_Vcs_GetTargetVelocity,
    k_Vcs_GetVelocityProfile,
    k_Vcs_HaltVelocityMovement,
    k_Vcs_SetVelocityProfile,
};

// Every id with a handler of its own; the ids of the value table run RunValueCommand, those of
// kArvoProfileCommands the profile's handler.
const HandlerRow kHandlers[] = {
    {k_Vcs_GetSerialNumber, &G::GetSerialNumber},
    {k_Vcs_GetObject, &G::GetObject},
    {k_Vcs_SetObject, &G::SetObject},
    {k_Vcs_Restore, &G::Restore},
    {k_Vcs_Store, &G::Store},
    {k_Vcs_RequestCANFrame, &G::RequestCANFrame},
    {k_Vcs_SendCANFrame, &G::SendCANFrame},
    {k_Vcs_ReadCANFrame, &G::ReadCANFrame},
    {k_Vcs_SendNMTService, &G::SendNMTService},
    {k_Vcs_SendLSSFrame, &G::SendLSSFrame},
    {k_Vcs_ReadLSSFrame, &G::ReadLSSFrame},
    {k_Vcs_SetIncEncoderParameter, &G::SetIncEncoderParameter},
    {k_Vcs_GetIncEncoderParameter, &G::GetIncEncoderParameter},
    {k_Vcs_SetHallSensorParameter, &G::SetHallSensorParameter},
    {k_Vcs_GetHallSensorParameter, &G::GetHallSensorParameter},
    {k_Vcs_SetControllerGain, &G::SetControllerGain},
    {k_Vcs_GetControllerGain, &G::GetControllerGain},
    {k_Vcs_ResetDevice, &G::ResetDevice},
    {k_Vcs_WaitForReboot, &G::WaitForReboot},
    {k_Vcs_GetDeviceErrorCode, &G::GetDeviceErrorCode},
    {k_Vcs_GotoSafeState, &G::SetDisableStateCase},
    {k_Vcs_DigitalInputConfiguration, &G::DigitalInputConfiguration},
    {k_Vcs_DigitalOutputConfiguration, &G::DigitalOutputConfiguration},
    {k_Vcs_GetAnalogInput, &G::GetAnalogInput},
    {k_Vcs_GetAnalogInputVoltage, &G::GetAnalogInputVoltage},
    {k_Vcs_ActivatePositionMarker, &G::ActivatePositionMarker},
    {k_Vcs_DeactivatePositionMarker, &G::DeactivatePositionMarker},
    {k_Vcs_ReadPositionMarkerCapturedPosition, &G::ReadPositionMarkerCapturedPosition},
    {k_Vcs_GetMovementState, &G::GetMovementState},
    {k_Vcs_FindHome, &G::FindHome},
    {k_Vcs_GetHomingParameter, &G::GetHomingParameter},
    {k_Vcs_SetHomingParameter, &G::SetHomingParameter},
    {k_Vcs_DefinePosition, &G::DefinePosition},
    {k_Vcs_GetHomingState, &G::GetHomingState},
    {k_Vcs_MoveToPosition, &G::MoveToPosition},
    {k_Vcs_ParameterStore, &G::Store},
    {k_Vcs_ParameterRestore, &G::Restore},
    {k_Vcs_ReadDeviceName, &G::ReadDeviceName},
    {k_Vcs_ReadTransferRate, &G::ReadTransferRate},
    {k_Vcs_WriteTransferRate, &G::WriteTransferRate},
    {k_Vcs_ScanningStore, &G::Store},
    {k_Vcs_ScanningResetDevice, &G::ResetDeviceByScanning},
    {k_Vcs_ScanningWaitForReboot, &G::WaitForReboot},
    {k_Vcs_GetFaultState, &G::GetFaultState},
    {k_Vcs_GetDisableState, &G::GetDisableState},
    {k_Vcs_SetDisableState, &G::SetDisableStateCase},
    {k_Vcs_GetEnableState, &G::GetEnableState},
    {k_Vcs_SetEnableState, &G::SetEnableState},
    {k_Vcs_GetQuickStopState, &G::GetQuickStopState},
    {k_Vcs_SetQuickStopState, &G::SetQuickStopState},
    {k_Vcs_GetGatewaySetting, &G::GetGatewaySetting},
    {k_Vcs_SetGatewaySetting, &G::SetGatewaySetting},
};

constexpr uint32_t kRs232BaudRates[] = {9600, 14400, 19200, 38400, 57600, 115200};

// The names of the handle's protocol stack and interface; false when either is not known.
bool GetPathNames(const DeviceLayerPath& path, std::string& stack, std::string& interfaceName)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    return manager != nullptr && manager->GetProtocolStackName(path.handle, stack, nullptr) &&
           manager->GetInterfaceName(path.handle, interfaceName, nullptr);
}

}  // namespace

CGatewayDriveToArvo::CGatewayDriveToArvo()
{
    CGatewayDriveToArvo::InitErrorHandling();
}

CGatewayDriveToArvo::~CGatewayDriveToArvo() = default;

std::unique_ptr<CGateway> CGatewayDriveToArvo::Clone() const
{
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
    if (!AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command != nullptr && command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, kDriveToArvoTraceName);
    const bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    TraceCommandEnd(command, traceFlag, kDriveToArvoTraceName);
    return result;
}

CGatewayDriveToArvo::Handler CGatewayDriveToArvo::FindHandler(uint32_t commandId)
{
    const auto* end = std::end(kHandlers);
    const auto* row =
        std::find_if(std::begin(kHandlers), end, [commandId](const HandlerRow& r) { return r.id == commandId; });
    if (row != end) {
        return row->handler;
    }
    if (FindArvoValueCommand(ArvoDriveValueCommands(), commandId) != nullptr) {
        return &G::RunValueCommand;
    }
    const auto* profile = std::find(std::begin(kArvoProfileCommands), std::end(kArvoProfileCommands), commandId);
    return profile != std::end(kArvoProfileCommands) ? &G::ProfileCase : nullptr;
}

bool CGatewayDriveToArvo::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    return RunLockedHandler(*this, command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle},
                            [](uint32_t id) { return FindHandler(id); });
}

// ---- the common frame ----

void CGatewayDriveToArvo::Finish(CCommandRoot& command, bool result, CErrorInfo& errorInfo)
{
    SetCommandStatus(command, result, errorInfo);
}

bool CGatewayDriveToArvo::TakeNodeId(CCommandRoot& command, const DeviceLayerPath& path, uint8_t& node,
                                     CErrorInfo& errorInfo)
{
    if (LookUpNodeId(&command, path, node, &errorInfo)) {
        return true;
    }
    Finish(command, false, errorInfo);
    return false;
}

bool CGatewayDriveToArvo::RunValueCommand(CCommandRoot& command, const DeviceLayerPath& path)
{
    const SArvoValueCommand* row = FindArvoValueCommand(ArvoDriveValueCommands(), command.GetCommandId());
    return row != nullptr && RunValueRow(command, path, *row);
}

bool CGatewayDriveToArvo::RunValueRow(CCommandRoot& command, const DeviceLayerPath& path, const SArvoValueCommand& row)
{
    return row.getter ? CObjectCommandEngine::ReadRows(*this, command, path, row.Rows())
                      : CObjectCommandEngine::WriteRows(*this, command, path, row.Rows());
}

// ---- the object access and values of the CiA 402 profile: each object on the command's node ----

bool CGatewayDriveToArvo::AddressObjects(const CCommandRoot& command, const DeviceLayerPath& path,
                                         SObjectAddress& address, CErrorInfo& errorInfo) const
{
    address = SObjectAddress{};
    return LookUpNodeId(&command, path, address.node, &errorInfo);
}

bool CGatewayDriveToArvo::ReadObjectValue(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                          uint8_t subIndex, uint8_t size, uint32_t& value, CErrorInfo& errorInfo)
{
    // A read of another count than the size fails, its bytes kept as the value.
    uint64_t read = 0;
    const bool result = ReadValue(path, address.node, index, subIndex, read, size, &errorInfo);
    value = static_cast<uint32_t>(read);
    return result;
}

bool CGatewayDriveToArvo::WriteObjectValue(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                           uint8_t subIndex, uint8_t size, uint32_t value, CErrorInfo& errorInfo)
{
    return WriteValue(path, address.node, index, subIndex, value, size, false, &errorInfo);
}

bool CGatewayDriveToArvo::WriteRowValue(const DeviceLayerPath& path, const SObjectAddress& address,
                                        const SObjectRow& row, uint32_t value, CErrorInfo& errorInfo)
{
    return WriteValue(path, address.node, row.index, row.subIndex, value, row.size, row.isSigned, &errorInfo);
}

bool CGatewayDriveToArvo::ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                          uint8_t subIndex, void* buffer, uint32_t length, uint32_t& bytesRead,
                                          CErrorInfo& errorInfo)
{
    return ReadObject(path, address.node, index, subIndex, buffer, length, bytesRead, &errorInfo);
}

bool CGatewayDriveToArvo::WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index,
                                           uint8_t subIndex, const void* data, uint32_t length, uint32_t& bytesWritten,
                                           CErrorInfo& errorInfo)
{
    return WriteObject(path, address.node, index, subIndex, data, length, false, bytesWritten, &errorInfo);
}

void CGatewayDriveToArvo::ReportObjectError(CErrorInfo& errorInfo, uint32_t code) const
{
    ReportError(&errorInfo, code);
}

const SCia402Values& CGatewayDriveToArvo::Cia402Values() const
{
    static constexpr SCia402Values kValues{};
    return kValues;
}

CGatewayWaitClock& CGatewayDriveToArvo::Cia402Clock() const
{
    return GetWaitClock();
}

bool CGatewayDriveToArvo::ProfileCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return ByProfile(*this, command, path);
}

// ---- cases of the dispatch ----

bool CGatewayDriveToArvo::GetSerialNumber(CCommandRoot& command, const DeviceLayerPath& path)
{
    // Eight bytes, wider than a row of the value table: read whole into the UInt64 return.
    CErrorInfo errorInfo;
    uint64_t serialNumber = 0;
    uint8_t node = 0;
    const bool result = LookUpNodeId(&command, path, node, &errorInfo) &&
                        ReadValue(path, node, kSerialNumberObject, 0, serialNumber, sizeof serialNumber, &errorInfo);
    Finish(command, result, errorInfo);
    command.SetReturnParameterData(0, &serialNumber, sizeof serialNumber);
    return result;
}

bool CGatewayDriveToArvo::ResetDevice(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t waitForReboot = 0;  // "rebootTimeout" is not used: the wait is fixed
    command.GetParameterData(0, &waitForReboot, sizeof waitForReboot);
    CErrorInfo errorInfo;
    uint8_t node = 0;
    if (!TakeNodeId(command, path, node, errorInfo)) {
        return false;
    }
    const bool result = ResetNode(path, node, waitForReboot != 0, &errorInfo);
    Finish(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo::ResetDeviceByScanning(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t waitForReboot = 0;  // argument 0, "broadcast", is not used: only the addressed node resets
    command.GetParameterData(1, &waitForReboot, sizeof waitForReboot);
    CErrorInfo errorInfo;
    uint8_t node = 0;
    if (!TakeNodeId(command, path, node, errorInfo)) {
        return false;
    }
    const bool result = ResetNode(path, node, waitForReboot != 0, &errorInfo);
    Finish(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo::WaitForReboot(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t node = 0;
    if (!TakeNodeId(command, path, node, errorInfo)) {
        return false;
    }
    const uint32_t start = GetWaitClock().GetTickCount();
    bool result = false;
    for (;;) {
        errorInfo.Reset();
        uint8_t answer = 0;
        uint32_t count = 0;
        if (ReadObject(path, node, k_Cia301_ErrorRegister, 0, &answer, sizeof answer, count, &errorInfo)) {
            if (count == sizeof answer) {
                result = true;
                break;
            }
            ReportError(&errorInfo, k_Error_Internal);
        }
        const uint32_t elapsed = GetWaitClock().GetTickCount() - start;
        GetWaitClock().Sleep(kRebootPollPauseMs);
        if (elapsed >= kRebootWaitMs) {
            break;
        }
    }
    Finish(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo::SetDisableStateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t node = 0;
    if (!TakeNodeId(command, path, node, errorInfo)) {
        return false;
    }
    const bool result = SetDisableState(path, node, &errorInfo);
    Finish(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo::WriteTransferRate(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t rate = 0;
    command.GetParameterData(0, &rate, sizeof rate);
    CErrorInfo errorInfo;
    uint8_t node = 0;
    if (!TakeNodeId(command, path, node, errorInfo)) {
        return false;
    }
    const bool result = SetTransferRate(path, node, rate, &errorInfo);
    Finish(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo::ReadTransferRate(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t node = 0;
    uint32_t rate = 0;
    const bool result = TakeNodeId(command, path, node, errorInfo) && GetTransferRate(path, node, rate, &errorInfo);
    if (command.GetStatus() == 0) {
        Finish(command, result, errorInfo);
    }
    command.SetReturnParameterData(0, &rate, sizeof rate);
    return result;
}

// ---- helpers ----

bool CGatewayDriveToArvo::IsKnownCanBitRate(uint32_t rate)
{
    return IsListedCanBitRate(rate);
}

bool CGatewayDriveToArvo::WriteFrameTimeout(const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    uint32_t bitRate = 0;
    uint32_t timeoutMs = 0;
    if (manager == nullptr || !manager->GetProtocolStackSettings(path.handle, bitRate, timeoutMs, errorInfo)) {
        return false;
    }
    return WriteUInt16(path, kNodeOfTheSerialLine, kFrameTimeout, 0, FrameTimeoutForStackTimeout(timeoutMs), errorInfo);
}

bool CGatewayDriveToArvo::UsesCiaBitRateTable(const DeviceLayerPath& path, uint8_t node, bool& ciaTable,
                                              CErrorInfo* errorInfo)
{
    ciaTable = false;
    uint16_t previous = 0;
    CErrorInfo ignored;
    if (!ReadUInt16(path, node, kCanBitRate, 0, previous, &ignored)) {
        return true;  // an unreadable index: the older table
    }
    ciaTable = WriteUInt16(path, node, kCanBitRate, 0, 7, &ignored);
    // The probe must leave the device's bit rate as it found it; a failed write-back fails it.
    return WriteUInt16(path, node, kCanBitRate, 0, previous, errorInfo);
}

bool CGatewayDriveToArvo::GetTransferRate(const DeviceLayerPath& path, uint8_t node, uint32_t& rate,
                                          CErrorInfo* errorInfo)
{
    std::string stack;
    std::string interfaceName;
    if (!GetPathNames(path, stack, interfaceName)) {
        return false;
    }
    uint16_t index = 0;
    if (stack == "CANopen") {
        if (!ReadUInt16(path, node, kCanBitRate, 0, index, errorInfo)) {
            return false;
        }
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
        if (!ReadUInt16(path, node, kRs232BaudRate, 0, index, errorInfo)) {
            return false;
        }
        rate = index < std::size(kRs232BaudRates) ? kRs232BaudRates[index] : 115200;
        return true;
    }
    return false;
}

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
        bool ciaTable = rate >= 125000;
        if (!ciaTable && !UsesCiaBitRateTable(path, node, ciaTable, errorInfo)) {
            return false;
        }
        return WriteUInt16(path, node, kCanBitRate, 0, CanBitRateToIndex(rate, ciaTable), errorInfo);
    }
    if (interfaceName == "RS232") {
        const std::optional<uint16_t> index = SerialBitRateIndex(rate);
        if (!index) {
            ReportError(errorInfo, k_Error_BadParameter);
            return false;
        }
        return WriteUInt16(path, node, kRs232BaudRate, 0, *index, errorInfo);
    }
    return false;
}

bool CGatewayDriveToArvo::StoreParameters(const DeviceLayerPath& path, uint8_t node, CErrorInfo* errorInfo)
{
    // Storing takes the device longer than an ordinary write.
    const CScopedStackTimeout longerTimeout(path, kStoreTimeoutMs);
    return WriteUInt32(path, node, k_Cia301_StoreParameters, 1, k_Cia301_SaveSignature, errorInfo);
}

bool CGatewayDriveToArvo::ResetNode(const DeviceLayerPath& path, uint8_t node, bool waitForReboot,
                                    CErrorInfo* errorInfo)
{
    if (!CGatewayVCStoArvo::SendNMTService(path, node, kNmtResetNode, errorInfo)) {
        return false;
    }
    if (!waitForReboot) {
        return true;
    }
    const DeviceLayerPath withoutTransaction{path.manager, path.handle, 0};
    const uint32_t start = GetWaitClock().GetTickCount();
    for (;;) {
        uint8_t answer = 0;
        uint32_t count = 0;
        if (ReadObject(withoutTransaction, node, k_Cia301_ErrorRegister, 0, &answer, sizeof answer, count, nullptr) &&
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

bool CGatewayDriveToArvo::CheckRs232ProtocolStack(CCommandRoot& command, const DeviceLayerPath& path,
                                                  CErrorInfo* errorInfo)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    std::string stack;
    CErrorInfo unread;
    if (manager == nullptr || !manager->GetProtocolStackName(path.handle, stack, &unread)) {
        if (errorInfo != nullptr) {
            errorInfo->Assign(unread);
        }
        Finish(command, false, unread);  // a stack that cannot be named is no serial one either
        return false;
    }
    if (stack == "DRAVO_RS232") {
        return true;
    }
    CErrorInfo refused;
    refused.SetErrorCode(k_Error_FunctionNotSupported);
    command.SetStatus(false, &refused);
    if (errorInfo != nullptr) {
        errorInfo->Assign(refused);
    }
    return false;
}

}  // namespace arvo
