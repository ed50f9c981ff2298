// src/ps/GatewayCANopenToI.cpp
#include "ps/GatewayCANopenToI.h"

#include "catalogue/CANopenFrame.h"
#include "catalogue/Command_I_CAN.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/InterfaceCommandIds.h"
#include "core/Layer.h"
#include "core/ProtocolStackCommandIds.h"
#include "interface/InterfaceExchangeHold.h"
#include "interface/InterfaceManagerBase.h"
#include "platform/QorTickCount.h"
#include "util/Log.h"

#include <algorithm>
#include <array>
#include <vector>

namespace arvo {

namespace {

constexpr std::string_view k_TraceName = "CGatewayCANopenToI";  // the subclasses trace the same name
constexpr uint32_t k_SdoFrameLength = 8;
constexpr uint32_t k_SegmentBytes = 7;

// Command specifiers in the top three bits of an SDO frame's byte 0.
constexpr uint8_t k_ClientDownloadSegment = 0;
constexpr uint8_t k_ClientInitiateDownload = 1;
constexpr uint8_t k_ClientInitiateUpload = 2;
constexpr uint8_t k_ClientUploadSegment = 3;
constexpr uint8_t k_ClientNetworkIndication = 7;
constexpr uint8_t k_ServerUploadSegment = 0;
constexpr uint8_t k_ServerDownloadSegment = 1;
constexpr uint8_t k_ServerInitiateUpload = 2;
constexpr uint8_t k_ServerInitiateDownload = 3;
constexpr uint8_t k_Abort = 4;
constexpr uint8_t k_ServerNetworkIndication = 7;

// The server specifier that answers each client specifier; none answers the others.
constexpr uint8_t k_NoAnswer = 0xFF;
constexpr std::array<uint8_t, 8> k_ServerAnswering = [] {
    std::array<uint8_t, 8> answering{};
    answering.fill(k_NoAnswer);
    answering[k_ClientDownloadSegment] = k_ServerDownloadSegment;
    answering[k_ClientInitiateDownload] = k_ServerInitiateDownload;
    answering[k_ClientInitiateUpload] = k_ServerInitiateUpload;
    answering[k_ClientUploadSegment] = k_ServerUploadSegment;
    answering[k_ClientNetworkIndication] = k_ServerNetworkIndication;
    return answering;
}();

/// The length a frame goes out with.
uint8_t SentLength(const CCANopenFrame& frame)
{
    return static_cast<uint8_t>(std::min<uint32_t>(frame.GetDlc(), CCANopenFrame::kMaxDataLength));
}

uint8_t Specifier(uint8_t byte0)
{
    return static_cast<uint8_t>(byte0 >> 5);
}

// The value helpers are always inline: each SDO step reads and writes a dozen values of widths
// known here, each then one slot look-up and one move instead of a call.

/// A fixed-width argument, zero-padded when shorter, cut when longer.
template <class Value>
[[gnu::always_inline]] inline Value Argument(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetParameterData(index, &value, sizeof(value));
    return value;
}

/// A Bool argument as its bit 0.
[[gnu::always_inline]] inline uint8_t Flag(const CCommandRoot& command, int32_t index)
{
    return static_cast<uint8_t>(Argument<uint32_t>(command, index) & 1U);
}

std::vector<uint8_t> ArgumentBytes(const CCommandRoot& command, int32_t index)
{
    std::vector<uint8_t> bytes(command.GetParameterLength(index));
    if (!bytes.empty()) {
        command.GetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    return bytes;
}

template <class Value>
[[gnu::always_inline]] inline void SetReturn(CCommandRoot& command, int32_t index, Value value)
{
    command.SetReturnParameterData(index, &value, sizeof(value));
}

[[gnu::always_inline]] inline void SetReturnBytes(CCommandRoot& command, int32_t index, const uint8_t* bytes,
                                                  uint32_t count)
{
    command.SetReturnParameterData(index, bytes, count);
}

void PutLe16(std::array<uint8_t, 8>& frame, size_t at, uint16_t value)
{
    frame[at] = static_cast<uint8_t>(value);
    frame[at + 1] = static_cast<uint8_t>(value >> 8);
}

void PutLe32(std::array<uint8_t, 8>& frame, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i) {
        frame[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

uint16_t Le16(const std::array<uint8_t, 8>& frame, size_t at)
{
    return static_cast<uint16_t>(frame[at] | (frame[at + 1] << 8));
}

uint32_t Le32(const std::array<uint8_t, 8>& frame, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value |= static_cast<uint32_t>(frame[at + i]) << (8 * i);
    }
    return value;
}

/// IsMatchingSdoResponse, always inline into the exchange, which asks it of every answer.
[[gnu::always_inline]] inline bool AnswersRequest(const CCANopenFrame& request, const CCANopenFrame& response)
{
    const uint8_t client = Specifier(request.GetData()[0]);
    const uint8_t server = Specifier(response.GetData()[0]);
    if (server != k_Abort && server != k_ServerAnswering[client]) {
        return false;
    }
    const bool namesObject =
        client == k_ClientInitiateDownload || client == k_ClientInitiateUpload || client == k_ClientNetworkIndication;
    // Index and subindex: three byte compares, which a compare of the range would make a call of.
    const auto& asked = request.GetData();
    const auto& answered = response.GetData();
    return !namesObject || (asked[1] == answered[1] && asked[2] == answered[2] && asked[3] == answered[3]);
}

/// Copies the first min(length of the argument, `limit`) bytes of an argument into the frame at `at`.
void PutArgumentBytes(std::array<uint8_t, 8>& frame, size_t at, const CCommandRoot& command, int32_t index,
                      size_t limit)
{
    const std::vector<uint8_t> bytes = ArgumentBytes(command, index);
    std::copy_n(bytes.begin(), std::min(bytes.size(), limit), frame.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

CGatewayCANopenToI::CGatewayCANopenToI()
    : m_requestFrame(std::make_unique<CCANopenFrame>()),
      m_responseFrame(std::make_unique<CCANopenFrame>()),
      m_transmitCommand(std::make_unique<CCommand_I_CAN>(k_Interface_CanTransmitFrame)),
      m_receiveCommand(std::make_unique<CCommand_I_CAN>(k_Interface_CanReceiveFrameFiltered))
{
    SetLayers(k_Layer_Protocol, k_Layer_Interface);
    m_receiveCommand->InitParameterValues();
}

CGatewayCANopenToI::~CGatewayCANopenToI() = default;

std::unique_ptr<CGateway> CGatewayCANopenToI::Clone() const
{
    auto clone = std::make_unique<CGatewayCANopenToI>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayCANopenToI::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                        uint64_t /*transactionHandle*/)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    // Without a port the gateway serves nothing: the status stays Idle. (Its frames and port
    // commands are made with it and never let go.)
    auto* manager = AsInterfaceManager(lowerManager);
    if (!IsGlobalLogClosed()) [[unlikely]] {
        return RunTracedHandler(*command, manager, lowerHandle);
    }
    // No trace lines to write: the handler is the call's last step, a jump from a frame that
    // keeps nothing around it.
    return manager != nullptr && RunHandler(*command, manager, lowerHandle);
}

bool CGatewayCANopenToI::RunTracedHandler(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle)
{
    TraceCommand(command, k_TraceName, false);
    const bool result = manager != nullptr && RunHandler(command, manager, handle);
    TraceCommand(command, k_TraceName, true);
    return result;
}

// Always inline into ProcessCommand: every command of the stack passes here, and a switch finds
// its handler with one jump where a walk of a table compared id after id.
[[gnu::always_inline]] inline bool CGatewayCANopenToI::RunHandler(CCommandRoot& command, CInterfaceManagerBase* manager,
                                                                  uint64_t handle)
{
    switch (command.GetCommandId()) {
    case k_Command_CANopenInitiateSdoDownload:
        return InitiateSdoDownload(command, manager, handle);
    case k_Command_CANopenDownloadSdoSegment:
        return DownloadSdoSegment(command, manager, handle);
    case k_Command_CANopenInitiateSdoUpload:
        return InitiateSdoUpload(command, manager, handle);
    case k_Command_CANopenUploadSdoSegment:
        return UploadSdoSegment(command, manager, handle);
    case k_Command_CANopenAbortSdoTransfer:
        return AbortSdoTransfer(command, manager, handle);
    case k_Command_CANopenNetworkIndication:
        return NetworkIndication(command, manager, handle);
    case k_Command_CANopenSendNmtService:
        return SendNmtService(command, manager, handle);
    case k_Command_CANopenSendCanFrame:
        return SendCanFrame(command, manager, handle);
    case k_Command_CANopenRequestCanFrame:
        return RequestCanFrame(command, manager, handle);
    case k_Command_CANopenReadCanFrame:
        return ReadCanFrame(command, manager, handle);
    case k_Command_CANopenSendLssFrame:
        return SendLssFrame(command, manager, handle);
    case k_Command_CANopenReadLssFrame:
        return ReadLssFrame(command, manager, handle);
    default:
        return false;
    }
}

// Always inline into the upload, which takes the lock itself and hands down after it.
[[gnu::always_inline]] inline bool CGatewayCANopenToI::HandDownToPortCommands(const CCommandRoot* command)
{
    return HandDownLayerParameters(command, m_transmitCommand.get(), m_receiveCommand.get());
}

bool CGatewayCANopenToI::InitLayerParameterStack(CCommandRoot* command)
{
    return HandDownToPortCommands(command);
}

bool CGatewayCANopenToI::IsMatchingSdoResponse(const CCANopenFrame& request, const CCANopenFrame& response)
{
    return AnswersRequest(request, response);
}

// Always inline into the two sends: every exchange sends once.
[[gnu::always_inline]] inline bool CGatewayCANopenToI::TransmitFrame(CCommand_I_CAN& transmit,
                                                                     CInterfaceManagerBase* manager, uint64_t handle,
                                                                     const CCANopenFrame& frame, CErrorInfo& errorInfo,
                                                                     bool errorOfSuccess)
{
    // Frames left over from an earlier exchange must not be taken for this one's answer.
    static_cast<void>(manager->ResetPort(handle, nullptr));
    transmit.ResetStatus();
    transmit.SetParameterData(3, frame.GetData().data(), SentLength(frame));
    const bool result = manager->ExecuteCommand(&transmit, handle, 0);
    if (!result || errorOfSuccess) {
        transmit.GetErrorInfo(&errorInfo);  // empties it when the port reported nothing
    }
    return result;
}

// SendFrame and ReceiveFrame are always inline: each exchange sends once and mostly receives
// once, and the call of either cost as much as its look at what its command holds.
[[gnu::always_inline]] inline bool CGatewayCANopenToI::SendFrame(CInterfaceManagerBase* manager, uint64_t handle,
                                                                 const CCANopenFrame& frame, bool remote,
                                                                 CErrorInfo& errorInfo, bool errorOfSuccess)
{
    // Every send through the gateway's transmit command runs under the gateway's lock (an abort
    // sends through one of its own), so the command holds what the last send wrote there: the
    // identifier, remote flag and length, mostly the last send's, are written only when they
    // change (or when a write failed, and what the command holds is not known).
    STransmitValues wanted{frame.GetCobId(), remote ? 1U : 0U, SentLength(frame), true};
    if (!m_transmitValues.known || wanted.cobId != m_transmitValues.cobId ||
        wanted.remote != m_transmitValues.remote || wanted.dlc != m_transmitValues.dlc) {
        wanted.known = WriteFrameValues(*m_transmitCommand, wanted);
        m_transmitValues = wanted;
    }
    return TransmitFrame(*m_transmitCommand, manager, handle, frame, errorInfo, errorOfSuccess);
}

bool CGatewayCANopenToI::WriteFrameValues(CCommand_I_CAN& transmit, const STransmitValues& values)
{
    const bool cobId = transmit.SetParameterData(0, &values.cobId, sizeof(values.cobId));
    const bool remote = transmit.SetParameterData(1, &values.remote, sizeof(values.remote));
    const bool dlc = transmit.SetParameterData(2, &values.dlc, sizeof(values.dlc));
    return cobId && remote && dlc;
}

[[gnu::always_inline]] inline bool CGatewayCANopenToI::ReceiveFrame(CInterfaceManagerBase* manager, uint64_t handle,
                                                                    uint32_t cobId, uint32_t timeoutMs,
                                                                    CErrorInfo& errorInfo)
{
    m_receiveCommand->ResetStatus();
    m_receiveCommand->SetTimeout(timeoutMs);
    // The filter asks for a data frame: its remote input keeps the 0 it was made with, and the
    // identifier, mostly the one of the last receive, is written only when it changes (every
    // receive runs under the gateway's lock, so no other one writes it in between).
    if (cobId != m_filterCobId) {
        m_receiveCommand->SetParameterData(0, &cobId, sizeof(cobId));
        m_filterCobId = cobId;
    }
    const bool result = manager->ExecuteCommand(m_receiveCommand.get(), handle, 0);
    if (!result) [[unlikely]] {
        m_receiveCommand->GetErrorInfo(&errorInfo);
        m_responseFrame->Clear();  // nothing of an earlier frame survives a failed receive
        return false;
    }
    // A receive that succeeded wrote every return value of the frame (the CAN port's gateway does
    // on every receive it runs), so none is left from an earlier one.
    uint8_t dlc = 0;
    Frame data{};
    m_receiveCommand->GetReturnParameterData(2, &dlc, sizeof(dlc));
    m_receiveCommand->GetReturnParameterData(3, data.data(), static_cast<uint32_t>(data.size()));
    // Bytes beyond the length are not the sender's: the frame keeps them 0. The filter asked for
    // a data frame on that identifier, and a filtered receive brings only a frame that passed it:
    // its identifier and remote flag are known without reading them back.
    m_responseFrame->SetFrame(cobId, data.data(), dlc);
    // Asked last: the compiler lays out the copy of a stored error apart, and what follows it
    // would go with it.
    m_receiveCommand->GetErrorInfo(&errorInfo);  // empties it when the port reported nothing
    return true;
}

// Finish and ReleaseTransfer are always inline into the handlers after them: each SDO step ends
// with both.
[[gnu::always_inline]] inline void CGatewayCANopenToI::Finish(CCommandRoot& command, bool result, CErrorInfo& errorInfo,
                                                              bool timedOut) const
{
    if (!result && errorInfo.GetErrorCode() == 0) {
        // A failure must say what failed, also when the port reported nothing.
        SetOwnError(errorInfo, timedOut ? k_Error_Timeout : k_Error_CommandFailed);
    }
    command.SetStatus(result, &errorInfo);
}

[[gnu::always_inline]] inline void CGatewayCANopenToI::ReleaseTransfer()
{
    // Only this thread stores its own id there, so a look that does not find it needs no exchange;
    // and mostly no network indication keeps the lock at all, then the calling thread's id is
    // not asked for.
    const std::thread::id routing = m_routingThread.load(std::memory_order_relaxed);
    if (routing != std::thread::id{}) {
        std::thread::id self = std::this_thread::get_id();
        if (routing == self) {
            m_routingThread.compare_exchange_strong(self, std::thread::id{});
        }
    }
    Unlock();
}

bool CGatewayCANopenToI::AwaitFrame(CInterfaceManagerBase* manager, uint64_t handle, uint32_t cobId, uint32_t timeoutMs,
                                    CErrorInfo& errorInfo)
{
    const uint32_t start = QorGetTickCount();
    for (;;) {
        if (ReceiveFrame(manager, handle, cobId, timeoutMs, errorInfo)) {
            return true;
        }
        if (QorGetTickCount() - start >= timeoutMs) {
            return false;
        }
    }
}

// Always inline into the SDO steps: each runs one exchange.
[[gnu::always_inline]] inline bool CGatewayCANopenToI::ExchangeSdo(const CCommandRoot& command,
                                                                   CInterfaceManagerBase* manager, uint64_t handle,
                                                                   uint32_t clientCobId, uint32_t serverCobId,
                                                                   const Frame& request, CErrorInfo& errorInfo)
{
    m_requestFrame->SetFrame(clientCobId, request.data(), k_SdoFrameLength);
    // The port's reset, write and reads find it at once, and nobody else's come between.
    const CInterfaceExchangeHold port(*manager, handle);
    // At least one receive follows a send that worked, and the last one's error info is the
    // exchange's.
    if (!SendFrame(manager, handle, *m_requestFrame, false, errorInfo, false)) {
        return false;
    }
    const uint32_t timeoutMs = command.GetTimeout();
    const uint32_t start = QorGetTickCount();
    bool dropped = false;
    for (;;) {
        if (ReceiveFrame(manager, handle, serverCobId, timeoutMs, errorInfo)) {
            if (AnswersRequest(*m_requestFrame, *m_responseFrame)) {
                return true;
            }
            dropped = true;  // another transfer's answer, or a stale one
        }
        if (QorGetTickCount() - start >= timeoutMs) {
            break;
        }
    }
    if (dropped) {
        SetOwnError(errorInfo, k_Error_CanOpenSdoResponseNotReceived);
    } else if (errorInfo.GetErrorCode() == 0) {
        SetOwnError(errorInfo, k_Error_Timeout);
    }
    return false;
}

// ---- SDO transfer ----

bool CGatewayCANopenToI::InitiateSdoDownload(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle)
{
    // Re-entrant: after this thread's network indication the lock is held already.
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const uint8_t expedited = Flag(command, 2);
    const uint8_t sizeIndicated = Flag(command, 3);
    const uint8_t unused = (expedited != 0 && sizeIndicated != 0)
                               ? static_cast<uint8_t>(std::min<uint8_t>(Argument<uint8_t>(command, 4), 4) & 3U)
                               : 0;
    Frame request{};
    request[0] = static_cast<uint8_t>(0x20 | (unused << 2) | (expedited << 1) | sizeIndicated);
    PutLe16(request, 1, Argument<uint16_t>(command, 5));
    request[3] = Argument<uint8_t>(command, 6);
    PutArgumentBytes(request, 4, command, 7, 4);
    CErrorInfo errorInfo;
    const bool result = ExchangeSdo(command, manager, handle, Argument<uint32_t>(command, 0),
                                    Argument<uint32_t>(command, 1), request, errorInfo);
    const Frame answer = result ? m_responseFrame->GetData() : Frame{};
    const uint32_t abortCode = Specifier(answer[0]) == k_Abort ? Le32(answer, 4) : 0;
    Finish(command, result, errorInfo, true);
    SetReturn(command, 0, result ? m_responseFrame->GetCobId() : 0U);
    SetReturn(command, 1, Le16(answer, 1));
    SetReturn(command, 2, answer[3]);
    SetReturn(command, 3, abortCode);
    hold.Keep();  // the segments of a transfer that goes on follow on this thread
    if (expedited != 0 || !result || abortCode != 0) {
        ReleaseTransfer();
    }
    return result;
}

bool CGatewayCANopenToI::DownloadSdoSegment(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle)
{
    if (!IsLocked()) {
        return false;  // no initiate of this thread opened a transfer
    }
    CGatewayLockHold hold(*this, &command);
    const uint8_t toggle = Flag(command, 2);
    const uint8_t noMoreSegments = Flag(command, 4);
    const auto unused = std::min<uint8_t>(Argument<uint8_t>(command, 3), k_SegmentBytes);
    Frame request{};
    request[0] = static_cast<uint8_t>((toggle << 4) | (unused << 1) | noMoreSegments);
    PutArgumentBytes(request, 1, command, 5, k_SegmentBytes);
    CErrorInfo errorInfo;
    const bool result = ExchangeSdo(command, manager, handle, Argument<uint32_t>(command, 0),
                                    Argument<uint32_t>(command, 1), request, errorInfo);
    const Frame answer = result ? m_responseFrame->GetData() : Frame{};
    const bool aborted = Specifier(answer[0]) == k_Abort && result;
    const uint32_t abortCode = aborted ? Le32(answer, 4) : 0;
    Finish(command, result, errorInfo, true);
    SetReturn(command, 0, result ? m_responseFrame->GetCobId() : 0U);
    SetReturn(command, 1, static_cast<uint32_t>(aborted ? 0 : (answer[0] >> 4) & 1U));
    SetReturn(command, 2, abortCode);
    hold.Keep();
    if (noMoreSegments != 0 || !result || abortCode != 0) {
        ReleaseTransfer();
    }
    return result;
}

bool CGatewayCANopenToI::InitiateSdoUpload(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle)
{
    // The lock, then the hand-down that the hold's form with the command would call: inline
    // here, where every object read passes.
    CGatewayLockHold hold(*this, nullptr);
    if (!hold.IsHeld()) {
        return false;
    }
    (void)HandDownToPortCommands(&command);
    Frame request{};
    request[0] = 0x40;
    PutLe16(request, 1, Argument<uint16_t>(command, 2));
    request[3] = Argument<uint8_t>(command, 3);
    CErrorInfo errorInfo;
    const bool result = ExchangeSdo(command, manager, handle, Argument<uint32_t>(command, 0),
                                    Argument<uint32_t>(command, 1), request, errorInfo);
    Frame answer = result ? m_responseFrame->GetData() : Frame{};
    const bool aborted = result && Specifier(answer[0]) == k_Abort;
    const uint32_t abortCode = aborted ? Le32(answer, 4) : 0;
    if (aborted) {
        answer = Frame{};  // an abort carries no object: flags, index and data read 0
    }
    const uint32_t expedited = (answer[0] >> 1) & 1U;
    Finish(command, result, errorInfo, true);
    SetReturn(command, 0, result ? m_responseFrame->GetCobId() : 0U);
    SetReturn(command, 1, expedited);
    SetReturn(command, 2, static_cast<uint32_t>(answer[0] & 1U));
    SetReturn(command, 3, static_cast<uint8_t>((answer[0] >> 2) & 3U));
    SetReturn(command, 4, Le16(answer, 1));
    SetReturn(command, 5, answer[3]);
    SetReturnBytes(command, 6, answer.data() + 4, 4);
    SetReturn(command, 7, abortCode);
    hold.Keep();
    if (expedited != 0 || !result || abortCode != 0) {
        ReleaseTransfer();
    }
    return result;
}

bool CGatewayCANopenToI::UploadSdoSegment(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle)
{
    if (!IsLocked()) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    Frame request{};
    request[0] = static_cast<uint8_t>(0x60 | (Flag(command, 2) << 4));
    CErrorInfo errorInfo;
    const bool result = ExchangeSdo(command, manager, handle, Argument<uint32_t>(command, 0),
                                    Argument<uint32_t>(command, 1), request, errorInfo);
    Frame answer = result ? m_responseFrame->GetData() : Frame{};
    const bool aborted = result && Specifier(answer[0]) == k_Abort;
    const uint32_t abortCode = aborted ? Le32(answer, 4) : 0;
    if (aborted) {
        answer = Frame{};
        answer[0] = 0x01;  // an abort ends the transfer: no more segments
    }
    const uint32_t noMoreSegments = answer[0] & 1U;
    Finish(command, result, errorInfo, true);
    SetReturn(command, 0, result ? m_responseFrame->GetCobId() : 0U);
    SetReturn(command, 1, static_cast<uint32_t>((answer[0] >> 4) & 1U));
    SetReturn(command, 2, static_cast<uint8_t>((answer[0] >> 1) & 7U));
    SetReturn(command, 3, noMoreSegments);
    SetReturnBytes(command, 4, answer.data() + 1, k_SegmentBytes);
    SetReturn(command, 5, abortCode);
    hold.Keep();
    if (noMoreSegments != 0 || !result || abortCode != 0) {
        ReleaseTransfer();
    }
    return result;
}

bool CGatewayCANopenToI::AbortSdoTransfer(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle)
{
    // No lock: the abort must get out also while another transfer's thread waits in its initiate.
    // So it touches nothing that thread uses: the request frame it matches each answer against
    // and the transmit command are the gateway's, the abort's frame and command are its own.
    Frame request{};
    request[0] = 0x80;
    PutLe16(request, 1, Argument<uint16_t>(command, 1));
    request[3] = Argument<uint8_t>(command, 2);
    PutLe32(request, 4, Argument<uint32_t>(command, 3));
    CCANopenFrame frame;
    frame.SetFrame(Argument<uint32_t>(command, 0), request.data(), k_SdoFrameLength);
    CCommand_I_CAN transmit(k_Interface_CanTransmitFrame);
    static_cast<void>(transmit.SetLowerLayerParameterStack(command.GetLayerParameterStack(), k_Layer_Protocol));
    CErrorInfo errorInfo;
    const CInterfaceExchangeHold port(*manager, handle);
    static_cast<void>(WriteFrameValues(transmit, {frame.GetCobId(), 0, SentLength(frame), true}));
    const bool result = TransmitFrame(transmit, manager, handle, frame, errorInfo);
    Finish(command, result, errorInfo, false);
    ReleaseTransfer();  // does nothing for a thread that holds no lock
    return result;
}

bool CGatewayCANopenToI::NetworkIndication(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    m_routingThread = std::this_thread::get_id();
    Frame request{};
    request[0] = 0xE0;
    PutLe16(request, 1, Argument<uint16_t>(command, 2));
    request[3] = Argument<uint8_t>(command, 3);
    CErrorInfo errorInfo;
    const bool result = ExchangeSdo(command, manager, handle, Argument<uint32_t>(command, 0),
                                    Argument<uint32_t>(command, 1), request, errorInfo);
    Frame answer = result ? m_responseFrame->GetData() : Frame{};
    const bool aborted = result && Specifier(answer[0]) == k_Abort;
    const uint32_t abortCode = aborted ? Le32(answer, 4) : 0;
    Finish(command, result, errorInfo, true);
    SetReturn(command, 0, result ? m_responseFrame->GetCobId() : 0U);
    SetReturn(command, 1, aborted ? uint16_t{0} : Le16(answer, 1));
    SetReturn(command, 2, aborted ? uint8_t{0} : answer[3]);
    SetReturn(command, 3, abortCode);
    hold.Keep();
    if (!result || abortCode != 0) {
        ReleaseTransfer();
    }
    return result;
}

// ---- NMT, CAN frames and LSS ----

bool CGatewayCANopenToI::SendNmtService(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    // Node 0 addresses every node; the device-layer gateways decide whether that is meant.
    const uint8_t service[2] = {Argument<uint8_t>(command, 0), Argument<uint8_t>(command, 1)};
    m_requestFrame->SetFrame(k_CobId_Nmt, service, sizeof(service));
    CErrorInfo errorInfo;
    const CInterfaceExchangeHold port(*manager, handle);
    const bool result = SendFrame(manager, handle, *m_requestFrame, false, errorInfo);
    Finish(command, result, errorInfo, false);
    return result;
}

bool CGatewayCANopenToI::SendDataFrame(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle,
                                       uint32_t cobId, int32_t dataIndex)
{
    const std::vector<uint8_t> data = ArgumentBytes(command, dataIndex);
    CErrorInfo errorInfo;
    const CInterfaceExchangeHold port(*manager, handle);
    // A frame without data is refused, not sent empty: the caller gave nothing to send.
    const bool result = !data.empty() &&
                        m_requestFrame->SetFrame(cobId, data.data(), static_cast<uint32_t>(data.size())) &&
                        SendFrame(manager, handle, *m_requestFrame, false, errorInfo);
    Finish(command, result, errorInfo, false);
    return result;
}

bool CGatewayCANopenToI::SendCanFrame(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    return SendDataFrame(command, manager, handle, Argument<uint32_t>(command, 0), 2);
}

bool CGatewayCANopenToI::SendLssFrame(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    return SendDataFrame(command, manager, handle, k_CobId_LssRequest, 0);
}

bool CGatewayCANopenToI::ReadFrameInto(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle,
                                       uint32_t cobId, uint32_t timeoutMs, uint32_t notReceived)
{
    CErrorInfo errorInfo;
    const CInterfaceExchangeHold port(*manager, handle);
    const bool result = AwaitFrame(manager, handle, cobId, timeoutMs, errorInfo);
    if (!result) {
        SetOwnError(errorInfo, notReceived);
    }
    Finish(command, result, errorInfo, true);
    const auto dlc = static_cast<uint32_t>(result ? m_responseFrame->GetDlc() : 0);
    SetReturnBytes(command, 0, m_responseFrame->GetData().data(), dlc);
    return result;
}

bool CGatewayCANopenToI::RequestCanFrame(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto cobId = Argument<uint32_t>(command, 0);
    const Frame nothing{};
    m_requestFrame->SetFrame(cobId, nothing.data(), Argument<uint8_t>(command, 1));
    CErrorInfo errorInfo;
    // The request and the read of its answer are one exchange.
    const CInterfaceExchangeHold port(*manager, handle);
    // The error info of a request that went out is the read's, which has one of its own.
    if (!SendFrame(manager, handle, *m_requestFrame, true, errorInfo, false)) {
        Finish(command, false, errorInfo, false);
        SetReturnBytes(command, 0, nullptr, 0);
        return false;
    }
    return ReadFrameInto(command, manager, handle, cobId, command.GetTimeout(),
                         k_Error_CanOpenRequestedFrameNotReceived);
}

bool CGatewayCANopenToI::ReadCanFrame(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    return ReadFrameInto(command, manager, handle, Argument<uint32_t>(command, 0), Argument<uint32_t>(command, 2),
                         k_Error_CanOpenFrameNotReceived);
}

bool CGatewayCANopenToI::ReadLssFrame(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    return ReadFrameInto(command, manager, handle, k_CobId_LssAnswer, Argument<uint16_t>(command, 0),
                         k_Error_CanOpenFrameNotReceived);
}

}  // namespace arvo
