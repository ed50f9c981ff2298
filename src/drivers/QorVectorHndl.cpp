// src/drivers/QorVectorHndl.cpp
#include "drivers/QorVectorHndl.h"

#include "drivers/deviceinfo/VectorDeviceInfo.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace arvo {

namespace {

constexpr uint8_t k_HardwareTypeVirtual = 1;  // listed by the driver, no hardware behind it
constexpr uint8_t k_FirstTypeWithoutChipState = 55;
constexpr uint8_t k_LastTypeWithoutChipState = 63;
constexpr uint32_t k_ReceiveQueueSize = 256;
constexpr uint32_t k_ChipStateWaitMs = 100;
constexpr const char* k_ApplicationName = "Dravo device 64-Bit";

std::string TextOf(const char (&field)[32])
{
    return std::string(field, ::strnlen(field, sizeof(field)));
}

}  // namespace

CQorVectorHndlBase::~CQorVectorHndlBase()
{
    (void)m_library.Release();
}

CQorVectorHndl::~CQorVectorHndl() = default;

bool CQorVectorHndlBase::LoadDriverLibrary()
{
    return m_library.Load("vxlapi64.dll", xl::k_EntryNames);
}

bool CQorVectorHndlBase::ReadDriverConfig(xl::SDriverConfig& config) const
{
    return Entry<xl::OpenDriverFn>(xl::OpenDriver)() == xl::k_Success &&
           Entry<xl::GetDriverConfigFn>(xl::GetDriverConfig)(&config) == xl::k_Success;
}

bool CQorVectorHndlBase::GetDeviceInfos(DeviceInfoList<CVectorDeviceInfo>& records)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    auto config = std::make_unique<xl::SDriverConfig>();
    if (!ReadDriverConfig(*config)) {
        return false;
    }
    const unsigned count = std::min<unsigned>(config->channelCount & 0xFFFF, xl::k_MaxChannels);
    for (unsigned i = 0; i < count; ++i) {
        const xl::SChannelConfig& channel = config->channel[i];
        const std::string transceiver = TextOf(channel.transceiverName);
        if (channel.hardwareType == k_HardwareTypeVirtual || transceiver.empty()) {
            continue;
        }
        auto record = std::make_unique<CVectorDeviceInfo>();
        record->m_channelName = TextOf(channel.name);
        record->m_name = "Vector_" + record->m_channelName;
        record->m_channelNames.push_back("CAN" + std::to_string(channel.hardwareIndex));
        records.push_back(std::move(record));
    }
    (void)Entry<xl::CloseDriverFn>(xl::CloseDriver)();
    return true;
}

bool CQorVectorHndlBase::OpenInterface(const CVectorDeviceInfo& record)
{
    m_selectedName = record.m_channelName;
    return !m_selectedName.empty();
}

void CQorVectorHndlBase::ShareOpenStateOf(const CQorVectorHndlBase& other)
{
    m_selectedName = other.m_selectedName;
    m_port = other.m_port;
    m_accessMask = other.m_accessMask;
    m_permissionMask = other.m_permissionMask;
}

bool CQorVectorHndlBase::CloseInterface()
{
    m_selectedName.clear();
    return true;
}

