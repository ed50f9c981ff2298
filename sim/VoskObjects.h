// sim/VoskObjects.h
#pragma once

#include "sim/ObjectDictionary.h"

#include <cstdint>
#include <span>

namespace arvosim {

namespace vosk {
inline constexpr uint16_t kErrorRegister = 0x1001;
inline constexpr uint16_t kErrorHistory = 0x1003;  // 0 the count, 1..4 the codes, newest first
inline constexpr uint8_t kErrorHistoryLength = 4;
inline constexpr uint16_t kStoreParameters = 0x1010;
inline constexpr uint16_t kRestoreParameters = 0x1011;
inline constexpr uint16_t kProgramControl = 0x1F51;  // subindex 1: 2 resets the drive
inline constexpr uint16_t kRs232FrameTimeout = 0x2005;
inline constexpr uint16_t kUsbFrameTimeout = 0x2006;
inline constexpr uint16_t kParameterSets = 0x2110;  // 1 store as, 2 load, 3 set number
inline constexpr uint16_t kUserData = 0x2200;       // a 1024-byte block for long transfers
inline constexpr uint16_t kDigitalInputs = 0x2071;   // 1 state, 2 mask, 3 polarity, 4 execution mask
inline constexpr uint16_t kDigitalOutputs = 0x2078;  // 1 state, 2 mask, 3 polarity
inline constexpr uint16_t kPositionMarker = 0x2074;  // 1 captured, 2 edge, 3 mode, 4 counter, 5.. history
inline constexpr uint16_t kPositionCompare = 0x207A;
inline constexpr uint16_t kAnalogSetpointEnable = 0x207D;
inline constexpr uint16_t kHomePosition = 0x2081;
inline constexpr uint16_t kPvtRecord = 0x20C1;
inline constexpr uint16_t kIpmBufferStatus = 0x20C4;  // 1 status, 2 underflow, 3 overflow warning limit
inline constexpr uint16_t kSensorConfiguration = 0x2210;
inline constexpr uint16_t kAnalogSetpointCurrent = 0x2301;
inline constexpr uint16_t kAnalogSetpointVelocity = 0x2302;
inline constexpr uint16_t kAnalogSetpointPosition = 0x2303;
inline constexpr uint16_t kDigitalInputConfiguration = 0x3142;
inline constexpr uint16_t kDigitalOutputConfiguration = 0x3151;
inline constexpr uint16_t kAnalogInputValues = 0x3160;
inline constexpr uint16_t kAnalogInputConfiguration = 0x3161;
inline constexpr uint16_t kAnalogOutput = 0x3170;
inline constexpr uint16_t kControlword = 0x6040;
inline constexpr uint16_t kModesOfOperation = 0x6060;
inline constexpr uint16_t kCurrentActual = 0x6078;
inline constexpr uint16_t kHomeOffset = 0x607C;
inline constexpr uint16_t kIpmBuffer = 0x60C4;  // 1 maximum size, 2 free size, 6 clear (0) or enable (1)
inline constexpr uint8_t kModeInterpolatedPosition = 7;
inline constexpr uint32_t kProgramControlReset = 2;
inline constexpr uint32_t kSaveSignature = 0x65766173;  // "save"
inline constexpr uint32_t kLoadSignature = 0x64616F6C;  // "load"
}  // namespace vosk

// The object table of a simulated VOSK drive.
std::span<const SObjectDefinition> VoskObjectTable();
// The object table of a simulated YELVO drive: the VOSK objects, its serial number at 0x2100/1.
std::span<const SObjectDefinition> YelvoObjectTable();

}  // namespace arvosim
