// src/ps/GatewayDravoSerialV1ToI.cpp
#include "ps/GatewayDravoSerialV1ToI.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "interface/InterfaceManagerBase.h"
#include "platform/QorTickCount.h"
#include "util/Log.h"

#include <string_view>

namespace arvo {

namespace {

constexpr std::string_view k_DravoSerialV1ToITraceName = "CGatewayDravoSerialV1ToI";

// Parameter indices of the commands, the same for inputs and return values.
constexpr int32_t k_OpCode = 0;
constexpr int32_t k_Len = 1;
constexpr int32_t k_Data = 2;
constexpr int32_t k_Crc = 3;
constexpr int32_t k_KeepLock = 4;

}  // namespace

CGatewayDravoSerialV1ToI::CGatewayDravoSerialV1ToI()
    : m_sendFrame(std::make_unique<CDravoSerialV1Frame>()), m_receiveFrame(std::make_unique<CDravoSerialV1Frame>())
{
    SetLayers(k_Layer_Protocol, k_Layer_Interface);
}

CGatewayDravoSerialV1ToI::~CGatewayDravoSerialV1ToI() = default;

bool CGatewayDravoSerialV1ToI::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                              uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    TraceCommand(*command, k_DravoSerialV1ToITraceName, false);
    auto* manager = AsInterfaceManager(lowerManager);
    bool result = false;
    switch (command->GetCommandId()) {
    case k_Command_DravoSerialV1Protocol:
        result = ProcessProtocol(command, manager, lowerHandle, transactionHandle);
        break;
    case k_Command_DravoSerialV1SendFrame:
        result = SendFrame(command, manager, lowerHandle, transactionHandle);
        break;
    case k_Command_DravoSerialV1AbortProtocol:
        result = AbortProtocol(command);
        break;
    case k_Command_DravoSerialV1RefuseAnswer:
        result = RefuseAnswer(command);
        break;
    default:
        break;  // not handled: the status stays Idle
    }
    TraceCommand(*command, k_DravoSerialV1ToITraceName, true);
    return result;
}

bool CGatewayDravoSerialV1ToI::ProcessProtocol(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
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
    SExchange exchange = ReadExchange(*command);
    const SPort port{manager, handle, transactionHandle, command->GetTimeout()};
    CErrorInfo errorInfo;
    bool result = SendRequest(port, exchange, errorInfo) && ReceiveFrame(port, exchange, errorInfo);
    result = CheckAnswerIsOwn(*manager, handle, exchange.built, result, errorInfo);
    exchange.answered = result;
    command->SetStatus(result, &errorInfo);
    WriteExchange(*command, exchange, true);
    if (exchange.keepLock != 0) {
        hold.Keep();  // the next frame of the sequence continues under this thread's lock
    }
    return result;
}

bool CGatewayDravoSerialV1ToI::SendFrame(CCommandRoot* command, CInterfaceManagerBase* manager, uint64_t handle,
                                         uint64_t transactionHandle)
{
    if (command == nullptr || manager == nullptr) {
        return false;
    }
    CGatewayLockHold hold(*this, command);  // released at the end, also a lock kept before
    if (!hold.IsHeld()) {
        return false;
    }
    SExchange exchange = ReadExchange(*command);
    const SPort port{manager, handle, transactionHandle, command->GetTimeout()};
    CErrorInfo errorInfo;
    const bool result = SendRequest(port, exchange, errorInfo);
    command->SetStatus(result, &errorInfo);
    WriteExchange(*command, exchange, false);
    return result;
}

bool CGatewayDravoSerialV1ToI::I_ReadData(CInterfaceManagerBase*, uint64_t, uint64_t, uint8_t*, uint32_t, uint32_t&,
                                          CErrorInfo&)
{
    return false;
}

bool CGatewayDravoSerialV1ToI::I_WriteData(CInterfaceManagerBase*, uint64_t, uint64_t, const uint8_t*, uint32_t,
                                           uint32_t&, CErrorInfo&)
{
    return false;
}

