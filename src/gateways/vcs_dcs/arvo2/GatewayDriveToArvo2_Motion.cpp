// src/gateways/vcs_dcs/arvo2/GatewayDriveToArvo2_Motion.cpp
//
// Handlers of the CiA 402 state machine, the motion information, the operation modes with their
// set values and analog set points, homing, and profile position and velocity motion.
#include "gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "gateways/vcs_dcs/arvo2/Arvo2ObjectLists.h"
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"
#include "gateways/vcs_dcs/common/ObjectValueFit.h"
#include "util/QorDataConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace arvo {

namespace {

constexpr uint16_t kControlwordHomingBusy = 0x1000;
// The code DeactivateAnalogSetpoint tries first; it counts down from here until the controller
// accepts one.
constexpr uint16_t kDeactivatedAnalogInput = 15;

using arvo2::Argument;
using arvo2::SetReturn;

// The analog set point a command id belongs to: its configuration code, properties object,
// offset size and execution mask bit.
struct SAnalogSetpoint {
    // The four command ids that lead to this row. FindAnalogSetpoint matches any of them, so the
    // handlers need no switch of their own.
    uint32_t activate;
    uint32_t deactivate;
    uint32_t enable;
    uint32_t disable;
    // Written to the configuration entry of the analog input to tie it to this set point.
    uint16_t configuration;
    // Object with the scaling numerator at sub-index 1, the offset at 2 and the power of ten at 3.
    uint16_t properties;
    // In bytes; it differs between the rows, while the other properties have the same size in
    // each.
    uint8_t offsetSize;
    // A mask, not a bit number. It equals 1 shifted by the configuration code: codes 0, 1 and 2
    // give 1, 2 and 4.
    uint16_t maskBit;
};

// One row each for current, velocity and position. A new row needs its four ids distinct from the
// others, since the search returns the first match.
const SAnalogSetpoint kAnalogSetpoints[] = {
    {k_Vcs_ActivateAnalogCurrentSetpoint, k_Vcs_DeactivateAnalogCurrentSetpoint, k_Vcs_EnableAnalogCurrentSetpoint,
     k_Vcs_DisableAnalogCurrentSetpoint, 0, k_Arvo2_AnalogCurrentSetpoint, 2, 0x0001},
    {k_Vcs_ActivateAnalogVelocitySetpoint, k_Vcs_DeactivateAnalogVelocitySetpoint, k_Vcs_EnableAnalogVelocitySetpoint,
     k_Vcs_DisableAnalogVelocitySetpoint, 1, k_Arvo2_AnalogVelocitySetpoint, 4, 0x0002},
    {k_Vcs_ActivateAnalogPositionSetpoint, k_Vcs_DeactivateAnalogPositionSetpoint, k_Vcs_EnableAnalogPositionSetpoint,
     k_Vcs_DisableAnalogPositionSetpoint, 2, k_Arvo2_AnalogPositionSetpoint, 4, 0x0004},
};

// Returns a pointer into the constant table, which the caller must not free, or nullptr for an id
// that is in no row.
const SAnalogSetpoint* FindAnalogSetpoint(uint32_t id)
{
    for (const SAnalogSetpoint& setpoint : kAnalogSetpoints) {
        if (id == setpoint.activate || id == setpoint.deactivate || id == setpoint.enable || id == setpoint.disable) {
            return &setpoint;
        }
    }
    return nullptr;
}

// The handle's protocol-stack timeout; false when the settings cannot be read.
bool StackTimeout(const DeviceLayerPath& path, uint32_t& timeoutMs)
{
    CDeviceCommandSetManagerBase* manager = DeviceManagerOf(path);
    uint32_t baudrate = 0;
    // The null test comes first and keeps timeoutMs unchanged when there is no manager. The baud
    // rate is read because the call delivers both; it is not used.
    return manager != nullptr && manager->GetProtocolStackSettings(path.handle, baudrate, timeoutMs, nullptr);
}

}  // namespace

// ---- the object access and values of the CiA 402 profile: each object on the command's node ----

bool CGatewayDriveToArvo2::AddressObjects(const CCommandRoot& command, const DeviceLayerPath& path,
                                          SObjectAddress& address, CErrorInfo& errorInfo) const
{
    // Clears what an earlier command may have left in the address, so the node is the one field
    // that differs from the defaults.
    address = SObjectAddress{};
    return FetchNodeId(command, path, address.node, errorInfo);
}

