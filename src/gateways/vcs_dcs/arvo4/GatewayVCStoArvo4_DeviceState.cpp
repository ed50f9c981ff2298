// src/gateways/vcs_dcs/arvo4/GatewayVCStoArvo4_DeviceState.cpp
//
// The CiA 402 state helpers of the ARVO4 family base: the statusword, the safe state, waits for
// a state whose time limit comes from the drive's own stop parameters, fault reset and the CAN
// error-passive look-up in the error history.
#include "gateways/vcs_dcs/arvo4/GatewayVCStoArvo4.h"

#include "constants/CiaObjects.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/arvo4/Arvo4ObjectRows.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace arvo {

namespace {

// Reads the drive's state from its statusword, moves it to a state without drive power, and bounds
// each wait by times read from the drive itself. GotoSafeState writes the controlword and then
// polls through WaitForDeviceState. That wait first asks GetStateTransitionTimeout for a limit,
// which maps the current state and each target to a CiA 402 transition and sums its stop, delay
// and brake times. ResetFault and HasCanPassiveError stand apart: they build their own path from a
// manager and handle and report only through their return value. No state is kept between calls,
// so each answer comes from fresh object reads.
constexpr uint16_t kVelocityAveraged = k_Arvo4_VelocityAveraged;
constexpr uint16_t kTransitionDelay = 0x30E0;
constexpr uint8_t kTransitionDelaySubIndex = 3;
// This reading means that no delay applies; added as a number it would lengthen the wait by 65535
// ms.
constexpr uint16_t kNoTransitionDelay = 0xFFFF;
constexpr uint16_t kDigitalOutputConfiguration = 0x3151;
constexpr uint8_t kHoldingBrakeFunction = 24;
constexpr uint16_t kBrakeTimes = 0x3158;
// Compared with the whole 32-bit history entry, so an entry with other upper bits does not match.
constexpr uint32_t kCanPassiveErrorEntry = 0x00008120;

// Floor of every computed wait limit, so missing or very short drive times still leave the drive 5
// s.
constexpr uint32_t kMinimumTransitionMs = 5000;
constexpr uint32_t kStatePollMs = 10;

// Fault counts as reached too: a drive that faults while its voltage is being disabled ends the
// wait with success instead of a timeout.
constexpr int32_t kSafeStates[] = {k_State_SwitchOnDisabled, k_State_Fault};

// One direct or combined state change; the transition number selects which drive times
// GetTransitionTime adds up.
struct TransitionRow {
    uint8_t from;
    uint8_t to;
    uint16_t transition;
};

// CiA 402 transition numbers between the states the gateways wait for; any other pair is 0.
constexpr TransitionRow kTransitions[] = {
    {k_State_OperationEnabled, k_State_QuickStopActive, 11}, {k_State_OperationEnabled, k_State_ReadyToSwitchOn, 8},
    {k_State_OperationEnabled, k_State_SwitchedOn, 5},       {k_State_OperationEnabled, k_State_SwitchOnDisabled, 9},
    {k_State_QuickStopActive, k_State_OperationEnabled, 16}, {k_State_QuickStopActive, k_State_SwitchOnDisabled, 12},
    {k_State_ReadyToSwitchOn, k_State_SwitchedOn, 3},        {k_State_ReadyToSwitchOn, k_State_OperationEnabled, 4},
    {k_State_ReadyToSwitchOn, k_State_SwitchOnDisabled, 7},  {k_State_SwitchedOn, k_State_ReadyToSwitchOn, 6},
    {k_State_SwitchedOn, k_State_OperationEnabled, 4},       {k_State_SwitchedOn, k_State_SwitchOnDisabled, 10},
};

// Returns 0 for a pair not in the table, for example when the drive is already in the target
// state. Transition 0 adds no drive time, so the wait falls back to its floor.
uint16_t TransitionNumber(uint8_t from, int32_t to)
{
    for (const TransitionRow& row : kTransitions) {
        if (row.from == from && row.to == to) {
            return row.transition;
        }
    }
    return 0;
}

bool IsOneOf(uint8_t state, std::span<const int32_t> states)
{
    return std::find(states.begin(), states.end(), static_cast<int32_t>(state)) != states.end();
}

// Clamps instead of wrapping, because a wrapped sum would turn a very long time into a short one:
// 0xFFFFFFF0 + 0x20 gives 0xFFFFFFFF, not 0x10.
uint32_t SaturatingAdd(uint32_t a, uint32_t b)
{
    return b > std::numeric_limits<uint32_t>::max() - a ? std::numeric_limits<uint32_t>::max() : a + b;
}

}  // namespace

bool CGatewayVCStoArvo4::ReadStatusword(const DeviceLayerPath& path, uint16_t& statusword, CErrorInfo* errorInfo)
{
    return ReadUInt16Checked(path, k_Cia402_Statusword, 0, statusword, errorInfo);
}

