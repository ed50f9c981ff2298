// src/drivers/QorVciHndl.cpp
#include "drivers/QorVciHndl.h"

#include "drivers/deviceinfo/IxxatDeviceInfo.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace arvo {

namespace {

constexpr uint16_t k_ReceiveFifoSize = 1024;
constexpr uint16_t k_TransmitFifoSize = 128;
constexpr uint32_t k_VciReadSliceMs = 100;
constexpr int k_DrainCalls = 20;

struct SBusTiming {
    uint32_t bitRate;
    uint8_t btr0;
    uint8_t btr1;
    bool slow;  // known to the full table only
};

constexpr SBusTiming k_BusTimings[] = {
    {10000, 0x31, 0x1C, true},   {20000, 0x18, 0x1C, false},  {50000, 0x09, 0x1C, false},
    {100000, 0x04, 0x1C, true},  {125000, 0x03, 0x1C, false}, {250000, 0x01, 0x1C, false},
    {500000, 0x00, 0x1C, false}, {800000, 0x00, 0x16, false}, {1000000, 0x00, 0x14, false},
};

uint64_t ObjectIdOf(const uint8_t* deviceInfo)
{
    uint64_t id = 0;
    std::memcpy(&id, deviceInfo + vci::k_DeviceInfoObjectId, sizeof id);
    return id;
}

std::string DescriptionOf(const uint8_t* deviceInfo)
{
    const char* text = reinterpret_cast<const char*>(deviceInfo + vci::k_DeviceInfoDescription);
    return std::string(text, ::strnlen(text, vci::k_DeviceInfoDescriptionSize));
}

}  // namespace

bool IxxatBusTiming(uint32_t bitRate, bool withSlowRates, uint8_t& btr0, uint8_t& btr1)
{
    for (const SBusTiming& timing : k_BusTimings) {
        if (timing.bitRate == bitRate && (withSlowRates || !timing.slow)) {
            btr0 = timing.btr0;
            btr1 = timing.btr1;
            return true;
        }
    }
    return false;
}

bool IxxatBusNumberOf(const std::string& portName, uint32_t& number)
{
    const std::string digits = portName.starts_with("CAN") ? portName.substr(3) : portName;
    if (digits.empty() || digits.size() > 3 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    number = static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 10));
    return true;
}

template <class Record>
CQorVciNplHndl<Record>::~CQorVciNplHndl()
{
    (void)m_library.Release();
}

CQorVci4Hndl::~CQorVci4Hndl() = default;
CQorVci3Hndl::~CQorVci3Hndl() = default;

template <class Record>
bool CQorVciNplHndl<Record>::LoadDriverLibrary()
{
    return m_library.Load("vcinpl.dll", vci::k_EntryNames);
}

template <class Record>
bool CQorVciNplHndl<Record>::IsOwnVersion(const uint8_t* deviceInfo)
{
    uint16_t major = 0;
    std::memcpy(&major, deviceInfo + vci::k_DeviceInfoDriverMajor, sizeof major);
    if constexpr (std::is_same_v<Record, CVci4DeviceInfo>) {
        return (major & 0xFF) == 4;
    } else {
        return major != 4;
    }
}

template <class Record>
void CQorVciNplHndl<Record>::ShareOpenStateOf(const CQorVciNplHndl& other)
{
    m_device = other.m_device;
    m_channel = other.m_channel;
    m_control = other.m_control;
}

template <class Record>
bool CQorVciNplHndl<Record>::ListDevices(DeviceInfoList<CIxxatDeviceInfo>& records)
{
    vci::Handle enumerator = 0;
    if (Entry<vci::EnumDeviceOpenFn>(vci::EnumDeviceOpen)(&enumerator) != vci::k_Ok) {
        return true;
    }
    const auto next = Entry<vci::EnumDeviceNextFn>(vci::EnumDeviceNext);
    VciDeviceInformation info{};
    uint16_t listed = 0;
    while (next(enumerator, info.data()) == vci::k_Ok) {
        if (!IsOwnVersion(info.data())) {
            continue;
        }
        auto record = std::make_unique<Record>();
        (void)record->SetName("IXXAT_" + DescriptionOf(info.data()));
        record->m_deviceIndex = listed++;
        record->m_deviceInformation = info;
        records.push_back(std::move(record));
    }
    return Entry<vci::EnumDeviceCloseFn>(vci::EnumDeviceClose)(enumerator) == vci::k_Ok;
}

