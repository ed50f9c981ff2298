// src/ethercat/dcs_ps/GatewayDCStoEtherCAT.cpp
#include "ethercat/dcs_ps/GatewayDCStoEtherCAT.h"

#include "catalogue/Command_PS_EtherCAT.h"
#include "constants/SharedTexts.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "core/Layer.h"
#include "ethercat/dcs_ps/DatagramIndexCounter.h"
#include "ethercat/ps_i/EtherCatDatagram.h"
#include "ethercat/ps_i/GatewayEtherCATToI.h"
#include "ps/ProtocolStackManagerBase.h"
#include "util/Log.h"

#include <algorithm>

namespace arvo {

using namespace ethercat;

namespace {

constexpr int32_t k_LogDeviceLayer = 1;  // the logger's numbering
constexpr uint32_t k_SdoCommandIds[] = {0x40010, 0x40011, 0x40012, 0x40013, 0x40015, 0x40016, 0x40017,
                                        0x40018, 0x40019, 0x40020, 0x40021, 0x40022, 0x40023};
constexpr uint32_t k_FoeCommandIds[] = {0x40030, 0x40031, 0x40032, 0x40033, 0x40034, 0x40035};
constexpr uint32_t k_DatagramCommandIds[] = {0x40001, 0x40002, 0x40004, 0x40005, 0x40007, 0x40008, 0x4000A, 0x4000B};
constexpr uint8_t k_DatagramCodes[] = {1, 2, 4, 5, 7, 8, 10, 11};

// Argument and return indices of the register commands.
constexpr int32_t k_RegisterAddress = 0;
constexpr int32_t k_RegisterLength = 1;
constexpr int32_t k_RegisterData = 2;
constexpr int32_t k_ErrorCode = 0;
constexpr int32_t k_LengthDone = 1;
constexpr int32_t k_ReadData = 2;

// Indices of the physical datagram commands.
constexpr int32_t k_DatagramCmd = 0;
constexpr int32_t k_DatagramIdx = 1;
constexpr int32_t k_DatagramAdp = 2;
constexpr int32_t k_DatagramAdo = 3;
constexpr int32_t k_DatagramLen = 4;
constexpr int32_t k_DatagramIrq = 5;
constexpr int32_t k_DatagramData = 6;
constexpr int32_t k_DatagramWkc = 7;

constexpr const char* k_WritePositionBegin = "Begin Command: WriteEscRegister - Position Addr\n";
constexpr const char* k_WritePositionEnd = "End Command: WriteEscRegister - Position Addr";
constexpr const char* k_ReadPositionBegin = "Begin Command: ReadEscRegister - Position Addr\n";
constexpr const char* k_ReadPositionEnd = "End Command: ReadEscRegister - Position Addr";

std::unique_ptr<CCommand_PS_EtherCAT> MakeCommand(uint32_t id)
{
    auto command = std::make_unique<CCommand_PS_EtherCAT>();
    command->InitCommand(id);
    return command;
}

void Trace(const char* text)
{
    WriteLog(LogMessageType::Info, CCommunicationMessageLevel(k_LogDeviceLayer), text);
}

template <class Value>
void SetArgument(CCommandRoot& command, int32_t index, Value value)
{
    command.SetParameterData(index, &value, sizeof(value));
}

}  // namespace

CGatewayDCStoEtherCAT::CGatewayDCStoEtherCAT(const SEtherCatFamily& family)
    : m_family(family), m_mailboxIn(family.mailboxIn), m_mailboxOut(family.mailboxOut)
{
    BuildProtocolCommands();
    (void)CGatewayDCStoEtherCAT::InitErrorHandling();
}

CGatewayDCStoEtherCAT::~CGatewayDCStoEtherCAT()
{
    DeleteProtocolCommands();
}

bool CGatewayDCStoEtherCAT::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                           uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    const bool defaultTimeout = command->GetTimeout() == k_Timeout_Default;
    if (defaultTimeout) {
        auto* stacks = dynamic_cast<CProtocolStackManagerBase*>(lowerManager);
        uint32_t baudrate = 0;
        uint32_t timeoutMs = 0;
        if (stacks != nullptr && stacks->GetProtocolStackSettings(lowerHandle, &baudrate, &timeoutMs, nullptr)) {
            command->SetTimeout(timeoutMs);
        }
    }
    TraceCommand(*command, m_family.className, false);
    bool result = false;
    const uint32_t id = command->GetCommandId();
    const SEtherCatHandlerId* end = m_family.handlers + m_family.handlerCount;
    const SEtherCatHandlerId* found =
        std::find_if(m_family.handlers, end, [id](const SEtherCatHandlerId& entry) { return entry.commandId == id; });
    if (found != end) {
        result = RunHandler(found->handler, *command, lowerManager, lowerHandle, transactionHandle);
    }
    TraceCommand(*command, m_family.className, true);
    if (defaultTimeout) {
        command->SetTimeout(k_Timeout_Default);
    }
    return result;
}

