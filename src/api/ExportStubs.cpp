// src/api/ExportStubs.cpp
//
// Every export that no family implements yet: it answers "Function not supported" so that a
// host can load the library, resolve every name and get a clear code back. Each family below
// is one block; when a family is implemented, its block goes and its own source takes over.

#include "ArvoCmd.h"

namespace {

template <typename Result>
Result ReportNotSupported(unsigned int* pErrorCode)
{
    if (pErrorCode != nullptr) {
        *pErrorCode = ARVO_E_FUNCTION_NOT_SUPPORTED;
    }
    return Result{};
}

}  // namespace

// One export that fails with "Function not supported": 0, or no key handle for the open calls.
#define ARVO_UNSUPPORTED(result, name, parameters) \
    result name parameters { return ReportNotSupported<result>(pErrorCode); }

// The same for an export without an error-code argument.
#define ARVO_UNSUPPORTED_WITHOUT_CODE(result, name, parameters) \
    result name parameters { return result{}; }

// Communication search
ARVO_UNSUPPORTED(ArvoBool, VCS_FindDeviceCommunicationSettings, (ArvoHandle*, char*, char*, char*, char*, uint16_t, uint32_t*, uint32_t*, uint16_t*, int, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_FindSubDeviceCommunicationSettings, (ArvoHandle, ArvoHandle*, char*, char*, uint16_t, uint32_t*, uint16_t*, int, unsigned int* pErrorCode))

// Object dictionary
ARVO_UNSUPPORTED(ArvoBool, VCS_GetObject, (ArvoHandle, uint16_t, uint16_t, uint8_t, void*, uint32_t, uint32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetObject, (ArvoHandle, uint16_t, uint16_t, uint8_t, const void*, uint32_t, uint32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_Restore, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_Store, (ArvoHandle, uint16_t, unsigned int* pErrorCode))

// Parameter export/import, firmware update, dialogs
ARVO_UNSUPPORTED(ArvoBool, VCS_ImportParameter, (ArvoHandle, uint16_t, const char*, ArvoBool, ArvoBool, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ExportParameter, (ArvoHandle, uint16_t, const char*, const char*, const char*, const char*, ArvoBool, ArvoBool, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_UpdateFirmware, (ArvoHandle, uint16_t, const char*, ArvoBool, ArvoBool, ArvoBool, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoHandle, VCS_OpenDeviceDlg, (unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoHandle, VCS_OpenSubDeviceDlg, (ArvoHandle, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ShowChannelDataDlg, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ExportChannelDataToFile, (ArvoHandle, uint16_t, const char*, unsigned int* pErrorCode))

// Operation mode
ARVO_UNSUPPORTED(ArvoBool, VCS_SetOperationMode, (ArvoHandle, uint16_t, int8_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetOperationMode, (ArvoHandle, uint16_t, int8_t*, unsigned int* pErrorCode))

// State machine and errors
ARVO_UNSUPPORTED(ArvoBool, VCS_ResetDevice, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetState, (ArvoHandle, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetEnableState, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetDisableState, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetQuickStopState, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ClearFault, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetState, (ArvoHandle, uint16_t, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetEnableState, (ArvoHandle, uint16_t, ArvoBool*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetDisableState, (ArvoHandle, uint16_t, ArvoBool*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetQuickStopState, (ArvoHandle, uint16_t, ArvoBool*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetFaultState, (ArvoHandle, uint16_t, ArvoBool*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetNbOfDeviceError, (ArvoHandle, uint16_t, uint8_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetDeviceErrorCode, (ArvoHandle, uint16_t, uint8_t, uint32_t*, unsigned int* pErrorCode))

// Motion information
ARVO_UNSUPPORTED(ArvoBool, VCS_GetMovementState, (ArvoHandle, uint16_t, ArvoBool*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetPositionIs, (ArvoHandle, uint16_t, int32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetVelocityIs, (ArvoHandle, uint16_t, int32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetVelocityIsAveraged, (ArvoHandle, uint16_t, int32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetCurrentIs, (ArvoHandle, uint16_t, int16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetCurrentIsAveraged, (ArvoHandle, uint16_t, int16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_WaitForTargetReached, (ArvoHandle, uint16_t, uint32_t, unsigned int* pErrorCode))

// Profile position mode
ARVO_UNSUPPORTED(ArvoBool, VCS_ActivateProfilePositionMode, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetPositionProfile, (ArvoHandle, uint16_t, uint32_t, uint32_t, uint32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetPositionProfile, (ArvoHandle, uint16_t, uint32_t*, uint32_t*, uint32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_MoveToPosition, (ArvoHandle, uint16_t, int32_t, ArvoBool, ArvoBool, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetTargetPosition, (ArvoHandle, uint16_t, int32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_HaltPositionMovement, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_EnablePositionWindow, (ArvoHandle, uint16_t, uint32_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_DisablePositionWindow, (ArvoHandle, uint16_t, unsigned int* pErrorCode))

// Profile velocity mode
ARVO_UNSUPPORTED(ArvoBool, VCS_ActivateProfileVelocityMode, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetVelocityProfile, (ArvoHandle, uint16_t, uint32_t, uint32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetVelocityProfile, (ArvoHandle, uint16_t, uint32_t*, uint32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_MoveWithVelocity, (ArvoHandle, uint16_t, int32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetTargetVelocity, (ArvoHandle, uint16_t, int32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_HaltVelocityMovement, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_EnableVelocityWindow, (ArvoHandle, uint16_t, uint32_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_DisableVelocityWindow, (ArvoHandle, uint16_t, unsigned int* pErrorCode))

// Homing mode
ARVO_UNSUPPORTED(ArvoBool, VCS_ActivateHomingMode, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetHomingParameter, (ArvoHandle, uint16_t, uint32_t, uint32_t, uint32_t, int32_t, uint16_t, int32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetHomingParameter, (ArvoHandle, uint16_t, uint32_t*, uint32_t*, uint32_t*, int32_t*, uint16_t*, int32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_FindHome, (ArvoHandle, uint16_t, int8_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_StopHoming, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_DefinePosition, (ArvoHandle, uint16_t, int32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_WaitForHomingAttained, (ArvoHandle, uint16_t, uint32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetHomingState, (ArvoHandle, uint16_t, ArvoBool*, ArvoBool*, unsigned int* pErrorCode))

// Interpolated position mode
ARVO_UNSUPPORTED(ArvoBool, VCS_ActivateInterpolatedPositionMode, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetIpmBufferParameter, (ArvoHandle, uint16_t, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetIpmBufferParameter, (ArvoHandle, uint16_t, uint16_t*, uint16_t*, uint32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ClearIpmBuffer, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetFreeIpmBufferSize, (ArvoHandle, uint16_t, uint32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_AddPvtValueToIpmBuffer, (ArvoHandle, uint16_t, uint32_t, uint32_t, uint8_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_StartIpmTrajectory, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_StopIpmTrajectory, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetIpmStatus, (ArvoHandle, uint16_t, ArvoBool*, ArvoBool*, ArvoBool*, ArvoBool*, ArvoBool*, ArvoBool*, ArvoBool*, ArvoBool*, ArvoBool*, unsigned int* pErrorCode))

// Position mode
ARVO_UNSUPPORTED(ArvoBool, VCS_ActivatePositionMode, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetPositionMust, (ArvoHandle, uint16_t, int32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetPositionMust, (ArvoHandle, uint16_t, int32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ActivateAnalogPositionSetpoint, (ArvoHandle, uint16_t, uint16_t, float, int32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_DeactivateAnalogPositionSetpoint, (ArvoHandle, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_EnableAnalogPositionSetpoint, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_DisableAnalogPositionSetpoint, (ArvoHandle, uint16_t, unsigned int* pErrorCode))

// Velocity mode
ARVO_UNSUPPORTED(ArvoBool, VCS_ActivateVelocityMode, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetVelocityMust, (ArvoHandle, uint16_t, int32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetVelocityMust, (ArvoHandle, uint16_t, int32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ActivateAnalogVelocitySetpoint, (ArvoHandle, uint16_t, uint16_t, float, int32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_DeactivateAnalogVelocitySetpoint, (ArvoHandle, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_EnableAnalogVelocitySetpoint, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_DisableAnalogVelocitySetpoint, (ArvoHandle, uint16_t, unsigned int* pErrorCode))

// Current mode
ARVO_UNSUPPORTED(ArvoBool, VCS_ActivateCurrentMode, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetCurrentMust, (ArvoHandle, uint16_t, int16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetCurrentMust, (ArvoHandle, uint16_t, int16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ActivateAnalogCurrentSetpoint, (ArvoHandle, uint16_t, uint16_t, float, int16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_DeactivateAnalogCurrentSetpoint, (ArvoHandle, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_EnableAnalogCurrentSetpoint, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_DisableAnalogCurrentSetpoint, (ArvoHandle, uint16_t, unsigned int* pErrorCode))

// Master encoder and step/direction modes
ARVO_UNSUPPORTED(ArvoBool, VCS_ActivateMasterEncoderMode, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetMasterEncoderParameter, (ArvoHandle, uint16_t, uint16_t, uint16_t, uint8_t, uint32_t, uint32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetMasterEncoderParameter, (ArvoHandle, uint16_t, uint16_t*, uint16_t*, uint8_t*, uint32_t*, uint32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ActivateStepDirectionMode, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetStepDirectionParameter, (ArvoHandle, uint16_t, uint16_t, uint16_t, uint8_t, uint32_t, uint32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetStepDirectionParameter, (ArvoHandle, uint16_t, uint16_t*, uint16_t*, uint8_t*, uint32_t*, uint32_t*, unsigned int* pErrorCode))

// Motor, sensor and velocity-unit configuration
ARVO_UNSUPPORTED(ArvoBool, VCS_SetMotorType, (ArvoHandle, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetDcMotorParameter, (ArvoHandle, uint16_t, uint16_t, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetEcMotorParameter, (ArvoHandle, uint16_t, uint16_t, uint16_t, uint16_t, uint8_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetMotorType, (ArvoHandle, uint16_t, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetDcMotorParameter, (ArvoHandle, uint16_t, uint16_t*, uint16_t*, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetEcMotorParameter, (ArvoHandle, uint16_t, uint16_t*, uint16_t*, uint16_t*, uint8_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetSensorType, (ArvoHandle, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetIncEncoderParameter, (ArvoHandle, uint16_t, uint32_t, ArvoBool, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetHallSensorParameter, (ArvoHandle, uint16_t, ArvoBool, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetSsiAbsEncoderParameter, (ArvoHandle, uint16_t, uint16_t, uint16_t, uint16_t, ArvoBool, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetSsiAbsEncoderParameterEx, (ArvoHandle, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t, ArvoBool, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetSensorType, (ArvoHandle, uint16_t, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetIncEncoderParameter, (ArvoHandle, uint16_t, uint32_t*, ArvoBool*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetHallSensorParameter, (ArvoHandle, uint16_t, ArvoBool*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetSsiAbsEncoderParameter, (ArvoHandle, uint16_t, uint16_t*, uint16_t*, uint16_t*, ArvoBool*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetSsiAbsEncoderParameterEx, (ArvoHandle, uint16_t, uint16_t*, uint16_t*, uint16_t*, uint16_t*, ArvoBool*, uint16_t*, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetVelocityUnits, (ArvoHandle, uint16_t, uint8_t, int8_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetVelocityUnits, (ArvoHandle, uint16_t, uint8_t*, uint8_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetMotorParameter, (ArvoHandle, uint16_t, uint16_t, uint16_t, uint16_t, uint8_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetEncoderParameter, (ArvoHandle, uint16_t, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetMotorParameter, (ArvoHandle, uint16_t, uint16_t*, uint16_t*, uint16_t*, uint8_t*, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetEncoderParameter, (ArvoHandle, uint16_t, uint16_t*, uint16_t*, unsigned int* pErrorCode))

// Limits, controller gains and regulators
ARVO_UNSUPPORTED(ArvoBool, VCS_SetMaxFollowingError, (ArvoHandle, uint16_t, uint32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetMaxFollowingError, (ArvoHandle, uint16_t, uint32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetMaxProfileVelocity, (ArvoHandle, uint16_t, uint32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetMaxProfileVelocity, (ArvoHandle, uint16_t, uint32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetMaxAcceleration, (ArvoHandle, uint16_t, uint32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetMaxAcceleration, (ArvoHandle, uint16_t, uint32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetControllerGain, (ArvoHandle, uint16_t, uint16_t, uint16_t, uint64_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetControllerGain, (ArvoHandle, uint16_t, uint16_t, uint16_t, uint64_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetPositionRegulatorGain, (ArvoHandle, uint16_t, uint16_t, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetPositionRegulatorFeedForward, (ArvoHandle, uint16_t, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetPositionRegulatorGain, (ArvoHandle, uint16_t, uint16_t*, uint16_t*, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetPositionRegulatorFeedForward, (ArvoHandle, uint16_t, uint16_t*, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetVelocityRegulatorGain, (ArvoHandle, uint16_t, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetVelocityRegulatorFeedForward, (ArvoHandle, uint16_t, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetVelocityRegulatorGain, (ArvoHandle, uint16_t, uint16_t*, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetVelocityRegulatorFeedForward, (ArvoHandle, uint16_t, uint16_t*, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetCurrentRegulatorGain, (ArvoHandle, uint16_t, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetCurrentRegulatorGain, (ArvoHandle, uint16_t, uint16_t*, uint16_t*, unsigned int* pErrorCode))

// Inputs and outputs
ARVO_UNSUPPORTED(ArvoBool, VCS_DigitalInputConfiguration, (ArvoHandle, uint16_t, uint16_t, uint16_t, ArvoBool, ArvoBool, ArvoBool, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_DigitalOutputConfiguration, (ArvoHandle, uint16_t, uint16_t, uint16_t, ArvoBool, ArvoBool, ArvoBool, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_AnalogInputConfiguration, (ArvoHandle, uint16_t, uint16_t, uint16_t, ArvoBool, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_AnalogOutputConfiguration, (ArvoHandle, uint16_t, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetAllDigitalInputs, (ArvoHandle, uint16_t, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetAllDigitalOutputs, (ArvoHandle, uint16_t, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetAllDigitalOutputs, (ArvoHandle, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetAnalogInput, (ArvoHandle, uint16_t, uint16_t, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetAnalogInputVoltage, (ArvoHandle, uint16_t, uint16_t, int32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetAnalogInputState, (ArvoHandle, uint16_t, uint16_t, int32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetAnalogOutput, (ArvoHandle, uint16_t, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetAnalogOutputVoltage, (ArvoHandle, uint16_t, uint16_t, int32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetAnalogOutputState, (ArvoHandle, uint16_t, uint16_t, int32_t, unsigned int* pErrorCode))

// Position compare
ARVO_UNSUPPORTED(ArvoBool, VCS_SetPositionCompareParameter, (ArvoHandle, uint16_t, uint8_t, uint8_t, uint8_t, uint16_t, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetPositionCompareParameter, (ArvoHandle, uint16_t, uint8_t*, uint8_t*, uint8_t*, uint16_t*, uint16_t*, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ActivatePositionCompare, (ArvoHandle, uint16_t, uint16_t, ArvoBool, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_DeactivatePositionCompare, (ArvoHandle, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_EnablePositionCompare, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_DisablePositionCompare, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SetPositionCompareReferencePosition, (ArvoHandle, uint16_t, int32_t, unsigned int* pErrorCode))

// Position marker
ARVO_UNSUPPORTED(ArvoBool, VCS_SetPositionMarkerParameter, (ArvoHandle, uint16_t, uint8_t, uint8_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetPositionMarkerParameter, (ArvoHandle, uint16_t, uint8_t*, uint8_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ActivatePositionMarker, (ArvoHandle, uint16_t, uint16_t, ArvoBool, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_DeactivatePositionMarker, (ArvoHandle, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ReadPositionMarkerCounter, (ArvoHandle, uint16_t, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ReadPositionMarkerCapturedPosition, (ArvoHandle, uint16_t, uint16_t, int32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ResetPositionMarkerCounter, (ArvoHandle, uint16_t, unsigned int* pErrorCode))

// Data recorder
ARVO_UNSUPPORTED(ArvoBool, VCS_SetRecorderParameter, (ArvoHandle, uint16_t, uint16_t, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_GetRecorderParameter, (ArvoHandle, uint16_t, uint16_t*, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_EnableTrigger, (ArvoHandle, uint16_t, uint8_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_DisableAllTriggers, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ActivateChannel, (ArvoHandle, uint16_t, uint8_t, uint16_t, uint8_t, uint8_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_DeactivateAllChannels, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_StartRecorder, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_StopRecorder, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ForceTrigger, (ArvoHandle, uint16_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_IsRecorderRunning, (ArvoHandle, uint16_t, ArvoBool*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_IsRecorderTriggered, (ArvoHandle, uint16_t, ArvoBool*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ReadChannelVectorSize, (ArvoHandle, uint16_t, uint32_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ReadChannelDataVector, (ArvoHandle, uint16_t, uint8_t, void*, uint32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ReadDataBuffer, (ArvoHandle, uint16_t, void*, uint32_t, uint32_t*, uint16_t*, uint16_t*, uint16_t*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ExtractChannelDataVector, (ArvoHandle, uint16_t, uint8_t, const void*, uint32_t, void*, uint32_t, uint16_t, uint16_t, uint16_t, unsigned int* pErrorCode))

// CAN frames and NMT
ARVO_UNSUPPORTED(ArvoBool, VCS_SendCANFrame, (ArvoHandle, uint16_t, uint16_t, const void*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_ReadCANFrame, (ArvoHandle, uint16_t, uint16_t, void*, uint32_t, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_RequestCANFrame, (ArvoHandle, uint16_t, uint16_t, void*, unsigned int* pErrorCode))
ARVO_UNSUPPORTED(ArvoBool, VCS_SendNMTService, (ArvoHandle, uint16_t, uint16_t, unsigned int* pErrorCode))
