// src/gateways/vcs_dcs/common/Cia402Profile.cpp
#include "gateways/vcs_dcs/common/Cia402Profile.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"

#include <initializer_list>

namespace arvo {

namespace {

using Drive = CCia402Drive;

// The state tests of the queries; the state code is already masked with 0x6F.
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
    return state == k_State_OperationEnabled;
}
constexpr bool IsQuickStopped(uint8_t state)
{
    return state == k_State_QuickStopActive;
}

// One statusword read; the Bool return says whether the state passes the test.
bool QueryState(Drive& drive, CCommandRoot& command, const DeviceLayerPath& path, bool (*test)(uint8_t state))
{
    CErrorInfo errorInfo;
    SObjectAddress address;
    uint8_t state = 0;
    const bool result = drive.AddressObjects(command, path, address, errorInfo) &&
                        CCia402Profile::ReadDeviceState(drive, path, address, state, errorInfo);
    SetHandledCommandStatus(command, result, errorInfo);
    const uint32_t answer = result && test(state) ? 1 : 0;
    command.SetReturnParameterData(0, &answer, sizeof answer);
    return result;
}

// Whether a command goes on to be addressed: with a device path, or where the family's object
// access reports a missing one itself.
bool ReachesDevice(const Drive& drive, const DeviceLayerPath& path)
{
    return path.manager != nullptr || drive.Cia402Values().accessReportsMissingPath;
}

bool WriteControlword(Drive& drive, const DeviceLayerPath& path, const SObjectAddress& address, uint16_t controlword,
                      CErrorInfo& errorInfo)
{
    return drive.WriteObjectValue(path, address, k_Cia402_Controlword, 0, 2, controlword, errorInfo);
}

// Writes the value of argument 0 (of `size` bytes), then the controlwords in order.
bool WriteTargetAndControlwords(Drive& drive, CCommandRoot& command, const DeviceLayerPath& path, uint16_t target,
                                uint8_t size, std::initializer_list<uint16_t> controlwords)
{
    uint32_t value = 0;
    command.GetParameterData(0, &value, size);
    CErrorInfo errorInfo;
    SObjectAddress address;
    bool result = drive.AddressObjects(command, path, address, errorInfo) &&
                  drive.WriteObjectValue(path, address, target, 0, size, value, errorInfo);
    for (auto controlword = controlwords.begin(); result && controlword != controlwords.end(); ++controlword) {
        result = WriteControlword(drive, path, address, *controlword, errorInfo);
    }
    SetHandledCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace

CCia402Profile::Handler CCia402Profile::FindHandler(uint32_t commandId)
{
    return handler_rows::FindInTable<cia402_profile::kRows>(commandId);
}

bool CCia402Profile::GetObject(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::GetObject(drive, command, path);
}

bool CCia402Profile::SetObject(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::SetObject(drive, command, path);
}

// ---- the state walk ----

bool CCia402Profile::ReadDeviceState(CCia402Drive& drive, const DeviceLayerPath& path, const SObjectAddress& address,
                                     uint8_t& state, CErrorInfo& errorInfo)
{
    uint32_t statusword = 0;
    if (!drive.ReadObjectValue(path, address, k_Cia402_Statusword, 0, 2, statusword, errorInfo)) {
        return false;
    }
    state = DeviceStateFromStatusword(static_cast<uint16_t>(statusword));
    return true;
}

bool CCia402Profile::WaitForDeviceState(CCia402Drive& drive, const DeviceLayerPath& path, const SObjectAddress& address,
                                        uint8_t target, CErrorInfo& errorInfo)
{
    CGatewayWaitClock& clock = drive.Cia402Clock();
    const uint32_t start = clock.GetTickCount();
    for (;;) {
        uint8_t current = 0;
        if (!ReadDeviceState(drive, path, address, current, errorInfo)) {
            return false;
        }
        // The state first: a poll that shows the target state has reached it, however late.
        if (current == target) {
            return true;
        }
        if (clock.GetTickCount() - start > drive.Cia402Values().stateWaitMs) {
            drive.ReportObjectError(errorInfo, k_Error_Timeout);
            return false;
        }
    }
}

bool CCia402Profile::SetDisableState(CCia402Drive& drive, const DeviceLayerPath& path, const SObjectAddress& address,
                                     CErrorInfo& errorInfo)
{
    uint8_t state = 0;
    if (!ReadDeviceState(drive, path, address, state, errorInfo)) {
        return false;
    }
    switch (state) {
    case k_State_QuickStopActive:
    case k_State_ReadyToSwitchOn:
    case k_State_SwitchedOn:
    case k_State_OperationEnabled:
        return WriteControlword(drive, path, address, k_Controlword_DisableVoltage, errorInfo) &&
               WaitForDeviceState(drive, path, address, k_State_SwitchOnDisabled, errorInfo);
    case k_State_Fault:
    case k_State_SwitchOnDisabled:
        return true;
    default:
        return false;  // not ready to switch on, fault reaction: no way out from here
    }
}

bool CCia402Profile::GetFaultState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    return QueryState(drive, command, path, &IsInFault);
}

bool CCia402Profile::GetDisableState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    return QueryState(drive, command, path, &IsDisabled);
}

