// tests/fakes/FakeVectorXl.cpp
// Stand-in for the Vector XL Driver Library: the channels of the set-up hardware in the driver
// configuration, ports over one or more of them, each channel on its virtual bus.

#include "drivers/VectorXlLibrary.h"
#include "fakes/FakeCanDriver.h"
#include "fakes/FakeExportSignature.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <string>

using namespace arvo::xl;

namespace {

constexpr Status k_Error = 255;
constexpr Status k_InvalidPort = 118;
constexpr uint8_t k_BusStatusActive = 0x40;

arvofake::CFakeCanDriver g_driver({
    {arvofake::DefaultBus(), 0, "Virtual Channel 1", 1, 0, "Virtual CAN", 0},
    {arvofake::DefaultBus(), 1, "VX7720 Channel 1", 57, 0, "On board CAN 1051cap(Highspeed)", 0},
});

struct SPort {
    AccessMask mask = 0;
    std::map<size_t, std::shared_ptr<arvosim::CCanBusMember>> members;  // by channel index
    std::deque<SEvent> pending;                                         // chip states to report
};

std::map<PortHandle, SPort> g_ports;
PortHandle g_nextPort = 0;
int g_driverOpen = 0;
uint8_t g_busStatus = k_BusStatusActive;

void ResetLibraryState()
{
    std::lock_guard lock(g_driver.Mutex());
    g_ports.clear();
    g_nextPort = 0;
    g_driverOpen = 0;
    g_busStatus = k_BusStatusActive;
}

SPort* Find(PortHandle port)
{
    const auto found = g_ports.find(port);
    return found == g_ports.end() ? nullptr : &found->second;
}

void CopyText(char (&field)[32], const std::string& text)
{
    std::memset(field, 0, sizeof(field));
    std::memcpy(field, text.c_str(), std::min(text.size(), sizeof(field) - 1));
}

Status Simple(arvofake::CEntryPointName entryPoint)
{
    return g_driver.Enter(entryPoint) ? k_Error : k_Success;
}

Status OnPort(arvofake::CEntryPointName entryPoint, PortHandle port)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter(entryPoint)) {
        return k_Error;
    }
    return Find(port) == nullptr ? k_InvalidPort : k_Success;
}

}  // namespace

ARVO_FAKE_CONTROL(g_driver)

// The bus status the next chip-state request reports (1 bus off, 2 error passive, 0x40 active).
ARVO_FAKE_EXPORT void arvoFakeVectorSetBusStatus(uint8_t status)
{
    std::lock_guard lock(g_driver.Mutex());
    g_busStatus = status;
}

// How often the driver is open now (opened and not yet closed again).
ARVO_FAKE_EXPORT int arvoFakeVectorDriverOpenCount()
{
    std::lock_guard lock(g_driver.Mutex());
    return g_driverOpen;
}

ARVO_FAKE_EXPORT Status xlOpenDriver()
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("xlOpenDriver")) {
        return k_Error;
    }
    ++g_driverOpen;
    return k_Success;
}

ARVO_FAKE_EXPORT Status xlCloseDriver()
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("xlCloseDriver")) {
        return k_Error;
    }
    if (g_driverOpen > 0) {
        --g_driverOpen;
    }
    return k_Success;
}

ARVO_FAKE_EXPORT Status xlGetApplConfig(char*, uint32_t, uint32_t*, uint32_t*, uint32_t*, uint32_t)
{
    return Simple("xlGetApplConfig");
}

ARVO_FAKE_EXPORT Status xlSetApplConfig(char*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t)
{
    return Simple("xlSetApplConfig");
}

