// tests/fakes/FakeVci2.cpp
// Stand-in for the IXXAT VCI 2 library: a board is prepared by the board text and board number
// that the registry gives it, and has a CAN controller per set-up channel of that board number;
// a started controller's queues carry its frames on its virtual bus.

#include "drivers/Vci2Library.h"
#include "fakes/FakeCanDriver.h"
#include "fakes/FakeExportSignature.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <utility>

using namespace arvo::vci2;

namespace {

// Failure is 0 in this library. Calls that return a board handle or a count use negative values
// for failure instead, because 0 is a valid answer there.
constexpr Result k_Error = 0;

arvofake::CFakeCanDriver g_driver({
    {arvofake::DefaultBus(), 1, "CANbridge 2", 0, 0, "", 0},
});

// Serves receive and transmit queues alike; the type tells them apart. The can field numbers a
// controller within its board, while channelIndex is a position in g_driver.Channels(). The
// received frames are buffered here so that VCI_ReadQueStatus can count them without losing them.
struct SQueue {
    uint16_t board = 0;
    uint8_t can = 0;
    size_t channelIndex = 0;
    uint8_t type = 0;
    std::shared_ptr<arvosim::CCanBusMember> member;
    std::deque<SObject> received;
};

// The key is a handle and not the board number, so preparing one board twice gives two independent
// handles.
std::map<uint16_t, uint32_t> g_boards;  // prepared board -> board number
std::map<uint16_t, SQueue> g_queues;
// The pairs hold the board handle and the controller number. Send checks them before it lets a
// frame out.
std::set<std::pair<uint16_t, uint8_t>> g_started;  // controllers between start and reset
uint16_t g_nextBoard = 0;
uint16_t g_nextQueue = 1;

void ResetLibraryState()
{
    std::lock_guard lock(g_driver.Mutex());
    g_boards.clear();
    g_queues.clear();
    g_started.clear();
    g_nextBoard = 0;
    g_nextQueue = 1;
}

// The channels of a prepared board, by CAN number; null board: none.
std::vector<size_t> ChannelsOf(uint16_t board)
{
    // The position in the result is the controller number. If the channels have board numbers 0, 1
    // and 0, board number 0 gives the indexes 0 and 2, so its controller 1 is channel index 2.
    std::vector<size_t> indexes;
    const auto found = g_boards.find(board);
    if (found == g_boards.end()) {
        return indexes;
    }
    const std::vector<arvofake::SChannel> channels = g_driver.Channels();
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].board == found->second) {
            indexes.push_back(i);
        }
    }
    return indexes;
}

bool IsController(uint16_t board, uint8_t can)
{
    // An unknown handle has no channels, so this one test covers both a bad board and a bad
    // controller number.
    return can < ChannelsOf(board).size();
}

SQueue* FindQueue(uint16_t board, uint16_t queue)
{
    // A queue number alone is not enough: it must have been configured on the same board handle.
    const auto found = g_queues.find(queue);
    return found == g_queues.end() || found->second.board != board ? nullptr : &found->second;
}

// Moves the frames waiting on the bus into the receive queue.
void Collect(SQueue& queue)
{
    arvosim::SCanBusFrame frame;
    // The zero wait ends the loop as soon as the bus has nothing more, which matters because the
    // callers hold the mutex. New frames go to the back, so the order of arrival is kept.
    while (queue.member && queue.member->Receive(frame, std::chrono::milliseconds(0))) {
        SObject object{};
        object.identifier = frame.identifier;
        // Length and remote flag share one byte; the mask keeps the length code within its own
        // bits.
        object.lengthAndRemote =
            static_cast<uint8_t>((frame.dataLengthCode & k_ObjectLengthMask) | (frame.remote ? k_ObjectRemote : 0));
        std::memcpy(object.data, frame.data, sizeof object.data);
        queue.received.push_back(object);
    }
}

Result Send(uint16_t board, uint16_t queue, uint32_t identifier, bool remote, uint8_t length, const uint8_t* data,
            arvofake::CEntryPointName entryPoint)
{
    std::shared_ptr<arvosim::CCanBusMember> member;
    {
        std::lock_guard lock(g_driver.Mutex());
        SQueue* open = FindQueue(board, queue);
        // Needs a transmit queue whose controller has been started and not reset since. Enter
        // comes first, so it sees the call even when the queue is unknown.
        if (g_driver.Enter(entryPoint, std::to_string(identifier) + "," + std::to_string(length)) || open == nullptr ||
            open->type != k_QueueTransmit || g_started.count({board, open->can}) == 0) {
            return k_Error;
        }
        // Copied so that the frame can be sent after the mutex is released, even if the board is
        // cancelled meanwhile.
        member = open->member;
    }
    arvosim::SCanBusFrame frame;
    // Keeps the low 11 bits: 0x923 is sent as 0x123.
    frame.identifier = identifier & 0x7FF;
    frame.remote = remote;
    frame.dataLengthCode = length;
    if (!remote && data != nullptr) {
        // At most eight bytes are copied, but the length code goes out unchanged: a length of 12
        // copies 8 bytes and still sends 12 as the code.
        std::memcpy(frame.data, data, length < 8 ? length : 8);
    }
    return member && member->Send(frame) ? k_Ok : k_Error;
}

}  // namespace

