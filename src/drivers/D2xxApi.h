// src/drivers/D2xxApi.h
#pragma once

// The calls, constants and the EEPROM structure of the FTDI D2XX library as the FTDI handle uses
// them, declared here for the handle and for the tests' stand-in library. They follow the Linux
// library's ftd2xx.h with its WinTypes.h: DWORD, ULONG and FT_STATUS are `unsigned int` (32-bit
// on x86-64 Linux, where `long` would be 64), WORD/USHORT 16-bit, UCHAR 8-bit, FT_HANDLE a
// pointer. The Linux library lacks FT_Rescan and FT_Reload, which the handle resolves optionally.

#include <cstddef>
#include <cstdint>

namespace arvo::d2xx {

using Status = uint32_t;
using Handle = void*;

/// The library's name; the loader looks for the Linux files "libftd2xx.so", "libftd2xx.so.1".
inline constexpr const char* k_LibraryName = "ftd2xx.dll";

inline constexpr Status k_Ok = 0;
inline constexpr Status k_InvalidHandle = 1;
inline constexpr Status k_DeviceNotFound = 2;
inline constexpr Status k_DeviceNotOpened = 3;
inline constexpr Status k_IoError = 4;
inline constexpr Status k_InvalidParameter = 6;
inline constexpr Status k_OtherError = 18;

inline constexpr uint32_t k_OpenBySerialNumber = 1;
inline constexpr uint32_t k_OpenByLocation = 4;

inline constexpr uint32_t k_FlagOpened = 1;
inline constexpr uint32_t k_FlagHighSpeed = 2;

inline constexpr uint32_t k_EepromTextSize = 64;

// The EEPROM program data (FT_PROGRAM_DATA) in its FT232R form, version 2, laid out as the
// library fills it: the header, the common fields, the extensions of the earlier chips and the
// FT232R's own, the last of which selects the driver. The texts point to buffers of
// k_EepromTextSize. The fields of the later chips follow in the library's structure; they are
// kept as room, so that a library filling them never writes past this one.
struct SProgramData {
    uint32_t signature1 = 0x00000000;
    uint32_t signature2 = 0xFFFFFFFF;
    uint32_t version = 2;
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    char* manufacturer = nullptr;
    char* manufacturerId = nullptr;
    char* description = nullptr;
    char* serialNumber = nullptr;
    uint16_t maxPower = 0;
    uint16_t plugAndPlay = 0;
    uint16_t selfPowered = 0;
    uint16_t remoteWakeup = 0;
    uint8_t ft232bExtensions[6] = {};   // revision 4 up to the USB version word
    uint16_t ft232bUsbVersion = 0;
    uint8_t ft2232Extensions[8] = {};   // revision 5 up to its USB version word
    uint16_t ft2232UsbVersion = 0;
    uint8_t ft2232Interfaces[10] = {};  // revision 5: current, FIFO and COM port choices
    uint8_t ft232rExtensions[18] = {};  // revision 6: oscillator, drive, inversions, CBUS pins
    uint8_t useD2xxDriver = 0;          // 1: the D2XX driver instead of the virtual COM port driver
    uint8_t laterChips[128] = {};       // the FT2232H, FT4232H and FT232H fields
};
static_assert(offsetof(SProgramData, manufacturer) == 16);
static_assert(offsetof(SProgramData, maxPower) == 48);
static_assert(offsetof(SProgramData, ft232bUsbVersion) == 62);
static_assert(offsetof(SProgramData, ft2232UsbVersion) == 72);
static_assert(offsetof(SProgramData, useD2xxDriver) == 102);

extern "C" {
using FnListDevices = Status(void*, void*, uint32_t);
using FnCreateDeviceInfoList = Status(uint32_t* count);
// serialNumber: 16 bytes, description: 64 bytes.
using FnGetDeviceInfoDetail = Status(uint32_t index, uint32_t* flags, uint32_t* type, uint32_t* id,
                                     uint32_t* locationId, char* serialNumber, char* description, Handle* handle);
using FnOpen = Status(int device, Handle* handle);
using FnGetDeviceInfo = Status(Handle, uint32_t* type, uint32_t* id, char* serialNumber, char* description, void*);
// argument: the location id (as a pointer-sized number) or the serial-number text.
using FnOpenEx = Status(void* argument, uint32_t flags, Handle* handle);
using FnClose = Status(Handle);
using FnRead = Status(Handle, void* buffer, uint32_t size, uint32_t* read);
using FnWrite = Status(Handle, void* buffer, uint32_t size, uint32_t* written);
using FnResetDevice = Status(Handle);
using FnSetBaudRate = Status(Handle, uint32_t baudrate);
using FnSetDivisor = Status(Handle, uint16_t divisor);
using FnPurge = Status(Handle, uint32_t mask);
using FnSetTimeouts = Status(Handle, uint32_t readMs, uint32_t writeMs);
using FnSetDataCharacteristics = Status(Handle, uint8_t bits, uint8_t stopBits, uint8_t parity);
using FnSetFlowControl = Status(Handle, uint16_t flow, uint8_t xon, uint8_t xoff);
using FnSetChars = Status(Handle, uint8_t, uint8_t, uint8_t, uint8_t);
using FnSetEventNotification = Status(Handle, uint32_t mask, void* parameter);
using FnGetQueueStatus = Status(Handle, uint32_t* received);
using FnGetStatus = Status(Handle, uint32_t* received, uint32_t* toSend, uint32_t* events);
using FnGetLatencyTimer = Status(Handle, uint8_t* ms);
using FnSetLatencyTimer = Status(Handle, uint8_t ms);
using FnSetUSBParameters = Status(Handle, uint32_t inSize, uint32_t outSize);
using FnEeRead = Status(Handle, SProgramData* data);
using FnEeProgram = Status(Handle, SProgramData* data);
using FnRescan = Status();
using FnReload = Status(uint16_t vendorId, uint16_t productId);
}

}  // namespace arvo::d2xx
