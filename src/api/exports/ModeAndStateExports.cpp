// src/api/exports/ModeAndStateExports.cpp
// A table laid out by hand.
// clang-format off
//
// Operation mode, device state machine, reset, error history and actual motion values of a node.
// Each plain export is one row: command group and id, the node, its arguments in, its
// out-arguments, every width being that of the argument's type. Composed here: setting and
// reading the device state by number, waiting for the target, and the nine mode activations.

#include "api/ErrorCodeMapper.h"
#include "api/ErrorCodeOut.h"
#include "api/ExportFrame.h"
#include "api/exports/TimeoutPoll.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_ErrorHandling.h"
#include "core/Command_VCS_Motion.h"
#include "core/Command_VCS_OperationMode.h"
#include "core/Command_VCS_StateMachine.h"
#include "core/ErrorCodes.h"

#include "ArvoCmd.h"

using namespace arvo;

ArvoBool VCS_SetOperationMode(ArvoHandle KeyHandle, uint16_t NodeId, int8_t Mode, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_SetOperationMode>(KeyHandle, NodeId,
        {In(Mode)}, {}, pErrorCode);
}

ArvoBool VCS_GetOperationMode(ArvoHandle KeyHandle, uint16_t NodeId, int8_t* pMode, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_GetOperationMode>(KeyHandle, NodeId, {}, {Out(pMode)},
        pErrorCode);
}

ArvoBool VCS_SetEnableState(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_StateMachine, k_Vcs_SetEnableState>(KeyHandle, NodeId, {}, {}, pErrorCode);
}

ArvoBool VCS_SetDisableState(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_StateMachine, k_Vcs_SetDisableState>(KeyHandle, NodeId, {}, {}, pErrorCode);
}

ArvoBool VCS_SetQuickStopState(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_StateMachine, k_Vcs_SetQuickStopState>(KeyHandle, NodeId, {}, {}, pErrorCode);
}

ArvoBool VCS_ClearFault(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_StateMachine, k_Vcs_ClearFault>(KeyHandle, NodeId, {}, {}, pErrorCode);
}

ArvoBool VCS_GetEnableState(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pEnabled, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_StateMachine, k_Vcs_GetEnableState>(KeyHandle, NodeId, {}, {Out(pEnabled)},
        pErrorCode);
}

ArvoBool VCS_GetDisableState(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pDisabled,
                             unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_StateMachine, k_Vcs_GetDisableState>(KeyHandle, NodeId, {}, {Out(pDisabled)},
        pErrorCode);
}

ArvoBool VCS_GetQuickStopState(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pIsQuickStopped,
                               unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_StateMachine, k_Vcs_GetQuickStopState>(KeyHandle, NodeId,
        {}, {Out(pIsQuickStopped)}, pErrorCode);
}

ArvoBool VCS_GetFaultState(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pIsInFault,
                           unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_StateMachine, k_Vcs_GetFaultState>(KeyHandle, NodeId, {}, {Out(pIsInFault)},
        pErrorCode);
}

ArvoBool VCS_GetNbOfDeviceError(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t* pNbOfDeviceError,
                                unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_ErrorHandling, k_Vcs_GetNbOfDeviceErrors>(KeyHandle, NodeId,
        {}, {Out(pNbOfDeviceError)}, pErrorCode);
}

ArvoBool VCS_GetDeviceErrorCode(ArvoHandle KeyHandle, uint16_t NodeId, uint8_t ErrorNumber,
                                uint32_t* pDeviceErrorCode, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_ErrorHandling, k_Vcs_GetDeviceErrorCode>(KeyHandle, NodeId, {In(ErrorNumber)},
        {Out(pDeviceErrorCode)}, pErrorCode);
}

ArvoBool VCS_GetMovementState(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pTargetReached,
                              unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Motion, k_Vcs_GetMovementState>(KeyHandle, NodeId, {}, {Out(pTargetReached)},
        pErrorCode);
}

ArvoBool VCS_GetPositionIs(ArvoHandle KeyHandle, uint16_t NodeId, int32_t* pPositionIs,
                           unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Motion, k_Vcs_GetPositionIs>(KeyHandle, NodeId, {}, {Out(pPositionIs)},
        pErrorCode);
}

ArvoBool VCS_GetVelocityIs(ArvoHandle KeyHandle, uint16_t NodeId, int32_t* pVelocityIs,
                           unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Motion, k_Vcs_GetVelocityIs>(KeyHandle, NodeId, {}, {Out(pVelocityIs)},
        pErrorCode);
}

ArvoBool VCS_GetVelocityIsAveraged(ArvoHandle KeyHandle, uint16_t NodeId, int32_t* pVelocityIsAveraged,
                                   unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Motion, k_Vcs_GetVelocityIsAveraged>(KeyHandle, NodeId,
        {}, {Out(pVelocityIsAveraged)}, pErrorCode);
}

ArvoBool VCS_GetCurrentIs(ArvoHandle KeyHandle, uint16_t NodeId, int16_t* pCurrentIs, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Motion, k_Vcs_GetCurrentIs>(KeyHandle, NodeId,
        {}, {Out(pCurrentIs)}, pErrorCode);
}

ArvoBool VCS_GetCurrentIsAveraged(ArvoHandle KeyHandle, uint16_t NodeId, int16_t* pCurrentIsAveraged,
                                  unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_Motion, k_Vcs_GetCurrentIsAveraged>(KeyHandle, NodeId,
        {}, {Out(pCurrentIsAveraged)}, pErrorCode);
}

