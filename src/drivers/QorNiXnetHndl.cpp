// src/drivers/QorNiXnetHndl.cpp
#include "drivers/QorNiXnetHndl.h"

#include "constants/DriverNames.h"
#include "drivers/deviceinfo/NiDeviceInfo.h"

#include <cstring>

namespace arvo {

namespace {

// Lists NI-XNET devices and moves CAN frames through nixnet.dll, using one stream session for
// receiving and one for sending. LoadDriverLibrary has to succeed before the driver can be used,
// and where a driver status is tested only 0 counts as success. OpenPort creates both sessions or
// reports failure, and SetPortSettings then gives them their bit rate. Handles can share the pair
// through m_sessionShare; the last holder to close clears it. Reads poll the input session against
// a deadline, and listing follows references from the system to devices and interfaces.
constexpr uint32_t k_ReferenceBufferCount = 10;
constexpr size_t k_InterfaceNameLength = 9;  // the session's interface name buffer holds 9 characters
// In seconds, as the driver expects, while the time-outs of this class are in milliseconds.
constexpr double k_WriteTimeoutSeconds = 10.0;
// Must stay at least as large as one SFrame, because filtered reads use the same buffer.
constexpr uint32_t k_ReadBufferBytes = 100;

// The frame's own flag decides the width, not the caller's choice, and the flag is removed from
// the result. Without the flag only the low 11 bits remain.
uint32_t IdentifierOf(const nixnet::SFrame& frame)
{
    return (frame.identifier & nixnet::k_IdentifierExtended) != 0 ? frame.identifier & 0x1FFFFFFF
                                                                  : frame.identifier & 0x7FF;
}

}  // namespace

CQorNiXnetHndlBase::~CQorNiXnetHndlBase()
{
    (void)m_library.Release();
}

CQorNiXnetHndl::~CQorNiXnetHndl() = default;

bool CQorNiXnetHndlBase::LoadDriverLibrary()
{
    return m_library.Load("nixnet.dll", nixnet::k_EntryNames);
}

bool CQorNiXnetHndlBase::ReadReferences(nixnet::Ref ref, uint32_t property, std::vector<nixnet::Ref>& references) const
{
    uint32_t size = 0;
    if (Entry<nixnet::GetPropertySizeFn>(nixnet::GetPropertySize)(ref, property, &size) != 0) {
        return false;
    }
    // The list is read into room for ten references; a longer list is cut to those ten.
    nixnet::Ref buffer[k_ReferenceBufferCount] = {};
    // The smaller of the two sizes is requested, so the driver is not told of more room than the
    // buffer has.
    const uint32_t bytes = size < sizeof(buffer) ? size : static_cast<uint32_t>(sizeof(buffer));
    if (Entry<nixnet::GetPropertyFn>(nixnet::GetProperty)(ref, property, bytes, buffer) != 0) {
        return false;
    }
    // Replaces the caller's list, and only after both calls succeeded; a failed read leaves it
    // unchanged.
    references.assign(buffer, buffer + bytes / sizeof(nixnet::Ref));
    return true;
}

bool CQorNiXnetHndlBase::ReadText(nixnet::Ref ref, uint32_t property, std::string& text) const
{
    uint32_t size = 0;
    if (Entry<nixnet::GetPropertySizeFn>(nixnet::GetPropertySize)(ref, property, &size) != 0) {
        return false;
    }
    // The extra byte gives the buffer an element even when the reported size is 0.
    std::vector<char> buffer(size + 1, '\0');
    if (Entry<nixnet::GetPropertyFn>(nixnet::GetProperty)(ref, property, size, buffer.data()) != 0) {
        return false;
    }
    // The reported size may include the terminator: "CAN1" stored in 5 bytes becomes a text of 4
    // characters.
    text.assign(buffer.data(), ::strnlen(buffer.data(), size));
    return true;
}

bool CQorNiXnetHndlBase::GetDeviceInfos(DeviceInfoList<CNiDeviceInfo>& records)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    nixnet::Ref system = 0;
    if (Entry<nixnet::SystemOpenFn>(nixnet::SystemOpen)(&system) != 0) {
        return false;
    }
    std::vector<nixnet::Ref> devices;
    bool result = false;
    // From here on there is no early return, so that the system opened above is closed on every
    // path.
    if (ReadReferences(system, nixnet::k_SystemDevices, devices)) {
        for (const nixnet::Ref device : devices) {
            std::string productName;
            // A device without a readable name gets no record and does not change the result.
            if (!ReadText(device, nixnet::k_DeviceProductName, productName)) {
                continue;
            }
            // Only the record name is filled; the two other texts stay empty.
            auto record = std::make_unique<CNiXnetDeviceInfo>();
            (void)record->SetTexts(NiXnetDeviceRecordName(productName), std::string(), std::string());
            std::vector<nixnet::Ref> interfaces;
            // The interfaces are read from the system reference, not from the device.
            bool allNamesRead = ReadReferences(system, nixnet::k_SystemInterfaces, interfaces);
            for (const nixnet::Ref interfaceRef : interfaces) {
                std::string name;
                if (ReadText(interfaceRef, nixnet::k_InterfaceName, name)) {
                    (void)record->AddChannelName(name);
                } else {
                    // One unreadable name is enough for false, but the names that could be read
                    // stay in the record.
                    allNamesRead = false;
                }
            }
            records.push_back(std::move(record));
            // Set anew for each recorded device, so the last one decides. With no recorded device
            // the result stays false.
            result = allNamesRead;
        }
    }
    (void)Entry<nixnet::SystemCloseFn>(nixnet::SystemClose)(system);
    return result;
}

