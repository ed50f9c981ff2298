// src/gateways/vcs_dcs/arvo2/Arvo2ObjectLists.h
#pragma once

// The ARVO2's own objects, named once, and its commands that only move values between their
// parameters and fixed objects, as rows of the object-command engine (ReadsRows, WritesRows): a
// getter returns value n from row n, a setter writes argument n to row n. The drive gateway and
// the "VAVAD 2" gateway both take their rows from here; the CiA 402 profile's rows and the shared
// interpolated position rows are not repeated. Only the family's own sources include it.

#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "gateways/vcs_dcs/common/ObjectAccess.h"

#include <cstdint>

namespace arvo {

// ---- the ARVO2's own objects ----
inline constexpr uint16_t k_Arvo2_NodeId = 0x2000;
inline constexpr uint16_t k_Arvo2_CanBitRate = 0x2001;  // the CAN bit-rate index
// 1 software, 2 hardware, 3 application number, 4 its version, 5 base sector.
inline constexpr uint16_t k_Arvo2_Version = 0x2003;
inline constexpr uint16_t k_Arvo2_RecorderControl = 0x2010;        // 1 start, 0xFFFE stop, 2 force trigger
inline constexpr uint16_t k_Arvo2_RecorderConfiguration = 0x2011;  // bits 0..3 the trigger kinds
inline constexpr uint16_t k_Arvo2_SamplingPeriod = 0x2012;
inline constexpr uint16_t k_Arvo2_PrecedingSamples = 0x2013;
inline constexpr uint16_t k_Arvo2_SamplingVariables = 0x2014;  // the number of active channels
inline constexpr uint16_t k_Arvo2_RecorderStatus = 0x2017;     // bit 0 running, bit 1 triggered
inline constexpr uint16_t k_Arvo2_MaxSamples = 0x2018;         // also the channel vector size
inline constexpr uint16_t k_Arvo2_RecordedSamples = 0x2019;
inline constexpr uint16_t k_Arvo2_VectorStartOffset = 0x201A;
inline constexpr uint16_t k_Arvo2_CurrentAveraged = 0x2027;
inline constexpr uint16_t k_Arvo2_VelocityAveraged = 0x2028;
inline constexpr uint16_t k_Arvo2_CurrentMust = 0x2030;
inline constexpr uint16_t k_Arvo2_PositionMust = 0x2062;
inline constexpr uint16_t k_Arvo2_VelocityMust = 0x206B;
inline constexpr uint16_t k_Arvo2_InputWords = 0x2071;  // 1 states, 2 mask, 3 polarity, 4 execution mask
// 1 captured position, 2 edge type, 3 mode, 4 counter, 5 and on the further captures.
inline constexpr uint16_t k_Arvo2_PositionMarker = 0x2074;
inline constexpr uint16_t k_Arvo2_OutputWords = 0x2078;               // 1 states, 2 mask, 3 polarity
inline constexpr uint16_t k_Arvo2_OutputFunction = 0x2079;            // sub-index n: function code of digital output n
inline constexpr uint16_t k_Arvo2_AnalogInputConfiguration = 0x207B;  // sub-index n: configuration of analog input n
inline constexpr uint16_t k_Arvo2_AnalogInputExecutionMask = 0x207D;
inline constexpr uint16_t k_Arvo2_HomingCurrentThreshold = 0x2080;
inline constexpr uint16_t k_Arvo2_HomePosition = 0x2081;
inline constexpr uint16_t k_Arvo2_IpmStatus = 0x20C4;  // 1 the buffer status, 2 and 3 its warning limits
inline constexpr uint16_t k_Arvo2_Sensor = 0x2210;     // 1 resolution, 2 sensor type, 4 polarity bits
// The analog set points' properties: 1 scaling numerator, 2 offset, 3 notation index, 4 state.
inline constexpr uint16_t k_Arvo2_AnalogCurrentSetpoint = 0x2301;
inline constexpr uint16_t k_Arvo2_AnalogVelocitySetpoint = 0x2302;
inline constexpr uint16_t k_Arvo2_AnalogPositionSetpoint = 0x2303;

}  // namespace arvo

