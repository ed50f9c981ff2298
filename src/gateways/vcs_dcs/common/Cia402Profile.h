// src/gateways/vcs_dcs/common/Cia402Profile.h
#pragma once

// The CiA 402 drive profile, written once over a family's object access and values: the state
// walk (enable, disable, quick stop, clear fault and the state queries), profile position and
// velocity, homing, store, reset and the wait for the reboot, and the commands that only move
// values between the host and the profile's objects. A family takes the profile whole (its drive
// dispatch, handler_rows::DispatchOverProfile, runs its own handler for an id first and the profile's
// for every id it leaves) or in part (its table lists the profile's commands it takes, ByProfile).
// Every handler that reaches an object first addresses the command's objects
// (CObjectAccess::AddressObjects): a command the family cannot address fails with the family's
// code before any access.

#include "core/CommandRoot.h"
#include "gateways/vcs_dcs/common/Cia402Drive.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"

#include <cstdint>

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
    /// acts on the rising edge of bit 7 and is not waited for); nothing in another state. "Command
    /// failed" without a device path.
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
    /// "Store": the family's signature to its store object under its longer stack timeout (put
    /// back after); without a device path Idle or "Command failed", as the family says; Idle for a
    /// family without a store object of the profile.
    static bool Store(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// "ResetDevice": the family's reset, with the wait for the reboot when argument 0 is nonzero
    /// ("rebootTimeout" is not read: the family's wait has its own bound).
    static bool ResetDevice(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
    /// "WaitForReboot": the family's wait until the device answers again.
    static bool WaitForReboot(CCia402Drive& drive, CCommandRoot& command, const DeviceLayerPath& path);
};

/// The profile's handler of the command's id in a family's table of gateway-typed handlers
/// (Gateway derives from CCia402Drive): for a family that takes only some of the profile's
/// commands and lists them. False, the status Idle, for an id the profile does not serve.
template <class Gateway>
bool ByProfile(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    const CCia402Profile::Handler handler = CCia402Profile::FindHandler(command.GetCommandId());
    return handler != nullptr && handler(gateway, command, path);
}

/// A profile handler in a family's table of gateway-typed handlers (Gateway derives from
/// CCia402Drive), for an id the family serves where the profile's table does not list it.
template <class Gateway, CCia402Profile::Handler ProfileHandler>
bool RunsProfile(Gateway& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return ProfileHandler(gateway, command, path);
}

}  // namespace arvo
