// sim/Arvo4Objects.h
#pragma once

#include "sim/ObjectDictionary.h"

#include <cstdint>
#include <span>

namespace arvosim {

// Indices of the ARVO4 objects that the simulated device itself acts on.
namespace arvo4 {
inline constexpr uint16_t kDeviceType = 0x1000;
inline constexpr uint16_t kErrorRegister = 0x1001;
inline constexpr uint16_t kErrorField = 0x1003;
inline constexpr uint16_t kDeviceName = 0x1008;
inline constexpr uint16_t kStoreParameters = 0x1010;
inline constexpr uint16_t kRestoreParameters = 0x1011;
inline constexpr uint16_t kIdentity = 0x1018;
inline constexpr uint16_t kDiagnosisHistory = 0x10F3;
inline constexpr uint16_t kProgramControl = 0x1F51;
inline constexpr uint16_t kNodeIdObject = 0x2000;
inline constexpr uint16_t kCanBitRate = 0x2001;
inline constexpr uint16_t kRs232BaudRate = 0x2002;
inline constexpr uint16_t kErrorListSelector = 0x2010;
inline constexpr uint16_t kUserData = 0x2100;  // 0 user data block, 1 serial number
inline constexpr uint16_t kMotorData = 0x3001;
inline constexpr uint16_t kEncoder1 = 0x3010;
inline constexpr uint16_t kHomePosition = 0x30B0;
inline constexpr uint16_t kHomeOffset = 0x30B1;
inline constexpr uint16_t kCurrentActual = 0x30D1;  // 1 averaged, 2 actual, mA
inline constexpr uint16_t kVelocityAveraged = 0x30D3;
inline constexpr uint16_t kControlword = 0x6040;
inline constexpr uint16_t kStatusword = 0x6041;
inline constexpr uint16_t kQuickStopOption = 0x605A;
inline constexpr uint16_t kModesOfOperation = 0x6060;
inline constexpr uint16_t kModesDisplay = 0x6061;
inline constexpr uint16_t kPositionActual = 0x6064;
inline constexpr uint16_t kVelocityActual = 0x606C;
inline constexpr uint16_t kTargetTorque = 0x6071;
inline constexpr uint16_t kTargetPosition = 0x607A;
inline constexpr uint16_t kMaxProfileVelocity = 0x607F;
inline constexpr uint16_t kProfileVelocity = 0x6081;
inline constexpr uint16_t kProfileAcceleration = 0x6083;
inline constexpr uint16_t kProfileDeceleration = 0x6084;
inline constexpr uint16_t kQuickStopDeceleration = 0x6085;
inline constexpr uint16_t kHomingMethod = 0x6098;
inline constexpr uint16_t kHomingSpeeds = 0x6099;  // 1 search for switch, 2 search for zero
inline constexpr uint16_t kHomingAcceleration = 0x609A;
inline constexpr uint16_t kTargetVelocity = 0x60FF;

inline constexpr uint8_t kDiagnosisMessageCount = 10;  // ring of 16-byte messages from subindex 6
inline constexpr uint8_t kDiagnosisFirstMessage = 6;
inline constexpr uint8_t kErrorFieldSize = 8;
inline constexpr uint8_t kDefaultNodeId = 1;
}  // namespace arvo4

// The object table of a simulated ARVO4.
std::span<const SObjectDefinition> Arvo4ObjectTable();

}  // namespace arvosim
