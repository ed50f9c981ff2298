// src/gateways/vcs_dcs/arvo/ArvoValueCommands.cpp
#include "gateways/vcs_dcs/arvo/ArvoValueCommands.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"


#include <algorithm>

namespace arvo {

namespace {

constexpr bool kGet = true;
constexpr bool kSet = false;

// Configuration, set values, motion information, profiles, I/O words, version and identity.
// clang-format off
const SArvoValueCommand kDriveValueCommands[] = {
    // Regulator gains and feed forward.
    {k_Vcs_SetPositionRegulatorGain, kSet, 3, {{{k_Cia402_PositionControlParameters, 1, 2, 0}, {k_Cia402_PositionControlParameters, 2, 2, 1}, {k_Cia402_PositionControlParameters, 3, 2, 2}}}},
    {k_Vcs_GetPositionRegulatorGain, kGet, 3, {{{k_Cia402_PositionControlParameters, 1, 2, 0}, {k_Cia402_PositionControlParameters, 2, 2, 1}, {k_Cia402_PositionControlParameters, 3, 2, 2}}}},
    {k_Vcs_SetPositionRegulatorFeedForward, kSet, 2, {{{k_Cia402_PositionControlParameters, 4, 2, 0}, {k_Cia402_PositionControlParameters, 5, 2, 1}}}},
    {k_Vcs_GetPositionRegulatorFeedForward, kGet, 2, {{{k_Cia402_PositionControlParameters, 4, 2, 0}, {k_Cia402_PositionControlParameters, 5, 2, 1}}}},
    {k_Vcs_SetVelocityRegulatorGain, kSet, 2, {{{k_Cia402_VelocityControlParameters, 1, 2, 0}, {k_Cia402_VelocityControlParameters, 2, 2, 1}}}},
    {k_Vcs_GetVelocityRegulatorGain, kGet, 2, {{{k_Cia402_VelocityControlParameters, 1, 2, 0}, {k_Cia402_VelocityControlParameters, 2, 2, 1}}}},
    {k_Vcs_SetCurrentRegulatorGain, kSet, 2, {{{k_Cia402_CurrentControlParameters, 1, 2, 0}, {k_Cia402_CurrentControlParameters, 2, 2, 1}}}},
    {k_Vcs_GetCurrentRegulatorGain, kGet, 2, {{{k_Cia402_CurrentControlParameters, 1, 2, 0}, {k_Cia402_CurrentControlParameters, 2, 2, 1}}}},
    // Limits.
    {k_Vcs_SetMaxFollowingError, kSet, 1, {{{k_Cia402_FollowingErrorWindow, 0, 4, 0}}}},
    {k_Vcs_GetMaxFollowingError, kGet, 1, {{{k_Cia402_FollowingErrorWindow, 0, 4, 0}}}},
    {k_Vcs_SetMaxProfileVelocity, kSet, 1, {{{k_Cia402_MaxProfileVelocity, 0, 4, 0}}}},
    {k_Vcs_GetMaxProfileVelocity, kGet, 1, {{{k_Cia402_MaxProfileVelocity, 0, 4, 0}}}},
    // Motor.
    {k_Vcs_SetMotorParameter, kSet, 5, {{{k_Cia402_MotorType, 0, 2, 0}, {k_Cia402_MotorData, 1, 2, 1}, {k_Cia402_MotorData, 2, 2, 2}, {k_Cia402_MotorData, 3, 1, 3}, {k_Cia402_MotorData, 5, 2, 4}}}},
    {k_Vcs_GetMotorParameter, kGet, 5, {{{k_Cia402_MotorType, 0, 2, 0}, {k_Cia402_MotorData, 1, 2, 1}, {k_Cia402_MotorData, 2, 2, 2}, {k_Cia402_MotorData, 3, 1, 3}, {k_Cia402_MotorData, 5, 2, 4}}}},
    {k_Vcs_SetMotorType, kSet, 1, {{{k_Cia402_MotorType, 0, 2, 0}}}},
    {k_Vcs_GetMotorType, kGet, 1, {{{k_Cia402_MotorType, 0, 2, 0}}}},
    {k_Vcs_SetDcMotorParameter, kSet, 3, {{{k_Cia402_MotorData, 1, 2, 0}, {k_Cia402_MotorData, 2, 2, 1}, {k_Cia402_MotorData, 5, 2, 2}}}},
    {k_Vcs_GetDcMotorParameter, kGet, 3, {{{k_Cia402_MotorData, 1, 2, 0}, {k_Cia402_MotorData, 2, 2, 1}, {k_Cia402_MotorData, 5, 2, 2}}}},
    {k_Vcs_SetEcMotorParameter, kSet, 4, {{{k_Cia402_MotorData, 1, 2, 0}, {k_Cia402_MotorData, 2, 2, 1}, {k_Cia402_MotorData, 5, 2, 2}, {k_Cia402_MotorData, 3, 1, 3}}}},
    {k_Vcs_GetEcMotorParameter, kGet, 4, {{{k_Cia402_MotorData, 1, 2, 0}, {k_Cia402_MotorData, 2, 2, 1}, {k_Cia402_MotorData, 5, 2, 2}, {k_Cia402_MotorData, 3, 1, 3}}}},
    // Position sensor.
    {k_Vcs_SetEncoderParameter, kSet, 2, {{{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}}}},
    {k_Vcs_GetEncoderParameter, kGet, 2, {{{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}}}},
    {k_Vcs_SetSensorType, kSet, 1, {{{0x2210, 2, 2, 0}}}},
    {k_Vcs_GetSensorType, kGet, 1, {{{0x2210, 2, 2, 0}}}},
    // Version and device type, device errors.
    {k_Vcs_GetVersion, kGet, 4, {{{0x2003, 2, 2, 0}, {0x2003, 1, 2, 1}, {0x2003, 3, 2, 2}, {0x2003, 4, 2, 3}}}},
    {k_Vcs_GetDeviceType, kGet, 1, {{{k_Cia301_DeviceType, 0, 4, 0}}}},
    {k_Vcs_ClearDeviceErrors, kSet, 1, {{{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_FaultReset}}}},
    {k_Vcs_ClearFault, kSet, 1, {{{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_FaultReset}}}},
    {k_Vcs_GetNbOfDeviceErrors, kGet, 1, {{{k_Cia301_ErrorHistory, 0, 1, 0}}}},
    // Firmware information and identity.
    {k_Vcs_GetBaseSectorVersion, kGet, 1, {{{0x2003, 5, 2, 0}}}},
    {k_Vcs_ScanningReadVendorId, kGet, 1, {{{k_Cia301_Identity, 1, 4, 0}}}},
    {k_Vcs_ReadDeviceType, kGet, 1, {{{k_Cia301_DeviceType, 0, 4, 0}}}},
    {k_Vcs_ReadProductCode, kGet, 1, {{{k_Cia301_Identity, 2, 4, 0}}}},
    {k_Vcs_ReadRevisionNumber, kGet, 1, {{{k_Cia301_Identity, 3, 4, 0}}}},
    {k_Vcs_ReadSerialNumber, kGet, 1, {{{k_Cia301_Identity, 4, 4, 0}}}},
    {k_Vcs_ReadNodeId, kGet, 1, {{{0x2000, 0, 1, 0}}}},
    {k_Vcs_WriteNodeId, kSet, 1, {{{0x2000, 0, 1, 0}}}},
    // Inputs, outputs and position marker words.
    {k_Vcs_GetAllDigitalInputs, kGet, 1, {{{0x2071, 1, 2, 0}}}},
    {k_Vcs_GetAllDigitalOutputs, kGet, 1, {{{0x2078, 1, 2, 0}}}},
    {k_Vcs_SetAllDigitalOutputs, kSet, 1, {{{0x2078, 1, 2, 0}}}},
    {k_Vcs_SetPositionMarkerParameter, kSet, 2, {{{0x2074, 2, 1, 0}, {0x2074, 3, 1, 1}}}},
    {k_Vcs_GetPositionMarkerParameter, kGet, 2, {{{0x2074, 2, 1, 0}, {0x2074, 3, 1, 1}}}},
    {k_Vcs_ReadPositionMarkerCounter, kGet, 1, {{{0x2074, 4, 2, 0}}}},
    {k_Vcs_ResetPositionMarkerCounter, kSet, 1, {{{0x2074, 4, 2, k_RowFixed, 0}}}},
    // Motion information.
    {k_Vcs_GetCurrentIs, kGet, 1, {{{k_Cia402_CurrentActualValue, 0, 2, 0}}}},
    {k_Vcs_GetCurrentIsAveraged, kGet, 1, {{{0x2027, 0, 2, 0}}}},
    {k_Vcs_GetPositionIs, kGet, 1, {{{k_Cia402_PositionActualValue, 0, 4, 0}}}},
    {k_Vcs_GetVelocityIs, kGet, 1, {{{k_Cia402_VelocityActualValue, 0, 4, 0}}}},
    {k_Vcs_GetVelocityIsAveraged, kGet, 1, {{{0x2028, 0, 4, 0}}}},
    // Operation mode and set values.
    {k_Vcs_SetOperationMode, kSet, 1, {{{k_Cia402_ModesOfOperation, 0, 1, 0, 0, true}}}},
    {k_Vcs_GetOperationMode, kGet, 1, {{{k_Cia402_ModesOfOperationDisplay, 0, 1, 0}}}},
    {k_Vcs_GetCurrentMust, kGet, 1, {{{0x2030, 0, 2, 0}}}},
    {k_Vcs_SetCurrentMust, kSet, 1, {{{0x2030, 0, 2, 0, 0, true}}}},
    {k_Vcs_GetVelocityMust, kGet, 1, {{{0x206B, 0, 4, 0}}}},
    {k_Vcs_SetVelocityMust, kSet, 1, {{{0x206B, 0, 4, 0, 0, true}}}},
    {k_Vcs_GetPositionMust, kGet, 1, {{{0x2062, 0, 4, 0}}}},
    {k_Vcs_SetPositionMust, kSet, 1, {{{0x2062, 0, 4, 0, 0, true}}}},
    // Homing stop, profile position and profile velocity.
    {k_Vcs_StopHoming, kSet, 2, {{{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_Start}, {k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_EnableOperation}}}},
    {k_Vcs_GetPositionProfile, kGet, 3, {{{k_Cia402_ProfileVelocity, 0, 4, 0}, {k_Cia402_ProfileAcceleration, 0, 4, 1}, {k_Cia402_ProfileDeceleration, 0, 4, 2}}}},
    {k_Vcs_GetTargetPosition, kGet, 1, {{{k_Cia402_TargetPosition, 0, 4, 0}}}},
    {k_Vcs_HaltPositionMovement, kSet, 1, {{{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_Halt}}}},
    {k_Vcs_SetPositionProfile, kSet, 3, {{{k_Cia402_ProfileVelocity, 0, 4, 0}, {k_Cia402_ProfileAcceleration, 0, 4, 1}, {k_Cia402_ProfileDeceleration, 0, 4, 2}}}},
    {k_Vcs_EnablePositionWindow, kSet, 2, {{{k_Cia402_PositionWindow, 0, 4, 0}, {k_Cia402_PositionWindowTime, 0, 2, 1}}}},
    {k_Vcs_DisablePositionWindow, kSet, 2, {{{k_Cia402_PositionWindow, 0, 4, k_RowFixed, 0xFFFFFFFF}, {k_Cia402_PositionWindowTime, 0, 2, k_RowFixed, 0}}}},
    {k_Vcs_GetTargetVelocity, kGet, 1, {{{k_Cia402_TargetVelocity, 0, 4, 0}}}},
    {k_Vcs_GetVelocityProfile, kGet, 2, {{{k_Cia402_ProfileAcceleration, 0, 4, 0}, {k_Cia402_ProfileDeceleration, 0, 4, 1}}}},
    {k_Vcs_HaltVelocityMovement, kSet, 1, {{{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_Halt}}}},
    {k_Vcs_MoveWithVelocity, kSet, 2, {{{k_Cia402_TargetVelocity, 0, 4, 0, 0, true}, {k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_EnableOperation}}}},
    {k_Vcs_SetVelocityProfile, kSet, 2, {{{k_Cia402_ProfileAcceleration, 0, 4, 0}, {k_Cia402_ProfileDeceleration, 0, 4, 1}}}},
};
// clang-format on

}  // namespace

const SArvoValueCommand* FindArvoValueCommand(std::span<const SArvoValueCommand> table, uint32_t commandId)
{
    const auto found = std::find_if(table.begin(), table.end(),
                                    [commandId](const SArvoValueCommand& row) { return row.id == commandId; });
    return found != table.end() ? &*found : nullptr;
}

std::span<const SArvoValueCommand> ArvoDriveValueCommands()
{
    return kDriveValueCommands;
}

}  // namespace arvo
