// src/core/ApplicationCommandIds.h
#pragma once

// The ids of the application-layer commands, named once: the command tables, the gateways that
// serve them and the callers that build them use these names. A group's ids share their high
// digit; a name that two groups give is qualified by the later group's name ("ParameterStore").

#include <cstdint>

namespace arvo {

// Group 0x1: object access, object storage, CAN frames, NMT and LSS frames.
inline constexpr uint32_t k_Vcs_GetObject = 0x10001;
inline constexpr uint32_t k_Vcs_SetObject = 0x10002;
inline constexpr uint32_t k_Vcs_Restore = 0x10003;
inline constexpr uint32_t k_Vcs_Store = 0x10004;
inline constexpr uint32_t k_Vcs_RestoreFactory = 0x10005;
inline constexpr uint32_t k_Vcs_Load = 0x10006;
inline constexpr uint32_t k_Vcs_StoreAs = 0x10007;
inline constexpr uint32_t k_Vcs_RequestCANFrame = 0x10011;
inline constexpr uint32_t k_Vcs_SendCANFrame = 0x10012;
inline constexpr uint32_t k_Vcs_ReadCANFrame = 0x10013;
inline constexpr uint32_t k_Vcs_SendNMTService = 0x10014;
inline constexpr uint32_t k_Vcs_SendLSSFrame = 0x10021;
inline constexpr uint32_t k_Vcs_ReadLSSFrame = 0x10022;
inline constexpr uint32_t k_Vcs_GetCompleteObject = 0x10031;

// Group 0x2: regulator gains, limits, velocity units, motor, sensors and controller gains.
inline constexpr uint32_t k_Vcs_SetControllerGain = 0x20081;
inline constexpr uint32_t k_Vcs_GetControllerGain = 0x20082;
inline constexpr uint32_t k_Vcs_SetPositionRegulatorGain = 0x20001;
inline constexpr uint32_t k_Vcs_GetPositionRegulatorGain = 0x20002;
inline constexpr uint32_t k_Vcs_SetPositionRegulatorFeedForward = 0x20003;
inline constexpr uint32_t k_Vcs_GetPositionRegulatorFeedForward = 0x20004;
inline constexpr uint32_t k_Vcs_SetVelocityRegulatorGain = 0x20011;
inline constexpr uint32_t k_Vcs_GetVelocityRegulatorGain = 0x20012;
inline constexpr uint32_t k_Vcs_SetVelocityRegulatorFeedForward = 0x20013;
inline constexpr uint32_t k_Vcs_GetVelocityRegulatorFeedForward = 0x20014;
inline constexpr uint32_t k_Vcs_SetCurrentRegulatorGain = 0x20021;
inline constexpr uint32_t k_Vcs_GetCurrentRegulatorGain = 0x20022;
inline constexpr uint32_t k_Vcs_SetMaxFollowingError = 0x20031;
inline constexpr uint32_t k_Vcs_GetMaxFollowingError = 0x20032;
inline constexpr uint32_t k_Vcs_SetMaxProfileVelocity = 0x20033;
inline constexpr uint32_t k_Vcs_GetMaxProfileVelocity = 0x20034;
inline constexpr uint32_t k_Vcs_SetMaxAcceleration = 0x20035;
inline constexpr uint32_t k_Vcs_GetMaxAcceleration = 0x20036;
inline constexpr uint32_t k_Vcs_SetVelocityUnits = 0x20041;
inline constexpr uint32_t k_Vcs_GetVelocityUnits = 0x20042;
inline constexpr uint32_t k_Vcs_SetMotorParameter = 0x20051;
inline constexpr uint32_t k_Vcs_GetMotorParameter = 0x20052;
inline constexpr uint32_t k_Vcs_SetMotorType = 0x20053;
inline constexpr uint32_t k_Vcs_GetMotorType = 0x20054;
inline constexpr uint32_t k_Vcs_SetDcMotorParameter = 0x20055;
inline constexpr uint32_t k_Vcs_GetDcMotorParameter = 0x20056;
inline constexpr uint32_t k_Vcs_SetEcMotorParameter = 0x20057;
inline constexpr uint32_t k_Vcs_GetEcMotorParameter = 0x20058;
inline constexpr uint32_t k_Vcs_SetEncoderParameter = 0x20061;
inline constexpr uint32_t k_Vcs_GetEncoderParameter = 0x20062;
inline constexpr uint32_t k_Vcs_SetSensorType = 0x20063;
inline constexpr uint32_t k_Vcs_GetSensorType = 0x20064;
inline constexpr uint32_t k_Vcs_SetIncEncoderParameter = 0x20065;
inline constexpr uint32_t k_Vcs_GetIncEncoderParameter = 0x20066;
inline constexpr uint32_t k_Vcs_SetHallSensorParameter = 0x20067;
inline constexpr uint32_t k_Vcs_GetHallSensorParameter = 0x20068;
inline constexpr uint32_t k_Vcs_SetSsiAbsEncoderParameter = 0x20069;
inline constexpr uint32_t k_Vcs_GetSsiAbsEncoderParameter = 0x20070;
inline constexpr uint32_t k_Vcs_GetMainSensorResolution = 0x20071;
inline constexpr uint32_t k_Vcs_GetSsiAbsEncoderParameterEx = 0x20072;
inline constexpr uint32_t k_Vcs_SetSsiAbsEncoderParameterEx = 0x20073;
inline constexpr uint32_t k_Vcs_GetAuxiliarySensorResolution = 0x20074;

// Group 0x3: the data recorder.
inline constexpr uint32_t k_Vcs_SetRecorderParameter = 0x30001;
inline constexpr uint32_t k_Vcs_GetRecorderParameter = 0x30002;
inline constexpr uint32_t k_Vcs_EnableTrigger = 0x30003;
inline constexpr uint32_t k_Vcs_DisableAllTrigger = 0x30004;
inline constexpr uint32_t k_Vcs_ActivateChannel = 0x30005;
inline constexpr uint32_t k_Vcs_DeactivateAllChannels = 0x30006;
inline constexpr uint32_t k_Vcs_ActiveChannel = 0x30007;
inline constexpr uint32_t k_Vcs_GetVariable = 0x30008;
inline constexpr uint32_t k_Vcs_GetMaxNumberOfSamples = 0x30009;
inline constexpr uint32_t k_Vcs_GetNbOfRecordedSamples = 0x3000A;
inline constexpr uint32_t k_Vcs_SetNbOfPrecedingSamples = 0x3000B;
inline constexpr uint32_t k_Vcs_GetNbOfPrecedingSamples = 0x3000C;
inline constexpr uint32_t k_Vcs_GetNumberOfSamplingVariables = 0x3000D;
inline constexpr uint32_t k_Vcs_GetSamplingPeriod = 0x3000E;
inline constexpr uint32_t k_Vcs_StartRecorder = 0x30011;
inline constexpr uint32_t k_Vcs_StopRecorder = 0x30012;
inline constexpr uint32_t k_Vcs_ForceTrigger = 0x30013;
inline constexpr uint32_t k_Vcs_IsRecorderRunning = 0x30014;
inline constexpr uint32_t k_Vcs_IsRecorderTriggered = 0x30015;
inline constexpr uint32_t k_Vcs_GetRecorderStatus = 0x30016;
inline constexpr uint32_t k_Vcs_SetRecorderConfiguration = 0x30017;
inline constexpr uint32_t k_Vcs_GetRecorderConfiguration = 0x30018;
inline constexpr uint32_t k_Vcs_ReadChannelVectorSize = 0x30021;
inline constexpr uint32_t k_Vcs_ReadChannelDataVector = 0x30022;
inline constexpr uint32_t k_Vcs_GetVectorStartOffset = 0x30023;
inline constexpr uint32_t k_Vcs_ReadDataBuffer = 0x30031;

// Group 0x4: device version and type.
inline constexpr uint32_t k_Vcs_GetVersion = 0x40001;
inline constexpr uint32_t k_Vcs_GetDeviceType = 0x40002;

// Group 0x5: device reset, device errors and safe state.
inline constexpr uint32_t k_Vcs_ResetDevice = 0x50001;
inline constexpr uint32_t k_Vcs_WaitForReboot = 0x50002;
inline constexpr uint32_t k_Vcs_ClearDeviceErrors = 0x50011;
inline constexpr uint32_t k_Vcs_GetNbOfDeviceErrors = 0x50012;
inline constexpr uint32_t k_Vcs_GetDeviceErrorCode = 0x50013;
inline constexpr uint32_t k_Vcs_GotoSafeState = 0x50021;

// Group 0x6: EtherCAT registers, state machine and identity.
inline constexpr uint32_t k_Vcs_ReadEscRegister = 0x60001;
inline constexpr uint32_t k_Vcs_WriteEscRegister = 0x60002;
inline constexpr uint32_t k_Vcs_InitEsm = 0x60011;
inline constexpr uint32_t k_Vcs_ChangeEsmState = 0x60012;
inline constexpr uint32_t k_Vcs_ReadApplicationLayerStatus = 0x60013;
inline constexpr uint32_t k_Vcs_ReadApplicationLayerStatusCode = 0x60014;
inline constexpr uint32_t k_Vcs_GetEsmState = 0x60015;
inline constexpr uint32_t k_Vcs_ReadSoftwareVersion = 0x60021;
inline constexpr uint32_t k_Vcs_ReadHardwareVersion = 0x60022;
inline constexpr uint32_t k_Vcs_ReadApplicationNumber = 0x60023;
inline constexpr uint32_t k_Vcs_ReadApplicationVersion = 0x60024;
inline constexpr uint32_t k_Vcs_ReadVendorId = 0x60025;

// Group 0x7: firmware download support.
inline constexpr uint32_t k_Vcs_GetBaseSectorVersion = 0x70001;
inline constexpr uint32_t k_Vcs_GetSerialNumber = 0x70002;
inline constexpr uint32_t k_Vcs_ProgramHardwareInfos = 0x70003;
inline constexpr uint32_t k_Vcs_CleanupCommunication = 0x70011;

// Group 0x8: digital and analog inputs and outputs, position marker and position compare.
inline constexpr uint32_t k_Vcs_DigitalInputConfiguration = 0x80001;
inline constexpr uint32_t k_Vcs_GetAllDigitalInputs = 0x80005;
inline constexpr uint32_t k_Vcs_DigitalOutputConfiguration = 0x80002;
inline constexpr uint32_t k_Vcs_GetAllDigitalOutputs = 0x80006;
inline constexpr uint32_t k_Vcs_SetAllDigitalOutputs = 0x8000A;
inline constexpr uint32_t k_Vcs_AnalogInputConfiguration = 0x80003;
inline constexpr uint32_t k_Vcs_GetAnalogInput = 0x80007;
inline constexpr uint32_t k_Vcs_GetAnalogInputVoltage = 0x80008;
inline constexpr uint32_t k_Vcs_GetAnalogInputState = 0x80009;
inline constexpr uint32_t k_Vcs_AnalogOutputConfiguration = 0x80004;
inline constexpr uint32_t k_Vcs_SetAnalogOutput = 0x8000B;
inline constexpr uint32_t k_Vcs_SetAnalogOutputVoltage = 0x8000C;
inline constexpr uint32_t k_Vcs_SetAnalogOutputState = 0x8000D;
inline constexpr uint32_t k_Vcs_SetPositionMarkerParameter = 0x80011;
inline constexpr uint32_t k_Vcs_GetPositionMarkerParameter = 0x80012;
inline constexpr uint32_t k_Vcs_ActivatePositionMarker = 0x80013;
inline constexpr uint32_t k_Vcs_DeactivatePositionMarker = 0x80014;
inline constexpr uint32_t k_Vcs_ReadPositionMarkerCounter = 0x80015;
inline constexpr uint32_t k_Vcs_ReadPositionMarkerCapturedPosition = 0x80016;
inline constexpr uint32_t k_Vcs_ResetPositionMarkerCounter = 0x80017;
inline constexpr uint32_t k_Vcs_SetPositionCompareParameter = 0x80021;
inline constexpr uint32_t k_Vcs_GetPositionCompareParameter = 0x80022;
inline constexpr uint32_t k_Vcs_ActivatePositionCompare = 0x80023;
inline constexpr uint32_t k_Vcs_DeactivatePositionCompare = 0x80024;
inline constexpr uint32_t k_Vcs_EnablePositionCompare = 0x80025;
inline constexpr uint32_t k_Vcs_DisablePositionCompare = 0x80026;
inline constexpr uint32_t k_Vcs_SetPositionCompareReferencePosition = 0x80027;

// Group 0x9: actual motion values.
inline constexpr uint32_t k_Vcs_GetMovementState = 0x90001;
inline constexpr uint32_t k_Vcs_GetCurrentIs = 0x90002;
inline constexpr uint32_t k_Vcs_GetCurrentIsAveraged = 0x90003;
inline constexpr uint32_t k_Vcs_GetPositionIs = 0x90004;
inline constexpr uint32_t k_Vcs_GetVelocityIs = 0x90005;
inline constexpr uint32_t k_Vcs_GetVelocityIsAveraged = 0x90006;

// Group 0xA: operation modes and their set points.
inline constexpr uint32_t k_Vcs_SetOperationMode = 0xA0001;
inline constexpr uint32_t k_Vcs_GetOperationMode = 0xA0002;
inline constexpr uint32_t k_Vcs_GetCurrentMust = 0xA0011;
inline constexpr uint32_t k_Vcs_SetCurrentMust = 0xA0012;
inline constexpr uint32_t k_Vcs_ActivateAnalogCurrentSetpoint = 0xA0013;
inline constexpr uint32_t k_Vcs_DeactivateAnalogCurrentSetpoint = 0xA0014;
inline constexpr uint32_t k_Vcs_EnableAnalogCurrentSetpoint = 0xA0015;
inline constexpr uint32_t k_Vcs_DisableAnalogCurrentSetpoint = 0xA0016;
inline constexpr uint32_t k_Vcs_DoCurrentPulse = 0xA0021;
inline constexpr uint32_t k_Vcs_GetVelocityMust = 0xA0031;
inline constexpr uint32_t k_Vcs_SetVelocityMust = 0xA0032;
inline constexpr uint32_t k_Vcs_ActivateAnalogVelocitySetpoint = 0xA0041;
inline constexpr uint32_t k_Vcs_DeactivateAnalogVelocitySetpoint = 0xA0042;
inline constexpr uint32_t k_Vcs_EnableAnalogVelocitySetpoint = 0xA0043;
inline constexpr uint32_t k_Vcs_DisableAnalogVelocitySetpoint = 0xA0044;
inline constexpr uint32_t k_Vcs_GetPositionMust = 0xA0051;
inline constexpr uint32_t k_Vcs_SetPositionMust = 0xA0052;
inline constexpr uint32_t k_Vcs_ActivateAnalogPositionSetpoint = 0xA0061;
inline constexpr uint32_t k_Vcs_DeactivateAnalogPositionSetpoint = 0xA0062;
inline constexpr uint32_t k_Vcs_EnableAnalogPositionSetpoint = 0xA0063;
inline constexpr uint32_t k_Vcs_DisableAnalogPositionSetpoint = 0xA0064;
inline constexpr uint32_t k_Vcs_InitCyclicSyncTorqueMode = 0xA0071;
inline constexpr uint32_t k_Vcs_SetTargetTorque = 0xA0072;
inline constexpr uint32_t k_Vcs_GetTargetTorque = 0xA0073;
inline constexpr uint32_t k_Vcs_GetTorqueIs = 0xA0074;
inline constexpr uint32_t k_Vcs_FindHome = 0xA0081;
inline constexpr uint32_t k_Vcs_GetHomingParameter = 0xA0082;
inline constexpr uint32_t k_Vcs_SetHomingParameter = 0xA0083;
inline constexpr uint32_t k_Vcs_StopHoming = 0xA0084;
inline constexpr uint32_t k_Vcs_DefinePosition = 0xA0085;
inline constexpr uint32_t k_Vcs_GetHomingState = 0xA0086;
inline constexpr uint32_t k_Vcs_GetPositionProfile = 0xA0091;
inline constexpr uint32_t k_Vcs_GetTargetPosition = 0xA0092;
inline constexpr uint32_t k_Vcs_HaltPositionMovement = 0xA0093;
inline constexpr uint32_t k_Vcs_MoveToPosition = 0xA0094;
inline constexpr uint32_t k_Vcs_SetPositionProfile = 0xA0095;
inline constexpr uint32_t k_Vcs_EnablePositionWindow = 0xA0096;
inline constexpr uint32_t k_Vcs_DisablePositionWindow = 0xA0097;
inline constexpr uint32_t k_Vcs_GetTargetVelocity = 0xA00A1;
inline constexpr uint32_t k_Vcs_GetVelocityProfile = 0xA00A2;
inline constexpr uint32_t k_Vcs_HaltVelocityMovement = 0xA00A3;
inline constexpr uint32_t k_Vcs_MoveWithVelocity = 0xA00A4;
inline constexpr uint32_t k_Vcs_SetVelocityProfile = 0xA00A5;
inline constexpr uint32_t k_Vcs_EnableVelocityWindow = 0xA00A6;
inline constexpr uint32_t k_Vcs_DisableVelocityWindow = 0xA00A7;
inline constexpr uint32_t k_Vcs_SetIpmBufferParameter = 0xA00B1;
inline constexpr uint32_t k_Vcs_GetIpmBufferParameter = 0xA00B2;
inline constexpr uint32_t k_Vcs_ClearIpmBuffer = 0xA00B3;
inline constexpr uint32_t k_Vcs_GetFreeIpmBufferSize = 0xA00B4;
inline constexpr uint32_t k_Vcs_AddPvtValueToIpmBuffer = 0xA00B5;
inline constexpr uint32_t k_Vcs_StartIpmTrajectory = 0xA00B6;
inline constexpr uint32_t k_Vcs_StopIpmTrajectory = 0xA00B7;
inline constexpr uint32_t k_Vcs_GetIpmStatus = 0xA00B8;
inline constexpr uint32_t k_Vcs_SetMasterEncoderParameter = 0xA00C1;
inline constexpr uint32_t k_Vcs_GetMasterEncoderParameter = 0xA00C2;
inline constexpr uint32_t k_Vcs_SetStepDirectionParameter = 0xA00D1;
inline constexpr uint32_t k_Vcs_GetStepDirectionParameter = 0xA00D2;
inline constexpr uint32_t k_Vcs_DoTuning = 0xA00E1;

// Group 0xB: object access and parameter storage.
inline constexpr uint32_t k_Vcs_ParameterGetObject = 0xB0001;
inline constexpr uint32_t k_Vcs_ParameterSetObject = 0xB0002;
inline constexpr uint32_t k_Vcs_ParameterStore = 0xB0011;
inline constexpr uint32_t k_Vcs_ParameterRestore = 0xB0012;
inline constexpr uint32_t k_Vcs_ParameterRestoreFactory = 0xB0013;
inline constexpr uint32_t k_Vcs_StoreAll = 0xB0021;
inline constexpr uint32_t k_Vcs_RestoreAll = 0xB0022;

// Group 0xC: the programmable logic controller.
inline constexpr uint32_t k_Vcs_SetBootupBehavior = 0xC0001;
inline constexpr uint32_t k_Vcs_GetBootupBehavior = 0xC0002;
inline constexpr uint32_t k_Vcs_ColdstartPlc = 0xC0021;
inline constexpr uint32_t k_Vcs_WarmstartPlc = 0xC0022;
inline constexpr uint32_t k_Vcs_HotstartPlc = 0xC0023;
inline constexpr uint32_t k_Vcs_StopPlc = 0xC0024;
inline constexpr uint32_t k_Vcs_GetPlcStatus = 0xC0025;
inline constexpr uint32_t k_Vcs_ErasePlc = 0xC0026;
inline constexpr uint32_t k_Vcs_InitVariableTable = 0xC0030;
inline constexpr uint32_t k_Vcs_SetVariable = 0xC0031;
inline constexpr uint32_t k_Vcs_ScadaGetVariable = 0xC0032;
inline constexpr uint32_t k_Vcs_SetProcessInput = 0xC0040;
inline constexpr uint32_t k_Vcs_GetProcessOutput = 0xC0041;
inline constexpr uint32_t k_Vcs_SetProcessInputBit = 0xC0042;
inline constexpr uint32_t k_Vcs_GetProcessOutputBit = 0xC0043;
inline constexpr uint32_t k_Vcs_SetProcessInputImage = 0xC0050;
inline constexpr uint32_t k_Vcs_GetProcessOutputImage = 0xC0051;

// Group 0xD: identity reading and node configuration.
inline constexpr uint32_t k_Vcs_ScanningReadVendorId = 0xD0001;
inline constexpr uint32_t k_Vcs_ReadDeviceType = 0xD0002;
inline constexpr uint32_t k_Vcs_ReadDeviceName = 0xD0003;
inline constexpr uint32_t k_Vcs_ReadProductCode = 0xD0004;
inline constexpr uint32_t k_Vcs_ReadRevisionNumber = 0xD0005;
inline constexpr uint32_t k_Vcs_ReadSerialNumber = 0xD0006;
inline constexpr uint32_t k_Vcs_IsIdentifySupported = 0xD0031;
inline constexpr uint32_t k_Vcs_StartIdentify = 0xD0032;
inline constexpr uint32_t k_Vcs_StopIdentify = 0xD0033;
inline constexpr uint32_t k_Vcs_ReadNodeId = 0xD0011;
inline constexpr uint32_t k_Vcs_WriteNodeId = 0xD0012;
inline constexpr uint32_t k_Vcs_ReadStationId = 0xD0013;
inline constexpr uint32_t k_Vcs_WriteStationId = 0xD0014;
inline constexpr uint32_t k_Vcs_ReadTransferRate = 0xD0021;
inline constexpr uint32_t k_Vcs_WriteTransferRate = 0xD0022;
inline constexpr uint32_t k_Vcs_ScanningStore = 0xD0023;
inline constexpr uint32_t k_Vcs_ScanningResetDevice = 0xD0024;
inline constexpr uint32_t k_Vcs_ScanningWaitForReboot = 0xD0025;

// Group 0xE: the device state machine.
inline constexpr uint32_t k_Vcs_GetFaultState = 0xE0001;
inline constexpr uint32_t k_Vcs_ClearFault = 0xE0002;
inline constexpr uint32_t k_Vcs_GetDisableState = 0xE0003;
inline constexpr uint32_t k_Vcs_SetDisableState = 0xE0004;
inline constexpr uint32_t k_Vcs_GetEnableState = 0xE0005;
inline constexpr uint32_t k_Vcs_SetEnableState = 0xE0006;
inline constexpr uint32_t k_Vcs_GetQuickStopState = 0xE0007;
inline constexpr uint32_t k_Vcs_SetQuickStopState = 0xE0008;
inline constexpr uint32_t k_Vcs_GetStoppingState = 0xE0011;
inline constexpr uint32_t k_Vcs_SetStoppingState = 0xE0012;

// Group 0xF: gateway settings.
inline constexpr uint32_t k_Vcs_GetGatewaySetting = 0xF0001;
inline constexpr uint32_t k_Vcs_SetGatewaySetting = 0xF0002;

}  // namespace arvo