bool CCia402Profile::GetEnableState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    return QueryState(drive, command, path, &IsEnabled);
}

bool CCia402Profile::GetQuickStopState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    return QueryState(drive, command, path, &IsQuickStopped);
}

bool CCia402Profile::ClearFault(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SObjectAddress address;
    uint8_t state = 0;
    bool result = ReachesDevice(drive, path) && drive.AddressObjects(command, path, address, errorInfo) &&
                  ReadDeviceState(drive, path, address, state, errorInfo);
    if (result && IsInFault(state)) {
        // The fault reset acts on the rising edge of bit 7; it is not waited for.
        result = WriteControlword(drive, path, address, k_Controlword_DisableVoltage, errorInfo) &&
                 WriteControlword(drive, path, address, k_Controlword_FaultReset, errorInfo);
    }
    SetHandledCommandStatus(command, result, errorInfo);
    return result;
}

bool CCia402Profile::SetDisableStateCommand(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SObjectAddress address;
    const bool result =
        drive.AddressObjects(command, path, address, errorInfo) && SetDisableState(drive, path, address, errorInfo);
    SetHandledCommandStatus(command, result, errorInfo);
    return result;
}

bool CCia402Profile::SetEnableState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SObjectAddress address;
    uint8_t state = 0;
    bool result = drive.AddressObjects(command, path, address, errorInfo) &&
                  ReadDeviceState(drive, path, address, state, errorInfo);
    if (result) {
        switch (state) {
        case k_State_OperationEnabled:
            break;
        case k_State_SwitchOnDisabled:
            result = WriteControlword(drive, path, address, k_Controlword_Shutdown, errorInfo) &&
                     WaitForDeviceState(drive, path, address, k_State_ReadyToSwitchOn, errorInfo) &&
                     WriteControlword(drive, path, address, k_Controlword_EnableOperation, errorInfo) &&
                     WaitForDeviceState(drive, path, address, k_State_OperationEnabled, errorInfo);
            break;
        case k_State_QuickStopActive:
        case k_State_ReadyToSwitchOn:
        case k_State_SwitchedOn:
            result = WriteControlword(drive, path, address, k_Controlword_EnableOperation, errorInfo) &&
                     WaitForDeviceState(drive, path, address, k_State_OperationEnabled, errorInfo);
            break;
        default:
            result = false;  // fault, fault reaction and not ready to switch on have no way to enabled
            break;
        }
    }
    SetHandledCommandStatus(command, result, errorInfo);
    return result;
}

bool CCia402Profile::SetQuickStopState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SObjectAddress address;
    uint8_t state = 0;
    bool result = drive.AddressObjects(command, path, address, errorInfo) &&
                  ReadDeviceState(drive, path, address, state, errorInfo);
    if (result && (state & k_State_OperationEnabled) == k_State_OperationEnabled) {
        result = WriteControlword(drive, path, address, k_Controlword_QuickStop, errorInfo);
    }
    SetHandledCommandStatus(command, result, errorInfo);
    return result;
}

// ---- motion information, homing and profile moves ----