template <class Record>
bool CQorVciNplHndl<Record>::AddChannelNames(Record& record)
{
    vci::Handle device = 0;
    const uint64_t objectId = ObjectIdOf(record.m_deviceInformation.data());
    if (Entry<vci::DeviceOpenFn>(vci::DeviceOpen)(&objectId, &device) != vci::k_Ok) {
        return false;
    }
    bool added = false;
    vci::SDeviceCaps caps{};
    if (Entry<vci::DeviceGetCapsFn>(vci::DeviceGetCaps)(device, &caps) == vci::k_Ok) {
        for (uint32_t bus = 0; bus < caps.busControllerCount; ++bus) {
            vci::Handle channel = 0;
            if (Entry<vci::ChannelOpenFn>(vci::ChannelOpen)(device, bus, 0, &channel) == vci::k_Ok) {
                record.ChannelNames().push_back("CAN" + std::to_string(bus));
                added = true;
                (void)Entry<vci::ChannelCloseFn>(vci::ChannelClose)(channel);
            }
        }
    }
    (void)Entry<vci::DeviceCloseFn>(vci::DeviceClose)(device);
    return added;
}

template <class Record>
bool CQorVciNplHndl<Record>::GetDeviceInfos(DeviceInfoList<CIxxatDeviceInfo>& records)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    const bool listed = ListDevices(records);
    bool named = false;
    for (const std::unique_ptr<CIxxatDeviceInfo>& held : records) {
        if (auto* record = dynamic_cast<Record*>(held.get()); record != nullptr && AddChannelNames(*record)) {
            named = true;
        }
    }
    return listed && named;
}

template <class Record>
bool CQorVciNplHndl<Record>::OpenInterface(const Record& record)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    if (m_device != 0) {
        return true;
    }
    const std::string description = DescriptionOf(record.m_deviceInformation.data());
    vci::Handle enumerator = 0;
    if (Entry<vci::EnumDeviceOpenFn>(vci::EnumDeviceOpen)(&enumerator) != vci::k_Ok) {
        return false;
    }
    const auto next = Entry<vci::EnumDeviceNextFn>(vci::EnumDeviceNext);
    VciDeviceInformation info{};
    uint16_t position = 0;
    bool found = false;
    // Positions count the devices of this driver version alone, as the listing numbered them.
    while (!found && next(enumerator, info.data()) == vci::k_Ok) {
        if (!IsOwnVersion(info.data())) {
            continue;
        }
        found = DescriptionOf(info.data()) == description && position == record.m_deviceIndex;
        ++position;
    }
    (void)Entry<vci::EnumDeviceCloseFn>(vci::EnumDeviceClose)(enumerator);
    if (!found) {
        return false;
    }
    const uint64_t objectId = ObjectIdOf(info.data());
    return Entry<vci::DeviceOpenFn>(vci::DeviceOpen)(&objectId, &m_device) == vci::k_Ok;
}

template <class Record>
bool CQorVciNplHndl<Record>::CloseInterface()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    if (m_device == 0 || Entry<vci::DeviceCloseFn>(vci::DeviceClose)(m_device) != vci::k_Ok) {
        return false;
    }
    m_device = 0;
    return true;
}

template <class Record>
void CQorVciNplHndl<Record>::ClosePortObjects()
{
    if (m_control != 0) {
        (void)Entry<vci::ControlCloseFn>(vci::ControlClose)(m_control);
        m_control = 0;
    }
    if (m_channel != 0) {
        (void)Entry<vci::ChannelCloseFn>(vci::ChannelClose)(m_channel);
        m_channel = 0;
    }
}

