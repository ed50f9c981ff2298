// src/gateways/vcs_dcs/arvo4/Arvo4DriveHandlers.h
#pragma once

// The ARVO4 drive level's rows, every id it serves with its handler, and its dispatch over them:
// in a header, so that the levels built on it (CGatewayDrive2ToArvo4) dispatch in line. Only the
// family's own sources include it.

#include "core/ApplicationCommandIds.h"
#include "gateways/vcs_dcs/arvo4/Arvo4ObjectRows.h"
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"

#include <cstdint>

namespace arvo {

namespace arvo4_drive {

using DriveToArvo4G = CGatewayDriveToArvo4;

// A command the CiA 402 profile serves, its handler bound when the program is built; the
// profile's handler of another id, for the ids that run it too.
template <uint32_t Id>
inline constexpr auto DriveToArvo4ProfileRow = handler_rows::ProfileRow<DriveToArvo4G, Id>;
// The id given here names the profile handler to run, not the command being served; the row states
// its own id beside it. Thus k_Vcs_ParameterStore and k_Vcs_ScanningStore both run the handler of
// k_Vcs_Store, and k_Vcs_ScanningWaitForReboot runs that of k_Vcs_WaitForReboot. A command that
// runs the handler of its own id uses DriveToArvo4ProfileRow instead, which takes the id once and
// so cannot pair it with a different one.
template <uint32_t Id>
inline constexpr auto DriveToArvo4Profile = &RunsProfile<DriveToArvo4G, ProfileHandler<Id>>;
// Wraps a member function of the drive gateway as a table entry. The member is a template
// argument, so its type must be deducible from the expression alone. An overloaded name has no
// single type and has to be cast to HandlerMember first, as the rows for k_Vcs_ReadTransferRate
// and k_Vcs_ScanningResetDevice do. One member may serve several ids: ClearFaultCase stands behind
// both k_Vcs_ClearDeviceErrors and k_Vcs_ClearFault, and GotoSafeStateCase behind
// k_Vcs_GotoSafeState and k_Vcs_SetDisableState, so changing such a member changes each of its
// commands.
template <auto Member>
inline constexpr auto DriveToArvo4Runs = &handler_rows::Runs<DriveToArvo4G, Member>;
// The family's own value commands: the object-command engine's reads into the returns, or writes
// from the arguments (and fixed values), of `Rows` (Arvo4ObjectRows.h).
template <const auto& Rows>
inline constexpr auto DriveToArvo4Reads = &ReadsRows<DriveToArvo4G, Rows>;
// Rows is bound by reference, so it must name an array with static storage, as the constexpr
// arrays in arvo4_rows are. The same array can serve both directions: kVelocityMust is read for
// k_Vcs_GetVelocityMust and written for k_Vcs_SetVelocityMust, so an edit to it changes both
// commands. Arrays flagged k_RowFixed carry their own value: k_Vcs_StopRecorder writes 0xFFFE and
// k_Vcs_ForceTrigger writes 0x0003, both as two bytes to 0x31E4 sub-index 1.
template <const auto& Rows>
inline constexpr auto DriveToArvo4Writes = &WritesRows<DriveToArvo4G, Rows>;

// Every id with a case, grouped by subject and in id order within a group; the lookup does not
// depend on the order.
inline constexpr handler_rows::HandlerRow<DriveToArvo4G> kHandlers[] = {
    DriveToArvo4ProfileRow<k_Vcs_GetObject>,
    DriveToArvo4ProfileRow<k_Vcs_SetObject>,
    {k_Vcs_Restore, DriveToArvo4Runs<&DriveToArvo4G::Restore>},
    DriveToArvo4ProfileRow<k_Vcs_Store>,
    {k_Vcs_RestoreFactory, DriveToArvo4Runs<&DriveToArvo4G::RestoreFactoryCase>},
    {k_Vcs_RequestCANFrame, DriveToArvo4Runs<&DriveToArvo4G::RequestCANFrame>},
    {k_Vcs_SendCANFrame, DriveToArvo4Runs<&DriveToArvo4G::SendCANFrame>},
    {k_Vcs_ReadCANFrame, DriveToArvo4Runs<&DriveToArvo4G::ReadCANFrame>},
    {k_Vcs_SendNMTService, DriveToArvo4Runs<&DriveToArvo4G::SendNMTService>},
    {k_Vcs_SendLSSFrame, DriveToArvo4Runs<&DriveToArvo4G::SendLSSFrame>},
    {k_Vcs_ReadLSSFrame, DriveToArvo4Runs<&DriveToArvo4G::ReadLSSFrame>},
    // Configuration: limits, units, motor, sensors, encoders and controller gains.
    DriveToArvo4ProfileRow<k_Vcs_SetMaxFollowingError>,
    DriveToArvo4ProfileRow<k_Vcs_GetMaxFollowingError>,
    DriveToArvo4ProfileRow<k_Vcs_SetMaxProfileVelocity>,
    DriveToArvo4ProfileRow<k_Vcs_GetMaxProfileVelocity>,
    DriveToArvo4ProfileRow<k_Vcs_SetMaxAcceleration>,
    DriveToArvo4ProfileRow<k_Vcs_GetMaxAcceleration>,
    {k_Vcs_SetVelocityUnits, DriveToArvo4Runs<&DriveToArvo4G::SetVelocityUnits>},
    {k_Vcs_GetVelocityUnits, DriveToArvo4Runs<&DriveToArvo4G::GetVelocityUnits>},
    {k_Vcs_SetMotorType, DriveToArvo4Runs<&DriveToArvo4G::SetMotorType>},
    DriveToArvo4ProfileRow<k_Vcs_GetMotorType>,
    {k_Vcs_SetDcMotorParameter, DriveToArvo4Runs<&DriveToArvo4G::SetDcMotorParameter>},
    {k_Vcs_GetDcMotorParameter, DriveToArvo4Runs<&DriveToArvo4G::GetDcMotorParameter>},
    {k_Vcs_SetEcMotorParameter, DriveToArvo4Runs<&DriveToArvo4G::SetEcMotorParameter>},
    {k_Vcs_GetEcMotorParameter, DriveToArvo4Runs<&DriveToArvo4G::GetEcMotorParameter>},
    {k_Vcs_SetSensorType, DriveToArvo4Runs<&DriveToArvo4G::SetSensorType>},
    {k_Vcs_GetSensorType, DriveToArvo4Runs<&DriveToArvo4G::GetSensorType>},
    {k_Vcs_SetIncEncoderParameter, DriveToArvo4Runs<&DriveToArvo4G::SetIncEncoderParameter>},
    {k_Vcs_GetIncEncoderParameter, DriveToArvo4Runs<&DriveToArvo4G::GetIncEncoderParameter>},
    {k_Vcs_SetHallSensorParameter, DriveToArvo4Runs<&DriveToArvo4G::SetHallSensorParameterCase>},
    {k_Vcs_GetHallSensorParameter, DriveToArvo4Runs<&DriveToArvo4G::GetHallSensorParameter>},
    {k_Vcs_SetSsiAbsEncoderParameter, DriveToArvo4Runs<&DriveToArvo4G::SetSsiAbsEncoderParameter>},
    {k_Vcs_GetSsiAbsEncoderParameter, DriveToArvo4Runs<&DriveToArvo4G::GetSsiAbsEncoderParameter>},
    {k_Vcs_GetMainSensorResolution, DriveToArvo4Runs<&DriveToArvo4G::GetMainSensorResolution>},
    {k_Vcs_GetSsiAbsEncoderParameterEx, DriveToArvo4Runs<&DriveToArvo4G::GetSsiAbsEncoderParameterEx>},
    {k_Vcs_SetSsiAbsEncoderParameterEx, DriveToArvo4Runs<&DriveToArvo4G::SetSsiAbsEncoderParameterEx>},
    {k_Vcs_GetAuxiliarySensorResolution, DriveToArvo4Runs<&DriveToArvo4G::GetAuxiliarySensorResolution>},
    {k_Vcs_SetControllerGain, DriveToArvo4Runs<&DriveToArvo4G::SetControllerGain>},
    {k_Vcs_GetControllerGain, DriveToArvo4Runs<&DriveToArvo4G::GetControllerGain>},
    // Data recorder, then inputs and outputs.
    {k_Vcs_SetRecorderParameter, DriveToArvo4Runs<&DriveToArvo4G::SetRecorderParameter>},
    {k_Vcs_GetRecorderParameter, DriveToArvo4Runs<&DriveToArvo4G::GetRecorderParameter>},
    {k_Vcs_EnableTrigger, DriveToArvo4Runs<&DriveToArvo4G::EnableTriggerCase>},
    {k_Vcs_DisableAllTrigger, DriveToArvo4Runs<&DriveToArvo4G::DisableAllTrigger>},
    {k_Vcs_ActivateChannel, DriveToArvo4Runs<&DriveToArvo4G::ActivateChannel>},
    {k_Vcs_DeactivateAllChannels, DriveToArvo4Runs<&DriveToArvo4G::DeactivateAllChannels>},
    {k_Vcs_ActiveChannel, DriveToArvo4Runs<&DriveToArvo4G::ActiveChannel>},
    {k_Vcs_GetVariable, DriveToArvo4Runs<&DriveToArvo4G::GetVariable>},
    {k_Vcs_GetMaxNumberOfSamples, DriveToArvo4Runs<&DriveToArvo4G::GetMaxNumberOfSamples>},
    {k_Vcs_GetNbOfRecordedSamples, DriveToArvo4Runs<&DriveToArvo4G::GetMaxNumberOfSamples>},
    {k_Vcs_SetNbOfPrecedingSamples, DriveToArvo4Writes<arvo4_rows::kPrecedingSamples>},
    {k_Vcs_GetNbOfPrecedingSamples, DriveToArvo4Reads<arvo4_rows::kPrecedingSamples>},
    {k_Vcs_GetNumberOfSamplingVariables, DriveToArvo4Runs<&DriveToArvo4G::GetNumberOfSamplingVariables>},
    {k_Vcs_GetSamplingPeriod, DriveToArvo4Reads<arvo4_rows::kSamplingPeriod>},
    {k_Vcs_StartRecorder, DriveToArvo4Runs<&DriveToArvo4G::StartRecorder>},
    {k_Vcs_StopRecorder, DriveToArvo4Writes<arvo4_rows::kStopRecorder>},
    {k_Vcs_ForceTrigger, DriveToArvo4Writes<arvo4_rows::kForceTrigger>},
    {k_Vcs_IsRecorderRunning, DriveToArvo4Runs<&DriveToArvo4G::IsRecorderRunning>},
    {k_Vcs_IsRecorderTriggered, DriveToArvo4Runs<&DriveToArvo4G::IsRecorderTriggered>},
    {k_Vcs_GetRecorderStatus, DriveToArvo4Reads<arvo4_rows::kRecorderStatus>},
    {k_Vcs_SetRecorderConfiguration, DriveToArvo4Runs<&DriveToArvo4G::SetRecorderConfigurationCase>},
    {k_Vcs_GetRecorderConfiguration, DriveToArvo4Runs<&DriveToArvo4G::GetRecorderConfiguration>},
    {k_Vcs_ReadChannelVectorSize, DriveToArvo4Runs<&DriveToArvo4G::ReadChannelVectorSize>},
    {k_Vcs_GetVectorStartOffset, DriveToArvo4Runs<&DriveToArvo4G::GetVectorStartOffset>},
    {k_Vcs_ReadDataBuffer, DriveToArvo4Runs<&DriveToArvo4G::ReadDataBuffer>},
    {k_Vcs_DigitalInputConfiguration, DriveToArvo4Runs<&DriveToArvo4G::DigitalInputConfiguration>},
    {k_Vcs_DigitalOutputConfiguration, DriveToArvo4Runs<&DriveToArvo4G::DigitalOutputConfiguration>},
    {k_Vcs_AnalogOutputConfiguration, DriveToArvo4Runs<&DriveToArvo4G::AnalogOutputConfiguration>},
    {k_Vcs_GetAllDigitalInputs, DriveToArvo4Runs<&DriveToArvo4G::GetAllDigitalInputs>},
    {k_Vcs_GetAllDigitalOutputs, DriveToArvo4Runs<&DriveToArvo4G::GetAllDigitalOutputs>},
    {k_Vcs_GetAnalogInput, DriveToArvo4Runs<&DriveToArvo4G::GetAnalogInput>},
    {k_Vcs_GetAnalogInputVoltage, DriveToArvo4Runs<&DriveToArvo4G::GetAnalogInputVoltage>},
    {k_Vcs_SetAllDigitalOutputs, DriveToArvo4Runs<&DriveToArvo4G::SetAllDigitalOutputs>},
    {k_Vcs_SetAnalogOutput, DriveToArvo4Runs<&DriveToArvo4G::SetAnalogOutput>},
    {k_Vcs_SetAnalogOutputVoltage, DriveToArvo4Runs<&DriveToArvo4G::SetAnalogOutputVoltage>},
    {k_Vcs_SetAnalogOutputState, DriveToArvo4Runs<&DriveToArvo4G::SetAnalogOutputState>},
    {k_Vcs_GetVersion, DriveToArvo4Runs<&DriveToArvo4G::GetVersion>},
    DriveToArvo4ProfileRow<k_Vcs_GetDeviceType>,
    DriveToArvo4ProfileRow<k_Vcs_ResetDevice>,
    DriveToArvo4ProfileRow<k_Vcs_WaitForReboot>,
    {k_Vcs_ClearDeviceErrors, DriveToArvo4Runs<&DriveToArvo4G::ClearFaultCase>},
    {k_Vcs_GetNbOfDeviceErrors, DriveToArvo4Runs<&DriveToArvo4G::GetNbOfDeviceErrors>},
    {k_Vcs_GetDeviceErrorCode, DriveToArvo4Runs<&DriveToArvo4G::GetDeviceErrorCode>},
    {k_Vcs_GotoSafeState, DriveToArvo4Runs<&DriveToArvo4G::GotoSafeStateCase>},
    DriveToArvo4ProfileRow<k_Vcs_GetMovementState>,
    {k_Vcs_GetCurrentIs, DriveToArvo4Reads<arvo4_rows::kCurrentIs>},
    {k_Vcs_GetCurrentIsAveraged, DriveToArvo4Reads<arvo4_rows::kCurrentIsAveraged>},
    DriveToArvo4ProfileRow<k_Vcs_GetPositionIs>,
    DriveToArvo4ProfileRow<k_Vcs_GetVelocityIs>,
    {k_Vcs_GetVelocityIsAveraged, DriveToArvo4Reads<arvo4_rows::kVelocityIsAveraged>},
    {k_Vcs_SetOperationMode, DriveToArvo4Runs<&DriveToArvo4G::SetOperationMode>},
    DriveToArvo4ProfileRow<k_Vcs_GetOperationMode>,
    {k_Vcs_GetCurrentMust, DriveToArvo4Runs<&DriveToArvo4G::GetCurrentMust>},
    {k_Vcs_SetCurrentMust, DriveToArvo4Runs<&DriveToArvo4G::SetCurrentMust>},
    {k_Vcs_GetVelocityMust, DriveToArvo4Reads<arvo4_rows::kVelocityMust>},
    {k_Vcs_SetVelocityMust, DriveToArvo4Writes<arvo4_rows::kVelocityMust>},
    {k_Vcs_GetPositionMust, DriveToArvo4Reads<arvo4_rows::kPositionMust>},
    {k_Vcs_SetPositionMust, DriveToArvo4Writes<arvo4_rows::kPositionMust>},
    {k_Vcs_FindHome, DriveToArvo4Runs<&DriveToArvo4G::FindHome>},
    {k_Vcs_GetHomingParameter, DriveToArvo4Runs<&DriveToArvo4G::GetHomingParameter>},
    {k_Vcs_SetHomingParameter, DriveToArvo4Runs<&DriveToArvo4G::SetHomingParameter>},
    {k_Vcs_StopHoming, DriveToArvo4Writes<arvo4_rows::kStopHoming>},
    {k_Vcs_DefinePosition, DriveToArvo4Runs<&DriveToArvo4G::DefinePosition>},
    {k_Vcs_GetHomingState, DriveToArvo4Runs<&DriveToArvo4G::GetHomingState>},
    DriveToArvo4ProfileRow<k_Vcs_GetPositionProfile>,
    DriveToArvo4ProfileRow<k_Vcs_GetTargetPosition>,
    DriveToArvo4ProfileRow<k_Vcs_HaltPositionMovement>,
    {k_Vcs_MoveToPosition, DriveToArvo4Runs<&DriveToArvo4G::MoveToPosition>},
    DriveToArvo4ProfileRow<k_Vcs_SetPositionProfile>,
    DriveToArvo4ProfileRow<k_Vcs_GetTargetVelocity>,
    DriveToArvo4ProfileRow<k_Vcs_GetVelocityProfile>,
    DriveToArvo4ProfileRow<k_Vcs_HaltVelocityMovement>,
    {k_Vcs_MoveWithVelocity, DriveToArvo4Runs<&DriveToArvo4G::MoveWithVelocity>},
    DriveToArvo4ProfileRow<k_Vcs_SetVelocityProfile>,
    {k_Vcs_ParameterStore, DriveToArvo4Profile<k_Vcs_Store>},
    {k_Vcs_ParameterRestore, DriveToArvo4Runs<&DriveToArvo4G::Restore>},
    {k_Vcs_WriteStationId, DriveToArvo4Runs<&DriveToArvo4G::WriteStationIdCase>},
    {k_Vcs_WriteTransferRate, DriveToArvo4Runs<&DriveToArvo4G::WriteTransferRateCase>},
    {k_Vcs_ScanningStore, DriveToArvo4Profile<k_Vcs_Store>},
    {k_Vcs_ScanningWaitForReboot, DriveToArvo4Profile<k_Vcs_WaitForReboot>},
    DriveToArvo4ProfileRow<k_Vcs_GetFaultState>,
    {k_Vcs_ClearFault, DriveToArvo4Runs<&DriveToArvo4G::ClearFaultCase>},
    DriveToArvo4ProfileRow<k_Vcs_GetDisableState>,
    {k_Vcs_SetDisableState, DriveToArvo4Runs<&DriveToArvo4G::GotoSafeStateCase>},
    DriveToArvo4ProfileRow<k_Vcs_GetEnableState>,
    {k_Vcs_SetEnableState, DriveToArvo4Runs<&DriveToArvo4G::SetEnableState>},
    DriveToArvo4ProfileRow<k_Vcs_GetQuickStopState>,
    DriveToArvo4ProfileRow<k_Vcs_SetQuickStopState>,
    // Identity, node settings and identify; gateway settings and firmware commands.
    {k_Vcs_GetSerialNumber, DriveToArvo4Runs<&DriveToArvo4G::GetSerialNumber>},
    {k_Vcs_CleanupCommunication, DriveToArvo4Runs<&DriveToArvo4G::CleanupCommunication>},
    {k_Vcs_ScanningReadVendorId, DriveToArvo4Runs<&DriveToArvo4G::ReadVendorId>},
    {k_Vcs_ReadDeviceType, DriveToArvo4Runs<&DriveToArvo4G::ReadDeviceType>},
    {k_Vcs_ReadDeviceName, DriveToArvo4Runs<&DriveToArvo4G::ReadDeviceName>},
    {k_Vcs_ReadProductCode, DriveToArvo4Runs<&DriveToArvo4G::ReadProductCode>},
    {k_Vcs_ReadRevisionNumber, DriveToArvo4Runs<&DriveToArvo4G::ReadRevisionNumber>},
    {k_Vcs_ReadSerialNumber, DriveToArvo4Runs<&DriveToArvo4G::ReadSerialNumber>},
    {k_Vcs_ReadNodeId, DriveToArvo4Runs<&DriveToArvo4G::ReadNodeId>},
    {k_Vcs_WriteNodeId, DriveToArvo4Runs<&DriveToArvo4G::WriteNodeId>},
    {k_Vcs_ReadStationId, DriveToArvo4Runs<&DriveToArvo4G::ReadStationId>},
    {k_Vcs_ReadTransferRate, DriveToArvo4Runs<static_cast<handler_rows::HandlerMember<DriveToArvo4G>>(&DriveToArvo4G::ReadTransferRate)>},
    {k_Vcs_ScanningResetDevice, DriveToArvo4Runs<static_cast<handler_rows::HandlerMember<DriveToArvo4G>>(&DriveToArvo4G::ResetDevice)>},
    {k_Vcs_IsIdentifySupported, DriveToArvo4Runs<&DriveToArvo4G::IsIdentifySupported>},
    {k_Vcs_StartIdentify, DriveToArvo4Runs<&DriveToArvo4G::StartIdentify>},
    {k_Vcs_StopIdentify, DriveToArvo4Runs<&DriveToArvo4G::StopIdentify>},
    {k_Vcs_GetGatewaySetting, DriveToArvo4Runs<&DriveToArvo4G::GetGatewaySetting>},
    {k_Vcs_SetGatewaySetting, DriveToArvo4Runs<&DriveToArvo4G::SetGatewaySetting>},
};

}  // namespace arvo4_drive

// Defined after the table because the table is a template argument of the call and must already be
// declared; inline lets several sources include this header without clashing definitions. The body
// adds no layer check and no trace line of its own. A caller that comes straight here, as
// CGatewayDrive2ToArvo4::ProcessCommand does, has to do both beforehand.
inline bool CGatewayDriveToArvo4::DispatchCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                  uint64_t lowerHandle, uint64_t transactionHandle)
{
    // The three loose arguments become the one path object that handlers take, in the order
    // manager, handle, transaction. Serving a further id needs only a row in kHandlers, with no
    // change here. k_Vcs_ChangeEsmState and k_Vcs_ReadApplicationLayerStatus have no row:
    // CGatewayDrive2ToArvo4 tries them itself before it hands a command down to this dispatch. The
    // handlers are bound to CGatewayDriveToArvo4, so a gateway derived from it runs them on its
    // own object through that base.
    return handler_rows::DispatchFromTable<arvo4_drive::kHandlers>(
        *this, command, DeviceLayerPath{lowerManager, lowerHandle, transactionHandle});
}

}  // namespace arvo