CGatewayDravoSerialV1ToI::SExchange CGatewayDravoSerialV1ToI::ReadExchange(const CCommandRoot& command)
{
    SExchange exchange;
    command.GetParameterData(k_OpCode, &exchange.opCode, sizeof(exchange.opCode));
    exchange.data.resize(command.GetParameterLength(k_Data));
    if (!exchange.data.empty()) {
        command.GetParameterData(k_Data, exchange.data.data(), static_cast<uint32_t>(exchange.data.size()));
    }
    if (command.GetCommandId() == k_Command_DravoSerialV1Protocol) {
        command.GetParameterData(k_KeepLock, &exchange.keepLock, sizeof(exchange.keepLock));
    }
    return exchange;
}

void CGatewayDravoSerialV1ToI::WriteExchange(CCommandRoot& command, const SExchange& exchange, bool answer) const
{
    if (exchange.built) {
        const uint8_t length = m_sendFrame->GetLengthByte();
        const uint16_t crc = m_sendFrame->GetCrc();
        command.SetParameterData(k_Len, &length, sizeof(length));
        command.SetParameterData(k_Data, exchange.data.data(), static_cast<uint32_t>(exchange.data.size()));
        command.SetParameterData(k_Crc, &crc, sizeof(crc));
    }
    if (!answer) {
        return;
    }
    // Without an answer every return value is zero and the data empty: nothing stale.
    const uint8_t opCode = exchange.answered ? m_receiveFrame->GetOpCode() : 0;
    const uint8_t length = exchange.answered ? m_receiveFrame->GetLengthByte() : 0;
    const uint16_t crc = exchange.answered ? m_receiveFrame->GetCrc() : 0;
    const std::vector<uint8_t> data = exchange.answered ? m_receiveFrame->GetData() : std::vector<uint8_t>{};
    command.SetReturnParameterData(k_OpCode, &opCode, sizeof(opCode));
    command.SetReturnParameterData(k_Len, &length, sizeof(length));
    command.SetReturnParameterData(k_Data, data.data(), static_cast<uint32_t>(data.size()));
    command.SetReturnParameterData(k_Crc, &crc, sizeof(crc));
}

bool CGatewayDravoSerialV1ToI::SendRequest(const SPort& port, SExchange& exchange, CErrorInfo& errorInfo)
{
    if (port.handle == 0 || !m_sendFrame) {
        SetOwnError(errorInfo, k_Error_Internal);
        return false;
    }
    errorInfo.Reset();
    // Bytes left over from an earlier exchange must not be taken for this one's acknowledges.
    if (!SettleBeforeRequest(*port.manager, port.handle, errorInfo)) {
        return false;
    }
    static_cast<void>(port.manager->ResetPort(port.handle, nullptr));
    if (!m_sendFrame->BuildFrame(exchange.opCode, exchange.data)) {
        SetOwnError(errorInfo, k_Error_BadParameter);  // more data than one frame carries
        return false;
    }
    exchange.built = true;
    const std::vector<uint8_t>& bytes = m_sendFrame->GetBytes();
    const auto restCount = static_cast<uint32_t>(bytes.size() - CDravoSerialV1Frame::k_OpCodeSize);
    return WriteAll(port, bytes.data(), CDravoSerialV1Frame::k_OpCodeSize, errorInfo) &&
           ReadAcknowledge(port, errorInfo) &&
           WriteAll(port, bytes.data() + CDravoSerialV1Frame::k_OpCodeSize, restCount, errorInfo) &&
           ReadAcknowledge(port, errorInfo);
}

