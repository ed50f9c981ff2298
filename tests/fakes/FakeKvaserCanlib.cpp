// tests/fakes/FakeKvaserCanlib.cpp
// Stand-in for the Kvaser CANlib library with the types of the Linux CANlib (64-bit `long`
// identifiers, time stamps, time-outs and bit rates): the channels of the set-up hardware, each
// on its virtual bus once it is on bus. Every export is checked against the driver's declaration.

#include "drivers/KvaserCanlibLibrary.h"
#include "fakes/FakeCanDriver.h"
#include "fakes/FakeExportSignature.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

using namespace arvo::canlib;

namespace {

// Plays the CANlib entry points over g_driver, which holds the hardware, failures and call
// records, and g_open, which maps each handle to its channel and bus member. A handle is made by
// canOpenChannel, gets its member in canBusOn, gives it up in canBusOff and ends with canClose or
// a new set-up. g_driver.Mutex() guards g_open and g_nextHandle. Reads and writes copy the member
// pointer under that lock and use the bus after releasing it.
constexpr Status k_ErrorParameter = -1;
constexpr Status k_ErrorGeneric = -3;

// Built when the library is loaded, so ARVO_CAN_BUS has to be set before that to have an effect
// here.
arvofake::CFakeCanDriver g_driver({
    {arvofake::DefaultBus(), 1001, "Kvaser Virtual CAN", 2, 0, "", 0},
    {arvofake::DefaultBus(), 1001, "Kvaser Virtual CAN", 2, 1, "", 0},
});

struct SOpenChannel {
    size_t index = 0;
    std::shared_ptr<arvosim::CCanBusMember> member;  // set while on bus
};

std::map<Handle, SOpenChannel> g_open;
// Counts up without reusing closed handles until the next set-up, so a stale handle is not taken
// for a newer channel.
Handle g_nextHandle = 0;
// Atomic because canReadWait advances it after releasing the table lock. A new set-up does not
// turn it back.
std::atomic<unsigned long> g_timeStamp{0x100000000ul};  // above 32 bits, so that every byte is written

void ResetLibraryState()
{
    std::lock_guard lock(g_driver.Mutex());
    // Open channels hold indexes into the old hardware list, so they go before SetChannels
    // replaces it. A read still waiting keeps its own pointer to the member.
    g_open.clear();
    g_nextHandle = 0;
}

// The caller holds g_driver.Mutex() and uses the pointer only under it, since canClose or a set-up
// erases the entry.
SOpenChannel* Find(Handle handle)
{
    const auto found = g_open.find(handle);
    return found == g_open.end() ? nullptr : &found->second;
}

}  // namespace

// The macro calls ResetLibraryState by name, so it has to stand below that function.
ARVO_FAKE_CONTROL(g_driver)

ARVO_FAKE_EXPORT void canInitializeLibrary()
{
    (void)g_driver.Enter("canInitializeLibrary");
}

ARVO_FAKE_EXPORT Status canClose(Handle handle)
{
    std::lock_guard lock(g_driver.Mutex());
    // Enter comes first, so the call is counted even for an unknown handle, and a forced failure
    // leaves the channel open. Closing a handle twice fails the second time.
    if (g_driver.Enter("canClose") || g_open.erase(handle) == 0) {
        return k_ErrorParameter;
    }
    return k_Ok;
}

ARVO_FAKE_EXPORT Handle canOpenChannel(int index, int flags)
{
    // The driver takes its state mutex inside calls made under this lock, so code holding that
    // mutex must not ask for this one.
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("canOpenChannel", std::to_string(index) + "," + std::to_string(flags)) || index < 0 ||
        static_cast<size_t>(index) >= g_driver.Channels().size()) {
        return k_ErrorParameter;
    }
    // The handle is independent of the index: opening channel 1 first yields handle 0. Errors are
    // negative and cannot be mistaken for a handle.
    const Handle handle = g_nextHandle++;
    g_open[handle].index = static_cast<size_t>(index);
    return handle;
}

ARVO_FAKE_EXPORT Status canIoCtl(Handle, unsigned int, void*, unsigned int)
{
    // Neither the handle nor the buffer is looked at, so this succeeds on a closed handle too.
    return g_driver.Enter("canIoCtl") ? k_ErrorGeneric : k_Ok;
}

// The incomplete build lacks an entry point that the handle calls from its first settings.
#ifndef ARVO_FAKE_INCOMPLETE
// The frequency is recorded as the whole 64-bit `long` arrived, and only the library's codes of
// predefined rates (-1 ... -9) or a plain rate are taken.
ARVO_FAKE_EXPORT Status canSetBusParams(Handle handle, long frequency, unsigned int, unsigned int, unsigned int,
                                        unsigned int, unsigned int)
{
    std::lock_guard lock(g_driver.Mutex());
    // 500000 and -4 pass; -10, 0 and 1000001 do not. A code of -2 squeezed through an unsigned
    // 32-bit type would arrive as 4294967294 and be refused.
    const bool known = (frequency >= -9 && frequency <= -1) || (frequency > 0 && frequency <= 1000000);
    return g_driver.Enter("canSetBusParams", std::to_string(frequency)) || Find(handle) == nullptr || !known
               ? k_ErrorParameter
               : k_Ok;
}
#endif

