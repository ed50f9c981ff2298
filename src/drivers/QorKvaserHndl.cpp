// src/drivers/QorKvaserHndl.cpp
#include "drivers/QorKvaserHndl.h"

#include "constants/DriverNames.h"
#include "drivers/deviceinfo/KvaserDeviceInfo.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace arvo {

namespace {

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

}  // namespace arvo
