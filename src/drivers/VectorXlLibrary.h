// src/drivers/VectorXlLibrary.h
// A table laid out by hand.
// clang-format off
#pragma once

// What the Vector handle knows of the Vector XL Driver Library: its entry points (in the order
// they are resolved), the signatures of those it calls, and the event and channel-configuration
// layouts it exchanges with them. Results are 16-bit, 0 for success. Vector ships this library
// for Windows only: the types follow its Windows declaration with their widths fixed (its
// `long` port handle and `unsigned long` bit rate are 32-bit there, its access mask 64-bit).

#include <cstdint>

namespace arvo::xl {

using Status = int16_t;
using PortHandle = int32_t;
using AccessMask = uint64_t;

inline constexpr Status k_Success = 0;
inline constexpr Status k_QueueEmpty = 10;

inline constexpr uint8_t k_TagReceiveMessage = 1;
inline constexpr uint8_t k_TagChipState = 4;
inline constexpr uint8_t k_TagTransmitMessage = 10;
inline constexpr uint16_t k_MessageFlagRemote = 0x10;
inline constexpr uint32_t k_BusTypeCan = 1;
inline constexpr uint32_t k_InterfaceVersion = 3;
inline constexpr uint8_t k_ChipStateBusOff = 1;
inline constexpr uint8_t k_ChipStateErrorPassive = 2;

#pragma pack(push, 1)
// The library's event of 48 bytes; for a chip state the bus status is the first byte of the
// tag data (the identifier's low byte).
struct SEvent {
    uint8_t tag;
    uint8_t channelIndex;
    uint16_t transactionId;
    uint16_t portHandle;
    uint8_t flags;
    uint8_t reserved;
    uint64_t timeStamp;
    uint32_t identifier;
    uint16_t messageFlags;
    uint16_t dataLengthCode;
    uint8_t reserved1[8];
    uint8_t data[8];
    uint8_t reserved2[8];
};
static_assert(sizeof(SEvent) == 48);

// One channel of the driver configuration (227 bytes).
struct SChannelConfig {
    char name[32];
    uint8_t hardwareType;
    uint8_t hardwareIndex;
    uint8_t hardwareChannel;
    uint8_t reserved1[32];
    uint32_t bitRate;
    uint8_t reserved2[84];
    char transceiverName[32];
    uint8_t reserved3[40];
};
static_assert(sizeof(SChannelConfig) == 227);

inline constexpr unsigned k_MaxChannels = 64;

struct SDriverConfig {
    uint32_t libraryVersion;
    uint32_t channelCount;
    uint32_t reserved[10];
    SChannelConfig channel[k_MaxChannels];
};
#pragma pack(pop)

using OpenDriverFn = Status (*)();
using CloseDriverFn = Status (*)();
using GetDriverConfigFn = Status (*)(SDriverConfig* config);
using GetChannelMaskFn = AccessMask (*)(int32_t hardwareType, int32_t hardwareIndex, int32_t hardwareChannel);
using OpenPortFn = Status (*)(PortHandle* port, const char* userName, AccessMask accessMask,
                              AccessMask* permissionMask, uint32_t receiveQueueSize, uint32_t interfaceVersion,
                              uint32_t busType);
using ActivateChannelFn = Status (*)(PortHandle port, AccessMask accessMask, uint32_t busType, uint32_t flags);
using DeactivateChannelFn = Status (*)(PortHandle port, AccessMask accessMask);
using ClosePortFn = Status (*)(PortHandle port);
using FlushReceiveQueueFn = Status (*)(PortHandle port);
using ReceiveFn = Status (*)(PortHandle port, uint32_t* eventCount, SEvent* events);
using SetChannelBitrateFn = Status (*)(PortHandle port, AccessMask accessMask, uint32_t bitRate);
using RequestChipStateFn = Status (*)(PortHandle port, AccessMask accessMask);
using TransmitFn = Status (*)(PortHandle port, AccessMask accessMask, uint32_t* messageCount, SEvent* events);

// Every entry point the handle needs, in resolving order.
enum EEntry : unsigned {
    OpenDriver, CloseDriver, GetApplConfig, SetApplConfig, GetDriverConfig, GetChannelIndex, GetChannelMask,
    OpenPort, SetTimerRate, ResetClock, SetNotification, FlushReceiveQueue, GetReceiveQueueLevel, ActivateChannel,
    Receive, GetEventString, GetErrorString, GenerateSyncPulse, PopupHwConfig, DeactivateChannel, ClosePort,
    CanSetChannelOutput, CanSetChannelMode, CanSetReceiveMode, CanSetChannelTransceiver, CanSetChannelParams,
    CanSetChannelParamsC200, CanSetChannelBitrate, CanSetChannelAcceptance, CanAddAcceptanceRange,
    CanRemoveAcceptanceRange, CanResetAcceptance, CanRequestChipState, CanFlushTransmitQueue, CanTransmit,
    k_EntryCount
};

inline constexpr const char* k_EntryNames[k_EntryCount] = {
    "xlOpenDriver", "xlCloseDriver", "xlGetApplConfig", "xlSetApplConfig", "xlGetDriverConfig",
    "xlGetChannelIndex", "xlGetChannelMask", "xlOpenPort", "xlSetTimerRate", "xlResetClock", "xlSetNotification",
    "xlFlushReceiveQueue", "xlGetReceiveQueueLevel", "xlActivateChannel", "xlReceive", "xlGetEventString",
    "xlGetErrorString", "xlGenerateSyncPulse", "xlPopupHwConfig", "xlDeactivateChannel", "xlClosePort",
    "xlCanSetChannelOutput", "xlCanSetChannelMode", "xlCanSetReceiveMode", "xlCanSetChannelTransceiver",
    "xlCanSetChannelParams", "xlCanSetChannelParamsC200", "xlCanSetChannelBitrate", "xlCanSetChannelAcceptance",
    "xlCanAddAcceptanceRange", "xlCanRemoveAcceptanceRange", "xlCanResetAcceptance", "xlCanRequestChipState",
    "xlCanFlushTransmitQueue", "xlCanTransmit"};

}  // namespace arvo::xl
