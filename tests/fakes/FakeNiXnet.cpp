// tests/fakes/FakeNiXnet.cpp
// Stand-in for the NI-XNET library: one system whose devices are the set-up boards and whose
// interfaces are the set-up channels; input and output stream sessions on an interface share
// its virtual-bus member.

#include "drivers/NiXnetLibrary.h"
#include "fakes/FakeCanDriver.h"
#include "fakes/FakeExportSignature.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

using namespace arvo::nixnet;

namespace {

constexpr Status k_Error = -1074384758;
constexpr Status k_Timeout = -1074384885;
// References of different kinds start at different numbers, so PropertyBytes can tell the kind
// from the range: 0x101 is the second device and 0x201 the second interface. This holds as long as
// there are no more than 0x100 devices.
constexpr Ref k_System = 1;
constexpr Ref k_FirstDevice = 0x100;
constexpr Ref k_FirstInterface = 0x200;

arvofake::CFakeCanDriver g_driver({
    {arvofake::DefaultBus(), 0, "NI PCX-4711", 0, 0, "CAN1", 0},
    {arvofake::DefaultBus(), 0, "NI PCX-4711", 0, 1, "CAN2", 0},
});

// The mode is fixed at creation and decides whether nxReadFrame or nxWriteFrame accepts the
// session. The shared member lets those two work on after they release the mutex.
struct SSession {
    size_t channel = 0;
    uint32_t mode = 0;
    std::shared_ptr<arvosim::CCanBusMember> member;
};

std::map<Ref, SSession> g_sessions;
// Sessions are numbered well above the system, device and interface references, and a cleared
// number is not reused before a reset.
Ref g_nextSession = 0x1000;

void ResetLibraryState()
{
    std::lock_guard lock(g_driver.Mutex());
    g_sessions.clear();
    g_nextSession = 0x1000;
}

// The value of a property as bytes; false for an unknown reference or property.
bool PropertyBytes(Ref ref, uint32_t property, std::string& bytes)
{
    // Serves both nxGetPropertySize and nxGetProperty, so the size announced and the bytes
    // delivered come from the same rule and agree while the set-up is unchanged.
    const std::vector<arvofake::SChannel> channels = g_driver.Channels();
    const std::vector<uint32_t> boards = g_driver.Boards();
    // Appends consecutive references in native byte order, which lets the caller read the bytes as
    // an array of Ref. Two boards give 0x100 followed by 0x101.
    const auto references = [&bytes](Ref first, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            const Ref value = first + static_cast<Ref>(i);
            bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
        }
    };
    bytes.clear();
    if (ref == k_System && property == k_SystemDevices) {
        references(k_FirstDevice, boards.size());
    } else if (ref == k_System && property == k_SystemInterfaces) {
        references(k_FirstInterface, channels.size());
    } else if (ref >= k_FirstDevice && ref < k_FirstDevice + boards.size() && property == k_DeviceProductName) {
        const uint32_t board = boards[ref - k_FirstDevice];
        // The product name is taken from the board's first channel. The result is used without an
        // end check, so every number in Boards() must belong to at least one channel.
        const auto channel = std::find_if(channels.begin(), channels.end(),
                                          [board](const arvofake::SChannel& entry) { return entry.board == board; });
        // The terminator is added explicitly so that it counts in the size.
        bytes = channel->boardText + '\0';
    } else if (ref >= k_FirstInterface && ref < k_FirstInterface + channels.size() && property == k_InterfaceName) {
        // The name "CAN1" becomes five bytes with its terminator. It is the same text
        // nxCreateSession looks for, so a name read here can be passed there.
        bytes = channels[ref - k_FirstInterface].channelText + '\0';
    } else {
        return false;
    }
    return true;
}

// Valid only under the mutex, since nxClear may erase the entry as soon as it is released.
SSession* Find(Ref session)
{
    const auto found = g_sessions.find(session);
    return found == g_sessions.end() ? nullptr : &found->second;
}

