// sim/Arvo3Objects.h
#pragma once

#include "sim/ObjectDictionary.h"

#include <cstdint>
#include <span>

namespace arvosim {

// Indices of the ARVO3 objects that the simulated device itself acts on.
namespace arvo3 {
inline constexpr uint16_t kErrorRegister = 0x1001;
inline constexpr uint16_t kSensorConfiguration = 0x2210;  // 1 pulse count, 2 sensor type, 4 polarity
inline constexpr uint16_t kHomePosition = 0x2081;
inline constexpr uint16_t kResetObject = 0x2F00;
inline constexpr uint16_t kStoreParameters = 0x2F10;
inline constexpr uint16_t kRestoreParameters = 0x2F11;  // 1 the parameters, 4 the factory's
inline constexpr uint16_t kRecorderControl = 0x2010;
inline constexpr uint16_t kRecorderStatus = 0x2017;
inline constexpr uint16_t kPvtRecord = 0x20C1;
inline constexpr uint16_t kIpmBuffer = 0x60C4;  // 1 size, 2 free, 6 clear
inline constexpr uint16_t kErrorCount = 0x2F03;
inline constexpr uint16_t kErrorHistory = 0x2F04;  // entry n at subindex n, newest at 1
inline constexpr uint16_t kDigitalInputFunctionality = 0x2070;
inline constexpr uint16_t kAnalogInputFunctionality = 0x207B;
inline constexpr uint16_t kControlword = 0x6040;
inline constexpr uint16_t kModesOfOperation = 0x6060;
inline constexpr uint16_t kHomeOffset = 0x607C;
inline constexpr uint16_t kCurrentActual = 0x6078;
inline constexpr uint16_t kLargeDomain = 0x2100;  // a 300-byte user data block for long transfers

inline constexpr uint8_t kErrorHistorySize = 5;
inline constexpr uint32_t kResetSignature = 0x74657372;  // "rset"
inline constexpr uint32_t kSaveSignature = 0x65766173;   // "save"
inline constexpr uint32_t kLoadSignature = 0x64616F6C;   // "load"
inline constexpr uint8_t kDefaultNodeId = 1;
}  // namespace arvo3

// The object table of a simulated ARVO3.
std::span<const SObjectDefinition> Arvo3ObjectTable();

}  // namespace arvosim