bool CQorVectorHndlBase::OpenPort(std::string /*portName*/)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    auto config = std::make_unique<xl::SDriverConfig>();
    if (!ReadDriverConfig(*config)) {
        return false;
    }
    const unsigned count = std::min<unsigned>(config->channelCount & 0xFFFF, xl::k_MaxChannels);
    const xl::SChannelConfig* found = nullptr;
    for (unsigned i = 0; i < count && found == nullptr; ++i) {
        if (TextOf(config->channel[i].name) == m_selectedName) {
            found = &config->channel[i];
        }
    }
    if (found == nullptr) {
        return false;
    }
    m_bitRate = found->bitRate;
    if (found->hardwareType >= k_FirstTypeWithoutChipState && found->hardwareType <= k_LastTypeWithoutChipState) {
        m_recoverChipState = false;
    }
    const xl::AccessMask mask = Entry<xl::GetChannelMaskFn>(xl::GetChannelMask)(
        found->hardwareType, found->hardwareIndex, found->hardwareChannel);
    m_accessMask = mask;
    m_permissionMask = mask;
    return Entry<xl::OpenPortFn>(xl::OpenPort)(&m_port, k_ApplicationName, m_accessMask, &m_permissionMask,
                                               k_ReceiveQueueSize, xl::k_InterfaceVersion,
                                               xl::k_BusTypeCan) == xl::k_Success &&
           Entry<xl::ActivateChannelFn>(xl::ActivateChannel)(m_port, m_accessMask, xl::k_BusTypeCan, 0) ==
               xl::k_Success;
}

bool CQorVectorHndlBase::ClosePort()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    if (m_port < 0) {
        return false;
    }
    // Every step runs even after one failed: stopping early would keep the port and the
    // driver reference of this handle forever.
    const bool deactivated =
        Entry<xl::DeactivateChannelFn>(xl::DeactivateChannel)(m_port, m_accessMask) == xl::k_Success;
    const bool closed = Entry<xl::ClosePortFn>(xl::ClosePort)(m_port) == xl::k_Success;
    const bool released = Entry<xl::CloseDriverFn>(xl::CloseDriver)() == xl::k_Success;
    m_port = -1;
    return deactivated && closed && released;
}

bool CQorVectorHndlBase::GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs)
{
    if (bitRate != nullptr) {
        *bitRate = m_bitRate;
    }
    if (timeoutMs != nullptr) {
        *timeoutMs = m_timeoutMs;
    }
    return true;
}

bool CQorVectorHndlBase::SetPortSettings(uint32_t bitRate, uint32_t timeoutMs)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    m_bitRate = bitRate;
    m_timeoutMs = timeoutMs;
    if (std::find(std::begin(k_BitRates), std::end(k_BitRates), bitRate) == std::end(k_BitRates)) {
        return false;
    }
    return Entry<xl::DeactivateChannelFn>(xl::DeactivateChannel)(m_port, m_accessMask) == xl::k_Success &&
           Entry<xl::SetChannelBitrateFn>(xl::CanSetChannelBitrate)(m_port, m_permissionMask, bitRate) ==
               xl::k_Success &&
           Entry<xl::ActivateChannelFn>(xl::ActivateChannel)(m_port, m_accessMask, xl::k_BusTypeCan, 0) ==
               xl::k_Success;
}

CQorVectorHndlBase::EChipState CQorVectorHndlBase::CheckChipState()
{
    if (Entry<xl::RequestChipStateFn>(xl::CanRequestChipState)(m_port, m_accessMask) != xl::k_Success) {
        return EChipState::Failed;
    }
    const auto receive = Entry<xl::ReceiveFn>(xl::Receive);
    CCanReadDeadline deadline(k_ChipStateWaitMs);
    do {
        uint32_t count = 1;
        xl::SEvent event{};
        if (receive(m_port, &count, &event) != xl::k_Success || count == 0 || event.tag != xl::k_TagChipState) {
            continue;
        }
        const uint8_t busStatus = static_cast<uint8_t>(event.identifier & 0xFF);
        if (busStatus != xl::k_ChipStateBusOff && busStatus != xl::k_ChipStateErrorPassive) {
            return EChipState::Healthy;
        }
        const bool restarted =
            Entry<xl::DeactivateChannelFn>(xl::DeactivateChannel)(m_port, m_accessMask) == xl::k_Success &&
            Entry<xl::ActivateChannelFn>(xl::ActivateChannel)(m_port, m_accessMask, xl::k_BusTypeCan, 0) ==
                xl::k_Success;
        return restarted ? EChipState::Recovered : EChipState::Failed;
    } while (!deadline.HasPassed());
    return EChipState::Failed;
}

