// src/gateways/dcs_ps/GatewayDCStoDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

#include "catalogue/Command_PS_DravoSerialV2.h"
#include "constants/CiaObjects.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "gateways/dcs_ps/ParameterAccess.h"
#include "util/Log.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

namespace arvo {

namespace {

// The NMT command specifiers after which a controller may not answer at all.

constexpr size_t k_SerialV2LssFrameBytes = 8;  // one CAN frame of eight data bytes
constexpr size_t k_SerialV2ValueBytes = 4;     // the value of an expedited read

}  // namespace

CGatewayDCStoDravoSerialV2::CGatewayDCStoDravoSerialV2(const SProfile& profile)
    : m_commands(CreateSerialV2Commands()),
      m_className(profile.className),
      m_exchanges(profile.exchanges),
      m_abortId(profile.abortId),
      m_create(profile.create),
      m_tracesExchanges(profile.tracesExchanges)
{
    CGatewayDCStoDravoSerialV2::InitErrorHandling();
}

CGatewayDCStoDravoSerialV2::~CGatewayDCStoDravoSerialV2() = default;

bool CGatewayDCStoDravoSerialV2::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Device, std::string(m_className.substr(1)));
}

std::unique_ptr<CGateway> CGatewayDCStoDravoSerialV2::Clone() const
{
    std::unique_ptr<CGatewayDCStoDravoSerialV2> clone = m_create();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayDCStoDravoSerialV2::InitLayerParameterStack(CCommandRoot* command)
{
    return HandDownLayerParameters(command, {m_commands.protocol.get(), m_commands.abort.get()});
}

uint8_t CGatewayDCStoDravoSerialV2::RequestNodeId(const CCommandRoot& command) const
{
    return NodeIdOrZero(command);
}

bool CGatewayDCStoDravoSerialV2::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    Trace(*command, false);
    bool result = false;
    const uint32_t id = command->GetCommandId();
    if (id == m_abortId) {
        result = AbortTransfer(lowerManager, lowerHandle, transactionHandle);
    } else {
        const auto row = std::find_if(m_exchanges.begin(), m_exchanges.end(), [id](const SExchange& exchange) {
            return exchange.commandId == id || (exchange.alsoCommandId != 0 && exchange.alsoCommandId == id);
        });
        if (row != m_exchanges.end()) {
            result = Run(*row, *command, lowerManager, lowerHandle, transactionHandle);
        }
    }
    Trace(*command, true);
    return result;
}

bool CGatewayDCStoDravoSerialV2::Run(const SExchange& exchange, CCommandRoot& command, CLayerManagerBase* manager,
                                     uint64_t handle, uint64_t transaction)
{
    const bool continues = exchange.step == EStep::Segment;
    if (continues && !IsLocked()) {
        return false;  // no initiate step of this thread left the transfer open
    }
    CGatewayLockHold hold(*this, &command);
    if (!continues && !hold.IsHeld()) {
        return false;
    }
    Bytes& request = m_request;
    exchange.request(*this, command, request);
    const uint32_t refusal = exchange.refusal != nullptr ? exchange.refusal(command) : 0;
    const uint8_t keepLock = exchange.step == EStep::Single ? 0 : 1;
    SReply& reply = m_reply;
    const CErrorHandling* handling = GetErrorHandling();
    reply.Restart(handling != nullptr ? handling->GetErrorProducer() : nullptr, k_Error_SerialV2BadDataSizeReceived);
    if (refusal != 0) {
        reply.Fail(refusal);  // refused before anything is sent
    } else {
        Exchange(reply, manager, handle, transaction, exchange.opCode, request, keepLock, exchange.minLength,
                 exchange.maxLength);
    }
    const bool more = exchange.answer(reply, command, request);
    if (reply.refused) [[unlikely]] {
        // Before the transfer ends: its end lets other exchanges on the port in.
        RefuseAnswer(m_commands.refuse.get(), manager, handle, transaction);
    }
    if (keepLock != 0) {
        KeepOrEndTransfer(hold, more, manager, handle, transaction);
    }
    return reply.result;
}

void CGatewayDCStoDravoSerialV2::Trace(const CCommandRoot& command, bool outputLine) const
{
    TraceCommand(command, m_className, outputLine);
}

