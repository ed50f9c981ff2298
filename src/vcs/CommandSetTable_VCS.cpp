#include "vcs/CommandSetTable_VCS.h"
// A table laid out by hand.
// clang-format off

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
    {{0x10012}, {0x10011}, {0x10014}, {0x10013, kNotWritten}}};

const CommandSetDefinition_VCS kCommandSetLayerSettingServices_VCS_CanOpen = {
    "CCommandSetLayerSettingServices_VCS_CanOpen", "LayerSettingServices",
    &MakeCommand<CCommand_VCS_CanOpen>, CommandInfoForm_VCS::NotListed,
    {{0x10022}, {0x10021}}};

const CommandSetDefinition_VCS kCommandSetObjectDictionary_VCS_CanOpen = {
    "CCommandSetObjectDictionary_VCS_CanOpen", "Object Dictionary",
    &MakeCommand<CCommand_VCS_CanOpen>, CommandInfoForm_VCS::OwnElement,
    {{0x10001}, {0x10002}, {0x10004, kAlwaysWritten}, {0x10003, kAlwaysWritten}}};

const CommandSetDefinition_VCS kCommandSetRegulation_VCS_Configuration = {
    "CCommandSetRegulation_VCS_Configuration", "Regulation",
    &MakeCommand<CCommand_VCS_Configuration>, CommandInfoForm_VCS::OwnElement,
    {{0x20082}, {0x20081}, {0x20022}, {0x20002}, {0x20012}, {0x20014}, {0x20021}, {0x20001}, {0x20011},
     {0x20013}}};

const CommandSetDefinition_VCS kCommandSetMotor_VCS_Configuration = {
    "CCommandSetMotor_VCS_Configuration", "Motor",
    &MakeCommand<CCommand_VCS_Configuration>, CommandInfoForm_VCS::OwnElement,
    {{0x20052}, {0x20051}, {0x20054}, {0x20053}, {0x20056}, {0x20055}, {0x20058}, {0x20057}}};

const CommandSetDefinition_VCS kCommandSetSafety_VCS_Configuration = {
    "CCommandSetSafety_VCS_Configuration", "Limits",
    &MakeCommand<CCommand_VCS_Configuration>, CommandInfoForm_VCS::OwnElement,
    {{0x20032}, {0x20031}, {0x20034}, {0x20033}, {0x20036}, {0x20035}}};

const CommandSetDefinition_VCS kCommandSetSensors_VCS_Configuration = {
    "CCommandSetSensors_VCS_Configuration", "Sensor",
    &MakeCommand<CCommand_VCS_Configuration>, CommandInfoForm_VCS::OwnElement,
    {{0x20062}, {0x20061}, {0x20064}, {0x20063}, {0x20066}, {0x20065}, {0x20068}, {0x20067}, {0x20070},
     {0x20069}, {0x20072}, {0x20073}}};

const CommandSetDefinition_VCS kCommandSetUnits_VCS_Configuration = {
    "CCommandSetUnits_VCS_Configuration", "Units",
    &MakeCommand<CCommand_VCS_Configuration>, CommandInfoForm_VCS::OwnElement,
    {{0x20042}, {0x20041}}};

const CommandSetDefinition_VCS kCommandSetControllerGain_VCS_Configuration = {
    "CCommandSetControllerGain_VCS_Configuration", "Regulation",
    &MakeCommand<CCommand_VCS_Configuration>, CommandInfoForm_VCS::OwnElement,
    {{0x20082}, {0x20081}}};

const CommandSetDefinition_VCS kCommandSetInfos_VCS_Device = {
    "CCommandSetInfos_VCS_Device", "Version",
    &MakeCommand<CCommand_VCS_Device>, CommandInfoForm_VCS::OwnElement,
    {{0x40001}, {0x40002}}};

const CommandSetDefinition_VCS kCommandSetErrorHistory_VCS_ErrorHandling = {
    "CCommandSetErrorHistory_VCS_ErrorHandling", "Error History",
    &MakeCommand<CCommand_VCS_ErrorHandling>, CommandInfoForm_VCS::UnderParent,
    {{0x50011}, {0x50012}, {0x50013}}};

const CommandSetDefinition_VCS kCommandSetReset_VCS_ErrorHandling = {
    "CCommandSetReset_VCS_ErrorHandling", "Error Reset",
    &MakeCommand<CCommand_VCS_ErrorHandling>, CommandInfoForm_VCS::UnderParent,
    {{0x50001}, {0x50002, kNotWritten}}};

