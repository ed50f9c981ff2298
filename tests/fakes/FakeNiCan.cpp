// tests/fakes/FakeNiCan.cpp
// Stand-in for the NI-CAN library: the set-up boards as cards whose ports are the set-up
// channels ("CAN" and the interface number); a network object per opened port on its bus.

#include "drivers/NiCanLibrary.h"
#include "fakes/FakeCanDriver.h"
#include "fakes/FakeExportSignature.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>

using namespace arvo::nican;

namespace {

// Refused calls return a negative status while an empty read returns a positive one, so a caller
// that tests the sign can tell the two apart.
constexpr Status k_Error = -1074388991;
constexpr Status k_Timeout = -1074388990;
constexpr Status k_NoFrame = 0x3FF62009;  // a warning: nothing was read

arvofake::CFakeCanDriver g_driver({
    {arvofake::DefaultBus(), 1, "", 0, 0, "", 0},
    {arvofake::DefaultBus(), 1, "", 0, 1, "", 0},
});

// One open network object. The channel is a position in g_driver.Channels(), not the interface
// number. The member is shared so that ncWrite and ncWaitForState can copy it, release the mutex
// and go on using it even if the object is closed meanwhile.
struct SObject {
    size_t channel = 0;
    std::shared_ptr<arvosim::CCanBusMember> member;
    std::optional<arvosim::SCanBusFrame> held;  // the frame a wait found, read next
};

// The handlers below touch this map, the bit rates and the handle counter with g_driver.Mutex()
// held.
std::map<ObjectHandle, SObject> g_objects;
// Keyed by port name, not by handle, so a configured rate outlives the objects opened on the port.
// Only ResetLibraryState removes entries.
std::map<std::string, uint32_t> g_configuredBitRates;
// Counts up on each successful open and goes back only on a reset, so the handle of a closed
// object is not given out again at once.
ObjectHandle g_nextObject = 0x100;

void ResetLibraryState()
{
    std::lock_guard lock(g_driver.Mutex());
    g_objects.clear();
    g_configuredBitRates.clear();
    g_nextObject = 0x100;
}

// The channel index of a port name "CAN<interface number>"; -1 when there is none.
int ChannelOfName(const std::string& name)
{
    // The whole text must match, so "CAN01" does not find interface 1. The result is a position in
    // the list: with interfaces 4 and 7 set up, "CAN7" gives 1. Callers test for a negative result
    // before they use it as an index.
    const std::vector<arvofake::SChannel> channels = g_driver.Channels();
    for (size_t i = 0; i < channels.size(); ++i) {
        if (name == "CAN" + std::to_string(channels[i].channel)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The channels of a card (1-based in order of appearance).
std::vector<arvofake::SChannel> ChannelsOfCard(uint32_t card)
{
    const std::vector<uint32_t> boards = g_driver.Boards();
    std::vector<arvofake::SChannel> result;
    // Zero is ruled out first because card - 1 would wrap around. With boards 3 and 5 set up, card
    // 2 selects the channels of board 5 and card 3 gives an empty list.
    if (card == 0 || card > boards.size()) {
        return result;
    }
    for (const arvofake::SChannel& channel : g_driver.Channels()) {
        if (channel.board == boards[card - 1]) {
            result.push_back(channel);
        }
    }
    return result;
}

// The pointer leads into g_objects, so the caller must hold the mutex and must not use the pointer
// after releasing it, when another call may erase the entry.
SObject* Find(ObjectHandle object)
{
    const auto found = g_objects.find(object);
    return found == g_objects.end() ? nullptr : &found->second;
}

bool TakeFrame(SObject& object, arvosim::SCanBusFrame& frame, uint32_t waitMs)
{
    // The held frame left the member before those still waiting there, so handing it out first
    // keeps the order of arrival.
    if (object.held) {
        frame = *object.held;
        object.held.reset();
        return true;
    }
    return object.member->Receive(frame, std::chrono::milliseconds(waitMs));
}

void PutReadFrame(const arvosim::SCanBusFrame& frame, SReadFrame& out)
{
    out = SReadFrame{};
    // The extended flag travels inside the identifier word, and ncWrite takes it apart the same
    // way. Fields that are not set here stay zero from the reset above.
    out.arbitrationId = frame.identifier | (frame.extended ? k_IdentifierExtended : 0);
    out.frameType = frame.remote ? 1 : 0;
    out.dataLength = frame.dataLengthCode;
    std::memcpy(out.data, frame.data, sizeof(out.data));
}

}  // namespace

ARVO_FAKE_CONTROL(g_driver)

// The bit rate ncConfig last gave the port name, 0 when it was never configured.
ARVO_FAKE_EXPORT uint32_t arvoFakeNiCanConfiguredBitRate(const char* name)
{
    std::lock_guard lock(g_driver.Mutex());
    const auto found = g_configuredBitRates.find(name);
    return found == g_configuredBitRates.end() ? 0 : found->second;
}

ARVO_FAKE_EXPORT Status ncAction(ObjectHandle object, uint32_t opcode, uint32_t)
{
    std::lock_guard lock(g_driver.Mutex());
    // The || binds tighter than the ?:, so either a true result from Enter or an unknown handle
    // gives the error. The opcode changes nothing here; it is only passed to Enter.
    return g_driver.Enter("ncAction", std::to_string(opcode)) || Find(object) == nullptr ? k_Error : 0;
}

ARVO_FAKE_EXPORT Status ncGetHardwareInfo(uint32_t card, uint32_t port, uint32_t attribute, uint32_t size, void* value)
{
    // Each attribute is answered as one 32-bit number, so a smaller buffer is refused before
    // anything is written.
    if (g_driver.Enter("ncGetHardwareInfo") || size < sizeof(uint32_t)) {
        return k_Error;
    }
    uint32_t result = 0;
    const std::vector<arvofake::SChannel> channels = ChannelsOfCard(card);
    // Tested ahead of the empty-card check, so the number of cards can be asked with any card
    // number, even 0. The other attributes need a card that has channels.
    if (attribute == k_HwNumberOfCards) {
        result = static_cast<uint32_t>(g_driver.Boards().size());
    } else if (channels.empty()) {
        return k_Error;
    } else if (attribute == k_HwFormFactor) {
        result = channels.front().boardType;
    } else if (attribute == k_HwNumberOfPorts) {
        result = static_cast<uint32_t>(channels.size());
    } else if (attribute == k_HwTransceiver) {
        result = channels.front().transceiver;
    } else if (attribute == k_HwInterfaceNumber && port >= 1 && port <= channels.size()) {
        // Ports count from 1: port 1 reads channels[0]. The number returned is the one that
        // follows "CAN" in the port's name, which is how a caller gets from card and port to a
        // name for ncOpenObject.
        result = channels[port - 1].channel;
    } else {
        return k_Error;
    }
    std::memcpy(value, &result, sizeof(result));
    return 0;
}

ARVO_FAKE_EXPORT Status ncConfig(const char* objectName, uint32_t count, const uint32_t* attributes,
                                 const uint32_t* values)
{
    std::lock_guard lock(g_driver.Mutex());
    // A null name becomes an empty string, which matches no port because port names start with
    // "CAN".
    const std::string name = objectName != nullptr ? objectName : "";
    if (g_driver.Enter("ncConfig", name + "," + std::to_string(count)) || ChannelOfName(name) < 0) {
        return k_Error;
    }
    // Only the bit rate is kept; other attributes are accepted without effect. If the rate is
    // listed twice, the later value wins.
    for (uint32_t i = 0; i < count; ++i) {
        if (attributes[i] == k_AttrBaudRate) {
            g_configuredBitRates[name] = values[i];
        }
    }
    return 0;
}

ARVO_FAKE_EXPORT Status ncOpenObject(const char* objectName, ObjectHandle* object)
{
    std::lock_guard lock(g_driver.Mutex());
    const std::string name = objectName != nullptr ? objectName : "";
    const int channel = ChannelOfName(name);
    // A port must have been given a bit rate through ncConfig before it can be opened; the
    // presence of an entry counts, not its value.
    if (g_driver.Enter("ncOpenObject", name) || channel < 0 || g_configuredBitRates.count(name) == 0) {
        return k_Error;
    }
    SObject opened;
    opened.channel = static_cast<size_t>(channel);
    opened.member = g_driver.Member(opened.channel);
    // Checked before a handle is taken, so a failed open uses up no number and leaves no entry
    // behind.
    if (!opened.member) {
        return k_Error;
    }
    *object = g_nextObject++;
    g_objects[*object] = std::move(opened);
    return 0;
}

ARVO_FAKE_EXPORT Status ncCloseObject(ObjectHandle object)
{
    std::lock_guard lock(g_driver.Mutex());
    // When Enter returns true the erase is skipped, so a close that fails this way leaves the
    // object open.
    return g_driver.Enter("ncCloseObject") || g_objects.erase(object) == 0 ? k_Error : 0;
}

ARVO_FAKE_EXPORT Status ncGetAttribute(ObjectHandle object, uint32_t, uint32_t size, void* value)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("ncGetAttribute") || Find(object) == nullptr) {
        return k_Error;
    }
    // Whatever attribute is asked for, the caller's whole buffer reads as zero.
    std::memset(value, 0, size);
    return 0;
}

ARVO_FAKE_EXPORT Status ncSetAttribute(ObjectHandle object, uint32_t attribute, uint32_t size, const void* value)
{
    std::lock_guard lock(g_driver.Mutex());
    // Starts at zero so that a value shorter than four bytes leaves the remaining bytes defined.
    // The number only goes into the argument text for Enter; nothing is stored on the object.
    uint32_t number = 0;
    std::memcpy(&number, value, std::min<size_t>(size, sizeof(number)));
    if (g_driver.Enter("ncSetAttribute", std::to_string(attribute) + "," + std::to_string(number)) ||
        Find(object) == nullptr) {
        return k_Error;
    }
    return 0;
}

ARVO_FAKE_EXPORT Status ncRead(ObjectHandle object, uint32_t size, void* data)
{
    std::lock_guard lock(g_driver.Mutex());
    SObject* open = Find(object);
    if (g_driver.Enter("ncRead") || open == nullptr || size < sizeof(SReadFrame)) {
        return k_Error;
    }
    arvosim::SCanBusFrame frame;
    // The wait is zero because the mutex is held. With nothing there, the caller's buffer is left
    // untouched.
    if (!TakeFrame(*open, frame, 0)) {
        return k_NoFrame;
    }
    SReadFrame out;
    PutReadFrame(frame, out);
    std::memcpy(data, &out, sizeof(out));
    return 0;
}

ARVO_FAKE_EXPORT Status ncReadMult(ObjectHandle object, uint32_t size, void* data, uint32_t* bytesReturned)
{
    std::lock_guard lock(g_driver.Mutex());
    SObject* open = Find(object);
    *bytesReturned = 0;
    if (g_driver.Enter("ncReadMult") || open == nullptr) {
        return k_Error;
    }
    arvosim::SCanBusFrame frame;
    // Room is checked before a frame is taken, otherwise the last frame would be removed and lost.
    // A buffer for two and a half frames receives at most two. Finding none is a success with zero
    // bytes, unlike ncRead.
    while (*bytesReturned + sizeof(SReadFrame) <= size && TakeFrame(*open, frame, 0)) {
        SReadFrame out;
        PutReadFrame(frame, out);
        std::memcpy(static_cast<uint8_t*>(data) + *bytesReturned, &out, sizeof(out));
        *bytesReturned += sizeof(out);
    }
    return 0;
}

ARVO_FAKE_EXPORT Status ncWrite(ObjectHandle object, uint32_t size, const void* data)
{
    std::shared_ptr<arvosim::CCanBusMember> member;
    SWriteFrame frame{};
    {
        std::lock_guard lock(g_driver.Mutex());
        SObject* open = Find(object);
        if (g_driver.Enter("ncWrite") || open == nullptr || size != sizeof(SWriteFrame)) {
            return k_Error;
        }
        // The member is copied out so that Send runs without the mutex and other calls can proceed
        // meanwhile.
        member = open->member;
        std::memcpy(&frame, data, sizeof(frame));
    }
    arvosim::SCanBusFrame sent;
    sent.extended = (frame.arbitrationId & k_IdentifierExtended) != 0;
    // Keeps 29 bits for an extended and 11 bits for a standard identifier: a standard 0x923 is
    // sent as 0x123.
    sent.identifier = frame.arbitrationId & (sent.extended ? 0x1FFFFFFF : 0x7FF);
    sent.remote = frame.isRemote != 0;
    // The cap also bounds the copy below: a length of 12 becomes 8. A remote frame keeps its
    // length code but carries no data.
    sent.dataLengthCode = frame.dataLength > 8 ? 8 : frame.dataLength;
    if (!sent.remote) {
        std::memcpy(sent.data, frame.data, sent.dataLengthCode);
    }
    return member->Send(sent) ? 0 : k_Error;
}

ARVO_FAKE_EXPORT Status ncWriteMult(ObjectHandle object, uint32_t size, const void* data)
{
    // Each frame passes through ncWrite with its own Enter call. The first failure ends the loop
    // with earlier frames already sent, and a trailing part shorter than a frame is ignored.
    for (uint32_t offset = 0; offset + sizeof(SWriteFrame) <= size; offset += sizeof(SWriteFrame)) {
        if (const Status status = ncWrite(object, sizeof(SWriteFrame), static_cast<const uint8_t*>(data) + offset);
            status != 0) {
            return status;
        }
    }
    return 0;
}

ARVO_FAKE_EXPORT Status ncWaitForState(ObjectHandle object, uint32_t desiredState, uint32_t timeoutMs, uint32_t* state)
{
    std::shared_ptr<arvosim::CCanBusMember> member;
    {
        std::lock_guard lock(g_driver.Mutex());
        SObject* open = Find(object);
        if (g_driver.Enter("ncWaitForState", std::to_string(timeoutMs)) || open == nullptr) {
            return k_Error;
        }
        // A frame held from an earlier wait answers at once, so repeated waits without a read
        // never need a second slot. A wait for other states returns immediately too.
        if (open->held || (desiredState & k_StateReadAvailable) == 0) {
            *state = open->held ? k_StateReadAvailable : 0;
            return 0;
        }
        member = open->member;
    }
    arvosim::SCanBusFrame frame;
    // Waits without the mutex, as the timeout may be long and other calls must be able to run.
    const bool arrived = member->Receive(frame, std::chrono::milliseconds(timeoutMs));
    std::lock_guard lock(g_driver.Mutex());
    // Looked up again because the object may have been closed during the wait, which would leave
    // the earlier pointer dangling.
    SObject* open = Find(object);
    if (arrived && open != nullptr) {
        open->held = frame;
    }
    *state = arrived ? k_StateReadAvailable : 0;
    return arrived ? 0 : k_Timeout;
}

#ifndef ARVO_FAKE_INCOMPLETE
ARVO_FAKE_EXPORT Status ncStatusToString(Status, uint32_t size, char* text)
{
    // Longer text is cut to fit and still terminated: a size of 4 gives "sta". A size of 0 writes
    // nothing.
    if (size > 0) {
        std::snprintf(text, size, "status");
    }
    return 0;
}
#endif

// Every export the handle calls has the type the handle calls it by.
ARVO_FAKE_SIGNATURE(ncAction, ActionFn);
ARVO_FAKE_SIGNATURE(ncGetHardwareInfo, GetHardwareInfoFn);
ARVO_FAKE_SIGNATURE(ncConfig, ConfigFn);
ARVO_FAKE_SIGNATURE(ncOpenObject, OpenObjectFn);
ARVO_FAKE_SIGNATURE(ncCloseObject, CloseObjectFn);
ARVO_FAKE_SIGNATURE(ncGetAttribute, GetAttributeFn);
ARVO_FAKE_SIGNATURE(ncSetAttribute, SetAttributeFn);
ARVO_FAKE_SIGNATURE(ncRead, ReadFn);
ARVO_FAKE_SIGNATURE(ncReadMult, ReadMultFn);
ARVO_FAKE_SIGNATURE(ncWrite, WriteFn);
ARVO_FAKE_SIGNATURE(ncWaitForState, WaitForStateFn);