bool CGatewayDCStoEtherCAT::RunHandler(EEtherCatHandler handler, CCommandRoot& command, CLayerManagerBase* manager,
                                       uint64_t handle, uint64_t transactionHandle)
{
    switch (handler) {
    case EEtherCatHandler::ReadRegister:
        return ReadEscRegister(command, manager, handle, transactionHandle);
    case EEtherCatHandler::WriteRegister:
        return WriteEscRegister(command, manager, handle, transactionHandle);
    default:
        // Object, state-machine and file transfers are not carried over EtherCAT yet: the
        // command stays Idle and ends "Function not supported".
        return false;
    }
}

bool CGatewayDCStoEtherCAT::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Device, m_family.producerName);
}

bool CGatewayDCStoEtherCAT::InitLayerParameterStack(CCommandRoot* command)
{
    if (command == nullptr) {
        return false;
    }
    std::vector<CCommandRoot*> lower;
    for (const auto& group : {&m_sdoCommands, &m_datagramCommands}) {
        for (const auto& each : *group) {
            lower.push_back(each.get());
        }
    }
    // Only PELIRA hands its layer parameters to its FoE commands.
    if (m_family.kind == EtherCatGatewayKind::Pelira) {
        for (const auto& each : m_foeCommands) {
            lower.push_back(each.get());
        }
    }
    const CLayerParameterStack stack = command->GetLayerParameterStack().WithoutFrontSetOfLayer(k_Layer_Device);
    for (CCommandRoot* each : lower) {
        each->SetLayerParameterStack(stack);
    }
    return true;
}

bool CGatewayDCStoEtherCAT::GetStationId(const CCommandRoot* command, uint16_t& stationId) const
{
    uint16_t value = 0;
    if (command != nullptr && command->GetLayerParameter(k_Layer_Device, k_StationId, &value, sizeof(value), nullptr)) {
        stationId = value;
        return value != 0;
    }
    if (!GetParameterData(k_StationId, &value, sizeof(value), nullptr)) {
        return false;
    }
    stationId = value;
    return value != 0;
}

bool CGatewayDCStoEtherCAT::GetPositionAddr(const CCommandRoot* command, uint16_t& positionAddr) const
{
    uint16_t value = 0;
    const bool found =
        (command != nullptr &&
         command->GetLayerParameter(k_Layer_Device, k_PositionAddr, &value, sizeof(value), nullptr)) ||
        GetParameterData(k_PositionAddr, &value, sizeof(value), nullptr);
    if (found) {
        positionAddr = value;
    }
    return found;
}

bool CGatewayDCStoEtherCAT::GetEscAddressing(const CCommandRoot* command, bool& byStation, bool& byPosition,
                                             uint16_t& address) const
{
    byStation = false;
    byPosition = false;
    if (command != nullptr) {
        if (command->GetLayerParameter(k_Layer_Device, k_StationId, &address, sizeof(address), nullptr)) {
            byStation = true;
            return true;
        }
        if (command->GetLayerParameter(k_Layer_Device, k_PositionAddr, &address, sizeof(address), nullptr)) {
            byPosition = true;
            return true;
        }
    }
    if (GetStationId(nullptr, address)) {
        byStation = true;
        return true;
    }
    if (GetPositionAddr(nullptr, address)) {
        byPosition = true;
        return true;
    }
    return false;
}

bool CGatewayDCStoEtherCAT::BuildMailboxHeader(std::array<uint8_t, 6>& header, uint8_t type, uint16_t dataLength,
                                               uint16_t minimumLength, uint16_t mailboxLength,
                                               uint16_t stationAddress) const
{
    constexpr uint8_t k_TypeCoe = 3;
    const int32_t room = static_cast<int32_t>(mailboxLength) - static_cast<int32_t>(header.size());
    int32_t length = dataLength;
    if (length > room) {
        length = room;
    } else if (m_family.raisesToMinimumLength && dataLength < minimumLength) {
        length = minimumLength;
    }
    StoreLe16(header.data(), static_cast<uint16_t>(length));
    StoreLe16(header.data() + 2, 0);
    header[4] = 0;
    header[5] = static_cast<uint8_t>(m_family.fixedCoeType ? k_TypeCoe : (type & 0x0F));
    MailboxCounterTableOf(m_family.kind).StampNextCounter(stationAddress, header);
    return true;
}