ARVO_FAKE_EXPORT Status xlGetDriverConfig(SDriverConfig* config)
{
    if (g_driver.Enter("xlGetDriverConfig")) {
        return k_Error;
    }
    const std::vector<arvofake::SChannel> channels = g_driver.Channels();
    std::memset(config, 0, sizeof(*config));
    config->channelCount = static_cast<uint32_t>(std::min<size_t>(channels.size(), k_MaxChannels));
    for (size_t i = 0; i < config->channelCount; ++i) {
        SChannelConfig& entry = config->channel[i];
        CopyText(entry.name, channels[i].boardText);
        entry.hardwareType = static_cast<uint8_t>(channels[i].boardType);
        entry.hardwareIndex = static_cast<uint8_t>(channels[i].board);
        entry.hardwareChannel = static_cast<uint8_t>(channels[i].channel);
        entry.bitRate = 500000;
        CopyText(entry.transceiverName, channels[i].channelText);
    }
    return k_Success;
}

ARVO_FAKE_EXPORT int32_t xlGetChannelIndex(int32_t hardwareType, int32_t hardwareIndex, int32_t hardwareChannel)
{
    (void)g_driver.Enter("xlGetChannelIndex");
    const std::vector<arvofake::SChannel> channels = g_driver.Channels();
    for (size_t i = 0; i < channels.size(); ++i) {
        if (static_cast<int32_t>(channels[i].boardType) == hardwareType &&
            static_cast<int32_t>(channels[i].board) == hardwareIndex &&
            static_cast<int32_t>(channels[i].channel) == hardwareChannel) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

ARVO_FAKE_EXPORT AccessMask xlGetChannelMask(int32_t hardwareType, int32_t hardwareIndex, int32_t hardwareChannel)
{
    const int32_t index = xlGetChannelIndex(hardwareType, hardwareIndex, hardwareChannel);
    (void)g_driver.Enter("xlGetChannelMask");
    return index < 0 ? 0 : AccessMask{1} << index;
}

ARVO_FAKE_EXPORT Status xlOpenPort(PortHandle* port, const char* userName, AccessMask accessMask,
                                   AccessMask* permissionMask, uint32_t, uint32_t interfaceVersion, uint32_t busType)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("xlOpenPort", std::string(userName != nullptr ? userName : "")) || accessMask == 0 ||
        interfaceVersion != k_InterfaceVersion || busType != k_BusTypeCan) {
        *port = -1;
        return k_Error;
    }
    SPort opened;
    opened.mask = accessMask;
    for (size_t i = 0; i < 64; ++i) {
        if ((accessMask & (AccessMask{1} << i)) != 0) {
            auto member = g_driver.Member(i);
            if (!member) {
                return k_Error;
            }
            opened.members[i] = std::move(member);
        }
    }
    *port = g_nextPort++;
    *permissionMask = accessMask;
    g_ports[*port] = std::move(opened);
    return k_Success;
}

ARVO_FAKE_EXPORT Status xlSetTimerRate(PortHandle port, uint32_t)
{
    return OnPort("xlSetTimerRate", port);
}
ARVO_FAKE_EXPORT Status xlResetClock(PortHandle port)
{
    return OnPort("xlResetClock", port);
}
ARVO_FAKE_EXPORT Status xlSetNotification(PortHandle port, void**, int32_t)
{
    return OnPort("xlSetNotification", port);
}

ARVO_FAKE_EXPORT Status xlFlushReceiveQueue(PortHandle port)
{
    std::lock_guard lock(g_driver.Mutex());
    SPort* open = Find(port);
    if (g_driver.Enter("xlFlushReceiveQueue") || open == nullptr) {
        return k_Error;
    }
    open->pending.clear();
    for (auto& [index, member] : open->members) {
        member->Flush();
    }
    return k_Success;
}

ARVO_FAKE_EXPORT Status xlGetReceiveQueueLevel(PortHandle port, int32_t* level)
{
    std::lock_guard lock(g_driver.Mutex());
    SPort* open = Find(port);
    if (g_driver.Enter("xlGetReceiveQueueLevel") || open == nullptr) {
        return k_Error;
    }
    size_t pending = open->pending.size();
    for (auto& [index, member] : open->members) {
        pending += member->Pending();
    }
    *level = static_cast<int32_t>(pending);
    return k_Success;
}

ARVO_FAKE_EXPORT Status xlActivateChannel(PortHandle port, AccessMask, uint32_t, uint32_t)
{
    return OnPort("xlActivateChannel", port);
}

