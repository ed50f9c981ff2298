// tests/fakes/FakeVciNpl.cpp
// Stand-in for the IXXAT VCI 4/3 library: its devices are the set-up boards (in order of first
// appearance), each with the driver version of its channels' board type and a bus controller
// per channel; a channel's messages travel on its virtual bus once the channel is open.

#include "drivers/VciLibrary.h"
#include "fakes/FakeCanDriver.h"
#include "fakes/FakeExportSignature.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

using namespace arvo::vci;

namespace {

constexpr Result k_Error = 0xE0010001;
constexpr Handle k_EnumeratorBase = 0x100;
constexpr Handle k_DeviceBase = 0x1000;

arvofake::CFakeCanDriver g_driver({
    {arvofake::DefaultBus(), 1, "CANbridge 4", 4, 0, "", 0},
});

struct SOpenChannel {
    size_t channelIndex = 0;
    std::shared_ptr<arvosim::CCanBusMember> member;
};

std::map<Handle, size_t> g_enumerators;  // position of the next device
std::map<Handle, uint32_t> g_devices;    // device handle -> board
std::map<Handle, SOpenChannel> g_channels;
std::map<Handle, size_t> g_controls;  // control handle -> channel index
Handle g_nextHandle = 1;

void ResetLibraryState()
{
    std::lock_guard lock(g_driver.Mutex());
    g_enumerators.clear();
    g_devices.clear();
    g_channels.clear();
    g_controls.clear();
    g_nextHandle = 1;
}

// The index of the board's channel with that bus number; false when there is none.
bool FindChannel(uint32_t board, uint32_t bus, size_t& index)
{
    const std::vector<arvofake::SChannel> channels = g_driver.Channels();
    for (size_t i = 0; i < channels.size(); ++i) {
        if (channels[i].board == board && channels[i].channel == bus) {
            index = i;
            return true;
        }
    }
    return false;
}

SOpenChannel* FindOpenChannel(Handle channel)
{
    const auto found = g_channels.find(channel);
    return found == g_channels.end() ? nullptr : &found->second;
}

}  // namespace

ARVO_FAKE_CONTROL(g_driver)

ARVO_FAKE_EXPORT Result vciEnumDeviceOpen(Handle* enumerator)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("vciEnumDeviceOpen")) {
        return k_Error;
    }
    *enumerator = k_EnumeratorBase + g_nextHandle++;
    g_enumerators[*enumerator] = 0;
    return k_Ok;
}

ARVO_FAKE_EXPORT Result vciEnumDeviceClose(Handle enumerator)
{
    std::lock_guard lock(g_driver.Mutex());
    return g_driver.Enter("vciEnumDeviceClose") || g_enumerators.erase(enumerator) == 0 ? k_Error : k_Ok;
}

ARVO_FAKE_EXPORT Result vciEnumDeviceNext(Handle enumerator, void* deviceInfo)
{
    std::lock_guard lock(g_driver.Mutex());
    const auto found = g_enumerators.find(enumerator);
    if (g_driver.Enter("vciEnumDeviceNext") || found == g_enumerators.end()) {
        return k_Error;
    }
    const std::vector<uint32_t> boards = g_driver.Boards();
    if (found->second >= boards.size()) {
        return k_NoMoreItems;
    }
    const uint32_t board = boards[found->second++];
    const std::vector<arvofake::SChannel> channels = g_driver.Channels();
    const auto first = std::find_if(channels.begin(), channels.end(),
                                    [board](const arvofake::SChannel& channel) { return channel.board == board; });
    auto* bytes = static_cast<uint8_t*>(deviceInfo);
    std::memset(bytes, 0, k_DeviceInfoSize);
    const uint64_t objectId = board;
    const auto major = static_cast<uint16_t>(first->boardType);
    std::memcpy(bytes + k_DeviceInfoObjectId, &objectId, sizeof objectId);
    std::memcpy(bytes + k_DeviceInfoDriverMajor, &major, sizeof major);
    std::memcpy(bytes + k_DeviceInfoDescription, first->boardText.c_str(),
                std::min(first->boardText.size(), k_DeviceInfoDescriptionSize - 1));
    return k_Ok;
}

