// src/ps/GatewayDravoSerialV2ToI.cpp
#include "ps/GatewayDravoSerialV2ToI.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "interface/InterfaceExchangeHold.h"
#include "interface/InterfaceManagerBase.h"
#include "platform/QorTickCount.h"
#include "util/Log.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace arvo {

namespace {

constexpr int32_t k_LogProtocolLayer = 2;                             // the logger's numbering
constexpr std::string_view k_DravoSerialV2ToITraceName = "CGatewayDravoSerialV2ToI";  // the leaves trace the same name

// Parameter indices of k_Command_DravoSerialV2Protocol, the same for inputs and return values.
constexpr int32_t k_DravoSerialV2ToIOpCode = 0;
constexpr int32_t k_DravoSerialV2ToILen = 1;
constexpr int32_t k_DravoSerialV2ToIData = 2;
constexpr int32_t k_DravoSerialV2ToICrc = 3;
constexpr int32_t k_DravoSerialV2ToIKeepLock = 4;

}  // namespace

CGatewayDravoSerialV2ToI::CGatewayDravoSerialV2ToI()
    : m_sendFrame(std::make_unique<CDravoSerialV2Frame>()), m_receiveFrame(std::make_unique<CDravoSerialV2Frame>())
{
    SetLayers(k_Layer_Protocol, k_Layer_Interface);
}

CGatewayDravoSerialV2ToI::~CGatewayDravoSerialV2ToI() = default;

bool CGatewayDravoSerialV2ToI::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                              uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    TraceCommand(*command, k_DravoSerialV2ToITraceName, false);
    bool result = false;
    switch (command->GetCommandId()) {
    case k_Command_DravoSerialV2Protocol:
        result = ProcessProtocol(command, AsInterfaceManager(lowerManager), lowerHandle, transactionHandle);
        break;
    case k_Command_DravoSerialV2AbortProtocol:
        result = AbortProtocol(command);
        break;
    case k_Command_DravoSerialV2RefuseAnswer:
        result = RefuseAnswer(command);
        break;
    default:
        break;  // not handled: the status stays Idle
    }
    TraceCommand(*command, k_DravoSerialV2ToITraceName, true);
    return result;
}

bool CGatewayDravoSerialV2ToI::ProcessProtocol(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                               uint64_t transactionHandle)
{
    if (command == nullptr || manager == nullptr) {
        return false;
    }
    // Re-entrant: a thread that kept the lock from its previous frame passes at once.
    CGatewayLockHold hold(*this, command);
    if (!hold.IsHeld()) {
        return false;
    }
    SExchange& exchange = m_exchange;
    ReadExchange(*command, exchange);
    TraceExchange(*command, false);
    CErrorInfo& errorInfo = m_exchangeError;  // reset by the send before anything is reported
    bool result = false;
    {
        // The port's reset, write and reads find it at once, and nobody else's come between.
        const CInterfaceExchangeHold port(*manager, handle);
        result = SendFrame(manager, handle, transactionHandle, exchange, errorInfo) &&
                 ReceiveFrame(manager, handle, transactionHandle, command->GetTimeout(), exchange, errorInfo);
        result = CheckAnswerIsOwn(*manager, handle, exchange.built, result, errorInfo);
        exchange.answered = result;
    }
    command->SetStatus(result, &errorInfo);
    WriteExchange(*command, exchange);
    TraceExchange(*command, true);
    if (exchange.keepLock != 0) {
        hold.Keep();  // the next frame of the sequence continues under this thread's lock
    }
    return result;
}

bool CGatewayDravoSerialV2ToI::I_ReadData(CInterfaceManagerBase*, uint64_t, uint64_t, uint8_t*, uint32_t, uint32_t&,
                                          CErrorInfo&)
{
    return false;
}

bool CGatewayDravoSerialV2ToI::I_WriteData(CInterfaceManagerBase*, uint64_t, uint64_t, const uint8_t*, uint32_t,
                                           uint32_t&, CErrorInfo&)
{
    return false;
}

