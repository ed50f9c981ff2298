#include "vcs/CommandSetTable_VCS.h"
// A table laid out by hand.
// clang-format off

#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_CanOpen.h"
#include "core/Command_VCS_Configuration.h"
#include "core/Command_VCS_DataRecorder.h"
#include "core/Command_VCS_Device.h"
#include "core/Command_VCS_ErrorHandling.h"
#include "core/Command_VCS_EtherCat.h"
#include "core/Command_VCS_Firmware.h"
#include "core/Command_VCS_InputsOutputs.h"
#include "core/Command_VCS_Motion.h"
#include "core/Command_VCS_OperationMode.h"
#include "core/Command_VCS_Parameter.h"
#include "core/Command_VCS_Scada.h"
#include "core/Command_VCS_Scanning.h"
#include "core/Command_VCS_StateMachine.h"

#include <memory>

namespace arvo::vcs_sets {

namespace {

template <class Command>
std::unique_ptr<CCommandRoot> MakeCommand(uint32_t id)
{
    return std::make_unique<Command>(id);
}

constexpr auto kNotWritten = CommandListing_VCS::Never;
constexpr auto kAlwaysWritten = CommandListing_VCS::Always;

}  // namespace

// CANopen, configuration, device and error handling

const CommandSetDefinition_VCS kCommandSetGeneralGateway_VCS_CanOpen = {
    "CCommandSetGeneralGateway_VCS_CanOpen", "CAN Commands",
    &MakeCommand<CCommand_VCS_CanOpen>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_SendCANFrame}, {k_Vcs_RequestCANFrame}, {k_Vcs_SendNMTService}, {k_Vcs_ReadCANFrame, kNotWritten}}};

const CommandSetDefinition_VCS kCommandSetLayerSettingServices_VCS_CanOpen = {
    "CCommandSetLayerSettingServices_VCS_CanOpen", "LayerSettingServices",
    &MakeCommand<CCommand_VCS_CanOpen>, CommandInfoForm_VCS::NotListed,
    {{k_Vcs_ReadLSSFrame}, {k_Vcs_SendLSSFrame}}};

const CommandSetDefinition_VCS kCommandSetObjectDictionary_VCS_CanOpen = {
    "CCommandSetObjectDictionary_VCS_CanOpen", "Object Dictionary",
    &MakeCommand<CCommand_VCS_CanOpen>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetObject}, {k_Vcs_SetObject}, {k_Vcs_Store, kAlwaysWritten}, {k_Vcs_Restore, kAlwaysWritten}}};

const CommandSetDefinition_VCS kCommandSetRegulation_VCS_Configuration = {
    "CCommandSetRegulation_VCS_Configuration", "Regulation",
    &MakeCommand<CCommand_VCS_Configuration>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetControllerGain}, {k_Vcs_SetControllerGain}, {k_Vcs_GetCurrentRegulatorGain},
     {k_Vcs_GetPositionRegulatorGain}, {k_Vcs_GetVelocityRegulatorGain}, {k_Vcs_GetVelocityRegulatorFeedForward},
     {k_Vcs_SetCurrentRegulatorGain}, {k_Vcs_SetPositionRegulatorGain}, {k_Vcs_SetVelocityRegulatorGain},
     {k_Vcs_SetVelocityRegulatorFeedForward}}};

const CommandSetDefinition_VCS kCommandSetMotor_VCS_Configuration = {
    "CCommandSetMotor_VCS_Configuration", "Motor",
    &MakeCommand<CCommand_VCS_Configuration>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetMotorParameter}, {k_Vcs_SetMotorParameter}, {k_Vcs_GetMotorType}, {k_Vcs_SetMotorType},
     {k_Vcs_GetDcMotorParameter}, {k_Vcs_SetDcMotorParameter}, {k_Vcs_GetEcMotorParameter},
     {k_Vcs_SetEcMotorParameter}}};