ARVO_FAKE_CONTROL(g_driver)

ARVO_FAKE_EXPORT Result VCI2_PrepareBoard(const char* boardType, uint16_t boardIndex, char*, uint16_t, void*, void*,
                                          void*)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("VCI2_PrepareBoard", std::string(boardType) + "," + std::to_string(boardIndex))) {
        return -1;
    }
    const std::vector<arvofake::SChannel> channels = g_driver.Channels();
    // Number and text must match on the same channel; a right number with another board's text is
    // refused with -2.
    const bool known = std::any_of(channels.begin(), channels.end(), [&](const arvofake::SChannel& channel) {
        return channel.board == boardIndex && channel.boardText == boardType;
    });
    if (!known) {
        return -2;
    }
    // The first handle is 0, so callers must take only negative results as failure.
    const uint16_t board = g_nextBoard++;
    g_boards[board] = boardIndex;
    return board;
}

ARVO_FAKE_EXPORT Result VCI_CancelBoard(uint16_t board)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("VCI_CancelBoard") || g_boards.erase(board) == 0) {
        return k_Error;
    }
    // FindQueue and Send look at these two collections and not at g_boards, so entries left behind
    // would keep a cancelled handle working.
    std::erase_if(g_queues, [board](const auto& entry) { return entry.second.board == board; });
    std::erase_if(g_started, [board](const auto& controller) { return controller.first == board; });
    return k_Ok;
}

ARVO_FAKE_EXPORT Result VCI_ReadBoardInfo(uint16_t board, SBoardInfo* info)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("VCI_ReadBoardInfo") || g_boards.count(board) == 0) {
        return k_Error;
    }
    std::memset(info, 0, sizeof *info);
    // The rest of the structure stays zero. The count tells the caller which controller numbers
    // are valid: 0 up to one less than it.
    info->controllerCount = static_cast<uint8_t>(ChannelsOf(board).size());
    return k_Ok;
}

ARVO_FAKE_EXPORT Result VCI_InitCan(uint16_t board, uint8_t can, uint8_t btr0, uint8_t btr1, uint8_t mode)
{
    std::lock_guard lock(g_driver.Mutex());
    char arguments[32];
    // The timing registers are written as two hex digits: controller 0 with 0x00, 0x1C and mode 0
    // gives "0,00,1C,0". The longest text has 13 characters and fits the buffer. The settings are
    // not stored.
    std::snprintf(arguments, sizeof arguments, "%u,%02X,%02X,%u", can, btr0, btr1, mode);
    return g_driver.Enter("VCI_InitCan", arguments) || !IsController(board, can) ? k_Error : k_Ok;
}

ARVO_FAKE_EXPORT Result VCI_SetAccMask(uint16_t board, uint8_t can, uint32_t, uint32_t)
{
    std::lock_guard lock(g_driver.Mutex());
    // The mask has no effect on reception, as Collect moves every frame it receives.
    return g_driver.Enter("VCI_SetAccMask") || !IsController(board, can) ? k_Error : k_Ok;
}

ARVO_FAKE_EXPORT Result VCI_ConfigQueue(uint16_t board, uint8_t can, uint8_t type, uint16_t, uint16_t, uint16_t,
                                        uint16_t, uint16_t* queue)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("VCI_ConfigQueue") || !IsController(board, can)) {
        return k_Error;
    }
    SQueue& configured = g_queues[g_nextQueue];
    configured.board = board;
    configured.can = can;
    // Indexing is in range only because IsController was checked above under the same lock.
    configured.channelIndex = ChannelsOf(board)[can];
    configured.type = type;
    configured.member = g_driver.Member(configured.channelIndex);
    *queue = g_nextQueue++;
    return configured.member ? k_Ok : k_Error;
}

ARVO_FAKE_EXPORT Result VCI_AssignRxQueObj(uint16_t board, uint16_t queue, uint8_t, uint32_t, uint32_t)
{
    std::lock_guard lock(g_driver.Mutex());
    // Checks that the queue belongs to the board but keeps no assignment.
    return g_driver.Enter("VCI_AssignRxQueObj") || FindQueue(board, queue) == nullptr ? k_Error : k_Ok;
}

