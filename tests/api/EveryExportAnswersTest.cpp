// tests/api/EveryExportAnswersTest.cpp
//
// Every export of the public header answers with a code of its own: called with harmless
// arguments on an open ARVO4 (simulated on a pseudo-terminal) and on an unknown key handle, none
// answers "Function not supported".

#include "support/ScopedEnvironment.h"
#include "support/SimulatedArvo4.h"

#include "ArvoCmd.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// Runs a table of export calls against a simulated drive and collects the names of those that
// answer "Function not supported". Each table row wraps one export in a lambda with a common
// signature, so a single loop can call them all with a handle and a place for the error code. The
// rows with a key handle run first on a handle that is not open, where no such answer is accepted.
// The whole table then runs on the open handle, where the collected names must equal the list of
// excused exports. Row order matters, because the last rows close the device that the earlier ones
// need.
constexpr uint16_t k_Node = 1;
// Start value of the error code before a call. It has to differ from
// ARVO_E_FUNCTION_NOT_SUPPORTED, or an export that leaves the code alone, such as the
// VCS_GetErrorInfo row that is not given the pointer at all, would be collected by mistake.
constexpr unsigned int k_EveryExportUntouched = 0x5A5A5A5A;

// Room for whatever an out-argument receives; every size argument is 0.
template <typename Value>
Value* Out()
{
    // The buffer is static inside a template, so there is one per Value type, shared by all calls
    // that ask for that type. It starts zeroed and is not cleared between calls: a row that passes
    // it as input, such as VCS_SetObject with Out<void>(), reads whatever an earlier Out<void>()
    // row left there. The alignment of 8 covers the widest type used in the table, uint64_t.
    alignas(8) static unsigned char room[4096];
    // Two out-arguments of the same type in one call get the same address: both Out<uint32_t>() of
    // VCS_GetProtocolStackSettings point at the same bytes, and the later write wins. That does no
    // harm while only the error code is looked at, but a test that wants to check the returned
    // values needs variables of its own.
    return reinterpret_cast<Value*>(room);
}

// Gives the searches a pointer to a handle, where the other keyed exports take the handle by
// value. The static variable keeps the pointer valid after the return, and each call overwrites
// it, so a pointer from an earlier row shows the newest handle. Two different handles in one call
// would therefore need two variables.
ArvoHandle* HandleIn(ArvoHandle handle)
{
    static ArvoHandle kept;
    kept = handle;
    return &kept;
}

// One row of the call table. The name comes from the same macro argument as the call itself, so
// the two cannot drift apart, and it is a string literal that needs no owner. It is also the key
// that is compared with the excused list.
struct SExportCall {
    const char* name;
    bool keyed;  // takes a key handle; the others run once, on the open pass
    // Both kinds of row share this signature so that the loop need not tell them apart; a row
    // without a key handle ignores the first argument. The second one points to the error code the
    // loop inspects afterwards. The return value of the export is dropped inside the lambda.
    std::function<void(ArvoHandle, unsigned int*)> call;
};

