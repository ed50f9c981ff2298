// src/gateways/vcs_dcs/vosk/VoskDriveHandlers.cpp
//
// The drive-level dispatch table of the VOSK and YELVO gateways with the object tables of the
// commands that only move values, and the handlers of raw object access, the parameter and reset
// sequences, the CiA 402 state machine, motion information and the mode selection.
#include "gateways/vcs_dcs/vosk/VoskDriveHandlers.h"

#include "gateways/vcs_dcs/vosk/VoskHandlerBodies.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"

#include <new>
#include <vector>

namespace arvo::vosk {

namespace {

using Slot = G::ObjectSlot;
using Fixed = G::FixedWrite;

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
    const bool result = gateway.WriteObjectUInt16(path, k_Cia402_Controlword, 0, k_Controlword_FaultReset, &errorInfo);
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
    return gateway.WriteObjectExpedited(path, k_Cia402_Controlword, 0, &controlword, sizeof controlword, &errorInfo);
}

bool ClearFault(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint8_t state = 0;
    bool result = path.manager != nullptr && gateway.ReadDeviceState(path, state, &errorInfo);
    if (result && IsInFault(state)) {
        // The fault reset acts on the rising edge of bit 7; it is not waited for.
        result = gateway.WriteObjectUInt16(path, k_Cia402_Controlword, 0, k_Controlword_DisableVoltage, &errorInfo) &&
                 gateway.WriteObjectUInt16(path, k_Cia402_Controlword, 0, k_Controlword_FaultReset, &errorInfo);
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
            result = WriteControlword(gateway, path, k_Controlword_Shutdown, errorInfo) &&
                     gateway.WaitForDeviceState(path, k_State_ReadyToSwitchOn, &errorInfo) &&
                     WriteControlword(gateway, path, k_Controlword_EnableOperation, errorInfo) &&
                     gateway.WaitForDeviceState(path, k_State_OperationEnabled, &errorInfo);
            break;
        case k_State_QuickStopActive:
        case k_State_ReadyToSwitchOn:
        case k_State_SwitchedOn:
            result = WriteControlword(gateway, path, k_Controlword_EnableOperation, errorInfo) &&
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
        result = WriteControlword(gateway, path, k_Controlword_QuickStop, errorInfo);
    }
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- motion information and mode selection ----

bool GetMovementState(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    CErrorInfo errorInfo;
    uint16_t statusword = 0;
    const bool result =
        gateway.ReadObjectSized(path, k_Cia402_Statusword, 0, &statusword, sizeof statusword, &errorInfo);
    G::SetCommandStatus(command, result, errorInfo);
    const uint32_t targetReached = (statusword & k_Statusword_TargetReached) != 0 ? 1 : 0;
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
        result = gateway.WriteObjectExpedited(path, k_Cia402_ModesOfOperation, 0, &mode, sizeof mode, &errorInfo);
    }
    G::SetCommandStatus(command, result, errorInfo);
    return result;
}

// ---- objects that commands read into their return values or write from their inputs ----
// Device information, device errors and identity.
constexpr Slot kDeviceType[] = {{k_Cia301_DeviceType, 0, 4, 0}};
constexpr Slot kNbOfDeviceErrors[] = {{k_Cia301_ErrorHistory, 0, 1, 0}};
constexpr Slot kVendorId[] = {{k_Cia301_Identity, 1, 4, 0}};
constexpr Slot kProductCode[] = {{k_Cia301_Identity, 2, 4, 0}};
constexpr Slot kRevisionNumber[] = {{k_Cia301_Identity, 3, 4, 0}};
constexpr Slot kIdentitySerialNumber[] = {{k_Cia301_Identity, 4, 4, 0}};
constexpr Slot kBaseSectorVersion[] = {{0x2003, 5, 2, 0}};
// Configuration.
constexpr Slot kPositionGain[] = {{k_Cia402_PositionControlParameters, 1, 2, 0},
                                  {k_Cia402_PositionControlParameters, 2, 2, 1},
                                  {k_Cia402_PositionControlParameters, 3, 2, 2}};
constexpr Slot kPositionFeedForward[] = {{k_Cia402_PositionControlParameters, 4, 2, 0},
                                         {k_Cia402_PositionControlParameters, 5, 2, 1}};
constexpr Slot kVelocityGain[] = {{k_Cia402_VelocityControlParameters, 1, 2, 0},
                                  {k_Cia402_VelocityControlParameters, 2, 2, 1}};
constexpr Slot kVelocityFeedForward[] = {{k_Cia402_VelocityControlParameters, 4, 2, 0},
                                         {k_Cia402_VelocityControlParameters, 5, 2, 1}};
constexpr Slot kCurrentGain[] = {{k_Cia402_CurrentControlParameters, 1, 2, 0},
                                 {k_Cia402_CurrentControlParameters, 2, 2, 1}};
constexpr Slot kMaxFollowingError[] = {{k_Cia402_FollowingErrorWindow, 0, 4, 0}};
constexpr Slot kMaxProfileVelocity[] = {{k_Cia402_MaxProfileVelocity, 0, 4, 0}};
constexpr Slot kMaxAcceleration[] = {{k_Cia402_MaxAcceleration, 0, 4, 0}};
constexpr Slot kMotorParameter[] = {{k_Cia402_MotorType, 0, 2, 0},
                                    {k_Cia402_MotorData, 1, 2, 1},
                                    {k_Cia402_MotorData, 2, 2, 2},
                                    {k_Cia402_MotorData, 3, 1, 3},
                                    {k_Cia402_MotorData, 5, 2, 4}};
constexpr Slot kMotorType[] = {{k_Cia402_MotorType, 0, 2, 0}};
constexpr Slot kDcMotorParameter[] = {
    {k_Cia402_MotorData, 1, 2, 0}, {k_Cia402_MotorData, 2, 2, 1}, {k_Cia402_MotorData, 5, 2, 2}};
constexpr Slot kEcMotorParameter[] = {{k_Cia402_MotorData, 1, 2, 0},
                                      {k_Cia402_MotorData, 2, 2, 1},
                                      {k_Cia402_MotorData, 5, 2, 2},
                                      {k_Cia402_MotorData, 3, 1, 3}};
constexpr Slot kEncoderParameter[] = {{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}};
constexpr Slot kSensorType[] = {{0x2210, 2, 2, 0}};
// Motion information.
constexpr Slot kCurrentIs[] = {{k_Cia402_CurrentActualValue, 0, 2, 0}};
constexpr Slot kPositionIs[] = {{k_Cia402_PositionActualValue, 0, 4, 0}};
constexpr Slot kVelocityIs[] = {{k_Cia402_VelocityActualValue, 0, 4, 0}};
constexpr Slot kModesOfOperationDisplayed[] = {{k_Cia402_ModesOfOperationDisplay, 0, 1, 0}};
// Operation modes.
constexpr Slot kCurrentMust[] = {{0x2030, 0, 2, 0}};
constexpr Slot kVelocityMust[] = {{0x206B, 0, 4, 0}};
constexpr Slot kPositionMust[] = {{0x2062, 0, 4, 0}};
constexpr Slot kHomingParameter[] = {{k_Cia402_HomingAcceleration, 0, 4, 0},
                                     {k_Cia402_HomingSpeeds, 1, 4, 1},
                                     {k_Cia402_HomingSpeeds, 2, 4, 2},
                                     {k_Cia402_HomeOffset, 0, 4, 3},
                                     {0x2080, 0, 2, 4},
                                     {0x2081, 0, 4, 5}};
constexpr Slot kHomePosition[] = {{0x2081, 0, 4, 0}};
constexpr Slot kPositionProfile[] = {{k_Cia402_ProfileVelocity, 0, 4, 0},
                                     {k_Cia402_ProfileAcceleration, 0, 4, 1},
                                     {k_Cia402_ProfileDeceleration, 0, 4, 2}};
constexpr Slot kTargetPosition[] = {{k_Cia402_TargetPosition, 0, 4, 0}};
constexpr Slot kPositionWindow[] = {{k_Cia402_PositionWindow, 0, 4, 0}, {k_Cia402_PositionWindowTime, 0, 2, 1}};
constexpr Slot kTargetVelocity[] = {{k_Cia402_TargetVelocity, 0, 4, 0}};
constexpr Slot kVelocityProfile[] = {{k_Cia402_ProfileAcceleration, 0, 4, 0}, {k_Cia402_ProfileDeceleration, 0, 4, 1}};
constexpr Slot kVelocityWindow[] = {{k_Cia402_VelocityWindow, 0, 4, 0}, {k_Cia402_VelocityWindowTime, 0, 2, 1}};
// Inputs and outputs.
constexpr Slot kAllDigitalInputs[] = {{0x2071, 1, 2, 0}};
constexpr Slot kAllDigitalOutputs[] = {{0x2078, 1, 2, 0}};
constexpr Slot kAnalogOutput[] = {{0x3170, 0, 2, 1}};  // input 0, the output number, is not used
constexpr Slot kPositionMarkerParameter[] = {{0x2074, 2, 1, 0}, {0x2074, 3, 1, 1}};
constexpr Slot kPositionMarkerCounter[] = {{0x2074, 4, 2, 0}};

// ---- constants that commands write ----
constexpr Fixed kStopHoming[] = {{k_Cia402_Controlword, 0, 2, 0x001F}, {k_Cia402_Controlword, 0, 2, 0x000F}};
constexpr Fixed kHalt[] = {{k_Cia402_Controlword, 0, 2, 0x010F}};
constexpr Fixed kDisablePositionWindow[] = {{k_Cia402_PositionWindow, 0, 4, 0xFFFFFFFF},
                                            {k_Cia402_PositionWindowTime, 0, 2, 0}};
constexpr Fixed kDisableVelocityWindow[] = {{k_Cia402_VelocityWindow, 0, 4, 0xFFFFFFFF},
                                            {k_Cia402_VelocityWindowTime, 0, 2, 0}};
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
    {k_Vcs_GetObject, &GetObject},
    {k_Vcs_SetObject, &SetObject},
    {k_Vcs_Restore, &Restore},
    {k_Vcs_Store, &Store},
    {k_Vcs_RestoreFactory, &RestoreFactory},
    {k_Vcs_Load, &Load},
    {k_Vcs_StoreAs, &StoreAs},
    // Configuration.
    {k_Vcs_SetPositionRegulatorGain, VoskDriveHandlersWrites<kPositionGain>},
    {k_Vcs_GetPositionRegulatorGain, VoskDriveHandlersReads<kPositionGain>},
    {k_Vcs_SetPositionRegulatorFeedForward, VoskDriveHandlersWrites<kPositionFeedForward>},
    {k_Vcs_GetPositionRegulatorFeedForward, VoskDriveHandlersReads<kPositionFeedForward>},
    {k_Vcs_SetVelocityRegulatorGain, VoskDriveHandlersWrites<kVelocityGain>},
    {k_Vcs_GetVelocityRegulatorGain, VoskDriveHandlersReads<kVelocityGain>},
    {k_Vcs_SetVelocityRegulatorFeedForward, VoskDriveHandlersWrites<kVelocityFeedForward>},
    {k_Vcs_GetVelocityRegulatorFeedForward, VoskDriveHandlersReads<kVelocityFeedForward>},
    {k_Vcs_SetCurrentRegulatorGain, VoskDriveHandlersWrites<kCurrentGain>},
    {k_Vcs_GetCurrentRegulatorGain, VoskDriveHandlersReads<kCurrentGain>},
    {k_Vcs_SetMaxFollowingError, VoskDriveHandlersWrites<kMaxFollowingError>},
    {k_Vcs_GetMaxFollowingError, VoskDriveHandlersReads<kMaxFollowingError>},
    {k_Vcs_SetMaxProfileVelocity, VoskDriveHandlersWrites<kMaxProfileVelocity>},
    {k_Vcs_GetMaxProfileVelocity, VoskDriveHandlersReads<kMaxProfileVelocity>},
    {k_Vcs_SetMaxAcceleration, VoskDriveHandlersWrites<kMaxAcceleration>},
    {k_Vcs_GetMaxAcceleration, VoskDriveHandlersReads<kMaxAcceleration>},
    {k_Vcs_SetMotorParameter, VoskDriveHandlersWrites<kMotorParameter>},
    {k_Vcs_GetMotorParameter, VoskDriveHandlersReads<kMotorParameter>},
    {k_Vcs_SetMotorType, VoskDriveHandlersWrites<kMotorType>},
    {k_Vcs_GetMotorType, VoskDriveHandlersReads<kMotorType>},
    {k_Vcs_SetDcMotorParameter, VoskDriveHandlersWrites<kDcMotorParameter>},
    {k_Vcs_GetDcMotorParameter, VoskDriveHandlersReads<kDcMotorParameter>},
    {k_Vcs_SetEcMotorParameter, VoskDriveHandlersWrites<kEcMotorParameter>},
    {k_Vcs_GetEcMotorParameter, VoskDriveHandlersReads<kEcMotorParameter>},
    {k_Vcs_SetEncoderParameter, VoskDriveHandlersWrites<kEncoderParameter>},
    {k_Vcs_GetEncoderParameter, VoskDriveHandlersReads<kEncoderParameter>},
    {k_Vcs_SetSensorType, VoskDriveHandlersWrites<kSensorType>},
    {k_Vcs_GetSensorType, VoskDriveHandlersReads<kSensorType>},
    {k_Vcs_SetIncEncoderParameter, &SetIncEncoderParameter},
    {k_Vcs_GetIncEncoderParameter, &GetIncEncoderParameter},
    {k_Vcs_SetHallSensorParameter, &SetHallSensorParameter},
    {k_Vcs_GetHallSensorParameter, &GetHallSensorParameter},
    {k_Vcs_SetSsiAbsEncoderParameter, &SetSsiAbsEncoderParameter},
    {k_Vcs_GetSsiAbsEncoderParameter, &GetSsiAbsEncoderParameter},
    // Device information.
    {k_Vcs_GetVersion, &GetVersion},
    {k_Vcs_GetDeviceType, VoskDriveHandlersReads<kDeviceType>},
    // Reset, device errors and the safe state.
    {k_Vcs_ResetDevice, &ResetDevice},
    {k_Vcs_WaitForReboot, &WaitForReboot},
    {k_Vcs_ClearDeviceErrors, &ClearDeviceErrors},
    {k_Vcs_GetNbOfDeviceErrors, VoskDriveHandlersReads<kNbOfDeviceErrors>},
    {k_Vcs_GetDeviceErrorCode, &GetDeviceErrorCode},
    {k_Vcs_GotoSafeState, &SetDisableState},
    // Firmware information.
    {k_Vcs_GetBaseSectorVersion, VoskDriveHandlersReads<kBaseSectorVersion>},
    {k_Vcs_GetSerialNumber, &GetSerialNumber},
    // Inputs and outputs.
    {k_Vcs_DigitalInputConfiguration, &DigitalInputConfiguration},
    {k_Vcs_DigitalOutputConfiguration, &DigitalOutputConfiguration},
    {k_Vcs_AnalogInputConfiguration, &AnalogInputConfiguration},
    {k_Vcs_GetAllDigitalInputs, VoskDriveHandlersReads<kAllDigitalInputs>},
    {k_Vcs_GetAllDigitalOutputs, VoskDriveHandlersReads<kAllDigitalOutputs>},
    {k_Vcs_GetAnalogInput, &GetAnalogInput},
    {k_Vcs_SetAllDigitalOutputs, VoskDriveHandlersWrites<kAllDigitalOutputs>},
    {k_Vcs_SetAnalogOutput, VoskDriveHandlersWrites<kAnalogOutput>},
    {k_Vcs_SetPositionMarkerParameter, VoskDriveHandlersWrites<kPositionMarkerParameter>},
    {k_Vcs_GetPositionMarkerParameter, VoskDriveHandlersReads<kPositionMarkerParameter>},
    {k_Vcs_ActivatePositionMarker, &ActivatePositionMarker},
    {k_Vcs_DeactivatePositionMarker, &DeactivatePositionMarker},
    {k_Vcs_ReadPositionMarkerCounter, VoskDriveHandlersReads<kPositionMarkerCounter>},
    {k_Vcs_ReadPositionMarkerCapturedPosition, &ReadPositionMarkerCapturedPosition},
    {k_Vcs_ResetPositionMarkerCounter, VoskDriveHandlersConstants<kResetPositionMarkerCounter>},
    // Motion information.
    {k_Vcs_GetMovementState, &GetMovementState},
    {k_Vcs_GetCurrentIs, VoskDriveHandlersReads<kCurrentIs>},
    {k_Vcs_GetPositionIs, VoskDriveHandlersReads<kPositionIs>},
    {k_Vcs_GetVelocityIs, VoskDriveHandlersReads<kVelocityIs>},
    // Operation modes.
    {k_Vcs_SetOperationMode, &SetOperationMode},
    {k_Vcs_GetOperationMode, VoskDriveHandlersReads<kModesOfOperationDisplayed>},
    {k_Vcs_GetCurrentMust, VoskDriveHandlersReads<kCurrentMust>},
    {k_Vcs_SetCurrentMust, VoskDriveHandlersWrites<kCurrentMust>},
    {k_Vcs_ActivateAnalogCurrentSetpoint, &Activate<0x2301, 0, 2>},
    {k_Vcs_DeactivateAnalogCurrentSetpoint, &DeactivateAnalogSetpoint},
    {k_Vcs_EnableAnalogCurrentSetpoint, &AnalogEnable<0, true>},
    {k_Vcs_DisableAnalogCurrentSetpoint, &AnalogEnable<0, false>},
    {k_Vcs_GetVelocityMust, VoskDriveHandlersReads<kVelocityMust>},
    {k_Vcs_SetVelocityMust, VoskDriveHandlersWrites<kVelocityMust>},
    {k_Vcs_ActivateAnalogVelocitySetpoint, &Activate<0x2302, 1, 4>},
    {k_Vcs_DeactivateAnalogVelocitySetpoint, &DeactivateAnalogSetpoint},
    {k_Vcs_EnableAnalogVelocitySetpoint, &AnalogEnable<1, true>},
    {k_Vcs_DisableAnalogVelocitySetpoint, &AnalogEnable<1, false>},
    {k_Vcs_GetPositionMust, VoskDriveHandlersReads<kPositionMust>},
    {k_Vcs_SetPositionMust, VoskDriveHandlersWrites<kPositionMust>},
    {k_Vcs_ActivateAnalogPositionSetpoint, &Activate<0x2303, 2, 4>},
    {k_Vcs_DeactivateAnalogPositionSetpoint, &DeactivateAnalogSetpoint},
    {k_Vcs_EnableAnalogPositionSetpoint, &AnalogEnable<2, true>},
    {k_Vcs_DisableAnalogPositionSetpoint, &AnalogEnable<2, false>},
    {k_Vcs_FindHome, &FindHome},
    {k_Vcs_GetHomingParameter, VoskDriveHandlersReads<kHomingParameter>},
    {k_Vcs_SetHomingParameter, VoskDriveHandlersWrites<kHomingParameter>},
    {k_Vcs_StopHoming, VoskDriveHandlersConstants<kStopHoming>},
    {k_Vcs_DefinePosition, VoskDriveHandlersWrites<kHomePosition>},
    {k_Vcs_GetHomingState, &GetHomingState},
    {k_Vcs_GetPositionProfile, VoskDriveHandlersReads<kPositionProfile>},
    {k_Vcs_GetTargetPosition, VoskDriveHandlersReads<kTargetPosition>},
    {k_Vcs_HaltPositionMovement, VoskDriveHandlersConstants<kHalt>},
    {k_Vcs_MoveToPosition, &MoveToPosition},
    {k_Vcs_SetPositionProfile, VoskDriveHandlersWrites<kPositionProfile>},
    {k_Vcs_EnablePositionWindow, VoskDriveHandlersWrites<kPositionWindow>},
    {k_Vcs_DisablePositionWindow, VoskDriveHandlersConstants<kDisablePositionWindow>},
    {k_Vcs_GetTargetVelocity, VoskDriveHandlersReads<kTargetVelocity>},
    {k_Vcs_GetVelocityProfile, VoskDriveHandlersReads<kVelocityProfile>},
    {k_Vcs_HaltVelocityMovement, VoskDriveHandlersConstants<kHalt>},
    {k_Vcs_MoveWithVelocity, &MoveWithVelocity},
    {k_Vcs_SetVelocityProfile, VoskDriveHandlersWrites<kVelocityProfile>},
    {k_Vcs_EnableVelocityWindow, VoskDriveHandlersWrites<kVelocityWindow>},
    {k_Vcs_DisableVelocityWindow, VoskDriveHandlersConstants<kDisableVelocityWindow>},
    // Parameter group: the same store and restore.
    {k_Vcs_ParameterStore, &Store},
    {k_Vcs_ParameterRestore, &Restore},
    // Identity.
    {k_Vcs_ScanningReadVendorId, VoskDriveHandlersReads<kVendorId>},
    {k_Vcs_ReadDeviceType, VoskDriveHandlersReads<kDeviceType>},
    {k_Vcs_ReadDeviceName, &ReadDeviceName},
    {k_Vcs_ReadProductCode, VoskDriveHandlersReads<kProductCode>},
    {k_Vcs_ReadRevisionNumber, VoskDriveHandlersReads<kRevisionNumber>},
    {k_Vcs_ReadSerialNumber, VoskDriveHandlersReads<kIdentitySerialNumber>},
    // State machine.
    {k_Vcs_GetFaultState, &QueryState<&IsInFault>},
    {k_Vcs_ClearFault, &ClearFault},
    {k_Vcs_GetDisableState, &QueryState<&IsDisabled>},
    {k_Vcs_SetDisableState, &SetDisableState},
    {k_Vcs_GetEnableState, &QueryState<&IsEnabled>},
    {k_Vcs_SetEnableState, &SetEnableState},
    {k_Vcs_GetQuickStopState, &QueryState<&IsQuickStopped>},
    {k_Vcs_SetQuickStopState, &SetQuickStopState},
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