void CGatewayDCStoDravoSerialV2::Exchange(SReply& reply, CLayerManagerBase* manager, uint64_t handle,
                                          uint64_t transaction, uint8_t opCode, const Bytes& request,
                                          uint8_t keepLock, uint32_t minLength, uint32_t maxLength)
{
    const bool tracing = m_tracesExchanges && IsLogEnabled(LogMessageType::Debug, ExchangeTraceLevel());
    if (tracing) {
        TraceRequest(opCode, request);
    }
    reply.result = ExecuteSerialV2Request(m_commands.protocol.get(), manager, handle, transaction, opCode, request,
                                          keepLock, reply.bytes, reply.error);
    if (tracing) {
        TraceAnswer(reply.result);
    }
    reply.CheckLength(minLength, maxLength);
    if (minLength >= sizeof(reply.controllerCode)) {
        reply.TakeLittleEndian(reply.controllerCode);  // every answer that is examined starts with it
    }
}

void CGatewayDCStoDravoSerialV2::TraceRequest(uint8_t opCode, const Bytes& request) const
{
    WriteLog(LogMessageType::Debug, ExchangeTraceLevel(),
             std::string(m_className) + ", process protocol opcode = " + std::to_string(opCode) +
                 ", data length = " + std::to_string(request.size()));
}

void CGatewayDCStoDravoSerialV2::TraceAnswer(bool result) const
{
    uint8_t answerOpCode = 0;
    uint8_t answerWords = 0;
    m_commands.protocol->GetReturnParameterData(0, &answerOpCode, 1);
    m_commands.protocol->GetReturnParameterData(1, &answerWords, 1);
    WriteLog(LogMessageType::Debug, ExchangeTraceLevel(),
             std::string(m_className) + ", result = " + (result ? "Success" : "Failure") +
                 ", process protocol retopcode = " + std::to_string(answerOpCode) +
                 ", ret data length = " + std::to_string(answerWords));
}

void CGatewayDCStoDravoSerialV2::KeepOrEndTransfer(CGatewayLockHold& hold, bool more, CLayerManagerBase* manager,
                                                   uint64_t handle, uint64_t transaction)
{
    if (!hold.KeepIf(more)) {
        static_cast<void>(ExecuteAbortProtocol(m_commands.abort.get(), manager, handle, transaction));
    }
}

bool CGatewayDCStoDravoSerialV2::AbortTransfer(CLayerManagerBase* manager, uint64_t handle, uint64_t transaction)
{
    const bool result = ExecuteAbortProtocol(m_commands.abort.get(), manager, handle, transaction);
    Unlock();
    return result;
}

// ---- answers ----

void CGatewayDCStoDravoSerialV2::CReturned::WriteTo(CCommandRoot& command, int32_t index) const
{
    if (m_width == 0) {
        dcs_ps::SetReturnBytes(command, index, m_bytes);
    } else if (m_width == 1) {
        dcs_ps::SetReturn(command, index, static_cast<uint8_t>(m_word));
    } else {
        dcs_ps::SetReturn(command, index, m_word);
    }
}

void CGatewayDCStoDravoSerialV2::Returns(CCommandRoot& command, const SReply& reply,
                                         std::initializer_list<CReturned> values)
{
    dcs_ps::SetReturn(command, 0, reply.controllerCode);
    int32_t index = 1;
    for (const CReturned& value : values) {
        value.WriteTo(command, index++);
    }
}

void CGatewayDCStoDravoSerialV2::Report(CCommandRoot& command, SReply& reply, std::initializer_list<CReturned> values)
{
    Finish(command, reply);
    Returns(command, reply, values);
}

void CGatewayDCStoDravoSerialV2::Finish(CCommandRoot& command, SReply& reply)
{
    if (reply.result && reply.controllerCode != 0) {
        reply.error.SetErrorCode(reply.controllerCode);  // the controller's own code, without producer
        reply.result = false;
    }
    command.SetStatus(reply.result, &reply.error);
}

uint16_t CGatewayDCStoDravoSerialV2::LastWord(const Bytes& request)
{
    const size_t size = request.size();
    return size < 2 ? 0 : static_cast<uint16_t>(request[size - 2] | (request[size - 1] << 8));
}

