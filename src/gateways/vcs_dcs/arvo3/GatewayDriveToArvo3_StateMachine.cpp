// src/gateways/vcs_dcs/arvo3/GatewayDriveToArvo3_StateMachine.cpp
//
// The CiA 402 state commands, reset and reboot, the device error history and the movement state.
#include "gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"

namespace arvo {

namespace {

constexpr uint16_t kErrorHistoryEntry = 0x2F04;

}  // namespace

bool CGatewayDriveToArvo3::QueryDeviceState(CCommandRoot& command, const DeviceLayerPath& path,
                                            bool (*test)(uint8_t state))
{
    CErrorInfo errorInfo;
    uint8_t state = 0;
    const bool result = ReadDeviceState(path, state, nullptr, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    const uint32_t answer = result && test(state) ? 1 : 0;
    command.SetReturnParameterData(0, &answer, sizeof answer);
    return result;
}

bool CGatewayDriveToArvo3::SetEnableState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t state = 0;
    bool result = ReadDeviceState(path, state, nullptr, &errorInfo);
    if (result) {
        switch (state) {
        case k_State_OperationEnabled:
            break;
        case k_State_SwitchOnDisabled:
            result = WriteObjectUInt16(path, k_Cia402_Controlword, 0, k_Controlword_Shutdown, &errorInfo) &&
                     WaitForDeviceState(path, k_State_ReadyToSwitchOn, &errorInfo) &&
                     WriteObjectUInt16(path, k_Cia402_Controlword, 0, k_Controlword_EnableOperation, &errorInfo) &&
                     WaitForDeviceState(path, k_State_OperationEnabled, &errorInfo);
            break;
        case k_State_QuickStopActive:
        case k_State_ReadyToSwitchOn:
        case k_State_SwitchedOn:
            result = WriteObjectUInt16(path, k_Cia402_Controlword, 0, k_Controlword_EnableOperation, &errorInfo) &&
                     WaitForDeviceState(path, k_State_OperationEnabled, &errorInfo);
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

bool CGatewayDriveToArvo3::SetQuickStopState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t state = 0;
    bool result = ReadDeviceState(path, state, nullptr, &errorInfo);
    if (result && (state & k_State_OperationEnabled) == k_State_OperationEnabled) {
        result = WriteObjectUInt16(path, k_Cia402_Controlword, 0, k_Controlword_QuickStop, &errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo3::SetDisableStateCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = SetDisableState(path, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo3::ResetDeviceCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    // "rebootTimeout" is not read: the reboot wait has its own fixed bound.
    uint32_t waitForReboot = 0;
    command.GetParameterData(0, &waitForReboot, sizeof waitForReboot);
    CErrorInfo errorInfo;
    const bool result = ResetDevice(path, waitForReboot != 0, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo3::WaitForRebootCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = WaitForReboot(path, &errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo3::GetDeviceErrorCode(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint8_t errorNumber = 0;
    command.GetParameterData(0, &errorNumber, sizeof errorNumber);
    CErrorInfo errorInfo;
    uint32_t code = 0;
    const bool result = ReadValue(path, kErrorHistoryEntry, errorNumber, sizeof code, code, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &code, sizeof code);
    return result;
}

bool CGatewayDriveToArvo3::GetMovementState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t statusword = 0;
    const bool result = ReadValue(path, k_Cia402_Statusword, 0, 2, statusword, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    const uint32_t targetReached = (statusword & k_Statusword_TargetReached) != 0 ? 1 : 0;
    command.SetReturnParameterData(0, &targetReached, sizeof targetReached);
    return result;
}

}  // namespace arvo