bool CGatewayDriveToArvo2::TakesObjectBufferFirst() const
{
    return true;
}

// Returns a reference to one constant set shared by all gateways of this class; it stays valid
// until the program ends.
const SCia402Values& CGatewayDriveToArvo2::Cia402Values() const
{
    static constexpr SCia402Values kValues = {.storeIndex = k_Cia301_StoreParameters,
                                              .storeSubIndex = 1,
                                              .storeSignature = k_Cia301_SaveSignature,
                                              .storeStackTimeoutMs = k_StoreTimeoutMs,
                                              .storeIdleWithoutPath = true,
                                              .stateWaitMs = k_StateWaitMs,
                                              .accessReportsMissingPath = true};
    return kValues;
}

// The same clock the handlers below use, so waits of the shared profile and waits of this class
// run on one time source.
CGatewayWaitClock& CGatewayDriveToArvo2::Cia402Clock() const
{
    return GetWaitClock();
}

// Joins the shared profile to this class's own reset: of the address it needs the node alone, and
// the command is not used.
bool CGatewayDriveToArvo2::Cia402Reset(const CCommandRoot& /*command*/, const DeviceLayerPath& path,
                                       const SObjectAddress& address, bool waitForReboot, CErrorInfo* errorInfo)
{
    return ResetNode(path, address.node, waitForReboot, errorInfo);
}

bool CGatewayDriveToArvo2::Cia402WaitForReboot(const CCommandRoot& /*command*/, const DeviceLayerPath& path,
                                               const SObjectAddress& address, CErrorInfo* errorInfo)
{
    return WaitForReboot(path, address.node, errorInfo);
}

// Lets callers that know just a node id use the wait of the shared profile, by wrapping the id in
// an address.
bool CGatewayDriveToArvo2::WaitForDeviceState(const DeviceLayerPath& path, uint8_t nodeId, uint8_t targetState,
                                              CErrorInfo* errorInfo)
{
    // The drive passes through this state by itself according to CiA 402, so there is nothing to
    // wait for and the device is not asked.
    if (targetState == k_State_NotReadyToSwitchOn) {
        return true;
    }
    // The profile takes the error by reference, so a caller that passes null gets this local one
    // and its content is dropped.
    CErrorInfo unreported;
    SObjectAddress address;
    address.node = nodeId;
    return CCia402Profile::WaitForDeviceState(*this, path, address, targetState,
                                              errorInfo != nullptr ? *errorInfo : unreported);
}