const CommandSetDefinition_VCS kCommandSetSafety_VCS_Configuration = {
    "CCommandSetSafety_VCS_Configuration", "Limits",
    &MakeCommand<CCommand_VCS_Configuration>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetMaxFollowingError}, {k_Vcs_SetMaxFollowingError}, {k_Vcs_GetMaxProfileVelocity},
     {k_Vcs_SetMaxProfileVelocity}, {k_Vcs_GetMaxAcceleration}, {k_Vcs_SetMaxAcceleration}}};

const CommandSetDefinition_VCS kCommandSetSensors_VCS_Configuration = {
    "CCommandSetSensors_VCS_Configuration", "Sensor",
    &MakeCommand<CCommand_VCS_Configuration>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetEncoderParameter}, {k_Vcs_SetEncoderParameter}, {k_Vcs_GetSensorType}, {k_Vcs_SetSensorType},
     {k_Vcs_GetIncEncoderParameter}, {k_Vcs_SetIncEncoderParameter}, {k_Vcs_GetHallSensorParameter},
     {k_Vcs_SetHallSensorParameter}, {k_Vcs_GetSsiAbsEncoderParameter}, {k_Vcs_SetSsiAbsEncoderParameter},
     {k_Vcs_GetSsiAbsEncoderParameterEx}, {k_Vcs_SetSsiAbsEncoderParameterEx}}};

const CommandSetDefinition_VCS kCommandSetUnits_VCS_Configuration = {
    "CCommandSetUnits_VCS_Configuration", "Units",
    &MakeCommand<CCommand_VCS_Configuration>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetVelocityUnits}, {k_Vcs_SetVelocityUnits}}};

const CommandSetDefinition_VCS kCommandSetControllerGain_VCS_Configuration = {
    "CCommandSetControllerGain_VCS_Configuration", "Regulation",
    &MakeCommand<CCommand_VCS_Configuration>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetControllerGain}, {k_Vcs_SetControllerGain}}};

const CommandSetDefinition_VCS kCommandSetInfos_VCS_Device = {
    "CCommandSetInfos_VCS_Device", "Version",
    &MakeCommand<CCommand_VCS_Device>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetVersion}, {k_Vcs_GetDeviceType}}};

const CommandSetDefinition_VCS kCommandSetErrorHistory_VCS_ErrorHandling = {
    "CCommandSetErrorHistory_VCS_ErrorHandling", "Error History",
    &MakeCommand<CCommand_VCS_ErrorHandling>, CommandInfoForm_VCS::UnderParent,
    {{k_Vcs_ClearDeviceErrors}, {k_Vcs_GetNbOfDeviceErrors}, {k_Vcs_GetDeviceErrorCode}}};

const CommandSetDefinition_VCS kCommandSetReset_VCS_ErrorHandling = {
    "CCommandSetReset_VCS_ErrorHandling", "Error Reset",
    &MakeCommand<CCommand_VCS_ErrorHandling>, CommandInfoForm_VCS::UnderParent,
    {{k_Vcs_ResetDevice}, {k_Vcs_WaitForReboot, kNotWritten}}};

const CommandSetDefinition_VCS kCommandSetSafety_VCS_ErrorHandling = {
    "CCommandSetSafety_VCS_ErrorHandling", "Error Safety",
    &MakeCommand<CCommand_VCS_ErrorHandling>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GotoSafeState}}};

// Operation modes

