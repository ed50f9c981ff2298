// src/gateways/vcs_dcs/vosk/VoskDriveHandlers.cpp
//
// The drive-level dispatch table of the VOSK and YELVO gateways: the commands they serve beside
// the CiA 402 profile, with the rows of those that only move values, and the handlers of the
// factory restore and the numbered parameter sets.
#include "gateways/vcs_dcs/vosk/VoskDriveHandlers.h"

#include "gateways/vcs_dcs/vosk/VoskHandlerBodies.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "gateways/vcs_dcs/common/ObjectCommandEngine.h"

namespace arvo::vosk {

namespace {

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

// ---- the VOSK's own objects that commands read into their return values or write from their inputs ----
// Device errors and firmware information.
constexpr SObjectRow kNbOfDeviceErrors[] = {{k_Cia301_ErrorHistory, 0, 1, 0}};
constexpr SObjectRow kBaseSectorVersion[] = {{0x2003, 5, 2, 0}};
// Configuration.
constexpr SObjectRow kEncoderParameter[] = {{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}};
constexpr SObjectRow kSensorType[] = {{0x2210, 2, 2, 0}};
// Operation modes.
constexpr SObjectRow kCurrentMust[] = {{0x2030, 0, 2, 0}};
constexpr SObjectRow kVelocityMust[] = {{0x206B, 0, 4, 0}};
constexpr SObjectRow kPositionMust[] = {{0x2062, 0, 4, 0}};
constexpr SObjectRow kHomingParameter[] = {{k_Cia402_HomingAcceleration, 0, 4, 0},
                                           {k_Cia402_HomingSpeeds, 1, 4, 1},
                                           {k_Cia402_HomingSpeeds, 2, 4, 2},
                                           {k_Cia402_HomeOffset, 0, 4, 3},
                                           {0x2080, 0, 2, 4},
                                           {0x2081, 0, 4, 5}};
constexpr SObjectRow kHomePosition[] = {{0x2081, 0, 4, 0}};
// Inputs and outputs.
constexpr SObjectRow kAllDigitalInputs[] = {{0x2071, 1, 2, 0}};
constexpr SObjectRow kAllDigitalOutputs[] = {{0x2078, 1, 2, 0}};
constexpr SObjectRow kAnalogOutput[] = {{0x3170, 0, 2, 1}};  // input 0, the output number, is not used
constexpr SObjectRow kPositionMarkerParameter[] = {{0x2074, 2, 1, 0}, {0x2074, 3, 1, 1}};
constexpr SObjectRow kPositionMarkerCounter[] = {{0x2074, 4, 2, 0}};

// ---- fixed values that commands write ----
constexpr SObjectRow kResetPositionMarkerCounter[] = {{0x2074, 4, 2, k_RowFixed, 0}};

template <const auto& Rows>
constexpr auto VoskDriveHandlersReads = &ReadsRows<G, Rows>;
template <const auto& Rows>
constexpr auto VoskDriveHandlersWrites = &WritesRows<G, Rows>;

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

using HandlerRow = handler_rows::HandlerRow<G>;

// The ids the drive level serves beside the CiA 402 profile's (CCia402Profile), grouped as the
// command catalogue groups them.
constexpr HandlerRow kVoskDriveHandlersHandlers[] = {
    // Parameter sets: the VOSK restores through 0x1011 and a reset, and keeps numbered sets.
    {k_Vcs_Restore, &Restore},
    {k_Vcs_RestoreFactory, &RestoreFactory},
    {k_Vcs_Load, &Load},
    {k_Vcs_StoreAs, &StoreAs},
    // Configuration.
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
    // Device errors.
    {k_Vcs_GetNbOfDeviceErrors, VoskDriveHandlersReads<kNbOfDeviceErrors>},
    {k_Vcs_GetDeviceErrorCode, &GetDeviceErrorCode},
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
    {k_Vcs_ResetPositionMarkerCounter, VoskDriveHandlersWrites<kResetPositionMarkerCounter>},
    // Operation modes.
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
    {k_Vcs_GetHomingParameter, VoskDriveHandlersReads<kHomingParameter>},
    {k_Vcs_SetHomingParameter, VoskDriveHandlersWrites<kHomingParameter>},
    {k_Vcs_DefinePosition, VoskDriveHandlersWrites<kHomePosition>},
    // Parameter group: the same store and restore.
    {k_Vcs_ParameterStore, &RunsProfile<G, &CCia402Profile::Store>},
    {k_Vcs_ParameterRestore, &Restore},
    // Identity.
    {k_Vcs_ReadDeviceName, &ReadDeviceName},
};

}  // namespace

Handler FindDriveHandler(uint32_t commandId)
{
    return handler_rows::FindInTable(kVoskDriveHandlersHandlers, commandId);
}

bool DispatchDriveCommand(CGatewayVCStoVosk& gateway, CCommandRoot* command, const DeviceLayerPath& path)
{
    return handler_rows::DispatchOverProfile<kVoskDriveHandlersHandlers>(gateway, command, path);
}

}  // namespace arvo::vosk
