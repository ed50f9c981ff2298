// src/ethercat/dcs_ps/EtherCatFileTransfer.cpp
#include "ethercat/dcs_ps/EtherCatFileTransfer.h"

#include "catalogue/Command_PS_EtherCAT.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/LayerManagerBase.h"
#include "core/ProtocolStackCommandIds.h"
#include "core/ReturnParameter.h"
#include "ethercat/dcs_ps/DatagramIndexCounter.h"
#include "ethercat/dcs_ps/GatewayDCStoEtherCAT.h"
#include "ethercat/ps_i/EtherCatFoeLayout.h"
#include "ethercat/ps_i/EtherCatSdoLayout.h"
#include "ethercat/ps_i/EtherCatValueBytes.h"
#include "platform/QorHiResTimer.h"
#include "util/Log.h"

#include <algorithm>
#include <cstring>

namespace arvo {

using namespace ethercat;

namespace {

constexpr int32_t k_LogDeviceLayer = 1;  // the logger's numbering
constexpr size_t k_NameBufferSize = 260;
// Arguments and return values of the file commands.
constexpr int32_t k_PasswordArg = 0;
constexpr int32_t k_FileNameArg = 1;
constexpr int32_t k_WriteDataArg = 2;
constexpr int32_t k_SegmentNumberArg = 0;
constexpr int32_t k_MoreSegmentsArg = 1;
constexpr int32_t k_ErrorCodeOut = 0;
constexpr int32_t k_ReadDataOut = 2;
constexpr int32_t k_MoreSegmentsOut = 1;
constexpr int32_t k_SegmentDataOut = 2;
constexpr int32_t k_DataWrittenOut = 1;
constexpr int32_t k_IsBusyOut = 2;
constexpr int32_t k_ProgressOut = 3;
// A command that names no time-out of its own and whose stack gave none.
constexpr uint32_t k_FallbackTimeoutMs = 1000;

struct SStepKind {
    uint32_t commandId;
    EFoeOpcode opcode;
    bool writes;              // FPWR into the out area, else FPRD of the in area
    uint16_t minimumLength;   // ARVO4 raises a shorter mailbox length to it
    const char* peliraName;
    const char* arvo4Name;
};

// By EStep. A data packet is never raised: the padding would become a byte of the file.
const SStepKind k_Steps[] = {
    {k_Command_EtherCatFoeReadRequest, EFoeOpcode::Read, true, 7, "ReadRequest", "ReadRequest"},
    {k_Command_EtherCatFoeWriteRequest, EFoeOpcode::Write, true, 7, "WriteRequest", "WriteRequest"},
    {k_Command_EtherCatFoeDataRequest, EFoeOpcode::Data, true, 6, "DataRequest", "WriteDataRequest"},
    {k_Command_EtherCatFoeDataRequest, EFoeOpcode::Data, false, 6, "DataRequest", "ReadDataRequest"},
    {k_Command_EtherCatFoeAckRequest, EFoeOpcode::Ack, true, 6, "AckWrite", "WriteAckRequest"},
    {k_Command_EtherCatFoeAckRequest, EFoeOpcode::Ack, false, 6, "AckWrite", "ReadAckRequest"},
};

template <class Value>
Value ArgumentOf(const CCommandRoot& command, int32_t index)
{
    Value value{};
    command.GetParameterData(index, &value, sizeof(value));
    return value;
}

uint32_t TimeoutOf(const CCommandRoot& command)
{
    return command.GetTimeout() == k_Timeout_Default ? k_FallbackTimeoutMs : command.GetTimeout();
}

}  // namespace

void CEtherCatFileTransfer::Trace(EStep step, bool end) const
{
    const SStepKind& kind = k_Steps[static_cast<size_t>(step)];
    const bool arvo4 = m_gateway.Family().kind == EtherCatGatewayKind::Arvo4;
    std::string text = end ? "End Command: FoE - " : "Begin Command: FoE - ";
    text += arvo4 ? kind.arvo4Name : kind.peliraName;
    if (!end) {
        text += '\n';
    }
    WriteLog(LogMessageType::Info, CCommunicationMessageLevel::ForLayer(k_LogDeviceLayer), text);
}

bool CEtherCatFileTransfer::BeginFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                       uint64_t transactionHandle, bool opening, SFrame& frame,
                                       CErrorInfo& errorInfo)
{
    frame.path = {manager, handle, transactionHandle, 0};
    (void)m_gateway.GetStationId(&command, frame.path.station);
    if (opening) {
        command.GetParameterData(k_PasswordArg, &frame.password, sizeof(frame.password));
        std::array<char, k_NameBufferSize> name{};
        command.GetParameterData(k_FileNameArg, name.data(), static_cast<uint32_t>(name.size()));
        // A name that fills the buffer has no terminating zero: it ends with the buffer.
        frame.name.assign(name.begin(), name.begin() + strnlen(name.data(), name.size()));
    }
    // Packet sizes of the areas as they stand now (ARVO4 has just selected them for its state).
    const int32_t in = static_cast<int32_t>(m_gateway.GetMailboxIn().length) - k_FoeMessageOverhead;
    const int32_t out = static_cast<int32_t>(m_gateway.GetMailboxOut().length) - k_FoeMessageOverhead;
    const bool nameFits = static_cast<int32_t>(frame.name.size()) <= out;
    if (in <= 0 || out <= 0 || !nameFits) {
        // No room for one packet, or a name the request would cut to another file's.
        m_gateway.SetOwnError(errorInfo, k_Error_BadParameter);
        return false;
    }
    frame.readPacket = std::min<uint32_t>(static_cast<uint32_t>(in), k_MaxStepData);
    frame.writePacket = std::min(static_cast<uint32_t>(out), frame.readPacket);
    return true;
}

