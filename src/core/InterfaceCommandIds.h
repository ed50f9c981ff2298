// src/core/InterfaceCommandIds.h
#pragma once

// The ids of the interface-layer commands, named once: the interfaces' catalogue, the interface
// gateways that run them and the protocol stacks and port kinds that build them use these names.
// A port kind's ids share their high digit.

#include <cstdint>

namespace arvo {

// ---- RS232 ----
inline constexpr uint32_t k_Interface_Rs232WriteData = 1;
inline constexpr uint32_t k_Interface_Rs232ReadData = 2;

// ---- CAN ----
inline constexpr uint32_t k_Interface_CanTransmitFrame = 0x10001;
inline constexpr uint32_t k_Interface_CanReceiveFrame = 0x10002;
inline constexpr uint32_t k_Interface_CanReceiveFrameFiltered = 0x10003;
// The "Ex" forms: 29-bit identifiers.
inline constexpr uint32_t k_Interface_CanTransmitFrameEx = 0x10004;
inline constexpr uint32_t k_Interface_CanReceiveFrameEx = 0x10005;
inline constexpr uint32_t k_Interface_CanReceiveFrameFilteredEx = 0x10006;

// ---- USB ----
inline constexpr uint32_t k_Interface_UsbWriteData = 0x20001;
inline constexpr uint32_t k_Interface_UsbReadData = 0x20002;
inline constexpr uint32_t k_Interface_UsbRescan = 0x20010;
inline constexpr uint32_t k_Interface_UsbReload = 0x20011;
// The serial bridge's EEPROM.
inline constexpr uint32_t k_Interface_UsbReadEeprom = 0x21001;
inline constexpr uint32_t k_Interface_UsbProgramEeprom = 0x21002;
// The USB-to-SPI bridge's own commands.
inline constexpr uint32_t k_Interface_McpSendAccessPassword = 0x23001;
inline constexpr uint32_t k_Interface_McpWriteNvramSettings = 0x23002;
inline constexpr uint32_t k_Interface_McpReadNvramSettings = 0x23003;
inline constexpr uint32_t k_Interface_McpWriteSpiSettings = 0x23004;
inline constexpr uint32_t k_Interface_McpReadSpiSettings = 0x23005;
inline constexpr uint32_t k_Interface_McpWriteChipSettings = 0x23006;
inline constexpr uint32_t k_Interface_McpReadChipSettings = 0x23007;
inline constexpr uint32_t k_Interface_McpWriteGpioDirections = 0x23008;
inline constexpr uint32_t k_Interface_McpReadGpioDirections = 0x23009;
inline constexpr uint32_t k_Interface_McpWriteGpioValues = 0x2300A;
inline constexpr uint32_t k_Interface_McpReadGpioValues = 0x2300B;
inline constexpr uint32_t k_Interface_McpTransferSpiData = 0x2300C;

// ---- EtherCAT frames in UDP datagrams ----
inline constexpr uint32_t k_Interface_SocketWriteFrame = 0x40001;
inline constexpr uint32_t k_Interface_SocketReadFrame = 0x40002;

// ---- EtherCAT frames over ADS ----
inline constexpr uint32_t k_Interface_TwinCatWriteFrame = 0x50001;
inline constexpr uint32_t k_Interface_TwinCatReadFrame = 0x50002;

// ---- IPC (a named pipe) ----
inline constexpr uint32_t k_Interface_IpcWriteData = 0x60001;
inline constexpr uint32_t k_Interface_IpcReadData = 0x60002;

}  // namespace arvo
