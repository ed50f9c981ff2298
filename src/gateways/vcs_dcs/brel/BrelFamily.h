// src/gateways/vcs_dcs/brel/BrelFamily.h
#pragma once

// The ARVO P controllers of both generations as data: the objects that no other family has,
// named once; their object transfers, waits and values of the CiA 402 profile; and the
// object-command rows (ObjectCommandEngine.h) that their gateways share, of the commands that
// only move values between the host and these objects.

#include "constants/CiaObjects.h"
#include "core/ErrorCodes.h"
#include "gateways/vcs_dcs/common/Cia402Drive.h"
#include "gateways/vcs_dcs/common/GatewayVCStoDeviceCommands.h"
#include "gateways/vcs_dcs/common/ObjectAccess.h"
#include "gateways/vcs_dcs/common/ObjectSegments.h"

#include <cstdint>

namespace arvo {

// ---- the objects of both generations ----
inline constexpr uint16_t k_Brel_DigitalInputConfiguration = 0x2070;   // sub-index: the input number
inline constexpr uint16_t k_Brel_DigitalInputs = 0x2071;               // 1 state, 2 mask, 3 polarity, 4 execution mask
inline constexpr uint16_t k_Brel_DigitalOutputs = 0x2078;              // 1 state, 2 mask, 3 polarity
inline constexpr uint16_t k_Brel_DigitalOutputConfiguration = 0x2079;  // sub-index: the output number
inline constexpr uint16_t k_Brel_AnalogInputs = 0x207C;                // sub-index: the input number

// ---- the first generation's own ----
inline constexpr uint16_t k_Brel_CurrentMust = 0x2030;
inline constexpr uint16_t k_Brel_PositionMust = 0x2062;
inline constexpr uint16_t k_Brel_VelocityMust = 0x206B;
inline constexpr uint16_t k_Brel_HomingCurrentThreshold = 0x2080;
inline constexpr uint16_t k_Brel_HomePosition = 0x2081;
inline constexpr uint16_t k_Brel_Encoder = 0x2210;  // 1 counts, 2 position sensor type
inline constexpr uint16_t k_Brel_NodeId = 0x5000;
inline constexpr uint16_t k_Brel_Version = 0x5003;  // 1 software, 2 hardware, 3 application number, 4 its version

// ---- the second generation's own ----
inline constexpr uint16_t k_Brel2_NodeId = 0x2000;
inline constexpr uint16_t k_Brel2_CanBitRate = 0x2001;
inline constexpr uint16_t k_Brel2_SerialBitRate = 0x2002;
inline constexpr uint16_t k_Brel2_Version = 0x2003;  // as the first generation's, 5 the base sector's version
inline constexpr uint16_t k_Brel2_SerialFrameTimeout = 0x2005;
inline constexpr uint16_t k_Brel2_UsbFrameTimeout = 0x2006;
inline constexpr uint16_t k_Brel2_CanFrameTimeout = 0x2007;
inline constexpr uint16_t k_Brel2_SerialNumber = 0x200B;
inline constexpr uint16_t k_Brel2_AnalogInputConfiguration = 0x207B;  // sub-index: the input number
inline constexpr uint16_t k_Brel2_AnalogInputExecutionMask = 0x207D;
inline constexpr uint16_t k_Brel2_AnalogOutput = 0x207E;
inline constexpr uint16_t k_Brel2_BootupBehavior = 0x2F51;

// ---- transfers and waits of both generations ----
inline constexpr uint32_t k_Brel_ExpeditedLimit = 4;  // larger objects travel in segments
// The abort code of a transfer the host stopped (locking mode) or a buffer ended.
inline constexpr uint32_t k_Brel_AbortCode = 0xFFFFFFFF;
// Segments that move no byte make no progress: after this many in a row the transfer is given
// up instead of holding the locks below for ever.
inline constexpr uint32_t k_Brel_MaxIdleSegments = 16;
/// The first generation's segments: up to 127 bytes, its count in the control byte's low seven
/// bits, the last-segment mark its bit 7 (uploads only); a download segment counts whole.
inline constexpr SSegmentValues k_BrelSegmentValues = {.control = {.countMask = 0x7F, .lastBit = 0x80},
                                                       .maxSegmentBytes = 127,
                                                       .countsTaken = false,
                                                       .maxIdleSegments = k_Brel_MaxIdleSegments,
                                                       .failedSegmentCode = k_Error_CommandFailed,
                                                       .userAbortCode = k_Brel_AbortCode,
                                                       .faultAbortCode = k_Brel_AbortCode};
/// The second generation's: up to 255 bytes, a count byte of its own, a toggle and a last-segment
/// mark in the control byte; the device answers the bytes it took and so sets the pace, and a
/// last segment it took in part fails the transfer. A transfer the host stopped is aborted with
/// the family's own code, one that cannot end well with "general error".
inline constexpr SSegmentValues k_Brel2SegmentValues = {.control = {.toggleBit = 0x01, .lastBit = 0x02},
                                                        .maxSegmentBytes = 255,
                                                        .countsTaken = true,
                                                        .maxIdleSegments = k_Brel_MaxIdleSegments,
                                                        .failedSegmentCode = k_Error_CommandFailed,
                                                        .shortLastSegmentFails = true,
                                                        .userAbortCode = k_Brel_AbortCode,
                                                        .faultAbortCode = k_Error_SdoGeneral};
/// Both generations' value reads and writes: a count other than the size fails "Internal error";
/// a short answer leaves the bytes it brought in the value, which the getters return beside the
/// failure.
inline constexpr SObjectValueRules k_BrelValueRules = {
    .countCode = k_Error_Internal, .countFails = true, .shortReadKeepsBytes = true, .failedReadKeepsBytes = true};
// Storing and restoring take the device longer than a frame usually may.
inline constexpr uint32_t k_Brel_StoreTimeoutMs = 5000;
inline constexpr uint32_t k_Brel_RebootWaitMs = 8000;
inline constexpr uint32_t k_Brel_RebootPollMs = 10;

/// Both generations' values of the CiA 402 profile: "save" to the store object's sub-index 1
/// under the longer stack timeout, Idle without a device path; state changes waited for 1000 ms.
inline constexpr SCia402Values k_BrelCia402Values = [] {
    SCia402Values values;
    values.storeIndex = k_Cia301_StoreParameters;
    values.storeSubIndex = 1;
    values.storeSignature = k_Cia301_SaveSignature;
    values.storeStackTimeoutMs = k_Brel_StoreTimeoutMs;
    values.storeIdleWithoutPath = true;
    values.stateWaitMs = 1000;
    return values;
}();

// ---- rows both generations' gateways run ----
inline constexpr SObjectRow k_BrelNbOfDeviceErrorsRows[] = {{k_Cia301_ErrorHistory, 0, 1, 0}};
// Clearing the error history: its count written 0.
inline constexpr SObjectRow k_BrelClearErrorHistoryRows[] = {{k_Cia301_ErrorHistory, 0, 1, k_RowFixed, 0}};
// Clearing a fault: the fault reset alone, in any state.
inline constexpr SObjectRow k_BrelFaultResetRows[] = {
    {k_Cia402_Controlword, 0, 2, k_RowFixed, k_Controlword_FaultReset}};
inline constexpr SObjectRow k_BrelAllDigitalInputsRows[] = {{k_Brel_DigitalInputs, 1, 2, 0}};
inline constexpr SObjectRow k_BrelAllDigitalOutputsRows[] = {{k_Brel_DigitalOutputs, 1, 2, 0}};
// "hardwareVersion", "softwareVersion", "applicationNumber", "applicationVersion", of the
// generation's version object.
template <uint16_t Version>
inline constexpr SObjectRow k_BrelVersionRows[] = {
    {Version, 2, 2, 0}, {Version, 1, 2, 1}, {Version, 3, 2, 2}, {Version, 4, 2, 3}};

}  // namespace arvo
