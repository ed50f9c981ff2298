// src/gateways/vcs_dcs/pelira/GatewayDriveToPelira_StateMachine.cpp
//
// The CiA 402 state commands of one axis: the state queries and the transitions to disabled,
// enabled, quick stop and out of fault.
#include "gateways/vcs_dcs/pelira/GatewayDriveToPelira.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

namespace arvo {

namespace {

constexpr uint32_t kFaultResetPauseMs = 2;

}  // namespace

bool CGatewayDriveToPelira::QueryDeviceState(CCommandRoot& command, const DeviceLayerPath& path,
                                             bool (*test)(uint8_t state))
{
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    uint8_t state = 0;
    const bool result = AxisOf(command, axis, errorInfo) && GetDeviceState(path, axis, state, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    const uint32_t answer = result && test(state) ? 1 : 0;
    command.SetReturnParameterData(0, &answer, sizeof answer);
    return result;
}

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

bool CGatewayDriveToPelira::SetDisableStateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    const bool result = AxisOf(command, axis, errorInfo) && SetDisableState(path, axis, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToPelira::SetEnableState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t axis = 0;
    uint8_t state = 0;
    bool result = AxisOf(command, axis, errorInfo) && GetDeviceState(path, axis, state, &errorInfo);
    if (result) {
        switch (state) {
        case k_State_OperationEnabled:
            break;
        case k_State_SwitchOnDisabled:
            result = WriteControlword(path, axis, k_Controlword_Shutdown, errorInfo) &&
                     WaitForDeviceState(path, axis, k_State_ReadyToSwitchOn, &errorInfo) &&
                     WriteControlword(path, axis, k_Controlword_EnableOperation, errorInfo) &&
                     WaitForDeviceState(path, axis, k_State_OperationEnabled, &errorInfo);
            break;
        case k_State_QuickStopActive:
        case k_State_ReadyToSwitchOn:
        case k_State_SwitchedOn:
            result = WriteControlword(path, axis, k_Controlword_EnableOperation, errorInfo) &&
                     WaitForDeviceState(path, axis, k_State_OperationEnabled, &errorInfo);
            break;
        default:
            // Fault, fault reaction and not ready to switch on have no way to enabled.
            result = false;
            break;
        }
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