template <class Record>
bool CQorVciNplHndl<Record>::StartController(uint32_t bitRate)
{
    uint8_t btr0 = 0;
    uint8_t btr1 = 0;
    if (!IxxatBusTiming(bitRate, true, btr0, btr1) ||
        Entry<vci::ControlInitializeFn>(vci::ControlInitialize)(m_control, vci::k_ModeStandardFrames, btr0, btr1) !=
            vci::k_Ok) {
        return false;
    }
    if constexpr (std::is_same_v<Record, CVci3DeviceInfo>) {
        // Accept every standard identifier.
        if (Entry<vci::ControlSetAccFilterFn>(vci::ControlSetAccFilter)(m_control, 0, 0, 0) != vci::k_Ok) {
            return false;
        }
    }
    return Entry<vci::ControlStartFn>(vci::ControlStart)(m_control, 1) == vci::k_Ok;
}

template <class Record>
bool CQorVciNplHndl<Record>::OpenPort(std::string portName)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    uint32_t bus = 0;
    if (!IxxatBusNumberOf(portName, bus) ||
        Entry<vci::ChannelOpenFn>(vci::ChannelOpen)(m_device, bus, 0, &m_channel) != vci::k_Ok) {
        m_channel = 0;
        return false;
    }
    if (Entry<vci::ChannelInitializeFn>(vci::ChannelInitialize)(m_channel, k_ReceiveFifoSize, 1, k_TransmitFifoSize,
                                                                1) != vci::k_Ok ||
        Entry<vci::ChannelActivateFn>(vci::ChannelActivate)(m_channel, 1) != vci::k_Ok ||
        Entry<vci::ControlOpenFn>(vci::ControlOpen)(m_device, bus, &m_control) != vci::k_Ok) {
        m_control = 0;
        ClosePortObjects();
        return false;
    }
    if (!StartController(m_bitRate)) {
        ClosePortObjects();
        return false;
    }
    return true;
}

template <class Record>
bool CQorVciNplHndl<Record>::ClosePort()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    if (m_channel == 0 || m_control == 0) {
        return false;
    }
    const bool channelClosed = Entry<vci::ChannelCloseFn>(vci::ChannelClose)(m_channel) == vci::k_Ok;
    const bool controlClosed = Entry<vci::ControlCloseFn>(vci::ControlClose)(m_control) == vci::k_Ok;
    if (!channelClosed || !controlClosed) {
        return false;
    }
    m_channel = 0;
    m_control = 0;
    return true;
}

template <class Record>
bool CQorVciNplHndl<Record>::RestartAfterLineErrors(bool& restarted)
{
    restarted = false;
    vci::SControlStatus status{};
    if (m_control == 0 ||
        (Entry<vci::ControlGetStatusFn>(vci::ControlGetStatus)(m_control, &status) & 0x80000000u) != 0) {
        return false;
    }
    if ((status.lineStatus & (vci::k_LineDataOverrun | vci::k_LineErrorLimit | vci::k_LineBusOff)) == 0) {
        return true;
    }
    const auto start = Entry<vci::ControlStartFn>(vci::ControlStart);
    restarted = start(m_control, 0) == vci::k_Ok && start(m_control, 1) == vci::k_Ok;
    return restarted;
}

template <class Record>
bool CQorVciNplHndl<Record>::ResetPort()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    bool restarted = false;
    (void)RestartAfterLineErrors(restarted);
    const auto peek = Entry<vci::ChannelPeekMessageFn>(vci::ChannelPeekMessage);
    for (int call = 0; call < k_DrainCalls; ++call) {
        const vci::Result result = peek(m_channel, nullptr);
        if (result == vci::k_RxQueueEmpty) {
            return true;
        }
        if (result != vci::k_Ok) {
            return false;
        }
    }
    return true;
}

template <class Record>
bool CQorVciNplHndl<Record>::RecoverBus()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    bool restarted = false;
    return RestartAfterLineErrors(restarted);
}

template <class Record>
bool CQorVciNplHndl<Record>::PurgeReceiveQueue()
{
    if (!IsLoaded()) {
        return false;
    }
    const auto peek = Entry<vci::ChannelPeekMessageFn>(vci::ChannelPeekMessage);
    vci::SMessage message{};
    for (int call = 0; call < k_DrainCalls && peek(m_channel, &message) == vci::k_Ok; ++call) {
    }
    return true;
}