bool CQorVectorHndlBase::RecoverBus()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    return CheckChipState() != EChipState::Failed;
}

bool CQorVectorHndlBase::ResetPort()
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    if (m_port < 0) {
        SetLastError(k_HandleError_PortNotOpen);
        return false;
    }
    if (m_recoverChipState) {
        (void)CheckChipState();
    }
    if (Entry<xl::FlushReceiveQueueFn>(xl::FlushReceiveQueue)(m_port) != xl::k_Success) {
        SetLastError(k_HandleError_BusResetFailed);
        return false;
    }
    return true;
}

bool CQorVectorHndlBase::ReadFrames(bool filtered, uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                                    const SCanReadOutputs& outputs)
{
    const auto receive = Entry<xl::ReceiveFn>(xl::Receive);
    CCanReadDeadline deadline(timeoutMs);
    for (;;) {
        uint32_t count = 1;
        xl::SEvent event{};
        if (receive(m_port, &count, &event) == xl::k_Success && count == 1 && event.tag == xl::k_TagReceiveMessage) {
            // The remote flag is a bit of the message flags; callers get it as a plain flag.
            const bool remote = (event.messageFlags & xl::k_MessageFlagRemote) != 0;
            const uint32_t identifier = event.identifier & 0x7FF;
            if (!filtered || (remote == wantedRemote && identifier == wantedIdentifier)) {
                const uint8_t code = static_cast<uint8_t>(event.dataLengthCode & 0xFF);
                outputs.Take(identifier, remote, code, event.data, remote ? 0 : code);
                return true;
            }
        }
        if (deadline.HasPassed()) {
            return false;
        }
    }
}

bool CQorVectorHndlBase::ReadFilteredFrame(uint32_t wantedIdentifier, bool wantedRemote, uint32_t timeoutMs,
                                           uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                                           std::vector<uint8_t>* data, uint32_t* dataLength)
{
    if (!IsLoaded() || m_port < 0) {
        return false;
    }
    const SCanReadOutputs outputs{identifier, remote, dataLengthCode, data, dataLength};
    return !outputs.IsComplete() || ReadFrames(true, wantedIdentifier, wantedRemote, timeoutMs, outputs);
}

bool CQorVectorHndlBase::ReadFrame(uint32_t timeoutMs, uint32_t* identifier, bool* remote, uint8_t* dataLengthCode,
                                   std::vector<uint8_t>* data, uint32_t* dataLength)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    if (m_port < 0) {
        SetLastError(k_HandleError_PortNotOpen);
        return false;
    }
    const SCanReadOutputs outputs{identifier, remote, dataLengthCode, data, dataLength};
    return !outputs.IsComplete() || ReadFrames(false, 0, false, timeoutMs, outputs);
}

bool CQorVectorHndlBase::WriteFrame(uint32_t identifier, bool remote, uint8_t dataLengthCode, const uint8_t* data,
                                    uint32_t dataLength)
{
    if (!IsLoaded()) {
        SetLastError(k_HandleError_LibraryNotLoaded);
        return false;
    }
    if (m_port < 0) {
        SetLastError(k_HandleError_PortNotOpen);
        return false;
    }
    if (data == nullptr) {
        return true;
    }
    xl::SEvent event{};
    event.tag = xl::k_TagTransmitMessage;
    event.identifier = identifier;
    event.dataLengthCode = dataLengthCode;
    if (remote) {
        event.messageFlags = xl::k_MessageFlagRemote;
    } else {
        std::memcpy(event.data, data, CanBytesToSend(dataLengthCode, dataLength));
    }
    uint32_t count = 1;
    return Entry<xl::TransmitFn>(xl::CanTransmit)(m_port, m_accessMask, &count, &event) == xl::k_Success;
}

}  // namespace arvo
