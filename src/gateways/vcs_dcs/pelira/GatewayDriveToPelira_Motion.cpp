// src/gateways/vcs_dcs/pelira/GatewayDriveToPelira_Motion.cpp
//
// The motion commands of one axis that the PELIRA runs its own way: the homing start and the
// profile-position move with its set-point handshake.
#include "gateways/vcs_dcs/pelira/GatewayDriveToPelira.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

namespace arvo {

namespace {

constexpr uint32_t kHomingStartPauseMs = 2;
// This limit applies to each wait, and a move waits twice, so one MoveToPosition can take a little
// over 10 s while the dispatch holds the gateway lock.
constexpr uint32_t kSetPointWaitMs = 5000;

}  // namespace

// The whole word is replaced, with no read-modify-write: a bit the caller wants to keep, such as
// Halt, must be part of `controlword`.
bool CGatewayDriveToPelira::WriteControlword(const DeviceLayerPath& path, uint16_t axis, uint16_t controlword,
                                             CErrorInfo& errorInfo)
{
    return WriteObjectUInt16(path, GetAxisObjectIndex(axis, k_Cia402_Controlword), 0, controlword, &errorInfo);
}

// Returns once the start edge is written, without waiting for the homing to finish. The mode of
// operation is not written here, so homing mode has to be active beforehand. The chain stops at
// the first failure, so a rejected homing method never leads to a start.
bool CGatewayDriveToPelira::FindHome(CCommandRoot& command, const DeviceLayerPath& path)
{
    int8_t method = 0;
    command.GetParameterData(0, &method, sizeof method);
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    bool result = GetAxisId(&command, axis, &errorInfo) &&
                  WriteObjectChecked(path, GetAxisObjectIndex(axis, k_Cia402_HomingMethod), 0, &method, sizeof method,
                                     &errorInfo) &&
                  WriteControlword(path, axis, k_Controlword_EnableOperation, errorInfo);
    if (result) {
        // The rising edge of bit 4 starts the homing; the drive needs to see the low level first.
        GetWaitClock().Sleep(kHomingStartPauseMs);
        result = WriteControlword(path, axis, k_Controlword_Start, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToPelira::WaitForSetPointAcknowledge(const DeviceLayerPath& path, uint16_t axis, bool set,
                                                       CErrorInfo& errorInfo)
{
    const uint32_t start = GetWaitClock().GetTickCount();
    for (;;) {
        // The statusword is read before the clock is checked, so even a late call gets one
        // reading. An elapsed time of exactly 5000 ms still polls again; 5001 ms gives the
        // timeout. A failed read ends the wait at once with its own error.
        uint32_t statusword = 0;
        if (!ReadAxisValue(path, axis, k_Cia402_Statusword, 0, 2, statusword, &errorInfo)) {
            return false;
        }
        if (((statusword & k_Statusword_SetPointAcknowledge) != 0) == set) {
            return true;
        }
        if (GetWaitClock().GetTickCount() - start > kSetPointWaitMs) {
            ReportError(&errorInfo, k_Error_Timeout);
            return false;
        }
    }
}

// Success means that the drive has taken the set-point, not that the target is reached. The target
// is written before the handshake because the drive picks it up on the rising edge.
bool CGatewayDriveToPelira::MoveToPosition(CCommandRoot& command, const DeviceLayerPath& path)
{
    int32_t target = 0;
    uint32_t absolute = 0;
    uint32_t immediately = 0;
    command.GetParameterData(0, &target, sizeof target);
    command.GetParameterData(1, &absolute, sizeof absolute);
    command.GetParameterData(2, &immediately, sizeof immediately);
    const uint16_t start = CCia402Profile::PositionStartControlword(absolute != 0, immediately != 0);
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    uint32_t controlword = 0;
    bool result = GetAxisId(&command, axis, &errorInfo) &&
                  WriteObjectChecked(path, GetAxisObjectIndex(axis, k_Cia402_TargetPosition), 0, &target, sizeof target,
                                     &errorInfo) &&
                  ReadAxisValue(path, axis, k_Cia402_Controlword, 0, 2, controlword, &errorInfo);
    if (result) {
        // The new set-point bit goes low first (a Halt stays), so that the start is a rising edge.
        const uint16_t low = (controlword & k_Controlword_HaltBit) != 0
                                 ? (k_Controlword_EnableOperation | k_Controlword_HaltBit)
                                 : k_Controlword_EnableOperation;
        // The order matters: if the acknowledge of an earlier set-point were still high, the last
        // wait would accept it as the answer to this one.
        result =
            WriteControlword(path, axis, low, errorInfo) && WaitForSetPointAcknowledge(path, axis, false, errorInfo) &&
            WriteControlword(path, axis, start, errorInfo) && WaitForSetPointAcknowledge(path, axis, true, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
