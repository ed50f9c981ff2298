// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.cpp
//
// The drive gateway itself: construction, the processing of one command, the dispatch table and
// the cases that the dispatch runs directly.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "dcs/DiagnosisHistory.h"
#include "gateways/vcs_dcs/arvo4/Arvo4ObjectRows.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"

#include <algorithm>

namespace arvo {

namespace {

const std::string kDriveToArvo4TraceName = "CGatewayDriveToArvo4";

constexpr uint16_t kHallSensorObject = 0x301A;
constexpr uint16_t kHallSensorPolarityMask = 0x0001;
constexpr uint16_t kStationAliasRegister = 0x0010;

struct DriveToArvo4HandlerRow {
    uint32_t id;
    CGatewayDriveToArvo4::Handler handler;
};

using DriveToArvo4G = CGatewayDriveToArvo4;

// A command the CiA 402 profile serves, its handler bound when the program is built.
template <uint32_t Id>
constexpr DriveToArvo4HandlerRow ProfileRow = {Id, &DriveToArvo4G::ProfileCase<Id>};

// Every id with a case, grouped by subject and in id order within a group; the lookup does not
// depend on the order.
constexpr DriveToArvo4HandlerRow kDriveToArvo4Handlers[] = {
    {k_Vcs_GetObject, &DriveToArvo4G::GetObject},
    ProfileRow<k_Vcs_SetObject>,
    {k_Vcs_Restore, &DriveToArvo4G::Restore},
    ProfileRow<k_Vcs_Store>,
    {k_Vcs_RestoreFactory, &DriveToArvo4G::RestoreFactoryCase},
    {k_Vcs_RequestCANFrame, &DriveToArvo4G::RequestCANFrame},
    {k_Vcs_SendCANFrame, &DriveToArvo4G::SendCANFrame},
    {k_Vcs_ReadCANFrame, &DriveToArvo4G::ReadCANFrame},
    {k_Vcs_SendNMTService, &DriveToArvo4G::SendNMTService},
    {k_Vcs_SendLSSFrame, &DriveToArvo4G::SendLSSFrame},
    {k_Vcs_ReadLSSFrame, &DriveToArvo4G::ReadLSSFrame},
    // Configuration: limits, units, motor, sensors, encoders and controller gains.
    ProfileRow<k_Vcs_SetMaxFollowingError>,
    ProfileRow<k_Vcs_GetMaxFollowingError>,
    ProfileRow<k_Vcs_SetMaxProfileVelocity>,
    ProfileRow<k_Vcs_GetMaxProfileVelocity>,
    ProfileRow<k_Vcs_SetMaxAcceleration>,
    ProfileRow<k_Vcs_GetMaxAcceleration>,
    {k_Vcs_SetVelocityUnits, &DriveToArvo4G::SetVelocityUnits},
    {k_Vcs_GetVelocityUnits, &DriveToArvo4G::GetVelocityUnits},
    {k_Vcs_SetMotorType, &DriveToArvo4G::SetMotorType},
    ProfileRow<k_Vcs_GetMotorType>,
    {k_Vcs_SetDcMotorParameter, &DriveToArvo4G::SetDcMotorParameter},
    {k_Vcs_GetDcMotorParameter, &DriveToArvo4G::GetDcMotorParameter},
    {k_Vcs_SetEcMotorParameter, &DriveToArvo4G::SetEcMotorParameter},
    {k_Vcs_GetEcMotorParameter, &DriveToArvo4G::GetEcMotorParameter},
    {k_Vcs_SetSensorType, &DriveToArvo4G::SetSensorType},
    {k_Vcs_GetSensorType, &DriveToArvo4G::GetSensorType},
    {k_Vcs_SetIncEncoderParameter, &DriveToArvo4G::SetIncEncoderParameter},
    {k_Vcs_GetIncEncoderParameter, &DriveToArvo4G::GetIncEncoderParameter},
    {k_Vcs_SetHallSensorParameter, &DriveToArvo4G::SetHallSensorParameterCase},
    {k_Vcs_GetHallSensorParameter, &DriveToArvo4G::GetHallSensorParameter},
    {k_Vcs_SetSsiAbsEncoderParameter, &DriveToArvo4G::SetSsiAbsEncoderParameter},
    {k_Vcs_GetSsiAbsEncoderParameter, &DriveToArvo4G::GetSsiAbsEncoderParameter},
    {k_Vcs_GetMainSensorResolution, &DriveToArvo4G::GetMainSensorResolution},
    {k_Vcs_GetSsiAbsEncoderParameterEx, &DriveToArvo4G::GetSsiAbsEncoderParameterEx},
    {k_Vcs_SetSsiAbsEncoderParameterEx, &DriveToArvo4G::SetSsiAbsEncoderParameterEx},
    {k_Vcs_GetAuxiliarySensorResolution, &DriveToArvo4G::GetAuxiliarySensorResolution},
    {k_Vcs_SetControllerGain, &DriveToArvo4G::SetControllerGain},
    {k_Vcs_GetControllerGain, &DriveToArvo4G::GetControllerGain},
    // Data recorder, then inputs and outputs.
    {k_Vcs_SetRecorderParameter, &DriveToArvo4G::SetRecorderParameter},
    {k_Vcs_GetRecorderParameter, &DriveToArvo4G::GetRecorderParameter},
    {k_Vcs_EnableTrigger, &DriveToArvo4G::EnableTriggerCase},
    {k_Vcs_DisableAllTrigger, &DriveToArvo4G::DisableAllTrigger},
    {k_Vcs_ActivateChannel, &DriveToArvo4G::ActivateChannel},
    {k_Vcs_DeactivateAllChannels, &DriveToArvo4G::DeactivateAllChannels},
    {k_Vcs_ActiveChannel, &DriveToArvo4G::ActiveChannel},
    {k_Vcs_GetVariable, &DriveToArvo4G::GetVariable},
    {k_Vcs_GetMaxNumberOfSamples, &DriveToArvo4G::GetMaxNumberOfSamples},
    {k_Vcs_GetNbOfRecordedSamples, &DriveToArvo4G::GetMaxNumberOfSamples},
    {k_Vcs_SetNbOfPrecedingSamples, &DriveToArvo4G::WritesRowsCase<arvo4_rows::kPrecedingSamples>},
    {k_Vcs_GetNbOfPrecedingSamples, &DriveToArvo4G::ReadsRowsCase<arvo4_rows::kPrecedingSamples>},
    {k_Vcs_GetNumberOfSamplingVariables, &DriveToArvo4G::GetNumberOfSamplingVariables},
    {k_Vcs_GetSamplingPeriod, &DriveToArvo4G::ReadsRowsCase<arvo4_rows::kSamplingPeriod>},
    {k_Vcs_StartRecorder, &DriveToArvo4G::StartRecorder},
    {k_Vcs_StopRecorder, &DriveToArvo4G::WritesRowsCase<arvo4_rows::kStopRecorder>},
    {k_Vcs_ForceTrigger, &DriveToArvo4G::WritesRowsCase<arvo4_rows::kForceTrigger>},
    {k_Vcs_IsRecorderRunning, &DriveToArvo4G::IsRecorderRunning},
    {k_Vcs_IsRecorderTriggered, &DriveToArvo4G::IsRecorderTriggered},
    {k_Vcs_GetRecorderStatus, &DriveToArvo4G::ReadsRowsCase<arvo4_rows::kRecorderStatus>},
    {k_Vcs_SetRecorderConfiguration, &DriveToArvo4G::SetRecorderConfigurationCase},
    {k_Vcs_GetRecorderConfiguration, &DriveToArvo4G::GetRecorderConfiguration},
    {k_Vcs_ReadChannelVectorSize, &DriveToArvo4G::ReadChannelVectorSize},
    {k_Vcs_GetVectorStartOffset, &DriveToArvo4G::GetVectorStartOffset},
    {k_Vcs_ReadDataBuffer, &DriveToArvo4G::ReadDataBuffer},
    {k_Vcs_DigitalInputConfiguration, &DriveToArvo4G::DigitalInputConfiguration},
    {k_Vcs_DigitalOutputConfiguration, &DriveToArvo4G::DigitalOutputConfiguration},
    {k_Vcs_AnalogOutputConfiguration, &DriveToArvo4G::AnalogOutputConfiguration},
    {k_Vcs_GetAllDigitalInputs, &DriveToArvo4G::GetAllDigitalInputs},
    {k_Vcs_GetAllDigitalOutputs, &DriveToArvo4G::GetAllDigitalOutputs},
    {k_Vcs_GetAnalogInput, &DriveToArvo4G::GetAnalogInput},
    {k_Vcs_GetAnalogInputVoltage, &DriveToArvo4G::GetAnalogInputVoltage},
    {k_Vcs_SetAllDigitalOutputs, &DriveToArvo4G::SetAllDigitalOutputs},
    {k_Vcs_SetAnalogOutput, &DriveToArvo4G::SetAnalogOutput},
    {k_Vcs_SetAnalogOutputVoltage, &DriveToArvo4G::SetAnalogOutputVoltage},
    {k_Vcs_SetAnalogOutputState, &DriveToArvo4G::SetAnalogOutputState},
    {k_Vcs_GetVersion, &DriveToArvo4G::GetVersion},
    ProfileRow<k_Vcs_GetDeviceType>,
    ProfileRow<k_Vcs_ResetDevice>,
    ProfileRow<k_Vcs_WaitForReboot>,
    {k_Vcs_ClearDeviceErrors, &DriveToArvo4G::ClearFaultCase},
    {k_Vcs_GetNbOfDeviceErrors, &DriveToArvo4G::GetNbOfDeviceErrors},
    {k_Vcs_GetDeviceErrorCode, &DriveToArvo4G::GetDeviceErrorCode},
    {k_Vcs_GotoSafeState, &DriveToArvo4G::GotoSafeStateCase},
    ProfileRow<k_Vcs_GetMovementState>,
    {k_Vcs_GetCurrentIs, &DriveToArvo4G::ReadsRowsCase<arvo4_rows::kCurrentIs>},
    {k_Vcs_GetCurrentIsAveraged, &DriveToArvo4G::ReadsRowsCase<arvo4_rows::kCurrentIsAveraged>},
    ProfileRow<k_Vcs_GetPositionIs>,
    ProfileRow<k_Vcs_GetVelocityIs>,
    {k_Vcs_GetVelocityIsAveraged, &DriveToArvo4G::ReadsRowsCase<arvo4_rows::kVelocityIsAveraged>},
    {k_Vcs_SetOperationMode, &DriveToArvo4G::SetOperationMode},
    ProfileRow<k_Vcs_GetOperationMode>,
    {k_Vcs_GetCurrentMust, &DriveToArvo4G::GetCurrentMust},
    {k_Vcs_SetCurrentMust, &DriveToArvo4G::SetCurrentMust},
    {k_Vcs_GetVelocityMust, &DriveToArvo4G::ReadsRowsCase<arvo4_rows::kVelocityMust>},
    {k_Vcs_SetVelocityMust, &DriveToArvo4G::WritesRowsCase<arvo4_rows::kVelocityMust>},
    {k_Vcs_GetPositionMust, &DriveToArvo4G::ReadsRowsCase<arvo4_rows::kPositionMust>},
    {k_Vcs_SetPositionMust, &DriveToArvo4G::WritesRowsCase<arvo4_rows::kPositionMust>},
    {k_Vcs_FindHome, &DriveToArvo4G::FindHome},
    {k_Vcs_GetHomingParameter, &DriveToArvo4G::GetHomingParameter},
    {k_Vcs_SetHomingParameter, &DriveToArvo4G::SetHomingParameter},
    {k_Vcs_StopHoming, &DriveToArvo4G::WritesRowsCase<arvo4_rows::kStopHoming>},
    {k_Vcs_DefinePosition, &DriveToArvo4G::DefinePosition},
    {k_Vcs_GetHomingState, &DriveToArvo4G::GetHomingState},
    ProfileRow<k_Vcs_GetPositionProfile>,
    ProfileRow<k_Vcs_GetTargetPosition>,
    ProfileRow<k_Vcs_HaltPositionMovement>,
    {k_Vcs_MoveToPosition, &DriveToArvo4G::MoveToPosition},
    ProfileRow<k_Vcs_SetPositionProfile>,
    ProfileRow<k_Vcs_GetTargetVelocity>,
    ProfileRow<k_Vcs_GetVelocityProfile>,
    ProfileRow<k_Vcs_HaltVelocityMovement>,
    {k_Vcs_MoveWithVelocity, &DriveToArvo4G::MoveWithVelocity},
    ProfileRow<k_Vcs_SetVelocityProfile>,
    {k_Vcs_ParameterStore, &DriveToArvo4G::ProfileCase<k_Vcs_Store>},
    {k_Vcs_ParameterRestore, &DriveToArvo4G::Restore},
    {k_Vcs_WriteStationId, &DriveToArvo4G::WriteStationIdCase},
    {k_Vcs_WriteTransferRate, &DriveToArvo4G::WriteTransferRateCase},
    {k_Vcs_ScanningStore, &DriveToArvo4G::ProfileCase<k_Vcs_Store>},
    {k_Vcs_ScanningWaitForReboot, &DriveToArvo4G::ProfileCase<k_Vcs_WaitForReboot>},
    ProfileRow<k_Vcs_GetFaultState>,
    {k_Vcs_ClearFault, &DriveToArvo4G::ClearFaultCase},
    ProfileRow<k_Vcs_GetDisableState>,
    {k_Vcs_SetDisableState, &DriveToArvo4G::GotoSafeStateCase},
    ProfileRow<k_Vcs_GetEnableState>,
    {k_Vcs_SetEnableState, &DriveToArvo4G::SetEnableState},
    ProfileRow<k_Vcs_GetQuickStopState>,
    ProfileRow<k_Vcs_SetQuickStopState>,
    // Identity, node settings and identify; gateway settings and firmware commands.
    {k_Vcs_GetSerialNumber, &DriveToArvo4G::GetSerialNumber},
    {k_Vcs_CleanupCommunication, &DriveToArvo4G::CleanupCommunication},
    {k_Vcs_ScanningReadVendorId, &DriveToArvo4G::ReadVendorId},
    {k_Vcs_ReadDeviceType, &DriveToArvo4G::ReadDeviceType},
    {k_Vcs_ReadDeviceName, &DriveToArvo4G::ReadDeviceName},
    {k_Vcs_ReadProductCode, &DriveToArvo4G::ReadProductCode},
    {k_Vcs_ReadRevisionNumber, &DriveToArvo4G::ReadRevisionNumber},
    {k_Vcs_ReadSerialNumber, &DriveToArvo4G::ReadSerialNumber},
    {k_Vcs_ReadNodeId, &DriveToArvo4G::ReadNodeId},
    {k_Vcs_WriteNodeId, &DriveToArvo4G::WriteNodeId},
    {k_Vcs_ReadStationId, &DriveToArvo4G::ReadStationId},
    {k_Vcs_ReadTransferRate, &DriveToArvo4G::ReadTransferRate},
    {k_Vcs_ScanningResetDevice, &DriveToArvo4G::ResetDevice},
    {k_Vcs_IsIdentifySupported, &DriveToArvo4G::IsIdentifySupported},
    {k_Vcs_StartIdentify, &DriveToArvo4G::StartIdentify},
    {k_Vcs_StopIdentify, &DriveToArvo4G::StopIdentify},
    {k_Vcs_GetGatewaySetting, &DriveToArvo4G::GetGatewaySetting},
    {k_Vcs_SetGatewaySetting, &DriveToArvo4G::SetGatewaySetting},
};
constexpr CHandlerTable kDriveToArvo4HandlersById(kDriveToArvo4Handlers);
static_assert(kDriveToArvo4HandlersById.HasUniqueIds());

}  // namespace

CGatewayDriveToArvo4::CGatewayDriveToArvo4() : m_diagnosisHistory(std::make_unique<CDiagnosisHistory>())
{
    InitRecorderChannels();
    CGatewayDriveToArvo4::InitErrorHandling();
}

CGatewayDriveToArvo4::~CGatewayDriveToArvo4() = default;

std::unique_ptr<CGateway> CGatewayDriveToArvo4::Clone() const
{
    auto clone = std::make_unique<CGatewayDriveToArvo4>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDriveToArvo4::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "GatewayDriveToArvo4");
}

