// src/gateways/vcs_dcs/arvo4/GatewayDriveToArvo4_StateMachine.cpp
//
// The ARVO4's own handlers of the CiA 402 device state machine (clear fault, enable) and of the
// mode of operation; the state queries, quick stop and the mode display are the CiA 402
// profile's (the display reads the modes as the device numbers them: the cyclic synchronous
// modes read back 8, 9 and 10, which SetOperationMode takes as they are). Every decision is
// taken on a fresh statusword; nothing is kept between commands.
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

// Not the profile's: the ARVO4 acknowledges its diagnosis messages (0x10F3/3) before the reset.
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

// Not the profile's: the enable write is checked for its count, and the waits take the device's
// transition times and end in enabled or quick stop.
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

// Not the profile's: the application's negative modes are written as the cyclic synchronous ones.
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

}  // namespace arvo
