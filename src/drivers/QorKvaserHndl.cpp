// src/drivers/QorKvaserHndl.cpp
#include "drivers/QorKvaserHndl.h"

#include "constants/DriverNames.h"
#include "drivers/deviceinfo/KvaserDeviceInfo.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace arvo {

namespace {

constexpr uint32_t k_KvaserReadSliceMs = 100;
constexpr size_t k_DescriptionBytes = 64;

// A decimal number that is the whole text; false for anything else.
bool ParseDecimal(std::string_view text, uint32_t& value)
{
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && last == end;
}

struct SBusParams {
    uint32_t bitRate;
    long code;  // the library's code of a predefined rate (its `long` frequency), 0 for a register pair
    uint8_t btr0;
    uint8_t btr1;
};

constexpr SBusParams k_BusParams[] = {
    {1000000, -1, 0, 0}, {500000, -2, 0, 0}, {250000, -3, 0, 0},     {125000, -4, 0, 0},      {100000, -5, 0, 0},
    {50000, -7, 0, 0},   {10000, -9, 0, 0},  {20000, 0, 0x58, 0x67}, {800000, 0, 0x40, 0x16},
};

// A received identifier (the library's `long`) as the 32-bit value the callers know: a CAN
// identifier has at most 29 bits, so it always fits.
uint32_t FrameIdentifierOf(long identifier)
{
    return static_cast<uint32_t>(identifier);
}

// The data length code as received, capped at the 4 bits a code has.
uint8_t DataLengthCodeOf(unsigned int length)
{
    return static_cast<uint8_t>(length < 15 ? length : 15);
}

// The outputs of a read into a frame's block of 8 bytes, handed over as SCanReadOutputs hands
// them to a vector: the data are at most the 8 a frame carries, the code is reported as received.
struct SBlockReadOutputs {
    uint32_t& identifier;
    bool& remote;
    uint8_t& dataLengthCode;
    std::span<uint8_t, k_CanMaxDataBytes> data;
    uint32_t& dataLength;

    static constexpr bool IsComplete() { return true; }
    /// `payload` is the read's whole block of 8: copied whole, in one move; `dataLength` says how
    /// many of its bytes came.
    void Take(uint32_t frameIdentifier, bool frameRemote, uint8_t frameCode, const uint8_t* payload,
              uint32_t payloadLength) const
    {
        identifier = frameIdentifier;
        remote = frameRemote;
        dataLengthCode = frameCode;
        std::memcpy(data.data(), payload, k_CanMaxDataBytes);
        dataLength = payloadLength < k_CanMaxDataBytes ? payloadLength : k_CanMaxDataBytes;
    }
};

}  // namespace

CQorKvaserHndlBase::~CQorKvaserHndlBase()
{
    (void)m_library.Release();
}

CQorKvaserHndl::~CQorKvaserHndl() = default;

bool CQorKvaserHndlBase::LoadDriverLibrary()
{
    if (IsLoaded()) {
        return true;
    }
    if (!m_library.Load("canlib32.dll", canlib::k_EntryNames)) {
        return false;
    }
    // The library's initialisation returns nothing: there is no result to test.
    Entry<canlib::InitializeLibraryFn>(canlib::InitializeLibrary)();
    return IsLoaded();
}

bool CQorKvaserHndlBase::ReadChannelData(int index, int item, void* buffer, size_t size) const
{
    return Entry<canlib::GetChannelDataFn>(canlib::GetChannelData)(index, item, buffer, size) == canlib::k_Ok;
}

bool CQorKvaserHndlBase::GetDeviceInfos(DeviceInfoList<CKvaserDeviceInfo>& records)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    int count = 0;
    if (Entry<canlib::GetNumberOfChannelsFn>(canlib::GetNumberOfChannels)(&count) != canlib::k_Ok) {
        return false;
    }
    bool listed = false;
    for (int index = 0; index < count; ++index) {
        uint32_t cardType = 0;
        uint64_t serialNumber = 0;  // the library's serial number item is 64-bit
        char description[k_DescriptionBytes + 1] = {};
        uint32_t channelOnCard = 0;
        if (!ReadChannelData(index, canlib::k_ItemCardType, &cardType, sizeof(cardType)) || cardType <= 1 ||
            !ReadChannelData(index, canlib::k_ItemCardSerialNumber, &serialNumber, sizeof(serialNumber)) ||
            !ReadChannelData(index, canlib::k_ItemDeviceDescription, description, k_DescriptionBytes) ||
            !ReadChannelData(index, canlib::k_ItemChannelOnCard, &channelOnCard, sizeof(channelOnCard))) {
            continue;
        }
        const auto serial = static_cast<int64_t>(serialNumber);
        auto existing = std::find_if(records.begin(), records.end(),
                                     [serial](const auto& record) { return record->m_deviceKey == serial; });
        CKvaserDeviceInfo* record = existing == records.end() ? nullptr : existing->get();
        if (record == nullptr) {
            auto created = std::make_unique<CKvaserDeviceInfo>();
            created->m_name = KvaserDeviceRecordName(description);
            created->m_deviceKey = serial;
            record = created.get();
            records.push_back(std::move(created));
        }
        record->m_channelNames.push_back("CAN" + std::to_string(static_cast<int32_t>(channelOnCard)));
        listed = true;
    }
    return listed;
}