const CommandSetDefinition_VCS kCommandSetInitialisation_VCS_OperationMode = {
    "CCommandSetInitialisation_VCS_OperationMode", "Operation Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetOperationMode}, {k_Vcs_SetOperationMode}}};

const CommandSetDefinition_VCS kCommandSetCurrentMode_VCS_OperationMode = {
    "CCommandSetCurrentMode_VCS_OperationMode", "Current Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::UnderParent,
    {{k_Vcs_GetCurrentMust}, {k_Vcs_SetCurrentMust}}};

const CommandSetDefinition_VCS kCommandSetCurrentModeAnalog_VCS_OperationMode = {
    "CCommandSetCurrentModeAnalog_VCS_OperationMode", "Current Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::UnderParent,
    {{k_Vcs_ActivateAnalogCurrentSetpoint}, {k_Vcs_DeactivateAnalogCurrentSetpoint},
     {k_Vcs_EnableAnalogCurrentSetpoint}, {k_Vcs_DisableAnalogCurrentSetpoint}}};

const CommandSetDefinition_VCS kCommandSetPositionMode_VCS_OperationMode = {
    "CCommandSetPositionMode_VCS_OperationMode", "Position Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::UnderParent,
    {{k_Vcs_GetPositionMust}, {k_Vcs_SetPositionMust}}};

const CommandSetDefinition_VCS kCommandSetPositionModeAnalog_VCS_OperationMode = {
    "CCommandSetPositionModeAnalog_VCS_OperationMode", "Position Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::UnderParent,
    {{k_Vcs_ActivateAnalogPositionSetpoint}, {k_Vcs_DeactivateAnalogPositionSetpoint},
     {k_Vcs_EnableAnalogPositionSetpoint}, {k_Vcs_DisableAnalogPositionSetpoint}}};

const CommandSetDefinition_VCS kCommandSetVelocityMode_VCS_OperationMode = {
    "CCommandSetVelocityMode_VCS_OperationMode", "Velocity Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::UnderParent,
    {{k_Vcs_GetVelocityMust}, {k_Vcs_SetVelocityMust}}};

const CommandSetDefinition_VCS kCommandSetVelocityModeAnalog_VCS_OperationMode = {
    "CCommandSetVelocityModeAnalog_VCS_OperationMode", "Velocity Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::UnderParent,
    {{k_Vcs_ActivateAnalogVelocitySetpoint}, {k_Vcs_DeactivateAnalogVelocitySetpoint},
     {k_Vcs_EnableAnalogVelocitySetpoint}, {k_Vcs_DisableAnalogVelocitySetpoint}}};

const CommandSetDefinition_VCS kCommandSetHomingMode_VCS_OperationMode = {
    "CCommandSetHomingMode_VCS_OperationMode", "Homing Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetHomingParameter}, {k_Vcs_SetHomingParameter}, {k_Vcs_FindHome}, {k_Vcs_StopHoming},
     {k_Vcs_DefinePosition}, {k_Vcs_GetHomingState}}};

const CommandSetDefinition_VCS kCommandSetProfilePositionMode_VCS_OperationMode = {
    "CCommandSetProfilePositionMode_VCS_OperationMode", "Profile Position Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetPositionProfile}, {k_Vcs_SetPositionProfile}, {k_Vcs_GetTargetPosition}, {k_Vcs_MoveToPosition},
     {k_Vcs_HaltPositionMovement}, {k_Vcs_EnablePositionWindow}, {k_Vcs_DisablePositionWindow}}};

const CommandSetDefinition_VCS kCommandSetProfileVelocityMode_VCS_OperationMode = {
    "CCommandSetProfileVelocityMode_VCS_OperationMode", "Profile Velocity Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetVelocityProfile}, {k_Vcs_SetVelocityProfile}, {k_Vcs_GetTargetVelocity}, {k_Vcs_MoveWithVelocity},
     {k_Vcs_HaltVelocityMovement}, {k_Vcs_EnableVelocityWindow}, {k_Vcs_DisableVelocityWindow}}};

const CommandSetDefinition_VCS kCommandSetInterpolatedPositionMode_VCS_OperationMode = {
    "CCommandSetInterpolatedPositionMode_VCS_OperationMode", "Interpolated Position Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetIpmBufferParameter}, {k_Vcs_SetIpmBufferParameter}, {k_Vcs_GetFreeIpmBufferSize}, {k_Vcs_GetIpmStatus},
     {k_Vcs_ClearIpmBuffer}, {k_Vcs_AddPvtValueToIpmBuffer}, {k_Vcs_StartIpmTrajectory}, {k_Vcs_StopIpmTrajectory}}};

