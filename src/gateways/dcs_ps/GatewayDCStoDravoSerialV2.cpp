// src/gateways/dcs_ps/GatewayDCStoDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

#include "catalogue/Command_PS_DravoSerialV2.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "gateways/dcs_ps/ParameterAccess.h"
#include "util/Log.h"

#include <algorithm>
#include <string>

namespace arvo {

CGatewayDCStoDravoSerialV2::CGatewayDCStoDravoSerialV2(std::string_view className)
    : m_commands(CreateSerialV2Commands()), m_className(className)
{
}

CGatewayDCStoDravoSerialV2::~CGatewayDCStoDravoSerialV2() = default;

bool CGatewayDCStoDravoSerialV2::InitLayerParameterStack(CCommandRoot* command)
{
    return HandDownLayerParameters(command, {m_commands.protocol.get(), m_commands.abort.get()});
}

void CGatewayDCStoDravoSerialV2::Trace(const CCommandRoot& command, bool outputLine) const
{
    TraceCommand(command, m_className, outputLine);
}

CGatewayDCStoDravoSerialV2::SReply CGatewayDCStoDravoSerialV2::Exchange(CLayerManagerBase* manager, uint64_t handle,
                                                                        uint64_t transaction, uint8_t opCode,
                                                                        const std::vector<uint8_t>& request,
                                                                        uint8_t keepLock, uint32_t minLength,
                                                                        uint32_t maxLength)
{
    SReply reply;
    const CErrorHandling* handling = GetErrorHandling();
    reply.producer = handling != nullptr ? handling->GetErrorProducer() : nullptr;
    reply.badDataCode = k_Error_SerialV2BadDataSizeReceived;
    const CCommunicationMessageLevel level(1);
    const bool tracing = IsLogEnabled(LogMessageType::Debug, level);
    if (tracing) {
        WriteLog(LogMessageType::Debug, level,
                 std::string(m_className) + ", process protocol opcode = " + std::to_string(opCode) +
                     ", data length = " + std::to_string(request.size()));
    }
    reply.result = ExecuteSerialV2Request(m_commands.protocol.get(), manager, handle, transaction, opCode, request,
                                          keepLock, reply.bytes, reply.error);
    if (tracing) {
        uint8_t answerOpCode = 0;
        uint8_t answerWords = 0;
        m_commands.protocol->GetReturnParameterData(0, &answerOpCode, 1);
        m_commands.protocol->GetReturnParameterData(1, &answerWords, 1);
        WriteLog(LogMessageType::Debug, level,
                 std::string(m_className) + ", result = " + (reply.result ? "Success" : "Failure") +
                     ", process protocol retopcode = " + std::to_string(answerOpCode) +
                     ", ret data length = " + std::to_string(answerWords));
    }
    reply.CheckLength(minLength, maxLength);
    if (minLength >= sizeof(reply.controllerCode)) {
        reply.TakeLittleEndian(reply.controllerCode);  // every answer that is examined starts with it
    }
    return reply;
}

void CGatewayDCStoDravoSerialV2::Finish(CCommandRoot& command, SReply& reply)
{
    if (reply.result && reply.controllerCode != 0) {
        reply.error.SetErrorCode(reply.controllerCode);  // the controller's own code, without producer
        reply.result = false;
    }
    command.SetStatus(reply.result, &reply.error);
}

void CGatewayDCStoDravoSerialV2::KeepOrEndTransfer(CGatewayLockHold& hold, bool more, CLayerManagerBase* manager,
                                                   uint64_t handle, uint64_t transaction)
{
    if (more) {
        hold.Keep();  // the transfer goes on with the next command of this thread
    } else {
        static_cast<void>(ExecuteAbortProtocol(m_commands.abort.get(), manager, handle, transaction));
    }
}

bool CGatewayDCStoDravoSerialV2::AbortTransfer(CLayerManagerBase* manager, uint64_t handle, uint64_t transaction)
{
    const bool result = ExecuteAbortProtocol(m_commands.abort.get(), manager, handle, transaction);
    Unlock();
    return result;
}

std::vector<uint8_t> CGatewayDCStoDravoSerialV2::ObjectRequest(uint16_t index, uint8_t subIndex, uint8_t fourthByte)
{
    return {static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8), subIndex, fourthByte};
}

void CGatewayDCStoDravoSerialV2::AppendExpeditedValue(std::vector<uint8_t>& request, const std::vector<uint8_t>& data,
                                                      uint32_t bound)
{
    const size_t used = std::min<size_t>({bound, 4, data.size()});
    request.insert(request.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(used));
    request.resize(request.size() + (4 - used), 0);
}

void CGatewayDCStoDravoSerialV2::TakeReadSegment(SReply& reply, uint8_t sentControl, uint8_t& control,
                                                 std::vector<uint8_t>& data)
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

std::vector<uint8_t> CGatewayDCStoDravoSerialV2::NodeObjectRequest(uint8_t node, uint16_t index, uint8_t subIndex)
{
    return {node, static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8), subIndex};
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
                                                   uint8_t& control, std::vector<uint8_t>& data)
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

CGatewayDCStoDravoSerialV2::SReply CGatewayDCStoDravoSerialV2::Refused(uint32_t code) const
{
    SReply reply;
    const CErrorHandling* handling = GetErrorHandling();
    reply.producer = handling != nullptr ? handling->GetErrorProducer() : nullptr;
    reply.Fail(code);
    return reply;
}

// An LSS frame is one CAN frame of eight data bytes.
constexpr size_t k_LssFrameBytes = 8;

bool CGatewayDCStoDravoSerialV2::SendLssFrameBy(uint8_t opCode, CCommandRoot& command, CLayerManagerBase* manager,
                                                uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request = dcs_ps::ArgumentBytes(command, 0);
    request.resize(k_LssFrameBytes, 0);
    SReply reply = Exchange(manager, handle, transaction, opCode, request, 0, 4, k_AnyLength);
    Finish(command, reply);
    dcs_ps::SetReturn(command, 0, reply.controllerCode);
    return reply.result;
}

bool CGatewayDCStoDravoSerialV2::ReadLssFrameBy(uint8_t opCode, CCommandRoot& command, CLayerManagerBase* manager,
                                                uint64_t handle, uint64_t transaction)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request;
    dcs_ps::AppendLittleEndian(request, dcs_ps::Argument<uint16_t>(command, 0));
    SReply reply = Exchange(manager, handle, transaction, opCode, request, 0, 4, k_AnyLength);
    std::vector<uint8_t> data(k_LssFrameBytes, 0);
    if (reply.controllerCode == 0 && !reply.TakeBytes(k_LssFrameBytes, data)) {
        data.assign(k_LssFrameBytes, 0);
    }
    Finish(command, reply);
    dcs_ps::SetReturn(command, 0, reply.controllerCode);
    dcs_ps::SetReturnBytes(command, 1, data);
    return reply.result;
}

}  // namespace arvo
