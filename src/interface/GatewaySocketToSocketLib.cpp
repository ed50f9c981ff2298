// src/interface/GatewaySocketToSocketLib.cpp
#include "interface/GatewaySocketToSocketLib.h"

#include "catalogue/Command_I_Socket.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/InterfaceCommandIds.h"
#include "core/Layer.h"
#include "interface/DeviceInfoHandling.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

namespace arvo {

namespace {

constexpr const char* k_SocketToSocketLibClassName = "CGatewaySocketToSocketLib";
constexpr uint32_t k_SocketToSocketLibDefaultTimeoutMs = 100;
constexpr uint32_t k_HeaderSize = 2;
constexpr uint16_t k_LengthMask = 0x7FF;
constexpr uint16_t k_FrameTypeEtherCat = 0x1000;  // type 1 in the top four bits

// The largest datagram, header and frame, kept on the stack of each run rather than in a member:
// 1472 bytes are cheap there, no frame allocates (not even the first; the EtherCAT gateway polls
// with dozens of reads per frame it sends), and no buffer outlives its run to need the gateway
// lock or to keep an earlier frame's bytes.
using Datagram = std::array<uint8_t, k_HeaderSize + CGatewaySocketToSocketLib::k_MaxFrameLength>;

bool EqualNoCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

uint32_t GetUInt32Parameter(const CCommandRoot& command, int32_t index)
{
    uint32_t value = 0;
    (void)command.GetParameterData(index, &value, sizeof value);
    return value;
}

}  // namespace

CGatewaySocketToSocketLib::CGatewaySocketToSocketLib()
{
    SetBaudrateSelection({});
    InitPortSettings(0, k_SocketToSocketLibDefaultTimeoutMs);
    CGatewaySocketToSocketLib::InitErrorHandling();
}

CGatewaySocketToSocketLib::~CGatewaySocketToSocketLib() = default;

std::unique_ptr<CGatewayIToDrv> CGatewaySocketToSocketLib::CloneDriverGateway() const
{
    auto clone = std::make_unique<CGatewaySocketToSocketLib>();
    clone->CopyFrom(*this);
    return clone;
}

bool CGatewaySocketToSocketLib::InitErrorHandling()
{
    return GetErrorHandling() != nullptr && InitErrorProducer(k_Layer_Interface, "GatewaySocketToSocketLib");
}

bool CGatewaySocketToSocketLib::SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler)
{
    m_handler = dynamic_cast<CNetworkAdapterInfoHandling*>(handler);
    return true;
}

// ---- commands ----

bool CGatewaySocketToSocketLib::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                               uint64_t /*lowerHandle*/, uint64_t /*transactionHandle*/)
{
    return ProcessTracedCommand(command, lowerManager, k_SocketToSocketLibClassName, [this](CCommandRoot& traced) {
        switch (traced.GetCommandId()) {
        case k_Interface_SocketWriteFrame:
            return RunWriteFrame(traced);
        case k_Interface_SocketReadFrame:
            return RunReadFrame(traced);
        default:
            return false;
        }
    });
}

bool CGatewaySocketToSocketLib::RunWriteFrame(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    CErrorInfo errorInfo;
    const uint32_t length = GetUInt32Parameter(command, 0);
    uint32_t written = 0;
    bool ok = false;
    if (length == 0) {
        ReportError(&errorInfo, k_Error_EtherCatFrameEmpty);
    } else if (length > k_MaxFrameLength) {
        ReportError(&errorInfo, k_Error_EtherCatFrameTooLong);
    } else {
        Datagram datagram;
        const uint16_t header = static_cast<uint16_t>((length & k_LengthMask) | k_FrameTypeEtherCat);
        datagram[0] = static_cast<uint8_t>(header & 0xFF);
        datagram[1] = static_cast<uint8_t>(header >> 8);
        // A shorter "data" value (or none) is padded with zero bytes, a longer one cut to "length".
        const std::span<const uint8_t> data = command.GetParameterBytes(1);
        const size_t taken = std::min<size_t>(data.size(), length);
        uint8_t* const frame = datagram.data() + k_HeaderSize;
        std::copy_n(data.data(), taken, frame);
        std::fill(frame + taken, frame + length, uint8_t{0});
        uint32_t sent = 0;
        ok = m_handle.Write(datagram.data(), k_HeaderSize + length, &sent);
        if (ok) {
            written = sent >= k_HeaderSize ? sent - k_HeaderSize : 0;
        } else {
            ReportError(&errorInfo, k_Error_EtherCatWriteFrame);
        }
    }
    command.SetStatus(ok, &errorInfo);
    command.SetReturnParameterData(0, &written, sizeof written);
    return ok;
}