// The row arguments are pasted into the lambda body, so h and c in the table are the lambda's own
// parameters and must keep these names. They are evaluated when the row is called, not when the
// table is built: HandleIn(h) therefore stores the handle of the current pass. Nothing is
// captured, as k_Node is a constant at namespace scope.
#define KEYED(name, ...) SExportCall{#name, true, [](ArvoHandle h, unsigned int* c) { (void)ARVO_EXPORT(name)(__VA_ARGS__); }}
// The handle parameter has no name here, so a row that mentions h by mistake does not compile. The
// (void)c keeps the compiler quiet about an unused parameter in the VCS_GetErrorInfo row, which
// has no use for c.
#define UNKEYED(name, ...) \
    SExportCall{#name, false, [](ArvoHandle, unsigned int* c) { (void)c, (void)ARVO_EXPORT(name)(__VA_ARGS__); }}

// clang-format off
const std::vector<SExportCall>& Calls()
{
    // The rows run from top to bottom on one and the same device, so each one meets the state the
    // earlier ones left behind. A new row belongs above the closing calls at the end; below them
    // it would meet a closed device and no longer show how the export answers on an open one. A
    // new row also changes the count the test expects, and if the ARVO4 has no support for the
    // export, its name goes into the excused list as well.
    static const std::vector<SExportCall> calls = {
        UNKEYED(VCS_OpenDevice, "", "", "", "", c),
        KEYED(VCS_OpenSubDevice, h, "", "", c),
        UNKEYED(VCS_GetKeyHandle, "", "", "", "", Out<ArvoHandle>(), c),
        KEYED(VCS_SetProtocolStackSettings, h, 115200, 500, c),
        KEYED(VCS_GetProtocolStackSettings, h, Out<uint32_t>(), Out<uint32_t>(), c),
        KEYED(VCS_SetGatewaySettings, h, 0, c),
        KEYED(VCS_GetGatewaySettings, h, Out<uint32_t>(), c),
        KEYED(VCS_GetDeviceName, h, Out<char>(), 0, c),
        KEYED(VCS_GetProtocolStackName, h, Out<char>(), 0, c),
        KEYED(VCS_GetInterfaceName, h, Out<char>(), 0, c),
        KEYED(VCS_GetPortName, h, Out<char>(), 0, c),
        UNKEYED(VCS_GetDeviceNameSelection, 0, Out<char>(), 0, Out<ArvoBool>(), c),
        UNKEYED(VCS_GetProtocolStackNameSelection, "", 0, Out<char>(), 0, Out<ArvoBool>(), c),
        UNKEYED(VCS_GetInterfaceNameSelection, "", "", 0, Out<char>(), 0, Out<ArvoBool>(), c),
        UNKEYED(VCS_GetPortNameSelection, "", "", "", 0, Out<char>(), 0, Out<ArvoBool>(), c),
        UNKEYED(VCS_GetBaudrateSelection, "", "", "", "", 0, Out<uint32_t>(), Out<ArvoBool>(), c),
        UNKEYED(VCS_ResetPortNameSelection, "", "", "", c),
        UNKEYED(VCS_GetDriverInfo, Out<char>(), 0, Out<char>(), 0, c),
        KEYED(VCS_GetVersion, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), Out<uint16_t>(), Out<uint16_t>(), c),
        UNKEYED(VCS_GetErrorInfo, 0, Out<char>(), 0),  // answers with a text: it has no error code
        // The searches are refused before they search (no node id out-argument): they have tests of their own.
        KEYED(VCS_FindDeviceCommunicationSettings, HandleIn(h), Out<char>(), Out<char>(), Out<char>(), Out<char>(), 0,
              Out<uint32_t>(), Out<uint32_t>(), nullptr, 0, c),
        KEYED(VCS_FindSubDeviceCommunicationSettings, h, HandleIn(h), Out<char>(), Out<char>(), 0, Out<uint32_t>(), nullptr, 0,
              c),
        KEYED(VCS_GetObject, h, k_Node, 0, 0, Out<void>(), 0, Out<uint32_t>(), c),
        KEYED(VCS_SetObject, h, k_Node, 0, 0, Out<void>(), 0, Out<uint32_t>(), c),
        KEYED(VCS_Restore, h, k_Node, c),
        KEYED(VCS_Store, h, k_Node, c),
        KEYED(VCS_ImportParameter, h, k_Node, "", 0, 0, c),
        KEYED(VCS_ExportParameter, h, k_Node, "", "", "", "", 0, 0, c),
        KEYED(VCS_UpdateFirmware, h, k_Node, "", 0, 0, 0, c),
        UNKEYED(VCS_OpenDeviceDlg, c),
        KEYED(VCS_OpenSubDeviceDlg, h, c),
        KEYED(VCS_ShowChannelDataDlg, h, k_Node, c),
        KEYED(VCS_ExportChannelDataToFile, h, k_Node, "", c),
        KEYED(VCS_SetOperationMode, h, k_Node, 0, c),
        KEYED(VCS_GetOperationMode, h, k_Node, Out<int8_t>(), c),
        KEYED(VCS_ResetDevice, h, k_Node, c),
        KEYED(VCS_SetState, h, k_Node, 0, c),
        KEYED(VCS_SetEnableState, h, k_Node, c),
        KEYED(VCS_SetDisableState, h, k_Node, c),
        KEYED(VCS_SetQuickStopState, h, k_Node, c),
        KEYED(VCS_ClearFault, h, k_Node, c),
        KEYED(VCS_GetState, h, k_Node, Out<uint16_t>(), c),
        KEYED(VCS_GetEnableState, h, k_Node, Out<ArvoBool>(), c),
        KEYED(VCS_GetDisableState, h, k_Node, Out<ArvoBool>(), c),
        KEYED(VCS_GetQuickStopState, h, k_Node, Out<ArvoBool>(), c),
        KEYED(VCS_GetFaultState, h, k_Node, Out<ArvoBool>(), c),
        KEYED(VCS_GetNbOfDeviceError, h, k_Node, Out<uint8_t>(), c),
        KEYED(VCS_GetDeviceErrorCode, h, k_Node, 0, Out<uint32_t>(), c),
        KEYED(VCS_GetMovementState, h, k_Node, Out<ArvoBool>(), c),
        KEYED(VCS_GetPositionIs, h, k_Node, Out<int32_t>(), c),
        KEYED(VCS_GetVelocityIs, h, k_Node, Out<int32_t>(), c),
        KEYED(VCS_GetVelocityIsAveraged, h, k_Node, Out<int32_t>(), c),
        KEYED(VCS_GetCurrentIs, h, k_Node, Out<int16_t>(), c),
        KEYED(VCS_GetCurrentIsAveraged, h, k_Node, Out<int16_t>(), c),
        KEYED(VCS_WaitForTargetReached, h, k_Node, 1, c),
        KEYED(VCS_ActivateProfilePositionMode, h, k_Node, c),
        KEYED(VCS_SetPositionProfile, h, k_Node, 0, 0, 0, c),
        KEYED(VCS_GetPositionProfile, h, k_Node, Out<uint32_t>(), Out<uint32_t>(), Out<uint32_t>(), c),
        KEYED(VCS_MoveToPosition, h, k_Node, 0, 0, 0, c),
        KEYED(VCS_GetTargetPosition, h, k_Node, Out<int32_t>(), c),
        KEYED(VCS_HaltPositionMovement, h, k_Node, c),
        KEYED(VCS_EnablePositionWindow, h, k_Node, 0, 0, c),
        KEYED(VCS_DisablePositionWindow, h, k_Node, c),
        KEYED(VCS_ActivateProfileVelocityMode, h, k_Node, c),
        KEYED(VCS_SetVelocityProfile, h, k_Node, 0, 0, c),
        KEYED(VCS_GetVelocityProfile, h, k_Node, Out<uint32_t>(), Out<uint32_t>(), c),
        KEYED(VCS_MoveWithVelocity, h, k_Node, 0, c),
        KEYED(VCS_GetTargetVelocity, h, k_Node, Out<int32_t>(), c),
        KEYED(VCS_HaltVelocityMovement, h, k_Node, c),
        KEYED(VCS_EnableVelocityWindow, h, k_Node, 0, 0, c),
        KEYED(VCS_DisableVelocityWindow, h, k_Node, c),
        KEYED(VCS_ActivateHomingMode, h, k_Node, c),
        KEYED(VCS_SetHomingParameter, h, k_Node, 0, 0, 0, 0, 0, 0, c),
        KEYED(VCS_GetHomingParameter, h, k_Node, Out<uint32_t>(), Out<uint32_t>(), Out<uint32_t>(), Out<int32_t>(), Out<uint16_t>(), Out<int32_t>(), c),
        KEYED(VCS_FindHome, h, k_Node, 0, c),
        KEYED(VCS_StopHoming, h, k_Node, c),
        KEYED(VCS_DefinePosition, h, k_Node, 0, c),
        KEYED(VCS_WaitForHomingAttained, h, k_Node, 1, c),
        KEYED(VCS_GetHomingState, h, k_Node, Out<ArvoBool>(), Out<ArvoBool>(), c),
        KEYED(VCS_ActivateInterpolatedPositionMode, h, k_Node, c),
        KEYED(VCS_SetIpmBufferParameter, h, k_Node, 0, 0, c),
        KEYED(VCS_GetIpmBufferParameter, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), Out<uint32_t>(), c),
        KEYED(VCS_ClearIpmBuffer, h, k_Node, c),
        KEYED(VCS_GetFreeIpmBufferSize, h, k_Node, Out<uint32_t>(), c),
        KEYED(VCS_AddPvtValueToIpmBuffer, h, k_Node, 0, 0, 0, c),
        KEYED(VCS_StartIpmTrajectory, h, k_Node, c),
        KEYED(VCS_StopIpmTrajectory, h, k_Node, c),
        KEYED(VCS_GetIpmStatus, h, k_Node, Out<ArvoBool>(), Out<ArvoBool>(), Out<ArvoBool>(), Out<ArvoBool>(), Out<ArvoBool>(), Out<ArvoBool>(), Out<ArvoBool>(), Out<ArvoBool>(), Out<ArvoBool>(), c),
        KEYED(VCS_ActivatePositionMode, h, k_Node, c),
        KEYED(VCS_SetPositionMust, h, k_Node, 0, c),
        KEYED(VCS_GetPositionMust, h, k_Node, Out<int32_t>(), c),
        KEYED(VCS_ActivateAnalogPositionSetpoint, h, k_Node, 0, 0, 0, c),
        KEYED(VCS_DeactivateAnalogPositionSetpoint, h, k_Node, 0, c),
        KEYED(VCS_EnableAnalogPositionSetpoint, h, k_Node, c),
        KEYED(VCS_DisableAnalogPositionSetpoint, h, k_Node, c),
        KEYED(VCS_ActivateVelocityMode, h, k_Node, c),
        KEYED(VCS_SetVelocityMust, h, k_Node, 0, c),
        KEYED(VCS_GetVelocityMust, h, k_Node, Out<int32_t>(), c),
        KEYED(VCS_ActivateAnalogVelocitySetpoint, h, k_Node, 0, 0, 0, c),
        KEYED(VCS_DeactivateAnalogVelocitySetpoint, h, k_Node, 0, c),
        KEYED(VCS_EnableAnalogVelocitySetpoint, h, k_Node, c),
        KEYED(VCS_DisableAnalogVelocitySetpoint, h, k_Node, c),
        KEYED(VCS_ActivateCurrentMode, h, k_Node, c),
        KEYED(VCS_SetCurrentMust, h, k_Node, 0, c),
        KEYED(VCS_GetCurrentMust, h, k_Node, Out<int16_t>(), c),
        KEYED(VCS_ActivateAnalogCurrentSetpoint, h, k_Node, 0, 0, 0, c),
        KEYED(VCS_DeactivateAnalogCurrentSetpoint, h, k_Node, 0, c),
        KEYED(VCS_EnableAnalogCurrentSetpoint, h, k_Node, c),
        KEYED(VCS_DisableAnalogCurrentSetpoint, h, k_Node, c),
        KEYED(VCS_ActivateMasterEncoderMode, h, k_Node, c),
        KEYED(VCS_SetMasterEncoderParameter, h, k_Node, 0, 0, 0, 0, 0, c),
        KEYED(VCS_GetMasterEncoderParameter, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), Out<uint8_t>(), Out<uint32_t>(), Out<uint32_t>(), c),
        KEYED(VCS_ActivateStepDirectionMode, h, k_Node, c),
        KEYED(VCS_SetStepDirectionParameter, h, k_Node, 0, 0, 0, 0, 0, c),
        KEYED(VCS_GetStepDirectionParameter, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), Out<uint8_t>(), Out<uint32_t>(), Out<uint32_t>(), c),
        KEYED(VCS_SetMotorType, h, k_Node, 0, c),
        KEYED(VCS_SetDcMotorParameter, h, k_Node, 0, 0, 0, c),
        KEYED(VCS_SetEcMotorParameter, h, k_Node, 0, 0, 0, 0, c),
        KEYED(VCS_GetMotorType, h, k_Node, Out<uint16_t>(), c),
        KEYED(VCS_GetDcMotorParameter, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), Out<uint16_t>(), c),
        KEYED(VCS_GetEcMotorParameter, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), Out<uint16_t>(), Out<uint8_t>(), c),
        KEYED(VCS_SetSensorType, h, k_Node, 0, c),
        KEYED(VCS_SetIncEncoderParameter, h, k_Node, 0, 0, c),
        KEYED(VCS_SetHallSensorParameter, h, k_Node, 0, c),
        KEYED(VCS_SetSsiAbsEncoderParameter, h, k_Node, 0, 0, 0, 0, c),
        KEYED(VCS_SetSsiAbsEncoderParameterEx, h, k_Node, 0, 0, 0, 0, 0, 1, 0, c),
        KEYED(VCS_GetSensorType, h, k_Node, Out<uint16_t>(), c),
        KEYED(VCS_GetIncEncoderParameter, h, k_Node, Out<uint32_t>(), Out<ArvoBool>(), c),
        KEYED(VCS_GetHallSensorParameter, h, k_Node, Out<ArvoBool>(), c),
        KEYED(VCS_GetSsiAbsEncoderParameter, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), Out<uint16_t>(), Out<ArvoBool>(), c),
        KEYED(VCS_GetSsiAbsEncoderParameterEx, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), Out<uint16_t>(), Out<uint16_t>(), Out<ArvoBool>(), Out<uint16_t>(), Out<uint16_t>(), c),
        KEYED(VCS_SetVelocityUnits, h, k_Node, 0, 0, c),
        KEYED(VCS_GetVelocityUnits, h, k_Node, Out<uint8_t>(), Out<uint8_t>(), c),
        KEYED(VCS_SetMotorParameter, h, k_Node, 0, 0, 0, 0, 0, c),
        KEYED(VCS_SetEncoderParameter, h, k_Node, 0, 0, c),
        KEYED(VCS_GetMotorParameter, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), Out<uint16_t>(), Out<uint8_t>(), Out<uint16_t>(), c),
        KEYED(VCS_GetEncoderParameter, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), c),
        KEYED(VCS_SetMaxFollowingError, h, k_Node, 0, c),
        KEYED(VCS_GetMaxFollowingError, h, k_Node, Out<uint32_t>(), c),
        KEYED(VCS_SetMaxProfileVelocity, h, k_Node, 0, c),
        KEYED(VCS_GetMaxProfileVelocity, h, k_Node, Out<uint32_t>(), c),
        KEYED(VCS_SetMaxAcceleration, h, k_Node, 0, c),
        KEYED(VCS_GetMaxAcceleration, h, k_Node, Out<uint32_t>(), c),
        KEYED(VCS_SetControllerGain, h, k_Node, 0, 0, 0, c),
        KEYED(VCS_GetControllerGain, h, k_Node, 0, 0, Out<uint64_t>(), c),
        KEYED(VCS_SetPositionRegulatorGain, h, k_Node, 0, 0, 0, c),
        KEYED(VCS_SetPositionRegulatorFeedForward, h, k_Node, 0, 0, c),
        KEYED(VCS_GetPositionRegulatorGain, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), Out<uint16_t>(), c),
        KEYED(VCS_GetPositionRegulatorFeedForward, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), c),
        KEYED(VCS_SetVelocityRegulatorGain, h, k_Node, 0, 0, c),
        KEYED(VCS_SetVelocityRegulatorFeedForward, h, k_Node, 0, 0, c),
        KEYED(VCS_GetVelocityRegulatorGain, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), c),
        KEYED(VCS_GetVelocityRegulatorFeedForward, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), c),
        KEYED(VCS_SetCurrentRegulatorGain, h, k_Node, 0, 0, c),
        KEYED(VCS_GetCurrentRegulatorGain, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), c),
        KEYED(VCS_DigitalInputConfiguration, h, k_Node, 0, 0, 0, 0, 0, c),
        KEYED(VCS_DigitalOutputConfiguration, h, k_Node, 0, 0, 0, 0, 0, c),
        KEYED(VCS_AnalogInputConfiguration, h, k_Node, 0, 0, 0, c),
        KEYED(VCS_AnalogOutputConfiguration, h, k_Node, 0, 0, c),
        KEYED(VCS_GetAllDigitalInputs, h, k_Node, Out<uint16_t>(), c),
        KEYED(VCS_GetAllDigitalOutputs, h, k_Node, Out<uint16_t>(), c),
        KEYED(VCS_SetAllDigitalOutputs, h, k_Node, 0, c),
        KEYED(VCS_GetAnalogInput, h, k_Node, 0, Out<uint16_t>(), c),
        KEYED(VCS_GetAnalogInputVoltage, h, k_Node, 0, Out<int32_t>(), c),
        KEYED(VCS_GetAnalogInputState, h, k_Node, 0, Out<int32_t>(), c),
        KEYED(VCS_SetAnalogOutput, h, k_Node, 0, 0, c),
        KEYED(VCS_SetAnalogOutputVoltage, h, k_Node, 0, 0, c),
        KEYED(VCS_SetAnalogOutputState, h, k_Node, 0, 0, c),
        KEYED(VCS_SetPositionCompareParameter, h, k_Node, 0, 0, 0, 0, 0, 0, c),
        KEYED(VCS_GetPositionCompareParameter, h, k_Node, Out<uint8_t>(), Out<uint8_t>(), Out<uint8_t>(), Out<uint16_t>(), Out<uint16_t>(), Out<uint16_t>(), c),
        KEYED(VCS_ActivatePositionCompare, h, k_Node, 0, 0, c),
        KEYED(VCS_DeactivatePositionCompare, h, k_Node, 0, c),
        KEYED(VCS_EnablePositionCompare, h, k_Node, c),
        KEYED(VCS_DisablePositionCompare, h, k_Node, c),
        KEYED(VCS_SetPositionCompareReferencePosition, h, k_Node, 0, c),
        KEYED(VCS_SetPositionMarkerParameter, h, k_Node, 0, 0, c),
        KEYED(VCS_GetPositionMarkerParameter, h, k_Node, Out<uint8_t>(), Out<uint8_t>(), c),
        KEYED(VCS_ActivatePositionMarker, h, k_Node, 0, 0, c),
        KEYED(VCS_DeactivatePositionMarker, h, k_Node, 0, c),
        KEYED(VCS_ReadPositionMarkerCounter, h, k_Node, Out<uint16_t>(), c),
        KEYED(VCS_ReadPositionMarkerCapturedPosition, h, k_Node, 0, Out<int32_t>(), c),
        KEYED(VCS_ResetPositionMarkerCounter, h, k_Node, c),
        KEYED(VCS_SetRecorderParameter, h, k_Node, 0, 0, c),
        KEYED(VCS_GetRecorderParameter, h, k_Node, Out<uint16_t>(), Out<uint16_t>(), c),
        KEYED(VCS_EnableTrigger, h, k_Node, 0, c),
        KEYED(VCS_DisableAllTriggers, h, k_Node, c),
        KEYED(VCS_ActivateChannel, h, k_Node, 0, 0, 0, 0, c),
        KEYED(VCS_DeactivateAllChannels, h, k_Node, c),
        KEYED(VCS_StartRecorder, h, k_Node, c),
        KEYED(VCS_StopRecorder, h, k_Node, c),
        KEYED(VCS_ForceTrigger, h, k_Node, c),
        KEYED(VCS_IsRecorderRunning, h, k_Node, Out<ArvoBool>(), c),
        KEYED(VCS_IsRecorderTriggered, h, k_Node, Out<ArvoBool>(), c),
        KEYED(VCS_ReadChannelVectorSize, h, k_Node, Out<uint32_t>(), c),
        KEYED(VCS_ReadChannelDataVector, h, k_Node, 0, Out<void>(), 0, c),
        KEYED(VCS_ReadDataBuffer, h, k_Node, Out<void>(), 0, Out<uint32_t>(), Out<uint16_t>(), Out<uint16_t>(), Out<uint16_t>(), c),
        KEYED(VCS_ExtractChannelDataVector, h, k_Node, 0, Out<void>(), 0, Out<void>(), 0, 0, 0, 0, c),
        KEYED(VCS_SendCANFrame, h, 0, 0, Out<void>(), c),
        KEYED(VCS_ReadCANFrame, h, 0, 0, Out<void>(), 1, c),
        KEYED(VCS_RequestCANFrame, h, 0, 0, Out<void>(), c),
        KEYED(VCS_SendNMTService, h, k_Node, 0, c),
        // Last: these close the device.
        KEYED(VCS_CloseSubDevice, h, c),
        KEYED(VCS_CloseAllSubDevices, h, c),
        KEYED(VCS_CloseDevice, h, c),
        UNKEYED(VCS_CloseAllDevices, c),
    };
    // The table is built on the first call and handed out by reference, so both passes and the
    // count look at the same rows.
    return calls;
}
// clang-format on