bool CQorNiXnetHndlBase::OpenInterface(const CNiDeviceInfo& /*record*/)
{
    return true;
}

bool CQorNiXnetHndlBase::CloseInterface()
{
    return true;
}

bool CQorNiXnetHndlBase::OpenPort(std::string portName)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    // A longer name cannot be an interface of the system: refuse it rather than open a cut one.
    if (portName.size() > k_InterfaceNameLength) {
        return false;
    }
    const auto createSession = Entry<nixnet::CreateSessionFn>(nixnet::CreateSession);
    // ":memory:" selects the driver's in-memory database, so stream sessions need no database
    // file. The stored bit rate is not applied here; SetPortSettings does that once the sessions
    // exist.
    if (createSession(":memory:", "", nullptr, portName.c_str(), nixnet::k_ModeFrameInStream, &m_inputSession) != 0) {
        return false;
    }
    if (createSession(":memory:", "", "", portName.c_str(), nixnet::k_ModeFrameOutStream, &m_outputSession) != 0) {
        // Half an open port is none: the input session goes again rather than being left behind.
        (void)Entry<nixnet::ClearFn>(nixnet::Clear)(m_inputSession);
        m_inputSession = 0;
        m_outputSession = 0;
        return false;
    }
    // Sharing begins only when both sessions exist, so a holder that joins afterwards gets a
    // complete pair.
    m_sessionShare.Begin();
    return true;
}

// Both sessions are covered by one share, so they are let go of together. The join keeps ClosePort
// of one holder from clearing sessions the other still uses.
void CQorNiXnetHndlBase::ShareOpenStateOf(const CQorNiXnetHndlBase& other)
{
    m_inputSession = other.m_inputSession;
    m_outputSession = other.m_outputSession;
    m_sessionShare.Join(other.m_sessionShare);
}

// Tries to get a session going again according to its communication state. A missing session or an
// unreadable state is passed over silently, and the caller learns nothing of failures.
void CQorNiXnetHndlBase::CheckSessionState(nixnet::Ref session) const
{
    if (session == 0) {
        return;
    }
    uint32_t state = 0;
    nixnet::Status fault = 0;
    if (Entry<nixnet::ReadStateFn>(nixnet::ReadState)(session, nixnet::k_StateCanComm, sizeof(state), &state, &fault) !=
        0) {
        return;
    }
    const auto flush = Entry<nixnet::FlushFn>(nixnet::Flush);
    const auto start = Entry<nixnet::StartStopFn>(nixnet::Start);
    // The tests run in order and the first match wins: state 3 has both low bits set and is only
    // flushed, state 2 is only started, and state 4 gets the full flush, stop, start and flush.
    // State 0 needs nothing.
    if ((state & 0x1) != 0) {
        (void)flush(session);
    } else if ((state & 0x2) != 0) {
        (void)start(session, 0);
    } else if (state != 0) {
        (void)flush(session);
        (void)Entry<nixnet::StartStopFn>(nixnet::Stop)(session, 0);
        (void)start(session, 0);
        (void)flush(session);
    }
}