// Succeeds at once, without writing, when the drive is already in fault or switch on disabled.
// From the four states that accept it, disable voltage is written and the result awaited.
bool CGatewayVCStoArvo4::GotoSafeState(const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    uint16_t statusword = 0;
    if (!ReadStatusword(path, statusword, errorInfo)) {
        return false;
    }
    switch (DeviceStateFromStatusword(statusword)) {
    case k_State_QuickStopActive:
    case k_State_ReadyToSwitchOn:
    case k_State_SwitchedOn:
    case k_State_OperationEnabled:
        return WriteObjectUInt16(path, k_Cia402_Controlword, 0, k_Controlword_DisableVoltage, errorInfo) &&
               WaitForDeviceState(path, kSafeStates, errorInfo);
    case k_State_Fault:
    case k_State_SwitchOnDisabled:
        return true;
    default:
        // Not ready to switch on and fault reaction active end by themselves; no command helps.
        ReportError(errorInfo, k_Error_CommandFailed);
        return false;
    }
}

// Polls until the drive is in one of the target states. A failed statusword read ends the wait at
// once; it is not retried.
bool CGatewayVCStoArvo4::WaitForDeviceState(const DeviceLayerPath& path, std::span<const int32_t> targetStates,
                                            CErrorInfo* errorInfo)
{
    uint32_t timeoutMs = 0;
    if (!GetStateTransitionTimeout(path, targetStates, timeoutMs, errorInfo)) {
        return false;
    }
    // Only an empty target list gives 0, since each target raises the limit to at least the floor.
    // With nothing to wait for, the call succeeds.
    if (timeoutMs == 0) {
        return true;
    }
    const uint32_t start = GetWaitClock().GetTickCount();
    for (;;) {
        uint16_t statusword = 0;
        if (!ReadStatusword(path, statusword, errorInfo)) {
            return false;
        }
        // The state is tested before the clock, so a state reached during the last sleep still
        // counts as success even when the limit has passed.
        if (IsOneOf(DeviceStateFromStatusword(statusword), targetStates)) {
            return true;
        }
        if (GetWaitClock().GetTickCount() - start > timeoutMs) {
            ReportError(errorInfo, k_Error_Timeout);
            return false;
        }
        GetWaitClock().Sleep(kStatePollMs);
    }
}

// Takes the longest time over all targets, as the drive may end in any one of them. From operation
// enabled with the safe states as targets, switch on disabled is transition 9 and may take 12000
// ms, while fault has no table row and gives 0; the limit is 12000 ms.
bool CGatewayVCStoArvo4::GetStateTransitionTimeout(const DeviceLayerPath& path, std::span<const int32_t> targetStates,
                                                   uint32_t& timeoutMs, CErrorInfo* errorInfo)
{
    timeoutMs = 0;
    for (int32_t target : targetStates) {
        uint16_t statusword = 0;
        if (!ReadStatusword(path, statusword, errorInfo)) {
            return false;
        }
        uint32_t time = 0;
        (void)GetTransitionTime(path, TransitionNumber(DeviceStateFromStatusword(statusword), target), time, errorInfo);
        timeoutMs = std::max({timeoutMs, time, kMinimumTransitionMs});
    }
    return true;
}

// Sums stop time, delay and brake time. It returns true in every case: a part that cannot be read
// is left out, and the caller's floor covers the gap.
bool CGatewayVCStoArvo4::GetTransitionTime(const DeviceLayerPath& path, uint16_t transition, uint32_t& timeMs,
                                           CErrorInfo* errorInfo)
{
    timeMs = 0;
    uint32_t stopTime = 0;
    if (GetStopTime(path, transition, stopTime, errorInfo)) {
        timeMs = SaturatingAdd(timeMs, stopTime);
    }
    // These are the table's transitions that leave operation enabled; only they can include a
    // delay after a moving axis is stopped.
    const bool stopsOperation = transition == 5 || transition == 8 || transition == 9 || transition == 11;
    uint16_t value = 0;
    if (stopsOperation && ReadUInt16Checked(path, kTransitionDelay, kTransitionDelaySubIndex, value, errorInfo) &&
        value != kNoTransitionDelay) {
        timeMs = SaturatingAdd(timeMs, value);
    }
    // Transition 11 is absent because it ends in quick stop active; the brake time is counted with
    // transition 12, which leaves that state.
    const bool closesBrake = transition == 5 || transition == 8 || transition == 9 || transition == 12;
    // Sub-index of the brake time to read: 1 for closing, 2 for transition 4, which enables
    // operation. 0 means that no brake time applies and skips the brake look-up.
    const uint8_t brakeTime = closesBrake ? 1 : (transition == 4 ? 2 : 0);
    if (brakeTime != 0 && IsHoldingBrakeConfigured(path, errorInfo) &&
        ReadUInt16Checked(path, kBrakeTimes, brakeTime, value, errorInfo)) {
        timeMs = SaturatingAdd(timeMs, value);
    }
    return true;
}

