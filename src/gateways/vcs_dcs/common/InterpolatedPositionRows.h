// src/gateways/vcs_dcs/common/InterpolatedPositionRows.h
#pragma once

// The rows of the interpolated position buffer, the reference position and the master encoder
// that the families of the second drive command set (ARVO2, ARVO3, VOSK, YELVO) share: one object
// layout, written once.

#include "constants/CiaObjects.h"
#include "gateways/vcs_dcs/common/ObjectAccess.h"

#include <cstdint>

namespace arvo::interpolated_position_rows {

inline constexpr SObjectRow kReferencePosition[] = {{0x207A, 2, 4, 0}};
inline constexpr SObjectRow kIpmBufferLimits[] = {{0x20C4, 2, 2, 0}, {0x20C4, 3, 2, 1}};
inline constexpr SObjectRow kIpmBufferParameter[] = {
    {0x20C4, 2, 2, 0}, {0x20C4, 3, 2, 1}, {k_Cia402_InterpolationDataConfiguration, 1, 4, 2}};
inline constexpr SObjectRow kFreeIpmBufferSize[] = {{k_Cia402_InterpolationDataConfiguration, 2, 4, 0}};
// The master encoder and the step/direction input share their objects.
inline constexpr SObjectRow kMasterEncoderParameter[] = {{0x2300, 2, 2, 0},
                                                         {0x2300, 3, 2, 1},
                                                         {0x2300, 4, 1, 2},
                                                         {k_Cia402_MaxProfileVelocity, 0, 4, 3},
                                                         {k_Cia402_MaxAcceleration, 0, 4, 4}};
// Buffer clear (empties and disables), then enable again.
inline constexpr SObjectRow kClearIpmBuffer[] = {{k_Cia402_InterpolationDataConfiguration, 6, 1, k_RowFixed, 0},
                                                 {k_Cia402_InterpolationDataConfiguration, 6, 1, k_RowFixed, 1}};
// Bit 4 rises from 0 to 1: the trajectory starts.
inline constexpr SObjectRow kStartIpmTrajectory[] = {
    {k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_EnableOperation},
    {k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_Start}};
inline constexpr SObjectRow kStopIpmTrajectory[] = {{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_Halt}};

// The buffer status bits in the order of the status command's return values.
inline constexpr uint8_t kIpmStatusBits[] = {15, 0, 1, 2, 3, 8, 9, 10, 11};

}  // namespace arvo::interpolated_position_rows
