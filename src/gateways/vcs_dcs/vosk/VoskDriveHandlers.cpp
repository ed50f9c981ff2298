// src/gateways/vcs_dcs/vosk/VoskDriveHandlers.cpp
//
// The drive-level commands of the VOSK and YELVO gateways: raw object access, the parameter and
// reset sequences, the CiA 402 state machine, motion information and the mode selection.
#include "gateways/vcs_dcs/vosk/VoskDriveHandlers.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

#include <new>
#include <vector>

namespace arvo::vosk {

namespace {

using G = CGatewayVCStoVosk;

constexpr uint16_t kControlword = 0x6040;
constexpr uint16_t kStatusword = 0x6041;
constexpr uint16_t kModesOfOperation = 0x6060;
constexpr uint16_t kModesOfOperationDisplay = 0x6061;
constexpr uint16_t kPositionActual = 0x6064;
constexpr uint16_t kVelocityActual = 0x606C;
constexpr uint16_t kCurrentActual = 0x6078;
constexpr uint16_t kControlwordDisableVoltage = 0x0000;
constexpr uint16_t kControlwordShutdown = 0x0006;
constexpr uint16_t kControlwordEnableOperation = 0x000F;
constexpr uint16_t kControlwordQuickStop = 0x0002;
constexpr uint16_t kControlwordFaultReset = 0x0080;
constexpr uint16_t kTargetReachedBit = 0x0400;

// ---- object access ----

bool GetObject(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t index = 0;
    uint8_t subIndex = 0;
    uint32_t length = 0;
    command.GetParameterData(0, &index, sizeof index);
    command.GetParameterData(1, &subIndex, sizeof subIndex);
    command.GetParameterData(2, &length, sizeof length);
    CErrorInfo errorInfo;
    std::vector<uint8_t> buffer;
    uint32_t bytesRead = 0;
    bool result = false;
    try {
        buffer.assign(length, 0);
        result = gateway.ReadObject(path, index, subIndex, buffer.data(), length, &bytesRead, &errorInfo);
    } catch (const std::bad_alloc&) {
        gateway.ReportError(&errorInfo, k_Error_Internal);
    }
    G::SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, buffer.data(), static_cast<uint32_t>(buffer.size()));
    command.SetReturnParameterData(1, &bytesRead, sizeof bytesRead);
    return result;
}

bool SetObject(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint16_t index = 0;
    uint8_t subIndex = 0;
    uint32_t length = 0;
    command.GetParameterData(0, &index, sizeof index);
    command.GetParameterData(1, &subIndex, sizeof subIndex);
    command.GetParameterData(3, &length, sizeof length);
    CErrorInfo errorInfo;
    uint32_t bytesWritten = 0;
    bool result = false;
    try {
        std::vector<uint8_t> buffer(length, 0);  // a shorter "data" is zero-padded, a longer one cut
        if (length > 0) {
            command.GetParameterData(2, buffer.data(), length);
        }
        result = gateway.WriteObject(path, index, subIndex, buffer.data(), length, &bytesWritten, &errorInfo);
    } catch (const std::bad_alloc&) {
        result = false;
    }
    G::SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &bytesWritten, sizeof bytesWritten);
    return result;
}

// ---- parameters, reset and reboot ----