bool CGatewayDravoSerialV2ToI::I_ReadInPlace(CInterfaceManagerBase* manager, uint64_t handle,
                                             uint64_t transactionHandle, uint32_t count,
                                             std::span<const uint8_t>& bytes, CErrorInfo& errorInfo)
{
    // The buffer only grows: its bytes beyond the count read are never looked at.
    if (m_source.size() < count) {
        m_source.resize(count);
    }
    uint32_t countRead = 0;
    const bool read = I_ReadData(manager, handle, transactionHandle, m_source.data(), count, countRead, errorInfo);
    bytes = {m_source.data(), std::min(countRead, count)};
    return read;
}

CGatewayDravoSerialV2ToI::SExchange CGatewayDravoSerialV2ToI::ReadExchange(const CCommandRoot& command)
{
    SExchange exchange;
    ReadExchange(command, exchange);
    return exchange;
}

void CGatewayDravoSerialV2ToI::ReadExchange(const CCommandRoot& command, SExchange& exchange)
{
    exchange.opCode = 0;
    exchange.keepLock = 0;
    exchange.built = false;
    exchange.padded = false;
    exchange.answered = false;
    command.GetParameterData(k_DravoSerialV2ToIOpCode, &exchange.opCode, sizeof(exchange.opCode));
    exchange.data = command.GetParameterBytes(k_DravoSerialV2ToIData);
    command.GetParameterData(k_DravoSerialV2ToIKeepLock, &exchange.keepLock, sizeof(exchange.keepLock));
    exchange.expectedAnswerBytes = command.GetReturnParameterLength(k_DravoSerialV2ToIData);
}

void CGatewayDravoSerialV2ToI::WriteExchange(CCommandRoot& command, const SExchange& exchange) const
{
    if (exchange.built) {
        const uint8_t words = m_sendFrame->GetLength();
        const uint16_t crc = m_sendFrame->GetCrc();
        command.SetParameterData(k_DravoSerialV2ToILen, &words, sizeof(words));
        if (exchange.padded) {
            // Data of whole words is the command's own already; odd data get the build's 0x00,
            // copied out first, as the data are the command's own bytes.
            std::array<uint8_t, CDravoSerialV2Frame::k_MaxDataBytes> padded{};
            std::copy(exchange.data.begin(), exchange.data.end(), padded.begin());
            command.SetParameterData(k_DravoSerialV2ToIData, padded.data(),
                                     static_cast<uint32_t>(exchange.data.size() + 1));
        }
        command.SetParameterData(k_DravoSerialV2ToICrc, &crc, sizeof(crc));
    }
    if (exchange.answered) {
        WriteAnswer(command, m_receiveFrame->GetOpCode(), m_receiveFrame->GetLength(),
                    m_receiveFrame->ViewReceivedData(), m_receiveFrame->GetCrc());
    } else {
        // Without an answer the data keeps the size the caller prepared, all zero: nothing stale.
        const std::vector<uint8_t> zeros(exchange.expectedAnswerBytes, 0);
        WriteAnswer(command, 0, 0, zeros, 0);
    }
}

void CGatewayDravoSerialV2ToI::WriteAnswer(CCommandRoot& command, uint8_t opCode, uint8_t words,
                                           std::span<const uint8_t> data, uint16_t crc)
{
    command.SetReturnParameterData(k_DravoSerialV2ToIOpCode, &opCode, sizeof(opCode));
    command.SetReturnParameterData(k_DravoSerialV2ToILen, &words, sizeof(words));
    command.SetReturnParameterData(k_DravoSerialV2ToIData, data.data(), static_cast<uint32_t>(data.size()));
    command.SetReturnParameterData(k_DravoSerialV2ToICrc, &crc, sizeof(crc));
}