const CommandSetDefinition_VCS kCommandSetMasterEncoderMode_VCS_OperationMode = {
    "CCommandSetMasterEncoderMode_VCS_OperationMode", "Master Encoder Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetMasterEncoderParameter}, {k_Vcs_SetMasterEncoderParameter}}};

const CommandSetDefinition_VCS kCommandSetStepDirectionMode_VCS_OperationMode = {
    "CCommandSetStepDirectionMode_VCS_OperationMode", "Step Direction Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetStepDirectionParameter}, {k_Vcs_SetStepDirectionParameter}}};

const CommandSetDefinition_VCS kCommandSetCurrentPulseMode_VCS_OperationMode = {
    "CCommandSetCurrentPulseMode_VCS_OperationMode", "Current Pulse Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::NotListed,
    {{k_Vcs_DoCurrentPulse}}};

const CommandSetDefinition_VCS kCommandSetCyclicSyncTorqueMode_VCS_OperationMode = {
    "CCommandSetCyclicSyncTorqueMode_VCS_OperationMode", "Cyclic Sync Torque Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::NotListed,
    {{k_Vcs_InitCyclicSyncTorqueMode}, {k_Vcs_SetTargetTorque}, {k_Vcs_GetTargetTorque}, {k_Vcs_GetTorqueIs}}};

const CommandSetDefinition_VCS kCommandSetTuningMode_VCS_OperationMode = {
    "CCommandSetTuningMode_VCS_OperationMode", "Tuning Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::NotListed,
    {{k_Vcs_DoTuning}}};

// Motion, state machine, inputs and outputs

const CommandSetDefinition_VCS kCommandSetInfo_VCS_Motion = {
    "CCommandSetInfo_VCS_Motion", "Motion Info",
    &MakeCommand<CCommand_VCS_Motion>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetMovementState}, {k_Vcs_GetCurrentIs}, {k_Vcs_GetCurrentIsAveraged}, {k_Vcs_GetPositionIs},
     {k_Vcs_GetVelocityIs}, {k_Vcs_GetVelocityIsAveraged}}};

const CommandSetDefinition_VCS kCommandSetCia402_VCS_StateMachine = {
    "CCommandSetCia402_VCS_StateMachine", "State Machine",
    &MakeCommand<CCommand_VCS_StateMachine>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetFaultState}, {k_Vcs_ClearFault}, {k_Vcs_GetEnableState}, {k_Vcs_SetEnableState}, {k_Vcs_GetDisableState},
     {k_Vcs_SetDisableState}, {k_Vcs_GetQuickStopState}, {k_Vcs_SetQuickStopState}}};

const CommandSetDefinition_VCS kCommandSetDravo_VCS_StateMachine = {
    "CCommandSetDravo_VCS_StateMachine", "State Machine dravo",
    &MakeCommand<CCommand_VCS_StateMachine>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetFaultState}, {k_Vcs_ClearFault}, {k_Vcs_GetEnableState}, {k_Vcs_SetEnableState}, {k_Vcs_GetDisableState},
     {k_Vcs_SetDisableState}, {k_Vcs_GetStoppingState}, {k_Vcs_SetStoppingState}}};

const CommandSetDefinition_VCS kCommandSetAnalogInputs_VCS_InputsOutputs = {
    "CCommandSetAnalogInputs_VCS_InputsOutputs", "Analog Inputs",
    &MakeCommand<CCommand_VCS_InputsOutputs>, CommandInfoForm_VCS::UnderParent,
    {{k_Vcs_AnalogInputConfiguration}, {k_Vcs_GetAnalogInput}, {k_Vcs_GetAnalogInputVoltage}}};

const CommandSetDefinition_VCS kCommandSetAnalogOutputs_VCS_InputsOutputs = {
    "CCommandSetAnalogOutputs_VCS_InputsOutputs", "Analog Outputs",
    &MakeCommand<CCommand_VCS_InputsOutputs>, CommandInfoForm_VCS::UnderParent,
    {{k_Vcs_AnalogOutputConfiguration}, {k_Vcs_SetAnalogOutput}, {k_Vcs_SetAnalogOutputVoltage},
     {k_Vcs_SetAnalogOutputState}}};

