// src/drivers/KvaserCanlibLibrary.h
// A table laid out by hand.
// clang-format off
#pragma once

// What the Kvaser handle knows of the Kvaser CANlib library: its entry points (in the order
// they are resolved) with the types of every one of them, as the Linux CANlib declares them in
// its canlib.h (x86-64: `long` and `unsigned long` are 64-bit, `int` and `unsigned int` 32-bit).
// The Linux library exports the same entry points as the Windows one, whose `long` is 32-bit,
// so the types here are spelled as the Linux header spells them, never as fixed widths. The
// stand-in library of the tests is checked against these same types. A status is an `int`,
// 0 for success (a channel handle is 0 or more).

#include <cstddef>

namespace arvo::canlib {

using Status = int;     // canStatus
using Handle = int;     // CanHandle

inline constexpr Status k_Ok = 0;
inline constexpr Status k_NoMessage = -2;
inline constexpr Status k_Timeout = -7;

inline constexpr unsigned int k_MessageRemote = 0x1;     // remote request
inline constexpr unsigned int k_MessageStandard = 0x2;   // 11-bit identifier
inline constexpr unsigned int k_MessageExtended = 0x4;   // 29-bit identifier
inline constexpr int k_OpenExclusive = 0x8;              // no other application may open the channel

inline constexpr int k_ItemCardType = 4;             // unsigned 32-bit
inline constexpr int k_ItemChannelOnCard = 6;        // unsigned 32-bit
inline constexpr int k_ItemCardSerialNumber = 7;     // unsigned 64-bit
inline constexpr int k_ItemDeviceDescription = 26;   // text

inline constexpr unsigned long k_StatusErrorFlags = 0x7CF;  // bus off, error passive, overruns and the like

extern "C" {
using InitializeLibraryFn = void (*)();
using CloseFn = Status (*)(Handle channel);
using OpenChannelFn = Handle (*)(int index, int flags);
using IoCtlFn = Status (*)(Handle channel, unsigned int function, void* buffer, unsigned int size);
// frequency: a bit rate in bit/s or one of the library's negative codes of a predefined rate.
using SetBusParamsFn = Status (*)(Handle channel, long frequency, unsigned int tseg1, unsigned int tseg2,
                                  unsigned int sjw, unsigned int samples, unsigned int syncMode);
using SetBusParamsC200Fn = Status (*)(Handle channel, unsigned char btr0, unsigned char btr1);
using TranslateBaudFn = Status (*)(long* frequency, unsigned int* tseg1, unsigned int* tseg2, unsigned int* sjw,
                                   unsigned int* samples, unsigned int* syncMode);
using BusOnFn = Status (*)(Handle channel);
using BusOffFn = Status (*)(Handle channel);
using ResetBusFn = Status (*)(Handle channel);
using ReadStatusFn = Status (*)(Handle channel, unsigned long* flags);
using ReadFn = Status (*)(Handle channel, long* identifier, void* data, unsigned int* length, unsigned int* flags,
                          unsigned long* time);
using ReadWaitFn = Status (*)(Handle channel, long* identifier, void* data, unsigned int* length,
                              unsigned int* flags, unsigned long* time, unsigned long timeoutMs);
using WriteFn = Status (*)(Handle channel, long identifier, void* data, unsigned int length, unsigned int flags);
using WriteWaitFn = Status (*)(Handle channel, long identifier, void* data, unsigned int length, unsigned int flags,
                               unsigned long timeoutMs);
using WaitForEventFn = Status (*)(Handle channel, unsigned long timeoutMs);
using GetNumberOfChannelsFn = Status (*)(int* count);
using GetChannelDataFn = Status (*)(int index, int item, void* buffer, size_t size);
}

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