// The ARVO4 answers these "Function not supported" by its own design, each for its reason.
const char k_NoArvo4Case[] = "the ARVO4 drive gateway has no case for the command";
// Applies to the three exports that move raw CAN frames. VCS_SendNMTService is in the call table
// but not excused, so on the open device it has to answer with something other than "Function not
// supported". The names in the map below must match the names in the call table letter for letter:
// a misspelt one fails twice, once as an expected name that never turned up and once as an export
// that was not excused.
const char k_NoCanOverSerial[] = "the ARVO4's serial V2 gateway carries no CAN frames";
// clang-format off
const std::map<std::string, const char*> k_NotSupportedByArvo4 = {
    {"VCS_EnablePositionWindow", k_NoArvo4Case}, {"VCS_DisablePositionWindow", k_NoArvo4Case},
    {"VCS_EnableVelocityWindow", k_NoArvo4Case}, {"VCS_DisableVelocityWindow", k_NoArvo4Case},
    {"VCS_ActivateInterpolatedPositionMode", k_NoArvo4Case}, {"VCS_SetIpmBufferParameter", k_NoArvo4Case},
    {"VCS_GetIpmBufferParameter", k_NoArvo4Case}, {"VCS_ClearIpmBuffer", k_NoArvo4Case},
    {"VCS_GetFreeIpmBufferSize", k_NoArvo4Case}, {"VCS_AddPvtValueToIpmBuffer", k_NoArvo4Case},
    {"VCS_StartIpmTrajectory", k_NoArvo4Case}, {"VCS_StopIpmTrajectory", k_NoArvo4Case},
    {"VCS_GetIpmStatus", k_NoArvo4Case}, {"VCS_ActivateAnalogPositionSetpoint", k_NoArvo4Case},
    {"VCS_DeactivateAnalogPositionSetpoint", k_NoArvo4Case},
    {"VCS_EnableAnalogPositionSetpoint", k_NoArvo4Case}, {"VCS_DisableAnalogPositionSetpoint", k_NoArvo4Case},
    {"VCS_ActivateAnalogVelocitySetpoint", k_NoArvo4Case},
    {"VCS_DeactivateAnalogVelocitySetpoint", k_NoArvo4Case},
    {"VCS_EnableAnalogVelocitySetpoint", k_NoArvo4Case}, {"VCS_DisableAnalogVelocitySetpoint", k_NoArvo4Case},
    {"VCS_ActivateAnalogCurrentSetpoint", k_NoArvo4Case},
    {"VCS_DeactivateAnalogCurrentSetpoint", k_NoArvo4Case}, {"VCS_EnableAnalogCurrentSetpoint", k_NoArvo4Case},
    {"VCS_DisableAnalogCurrentSetpoint", k_NoArvo4Case}, {"VCS_ActivateMasterEncoderMode", k_NoArvo4Case},
    {"VCS_SetMasterEncoderParameter", k_NoArvo4Case}, {"VCS_GetMasterEncoderParameter", k_NoArvo4Case},
    {"VCS_ActivateStepDirectionMode", k_NoArvo4Case}, {"VCS_SetStepDirectionParameter", k_NoArvo4Case},
    {"VCS_GetStepDirectionParameter", k_NoArvo4Case}, {"VCS_SetMotorParameter", k_NoArvo4Case},
    {"VCS_SetEncoderParameter", k_NoArvo4Case}, {"VCS_GetMotorParameter", k_NoArvo4Case},
    {"VCS_GetEncoderParameter", k_NoArvo4Case}, {"VCS_SetPositionRegulatorGain", k_NoArvo4Case},
    {"VCS_SetPositionRegulatorFeedForward", k_NoArvo4Case}, {"VCS_GetPositionRegulatorGain", k_NoArvo4Case},
    {"VCS_GetPositionRegulatorFeedForward", k_NoArvo4Case}, {"VCS_SetVelocityRegulatorGain", k_NoArvo4Case},
    {"VCS_SetVelocityRegulatorFeedForward", k_NoArvo4Case}, {"VCS_GetVelocityRegulatorGain", k_NoArvo4Case},
    {"VCS_GetVelocityRegulatorFeedForward", k_NoArvo4Case}, {"VCS_SetCurrentRegulatorGain", k_NoArvo4Case},
    {"VCS_GetCurrentRegulatorGain", k_NoArvo4Case}, {"VCS_AnalogInputConfiguration", k_NoArvo4Case},
    {"VCS_GetAnalogInputState", k_NoArvo4Case}, {"VCS_SetPositionCompareParameter", k_NoArvo4Case},
    {"VCS_GetPositionCompareParameter", k_NoArvo4Case}, {"VCS_ActivatePositionCompare", k_NoArvo4Case},
    {"VCS_DeactivatePositionCompare", k_NoArvo4Case}, {"VCS_EnablePositionCompare", k_NoArvo4Case},
    {"VCS_DisablePositionCompare", k_NoArvo4Case}, {"VCS_SetPositionCompareReferencePosition", k_NoArvo4Case},
    {"VCS_SetPositionMarkerParameter", k_NoArvo4Case}, {"VCS_GetPositionMarkerParameter", k_NoArvo4Case},
    {"VCS_ActivatePositionMarker", k_NoArvo4Case}, {"VCS_DeactivatePositionMarker", k_NoArvo4Case},
    {"VCS_ReadPositionMarkerCounter", k_NoArvo4Case}, {"VCS_ReadPositionMarkerCapturedPosition", k_NoArvo4Case},
    {"VCS_ResetPositionMarkerCounter", k_NoArvo4Case},
    {"VCS_SendCANFrame", k_NoCanOverSerial}, {"VCS_ReadCANFrame", k_NoCanOverSerial},
    {"VCS_RequestCANFrame", k_NoCanOverSerial},
};
// clang-format on