template <class Record>
bool CQorVciNplHndl<Record>::GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs)
{
    if (bitRate != nullptr) {
        *bitRate = m_bitRate;
    }
    if (timeoutMs != nullptr) {
        *timeoutMs = m_timeoutMs;
    }
    return true;
}

template <class Record>
bool CQorVciNplHndl<Record>::SetPortSettings(uint32_t bitRate, uint32_t timeoutMs)
{
    m_bitRate = bitRate;
    m_timeoutMs = timeoutMs;
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    // A port that is not open keeps the values for its next open.
    return m_control != 0 && Entry<vci::ControlResetFn>(vci::ControlReset)(m_control) == vci::k_Ok &&
           StartController(bitRate);
}

template <class Record>
bool CQorVciNplHndl<Record>::WriteFrame(uint32_t identifier, bool remote, uint8_t dataLengthCode, const uint8_t* data,
                                        uint32_t dataLength)
{
    if (!IsLoaded()) {
        return false;
    }
    // A remote request asks for its length and carries no data; a frame without data is still sent.
    const uint32_t count = remote ? (dataLengthCode < k_CanMaxDataBytes ? dataLengthCode : k_CanMaxDataBytes)
                                  : (data == nullptr ? 0 : CanBytesToSend(dataLengthCode, dataLength));
    vci::SMessage message{};
    message.identifier = identifier;
    message.information = (count << vci::k_InfoDataLengthShift) | (remote ? vci::k_InfoRemote : 0);
    if (!remote && count != 0) {
        std::memcpy(message.data, data, count);
    }
    const vci::Result result =
        Entry<vci::ChannelSendMessageFn>(vci::ChannelSendMessage)(m_channel, m_timeoutMs, &message);
    if (result == vci::k_Ok) {
        return true;
    }
    SetLastError(result == vci::k_Timeout ? k_HandleError_SendTimeout : k_HandleError_SendFailed);
    return false;
}

template <class Record>
bool CQorVciNplHndl<Record>::ReadMessages(bool filtered, uint32_t wantedIdentifier, bool wantedRemote,
                                          uint32_t timeoutMs, const SCanReadOutputs& outputs)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    if (m_device == 0 && m_channel == 0 && m_control == 0) {
        return false;
    }
    if (!outputs.IsComplete()) {
        return true;
    }
    if (timeoutMs == 0) {
        return false;
    }
    const auto read = Entry<vci::ChannelReadMessageFn>(vci::ChannelReadMessage);
    CCanReadDeadline deadline(timeoutMs);
    while (!deadline.HasPassed()) {
        // Wait in slices, never past the caller's time-out.
        const uint32_t slice = deadline.RemainingMs() < k_VciReadSliceMs ? deadline.RemainingMs() : k_VciReadSliceMs;
        vci::SMessage message{};
        if (read(m_channel, slice, &message) != vci::k_Ok) {
            continue;
        }
        const uint32_t identifier = message.identifier & 0x7FF;
        const bool remote = (message.information & vci::k_InfoRemote) != 0;
        const auto code =
            static_cast<uint8_t>((message.information >> vci::k_InfoDataLengthShift) & vci::k_InfoDataLengthMask);
        if (!filtered) {
            outputs.Take(identifier, remote, code, message.data, code);
            return true;
        }
        if (remote == wantedRemote && identifier == wantedIdentifier) {
            outputs.Take(identifier, remote, code, message.data, remote ? 0 : code);
            return true;
        }
    }
    return false;
}

template <class Record>
bool CQorVciNplHndl<Record>::ReadFrame(uint32_t timeoutMs, uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                                       std::vector<uint8_t>* data, uint32_t* dataLength)
{
    return ReadMessages(false, 0, false, timeoutMs, {identifier, remote, dataLengthCode, data, dataLength});
}

template <class Record>
bool CQorVciNplHndl<Record>::ReadFilteredFrame(uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                                               uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                                               std::vector<uint8_t>* data, uint32_t* dataLength)
{
    return ReadMessages(true, wantedIdentifier, wantedRemote, timeoutMs,
                        {identifier, remote, dataLengthCode, data, dataLength});
}

template class CQorVciNplHndl<CVci4DeviceInfo>;
template class CQorVciNplHndl<CVci3DeviceInfo>;

}  // namespace arvo
