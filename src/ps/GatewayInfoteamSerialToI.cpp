// src/ps/GatewayInfoteamSerialToI.cpp
#include "ps/GatewayInfoteamSerialToI.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "interface/InterfaceManagerBase.h"
#include "platform/QorTickCount.h"
#include "util/Log.h"

#include <algorithm>
#include <string_view>

namespace arvo {

namespace {

constexpr std::string_view k_TraceName = "CGatewayInfoteamSerialToI";
constexpr int k_Sends = 3;
constexpr int k_Tries = 3;

// Input indices shared by the commands that send a chunk.
constexpr int32_t k_PackageSize = 0;
constexpr int32_t k_ChunkSize = 1;
constexpr int32_t k_LastChunkFlag = 2;
constexpr int32_t k_Checksum = 3;
constexpr int32_t k_Data = 4;
// Inputs of the opcode command.
constexpr int32_t k_PackageType = 4;
constexpr int32_t k_OpCode = 5;
constexpr int32_t k_OpCodeData = 6;
constexpr int32_t k_KeepLock = 7;
// Return indices: package size and checksum lead, the data follows (after the type byte for
// k_Command_InfoteamSerialOpCodeProtocol).
constexpr int32_t k_ReturnPackageSize = 0;
constexpr int32_t k_ReturnChecksum = 1;
constexpr int32_t k_ReturnData = 2;
constexpr int32_t k_ReturnPackageType = 2;
constexpr int32_t k_ReturnOpCodeData = 3;

template <class Value>
Value Argument(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetParameterData(index, &value, sizeof(value));
    return value;
}

std::vector<uint8_t> ArgumentBytes(const CCommandRoot& command, int32_t index)
{
    std::vector<uint8_t> bytes(command.GetParameterLength(index));
    if (!bytes.empty()) {
        command.GetParameterData(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    return bytes;
}

}  // namespace

CGatewayInfoteamSerialToI::CGatewayInfoteamSerialToI()
    : m_sendingFrame(std::make_unique<CInfoteamSerialSendingFrame>()),
      m_receivingFrame(std::make_unique<CInfoteamSerialReceivingFrame>())
{
    SetLayers(k_Layer_Protocol, k_Layer_Interface);
}

CGatewayInfoteamSerialToI::~CGatewayInfoteamSerialToI() = default;

bool CGatewayInfoteamSerialToI::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                               uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    auto* manager = AsInterfaceManager(lowerManager);
    if (manager == nullptr) {
        return false;
    }
    TraceCommand(*command, k_TraceName, false);
    const SPort port{manager, lowerHandle, transactionHandle, command->GetTimeout()};
    bool result = false;
    switch (command->GetCommandId()) {
    case k_Command_InfoteamSerialProtocol:
        result = ProcessProtocol(*command, port);
        break;
    case k_Command_InfoteamSerialOpCodeProtocol:
        result = ProcessOpCodeProtocol(*command, port);
        break;
    case k_Command_InfoteamSerialAbortProtocol:
        result = AbortProtocol(command);
        break;
    case k_Command_InfoteamSerialRefuseAnswer:
        result = RefuseAnswer(command);
        break;
    case k_Command_InfoteamSerialSendChunk:
        result = SendChunk(*command, port);
        break;
    case k_Command_InfoteamSerialReceiveData:
        result = ReceiveData(*command, port);
        break;
    default:
        break;  // not handled: the status stays Idle
    }
    TraceCommand(*command, k_TraceName, true);
    return result;
}

bool CGatewayInfoteamSerialToI::I_ReadData(CInterfaceManagerBase*, uint64_t, uint64_t, uint8_t*, uint32_t, uint32_t&,
                                           CErrorInfo&)
{
    return false;
}

bool CGatewayInfoteamSerialToI::I_WriteData(CInterfaceManagerBase*, uint64_t, uint64_t, const uint8_t*, uint32_t,
                                            uint32_t&, CErrorInfo&)
{
    return false;
}

bool CGatewayInfoteamSerialToI::ProcessProtocol(CCommandRoot& command, const SPort& port)
{
    CGatewayLockHold hold(*this, &command);  // released at the end, also a lock kept before
    if (!hold.IsHeld()) {
        return false;
    }
    SChunk chunk = ReadChunk(command, k_Data);
    CErrorInfo errorInfo;
    bool result = SendChunkRepeated(port, chunk, errorInfo) &&
                  ReceivePackage(port, CInfoteamSerialReceivingFrame::k_MaxPackageSize, errorInfo);
    result = CheckAnswerIsOwn(*port.manager, port.handle, chunk.built, result, errorInfo);
    command.SetStatus(result, &errorInfo);
    WriteChecksum(command, chunk);
    WritePackage(command, result, k_ReturnData);
    return result;
}

bool CGatewayInfoteamSerialToI::ProcessOpCodeProtocol(CCommandRoot& command, const SPort& port)
{
    // Re-entrant: a thread that kept the lock from its previous package passes at once.
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SChunk chunk = ReadChunk(command, k_OpCodeData);
    chunk.data.insert(chunk.data.begin(),
                      {Argument<uint8_t>(command, k_PackageType), Argument<uint8_t>(command, k_OpCode)});
    CErrorInfo errorInfo;
    bool result = SendChunkRepeated(port, chunk, errorInfo) && ReceivePackage(port, k_MaxOpCodeAnswer, errorInfo);
    result = CheckAnswerIsOwn(*port.manager, port.handle, chunk.built, result, errorInfo);
    command.SetStatus(result, &errorInfo);
    WriteChecksum(command, chunk);
    WritePackage(command, result, k_ReturnOpCodeData);
    if (Argument<uint8_t>(command, k_KeepLock) != 0) {
        hold.Keep();  // the next package of the sequence continues under this thread's lock
    }
    return result;
}

bool CGatewayInfoteamSerialToI::SendChunk(CCommandRoot& command, const SPort& port)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SChunk chunk = ReadChunk(command, k_Data);
    CErrorInfo errorInfo;
    const bool result = SendChunkRepeated(port, chunk, errorInfo);
    if (!result) {
        // The package's answer follows a later chunk: only a failed one leaves something to check.
        static_cast<void>(CheckAnswerIsOwn(*port.manager, port.handle, chunk.built, false, errorInfo));
    }
    command.SetStatus(result, &errorInfo);
    WriteChecksum(command, chunk);
    return result;
}

bool CGatewayInfoteamSerialToI::ReceiveData(CCommandRoot& command, const SPort& port)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    CErrorInfo errorInfo;
    bool result = ReceivePackage(port, CInfoteamSerialReceivingFrame::k_MaxPackageSize, errorInfo);
    result = CheckAnswerIsOwn(*port.manager, port.handle, true, result, errorInfo);
    command.SetStatus(result, &errorInfo);
    WritePackage(command, result, k_ReturnData);
    return result;
}

