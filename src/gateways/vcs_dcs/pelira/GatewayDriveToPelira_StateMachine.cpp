// src/gateways/vcs_dcs/pelira/GatewayDriveToPelira_StateMachine.cpp
//
// The CiA 402 state commands of one axis that the PELIRA runs its own way: quick stop and the way
// out of fault.
#include "gateways/vcs_dcs/pelira/GatewayDriveToPelira.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

namespace arvo {

namespace {

constexpr uint32_t kFaultResetPauseMs = 2;

}  // namespace

bool CGatewayDriveToPelira::ClearFault(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    uint8_t state = 0;
    bool result = AxisOf(command, axis, errorInfo) && GetDeviceState(path, axis, state, &errorInfo);
    if (result) {
        // Outside fault there is nothing to reset: failure, nothing written.
        result =
            (state & 0x4F) == k_State_Fault && WriteControlword(path, axis, k_Controlword_DisableVoltage, errorInfo);
    }
    if (result) {
        // The fault reset acts on the rising edge of bit 7.
        GetWaitClock().Sleep(kFaultResetPauseMs);
        result = WriteControlword(path, axis, k_Controlword_FaultReset, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToPelira::SetQuickStopState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    uint8_t state = 0;
    bool result = AxisOf(command, axis, errorInfo) && GetDeviceState(path, axis, state, &errorInfo);
    if (result) {
        const uint8_t bits = state & k_State_OperationEnabled;
        if (bits == 0) {
            result = false;  // switch on disabled, not ready or fault: no quick stop from there
        } else if (bits == k_State_OperationEnabled) {
            result = WriteControlword(path, axis, k_Controlword_QuickStop, errorInfo);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