// Writes the homing method, puts the controlword to enable operation, polls until the controller
// shows the bit released and then writes the start. It returns once the start is written and does
// not wait for the end of homing.
bool CGatewayDriveToArvo2::FindHome(CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint32_t timeoutMs = 0;
    // The stack timeout is read last in the chain, and without it the command ends before the
    // start. MoveToPosition differs here: it goes on with a timeout of 0.
    bool result = FetchNodeId(command, path, nodeId, errorInfo) &&
                  WriteObjectValue(path, ObjectsOfNode(nodeId), k_Cia402_HomingMethod, 0, 1,
                                   Argument<uint8_t>(command, 0), errorInfo) &&
                  WriteObjectValue(path, ObjectsOfNode(nodeId), k_Cia402_Controlword, 0, 2,
                                   k_Controlword_EnableOperation, errorInfo) &&
                  StackTimeout(path, timeoutMs);
    if (result) {
        // The homing start must see bit 4 rise: wait until the controller shows the bit released.
        const uint32_t start = GetWaitClock().GetTickCount();
        uint32_t elapsed = 0;
        bool released = false;
        // Ends on the released bit, on a failed read or when the time is up. A failed read
        // prevents the start; running out of time does not. There is no sleep, so the object reads
        // set the pace.
        while (result && !released && elapsed < timeoutMs) {
            uint32_t controlword = 0;
            result = ReadObjectValue(path, ObjectsOfNode(nodeId), k_Cia402_Controlword, 0, 2, controlword, errorInfo);
            released = (controlword & kControlwordHomingBusy) == 0;
            // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to
            // 0x10 gives 32.
            elapsed = GetWaitClock().GetTickCount() - start;
        }
        result = result && WriteObjectValue(path, ObjectsOfNode(nodeId), k_Cia402_Controlword, 0, 2,
                                            k_Controlword_Start, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Walks the field list and returns the values in list order, so the list must match the order of
// the command's return values.
bool CGatewayDriveToArvo2::GetHomingParameter(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto& kFields = arvo2::kHomingParameter;
    constexpr size_t kCurrentThreshold = 4;  // older firmware may lack it: it does not stop the command
    CErrorInfo errorInfo;
    // Zeroed because a field that could not be read is returned as 0.
    std::array<uint32_t, 6> values{};
    uint8_t nodeId = 0;
    bool result = FetchNodeId(command, path, nodeId, errorInfo);
    for (size_t i = 0; result && i < std::size(kFields); ++i) {
        uint32_t value = 0;
        const bool read = ReadObjectValue(path, ObjectsOfNode(nodeId), kFields[i].index, kFields[i].subIndex,
                                          kFields[i].size, value, errorInfo);
        if (read) {
            values[i] = value;
        } else if (i != kCurrentThreshold) {
            // Also ends the loop through its condition, so the fields after a failed one are not
            // read. A missing current threshold skips this, stays 0 and the loop goes on.
            result = false;
        }
    }
    SetCommandStatus(command, result, errorInfo);
    for (size_t i = 0; i < values.size(); ++i) {
        SetReturn(command, static_cast<int32_t>(i), values[i]);
    }
    return result;
}

// Performs the CiA 402 set-point handshake: write the target, raise the start bits in the
// controlword, wait for the acknowledge and take the start bits back. It does not wait until the
// target is reached.
bool CGatewayDriveToArvo2::MoveToPosition(CCommandRoot& command, const DeviceLayerPath& path)
{
    const auto target = Argument<int32_t>(command, 0);
    const bool absolute = Argument<uint32_t>(command, 1) != 0;
    const bool immediately = Argument<uint32_t>(command, 2) != 0;
    const uint16_t controlword = CCia402Profile::PositionStartControlword(absolute, immediately);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    bool result = FetchNodeId(command, path, nodeId, errorInfo) &&
                  WriteObjectValue(path, ObjectsOfNode(nodeId), k_Cia402_TargetPosition, 0, 4,
                                   static_cast<uint32_t>(target), errorInfo) &&
                  WriteObjectValue(path, ObjectsOfNode(nodeId), k_Cia402_Controlword, 0, 2, controlword, errorInfo);
    if (result) {
        // Until the controller acknowledges the set-point, at most for the stack's timeout.
        uint32_t timeoutMs = 0;
        if (!StackTimeout(path, timeoutMs)) {
            // A timeout that cannot be read shortens the wait instead of failing the move, which
            // has already been started at this point.
            timeoutMs = 0;
        }
        const uint32_t start = GetWaitClock().GetTickCount();
        // Kept apart from errorInfo: a failed statusword read ends the wait but does not count as
        // an error of the command.
        CErrorInfo waitError;
        uint32_t statusword = 0;
        // The read comes first in the condition, so the statusword is read once even with a
        // timeout of 0. The acknowledge is tested last, on the value just read.
        while (ReadObjectValue(path, ObjectsOfNode(nodeId), k_Cia402_Statusword, 0, 2, statusword, waitError) &&
               GetWaitClock().GetTickCount() - start < timeoutMs &&
               (statusword & k_Statusword_SetPointAcknowledge) == 0) {
            GetWaitClock().Sleep(1);
        }
        // Written whether or not the acknowledge came. The controller takes a new set point on the
        // rising edge of the start bit, so leaving it set would keep the next move from starting.
        result = WriteObjectValue(path, ObjectsOfNode(nodeId), k_Cia402_Controlword, 0, 2,
                                  k_Controlword_EnableOperation, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// One handler for the three activate commands; the row found by command id supplies the
// configuration code, the object and the offset size. The input is tied to the set point first,
// and its scaling and offset follow.
bool CGatewayDriveToArvo2::ActivateAnalogSetpoint(CCommandRoot& command, const DeviceLayerPath& path)
{
    const SAnalogSetpoint* setpoint = FindAnalogSetpoint(command.GetCommandId());
    // An id outside the table returns at once, with no device access and no command status.
    if (setpoint == nullptr) {
        return false;
    }
    const auto input = static_cast<uint8_t>(Argument<uint16_t>(command, 0));
    const auto scaling = Argument<float>(command, 1);
    const auto offset = Argument<uint32_t>(command, 2);
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    bool result = FetchNodeId(command, path, nodeId, errorInfo) && AddressesEntry(*this, command, 0, 0, errorInfo) &&
                  WriteObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_AnalogInputConfiguration, input, 2,
                                   setpoint->configuration, errorInfo);
    if (result) {
        // The scaling travels as a 16-bit numerator and a power of ten (two decimals at most).
        CQorDataConversion conversion;
        std::string text;
        int16_t numerator = 0;
        uint16_t denominator = 1;
        if (!conversion.FloatToDecString(scaling, 2, &text) ||
            !conversion.DecimalStringToSignedFraction(text, &numerator, &denominator) || denominator == 0) {
            // Covers a scaling that does not convert into a 16-bit numerator. The test for
            // denominator 0 also protects the logarithm below. The input already carries its new
            // configuration by now.
            errorInfo.SetErrorCode(k_Error_SdoValueRange);
            result = false;
        } else {
            // A denominator of 100 gives notation -2, sent as the byte 0xFE. Rounding is needed
            // because the logarithm is a float: a result just below 2 would be cut to 1 by a plain
            // cast.
            const auto notation = static_cast<int8_t>(-std::lround(std::log10(static_cast<float>(denominator))));
            result = WriteObjectValue(path, ObjectsOfNode(nodeId), setpoint->properties, 3, 1,
                                      static_cast<uint8_t>(notation), errorInfo) &&
                     WriteObjectValue(path, ObjectsOfNode(nodeId), setpoint->properties, 1, 2,
                                      static_cast<uint16_t>(numerator), errorInfo) &&
                     WriteObjectValue(path, ObjectsOfNode(nodeId), setpoint->properties, 2, setpoint->offsetSize,
                                      offset, errorInfo);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// The input gets another code in place of the set point's own. The properties object and the
// execution mask are not touched.
bool CGatewayDriveToArvo2::DeactivateAnalogSetpoint(CCommandRoot& command, const DeviceLayerPath& path)
{
    const SAnalogSetpoint* setpoint = FindAnalogSetpoint(command.GetCommandId());
    if (setpoint == nullptr) {
        return false;
    }
    const auto input = static_cast<uint8_t>(Argument<uint16_t>(command, 0));
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    bool result = FetchNodeId(command, path, nodeId, errorInfo) && AddressesEntry(*this, command, 0, 0, errorInfo);
    // From here on the result means that a code was accepted, so it starts as false and the loop
    // runs until it turns true.
    if (result) {
        // The highest code the controller takes; never the set point's own, which would keep it active.
        result = false;
        // For the velocity set point, code 1, the order is 15 down to 2 and then 0. If the
        // controller refuses all of them, the result stays false and the command fails.
        for (int code = kDeactivatedAnalogInput; code >= 0 && !result; --code) {
            if (code == setpoint->configuration) {
                continue;
            }
            result = WriteObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_AnalogInputConfiguration, input, 2,
                                      static_cast<uint32_t>(code), errorInfo);
        }
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

// Serves both the enable and the disable commands. It changes the one mask bit of the set point
// and leaves the assignment of the inputs alone.
bool CGatewayDriveToArvo2::AnalogSetpointMaskCase(CCommandRoot& command, const DeviceLayerPath& path)
{
    const SAnalogSetpoint* setpoint = FindAnalogSetpoint(command.GetCommandId());
    if (setpoint == nullptr) {
        return false;
    }
    // Any other id of the row counts as disable.
    const bool enable = command.GetCommandId() == setpoint->enable;
    CErrorInfo errorInfo;
    uint8_t nodeId = 0;
    uint32_t mask = 0;
    bool result = FetchNodeId(command, path, nodeId, errorInfo) &&
                  ReadObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_AnalogInputExecutionMask, 0, 2, mask, errorInfo);
    if (result) {
        // With the mask at 0x0005, enabling velocity (0x0002) writes 0x0007; with 0x0007,
        // disabling position (0x0004) writes 0x0003. The bit is widened to 32 bits before the
        // inversion so that the arithmetic stays unsigned.
        mask = enable ? (mask | setpoint->maskBit) : (mask & ~uint32_t{setpoint->maskBit});
        result = WriteObjectValue(path, ObjectsOfNode(nodeId), k_Arvo2_AnalogInputExecutionMask, 0, 2, mask, errorInfo);
    }
    SetCommandStatus(command, result, errorInfo);
    return result;
}

}  // namespace arvo