CGatewayInfoteamSerialToI::SChunk CGatewayInfoteamSerialToI::ReadChunk(const CCommandRoot& command, int32_t dataIndex)
{
    SChunk chunk;
    chunk.packageSize = Argument<uint32_t>(command, k_PackageSize);
    chunk.chunkSize = Argument<uint16_t>(command, k_ChunkSize);
    chunk.lastChunkFlag = Argument<uint8_t>(command, k_LastChunkFlag);
    chunk.data = ArgumentBytes(command, dataIndex);
    return chunk;
}

void CGatewayInfoteamSerialToI::WriteChecksum(CCommandRoot& command, const SChunk& chunk)
{
    if (chunk.built) {
        command.SetParameterData(k_Checksum, &chunk.checksum, sizeof(chunk.checksum));
    }
}

void CGatewayInfoteamSerialToI::WritePackage(CCommandRoot& command, bool received, int32_t dataIndex) const
{
    // After a failed receive every return is zero and the data empty: nothing of a bad package.
    const uint32_t length = received ? m_receivingFrame->GetLength() : 0;
    const uint32_t checksum = received ? m_receivingFrame->GetChecksum() : 0;
    std::vector<uint8_t> data = received ? m_receivingFrame->GetData() : std::vector<uint8_t>{};
    command.SetReturnParameterData(k_ReturnPackageSize, &length, sizeof(length));
    command.SetReturnParameterData(k_ReturnChecksum, &checksum, sizeof(checksum));
    if (dataIndex == k_ReturnOpCodeData) {
        const uint8_t type = data.empty() ? 0 : data.front();
        if (!data.empty()) {
            data.erase(data.begin());
        }
        command.SetReturnParameterData(k_ReturnPackageType, &type, sizeof(type));
    }
    command.SetReturnParameterData(dataIndex, data.data(), static_cast<uint32_t>(data.size()));
}

bool CGatewayInfoteamSerialToI::SendChunkOnce(const SPort& port, SChunk& chunk, CErrorInfo& errorInfo)
{
    if (port.manager == nullptr || port.handle == 0 || !m_sendingFrame) {
        SetOwnError(errorInfo, k_Error_Internal);
        return false;
    }
    errorInfo.Reset();
    if (chunk.chunkSize > CInfoteamSerialSendingFrame::k_MaxChunkSize) {
        SetOwnError(errorInfo, k_Error_InfoteamChunkSizeTooHigh);
        return false;
    }
    if (!SettleBeforeRequest(*port.manager, port.handle, errorInfo)) {
        return false;
    }
    static_cast<void>(port.manager->ResetPort(port.handle, nullptr));
    chunk.checksum = m_sendingFrame->BuildChunk(chunk.packageSize, chunk.chunkSize, chunk.lastChunkFlag,
                                                chunk.data.data(), static_cast<uint32_t>(chunk.data.size()));
    chunk.built = true;
    const std::vector<uint8_t>& bytes = m_sendingFrame->GetBytes();
    if (!WriteAll(port, bytes.data(), static_cast<uint32_t>(bytes.size()), errorInfo)) {
        return false;
    }
    uint8_t acknowledge = 0;
    CErrorInfo readError;
    switch (Read(port, &acknowledge, 1, QorGetTickCount(), readError)) {
    case EReadAll::Whole:
        break;
    case EReadAll::ReadFailed:
        errorInfo = readError;
        return false;
    case EReadAll::Short:
        SetOwnError(errorInfo, k_Error_Internal);
        return false;
    }
    if (acknowledge == k_Accepted) {
        return true;
    }
    SetOwnError(errorInfo,
                acknowledge == k_Repeat ? k_Error_InfoteamRepeatAcknowledge : k_Error_InfoteamBadAcknowledge);
    return false;
}