bool CGatewayDCStoEtherCAT::SelectMailboxArea()
{
    if (m_stateMachine == nullptr) {
        return true;
    }
    const bool boot = m_esmState == k_AlState_Boot;
    const uint64_t out = boot ? m_stateMachine->GetBootMailboxOut() : m_stateMachine->GetMailboxOut();
    const uint64_t in = boot ? m_stateMachine->GetBootMailboxIn() : m_stateMachine->GetMailboxIn();
    m_mailboxOut = {static_cast<uint16_t>(out), static_cast<uint16_t>(out >> 16)};
    m_mailboxIn = {static_cast<uint16_t>(in), static_cast<uint16_t>(in >> 16)};
    return true;
}

bool CGatewayDCStoEtherCAT::ExecuteProtocolCommand(CLayerManagerBase* manager, uint64_t handle,
                                                   uint64_t transactionHandle)
{
    if (m_unlockCommand == nullptr || manager == nullptr) {
        return false;
    }
    m_unlockCommand->ResetStatus();
    return manager->ExecuteCommand(m_unlockCommand.get(), handle, transactionHandle);
}

bool CGatewayDCStoEtherCAT::ReadEscRegister(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                            uint64_t transactionHandle)
{
    return AccessEscRegister(command, manager, handle, transactionHandle, false);
}

bool CGatewayDCStoEtherCAT::WriteEscRegister(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                             uint64_t transactionHandle)
{
    return AccessEscRegister(command, manager, handle, transactionHandle, true);
}

bool CGatewayDCStoEtherCAT::AccessEscRegister(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                              uint64_t transactionHandle, bool write)
{
    if (manager == nullptr) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    bool byStation = false;
    bool byPosition = false;
    uint16_t slaveAddress = 0;
    bool result = GetEscAddressing(&command, byStation, byPosition, slaveAddress);
    uint16_t registerAddress = 0;
    uint16_t length = 0;
    command.GetParameterData(k_RegisterAddress, &registerAddress, sizeof(registerAddress));
    command.GetParameterData(k_RegisterLength, &length, sizeof(length));

    CErrorInfo errorInfo;
    uint16_t lengthDone = 0;
    std::vector<uint8_t> buffer(length, k_FillByte);
    if (length > k_MaxDatagramData) {
        // Longer than one datagram of a frame: the length word would carry it into its flags.
        result = false;
        SetOwnError(errorInfo, k_Error_BadParameter);
    } else if (!result) {
        SetOwnError(errorInfo, k_Error_BadParameter);  // neither station id nor position address
    } else {
        if (write && length > 0) {
            command.GetParameterData(k_RegisterData, buffer.data(), length);
        }
        const EDatagramSlot slot = byStation ? (write ? EDatagramSlot::Fpwr : EDatagramSlot::Fprd)
                                             : (write ? EDatagramSlot::Apwr : EDatagramSlot::Aprd);
        const char* begin = byStation ? (write ? m_family.writeStationBegin : m_family.readStationBegin)
                                      : (write ? k_WritePositionBegin : k_ReadPositionBegin);
        const char* end = byStation ? (write ? m_family.writeStationEnd : m_family.readStationEnd)
                                    : (write ? k_WritePositionEnd : k_ReadPositionEnd);
        Trace(begin);
        result = SendRegisterDatagram(slot, manager, handle, transactionHandle, slaveAddress, registerAddress, length,
                                      buffer, lengthDone, errorInfo);
        Trace(end);
    }
    if (!result && errorInfo.GetErrorCode() == k_Error_NoError) {
        SetOwnError(errorInfo, k_Error_Internal);
    }
    const uint32_t errorCode = errorInfo.GetErrorCode();
    command.SetStatus(result, &errorInfo);
    command.SetReturnParameterData(k_ErrorCode, &errorCode, sizeof(errorCode));
    command.SetReturnParameterData(k_LengthDone, &lengthDone, sizeof(lengthDone));
    if (!write && length <= k_MaxDatagramData) {
        command.SetReturnParameterData(k_ReadData, buffer.data(), length);
    }
    return result;
}

