// src/gateways/vcs_dcs/vosk/VoskDriveHandlers.cpp
//
// The drive-level dispatch table of the VOSK and YELVO gateways with the object tables of the
// commands that only move values, and the handlers of raw object access, the parameter and reset
// sequences, the CiA 402 state machine, motion information and the mode selection.
#include "gateways/vcs_dcs/vosk/VoskDriveHandlers.h"

#include "gateways/vcs_dcs/vosk/VoskHandlerBodies.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

#include <new>
#include <vector>

namespace arvo::vosk {

namespace {

using Slot = G::ObjectSlot;
using Fixed = G::FixedWrite;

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

// ---- objects that commands read into their return values or write from their inputs ----
// Device information, device errors and identity.
constexpr Slot kDeviceType[] = {{0x1000, 0, 4, 0}};
constexpr Slot kNbOfDeviceErrors[] = {{0x1003, 0, 1, 0}};
constexpr Slot kVendorId[] = {{0x1018, 1, 4, 0}};
constexpr Slot kProductCode[] = {{0x1018, 2, 4, 0}};
constexpr Slot kRevisionNumber[] = {{0x1018, 3, 4, 0}};
constexpr Slot kIdentitySerialNumber[] = {{0x1018, 4, 4, 0}};
constexpr Slot kBaseSectorVersion[] = {{0x2003, 5, 2, 0}};
// Configuration.
constexpr Slot kPositionGain[] = {{0x60FB, 1, 2, 0}, {0x60FB, 2, 2, 1}, {0x60FB, 3, 2, 2}};
constexpr Slot kPositionFeedForward[] = {{0x60FB, 4, 2, 0}, {0x60FB, 5, 2, 1}};
constexpr Slot kVelocityGain[] = {{0x60F9, 1, 2, 0}, {0x60F9, 2, 2, 1}};
constexpr Slot kVelocityFeedForward[] = {{0x60F9, 4, 2, 0}, {0x60F9, 5, 2, 1}};
constexpr Slot kCurrentGain[] = {{0x60F6, 1, 2, 0}, {0x60F6, 2, 2, 1}};
constexpr Slot kMaxFollowingError[] = {{0x6065, 0, 4, 0}};
constexpr Slot kMaxProfileVelocity[] = {{0x607F, 0, 4, 0}};
constexpr Slot kMaxAcceleration[] = {{0x60C5, 0, 4, 0}};
constexpr Slot kMotorParameter[] = {
    {0x6402, 0, 2, 0}, {0x6410, 1, 2, 1}, {0x6410, 2, 2, 2}, {0x6410, 3, 1, 3}, {0x6410, 5, 2, 4}};
constexpr Slot kMotorType[] = {{0x6402, 0, 2, 0}};
constexpr Slot kDcMotorParameter[] = {{0x6410, 1, 2, 0}, {0x6410, 2, 2, 1}, {0x6410, 5, 2, 2}};
constexpr Slot kEcMotorParameter[] = {{0x6410, 1, 2, 0}, {0x6410, 2, 2, 1}, {0x6410, 5, 2, 2}, {0x6410, 3, 1, 3}};
constexpr Slot kEncoderParameter[] = {{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}};
constexpr Slot kSensorType[] = {{0x2210, 2, 2, 0}};
// Motion information.
constexpr Slot kCurrentIs[] = {{kCurrentActual, 0, 2, 0}};
constexpr Slot kPositionIs[] = {{kPositionActual, 0, 4, 0}};
constexpr Slot kVelocityIs[] = {{kVelocityActual, 0, 4, 0}};
constexpr Slot kModesOfOperationDisplayed[] = {{kModesOfOperationDisplay, 0, 1, 0}};
// Operation modes.
constexpr Slot kCurrentMust[] = {{0x2030, 0, 2, 0}};
constexpr Slot kVelocityMust[] = {{0x206B, 0, 4, 0}};
constexpr Slot kPositionMust[] = {{0x2062, 0, 4, 0}};
constexpr Slot kHomingParameter[] = {{0x609A, 0, 4, 0}, {0x6099, 1, 4, 1}, {0x6099, 2, 4, 2},
                                     {0x607C, 0, 4, 3}, {0x2080, 0, 2, 4}, {0x2081, 0, 4, 5}};
constexpr Slot kHomePosition[] = {{0x2081, 0, 4, 0}};
constexpr Slot kPositionProfile[] = {{0x6081, 0, 4, 0}, {0x6083, 0, 4, 1}, {0x6084, 0, 4, 2}};
constexpr Slot kTargetPosition[] = {{0x607A, 0, 4, 0}};
constexpr Slot kPositionWindow[] = {{0x6067, 0, 4, 0}, {0x6068, 0, 2, 1}};
constexpr Slot kTargetVelocity[] = {{0x60FF, 0, 4, 0}};
constexpr Slot kVelocityProfile[] = {{0x6083, 0, 4, 0}, {0x6084, 0, 4, 1}};
constexpr Slot kVelocityWindow[] = {{0x606D, 0, 4, 0}, {0x606E, 0, 2, 1}};
// Inputs and outputs.
constexpr Slot kAllDigitalInputs[] = {{0x2071, 1, 2, 0}};
constexpr Slot kAllDigitalOutputs[] = {{0x2078, 1, 2, 0}};
constexpr Slot kAnalogOutput[] = {{0x3170, 0, 2, 1}};  // input 0, the output number, is not used
constexpr Slot kPositionMarkerParameter[] = {{0x2074, 2, 1, 0}, {0x2074, 3, 1, 1}};
constexpr Slot kPositionMarkerCounter[] = {{0x2074, 4, 2, 0}};

// ---- constants that commands write ----
constexpr Fixed kStopHoming[] = {{kControlword, 0, 2, 0x001F}, {kControlword, 0, 2, 0x000F}};
constexpr Fixed kHalt[] = {{kControlword, 0, 2, 0x010F}};
constexpr Fixed kDisablePositionWindow[] = {{0x6067, 0, 4, 0xFFFFFFFF}, {0x6068, 0, 2, 0}};
constexpr Fixed kDisableVelocityWindow[] = {{0x606D, 0, 4, 0xFFFFFFFF}, {0x606E, 0, 2, 0}};
constexpr Fixed kResetPositionMarkerCounter[] = {{0x2074, 4, 2, 0}};

template <const auto& Slots>
constexpr auto VoskDriveHandlersReads = &arvo3::Reads<G, Slots>;
template <const auto& Slots>
constexpr auto VoskDriveHandlersWrites = &arvo3::Writes<G, Slots>;
template <const auto& Values>
constexpr auto VoskDriveHandlersConstants = &arvo3::Constants<G, Values>;

template <uint16_t ParameterObject, uint16_t Configuration, uint8_t OffsetSize>
bool Activate(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return ActivateAnalogSetpoint(gateway, command, path, ParameterObject, Configuration, OffsetSize);
}

template <uint8_t Bit, bool Enable>
bool AnalogEnable(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return ChangeAnalogSetpointEnable(gateway, command, path, Bit, Enable);
}

using HandlerRow = arvo3::HandlerRow<G>;

// Every id the drive level serves, grouped as the command catalogue groups them.
constexpr HandlerRow kVoskDriveHandlersHandlers[] = {
    // Object dictionary and parameter sets.
    {0x10001, &GetObject},
    {0x10002, &SetObject},
    {0x10003, &Restore},
    {0x10004, &Store},
    {0x10005, &RestoreFactory},
    {0x10006, &Load},
    {0x10007, &StoreAs},
    // Configuration.
    {0x20001, VoskDriveHandlersWrites<kPositionGain>},
    {0x20002, VoskDriveHandlersReads<kPositionGain>},
    {0x20003, VoskDriveHandlersWrites<kPositionFeedForward>},
    {0x20004, VoskDriveHandlersReads<kPositionFeedForward>},
    {0x20011, VoskDriveHandlersWrites<kVelocityGain>},
    {0x20012, VoskDriveHandlersReads<kVelocityGain>},
    {0x20013, VoskDriveHandlersWrites<kVelocityFeedForward>},
    {0x20014, VoskDriveHandlersReads<kVelocityFeedForward>},
    {0x20021, VoskDriveHandlersWrites<kCurrentGain>},
    {0x20022, VoskDriveHandlersReads<kCurrentGain>},
    {0x20031, VoskDriveHandlersWrites<kMaxFollowingError>},
    {0x20032, VoskDriveHandlersReads<kMaxFollowingError>},
    {0x20033, VoskDriveHandlersWrites<kMaxProfileVelocity>},
    {0x20034, VoskDriveHandlersReads<kMaxProfileVelocity>},
    {0x20035, VoskDriveHandlersWrites<kMaxAcceleration>},
    {0x20036, VoskDriveHandlersReads<kMaxAcceleration>},
    {0x20051, VoskDriveHandlersWrites<kMotorParameter>},
    {0x20052, VoskDriveHandlersReads<kMotorParameter>},
    {0x20053, VoskDriveHandlersWrites<kMotorType>},
    {0x20054, VoskDriveHandlersReads<kMotorType>},
    {0x20055, VoskDriveHandlersWrites<kDcMotorParameter>},
    {0x20056, VoskDriveHandlersReads<kDcMotorParameter>},
    {0x20057, VoskDriveHandlersWrites<kEcMotorParameter>},
    {0x20058, VoskDriveHandlersReads<kEcMotorParameter>},
    {0x20061, VoskDriveHandlersWrites<kEncoderParameter>},
    {0x20062, VoskDriveHandlersReads<kEncoderParameter>},
    {0x20063, VoskDriveHandlersWrites<kSensorType>},
    {0x20064, VoskDriveHandlersReads<kSensorType>},
    {0x20065, &SetIncEncoderParameter},
    {0x20066, &GetIncEncoderParameter},
    {0x20067, &SetHallSensorParameter},
    {0x20068, &GetHallSensorParameter},
    {0x20069, &SetSsiAbsEncoderParameter},
    {0x20070, &GetSsiAbsEncoderParameter},
    // Device information.
    {0x40001, &GetVersion},
    {0x40002, VoskDriveHandlersReads<kDeviceType>},
    // Reset, device errors and the safe state.
    {0x50001, &ResetDevice},
    {0x50002, &WaitForReboot},
    {0x50011, &ClearDeviceErrors},
    {0x50012, VoskDriveHandlersReads<kNbOfDeviceErrors>},
    {0x50013, &GetDeviceErrorCode},
    {0x50021, &SetDisableState},
    // Firmware information.
    {0x70001, VoskDriveHandlersReads<kBaseSectorVersion>},
    {0x70002, &GetSerialNumber},
    // Inputs and outputs.
    {0x80001, &DigitalInputConfiguration},
    {0x80002, &DigitalOutputConfiguration},
    {0x80003, &AnalogInputConfiguration},
    {0x80005, VoskDriveHandlersReads<kAllDigitalInputs>},
    {0x80006, VoskDriveHandlersReads<kAllDigitalOutputs>},
    {0x80007, &GetAnalogInput},
    {0x8000A, VoskDriveHandlersWrites<kAllDigitalOutputs>},
    {0x8000B, VoskDriveHandlersWrites<kAnalogOutput>},
    {0x80011, VoskDriveHandlersWrites<kPositionMarkerParameter>},
    {0x80012, VoskDriveHandlersReads<kPositionMarkerParameter>},
    {0x80013, &ActivatePositionMarker},
    {0x80014, &DeactivatePositionMarker},
    {0x80015, VoskDriveHandlersReads<kPositionMarkerCounter>},
    {0x80016, &ReadPositionMarkerCapturedPosition},
    {0x80017, VoskDriveHandlersConstants<kResetPositionMarkerCounter>},
    // Motion information.
    {0x90001, &GetMovementState},
    {0x90002, VoskDriveHandlersReads<kCurrentIs>},
    {0x90004, VoskDriveHandlersReads<kPositionIs>},
    {0x90005, VoskDriveHandlersReads<kVelocityIs>},
    // Operation modes.
    {0xA0001, &SetOperationMode},
    {0xA0002, VoskDriveHandlersReads<kModesOfOperationDisplayed>},
    {0xA0011, VoskDriveHandlersReads<kCurrentMust>},
    {0xA0012, VoskDriveHandlersWrites<kCurrentMust>},
    {0xA0013, &Activate<0x2301, 0, 2>},
    {0xA0014, &DeactivateAnalogSetpoint},
    {0xA0015, &AnalogEnable<0, true>},
    {0xA0016, &AnalogEnable<0, false>},
    {0xA0031, VoskDriveHandlersReads<kVelocityMust>},
    {0xA0032, VoskDriveHandlersWrites<kVelocityMust>},
    {0xA0041, &Activate<0x2302, 1, 4>},
    {0xA0042, &DeactivateAnalogSetpoint},
    {0xA0043, &AnalogEnable<1, true>},
    {0xA0044, &AnalogEnable<1, false>},
    {0xA0051, VoskDriveHandlersReads<kPositionMust>},
    {0xA0052, VoskDriveHandlersWrites<kPositionMust>},
    {0xA0061, &Activate<0x2303, 2, 4>},
    {0xA0062, &DeactivateAnalogSetpoint},
    {0xA0063, &AnalogEnable<2, true>},
    {0xA0064, &AnalogEnable<2, false>},
    {0xA0081, &FindHome},
    {0xA0082, VoskDriveHandlersReads<kHomingParameter>},
    {0xA0083, VoskDriveHandlersWrites<kHomingParameter>},
    {0xA0084, VoskDriveHandlersConstants<kStopHoming>},
    {0xA0085, VoskDriveHandlersWrites<kHomePosition>},
    {0xA0086, &GetHomingState},
    {0xA0091, VoskDriveHandlersReads<kPositionProfile>},
    {0xA0092, VoskDriveHandlersReads<kTargetPosition>},
    {0xA0093, VoskDriveHandlersConstants<kHalt>},
    {0xA0094, &MoveToPosition},
    {0xA0095, VoskDriveHandlersWrites<kPositionProfile>},
    {0xA0096, VoskDriveHandlersWrites<kPositionWindow>},
    {0xA0097, VoskDriveHandlersConstants<kDisablePositionWindow>},
    {0xA00A1, VoskDriveHandlersReads<kTargetVelocity>},
    {0xA00A2, VoskDriveHandlersReads<kVelocityProfile>},
    {0xA00A3, VoskDriveHandlersConstants<kHalt>},
    {0xA00A4, &MoveWithVelocity},
    {0xA00A5, VoskDriveHandlersWrites<kVelocityProfile>},
    {0xA00A6, VoskDriveHandlersWrites<kVelocityWindow>},
    {0xA00A7, VoskDriveHandlersConstants<kDisableVelocityWindow>},
    // Parameter group: the same store and restore.
    {0xB0011, &Store},
    {0xB0012, &Restore},
    // Identity.
    {0xD0001, VoskDriveHandlersReads<kVendorId>},
    {0xD0002, VoskDriveHandlersReads<kDeviceType>},
    {0xD0003, &ReadDeviceName},
    {0xD0004, VoskDriveHandlersReads<kProductCode>},
    {0xD0005, VoskDriveHandlersReads<kRevisionNumber>},
    {0xD0006, VoskDriveHandlersReads<kIdentitySerialNumber>},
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
    return arvo3::FindInTable(kVoskDriveHandlersHandlers, commandId);
}

bool DispatchDriveCommand(CGatewayVCStoVosk& gateway, CCommandRoot* command, const DeviceLayerPath& path)
{
    return arvo3::DispatchFromTable(gateway, kVoskDriveHandlersHandlers, command, path);
}

}  // namespace arvo::vosk