// Common path of the calls that need nothing but a known session. It takes the mutex itself, so
// its callers do not lock first.
Status OnSession(arvofake::CEntryPointName entryPoint, Ref session, const std::string& arguments = std::string())
{
    std::lock_guard lock(g_driver.Mutex());
    return g_driver.Enter(entryPoint, arguments) || Find(session) == nullptr ? k_Error : 0;
}

}  // namespace

ARVO_FAKE_CONTROL(g_driver)

ARVO_FAKE_EXPORT Status nxSystemOpen(Ref* system)
{
    if (g_driver.Enter("nxSystemOpen")) {
        return k_Error;
    }
    *system = k_System;
    return 0;
}

ARVO_FAKE_EXPORT Status nxSystemClose(Ref system)
{
    // No state changes on closing: sessions stay in g_sessions until nxClear or a reset removes
    // them.
    return g_driver.Enter("nxSystemClose") || system != k_System ? k_Error : 0;
}

ARVO_FAKE_EXPORT Status nxCreateSession(const char* database, const char*, const char*, const char* interfaceName,
                                        uint32_t mode, Ref* session)
{
    std::lock_guard lock(g_driver.Mutex());
    const std::string name = interfaceName != nullptr ? interfaceName : "";
    // Accepts only the in-memory database and the two stream modes. The null test has to come
    // before strcmp. The two unnamed text parameters play no part.
    if (g_driver.Enter("nxCreateSession", name + "," + std::to_string(mode)) || database == nullptr ||
        std::strcmp(database, ":memory:") != 0 || (mode != k_ModeFrameInStream && mode != k_ModeFrameOutStream)) {
        return k_Error;
    }
    const std::vector<arvofake::SChannel> channels = g_driver.Channels();
    // The match is on the exact channel text. A null interface name was turned into an empty
    // string above and is compared like any other.
    const auto found = std::find_if(channels.begin(), channels.end(),
                                    [&name](const arvofake::SChannel& entry) { return entry.channelText == name; });
    if (found == channels.end()) {
        return k_Error;
    }
    SSession created;
    // The distance from the start of the list is the index that Member takes.
    created.channel = static_cast<size_t>(found - channels.begin());
    created.mode = mode;
    created.member = g_driver.Member(created.channel);
    // Without a member there is nothing to read from or write to, so the call fails before a
    // session number is used up.
    if (!created.member) {
        return k_Error;
    }
    *session = g_nextSession++;
    g_sessions[*session] = std::move(created);
    return 0;
}

ARVO_FAKE_EXPORT Status nxClear(Ref session)
{
    std::lock_guard lock(g_driver.Mutex());
    // The erase runs only if Enter returned false; clearing the same session twice fails the
    // second time.
    return g_driver.Enter("nxClear") || g_sessions.erase(session) == 0 ? k_Error : 0;
}

ARVO_FAKE_EXPORT Status nxStart(Ref session, uint32_t)
{
    // Starting records nothing on the session. Reading and writing check the mode and not whether
    // the session was started.
    return OnSession("nxStart", session);
}
ARVO_FAKE_EXPORT Status nxStop(Ref session, uint32_t)
{
    return OnSession("nxStop", session);
}

ARVO_FAKE_EXPORT Status nxGetPropertySize(Ref ref, uint32_t property, uint32_t* size)
{
    std::string bytes;
    if (g_driver.Enter("nxGetPropertySize") || !PropertyBytes(ref, property, bytes)) {
        return k_Error;
    }
    *size = static_cast<uint32_t>(bytes.size());
    return 0;
}