bool CQorKvaserHndlBase::OpenInterface(const CKvaserDeviceInfo& record)
{
    m_selectedName = record.GetDeviceName();
    return !m_selectedName.empty();
}

void CQorKvaserHndlBase::ShareOpenStateOf(const CQorKvaserHndlBase& other)
{
    m_selectedName = other.m_selectedName;
    m_channel = other.m_channel;
}

bool CQorKvaserHndlBase::CloseInterface()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    m_selectedName.clear();
    m_channel = -1;
    return true;
}

bool CQorKvaserHndlBase::OpenPort(std::string portName)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    int count = 0;
    if (m_channel >= 0 || Entry<canlib::GetNumberOfChannelsFn>(canlib::GetNumberOfChannels)(&count) != canlib::k_Ok) {
        return false;
    }
    const size_t blank = m_selectedName.rfind(' ');
    uint32_t wantedCard = 0;
    uint32_t wantedChannel = 0;
    if (blank == std::string::npos || !ParseDecimal(std::string_view(m_selectedName).substr(blank + 1), wantedCard) ||
        portName.find("CAN") == std::string::npos || portName.size() < 3 ||
        !ParseDecimal(std::string_view(portName).substr(3), wantedChannel)) {
        return false;
    }
    uint32_t card = 0;
    bool firstListed = true;
    uint64_t previousSerial = 0;
    for (int index = 0; index < count; ++index) {
        uint32_t cardType = 0;
        uint64_t serial = 0;
        uint32_t channelOnCard = 0;
        if (!ReadChannelData(index, canlib::k_ItemCardType, &cardType, sizeof(cardType)) || cardType <= 1 ||
            !ReadChannelData(index, canlib::k_ItemCardSerialNumber, &serial, sizeof(serial)) ||
            !ReadChannelData(index, canlib::k_ItemChannelOnCard, &channelOnCard, sizeof(channelOnCard))) {
            continue;
        }
        if (!firstListed && serial != previousSerial) {
            ++card;
        }
        firstListed = false;
        previousSerial = serial;
        if (card == wantedCard && channelOnCard == wantedChannel) {
            // The walk index names the channel; card plus channel number would name another
            // one as soon as a card before it has several channels.
            const canlib::Handle channel =
                Entry<canlib::OpenChannelFn>(canlib::OpenChannel)(index, canlib::k_OpenExclusive);
            if (channel >= 0) {
                m_channel = channel;
            }
            break;
        }
    }
    return m_channel >= 0 && Entry<canlib::BusOnFn>(canlib::BusOn)(m_channel) == canlib::k_Ok;
}

bool CQorKvaserHndlBase::ClosePort()
{
    if (!CheckChannelOperation() || Entry<canlib::BusOffFn>(canlib::BusOff)(m_channel) != canlib::k_Ok ||
        Entry<canlib::CloseFn>(canlib::Close)(m_channel) != canlib::k_Ok) {
        return false;
    }
    m_channel = -1;
    return true;
}

bool CQorKvaserHndlBase::GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs)
{
    if (bitRate != nullptr) {
        *bitRate = m_bitRate;
    }
    if (timeoutMs != nullptr) {
        *timeoutMs = m_timeoutMs;
    }
    return true;
}

bool CQorKvaserHndlBase::SetPortSettings(uint32_t bitRate, uint32_t timeoutMs)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    const auto params = std::find_if(std::begin(k_BusParams), std::end(k_BusParams),
                                     [bitRate](const SBusParams& entry) { return entry.bitRate == bitRate; });
    if (params == std::end(k_BusParams)) {
        return false;
    }
    const canlib::Status status =
        params->code != 0
            ? Entry<canlib::SetBusParamsFn>(canlib::SetBusParams)(m_channel, params->code, 0, 0, 0, 0, 0)
            : Entry<canlib::SetBusParamsC200Fn>(canlib::SetBusParamsC200)(m_channel, params->btr0, params->btr1);
    if (status != canlib::k_Ok) {
        return false;
    }
    m_bitRate = bitRate;
    m_timeoutMs = timeoutMs;
    return true;
}

