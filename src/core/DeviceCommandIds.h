// src/core/DeviceCommandIds.h
#pragma once

// The ids of the device-layer commands, named once. A family's device command id is its group
// plus the id within the command set the family shares with others: the ARVO set (ARVO2, BREL,
// BREL2, ZELTA), the EtherCAT set (ARVO3, PELIRA) and the drive set (ARVO4, VOSK, YELVO). The
// first ARVO has a command set of its own, without a group.

#include <cstdint>

namespace arvo {

// ---- the ARVO's own command set (no group): the object dictionary commands of both
// generations, CAN frames, NMT and LSS ----
inline constexpr uint32_t k_DcsArvoV1_ReadODObject = 10;
inline constexpr uint32_t k_DcsArvoV1_ReadODObjectNextSegment = 11;
inline constexpr uint32_t k_DcsArvoV1_WriteODObject = 12;
inline constexpr uint32_t k_DcsArvoV1_WriteODObjectNextSegment = 13;
inline constexpr uint32_t k_DcsArvoV1_SendNMTService = 14;
inline constexpr uint32_t k_DcsArvoV1_ReadObject = 16;
inline constexpr uint32_t k_DcsArvoV1_WriteObject = 17;
inline constexpr uint32_t k_DcsArvoV1_InitiateSegmentedRead = 18;
inline constexpr uint32_t k_DcsArvoV1_InitiateSegmentedWrite = 19;
inline constexpr uint32_t k_DcsArvoV1_SegmentRead = 20;
inline constexpr uint32_t k_DcsArvoV1_SegmentWrite = 21;
inline constexpr uint32_t k_DcsArvoV1_AbortSegmentedTransfer = 22;
inline constexpr uint32_t k_DcsArvoV1_SendCANFrame = 32;
inline constexpr uint32_t k_DcsArvoV1_RequestCANFrame = 33;
inline constexpr uint32_t k_DcsArvoV1_ReadCANFrame = 34;
inline constexpr uint32_t k_DcsArvoV1_SendLSSFrame = 48;
inline constexpr uint32_t k_DcsArvoV1_ReadLSSFrame = 49;

// ---- the families' groups ----
inline constexpr uint32_t k_DcsGroup_Arvo = 0;  // the first-generation ARVO's ids are the plain numbers
inline constexpr uint32_t k_DcsGroup_Brel = 0x10000;
inline constexpr uint32_t k_DcsGroup_Arvo2 = 0x20000;
inline constexpr uint32_t k_DcsGroup_Brel2 = 0x30000;
inline constexpr uint32_t k_DcsGroup_Zelta = 0x40000;
inline constexpr uint32_t k_DcsGroup_Arvo3 = 0x50000;
inline constexpr uint32_t k_DcsGroup_Pelira = 0x60000;
inline constexpr uint32_t k_DcsGroup_Arvo4 = 0x70000;
inline constexpr uint32_t k_DcsGroup_Vosk = 0x80000;  // also YELVO's, of its own command class

// ---- the ARVO set ----
inline constexpr uint32_t k_DcsArvo_SendNMTService = 0x0E;
inline constexpr uint32_t k_DcsArvo_ReadObject = 0x10;
inline constexpr uint32_t k_DcsArvo_WriteObject = 0x11;
inline constexpr uint32_t k_DcsArvo_InitiateSegmentedRead = 0x12;
inline constexpr uint32_t k_DcsArvo_InitiateSegmentedWrite = 0x13;
inline constexpr uint32_t k_DcsArvo_SegmentRead = 0x14;
inline constexpr uint32_t k_DcsArvo_SegmentWrite = 0x15;
inline constexpr uint32_t k_DcsArvo_AbortSegmentedTransfer = 0x16;
inline constexpr uint32_t k_DcsArvo_SendCANFrame = 0x20;
inline constexpr uint32_t k_DcsArvo_RequestCANFrame = 0x21;
inline constexpr uint32_t k_DcsArvo_ReadCANFrame = 0x22;
inline constexpr uint32_t k_DcsArvo_SendLSSFrame = 0x30;
inline constexpr uint32_t k_DcsArvo_ReadLSSFrame = 0x31;
// BREL's own: the session and state of its serial protocol.
inline constexpr uint32_t k_DcsArvo_Login = 0x40;
inline constexpr uint32_t k_DcsArvo_Logout = 0x41;
inline constexpr uint32_t k_DcsArvo_SetState = 0x42;
// BREL2's own: a range of its operation history, asked for and then fetched.
inline constexpr uint32_t k_DcsArvo_OpcsHistGetRange = 0x40;
inline constexpr uint32_t k_DcsArvo_OpcsHistGetRangeResult = 0x41;

// ---- the EtherCAT set ----
inline constexpr uint32_t k_DcsEsc_ReadObject = 0x10;
inline constexpr uint32_t k_DcsEsc_WriteObject = 0x11;
inline constexpr uint32_t k_DcsEsc_InitiateSegmentedRead = 0x12;
inline constexpr uint32_t k_DcsEsc_InitiateSegmentedWrite = 0x13;
inline constexpr uint32_t k_DcsEsc_SegmentRead = 0x14;
inline constexpr uint32_t k_DcsEsc_SegmentWrite = 0x15;
inline constexpr uint32_t k_DcsEsc_AbortTransfer = 0x16;
inline constexpr uint32_t k_DcsEsc_ReadRegister = 0x20;
inline constexpr uint32_t k_DcsEsc_WriteRegister = 0x21;
inline constexpr uint32_t k_DcsEsc_InitEsm = 0x30;
inline constexpr uint32_t k_DcsEsc_ChangeEsmState = 0x31;
// PELIRA's own: its file access.
inline constexpr uint32_t k_DcsEsc_ReadFile = 0x40;
inline constexpr uint32_t k_DcsEsc_WriteFile = 0x41;
inline constexpr uint32_t k_DcsEsc_InitiateSegmentedWriteFile = 0x42;
inline constexpr uint32_t k_DcsEsc_InitiateSegmentedReadFile = 0x43;
inline constexpr uint32_t k_DcsEsc_SegmentWriteFile = 0x44;
inline constexpr uint32_t k_DcsEsc_SegmentReadFile = 0x45;

// ---- the drive set ----
inline constexpr uint32_t k_DcsDrive_ReadObject = 0x10;
inline constexpr uint32_t k_DcsDrive_InitiateSegmentedRead = 0x11;
inline constexpr uint32_t k_DcsDrive_SegmentedRead = 0x12;
inline constexpr uint32_t k_DcsDrive_WriteObject = 0x13;
inline constexpr uint32_t k_DcsDrive_InitiateSegmentedWrite = 0x14;
inline constexpr uint32_t k_DcsDrive_SegmentedWrite = 0x15;
inline constexpr uint32_t k_DcsDrive_AbortTransfer = 0x16;
inline constexpr uint32_t k_DcsDrive_SendNMTService = 0x20;
inline constexpr uint32_t k_DcsDrive_SendCANFrame = 0x30;
inline constexpr uint32_t k_DcsDrive_RequestCANFrame = 0x31;
inline constexpr uint32_t k_DcsDrive_ReadCANFrame = 0x32;
inline constexpr uint32_t k_DcsDrive_SendLSSFrame = 0x40;
inline constexpr uint32_t k_DcsDrive_ReadLSSFrame = 0x41;
// The ARVO4's own: its slave controller's registers, EtherCAT state machine and file access.
inline constexpr uint32_t k_DcsDrive_ReadRegister = 0x50;
inline constexpr uint32_t k_DcsDrive_WriteRegister = 0x51;
inline constexpr uint32_t k_DcsDrive_InitEsm = 0x60;
inline constexpr uint32_t k_DcsDrive_ChangeEsmState = 0x61;
inline constexpr uint32_t k_DcsDrive_GetEsmState = 0x62;
inline constexpr uint32_t k_DcsDrive_ReadFile = 0x70;
inline constexpr uint32_t k_DcsDrive_WriteFile = 0x71;
inline constexpr uint32_t k_DcsDrive_InitiateSegmentedWriteFile = 0x72;
inline constexpr uint32_t k_DcsDrive_InitiateSegmentedReadFile = 0x73;
inline constexpr uint32_t k_DcsDrive_SegmentWriteFile = 0x74;
inline constexpr uint32_t k_DcsDrive_SegmentReadFile = 0x75;

}  // namespace arvo
