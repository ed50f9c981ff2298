// src/drivers/Vci2Library.h
// A table laid out by hand.
// clang-format off
#pragma once

// What the VCI 2 handle knows of the IXXAT "Vci11un6.dll" library: its entry points (in the
// order they are resolved), the signatures of those it calls, the board information and CAN
// status blocks it reads and the CAN object of its queues. Results are 1 for success; a board is
// a 16-bit handle, 0 or more. IXXAT ships this library for Windows only: the types follow its
// Windows declaration (UINT16 board and queue handles, UINT8 controller numbers, UINT32 ids).

#include <cstdint>

namespace arvo::vci2 {

using Result = int32_t;
inline constexpr Result k_Ok = 1;

// The board information; the handle reads the number of CAN controllers.
struct SBoardInfo {
    uint16_t hardwareVersion;
    uint16_t firmwareVersion;
    uint16_t driverVersion;
    uint16_t implementationVersion;
    uint8_t controllerCount;
    uint8_t reserved[55];
};
static_assert(sizeof(SBoardInfo) == 64);

// The status of one CAN controller.
struct SCanStatus {
    uint16_t bitTiming;
    uint8_t busLoad;
    uint8_t status;
    uint32_t reserved[3];
};
inline constexpr uint8_t k_StatusDataOverrun = 0x20;
inline constexpr uint8_t k_StatusBusOff = 0x80;

#pragma pack(push, 1)
// A CAN object: the data length code in bits 0..3 and the remote flag in bit 4 of its length byte.
struct SObject {
    uint32_t timeStamp;
    uint32_t identifier;
    uint8_t lengthAndRemote;
    uint8_t data[8];
    uint8_t reserved;
};
static_assert(sizeof(SObject) == 18);
#pragma pack(pop)
inline constexpr uint8_t k_ObjectLengthMask = 0x0F;
inline constexpr uint8_t k_ObjectRemote = 0x10;

inline constexpr uint8_t k_QueueTransmit = 0;
inline constexpr uint8_t k_QueueReceive = 1;
inline constexpr uint8_t k_AssignAccept = 1;

using PrepareBoardFn = Result (*)(const char* boardType, uint16_t boardIndex, char* info, uint16_t infoLength,
                                  void* putString, void* putStatus, void* putException);
using CancelBoardFn = Result (*)(uint16_t board);
using ReadBoardInfoFn = Result (*)(uint16_t board, SBoardInfo* info);
using InitCanFn = Result (*)(uint16_t board, uint8_t can, uint8_t btr0, uint8_t btr1, uint8_t mode);
using SetAccMaskFn = Result (*)(uint16_t board, uint8_t can, uint32_t code, uint32_t mask);
using ConfigQueueFn = Result (*)(uint16_t board, uint8_t can, uint8_t type, uint16_t size, uint16_t limit,
                                 uint16_t time, uint16_t timeStampResolution, uint16_t* queue);
using AssignRxQueObjFn = Result (*)(uint16_t board, uint16_t queue, uint8_t mode, uint32_t identifier, uint32_t mask);
using CanFn = Result (*)(uint16_t board, uint8_t can);
using ReadCanStatusFn = Result (*)(uint16_t board, uint8_t can, SCanStatus* status);
using ReadQueStatusFn = Result (*)(uint16_t board, uint16_t queue);
using ReadQueObjFn = Result (*)(uint16_t board, uint16_t queue, uint16_t count, SObject* objects);
using TransmitObjFn = Result (*)(uint16_t board, uint16_t queue, uint32_t identifier, uint8_t length,
                                 const uint8_t* data);
using RequestObjFn = Result (*)(uint16_t board, uint16_t queue, uint32_t identifier, uint8_t length);

enum EEntry : unsigned {
    PrepareBoard, CancelBoard, AssignRxQueObj, ConfigQueue, InitCan, ReadBoardInfo, ReadBoardStatus, ReadCanStatus,
    ReadQueObj, ReadQueStatus, ResetBoard, ResetCan, SetAccMask, StartCan, TransmitObj, RequestObj,
    k_EntryCount
};

inline constexpr const char* k_EntryNames[k_EntryCount] = {
    "VCI2_PrepareBoard", "VCI_CancelBoard", "VCI_AssignRxQueObj", "VCI_ConfigQueue", "VCI_InitCan",
    "VCI_ReadBoardInfo", "VCI_ReadBoardStatus", "VCI_ReadCanStatus", "VCI_ReadQueObj", "VCI_ReadQueStatus",
    "VCI_ResetBoard", "VCI_ResetCan", "VCI_SetAccMask", "VCI_StartCan", "VCI_TransmitObj", "VCI_RequestObj"};

}  // namespace arvo::vci2