bool CGatewayDCStoDravoSerialV2::ValueAnswer(SReply& reply, CCommandRoot& command, const Bytes& /*request*/)
{
    std::array<uint8_t, k_SerialV2ValueBytes> data{};
    const bool parsed = reply.Take(data.data(), data.size());
    Report(command, reply, {std::span<const uint8_t>(data)});
    // "Segmented transfer required": the upload is open, its segments follow on this thread.
    return parsed && reply.controllerCode == k_Error_DeviceSegmentedTransferRequired;
}

bool CGatewayDCStoDravoSerialV2::CodeAnswer(SReply& reply, CCommandRoot& command, const Bytes& /*request*/)
{
    Report(command, reply, {});
    return reply.result;
}

bool CGatewayDCStoDravoSerialV2::WordAnswer(SReply& reply, CCommandRoot& command, const Bytes& /*request*/)
{
    uint32_t word = 0;
    reply.TakeLittleEndian(word);
    Report(command, reply, {word});
    return reply.result;
}

bool CGatewayDCStoDravoSerialV2::SettleNmt(SReply& reply, CCommandRoot& command, uint32_t specifier)
{
    if (specifier == k_Nmt_ResetNode || specifier == k_Nmt_ResetCommunication) {
        // A controller that resets may not answer at all.
        reply.result = true;
        reply.error.Reset();
    }
    command.SetStatus(reply.result, &reply.error);
    return false;
}

bool CGatewayDCStoDravoSerialV2::LssFrameAnswer(SReply& reply, CCommandRoot& command, const Bytes& /*request*/)
{
    Bytes data(k_SerialV2LssFrameBytes, 0);
    if (reply.controllerCode == 0) {
        reply.TakeBytes(k_SerialV2LssFrameBytes, data);  // zeros when the frame did not come whole
    }
    Report(command, reply, {data});
    return false;
}

template <bool Strict>
bool CGatewayDCStoDravoSerialV2::CanFrameAnswer(SReply& reply, CCommandRoot& command, const Bytes& request)
{
    const uint16_t length = LastWord(request);
    Bytes data;
    if (reply.controllerCode == 0 && !reply.TakeBytes(length, data)) {
        data.clear();
    }
    Report(command, reply, {});
    if (!Strict || (length > 0 && reply.result)) {
        dcs_ps::SetReturnBytes(command, 1, data);
    }
    return false;
}

template bool CGatewayDCStoDravoSerialV2::CanFrameAnswer<false>(SReply&, CCommandRoot&, const Bytes&);
template bool CGatewayDCStoDravoSerialV2::CanFrameAnswer<true>(SReply&, CCommandRoot&, const Bytes&);

bool CGatewayDCStoDravoSerialV2::ReadSegmentAnswer(SReply& reply, CCommandRoot& command, const Bytes& request)
{
    uint8_t answered = 0;
    Bytes data;
    TakeReadSegment(reply, request[0], answered, data);
    Report(command, reply, {answered, data});
    return reply.result && (answered & k_SegmentMore) != 0;
}

bool CGatewayDCStoDravoSerialV2::WrittenSegmentAnswer(SReply& reply, CCommandRoot& command, const Bytes& request)
{
    uint8_t answered = 0;
    TakeWrittenSegment(reply, request[0], answered);
    Report(command, reply, {answered});
    return reply.result && (answered & k_SegmentMore) != 0;
}

bool CGatewayDCStoDravoSerialV2::LengthSegmentAnswer(SReply& reply, CCommandRoot& command, const Bytes& request)
{
    uint8_t length = 0;
    uint8_t answered = 0;
    Bytes data;
    TakeLengthSegment(reply, request[0], length, answered, data);
    Report(command, reply, {length, answered, data});
    return reply.result && (answered & k_LengthSegmentEnd) == 0;
}

bool CGatewayDCStoDravoSerialV2::SegmentHeaderAnswer(SReply& reply, CCommandRoot& command, const Bytes& request)
{
    const uint8_t sent = request[1];
    uint8_t written = 0;
    uint8_t answered = 0;
    TakeSegmentHeader(reply, sent, written, answered);
    Report(command, reply, {written, answered});
    return reply.result && (sent & k_LengthSegmentEnd) == 0;
}