const CommandSetDefinition_VCS kCommandSetDigitalInputs_VCS_InputsOutputs = {
    "CCommandSetDigitalInputs_VCS_InputsOutputs", "Digital Inputs",
    &MakeCommand<CCommand_VCS_InputsOutputs>, CommandInfoForm_VCS::UnderParent,
    {{k_Vcs_DigitalInputConfiguration}, {k_Vcs_GetAllDigitalInputs}}};

const CommandSetDefinition_VCS kCommandSetDigitalOutputs_VCS_InputsOutputs = {
    "CCommandSetDigitalOutputs_VCS_InputsOutputs", "Digital Outputs",
    &MakeCommand<CCommand_VCS_InputsOutputs>, CommandInfoForm_VCS::UnderParent,
    {{k_Vcs_DigitalOutputConfiguration}, {k_Vcs_GetAllDigitalOutputs}, {k_Vcs_SetAllDigitalOutputs}}};

const CommandSetDefinition_VCS kCommandSetPositionMarker_VCS_InputsOutputs = {
    "CCommandSetPositionMarker_VCS_InputsOutputs", "Position Marker",
    &MakeCommand<CCommand_VCS_InputsOutputs>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetPositionMarkerParameter}, {k_Vcs_SetPositionMarkerParameter}, {k_Vcs_ActivatePositionMarker},
     {k_Vcs_DeactivatePositionMarker}, {k_Vcs_ReadPositionMarkerCounter}, {k_Vcs_ReadPositionMarkerCapturedPosition},
     {k_Vcs_ResetPositionMarkerCounter}}};

const CommandSetDefinition_VCS kCommandSetPositionCompare_VCS_InputsOutputs = {
    "CCommandSetPositionCompare_VCS_InputsOutputs", "Position Compare",
    &MakeCommand<CCommand_VCS_InputsOutputs>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetPositionCompareParameter}, {k_Vcs_SetPositionCompareParameter},
     {k_Vcs_SetPositionCompareReferencePosition}, {k_Vcs_ActivatePositionCompare}, {k_Vcs_DeactivatePositionCompare},
     {k_Vcs_EnablePositionCompare}, {k_Vcs_DisablePositionCompare}}};

// Data recorder, EtherCAT, firmware, scanning, parameter, PLC

const CommandSetDefinition_VCS kCommandSetDataRecording_VCS_DataRecorder = {
    "CCommandSetDataRecording_VCS_DataRecorder", "Data Recording",
    &MakeCommand<CCommand_VCS_DataRecorder>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetRecorderParameter}, {k_Vcs_SetRecorderParameter}, {k_Vcs_EnableTrigger}, {k_Vcs_DisableAllTrigger},
     {k_Vcs_ActivateChannel}, {k_Vcs_DeactivateAllChannels}, {k_Vcs_StartRecorder}, {k_Vcs_StopRecorder},
     {k_Vcs_ForceTrigger}, {k_Vcs_IsRecorderRunning}, {k_Vcs_IsRecorderTriggered}, {k_Vcs_ReadChannelVectorSize},
     {k_Vcs_ReadDataBuffer}}};

const CommandSetDefinition_VCS kCommandSetApplication_VCS_EtherCat = {
    "CCommandSetApplication_VCS_EtherCat", "EtherCAT",
    &MakeCommand<CCommand_VCS_EtherCat>, CommandInfoForm_VCS::NotListed,
    {{k_Vcs_InitEsm}, {k_Vcs_ChangeEsmState}, {k_Vcs_ReadApplicationLayerStatus},
     {k_Vcs_ReadApplicationLayerStatusCode}}};

const CommandSetDefinition_VCS kCommandSetEeprom_VCS_EtherCat = {
    "CCommandSetEeprom_VCS_EtherCat", "EtherCAT",
    &MakeCommand<CCommand_VCS_EtherCat>, CommandInfoForm_VCS::NotListed,
    {{k_Vcs_ReadSoftwareVersion}, {k_Vcs_ReadHardwareVersion}, {k_Vcs_ReadApplicationNumber},
     {k_Vcs_ReadApplicationVersion}, {k_Vcs_ReadVendorId}}};