ARVO_FAKE_EXPORT Result vciEnumDeviceReset(Handle enumerator)
{
    std::lock_guard lock(g_driver.Mutex());
    const auto found = g_enumerators.find(enumerator);
    if (found == g_enumerators.end()) {
        return k_Error;
    }
    found->second = 0;
    return k_Ok;
}

// The object identifier comes by reference, as the library's declaration has it.
ARVO_FAKE_EXPORT Result vciDeviceOpen(const uint64_t* id, Handle* device)
{
    std::lock_guard lock(g_driver.Mutex());
    const std::vector<uint32_t> boards = g_driver.Boards();
    if (id == nullptr) {
        return k_Error;
    }
    const uint64_t objectId = *id;
    if (g_driver.Enter("vciDeviceOpen", std::to_string(objectId)) ||
        std::find(boards.begin(), boards.end(), objectId) == boards.end()) {
        return k_Error;
    }
    *device = k_DeviceBase + g_nextHandle++;
    g_devices[*device] = static_cast<uint32_t>(objectId);
    return k_Ok;
}

ARVO_FAKE_EXPORT Result vciDeviceClose(Handle device)
{
    std::lock_guard lock(g_driver.Mutex());
    return g_driver.Enter("vciDeviceClose") || g_devices.erase(device) == 0 ? k_Error : k_Ok;
}

ARVO_FAKE_EXPORT Result vciDeviceGetCaps(Handle device, SDeviceCaps* caps)
{
    std::lock_guard lock(g_driver.Mutex());
    const auto found = g_devices.find(device);
    if (g_driver.Enter("vciDeviceGetCaps") || found == g_devices.end()) {
        return k_Error;
    }
    std::memset(caps, 0, sizeof *caps);
    uint32_t highest = 0;
    for (const arvofake::SChannel& channel : g_driver.Channels()) {
        if (channel.board == found->second) {
            highest = std::max(highest, channel.channel + 1);
        }
    }
    caps->busControllerCount = static_cast<uint16_t>(highest);
    return k_Ok;
}

ARVO_FAKE_EXPORT Result canChannelOpen(Handle device, uint32_t bus, uint8_t /*exclusive*/, Handle* channel)
{
    std::lock_guard lock(g_driver.Mutex());
    const auto found = g_devices.find(device);
    size_t index = 0;
    if (g_driver.Enter("canChannelOpen", std::to_string(bus)) || found == g_devices.end() ||
        !FindChannel(found->second, bus, index)) {
        return k_Error;
    }
    *channel = g_nextHandle++;
    g_channels[*channel].channelIndex = index;
    return k_Ok;
}

ARVO_FAKE_EXPORT Result canChannelInitialize(Handle channel, uint16_t, uint16_t, uint16_t, uint16_t)
{
    std::lock_guard lock(g_driver.Mutex());
    return g_driver.Enter("canChannelInitialize") || FindOpenChannel(channel) == nullptr ? k_Error : k_Ok;
}

ARVO_FAKE_EXPORT Result canChannelActivate(Handle channel, uint8_t enable)
{
    std::lock_guard lock(g_driver.Mutex());
    SOpenChannel* open = FindOpenChannel(channel);
    if (g_driver.Enter("canChannelActivate") || open == nullptr) {
        return k_Error;
    }
    if (enable != 0) {
        open->member = g_driver.Member(open->channelIndex);
    } else {
        open->member.reset();
    }
    return k_Ok;
}

ARVO_FAKE_EXPORT Result canChannelClose(Handle channel)
{
    std::lock_guard lock(g_driver.Mutex());
    return g_driver.Enter("canChannelClose") || g_channels.erase(channel) == 0 ? k_Error : k_Ok;
}