bool CGatewayDCStoDravoSerialV2::FirstDataAnswer(SReply& reply, CCommandRoot& command, const Bytes& /*request*/)
{
    uint32_t completeSize = 0;
    uint8_t count = 0;
    Bytes data;
    // A count past the answer's end fails the step instead of reading beyond it.
    if (reply.TakeLittleEndian(completeSize) && reply.Take(&count, 1)) {
        reply.TakeBytes(count, data);
    }
    Finish(command, reply);
    Returns(command, reply, {completeSize, uint32_t{count}, data});
    // The rest of the object comes in segments on this thread.
    return reply.result && count < completeSize;
}

bool CGatewayDCStoDravoSerialV2::CountedSegmentAnswer(SReply& reply, CCommandRoot& command, const Bytes& request)
{
    uint8_t count = 0;
    uint8_t answered = 0;
    Bytes data;
    if (reply.Take(&count, 1) && reply.Take(&answered, 1)) {
        reply.TakeBytes(count, data);
    }
    reply.CheckToggle(k_LengthSegmentToggle, request[0], answered);
    Finish(command, reply);
    Returns(command, reply, {answered, uint32_t{count}, data});
    return reply.result && (answered & k_LengthSegmentEnd) == 0;
}

template <bool Strict>
bool CGatewayDCStoDravoSerialV2::SizedSegmentAnswer(SReply& reply, CCommandRoot& command, const Bytes& request)
{
    const uint8_t sent = request[1];
    const size_t size = reply.bytes.size();
    if (reply.result && size != 4 && size != 6) {
        reply.Fail(k_Error_SerialV2BadDataSizeReceived);
    }
    uint8_t taken = 0;
    uint8_t answered = 0;
    if (size == 6 && reply.Take(&taken, 1)) {
        reply.Take(&answered, 1);
    }
    reply.CheckToggle(k_LengthSegmentToggle, sent, answered);
    Finish(command, reply);
    Returns(command, reply, {answered, uint32_t{Strict && !reply.result ? uint8_t{0} : taken}});
    return reply.result && (sent & k_LengthSegmentEnd) == 0;
}

template bool CGatewayDCStoDravoSerialV2::SizedSegmentAnswer<false>(SReply&, CCommandRoot&, const Bytes&);
template bool CGatewayDCStoDravoSerialV2::SizedSegmentAnswer<true>(SReply&, CCommandRoot&, const Bytes&);

// ---- segment parsing ----

void CGatewayDCStoDravoSerialV2::TakeReadSegment(SReply& reply, uint8_t sentControl, uint8_t& control, Bytes& data)
{
    control = 0;
    data.clear();
    if (!reply.Take(&control, 1)) {
        return;
    }
    reply.CheckToggle(k_SegmentToggle, sentControl, control);
    // A count above what came is lowered: the data returned are only the bytes received.
    const size_t count = std::min<size_t>(control & k_SegmentCount, reply.Remaining());
    control = static_cast<uint8_t>((control & ~k_SegmentCount) | count);
    data.assign(reply.bytes.begin() + static_cast<std::ptrdiff_t>(reply.position),
                reply.bytes.begin() + static_cast<std::ptrdiff_t>(reply.position + count));
    reply.position += count;
}

void CGatewayDCStoDravoSerialV2::TakeWrittenSegment(SReply& reply, uint8_t sentControl, uint8_t& control)
{
    control = 0;
    if (reply.Take(&control, 1)) {
        reply.CheckToggle(k_SegmentToggle, sentControl, control);
    }
}

void CGatewayDCStoDravoSerialV2::TakeSegmentHeader(SReply& reply, uint8_t sentControl, uint8_t& length,
                                                   uint8_t& control)
{
    length = 0;
    control = 0;
    if (reply.controllerCode != 0 || !reply.Take(&length, 1) || !reply.Take(&control, 1)) {
        return;
    }
    reply.CheckToggle(k_LengthSegmentToggle, sentControl, control);
}

void CGatewayDCStoDravoSerialV2::TakeLengthSegment(SReply& reply, uint8_t sentControl, uint8_t& length,
                                                   uint8_t& control, Bytes& data)
{
    data.clear();
    TakeSegmentHeader(reply, sentControl, length, control);
    if (!reply.result || reply.controllerCode != 0) {
        return;
    }
    // A length above what came is lowered: the data returned are only the bytes received.
    length = static_cast<uint8_t>(std::min<size_t>(length, reply.Remaining()));
    reply.TakeBytes(length, data);
}

}  // namespace arvo