// Succeeds even without open sessions; only an unloaded library makes it fail. ClosePort relies on
// this to go on and handle each session itself.
bool CQorNiXnetHndlBase::ResetPort()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    CheckSessionState(m_inputSession);
    CheckSessionState(m_outputSession);
    return true;
}

bool CQorNiXnetHndlBase::ClosePort()
{
    // Tested before the library check inside ResetPort, because letting go of shared sessions
    // needs no driver call.
    if (m_sessionShare.IsHeldByAnother()) {
        // Another copy still works on these sessions: this one only lets go of them.
        m_inputSession = 0;
        m_outputSession = 0;
        m_sessionShare.Leave();
        return true;
    }
    m_sessionShare.Leave();
    // Also serves as the library check and sets the error code for it.
    if (!ResetPort()) {
        return false;
    }
    const auto clear = Entry<nixnet::ClearFn>(nixnet::Clear);
    bool result = true;
    // Both sessions are handled even if the first one fails or is missing. With only the output
    // session open, that one is still cleared, while the result is false with
    // k_HandleError_PortNotOpen.
    for (nixnet::Ref* session : {&m_inputSession, &m_outputSession}) {
        if (*session == 0) {
            SetLastError(k_HandleError_PortNotOpen);
            result = false;
            continue;
        }
        // The clear call stands on the left of the && so that it also runs when result is already
        // false; swapped, an earlier failure would leave this session uncleared.
        result = clear(*session) == 0 && result;
        *session = 0;
    }
    return result;
}

// Gives the values last accepted by SetPortSettings, not ones read from the driver. A null pointer
// skips that value.
bool CQorNiXnetHndlBase::GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs)
{
    if (bitRate != nullptr) {
        *bitRate = m_bitRate;
    }
    if (timeoutMs != nullptr) {
        *timeoutMs = m_timeoutMs;
    }
    return true;
}

bool CQorNiXnetHndlBase::SetPortSettings(uint32_t bitRate, uint32_t timeoutMs)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    const auto stop = Entry<nixnet::StartStopFn>(nixnet::Stop);
    const auto setProperty = Entry<nixnet::SetPropertyFn>(nixnet::SetProperty);
    // Both sessions are stopped before either bit rate is changed, since they use the same
    // interface and the rate cannot change while it runs. The first failing call ends the
    // sequence.
    if (stop(m_inputSession, 0) != 0 || stop(m_outputSession, 0) != 0 ||
        setProperty(m_inputSession, nixnet::k_SessionBaudRate, sizeof(bitRate), &bitRate) != 0 ||
        setProperty(m_outputSession, nixnet::k_SessionBaudRate, sizeof(bitRate), &bitRate) != 0) {
        return false;
    }
    const auto start = Entry<nixnet::StartStopFn>(nixnet::Start);
    // The output session is started only after the input session has started. Neither start
    // affects the return value.
    if (start(m_inputSession, 0) == 0) {
        (void)start(m_outputSession, 0);
    }
    // Stored only once both sessions have taken the bit rate, so after a refusal GetPortSettings
    // still gives the previous values.
    m_bitRate = bitRate;
    m_timeoutMs = timeoutMs;
    return true;
}

bool CQorNiXnetHndlBase::WriteFrame(bool extended, uint32_t identifier, bool remote, uint8_t dataLengthCode,
                                    const uint8_t* data, uint32_t dataLength)
{
    // Clears an earlier error, so that a code found after this call belongs to it.
    SetLastError(k_HandleError_None);
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    if (m_outputSession == 0) {
        SetLastError(k_HandleError_PortNotOpen);
        return false;
    }
    // A frame without data (a remote request, a SYNC) is still a frame to send.
    nixnet::SFrame frame{};
    // The identifier is passed on unmasked, so the caller has to keep it within 11 or 29 bits.
    frame.identifier = extended ? (identifier | nixnet::k_IdentifierExtended) : identifier;
    frame.type = remote ? nixnet::k_TypeRemote : 0;
    if (remote) {
        // A remote request carries only the length it asks for, at most 8: a code of 12 becomes 8.
        // No payload is copied.
        frame.payloadLength = dataLengthCode < k_CanMaxDataBytes ? dataLengthCode : k_CanMaxDataBytes;
    } else if (data == nullptr) {
        frame.payloadLength = 0;
    } else {
        frame.payloadLength = dataLengthCode;
        // The announced length comes from the length code, the copied bytes from dataLength. As
        // the frame starts zeroed, a code of 8 with 3 bytes of data sends those 3 followed by 5
        // zeros.
        const uint32_t count = dataLength < k_CanMaxDataBytes ? dataLength : k_CanMaxDataBytes;
        std::memcpy(frame.payload, data, count);
    }
    // Can block the caller for up to ten seconds while the driver has no room for the frame.
    return Entry<nixnet::WriteFrameFn>(nixnet::WriteFrame)(m_outputSession, &frame, sizeof(frame),
                                                           k_WriteTimeoutSeconds) == 0;
}

