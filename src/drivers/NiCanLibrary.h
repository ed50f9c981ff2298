// src/drivers/NiCanLibrary.h
#pragma once

// What the NI-CAN handle knows of the NI-CAN library: its entry points (in the order they are
// resolved), the signatures of those it calls, the attributes it uses and the frame layouts.
// A negative status is a failure, a positive one a warning. NI ships this library for Windows
// only: the types follow its Windows declaration, whose NCTYPE_ types are fixed-width (32-bit
// status, object handle, attribute identifiers and sizes).

#include <cstdint>

namespace arvo::nican {

using Status = int32_t;
using ObjectHandle = uint32_t;

inline constexpr uint32_t k_AttrBaudRate = 0x80000007;
inline constexpr uint32_t k_AttrStartOnOpen = 0x80000006;
inline constexpr uint32_t k_AttrReadQueueLength = 0x80000013;
inline constexpr uint32_t k_AttrWriteQueueLength = 0x80000014;
inline constexpr uint32_t k_AttrCompareStandard = 0x80010001;
inline constexpr uint32_t k_AttrMaskStandard = 0x80010002;
inline constexpr uint32_t k_AttrCompareExtended = 0x80010003;
inline constexpr uint32_t k_AttrMaskExtended = 0x80010004;
inline constexpr uint32_t k_AttrListenOnly = 0x80010010;
inline constexpr uint32_t k_AttrSelfReception = 0x80010016;
inline constexpr uint32_t k_AttrState = 0x80000009;
inline constexpr uint32_t k_HwNumberOfCards = 0x80020002;
inline constexpr uint32_t k_HwFormFactor = 0x80020004;
inline constexpr uint32_t k_HwNumberOfPorts = 0x80020006;
inline constexpr uint32_t k_HwTransceiver = 0x80020007;
inline constexpr uint32_t k_HwInterfaceNumber = 0x80020008;
inline constexpr uint32_t k_ActionStart = 0x80000001;
inline constexpr uint32_t k_ActionStop = 0x80000002;
inline constexpr uint32_t k_StateReadAvailable = 0x1;
inline constexpr uint32_t k_StateBusErrors = 0x14;  // bus off or error passive
inline constexpr uint32_t k_IdentifierExtended = 0x20000000;

#pragma pack(push, 1)
struct SReadFrame {
    uint64_t timeStamp;
    uint32_t arbitrationId;
    uint8_t frameType;  // 0 data frame, 1 remote frame
    uint8_t dataLength;
    uint8_t data[8];
};
static_assert(sizeof(SReadFrame) == 22);

struct SWriteFrame {
    uint32_t arbitrationId;
    uint8_t isRemote;
    uint8_t dataLength;
    uint8_t data[8];
};
static_assert(sizeof(SWriteFrame) == 14);
#pragma pack(pop)

using ActionFn = Status (*)(ObjectHandle object, uint32_t opcode, uint32_t parameter);
using GetHardwareInfoFn = Status (*)(uint32_t card, uint32_t port, uint32_t attribute, uint32_t size, void* value);
using ConfigFn = Status (*)(const char* objectName, uint32_t count, const uint32_t* attributes, const uint32_t* values);
using OpenObjectFn = Status (*)(const char* objectName, ObjectHandle* object);
using CloseObjectFn = Status (*)(ObjectHandle object);
using GetAttributeFn = Status (*)(ObjectHandle object, uint32_t attribute, uint32_t size, void* value);
using SetAttributeFn = Status (*)(ObjectHandle object, uint32_t attribute, uint32_t size, const void* value);
using ReadFn = Status (*)(ObjectHandle object, uint32_t size, void* data);
using ReadMultFn = Status (*)(ObjectHandle object, uint32_t size, void* data, uint32_t* bytesReturned);
using WriteFn = Status (*)(ObjectHandle object, uint32_t size, const void* data);
using WaitForStateFn = Status (*)(ObjectHandle object, uint32_t desiredState, uint32_t timeoutMs, uint32_t* state);

enum EEntry : unsigned {
    Action,
    GetHardwareInfo,
    Config,
    OpenObject,
    CloseObject,
    GetAttribute,
    SetAttribute,
    Read,
    ReadMult,
    Write,
    WriteMult,
    WaitForState,
    StatusToString,
    k_EntryCount
};

inline constexpr const char* k_EntryNames[k_EntryCount] = {
    "ncAction", "ncGetHardwareInfo", "ncConfig", "ncOpenObject", "ncCloseObject",  "ncGetAttribute",  "ncSetAttribute",
    "ncRead",   "ncReadMult",        "ncWrite",  "ncWriteMult",  "ncWaitForState", "ncStatusToString"};

}  // namespace arvo::nican