namespace arvo::arvo2 {

// clang-format off
// ---- the drive gateway ----
// Sensor: two bytes of the resolution here, the sensor type beside.
inline constexpr SObjectRow kEncoderParameter[] = {{k_Arvo2_Sensor, 1, 2, 0}, {k_Arvo2_Sensor, 2, 2, 1}};
inline constexpr SObjectRow kSensorType[] = {{k_Arvo2_Sensor, 2, 2, 0}};
// Version (the hardware first), errors, inputs and outputs.
inline constexpr SObjectRow kVersion[] = {{k_Arvo2_Version, 2, 2, 0}, {k_Arvo2_Version, 1, 2, 1},
                                          {k_Arvo2_Version, 3, 2, 2}, {k_Arvo2_Version, 4, 2, 3}};
inline constexpr SObjectRow kNbOfDeviceErrors[] = {{k_Cia301_ErrorHistory, 0, 1, 0}};
inline constexpr SObjectRow kAllDigitalInputs[] = {{k_Arvo2_InputWords, 1, 2, 0}};
inline constexpr SObjectRow kAllDigitalOutputs[] = {{k_Arvo2_OutputWords, 1, 2, 0}};
// The position marker's edge type and mode (the export puts them first).
inline constexpr SObjectRow kPositionMarkerParameter[] = {{k_Arvo2_PositionMarker, 2, 1, 0}, {k_Arvo2_PositionMarker, 3, 1, 1}};
inline constexpr SObjectRow kPositionMarkerCounter[] = {{k_Arvo2_PositionMarker, 4, 2, 0}};
inline constexpr SObjectRow kResetPositionMarkerCounter[] = {{k_Arvo2_PositionMarker, 4, 2, k_RowFixed, 0}};
inline constexpr SObjectRow kBaseSectorVersion[] = {{k_Arvo2_Version, 5, 2, 0}};
inline constexpr SObjectRow kNodeId[] = {{k_Arvo2_NodeId, 0, 1, 0}};  // a node id beyond one byte is refused
// Averaged actual values and set values.
inline constexpr SObjectRow kCurrentIsAveraged[] = {{k_Arvo2_CurrentAveraged, 0, 2, 0}};
inline constexpr SObjectRow kVelocityIsAveraged[] = {{k_Arvo2_VelocityAveraged, 0, 4, 0}};
inline constexpr SObjectRow kCurrentMust[] = {{k_Arvo2_CurrentMust, 0, 2, 0}};
inline constexpr SObjectRow kVelocityMust[] = {{k_Arvo2_VelocityMust, 0, 4, 0}};
inline constexpr SObjectRow kPositionMust[] = {{k_Arvo2_PositionMust, 0, 4, 0}};
// Homing: the profile's objects, the current threshold and the home position.
inline constexpr SObjectRow kHomingParameter[] = {{k_Cia402_HomingAcceleration, 0, 4, 0}, {k_Cia402_HomingSpeeds, 1, 4, 1},
                                                  {k_Cia402_HomingSpeeds, 2, 4, 2}, {k_Cia402_HomeOffset, 0, 4, 3},
                                                  {k_Arvo2_HomingCurrentThreshold, 0, 2, 4}, {k_Arvo2_HomePosition, 0, 4, 5}};
inline constexpr SObjectRow kHomePosition[] = {{k_Arvo2_HomePosition, 0, 4, 0}};

// ---- the "VAVAD 2" gateway ----
inline constexpr SObjectRow kVelocityUnits[] = {{k_Cia402_VelocityDimensionIndex, 0, 1, 0},
                                                {k_Cia402_VelocityNotationIndex, 0, 1, 1}};
// The data recorder: sampling period and preceding samples, its counts, status and configuration.
inline constexpr SObjectRow kRecorderParameter[] = {{k_Arvo2_SamplingPeriod, 0, 2, 0}, {k_Arvo2_PrecedingSamples, 0, 2, 1}};
inline constexpr SObjectRow kMaxNumberOfSamples[] = {{k_Arvo2_MaxSamples, 0, 2, 0}};  // also the channel vector size
inline constexpr SObjectRow kNbOfRecordedSamples[] = {{k_Arvo2_RecordedSamples, 0, 2, 0}};
inline constexpr SObjectRow kNbOfPrecedingSamples[] = {{k_Arvo2_PrecedingSamples, 0, 2, 0}};
inline constexpr SObjectRow kNumberOfSamplingVariables[] = {{k_Arvo2_SamplingVariables, 0, 2, 0}};
inline constexpr SObjectRow kSamplingPeriod[] = {{k_Arvo2_SamplingPeriod, 0, 2, 0}};
inline constexpr SObjectRow kRecorderStatus[] = {{k_Arvo2_RecorderStatus, 0, 2, 0}};
inline constexpr SObjectRow kRecorderConfiguration[] = {{k_Arvo2_RecorderConfiguration, 0, 2, 0}};
inline constexpr SObjectRow kVectorStartOffset[] = {{k_Arvo2_VectorStartOffset, 0, 2, 0}};
inline constexpr uint8_t kRecorderRunningBit[] = {0};  // of the status
inline constexpr uint8_t kRecorderTriggeredBit[] = {1};
// The recorder control: start, stop (0xFFFE: 0 does not stop it) and the forced trigger.
inline constexpr SObjectRow kStartRecorder[] = {{k_Arvo2_RecorderControl, 0, 2, k_RowFixed, 0x0001}};
inline constexpr SObjectRow kStopRecorder[] = {{k_Arvo2_RecorderControl, 0, 2, k_RowFixed, 0xFFFE}};
inline constexpr SObjectRow kForceTrigger[] = {{k_Arvo2_RecorderControl, 0, 2, k_RowFixed, 0x0002}};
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