bool CQorNiXnetHndlBase::ReadFrames(bool filtered, bool extended, uint32_t wantedIdentifier, bool wantedRemote,
                                    uint32_t timeoutMs, const SCanReadOutputs& outputs)
{
    SetLastError(k_HandleError_None);
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    if (m_inputSession == 0) {
        SetLastError(k_HandleError_PortNotOpen);
        return false;
    }
    // Incomplete outputs end the call with true before the session is read.
    if (!outputs.IsComplete()) {
        return true;
    }
    const auto readFrame = Entry<nixnet::ReadFrameFn>(nixnet::ReadFrame);
    const uint32_t wantedMask = extended ? 0x1FFFFFFF : 0x7FF;
    // A filtered read takes one frame per poll, so that no frame after a dropped one is lost.
    const uint32_t bufferBytes = filtered ? sizeof(nixnet::SFrame) : k_ReadBufferBytes;
    uint8_t buffer[k_ReadBufferBytes] = {};
    CCanReadDeadline deadline(timeoutMs);
    for (;;) {
        uint32_t returned = 0;
        // The driver time-out of 0.0 makes each call return at once; the waiting is done by this
        // loop, which polls without a pause. Fewer bytes than one whole frame count as no frame.
        if (readFrame(m_inputSession, buffer, bufferBytes, 0.0, &returned) == 0 && returned >= sizeof(nixnet::SFrame)) {
            nixnet::SFrame frame{};
            // Copied out because a byte buffer need not have the alignment that an SFrame
            // requires.
            std::memcpy(&frame, buffer, sizeof(frame));
            const bool frameRemote = (frame.type & nixnet::k_TypeRemote) != 0;
            // The wanted identifier is not masked, so it has to be in range already. A frame that
            // fails the test is dropped and the polling goes on.
            if (!filtered || (frameRemote == wantedRemote && (frame.identifier & wantedMask) == wantedIdentifier)) {
                // A remote frame passes on its requested length but a data count of 0.
                outputs.Take(IdentifierOf(frame), frameRemote, frame.payloadLength, frame.payload,
                             frameRemote ? 0 : frame.payloadLength);
                return true;
            }
        } else {
            *outputs.dataLength = 0;
        }
        // Checked after a poll, so even a time-out of 0 gets one attempt.
        if (deadline.HasPassed()) {
            return false;
        }
    }
}

bool CQorNiXnetHndlBase::ReadFrame(bool extended, uint32_t timeoutMs, uint32_t* identifier, bool* remote,
                                   uint8_t* dataLengthCode, std::vector<uint8_t>* data, uint32_t* dataLength)
{
    // With the filter off, extended has no effect: the identifier's width follows the flag in the
    // received frame.
    return ReadFrames(false, extended, 0, false, timeoutMs, {identifier, remote, dataLengthCode, data, dataLength});
}

bool CQorNiXnetHndlBase::ReadFilteredFrame(bool extended, uint32_t wantedIdentifier, bool wantedRemote,
                                           uint32_t timeoutMs, uint32_t* identifier, bool* remote,
                                           uint8_t* dataLengthCode, std::vector<uint8_t>* data, uint32_t* dataLength)
{
    // The braces fill SCanReadOutputs by position, so the order of these pointers has to match its
    // fields.
    return ReadFrames(true, extended, wantedIdentifier, wantedRemote, timeoutMs,
                      {identifier, remote, dataLengthCode, data, dataLength});
}

}  // namespace arvo