const CommandSetDefinition_VCS kCommandSetRegister_VCS_EtherCat = {
    "CCommandSetRegister_VCS_EtherCat", "EtherCAT",
    &MakeCommand<CCommand_VCS_EtherCat>, CommandInfoForm_VCS::NotListed,
    {{k_Vcs_ReadEscRegister}, {k_Vcs_WriteEscRegister}}};

const CommandSetDefinition_VCS kCommandSetDownload_VCS_Firmware = {
    "CCommandSetDownload_VCS_Firmware", "Firmware",
    &MakeCommand<CCommand_VCS_Firmware>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_GetBaseSectorVersion}, {k_Vcs_GetSerialNumber}, {k_Vcs_ProgramHardwareInfos}}};

const CommandSetDefinition_VCS kCommandSetConfiguration_VCS_Scanning = {
    "CCommandSetConfiguration_VCS_Scanning", "Scanning",
    &MakeCommand<CCommand_VCS_Scanning>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_ReadNodeId}, {k_Vcs_WriteNodeId}, {k_Vcs_ReadStationId}, {k_Vcs_WriteStationId}, {k_Vcs_ReadTransferRate},
     {k_Vcs_WriteTransferRate}, {k_Vcs_ScanningStore}, {k_Vcs_ScanningResetDevice}, {k_Vcs_ScanningWaitForReboot}}};

const CommandSetDefinition_VCS kCommandSetIdentification_VCS_Scanning = {
    "CCommandSetIdentification_VCS_Scanning", "Scanning",
    &MakeCommand<CCommand_VCS_Scanning>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_ScanningReadVendorId}, {k_Vcs_ReadDeviceType}, {k_Vcs_ReadDeviceName}, {k_Vcs_ReadProductCode},
     {k_Vcs_ReadRevisionNumber}, {k_Vcs_ReadSerialNumber}, {k_Vcs_StartIdentify}, {k_Vcs_StopIdentify}}};

const CommandSetDefinition_VCS kCommandSetPersistence_VCS_Parameter = {
    "CCommandSetPersistence_VCS_Parameter", "Parameter",
    &MakeCommand<CCommand_VCS_Parameter>, CommandInfoForm_VCS::OwnElement,
    {{k_Vcs_ParameterStore}, {k_Vcs_ParameterRestore}, {k_Vcs_ParameterRestoreFactory}, {k_Vcs_StoreAll},
     {k_Vcs_RestoreAll}}};

const CommandSetDefinition_VCS kCommandSetInitialisation_VCS_Scada = {
    "CCommandSetInitialisation_VCS_Scada", "Initialisation",
    &MakeCommand<CCommand_VCS_Scada>, CommandInfoForm_VCS::NotListed,
    {{k_Vcs_GetBootupBehavior}, {k_Vcs_SetBootupBehavior}}};

const CommandSetDefinition_VCS kCommandSetProcessImage_VCS_Scada = {
    "CCommandSetProcessImage_VCS_Scada", "Process Image Access",
    &MakeCommand<CCommand_VCS_Scada>, CommandInfoForm_VCS::NotListed,
    {{k_Vcs_GetProcessOutputImage}, {k_Vcs_SetProcessInputImage}}};

const CommandSetDefinition_VCS kCommandSetProcessInputOutput_VCS_Scada = {
    "CCommandSetProcessInputOutput_VCS_Scada", "Process Input Output Access",
    &MakeCommand<CCommand_VCS_Scada>, CommandInfoForm_VCS::NotListed,
    {{k_Vcs_GetProcessOutput}, {k_Vcs_SetProcessInput}, {k_Vcs_GetProcessOutputBit}, {k_Vcs_SetProcessInputBit}}};

const CommandSetDefinition_VCS kCommandSetProgramStatus_VCS_Scada = {
    "CCommandSetProgramStatus_VCS_Scada", "Program Status",
    &MakeCommand<CCommand_VCS_Scada>, CommandInfoForm_VCS::NotListed,
    {{k_Vcs_GetPlcStatus}, {k_Vcs_ColdstartPlc}, {k_Vcs_WarmstartPlc}, {k_Vcs_HotstartPlc}, {k_Vcs_StopPlc}}};