ARVO_FAKE_EXPORT Status xlReceive(PortHandle port, uint32_t* eventCount, SEvent* events)
{
    std::lock_guard lock(g_driver.Mutex());
    SPort* open = Find(port);
    if (g_driver.Enter("xlReceive") || open == nullptr || *eventCount == 0) {
        *eventCount = 0;
        return open == nullptr ? k_InvalidPort : k_Error;
    }
    if (!open->pending.empty()) {
        events[0] = open->pending.front();
        open->pending.pop_front();
        *eventCount = 1;
        return k_Success;
    }
    for (auto& [index, member] : open->members) {
        arvosim::SCanBusFrame frame;
        if (member->Receive(frame, std::chrono::milliseconds(0))) {
            SEvent& event = events[0];
            event = SEvent{};
            event.tag = k_TagReceiveMessage;
            event.channelIndex = static_cast<uint8_t>(index);
            event.identifier = frame.identifier | (frame.extended ? 0x80000000u : 0);
            event.messageFlags = frame.remote ? k_MessageFlagRemote : 0;
            event.dataLengthCode = frame.dataLengthCode;
            std::memcpy(event.data, frame.data, sizeof(event.data));
            *eventCount = 1;
            return k_Success;
        }
    }
    *eventCount = 0;
    return k_QueueEmpty;
}

ARVO_FAKE_EXPORT const char* xlGetEventString(SEvent*)
{
    return "event";
}
ARVO_FAKE_EXPORT const char* xlGetErrorString(Status)
{
    return "error";
}
ARVO_FAKE_EXPORT Status xlGenerateSyncPulse(PortHandle port, AccessMask)
{
    return OnPort("xlGenerateSyncPulse", port);
}
ARVO_FAKE_EXPORT Status xlPopupHwConfig(char*, uint32_t)
{
    return Simple("xlPopupHwConfig");
}

ARVO_FAKE_EXPORT Status xlDeactivateChannel(PortHandle port, AccessMask)
{
    return OnPort("xlDeactivateChannel", port);
}

ARVO_FAKE_EXPORT Status xlClosePort(PortHandle port)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("xlClosePort")) {
        return k_Error;
    }
    return g_ports.erase(port) == 0 ? k_InvalidPort : k_Success;
}

ARVO_FAKE_EXPORT Status xlCanSetChannelOutput(PortHandle port, AccessMask, int32_t)
{
    return OnPort("xlCanSetChannelOutput", port);
}
ARVO_FAKE_EXPORT Status xlCanSetChannelMode(PortHandle port, AccessMask, int32_t, int32_t)
{
    return OnPort("xlCanSetChannelMode", port);
}
ARVO_FAKE_EXPORT Status xlCanSetReceiveMode(PortHandle port, uint8_t, uint8_t)
{
    return OnPort("xlCanSetReceiveMode", port);
}
ARVO_FAKE_EXPORT Status xlCanSetChannelTransceiver(PortHandle port, AccessMask, int32_t, int32_t, int32_t)
{
    return OnPort("xlCanSetChannelTransceiver", port);
}
ARVO_FAKE_EXPORT Status xlCanSetChannelParams(PortHandle port, AccessMask, void*)
{
    return OnPort("xlCanSetChannelParams", port);
}
ARVO_FAKE_EXPORT Status xlCanSetChannelParamsC200(PortHandle port, AccessMask, uint8_t, uint8_t)
{
    return OnPort("xlCanSetChannelParamsC200", port);
}

ARVO_FAKE_EXPORT Status xlCanSetChannelBitrate(PortHandle port, AccessMask, uint32_t bitRate)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("xlCanSetChannelBitrate", std::to_string(bitRate))) {
        return k_Error;
    }
    return Find(port) == nullptr ? k_InvalidPort : k_Success;
}