// Estimates the ramp-down time from the current speed. Returns false when the transition has no
// option code or a read fails, and true with 0 when the option code names no ramp counted here.
bool CGatewayVCStoArvo4::GetStopTime(const DeviceLayerPath& path, uint16_t transition, uint32_t& timeMs,
                                     CErrorInfo* errorInfo)
{
    timeMs = 0;
    uint16_t optionObject = 0;
    // Each stopping transition has its own CiA 402 option code object; transitions 8 and 9 share
    // the shutdown one.
    switch (transition) {
    case 5:
        optionObject = k_Cia402_DisableOperationOptionCode;
        break;
    case 8:
    case 9:
        optionObject = k_Cia402_ShutdownOptionCode;
        break;
    case 11:
        optionObject = k_Cia402_QuickStopOptionCode;
        break;
    default:
        return false;
    }
    uint16_t optionCode = 0;
    if (!ReadUInt16Checked(path, optionObject, 0, optionCode, errorInfo)) {
        return false;
    }
    if (optionCode != 1 && optionCode != 2 && optionCode != 6) {
        return true;
    }
    uint32_t deceleration = 0;
    uint32_t velocity = 0;
    if (!ReadUInt32Checked(path, k_Cia402_QuickStopDeceleration, 0, deceleration, errorInfo) ||
        !ReadUInt32Checked(path, kVelocityAveraged, 1, velocity, errorInfo)) {
        return false;
    }
    // The averaged velocity is signed; a deceleration of 0 gives no stop time of its own (the
    // floor of the wait still applies). 64 bits keep |v| x 1000 from overflowing.
    if (deceleration != 0) {
        // Widening before taking the magnitude matters for the most negative 32-bit value, whose
        // absolute value does not fit in int32_t.
        const uint64_t speed = static_cast<uint64_t>(std::llabs(static_cast<int64_t>(static_cast<int32_t>(velocity))));
        // The factor 1000 turns seconds into milliseconds: a velocity of -3000 with a deceleration
        // of 10000 gives 3000 * 1000 / 10000 = 300 ms.
        const uint64_t stop = speed * 1000u / deceleration;
        timeMs = static_cast<uint32_t>(std::min<uint64_t>(stop, std::numeric_limits<uint32_t>::max()));
    }
    return true;
}

// Scans the output functions listed in the configuration object. A failed count read answers
// false, so no brake time is added.
bool CGatewayVCStoArvo4::IsHoldingBrakeConfigured(const DeviceLayerPath& path, CErrorInfo* errorInfo)
{
    uint8_t count = 0;
    if (!ReadUInt8Checked(path, kDigitalOutputConfiguration, 0, count, errorInfo)) {
        return false;
    }
    // With a count of 255 the uint8_t index wraps from 255 to 0; the test against 0 ends the loop
    // there. An output that cannot be read is skipped.
    for (uint8_t subIndex = 1; subIndex <= count && subIndex != 0; ++subIndex) {
        uint8_t function = 0;
        if (ReadUInt8Checked(path, kDigitalOutputConfiguration, subIndex, function, errorInfo) &&
            function == kHoldingBrakeFunction) {
            return true;
        }
    }
    return false;
}

// Writes nothing and returns false unless the statusword can be read and shows a fault. True means
// that both writes worked, not that the fault is gone.
bool CGatewayVCStoArvo4::ResetFault(CLayerManagerBase* manager, uint64_t handle)
{
    const DeviceLayerPath path{manager, handle, 0};
    CErrorInfo dropped;
    uint16_t statusword = 0;
    uint32_t bytesRead = 0;
    if (!ReadObject(path, k_Cia402_Statusword, 0, &statusword, sizeof statusword, &bytesRead, &dropped) ||
        (statusword & k_Statusword_Fault) == 0) {
        return false;
    }
    const uint16_t disable = k_Controlword_DisableVoltage;
    const uint16_t faultReset = k_Controlword_FaultReset;
    // The order matters: CiA 402 resets a fault on the rising edge of the controlword's reset bit,
    // and the disable voltage write clears that bit first.
    return WriteObjectExpedited(path, k_Cia402_Controlword, 0, &disable, sizeof disable, nullptr) &&
           WriteObjectExpedited(path, k_Cia402_Controlword, 0, &faultReset, sizeof faultReset, nullptr);
}

// Returns false both when the history has no such entry and when its count cannot be read; single
// unreadable entries are passed over.
bool CGatewayVCStoArvo4::HasCanPassiveError(CLayerManagerBase* manager, uint64_t handle)
{
    const DeviceLayerPath path{manager, handle, 0};
    CErrorInfo dropped;
    uint8_t count = 0;
    uint32_t bytesRead = 0;
    if (!ReadObject(path, k_Cia301_ErrorHistory, 0, &count, sizeof count, &bytesRead, &dropped)) {
        return false;
    }
    for (uint8_t subIndex = 1; subIndex <= count && subIndex != 0; ++subIndex) {
        uint32_t entry = 0;
        if (ReadObject(path, k_Cia301_ErrorHistory, subIndex, &entry, sizeof entry, &bytesRead, &dropped) &&
            entry == kCanPassiveErrorEntry) {
            return true;
        }
    }
    return false;
}

}  // namespace arvo