bool CGatewayDCStoEtherCAT::SendFpwr(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                                     uint16_t adp, uint16_t ado, uint16_t length, std::vector<uint8_t>& buffer,
                                     uint16_t& lengthOut, CErrorInfo& errorInfo)
{
    return SendRegisterDatagram(EDatagramSlot::Fpwr, manager, handle, transactionHandle, adp, ado, length, buffer,
                                lengthOut, errorInfo);
}

bool CGatewayDCStoEtherCAT::SendFprd(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                                     uint16_t adp, uint16_t ado, uint16_t length, std::vector<uint8_t>& buffer,
                                     uint16_t& lengthOut, CErrorInfo& errorInfo)
{
    return SendRegisterDatagram(EDatagramSlot::Fprd, manager, handle, transactionHandle, adp, ado, length, buffer,
                                lengthOut, errorInfo);
}

bool CGatewayDCStoEtherCAT::SendApwr(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                                     uint16_t adp, uint16_t ado, uint16_t length, std::vector<uint8_t>& buffer,
                                     uint16_t& lengthOut, CErrorInfo& errorInfo)
{
    return SendRegisterDatagram(EDatagramSlot::Apwr, manager, handle, transactionHandle, adp, ado, length, buffer,
                                lengthOut, errorInfo);
}

bool CGatewayDCStoEtherCAT::SendAprd(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                                     uint16_t adp, uint16_t ado, uint16_t length, std::vector<uint8_t>& buffer,
                                     uint16_t& lengthOut, CErrorInfo& errorInfo)
{
    return SendRegisterDatagram(EDatagramSlot::Aprd, manager, handle, transactionHandle, adp, ado, length, buffer,
                                lengthOut, errorInfo);
}

bool CGatewayDCStoEtherCAT::SendRegisterDatagram(EDatagramSlot slot, CLayerManagerBase* manager, uint64_t handle,
                                                 uint64_t transactionHandle, uint16_t adp, uint16_t ado,
                                                 uint16_t length, std::vector<uint8_t>& buffer, uint16_t& lengthOut,
                                                 CErrorInfo& errorInfo)
{
    const auto at = static_cast<size_t>(slot);
    if (manager == nullptr || at >= m_datagramCommands.size() || m_datagramCommands[at] == nullptr) {
        return false;
    }
    if (buffer.size() < length) {
        buffer.resize(length, k_FillByte);
    }
    CCommand_PS_EtherCAT& datagram = *m_datagramCommands[at];
    // The index is taken, not stored back: the answer carries the same index (the exchange
    // matches on it), and writing it back could rewind a counter another gateway advanced.
    const uint8_t index = DatagramIndexCounterOf(m_family.kind).Next();
    datagram.ResetStatus();
    SetArgument(datagram, k_DatagramCmd, k_DatagramCodes[at]);
    SetArgument(datagram, k_DatagramIdx, index);
    SetArgument(datagram, k_DatagramAdp, adp);
    SetArgument(datagram, k_DatagramAdo, ado);
    SetArgument(datagram, k_DatagramLen, length);
    SetArgument(datagram, k_DatagramIrq, uint16_t{0});
    datagram.SetParameterData(k_DatagramData, buffer.data(), length);
    SetArgument(datagram, k_DatagramWkc, uint16_t{0});
    const bool result = manager->ExecuteCommand(&datagram, handle, transactionHandle);
    datagram.GetReturnParameterData(k_DatagramLen, &lengthOut, sizeof(lengthOut));
    if (length > 0) {
        datagram.GetReturnParameterData(k_DatagramData, buffer.data(), length);
    }
    datagram.GetErrorInfo(&errorInfo);
    return result;
}

void CGatewayDCStoEtherCAT::BuildProtocolCommands()
{
    DeleteProtocolCommands();
    for (const uint32_t id : k_SdoCommandIds) {
        m_sdoCommands.push_back(MakeCommand(id));
    }
    m_unlockCommand = MakeCommand(k_Command_EtherCatUnlockMailbox);
    m_unlockCommand->SetRecordFlag(m_family.journalsUnlock);
    for (const uint32_t id : k_DatagramCommandIds) {
        m_datagramCommands.push_back(MakeCommand(id));
    }
    if (m_family.hasFoe) {
        for (const uint32_t id : k_FoeCommandIds) {
            m_foeCommands.push_back(MakeCommand(id));
        }
    }
}

void CGatewayDCStoEtherCAT::DeleteProtocolCommands()
{
    m_unlockCommand.reset();
    m_sdoCommands.clear();
    m_foeCommands.clear();
    m_datagramCommands.clear();
}

}  // namespace arvo
