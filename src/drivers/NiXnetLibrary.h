// src/drivers/NiXnetLibrary.h
#pragma once

// What the NI-XNET handle knows of the NI-XNET library: its entry points (in the order they are
// resolved), the signatures of those it calls, the properties it reads and the 24-byte CAN frame.
// A status of 0 is success. The types follow the Linux library's nixnet.h, whose own fixed-width
// types (u32, i32, f64, nxSessionRef_t) are the same on Linux and Windows.

#include <cstdint>

namespace arvo::nixnet {

using Status = int32_t;
using Ref = uint32_t;

inline constexpr uint32_t k_SystemDevices = 0x06110002;
inline constexpr uint32_t k_SystemInterfaces = 0x06110004;
inline constexpr uint32_t k_DeviceProductName = 0x03120003;
inline constexpr uint32_t k_InterfaceName = 0x03130002;
inline constexpr uint32_t k_SessionBaudRate = 0x00100016;
inline constexpr uint32_t k_StateCanComm = 0x00130010;
inline constexpr uint32_t k_ModeFrameInStream = 6;
inline constexpr uint32_t k_ModeFrameOutStream = 9;
inline constexpr uint32_t k_IdentifierExtended = 0x20000000;
inline constexpr uint8_t k_TypeRemote = 1;

#pragma pack(push, 1)
struct SFrame {
    uint64_t timeStamp;
    uint32_t identifier;
    uint8_t type;
    uint8_t flags;
    uint8_t info;
    uint8_t payloadLength;
    uint8_t payload[8];
};
static_assert(sizeof(SFrame) == 24);
#pragma pack(pop)

using SystemOpenFn = Status (*)(Ref* system);
using SystemCloseFn = Status (*)(Ref system);
using CreateSessionFn = Status (*)(const char* database, const char* cluster, const char* list,
                                   const char* interfaceName, uint32_t mode, Ref* session);
using ClearFn = Status (*)(Ref session);
using StartStopFn = Status (*)(Ref session, uint32_t scope);
using GetPropertySizeFn = Status (*)(Ref ref, uint32_t property, uint32_t* size);
using GetPropertyFn = Status (*)(Ref ref, uint32_t property, uint32_t size, void* value);
using SetPropertyFn = Status (*)(Ref ref, uint32_t property, uint32_t size, const void* value);
using ReadFrameFn = Status (*)(Ref session, void* buffer, uint32_t size, double timeoutSeconds,
                               uint32_t* bytesReturned);
using WriteFrameFn = Status (*)(Ref session, const void* buffer, uint32_t size, double timeoutSeconds);
using FlushFn = Status (*)(Ref session);
using ReadStateFn = Status (*)(Ref session, uint32_t stateId, uint32_t size, void* state, Status* fault);

enum EEntry : unsigned {
    SystemOpen,
    SystemClose,
    CreateSession,
    Clear,
    Start,
    Stop,
    GetPropertySize,
    GetProperty,
    SetProperty,
    GetSubPropertySize,
    GetSubProperty,
    SetSubProperty,
    ReadFrame,
    WriteFrame,
    Wait,
    Flush,
    ReadState,
    StatusToString,
    k_EntryCount
};

inline constexpr const char* k_EntryNames[k_EntryCount] = {
    "nxSystemOpen",     "nxSystemClose",     "nxCreateSession", "nxClear",       "nxStart",
    "nxStop",           "nxGetPropertySize", "nxGetProperty",   "nxSetProperty", "nxGetSubPropertySize",
    "nxGetSubProperty", "nxSetSubProperty",  "nxReadFrame",     "nxWriteFrame",  "nxWait",
    "nxFlush",          "nxReadState",       "nxStatusToString"};

}  // namespace arvo::nixnet
