// src/gateways/vcs_dcs/common/Cia402Profile.cpp
#include "gateways/vcs_dcs/common/Cia402Profile.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"
#include "gateways/vcs_dcs/common/HandlerTable.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"

#include <initializer_list>

namespace arvo {

namespace {

using Drive = CCia402Drive;
using Row = SObjectRow;

// ---- the profile's objects that commands read into their returns or write from their arguments ----
constexpr Row kPositionGain[] = {{k_Cia402_PositionControlParameters, 1, 2, 0},
                                 {k_Cia402_PositionControlParameters, 2, 2, 1},
                                 {k_Cia402_PositionControlParameters, 3, 2, 2}};
constexpr Row kPositionFeedForward[] = {{k_Cia402_PositionControlParameters, 4, 2, 0},
                                        {k_Cia402_PositionControlParameters, 5, 2, 1}};
constexpr Row kVelocityGain[] = {{k_Cia402_VelocityControlParameters, 1, 2, 0},
                                 {k_Cia402_VelocityControlParameters, 2, 2, 1}};
constexpr Row kVelocityFeedForward[] = {{k_Cia402_VelocityControlParameters, 4, 2, 0},
                                        {k_Cia402_VelocityControlParameters, 5, 2, 1}};
constexpr Row kCurrentGain[] = {{k_Cia402_CurrentControlParameters, 1, 2, 0},
                                {k_Cia402_CurrentControlParameters, 2, 2, 1}};
constexpr Row kMaxFollowingError[] = {{k_Cia402_FollowingErrorWindow, 0, 4, 0}};
constexpr Row kMaxProfileVelocity[] = {{k_Cia402_MaxProfileVelocity, 0, 4, 0}};
constexpr Row kMaxAcceleration[] = {{k_Cia402_MaxAcceleration, 0, 4, 0}};
constexpr Row kMotorParameter[] = {{k_Cia402_MotorType, 0, 2, 0},
                                   {k_Cia402_MotorData, 1, 2, 1},
                                   {k_Cia402_MotorData, 2, 2, 2},
                                   {k_Cia402_MotorData, 3, 1, 3},
                                   {k_Cia402_MotorData, 5, 2, 4}};
constexpr Row kMotorType[] = {{k_Cia402_MotorType, 0, 2, 0}};
constexpr Row kDcMotorParameter[] = {
    {k_Cia402_MotorData, 1, 2, 0}, {k_Cia402_MotorData, 2, 2, 1}, {k_Cia402_MotorData, 5, 2, 2}};
constexpr Row kEcMotorParameter[] = {{k_Cia402_MotorData, 1, 2, 0},
                                     {k_Cia402_MotorData, 2, 2, 1},
                                     {k_Cia402_MotorData, 5, 2, 2},
                                     {k_Cia402_MotorData, 3, 1, 3}};
constexpr Row kDeviceType[] = {{k_Cia301_DeviceType, 0, 4, 0}};
constexpr Row kVendorId[] = {{k_Cia301_Identity, k_Cia301_IdentityVendorId, 4, 0}};
constexpr Row kProductCode[] = {{k_Cia301_Identity, k_Cia301_IdentityProductCode, 4, 0}};
constexpr Row kRevisionNumber[] = {{k_Cia301_Identity, k_Cia301_IdentityRevisionNumber, 4, 0}};
constexpr Row kIdentitySerialNumber[] = {{k_Cia301_Identity, k_Cia301_IdentitySerialNumber, 4, 0}};
constexpr Row kCurrentIs[] = {{k_Cia402_CurrentActualValue, 0, 2, 0}};
constexpr Row kPositionIs[] = {{k_Cia402_PositionActualValue, 0, 4, 0}};
constexpr Row kVelocityIs[] = {{k_Cia402_VelocityActualValue, 0, 4, 0}};
constexpr Row kModesOfOperation[] = {{k_Cia402_ModesOfOperation, 0, 1, 0}};
constexpr Row kModesOfOperationDisplay[] = {{k_Cia402_ModesOfOperationDisplay, 0, 1, 0}};
constexpr Row kPositionProfile[] = {{k_Cia402_ProfileVelocity, 0, 4, 0},
                                    {k_Cia402_ProfileAcceleration, 0, 4, 1},
                                    {k_Cia402_ProfileDeceleration, 0, 4, 2}};
constexpr Row kTargetPosition[] = {{k_Cia402_TargetPosition, 0, 4, 0}};
constexpr Row kPositionWindow[] = {{k_Cia402_PositionWindow, 0, 4, 0}, {k_Cia402_PositionWindowTime, 0, 2, 1}};
constexpr Row kTargetVelocity[] = {{k_Cia402_TargetVelocity, 0, 4, 0}};
constexpr Row kVelocityProfile[] = {{k_Cia402_ProfileAcceleration, 0, 4, 0}, {k_Cia402_ProfileDeceleration, 0, 4, 1}};
constexpr Row kVelocityWindow[] = {{k_Cia402_VelocityWindow, 0, 4, 0}, {k_Cia402_VelocityWindowTime, 0, 2, 1}};

// ---- fixed values that commands write ----
constexpr Row kStopHoming[] = {{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_Start},
                               {k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_EnableOperation}};
constexpr Row kHalt[] = {{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_Halt}};
// A window of all ones is no window: the drive reports the target reached at once.
constexpr Row kDisablePositionWindow[] = {{k_Cia402_PositionWindow, 0, 4, k_RowFixed, 0xFFFFFFFF},
                                          {k_Cia402_PositionWindowTime, 0, 2, k_RowFixed, 0}};
constexpr Row kDisableVelocityWindow[] = {{k_Cia402_VelocityWindow, 0, 4, k_RowFixed, 0xFFFFFFFF},
                                          {k_Cia402_VelocityWindowTime, 0, 2, k_RowFixed, 0}};
constexpr Row kFaultReset[] = {{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_FaultReset}};

template <const auto& Rows>
constexpr CCia402Profile::Handler Reads = &ReadsRows<Drive, Rows>;
template <const auto& Rows>
constexpr CCia402Profile::Handler Writes = &WritesRows<Drive, Rows>;

bool GetObjectCommand(Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::GetObject(drive, command, path);
}

bool SetObjectCommand(Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    return CObjectCommandEngine::SetObject(drive, command, path);
}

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

struct SProfileRow {
    uint32_t id;
    CCia402Profile::Handler handler;
};

// Every id the profile serves, grouped as the command catalogue groups them.
constexpr SProfileRow kProfileRows[] = {
    // Object dictionary and persistence.
    {k_Vcs_GetObject, &GetObjectCommand},
    {k_Vcs_SetObject, &SetObjectCommand},
    {k_Vcs_Store, &CCia402Profile::Store},
    // Configuration.
    {k_Vcs_SetPositionRegulatorGain, Writes<kPositionGain>},
    {k_Vcs_GetPositionRegulatorGain, Reads<kPositionGain>},
    {k_Vcs_SetPositionRegulatorFeedForward, Writes<kPositionFeedForward>},
    {k_Vcs_GetPositionRegulatorFeedForward, Reads<kPositionFeedForward>},
    {k_Vcs_SetVelocityRegulatorGain, Writes<kVelocityGain>},
    {k_Vcs_GetVelocityRegulatorGain, Reads<kVelocityGain>},
    {k_Vcs_SetVelocityRegulatorFeedForward, Writes<kVelocityFeedForward>},
    {k_Vcs_GetVelocityRegulatorFeedForward, Reads<kVelocityFeedForward>},
    {k_Vcs_SetCurrentRegulatorGain, Writes<kCurrentGain>},
    {k_Vcs_GetCurrentRegulatorGain, Reads<kCurrentGain>},
    {k_Vcs_SetMaxFollowingError, Writes<kMaxFollowingError>},
    {k_Vcs_GetMaxFollowingError, Reads<kMaxFollowingError>},
    {k_Vcs_SetMaxProfileVelocity, Writes<kMaxProfileVelocity>},
    {k_Vcs_GetMaxProfileVelocity, Reads<kMaxProfileVelocity>},
    {k_Vcs_SetMaxAcceleration, Writes<kMaxAcceleration>},
    {k_Vcs_GetMaxAcceleration, Reads<kMaxAcceleration>},
    {k_Vcs_SetMotorParameter, Writes<kMotorParameter>},
    {k_Vcs_GetMotorParameter, Reads<kMotorParameter>},
    {k_Vcs_SetMotorType, Writes<kMotorType>},
    {k_Vcs_GetMotorType, Reads<kMotorType>},
    {k_Vcs_SetDcMotorParameter, Writes<kDcMotorParameter>},
    {k_Vcs_GetDcMotorParameter, Reads<kDcMotorParameter>},
    {k_Vcs_SetEcMotorParameter, Writes<kEcMotorParameter>},
    {k_Vcs_GetEcMotorParameter, Reads<kEcMotorParameter>},
    // Device information.
    {k_Vcs_GetDeviceType, Reads<kDeviceType>},
    // Reset, device errors and the safe state.
    {k_Vcs_ResetDevice, &CCia402Profile::ResetDevice},
    {k_Vcs_WaitForReboot, &CCia402Profile::WaitForReboot},
    {k_Vcs_ClearDeviceErrors, Writes<kFaultReset>},
    {k_Vcs_GotoSafeState, &CCia402Profile::SetDisableStateCommand},
    // Motion information.
    {k_Vcs_GetMovementState, &CCia402Profile::GetMovementState},
    {k_Vcs_GetCurrentIs, Reads<kCurrentIs>},
    {k_Vcs_GetPositionIs, Reads<kPositionIs>},
    {k_Vcs_GetVelocityIs, Reads<kVelocityIs>},
    // Operation modes.
    {k_Vcs_SetOperationMode, Writes<kModesOfOperation>},
    {k_Vcs_GetOperationMode, Reads<kModesOfOperationDisplay>},
    {k_Vcs_FindHome, &CCia402Profile::FindHome},
    {k_Vcs_StopHoming, Writes<kStopHoming>},
    {k_Vcs_GetHomingState, &CCia402Profile::GetHomingState},
    {k_Vcs_GetPositionProfile, Reads<kPositionProfile>},
    {k_Vcs_GetTargetPosition, Reads<kTargetPosition>},
    {k_Vcs_HaltPositionMovement, Writes<kHalt>},
    {k_Vcs_MoveToPosition, &CCia402Profile::MoveToPosition},
    {k_Vcs_SetPositionProfile, Writes<kPositionProfile>},
    {k_Vcs_EnablePositionWindow, Writes<kPositionWindow>},
    {k_Vcs_DisablePositionWindow, Writes<kDisablePositionWindow>},
    {k_Vcs_GetTargetVelocity, Reads<kTargetVelocity>},
    {k_Vcs_GetVelocityProfile, Reads<kVelocityProfile>},
    {k_Vcs_HaltVelocityMovement, Writes<kHalt>},
    {k_Vcs_MoveWithVelocity, &CCia402Profile::MoveWithVelocity},
    {k_Vcs_SetVelocityProfile, Writes<kVelocityProfile>},
    {k_Vcs_EnableVelocityWindow, Writes<kVelocityWindow>},
    {k_Vcs_DisableVelocityWindow, Writes<kDisableVelocityWindow>},
    // Identity.
    {k_Vcs_ScanningReadVendorId, Reads<kVendorId>},
    {k_Vcs_ReadDeviceType, Reads<kDeviceType>},
    {k_Vcs_ReadProductCode, Reads<kProductCode>},
    {k_Vcs_ReadRevisionNumber, Reads<kRevisionNumber>},
    {k_Vcs_ReadSerialNumber, Reads<kIdentitySerialNumber>},
    // State machine.
    {k_Vcs_GetFaultState, &CCia402Profile::GetFaultState},
    {k_Vcs_ClearFault, &CCia402Profile::ClearFault},
    {k_Vcs_GetDisableState, &CCia402Profile::GetDisableState},
    {k_Vcs_SetDisableState, &CCia402Profile::SetDisableStateCommand},
    {k_Vcs_GetEnableState, &CCia402Profile::GetEnableState},
    {k_Vcs_SetEnableState, &CCia402Profile::SetEnableState},
    {k_Vcs_GetQuickStopState, &CCia402Profile::GetQuickStopState},
    {k_Vcs_SetQuickStopState, &CCia402Profile::SetQuickStopState},
};

constexpr CHandlerTable kProfileTable(kProfileRows);
static_assert(kProfileTable.HasUniqueIds());

}  // namespace

CCia402Profile::Handler CCia402Profile::FindHandler(uint32_t commandId)
{
    const SProfileRow* row = kProfileTable.Find(commandId);
    return row != nullptr ? row->handler : nullptr;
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
    bool result = path.manager != nullptr && drive.AddressObjects(command, path, address, errorInfo) &&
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
    if (path.manager != nullptr && drive.AddressObjects(command, path, address, errorInfo)) {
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
                        drive.Cia402Reset(path, address, waitForReboot != 0, &errorInfo);
    SetHandledCommandStatus(command, result, errorInfo);
    return result;
}

bool CCia402Profile::WaitForReboot(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    SObjectAddress address;
    const bool result =
        drive.AddressObjects(command, path, address, errorInfo) && drive.Cia402WaitForReboot(path, address, &errorInfo);
    SetHandledCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
