#include "vcs/CommandGroupTable_VCS.h"
// A table laid out by hand.
// clang-format off

#include "vcs/CommandSetTable_VCS.h"

namespace arvo::vcs_groups {

using namespace vcs_sets;

namespace {

constexpr const char* kInSequence = nullptr;  // entries straight in "CommandGroup"

}  // namespace

const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Drive = {
    "CCommandGroupStandard_VCS_Drive",
    nullptr,
    {&kCommandSetGeneralGateway_VCS_CanOpen, &kCommandSetLayerSettingServices_VCS_CanOpen,
     &kCommandSetObjectDictionary_VCS_CanOpen, &kCommandSetRegulation_VCS_Configuration,
     &kCommandSetMotor_VCS_Configuration, &kCommandSetSafety_VCS_Configuration,
     &kCommandSetSensors_VCS_Configuration, &kCommandSetInfos_VCS_Device,
     &kCommandSetErrorHistory_VCS_ErrorHandling, &kCommandSetReset_VCS_ErrorHandling,
     &kCommandSetSafety_VCS_ErrorHandling, &kCommandSetAnalogInputs_VCS_InputsOutputs,
     &kCommandSetAnalogOutputs_VCS_InputsOutputs, &kCommandSetDigitalInputs_VCS_InputsOutputs,
     &kCommandSetDigitalOutputs_VCS_InputsOutputs, &kCommandSetPositionMarker_VCS_InputsOutputs,
     &kCommandSetInfo_VCS_Motion, &kCommandSetCurrentMode_VCS_OperationMode,
     &kCommandSetHomingMode_VCS_OperationMode, &kCommandSetInitialisation_VCS_OperationMode,
     &kCommandSetPositionMode_VCS_OperationMode, &kCommandSetProfilePositionMode_VCS_OperationMode,
     &kCommandSetProfileVelocityMode_VCS_OperationMode, &kCommandSetVelocityMode_VCS_OperationMode,
     &kCommandSetCia402_VCS_StateMachine, &kCommandSetConfiguration_VCS_Scanning,
     &kCommandSetIdentification_VCS_Scanning},
    {
        {"Configuration",
         {&kCommandSetSafety_VCS_Configuration, &kCommandSetMotor_VCS_Configuration,
          &kCommandSetSensors_VCS_Configuration, &kCommandSetRegulation_VCS_Configuration}},
        {kInSequence,
         {&kCommandSetProfilePositionMode_VCS_OperationMode, &kCommandSetHomingMode_VCS_OperationMode,
          &kCommandSetPositionMode_VCS_OperationMode, &kCommandSetProfileVelocityMode_VCS_OperationMode,
          &kCommandSetVelocityMode_VCS_OperationMode, &kCommandSetCurrentMode_VCS_OperationMode,
          &kCommandSetInfo_VCS_Motion}},
        {"Inputs and Outputs",
         {&kCommandSetDigitalInputs_VCS_InputsOutputs, &kCommandSetDigitalOutputs_VCS_InputsOutputs,
          &kCommandSetAnalogInputs_VCS_InputsOutputs, &kCommandSetAnalogOutputs_VCS_InputsOutputs,
          &kCommandSetPositionMarker_VCS_InputsOutputs}},
        {"State Machine", {&kCommandSetCia402_VCS_StateMachine, &kCommandSetInitialisation_VCS_OperationMode}},
        {kInSequence, {&kCommandSetGeneralGateway_VCS_CanOpen, &kCommandSetObjectDictionary_VCS_CanOpen}},
        {"Error Handling", {&kCommandSetReset_VCS_ErrorHandling, &kCommandSetErrorHistory_VCS_ErrorHandling}},
        {kInSequence, {&kCommandSetInfos_VCS_Device}},
    },
};

const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Drive2 = {
    "CCommandGroupStandard_VCS_Drive2",
    &kCommandGroupStandard_VCS_Drive,
    {&kCommandSetUnits_VCS_Configuration, &kCommandSetDataRecording_VCS_DataRecorder,
     &kCommandSetPositionCompare_VCS_InputsOutputs, &kCommandSetCurrentModeAnalog_VCS_OperationMode,
     &kCommandSetInterpolatedPositionMode_VCS_OperationMode, &kCommandSetMasterEncoderMode_VCS_OperationMode,
     &kCommandSetPositionModeAnalog_VCS_OperationMode, &kCommandSetStepDirectionMode_VCS_OperationMode,
     &kCommandSetVelocityModeAnalog_VCS_OperationMode, &kCommandSetPersistence_VCS_Parameter},
    {
        {"Configuration",
         {&kCommandSetUnits_VCS_Configuration, &kCommandSetSafety_VCS_Configuration,
          &kCommandSetMotor_VCS_Configuration, &kCommandSetSensors_VCS_Configuration,
          &kCommandSetRegulation_VCS_Configuration}},
        {kInSequence,
         {&kCommandSetInitialisation_VCS_OperationMode, &kCommandSetProfilePositionMode_VCS_OperationMode,
          &kCommandSetHomingMode_VCS_OperationMode, &kCommandSetInterpolatedPositionMode_VCS_OperationMode}},
        {"Position Mode",
         {&kCommandSetPositionMode_VCS_OperationMode, &kCommandSetPositionModeAnalog_VCS_OperationMode}},
        {kInSequence,
         {&kCommandSetMasterEncoderMode_VCS_OperationMode, &kCommandSetStepDirectionMode_VCS_OperationMode,
          &kCommandSetProfileVelocityMode_VCS_OperationMode}},
        {"Velocity Mode",
         {&kCommandSetVelocityMode_VCS_OperationMode, &kCommandSetVelocityModeAnalog_VCS_OperationMode}},
        {"Current Mode",
         {&kCommandSetCurrentMode_VCS_OperationMode, &kCommandSetCurrentModeAnalog_VCS_OperationMode}},
        {kInSequence, {&kCommandSetInfo_VCS_Motion}},
        {"Inputs and Outputs",
         {&kCommandSetDigitalInputs_VCS_InputsOutputs, &kCommandSetDigitalOutputs_VCS_InputsOutputs,
          &kCommandSetAnalogInputs_VCS_InputsOutputs, &kCommandSetAnalogOutputs_VCS_InputsOutputs,
          &kCommandSetPositionCompare_VCS_InputsOutputs, &kCommandSetPositionMarker_VCS_InputsOutputs}},
        {kInSequence,
         {&kCommandSetCia402_VCS_StateMachine, &kCommandSetGeneralGateway_VCS_CanOpen,
          &kCommandSetObjectDictionary_VCS_CanOpen}},
        {"Error Handling", {&kCommandSetReset_VCS_ErrorHandling, &kCommandSetErrorHistory_VCS_ErrorHandling}},
        {kInSequence, {&kCommandSetInfos_VCS_Device, &kCommandSetDataRecording_VCS_DataRecorder}},
    },
};

// Derived from the "VAVAD 2" group, so it holds the ten sets that group adds as well.
const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Drive3 = {
    "CCommandGroupStandard_VCS_Drive3",
    &kCommandGroupStandard_VCS_Drive2,
    {&kCommandSetControllerGain_VCS_Configuration, &kCommandSetApplication_VCS_EtherCat,
     &kCommandSetEeprom_VCS_EtherCat, &kCommandSetRegister_VCS_EtherCat,
     &kCommandSetCurrentPulseMode_VCS_OperationMode, &kCommandSetCyclicSyncTorqueMode_VCS_OperationMode,
     &kCommandSetTuningMode_VCS_OperationMode},
    {
        {"Configuration",
         {&kCommandSetMotor_VCS_Configuration, &kCommandSetSensors_VCS_Configuration,
          &kCommandSetSafety_VCS_Configuration, &kCommandSetUnits_VCS_Configuration,
          &kCommandSetControllerGain_VCS_Configuration}},
        {kInSequence,
         {&kCommandSetInitialisation_VCS_OperationMode, &kCommandSetProfilePositionMode_VCS_OperationMode,
          &kCommandSetHomingMode_VCS_OperationMode, &kCommandSetProfileVelocityMode_VCS_OperationMode,
          &kCommandSetInfo_VCS_Motion}},
        {"Inputs and Outputs",
         {&kCommandSetDigitalInputs_VCS_InputsOutputs, &kCommandSetDigitalOutputs_VCS_InputsOutputs,
          &kCommandSetAnalogInputs_VCS_InputsOutputs, &kCommandSetAnalogOutputs_VCS_InputsOutputs}},
        {kInSequence,
         {&kCommandSetCia402_VCS_StateMachine, &kCommandSetGeneralGateway_VCS_CanOpen,
          &kCommandSetObjectDictionary_VCS_CanOpen}},
        {"Error Handling", {&kCommandSetReset_VCS_ErrorHandling, &kCommandSetErrorHistory_VCS_ErrorHandling}},
        {kInSequence, {&kCommandSetInfos_VCS_Device, &kCommandSetDataRecording_VCS_DataRecorder}},
    },
};

const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Controller = {
    "CCommandGroupStandard_VCS_Controller",
    nullptr,
    {&kCommandSetObjectDictionary_VCS_CanOpen, &kCommandSetErrorHistory_VCS_ErrorHandling,
     &kCommandSetReset_VCS_ErrorHandling, &kCommandSetSafety_VCS_ErrorHandling, &kCommandSetDownload_VCS_Firmware,
     &kCommandSetPersistence_VCS_Parameter, &kCommandSetConfiguration_VCS_Scanning,
     &kCommandSetIdentification_VCS_Scanning},
    {
        {kInSequence,
         {&kCommandSetObjectDictionary_VCS_CanOpen, &kCommandSetErrorHistory_VCS_ErrorHandling,
          &kCommandSetReset_VCS_ErrorHandling, &kCommandSetSafety_VCS_ErrorHandling,
          &kCommandSetDownload_VCS_Firmware, &kCommandSetPersistence_VCS_Parameter,
          &kCommandSetIdentification_VCS_Scanning, &kCommandSetConfiguration_VCS_Scanning}},
    },
};

// There is no "Error Reset" set here.
const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Axis = {
    "CCommandGroupStandard_VCS_Axis",
    nullptr,
    {&kCommandSetObjectDictionary_VCS_CanOpen, &kCommandSetInfos_VCS_Device,
     &kCommandSetErrorHistory_VCS_ErrorHandling, &kCommandSetSafety_VCS_ErrorHandling, &kCommandSetInfo_VCS_Motion,
     &kCommandSetPersistence_VCS_Parameter, &kCommandSetCurrentMode_VCS_OperationMode,
     &kCommandSetHomingMode_VCS_OperationMode, &kCommandSetPositionMode_VCS_OperationMode,
     &kCommandSetProfilePositionMode_VCS_OperationMode, &kCommandSetProfileVelocityMode_VCS_OperationMode,
     &kCommandSetVelocityMode_VCS_OperationMode, &kCommandSetCia402_VCS_StateMachine},
    {
        {kInSequence,
         {&kCommandSetObjectDictionary_VCS_CanOpen, &kCommandSetInfos_VCS_Device,
          &kCommandSetErrorHistory_VCS_ErrorHandling, &kCommandSetSafety_VCS_ErrorHandling,
          &kCommandSetPersistence_VCS_Parameter, &kCommandSetPositionMode_VCS_OperationMode,
          &kCommandSetCurrentMode_VCS_OperationMode, &kCommandSetVelocityMode_VCS_OperationMode,
          &kCommandSetInfo_VCS_Motion, &kCommandSetHomingMode_VCS_OperationMode,
          &kCommandSetProfilePositionMode_VCS_OperationMode, &kCommandSetProfileVelocityMode_VCS_OperationMode,
          &kCommandSetCia402_VCS_StateMachine}},
    },
};

const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Plc = {
    "CCommandGroupStandard_VCS_Plc",
    nullptr,
    {&kCommandSetGeneralGateway_VCS_CanOpen, &kCommandSetLayerSettingServices_VCS_CanOpen,
     &kCommandSetObjectDictionary_VCS_CanOpen, &kCommandSetInfos_VCS_Device,
     &kCommandSetErrorHistory_VCS_ErrorHandling, &kCommandSetReset_VCS_ErrorHandling,
     &kCommandSetSafety_VCS_ErrorHandling, &kCommandSetConfiguration_VCS_Scanning,
     &kCommandSetIdentification_VCS_Scanning},
    {
        {kInSequence,
         {&kCommandSetGeneralGateway_VCS_CanOpen, &kCommandSetObjectDictionary_VCS_CanOpen,
          &kCommandSetErrorHistory_VCS_ErrorHandling, &kCommandSetReset_VCS_ErrorHandling,
          &kCommandSetSafety_VCS_ErrorHandling, &kCommandSetInfos_VCS_Device}},
    },
};

const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Plc2 = {
    "CCommandGroupStandard_VCS_Plc2",
    &kCommandGroupStandard_VCS_Plc,
    {&kCommandSetDownload_VCS_Firmware, &kCommandSetAnalogInputs_VCS_InputsOutputs,
     &kCommandSetAnalogOutputs_VCS_InputsOutputs, &kCommandSetDigitalInputs_VCS_InputsOutputs,
     &kCommandSetDigitalOutputs_VCS_InputsOutputs, &kCommandSetPersistence_VCS_Parameter,
     &kCommandSetInitialisation_VCS_Scada, &kCommandSetProcessImage_VCS_Scada,
     &kCommandSetProcessInputOutput_VCS_Scada, &kCommandSetProgramStatus_VCS_Scada,
     &kCommandSetProgramVariable_VCS_Scada},
    {
        {kInSequence, {&kCommandSetGeneralGateway_VCS_CanOpen, &kCommandSetObjectDictionary_VCS_CanOpen}},
        {"Error Handling", {&kCommandSetReset_VCS_ErrorHandling, &kCommandSetErrorHistory_VCS_ErrorHandling}},
        {kInSequence, {&kCommandSetInfos_VCS_Device}},
    },
};

const CommandGroupDefinition_VCS kCommandGroupStandard_VCS_Servo = {
    "CCommandGroupStandard_VCS_Servo",
    nullptr,
    {&kCommandSetInfos_VCS_Device, &kCommandSetErrorHistory_VCS_ErrorHandling, &kCommandSetReset_VCS_ErrorHandling,
     &kCommandSetSafety_VCS_ErrorHandling, &kCommandSetDownload_VCS_Firmware, &kCommandSetPersistence_VCS_Parameter,
     &kCommandSetConfiguration_VCS_Scanning, &kCommandSetIdentification_VCS_Scanning,
     &kCommandSetDravo_VCS_StateMachine},
    {
        {kInSequence,
         {&kCommandSetInfos_VCS_Device, &kCommandSetErrorHistory_VCS_ErrorHandling,
          &kCommandSetReset_VCS_ErrorHandling, &kCommandSetSafety_VCS_ErrorHandling,
          &kCommandSetDownload_VCS_Firmware, &kCommandSetPersistence_VCS_Parameter,
          &kCommandSetIdentification_VCS_Scanning, &kCommandSetConfiguration_VCS_Scanning,
          &kCommandSetDravo_VCS_StateMachine}},
    },
};

}  // namespace arvo::vcs_groups
