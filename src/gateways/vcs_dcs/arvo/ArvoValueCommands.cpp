// src/gateways/vcs_dcs/arvo/ArvoValueCommands.cpp
#include "gateways/vcs_dcs/arvo/ArvoValueCommands.h"

#include "constants/CiaObjects.h"
#include "core/ApplicationCommandIds.h"


#include <algorithm>

namespace arvo {

namespace {

constexpr bool kGet = true;
constexpr bool kSet = false;

// The ARVO's own value commands; those of the CiA 402 profile are the profile's rows
// (CCia402Profile, kArvoProfileCommands of the drive gateway).
// clang-format off
const SArvoValueCommand kDriveValueCommands[] = {
    // Position sensor.
    {k_Vcs_SetEncoderParameter, kSet, 2, {{{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}}}},
    {k_Vcs_GetEncoderParameter, kGet, 2, {{{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}}}},
    {k_Vcs_SetSensorType, kSet, 1, {{{0x2210, 2, 2, 0}}}},
    {k_Vcs_GetSensorType, kGet, 1, {{{0x2210, 2, 2, 0}}}},
    // Version and device errors; the ARVO resets a fault without looking at the state.
    {k_Vcs_GetVersion, kGet, 4, {{{0x2003, 2, 2, 0}, {0x2003, 1, 2, 1}, {0x2003, 3, 2, 2}, {0x2003, 4, 2, 3}}}},
    {k_Vcs_ClearFault, kSet, 1, {{{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_FaultReset}}}},
    {k_Vcs_GetNbOfDeviceErrors, kGet, 1, {{{k_Cia301_ErrorHistory, 0, 1, 0}}}},
    // Firmware information and node id.
    {k_Vcs_GetBaseSectorVersion, kGet, 1, {{{0x2003, 5, 2, 0}}}},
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
    {k_Vcs_GetCurrentIsAveraged, kGet, 1, {{{0x2027, 0, 2, 0}}}},
    {k_Vcs_GetVelocityIsAveraged, kGet, 1, {{{0x2028, 0, 4, 0}}}},
    // Operation mode and set values: signed data on the serial protocol.
    {k_Vcs_SetOperationMode, kSet, 1, {{{k_Cia402_ModesOfOperation, 0, 1, 0, 0, true}}}},
    {k_Vcs_GetCurrentMust, kGet, 1, {{{0x2030, 0, 2, 0}}}},
    {k_Vcs_SetCurrentMust, kSet, 1, {{{0x2030, 0, 2, 0, 0, true}}}},
    {k_Vcs_GetVelocityMust, kGet, 1, {{{0x206B, 0, 4, 0}}}},
    {k_Vcs_SetVelocityMust, kSet, 1, {{{0x206B, 0, 4, 0, 0, true}}}},
    {k_Vcs_GetPositionMust, kGet, 1, {{{0x2062, 0, 4, 0}}}},
    {k_Vcs_SetPositionMust, kSet, 1, {{{0x2062, 0, 4, 0, 0, true}}}},
    // The profile-velocity move, its target signed data.
    {k_Vcs_MoveWithVelocity, kSet, 2, {{{k_Cia402_TargetVelocity, 0, 4, 0, 0, true}, {k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_EnableOperation}}}},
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