bool CGatewaySocketToSocketLib::RunReadFrame(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    CErrorInfo errorInfo;
    const uint32_t wanted = GetUInt32Parameter(command, 0);
    uint32_t lengthRead = 0;
    Datagram datagram;
    const uint8_t* frame = nullptr;  // in the datagram, handed back from there
    bool ok = false;
    if (wanted == 0) {
        ReportError(&errorInfo, k_Error_EtherCatFrameEmpty);
    } else {
        uint32_t received = 0;
        if (!m_handle.Read(datagram.data(), static_cast<uint32_t>(datagram.size()), &received)) {
            ReportError(&errorInfo, k_Error_EtherCatReadFrame);
        } else if (received >= k_HeaderSize) {
            // Nothing waiting, a runt or a header that does not fit fails without a code: the
            // sender polls again.
            const uint32_t frameLength = received - k_HeaderSize;
            const uint16_t header = static_cast<uint16_t>(datagram[0] | (datagram[1] << 8));
            if ((header & k_LengthMask) == frameLength && (header & 0xF000) == k_FrameTypeEtherCat) {
                lengthRead = std::min(wanted, frameLength);
                frame = datagram.data() + k_HeaderSize;
                ok = true;
            }
        }
    }
    command.SetStatus(ok, &errorInfo);
    command.SetReturnParameterData(0, &lengthRead, sizeof lengthRead);
    // A reused command keeps the heap room of its "data", so a frame no longer than an earlier
    // one allocates nothing.
    command.SetReturnParameterData(1, frame, lengthRead);
    return ok;
}

// ---- ports ----

bool CGatewaySocketToSocketLib::InitDeviceInfos()
{
    if (m_handler == nullptr) {
        return false;
    }
    CNetworkAdapterInfo record;
    // A host may open an adapter by name without listing the adapters first.
    if (!m_handler->FindAdapter(GetInterfaceName(), record)) {
        (void)m_handler->UpdateAdapters();
    }
    std::vector<std::string> names;
    (void)m_handler->GetAdapterPortNames(GetInterfaceName(), names);
    for (const std::string& name : names) {
        InsertPortName(name);
    }
    return !names.empty();
}

bool CGatewaySocketToSocketLib::OpenPort(const std::string& /*portName*/, CErrorInfo* /*errorInfo*/)
{
    return m_handle.OpenPort(GetInterfaceName());
}

bool CGatewaySocketToSocketLib::ClosePort(CErrorInfo* /*errorInfo*/)
{
    return m_handle.ClosePort();
}

bool CGatewaySocketToSocketLib::ResetPort(CErrorInfo* /*errorInfo*/)
{
    return m_handle.ResetPort();
}

bool CGatewaySocketToSocketLib::AcceptsPortName(const std::string& portName) const
{
    std::vector<std::string> names;
    (void)GetPortNames(&names, nullptr);
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return EqualNoCase(name, portName); });
}

bool CGatewaySocketToSocketLib::SetPortSettings(uint32_t /*baudrate*/, uint32_t timeoutMs, bool /*changeOnly*/,
                                                CErrorInfo* /*errorInfo*/)
{
    SetCurrentPortSettings(GetCurrentBaudrate(), timeoutMs);
    return true;
}

bool CGatewaySocketToSocketLib::GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* /*errorInfo*/)
{
    return GetCurrentPortSettings(baudrate, timeoutMs);
}

bool CGatewaySocketToSocketLib::RefreshInterfaceNames(std::vector<std::string>& interfaceNames)
{
    if (m_handler == nullptr || !m_handler->UpdateAdapters()) {
        return false;
    }
    return m_handler->GetPortNames(interfaceNames);
}

}  // namespace arvo
