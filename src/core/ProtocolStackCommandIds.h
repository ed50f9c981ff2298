// src/core/ProtocolStackCommandIds.h
#pragma once

// The ids of the serial protocol stacks' commands, named once: the stacks' catalogue, the stacks'
// gateways and the device gateways that build their commands use these names. A stack's ids share
// their high digit.

#include <cstdint>

namespace arvo {

// ---- Dravo Serial V1 ----
inline constexpr uint32_t k_Command_DravoSerialV1Protocol = 0x10001;
inline constexpr uint32_t k_Command_DravoSerialV1SendFrame = 0x10002;
inline constexpr uint32_t k_Command_DravoSerialV1AbortProtocol = 0x10003;
// Not of the catalogue: the refuse-answer command, as the serial V2 stack's.
inline constexpr uint32_t k_Command_DravoSerialV1RefuseAnswer = 0x10004;

// ---- Infoteam Serial ----
inline constexpr uint32_t k_Command_InfoteamSerialProtocol = 0x20001;
inline constexpr uint32_t k_Command_InfoteamSerialOpCodeProtocol = 0x20002;
inline constexpr uint32_t k_Command_InfoteamSerialAbortProtocol = 0x20003;
inline constexpr uint32_t k_Command_InfoteamSerialSendChunk = 0x20004;
inline constexpr uint32_t k_Command_InfoteamSerialReceiveData = 0x20005;
// Not of the catalogue: the refuse-answer command, as the serial V2 stack's.
inline constexpr uint32_t k_Command_InfoteamSerialRefuseAnswer = 0x20006;

// ---- Dravo Serial V2 ----
inline constexpr uint32_t k_Command_DravoSerialV2Protocol = 0x30001;
inline constexpr uint32_t k_Command_DravoSerialV2AbortProtocol = 0x30002;
// Not of the catalogue: with it a layer above tells the gateway that it refused the answer the
// last exchange took (not of the size or step asked: it may be another request's, late), so that
// the next exchange on the port reckons with a late answer. Never journalled.
inline constexpr uint32_t k_Command_DravoSerialV2RefuseAnswer = 0x30003;

}  // namespace arvo
