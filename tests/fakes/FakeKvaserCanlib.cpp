// tests/fakes/FakeKvaserCanlib.cpp
// Stand-in for the Kvaser CANlib library: the channels of the set-up hardware, each on its
// virtual bus once it is on bus.

#include "drivers/KvaserCanlibLibrary.h"
#include "fakes/FakeCanDriver.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

using namespace arvo::canlib;

namespace {

constexpr Status k_ErrorParameter = -1;
constexpr Status k_ErrorGeneric = -3;

arvofake::CFakeCanDriver g_driver({
    {arvofake::DefaultBus(), 1001, "Kvaser Virtual CAN", 2, 0, "", 0},
    {arvofake::DefaultBus(), 1001, "Kvaser Virtual CAN", 2, 1, "", 0},
});

struct SOpenChannel {
    size_t index = 0;
    std::shared_ptr<arvosim::CCanBusMember> member;  // set while on bus
};

std::map<int32_t, SOpenChannel> g_open;
int32_t g_nextHandle = 0;

void ResetLibraryState()
{
    std::lock_guard lock(g_driver.Mutex());
    g_open.clear();
    g_nextHandle = 0;
}

SOpenChannel* Find(int32_t handle)
{
    const auto found = g_open.find(handle);
    return found == g_open.end() ? nullptr : &found->second;
}

}  // namespace

ARVO_FAKE_CONTROL(g_driver)

ARVO_FAKE_EXPORT Status canInitializeLibrary()
{
    return g_driver.Enter("canInitializeLibrary") ? k_ErrorGeneric : k_Ok;
}

ARVO_FAKE_EXPORT Status canClose(int32_t handle)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("canClose") || g_open.erase(handle) == 0) {
        return k_ErrorParameter;
    }
    return k_Ok;
}

ARVO_FAKE_EXPORT int32_t canOpenChannel(int32_t index, int32_t flags)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("canOpenChannel", std::to_string(index) + "," + std::to_string(flags)) || index < 0 ||
        static_cast<size_t>(index) >= g_driver.Channels().size()) {
        return k_ErrorParameter;
    }
    const int32_t handle = g_nextHandle++;
    g_open[handle].index = static_cast<size_t>(index);
    return handle;
}

ARVO_FAKE_EXPORT Status canIoCtl(int32_t, uint32_t, void*, uint32_t)
{
    return g_driver.Enter("canIoCtl") ? k_ErrorGeneric : k_Ok;
}

// The incomplete build lacks an entry point that the handle calls from its first settings.
#ifndef ARVO_FAKE_INCOMPLETE
ARVO_FAKE_EXPORT Status canSetBusParams(int32_t handle, int32_t frequency, uint32_t, uint32_t, uint32_t, uint32_t,
                                        uint32_t)
{
    std::lock_guard lock(g_driver.Mutex());
    return g_driver.Enter("canSetBusParams", std::to_string(frequency)) || Find(handle) == nullptr ? k_ErrorParameter
                                                                                                   : k_Ok;
}
#endif

ARVO_FAKE_EXPORT Status canSetBusParamsC200(int32_t handle, uint8_t btr0, uint8_t btr1)
{
    std::lock_guard lock(g_driver.Mutex());
    char arguments[16];
    std::snprintf(arguments, sizeof(arguments), "%02X,%02X", btr0, btr1);
    return g_driver.Enter("canSetBusParamsC200", arguments) || Find(handle) == nullptr ? k_ErrorParameter : k_Ok;
}

ARVO_FAKE_EXPORT Status canTranslateBaud(int32_t*, uint32_t*, uint32_t*, uint32_t*, uint32_t*, uint32_t*)
{
    return g_driver.Enter("canTranslateBaud") ? k_ErrorGeneric : k_Ok;
}

ARVO_FAKE_EXPORT Status canBusOn(int32_t handle)
{
    std::lock_guard lock(g_driver.Mutex());
    SOpenChannel* open = Find(handle);
    if (g_driver.Enter("canBusOn") || open == nullptr) {
        return k_ErrorParameter;
    }
    open->member = g_driver.Member(open->index);
    return open->member ? k_Ok : k_ErrorGeneric;
}

ARVO_FAKE_EXPORT Status canBusOff(int32_t handle)
{
    std::lock_guard lock(g_driver.Mutex());
    SOpenChannel* open = Find(handle);
    if (g_driver.Enter("canBusOff") || open == nullptr) {
        return k_ErrorParameter;
    }
    open->member.reset();
    return k_Ok;
}

ARVO_FAKE_EXPORT Status canResetBus(int32_t handle)
{
    std::lock_guard lock(g_driver.Mutex());
    SOpenChannel* open = Find(handle);
    if (g_driver.Enter("canResetBus") || open == nullptr) {
        return k_ErrorParameter;
    }
    if (open->member) {
        open->member->Flush();
    }
    return k_Ok;
}