ARVO_FAKE_EXPORT Status xlCanSetChannelAcceptance(PortHandle port, AccessMask, uint32_t, uint32_t, uint32_t)
{
    return OnPort("xlCanSetChannelAcceptance", port);
}
ARVO_FAKE_EXPORT Status xlCanAddAcceptanceRange(PortHandle port, AccessMask, uint32_t, uint32_t)
{
    return OnPort("xlCanAddAcceptanceRange", port);
}
ARVO_FAKE_EXPORT Status xlCanRemoveAcceptanceRange(PortHandle port, AccessMask, uint32_t, uint32_t)
{
    return OnPort("xlCanRemoveAcceptanceRange", port);
}
ARVO_FAKE_EXPORT Status xlCanResetAcceptance(PortHandle port, AccessMask, uint32_t)
{
    return OnPort("xlCanResetAcceptance", port);
}

ARVO_FAKE_EXPORT Status xlCanRequestChipState(PortHandle port, AccessMask)
{
    std::lock_guard lock(g_driver.Mutex());
    SPort* open = Find(port);
    if (g_driver.Enter("xlCanRequestChipState") || open == nullptr) {
        return k_Error;
    }
    SEvent event{};
    event.tag = k_TagChipState;
    event.identifier = g_busStatus;  // the bus status is the first byte of the tag data
    open->pending.push_back(event);
    return k_Success;
}

ARVO_FAKE_EXPORT Status xlCanFlushTransmitQueue(PortHandle port, AccessMask)
{
    return OnPort("xlCanFlushTransmitQueue", port);
}

#ifndef ARVO_FAKE_INCOMPLETE
ARVO_FAKE_EXPORT Status xlCanTransmit(PortHandle port, AccessMask accessMask, uint32_t* messageCount, SEvent* events)
{
    std::lock_guard lock(g_driver.Mutex());
    SPort* open = Find(port);
    if (g_driver.Enter("xlCanTransmit") || open == nullptr) {
        return k_Error;
    }
    for (uint32_t i = 0; i < *messageCount; ++i) {
        const SEvent& event = events[i];
        arvosim::SCanBusFrame frame;
        frame.extended = (event.identifier & 0x80000000u) != 0;
        frame.identifier = event.identifier & (frame.extended ? 0x1FFFFFFF : 0x7FF);
        frame.remote = (event.messageFlags & k_MessageFlagRemote) != 0;
        frame.dataLengthCode = static_cast<uint8_t>(event.dataLengthCode > 15 ? 15 : event.dataLengthCode);
        std::memcpy(frame.data, event.data, sizeof(frame.data));
        for (auto& [index, member] : open->members) {
            if ((accessMask & (AccessMask{1} << index)) != 0 && !member->Send(frame)) {
                return k_Error;
            }
        }
    }
    return k_Success;
}
#endif

// Every export the handle calls has the type the handle calls it by.
ARVO_FAKE_SIGNATURE(xlOpenDriver, OpenDriverFn);
ARVO_FAKE_SIGNATURE(xlCloseDriver, CloseDriverFn);
ARVO_FAKE_SIGNATURE(xlGetDriverConfig, GetDriverConfigFn);
ARVO_FAKE_SIGNATURE(xlGetChannelMask, GetChannelMaskFn);
ARVO_FAKE_SIGNATURE(xlOpenPort, OpenPortFn);
ARVO_FAKE_SIGNATURE(xlActivateChannel, ActivateChannelFn);
ARVO_FAKE_SIGNATURE(xlDeactivateChannel, DeactivateChannelFn);
ARVO_FAKE_SIGNATURE(xlClosePort, ClosePortFn);
ARVO_FAKE_SIGNATURE(xlFlushReceiveQueue, FlushReceiveQueueFn);
ARVO_FAKE_SIGNATURE(xlReceive, ReceiveFn);
ARVO_FAKE_SIGNATURE(xlCanSetChannelBitrate, SetChannelBitrateFn);
ARVO_FAKE_SIGNATURE(xlCanRequestChipState, RequestChipStateFn);
#ifndef ARVO_FAKE_INCOMPLETE
ARVO_FAKE_SIGNATURE(xlCanTransmit, TransmitFn);
#endif
