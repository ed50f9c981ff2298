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
#include "gateways/vcs_dcs/common/Cia402Profile.h"
#include "gateways/vcs_dcs/common/ManufacturerCommandRows.h"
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
// (the rows it shares with the ARVO3 stand in ManufacturerCommandRows.h)
// Device errors: the count is the CiA 301 error history's.
constexpr SObjectRow kNbOfDeviceErrors[] = {{k_Cia301_ErrorHistory, 0, 1, 0}};
// Inputs and outputs.
constexpr SObjectRow kAnalogOutput[] = {{0x3170, 0, 2, 1}};  // input 0, the output number, is not used

template <const auto& Rows>
constexpr auto VoskDriveHandlersReads = &ReadsRows<G, Rows>;
template <const auto& Rows>
constexpr auto VoskDriveHandlersWrites = &WritesRows<G, Rows>;

template <const manufacturer_rows::SAnalogSetpoint& Setpoint>
bool Activate(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return ActivateAnalogSetpoint(gateway, command, path, Setpoint.parameterObject, Setpoint.functionality,
                                  Setpoint.offsetSize);
}

template <const manufacturer_rows::SAnalogSetpoint& Setpoint, bool Enable>
bool AnalogEnable(G& gateway, CCommandRoot& command, const DeviceLayerPath& path)
{
    return ChangeAnalogSetpointEnable(gateway, command, path, Setpoint.enableBit, Enable);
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
    {k_Vcs_SetEncoderParameter, VoskDriveHandlersWrites<manufacturer_rows::kEncoderParameter>},
    {k_Vcs_GetEncoderParameter, VoskDriveHandlersReads<manufacturer_rows::kEncoderParameter>},
    {k_Vcs_SetSensorType, VoskDriveHandlersWrites<manufacturer_rows::kSensorType>},
    {k_Vcs_GetSensorType, VoskDriveHandlersReads<manufacturer_rows::kSensorType>},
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
    {k_Vcs_GetBaseSectorVersion, VoskDriveHandlersReads<manufacturer_rows::kBaseSectorVersion>},
    {k_Vcs_GetSerialNumber, &GetSerialNumber},
    // Inputs and outputs.
    {k_Vcs_DigitalInputConfiguration, &DigitalInputConfiguration},
    {k_Vcs_DigitalOutputConfiguration, &DigitalOutputConfiguration},
    {k_Vcs_AnalogInputConfiguration, &AnalogInputConfiguration},
    {k_Vcs_GetAllDigitalInputs, VoskDriveHandlersReads<manufacturer_rows::kAllDigitalInputs>},
    {k_Vcs_GetAllDigitalOutputs, VoskDriveHandlersReads<manufacturer_rows::kAllDigitalOutputs>},
    {k_Vcs_GetAnalogInput, &GetAnalogInput},
    {k_Vcs_SetAllDigitalOutputs, VoskDriveHandlersWrites<manufacturer_rows::kAllDigitalOutputs>},
    {k_Vcs_SetAnalogOutput, VoskDriveHandlersWrites<kAnalogOutput>},
    {k_Vcs_SetPositionMarkerParameter, VoskDriveHandlersWrites<manufacturer_rows::kPositionMarkerParameter>},
    {k_Vcs_GetPositionMarkerParameter, VoskDriveHandlersReads<manufacturer_rows::kPositionMarkerParameter>},
    {k_Vcs_ActivatePositionMarker, &ActivatePositionMarker},
    {k_Vcs_DeactivatePositionMarker, &DeactivatePositionMarker},
    {k_Vcs_ReadPositionMarkerCounter, VoskDriveHandlersReads<manufacturer_rows::kPositionMarkerCounter>},
    {k_Vcs_ReadPositionMarkerCapturedPosition, &ReadPositionMarkerCapturedPosition},
    {k_Vcs_ResetPositionMarkerCounter, VoskDriveHandlersWrites<manufacturer_rows::kResetPositionMarkerCounter>},
    // Operation modes.
    {k_Vcs_GetCurrentMust, VoskDriveHandlersReads<manufacturer_rows::kCurrentMust>},
    {k_Vcs_SetCurrentMust, VoskDriveHandlersWrites<manufacturer_rows::kCurrentMust>},
    {k_Vcs_ActivateAnalogCurrentSetpoint, &Activate<manufacturer_rows::kAnalogCurrentSetpoint>},
    {k_Vcs_DeactivateAnalogCurrentSetpoint, &DeactivateAnalogSetpoint},
    {k_Vcs_EnableAnalogCurrentSetpoint, &AnalogEnable<manufacturer_rows::kAnalogCurrentSetpoint, true>},
    {k_Vcs_DisableAnalogCurrentSetpoint, &AnalogEnable<manufacturer_rows::kAnalogCurrentSetpoint, false>},
    {k_Vcs_GetVelocityMust, VoskDriveHandlersReads<manufacturer_rows::kVelocityMust>},
    {k_Vcs_SetVelocityMust, VoskDriveHandlersWrites<manufacturer_rows::kVelocityMust>},
    {k_Vcs_ActivateAnalogVelocitySetpoint, &Activate<manufacturer_rows::kAnalogVelocitySetpoint>},
    {k_Vcs_DeactivateAnalogVelocitySetpoint, &DeactivateAnalogSetpoint},
    {k_Vcs_EnableAnalogVelocitySetpoint, &AnalogEnable<manufacturer_rows::kAnalogVelocitySetpoint, true>},
    {k_Vcs_DisableAnalogVelocitySetpoint, &AnalogEnable<manufacturer_rows::kAnalogVelocitySetpoint, false>},
    {k_Vcs_GetPositionMust, VoskDriveHandlersReads<manufacturer_rows::kPositionMust>},
    {k_Vcs_SetPositionMust, VoskDriveHandlersWrites<manufacturer_rows::kPositionMust>},
    {k_Vcs_ActivateAnalogPositionSetpoint, &Activate<manufacturer_rows::kAnalogPositionSetpoint>},
    {k_Vcs_DeactivateAnalogPositionSetpoint, &DeactivateAnalogSetpoint},
    {k_Vcs_EnableAnalogPositionSetpoint, &AnalogEnable<manufacturer_rows::kAnalogPositionSetpoint, true>},
    {k_Vcs_DisableAnalogPositionSetpoint, &AnalogEnable<manufacturer_rows::kAnalogPositionSetpoint, false>},
    {k_Vcs_GetHomingParameter, VoskDriveHandlersReads<manufacturer_rows::kHomingParameter>},
    {k_Vcs_SetHomingParameter, VoskDriveHandlersWrites<manufacturer_rows::kHomingParameter>},
    {k_Vcs_DefinePosition, VoskDriveHandlersWrites<manufacturer_rows::kHomePosition>},
    // Parameter group: the same store and restore.
    {k_Vcs_ParameterStore, &RunsProfile<G, &CCia402Profile::Store>},
    {k_Vcs_ParameterRestore, &Restore},
    // Identity.
    {k_Vcs_ReadDeviceName, &ReadDeviceName},
};

}  // namespace

Handler FindDriveHandler(uint32_t commandId)
{
    return handler_rows::FindInTable<kVoskDriveHandlersHandlers>(commandId);
}

bool DispatchDriveCommand(CGatewayVCStoVosk& gateway, CCommandRoot* command, const DeviceLayerPath& path)
{
    return handler_rows::DispatchFromTable<kVoskDriveHandlersHandlers, cia402_profile::kRows>(gateway, command, path);
}

}  // namespace arvo::vosk