class EveryExport : public CSimulatedArvo4Test {
protected:
    // The exports that answered "Function not supported" on the handle.
    std::vector<std::string> NotSupported(ArvoHandle handle, bool keyedOnly)
    {
        // Filled in table order, and a name appears as often as its row does. An empty result
        // means that no export called gave this one answer; success and any other error count
        // alike.
        std::vector<std::string> names;
        for (const SExportCall& call : Calls()) {
            // On the unknown handle the rows without a key are left out for more than speed:
            // VCS_CloseAllDevices is one of them and takes no handle, so it would reach the real
            // device before the open pass has begun.
            if (keyedOnly && !call.keyed)
                continue;
            // Set afresh for every row. With one variable for the whole loop, a row that does not
            // write its code would inherit the answer of the row before it and could be reported
            // in its place.
            unsigned int code = k_EveryExportUntouched;
            call.call(handle, &code);
            // Only this single code is of interest. Harmless arguments such as an empty path or a
            // size of 0 may well be refused, and a refusal with another code still shows that the
            // export is wired up.
            if (code == ARVO_E_FUNCTION_NOT_SUPPORTED)
                names.emplace_back(call.name);
        }
        return names;
    }

    // As a member of the fixture it is set before SetUp runs and lasts until after TearDown, so it
    // covers all rows. The table calls VCS_OpenDeviceDlg, VCS_OpenSubDeviceDlg and
    // VCS_ShowChannelDataDlg, and a test run must not wait for somebody to close a window.
    CScopedEnvironment m_headless{"ARVO_UI", "none"};  // the dialogs answer as without a display
};