bool CGatewayDravoSerialV2ToI::SendFrame(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                                         SExchange& exchange, CErrorInfo& errorInfo)
{
    if (manager == nullptr || handle == 0) {
        SetOwnError(errorInfo, k_Error_Internal);
        return false;
    }
    errorInfo.Reset();
    // Bytes left over from an earlier exchange must not be taken for this answer.
    if (!SettleBeforeRequest(*manager, handle, errorInfo)) {
        return false;
    }
    static_cast<void>(manager->ResetPort(handle, nullptr));
    if (!m_sendFrame->BuildFrame(exchange.opCode, exchange.data)) {
        SetOwnError(errorInfo, k_Error_BadParameter);  // more data than one frame carries
        return false;
    }
    exchange.built = true;
    exchange.padded = exchange.data.size() % 2 != 0;
    const std::vector<uint8_t>& bytes = m_sendFrame->GetBytes();
    const auto count = static_cast<uint32_t>(bytes.size());
    uint32_t written = 0;
    if (!I_WriteData(manager, handle, transactionHandle, bytes.data(), count, written, m_portError)) {
        SetOwnError(errorInfo, k_Error_SerialV2FrameNotWritten);
        return false;
    }
    if (written != count) {
        SetOwnError(errorInfo, k_Error_SerialV2BadDataSizeWritten);
        return false;
    }
    return true;
}

bool CGatewayDravoSerialV2ToI::ReceiveFrame(CInterfaceManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                                            uint32_t timeoutMs, SExchange& exchange, CErrorInfo& errorInfo)
{
    if (manager == nullptr || handle == 0) {
        SetOwnError(errorInfo, k_Error_Internal);
        return false;
    }
    errorInfo.Reset();
    const uint32_t start = QorGetTickCount();
    m_receiveFrame->BeginReceive(exchange.expectedAnswerBytes);
    // Bytes of a frame may come in several reads; the command's time bounds the whole. The first
    // read follows the start at once: only a time of 0 is over before it.
    for (bool first = true;; first = false) {
        if (first ? timeoutMs == 0 : QorGetTickCount() - start >= timeoutMs) {
            SetOwnError(errorInfo, k_Error_SerialV2FrameNotReceived);
            return false;
        }
        std::span<const uint8_t> bytes;
        const ERefill refill =
            Refill(manager, handle, transactionHandle, m_receiveFrame->GetBytesWanted(), bytes, m_portError);
        if (refill == ERefill::Failed && !m_receiveFrame->IsHunting()) {
            SetOwnError(errorInfo, k_Error_SerialV2FrameNotReceived);
            return false;
        }
        if (refill != ERefill::Bytes) {
            continue;
        }
        // The frame takes every byte read unless it ends on one: nothing read waits for the next turn.
        uint32_t errorCode = 0;
        size_t taken = 0;
        switch (m_receiveFrame->Receive(bytes, taken, errorCode)) {
        case CDravoSerialV2Frame::EReceive::More:
            break;
        case CDravoSerialV2Frame::EReceive::Complete:
            exchange.answered = true;
            return true;
        case CDravoSerialV2Frame::EReceive::Failed:
            SetOwnError(errorInfo, errorCode);
            return false;
        }
    }
}

CGatewayDravoSerialV2ToI::ERefill CGatewayDravoSerialV2ToI::Refill(CInterfaceManagerBase* manager, uint64_t handle,
                                                                   uint64_t transactionHandle, uint32_t count,
                                                                   std::span<const uint8_t>& bytes,
                                                                   CErrorInfo& readError)
{
    // Never more than the frame still needs, so nothing after the frame is taken from the port.
    const bool read = I_ReadInPlace(manager, handle, transactionHandle, count, bytes, readError);
    if (!read) {
        bytes = {};
        return ERefill::Failed;
    }
    bytes = bytes.first(std::min<size_t>(bytes.size(), count));
    return bytes.empty() ? ERefill::Nothing : ERefill::Bytes;
}

void CGatewayDravoSerialV2ToI::TraceExchange(const CCommandRoot& command, bool outputLine)
{
    command.WriteTrace(LogMessageType::Debug, CCommunicationMessageLevel::ForLayer(k_LogProtocolLayer),
                       k_DravoSerialV2ToITraceName, outputLine);
}

}  // namespace arvo