ARVO_FAKE_EXPORT Status canSetBusParamsC200(Handle handle, unsigned char btr0, unsigned char btr1)
{
    std::lock_guard lock(g_driver.Mutex());
    char arguments[16];
    // Registers 0x00 and 0x1C are recorded as "00,1C".
    std::snprintf(arguments, sizeof(arguments), "%02X,%02X", btr0, btr1);
    return g_driver.Enter("canSetBusParamsC200", arguments) || Find(handle) == nullptr ? k_ErrorParameter : k_Ok;
}

ARVO_FAKE_EXPORT Status canTranslateBaud(long*, unsigned int*, unsigned int*, unsigned int*, unsigned int*,
                                         unsigned int*)
{
    return g_driver.Enter("canTranslateBaud") ? k_ErrorGeneric : k_Ok;
}

ARVO_FAKE_EXPORT Status canBusOn(Handle handle)
{
    std::lock_guard lock(g_driver.Mutex());
    SOpenChannel* open = Find(handle);
    if (g_driver.Enter("canBusOn") || open == nullptr) {
        return k_ErrorParameter;
    }
    // Handles on the same channel receive the same member. If the bus cannot be joined, the handle
    // stays open but off bus.
    open->member = g_driver.Member(open->index);
    return open->member ? k_Ok : k_ErrorGeneric;
}

ARVO_FAKE_EXPORT Status canBusOff(Handle handle)
{
    std::lock_guard lock(g_driver.Mutex());
    SOpenChannel* open = Find(handle);
    if (g_driver.Enter("canBusOff") || open == nullptr) {
        return k_ErrorParameter;
    }
    // Gives up only this handle's share; another handle on the channel stays on the bus. Going off
    // bus twice also succeeds.
    open->member.reset();
    return k_Ok;
}

ARVO_FAKE_EXPORT Status canResetBus(Handle handle)
{
    std::lock_guard lock(g_driver.Mutex());
    SOpenChannel* open = Find(handle);
    if (g_driver.Enter("canResetBus") || open == nullptr) {
        return k_ErrorParameter;
    }
    // The member is shared, so the flush affects every handle on this channel. Off bus there is
    // nothing to flush and the call still succeeds.
    if (open->member) {
        open->member->Flush();
    }
    return k_Ok;
}

ARVO_FAKE_EXPORT Status canReadStatus(Handle handle, unsigned long* flags)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("canReadStatus") || Find(handle) == nullptr) {
        return k_ErrorParameter;
    }
    *flags = 0;
    return k_Ok;
}

// Writes every output at its full Linux width, as the real library does.
ARVO_FAKE_EXPORT Status canReadWait(Handle handle, long* identifier, void* data, unsigned int* length,
                                    unsigned int* flags, unsigned long* time, unsigned long timeoutMs)
{
    // An own share of the member lets the wait run without the table lock: other calls proceed
    // meanwhile, and canBusOff or canClose cannot destroy the member under it.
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
    // Waits are capped at one hour. Without the cap, the largest unsigned long would turn into -1
    // ms in the signed duration.
    const auto wait = std::chrono::milliseconds(std::min<unsigned long>(timeoutMs, 3600000ul));
    // A handle that is off bus reports no message without waiting. The outputs are untouched in
    // both cases.
    if (!member || !member->Receive(frame, wait)) {
        return k_NoMessage;
    }
    *identifier = static_cast<long>(frame.identifier);
    // The length is reported as the frame carried it; the data are the frame's 8 bytes at most.
    *length = frame.dataLengthCode;
    // A length code of 12 is reported as 12 but copies 8 bytes, so a buffer of 8 is enough.
    std::memcpy(data, frame.data, frame.dataLengthCode < 8 ? frame.dataLengthCode : 8);
    *flags = (frame.remote ? k_MessageRemote : 0) | (frame.extended ? k_MessageExtended : k_MessageStandard);
    *time = g_timeStamp++;
    return k_Ok;
}

ARVO_FAKE_EXPORT Status canRead(Handle handle, long* identifier, void* data, unsigned int* length, unsigned int* flags,
                                unsigned long* time)
{
    // Entered as canReadWait, so counts and forced failures of both kinds of read go by that name.
    return canReadWait(handle, identifier, data, length, flags, time, 0);
}

