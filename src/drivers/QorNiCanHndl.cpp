// src/drivers/QorNiCanHndl.cpp
#include "drivers/QorNiCanHndl.h"

#include "constants/DriverNames.h"
#include "drivers/deviceinfo/NiDeviceInfo.h"
#include "platform/QorTickCount.h"

#include <cstring>
#include <iterator>

namespace arvo {

namespace {

// Lists NI-CAN cards and moves CAN frames through entry points fetched from the loaded NiCan.dll.
// LoadDriverLibrary has to succeed first; the public methods that call the driver check this and
// otherwise fail with k_HandleError_LibraryNotLoaded. OpenPort configures a port by name and keeps
// the driver's handle in m_object, on which resetting, settings, writing and reading then work.
// Several handles can hold the same object through m_objectShare, and the last holder to close it
// makes the driver's close call. Both public read methods end in ReadFrames, which repeats its
// attempts until a deadline.
constexpr uint32_t k_TransceiverNotListed = 5;
// Room for a batch of frames, so that ResetPort empties a full queue in few calls.
constexpr uint32_t k_FlushBufferBytes = 1100;
constexpr uint32_t k_FlushLimitMs = 100;

// The value is an index into the table: 2 gives "PCMCIA-CAN", while 4 and above lie outside it and
// give the plain "CAN".
const char* FormFactorText(uint32_t formFactor)
{
    static constexpr const char* k_Texts[] = {"PCI-CAN", "PXI-CAN", "PCMCIA-CAN", "AT-CAN"};
    return formFactor < std::size(k_Texts) ? k_Texts[formFactor] : "CAN";
}

// Values other than 1 and 2 give an empty text rather than an error.
const char* TransceiverText(uint32_t transceiver)
{
    return transceiver == 1 ? "LS" : transceiver == 2 ? "SW" : "";
}

std::string PortNameOf(uint32_t interfaceNumber)
{
    // The cast to signed makes the number print as "%i" would: 3 gives "CAN3", and 0xFFFFFFFF
    // gives "CAN-1" instead of "CAN4294967295".
    return "CAN" + std::to_string(static_cast<int32_t>(interfaceNumber));
}

}  // namespace

CQorNiCanHndlBase::~CQorNiCanHndlBase()
{
    (void)m_library.Release();
}

CQorNiCanHndl::~CQorNiCanHndl() = default;

bool CQorNiCanHndlBase::LoadDriverLibrary()
{
    return m_library.Load("NiCan.dll", nican::k_EntryNames);
}

bool CQorNiCanHndlBase::ReadHardwareInfo(uint32_t card, uint32_t port, uint32_t attribute, uint32_t& value) const
{
    // Negative statuses are errors and positive ones warnings, so a warning still counts as a
    // successful read.
    return Entry<nican::GetHardwareInfoFn>(nican::GetHardwareInfo)(card, port, attribute, sizeof(value), &value) >= 0;
}

// Works by trial, not by query: the card's first port is configured and opened briefly, its
// transceiver attribute is written, and the object is closed again. Listing devices therefore
// touches the hardware.
bool CQorNiCanHndlBase::HasSwitchableTransceiver(uint32_t card) const
{
    uint32_t interfaceNumber = 0;
    if (!ReadHardwareInfo(card, 1, nican::k_HwInterfaceNumber, interfaceNumber)) {
        return false;
    }
    const std::string name = PortNameOf(interfaceNumber);
    // Attributes and values are parallel arrays: the value at one position belongs to the
    // attribute at the same position, so an entry added to one needs its partner in the other.
    // Compare and mask values of 0 let every identifier through.
    static constexpr uint32_t k_Attributes[] = {nican::k_AttrBaudRate,        nican::k_AttrStartOnOpen,
                                                nican::k_AttrReadQueueLength, nican::k_AttrWriteQueueLength,
                                                nican::k_AttrCompareStandard, nican::k_AttrMaskStandard,
                                                nican::k_AttrCompareExtended, nican::k_AttrMaskExtended};
    static constexpr uint32_t k_Values[] = {125000, 1, 10, 10, 0, 0, 0, 0};
    nican::ObjectHandle object = 0;
    // The configuration must come before the open, which uses it. Only status 0 is accepted from
    // it here, whereas OpenPort also goes on after a warning.
    if (Entry<nican::ConfigFn>(nican::Config)(name.c_str(), std::size(k_Attributes), k_Attributes, k_Values) != 0 ||
        Entry<nican::OpenObjectFn>(nican::OpenObject)(name.c_str(), &object) < 0) {
        return false;
    }
    const uint32_t zero = 0;
    const nican::Status set =
        Entry<nican::SetAttributeFn>(nican::SetAttribute)(object, nican::k_HwTransceiver, sizeof(zero), &zero);
    // Closed whether or not the attribute was accepted; otherwise the object would stay open with
    // its handle lost on return.
    const nican::Status close = Entry<nican::CloseObjectFn>(nican::CloseObject)(object);
    return set >= 0 || close >= 0;
}

// Appends to the list without clearing it first. With no cards the loop does not run and the
// result is false.
bool CQorNiCanHndlBase::GetDeviceInfos(DeviceInfoList<CNiDeviceInfo>& records)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    uint32_t cards = 0;
    if (!ReadHardwareInfo(1, 1, nican::k_HwNumberOfCards, cards)) {
        return false;
    }
    bool lastListed = false;
    for (uint32_t card = 1; card <= cards; ++card) {
        // Cleared for each card, so that a skipped card leaves false behind. With two cards of
        // which the second is skipped, the result is false although the first card's record is in
        // the list.
        lastListed = false;
        uint32_t formFactor = 0;
        uint32_t ports = 0;
        uint32_t transceiver = 0;
        // One failed query is enough to skip the card, since its record could not be filled.
        if (!ReadHardwareInfo(card, 1, nican::k_HwFormFactor, formFactor) ||
            !ReadHardwareInfo(card, 1, nican::k_HwNumberOfPorts, ports) ||
            !ReadHardwareInfo(card, 1, nican::k_HwTransceiver, transceiver) || transceiver == k_TransceiverNotListed) {
            continue;
        }
        const std::string boardType = FormFactorText(formFactor);
        // The trial takes precedence: the transceiver value read above becomes a text only when
        // the trial returned false.
        const std::string transceiverText = HasSwitchableTransceiver(card) ? "XS" : TransceiverText(transceiver);
        auto record = std::make_unique<CNiCanDeviceInfo>();
        (void)record->SetTexts(NiCanDeviceRecordName(boardType), boardType, transceiverText);
        for (uint32_t port = 1; port <= ports; ++port) {
            uint32_t interfaceNumber = 0;
            // A port whose number cannot be read is left out of the record, and the card still
            // counts as listed.
            if (ReadHardwareInfo(card, port, nican::k_HwInterfaceNumber, interfaceNumber)) {
                (void)record->AddChannelName(PortNameOf(interfaceNumber));
            }
        }
        records.push_back(std::move(record));
        lastListed = true;
    }
    return lastListed;
}