ARVO_FAKE_EXPORT Status nxGetProperty(Ref ref, uint32_t property, uint32_t size, void* value)
{
    std::string bytes;
    if (g_driver.Enter("nxGetProperty") || !PropertyBytes(ref, property, bytes)) {
        return k_Error;
    }
    // Copies no more than the caller's size: a buffer of 3 for "CAN1" receives "CAN" with no
    // terminator, and the status is still 0. Callers therefore ask nxGetPropertySize first.
    std::memcpy(value, bytes.data(), std::min<size_t>(size, bytes.size()));
    return 0;
}

ARVO_FAKE_EXPORT Status nxSetProperty(Ref session, uint32_t property, uint32_t size, const void* value)
{
    // Zeroed first so that a value shorter than four bytes still gives a defined number. It only
    // appears in the argument text; no property is stored.
    uint32_t number = 0;
    std::memcpy(&number, value, std::min<size_t>(size, sizeof(number)));
    return OnSession("nxSetProperty", session, std::to_string(property) + "," + std::to_string(number));
}

ARVO_FAKE_EXPORT Status nxGetSubPropertySize(Ref, uint32_t, uint32_t, uint32_t*)
{
    // Sub-properties are refused for every reference, without a call to Enter and with the output
    // left as it was.
    return k_Error;
}
ARVO_FAKE_EXPORT Status nxGetSubProperty(Ref, uint32_t, uint32_t, uint32_t, void*)
{
    return k_Error;
}
ARVO_FAKE_EXPORT Status nxSetSubProperty(Ref, uint32_t, uint32_t, uint32_t, const void*)
{
    return k_Error;
}

ARVO_FAKE_EXPORT Status nxReadFrame(Ref session, void* buffer, uint32_t size, double timeoutSeconds,
                                    uint32_t* bytesReturned)
{
    std::shared_ptr<arvosim::CCanBusMember> member;
    {
        std::lock_guard lock(g_driver.Mutex());
        SSession* open = Find(session);
        // Only an input stream session may read; an output session on the same interface gets the
        // error.
        if (g_driver.Enter("nxReadFrame") || open == nullptr || open->mode != k_ModeFrameInStream) {
            return k_Error;
        }
        member = open->member;
    }
    *bytesReturned = 0;
    // Seconds become whole milliseconds with the rest cut off: 0.25 gives 250 and 0.0005 gives 0.
    auto wait = std::chrono::milliseconds(static_cast<int64_t>(timeoutSeconds * 1000.0));
    auto* frames = static_cast<uint8_t*>(buffer);
    // Only the first Receive uses the caller's timeout. The loop ends when the next frame would
    // not fit or none is waiting, so a partly filled buffer is a normal result.
    while (*bytesReturned + sizeof(SFrame) <= size) {
        arvosim::SCanBusFrame received;
        if (!member->Receive(received, wait)) {
            break;
        }
        wait = std::chrono::milliseconds(0);  // later frames only when they are there already
        // Zeroed so that fields not set below do not carry stray bytes to the caller.
        SFrame frame{};
        frame.identifier = received.identifier | (received.extended ? k_IdentifierExtended : 0);
        frame.type = received.remote ? k_TypeRemote : 0;
        frame.payloadLength = received.dataLengthCode;
        std::memcpy(frame.payload, received.data, sizeof(frame.payload));
        std::memcpy(frames + *bytesReturned, &frame, sizeof(frame));
        *bytesReturned += sizeof(frame);
    }
    // An empty read is a timeout only if the caller asked to wait. With a timeout of 0 it is a
    // success with zero bytes.
    return *bytesReturned == 0 && timeoutSeconds > 0 ? k_Timeout : 0;
}

