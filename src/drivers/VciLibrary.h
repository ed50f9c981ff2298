// src/drivers/VciLibrary.h
// A table laid out by hand.
// clang-format off
#pragma once

// What the VCI 4 and VCI 3 handles know of the IXXAT "vcinpl.dll" library: its entry points (in
// the order they are resolved), the signatures of those they call, the result codes they tell
// apart, the CAN message and the parts of the device information, capability and status blocks
// they read. A result of 0 is success; objects are pointer-sized handles. IXXAT ships this
// library for Windows only: the types follow its Windows declaration (HRESULT and UINT32 32-bit,
// HANDLE pointer-sized, the device's object identifier passed by reference).

#include <cstddef>
#include <cstdint>

namespace arvo::vci {

using Result = uint32_t;
using Handle = uintptr_t;

inline constexpr Result k_Ok = 0;
inline constexpr Result k_Timeout = 0xE001000B;
inline constexpr Result k_NoMoreItems = 0xE001000F;
inline constexpr Result k_RxQueueEmpty = 0xE0010012;

inline constexpr size_t k_DeviceInfoSize = 304;
inline constexpr size_t k_DeviceInfoObjectId = 0;        // 8 bytes, the device's object identifier
inline constexpr size_t k_DeviceInfoDriverMajor = 24;    // 16 bits, the driver's major version
inline constexpr size_t k_DeviceInfoDescription = 48;    // zero-terminated text
inline constexpr size_t k_DeviceInfoDescriptionSize = 128;

// The device's capabilities; the handles read the bus controller count only.
struct SDeviceCaps {
    uint16_t busControllerCount;
    uint16_t reserved;
    uint32_t busControllerTypes[32];
};

// The controller's status: four one-byte fields, then the line status word.
struct SControlStatus {
    uint8_t operatingMode;
    uint8_t bitTiming0;
    uint8_t bitTiming1;
    uint8_t reserved;
    uint32_t lineStatus;
};
inline constexpr uint32_t k_LineDataOverrun = 0x02;
inline constexpr uint32_t k_LineErrorLimit = 0x04;
inline constexpr uint32_t k_LineBusOff = 0x08;

// A CAN message: information word with the type in bits 0..7 (0: data frame), the data length
// code in bits 16..19 and the remote flag in bit 22.
struct SMessage {
    uint32_t timeStamp;
    uint32_t identifier;
    uint32_t information;
    uint8_t data[8];
};
static_assert(sizeof(SMessage) == 20);
inline constexpr unsigned k_InfoDataLengthShift = 16;
inline constexpr uint32_t k_InfoDataLengthMask = 0xF;
inline constexpr uint32_t k_InfoRemote = 1u << 22;

inline constexpr uint8_t k_ModeStandardFrames = 1;

using EnumDeviceOpenFn = Result (*)(Handle* enumerator);
using EnumDeviceCloseFn = Result (*)(Handle enumerator);
using EnumDeviceNextFn = Result (*)(Handle enumerator, void* deviceInfo);
using DeviceOpenFn = Result (*)(const uint64_t* objectId, Handle* device);
using DeviceCloseFn = Result (*)(Handle device);
using DeviceGetCapsFn = Result (*)(Handle device, SDeviceCaps* caps);
using ChannelOpenFn = Result (*)(Handle device, uint32_t bus, uint8_t exclusive, Handle* channel);
using ChannelInitializeFn = Result (*)(Handle channel, uint16_t rxFifoSize, uint16_t rxThreshold, uint16_t txFifoSize,
                                       uint16_t txThreshold);
using ChannelActivateFn = Result (*)(Handle channel, uint8_t enable);
using ChannelCloseFn = Result (*)(Handle channel);
using ChannelPeekMessageFn = Result (*)(Handle channel, SMessage* message);
using ChannelReadMessageFn = Result (*)(Handle channel, uint32_t timeoutMs, SMessage* message);
using ChannelSendMessageFn = Result (*)(Handle channel, uint32_t timeoutMs, const SMessage* message);
using ControlOpenFn = Result (*)(Handle device, uint32_t bus, Handle* control);
using ControlCloseFn = Result (*)(Handle control);
using ControlInitializeFn = Result (*)(Handle control, uint8_t mode, uint8_t btr0, uint8_t btr1);
using ControlSetAccFilterFn = Result (*)(Handle control, uint8_t select, uint32_t code, uint32_t mask);
using ControlStartFn = Result (*)(Handle control, uint8_t start);
using ControlResetFn = Result (*)(Handle control);
using ControlGetStatusFn = Result (*)(Handle control, SControlStatus* status);

enum EEntry : unsigned {
    ChannelActivate, ChannelClose, ChannelGetStatus, ChannelInitialize, ChannelOpen, ChannelPeekMessage,
    ChannelPostMessage, ChannelReadMessage, ChannelSendMessage, ChannelWaitRxEvent, ChannelWaitTxEvent,
    ControlAddFilterIds, ControlClose, ControlDetectBitrate, ControlGetCaps, ControlGetStatus, ControlInitialize,
    ControlOpen, ControlRemFilterIds, ControlReset, ControlSetAccFilter, ControlStart, DeviceClose, DeviceGetCaps,
    DeviceGetInfo, DeviceOpen, DeviceOpenDlg, DisplayError, EnumDeviceClose, EnumDeviceOpen, EnumDeviceNext,
    EnumDeviceReset, FormatError,
    k_EntryCount
};

inline constexpr const char* k_EntryNames[k_EntryCount] = {
    "canChannelActivate", "canChannelClose", "canChannelGetStatus", "canChannelInitialize", "canChannelOpen",
    "canChannelPeekMessage", "canChannelPostMessage", "canChannelReadMessage", "canChannelSendMessage",
    "canChannelWaitRxEvent", "canChannelWaitTxEvent", "canControlAddFilterIds", "canControlClose",
    "canControlDetectBitrate", "canControlGetCaps", "canControlGetStatus", "canControlInitialize", "canControlOpen",
    "canControlRemFilterIds", "canControlReset", "canControlSetAccFilter", "canControlStart", "vciDeviceClose",
    "vciDeviceGetCaps", "vciDeviceGetInfo", "vciDeviceOpen", "vciDeviceOpenDlg", "vciDisplayError",
    "vciEnumDeviceClose", "vciEnumDeviceOpen", "vciEnumDeviceNext", "vciEnumDeviceReset", "vciFormatError"};

}  // namespace arvo::vci