bool CCia402Profile::GetMovementState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SObjectAddress address;
    uint32_t statusword = 0;
    const bool result = drive.AddressObjects(command, path, address, errorInfo) &&
                        drive.ReadObjectValue(path, address, k_Cia402_Statusword, 0, 2, statusword, errorInfo);
    SetHandledCommandStatus(command, result, errorInfo);
    const uint32_t targetReached = (statusword & k_Statusword_TargetReached) != 0 ? 1 : 0;
    command.SetReturnParameterData(0, &targetReached, sizeof targetReached);
    return result;
}

bool CCia402Profile::FindHome(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    return WriteTargetAndControlwords(drive, command, path, k_Cia402_HomingMethod, 1,
                                      {k_Controlword_EnableOperation, k_Controlword_Start});
}

bool CCia402Profile::GetHomingState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SObjectAddress address;
    uint32_t statusword = 0;
    const bool result = drive.AddressObjects(command, path, address, errorInfo) &&
                        drive.ReadObjectValue(path, address, k_Cia402_Statusword, 0, 2, statusword, errorInfo);
    SetHandledCommandStatus(command, result, errorInfo);
    // The drive's homing error bit is not reported: the drive kinds never did.
    const uint32_t attained = (statusword & k_Statusword_SetPointAcknowledge) != 0 ? 1 : 0;
    const uint32_t homingError = 0;
    command.SetReturnParameterData(0, &attained, sizeof attained);
    command.SetReturnParameterData(1, &homingError, sizeof homingError);
    return result;
}

bool CCia402Profile::MoveToPosition(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    uint32_t absolute = 0;
    uint32_t immediately = 0;
    command.GetParameterData(1, &absolute, sizeof absolute);
    command.GetParameterData(2, &immediately, sizeof immediately);
    return WriteTargetAndControlwords(
        drive, command, path, k_Cia402_TargetPosition, 4,
        {k_Controlword_EnableOperation, PositionStartControlword(absolute != 0, immediately != 0)});
}

uint16_t CCia402Profile::PositionStartControlword(bool absolute, bool immediately)
{
    uint16_t start = k_Controlword_Start;
    if (!absolute) {
        start |= k_Controlword_Relative;
    }
    if (immediately) {
        start |= k_Controlword_Immediately;
    }
    return start;
}

bool CCia402Profile::MoveWithVelocity(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    return WriteTargetAndControlwords(drive, command, path, k_Cia402_TargetVelocity, 4,
                                      {k_Controlword_EnableOperation});
}

// ---- store, reset and reboot ----

bool CCia402Profile::Store(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    const SCia402Values& values = drive.Cia402Values();
    if (values.storeIndex == 0 || (path.manager == nullptr && values.storeIdleWithoutPath)) {
        return false;
    }
    CErrorInfo errorInfo;
    SObjectAddress address;
    bool result = false;
    if (ReachesDevice(drive, path) && drive.AddressObjects(command, path, address, errorInfo)) {
        // The device writes its memory before it answers.
        CScopedStackTimeout storeTimeout(path, values.storeStackTimeoutMs);
        result = drive.WriteObjectValue(path, address, values.storeIndex, values.storeSubIndex, 4,
                                        values.storeSignature, errorInfo);
    }
    SetHandledCommandStatus(command, result, errorInfo);
    return result;
}

bool CCia402Profile::ResetDevice(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    // "rebootTimeout" is not read: the reboot wait has its own fixed bound.
    uint32_t waitForReboot = 0;
    command.GetParameterData(0, &waitForReboot, sizeof waitForReboot);
    CErrorInfo errorInfo;
    SObjectAddress address;
    const bool result = drive.AddressObjects(command, path, address, errorInfo) &&
                        drive.Cia402Reset(command, path, address, waitForReboot != 0, &errorInfo);
    SetHandledCommandStatus(command, result, errorInfo);
    return result;
}

bool CCia402Profile::WaitForReboot(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SObjectAddress address;
    const bool result = drive.AddressObjects(command, path, address, errorInfo) &&
                        drive.Cia402WaitForReboot(command, path, address, &errorInfo);
    SetHandledCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
