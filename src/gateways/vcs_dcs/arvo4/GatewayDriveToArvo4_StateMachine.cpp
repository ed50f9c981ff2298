// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_StateMachine.cpp
//
// Handlers of the CiA 402 device state machine (fault, disable, enable, quick stop) and of the
// mode of operation. Every decision is taken on a fresh statusword; nothing is kept between
// commands.
#include "gateways/vcs_dcs/arvo4/GatewayDriveToArvo4.h"

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

namespace arvo {

namespace {

constexpr uint8_t kNewestAcknowledgedSubIndex = 3;

constexpr int32_t kReadyStates[] = {k_State_ReadyToSwitchOn};
constexpr int32_t kEnabledStates[] = {k_State_OperationEnabled, k_State_QuickStopActive};

bool IsFault(uint8_t state)
{
    return (state & 0x4F) == k_State_Fault;
}
bool IsDisabled(uint8_t state)
{
    return (state & 0x4F) == k_State_SwitchOnDisabled;
}
bool IsEnabled(uint8_t state)
{
    return state == k_State_OperationEnabled;
}
bool IsQuickStopped(uint8_t state)
{
    return state == k_State_QuickStopActive;
}

struct ModeRow {
    int8_t application;
    int8_t device;
};

// The application's own numbers of the position, velocity and current modes; the device runs
// them as its cyclic synchronous modes. Every other number is the same on both sides.
constexpr ModeRow kModeMapping[] = {{-1, 8}, {-2, 9}, {-3, 10}};

int8_t DeviceModeOf(int8_t mode)
{
    for (const ModeRow& row : kModeMapping) {
        if (row.application == mode) {
            return row.device;
        }
    }
    return mode;
}

}  // namespace

bool CGatewayDriveToArvo4::StateQuery(CCommandRoot& command, const DeviceLayerPath& path, bool (*flagOf)(uint8_t state))
{
    CErrorInfo errorInfo;
    uint16_t statusword = 0;
    const bool result = ReadStatusword(path, statusword, &errorInfo);
    const uint32_t flag = result && flagOf(DeviceStateFromStatusword(statusword)) ? 1 : 0;
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &flag, sizeof flag);
    return result;
}

bool CGatewayDriveToArvo4::GetFaultState(CCommandRoot& command, const DeviceLayerPath& path)
{
    return StateQuery(command, path, &IsFault);
}

bool CGatewayDriveToArvo4::GetDisableState(CCommandRoot& command, const DeviceLayerPath& path)
{
    return StateQuery(command, path, &IsDisabled);
}

bool CGatewayDriveToArvo4::GetEnableState(CCommandRoot& command, const DeviceLayerPath& path)
{
    return StateQuery(command, path, &IsEnabled);
}

bool CGatewayDriveToArvo4::GetQuickStopState(CCommandRoot& command, const DeviceLayerPath& path)
{
    return StateQuery(command, path, &IsQuickStopped);
}

bool CGatewayDriveToArvo4::ClearFault(const DeviceLayerPath& path, CErrorInfo& errorInfo)
{
    uint16_t statusword = 0;
    if (!ReadStatusword(path, statusword, &errorInfo)) {
        return false;
    }
    if (!IsFault(DeviceStateFromStatusword(statusword))) {
        return true;
    }
    if (UsesDiagnosisHistory(path) &&
        !WriteObjectUInt8(path, k_Cia301_DiagnosisHistory, kNewestAcknowledgedSubIndex, 0, &errorInfo)) {
        return false;
    }
    // The reset acts on the rising edge of bit 7, so the controlword goes to 0 first.
    return WriteObjectUInt16(path, k_Cia402_Controlword, 0, k_Controlword_DisableVoltage, &errorInfo) &&
           WriteObjectUInt16(path, k_Cia402_Controlword, 0, k_Controlword_FaultReset, &errorInfo);
}

bool CGatewayDriveToArvo4::ClearFaultCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = path.manager != nullptr && ClearFault(path, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::SetEnableState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t statusword = 0;
    bool result = ReadStatusword(path, statusword, &errorInfo);
    if (result) {
        const uint8_t state = DeviceStateFromStatusword(statusword);
        bool enable = false;
        switch (state) {
        case k_State_OperationEnabled:
            break;
        case k_State_SwitchOnDisabled: {
            const uint16_t shutdown = k_Controlword_Shutdown;
            result = WriteExpedited(path, k_Cia402_Controlword, 0, &shutdown, sizeof shutdown, errorInfo) &&
                     WaitForDeviceState(path, kReadyStates, &errorInfo);
            enable = result;
            break;
        }
        case k_State_QuickStopActive:
        case k_State_ReadyToSwitchOn:
        case k_State_SwitchedOn:
            enable = true;
            break;
        default:
            // Not ready to switch on, fault reaction active and fault cannot be enabled.
            result = false;
            break;
        }
        if (enable) {
            const uint16_t enableOperation = k_Controlword_EnableOperation;
            uint32_t bytesWritten = 0;
            result = WriteObject(path, k_Cia402_Controlword, 0, &enableOperation, sizeof enableOperation, &bytesWritten,
                                 &errorInfo);
            if (result && bytesWritten != sizeof enableOperation) {
                ReportError(&errorInfo, k_Error_BadDataSizeReceived);
                result = false;
            }
            result = result && WaitForDeviceState(path, kEnabledStates, &errorInfo);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::SetQuickStopState(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t statusword = 0;
    bool result = ReadStatusword(path, statusword, &errorInfo);
    // Only operation enabled has a quick stop; in every other state there is nothing to stop.
    if (result && (DeviceStateFromStatusword(statusword) & 0x27) == 0x27) {
        const uint16_t quickStop = k_Controlword_QuickStop;
        result = WriteExpedited(path, k_Cia402_Controlword, 0, &quickStop, sizeof quickStop, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::SetOperationMode(CCommandRoot& command, const DeviceLayerPath& path)
{
    int8_t mode = 0;
    command.GetParameterData(0, &mode, sizeof mode);
    const int8_t deviceMode = DeviceModeOf(mode);
    CErrorInfo errorInfo;
    const bool result = WriteExpedited(path, k_Cia402_ModesOfOperation, 0, &deviceMode, sizeof deviceMode, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    return result;
}

bool CGatewayDriveToArvo4::GetOperationMode(CCommandRoot& command, const DeviceLayerPath& path)
{
    // The mode as the device numbers it: the cyclic synchronous modes read back 8, 9 and 10,
    // which SetOperationMode takes as they are.
    CErrorInfo errorInfo;
    int8_t mode = 0;
    const bool result = ReadSized(path, k_Cia402_ModesOfOperationDisplay, 0, &mode, sizeof mode, errorInfo);
    SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &mode, sizeof mode);
    return result;
}

}  // namespace arvo
