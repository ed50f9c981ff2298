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
#include "gateways/vcs_dcs/arvo2/Arvo2ObjectLists.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"

#include <algorithm>

namespace arvo {

namespace {

const std::string kDriveToArvo2TraceName = "CGatewayDriveToArvo2";

// The halt with bit 4 (homing operation start) still set.
constexpr uint16_t kControlwordStopHoming = k_Controlword_Start | k_Controlword_HaltBit;

using DriveToArvo2G = CGatewayDriveToArvo2;
using DriveToArvo2Row = handler_rows::HandlerRow<DriveToArvo2G>;

template <auto Member>
constexpr auto DriveToArvo2Runs = &handler_rows::Runs<DriveToArvo2G, Member>;
template <const auto& Rows>
constexpr auto DriveToArvo2Reads = &ReadsRows<DriveToArvo2G, Rows>;
template <const auto& Rows>
constexpr auto DriveToArvo2Writes = &WritesRows<DriveToArvo2G, Rows>;
// A command the CiA 402 profile serves, its handler bound when the program is built.
template <uint32_t Id>
constexpr DriveToArvo2Row DriveToArvo2ProfileRow = handler_rows::ProfileRow<DriveToArvo2G, Id>;

// Every id with a handler; the lookup does not depend on the order. Ids shared by one handler
// appear once each.
constexpr DriveToArvo2Row kDriveToArvo2Handlers[] = {
    // Object dictionary.
    DriveToArvo2ProfileRow<k_Vcs_GetObject>,
    DriveToArvo2ProfileRow<k_Vcs_SetObject>,
    {k_Vcs_Restore, DriveToArvo2Runs<&DriveToArvo2G::Restore>},
    // The node id before the device path: without both, the node id's code (the profile's store
    // fails "Command failed" first).
    {k_Vcs_Store, DriveToArvo2Runs<&DriveToArvo2G::Store>},
    {k_Vcs_RestoreFactory, DriveToArvo2Runs<&DriveToArvo2G::Restore>},
    {k_Vcs_ParameterStore, DriveToArvo2Runs<&DriveToArvo2G::Store>},
    {k_Vcs_ParameterRestore, DriveToArvo2Runs<&DriveToArvo2G::Restore>},
    {k_Vcs_ParameterRestoreFactory, DriveToArvo2Runs<&DriveToArvo2G::Restore>},
    // CAN frames, NMT and LSS.
    {k_Vcs_RequestCANFrame, DriveToArvo2Runs<&DriveToArvo2G::CanFrameCase>},
    {k_Vcs_SendCANFrame, DriveToArvo2Runs<&DriveToArvo2G::CanFrameCase>},
    {k_Vcs_ReadCANFrame, DriveToArvo2Runs<&DriveToArvo2G::CanFrameCase>},
    {k_Vcs_SendNMTService, DriveToArvo2Runs<&DriveToArvo2G::SendNMTServiceCase>},
    {k_Vcs_SendLSSFrame, DriveToArvo2Runs<&DriveToArvo2G::SendLSSFrameCase>},
    {k_Vcs_ReadLSSFrame, DriveToArvo2Runs<&DriveToArvo2G::ReadLSSFrameCase>},
    // Identity and node settings.
    {k_Vcs_GetBaseSectorVersion, DriveToArvo2Reads<arvo2::kBaseSectorVersion>},
    {k_Vcs_GetSerialNumber, DriveToArvo2Runs<&DriveToArvo2G::GetSerialNumber>},
    DriveToArvo2ProfileRow<k_Vcs_ScanningReadVendorId>,
    {k_Vcs_ReadDeviceName, DriveToArvo2Runs<&DriveToArvo2G::ReadDeviceName>},
    DriveToArvo2ProfileRow<k_Vcs_ReadProductCode>,
    DriveToArvo2ProfileRow<k_Vcs_ReadRevisionNumber>,
    DriveToArvo2ProfileRow<k_Vcs_ReadSerialNumber>,
    {k_Vcs_ReadNodeId, DriveToArvo2Reads<arvo2::kNodeId>},
    {k_Vcs_WriteNodeId, DriveToArvo2Writes<arvo2::kNodeId>},
    {k_Vcs_ReadTransferRate, DriveToArvo2Runs<&DriveToArvo2G::ReadTransferRateCase>},
    {k_Vcs_ScanningResetDevice, DriveToArvo2Runs<&DriveToArvo2G::ScanningResetDeviceCase>},
    {k_Vcs_IsIdentifySupported, DriveToArvo2Runs<&DriveToArvo2G::IsIdentifySupported>},
    {k_Vcs_StartIdentify, DriveToArvo2Runs<&DriveToArvo2G::StartIdentify>},
    {k_Vcs_StopIdentify, DriveToArvo2Runs<&DriveToArvo2G::StopIdentify>},
    // The gateway device's CAN bit rate.
    {k_Vcs_GetGatewaySetting, DriveToArvo2Runs<&DriveToArvo2G::GetGatewaySetting>},
    {k_Vcs_SetGatewaySetting, DriveToArvo2Runs<&DriveToArvo2G::SetGatewaySetting>},
    // Device errors and the safe state.
    DriveToArvo2ProfileRow<k_Vcs_WaitForReboot>,
    DriveToArvo2ProfileRow<k_Vcs_ClearDeviceErrors>,
    DriveToArvo2ProfileRow<k_Vcs_GotoSafeState>,
    DriveToArvo2ProfileRow<k_Vcs_SetDisableState>,
    // State machine.
    DriveToArvo2ProfileRow<k_Vcs_GetFaultState>,
    DriveToArvo2ProfileRow<k_Vcs_ClearFault>,
    DriveToArvo2ProfileRow<k_Vcs_GetDisableState>,
    DriveToArvo2ProfileRow<k_Vcs_GetEnableState>,
    DriveToArvo2ProfileRow<k_Vcs_SetEnableState>,
    DriveToArvo2ProfileRow<k_Vcs_GetQuickStopState>,
    DriveToArvo2ProfileRow<k_Vcs_SetQuickStopState>,
    // Motion information.
    DriveToArvo2ProfileRow<k_Vcs_GetMovementState>,
    DriveToArvo2ProfileRow<k_Vcs_GetCurrentIs>,
    {k_Vcs_GetCurrentIsAveraged, DriveToArvo2Reads<arvo2::kCurrentIsAveraged>},
    DriveToArvo2ProfileRow<k_Vcs_GetPositionIs>,
    DriveToArvo2ProfileRow<k_Vcs_GetVelocityIs>,
    {k_Vcs_GetVelocityIsAveraged, DriveToArvo2Reads<arvo2::kVelocityIsAveraged>},
    // Operation mode and set values.
    DriveToArvo2ProfileRow<k_Vcs_SetOperationMode>,
    DriveToArvo2ProfileRow<k_Vcs_GetOperationMode>,
    {k_Vcs_GetCurrentMust, DriveToArvo2Reads<arvo2::kCurrentMust>},
    {k_Vcs_SetCurrentMust, DriveToArvo2Writes<arvo2::kCurrentMust>},
    {k_Vcs_GetVelocityMust, DriveToArvo2Reads<arvo2::kVelocityMust>},
    {k_Vcs_SetVelocityMust, DriveToArvo2Writes<arvo2::kVelocityMust>},
    {k_Vcs_GetPositionMust, DriveToArvo2Reads<arvo2::kPositionMust>},
    {k_Vcs_SetPositionMust, DriveToArvo2Writes<arvo2::kPositionMust>},
    // Analog set points; the three deactivations share one handler.
    {k_Vcs_ActivateAnalogCurrentSetpoint, DriveToArvo2Runs<&DriveToArvo2G::ActivateAnalogSetpoint>},
    {k_Vcs_DeactivateAnalogCurrentSetpoint, DriveToArvo2Runs<&DriveToArvo2G::DeactivateAnalogSetpoint>},
    {k_Vcs_EnableAnalogCurrentSetpoint, DriveToArvo2Runs<&DriveToArvo2G::AnalogSetpointMaskCase>},
    {k_Vcs_DisableAnalogCurrentSetpoint, DriveToArvo2Runs<&DriveToArvo2G::AnalogSetpointMaskCase>},
    {k_Vcs_ActivateAnalogVelocitySetpoint, DriveToArvo2Runs<&DriveToArvo2G::ActivateAnalogSetpoint>},
    {k_Vcs_DeactivateAnalogVelocitySetpoint, DriveToArvo2Runs<&DriveToArvo2G::DeactivateAnalogSetpoint>},
    {k_Vcs_EnableAnalogVelocitySetpoint, DriveToArvo2Runs<&DriveToArvo2G::AnalogSetpointMaskCase>},
    {k_Vcs_DisableAnalogVelocitySetpoint, DriveToArvo2Runs<&DriveToArvo2G::AnalogSetpointMaskCase>},
    {k_Vcs_ActivateAnalogPositionSetpoint, DriveToArvo2Runs<&DriveToArvo2G::ActivateAnalogSetpoint>},
    {k_Vcs_DeactivateAnalogPositionSetpoint, DriveToArvo2Runs<&DriveToArvo2G::DeactivateAnalogSetpoint>},
    {k_Vcs_EnableAnalogPositionSetpoint, DriveToArvo2Runs<&DriveToArvo2G::AnalogSetpointMaskCase>},
    {k_Vcs_DisableAnalogPositionSetpoint, DriveToArvo2Runs<&DriveToArvo2G::AnalogSetpointMaskCase>},
    // Homing.
    // The ARVO2 polls the controlword until bit 12 is released before the start.
    {k_Vcs_FindHome, DriveToArvo2Runs<&DriveToArvo2G::FindHome>},
    {k_Vcs_GetHomingParameter, DriveToArvo2Runs<&DriveToArvo2G::GetHomingParameter>},
    {k_Vcs_SetHomingParameter, DriveToArvo2Writes<arvo2::kHomingParameter>},
    {k_Vcs_DefinePosition, DriveToArvo2Writes<arvo2::kHomePosition>},
    DriveToArvo2ProfileRow<k_Vcs_GetHomingState>,
    // Profile position and profile velocity.
    DriveToArvo2ProfileRow<k_Vcs_GetPositionProfile>,
    DriveToArvo2ProfileRow<k_Vcs_GetTargetPosition>,
    // The start controlword at once, the set-point acknowledge waited for, then enable operation.
    {k_Vcs_MoveToPosition, DriveToArvo2Runs<&DriveToArvo2G::MoveToPosition>},
    DriveToArvo2ProfileRow<k_Vcs_SetPositionProfile>,
    DriveToArvo2ProfileRow<k_Vcs_EnablePositionWindow>,
    DriveToArvo2ProfileRow<k_Vcs_GetTargetVelocity>,
    DriveToArvo2ProfileRow<k_Vcs_GetVelocityProfile>,
    DriveToArvo2ProfileRow<k_Vcs_MoveWithVelocity>,
    DriveToArvo2ProfileRow<k_Vcs_SetVelocityProfile>,
    DriveToArvo2ProfileRow<k_Vcs_EnableVelocityWindow>,
    // Configuration: regulators, limits, motor and sensors.
    DriveToArvo2ProfileRow<k_Vcs_SetPositionRegulatorGain>,
    DriveToArvo2ProfileRow<k_Vcs_GetPositionRegulatorGain>,
    DriveToArvo2ProfileRow<k_Vcs_SetPositionRegulatorFeedForward>,
    DriveToArvo2ProfileRow<k_Vcs_GetPositionRegulatorFeedForward>,
    DriveToArvo2ProfileRow<k_Vcs_SetVelocityRegulatorGain>,
    DriveToArvo2ProfileRow<k_Vcs_GetVelocityRegulatorGain>,
    DriveToArvo2ProfileRow<k_Vcs_SetVelocityRegulatorFeedForward>,
    DriveToArvo2ProfileRow<k_Vcs_GetVelocityRegulatorFeedForward>,
    DriveToArvo2ProfileRow<k_Vcs_SetCurrentRegulatorGain>,
    DriveToArvo2ProfileRow<k_Vcs_GetCurrentRegulatorGain>,
    DriveToArvo2ProfileRow<k_Vcs_SetMaxFollowingError>,
    DriveToArvo2ProfileRow<k_Vcs_GetMaxFollowingError>,
    DriveToArvo2ProfileRow<k_Vcs_SetMaxProfileVelocity>,
    DriveToArvo2ProfileRow<k_Vcs_GetMaxProfileVelocity>,
    DriveToArvo2ProfileRow<k_Vcs_SetMaxAcceleration>,
    DriveToArvo2ProfileRow<k_Vcs_GetMaxAcceleration>,
    DriveToArvo2ProfileRow<k_Vcs_SetMotorParameter>,
    DriveToArvo2ProfileRow<k_Vcs_GetMotorParameter>,
    DriveToArvo2ProfileRow<k_Vcs_SetMotorType>,
    DriveToArvo2ProfileRow<k_Vcs_GetMotorType>,
    DriveToArvo2ProfileRow<k_Vcs_SetDcMotorParameter>,
    DriveToArvo2ProfileRow<k_Vcs_GetDcMotorParameter>,
    DriveToArvo2ProfileRow<k_Vcs_SetEcMotorParameter>,
    DriveToArvo2ProfileRow<k_Vcs_GetEcMotorParameter>,
    {k_Vcs_SetEncoderParameter, DriveToArvo2Writes<arvo2::kEncoderParameter>},
    {k_Vcs_GetEncoderParameter, DriveToArvo2Reads<arvo2::kEncoderParameter>},
    {k_Vcs_SetSensorType, DriveToArvo2Runs<&DriveToArvo2G::SetSensorType>},
    {k_Vcs_GetSensorType, DriveToArvo2Reads<arvo2::kSensorType>},
    {k_Vcs_SetIncEncoderParameter, DriveToArvo2Runs<&DriveToArvo2G::SetIncEncoderParameter>},
    {k_Vcs_GetIncEncoderParameter, DriveToArvo2Runs<&DriveToArvo2G::GetIncEncoderParameter>},
    {k_Vcs_SetHallSensorParameter, DriveToArvo2Runs<&DriveToArvo2G::SetHallSensorParameter>},
    {k_Vcs_GetHallSensorParameter, DriveToArvo2Runs<&DriveToArvo2G::GetHallSensorParameter>},
    {k_Vcs_SetSsiAbsEncoderParameter, DriveToArvo2Runs<&DriveToArvo2G::SetSsiAbsEncoderParameter>},
    {k_Vcs_GetSsiAbsEncoderParameter, DriveToArvo2Runs<&DriveToArvo2G::GetSsiAbsEncoderParameter>},
    {k_Vcs_SetControllerGain, DriveToArvo2Runs<&DriveToArvo2G::SetControllerGain>},
    {k_Vcs_GetControllerGain, DriveToArvo2Runs<&DriveToArvo2G::GetControllerGain>},
    // Version, device type, reset and device errors.
    {k_Vcs_GetVersion, DriveToArvo2Reads<arvo2::kVersion>},
    DriveToArvo2ProfileRow<k_Vcs_GetDeviceType>,
    DriveToArvo2ProfileRow<k_Vcs_ReadDeviceType>,
    DriveToArvo2ProfileRow<k_Vcs_ResetDevice>,
    {k_Vcs_GetNbOfDeviceErrors, DriveToArvo2Reads<arvo2::kNbOfDeviceErrors>},
    {k_Vcs_GetDeviceErrorCode, DriveToArvo2Runs<&DriveToArvo2G::GetDeviceErrorCode>},
    // Inputs and outputs.
    {k_Vcs_DigitalInputConfiguration, DriveToArvo2Runs<&DriveToArvo2G::DigitalInputConfiguration>},
    {k_Vcs_DigitalOutputConfiguration, DriveToArvo2Runs<&DriveToArvo2G::DigitalOutputConfiguration>},
    {k_Vcs_AnalogInputConfiguration, DriveToArvo2Runs<&DriveToArvo2G::AnalogInputConfiguration>},
    {k_Vcs_GetAllDigitalInputs, DriveToArvo2Reads<arvo2::kAllDigitalInputs>},
    {k_Vcs_GetAllDigitalOutputs, DriveToArvo2Reads<arvo2::kAllDigitalOutputs>},
    {k_Vcs_GetAnalogInput, DriveToArvo2Runs<&DriveToArvo2G::GetAnalogInput>},
    {k_Vcs_GetAnalogInputVoltage, DriveToArvo2Runs<&DriveToArvo2G::GetAnalogInput>},
    {k_Vcs_GetAnalogInputState, DriveToArvo2Runs<&DriveToArvo2G::GetAnalogInputState>},
    {k_Vcs_SetAllDigitalOutputs, DriveToArvo2Writes<arvo2::kAllDigitalOutputs>},
    {k_Vcs_SetAnalogOutput, DriveToArvo2Runs<&DriveToArvo2G::SetAnalogOutput>},
    {k_Vcs_SetAnalogOutputVoltage, DriveToArvo2Runs<&DriveToArvo2G::SetAnalogOutput>},
    // Position marker.
    {k_Vcs_SetPositionMarkerParameter, DriveToArvo2Writes<arvo2::kPositionMarkerParameter>},
    {k_Vcs_GetPositionMarkerParameter, DriveToArvo2Reads<arvo2::kPositionMarkerParameter>},
    {k_Vcs_ActivatePositionMarker, DriveToArvo2Runs<&DriveToArvo2G::ActivatePositionMarker>},
    {k_Vcs_DeactivatePositionMarker, DriveToArvo2Runs<&DriveToArvo2G::DeactivatePositionMarker>},
    {k_Vcs_ReadPositionMarkerCounter, DriveToArvo2Reads<arvo2::kPositionMarkerCounter>},
    {k_Vcs_ReadPositionMarkerCapturedPosition, DriveToArvo2Runs<&DriveToArvo2G::ReadPositionMarkerCapturedPosition>},
    {k_Vcs_ResetPositionMarkerCounter, DriveToArvo2Writes<arvo2::kResetPositionMarkerCounter>},
    // Motion.
    {k_Vcs_StopHoming, DriveToArvo2Runs<&DriveToArvo2G::StopHomingCase>},  // one 0x011F, not 0x001F and 0x000F
    DriveToArvo2ProfileRow<k_Vcs_HaltPositionMovement>,
    DriveToArvo2ProfileRow<k_Vcs_DisablePositionWindow>,
    DriveToArvo2ProfileRow<k_Vcs_HaltVelocityMovement>,
    DriveToArvo2ProfileRow<k_Vcs_DisableVelocityWindow>,
    // Scanning.
    {k_Vcs_WriteTransferRate, DriveToArvo2Runs<&DriveToArvo2G::WriteTransferRateCase>},
    {k_Vcs_ScanningStore, DriveToArvo2Runs<&DriveToArvo2G::ScanningStoreCase>},
    {k_Vcs_ScanningWaitForReboot, DriveToArvo2Runs<&DriveToArvo2G::ScanningWaitForRebootCase>},
};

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

bool CGatewayDriveToArvo2::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                           uint64_t transactionHandle)
{
    return handler_rows::DispatchFromTable<kDriveToArvo2Handlers>(
        *this, command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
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

bool CGatewayDriveToArvo2::StopHomingCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    const bool result = FetchNodeId(command, path, nodeId, errorInfo) &&
                        WriteUInt16(path, nodeId, k_Cia402_Controlword, 0, kControlwordStopHoming, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo2::ScanningWaitForRebootCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CCia402Profile::WaitForReboot(*this, command, path);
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

bool CGatewayDriveToArvo2::ScanningStoreCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    return CCia402Profile::Store(*this, command, path);  // Idle without a device path
}

}  // namespace arvo
