// src/gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.cpp
//
// The drive gateway itself: construction, the processing of one command, the dispatch table and
// the cases that the dispatch runs directly.
#include "gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "gateways/vcs_dcs/common/HandlerTable.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"

#include <algorithm>

namespace arvo {

namespace {

const std::string kDriveToArvo2TraceName = "CGatewayDriveToArvo2";

constexpr uint16_t kControlwordStopHoming = 0x011F;  // the same with bit 4 (homing operation start)
constexpr uint16_t kPositionMarkerCounter = 0x2074;
constexpr uint32_t kWindowOff = 0xFFFFFFFF;

struct DriveToArvo2HandlerRow {
    uint32_t id;
    CGatewayDriveToArvo2::Handler handler;
};

using DriveToArvo2G = CGatewayDriveToArvo2;

// Every id with a handler; the lookup does not depend on the order. Ids shared by one handler
// appear once each.
constexpr DriveToArvo2HandlerRow kDriveToArvo2Handlers[] = {
    // Object dictionary.
    {k_Vcs_GetObject, &DriveToArvo2G::GetObject},
    {k_Vcs_SetObject, &DriveToArvo2G::SetObject},
    {k_Vcs_Restore, &DriveToArvo2G::Restore},
    {k_Vcs_Store, &DriveToArvo2G::Store},
    {k_Vcs_RestoreFactory, &DriveToArvo2G::Restore},
    {k_Vcs_ParameterStore, &DriveToArvo2G::Store},
    {k_Vcs_ParameterRestore, &DriveToArvo2G::Restore},
    {k_Vcs_ParameterRestoreFactory, &DriveToArvo2G::Restore},
    // CAN frames, NMT and LSS.
    {k_Vcs_RequestCANFrame, &DriveToArvo2G::CanFrameCase},
    {k_Vcs_SendCANFrame, &DriveToArvo2G::CanFrameCase},
    {k_Vcs_ReadCANFrame, &DriveToArvo2G::CanFrameCase},
    {k_Vcs_SendNMTService, &DriveToArvo2G::SendNMTServiceCase},
    {k_Vcs_SendLSSFrame, &DriveToArvo2G::SendLSSFrameCase},
    {k_Vcs_ReadLSSFrame, &DriveToArvo2G::ReadLSSFrameCase},
    // Identity and node settings.
    {k_Vcs_GetBaseSectorVersion, &DriveToArvo2G::ReadObjectsCase},
    {k_Vcs_GetSerialNumber, &DriveToArvo2G::GetSerialNumber},
    {k_Vcs_ScanningReadVendorId, &DriveToArvo2G::ProfileCase},
    {k_Vcs_ReadDeviceName, &DriveToArvo2G::ReadDeviceName},
    {k_Vcs_ReadProductCode, &DriveToArvo2G::ProfileCase},
    {k_Vcs_ReadRevisionNumber, &DriveToArvo2G::ProfileCase},
    {k_Vcs_ReadSerialNumber, &DriveToArvo2G::ProfileCase},
    {k_Vcs_ReadNodeId, &DriveToArvo2G::ReadObjectsCase},
    {k_Vcs_WriteNodeId, &DriveToArvo2G::WriteObjectsCase},
    {k_Vcs_ReadTransferRate, &DriveToArvo2G::ReadTransferRateCase},
    {k_Vcs_ScanningResetDevice, &DriveToArvo2G::ResetDeviceCase},
    {k_Vcs_IsIdentifySupported, &DriveToArvo2G::IsIdentifySupported},
    {k_Vcs_StartIdentify, &DriveToArvo2G::StartIdentify},
    {k_Vcs_StopIdentify, &DriveToArvo2G::StopIdentify},
    // The gateway device's CAN bit rate.
    {k_Vcs_GetGatewaySetting, &DriveToArvo2G::GetGatewaySetting},
    {k_Vcs_SetGatewaySetting, &DriveToArvo2G::SetGatewaySetting},
    // Device errors and the safe state.
    {k_Vcs_WaitForReboot, &DriveToArvo2G::WaitForRebootCase},
    {k_Vcs_ClearDeviceErrors, &DriveToArvo2G::ClearDeviceErrorsCase},
    {k_Vcs_GotoSafeState, &DriveToArvo2G::SetDisableStateCase},
    {k_Vcs_SetDisableState, &DriveToArvo2G::SetDisableStateCase},
    // State machine.
    {k_Vcs_GetFaultState, &DriveToArvo2G::ProfileCase},
    {k_Vcs_ClearFault, &DriveToArvo2G::ClearFault},
    {k_Vcs_GetDisableState, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetEnableState, &DriveToArvo2G::ProfileCase},
    {k_Vcs_SetEnableState, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetQuickStopState, &DriveToArvo2G::ProfileCase},
    {k_Vcs_SetQuickStopState, &DriveToArvo2G::ProfileCase},
    // Motion information.
    {k_Vcs_GetMovementState, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetCurrentIs, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetCurrentIsAveraged, &DriveToArvo2G::ReadObjectsCase},
    {k_Vcs_GetPositionIs, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetVelocityIs, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetVelocityIsAveraged, &DriveToArvo2G::ReadObjectsCase},
    // Operation mode and set values.
    {k_Vcs_SetOperationMode, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetOperationMode, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetCurrentMust, &DriveToArvo2G::ReadObjectsCase},
    {k_Vcs_SetCurrentMust, &DriveToArvo2G::WriteObjectsCase},
    {k_Vcs_GetVelocityMust, &DriveToArvo2G::ReadObjectsCase},
    {k_Vcs_SetVelocityMust, &DriveToArvo2G::WriteObjectsCase},
    {k_Vcs_GetPositionMust, &DriveToArvo2G::ReadObjectsCase},
    {k_Vcs_SetPositionMust, &DriveToArvo2G::WriteObjectsCase},
    // Analog set points; the three deactivations share one handler.
    {k_Vcs_ActivateAnalogCurrentSetpoint, &DriveToArvo2G::ActivateAnalogSetpoint},
    {k_Vcs_DeactivateAnalogCurrentSetpoint, &DriveToArvo2G::DeactivateAnalogSetpoint},
    {k_Vcs_EnableAnalogCurrentSetpoint, &DriveToArvo2G::AnalogSetpointMaskCase},
    {k_Vcs_DisableAnalogCurrentSetpoint, &DriveToArvo2G::AnalogSetpointMaskCase},
    {k_Vcs_ActivateAnalogVelocitySetpoint, &DriveToArvo2G::ActivateAnalogSetpoint},
    {k_Vcs_DeactivateAnalogVelocitySetpoint, &DriveToArvo2G::DeactivateAnalogSetpoint},
    {k_Vcs_EnableAnalogVelocitySetpoint, &DriveToArvo2G::AnalogSetpointMaskCase},
    {k_Vcs_DisableAnalogVelocitySetpoint, &DriveToArvo2G::AnalogSetpointMaskCase},
    {k_Vcs_ActivateAnalogPositionSetpoint, &DriveToArvo2G::ActivateAnalogSetpoint},
    {k_Vcs_DeactivateAnalogPositionSetpoint, &DriveToArvo2G::DeactivateAnalogSetpoint},
    {k_Vcs_EnableAnalogPositionSetpoint, &DriveToArvo2G::AnalogSetpointMaskCase},
    {k_Vcs_DisableAnalogPositionSetpoint, &DriveToArvo2G::AnalogSetpointMaskCase},
    // Homing.
    {k_Vcs_FindHome, &DriveToArvo2G::FindHome},
    {k_Vcs_GetHomingParameter, &DriveToArvo2G::GetHomingParameter},
    {k_Vcs_SetHomingParameter, &DriveToArvo2G::WriteObjectsCase},
    {k_Vcs_DefinePosition, &DriveToArvo2G::WriteObjectsCase},
    {k_Vcs_GetHomingState, &DriveToArvo2G::ProfileCase},
    // Profile position and profile velocity.
    {k_Vcs_GetPositionProfile, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetTargetPosition, &DriveToArvo2G::ProfileCase},
    {k_Vcs_MoveToPosition, &DriveToArvo2G::MoveToPosition},
    {k_Vcs_SetPositionProfile, &DriveToArvo2G::ProfileCase},
    {k_Vcs_EnablePositionWindow, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetTargetVelocity, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetVelocityProfile, &DriveToArvo2G::ProfileCase},
    {k_Vcs_MoveWithVelocity, &DriveToArvo2G::MoveWithVelocity},
    {k_Vcs_SetVelocityProfile, &DriveToArvo2G::ProfileCase},
    {k_Vcs_EnableVelocityWindow, &DriveToArvo2G::ProfileCase},
    // Configuration: regulators, limits, motor and sensors.
    {k_Vcs_SetPositionRegulatorGain, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetPositionRegulatorGain, &DriveToArvo2G::ProfileCase},
    {k_Vcs_SetPositionRegulatorFeedForward, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetPositionRegulatorFeedForward, &DriveToArvo2G::ProfileCase},
    {k_Vcs_SetVelocityRegulatorGain, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetVelocityRegulatorGain, &DriveToArvo2G::ProfileCase},
    {k_Vcs_SetVelocityRegulatorFeedForward, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetVelocityRegulatorFeedForward, &DriveToArvo2G::ProfileCase},
    {k_Vcs_SetCurrentRegulatorGain, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetCurrentRegulatorGain, &DriveToArvo2G::ProfileCase},
    {k_Vcs_SetMaxFollowingError, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetMaxFollowingError, &DriveToArvo2G::ProfileCase},
    {k_Vcs_SetMaxProfileVelocity, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetMaxProfileVelocity, &DriveToArvo2G::ProfileCase},
    {k_Vcs_SetMaxAcceleration, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetMaxAcceleration, &DriveToArvo2G::ProfileCase},
    {k_Vcs_SetMotorParameter, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetMotorParameter, &DriveToArvo2G::ProfileCase},
    {k_Vcs_SetMotorType, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetMotorType, &DriveToArvo2G::ProfileCase},
    {k_Vcs_SetDcMotorParameter, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetDcMotorParameter, &DriveToArvo2G::ProfileCase},
    {k_Vcs_SetEcMotorParameter, &DriveToArvo2G::ProfileCase},
    {k_Vcs_GetEcMotorParameter, &DriveToArvo2G::ProfileCase},
    {k_Vcs_SetEncoderParameter, &DriveToArvo2G::WriteObjectsCase},
    {k_Vcs_GetEncoderParameter, &DriveToArvo2G::ReadObjectsCase},
    {k_Vcs_SetSensorType, &DriveToArvo2G::SetSensorType},
    {k_Vcs_GetSensorType, &DriveToArvo2G::ReadObjectsCase},
    {k_Vcs_SetIncEncoderParameter, &DriveToArvo2G::SetIncEncoderParameter},
    {k_Vcs_GetIncEncoderParameter, &DriveToArvo2G::GetIncEncoderParameter},
    {k_Vcs_SetHallSensorParameter, &DriveToArvo2G::SetHallSensorParameter},
    {k_Vcs_GetHallSensorParameter, &DriveToArvo2G::GetHallSensorParameter},
    {k_Vcs_SetSsiAbsEncoderParameter, &DriveToArvo2G::SetSsiAbsEncoderParameter},
    {k_Vcs_GetSsiAbsEncoderParameter, &DriveToArvo2G::GetSsiAbsEncoderParameter},
    {k_Vcs_SetControllerGain, &DriveToArvo2G::SetControllerGain},
    {k_Vcs_GetControllerGain, &DriveToArvo2G::GetControllerGain},
    // Version, device type, reset and device errors.
    {k_Vcs_GetVersion, &DriveToArvo2G::ReadObjectsCase},
    {k_Vcs_GetDeviceType, &DriveToArvo2G::ProfileCase},
    {k_Vcs_ReadDeviceType, &DriveToArvo2G::ProfileCase},
    {k_Vcs_ResetDevice, &DriveToArvo2G::ResetDeviceCase},
    {k_Vcs_GetNbOfDeviceErrors, &DriveToArvo2G::ReadObjectsCase},
    {k_Vcs_GetDeviceErrorCode, &DriveToArvo2G::GetDeviceErrorCode},
    // Inputs and outputs.
    {k_Vcs_DigitalInputConfiguration, &DriveToArvo2G::DigitalInputConfiguration},
    {k_Vcs_DigitalOutputConfiguration, &DriveToArvo2G::DigitalOutputConfiguration},
    {k_Vcs_AnalogInputConfiguration, &DriveToArvo2G::AnalogInputConfiguration},
    {k_Vcs_GetAllDigitalInputs, &DriveToArvo2G::ReadObjectsCase},
    {k_Vcs_GetAllDigitalOutputs, &DriveToArvo2G::ReadObjectsCase},
    {k_Vcs_GetAnalogInput, &DriveToArvo2G::GetAnalogInput},
    {k_Vcs_GetAnalogInputVoltage, &DriveToArvo2G::GetAnalogInput},
    {k_Vcs_GetAnalogInputState, &DriveToArvo2G::GetAnalogInputState},
    {k_Vcs_SetAllDigitalOutputs, &DriveToArvo2G::WriteObjectsCase},
    {k_Vcs_SetAnalogOutput, &DriveToArvo2G::SetAnalogOutput},
    {k_Vcs_SetAnalogOutputVoltage, &DriveToArvo2G::SetAnalogOutput},
    // Position marker.
    {k_Vcs_SetPositionMarkerParameter, &DriveToArvo2G::WriteObjectsCase},
    {k_Vcs_GetPositionMarkerParameter, &DriveToArvo2G::ReadObjectsCase},
    {k_Vcs_ActivatePositionMarker, &DriveToArvo2G::ActivatePositionMarker},
    {k_Vcs_DeactivatePositionMarker, &DriveToArvo2G::DeactivatePositionMarker},
    {k_Vcs_ReadPositionMarkerCounter, &DriveToArvo2G::ReadObjectsCase},
    {k_Vcs_ReadPositionMarkerCapturedPosition, &DriveToArvo2G::ReadPositionMarkerCapturedPosition},
    {k_Vcs_ResetPositionMarkerCounter, &DriveToArvo2G::ResetPositionMarkerCounterCase},
    // Motion.
    {k_Vcs_StopHoming, &DriveToArvo2G::StopHomingCase},
    {k_Vcs_HaltPositionMovement, &DriveToArvo2G::HaltMovementCase},
    {k_Vcs_DisablePositionWindow, &DriveToArvo2G::DisablePositionWindowCase},
    {k_Vcs_HaltVelocityMovement, &DriveToArvo2G::HaltMovementCase},
    {k_Vcs_DisableVelocityWindow, &DriveToArvo2G::DisableVelocityWindowCase},
    // Scanning.
    {k_Vcs_WriteTransferRate, &DriveToArvo2G::WriteTransferRateCase},
    {k_Vcs_ScanningStore, &DriveToArvo2G::StoreCase},
    {k_Vcs_ScanningWaitForReboot, &DriveToArvo2G::WaitForRebootCase},
};
constexpr CHandlerTable kDriveToArvo2HandlersById(kDriveToArvo2Handlers);
static_assert(kDriveToArvo2HandlersById.HasUniqueIds());

}  // namespace

CGatewayDriveToArvo2::CGatewayDriveToArvo2()
{
    CGatewayDriveToArvo2::InitErrorHandling();
}

CGatewayDriveToArvo2::~CGatewayDriveToArvo2() = default;

std::unique_ptr<CGateway> CGatewayDriveToArvo2::Clone() const
{
    auto clone = std::make_unique<CGatewayDriveToArvo2>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDriveToArvo2::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDriveToArvo2");
}

bool CGatewayDriveToArvo2::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    if (!AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool traceFlag = command != nullptr && command->GetTraceFlag();
    TraceCommandBegin(command, traceFlag, kDriveToArvo2TraceName);
    const bool result = DispatchCommand(command, lowerManager, lowerHandle, transactionHandle);
    TraceCommandEnd(command, traceFlag, kDriveToArvo2TraceName);
    return result;
}

CGatewayDriveToArvo2::Handler CGatewayDriveToArvo2::FindHandler(uint32_t commandId)
{
    const DriveToArvo2HandlerRow* row = kDriveToArvo2HandlersById.Find(commandId);
    return row != nullptr ? row->handler : nullptr;
}

bool CGatewayDriveToArvo2::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    if (command == nullptr) {
        return false;
    }
    CGatewayLockHold hold(*this, command);
    if (!hold.IsHeld()) {
        return false;
    }
    static_cast<void>(InitLayerParameterStack(command));
    const Handler handler = FindHandler(command->GetCommandId());
    if (handler == nullptr) {
        return false;
    }
    return (this->*handler)(*command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

bool CGatewayDriveToArvo2::FetchNodeId(const CCommandRoot& command, const DeviceLayerPath& path, uint8_t& nodeId,
                                       CErrorInfo& errorInfo) const
{
    return GetNodeId(&command, path.manager, path.handle, &nodeId, &errorInfo);
}

bool CGatewayDriveToArvo2::UpdateFrameTimeout(CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                              uint64_t /*transactionHandle*/, uint32_t timeoutMs)
{
    if (lowerManager == nullptr) {
        return true;
    }
    uint8_t gatewayNodeId = 0;
    uint8_t nodeId = 0;
    if (!lowerManager->GetParameterData(k_Layer_Device, lowerHandle, "GatewayNodeId", &gatewayNodeId, 1, nullptr) ||
        !lowerManager->GetParameterData(k_Layer_Device, lowerHandle, "NodeId", &nodeId, 1, nullptr)) {
        return true;
    }
    if (gatewayNodeId == 0 || nodeId == 0 || gatewayNodeId == nodeId) {
        return true;  // addressed directly: the stack's own timeout is all there is
    }
    // The gateway node is addressed explicitly; the handle's own node id stays as it is.
    CGatewayLockHold hold(*this, nullptr);
    if (!hold.IsHeld()) {
        return false;
    }
    const DeviceLayerPath path{lowerManager, lowerHandle, 0};
    uint32_t current = 0;
    if (!ReadFrameTimeout(path, gatewayNodeId, current)) {
        return false;
    }
    return current == timeoutMs || WriteFrameTimeout(path, gatewayNodeId, timeoutMs);
}

// ---- cases of the dispatch ----

bool CGatewayDriveToArvo2::WriteChecked(const DeviceLayerPath& path, uint8_t nodeId, uint16_t index, uint8_t subIndex,
                                        uint32_t value, uint32_t size, CErrorInfo& errorInfo)
{
    const uint8_t bytes[] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                             static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    uint32_t written = 0;
    if (!WriteObject(path, nodeId, index, subIndex, bytes, size, &written, &errorInfo)) {
        return false;
    }
    if (written != size) {
        ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

bool CGatewayDriveToArvo2::WritesCase(CCommandRoot& command, const DeviceLayerPath& path,
                                      std::initializer_list<SObjectRow> writes)
{
    return CObjectCommandEngine::WriteRows(*this, command, path, writes);
}

bool CGatewayDriveToArvo2::ClearDeviceErrorsCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(command, path, {{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_FaultReset}});
}

bool CGatewayDriveToArvo2::ResetPositionMarkerCounterCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(command, path, {{kPositionMarkerCounter, 4, 2, k_RowFixed, 0}});
}

bool CGatewayDriveToArvo2::HaltMovementCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(command, path, {{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_Halt}});
}

bool CGatewayDriveToArvo2::DisablePositionWindowCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(
        command, path,
        {{k_Cia402_PositionWindow, 0, 4, k_RowFixed, kWindowOff}, {k_Cia402_PositionWindowTime, 0, 2, k_RowFixed, 0}});
}

