// src/gateways/dcs_ps/GatewayBrelToInfoteamSerial.cpp
#include "gateways/dcs_ps/GatewayBrelToInfoteamSerial.h"

#include "catalogue/Command_PS_InfoteamSerial.h"
#include "core/CommandRoot.h"
#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "gateways/dcs_ps/ParameterAccess.h"
#include "gateways/dcs_ps/SerialReply.h"
#include "ps/GatewayInfoteamSerialToI.h"

#include <algorithm>

namespace arvo {

namespace {

using namespace dcs_ps;

constexpr std::string_view k_ClassName = "CGatewayBrelToInfoteamSerial";
constexpr size_t k_MaxRequest = 132;
constexpr uint8_t k_OpcodePackageType = 0xF1;
constexpr uint8_t k_LastChunk = 0xFF;
constexpr uint8_t k_BrelToInfoteamSerialLastSegment = 0x80;
constexpr uint8_t k_BrelToInfoteamSerialSegmentCount = 0x7F;
constexpr size_t k_CodeBytes = 4;
constexpr uint32_t k_FrameBytes = 8;

// Opcodes of the opcode packages.
constexpr uint8_t k_OpNmt = 0x0E;
constexpr uint8_t k_OpReadObject = 0x10;
constexpr uint8_t k_OpWriteObject = 0x11;
constexpr uint8_t k_OpInitiateSegmentedRead = 0x12;
constexpr uint8_t k_OpInitiateSegmentedWrite = 0x13;
constexpr uint8_t k_OpSegmentRead = 0x14;
constexpr uint8_t k_OpSegmentWrite = 0x15;
constexpr uint8_t k_OpSendCanFrame = 0x20;
constexpr uint8_t k_OpRequestCanFrame = 0x21;
constexpr uint8_t k_OpReadCanFrame = 0x22;
constexpr uint8_t k_OpSendLssFrame = 0x30;
constexpr uint8_t k_OpReadLssFrame = 0x31;

// The object part of a request: port, index, subindex, node.
std::vector<uint8_t> ObjectRequest(const CCommandRoot& command)
{
    std::vector<uint8_t> request{Argument<uint8_t>(command, 0)};
    AppendLittleEndian(request, Argument<uint16_t>(command, 1));
    request.push_back(Argument<uint8_t>(command, 2));
    request.push_back(Argument<uint8_t>(command, 3));
    return request;
}

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
        value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

}  // namespace

// The outcome of one exchange: its reply, the device's code, and the error of the command.
struct CGatewayBrelToInfoteamSerial::SExchange {
    std::vector<uint8_t> reply;
    uint32_t deviceCode = 0;
    CErrorInfo error;
    bool result = false;
};

CGatewayBrelToInfoteamSerial::CGatewayBrelToInfoteamSerial()
{
    InitCommands();
    CGatewayBrelToInfoteamSerial::InitErrorHandling();
}

CGatewayBrelToInfoteamSerial::~CGatewayBrelToInfoteamSerial()
{
    DeleteCommands();
}

bool CGatewayBrelToInfoteamSerial::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Device, "GatewayBrelToInfoteamSerial");
}

void CGatewayBrelToInfoteamSerial::InitCommands()
{
    DeleteCommands();
    auto make = [](uint32_t id) {
        auto command = std::make_unique<CCommand_PS_InfoteamSerial>();
        command->InitCommand(id);
        return command;
    };
    m_opcodeCommand = make(k_Command_InfoteamSerialOpCodeProtocol);
    m_abortCommand = make(k_Command_InfoteamSerialAbortProtocol);
    m_abortCommand->SetRecordFlag(false);  // releasing a lock is nothing to journal
    m_refuseCommand = CreateRefuseAnswerCommand<CCommand_PS_InfoteamSerial>(k_Name_InfoteamSerialRefuseAnswer,
                                                                            k_Command_InfoteamSerialRefuseAnswer);
    m_rawCommand = make(k_Command_InfoteamSerialProtocol);
    m_sendChunkCommand = make(k_Command_InfoteamSerialSendChunk);
    m_receiveDataCommand = make(k_Command_InfoteamSerialReceiveData);
    m_receiveDataCommand->InitReceiveDataValues();
}

void CGatewayBrelToInfoteamSerial::DeleteCommands()
{
    m_opcodeCommand.reset();
    m_abortCommand.reset();
    m_refuseCommand.reset();
    m_rawCommand.reset();
    m_sendChunkCommand.reset();
    m_receiveDataCommand.reset();
}