// There is no device level to open: OpenPort reaches a port by its name alone.
bool CQorNiCanHndlBase::OpenInterface(const CNiDeviceInfo& /*record*/)
{
    return true;
}

bool CQorNiCanHndlBase::CloseInterface()
{
    return true;
}

bool CQorNiCanHndlBase::OpenPort(std::string portName)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    static constexpr uint32_t k_Attributes[] = {nican::k_AttrBaudRate,        nican::k_AttrStartOnOpen,
                                                nican::k_AttrReadQueueLength, nican::k_AttrWriteQueueLength,
                                                nican::k_AttrCompareStandard, nican::k_AttrMaskStandard,
                                                nican::k_AttrCompareExtended, nican::k_AttrMaskExtended,
                                                nican::k_AttrListenOnly,      nican::k_AttrSelfReception};
    // Same order as k_Attributes: bit rate, start on open, two queues of 20 frames, open filters,
    // then listen-only and self-reception off. The bit rate is the one SetPortSettings stored
    // last.
    const uint32_t values[] = {m_bitRate, 1, 20, 20, 0, 0, 0, 0, 0, 0};
    nican::ObjectHandle object = 0;
    if (Entry<nican::ConfigFn>(nican::Config)(portName.c_str(), std::size(k_Attributes), k_Attributes, values) < 0 ||
        Entry<nican::OpenObjectFn>(nican::OpenObject)(portName.c_str(), &object) < 0) {
        return false;
    }
    // Handle and share change only after both driver calls succeeded, so a failed open leaves them
    // as they were.
    m_object = object;
    m_objectShare.Begin();
    return true;
}

