// src/gateways/vcs_dcs/common/Cia402Profile.h
#pragma once

// The CiA 402 drive profile, written once over a family's object access and values: the state
// walk (enable, disable, quick stop, clear fault and the state queries), profile position and
// velocity, homing, store, reset and the wait for the reboot, and the commands that only move
// values between the host and the profile's objects. A family takes the profile whole (its drive
// level dispatches over its own rows and then the profile's, handler_rows::DispatchFromTable<its
// rows, cia402_profile::kRows>) or in part (its table lists the profile's commands it takes by
// their ids, handler_rows::ProfileRow, each bound when the program is built).
// Every handler that reaches an object first addresses the command's objects
// (CObjectAccess::AddressObjects): a command the family cannot address fails with the family's
// code before any access.

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "gateways/vcs_dcs/common/Cia402Drive.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/GatewayHandlerRows.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace arvo {

class CCommandRoot;
class CErrorInfo;

class CCia402Profile {
public:
    using Handler = bool (*)(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// The profile's handler of an application command id, null for an id the profile leaves to
    /// the family.
    static Handler FindHandler(uint32_t commandId);

    /// The statusword as its state code (DeviceStateFromStatusword); `state` is written only on
    /// success. Returns the read's result, its code in `errorInfo`.
    static bool ReadDeviceState(CCia402Drive& drive, const DeviceLayerPath& path, const SObjectAddress& address,
                                uint8_t& state, CErrorInfo& errorInfo);
    /// Polls the statusword until its state code is `target`; a poll that shows it ends the wait,
    /// however late. Returns true then; false with the read's code, or with "Timeout" once the
    /// family's wait has passed.
    static bool WaitForDeviceState(CCia402Drive& drive, const DeviceLayerPath& path, const SObjectAddress& address,
                                   uint8_t target, CErrorInfo& errorInfo);
    /// The controlword that starts a profile-position move: the start bit, the relative bit unless
    /// `absolute`, the immediate bit when `immediately`.
    static uint16_t PositionStartControlword(bool absolute, bool immediately);
    /// Brings the drive to switch on disabled: true without a write in fault or already there; the
    /// disable-voltage controlword and the wait in ready, switched on, enabled and quick stop;
    /// false without a code (the caller's status gives "Command failed") in any other state.
    static bool SetDisableState(CCia402Drive& drive, const DeviceLayerPath& path, const SObjectAddress& address,
                                CErrorInfo& errorInfo);

    // ---- command handlers: each sets the command's status (a failure without a code gets
    // "Command failed") and returns its result ----
    /// "GetFaultState", "GetDisableState", "GetEnableState", "GetQuickStopState": one statusword
    /// read; the Bool return value says whether the state is the one asked (0 after a failure).
    static bool GetFaultState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    static bool GetDisableState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    static bool GetEnableState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    static bool GetQuickStopState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// "ClearFault": in fault, the disable-voltage and then the fault-reset controlword (the reset
    /// acts on the rising edge of bit 7 and is not waited for); nothing in another state. Without a
    /// device path "Command failed", or the family's code where its access reports it
    /// (SCia402Values::accessReportsMissingPath).
    static bool ClearFault(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// "SetDisableState" and "GotoSafeState": SetDisableState.
    static bool SetDisableStateCommand(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// "SetEnableState": from switch on disabled shutdown, wait for ready, enable operation, wait
    /// for enabled; from ready, switched on or quick stop enable operation and the wait; nothing
    /// when enabled; "Command failed" in fault, fault reaction and not ready to switch on. A wait
    /// that runs out fails "Timeout".
    static bool SetEnableState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// "SetQuickStopState": the quick-stop controlword when the state has every bit of operation
    /// enabled, else nothing.
    static bool SetQuickStopState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// "GetMovementState": whether the statusword's target-reached bit is set.
    static bool GetMovementState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// "FindHome": the homing method (argument 0), then enable operation and the start controlword.
    static bool FindHome(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// "GetHomingState": "homingAttained" from statusword bit 12; "homingError" always 0 (the
    /// drives' homing error bit was never reported).
    static bool GetHomingState(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// "MoveToPosition": the target position, enable operation, then the start controlword with
    /// the relative bit unless "absoluteMovement" and the immediate bit when "immediately".
    static bool MoveToPosition(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// "MoveWithVelocity": the target velocity, then enable operation.
    static bool MoveWithVelocity(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// "GetObject" and "SetObject": the object-command engine's, over the family's object access.
    static bool GetObject(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    static bool SetObject(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// "Store": the family's signature to its store object under its longer stack timeout (put
    /// back after); without a device path Idle, "Command failed" or the family's access's code,
    /// as the family says; Idle for a family without a store object of the profile.
    static bool Store(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// "ResetDevice": the family's reset, with the wait for the reboot when argument 0 is nonzero
    /// ("rebootTimeout" is not read: the family's wait has its own bound).
    static bool ResetDevice(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// "WaitForReboot": the family's wait until the device answers again.
    static bool WaitForReboot(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
};

// The profile's rows and its table of handlers, in the header so that a family's table can bind
// a profile handler when the program is built (ProfileHandler) instead of looking it up per call.
namespace cia402_profile {

using Row = SObjectRow;
template <const auto& Rows>
inline constexpr CCia402Profile::Handler Reads = &ReadsRows<CCia402Drive, Rows>;
template <const auto& Rows>
inline constexpr CCia402Profile::Handler Writes = &WritesRows<CCia402Drive, Rows>;

// ---- the profile's objects that commands read into their returns or write from their arguments ----
inline constexpr Row kPositionGain[] = {{k_Cia402_PositionControlParameters, 1, 2, 0},
                                        {k_Cia402_PositionControlParameters, 2, 2, 1},
                                        {k_Cia402_PositionControlParameters, 3, 2, 2}};
inline constexpr Row kPositionFeedForward[] = {{k_Cia402_PositionControlParameters, 4, 2, 0},
                                               {k_Cia402_PositionControlParameters, 5, 2, 1}};
inline constexpr Row kVelocityGain[] = {{k_Cia402_VelocityControlParameters, 1, 2, 0},
                                        {k_Cia402_VelocityControlParameters, 2, 2, 1}};
inline constexpr Row kVelocityFeedForward[] = {{k_Cia402_VelocityControlParameters, 4, 2, 0},
                                               {k_Cia402_VelocityControlParameters, 5, 2, 1}};
inline constexpr Row kCurrentGain[] = {{k_Cia402_CurrentControlParameters, 1, 2, 0},
                                       {k_Cia402_CurrentControlParameters, 2, 2, 1}};
inline constexpr Row kMaxFollowingError[] = {{k_Cia402_FollowingErrorWindow, 0, 4, 0}};
inline constexpr Row kMaxProfileVelocity[] = {{k_Cia402_MaxProfileVelocity, 0, 4, 0}};
inline constexpr Row kMaxAcceleration[] = {{k_Cia402_MaxAcceleration, 0, 4, 0}};
inline constexpr Row kMotorParameter[] = {{k_Cia402_MotorType, 0, 2, 0},
                                          {k_Cia402_MotorData, 1, 2, 1},
                                          {k_Cia402_MotorData, 2, 2, 2},
                                          {k_Cia402_MotorData, 3, 1, 3},
                                          {k_Cia402_MotorData, 5, 2, 4}};
inline constexpr Row kMotorType[] = {{k_Cia402_MotorType, 0, 2, 0}};
inline constexpr Row kDcMotorParameter[] = {
    {k_Cia402_MotorData, 1, 2, 0}, {k_Cia402_MotorData, 2, 2, 1}, {k_Cia402_MotorData, 5, 2, 2}};
inline constexpr Row kEcMotorParameter[] = {{k_Cia402_MotorData, 1, 2, 0},
                                            {k_Cia402_MotorData, 2, 2, 1},
                                            {k_Cia402_MotorData, 5, 2, 2},
                                            {k_Cia402_MotorData, 3, 1, 3}};
inline constexpr Row kDeviceType[] = {{k_Cia301_DeviceType, 0, 4, 0}};
inline constexpr Row kVendorId[] = {{k_Cia301_Identity, k_Cia301_IdentityVendorId, 4, 0}};
inline constexpr Row kProductCode[] = {{k_Cia301_Identity, k_Cia301_IdentityProductCode, 4, 0}};
inline constexpr Row kRevisionNumber[] = {{k_Cia301_Identity, k_Cia301_IdentityRevisionNumber, 4, 0}};
inline constexpr Row kIdentitySerialNumber[] = {{k_Cia301_Identity, k_Cia301_IdentitySerialNumber, 4, 0}};
inline constexpr Row kCurrentIs[] = {{k_Cia402_CurrentActualValue, 0, 2, 0}};
inline constexpr Row kPositionIs[] = {{k_Cia402_PositionActualValue, 0, 4, 0}};
inline constexpr Row kVelocityIs[] = {{k_Cia402_VelocityActualValue, 0, 4, 0}};
inline constexpr Row kModesOfOperation[] = {{k_Cia402_ModesOfOperation, 0, 1, 0}};
inline constexpr Row kModesOfOperationDisplay[] = {{k_Cia402_ModesOfOperationDisplay, 0, 1, 0}};
inline constexpr Row kPositionProfile[] = {{k_Cia402_ProfileVelocity, 0, 4, 0},
                                           {k_Cia402_ProfileAcceleration, 0, 4, 1},
                                           {k_Cia402_ProfileDeceleration, 0, 4, 2}};
inline constexpr Row kTargetPosition[] = {{k_Cia402_TargetPosition, 0, 4, 0}};
inline constexpr Row kPositionWindow[] = {{k_Cia402_PositionWindow, 0, 4, 0}, {k_Cia402_PositionWindowTime, 0, 2, 1}};
inline constexpr Row kTargetVelocity[] = {{k_Cia402_TargetVelocity, 0, 4, 0}};
inline constexpr Row kVelocityProfile[] = {{k_Cia402_ProfileAcceleration, 0, 4, 0},
                                           {k_Cia402_ProfileDeceleration, 0, 4, 1}};
inline constexpr Row kVelocityWindow[] = {{k_Cia402_VelocityWindow, 0, 4, 0}, {k_Cia402_VelocityWindowTime, 0, 2, 1}};

// ---- fixed values that commands write ----
inline constexpr Row kStopHoming[] = {{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_Start},
                                      {k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_EnableOperation}};
inline constexpr Row kHalt[] = {{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_Halt}};
// A window of all ones is no window: the drive reports the target reached at once.
inline constexpr Row kDisablePositionWindow[] = {{k_Cia402_PositionWindow, 0, 4, k_RowFixed, 0xFFFFFFFF},
                                                 {k_Cia402_PositionWindowTime, 0, 2, k_RowFixed, 0}};
inline constexpr Row kDisableVelocityWindow[] = {{k_Cia402_VelocityWindow, 0, 4, k_RowFixed, 0xFFFFFFFF},
                                                 {k_Cia402_VelocityWindowTime, 0, 2, k_RowFixed, 0}};
inline constexpr Row kFaultReset[] = {{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_FaultReset}};

using SProfileRow = handler_rows::HandlerRow<CCia402Drive>;

// Every id the profile serves, grouped as the command catalogue groups them.
inline constexpr SProfileRow kRows[] = {
    // Object dictionary and persistence.
    {k_Vcs_GetObject, &CCia402Profile::GetObject},
    {k_Vcs_SetObject, &CCia402Profile::SetObject},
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

static_assert(handler_rows::kHasUniqueIds<kRows>);

/// The row of the id in kRows (its position), or the row count for an id the profile lacks.
constexpr size_t RowIndexOf(uint32_t commandId)
{
    size_t i = 0;
    while (i < std::size(kRows) && kRows[i].id != commandId) {
        ++i;
    }
    return i;
}

}  // namespace cia402_profile

/// The profile's handler of the application command id, resolved when the program is built; an
/// id the profile does not serve does not compile.
template <uint32_t Id>
consteval CCia402Profile::Handler ProfileHandlerOf()
{
    constexpr size_t row = cia402_profile::RowIndexOf(Id);
    static_assert(row < std::size(cia402_profile::kRows), "the CiA 402 profile serves no command of this id");
    return cia402_profile::kRows[row].handler;
}
template <uint32_t Id>
inline constexpr CCia402Profile::Handler ProfileHandler = ProfileHandlerOf<Id>();

/// A profile handler in a family's table of gateway-typed handlers (Gateway derives from
/// CCia402Drive), for an id the family serves where the profile's table does not list it.
template <class Gateway, CCia402Profile::Handler ProfileCommand>
bool RunsProfile(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return ProfileCommand(gateway, command, path);
}

namespace handler_rows {

/// A row of a family's table that runs the CiA 402 profile's handler of `Id`, bound when the
/// program is built (an id the profile does not serve does not compile).
template <class Gateway, uint32_t Id>
inline constexpr HandlerRow<Gateway> ProfileRow = {Id, &RunsProfile<Gateway, ProfileHandler<Id>>};

}  // namespace handler_rows

}  // namespace arvo