bool CGatewayBrelToInfoteamSerial::InitLayerParameterStack(CCommandRoot* command)
{
    return HandDownLayerParameters(command, {m_opcodeCommand.get(), m_abortCommand.get(), m_rawCommand.get(),
                                             m_sendChunkCommand.get(), m_receiveDataCommand.get()});
}

bool CGatewayBrelToInfoteamSerial::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                                  uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    TraceCommand(*command, k_ClassName, false);
    const SPath path{lowerManager, lowerHandle, transactionHandle};
    bool result = false;
    switch (command->GetCommandId()) {
    case k_DcsGroup_Brel | k_DcsArvo_SendNMTService:
        result = SendNMTService(*command, path);
        break;
    case k_DcsGroup_Brel | k_DcsArvo_ReadObject:
        result = ReadObject(*command, path);
        break;
    case k_DcsGroup_Brel | k_DcsArvo_WriteObject:
        result = WriteObject(*command, path);
        break;
    case k_DcsGroup_Brel | k_DcsArvo_InitiateSegmentedRead:
        result = InitiateSegmentedRead(*command, path);
        break;
    case k_DcsGroup_Brel | k_DcsArvo_InitiateSegmentedWrite:
        result = InitiateSegmentedWrite(*command, path);
        break;
    case k_DcsGroup_Brel | k_DcsArvo_SegmentRead:
        result = SegmentRead(*command, path);
        break;
    case k_DcsGroup_Brel | k_DcsArvo_SegmentWrite:
        result = SegmentWrite(*command, path);
        break;
    case k_DcsGroup_Brel | k_DcsArvo_AbortSegmentedTransfer:
        static_cast<void>(InitLayerParameterStack(command));
        result = AbortSegmentedTransfer(path);
        break;
    case k_DcsGroup_Brel | k_DcsArvo_SendCANFrame:
        result = SendCANFrame(*command, path);
        break;
    case k_DcsGroup_Brel | k_DcsArvo_RequestCANFrame:
        result = ReceiveCANFrame(*command, path, true);
        break;
    case k_DcsGroup_Brel | k_DcsArvo_ReadCANFrame:
        result = ReceiveCANFrame(*command, path, false);
        break;
    case k_DcsGroup_Brel | k_DcsArvo_SendLSSFrame:
        result = SendLSSFrame(*command, path);
        break;
    case k_DcsGroup_Brel | k_DcsArvo_ReadLSSFrame:
        result = ReadLSSFrame(*command, path);
        break;
    case k_DcsGroup_Brel | k_DcsArvo_Login:
        result = Login(*command, path);
        break;
    case k_DcsGroup_Brel | k_DcsArvo_Logout:
        result = Logout(*command, path);
        break;
    case k_DcsGroup_Brel | k_DcsArvo_SetState:
        result = SetState(*command, path);
        break;
    default:
        break;  // not handled: the status stays Idle
    }
    TraceCommand(*command, k_ClassName, true);
    return result;
}

// ---- the two package exchanges ----

bool CGatewayBrelToInfoteamSerial::SendOpcodePackage(const SPath& path, uint8_t opCode,
                                                     const std::vector<uint8_t>& request, bool keepLock,
                                                     std::vector<uint8_t>& reply, CErrorInfo& errorInfo)
{
    reply.clear();
    if (path.manager == nullptr || !m_opcodeCommand) {
        return false;
    }
    CCommand_PS_InfoteamSerial& command = *m_opcodeCommand;
    command.ResetStatus();
    const auto length = static_cast<uint32_t>(std::min(request.size(), k_MaxRequest));
    Put(command, 0, length + 2);  // the package type and the opcode count
    Put(command, 1, static_cast<uint16_t>(length + 2));
    Put(command, 2, k_LastChunk);
    Put(command, 3, uint32_t{0});  // the stack computes the checksum
    Put(command, 4, k_OpcodePackageType);
    Put(command, 5, opCode);
    command.SetParameterData(6, request.data(), length);
    Put(command, 7, static_cast<uint8_t>(keepLock ? 1 : 0));
    const bool result = path.manager->ExecuteCommand(&command, path.handle, path.transaction);
    reply.resize(command.GetReturnParameterLength(3));
    if (!reply.empty()) {
        command.GetReturnParameterData(3, reply.data(), static_cast<uint32_t>(reply.size()));
    }
    command.GetErrorInfo(&errorInfo);
    return result;
}