bool RestoreFactory(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result =
        gateway.RestoreDefaultParameters(path, true, &errorInfo) && gateway.ResetDevice(path, true, &errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool Load(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = gateway.LoadParameterSet(path, command, &errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool StoreAs(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = gateway.StoreParameterSetAs(path, command, &errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool ResetDevice(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    // "rebootTimeout" is not read: the reboot wait has its own fixed bound.
    uint32_t waitForReboot = 0;
    command.GetParameterData(0, &waitForReboot, sizeof waitForReboot);
    CErrorInfo errorInfo;
    const bool result = gateway.ResetDevice(path, waitForReboot != 0, &errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool WaitForReboot(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = gateway.WaitForReboot(path, &errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool ClearDeviceErrors(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = gateway.WriteObjectUInt16(path, kControlword, 0, kControlwordFaultReset, &errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- state machine ----

bool SetDisableState(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    const bool result = gateway.SetDisableState(path, &errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

template <bool (*Test)(uint8_t state)>
bool QueryState(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t state = 0;
    const bool result = gateway.ReadDeviceState(path, state, &errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    const uint32_t answer = result && Test(state) ? 1 : 0;
    command.SetReturnParameterData(0, &answer, sizeof answer);
    return result;
}

constexpr bool IsInFault(uint8_t state)
{
    return (state & 0x4F) == k_State_Fault;
}
constexpr bool IsDisabled(uint8_t state)
{
    return (state & 0x4F) == k_State_SwitchOnDisabled;
}
constexpr bool IsEnabled(uint8_t state)
{
    return (state & 0x6F) == k_State_OperationEnabled;
}
constexpr bool IsQuickStopped(uint8_t state)
{
    return (state & 0x6F) == k_State_QuickStopActive;
}

bool WriteControlword(G& gateway, const DeviceLayerPath& path, uint16_t controlword, CErrorInfo& errorInfo)
{
    if (path.manager == nullptr) {
        gateway.ReportError(&errorInfo, k_Error_Internal);
        return false;
    }
    return gateway.WriteObjectExpedited(path, kControlword, 0, &controlword, sizeof controlword, &errorInfo);
}

bool ClearFault(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t state = 0;
    bool result = path.manager != nullptr && gateway.ReadDeviceState(path, state, &errorInfo);
    if (result && IsInFault(state)) {
        // The fault reset acts on the rising edge of bit 7; it is not waited for.
        result = gateway.WriteObjectUInt16(path, kControlword, 0, kControlwordDisableVoltage, &errorInfo) &&
                 gateway.WriteObjectUInt16(path, kControlword, 0, kControlwordFaultReset, &errorInfo);
    }
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool SetEnableState(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t state = 0;
    bool result = gateway.ReadDeviceState(path, state, &errorInfo);
    if (result) {
        switch (state) {
        case k_State_OperationEnabled:
            break;
        case k_State_SwitchOnDisabled:
            result = WriteControlword(gateway, path, kControlwordShutdown, errorInfo) &&
                     gateway.WaitForDeviceState(path, k_State_ReadyToSwitchOn, &errorInfo) &&
                     WriteControlword(gateway, path, kControlwordEnableOperation, errorInfo) &&
                     gateway.WaitForDeviceState(path, k_State_OperationEnabled, &errorInfo);
            break;
        case k_State_QuickStopActive:
        case k_State_ReadyToSwitchOn:
        case k_State_SwitchedOn:
            result = WriteControlword(gateway, path, kControlwordEnableOperation, errorInfo) &&
                     gateway.WaitForDeviceState(path, k_State_OperationEnabled, &errorInfo);
            break;
        default:
            result = false;  // fault, fault reaction and not ready to switch on have no way to enabled
            break;
        }
    }
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

bool SetQuickStopState(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t state = 0;
    bool result = gateway.ReadDeviceState(path, state, &errorInfo);
    if (result && (state & k_State_OperationEnabled) == k_State_OperationEnabled) {
        result = WriteControlword(gateway, path, kControlwordQuickStop, errorInfo);
    }
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- motion information and mode selection ----

template <uint16_t Index, uint8_t Size>
bool ReadsValue(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint32_t value = 0;
    const bool result = gateway.ReadObjectSized(path, Index, 0, &value, Size, &errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    command.SetReturnParameterData(0, &value, Size);
    return result;
}

bool GetMovementState(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t statusword = 0;
    const bool result = gateway.ReadObjectSized(path, kStatusword, 0, &statusword, sizeof statusword, &errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    const uint32_t targetReached = (statusword & kTargetReachedBit) != 0 ? 1 : 0;
    command.SetReturnParameterData(0, &targetReached, sizeof targetReached);
    return result;
}

bool SetOperationMode(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    int8_t mode = 0;
    command.GetParameterData(0, &mode, sizeof mode);
    CErrorInfo errorInfo;
    bool result = false;
    if (path.manager == nullptr) {
        gateway.ReportError(&errorInfo, k_Error_Internal);
    } else {
        result = gateway.WriteObjectExpedited(path, kModesOfOperation, 0, &mode, sizeof mode, &errorInfo);
    }
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

using HandlerRow = arvo3::HandlerRow<G>;

// Every id the drive level serves, grouped as the command catalogue groups them.
constexpr HandlerRow kHandlers[] = {
    // Object dictionary and parameter sets.
    {0x10001, &GetObject},
    {0x10002, &SetObject},
    {0x10005, &RestoreFactory},
    {0x10006, &Load},
    {0x10007, &StoreAs},
    // Reset, device errors and the safe state.
    {0x50001, &ResetDevice},
    {0x50002, &WaitForReboot},
    {0x50011, &ClearDeviceErrors},
    {0x50021, &SetDisableState},
    // Motion information.
    {0x90001, &GetMovementState},
    {0x90002, &ReadsValue<kCurrentActual, 2>},
    {0x90004, &ReadsValue<kPositionActual, 4>},
    {0x90005, &ReadsValue<kVelocityActual, 4>},
    // Mode selection.
    {0xA0001, &SetOperationMode},
    {0xA0002, &ReadsValue<kModesOfOperationDisplay, 1>},
    // State machine.
    {0xE0001, &QueryState<&IsInFault>},
    {0xE0002, &ClearFault},
    {0xE0003, &QueryState<&IsDisabled>},
    {0xE0004, &SetDisableState},
    {0xE0005, &QueryState<&IsEnabled>},
    {0xE0006, &SetEnableState},
    {0xE0007, &QueryState<&IsQuickStopped>},
    {0xE0008, &SetQuickStopState},
};

}  // namespace

Handler FindDriveHandler(uint32_t commandId)
{
    return arvo3::FindInTable(kHandlers, commandId);
}

bool DispatchDriveCommand(CGatewayVCStoVosk& gateway, CCommandRoot* command, const DeviceLayerPath& path)
{
    return arvo3::DispatchFromTable(gateway, kHandlers, command, path);
}

}  // namespace arvo::vosk
