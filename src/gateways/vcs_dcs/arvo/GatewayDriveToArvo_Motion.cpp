// src/gateways/vcs_dcs/arvo/GatewayDriveToArvo_Motion.cpp
//
// The device state machine, movement state and homing.
#include "gateways/vcs_dcs/arvo/GatewayDriveToArvo.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <array>

namespace arvo {

namespace {

constexpr uint16_t kHomePosition = 0x2081;
constexpr uint16_t kCurrentThreshold = 0x2080;
constexpr uint16_t kControlwordBit12 = 0x1000;

// Turns "Object does not exist" on the home position into success: a controller without that
// object accepts the homing commands.
bool IgnoreMissingHomePosition(bool result, CErrorInfo& errorInfo)
{
    if (!result && errorInfo.GetErrorCode() == k_Error_DeviceObjectDoesNotExist) {
        errorInfo.Reset();
        return true;
    }
    return result;
}

}  // namespace

bool CGatewayDriveToArvo::IsInState(CCommandRoot& command, const DeviceLayerPath& path, uint8_t state)
{
    CErrorInfo errorInfo;
    uint8_t node = 0;
    uint8_t current = 0;
    const bool result =
        LookUpNodeId(&command, path, node, &errorInfo) && ReadDeviceState(path, node, current, nullptr, &errorInfo);
    Finish(command, result, errorInfo);
    const uint32_t flag = result && current == state ? 1 : 0;
    command.SetReturnParameterData(0, &flag, sizeof flag);
    return result;
}

bool CGatewayDriveToArvo::GetFaultState(CCommandRoot& command, const DeviceLayerPath& path)
{
    return IsInState(command, path, k_State_Fault);
}

bool CGatewayDriveToArvo::GetDisableState(CCommandRoot& command, const DeviceLayerPath& path)
{
    return IsInState(command, path, k_State_SwitchOnDisabled);
}

bool CGatewayDriveToArvo::GetEnableState(CCommandRoot& command, const DeviceLayerPath& path)
{
    return IsInState(command, path, k_State_OperationEnabled);
}

bool CGatewayDriveToArvo::GetQuickStopState(CCommandRoot& command, const DeviceLayerPath& path)
{
    return IsInState(command, path, k_State_QuickStopActive);
}

bool CGatewayDriveToArvo::SetEnableState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t node = 0;
    if (!TakeNodeId(command, path, node, errorInfo)) {
        return false;
    }
    uint8_t state = 0;
    bool result = ReadDeviceState(path, node, state, nullptr, &errorInfo);
    if (result) {
        switch (state) {
        case k_State_OperationEnabled:
            break;
        case k_State_SwitchOnDisabled:
            result = WriteUInt16(path, node, k_Cia402_Controlword, 0, k_Controlword_Shutdown, &errorInfo) &&
                     WaitForDeviceState(path, node, k_State_ReadyToSwitchOn, &errorInfo) &&
                     WriteUInt16(path, node, k_Cia402_Controlword, 0, k_Controlword_EnableOperation, &errorInfo) &&
                     WaitForDeviceState(path, node, k_State_OperationEnabled, &errorInfo);
            break;
        case k_State_QuickStopActive:
        case k_State_ReadyToSwitchOn:
        case k_State_SwitchedOn:
            result = WriteUInt16(path, node, k_Cia402_Controlword, 0, k_Controlword_EnableOperation, &errorInfo) &&
                     WaitForDeviceState(path, node, k_State_OperationEnabled, &errorInfo);
            break;
        default:
            result = false;  // not ready, fault reaction or fault: nothing to do from here
            break;
        }
    }
    Finish(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo::SetQuickStopState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t node = 0;
    if (!TakeNodeId(command, path, node, errorInfo)) {
        return false;
    }
    uint8_t state = 0;
    bool result = ReadDeviceState(path, node, state, nullptr, &errorInfo);
    if (result && (state & k_State_OperationEnabled) == k_State_OperationEnabled) {
        result = WriteUInt16(path, node, k_Cia402_Controlword, 0, k_Controlword_QuickStop, &errorInfo);
    }
    Finish(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo::GetMovementState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t node = 0;
    uint16_t statusword = 0;
    const bool result = LookUpNodeId(&command, path, node, &errorInfo) &&
                        ReadUInt16(path, node, k_Cia402_Statusword, 0, statusword, &errorInfo);
    Finish(command, result, errorInfo);
    const uint32_t reached = (statusword & k_Statusword_TargetReached) != 0 ? 1 : 0;
    command.SetReturnParameterData(0, &reached, sizeof reached);
    return result;
}

bool CGatewayDriveToArvo::GetHomingState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t node = 0;
    uint16_t statusword = 0;
    const bool result = LookUpNodeId(&command, path, node, &errorInfo) &&
                        ReadUInt16(path, node, k_Cia402_Statusword, 0, statusword, &errorInfo);
    Finish(command, result, errorInfo);
    const uint32_t attained = (statusword & k_Statusword_SetPointAcknowledge) != 0 ? 1 : 0;
    const uint32_t homingError = 0;  // this controller does not show a homing error
    command.SetReturnParameterData(0, &attained, sizeof attained);
    command.SetReturnParameterData(1, &homingError, sizeof homingError);
    return result;
}

bool CGatewayDriveToArvo::FindHome(CCommandRoot& command, const DeviceLayerPath& path)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    if (manager == nullptr) {
        return false;
    }
    int8_t method = 0;
    command.GetParameterData(0, &method, sizeof method);
    CErrorInfo errorInfo;
    uint32_t bitRate = 0;
    uint32_t timeoutMs = 0;
    if (!manager->GetProtocolStackSettings(path.handle, bitRate, timeoutMs, nullptr)) {
        Finish(command, false, errorInfo);
        return false;
    }
    uint8_t node = 0;
    if (!TakeNodeId(command, path, node, errorInfo)) {
        return false;
    }
    bool result = WriteValue(path, node, k_Cia402_HomingMethod, 0, static_cast<uint8_t>(method), 1, true, &errorInfo) &&
                  WriteUInt16(path, node, k_Cia402_Controlword, 0, k_Controlword_EnableOperation, &errorInfo);
    // Wait, at most the stack timeout, for bit 12 of the controlword to be released.
    const uint32_t start = GetWaitClock().GetTickCount();
    bool released = false;
    uint32_t elapsed = 0;
    while (result && !released && elapsed < timeoutMs) {
        uint16_t controlword = 0;
        result = ReadUInt16(path, node, k_Cia402_Controlword, 0, controlword, &errorInfo);
        released = (controlword & kControlwordBit12) == 0;
        elapsed = GetWaitClock().GetTickCount() - start;
    }
    if (result) {
        result = WriteUInt16(path, node, k_Cia402_Controlword, 0, k_Controlword_Start, &errorInfo);
    }
    Finish(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo::GetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    struct SHomingValue {
        uint16_t index;
        uint8_t subIndex;
        uint8_t size;
    };
    static constexpr SHomingValue kValues[] = {
        {k_Cia402_HomingAcceleration, 0, 4}, {k_Cia402_HomingSpeeds, 1, 4}, {k_Cia402_HomingSpeeds, 2, 4},
        {k_Cia402_HomeOffset, 0, 4},         {kCurrentThreshold, 0, 2},     {kHomePosition, 0, 4},
    };
    std::array<uint64_t, std::size(kValues)> values{};
    CErrorInfo errorInfo;
    uint8_t node = 0;
    bool result = LookUpNodeId(&command, path, node, &errorInfo);
    for (size_t i = 0; result && i < 4; ++i) {
        result = ReadValue(path, node, kValues[i].index, kValues[i].subIndex, values[i], kValues[i].size, &errorInfo);
    }
    if (result) {
        // The current threshold is optional: its failure does not stop the command.
        CErrorInfo thresholdError;
        (void)ReadValue(path, node, kCurrentThreshold, 0, values[4], 2, &thresholdError);
        errorInfo.Reset();
        result =
            IgnoreMissingHomePosition(ReadValue(path, node, kHomePosition, 0, values[5], 4, &errorInfo), errorInfo);
    }
    Finish(command, result, errorInfo);
    for (size_t i = 0; i < values.size(); ++i) {
        command.SetReturnParameterData(static_cast<int32_t>(i), &values[i], sizeof values[i]);
    }
    return result;
}

bool CGatewayDriveToArvo::SetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    struct SHomingValue {
        uint16_t index;
        uint8_t subIndex;
        uint8_t size;
    };
    static constexpr SHomingValue kValues[] = {
        {k_Cia402_HomingAcceleration, 0, 4}, {k_Cia402_HomingSpeeds, 1, 4}, {k_Cia402_HomingSpeeds, 2, 4},
        {k_Cia402_HomeOffset, 0, 4},         {kCurrentThreshold, 0, 2},
    };
    CErrorInfo errorInfo;
    uint8_t node = 0;
    if (!TakeNodeId(command, path, node, errorInfo)) {
        return false;
    }
    bool result = true;
    for (size_t i = 0; result && i < std::size(kValues); ++i) {
        uint64_t value = 0;
        command.GetParameterData(static_cast<int32_t>(i), &value, sizeof value);
        result =
            WriteValue(path, node, kValues[i].index, kValues[i].subIndex, value, kValues[i].size, false, &errorInfo);
    }
    if (result) {
        uint32_t homePosition = 0;
        command.GetParameterData(5, &homePosition, sizeof homePosition);
        result =
            IgnoreMissingHomePosition(WriteUInt32(path, node, kHomePosition, 0, homePosition, &errorInfo), errorInfo);
    }
    Finish(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo::DefinePosition(CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t homePosition = 0;
    command.GetParameterData(0, &homePosition, sizeof homePosition);
    CErrorInfo errorInfo;
    uint8_t node = 0;
    if (!TakeNodeId(command, path, node, errorInfo)) {
        return false;
    }
    const bool result =
        IgnoreMissingHomePosition(WriteUInt32(path, node, kHomePosition, 0, homePosition, &errorInfo), errorInfo);
    Finish(command, result, errorInfo);
    return result;
}

}  // namespace arvo
