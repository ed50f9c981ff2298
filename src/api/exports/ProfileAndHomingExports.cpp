// src/api/exports/ProfileAndHomingExports.cpp
// A table laid out by hand.
// clang-format off
//
// Profile position, profile velocity and homing mode of a node. Each plain export is one row:
// command id, the node, its arguments in and its out-arguments with the widths of their types.
// Composed here: waiting for the homing to end, and declaring the actual position by a short
// homing sequence of its own.

#include "api/ErrorCodeOut.h"
#include "api/ExportFrame.h"
#include "api/exports/TimeoutPoll.h"
#include "core/ApplicationCommandIds.h"
#include "core/Command_VCS_OperationMode.h"
#include "core/ErrorCodes.h"

#include "ArvoCmd.h"

using namespace arvo;

ArvoBool VCS_SetPositionProfile(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t ProfileVelocity,
                                uint32_t ProfileAcceleration, uint32_t ProfileDeceleration,
                                unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_SetPositionProfile>(KeyHandle, NodeId,
        {In(ProfileVelocity), In(ProfileAcceleration), In(ProfileDeceleration)}, {}, pErrorCode);
}

ArvoBool VCS_GetPositionProfile(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t* pProfileVelocity,
                                uint32_t* pProfileAcceleration, uint32_t* pProfileDeceleration,
                                unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_GetPositionProfile>(KeyHandle, NodeId, {},
        {Out(pProfileVelocity), Out(pProfileAcceleration), Out(pProfileDeceleration)}, pErrorCode);
}

ArvoBool VCS_MoveToPosition(ArvoHandle KeyHandle, uint16_t NodeId, int32_t TargetPosition, ArvoBool Absolute,
                            ArvoBool Immediately, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_MoveToPosition>(KeyHandle, NodeId,
        {In(TargetPosition), In(Absolute), In(Immediately)}, {}, pErrorCode);
}

ArvoBool VCS_GetTargetPosition(ArvoHandle KeyHandle, uint16_t NodeId, int32_t* pTargetPosition,
                               unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_GetTargetPosition>(KeyHandle, NodeId,
        {}, {Out(pTargetPosition)}, pErrorCode);
}

ArvoBool VCS_HaltPositionMovement(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_HaltPositionMovement>(KeyHandle, NodeId,
        {}, {}, pErrorCode);
}

ArvoBool VCS_EnablePositionWindow(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t PositionWindow,
                                  uint16_t PositionWindowTime, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_EnablePositionWindow>(KeyHandle, NodeId,
        {In(PositionWindow), In(PositionWindowTime)}, {}, pErrorCode);
}

ArvoBool VCS_DisablePositionWindow(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_DisablePositionWindow>(KeyHandle, NodeId,
        {}, {}, pErrorCode);
}

ArvoBool VCS_SetVelocityProfile(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t ProfileAcceleration,
                                uint32_t ProfileDeceleration, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_SetVelocityProfile>(KeyHandle, NodeId,
        {In(ProfileAcceleration), In(ProfileDeceleration)}, {}, pErrorCode);
}

ArvoBool VCS_GetVelocityProfile(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t* pProfileAcceleration,
                                uint32_t* pProfileDeceleration, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_GetVelocityProfile>(KeyHandle, NodeId, {},
        {Out(pProfileAcceleration), Out(pProfileDeceleration)}, pErrorCode);
}

ArvoBool VCS_MoveWithVelocity(ArvoHandle KeyHandle, uint16_t NodeId, int32_t TargetVelocity,
                              unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_MoveWithVelocity>(KeyHandle, NodeId,
        {In(TargetVelocity)}, {}, pErrorCode);
}

ArvoBool VCS_GetTargetVelocity(ArvoHandle KeyHandle, uint16_t NodeId, int32_t* pTargetVelocity,
                               unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_GetTargetVelocity>(KeyHandle, NodeId,
        {}, {Out(pTargetVelocity)}, pErrorCode);
}

ArvoBool VCS_HaltVelocityMovement(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_HaltVelocityMovement>(KeyHandle, NodeId,
        {}, {}, pErrorCode);
}

ArvoBool VCS_EnableVelocityWindow(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t VelocityWindow,
                                  uint16_t VelocityWindowTime, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_EnableVelocityWindow>(KeyHandle, NodeId,
        {In(VelocityWindow), In(VelocityWindowTime)}, {}, pErrorCode);
}

ArvoBool VCS_DisableVelocityWindow(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_DisableVelocityWindow>(KeyHandle, NodeId,
        {}, {}, pErrorCode);
}

ArvoBool VCS_SetHomingParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t HomingAcceleration,
                                uint32_t SpeedSwitch, uint32_t SpeedIndex, int32_t HomeOffset,
                                uint16_t CurrentThreshold, int32_t HomePosition, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_SetHomingParameter>(KeyHandle, NodeId,
        {In(HomingAcceleration), In(SpeedSwitch), In(SpeedIndex), In(HomeOffset), In(CurrentThreshold),
         In(HomePosition)},
        {}, pErrorCode);
}