ARVO_FAKE_EXPORT Result VCI_StartCan(uint16_t board, uint8_t can)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("VCI_StartCan") || !IsController(board, can)) {
        return k_Error;
    }
    // A set, so starting a started controller changes nothing and still succeeds.
    g_started.insert({board, can});
    return k_Ok;
}

ARVO_FAKE_EXPORT Result VCI_ResetCan(uint16_t board, uint8_t can)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("VCI_ResetCan") || !IsController(board, can)) {
        return k_Error;
    }
    // Queues stay configured after a reset, and a new start is enough to send through them again.
    // Resetting a controller that was not started succeeds too.
    g_started.erase({board, can});
    return k_Ok;
}

ARVO_FAKE_EXPORT Result VCI_ReadCanStatus(uint16_t board, uint8_t can, SCanStatus* status)
{
    std::lock_guard lock(g_driver.Mutex());
    // Cleared before the checks, so the structure is zero after a refused call as well.
    std::memset(status, 0, sizeof *status);
    return g_driver.Enter("VCI_ReadCanStatus") || !IsController(board, can) ? k_Error : k_Ok;
}

ARVO_FAKE_EXPORT Result VCI_ReadQueStatus(uint16_t board, uint16_t queue)
{
    std::lock_guard lock(g_driver.Mutex());
    SQueue* open = FindQueue(board, queue);
    if (g_driver.Enter("VCI_ReadQueStatus") || open == nullptr) {
        return -1;
    }
    // Collecting first makes the count include frames still waiting on the bus. They stay queued
    // for VCI_ReadQueObj.
    Collect(*open);
    return static_cast<Result>(open->received.size());
}

ARVO_FAKE_EXPORT Result VCI_ReadQueObj(uint16_t board, uint16_t queue, uint16_t count, SObject* objects)
{
    std::lock_guard lock(g_driver.Mutex());
    SQueue* open = FindQueue(board, queue);
    if (g_driver.Enter("VCI_ReadQueObj") || open == nullptr) {
        return -1;
    }
    Collect(*open);
    Result read = 0;
    // Delivers the oldest frames first, up to count: with three waiting and a count of 2, it
    // returns 2 and leaves one. An empty queue gives 0, not an error.
    while (read < count && !open->received.empty()) {
        objects[read++] = open->received.front();
        open->received.pop_front();
    }
    return read;
}

ARVO_FAKE_EXPORT Result VCI_TransmitObj(uint16_t board, uint16_t queue, uint32_t identifier, uint8_t length,
                                        const uint8_t* data)
{
    return Send(board, queue, identifier, false, length, data, "VCI_TransmitObj");
}

ARVO_FAKE_EXPORT Result VCI_RequestObj(uint16_t board, uint16_t queue, uint32_t identifier, uint8_t length)
{
    // A remote request has a length but no data, hence the null pointer, which Send does not read.
    return Send(board, queue, identifier, true, length, nullptr, "VCI_RequestObj");
}

// Entry points the handle resolves but does not call. The incomplete build lacks one of them.
ARVO_FAKE_EXPORT Result VCI_ReadBoardStatus(uint16_t, void*)
{
    return k_Error;
}
#ifndef ARVO_FAKE_INCOMPLETE
ARVO_FAKE_EXPORT Result VCI_ResetBoard(uint16_t)
{
    return k_Error;
}
#endif

// Every export the handle calls has the type the handle calls it by.
ARVO_FAKE_SIGNATURE(VCI2_PrepareBoard, PrepareBoardFn);
ARVO_FAKE_SIGNATURE(VCI_CancelBoard, CancelBoardFn);
ARVO_FAKE_SIGNATURE(VCI_ReadBoardInfo, ReadBoardInfoFn);
ARVO_FAKE_SIGNATURE(VCI_InitCan, InitCanFn);
ARVO_FAKE_SIGNATURE(VCI_SetAccMask, SetAccMaskFn);
ARVO_FAKE_SIGNATURE(VCI_ConfigQueue, ConfigQueueFn);
ARVO_FAKE_SIGNATURE(VCI_AssignRxQueObj, AssignRxQueObjFn);
// Starting and resetting share one function type, as both take a board and a controller number.
ARVO_FAKE_SIGNATURE(VCI_StartCan, CanFn);
ARVO_FAKE_SIGNATURE(VCI_ResetCan, CanFn);
ARVO_FAKE_SIGNATURE(VCI_ReadCanStatus, ReadCanStatusFn);
ARVO_FAKE_SIGNATURE(VCI_ReadQueStatus, ReadQueStatusFn);
ARVO_FAKE_SIGNATURE(VCI_ReadQueObj, ReadQueObjFn);
ARVO_FAKE_SIGNATURE(VCI_TransmitObj, TransmitObjFn);
ARVO_FAKE_SIGNATURE(VCI_RequestObj, RequestObjFn);