bool CGatewayBrelToInfoteamSerial::SendRawPackage(const SPath& path, uint32_t timeoutMs,
                                                  const std::vector<uint8_t>& request, std::vector<uint8_t>& reply,
                                                  CErrorInfo& errorInfo)
{
    reply.clear();
    if (path.manager == nullptr || !m_rawCommand) {
        return false;
    }
    CCommand_PS_InfoteamSerial& command = *m_rawCommand;
    command.SetTimeout(timeoutMs);
    command.ResetStatus();
    const auto length = static_cast<uint32_t>(std::min(request.size(), k_MaxRequest));
    Put(command, 0, length);
    Put(command, 1, static_cast<uint16_t>(length));
    Put(command, 2, k_LastChunk);
    Put(command, 3, uint32_t{0});
    command.SetParameterData(4, request.data(), length);
    const bool result = path.manager->ExecuteCommand(&command, path.handle, path.transaction);
    reply.resize(command.GetReturnParameterLength(2));
    if (!reply.empty()) {
        command.GetReturnParameterData(2, reply.data(), static_cast<uint32_t>(reply.size()));
    }
    command.GetErrorInfo(&errorInfo);
    return result;
}

bool CGatewayBrelToInfoteamSerial::ExecuteAbortProtocol(const SPath& path)
{
    if (path.manager == nullptr || !m_abortCommand) {
        return false;
    }
    m_abortCommand->ResetStatus();
    return path.manager->ExecuteCommand(m_abortCommand.get(), path.handle, path.transaction);
}

bool CGatewayBrelToInfoteamSerial::RunOpcode(CCommandRoot& command, const SPath& path, uint8_t opCode,
                                             const std::vector<uint8_t>& request, bool keepLock,
                                             const std::set<size_t>& accepted, SExchange& exchange)
{
    const bool exchanged = SendOpcodePackage(path, opCode, request, keepLock, exchange.reply, exchange.error);
    if (!exchanged) {
        if (exchange.error.GetErrorCode() == 0) {
            SetOwnError(exchange.error, k_Error_CommandFailed);  // a failure always says so
        }
    } else if (accepted.count(exchange.reply.size()) == 0 &&
               !(exchange.reply.size() == k_CodeBytes && IsControllerRefusal(exchange.reply))) {
        // Besides the controller's code alone, an answer of another size is none of this request:
        // a success without the bytes it asked for may be a write's answer, late or repeated.
        SetOwnError(exchange.error, k_Error_InfoteamBadData);
        RefuseAnswer(m_refuseCommand.get(), path.manager, path.handle, path.transaction);
    } else if ((exchange.deviceCode = Le32(exchange.reply, 0)) != 0) {
        exchange.error.Reset();
        exchange.error.SetErrorCode(exchange.deviceCode);
    } else {
        exchange.error.Reset();
        exchange.result = true;
    }
    command.SetStatus(exchange.result, &exchange.error);
    SetReturn(command, 0, exchange.result || exchange.deviceCode != 0 ? exchange.deviceCode : 0U);
    return exchange.result;
}

bool CGatewayBrelToInfoteamSerial::RunRaw(CCommandRoot& command, const SPath& path,
                                          const std::vector<uint8_t>& request)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> reply;
    CErrorInfo error;
    uint8_t deviceCode = 0;
    bool result = false;
    if (!SendRawPackage(path, command.GetTimeout(), request, reply, error)) {
        if (error.GetErrorCode() == 0) {
            SetOwnError(error, k_Error_CommandFailed);
        }
    } else if (reply.size() < 2) {
        SetOwnError(error, k_Error_InfoteamBadData);
        RefuseAnswer(m_refuseCommand.get(), path.manager, path.handle, path.transaction);
    } else if ((deviceCode = reply[1]) != 0) {
        error.Reset();
        error.SetErrorCode(deviceCode);
    } else {
        error.Reset();
        result = true;
    }
    command.SetStatus(result, &error);
    SetReturn(command, 0, deviceCode);
    return result;
}

// ---- object access ----

bool CGatewayBrelToInfoteamSerial::ReadObject(CCommandRoot& command, const SPath& path)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SExchange exchange;
    RunOpcode(command, path, k_OpReadObject, ObjectRequest(command), false, {k_CodeBytes + 4}, exchange);
    std::array<uint8_t, 4> value{};
    if (exchange.result) {
        std::copy_n(exchange.reply.begin() + k_CodeBytes, value.size(), value.begin());
    }
    command.SetReturnParameterData(1, value.data(), static_cast<uint32_t>(value.size()));
    return exchange.result;
}