const CommandSetDefinition_VCS kCommandSetProgramVariable_VCS_Scada = {
    "CCommandSetProgramVariable_VCS_Scada", "Program Variable Access",
    &MakeCommand<CCommand_VCS_Scada>, CommandInfoForm_VCS::NotListed,
    {{k_Vcs_InitVariableTable}, {k_Vcs_ScadaGetVariable}, {k_Vcs_SetVariable}}};

namespace {

const CommandSetDefinition_VCS* const kAllSets[] = {
    &kCommandSetGeneralGateway_VCS_CanOpen,
    &kCommandSetLayerSettingServices_VCS_CanOpen,
    &kCommandSetObjectDictionary_VCS_CanOpen,
    &kCommandSetRegulation_VCS_Configuration,
    &kCommandSetMotor_VCS_Configuration,
    &kCommandSetSafety_VCS_Configuration,
    &kCommandSetSensors_VCS_Configuration,
    &kCommandSetUnits_VCS_Configuration,
    &kCommandSetControllerGain_VCS_Configuration,
    &kCommandSetInfos_VCS_Device,
    &kCommandSetErrorHistory_VCS_ErrorHandling,
    &kCommandSetReset_VCS_ErrorHandling,
    &kCommandSetSafety_VCS_ErrorHandling,
    &kCommandSetInitialisation_VCS_OperationMode,
    &kCommandSetCurrentMode_VCS_OperationMode,
    &kCommandSetCurrentModeAnalog_VCS_OperationMode,
    &kCommandSetPositionMode_VCS_OperationMode,
    &kCommandSetPositionModeAnalog_VCS_OperationMode,
    &kCommandSetVelocityMode_VCS_OperationMode,
    &kCommandSetVelocityModeAnalog_VCS_OperationMode,
    &kCommandSetHomingMode_VCS_OperationMode,
    &kCommandSetProfilePositionMode_VCS_OperationMode,
    &kCommandSetProfileVelocityMode_VCS_OperationMode,
    &kCommandSetInterpolatedPositionMode_VCS_OperationMode,
    &kCommandSetMasterEncoderMode_VCS_OperationMode,
    &kCommandSetStepDirectionMode_VCS_OperationMode,
    &kCommandSetCurrentPulseMode_VCS_OperationMode,
    &kCommandSetCyclicSyncTorqueMode_VCS_OperationMode,
    &kCommandSetTuningMode_VCS_OperationMode,
    &kCommandSetInfo_VCS_Motion,
    &kCommandSetCia402_VCS_StateMachine,
    &kCommandSetDravo_VCS_StateMachine,
    &kCommandSetAnalogInputs_VCS_InputsOutputs,
    &kCommandSetAnalogOutputs_VCS_InputsOutputs,
    &kCommandSetDigitalInputs_VCS_InputsOutputs,
    &kCommandSetDigitalOutputs_VCS_InputsOutputs,
    &kCommandSetPositionMarker_VCS_InputsOutputs,
    &kCommandSetPositionCompare_VCS_InputsOutputs,
    &kCommandSetDataRecording_VCS_DataRecorder,
    &kCommandSetApplication_VCS_EtherCat,
    &kCommandSetEeprom_VCS_EtherCat,
    &kCommandSetRegister_VCS_EtherCat,
    &kCommandSetDownload_VCS_Firmware,
    &kCommandSetConfiguration_VCS_Scanning,
    &kCommandSetIdentification_VCS_Scanning,
    &kCommandSetPersistence_VCS_Parameter,
    &kCommandSetInitialisation_VCS_Scada,
    &kCommandSetProcessImage_VCS_Scada,
    &kCommandSetProcessInputOutput_VCS_Scada,
    &kCommandSetProgramStatus_VCS_Scada,
    &kCommandSetProgramVariable_VCS_Scada,
};

}  // namespace

std::span<const CommandSetDefinition_VCS* const> AllCommandSetDefinitions()
{
    return kAllSets;
}

}  // namespace arvo::vcs_sets
