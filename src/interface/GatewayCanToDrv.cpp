// src/interface/GatewayCanToDrv.cpp
#include "interface/GatewayCanToDrv.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"

#include <cctype>

namespace arvo {

namespace {

constexpr uint32_t k_TransmitCanFrame = 0x10001;
constexpr uint32_t k_ReceiveCanFrame = 0x10002;
constexpr uint32_t k_ReceiveCanFrameFiltered = 0x10003;
constexpr uint32_t k_TransmitCanFrameEx = 0x10004;
constexpr uint32_t k_ReceiveCanFrameEx = 0x10005;
constexpr uint32_t k_ReceiveCanFrameFilteredEx = 0x10006;

// Positions of the arguments and return values of the frame commands.
constexpr int32_t k_Identifier = 0;
constexpr int32_t k_Remote = 1;
constexpr int32_t k_DataLengthCode = 2;
constexpr int32_t k_Data = 3;

// What a successful frame command stores: an error info with nothing in it, made once.
constinit const CErrorInfo k_NoError;

// The remote flag of a frame command: the first byte of its Bool, read with the whole Bool, as a
// value of its own width is copied in one word.
bool RemoteArgument(const CCommandRoot& command)
{
    uint8_t remote[4] = {};
    (void)command.GetParameterData(k_Remote, remote, sizeof remote);
    return remote[0] != 0;
}

// Sets the first byte of a receive's remote flag, the rest of its Bool as it was, by the same
// one-word copies; a flag that reads so already (receive after receive of data frames) is left.
// Always inline into a receive's completion, which runs on every exchange.
[[gnu::always_inline]] inline void SetRemoteReturn(CCommandRoot& command, bool remote)
{
    uint8_t bytes[4] = {};
    (void)command.GetReturnParameterData(k_Remote, bytes, sizeof bytes);
    const uint8_t first = remote ? 1 : 0;
    if (bytes[0] != first) {
        bytes[0] = first;
        (void)command.SetReturnParameterData(k_Remote, bytes, sizeof bytes);
    }
}

bool EqualIgnoringCase(const std::string& left, const std::string& right)
{
    if (left.size() != right.size()) {
        return false;
    }
    for (size_t i = 0; i < left.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(left[i])) != std::tolower(static_cast<unsigned char>(right[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

CGatewayCanToDrv::CGatewayCanToDrv(const SCanGatewayTraits& traits) : m_traits(traits)
{
    SetBaudrateSelection({std::begin(k_BitRates), std::end(k_BitRates)});
    InitPortSettings(k_DefaultBitRate, k_DefaultTimeoutMs);
}

CGatewayCanToDrv::~CGatewayCanToDrv() = default;

void CGatewayCanToDrv::OfferDefaultsToHandle()
{
    (void)ChannelSetPortSettings(k_DefaultBitRate, k_DefaultTimeoutMs);
}

void CGatewayCanToDrv::ClearError(CErrorInfo* errorInfo)
{
    if (errorInfo != nullptr) {
        errorInfo->Reset();
    }
}

bool CGatewayCanToDrv::ChannelPurgeReceiveQueue()
{
    return true;
}

// ---- port operations ----

bool CGatewayCanToDrv::CloseInterface(CErrorInfo* errorInfo)
{
    ClearError(errorInfo);
    if (!ChannelCloseInterface()) {
        ReportError(errorInfo, k_Error_ClosingInterface);
        return false;
    }
    return true;
}

bool CGatewayCanToDrv::OpenPort(const std::string& portName, CErrorInfo* errorInfo)
{
    ClearError(errorInfo);
    if (!ChannelOpenPort(portName)) {
        ReportError(errorInfo, k_Error_OpeningPort);
        return false;
    }
    // A handle that takes settings only on an open channel refused the defaults offered at
    // construction; without them its channel would run with no bit rate and a zero timeout.
    uint32_t heldBitRate = 0;
    uint32_t heldTimeout = 0;
    if (!ChannelGetPortSettings(&heldBitRate, &heldTimeout) || heldBitRate == 0) {
        (void)ChannelSetPortSettings(GetCurrentBaudrate(), GetCurrentTimeout());
    }
    return true;
}

bool CGatewayCanToDrv::ClosePort(CErrorInfo* errorInfo)
{
    ClearError(errorInfo);
    if (!ChannelClosePort()) {
        ReportError(errorInfo, m_traits.closePortError);
        return false;
    }
    return true;
}

bool CGatewayCanToDrv::ResetPort(CErrorInfo* errorInfo)
{
    ClearError(errorInfo);
    if (!ChannelResetPort()) {
        ReportError(errorInfo, k_Error_ResettingPort);
        return false;
    }
    if (m_traits.purgesOnReset && !ChannelPurgeReceiveQueue()) {
        ReportError(errorInfo, k_Error_LibraryNotLoaded);
        return false;
    }
    return true;
}

bool CGatewayCanToDrv::SetPortSettings(uint32_t bitRate, uint32_t timeoutMs, bool /*changeOnly*/, CErrorInfo* errorInfo)
{
    ClearError(errorInfo);
    if (!ChannelSetPortSettings(bitRate, timeoutMs)) {
        ReportError(errorInfo, k_Error_ConfiguringPortSettings);
        return false;
    }
    return true;
}

bool CGatewayCanToDrv::GetPortSettings(uint32_t* bitRate, uint32_t* timeoutMs, CErrorInfo* errorInfo)
{
    ClearError(errorInfo);
    uint32_t heldBitRate = 0;
    uint32_t heldTimeout = 0;
    if (!ChannelGetPortSettings(&heldBitRate, &heldTimeout)) {
        ReportError(errorInfo, k_Error_GettingPortModeConfiguration);
        return false;
    }
    if (bitRate != nullptr) {
        *bitRate = heldBitRate;
    }
    if (timeoutMs != nullptr) {
        *timeoutMs = heldTimeout;
    }
    return true;
}

bool CGatewayCanToDrv::SetPortMode(uint16_t /*mode*/, CErrorInfo* errorInfo)
{
    ReportError(errorInfo, k_Error_Internal);
    return false;
}

bool CGatewayCanToDrv::GetPortMode(uint16_t* /*mode*/, CErrorInfo* errorInfo)
{
    ReportError(errorInfo, k_Error_Internal);
    return false;
}

bool CGatewayCanToDrv::AcceptsPortName(const std::string& portName) const
{
    return ListsPortNameIgnoringCase(portName.starts_with("CAN") ? portName : "CAN" + portName);
}

bool CGatewayCanToDrv::ListsPortNameIgnoringCase(const std::string& wanted) const
{
    std::vector<std::string> names;
    (void)GetPortNames(&names, nullptr);
    for (const std::string& name : names) {
        if (EqualIgnoringCase(name, wanted)) {
            return true;
        }
    }
    return false;
}

// ---- frame commands ----

// Always inline into ProcessCommand: every frame command of every exchange passes here.
[[gnu::always_inline]] inline bool CGatewayCanToDrv::RunCommand(CCommandRoot& command)
{
    const bool extended = m_traits.carriesExtendedFrames;
    switch (command.GetCommandId()) {
    case k_TransmitCanFrame:
        return RunTransmit(command, false);
    case k_ReceiveCanFrame:
        return RunReceive(command, false);
    case k_ReceiveCanFrameFiltered:
        return RunFilteredReceive(command, false);
    case k_TransmitCanFrameEx:
        return extended && RunTransmit(command, true);
    case k_ReceiveCanFrameEx:
        return extended && RunReceive(command, true);
    case k_ReceiveCanFrameFilteredEx:
        return extended && RunFilteredReceive(command, true);
    default:
        return false;
    }
}

bool CGatewayCanToDrv::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t /*lowerHandle*/,
                                      uint64_t /*transactionHandle*/)
{
    if (!IsGlobalLogClosed() || command == nullptr) [[unlikely]] {
        return ProcessCommandTraced(command, lowerManager);
    }
    // No entries to write: the frame command is the call's last step, a jump from a frame that
    // keeps nothing around it.
    return AcceptsLayers(command, lowerManager) && RunCommand(*command);
}

bool CGatewayCanToDrv::ProcessCommandTraced(CCommandRoot* command, const CLayerManagerBase* lowerManager)
{
    return ProcessTracedCommand(
        command, lowerManager, m_traits.traceName, [this](CCommandRoot& traced) { return RunCommand(traced); },
        m_traits.tracesBeforeLayerCheck);
}

uint32_t CGatewayCanToDrv::ReceiveTimeout(const CCommandRoot& command) const
{
    return command.GetTimeout() == k_Timeout_Default ? GetCurrentTimeout() : command.GetTimeout();
}

void CGatewayCanToDrv::SetFailedStatus(CCommandRoot& command, uint32_t failureCode) const
{
    CErrorInfo errorInfo;
    ReportError(&errorInfo, failureCode);
    command.SetStatus(false, &errorInfo);
}

// Always inline into the frame commands: a success stores the empty error info made once.
[[gnu::always_inline]] inline void CGatewayCanToDrv::SetFrameStatus(CCommandRoot& command, bool done,
                                                                    uint32_t failureCode) const
{
    if (done) {
        command.SetStatus(true, &k_NoError);
    } else {
        SetFailedStatus(command, failureCode);
    }
}

bool CGatewayCanToDrv::RunTransmit(CCommandRoot& command, bool extended)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const std::span<const uint8_t> data = command.GetParameterBytes(k_Data);
    uint32_t identifier = 0;
    uint8_t dataLengthCode = 0;
    // A value shorter than its variable is zero-filled, which is all that is wanted of it.
    (void)command.GetParameterData(k_Identifier, &identifier, sizeof identifier);
    (void)command.GetParameterData(k_DataLengthCode, &dataLengthCode, sizeof dataLengthCode);
    const bool sent = ChannelWriteFrame(extended, identifier, RemoteArgument(command), dataLengthCode,
                                        data.empty() ? nullptr : data.data(), static_cast<uint32_t>(data.size()));
    SetFrameStatus(command, sent, k_Error_CanTransmitFrame);
    return sent;
}


// Always inline into the two receives: the filtered one runs on every exchange.
[[gnu::always_inline]] inline void CGatewayCanToDrv::CompleteReceive(CCommandRoot& command, bool received,
                                                                     uint32_t identifier, bool remote,
                                                                     uint8_t dataLengthCode, const SFrameData& data)
{
    SetFrameStatus(command, received, k_Error_CanReceiveFrame);
    (void)command.SetReturnParameterData(k_Identifier, &identifier, sizeof identifier);
    SetRemoteReturn(command, remote);
    (void)command.SetReturnParameterData(k_DataLengthCode, &dataLengthCode, sizeof dataLengthCode);
    (void)command.SetReturnParameterData(k_Data, data.count == 0 ? nullptr : data.bytes.data(), data.count);
}

bool CGatewayCanToDrv::RunReceive(CCommandRoot& command, bool extended)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    uint32_t identifier = 0;
    bool remote = false;
    uint8_t dataLengthCode = 0;
    SFrameData data;
    const bool received = ChannelReadFrame(extended, ReceiveTimeout(command), &identifier, &remote, &dataLengthCode, data);
    CompleteReceive(command, received, identifier, remote, dataLengthCode, data);
    return received;
}

bool CGatewayCanToDrv::RunFilteredReceive(CCommandRoot& command, bool extended)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    uint32_t wantedIdentifier = 0;
    (void)command.GetParameterData(k_Identifier, &wantedIdentifier, sizeof wantedIdentifier);
    const bool wantedRemote = RemoteArgument(command);
    uint32_t identifier = 0;
    bool remote = false;
    uint8_t dataLengthCode = 0;
    SFrameData data;
    const bool received = ChannelReadFilteredFrame(extended, wantedIdentifier, wantedRemote, ReceiveTimeout(command),
                                                   &identifier, &remote, &dataLengthCode, data);
    // The handle matched the frame to the filter: the values asked for are the frame's.
    CompleteReceive(command, received, wantedIdentifier, wantedRemote, dataLengthCode, data);
    return received;
}

}  // namespace arvo