ARVO_FAKE_EXPORT Status canWriteWait(Handle handle, long identifier, void* data, unsigned int length,
                                     unsigned int flags, unsigned long timeoutMs)
{
    std::shared_ptr<arvosim::CCanBusMember> member;
    {
        std::lock_guard lock(g_driver.Mutex());
        SOpenChannel* open = Find(handle);
        // Length 8, flags 4 and time-out 100 read back as "8,4,100"; the identifier is not
        // recorded.
        if (g_driver.Enter("canWriteWait", arvofake::CNumberArguments(length, flags, timeoutMs)) ||
            open == nullptr) {
            return k_ErrorParameter;
        }
        member = open->member;
    }
    // Lengths 9 to 15 are legal codes and go out unchanged, with 8 data bytes.
    if (!member || length > 15) {
        return k_ErrorParameter;
    }
    arvosim::SCanBusFrame frame;
    frame.extended = (flags & k_MessageExtended) != 0;
    // Needs frame.extended set first, as it picks the mask: a standard frame with 0x923 is sent as
    // 0x123.
    frame.identifier = static_cast<uint32_t>(identifier & (frame.extended ? 0x1FFFFFFF : 0x7FF));
    frame.remote = (flags & k_MessageRemote) != 0;
    frame.dataLengthCode = static_cast<uint8_t>(length);
    // A remote frame carries no data, so the data pointer is not read for it.
    if (!frame.remote) {
        std::memcpy(frame.data, data, length < 8 ? length : 8);
    }
    // The time-out is only recorded and not passed to Send; a refused frame is reported as
    // k_Timeout.
    return member->Send(frame) ? k_Ok : k_Timeout;
}

ARVO_FAKE_EXPORT Status canWrite(Handle handle, long identifier, void* data, unsigned int length, unsigned int flags)
{
    return canWriteWait(handle, identifier, data, length, flags, 0);
}

ARVO_FAKE_EXPORT Status canWaitForEvent(Handle, unsigned long)
{
    return g_driver.Enter("canWaitForEvent") ? k_ErrorGeneric : k_Ok;
}

ARVO_FAKE_EXPORT Status canGetNumberOfChannels(int* count)
{
    if (g_driver.Enter("canGetNumberOfChannels")) {
        return k_ErrorGeneric;
    }
    *count = static_cast<int>(g_driver.Channels().size());
    return k_Ok;
}

ARVO_FAKE_EXPORT Status canGetChannelData(int index, int item, void* buffer, size_t size)
{
    // Works on a copy, so the reference taken below stays valid if a set-up replaces the hardware
    // meanwhile.
    const std::vector<arvofake::SChannel> channels = g_driver.Channels();
    if (g_driver.Enter("canGetChannelData") || index < 0 || static_cast<size_t>(index) >= channels.size()) {
        return k_ErrorParameter;
    }
    const arvofake::SChannel& channel = channels[static_cast<size_t>(index)];
    // Zeroing the whole buffer first makes a 4-byte value read correctly from an 8-byte buffer on
    // a little-endian machine. A shorter buffer gets only the leading bytes.
    const auto put = [buffer, size](const void* value, size_t valueSize) {
        std::memset(buffer, 0, size);
        std::memcpy(buffer, value, valueSize < size ? valueSize : size);
    };
    // Widened so that all 8 bytes of a 64-bit serial number come from a real value.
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
        // Otherwise size - 1 below would wrap around to a huge count.
        if (size == 0) {
            return k_ErrorParameter;
        }
        // Leaves the last byte zero, so the text is terminated even when cut: "Kvaser Virtual CAN"
        // in 10 bytes becomes "Kvaser Vi".
        put(channel.boardText.c_str(), std::min(channel.boardText.size() + 1, size - 1));
        return k_Ok;
    default:
        return k_ErrorParameter;
    }
}

// The check covers only exports listed here, so a new one needs its own line.
ARVO_FAKE_SIGNATURE(canInitializeLibrary, InitializeLibraryFn);
ARVO_FAKE_SIGNATURE(canClose, CloseFn);
ARVO_FAKE_SIGNATURE(canOpenChannel, OpenChannelFn);
ARVO_FAKE_SIGNATURE(canIoCtl, IoCtlFn);
#ifndef ARVO_FAKE_INCOMPLETE
// Under the same condition as the definition, because the check names the function.
ARVO_FAKE_SIGNATURE(canSetBusParams, SetBusParamsFn);
#endif
ARVO_FAKE_SIGNATURE(canSetBusParamsC200, SetBusParamsC200Fn);
ARVO_FAKE_SIGNATURE(canTranslateBaud, TranslateBaudFn);
ARVO_FAKE_SIGNATURE(canBusOn, BusOnFn);
ARVO_FAKE_SIGNATURE(canBusOff, BusOffFn);
ARVO_FAKE_SIGNATURE(canResetBus, ResetBusFn);
ARVO_FAKE_SIGNATURE(canReadStatus, ReadStatusFn);
ARVO_FAKE_SIGNATURE(canRead, ReadFn);
ARVO_FAKE_SIGNATURE(canReadWait, ReadWaitFn);
ARVO_FAKE_SIGNATURE(canWrite, WriteFn);
ARVO_FAKE_SIGNATURE(canWriteWait, WriteWaitFn);
ARVO_FAKE_SIGNATURE(canWaitForEvent, WaitForEventFn);
ARVO_FAKE_SIGNATURE(canGetNumberOfChannels, GetNumberOfChannelsFn);
ARVO_FAKE_SIGNATURE(canGetChannelData, GetChannelDataFn);
