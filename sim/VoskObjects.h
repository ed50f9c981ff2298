// sim/VoskObjects.h
#pragma once

#include "sim/ObjectDictionary.h"

#include <cstdint>
#include <span>

namespace arvosim {

namespace vosk {
inline constexpr uint16_t kErrorRegister = 0x1001;
inline constexpr uint16_t kStoreParameters = 0x1010;
inline constexpr uint16_t kRestoreParameters = 0x1011;
inline constexpr uint16_t kProgramControl = 0x1F51;  // subindex 1: 2 resets the drive
inline constexpr uint16_t kRs232FrameTimeout = 0x2005;
inline constexpr uint16_t kUsbFrameTimeout = 0x2006;
inline constexpr uint16_t kParameterSets = 0x2110;  // 1 store as, 2 load, 3 set number
inline constexpr uint16_t kUserData = 0x2200;       // a 1024-byte block for long transfers
inline constexpr uint16_t kControlword = 0x6040;
inline constexpr uint16_t kModesOfOperation = 0x6060;
inline constexpr uint16_t kCurrentActual = 0x6078;
inline constexpr uint16_t kHomeOffset = 0x607C;
inline constexpr uint32_t kProgramControlReset = 2;
inline constexpr uint32_t kSaveSignature = 0x65766173;  // "save"
inline constexpr uint32_t kLoadSignature = 0x64616F6C;  // "load"
}  // namespace vosk

// The object table of a simulated VOSK drive.
std::span<const SObjectDefinition> VoskObjectTable();
// The object table of a simulated YELVO drive: the VOSK objects, its serial number at 0x2100/1.
std::span<const SObjectDefinition> YelvoObjectTable();

}  // namespace arvosim