ARVO_FAKE_EXPORT Status nxWriteFrame(Ref session, const void* buffer, uint32_t size, double)
{
    std::shared_ptr<arvosim::CCanBusMember> member;
    {
        std::lock_guard lock(g_driver.Mutex());
        SSession* open = Find(session);
        // The buffer must hold whole frames. A size of 0 passes this test, sends nothing and
        // succeeds.
        if (g_driver.Enter("nxWriteFrame") || open == nullptr || open->mode != k_ModeFrameOutStream ||
            size % sizeof(SFrame) != 0) {
            return k_Error;
        }
        member = open->member;
    }
    for (uint32_t offset = 0; offset < size; offset += sizeof(SFrame)) {
        SFrame frame{};
        // Copying into a local frame avoids any demand on the alignment of the caller's buffer.
        std::memcpy(&frame, static_cast<const uint8_t*>(buffer) + offset, sizeof(frame));
        arvosim::SCanBusFrame sent;
        sent.extended = (frame.identifier & k_IdentifierExtended) != 0;
        // A standard identifier keeps its low 11 bits, an extended one 29.
        sent.identifier = frame.identifier & (sent.extended ? 0x1FFFFFFF : 0x7FF);
        sent.remote = (frame.type & k_TypeRemote) != 0;
        // The cap is 15, not 8, so length codes 9 to 15 go out as given. The data copy below has a
        // fixed size and does not depend on the code.
        sent.dataLengthCode = frame.payloadLength > 15 ? 15 : frame.payloadLength;
        std::memcpy(sent.data, frame.payload, sizeof(sent.data));
        // Stops at the first refusal; frames sent before it are not taken back.
        if (!member->Send(sent)) {
            return k_Error;
        }
    }
    return 0;
}

ARVO_FAKE_EXPORT Status nxWait(Ref session, uint32_t, uint32_t, double, uint32_t*)
{
    // Returns at once whatever condition or timeout is given, and does not write the output state.
    return OnSession("nxWait", session);
}

ARVO_FAKE_EXPORT Status nxFlush(Ref session)
{
    std::lock_guard lock(g_driver.Mutex());
    SSession* open = Find(session);
    if (g_driver.Enter("nxFlush") || open == nullptr) {
        return k_Error;
    }
    open->member->Flush();
    return 0;
}

ARVO_FAKE_EXPORT Status nxReadState(Ref session, uint32_t, uint32_t size, void* state, Status* fault)
{
    std::lock_guard lock(g_driver.Mutex());
    if (g_driver.Enter("nxReadState") || Find(session) == nullptr) {
        return k_Error;
    }
    // The whole buffer is cleared whatever state is asked for, so each state reads as zero.
    std::memset(state, 0, size);  // error active, no fault
    *fault = 0;
    return 0;
}

#ifndef ARVO_FAKE_INCOMPLETE
// Unlike ncStatusToString this returns no status. Text that does not fit is cut and terminated.
ARVO_FAKE_EXPORT void nxStatusToString(Status, uint32_t size, char* text)
{
    if (size > 0) {
        std::snprintf(text, size, "status");
    }
}
#endif

// Every export the handle calls has the type the handle calls it by.
ARVO_FAKE_SIGNATURE(nxSystemOpen, SystemOpenFn);
ARVO_FAKE_SIGNATURE(nxSystemClose, SystemCloseFn);
ARVO_FAKE_SIGNATURE(nxCreateSession, CreateSessionFn);
ARVO_FAKE_SIGNATURE(nxClear, ClearFn);
// Start and stop share one function type, as they take the same parameters.
ARVO_FAKE_SIGNATURE(nxStart, StartStopFn);
ARVO_FAKE_SIGNATURE(nxStop, StartStopFn);
ARVO_FAKE_SIGNATURE(nxGetPropertySize, GetPropertySizeFn);
ARVO_FAKE_SIGNATURE(nxGetProperty, GetPropertyFn);
ARVO_FAKE_SIGNATURE(nxSetProperty, SetPropertyFn);
ARVO_FAKE_SIGNATURE(nxReadFrame, ReadFrameFn);
ARVO_FAKE_SIGNATURE(nxWriteFrame, WriteFrameFn);
ARVO_FAKE_SIGNATURE(nxFlush, FlushFn);
ARVO_FAKE_SIGNATURE(nxReadState, ReadStateFn);
