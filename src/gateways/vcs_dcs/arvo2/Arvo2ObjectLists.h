// src/gateways/vcs_dcs/arvo2/Arvo2ObjectLists.h
#pragma once

// The ARVO2 commands that only move values between their parameters and fixed objects, as rows
// of the object-command engine (ReadsRows, WritesRows): a getter returns value n from row n, a
// setter writes argument n to row n. The drive gateway and the "VAVAD 2" gateway both take their
// rows from here; the CiA 402 profile's and the second drive command set's shared rows are not
// repeated. Only the family's own sources include it.

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "gateways/vcs_dcs/common/ObjectAccess.h"

#include <cstdint>

namespace arvo::arvo2 {

// clang-format off
// ---- the drive gateway ----
// Sensor: two bytes of the resolution here, the sensor type beside.
inline constexpr SObjectRow kEncoderParameter[] = {{0x2210, 1, 2, 0}, {0x2210, 2, 2, 1}};
inline constexpr SObjectRow kSensorType[] = {{0x2210, 2, 2, 0}};
// Version (the hardware first), errors, inputs and outputs.
inline constexpr SObjectRow kVersion[] = {{0x2003, 2, 2, 0}, {0x2003, 1, 2, 1}, {0x2003, 3, 2, 2}, {0x2003, 4, 2, 3}};
inline constexpr SObjectRow kNbOfDeviceErrors[] = {{k_Cia301_ErrorHistory, 0, 1, 0}};
inline constexpr SObjectRow kAllDigitalInputs[] = {{0x2071, 1, 2, 0}};
inline constexpr SObjectRow kAllDigitalOutputs[] = {{0x2078, 1, 2, 0}};
// The position marker's edge type and mode (the export puts them first).
inline constexpr SObjectRow kPositionMarkerParameter[] = {{0x2074, 2, 1, 0}, {0x2074, 3, 1, 1}};
inline constexpr SObjectRow kPositionMarkerCounter[] = {{0x2074, 4, 2, 0}};
inline constexpr SObjectRow kResetPositionMarkerCounter[] = {{0x2074, 4, 2, k_RowFixed, 0}};
inline constexpr SObjectRow kBaseSectorVersion[] = {{0x2003, 5, 2, 0}};
inline constexpr SObjectRow kNodeId[] = {{0x2000, 0, 1, 0}};  // a node id beyond one byte is refused
// Averaged actual values and set values.
inline constexpr SObjectRow kCurrentIsAveraged[] = {{0x2027, 0, 2, 0}};
inline constexpr SObjectRow kVelocityIsAveraged[] = {{0x2028, 0, 4, 0}};
inline constexpr SObjectRow kCurrentMust[] = {{0x2030, 0, 2, 0}};
inline constexpr SObjectRow kVelocityMust[] = {{0x206B, 0, 4, 0}};
inline constexpr SObjectRow kPositionMust[] = {{0x2062, 0, 4, 0}};
// Homing: the profile's objects, the current threshold and the home position.
inline constexpr SObjectRow kHomingParameter[] = {{k_Cia402_HomingAcceleration, 0, 4, 0}, {k_Cia402_HomingSpeeds, 1, 4, 1},
                                                  {k_Cia402_HomingSpeeds, 2, 4, 2}, {k_Cia402_HomeOffset, 0, 4, 3},
                                                  {0x2080, 0, 2, 4}, {0x2081, 0, 4, 5}};
inline constexpr SObjectRow kHomePosition[] = {{0x2081, 0, 4, 0}};

// ---- the "VAVAD 2" gateway ----
inline constexpr SObjectRow kVelocityUnits[] = {{k_Cia402_VelocityDimensionIndex, 0, 1, 0}, {k_Cia402_VelocityNotationIndex, 0, 1, 1}};
// The data recorder: sampling period and preceding samples, its counts, status and configuration.
inline constexpr SObjectRow kRecorderParameter[] = {{0x2012, 0, 2, 0}, {0x2013, 0, 2, 1}};
inline constexpr SObjectRow kMaxNumberOfSamples[] = {{0x2018, 0, 2, 0}};  // also the channel vector size
inline constexpr SObjectRow kNbOfRecordedSamples[] = {{0x2019, 0, 2, 0}};
inline constexpr SObjectRow kNbOfPrecedingSamples[] = {{0x2013, 0, 2, 0}};
inline constexpr SObjectRow kNumberOfSamplingVariables[] = {{0x2014, 0, 2, 0}};
inline constexpr SObjectRow kSamplingPeriod[] = {{0x2012, 0, 2, 0}};
inline constexpr SObjectRow kRecorderStatus[] = {{0x2017, 0, 2, 0}};
inline constexpr SObjectRow kRecorderConfiguration[] = {{0x2011, 0, 2, 0}};
inline constexpr SObjectRow kVectorStartOffset[] = {{0x201A, 0, 2, 0}};
// The recorder control: start, stop (0xFFFE: 0 does not stop it) and the forced trigger.
inline constexpr SObjectRow kStartRecorder[] = {{0x2010, 0, 2, k_RowFixed, 0x0001}};
inline constexpr SObjectRow kStopRecorder[] = {{0x2010, 0, 2, k_RowFixed, 0xFFFE}};
inline constexpr SObjectRow kForceTrigger[] = {{0x2010, 0, 2, k_RowFixed, 0x0002}};
// The trajectory starts on the rising bit 4 alone: the ARVO2 is not enabled first.
inline constexpr SObjectRow kStartIpmTrajectory[] = {{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_Start}};
// clang-format on

/// Argument n of the command as a value of this type: a shorter stored value zero-padded, a
/// longer one cut.
template <class Value>
Value Argument(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetParameterData(index, &value, sizeof value);
    return value;
}

/// Return value n, cut to the size the command defines for it.
template <class Value>
void SetReturn(CCommandRoot& command, int32_t index, Value value)
{
    command.SetReturnParameterData(index, &value, sizeof value);
}

}  // namespace arvo::arvo2