namespace {

// The bus member of an open channel, after counting the call; null when the call is to fail.
std::shared_ptr<arvosim::CCanBusMember> MemberOf(Handle channel, arvofake::CEntryPointName entryPoint,
                                                 const std::string& arguments = std::string())
{
    std::lock_guard lock(g_driver.Mutex());
    SOpenChannel* open = FindOpenChannel(channel);
    if (g_driver.Enter(entryPoint, arguments) || open == nullptr) {
        return nullptr;
    }
    return open->member;
}

Result Receive(Handle channel, uint32_t timeoutMs, SMessage* message, arvofake::CEntryPointName entryPoint)
{
    const std::shared_ptr<arvosim::CCanBusMember> member = MemberOf(channel, entryPoint);
    if (!member) {
        return k_Error;
    }
    arvosim::SCanBusFrame frame;
    if (!member->Receive(frame, std::chrono::milliseconds(timeoutMs))) {
        return timeoutMs == 0 ? k_RxQueueEmpty : k_Timeout;
    }
    if (message != nullptr) {
        std::memset(message, 0, sizeof *message);
        message->identifier = frame.identifier;
        message->information = (static_cast<uint32_t>(frame.dataLengthCode & 0xF) << k_InfoDataLengthShift) |
                               (frame.remote ? k_InfoRemote : 0);
        std::memcpy(message->data, frame.data, sizeof message->data);
    }
    return k_Ok;
}

}  // namespace

ARVO_FAKE_EXPORT Result canChannelPeekMessage(Handle channel, SMessage* message)
{
    return Receive(channel, 0, message, "canChannelPeekMessage");
}

ARVO_FAKE_EXPORT Result canChannelReadMessage(Handle channel, uint32_t timeoutMs, SMessage* message)
{
    return Receive(channel, timeoutMs, message, "canChannelReadMessage");
}

ARVO_FAKE_EXPORT Result canChannelSendMessage(Handle channel, uint32_t timeoutMs, const SMessage* message)
{
    const uint32_t code = (message->information >> k_InfoDataLengthShift) & k_InfoDataLengthMask;
    char arguments[48];
    std::snprintf(arguments, sizeof arguments, "%X,%u,%u", message->identifier, code, timeoutMs);
    const std::shared_ptr<arvosim::CCanBusMember> member = MemberOf(channel, "canChannelSendMessage", arguments);
    if (!member) {
        return k_Error;
    }
    arvosim::SCanBusFrame frame;
    frame.identifier = message->identifier & 0x7FF;
    frame.remote = (message->information & k_InfoRemote) != 0;
    frame.dataLengthCode = static_cast<uint8_t>(code);
    if (!frame.remote) {
        std::memcpy(frame.data, message->data, code < 8 ? code : 8);
    }
    return member->Send(frame) ? k_Ok : k_Timeout;
}

ARVO_FAKE_EXPORT Result canControlOpen(Handle device, uint32_t bus, Handle* control)
{
    std::lock_guard lock(g_driver.Mutex());
    const auto found = g_devices.find(device);
    size_t index = 0;
    if (g_driver.Enter("canControlOpen") || found == g_devices.end() || !FindChannel(found->second, bus, index)) {
        return k_Error;
    }
    *control = g_nextHandle++;
    g_controls[*control] = index;
    return k_Ok;
}

ARVO_FAKE_EXPORT Result canControlClose(Handle control)
{
    std::lock_guard lock(g_driver.Mutex());
    return g_driver.Enter("canControlClose") || g_controls.erase(control) == 0 ? k_Error : k_Ok;
}

namespace {

Result ControlCall(Handle control, arvofake::CEntryPointName entryPoint, const std::string& arguments = std::string())
{
    std::lock_guard lock(g_driver.Mutex());
    return g_driver.Enter(entryPoint, arguments) || g_controls.count(control) == 0 ? k_Error : k_Ok;
}

}  // namespace

ARVO_FAKE_EXPORT Result canControlInitialize(Handle control, uint8_t mode, uint8_t btr0, uint8_t btr1)
{
    char arguments[24];
    std::snprintf(arguments, sizeof arguments, "%u,%02X,%02X", mode, btr0, btr1);
    return ControlCall(control, "canControlInitialize", arguments);
}