// Copying the handle alone would not do: joining the share is what lets ClosePort of one holder
// see that another still needs the object.
void CQorNiCanHndlBase::ShareOpenStateOf(const CQorNiCanHndlBase& other)
{
    m_object = other.m_object;
    m_objectShare.Join(other.m_objectShare);
}

bool CQorNiCanHndlBase::ClosePort()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    // If one handle opens the port and a second joins, the first to close only drops its handle,
    // and the second one's close reaches the driver.
    if (m_object != 0 && m_objectShare.IsHeldByAnother()) {
        // Another copy still works on the object: this one only lets go of it.
        m_object = 0;
        m_objectShare.Leave();
        return true;
    }
    m_objectShare.Leave();
    // Without an object the result is false and the driver is not called. After a failed close
    // m_object keeps its value, so the handle is not lost.
    if (m_object == 0 || Entry<nican::CloseObjectFn>(nican::CloseObject)(m_object) < 0) {
        return false;
    }
    m_object = 0;
    return true;
}

bool CQorNiCanHndlBase::ResetPort()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    const auto action = Entry<nican::ActionFn>(nican::Action);
    if (m_object != 0) {
        uint32_t state = 0;
        // The port is restarted only when its state can be read and shows bus errors. The results
        // of stop and start are ignored; the flush below decides what the method returns.
        if (Entry<nican::GetAttributeFn>(nican::GetAttribute)(m_object, nican::k_AttrState, sizeof(state), &state) >=
                0 &&
            (state & nican::k_StateBusErrors) != 0) {
            (void)action(m_object, nican::k_ActionStop, 0);
            (void)action(m_object, nican::k_ActionStart, 0);
        }
    }
    const auto readMult = Entry<nican::ReadMultFn>(nican::ReadMult);
    uint8_t buffer[k_FlushBufferBytes];
    const uint32_t start = QorGetTickCount();
    // Empties the queue batch by batch. Less than one whole frame returned means that nothing is
    // left.
    for (;;) {
        uint32_t returned = 0;
        if (readMult(m_object, sizeof(buffer), buffer, &returned) < 0) {
            SetLastError(k_HandleError_BusResetFailed);
            return false;
        }
        if (returned < sizeof(nican::SReadFrame)) {
            return true;
        }
        // On a busy bus new frames can arrive as fast as they are read, so without this limit the
        // loop might not end. It is tested after the empty check, so a queue found empty late
        // still succeeds.
        if (QorGetTickCount() - start >= k_FlushLimitMs) {
            SetLastError(k_HandleError_BusResetFailed);
            return false;
        }
    }
}

// Reports the stored values without asking the driver. Either pointer may be null when only the
// other value is wanted.
bool CQorNiCanHndlBase::GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs)
{
    if (bitRate != nullptr) {
        *bitRate = m_bitRate;
    }
    if (timeoutMs != nullptr) {
        *timeoutMs = m_timeoutMs;
    }
    return true;
}

bool CQorNiCanHndlBase::SetPortSettings(uint32_t bitRate, uint32_t timeoutMs)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    // Stored before the driver is called, so the values stay for the next OpenPort even if the
    // calls below fail. The stored time-out does not bound reads, which take their own.
    m_bitRate = bitRate;
    m_timeoutMs = timeoutMs;
    const auto action = Entry<nican::ActionFn>(nican::Action);
    if (action(m_object, nican::k_ActionStop, 0) < 0) {
        return false;
    }
    const nican::Status set =
        Entry<nican::SetAttributeFn>(nican::SetAttribute)(m_object, nican::k_AttrBaudRate, sizeof(bitRate), &bitRate);
    // The start is evaluated first, so the port is started again even after a refused bit rate;
    // success needs both.
    return action(m_object, nican::k_ActionStart, 0) >= 0 && set >= 0;
}