bool CGatewayDriveToArvo4::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                          uint64_t transactionHandle)
{
    const auto dispatch = [&] { return DispatchCommand(command, lowerManager, lowerHandle, transactionHandle); };
    return AcceptsLayers(command, lowerManager) && RunTracedCommand(command, kDriveToArvo4TraceName, dispatch);
}

CGatewayDriveToArvo4::Handler CGatewayDriveToArvo4::FindHandler(uint32_t commandId)
{
    const DriveToArvo4HandlerRow* row = kDriveToArvo4HandlersById.Find(commandId);
    return row != nullptr ? row->handler : nullptr;
}

// ---- cases of the dispatch ----

bool CGatewayDriveToArvo4::RestoreFactoryCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    if (path.manager == nullptr) {
        return false;
    }
    CErrorInfo errorInfo;
    const bool result =
        RestoreDefaultParameters(path, true, &errorInfo) && ResetDevice(&command, path, false, true, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::SetHallSensorParameterCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t invertedPolarity = 0;
    command.GetParameterData(0, &invertedPolarity, sizeof invertedPolarity);
    CErrorInfo errorInfo;
    const bool result =
        ModifyObjectUInt16(path, kHallSensorObject, 1, invertedPolarity, kHallSensorPolarityMask, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Not the profile's: the wait takes the device's transition times and ends in disabled or fault.
bool CGatewayDriveToArvo4::GotoSafeStateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = GotoSafeState(path, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::WriteStationIdCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t stationId = 0;
    command.GetParameterData(0, &stationId, sizeof stationId);
    CErrorInfo errorInfo;
    uint16_t lengthWritten = 0;
    const bool result =
        WriteRegister(path, kStationAliasRegister, sizeof stationId, &stationId, lengthWritten, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::WriteTransferRateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t transferRate = 0;
    command.GetParameterData(0, &transferRate, sizeof transferRate);
    CErrorInfo errorInfo;
    const bool result = WriteTransferRate(path, transferRate, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