ARVO_FAKE_EXPORT Status canReadStatus(int32_t handle, uint32_t* flags)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("canReadStatus") || Find(handle) == nullptr) {
        return k_ErrorParameter;
    }
    *flags = 0;
    return k_Ok;
}

ARVO_FAKE_EXPORT Status canReadWait(int32_t handle, int32_t* identifier, void* data, uint32_t* length, uint32_t* flags,
                                    uint32_t* time, uint32_t timeoutMs)
{
    std::shared_ptr<arvosim::CCanBusMember> member;
    {
        std::lock_guard lock(g_driver.Mutex());
        SOpenChannel* open = Find(handle);
        if (g_driver.Enter("canReadWait") || open == nullptr) {
            return k_ErrorParameter;
        }
        member = open->member;
    }
    arvosim::SCanBusFrame frame;
    if (!member || !member->Receive(frame, std::chrono::milliseconds(timeoutMs))) {
        return k_NoMessage;
    }
    *identifier = static_cast<int32_t>(frame.identifier);
    // The length is reported as the frame carried it; the data are the frame's 8 bytes at most.
    *length = frame.dataLengthCode;
    std::memcpy(data, frame.data, frame.dataLengthCode < 8 ? frame.dataLengthCode : 8);
    *flags = (frame.remote ? k_MessageRemote : 0) | (frame.extended ? k_MessageExtended : k_MessageStandard);
    *time = 0;
    return k_Ok;
}

ARVO_FAKE_EXPORT Status canRead(int32_t handle, int32_t* identifier, void* data, uint32_t* length, uint32_t* flags,
                                uint32_t* time)
{
    return canReadWait(handle, identifier, data, length, flags, time, 0);
}

ARVO_FAKE_EXPORT Status canWriteWait(int32_t handle, int32_t identifier, const void* data, uint32_t length,
                                     uint32_t flags, uint32_t timeoutMs)
{
    std::shared_ptr<arvosim::CCanBusMember> member;
    {
        std::lock_guard lock(g_driver.Mutex());
        SOpenChannel* open = Find(handle);
        if (g_driver.Enter("canWriteWait",
                           std::to_string(length) + "," + std::to_string(flags) + "," + std::to_string(timeoutMs)) ||
            open == nullptr) {
            return k_ErrorParameter;
        }
        member = open->member;
    }
    if (!member || length > 15) {
        return k_ErrorParameter;
    }
    arvosim::SCanBusFrame frame;
    frame.extended = (flags & k_MessageExtended) != 0;
    frame.identifier = static_cast<uint32_t>(identifier) & (frame.extended ? 0x1FFFFFFF : 0x7FF);
    frame.remote = (flags & k_MessageRemote) != 0;
    frame.dataLengthCode = static_cast<uint8_t>(length);
    if (!frame.remote) {
        std::memcpy(frame.data, data, length < 8 ? length : 8);
    }
    return member->Send(frame) ? k_Ok : k_Timeout;
}

ARVO_FAKE_EXPORT Status canWrite(int32_t handle, int32_t identifier, const void* data, uint32_t length, uint32_t flags)
{
    return canWriteWait(handle, identifier, data, length, flags, 0);
}

ARVO_FAKE_EXPORT Status canWaitForEvent(int32_t, uint32_t)
{
    return g_driver.Enter("canWaitForEvent") ? k_ErrorGeneric : k_Ok;
}

ARVO_FAKE_EXPORT Status canGetNumberOfChannels(int32_t* count)
{
    if (g_driver.Enter("canGetNumberOfChannels")) {
        return k_ErrorGeneric;
    }
    *count = static_cast<int32_t>(g_driver.Channels().size());
    return k_Ok;
}

ARVO_FAKE_EXPORT Status canGetChannelData(int32_t index, int32_t item, void* buffer, size_t size)
{
    const std::vector<arvofake::SChannel> channels = g_driver.Channels();
    if (g_driver.Enter("canGetChannelData") || index < 0 || static_cast<size_t>(index) >= channels.size()) {
        return k_ErrorParameter;
    }
    const arvofake::SChannel& channel = channels[static_cast<size_t>(index)];
    const auto put = [buffer, size](const void* value, size_t valueSize) {
        std::memset(buffer, 0, size);
        std::memcpy(buffer, value, valueSize < size ? valueSize : size);
    };
    const uint64_t serial = channel.board;
    switch (item) {
    case k_ItemCardType:
        put(&channel.boardType, sizeof(channel.boardType));
        return k_Ok;
    case k_ItemCardSerialNumber:
        put(&serial, sizeof(serial));
        return k_Ok;
    case k_ItemChannelOnCard:
        put(&channel.channel, sizeof(channel.channel));
        return k_Ok;
    case k_ItemDeviceDescription:
        if (size == 0) {
            return k_ErrorParameter;
        }
        put(channel.boardText.c_str(), std::min(channel.boardText.size() + 1, size - 1));
        return k_Ok;
    default:
        return k_ErrorParameter;
    }
}