ArvoBool VCS_GetHomingParameter(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t* pHomingAcceleration,
                                uint32_t* pSpeedSwitch, uint32_t* pSpeedIndex, int32_t* pHomeOffset,
                                uint16_t* pCurrentThreshold, int32_t* pHomePosition, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_GetHomingParameter>(KeyHandle, NodeId, {},
        {Out(pHomingAcceleration), Out(pSpeedSwitch), Out(pSpeedIndex), Out(pHomeOffset),
         Out(pCurrentThreshold), Out(pHomePosition)},
        pErrorCode);
}

ArvoBool VCS_FindHome(ArvoHandle KeyHandle, uint16_t NodeId, int8_t HomingMethod, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_FindHome>(KeyHandle, NodeId, {In(HomingMethod)}, {},
        pErrorCode);
}

ArvoBool VCS_StopHoming(ArvoHandle KeyHandle, uint16_t NodeId, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_StopHoming>(KeyHandle, NodeId, {}, {}, pErrorCode);
}

ArvoBool VCS_GetHomingState(ArvoHandle KeyHandle, uint16_t NodeId, ArvoBool* pHomingAttained,
                            ArvoBool* pHomingError, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_GetHomingState>(KeyHandle, NodeId, {},
        {Out(pHomingAttained), Out(pHomingError)}, pErrorCode);
}

ArvoBool VCS_WaitForHomingAttained(ArvoHandle KeyHandle, uint16_t NodeId, uint32_t Timeout, unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        SetErrorCodeOut(pErrorCode, k_Error_NoError);
        ArvoBool attained = 0;
        ArvoBool homingError = 0;
        const EPollOutcome outcome = PollWithTimeout(Timeout, [&] {
            if (!VCS_GetHomingState(KeyHandle, NodeId, &attained, &homingError, pErrorCode)) {
                return EPollAnswer::Failed;
            }
            // Attained wins over an error flag reported in the same answer.
            if (attained) {
                return EPollAnswer::Done;
            }
            return homingError ? EPollAnswer::GiveUp : EPollAnswer::Pending;
        });
        switch (outcome) {
        case EPollOutcome::Done:
            return 1;
        case EPollOutcome::GaveUp:
            SetErrorCodeOut(pErrorCode, k_Error_Homing);
            return 0;
        case EPollOutcome::TimedOut:
            SetErrorCodeOut(pErrorCode, k_Error_Timeout);
            return 0;
        case EPollOutcome::Failed:
            break;
        }
        return 0;
    });
}

namespace {

// Homing on the actual position: the position the node stands at becomes the home position.
constexpr int8_t k_HomingOnActualPosition = ARVO_HM_ACTUAL_POSITION;
// How long the homing on the actual position may take.
constexpr uint32_t k_DefinePositionHomingTimeoutMs = 100;

// Declares the actual position of a node in homing mode and waits until the node took it.
ArvoBool HomeOnActualPosition(ArvoHandle KeyHandle, uint16_t NodeId, int32_t HomePosition, unsigned int* pErrorCode)
{
    return RunCommandExport<CCommand_VCS_OperationMode, k_Vcs_DefinePosition>(KeyHandle, NodeId, {In(HomePosition)}, {},
               pErrorCode)
           && VCS_FindHome(KeyHandle, NodeId, k_HomingOnActualPosition, pErrorCode)
           && VCS_WaitForHomingAttained(KeyHandle, NodeId, k_DefinePositionHomingTimeoutMs, pErrorCode);
}

}  // namespace

ArvoBool VCS_DefinePosition(ArvoHandle KeyHandle, uint16_t NodeId, int32_t HomePosition, unsigned int* pErrorCode)
{
    return GuardedExport(pErrorCode, [&]() -> ArvoBool {
        if (!GetCommunicationModel()) {
            SetErrorCodeOut(pErrorCode, k_Error_HandleNotValid);
            return 0;
        }
        ArvoBool enabled = 0;
        if (!VCS_GetEnableState(KeyHandle, NodeId, &enabled, pErrorCode) || !enabled) {
            SetErrorCodeOut(pErrorCode, k_Error_BadDeviceState);
            return 0;
        }
        int8_t keptMode = 0;
        if (!VCS_GetOperationMode(KeyHandle, NodeId, &keptMode, pErrorCode)) {
            return 0;
        }
        const bool wasHoming = keptMode == ARVO_OMD_HOMING_MODE;
        if (!wasHoming && !VCS_ActivateHomingMode(KeyHandle, NodeId, pErrorCode)) {
            return 0;
        }
        // A failed step leaves the node in homing mode: a homing that did not end in time may still
        // run there, and the host sees its state where it stopped.
        if (!HomeOnActualPosition(KeyHandle, NodeId, HomePosition, pErrorCode)) {
            return 0;
        }
        if (wasHoming) {
            return 1;
        }
        return VCS_SetOperationMode(KeyHandle, NodeId, keptMode, pErrorCode);
    });
}