ArvoBool VCS_ResetDevice(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    // The reset always waits for the reboot; the reboot timeout stays at the command's 0.
    const ArvoBool waitForReboot = 1;
    return RunCommandExport<CCommand_VCS_ErrorHandling, k_Vcs_ResetDevice>(KeyHandle, NodeId, {In(waitForReboot)}, {},
        pErrorCode);
}

ArvoBool VCS_SetState(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t State, unsigned int* pErrorCode)
{
    switch (State) {
    case ARVO_ST_DISABLED:
        return VCS_SetDisableState(KeyHandle, NodeId, pErrorCode);
    case ARVO_ST_ENABLED:
        return VCS_SetEnableState(KeyHandle, NodeId, pErrorCode);
    case ARVO_ST_QUICKSTOP:
        return VCS_SetQuickStopState(KeyHandle, NodeId, pErrorCode);
    default:
        // Fault can only be reported, never set.
        SetErrorCodeOut(pErrorCode, k_Error_BadParameter);
        return 0;
    }
}

ArvoBool VCS_GetState(ArvoHandle KeyHandle, uint16_t NodeId, uint16_t* pState, unsigned int* pErrorCode)
{
    // Asked in a fixed order; the first state the node reports ends the questions.
    ArvoBool disabled = 0;
    ArvoBool enabled = 0;
    ArvoBool quickStop = 0;
    ArvoBool fault = 0;
    bool answered = VCS_GetDisableState(KeyHandle, NodeId, &disabled, pErrorCode) != 0;
    if (answered && !disabled) {
        answered = VCS_GetEnableState(KeyHandle, NodeId, &enabled, pErrorCode) != 0;
    }
    if (answered && !disabled && !enabled) {
        answered = VCS_GetQuickStopState(KeyHandle, NodeId, &quickStop, pErrorCode) != 0;
    }
    if (answered && !disabled && !enabled && !quickStop) {
        answered = VCS_GetFaultState(KeyHandle, NodeId, &fault, pErrorCode) != 0;
    }
    if (!answered) {
        return 0;
    }
    if (pState != nullptr) {
        *pState = disabled    ? ARVO_ST_DISABLED
                  : enabled   ? ARVO_ST_ENABLED
                  : quickStop ? ARVO_ST_QUICKSTOP
                  : fault     ? ARVO_ST_FAULT
                              : ARVO_ST_DISABLED;
    }
    return 1;
}

ArvoBool VCS_WaitForTargetReached(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t Timeout, unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        SetErrorCodeOut(pErrorCode, k_Error_NoError);
        const EPollOutcome outcome = PollWithTimeout(Timeout, [&] {
            ArvoBool targetReached = 0;
            if (!VCS_GetMovementState(KeyHandle, NodeId, &targetReached, pErrorCode)) {
                return EPollAnswer::Failed;
            }
            return targetReached ? EPollAnswer::Done : EPollAnswer::Pending;
        });
        if (outcome == EPollOutcome::Done) {
            return 1;
        }
        if (outcome == EPollOutcome::TimedOut) {
            SetErrorCodeOut(pErrorCode, k_Error_Timeout);
        }
        return 0;
    });
}

namespace {

// A device that refuses the mode value answers the SDO range abort; the host learns that the
// mode is not supported.
ArvoBool ActivateOperationMode(ArvoHandle KeyHandle, uint16_t NodeId, int8_t mode, unsigned int* pErrorCode)
{
    if (VCS_SetOperationMode(KeyHandle, NodeId, mode, pErrorCode)) {
        return 1;
    }
    CErrorCodeMapper::MapErrorCode(pErrorCode, k_Error_SdoValueRange, k_Error_FunctionNotSupported);
    return 0;
}

}  // namespace

ArvoBool VCS_ActivateProfilePositionMode(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return ActivateOperationMode(KeyHandle, NodeId, ARVO_OMD_PROFILE_POSITION_MODE, pErrorCode);
}

ArvoBool VCS_ActivateProfileVelocityMode(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return ActivateOperationMode(KeyHandle, NodeId, ARVO_OMD_PROFILE_VELOCITY_MODE, pErrorCode);
}

ArvoBool VCS_ActivateHomingMode(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return ActivateOperationMode(KeyHandle, NodeId, ARVO_OMD_HOMING_MODE, pErrorCode);
}

ArvoBool VCS_ActivateInterpolatedPositionMode(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return ActivateOperationMode(KeyHandle, NodeId, ARVO_OMD_INTERPOLATED_POSITION_MODE, pErrorCode);
}

ArvoBool VCS_ActivatePositionMode(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return ActivateOperationMode(KeyHandle, NodeId, ARVO_OMD_POSITION_MODE, pErrorCode);
}

ArvoBool VCS_ActivateVelocityMode(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return ActivateOperationMode(KeyHandle, NodeId, ARVO_OMD_VELOCITY_MODE, pErrorCode);
}

ArvoBool VCS_ActivateCurrentMode(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return ActivateOperationMode(KeyHandle, NodeId, ARVO_OMD_CURRENT_MODE, pErrorCode);
}

ArvoBool VCS_ActivateMasterEncoderMode(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return ActivateOperationMode(KeyHandle, NodeId, ARVO_OMD_MASTER_ENCODER_MODE, pErrorCode);
}

ArvoBool VCS_ActivateStepDirectionMode(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return ActivateOperationMode(KeyHandle, NodeId, ARVO_OMD_STEP_DIRECTION_MODE, pErrorCode);
}