const CommandSetDefinition_VCS kCommandSetSafety_VCS_ErrorHandling = {
    "CCommandSetSafety_VCS_ErrorHandling", "Error Safety",
    &MakeCommand<CCommand_VCS_ErrorHandling>, CommandInfoForm_VCS::OwnElement,
    {{0x50021}}};

// Operation modes

const CommandSetDefinition_VCS kCommandSetInitialisation_VCS_OperationMode = {
    "CCommandSetInitialisation_VCS_OperationMode", "Operation Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::OwnElement,
    {{0xA0002}, {0xA0001}}};

const CommandSetDefinition_VCS kCommandSetCurrentMode_VCS_OperationMode = {
    "CCommandSetCurrentMode_VCS_OperationMode", "Current Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::UnderParent,
    {{0xA0011}, {0xA0012}}};

const CommandSetDefinition_VCS kCommandSetCurrentModeAnalog_VCS_OperationMode = {
    "CCommandSetCurrentModeAnalog_VCS_OperationMode", "Current Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::UnderParent,
    {{0xA0013}, {0xA0014}, {0xA0015}, {0xA0016}}};

const CommandSetDefinition_VCS kCommandSetPositionMode_VCS_OperationMode = {
    "CCommandSetPositionMode_VCS_OperationMode", "Position Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::UnderParent,
    {{0xA0051}, {0xA0052}}};

const CommandSetDefinition_VCS kCommandSetPositionModeAnalog_VCS_OperationMode = {
    "CCommandSetPositionModeAnalog_VCS_OperationMode", "Position Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::UnderParent,
    {{0xA0061}, {0xA0062}, {0xA0063}, {0xA0064}}};

const CommandSetDefinition_VCS kCommandSetVelocityMode_VCS_OperationMode = {
    "CCommandSetVelocityMode_VCS_OperationMode", "Velocity Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::UnderParent,
    {{0xA0031}, {0xA0032}}};

const CommandSetDefinition_VCS kCommandSetVelocityModeAnalog_VCS_OperationMode = {
    "CCommandSetVelocityModeAnalog_VCS_OperationMode", "Velocity Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::UnderParent,
    {{0xA0041}, {0xA0042}, {0xA0043}, {0xA0044}}};

const CommandSetDefinition_VCS kCommandSetHomingMode_VCS_OperationMode = {
    "CCommandSetHomingMode_VCS_OperationMode", "Homing Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::OwnElement,
    {{0xA0082}, {0xA0083}, {0xA0081}, {0xA0084}, {0xA0085}, {0xA0086}}};

const CommandSetDefinition_VCS kCommandSetProfilePositionMode_VCS_OperationMode = {
    "CCommandSetProfilePositionMode_VCS_OperationMode", "Profile Position Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::OwnElement,
    {{0xA0091}, {0xA0095}, {0xA0092}, {0xA0094}, {0xA0093}, {0xA0096}, {0xA0097}}};

const CommandSetDefinition_VCS kCommandSetProfileVelocityMode_VCS_OperationMode = {
    "CCommandSetProfileVelocityMode_VCS_OperationMode", "Profile Velocity Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::OwnElement,
    {{0xA00A2}, {0xA00A5}, {0xA00A1}, {0xA00A4}, {0xA00A3}, {0xA00A6}, {0xA00A7}}};

const CommandSetDefinition_VCS kCommandSetInterpolatedPositionMode_VCS_OperationMode = {
    "CCommandSetInterpolatedPositionMode_VCS_OperationMode", "Interpolated Position Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::OwnElement,
    {{0xA00B2}, {0xA00B1}, {0xA00B4}, {0xA00B8}, {0xA00B3}, {0xA00B5}, {0xA00B6}, {0xA00B7}}};

const CommandSetDefinition_VCS kCommandSetMasterEncoderMode_VCS_OperationMode = {
    "CCommandSetMasterEncoderMode_VCS_OperationMode", "Master Encoder Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::OwnElement,
    {{0xA00C2}, {0xA00C1}}};

const CommandSetDefinition_VCS kCommandSetStepDirectionMode_VCS_OperationMode = {
    "CCommandSetStepDirectionMode_VCS_OperationMode", "Step Direction Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::OwnElement,
    {{0xA00D2}, {0xA00D1}}};

const CommandSetDefinition_VCS kCommandSetCurrentPulseMode_VCS_OperationMode = {
    "CCommandSetCurrentPulseMode_VCS_OperationMode", "Current Pulse Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::NotListed,
    {{0xA0021}}};

const CommandSetDefinition_VCS kCommandSetCyclicSyncTorqueMode_VCS_OperationMode = {
    "CCommandSetCyclicSyncTorqueMode_VCS_OperationMode", "Cyclic Sync Torque Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::NotListed,
    {{0xA0071}, {0xA0072}, {0xA0073}, {0xA0074}}};

