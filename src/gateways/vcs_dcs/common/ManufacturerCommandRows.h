// src/gateways/vcs_dcs/common/ManufacturerCommandRows.h
#pragma once

// The manufacturer objects and rows of the commands that the ARVO3 (and the PELIRA on it) and the
// VOSK and YELVO serve beside the CiA 402 profile with one object layout: the set values, the
// analog set points, the sensor configuration and its polarity bits, the digital inputs and
// outputs, the position marker, position compare and the homing parameters, written once. Where a
// family's object differs (the analog output, the error count, the input configuration objects),
// the family keeps its own row or number beside these.

#include "constants/CiaObjects.h"
#include "gateways/vcs_dcs/common/ObjectAccess.h"

#include <cstdint>

namespace arvo::manufacturer_rows {

// ---- the sensor configuration: pulse count, polarity word and the SSI encoder ----
inline constexpr uint16_t kSensorConfiguration = 0x2210;
inline constexpr uint8_t kPulseCount = 1;
inline constexpr uint8_t kSensorPolarity = 4;
inline constexpr uint16_t kSsiConfiguration = 0x2211;
inline constexpr uint8_t kSsiDataRate = 1;
inline constexpr uint8_t kSsiDataBits = 2;
// The bits of the polarity word: one sensor each.
inline constexpr uint32_t kIncEncoderBit = 0;
inline constexpr uint32_t kHallSensorBit = 1;
inline constexpr uint32_t kSsiEncoderBit = 2;

// ---- the digital inputs and outputs: bit words indexed by functionality, not by input number ----
inline constexpr uint16_t kDigitalInputs = 0x2071;   // 1 state, 2 mask, 3 polarity, 4 execution mask
inline constexpr uint16_t kDigitalOutputs = 0x2078;  // 1 state, 2 mask, 3 polarity
inline constexpr uint8_t kOutputState = 1;
inline constexpr uint8_t kMask = 2;
inline constexpr uint8_t kPolarity = 3;
inline constexpr uint8_t kExecutionMask = 4;

// ---- the position marker: an input of functionality 3; subindex 1 the captured position ----
inline constexpr uint16_t kPositionMarker = 0x2074;
inline constexpr uint16_t kPositionMarkerFunctionality = 3;
inline constexpr uint8_t kCapturedPosition = 1;

// ---- position compare: its object, and the output functionality that drives its pulse ----
inline constexpr uint16_t kPositionCompare = 0x207A;  // 1 configuration, 2 reference, 3..5 interval and pulse
inline constexpr uint8_t kPositionCompareConfiguration = 1;
inline constexpr uint8_t kPositionCompareFirstValue = 3;
inline constexpr uint32_t kPositionCompareEnableBit = 0;  // of the configuration
inline constexpr uint16_t kPositionCompareFunctionality = 1;

// ---- the analog set points: a parameter object each, enabled by a bit of one word ----
inline constexpr uint16_t kAnalogSetpointEnable = 0x207D;
inline constexpr uint8_t kScalingNumerator = 1;
inline constexpr uint8_t kOffset = 2;
inline constexpr uint8_t kScalingExponent = 3;

// One analog set point: its parameter object, the functionality an analog input takes for it, the
// byte size of its offset, and its bit of the enable word.
struct SAnalogSetpoint {
    uint16_t parameterObject;
    uint16_t functionality;
    uint8_t offsetSize;
    uint8_t enableBit;
};
inline constexpr SAnalogSetpoint kAnalogCurrentSetpoint{0x2301, 0, 2, 0};
inline constexpr SAnalogSetpoint kAnalogVelocitySetpoint{0x2302, 1, 4, 1};
inline constexpr SAnalogSetpoint kAnalogPositionSetpoint{0x2303, 2, 4, 2};

// ---- the rows of the commands that only move values ----
// Firmware information.
inline constexpr SObjectRow kBaseSectorVersion[] = {{0x2003, 5, 2, 0}};
// Configuration.
inline constexpr SObjectRow kEncoderParameter[] = {{kSensorConfiguration, kPulseCount, 2, 0},
                                                   {kSensorConfiguration, 2, 2, 1}};
inline constexpr SObjectRow kSensorType[] = {{kSensorConfiguration, 2, 2, 0}};
// Set values.
inline constexpr SObjectRow kCurrentMust[] = {{0x2030, 0, 2, 0}};
inline constexpr SObjectRow kVelocityMust[] = {{0x206B, 0, 4, 0}};
inline constexpr SObjectRow kPositionMust[] = {{0x2062, 0, 4, 0}};
// Homing: the profile's objects, then the current threshold and the home position.
inline constexpr uint16_t kHomePositionObject = 0x2081;
inline constexpr SObjectRow kHomingParameter[] = {{k_Cia402_HomingAcceleration, 0, 4, 0},
                                                  {k_Cia402_HomingSpeeds, 1, 4, 1},
                                                  {k_Cia402_HomingSpeeds, 2, 4, 2},
                                                  {k_Cia402_HomeOffset, 0, 4, 3},
                                                  {0x2080, 0, 2, 4},
                                                  {kHomePositionObject, 0, 4, 5}};
inline constexpr SObjectRow kHomePosition[] = {{kHomePositionObject, 0, 4, 0}};
// Inputs and outputs.
inline constexpr SObjectRow kAllDigitalInputs[] = {{kDigitalInputs, 1, 2, 0}};
inline constexpr SObjectRow kAllDigitalOutputs[] = {{kDigitalOutputs, kOutputState, 2, 0}};
inline constexpr SObjectRow kPositionMarkerParameter[] = {{kPositionMarker, 2, 1, 0}, {kPositionMarker, 3, 1, 1}};
inline constexpr SObjectRow kPositionMarkerCounter[] = {{kPositionMarker, 4, 2, 0}};
inline constexpr SObjectRow kResetPositionMarkerCounter[] = {{kPositionMarker, 4, 2, k_RowFixed, 0}};

}  // namespace arvo::manufacturer_rows
