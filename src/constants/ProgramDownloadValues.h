// src/constants/ProgramDownloadValues.h
#pragma once

// The values every host sends in an ARVO4 program download and the device expects: the objects
// of the program steps, the control values, the word that clears the serial number and the
// file name and password of the EtherCAT file transfer. The clear signature and the password are
// kept out of trace lines (their command values read "***").

#include "constants/CiaObjects.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace arvo::program_download {

// The program image is written to k_Cia301_ProgramData sub 1; k_Cia301_ProgramControl sub 1 takes
// the control value and gives the status.
inline constexpr uint8_t k_ProgramSubIndex = 1;
inline constexpr uint16_t k_SerialNumber = 0x2100;  // sub 1: 8 bytes
inline constexpr uint8_t k_SerialNumberSubIndex = 1;
inline constexpr uint16_t k_VersionWords = 0x2EC0;  // sub 3 and sub 4
inline constexpr uint16_t k_Word2101 = 0x2101;      // sub 1
inline constexpr uint16_t k_ErrorListSelector = 0x2010;
inline constexpr uint16_t k_ErrorCode1090 = 0x1090;

/// Control values of the program control object's sub 1, in table order.
inline constexpr std::array<uint8_t, 4> k_ControlValues = {0, 1, 2, 3};
inline constexpr uint8_t k_ControlStop = k_ControlValues[0];
inline constexpr uint8_t k_ControlStart = k_ControlValues[1];
inline constexpr uint8_t k_ControlReset = k_ControlValues[2];
inline constexpr uint8_t k_ControlClear = k_ControlValues[3];
/// Status of the program control object's sub 1: stopped, running, and the end of a stop without a program.
inline constexpr uint8_t k_StatusStopped = 0;
inline constexpr uint8_t k_StatusRunning = 1;
inline constexpr uint8_t k_StatusNoProgram = 3;

/// Written to 0x2100 sub 1, the eight letters make the device forget its serial number so that
/// a new one can be programmed.
inline constexpr std::array<uint8_t, 8> k_SerialNumberClearSignature = {'C', 'L', 'R', 'S', 'E', 'R', 'N', 'O'};

/// The file transfer of the program over EtherCAT: no password, file "ARVO4".
inline constexpr uint32_t k_FileTransferPassword = 0;
inline constexpr std::string_view k_FileTransferName = "ARVO4";

}  // namespace arvo::program_download