bool CQorNiCanHndlBase::WriteFrame(bool extended, uint32_t identifier, bool remote, uint8_t dataLengthCode,
                                   const uint8_t* data, uint32_t dataLength)
{
    SetLastError(k_HandleError_None);
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    // A frame without data (a remote request, a SYNC) is still a frame to send.
    nican::SWriteFrame frame{};
    // Surplus bits are cut off: a standard 0x923 is sent as 0x123. The flag marks a 29-bit
    // identifier, without which an extended 0x123 would go out as a standard one.
    frame.arbitrationId = extended ? ((identifier & 0x1FFFFFFF) | nican::k_IdentifierExtended) : identifier & 0x7FF;
    if (remote) {
        // A remote request carries the length it asks for, bounded to a frame's 8 bytes.
        frame.isRemote = 1;
        frame.dataLength = dataLengthCode < k_CanMaxDataBytes ? dataLengthCode : k_CanMaxDataBytes;
    } else if (data != nullptr) {
        // The same count sets the announced length and the copy, so the two agree.
        const uint32_t count = CanBytesToSend(dataLengthCode, dataLength);
        frame.dataLength = static_cast<uint8_t>(count);
        std::memcpy(frame.data, data, count);
    }
    // Only 0 is success here, so a warning counts as a failed write. Success means that the driver
    // accepted the frame, not that it has reached the bus.
    return Entry<nican::WriteFn>(nican::Write)(m_object, sizeof(frame), &frame) == 0;
}

bool CQorNiCanHndlBase::ReadFrames(bool filtered, bool extended, uint32_t wantedIdentifier, bool wantedRemote,
                                   uint32_t timeoutMs, const SCanReadOutputs& outputs)
{
    SetLastError(k_HandleError_None);
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    // With incomplete outputs the call returns true without taking a frame from the queue.
    if (!outputs.IsComplete()) {
        return true;
    }
    const auto waitForState = Entry<nican::WaitForStateFn>(nican::WaitForState);
    const auto read = Entry<nican::ReadFn>(nican::Read);
    // The mask also strips the extended flag. The wanted identifier is compared as given, so the
    // caller must keep it in range: 0x800 cannot match in an 11-bit read.
    const uint32_t mask = extended ? 0x1FFFFFFF : 0x7FF;
    CCanReadDeadline deadline(timeoutMs);
    for (;;) {
        uint32_t state = 0;
        nican::SReadFrame frame{};
        // Each pass waits only for what is left of the time-out, so that dropped frames do
        // not stretch the read beyond it.
        if (waitForState(m_object, nican::k_StateReadAvailable, deadline.RemainingMs(), &state) >= 0 &&
            (state & nican::k_StateReadAvailable) != 0 && read(m_object, sizeof(frame), &frame) >= 0) {
            const bool frameRemote = frame.frameType != 0;
            // A frame that does not match has already left the queue and is not available to a
            // later read.
            if (!filtered || (frameRemote == wantedRemote && (frame.arbitrationId & mask) == wantedIdentifier)) {
                // A remote frame asking for 4 bytes hands on the length 4 but a data count of 0,
                // since it carries none.
                const bool noData = frame.frameType != 0 || frame.dataLength == 0;
                outputs.Take(frame.arbitrationId & mask, frameRemote, frame.dataLength, frame.data,
                             noData ? 0 : frame.dataLength);
                return true;
            }
        }
        // Tested after the attempt, so a time-out of 0 still tries once.
        if (deadline.HasPassed()) {
            return false;
        }
    }
}

bool CQorNiCanHndlBase::ReadFrame(bool extended, uint32_t timeoutMs, uint32_t* identifier, bool* remote,
                                  uint8_t* dataLengthCode, std::vector<uint8_t>* data, uint32_t* dataLength)
{
    // Without the filter the wanted values are ignored, and extended only selects how many
    // identifier bits are handed back.
    return ReadFrames(false, extended, 0, false, timeoutMs, {identifier, remote, dataLengthCode, data, dataLength});
}

bool CQorNiCanHndlBase::ReadFilteredFrame(bool extended, uint32_t wantedIdentifier, bool wantedRemote,
                                          uint32_t timeoutMs, uint32_t* identifier, bool* remote,
                                          uint8_t* dataLengthCode, std::vector<uint8_t>* data, uint32_t* dataLength)
{
    return ReadFrames(true, extended, wantedIdentifier, wantedRemote, timeoutMs,
                      {identifier, remote, dataLengthCode, data, dataLength});
}

}  // namespace arvo
