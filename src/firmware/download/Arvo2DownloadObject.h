// src/firmware/download/Arvo2DownloadObject.h
#pragma once

// The ARVO2's download object as host and controller share it: its index and sub-indices, the
// start signature a download command begins with, and the flags of that command. The simulator
// takes these constants from here, so both sides agree by construction.

#include <array>
#include <cstdint>

namespace arvo::arvo2download {

inline constexpr uint16_t k_Object = 0x2FFF;
inline constexpr uint8_t k_SubCommand = 1;           // 4 bytes: signature and flags, or 0
inline constexpr uint8_t k_SubSectionCounter = 2;    // 2 bytes: sub-sections still to come
inline constexpr uint8_t k_SubBlockRecord = 3;       // domain: word address (4 bytes LE), data
inline constexpr uint8_t k_SubBootCodeChecksum = 4;  // 2 bytes
inline constexpr uint8_t k_SubSerialNumberHigh = 5;  // 4 bytes
inline constexpr uint8_t k_SubSerialNumberLow = 6;   // 4 bytes

/// The three letters the controller requires before it accepts a download command.
inline constexpr std::array<uint8_t, 3> k_StartSignature = {'D', 'N', 'L'};
/// The fourth byte of the command: this base, and the bits below.
inline constexpr uint8_t k_CommandBase = 0x60;
inline constexpr uint8_t k_FlagBootBlock = 0x01;  // the boot block is part of this download
inline constexpr uint8_t k_FlagSecond = 0x02;
inline constexpr uint8_t k_FlagThird = 0x04;

/// The version objects of the running firmware (its identity: k_Cia301_Identity).
inline constexpr uint16_t k_VersionObject = 0x2003;       // subs 1..4 versions, 5 boot code checksum
inline constexpr uint16_t k_SerialNumberObject = 0x2004;  // sub 0, 8 bytes

/// Bytes of one block record before its data.
inline constexpr uint32_t k_RecordHeaderBytes = 4;

}  // namespace arvo::arvo2download