const CommandSetDefinition_VCS kCommandSetTuningMode_VCS_OperationMode = {
    "CCommandSetTuningMode_VCS_OperationMode", "Tuning Mode",
    &MakeCommand<CCommand_VCS_OperationMode>, CommandInfoForm_VCS::NotListed,
    {{0xA00E1}}};

// Motion, state machine, inputs and outputs

const CommandSetDefinition_VCS kCommandSetInfo_VCS_Motion = {
    "CCommandSetInfo_VCS_Motion", "Motion Info",
    &MakeCommand<CCommand_VCS_Motion>, CommandInfoForm_VCS::OwnElement,
    {{0x90001}, {0x90002}, {0x90003}, {0x90004}, {0x90005}, {0x90006}}};

const CommandSetDefinition_VCS kCommandSetCia402_VCS_StateMachine = {
    "CCommandSetCia402_VCS_StateMachine", "State Machine",
    &MakeCommand<CCommand_VCS_StateMachine>, CommandInfoForm_VCS::OwnElement,
    {{0xE0001}, {0xE0002}, {0xE0005}, {0xE0006}, {0xE0003}, {0xE0004}, {0xE0007}, {0xE0008}}};

const CommandSetDefinition_VCS kCommandSetDravo_VCS_StateMachine = {
    "CCommandSetDravo_VCS_StateMachine", "State Machine dravo",
    &MakeCommand<CCommand_VCS_StateMachine>, CommandInfoForm_VCS::OwnElement,
    {{0xE0001}, {0xE0002}, {0xE0005}, {0xE0006}, {0xE0003}, {0xE0004}, {0xE0011}, {0xE0012}}};

const CommandSetDefinition_VCS kCommandSetAnalogInputs_VCS_InputsOutputs = {
    "CCommandSetAnalogInputs_VCS_InputsOutputs", "Analog Inputs",
    &MakeCommand<CCommand_VCS_InputsOutputs>, CommandInfoForm_VCS::UnderParent,
    {{0x80003}, {0x80007}, {0x80008}}};

const CommandSetDefinition_VCS kCommandSetAnalogOutputs_VCS_InputsOutputs = {
    "CCommandSetAnalogOutputs_VCS_InputsOutputs", "Analog Outputs",
    &MakeCommand<CCommand_VCS_InputsOutputs>, CommandInfoForm_VCS::UnderParent,
    {{0x80004}, {0x8000B}, {0x8000C}, {0x8000D}}};

const CommandSetDefinition_VCS kCommandSetDigitalInputs_VCS_InputsOutputs = {
    "CCommandSetDigitalInputs_VCS_InputsOutputs", "Digital Inputs",
    &MakeCommand<CCommand_VCS_InputsOutputs>, CommandInfoForm_VCS::UnderParent,
    {{0x80001}, {0x80005}}};

const CommandSetDefinition_VCS kCommandSetDigitalOutputs_VCS_InputsOutputs = {
    "CCommandSetDigitalOutputs_VCS_InputsOutputs", "Digital Outputs",
    &MakeCommand<CCommand_VCS_InputsOutputs>, CommandInfoForm_VCS::UnderParent,
    {{0x80002}, {0x80006}, {0x8000A}}};

const CommandSetDefinition_VCS kCommandSetPositionMarker_VCS_InputsOutputs = {
    "CCommandSetPositionMarker_VCS_InputsOutputs", "Position Marker",
    &MakeCommand<CCommand_VCS_InputsOutputs>, CommandInfoForm_VCS::OwnElement,
    {{0x80012}, {0x80011}, {0x80013}, {0x80014}, {0x80015}, {0x80016}, {0x80017}}};

const CommandSetDefinition_VCS kCommandSetPositionCompare_VCS_InputsOutputs = {
    "CCommandSetPositionCompare_VCS_InputsOutputs", "Position Compare",
    &MakeCommand<CCommand_VCS_InputsOutputs>, CommandInfoForm_VCS::OwnElement,
    {{0x80022}, {0x80021}, {0x80027}, {0x80023}, {0x80024}, {0x80025}, {0x80026}}};

// Data recorder, EtherCAT, firmware, scanning, parameter, PLC

const CommandSetDefinition_VCS kCommandSetDataRecording_VCS_DataRecorder = {
    "CCommandSetDataRecording_VCS_DataRecorder", "Data Recording",
    &MakeCommand<CCommand_VCS_DataRecorder>, CommandInfoForm_VCS::OwnElement,
    {{0x30002}, {0x30001}, {0x30003}, {0x30004}, {0x30005}, {0x30006}, {0x30011}, {0x30012}, {0x30013},
     {0x30014}, {0x30015}, {0x30021}, {0x30031}}};