bool CGatewayDravoSerialV1ToI::ReceiveFrame(const SPort& port, SExchange& exchange, CErrorInfo& errorInfo)
{
    if (port.manager == nullptr || port.handle == 0 || !m_receiveFrame) {
        SetOwnError(errorInfo, k_Error_Internal);
        return false;
    }
    errorInfo.Reset();
    const uint32_t start = QorGetTickCount();
    uint8_t opCode = 0;
    for (uint32_t countRead = 0; countRead == 0;) {
        if (IsTimeUp(start, port.timeoutMs)) {
            SetOwnError(errorInfo, k_Error_Timeout);  // the device never began its answer
            return false;
        }
        CErrorInfo readError;
        if (!I_ReadData(port.manager, port.handle, port.transactionHandle, &opCode, 1, countRead, readError)) {
            // A read that timed out on the port fails; only without a time of its own does that
            // end the wait, so that a dead port never keeps the caller.
            if (port.timeoutMs == 0) {
                errorInfo = readError;
                return false;
            }
            countRead = 0;
        }
    }
    // The device sends its answer's opcode alone and waits for the acknowledge: an answer sent
    // again comes whole, and may come where this one is awaited before the line ever showed a
    // stray byte.
    if (!CheckNothingBeforeAcknowledge(*port.manager, port.handle, errorInfo)) {
        return false;
    }
    uint8_t lengthByte = 0;
    if (!WriteAll(port, &CDravoSerialV1Frame::k_Accepted, 1, errorInfo) ||
        !ReadAll(port, &lengthByte, 1, start, errorInfo)) {
        return false;
    }
    m_receiveFrame->BeginAnswer(opCode, lengthByte);
    if (!ReadAll(port, m_receiveFrame->GetRest(), m_receiveFrame->GetRestSize(), start, errorInfo)) {
        return false;
    }
    const bool goodCrc = m_receiveFrame->HasGoodCrc();
    const uint8_t acknowledge = goodCrc ? CDravoSerialV1Frame::k_Accepted : CDravoSerialV1Frame::k_BadCrc;
    if (!WriteAll(port, &acknowledge, 1, errorInfo)) {
        return false;
    }
    if (!goodCrc) {
        SetOwnError(errorInfo, k_Error_SerialV1BadData);
        return false;
    }
    exchange.answered = true;
    return true;
}

bool CGatewayDravoSerialV1ToI::WriteAll(const SPort& port, const uint8_t* data, uint32_t count, CErrorInfo& errorInfo)
{
    uint32_t written = 0;
    CErrorInfo writeError;
    if (!I_WriteData(port.manager, port.handle, port.transactionHandle, data, count, written, writeError)) {
        errorInfo = writeError;
        return false;
    }
    if (written != count) {
        SetOwnError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

bool CGatewayDravoSerialV1ToI::ReadAll(const SPort& port, uint8_t* buffer, uint32_t count, uint32_t start,
                                       CErrorInfo& errorInfo)
{
    const ReadFunction read = [this, &port](uint8_t* into, uint32_t wanted, uint32_t& countRead, CErrorInfo& error) {
        return I_ReadData(port.manager, port.handle, port.transactionHandle, into, wanted, countRead, error);
    };
    CErrorInfo readError;
    switch (CGatewayPStoI::ReadAll(read, buffer, count, start, port.timeoutMs, readError)) {
    case EReadAll::Whole:
        return true;
    case EReadAll::ReadFailed:
        errorInfo = readError;
        return false;
    case EReadAll::Short:
        break;
    }
    SetOwnError(errorInfo, k_Error_Internal);  // the frame stopped half way
    return false;
}

bool CGatewayDravoSerialV1ToI::ReadAcknowledge(const SPort& port, CErrorInfo& errorInfo)
{
    uint8_t acknowledge = 0;
    if (!ReadAll(port, &acknowledge, 1, QorGetTickCount(), errorInfo)) {
        return false;
    }
    if (acknowledge != CDravoSerialV1Frame::k_Accepted) {
        SetOwnError(errorInfo, k_Error_SerialV1NegativeAcknowledge);
        return false;
    }
    return true;
}

}  // namespace arvo
