// src/gateways/vcs_dcs/arvo/ArvoObjectRows.h
#pragma once

// The first-generation ARVO's own objects and the rows of its commands that only move values
// between their parameters and objects (the object-command engine runs them over the drive
// gateway's object access); the value commands it shares with the CiA 402 profile are the
// profile's rows.

#include "constants/CiaObjects.h"
#include "gateways/vcs_dcs/common/ObjectAccess.h"

#include <cstdint>

namespace arvo {

// Node id, the CAN bit rate and RS232 baud rate indices, the version words (sub-indices 1 to 4,
// the base sector's at 5), the eight-byte serial number and the serial line's frame timeout.
inline constexpr uint16_t k_Arvo_NodeId = 0x2000;
inline constexpr uint16_t k_Arvo_CanBitRate = 0x2001;
inline constexpr uint16_t k_Arvo_Rs232BaudRate = 0x2002;
inline constexpr uint16_t k_Arvo_Version = 0x2003;
inline constexpr uint16_t k_Arvo_SerialNumber = 0x2004;
inline constexpr uint16_t k_Arvo_FrameTimeout = 0x2005;
// The data recorder: control word, trigger configuration, sampling period, preceding samples,
// the sampling variables and the object and sub-index of each channel, status, the channel
// vector's size, the recorded samples, the vector's start offset and the recorded data.
inline constexpr uint16_t k_Arvo_RecorderControl = 0x2010;
inline constexpr uint16_t k_Arvo_TriggerConfiguration = 0x2011;
inline constexpr uint16_t k_Arvo_SamplingPeriod = 0x2012;
inline constexpr uint16_t k_Arvo_PrecedingSamples = 0x2013;
inline constexpr uint16_t k_Arvo_SamplingVariables = 0x2014;
inline constexpr uint16_t k_Arvo_ChannelObjects = 0x2015;
inline constexpr uint16_t k_Arvo_ChannelSubIndices = 0x2016;
inline constexpr uint16_t k_Arvo_RecorderStatus = 0x2017;
inline constexpr uint16_t k_Arvo_VectorSize = 0x2018;
inline constexpr uint16_t k_Arvo_RecordedSamples = 0x2019;
inline constexpr uint16_t k_Arvo_VectorStartOffset = 0x201A;
inline constexpr uint16_t k_Arvo_RecordedData = 0x201B;
inline constexpr uint16_t k_Arvo_RecorderStop = 0x0000;
inline constexpr uint16_t k_Arvo_RecorderStart = 0x0001;
inline constexpr uint16_t k_Arvo_RecorderForceTrigger = 0x0002;
// Averaged actual values and the set values of the current, position and velocity modes.
inline constexpr uint16_t k_Arvo_CurrentIsAveraged = 0x2027;
inline constexpr uint16_t k_Arvo_VelocityIsAveraged = 0x2028;
inline constexpr uint16_t k_Arvo_CurrentMust = 0x2030;
inline constexpr uint16_t k_Arvo_PositionMust = 0x2062;
inline constexpr uint16_t k_Arvo_VelocityMust = 0x206B;
// Inputs, outputs and the position marker: the function words (1 state, 2 mask, 3 polarity, for
// the inputs 4 execution mask), the configuration of each, the analog inputs, and the marker (1
// captured position, 2 edge type, 3 mode, 4 counter, 5 and 6 the captured history).
inline constexpr uint16_t k_Arvo_InputConfiguration = 0x2070;
inline constexpr uint16_t k_Arvo_InputFunctions = 0x2071;
inline constexpr uint16_t k_Arvo_PositionMarker = 0x2074;
inline constexpr uint16_t k_Arvo_OutputFunctions = 0x2078;
inline constexpr uint16_t k_Arvo_OutputConfiguration = 0x2079;
inline constexpr uint16_t k_Arvo_AnalogInputs = 0x207C;
// Homing: the current threshold and the home position.
inline constexpr uint16_t k_Arvo_CurrentThreshold = 0x2080;
inline constexpr uint16_t k_Arvo_HomePosition = 0x2081;
// The position sensor: 1 encoder resolution, 2 sensor type, 4 polarity word.
inline constexpr uint16_t k_Arvo_Sensor = 0x2210;

namespace arvo_rows {

using Row = SObjectRow;

// Position sensor.
constexpr Row kEncoderParameter[] = {{k_Arvo_Sensor, 1, 2, 0}, {k_Arvo_Sensor, 2, 2, 1}};
constexpr Row kSensorType[] = {{k_Arvo_Sensor, 2, 2, 0}};
// Version, device errors, firmware information and node id. The ARVO resets a fault without
// looking at the state first, unlike the profile's "ClearFault".
constexpr Row kVersion[] = {
    {k_Arvo_Version, 2, 2, 0}, {k_Arvo_Version, 1, 2, 1}, {k_Arvo_Version, 3, 2, 2}, {k_Arvo_Version, 4, 2, 3}};
constexpr Row kClearFault[] = {{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_FaultReset}};
constexpr Row kNbOfDeviceErrors[] = {{k_Cia301_ErrorHistory, 0, 1, 0}};
constexpr Row kBaseSectorVersion[] = {{k_Arvo_Version, 5, 2, 0}};
constexpr Row kNodeId[] = {{k_Arvo_NodeId, 0, 1, 0}};
// Inputs, outputs and position marker words.
constexpr Row kAllDigitalInputs[] = {{k_Arvo_InputFunctions, 1, 2, 0}};
constexpr Row kAllDigitalOutputs[] = {{k_Arvo_OutputFunctions, 1, 2, 0}};
constexpr Row kPositionMarkerParameter[] = {{k_Arvo_PositionMarker, 2, 1, 0}, {k_Arvo_PositionMarker, 3, 1, 1}};
constexpr Row kPositionMarkerCounter[] = {{k_Arvo_PositionMarker, 4, 2, 0}};
constexpr Row kResetPositionMarkerCounter[] = {{k_Arvo_PositionMarker, 4, 2, k_RowFixed, 0}};
// Motion information.
constexpr Row kCurrentIsAveraged[] = {{k_Arvo_CurrentIsAveraged, 0, 2, 0}};
constexpr Row kVelocityIsAveraged[] = {{k_Arvo_VelocityIsAveraged, 0, 4, 0}};
// Operation mode and set values: signed data on the serial protocol (a read ignores the mark),
// which the profile's rows do not carry.
constexpr Row kOperationMode[] = {{k_Cia402_ModesOfOperation, 0, 1, 0, 0, true}};
constexpr Row kCurrentMust[] = {{k_Arvo_CurrentMust, 0, 2, 0, 0, true}};
constexpr Row kVelocityMust[] = {{k_Arvo_VelocityMust, 0, 4, 0, 0, true}};
constexpr Row kPositionMust[] = {{k_Arvo_PositionMust, 0, 4, 0, 0, true}};
// The profile-velocity move: its target signed data, then enable operation.
constexpr Row kMoveWithVelocity[] = {{k_Cia402_TargetVelocity, 0, 4, 0, 0, true},
                                     {k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_EnableOperation}};
// The data recorder of the "VAVAD 2" gateway.
constexpr Row kRecorderParameter[] = {{k_Arvo_SamplingPeriod, 0, 2, 0}, {k_Arvo_PrecedingSamples, 0, 2, 1}};
constexpr Row kStartRecorder[] = {{k_Arvo_RecorderControl, 0, 2, k_RowFixed, k_Arvo_RecorderStart}};
constexpr Row kStopRecorder[] = {{k_Arvo_RecorderControl, 0, 2, k_RowFixed, k_Arvo_RecorderStop}};
constexpr Row kForceTrigger[] = {{k_Arvo_RecorderControl, 0, 2, k_RowFixed, k_Arvo_RecorderForceTrigger}};
constexpr Row kChannelVectorSize[] = {{k_Arvo_VectorSize, 0, 2, 0}};

}  // namespace arvo_rows

}  // namespace arvo
