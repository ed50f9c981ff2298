// src/drivers/KvaserCanlibLibrary.h
// A table laid out by hand.
// clang-format off
#pragma once

// What the Kvaser handle knows of the Kvaser CANlib library: its entry points (in the order
// they are resolved) and the signatures of those it calls. Results are 32-bit, 0 (or not
// negative for a channel handle) for success.

#include <cstddef>
#include <cstdint>

namespace arvo::canlib {

using Status = int32_t;

inline constexpr Status k_Ok = 0;
inline constexpr Status k_NoMessage = -2;
inline constexpr Status k_Timeout = -7;

inline constexpr uint32_t k_MessageRemote = 0x1;     // remote request
inline constexpr uint32_t k_MessageStandard = 0x2;   // 11-bit identifier
inline constexpr uint32_t k_MessageExtended = 0x4;   // 29-bit identifier
inline constexpr int32_t k_OpenAcceptVirtual = 8;

inline constexpr int32_t k_ItemCardType = 4;
inline constexpr int32_t k_ItemChannelOnCard = 6;
inline constexpr int32_t k_ItemCardSerialNumber = 7;
inline constexpr int32_t k_ItemDeviceDescription = 26;

inline constexpr uint32_t k_StatusErrorFlags = 0x7CF;  // bus off, error passive, overruns and the like

using InitializeLibraryFn = Status (*)();
using CloseFn = Status (*)(int32_t channel);
using OpenChannelFn = int32_t (*)(int32_t index, int32_t flags);
using SetBusParamsFn = Status (*)(int32_t channel, int32_t frequency, uint32_t tseg1, uint32_t tseg2, uint32_t sjw,
                                  uint32_t samples, uint32_t syncMode);
using SetBusParamsC200Fn = Status (*)(int32_t channel, uint8_t btr0, uint8_t btr1);
using BusOnFn = Status (*)(int32_t channel);
using BusOffFn = Status (*)(int32_t channel);
using ResetBusFn = Status (*)(int32_t channel);
using ReadStatusFn = Status (*)(int32_t channel, uint32_t* flags);
using ReadWaitFn = Status (*)(int32_t channel, int32_t* identifier, void* data, uint32_t* length, uint32_t* flags,
                              uint32_t* time, uint32_t timeoutMs);
using WriteWaitFn = Status (*)(int32_t channel, int32_t identifier, const void* data, uint32_t length,
                               uint32_t flags, uint32_t timeoutMs);
using GetNumberOfChannelsFn = Status (*)(int32_t* count);
using GetChannelDataFn = Status (*)(int32_t index, int32_t item, void* buffer, size_t size);

enum EEntry : unsigned {
    InitializeLibrary, Close, OpenChannel, IoCtl, SetBusParams, SetBusParamsC200, TranslateBaud, BusOn, BusOff,
    ResetBus, ReadStatus, Read, ReadWait, Write, WriteWait, WaitForEvent, GetNumberOfChannels, GetChannelData,
    k_EntryCount
};

inline constexpr const char* k_EntryNames[k_EntryCount] = {
    "canInitializeLibrary", "canClose", "canOpenChannel", "canIoCtl", "canSetBusParams", "canSetBusParamsC200",
    "canTranslateBaud", "canBusOn", "canBusOff", "canResetBus", "canReadStatus", "canRead", "canReadWait",
    "canWrite", "canWriteWait", "canWaitForEvent", "canGetNumberOfChannels", "canGetChannelData"};

}  // namespace arvo::canlib