bool CGatewayBrelToInfoteamSerial::WriteObject(CCommandRoot& command, const SPath& path)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request = ObjectRequest(command);
    const std::vector<uint8_t> data = ArgumentBytes(command, 4, 4);
    request.insert(request.end(), data.begin(), data.end());
    SExchange exchange;
    return RunOpcode(command, path, k_OpWriteObject, request, false, {4}, exchange);
}

bool CGatewayBrelToInfoteamSerial::InitiateSegmentedRead(CCommandRoot& command, const SPath& path)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SExchange exchange;
    RunOpcode(command, path, k_OpInitiateSegmentedRead, ObjectRequest(command), true, {k_CodeBytes + 4}, exchange);
    SetReturn(command, 1, exchange.result ? Le32(exchange.reply, k_CodeBytes) : 0U);
    if (exchange.result) {
        hold.Keep();  // the segments follow on this thread, under the stack's kept lock too
    } else {
        static_cast<void>(ExecuteAbortProtocol(path));
    }
    return exchange.result;
}

bool CGatewayBrelToInfoteamSerial::InitiateSegmentedWrite(CCommandRoot& command, const SPath& path)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request = ObjectRequest(command);
    AppendLittleEndian(request, Argument<uint32_t>(command, 4));
    SExchange exchange;
    RunOpcode(command, path, k_OpInitiateSegmentedWrite, request, true, {4}, exchange);
    if (exchange.result) {
        hold.Keep();
    } else {
        static_cast<void>(ExecuteAbortProtocol(path));
    }
    return exchange.result;
}

bool CGatewayBrelToInfoteamSerial::SegmentRead(CCommandRoot& command, const SPath& path)
{
    if (!IsLocked()) {
        return false;  // no initiate of this thread opened a transfer: status Idle
    }
    CGatewayLockHold hold(*this, &command);
    // Any answer from a control byte on: built once, as every segment of a transfer asks for it.
    static const std::set<size_t> accepted = [] {
        std::set<size_t> sizes;
        for (size_t size = k_CodeBytes + 1; size <= k_MaxRequest; ++size) {
            sizes.insert(size);
        }
        return sizes;
    }();
    SExchange exchange;
    RunOpcode(command, path, k_OpSegmentRead, {Argument<uint8_t>(command, 0)}, true, accepted, exchange);
    uint8_t control = 0;
    std::vector<uint8_t> data;
    if (exchange.result) {
        control = exchange.reply[k_CodeBytes];
        const size_t received = exchange.reply.size() - k_CodeBytes - 1;
        // A count that announces more than arrived is lowered to what arrived.
        const auto count = static_cast<uint8_t>(std::min<size_t>(control & k_BrelToInfoteamSerialSegmentCount, received));
        control = static_cast<uint8_t>((control & k_BrelToInfoteamSerialLastSegment) | count);
        data.assign(exchange.reply.begin() + k_CodeBytes + 1, exchange.reply.begin() + k_CodeBytes + 1 + count);
    }
    SetReturn(command, 1, control);
    SetReturnBytes(command, 2, data);
    if (exchange.result && (control & k_BrelToInfoteamSerialLastSegment) == 0) {
        hold.Keep();
    } else {
        static_cast<void>(ExecuteAbortProtocol(path));
    }
    return exchange.result;
}

bool CGatewayBrelToInfoteamSerial::SegmentWrite(CCommandRoot& command, const SPath& path)
{
    if (!IsLocked()) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    const auto control = Argument<uint8_t>(command, 1);
    const size_t count = control & k_BrelToInfoteamSerialSegmentCount;
    std::vector<uint8_t> request{Argument<uint8_t>(command, 0), control};
    const std::vector<uint8_t> data = ArgumentBytes(command, 2, count);
    request.insert(request.end(), data.begin(), data.end());
    SExchange exchange;
    RunOpcode(command, path, k_OpSegmentWrite, request, true, {4}, exchange);
    if (exchange.result && (control & k_BrelToInfoteamSerialLastSegment) == 0) {
        hold.Keep();
    } else {
        static_cast<void>(ExecuteAbortProtocol(path));
    }
    return exchange.result;
}

bool CGatewayBrelToInfoteamSerial::AbortSegmentedTransfer(const SPath& path)
{
    // Nothing goes to the controller: the stack's kept lock ends, then this thread's hold.
    const bool result = ExecuteAbortProtocol(path);
    static_cast<void>(Unlock());
    return result;
}

// ---- NMT, CAN and LSS frames ----

