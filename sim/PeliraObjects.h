// sim/PeliraObjects.h
#pragma once

#include "sim/ObjectDictionary.h"

#include <cstdint>
#include <span>

namespace arvosim {

// Indices of the PELIRA objects that the simulated drive itself acts on.
namespace pelira {
inline constexpr uint16_t kStoreParameters = 0x2110;    // each subindex: bit 0 done, 1 error, 2 busy
inline constexpr uint16_t kRestoreParameters = 0x2111;  // the same bits
inline constexpr uint8_t kPersistAll = 1;                // persistence subindexes: every object,
inline constexpr uint8_t kPersistDrive = 2;              // the drive's own objects,
inline constexpr uint8_t kPersistAxisOffset = 5;         // and 5 + n those of axis n
inline constexpr uint16_t kResetObject = 0x2F00;
inline constexpr uint16_t kControlword = 0x6040;
inline constexpr uint16_t kModesOfOperation = 0x6060;
inline constexpr uint16_t kHomingMethod = 0x6098;
inline constexpr uint16_t kEncoderLines = 0x3000;  // subindex 1, an axis object
inline constexpr uint16_t kHomePosition = 0x30B0;
inline constexpr uint16_t kHomeOffset = 0x30B1;
inline constexpr uint16_t kCurrentActual = 0x6078;

// Axis n (from 1) finds its CiA 402 objects moved by (n - 1) * 0x800 and its axis objects
// (0x3000..0x32FF) by (n - 1) * 0x300.
inline constexpr uint16_t kCia402First = 0x6000;
inline constexpr uint16_t kCia402Last = 0x67FF;
inline constexpr uint32_t kCia402Stride = 0x800;
inline constexpr uint16_t kAxisObjectsFirst = 0x3000;
inline constexpr uint16_t kAxisObjectsLast = 0x32FF;
inline constexpr uint32_t kAxisObjectsStride = 0x300;

inline constexpr uint32_t kResetSignature = 0x74657372;  // "rset"
inline constexpr uint32_t kSaveSignature = 0x65766173;   // "save"
inline constexpr uint32_t kLoadSignature = 0x64616F6C;   // "load"
inline constexpr uint8_t kDefaultAxes = 2;

// The diagnosis history: messages of 10 bytes (32-bit code, flags, text id, the start of the time
// stamp) in the ring of subindexes 6 .. 5 + maximum.
inline constexpr uint16_t kDiagnosisHistory = 0x10F3;
inline constexpr uint8_t kFirstMessageSubIndex = 6;
inline constexpr uint8_t kLastMessageSubIndex = 255;
inline constexpr uint8_t kDefaultMaximumMessages = 8;
inline constexpr uint16_t kMessageBytes = 10;
}  // namespace pelira

// The objects of the drive as a whole (communication objects, set values, persistence, reset).
std::span<const SObjectDefinition> PeliraDriveObjectTable();
// The objects of one axis, at the indices axis 1 has them.
std::span<const SObjectDefinition> PeliraAxisObjectTable();

}  // namespace arvosim