const CommandSetDefinition_VCS kCommandSetApplication_VCS_EtherCat = {
    "CCommandSetApplication_VCS_EtherCat", "EtherCAT",
    &MakeCommand<CCommand_VCS_EtherCat>, CommandInfoForm_VCS::NotListed,
    {{0x60011}, {0x60012}, {0x60013}, {0x60014}}};

const CommandSetDefinition_VCS kCommandSetEeprom_VCS_EtherCat = {
    "CCommandSetEeprom_VCS_EtherCat", "EtherCAT",
    &MakeCommand<CCommand_VCS_EtherCat>, CommandInfoForm_VCS::NotListed,
    {{0x60021}, {0x60022}, {0x60023}, {0x60024}, {0x60025}}};

const CommandSetDefinition_VCS kCommandSetRegister_VCS_EtherCat = {
    "CCommandSetRegister_VCS_EtherCat", "EtherCAT",
    &MakeCommand<CCommand_VCS_EtherCat>, CommandInfoForm_VCS::NotListed,
    {{0x60001}, {0x60002}}};

const CommandSetDefinition_VCS kCommandSetDownload_VCS_Firmware = {
    "CCommandSetDownload_VCS_Firmware", "Firmware",
    &MakeCommand<CCommand_VCS_Firmware>, CommandInfoForm_VCS::OwnElement,
    {{0x70001}, {0x70002}, {0x70003}}};

const CommandSetDefinition_VCS kCommandSetConfiguration_VCS_Scanning = {
    "CCommandSetConfiguration_VCS_Scanning", "Scanning",
    &MakeCommand<CCommand_VCS_Scanning>, CommandInfoForm_VCS::OwnElement,
    {{0xD0011}, {0xD0012}, {0xD0013}, {0xD0014}, {0xD0021}, {0xD0022}, {0xD0023}, {0xD0024}, {0xD0025}}};

const CommandSetDefinition_VCS kCommandSetIdentification_VCS_Scanning = {
    "CCommandSetIdentification_VCS_Scanning", "Scanning",
    &MakeCommand<CCommand_VCS_Scanning>, CommandInfoForm_VCS::OwnElement,
    {{0xD0001}, {0xD0002}, {0xD0003}, {0xD0004}, {0xD0005}, {0xD0006}, {0xD0032}, {0xD0033}}};

const CommandSetDefinition_VCS kCommandSetPersistence_VCS_Parameter = {
    "CCommandSetPersistence_VCS_Parameter", "Parameter",
    &MakeCommand<CCommand_VCS_Parameter>, CommandInfoForm_VCS::OwnElement,
    {{0xB0011}, {0xB0012}, {0xB0013}, {0xB0021}, {0xB0022}}};

const CommandSetDefinition_VCS kCommandSetInitialisation_VCS_Scada = {
    "CCommandSetInitialisation_VCS_Scada", "Initialisation",
    &MakeCommand<CCommand_VCS_Scada>, CommandInfoForm_VCS::NotListed,
    {{0xC0002}, {0xC0001}}};

const CommandSetDefinition_VCS kCommandSetProcessImage_VCS_Scada = {
    "CCommandSetProcessImage_VCS_Scada", "Process Image Access",
    &MakeCommand<CCommand_VCS_Scada>, CommandInfoForm_VCS::NotListed,
    {{0xC0051}, {0xC0050}}};

const CommandSetDefinition_VCS kCommandSetProcessInputOutput_VCS_Scada = {
    "CCommandSetProcessInputOutput_VCS_Scada", "Process Input Output Access",
    &MakeCommand<CCommand_VCS_Scada>, CommandInfoForm_VCS::NotListed,
    {{0xC0041}, {0xC0040}, {0xC0043}, {0xC0042}}};

const CommandSetDefinition_VCS kCommandSetProgramStatus_VCS_Scada = {
    "CCommandSetProgramStatus_VCS_Scada", "Program Status",
    &MakeCommand<CCommand_VCS_Scada>, CommandInfoForm_VCS::NotListed,
    {{0xC0025}, {0xC0021}, {0xC0022}, {0xC0023}, {0xC0024}}};

const CommandSetDefinition_VCS kCommandSetProgramVariable_VCS_Scada = {
    "CCommandSetProgramVariable_VCS_Scada", "Program Variable Access",
    &MakeCommand<CCommand_VCS_Scada>, CommandInfoForm_VCS::NotListed,
    {{0xC0030}, {0xC0032}, {0xC0031}}};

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