ARVO_FAKE_EXPORT Result canControlSetAccFilter(Handle control, uint8_t, uint32_t, uint32_t)
{
    return ControlCall(control, "canControlSetAccFilter");
}

ARVO_FAKE_EXPORT Result canControlStart(Handle control, uint8_t start)
{
    return ControlCall(control, "canControlStart", std::to_string(start));
}

ARVO_FAKE_EXPORT Result canControlReset(Handle control)
{
    return ControlCall(control, "canControlReset");
}

ARVO_FAKE_EXPORT Result canControlGetStatus(Handle control, SControlStatus* status)
{
    std::memset(status, 0, sizeof *status);
    return ControlCall(control, "canControlGetStatus");
}

// Entry points the handles resolve but do not call. The incomplete build lacks one of them.
#define ARVO_FAKE_UNUSED_ENTRY(name) \
    ARVO_FAKE_EXPORT Result name()   \
    {                                \
        (void)g_driver.Enter(#name); \
        return k_Error;              \
    }
ARVO_FAKE_UNUSED_ENTRY(canChannelGetStatus)
ARVO_FAKE_UNUSED_ENTRY(canChannelPostMessage)
ARVO_FAKE_UNUSED_ENTRY(canChannelWaitRxEvent)
ARVO_FAKE_UNUSED_ENTRY(canChannelWaitTxEvent)
ARVO_FAKE_UNUSED_ENTRY(canControlAddFilterIds)
ARVO_FAKE_UNUSED_ENTRY(canControlDetectBitrate)
ARVO_FAKE_UNUSED_ENTRY(canControlGetCaps)
ARVO_FAKE_UNUSED_ENTRY(canControlRemFilterIds)
ARVO_FAKE_UNUSED_ENTRY(vciDeviceGetInfo)
ARVO_FAKE_UNUSED_ENTRY(vciDeviceOpenDlg)
ARVO_FAKE_UNUSED_ENTRY(vciDisplayError)
#ifndef ARVO_FAKE_INCOMPLETE
ARVO_FAKE_UNUSED_ENTRY(vciFormatError)
#endif

// Every export the handle calls has the type the handle calls it by.
ARVO_FAKE_SIGNATURE(vciEnumDeviceOpen, EnumDeviceOpenFn);
ARVO_FAKE_SIGNATURE(vciEnumDeviceClose, EnumDeviceCloseFn);
ARVO_FAKE_SIGNATURE(vciEnumDeviceNext, EnumDeviceNextFn);
ARVO_FAKE_SIGNATURE(vciDeviceOpen, DeviceOpenFn);
ARVO_FAKE_SIGNATURE(vciDeviceClose, DeviceCloseFn);
ARVO_FAKE_SIGNATURE(vciDeviceGetCaps, DeviceGetCapsFn);
ARVO_FAKE_SIGNATURE(canChannelOpen, ChannelOpenFn);
ARVO_FAKE_SIGNATURE(canChannelInitialize, ChannelInitializeFn);
ARVO_FAKE_SIGNATURE(canChannelActivate, ChannelActivateFn);
ARVO_FAKE_SIGNATURE(canChannelClose, ChannelCloseFn);
ARVO_FAKE_SIGNATURE(canChannelPeekMessage, ChannelPeekMessageFn);
ARVO_FAKE_SIGNATURE(canChannelReadMessage, ChannelReadMessageFn);
ARVO_FAKE_SIGNATURE(canChannelSendMessage, ChannelSendMessageFn);
ARVO_FAKE_SIGNATURE(canControlOpen, ControlOpenFn);
ARVO_FAKE_SIGNATURE(canControlClose, ControlCloseFn);
ARVO_FAKE_SIGNATURE(canControlInitialize, ControlInitializeFn);
ARVO_FAKE_SIGNATURE(canControlSetAccFilter, ControlSetAccFilterFn);
ARVO_FAKE_SIGNATURE(canControlStart, ControlStartFn);
ARVO_FAKE_SIGNATURE(canControlReset, ControlResetFn);
ARVO_FAKE_SIGNATURE(canControlGetStatus, ControlGetStatusFn);
