// src/gateways/vcs_dcs/arvo4/Arvo4ObjectRows.h
#pragma once

// The ARVO4's own objects and the rows of its commands that only move values between their
// parameters and those objects (the object-command engine runs them over the ARVO4 drive); the
// value commands it shares with the CiA 402 profile are the profile's rows.

#include "constants/CiaObjects.h"
#include "gateways/vcs_dcs/common/ObjectAccess.h"

#include <cstdint>

namespace arvo {

// The data recorder: sampling period (sub-index 1), trigger settings, control and status.
inline constexpr uint16_t k_Arvo4_RecorderSamplingPeriod = 0x31E1;
inline constexpr uint16_t k_Arvo4_RecorderTriggerSettings = 0x31E2;
inline constexpr uint8_t k_Arvo4_RecorderPrecedingSamplesSubIndex = 6;
inline constexpr uint16_t k_Arvo4_RecorderControl = 0x31E4;
inline constexpr uint8_t k_Arvo4_RecorderControlSubIndex = 1;
inline constexpr uint8_t k_Arvo4_RecorderStatusSubIndex = 2;
inline constexpr uint16_t k_Arvo4_RecorderStop = 0xFFFE;
inline constexpr uint16_t k_Arvo4_RecorderForceTrigger = 0x0003;
// The actual current (averaged at sub-index 1, as it is at 2) and the averaged velocity (1).
inline constexpr uint16_t k_Arvo4_CurrentActual = 0x30D1;
inline constexpr uint16_t k_Arvo4_VelocityAveraged = 0x30D3;
// The stack timeout while the device writes its parameters ("save" to 0x1010/1).
inline constexpr uint32_t k_Arvo4_StoreStackTimeoutMs = 5000;
// Halt with enable operation and the homing start bit: how the ARVO4 stops homing.
inline constexpr uint16_t k_Arvo4_ControlwordStopHoming = 0x011F;

namespace arvo4_rows {

using Row = SObjectRow;

constexpr Row kSamplingPeriod[] = {{k_Arvo4_RecorderSamplingPeriod, 1, 2, 0}};
constexpr Row kPrecedingSamples[] = {
    {k_Arvo4_RecorderTriggerSettings, k_Arvo4_RecorderPrecedingSamplesSubIndex, 2, 0}};
constexpr Row kRecorderStatus[] = {{k_Arvo4_RecorderControl, k_Arvo4_RecorderStatusSubIndex, 2, 0}};
constexpr Row kStopRecorder[] = {
    {k_Arvo4_RecorderControl, k_Arvo4_RecorderControlSubIndex, 2, k_RowFixed, k_Arvo4_RecorderStop}};
constexpr Row kForceTrigger[] = {
    {k_Arvo4_RecorderControl, k_Arvo4_RecorderControlSubIndex, 2, k_RowFixed, k_Arvo4_RecorderForceTrigger}};
// The set values of the velocity and position modes are the profile's targets.
constexpr Row kVelocityMust[] = {{k_Cia402_TargetVelocity, 0, 4, 0}};
constexpr Row kPositionMust[] = {{k_Cia402_TargetPosition, 0, 4, 0}};
// Read whole (4 bytes): a 16-bit current return takes the low half, unclamped.
constexpr Row kCurrentIs[] = {{k_Arvo4_CurrentActual, 2, 4, 0}};
constexpr Row kCurrentIsAveraged[] = {{k_Arvo4_CurrentActual, 1, 4, 0}};
constexpr Row kVelocityIsAveraged[] = {{k_Arvo4_VelocityAveraged, 1, 4, 0}};
// One controlword, where the profile's homing stop writes the start and then enable operation.
constexpr Row kStopHoming[] = {{k_Cia402_Controlword, 0, 2, k_RowFixed, k_Arvo4_ControlwordStopHoming}};

}  // namespace arvo4_rows

}  // namespace arvo