// The order of the two passes is fixed: the open pass ends by closing the device, so the unknown
// handle, which is derived from the open one, has to be tried first.
TEST_F(EveryExport, AnswersWithACodeOfItsOwnOnAnUnknownAndAnOpenKeyHandle)
{
    // Pins the number of rows, so that one lost in an edit is noticed; without it, a supported
    // export could vanish from the table and the test would still pass. Rows without an error code
    // count too.
    EXPECT_EQ(Calls().size(), 205u);
    // The handle is treated as a number and moved by 1000, so an open handle of 1 would give 1001.
    // It only has to be a value under which nothing is open, and it must not be null, which could
    // be handled as a case of its own.
    const auto unknown = reinterpret_cast<ArvoHandle>(reinterpret_cast<uintptr_t>(Handle()) + 1000);
    // The excused list does not apply here. Even VCS_EnablePositionWindow, which the ARVO4 does
    // not support, has to answer an unknown handle with a different code, since without a device
    // there is nothing yet to say what is supported.
    EXPECT_THAT(NotSupported(unknown, true), ::testing::IsEmpty()) << "unknown key handle";
    std::vector<std::string> excused;
    // Only the names take part in the comparison; the reasons are there for whoever reads or
    // extends the map.
    for (const auto& [name, reason] : k_NotSupportedByArvo4)
        excused.push_back(name);
    // The match is exact in both directions. An export that newly answers "Function not supported"
    // fails as an extra name, and an excused one that starts to work fails as a missing name until
    // it is taken off the list. The order is ignored because the map sorts by name while the
    // results follow the table. It is an EXPECT, so the device is opened again even after a
    // mismatch.
    EXPECT_THAT(NotSupported(Handle(), false), ::testing::UnorderedElementsAreArray(excused)) << "open key handle";
    unsigned int code = 0;
    // Leaves the fixture with an open device, as the test found it. The code is printed in
    // hexadecimal, the way these error codes are written elsewhere in the tests.
    ASSERT_TRUE(Open(code)) << std::hex << code;  // the last calls closed it
}

}  // namespace
}  // namespace arvo::test