bool CQorKvaserHndlBase::RecoverBus()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    unsigned long flags = 0;
    if (Entry<canlib::ReadStatusFn>(canlib::ReadStatus)(m_channel, &flags) != canlib::k_Ok) {
        return false;
    }
    return (flags & canlib::k_StatusErrorFlags) == 0 ||
           (Entry<canlib::BusOffFn>(canlib::BusOff)(m_channel) == canlib::k_Ok &&
            Entry<canlib::BusOnFn>(canlib::BusOn)(m_channel) == canlib::k_Ok);
}

// Always inline into its entry points: a receive then runs one call less, without handing its
// nine arguments on once more.
template <class Outputs>
[[gnu::always_inline]] inline bool CQorKvaserHndlBase::ReadFrames(bool filtered, uint32_t wantedIdentifier,
                                                                  bool wantedRemote, uint32_t timeoutMs,
                                                                  const Outputs& outputs)
{
    SetLastError(k_HandleError_None);
    if (!CheckChannelOperation()) {
        return false;
    }
    if (!outputs.IsComplete()) {
        return true;
    }
    const auto readWait = Entry<canlib::ReadWaitFn>(canlib::ReadWait);
    CCanReadDeadline deadline(timeoutMs);
    // Slices of at most 100 ms, and never beyond the read's own time-out; the first one starts
    // with the whole time-out left, so only a read that waits again asks the clock.
    uint32_t slice = std::min(k_KvaserReadSliceMs, timeoutMs);
    for (;;) {
        // Each output as wide as the library writes it.
        long frameIdentifier = 0;
        uint8_t payload[k_CanMaxDataBytes] = {};
        unsigned int length = 0;
        unsigned int flags = 0;
        unsigned long time = 0;
        if (readWait(m_channel, &frameIdentifier, payload, &length, &flags, &time, slice) == canlib::k_Ok) {
            const bool frameRemote = (flags & canlib::k_MessageRemote) != 0;
            const uint32_t id = FrameIdentifierOf(frameIdentifier);
            if (!filtered || (frameRemote == wantedRemote && id == wantedIdentifier)) {
                outputs.Take(id, frameRemote, DataLengthCodeOf(length), payload, length);
                return true;
            }
        }
        // Nothing left of the time-out once no whole or part millisecond is.
        slice = std::min(k_KvaserReadSliceMs, deadline.RemainingMs());
        if (slice == 0) {
            return false;
        }
    }
}

bool CQorKvaserHndlBase::ReadFilteredFrame(uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                                           uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                                           std::vector<uint8_t>* data, uint32_t* dataLength)
{
    return ReadFrames(true, wantedIdentifier, wantedRemote, timeoutMs,
                      SCanReadOutputs{identifier, remote, dataLengthCode, data, dataLength});
}

bool CQorKvaserHndlBase::ReadFrame(uint32_t timeoutMs, uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                                   std::vector<uint8_t>* data, uint32_t* dataLength)
{
    return ReadFrames(false, 0, false, timeoutMs, SCanReadOutputs{identifier, remote, dataLengthCode, data, dataLength});
}

bool CQorKvaserHndlBase::ReadFilteredFrameInto(uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                                               uint32_t& identifier, bool& remote, uint8_t& dataLengthCode,
                                               std::span<uint8_t, k_CanMaxDataBytes> data, uint32_t& dataLength)
{
    return ReadFrames(true, wantedIdentifier, wantedRemote, timeoutMs,
                      SBlockReadOutputs{identifier, remote, dataLengthCode, data, dataLength});
}

bool CQorKvaserHndlBase::ReadFrameInto(uint32_t timeoutMs, uint32_t& identifier, bool& remote,
                                       uint8_t& dataLengthCode, std::span<uint8_t, k_CanMaxDataBytes> data,
                                       uint32_t& dataLength)
{
    return ReadFrames(false, 0, false, timeoutMs, SBlockReadOutputs{identifier, remote, dataLengthCode, data, dataLength});
}

bool CQorKvaserHndlBase::WriteFrame(uint32_t identifier, bool remote, uint8_t dataLengthCode, const uint8_t* data,
                                    uint32_t dataLength)
{
    SetLastError(k_HandleError_None);
    if (!CheckChannelOperation()) {
        return false;
    }
    if (data == nullptr) {
        return true;
    }
    // The library reads as many bytes as the code says (up to 8): it gets a full frame's
    // buffer, so that a code larger than the caller's data never reads past them.
    uint8_t payload[k_CanMaxDataBytes] = {};
    if (!remote) {
        std::memcpy(payload, data, CanBytesToSend(dataLengthCode, dataLength));
    }
    const unsigned int flags =
        remote ? (canlib::k_MessageRemote | canlib::k_MessageStandard) : canlib::k_MessageStandard;
    return Entry<canlib::WriteWaitFn>(canlib::WriteWait)(m_channel, static_cast<long>(identifier), payload,
                                                         dataLengthCode, flags, m_timeoutMs) == canlib::k_Ok;
}

}  // namespace arvo