bool CGatewayDriveToArvo2::DisableVelocityWindowCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return WritesCase(
        command, path,
        {{k_Cia402_VelocityWindow, 0, 4, k_RowFixed, kWindowOff}, {k_Cia402_VelocityWindowTime, 0, 2, k_RowFixed, 0}});
}

bool CGatewayDriveToArvo2::StopHomingCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    bool result = false;
    if (FetchNodeId(command, path, nodeId, errorInfo)) {
        if (path.manager == nullptr) {
            ReportError(&errorInfo, k_Error_Internal);
        } else {
            const uint8_t controlword[] = {kControlwordStopHoming & 0xFF, kControlwordStopHoming >> 8};
            result = WriteObjectExpedited(path, nodeId, k_Cia402_Controlword, 0, controlword, sizeof controlword,
                                          &errorInfo);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::WaitForRebootCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result = FetchNodeId(command, path, nodeId, errorInfo) && WaitForReboot(path, nodeId, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::SetDisableStateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result = FetchNodeId(command, path, nodeId, errorInfo) && SetDisableState(path, nodeId, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::WriteTransferRateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t transferRate = 0;
    command.GetParameterData(0, &transferRate, sizeof transferRate);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result =
        FetchNodeId(command, path, nodeId, errorInfo) && WriteTransferRate(path, nodeId, transferRate, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::StoreCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    if (path.manager == nullptr) {
        return false;  // stays Idle: the command-info writer does not list it
    }
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result = FetchNodeId(command, path, nodeId, errorInfo) && StoreParameters(path, nodeId, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