void CEtherCatFileTransfer::SelectAreas()
{
    // Under the lock: another thread's transfer must not see its areas change.
    m_gateway.SelectFamilyMailboxArea();
}

void CEtherCatFileTransfer::FinishCommand(CCommandRoot& command, bool result, const CErrorInfo& errorInfo)
{
    const uint32_t errorCode = errorInfo.GetErrorCode();
    command.SetStatus(result, &errorInfo);
    command.SetReturnParameterData(k_ErrorCodeOut, &errorCode, sizeof(errorCode));
}

void CEtherCatFileTransfer::EndTransfer(const SPath& path)
{
    (void)m_gateway.ExecuteProtocolCommand(path.manager, path.handle, path.transactionHandle);
}

bool CEtherCatFileTransfer::ReadFile(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                     uint64_t transactionHandle)
{
    CGatewayLockHold hold(m_gateway, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SelectAreas();
    SFrame frame;
    CErrorInfo errorInfo;
    std::vector<uint8_t> data;
    bool result = BeginFrame(command, manager, handle, transactionHandle, true, frame, errorInfo) &&
                  ReadRequest(frame, errorInfo);
    for (uint32_t packet = 1; result; ++packet) {
        uint32_t answered = 0;
        std::vector<uint8_t> received;
        result = ReadDataRequest(frame.path, packet, frame.readPacket, answered, received, errorInfo) &&
                 answered == packet;
        if (!result) {
            break;
        }
        data.insert(data.end(), received.begin(), received.end());
        result = WriteAckRequest(frame.path, answered, answered, errorInfo);
        if (received.size() < frame.readPacket) {
            break;  // a short packet is the last one
        }
    }
    FinishCommand(command, result, errorInfo);
    // "data" follows "errorCode" directly in the catalogue's definition; a gap at 1 moves it to 2.
    const int32_t dataOut = command.GetReturnParameter(k_ReadDataOut) != nullptr ? k_ReadDataOut : k_ReadDataOut - 1;
    command.SetReturnParameterData(dataOut, data.data(), static_cast<uint32_t>(data.size()));
    EndTransfer(frame.path);
    return result;
}

bool CEtherCatFileTransfer::WriteFile(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                      uint64_t transactionHandle)
{
    CGatewayLockHold hold(m_gateway, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SelectAreas();
    SFrame frame;
    CErrorInfo errorInfo;
    std::vector<uint8_t> data(command.GetParameterLength(k_WriteDataArg));
    if (!data.empty()) {
        command.GetParameterData(k_WriteDataArg, data.data(), static_cast<uint32_t>(data.size()));
    }
    SAck ack;
    bool result = BeginFrame(command, manager, handle, transactionHandle, true, frame, errorInfo) &&
                  WriteRequest(frame, errorInfo) && ReadAckRequest(frame.path, 0, ack, errorInfo);
    // The slave takes a packet shorter than a full one as the end of the file, so a file of
    // whole packets (or none) ends with an empty one.
    const uint32_t timeoutMs = TimeoutOf(command);
    size_t offset = 0;
    uint32_t packet = 1;
    bool lastSent = false;
    CQorHiResTimer busyTimer;
    bool busySeen = false;
    while (result && !lastSent) {
        const auto count = static_cast<uint32_t>(std::min<size_t>(data.size() - offset, frame.writePacket));
        uint32_t answered = 0;
        uint32_t written = 0;
        result = WriteDataRequest(frame.path, packet, data.data() + offset, count, answered, written, errorInfo) &&
                 answered == packet && ReadAckRequest(frame.path, packet, ack, errorInfo) && ack.packet == packet;
        if (!result) {
            break;
        }
        if (ack.busy) {
            // The slave could not take the packet yet: send it again, as long as the command's
            // time-out allows, counted from the first BUSY of this packet.
            if (!busySeen) {
                busySeen = true;
                busyTimer.Start();
            } else if (!(busyTimer.GetElapsedMilliseconds() < static_cast<double>(timeoutMs))) {
                m_gateway.SetOwnError(errorInfo, k_Error_Timeout);
                result = false;
            }
            continue;
        }
        busySeen = false;
        if (written != count) {
            m_gateway.SetOwnError(errorInfo, k_Error_Internal);  // the out area did not carry the packet
            result = false;
            break;
        }
        offset += written;
        lastSent = count < frame.writePacket;
        ++packet;
    }
    FinishCommand(command, result, errorInfo);
    EndTransfer(frame.path);
    return result;
}

bool CEtherCatFileTransfer::InitiateSegmentedReadFile(CCommandRoot& command, CLayerManagerBase* manager,
                                                      uint64_t handle, uint64_t transactionHandle)
{
    CGatewayLockHold hold(m_gateway, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SelectAreas();
    SFrame frame;
    CErrorInfo errorInfo;
    const bool result = BeginFrame(command, manager, handle, transactionHandle, true, frame, errorInfo) &&
                        ReadRequest(frame, errorInfo);
    FinishCommand(command, result, errorInfo);
    if (result) {
        hold.Keep();  // the segments follow on this thread
    } else {
        EndTransfer(frame.path);
    }
    return result;
}

bool CEtherCatFileTransfer::SegmentReadFile(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                            uint64_t transactionHandle)
{
    // Only the thread whose initiate opened the transfer goes on with it.
    if (!m_gateway.IsLocked()) {
        return false;
    }
    CGatewayLockHold hold(m_gateway, &command);
    SelectAreas();
    SFrame frame;
    CErrorInfo errorInfo;
    const auto packet = ArgumentOf<uint32_t>(command, k_SegmentNumberArg);
    std::vector<uint8_t> received;
    bool more = false;
    bool result = BeginFrame(command, manager, handle, transactionHandle, false, frame, errorInfo);
    uint32_t answered = 0;
    if (result) {
        result = ReadDataRequest(frame.path, packet, frame.readPacket, answered, received, errorInfo) &&
                 answered == packet;
    }
    if (result) {
        more = received.size() == frame.readPacket;
        result = WriteAckRequest(frame.path, answered, answered, errorInfo);
    }
    FinishCommand(command, result, errorInfo);
    const auto moreSegments = static_cast<uint8_t>(more);
    command.SetReturnParameterData(k_MoreSegmentsOut, &moreSegments, sizeof(moreSegments));
    command.SetReturnParameterData(k_SegmentDataOut, received.data(), static_cast<uint32_t>(received.size()));
    if (result && more) {
        hold.Keep();
    } else {
        EndTransfer(frame.path);
    }
    return result;
}

bool CEtherCatFileTransfer::InitiateSegmentedWriteFile(CCommandRoot& command, CLayerManagerBase* manager,
                                                       uint64_t handle, uint64_t transactionHandle)
{
    CGatewayLockHold hold(m_gateway, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SelectAreas();
    SFrame frame;
    CErrorInfo errorInfo;
    SAck ack;
    const bool result = BeginFrame(command, manager, handle, transactionHandle, true, frame, errorInfo) &&
                        WriteRequest(frame, errorInfo) && ReadAckRequest(frame.path, 0, ack, errorInfo) &&
                        !ack.busy;
    FinishCommand(command, result, errorInfo);
    if (result) {
        hold.Keep();
    } else {
        EndTransfer(frame.path);
    }
    return result;
}

bool CEtherCatFileTransfer::SegmentWriteFile(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                             uint64_t transactionHandle)
{
    if (!m_gateway.IsLocked()) {
        return false;
    }
    CGatewayLockHold hold(m_gateway, &command);
    SelectAreas();
    SFrame frame;
    CErrorInfo errorInfo;
    const auto packet = ArgumentOf<uint32_t>(command, k_SegmentNumberArg);
    const bool more = ArgumentOf<uint8_t>(command, k_MoreSegmentsArg) != 0;
    SAck ack;
    uint32_t written = 0;
    bool result = BeginFrame(command, manager, handle, transactionHandle, false, frame, errorInfo);
    if (result) {
        std::vector<uint8_t> data(std::min(command.GetParameterLength(k_WriteDataArg), frame.writePacket));
        if (!data.empty()) {
            command.GetParameterData(k_WriteDataArg, data.data(), static_cast<uint32_t>(data.size()));
        }
        uint32_t answered = 0;
        result = WriteDataRequest(frame.path, packet, data.data(), static_cast<uint32_t>(data.size()), answered,
                                  written, errorInfo) &&
                 answered == packet && ReadAckRequest(frame.path, packet, ack, errorInfo) && ack.packet == packet;
    }
    FinishCommand(command, result, errorInfo);
    const auto isBusy = static_cast<uint8_t>(ack.busy);
    const uint32_t progress = ack.busy ? ack.progress : 0;
    command.SetReturnParameterData(k_DataWrittenOut, &written, sizeof(written));
    command.SetReturnParameterData(k_IsBusyOut, &isBusy, sizeof(isBusy));
    command.SetReturnParameterData(k_ProgressOut, &progress, sizeof(progress));
    if (result && (more || ack.busy)) {
        hold.Keep();  // after BUSY the caller sends the same segment again
    } else {
        EndTransfer(frame.path);
    }
    return result;
}

bool CEtherCatFileTransfer::ReadRequest(const SFrame& frame, CErrorInfo& errorInfo)
{
    SMessage message;
    message.word = frame.password;
    message.payload = frame.name;
    return RunStep(EStep::ReadRequest, frame.path, static_cast<uint16_t>(frame.name.size() + k_FoeHeaderAndWord),
                   message, errorInfo);
}

bool CEtherCatFileTransfer::WriteRequest(const SFrame& frame, CErrorInfo& errorInfo)
{
    SMessage message;
    message.word = frame.password;
    message.payload = frame.name;
    return RunStep(EStep::WriteRequest, frame.path, static_cast<uint16_t>(frame.name.size() + k_FoeHeaderAndWord),
                   message, errorInfo);
}

bool CEtherCatFileTransfer::WriteDataRequest(const SPath& path, uint32_t packet, const uint8_t* data, uint32_t length,
                                             uint32_t& packetOut, uint32_t& written, CErrorInfo& errorInfo)
{
    const uint32_t count = std::min(length, k_MaxStepData);
    SMessage message;
    message.word = packet;
    message.payload.assign(data, data + count);
    const bool result =
        RunStep(EStep::WriteDataRequest, path, static_cast<uint16_t>(count + k_FoeHeaderAndWord), message, errorInfo);
    packetOut = message.wordReceived;
    if (result) {
        // The echo tells how much of the packet the out area carried.
        written = std::min<uint32_t>(count, static_cast<uint32_t>(message.payloadReceived.size()));
    }
    return result;
}

bool CEtherCatFileTransfer::ReadDataRequest(const SPath& path, uint32_t packet, uint32_t size, uint32_t& packetOut,
                                            std::vector<uint8_t>& received, CErrorInfo& errorInfo)
{
    const uint32_t count = std::min(size, k_MaxStepData);
    SMessage message;
    message.word = packet;
    bool result =
        RunStep(EStep::ReadDataRequest, path, static_cast<uint16_t>(count + k_FoeHeaderAndWord), message, errorInfo);
    packetOut = message.wordReceived;
    if (result && message.payloadReceived.size() > count) {
        // Keeping part of a packet would lose the rest of it silently.
        m_gateway.SetOwnError(errorInfo, k_Error_BufferTooSmall);
        result = false;
    }
    if (result) {
        received = message.payloadReceived;
    }
    return result;
}

bool CEtherCatFileTransfer::WriteAckRequest(const SPath& path, uint32_t packet, uint32_t& packetOut,
                                            CErrorInfo& errorInfo)
{
    SMessage message;
    message.word = packet;
    const bool result = RunStep(EStep::WriteAckRequest, path, k_FoeHeaderAndWord, message, errorInfo);
    packetOut = message.wordReceived;
    return result;
}

bool CEtherCatFileTransfer::ReadAckRequest(const SPath& path, uint32_t packet, SAck& ack, CErrorInfo& errorInfo)
{
    SMessage message;
    message.word = packet;
    bool result = RunStep(EStep::ReadAckRequest, path, k_FoeHeaderAndWord, message, errorInfo);
    ack.packet = message.wordReceived;
    ack.busy = false;
    if (!result && IsFoeAnswer(message) && Opcode(message) == static_cast<uint8_t>(EFoeOpcode::Busy)) {
        const uint32_t done = message.wordReceived & 0xFFFF;
        const uint32_t entire = message.wordReceived >> 16;
        ack.progress = entire == 0 ? done * 10 : done * 1000 / entire;
        ack.packet = packet;
        ack.busy = true;
        errorInfo.Reset();
        result = true;
    }
    return result;
}

bool CEtherCatFileTransfer::RunStep(EStep step, const SPath& path, uint16_t mailboxLength, SMessage& message,
                                    CErrorInfo& errorInfo)
{
    const SStepKind& kind = k_Steps[static_cast<size_t>(step)];
    Trace(step, false);
    const SMailboxArea& area = kind.writes ? m_gateway.GetMailboxOut() : m_gateway.GetMailboxIn();
    bool result = false;
    CErrorInfo sendError;
    if (area.length < k_FoeMessageOverhead) {
        m_gateway.SetOwnError(sendError, k_Error_BadParameter);  // no room for an FoE message
    } else {
        message.foeSent = static_cast<uint16_t>(kind.opcode);
        (void)m_gateway.BuildMailboxHeader(message.mailboxSent, k_MailboxTypeFoe, mailboxLength, kind.minimumLength,
                                           area.length, path.station);
        message.header.command = static_cast<uint8_t>(kind.writes ? EDatagramCommand::Fpwr : EDatagramCommand::Fprd);
        message.header.index = DatagramIndexCounterOf(m_gateway.Family().kind).Next();
        message.header.adp = path.station;
        message.header.ado = area.start;
        message.header.lengthWord = area.length & k_LengthMask;
        message.header.irq = 0;
        if (!kind.writes) {
            message.payload.clear();  // the slave's message replaces the read datagram's data
        }
        result = SendMessage(kind.commandId, path, message, sendError) && IsFoeAnswer(message) &&
                 Opcode(message) == static_cast<uint8_t>(kind.opcode);
    }
    Trace(step, true);
    if (!result) {
        if (IsFoeAnswer(message) && Opcode(message) == static_cast<uint8_t>(EFoeOpcode::Error)) {
            TakeSlaveError(message, errorInfo);
        } else {
            errorInfo = sendError;
        }
    }
    return result;
}

bool CEtherCatFileTransfer::SendMessage(uint32_t commandId, const SPath& path, SMessage& message,
                                        CErrorInfo& errorInfo)
{
    CCommand_PS_EtherCAT* command = m_gateway.FoeCommand(commandId);
    const SFoeLayout* layout = FindFoeLayout(commandId);
    if (path.manager == nullptr || command == nullptr || layout == nullptr) {
        return false;
    }
    command->ResetStatus();
    SetArgument(*command, 0, message.header.command);
    SetArgument(*command, 1, message.header.index);
    SetArgument(*command, 2, message.header.adp);
    SetArgument(*command, 3, message.header.ado);
    SetArgument(*command, 4, message.header.lengthWord);
    SetArgument(*command, 5, message.header.irq);
    command->SetParameterData(6, message.mailboxSent.data(), 2);
    command->SetParameterData(7, message.mailboxSent.data() + 2, 2);
    command->SetParameterData(8, message.mailboxSent.data() + 4, 1);
    command->SetParameterData(9, message.mailboxSent.data() + 5, 1);
    SetArgument(*command, k_FoeHeaderIndex, message.foeSent);
    SetArgument(*command, k_FoeWordIndex, message.word);
    if (layout->payloadIndex >= 0) {
        command->SetParameterData(layout->payloadIndex, message.payload.data(),
                                  static_cast<uint32_t>(message.payload.size()));
    }
    SetArgument(*command, layout->workingCounterIndex, uint16_t{0});
    SetArgument(*command, layout->keepLockIndex, uint8_t{1});
    const bool result = path.manager->ExecuteCommand(command, path.handle, path.transactionHandle);

    command->GetReturnParameterData(0, &message.header.command, 1);
    command->GetReturnParameterData(1, &message.header.index, 1);
    command->GetReturnParameterData(2, &message.header.adp, 2);
    command->GetReturnParameterData(3, &message.header.ado, 2);
    command->GetReturnParameterData(4, &message.header.lengthWord, 2);
    command->GetReturnParameterData(5, &message.header.irq, 2);
    command->GetReturnParameterData(6, message.mailboxReceived.data(), 2);
    command->GetReturnParameterData(7, message.mailboxReceived.data() + 2, 2);
    command->GetReturnParameterData(8, message.mailboxReceived.data() + 4, 1);
    command->GetReturnParameterData(9, message.mailboxReceived.data() + 5, 1);
    command->GetReturnParameterData(k_FoeHeaderIndex, &message.foeReceived, 2);
    command->GetReturnParameterData(k_FoeWordIndex, &message.wordReceived, 4);
    if (layout->payloadIndex >= 0) {
        message.payloadReceived.assign(command->GetReturnParameterLength(layout->payloadIndex), 0);
        if (!message.payloadReceived.empty()) {
            command->GetReturnParameterData(layout->payloadIndex, message.payloadReceived.data(),
                                            static_cast<uint32_t>(message.payloadReceived.size()));
        }
    }
    command->GetReturnParameterData(layout->workingCounterIndex, &message.workingCounter, 2);
    command->GetErrorInfo(&errorInfo);
    return result;
}

bool CEtherCatFileTransfer::IsFoeAnswer(const SMessage& message)
{
    const auto& sent = message.mailboxSent;
    const auto& received = message.mailboxReceived;
    return LoadLe16(sent.data() + 2) == LoadLe16(received.data() + 2) && ((sent[4] ^ received[4]) & 0xC0) == 0 &&
           (received[5] & 0x0F) == k_MailboxTypeFoe;
}

void CEtherCatFileTransfer::TakeSlaveError(const SMessage& message, CErrorInfo& errorInfo)
{
    errorInfo.Reset();
    if (message.wordReceived != 0) {
        errorInfo.SetErrorCode(message.wordReceived);
    }
}

}  // namespace arvo
