// src/core/vcs_tables/ApplicationCommandTables.h
#pragma once

// The definition tables of the application-layer command groups: one table per definition
// block of a CCommand_VCS_<Group> class, rows in id order. Only the group classes and the tests
// that check them read these tables; everyone else builds commands through the group classes.

#include "core/CommandDefinitionTable.h"

#include <span>

namespace arvo::vcs_tables {

// Group 0x1, CCommand_VCS_CanOpen
std::span<const CommandDefinition> CanOpenObjectCommands();
std::span<const CommandDefinition> CanOpenCanFrameCommands();
std::span<const CommandDefinition> CanOpenLssCommands();
std::span<const CommandDefinition> CanOpenCompleteObjectCommands();

// Group 0x2, CCommand_VCS_Configuration
std::span<const CommandDefinition> ConfigurationControllerGainCommands();
std::span<const CommandDefinition> ConfigurationPositionRegulatorCommands();
std::span<const CommandDefinition> ConfigurationVelocityRegulatorCommands();
std::span<const CommandDefinition> ConfigurationCurrentRegulatorCommands();
std::span<const CommandDefinition> ConfigurationLimitCommands();
std::span<const CommandDefinition> ConfigurationUnitsCommands();
std::span<const CommandDefinition> ConfigurationMotorCommands();
std::span<const CommandDefinition> ConfigurationSensorCommands();

// Group 0x3, CCommand_VCS_DataRecorder
std::span<const CommandDefinition> DataRecorderCommands();

// Group 0x4, CCommand_VCS_Device
std::span<const CommandDefinition> DeviceCommands();

// Group 0x5, CCommand_VCS_ErrorHandling
std::span<const CommandDefinition> ErrorHandlingResetCommands();
std::span<const CommandDefinition> ErrorHandlingDeviceErrorCommands();
std::span<const CommandDefinition> ErrorHandlingSafeStateCommands();

// Group 0x6, CCommand_VCS_EtherCat
std::span<const CommandDefinition> EtherCatRegisterCommands();
std::span<const CommandDefinition> EtherCatStateMachineCommands();
std::span<const CommandDefinition> EtherCatIdentityCommands();

// Group 0x7, CCommand_VCS_Firmware
std::span<const CommandDefinition> FirmwareCommands();

// Group 0x8, CCommand_VCS_InputsOutputs
std::span<const CommandDefinition> InputsOutputsDigitalInputCommands();
std::span<const CommandDefinition> InputsOutputsDigitalOutputCommands();
std::span<const CommandDefinition> InputsOutputsAnalogInputCommands();
std::span<const CommandDefinition> InputsOutputsAnalogOutputCommands();
std::span<const CommandDefinition> InputsOutputsPositionMarkerCommands();
std::span<const CommandDefinition> InputsOutputsPositionCompareCommands();

// Group 0x9, CCommand_VCS_Motion
std::span<const CommandDefinition> MotionCommands();

// Group 0xA, CCommand_VCS_OperationMode
std::span<const CommandDefinition> OperationModeModeCommands();
std::span<const CommandDefinition> OperationModeCurrentModeCommands();
std::span<const CommandDefinition> OperationModeCurrentPulseCommands();
std::span<const CommandDefinition> OperationModeVelocityMustCommands();
std::span<const CommandDefinition> OperationModeAnalogVelocitySetpointCommands();
std::span<const CommandDefinition> OperationModePositionMustCommands();
std::span<const CommandDefinition> OperationModeAnalogPositionSetpointCommands();
std::span<const CommandDefinition> OperationModeTorqueModeCommands();
std::span<const CommandDefinition> OperationModeHomingCommands();
std::span<const CommandDefinition> OperationModePositionProfileCommands();
std::span<const CommandDefinition> OperationModeProfileVelocityCommands();
std::span<const CommandDefinition> OperationModeInterpolatedPositionCommands();
std::span<const CommandDefinition> OperationModeMasterEncoderCommands();
std::span<const CommandDefinition> OperationModeStepDirectionCommands();
std::span<const CommandDefinition> OperationModeTuningCommands();

// Group 0xB, CCommand_VCS_Parameter
std::span<const CommandDefinition> ParameterObjectCommands();
std::span<const CommandDefinition> ParameterStorageCommands();

// Group 0xC, CCommand_VCS_Scada
std::span<const CommandDefinition> ScadaBootupCommands();
std::span<const CommandDefinition> ScadaPlcControlCommands();
std::span<const CommandDefinition> ScadaVariableCommands();
std::span<const CommandDefinition> ScadaProcessIoCommands();
std::span<const CommandDefinition> ScadaProcessImageCommands();

// Group 0xD, CCommand_VCS_Scanning
std::span<const CommandDefinition> ScanningIdentityCommands();
std::span<const CommandDefinition> ScanningNodeConfigurationCommands();

// Group 0xE, CCommand_VCS_StateMachine
std::span<const CommandDefinition> StateMachineStateCommands();
std::span<const CommandDefinition> StateMachineStoppingStateCommands();

// Group 0xF, CCommand_VCS_Gateway
std::span<const CommandDefinition> GatewayCommands();

}  // namespace arvo::vcs_tables