bool CGatewayBrelToInfoteamSerial::SendNMTService(CCommandRoot& command, const SPath& path)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request{Argument<uint8_t>(command, 0)};
    AppendLittleEndian(request, Argument<uint16_t>(command, 1));
    AppendLittleEndian(request, Argument<uint16_t>(command, 2));
    SExchange exchange;
    return RunOpcode(command, path, k_OpNmt, request, false, {4}, exchange);
}

bool CGatewayBrelToInfoteamSerial::SendCANFrame(CCommandRoot& command, const SPath& path)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto length = static_cast<uint16_t>(std::min<uint32_t>(Argument<uint16_t>(command, 2), k_FrameBytes));
    std::vector<uint8_t> request{Argument<uint8_t>(command, 0)};
    AppendLittleEndian(request, Argument<uint16_t>(command, 1));
    AppendLittleEndian(request, length);
    std::vector<uint8_t> data = ArgumentBytes(command, 3, length);
    data.resize(k_FrameBytes, 0);
    request.insert(request.end(), data.begin(), data.end());
    SExchange exchange;
    return RunOpcode(command, path, k_OpSendCanFrame, request, false, {4}, exchange);
}

bool CGatewayBrelToInfoteamSerial::ReceiveCANFrame(CCommandRoot& command, const SPath& path, bool request)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    const auto length = static_cast<uint16_t>(std::min<uint32_t>(Argument<uint16_t>(command, 2), k_FrameBytes));
    std::vector<uint8_t> bytes{Argument<uint8_t>(command, 0)};
    AppendLittleEndian(bytes, Argument<uint16_t>(command, 1));
    AppendLittleEndian(bytes, length);
    std::set<size_t> accepted{k_CodeBytes + k_FrameBytes};
    if (request) {
        bytes.resize(54, 0);
    } else {
        // A frame read waits on the controller: the request names the wait, the answer holds
        // the error code and at least the bytes asked for.
        AppendLittleEndian(bytes, Argument<uint32_t>(command, 3));
        accepted = {};
        for (size_t size = k_CodeBytes + length; size <= k_CodeBytes + k_FrameBytes; ++size) {
            accepted.insert(size);
        }
    }
    SExchange exchange;
    RunOpcode(command, path, request ? k_OpRequestCanFrame : k_OpReadCanFrame, bytes, false, accepted, exchange);
    std::vector<uint8_t> data(length, 0);
    if (exchange.result) {
        const size_t received = std::min<size_t>(exchange.reply.size() - k_CodeBytes, length);
        std::copy_n(exchange.reply.begin() + k_CodeBytes, received, data.begin());
    }
    SetReturnBytes(command, 1, data);
    return exchange.result;
}

bool CGatewayBrelToInfoteamSerial::SendLSSFrame(CCommandRoot& command, const SPath& path)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    // The request has room for 8 bytes: longer data are cut.
    std::vector<uint8_t> request{Argument<uint8_t>(command, 0)};
    const std::vector<uint8_t> data = ArgumentBytes(command, 1, k_FrameBytes);
    request.insert(request.end(), data.begin(), data.end());
    SExchange exchange;
    return RunOpcode(command, path, k_OpSendLssFrame, request, false, {4}, exchange);
}

bool CGatewayBrelToInfoteamSerial::ReadLSSFrame(CCommandRoot& command, const SPath& path)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    std::vector<uint8_t> request{Argument<uint8_t>(command, 0)};
    AppendLittleEndian(request, Argument<uint16_t>(command, 1));
    SExchange exchange;
    RunOpcode(command, path, k_OpReadLssFrame, request, false, {k_CodeBytes + k_FrameBytes}, exchange);
    std::vector<uint8_t> data(k_FrameBytes, 0);
    if (exchange.result) {
        std::copy_n(exchange.reply.begin() + k_CodeBytes, k_FrameBytes, data.begin());
    }
    SetReturnBytes(command, 1, data);
    return exchange.result;
}

// ---- login, logout and run state ----

bool CGatewayBrelToInfoteamSerial::Login(CCommandRoot& command, const SPath& path)
{
    std::vector<uint8_t> request{0x01, 0x01, 0x02};
    AppendLittleEndian(request, Argument<uint16_t>(command, 0));
    return RunRaw(command, path, request);
}

bool CGatewayBrelToInfoteamSerial::Logout(CCommandRoot& command, const SPath& path)
{
    return RunRaw(command, path, {0x01, 0x01, 0x00});
}

bool CGatewayBrelToInfoteamSerial::SetState(CCommandRoot& command, const SPath& path)
{
    return RunRaw(command, path, {0x01, 0x07, 0x01, Argument<uint8_t>(command, 0)});
}

}  // namespace arvo