bool CGatewayInfoteamSerialToI::SendChunkRepeated(const SPort& port, SChunk& chunk, CErrorInfo& errorInfo)
{
    for (int send = 1;; ++send) {
        if (SendChunkOnce(port, chunk, errorInfo)) {
            return true;
        }
        if (send == k_Sends || errorInfo.GetErrorCode() != k_Error_InfoteamRepeatAcknowledge) {
            return false;
        }
    }
}

bool CGatewayInfoteamSerialToI::ReceivePackage(const SPort& port, uint32_t limit, CErrorInfo& errorInfo)
{
    for (int attempt = 1;; ++attempt) {
        const bool lastTry = attempt == k_Tries;
        if (ReceiveOnce(port, limit, lastTry, errorInfo)) {
            return true;
        }
        const uint32_t code = errorInfo.GetErrorCode();
        if (lastTry || (code != k_Error_InfoteamBadCrc && code != k_Error_InfoteamBadData)) {
            return false;
        }
    }
}

bool CGatewayInfoteamSerialToI::ReceiveOnce(const SPort& port, uint32_t limit, bool lastTry, CErrorInfo& errorInfo)
{
    if (port.manager == nullptr || port.handle == 0 || !m_receivingFrame) {
        SetOwnError(errorInfo, k_Error_Internal);
        return false;
    }
    errorInfo.Reset();
    m_receivingFrame->Clear();
    const uint32_t start = QorGetTickCount();
    uint8_t lengthBytes[CInfoteamSerialReceivingFrame::k_LengthSize] = {};
    uint32_t have = 0;
    while (have == 0) {
        if (IsTimeUp(start, port.timeoutMs)) {
            SetOwnError(errorInfo, k_Error_Timeout);  // no package began within the time
            return false;
        }
        CErrorInfo readError;
        if (!I_ReadData(port.manager, port.handle, port.transactionHandle, lengthBytes, sizeof(lengthBytes), have,
                        readError)) {
            // A read that timed out on the port fails; only without a time of its own does that
            // end the wait, so that a dead port never keeps the caller.
            if (port.timeoutMs == 0) {
                errorInfo = readError;
                return false;
            }
            have = 0;
        }
        have = std::min<uint32_t>(have, sizeof(lengthBytes));
    }
    CErrorInfo readError;
    bool dataGood = Read(port, lengthBytes + have, sizeof(lengthBytes) - have, start, readError) == EReadAll::Whole;
    const uint32_t length = static_cast<uint32_t>(lengthBytes[0]) | (static_cast<uint32_t>(lengthBytes[1]) << 8) |
                            (static_cast<uint32_t>(lengthBytes[2]) << 16) |
                            (static_cast<uint32_t>(lengthBytes[3]) << 24);
    if (dataGood && length > limit && limit < CInfoteamSerialReceivingFrame::k_MaxPackageSize) {
        SetOwnError(errorInfo, k_Error_Internal);  // longer than an opcode answer: not acknowledged
        return false;
    }
    // An oversized length is never allocated: the package counts as bad data and is asked for again.
    dataGood =
        dataGood && m_receivingFrame->BeginPackage(length, limit) &&
        Read(port, m_receivingFrame->GetRest(), m_receivingFrame->GetRestSize(), start, readError) == EReadAll::Whole;
    const bool checksumGood = dataGood && m_receivingFrame->HasGoodChecksum();
    uint8_t acknowledge = k_Accepted;
    if (!checksumGood && !lastTry) {
        static_cast<void>(port.manager->ResetPort(port.handle, nullptr));  // the repeat starts clean
        acknowledge = k_Repeat;
    }
    if (!WriteAll(port, &acknowledge, 1, errorInfo)) {
        return false;
    }
    if (!dataGood || !checksumGood) {
        SetOwnError(errorInfo, dataGood ? k_Error_InfoteamBadCrc : k_Error_InfoteamBadData);
        m_receivingFrame->Clear();
        return false;
    }
    return true;
}

bool CGatewayInfoteamSerialToI::WriteAll(const SPort& port, const uint8_t* data, uint32_t count, CErrorInfo& errorInfo)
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

CGatewayPStoI::EReadAll CGatewayInfoteamSerialToI::Read(const SPort& port, uint8_t* buffer, uint32_t count,
                                                        uint32_t start, CErrorInfo& readError)
{
    const ReadFunction read = [this, &port](uint8_t* into, uint32_t wanted, uint32_t& countRead, CErrorInfo& error) {
        return I_ReadData(port.manager, port.handle, port.transactionHandle, into, wanted, countRead, error);
    };
    return ReadAll(read, buffer, count, start, port.timeoutMs, readError);
}

}  // namespace arvo
