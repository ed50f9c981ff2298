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
#include "core/PortSettingsGeneration.h"
#include "core/ProtocolStackCommandIds.h"
#include "ethercat/dcs_ps/DatagramIndexCounter.h"
#include "ethercat/dcs_ps/EtherCatFileTransfer.h"
#include "ethercat/dcs_ps/EtherCatSegmentedSdo.h"
#include "ethercat/ps_i/EtherCatDatagram.h"
#include "ethercat/ps_i/EtherCatMailboxTransfer.h"
#include "ethercat/ps_i/EtherCatSdoCommand.h"
#include "ethercat/ps_i/EtherCatSdoLayout.h"
#include "ethercat/ps_i/EtherCatValueBytes.h"
#include "ethercat/ps_i/GatewayEtherCATToI.h"
#include "platform/QorHiResTimer.h"
#include "ps/ProtocolStackManagerBase.h"
#include "util/Log.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>

namespace arvo {

using namespace ethercat;

namespace {

// Turns device-layer commands into EtherCAT datagrams and CoE mailbox messages and writes the
// outcome back into the command. ProcessCommand finds the handler by command id; object handlers
// take the gateway lock, write an SDO request to the slave's mailbox, poll the other mailbox for
// the answer and finish with the unlock command. Register and state handlers send plain datagrams
// instead. The protocol commands are built once and reused, so their arguments and returns are
// shared state that the gateway lock protects. InitEsm has to run before ChangeEsmState, which
// fails without a state machine.
constexpr int32_t k_DCStoEtherCATLogDeviceLayer = 1;  // the logger's numbering
// BuildProtocolCommands fills m_foeCommands in this order and FoeCommand finds a command by its
// position here, so the list and the commands stay in step.
constexpr uint32_t k_FoeCommandIds[] = {k_Command_EtherCatFoeReadRequest,  k_Command_EtherCatFoeWriteRequest,
                                        k_Command_EtherCatFoeDataRequest,  k_Command_EtherCatFoeAckRequest,
                                        k_Command_EtherCatFoeErrorRequest, k_Command_EtherCatFoeBusyRequest};
// SendRegisterDatagram uses the number of its slot as the index into the commands built from this
// list, so the order here, in k_DatagramCodes and in EDatagramSlot must be the same.
constexpr uint32_t k_DatagramCommandIds[] = {k_Command_EtherCatAutoIncrementPhysicalRead,
                                             k_Command_EtherCatAutoIncrementPhysicalWrite,
                                             k_Command_EtherCatConfiguredAddressPhysicalRead,
                                             k_Command_EtherCatConfiguredAddressPhysicalWrite,
                                             k_Command_EtherCatBroadcastRead,
                                             k_Command_EtherCatBroadcastWrite,
                                             k_Command_EtherCatLogicalRead,
                                             k_Command_EtherCatLogicalWrite};
// The EtherCAT command byte of each entry above, by position: 1 APRD, 2 APWR, 4 FPRD, 5 FPWR, 7
// BRD, 8 BWR, 10 LRD, 11 LWR. The gaps at 3, 6 and 9 are the combined read-write commands, which
// are not built here.
constexpr uint8_t k_DatagramCodes[] = {1, 2, 4, 5, 7, 8, 10, 11};

// Argument and return indices of the register commands.
constexpr int32_t k_RegisterAddress = 0;
constexpr int32_t k_RegisterLength = 1;
constexpr int32_t k_RegisterData = 2;
// From here on the numbers index return values, not arguments, which is why they start again at 0.
constexpr int32_t k_ErrorCode = 0;
constexpr int32_t k_LengthDone = 1;
constexpr int32_t k_ReadData = 2;

// Indices of the physical datagram commands.
constexpr int32_t k_DatagramCmd = 0;
constexpr int32_t k_DatagramIdx = 1;
constexpr int32_t k_DatagramAdp = 2;
constexpr int32_t k_DatagramAdo = 3;
// Arguments and returns of a datagram share one numbering: the length is set under this index
// before sending, and the answer's length is read back from the same index.
constexpr int32_t k_DatagramLen = 4;
constexpr int32_t k_DatagramIrq = 5;
constexpr int32_t k_DatagramData = 6;
constexpr int32_t k_DatagramWkc = 7;

// The texts for access by position are the same for each family; those for access by station id
// come from the family record.
constexpr const char* k_WritePositionBegin = "Begin Command: WriteEscRegister - Position Addr\n";
constexpr const char* k_WritePositionEnd = "End Command: WriteEscRegister - Position Addr";
constexpr const char* k_ReadPositionBegin = "Begin Command: ReadEscRegister - Position Addr\n";
constexpr const char* k_ReadPositionEnd = "End Command: ReadEscRegister - Position Addr";


constexpr uint8_t k_TypeCoe = 3;
// The CoE service sits in the top four bits: 2 is an SDO request and 3 an SDO response. The number
// bits below are sent as zero, and CoeHeaderAgrees expects them back as zero.
constexpr uint16_t k_CoeSdoRequest = 0x2000;
constexpr uint16_t k_CoeSdoResponse = 0x3000;
// A poll whose command has no time-out of its own and whose stack gave none.
constexpr uint32_t k_DCStoEtherCATFallbackTimeoutMs = 1000;
// Object commands.
constexpr int32_t k_ObjectIndex = 0;
constexpr int32_t k_ObjectSubIndex = 1;
constexpr int32_t k_ReadDataSize = 2;
constexpr int32_t k_ReadCompleteAccess = 3;
// A write has its data at 2 and its size at 3, while a read has its size at 2. The two sets of
// indices must not be mixed.
constexpr int32_t k_WriteData = 2;
constexpr int32_t k_WriteDataSize = 3;
constexpr int32_t k_AbortCode = 2;

// The mailbox header's length, address, priority and type count and the CoE header as they lie
// in a message's fields, the length in the low bytes: one load instead of a load per field.
uint64_t MailboxHeadWord(const SSdoMailboxHead& head)
{
    // The word is copied straight out of the struct, so the mask in MailboxHeaderAgrees and the
    // shift in CoeHeaderAgrees hold only for these offsets. A moved field stops the build here.
    static_assert(offsetof(SSdoMailboxHead, mailboxAddress) == 2 && offsetof(SSdoMailboxHead, priority) == 4 &&
                  offsetof(SSdoMailboxHead, typeCount) == 5 && offsetof(SSdoMailboxHead, coeHeader) == 6);
    // With the low byte first, the length lies in bits 0 to 15, the address in 16 to 31, the
    // priority in 32 to 39, the type count in 40 to 47 and the CoE header in 48 to 63.
    static_assert(std::endian::native == std::endian::little);
    uint64_t word = 0;
    std::memcpy(&word, &head, sizeof(word));
    return word;
}

// The mailbox header of an answer agrees with what was sent: same address, priority bits 6 and 7
// and type. Compared as words.
bool MailboxHeaderAgrees(const SSdoMailboxHead& sent, const SSdoMailboxHead& received)
{
    // Selects the address, the top two priority bits and the low four bits of the type count. The
    // length and the counter are left out, because an answer may differ in both: type counts 0x13
    // and 0x53 differ by 0x40, which the mask drops, so they agree.
    constexpr uint64_t k_Agreeing = 0xFFFFull << 16 | 0xC0ull << 32 | 0x0Full << 40;
    return ((MailboxHeadWord(sent) ^ MailboxHeadWord(received)) & k_Agreeing) == 0;
}

// The CoE header of an answer is one of `service` (a CoE service number in the top four bits),
// its number bits 0 to 8 zero.
bool CoeHeaderAgrees(const SSdoMailboxHead& received, uint16_t service)
{
    // Bits 9 to 11 are not looked at. For service 0x3000 a header of 0x3000 agrees, 0x3001 fails
    // on its number and 0x2000 on its service; a service argument with any of its low twelve bits
    // set agrees with nothing.
    constexpr uint16_t k_ServiceAndNumber = 0xF000 | 0x01FF;
    return (static_cast<uint16_t>(MailboxHeadWord(received) >> 48) & k_ServiceAndNumber) == (service & 0xF000) &&
           (service & 0x0FFF) == 0;
}

std::unique_ptr<CCommand_PS_EtherCAT> MakeCommand(uint32_t id)
{
    auto command = std::make_unique<CCommand_PS_EtherCAT>();
    command->InitCommand(id);
    return command;
}

}  // namespace

CGatewayDCStoEtherCAT::SdoHeaderBytes CGatewayDCStoEtherCAT::SdoHeader(uint8_t command, uint16_t index,
                                                                      uint8_t subIndex)
{
    // One store of the whole word, where the eight bytes one by one took a store each.
    SdoHeaderBytes bytes;
    // Command 0x40, index 0x6041 and sub-index 0 give the bytes 40 41 60 00 00 00 00 00: the index
    // goes out low byte first, and the last four bytes start as zeros for data or an abort code to
    // be laid over them.
    StoreLe64(bytes.data(), uint64_t{command} | uint64_t{index} << 8 | uint64_t{subIndex} << 24);
    return bytes;
}

void CGatewayDCStoEtherCAT::Trace(const char* text)
{
    // The text is copied only once the filter has let the line through.
    WriteLogWith(LogMessageType::Info, CCommunicationMessageLevel::ForLayer(k_DCStoEtherCATLogDeviceLayer),
                 [text](std::string& line) { line.append(text); });
}

void CGatewayDCStoEtherCAT::TraceBegin(std::string_view command) const
{
    // ARVO3's begin lines end with the command name, the other families' with a line break, so a
    // handler shared by the families still writes each one's own text.
    const bool lineBreak = m_family.kind != EtherCatGatewayKind::Arvo3;
    WriteLogWith(LogMessageType::Info, CCommunicationMessageLevel::ForLayer(k_DCStoEtherCATLogDeviceLayer),
                 [command, lineBreak](std::string& line) {
                     line.append("Begin Command: ").append(command);
                     if (lineBreak) {
                         line.push_back('\n');
                     }
                 });
}

// Serves the families that take their mailbox areas from the state machine before each mailbox
// command. For the others ChangeEsmState copies the areas over once.
void CGatewayDCStoEtherCAT::SelectFamilyMailboxArea()
{
    // Without a state machine the areas stay as they are: no call to find that out.
    if (m_family.selectsMailboxArea && m_stateMachine != nullptr) {
        (void)SelectMailboxArea();
    }
}

// The counters are picked by family kind, not made for each gateway, so gateways of one kind draw
// from the same numbers. The mailbox areas start from the family record and stay so until a state
// machine supplies others.
CGatewayDCStoEtherCAT::CGatewayDCStoEtherCAT(const SEtherCatFamily& family)
    : m_family(family),
      m_mailboxCounters(MailboxCounterTableOf(family.kind)),
      m_datagramIndex(DatagramIndexCounterOf(family.kind)),
      m_mailboxIn(family.mailboxIn),
      m_mailboxOut(family.mailboxOut)
{
    // The commands have to exist before a handler can run. The call after it names the class
    // outright, since a virtual call from a constructor would not reach a derived class anyway.
    BuildProtocolCommands();
    (void)CGatewayDCStoEtherCAT::InitErrorHandling();
}

CGatewayDCStoEtherCAT::~CGatewayDCStoEtherCAT()
{
    DeleteProtocolCommands();
}

namespace {

// The time-out of the protocol stack settings of one lower handle, as this thread last read it.
struct SStackTimeoutMemo {
    // Null marks an empty memo: ReadStackTimeout takes no hit for a null manager, so the fresh
    // memo of a new thread cannot be mistaken for an answer.
    CLayerManagerBase* manager = nullptr;
    uint64_t handle = 0;
    // The settings generation at the time of the read; once the current one differs, the kept
    // time-out is stale.
    uint64_t generation = 0;
    uint32_t timeoutMs = 0;
};

}  // namespace

bool CGatewayDCStoEtherCAT::ReadStackTimeout(CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                             uint32_t& timeoutMs)
{
    // Every command without a time-out of its own asks: the answer is kept for the thread's
    // last lower handle until a change of any port's or stack's settings, or of a key handle,
    // moves the generation on. A read that fails is not kept.
    thread_local SStackTimeoutMemo memo;
    // Taken before the settings are read, so a change that happens during the read leaves the memo
    // with the older generation and the next call reads again.
    const uint64_t generation = PortSettingsGeneration();
    if (memo.manager == lowerManager && memo.handle == lowerHandle && memo.generation == generation &&
        lowerManager != nullptr) {
        timeoutMs = memo.timeoutMs;
        return true;
    }
    CProtocolStackManagerBase* stacks = AsProtocolStackManager(lowerManager);
    uint32_t baudrate = 0;
    // Fails for a manager that is no protocol stack manager or that gives no settings.
    // ProcessCommand then leaves the command at its default time-out, and the SDO poll uses its
    // fallback of 1000 ms.
    if (stacks == nullptr || !stacks->GetProtocolStackSettings(lowerHandle, &baudrate, &timeoutMs, nullptr)) {
        return false;
    }
    memo = {lowerManager, lowerHandle, generation, timeoutMs};
    return true;
}

// Runs one device command from the layer check to the end trace. An id missing from the family's
// table returns false with both trace lines written, but no handler has set a status on the
// command.
bool CGatewayDCStoEtherCAT::ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                           uint64_t lowerHandle, uint64_t transactionHandle)
{
    if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
        return false;
    }
    // Remembered because the stack's time-out is lent to the command for this run only. A command
    // left holding the value would no longer follow later changes of the stack's settings.
    const bool defaultTimeout = command->GetTimeout() == k_Timeout_Default;
    if (defaultTimeout) {
        uint32_t timeoutMs = 0;
        if (ReadStackTimeout(lowerManager, lowerHandle, timeoutMs)) {
            command->SetTimeout(timeoutMs);
        }
    }
    TraceCommand(*command, m_family.className, false);
    bool result = false;
    const uint32_t id = command->GetCommandId();
    // A plain search: the object handlers, nearly every call's, lead the table and are found at
    // the first compares, with none of the unrolled search's setting up.
    const SEtherCatHandlerId* end = m_family.handlers + m_family.handlerCount;
    const SEtherCatHandlerId* found = m_family.handlers;
    while (found != end && found->commandId != id) {
        ++found;
    }
    if (found != end) {
        result = RunHandler(found->handler, *command, lowerManager, lowerHandle, transactionHandle);
    }
    TraceCommand(*command, m_family.className, true);
    // Put back whether the handler succeeded, failed or was not found at all.
    if (defaultTimeout) {
        command->SetTimeout(k_Timeout_Default);
    }
    return result;
}

// The segmented SDO and file helpers are made anew for each call, so whatever lasts from one
// segment to the next has to live in the gateway or in its locks and not in a helper object.
bool CGatewayDCStoEtherCAT::RunHandler(EEtherCatHandler handler, CCommandRoot& command, CLayerManagerBase* manager,
                                       uint64_t handle, uint64_t transactionHandle)
{
    switch (handler) {
    case EEtherCatHandler::ReadRegister:
        return ReadEscRegister(command, manager, handle, transactionHandle);
    case EEtherCatHandler::WriteRegister:
        return WriteEscRegister(command, manager, handle, transactionHandle);
    case EEtherCatHandler::ReadObject:
        return ReadObject(command, manager, handle, transactionHandle);
    case EEtherCatHandler::WriteObject:
        return WriteObject(command, manager, handle, transactionHandle);
    case EEtherCatHandler::AbortTransfer:
        return AbortTransfer(command, manager, handle, transactionHandle);
    case EEtherCatHandler::InitiateSegmentedRead:
        return CEtherCatSegmentedSdo(*this).InitiateSegmentedRead(command, manager, handle, transactionHandle);
    case EEtherCatHandler::SegmentRead:
    // One action under two names: ARVO3's table uses SegmentRead and ARVO4's uses SegmentedRead.
    case EEtherCatHandler::SegmentedRead:
        return CEtherCatSegmentedSdo(*this).SegmentRead(command, manager, handle, transactionHandle);
    case EEtherCatHandler::InitiateSegmentedWrite:
        return CEtherCatSegmentedSdo(*this).InitiateSegmentedWrite(command, manager, handle, transactionHandle);
    case EEtherCatHandler::SegmentWrite:
        return CEtherCatSegmentedSdo(*this).SegmentWrite(command, manager, handle, transactionHandle);
    case EEtherCatHandler::InitEsm:
        // Gets no manager or handles, because it only computes the transition steps and sends
        // nothing to the slave.
        return InitEsm(command);
    case EEtherCatHandler::ChangeEsmState:
        return ChangeEsmState(command, manager, handle, transactionHandle);
    case EEtherCatHandler::GetEsmState:
        return GetEsmState(command, manager, handle, transactionHandle);
    case EEtherCatHandler::ReadFile:
        return CEtherCatFileTransfer(*this).ReadFile(command, manager, handle, transactionHandle);
    case EEtherCatHandler::WriteFile:
        return CEtherCatFileTransfer(*this).WriteFile(command, manager, handle, transactionHandle);
    case EEtherCatHandler::InitiateSegmentedReadFile:
        return CEtherCatFileTransfer(*this).InitiateSegmentedReadFile(command, manager, handle, transactionHandle);
    case EEtherCatHandler::SegmentReadFile:
        return CEtherCatFileTransfer(*this).SegmentReadFile(command, manager, handle, transactionHandle);
    case EEtherCatHandler::InitiateSegmentedWriteFile:
        return CEtherCatFileTransfer(*this).InitiateSegmentedWriteFile(command, manager, handle, transactionHandle);
    case EEtherCatHandler::SegmentWriteFile:
        return CEtherCatFileTransfer(*this).SegmentWriteFile(command, manager, handle, transactionHandle);
    }
    return false;
}

bool CGatewayDCStoEtherCAT::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Device, m_family.producerName);
}

// The stack sees the gateway's own protocol commands, not the device command, so the layer
// parameters that came with the device command have to be copied into them before anything is
// sent.
bool CGatewayDCStoEtherCAT::InitLayerParameterStack(CCommandRoot* command)
{
    if (command == nullptr) {
        return false;
    }
    const CLayerParameterStack& upper = command->GetLayerParameterStack();
    // The stack handed down last, told by its version: call after call one compare, not one per set.
    if (!m_handDown.IsHeld(upper, k_Layer_Device, {})) {
        HandDownLayerParameters(upper);
    }
    return true;
}

void CGatewayDCStoEtherCAT::HandDownLayerParameters(const CLayerParameterStack& upper)
{
    if (!m_handDown.IsDue(upper, k_Layer_Device, {})) {
        return;
    }
    const auto handDown = [&upper](const auto& group) {
        for (const auto& each : group) {
            each->SetLowerLayerParameterStack(upper, k_Layer_Device);
        }
    };
    // The groups are served in one go, because m_handDown remembers a single hand-down for the
    // gateway and not one per command. A command skipped here would not be caught up by the next
    // call with the same parameters.
    handDown(m_sdoCommands);
    handDown(m_datagramCommands);
    // Only PELIRA hands its layer parameters to its FoE commands.
    if (m_family.kind == EtherCatGatewayKind::Pelira) {
        handDown(m_foeCommands);
    }
    // Recorded last, once the commands hold the new values; recorded earlier, an interrupted
    // hand-down would count as complete.
    m_handDown.HandedDown();
}

bool CGatewayDCStoEtherCAT::GetStationId(const CCommandRoot* command, uint16_t& stationId) const
{
    const std::optional<uint16_t> found = FindStationId(command);
    if (!found) {
        return false;
    }
    stationId = *found;
    // A station id of 0 is handed back but reported as not set. GetEscAddressing relies on this to
    // go on to the position address.
    return *found != 0;
}

// A caller already inside the gateway lock passes lockHeld to spare the IsLocked query. Passed
// without the lock, it would let two threads write the memos at once.
std::optional<uint16_t> CGatewayDCStoEtherCAT::FindStationId(const CCommandRoot* command, bool lockHeld) const
{
    if (!lockHeld && !IsLocked()) {
        return LookUpStationId(command);
    }
    // Under the gateway lock (which keeps the memos to one thread) each set's answer is
    // remembered with its version. The same rule as the lookup: the command's own value, else
    // the gateway's.
    uint16_t value = 0;
    if ((command != nullptr &&
         m_commandStation.Read(command->GetLayerParameterStack(), k_Layer_Device, k_StationId, value)) ||
        m_settingsStation.Read(GetSettings(), k_StationId, value)) {
        return value;
    }
    return std::nullopt;
}

// Reads the command and the settings directly and touches no memo, which is why FindStationId can
// use it without the lock. A stored 0 counts as found; nullopt means that neither place has a
// value.
std::optional<uint16_t> CGatewayDCStoEtherCAT::LookUpStationId(const CCommandRoot* command) const
{
    uint16_t value = 0;
    if (command != nullptr && command->GetLayerParameter(k_Layer_Device, k_StationId, &value, sizeof(value), nullptr)) {
        return value;
    }
    if (!GetParameterData(k_StationId, &value, sizeof(value), nullptr)) {
        return std::nullopt;
    }
    return value;
}

// An address of 0 counts as found here, unlike a station id of 0, since position 0 is the first
// slave on the line. With no value anywhere positionAddr is left alone, so callers that ignore the
// result set it beforehand.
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

// Tries four places in turn: the command's station id, the command's position address, the
// gateway's station id unless it is 0, the gateway's position address. A position given with the
// command therefore beats a station id in the settings. On success exactly one of the two flags is
// set, on failure neither.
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
    // The null command limits the search to the gateway's settings, the command's own values
    // having been tried above. A station id of 0 is still written to address, but the position
    // address then replaces it or the method fails.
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
    StoreLe16(header.data(), MailboxHeaderLength(dataLength, minimumLength, mailboxLength));
    StoreLe16(header.data() + 2, 0);
    header[4] = 0;
    // A family with a fixed type sends 3 whatever the caller passes. The others keep the low four
    // bits, so 0x14 becomes 4, and the upper bits stay free for the counter.
    header[5] = static_cast<uint8_t>(m_family.fixedCoeType ? k_TypeCoe : (type & 0x0F));
    // Comes after the type is in place, since counter and type share byte 5. Each header built
    // uses up one counter value of the station.
    m_mailboxCounters.StampNextCounter(stationAddress, header);
    return true;
}

// Gives the length field of a mailbox header. With a mailbox of 16 bytes the room is 10: data of
// 12 bytes is cut to 10, and data of 4 with a minimum of 10 is raised to 10 in a family that
// raises to the minimum but stays 4 in the others. The mailbox must be longer than its header,
// which AddressSdo checks first.
uint16_t CGatewayDCStoEtherCAT::MailboxHeaderLength(uint16_t dataLength, uint16_t minimumLength,
                                                   uint16_t mailboxLength) const
{
    const int32_t room = static_cast<int32_t>(mailboxLength) - static_cast<int32_t>(k_MailboxHeaderSize);
    int32_t length = dataLength;
    if (length > room) {
        length = room;
    } else if (m_family.raisesToMinimumLength && dataLength < minimumLength) {
        length = minimumLength;
    }
    return static_cast<uint16_t>(length);
}

bool CGatewayDCStoEtherCAT::SelectMailboxArea()
{
    if (m_stateMachine == nullptr) {
        return true;
    }
    // m_esmState is what ChangeEsmState last reached, not a value read from the slave here, so the
    // Boot areas come into use once that command has brought the slave to Boot.
    const bool boot = m_esmState == k_AlState_Boot;
    const uint64_t out = boot ? m_stateMachine->GetBootMailboxOut() : m_stateMachine->GetMailboxOut();
    const uint64_t in = boot ? m_stateMachine->GetBootMailboxIn() : m_stateMachine->GetMailboxIn();
    // A sync manager setting packs the start address in its low 16 bits and the length in the next
    // 16: 0x00801000 gives start 0x1000 and a length of 128 bytes.
    m_mailboxOut = {static_cast<uint16_t>(out), static_cast<uint16_t>(out >> 16)};
    m_mailboxIn = {static_cast<uint16_t>(in), static_cast<uint16_t>(in >> 16)};
    return true;
}

bool CGatewayDCStoEtherCAT::ExecuteProtocolCommand(CLayerManagerBase* manager, uint64_t handle,
                                                   uint64_t transactionHandle)
{
    return ExecuteProtocolCommandInline(manager, handle, transactionHandle);
}

// Sends the unlock command, the closing step of an object transfer: the SDO messages before it
// asked for the lock to be kept. The handlers set their command's status first and ignore this
// result, so a failed unlock does not change what they report.
bool CGatewayDCStoEtherCAT::ExecuteProtocolCommandInline(CLayerManagerBase* manager, uint64_t handle,
                                                         uint64_t transactionHandle)
{
    if (m_unlockCommand == nullptr || manager == nullptr) {
        return false;
    }
    if (!StepsRunOnStack()) {
        m_unlockCommand->ResetStatus();
    }
    return RunProtocolCommand(*m_unlockCommand, manager, handle, transactionHandle);
}

bool CGatewayDCStoEtherCAT::RunProtocolCommand(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transactionHandle)
{
    // Goes through the mailbox transfer and not to the manager directly, so that a message sent
    // during a running transfer becomes one of its steps.
    return m_mailboxTransfer.ExecuteStep(command, manager, handle, transactionHandle);
}

bool CGatewayDCStoEtherCAT::StepsRunOnStack() const
{
    return m_mailboxTransfer.RunsSteps();
}

template <class Steps>
void CGatewayDCStoEtherCAT::RunMailboxTransfer(CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transactionHandle, Steps& steps)
{
    m_mailboxTransfer.Run(manager, handle, transactionHandle, steps);
}

template <class Steps>
void CGatewayDCStoEtherCAT::RunObjectTransfer(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                              uint64_t transactionHandle, Steps& steps)
{
    // The lock alone, then the command prepared for it as a hold that prepares it would, but by
    // this gateway's own InitLayerParameterStack (final) called straight, not through the table.
    CGatewayLockHold hold(*this, nullptr);
    // Without the lock nothing is sent: the steps do not run, the handler's result stays false and
    // the command's status is not set here. The hold lasts until this method returns, so the
    // unlock command at the end of the steps still runs inside it.
    if (hold.IsHeld()) {
        (void)CGatewayDCStoEtherCAT::InitLayerParameterStack(&command);
        RunMailboxTransfer(manager, handle, transactionHandle, steps);
    }
}

CCommand_PS_EtherCAT* CGatewayDCStoEtherCAT::FoeCommand(uint32_t commandId) const
{
    // The loop runs over the commands that were built, not over the ids, so a family without FoE
    // has an empty list and gets null for each id.
    for (size_t i = 0; i < m_foeCommands.size(); ++i) {
        if (k_FoeCommandIds[i] == commandId) {
            return m_foeCommands[i].get();
        }
    }
    return nullptr;
}

size_t CGatewayDCStoEtherCAT::SdoSlot(uint32_t commandId)
{
    // The expedited commands, nearly every call's, lead the table with ids in a row.
    static_assert(k_SdoLayouts[1].commandId == k_SdoLayouts[0].commandId + 1 &&
                  k_SdoLayouts[2].commandId == k_SdoLayouts[0].commandId + 2 &&
                  k_SdoLayouts[3].commandId == k_SdoLayouts[0].commandId + 3);
    constexpr size_t k_LeadingInARow = 4;
    // The subtraction is unsigned, so an id below the first one wraps to a huge number and fails
    // the compare just as one too far above does. An id two above the first gives slot 2 without a
    // search.
    const size_t leading = commandId - k_SdoLayouts[0].commandId;
    if (leading < k_LeadingInARow) {
        return leading;
    }
    for (size_t i = 0; i < k_SdoCommandCount; ++i) {
        if (k_SdoLayouts[i].commandId == commandId) {
            return i;
        }
    }
    // Stands for an id without a slot; it is one past the last index, so callers must compare
    // before they index.
    return k_SdoCommandCount;
}

namespace {

// The "SDO Data"/"SDO Reserved" argument of the variable shapes, from an SDO part of at least
// eight bytes: what the mailbox length makes room for, the seven reserved bytes of a segment
// answer template; none for the eight-byte shape (whose messages do not ask). Inline in each
// message's run.
[[gnu::always_inline]] inline std::span<const uint8_t> SdoDataArgument(const SSdoLayout& layout,
                                                                       std::span<const uint8_t> sdo,
                                                                       uint16_t mailboxLength)
{
    switch (layout.shape) {
    case ESdoShape::Normal:
        // The mailbox length counts two CoE header bytes and eight SDO header bytes before the
        // data, 10 in all. A length of 16 leaves 6 data bytes, cut to what the part holds behind
        // its first eight; a length of 10 or less leaves none.
        return sdo.subspan(8, mailboxLength > 10 ? std::min<size_t>(mailboxLength - 10u, sdo.size() - 8) : 0);
    case ESdoShape::SegmentData:
        // A segment has only its command byte before the data, so the two CoE bytes and that one
        // come off: a length of 10 leaves 7 data bytes.
        return sdo.subspan(1, mailboxLength > 3 ? std::min<size_t>(mailboxLength - 3u, sdo.size() - 1) : 0);
    case ESdoShape::SegmentReserved:
        // Needs a part of at least eight bytes, which RunSdoCommand provides by padding a shorter
        // one.
        return sdo.subspan(1, 7);
    case ESdoShape::EightByte:
        break;
    }
    return {};
}

// The answer's SDO part as the return values give it: command byte, index, subindex and word
// (zeros for the segment shapes), then the data at its place. Inline in each message's run.
[[gnu::always_inline]] inline void ReadSdoAnswer(const SSdoLayout& layout, const SSdoReturns& returns,
                                                 std::vector<uint8_t>& received)
{
    const SdoPart& part = returns.fields.sdo;
    if (layout.shape == ESdoShape::EightByte && part.size() >= 8) {
        AssignSdoHeaderBytes(received, part.data());  // the whole answer: its eight header bytes
        return;
    }
    // Eight bytes are there even for a segment answer with little data, because the poll may read
    // an abort code from bytes 4 to 7.
    received.assign(8, 0);
    const bool headerShape = layout.shape == ESdoShape::EightByte || layout.shape == ESdoShape::Normal;
    std::copy_n(part.begin(), headerShape ? 8 : 1, received.begin());
    if (layout.dataIndex >= 0) {
        const size_t at = layout.shape == ESdoShape::Normal ? 8 : 1;
        // No more is copied than the part really holds. A normal answer with a part of 20 bytes
        // and a count of 16 gives 12 bytes, placed from position 8, and the vector grows to 20.
        const size_t count = std::min(returns.dataCount, part.size() - at);
        received.resize(std::max(received.size(), at + count), 0);
        std::copy_n(part.begin() + static_cast<std::ptrdiff_t>(at), count,
                    received.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

}  // namespace

// Sends one SDO message whose headers AddressSdo has already written into the command's arguments.
// The mailbox length must be set by then, since the size of the data argument is worked out from
// it.
bool CGatewayDCStoEtherCAT::RunSdoCommand(CEtherCatSdoCommand& command, const SSdoLayout& layout,
                                          std::span<const uint8_t> sdo, CLayerManagerBase* manager, uint64_t handle,
                                          uint64_t transactionHandle, CErrorInfo& errorInfo)
{
    // A part shorter than the eight bytes of a request goes out padded with zeros.
    SdoHeaderBytes padded{};
    if (sdo.size() < padded.size()) {
        std::copy(sdo.begin(), sdo.end(), padded.begin());
        sdo = padded;
    }
    SSdoArguments& arguments = command.ArgumentsToSend();
    std::copy_n(sdo.begin(), arguments.sdoHeader.size(), arguments.sdoHeader.begin());
    // The eight-byte shape has no data argument: its span stays empty, neither set nor cleared.
    const bool carriesData = layout.shape != ESdoShape::EightByte;
    if (carriesData) {
        // The argument points into the caller's bytes without copying them, so those bytes have to
        // outlive the run.
        arguments.data = SdoDataArgument(layout, sdo, arguments.mailboxLength);
    }
    // Asks the stack to keep its lock after this message, so that a request and the polls for its
    // answer stay together. The unlock command ends it.
    arguments.keepLock = 1;
    const bool result = RunProtocolCommand(command, manager, handle, transactionHandle);
    if (carriesData) {
        arguments.data = {};  // the bytes were this call's
    }
    // Taken after success as well as failure, so that errorInfo speaks of this message; the poll
    // looks into it to see why a read was not delivered.
    TakeErrorInfo(command, errorInfo);
    return result;
}

void CGatewayDCStoEtherCAT::AddressSdo(EDatagramCommand datagram, const SMailboxArea& area, uint16_t station,
                                       uint16_t dataLength, uint16_t coeHeader, SDatagramHeader& header,
                                       SSdoMailboxHead& head) const
{
    // The fields BuildMailboxHeader writes: address and priority 0, a CoE type with the station's
    // next counter.
    head = SSdoMailboxHead{};
    // An area with no room beyond the header leaves the mailbox length and type at 0 and uses up
    // no counter value.
    if (area.length > k_MailboxHeaderSize) {
        head.mailboxLength = MailboxHeaderLength(dataLength, k_SdoMessageLength, area.length);
        head.typeCount = CMailboxCounterTable::StampedTypeCount(
            k_TypeCoe, m_mailboxCounters.NextCounter(station));
    }
    head.coeHeader = coeHeader;
    header = SDatagramHeader{};
    header.command = static_cast<uint8_t>(datagram);
    // Each message takes a fresh index, and so does each single read of a poll.
    header.index = m_datagramIndex.Next();
    header.adp = station;
    header.ado = area.start;
    // The datagram spans the whole mailbox area and not just the message, since an EtherCAT slave
    // hands a mailbox over only when its last byte is accessed. The mask keeps the length out of
    // the flag bits above it.
    header.lengthWord = area.length & k_LengthMask;
}

// Carries one mailbox message to the slave or back and judges its headers, but not its SDO
// content. The answer span points either into the command's returns or into received, so it is
// good only until the same command is sent again or received is changed.
CGatewayDCStoEtherCAT::SSdoExchange CGatewayDCStoEtherCAT::ExchangeAddressedSdo(
    uint32_t commandId, EDatagramCommand datagram, const SMailboxArea& area, uint16_t station, uint16_t dataLength,
    uint16_t coeHeader, std::span<const uint8_t> sdo, CLayerManagerBase* manager, uint64_t handle,
    uint64_t transactionHandle, std::vector<uint8_t>& received, bool fillsReceived, CErrorInfo& errorInfo)
{
    const size_t slot = SdoSlot(commandId);
    CEtherCatSdoCommand* command = manager != nullptr && slot < k_SdoCommandCount ? m_sdoCommands[slot].get() : nullptr;
    if (command == nullptr) {
        // Addressed all the same (the counters advance as for any message), but never sent.
        SDatagramHeader header;
        SSdoMailboxHead head;
        AddressSdo(datagram, area, station, dataLength, coeHeader, header, head);
        received.clear();
        return {false, false, false, 0, received};
    }
    // The message goes straight into the command's arguments, and the answer is judged where the
    // command holds it. A step of a running transfer has its status reset by its run.
    if (!StepsRunOnStack()) {
        command->ResetStatus();
    }
    SSdoArguments& arguments = command->ArgumentsToSend();
    AddressSdo(datagram, area, station, dataLength, coeHeader, arguments.header, arguments);
    // The command's layout from the table it was built by: for the ids the handlers name, its
    // shape is known where they are compiled, not read from the command on every message.
    const SSdoLayout& layout = k_SdoLayouts[slot];
    const bool sent = RunSdoCommand(*command, layout, sdo, manager, handle, transactionHandle, errorInfo);
    const SSdoReturns& returns = command->Returns();
    // What was sent serves as the expectation: for a write the echo must bring the same header
    // back, and for a read the arguments hold the address, priority and type that the slave's
    // answer has to show.
    const bool mailboxAgrees = MailboxHeaderAgrees(arguments, returns.fields);
    const bool headersAgree = mailboxAgrees && CoeHeaderAgrees(returns.fields, coeHeader);
    // An eight-byte answer is read where the command holds it, unless the caller keeps a copy.
    const SdoPart& part = returns.fields.sdo;
    if (!fillsReceived && layout.shape == ESdoShape::EightByte && part.size() >= k_SdoHeaderBytes) {
        return {sent, mailboxAgrees, headersAgree, returns.fields.mailboxLength, {part.data(), k_SdoHeaderBytes}};
    }
    ReadSdoAnswer(layout, returns, received);
    return {sent, mailboxAgrees, headersAgree, returns.fields.mailboxLength, received};
}

// Writes the request into the slave's mailbox and compares it with the datagram that comes back.
// True says only that the message went round as sent; the slave's own answer lies in the other
// mailbox and has to be polled for.
bool CGatewayDCStoEtherCAT::ExchangeSdoRequestInline(uint32_t commandId, CLayerManagerBase* manager, uint64_t handle,
                                                     uint64_t transactionHandle, uint16_t station,
                                                     std::span<const uint8_t> sdo, uint16_t dataLength,
                                                     EEchoCheck check, CErrorInfo& errorInfo)
{
    // The echo is only judged here: where it can, it stays where the command holds it.
    const SSdoExchange exchange = ExchangeAddressedSdo(commandId, EDatagramCommand::Fpwr, m_mailboxOut, station,
                                                       dataLength, k_CoeSdoRequest, sdo, manager, handle,
                                                       transactionHandle, m_sdoEcho, false, errorInfo);
    if (!exchange.sent) {
        return false;
    }
    const std::span<const uint8_t> echo = exchange.answer;
    bool sdoAgrees = false;
    switch (check) {
    case EEchoCheck::CommandIndexSubIndex:
        // All bits of the command byte count here, beside the index.
        sdoAgrees = SdoHeadsAgree(sdo, echo, IndexAndCommandBits(0xFF));
        break;
    case EEchoCheck::UploadBits:
        // The low four bits of the command byte are left out: 0x40 and 0x43 agree, 0x40 and 0x50
        // do not.
        sdoAgrees = SdoHeadsAgree(sdo, echo, IndexAndCommandBits(0xF0));
        break;
    case EEchoCheck::AbortHeaders:
        // Only bit 4 of the command byte is left out, so 0x80 and 0x90 agree.
        sdoAgrees = SdoHeadsAgree(sdo, echo, IndexAndCommandBits(0xEF));
        break;
    case EEchoCheck::SegmentCommand:
        // A segment carries data right behind its command byte and no index, so that byte is all
        // there is to compare.
        sdoAgrees = echo[0] == sdo[0];
        break;
    case EEchoCheck::UploadSegmentBits:
        // Looks at the upper four bits only, which include the toggle bit: 0x60 and 0x61 agree,
        // 0x60 and 0x70 do not.
        sdoAgrees = ((echo[0] ^ sdo[0]) & 0xF0) == 0;
        break;
    }
    // A mismatch can return false with no error code in errorInfo. The object handlers then report
    // a time-out through SetTransferError, and AbortTransfer reports an internal error.
    return sdoAgrees && exchange.headersAgree;
}

bool CGatewayDCStoEtherCAT::ExchangeSdoRequest(uint32_t commandId, CLayerManagerBase* manager, uint64_t handle,
                                               uint64_t transactionHandle, uint16_t station,
                                               std::span<const uint8_t> sdo, uint16_t dataLength,
                                               EEchoCheck check, CErrorInfo& errorInfo)
{
    return ExchangeSdoRequestInline(commandId, manager, handle, transactionHandle, station, sdo, dataLength, check,
                                    errorInfo);
}

// Reads the slave's mailbox over and over until the caller's test accepts an answer, the slave
// aborts, the stack refuses the answer as too large or the time is up. The caller's test comes
// before the abort test. The clock is checked after each read, so a time-out of 0 still gives one
// read, and a slow last read can run past the limit.
template <class Matches>
CGatewayDCStoEtherCAT::EPollOutcome CGatewayDCStoEtherCAT::PollSdoAnswerInline(
    uint32_t commandId, CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint16_t station,
    std::span<const uint8_t> answerTemplate, uint32_t timeoutMs, const Matches& matches, std::vector<uint8_t>& answer,
    uint32_t& abortCode, CErrorInfo& errorInfo, uint16_t dataLength, uint16_t* answerLength,
    std::span<const uint8_t>* answerInPlace, bool logsHeaderFailures)
{
    if (timeoutMs == k_Timeout_Default) {
        timeoutMs = k_DCStoEtherCATFallbackTimeoutMs;  // never poll for the 49 days that -1 would mean
    }
    // Counted in a double, because the microseconds of a 32-bit time-out above about 4,294,967 ms
    // would not fit into 32 bits.
    const double limitUs = static_cast<double>(timeoutMs) * 1000.0;
    CQorHiResTimer timer;
    timer.Start();
    for (;;) {
        const SSdoExchange exchange =
            ExchangeAddressedSdo(commandId, EDatagramCommand::Fprd, m_mailboxIn, station, dataLength, k_CoeSdoResponse,
                                 answerTemplate, manager, handle, transactionHandle, answer, answerInPlace == nullptr,
                                 errorInfo);
        if (answerLength != nullptr) {
            *answerLength = exchange.answerLength;
        }
        // Written anew on each pass, so after the poll it shows the last answer read. It may point
        // into the command's returns, and the caller must be done with it before that command is
        // sent again.
        if (answerInPlace != nullptr) {
            *answerInPlace = exchange.answer;
        }
        const std::span<const uint8_t> seen = exchange.answer;
        // An answer that did not arrive or whose headers disagree is neither a match nor an abort;
        // the loop simply reads the mailbox again.
        const bool answered = exchange.sent && exchange.headersAgree;
        if (logsHeaderFailures && exchange.sent && !answered) [[unlikely]] {
            LogHeaderFailure(exchange.mailboxAgrees);
        }
        if (answered && matches(seen)) {
            return EPollOutcome::Match;
        }
        // The top three bits of the command byte name the kind of message, and binary 100 is an
        // abort: 0x80 passes, while 0x60, the answer to a download, does not. The abort code
        // follows in bytes 4 to 7, low byte first.
        if (answered && (seen[0] & 0xE0) == 0x80) {
            abortCode = LoadLe32(seen.data() + 4);
            return EPollOutcome::Abort;
        }
        if (!exchange.sent && errorInfo.GetErrorCode() == k_Error_BufferTooSmall) [[unlikely]] {
            return EPollOutcome::Refused;  // polling on would wait out the time for an answer gone
        }
        if (!(timer.GetElapsedMicroseconds() < limitUs)) {
            return EPollOutcome::TimedOut;
        }
    }
}

CGatewayDCStoEtherCAT::EPollOutcome CGatewayDCStoEtherCAT::PollSdoAnswer(
    uint32_t commandId, CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint16_t station,
    std::span<const uint8_t> answerTemplate, uint32_t timeoutMs,
    const CAnswerTest& matches, std::vector<uint8_t>& answer,
    uint32_t& abortCode, CErrorInfo& errorInfo, uint16_t dataLength, uint16_t* answerLength, bool logsHeaderFailures)
{
    // The answer is copied out for the caller, whose test reads the copy.
    return PollSdoAnswerInline(
        commandId, manager, handle, transactionHandle, station, answerTemplate, timeoutMs,
        [&](std::span<const uint8_t> /*seen: the copy*/) { return matches(answer); }, answer, abortCode, errorInfo,
        dataLength, answerLength, nullptr, logsHeaderFailures);
}

void CGatewayDCStoEtherCAT::LogHeaderFailure(bool mailboxAgrees) const
{
    // Both kinds of failure make headersAgree false; the flag tells which check failed first,
    // since the CoE header is not looked at once the mailbox header disagrees.
    WriteLog(LogMessageType::Error, CUserDefinedMessageLevel(m_family.producerName),
             mailboxAgrees ? "CheckCoeHeader failed!" : "CheckMailboxHeader failed!");
}

void CGatewayDCStoEtherCAT::SetTransferError(CErrorInfo& errorInfo, EPollOutcome outcome, uint32_t abortCode) const
{
    if (outcome == EPollOutcome::Abort) {
        // Every abort fails the transfer; one without a code is a general error.
        errorInfo.SetErrorCode(abortCode != 0 ? abortCode : k_Error_SdoGeneral);
    } else if (errorInfo.GetErrorCode() == k_Error_NoError) {
        // Fills in a time-out only where no error is recorded yet, so a more exact one from the
        // stack or the handler stays. A request that was never polled for ends here too, because
        // the handlers start with TimedOut as their outcome.
        SetOwnError(errorInfo, k_Error_Timeout);
    }
}

// Reports no failure: with no station id anywhere the caller's value stays, which is 0 in the
// object handlers. lockHeld is passed on to FindStationId and may be true only inside the gateway
// lock.
void CGatewayDCStoEtherCAT::ReadObjectAddressInline(const CCommandRoot& command, uint16_t& station, uint16_t& index,
                                                    uint8_t& subIndex, bool lockHeld) const
{
    // The station as GetStationId gives it, 0 included.
    station = FindStationId(&command, lockHeld).value_or(station);
    command.GetParameterData(k_ObjectIndex, &index, sizeof(index));
    command.GetParameterData(k_ObjectSubIndex, &subIndex, sizeof(subIndex));
}

void CGatewayDCStoEtherCAT::ReadObjectAddress(const CCommandRoot& command, uint16_t& station, uint16_t& index,
                                              uint8_t& subIndex) const
{
    ReadObjectAddressInline(command, station, index, subIndex);
}

// Reads up to four bytes of an object with one expedited upload: the request is written, the
// answer polled, and the data taken from its bytes 4 to 7. The steps run as one transfer under the
// gateway lock, and result stays false if the lock is not obtained.
bool CGatewayDCStoEtherCAT::ReadObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                       uint64_t transactionHandle)
{
    BeginMailboxCommand("ReadObject");
    bool result = false;
    // The managers and handles by value: the frame need not keep them for the steps to read.
    auto transfer = [this, &command, &result, manager, handle, transactionHandle] {
        uint16_t station = 0;
        uint16_t index = 0;
        uint8_t subIndex = 0;
        uint32_t dataSize = 0;
        uint32_t completeAccess = 0;
        ReadObjectAddressInline(command, station, index, subIndex, true);  // inside the hold
        command.GetParameterData(k_ReadDataSize, &dataSize, sizeof(dataSize));
        // ARVO3 commands are not asked for complete access, so for them the flag stays 0.
        if (m_family.kind != EtherCatGatewayKind::Arvo3) {
            command.GetParameterData(k_ReadCompleteAccess, &completeAccess, sizeof(completeAccess));
        }
        const bool complete = completeAccess != 0;
        // An expedited answer has room for four data bytes, so a larger size is cut to 4 here.
        uint32_t length = std::min<uint32_t>(dataSize, 4);
        std::array<uint8_t, 4> data{};
        // 0x40 asks for an upload and 0x10 is the complete-access bit. With complete access the
        // sub-index goes out as 0, so that the read covers the object from its first entry.
        const SdoHeaderBytes request =
            SdoHeader(complete ? 0x50 : 0x40, index, static_cast<uint8_t>(complete ? 0 : subIndex));
        CErrorInfo errorInfo;
        uint32_t abortCode = 0;
        // The starting value covers a request that fails before any poll: SetTransferError then
        // keeps the stack's error or, where there is none, reports a time-out.
        EPollOutcome outcome = EPollOutcome::TimedOut;
        if (ExchangeSdoRequestInline(k_Command_EtherCatSdoUploadExpeditedRequest, manager, handle, transactionHandle,
                                     station, request, k_SdoMessageLength, EEchoCheck::UploadBits, errorInfo)) {
            // 0x43 marks an expedited answer that states its size, and bits 2 and 3 count the
            // unused data bytes. A length of 2 gives 0x43 + 0x08 = 0x4B, a length of 4 gives 0x43;
            // a length of 0 gives 0x43 too, because 4 & 3 is 0.
            const auto expected =
                static_cast<uint8_t>(0x43 | (((4 - length) & 3) << 2) | (complete ? 0x10 : 0x00));
            // The request's index and sub-index behind the expected command byte, then fill.
            SdoHeaderBytes answerTemplate;
            // The mask keeps index and sub-index in bytes 1 to 3, and the multiplication repeats
            // the fill byte in bytes 4 to 7.
            StoreLe64(answerTemplate.data(), (LoadLe64(request.data()) & 0xFFFFFF00u) | expected |
                                                 uint64_t{k_FillByte} * 0x0101010100000000u);
            // An answer with more bytes than asked for is the answer all the same: the slave sends
            // it once, and waiting for another would take the whole time-out. A normal upload's
            // (an object of more than four bytes) or an expedited one with fewer bytes unused.
            const auto completeBit = static_cast<uint8_t>(complete ? 0x10 : 0x00);
            const auto normalUpload = static_cast<uint8_t>(0x41 | completeBit);
            const auto carriesMore = [&](uint8_t byte) {
                // The mask 0xF3 drops the unused count, so any expedited answer with a stated size
                // qualifies. With a length of 2, 0x47 holds 3 bytes and counts as more, while 0x4F
                // holds 1 byte and does not.
                const bool expedited = (byte & 0xF3) == (0x43 | completeBit);
                return byte == normalUpload || (expedited && length != 0 && 4u - ((byte >> 2) & 3) > length);
            };
            std::span<const uint8_t> answer;
            outcome = PollSdoAnswerInline(
                k_Command_EtherCatSdoUploadExpeditedResponse, manager, handle, transactionHandle, station,
                answerTemplate, command.GetTimeout(),
                [&](std::span<const uint8_t> received) {
                    // The expected command byte (or one of more bytes) and the request's index
                    // and sub-index, which the template holds in its first four bytes.
                    return SdoHeadsAgree(answerTemplate, received, 0xFFFFFF00u) &&
                           (received[0] == expected || carriesMore(received[0]));
                },
                m_sdoAnswer, abortCode, errorInfo, k_SdoMessageLength, nullptr, &answer);
            // The test let an answer with more bytes than asked for through so that the poll could
            // end. It is reported as a buffer too small, and none of its data is returned.
            if (outcome == EPollOutcome::Match && answer[0] != expected) {
                const bool opened = answer[0] == normalUpload;
                SetOwnError(errorInfo, k_Error_BufferTooSmall);
                // Only a normal upload needs the abort, as an expedited answer already ends its
                // transfer. The abort gets its own error info, so that its outcome cannot replace
                // the buffer error reported to the caller.
                if (opened) {
                    // The slave holds the upload open for its segments: it ends here.
                    CErrorInfo abortInfo;
                    (void)AbortSdoTransfer(manager, handle, transactionHandle, station, index, subIndex, 0, abortInfo);
                }
            } else if (outcome == EPollOutcome::Match) {
                // The command byte is the expected one here, so its count agrees with the length.
                // The minimum matters for a size of 0, where the byte speaks of four bytes and the
                // length has to stay 0.
                length = std::min<uint32_t>(length, 4 - ((answer[0] >> 2) & 3));
                // The answer holds its eight header bytes at least: the whole data word in one
                // move, of which the return value takes `length` bytes.
                std::memcpy(data.data(), answer.data() + 4, data.size());
                result = true;
            }
        }
        if (!result) {
            SetTransferError(errorInfo, outcome, abortCode);
        }
        command.SetStatus(result, &errorInfo);
        // The first return value carries a code only when the slave aborted. Time-outs and stack
        // errors show in the command's status alone, and this value is then 0.
        const uint32_t errorCode = outcome == EPollOutcome::Abort ? errorInfo.GetErrorCode() : 0;
        command.SetReturnParameterData(0, &errorCode, sizeof(errorCode));
        // After a failure these are zeros in the length asked for, since data is filled only on
        // success.
        command.SetReturnParameterData(1, data.data(), length);
        (void)ExecuteProtocolCommandInline(manager, handle, transactionHandle);
    };
    RunObjectTransfer(command, manager, handle, transactionHandle, transfer);
    Trace("End Command: ReadObject");
    return result;
}

// Writes one to four bytes with an expedited download: the request is sent, then the poll waits
// for the slave's confirmation. It follows the same order as ReadObject, with the status and
// return value set before the unlock command.
bool CGatewayDCStoEtherCAT::WriteObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                        uint64_t transactionHandle)
{
    BeginMailboxCommand("WriteObject");
    bool result = false;
    // The managers and handles by value: the frame need not keep them for the steps to read.
    auto transfer = [this, &command, &result, manager, handle, transactionHandle] {
        uint16_t station = 0;
        uint16_t index = 0;
        uint8_t subIndex = 0;
        uint32_t dataSize = 0;
        ReadObjectAddressInline(command, station, index, subIndex, true);  // inside the hold
        command.GetParameterData(k_WriteDataSize, &dataSize, sizeof(dataSize));
        // An expedited download carries four bytes at most, so from here on count is 1 to 4, or 0,
        // which is refused without sending anything.
        const uint32_t count = std::min<uint32_t>(dataSize, 4);
        CErrorInfo errorInfo;
        uint32_t abortCode = 0;
        EPollOutcome outcome = EPollOutcome::TimedOut;
        if (count == 0) {
            // An expedited download cannot announce zero bytes.
            SetOwnError(errorInfo, k_Error_BadParameter);
        } else {
            // 0x23 is an expedited download that states its size, with the unused bytes counted in
            // bits 2 and 3: one byte gives 0x2F, two give 0x2B, four give 0x23.
            SdoHeaderBytes request = SdoHeader(static_cast<uint8_t>(0x23 | (((4 - count) & 3) << 2)), index,
                                               subIndex);
            // Fills the four data bytes first and lays the real data over them, so that with a
            // count of 2 the last two bytes go out as fill.
            std::fill(request.begin() + 4, request.end(), k_FillByte);
            std::array<uint8_t, 4> data{};
            command.GetParameterData(k_WriteData, data.data(), count);
            std::copy_n(data.begin(), count, request.begin() + 4);
            if (ExchangeSdoRequestInline(k_Command_EtherCatSdoDownloadExpeditedRequest, manager, handle,
                                         transactionHandle, station, request, k_SdoMessageLength,
                                         EEchoCheck::CommandIndexSubIndex, errorInfo)) {
                std::span<const uint8_t> answer;  // judged by the test alone
                outcome = PollSdoAnswerInline(
                    k_Command_EtherCatSdoDownloadExpeditedResponse, manager, handle, transactionHandle, station,
                    SdoHeader(0x60, index, subIndex), command.GetTimeout(),
                    [&](std::span<const uint8_t> received) {
                        // 0x60 confirms a download and carries no data, so the command byte and
                        // the index are all that tie it to this request.
                        return received[0] == 0x60 && SameIndex(request, received);
                    },
                    m_sdoAnswer, abortCode, errorInfo, k_SdoMessageLength, nullptr, &answer);
                result = outcome == EPollOutcome::Match;
            }
        }
        if (!result) {
            SetTransferError(errorInfo, outcome, abortCode);
        }
        command.SetStatus(result, &errorInfo);
        const uint32_t errorCode = outcome == EPollOutcome::Abort ? errorInfo.GetErrorCode() : 0;
        command.SetReturnParameterData(0, &errorCode, sizeof(errorCode));
        (void)ExecuteProtocolCommandInline(manager, handle, transactionHandle);
    };
    RunObjectTransfer(command, manager, handle, transactionHandle, transfer);
    Trace("End Command: WriteObject");
    return result;
}

// Sends an abort on behalf of the caller, with the code taken from the command. Unlike the object
// handlers it runs without the mailbox transfer's steps and uses an ordinary lock hold.
bool CGatewayDCStoEtherCAT::AbortTransfer(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                          uint64_t transactionHandle)
{
    SelectFamilyMailboxArea();
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    uint16_t station = 0;
    uint16_t index = 0;
    uint8_t subIndex = 0;
    uint32_t abortCode = 0;
    ReadObjectAddress(command, station, index, subIndex);
    command.GetParameterData(k_AbortCode, &abortCode, sizeof(abortCode));
    TraceBegin("AbortTransfer");
    SdoHeaderBytes request = SdoHeader(0x80, index, subIndex);
    StoreLe32(request.data() + 4, abortCode);
    CErrorInfo errorInfo;
    // An SDO abort is not answered, so there is no poll: the echo of the request is the only check
    // on it.
    bool result = ExchangeSdoRequest(k_Command_EtherCatAbortSdoTransferRequest, manager, handle, transactionHandle,
                                     station, request, k_SdoMessageLength, EEchoCheck::AbortHeaders, errorInfo);
    // An abort sent with a non-zero code such as 0x08000000 makes the command fail with that very
    // code; the command ends true only with a code of 0.
    if (result && abortCode != 0) {
        // The abort went out; the command reports the code it carried.
        errorInfo.SetErrorCode(abortCode);
        result = false;
    } else if (!result && errorInfo.GetErrorCode() == k_Error_NoError) {
        SetOwnError(errorInfo, k_Error_Internal);
    }
    Trace("End Command: AbortTransfer");
    command.SetStatus(result, &errorInfo);
    (void)ExecuteProtocolCommand(manager, handle, transactionHandle);
    return result;
}

// Meant for use inside a transfer that is already running: it takes no lock, sets no command
// status and sends no unlock, all of which stay with the calling handler.
bool CGatewayDCStoEtherCAT::AbortSdoTransfer(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                                             uint16_t station, uint16_t index, uint8_t subIndex, uint32_t abortCode,
                                             CErrorInfo& errorInfo)
{
    Trace("Begin Command: AbortSdoTransfer\n");
    SdoHeaderBytes request = SdoHeader(0x80, index, subIndex);
    StoreLe32(request.data() + 4, abortCode);
    const bool result =
        ExchangeSdoRequest(k_Command_EtherCatAbortSdoTransferRequest, manager, handle, transactionHandle, station,
                           request, k_SdoMessageLength, EEchoCheck::AbortHeaders, errorInfo);
    Trace("End Command: AbortSdoTransfer");
    return result;
}

// Works out the command byte that the next upload segment should carry. For ARVO4 with toggle 1, a
// size of 5 and a mailbox with room for it, the toggle gives 0x10, the last-segment bit 0x01 and
// the two unused bytes 0x04, together 0x15.
uint8_t CGatewayDCStoEtherCAT::ExpectedUploadSegmentByte(uint8_t toggle, uint32_t dataSize) const
{
    auto expected = static_cast<uint8_t>(toggle << 4);
    // A segment carries at most the mailbox less its own headers (mailbox, CoE, command byte):
    // only a request within that room can be answered by the last segment. Counting three header
    // bytes instead, as the ARVO3 and PELIRA did, expected the last segment where a full one with
    // more to come is all the slave can send, and refused it until the time ran out.
    if (m_mailboxIn.length >= dataSize + k_SdoSegmentHeaderBytes) {
        expected |= k_SdoSegmentLast;
    }
    // A segment smaller than seven bytes states its unused bytes in bits 1 to 3. The other
    // families expect 0 there, which does no harm for a last segment, as the check leaves these
    // bits out.
    if (m_family.kind == EtherCatGatewayKind::Arvo4 && dataSize < 7) {
        expected |= static_cast<uint8_t>((7 - dataSize) << 1);
    }
    return expected;
}

bool CGatewayDCStoEtherCAT::CheckSdoUploadSegmentResponse(uint8_t expected, uint8_t received) const
{
    // Splits the command byte into its fields for the log: bit 0, the unused count in bits 1 to 3,
    // the toggle in bit 4 and the top three bits.
    const auto describe = [](uint8_t byte) {
        return std::to_string(byte & 1) + ", s = " + std::to_string((byte >> 1) & 7) +
               ", t = " + std::to_string((byte >> 4) & 1) + ", s = " + std::to_string(byte >> 5);
    };
    const auto log = [&](LogMessageType type, const char* text) {
        WriteLog(type, CUserDefinedMessageLevel(m_family.producerName),
                 std::string(text) + ", send mf = " + describe(expected) + ", receive mf = " + describe(received));
    };
    constexpr uint8_t k_UnusedCount = 0x0E;
    if (received == expected) {
        return true;
    }
    // The caller's size is the most it takes: a slave may end the object earlier, and the last
    // segment's unused count then tells its bytes. A segment with more to come where the last one
    // was expected, or a short one that is not the last, is not the segment asked for.
    const bool sameFrame = (expected & ~(k_SdoSegmentLast | k_UnusedCount) & 0xFF) ==
                           (received & ~(k_SdoSegmentLast | k_UnusedCount) & 0xFF);
    // With 0x01 expected, 0x05 passes as a last segment with two unused bytes, 0x00 fails because
    // more would follow, and 0x11 fails on its toggle bit.
    const bool last = (received & k_SdoSegmentLast) != 0;
    if (sameFrame && last) {
        // Ending earlier than expected is allowed and only noted at debug level.
        if ((expected & k_SdoSegmentLast) == 0) {
            log(LogMessageType::Debug, "CheckSdoUploadSegmentResponse expected more segments, but finished with this one");
        }
        return true;
    }
    log(LogMessageType::Error, "CheckSdoUploadSegmentResponse failed");
    return false;
}


namespace {

constexpr uint16_t k_AlControl = 0x0120;
constexpr uint16_t k_AlStatus = 0x0130;
constexpr uint16_t k_AlStatusCode = 0x0134;
// In the status register this bit shows an error; the same bit written to the control register
// acknowledges it.
constexpr uint16_t k_AlErrorIndication = 0x0010;

std::unique_ptr<CEtherCatStateMachine> MakeStateMachine(EtherCatGatewayKind kind)
{
    switch (kind) {
    case EtherCatGatewayKind::Arvo3:
        return std::make_unique<CArvo3EtherCatStateMachine>();
    case EtherCatGatewayKind::Pelira:
        return std::make_unique<CPeliraEtherCatStateMachine>();
    case EtherCatGatewayKind::Arvo4:
        // Goes to the return below, which also serves a kind without a case of its own.
        break;
    }
    return std::make_unique<CArvo4EtherCatStateMachine>();
}

SMailboxArea AreaOf(uint64_t setting)
{
    return {static_cast<uint16_t>(setting), static_cast<uint16_t>(setting >> 16)};
}

}  // namespace

// Computes the steps for the slave's state changes from the command's arguments and keeps them in
// the state machine. Nothing is sent, but ChangeEsmState cannot run without it, and the mailbox
// areas later come from the settings given here.
bool CGatewayDCStoEtherCAT::InitEsm(CCommandRoot& command)
{
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    SEsmConfiguration configuration;
    (void)GetPositionAddr(&command, configuration.positionAddress);
    (void)GetStationId(&command, configuration.stationAddress);
    command.GetParameterData(0, &configuration.vendorId, 4);
    command.GetParameterData(1, &configuration.productCode, 4);
    command.GetParameterData(2, &configuration.revisionNo, 4);
    // The sync manager settings are taken as eight bytes each; the low four hold the start address
    // and length that the mailbox areas are read from.
    command.GetParameterData(3, &configuration.smMBoxOut, 8);
    command.GetParameterData(4, &configuration.smMBoxIn, 8);
    command.GetParameterData(5, &configuration.smOutputs, 8);
    command.GetParameterData(6, &configuration.smInputs, 8);
    command.GetParameterData(7, configuration.fmmu0.data(), 16);
    command.GetParameterData(8, configuration.fmmu1.data(), 16);
    // Stays 0 for the families whose command has no such argument.
    uint64_t bootstrap = 0;
    const bool arvo4 = m_family.kind == EtherCatGatewayKind::Arvo4;
    if (arvo4) {
        command.GetParameterData(9, &bootstrap, 8);
    }
    CErrorInfo errorInfo;
    bool result = false;
    if (arvo4 && (configuration.vendorId == 0 || configuration.productCode == 0 || configuration.revisionNo == 0)) {
        SetOwnError(errorInfo, k_Error_BadParameter);  // the slave's identity is checked on the way to Pre-Op
    } else {
        // A repeated InitEsm keeps the existing state machine and builds its steps again from the
        // new configuration.
        if (m_stateMachine == nullptr) {
            m_stateMachine = MakeStateMachine(m_family.kind);
        }
        TraceBegin("InitEsm");
        result = m_stateMachine->BuildTransitionSteps(configuration, bootstrap);
        Trace("End Command: InitEsm");
    }
    command.SetStatus(result, &errorInfo);
    return result;
}

bool CGatewayDCStoEtherCAT::ReadAlStatus(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle,
                                         uint16_t position, uint16_t& status, CErrorInfo& errorInfo)
{
    std::vector<uint8_t> buffer(2, k_FillByte);
    uint16_t lengthOut = 0;
    // Addressed by position, so it also reaches a slave that has not been given its station
    // address yet.
    if (!SendAprd(manager, handle, transactionHandle, position, k_AlStatus, 2, buffer, lengthOut, errorInfo)) {
        // Makes sure that false comes with an error code, since the send can fail without setting
        // one, for instance when there is no manager.
        if (errorInfo.GetErrorCode() == k_Error_NoError) {
            SetOwnError(errorInfo, k_Error_Internal);
        }
        return false;
    }
    status = LoadLe16(buffer.data());
    return true;
}

// Reads the slave's present state, acknowledges an indicated error and then runs the steps of each
// transition on the way to the requested state, stopping at the first that fails. The command's
// status is set at the end in either case.
bool CGatewayDCStoEtherCAT::ChangeEsmState(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                           uint64_t transactionHandle)
{
    // Without a preceding InitEsm there are no steps to run, so the command fails before the lock
    // is taken and without a status being set here.
    if (m_stateMachine == nullptr) {
        return false;
    }
    CGatewayLockHold hold(*this, &command);
    if (!hold.IsHeld()) {
        return false;
    }
    TraceBegin("ChangeEsmState");
    uint16_t position = 0;
    (void)GetPositionAddr(&command, position);
    uint16_t requested = 0;
    command.GetParameterData(0, &requested, sizeof(requested));
    // These families do not choose their areas by state, so the ones configured through InitEsm
    // replace the family's defaults here, before any mailbox is used in the new state.
    if (!m_family.selectsMailboxArea) {
        m_mailboxOut = AreaOf(m_stateMachine->GetMailboxOut());
        m_mailboxIn = AreaOf(m_stateMachine->GetMailboxIn());
    }
    CErrorInfo errorInfo;
    uint16_t status = 0;
    bool result = ReadAlStatus(manager, handle, transactionHandle, position, status, errorInfo);
    // A status of 0x0014, Safe-Op with an error, is answered with a control value of 0x14: the
    // same state is requested again together with the acknowledge bit. The status is then read a
    // second time, since the path has to start from where the slave is now.
    if (result && (status & k_AlErrorIndication) != 0) {
        // An indicated error holds the slave where it is until it is acknowledged.
        std::vector<uint8_t> control = {static_cast<uint8_t>((status & k_AlState_Mask) | k_AlErrorIndication), 0};
        uint16_t lengthOut = 0;
        result = SendApwr(manager, handle, transactionHandle, position, k_AlControl, 2, control, lengthOut,
                          errorInfo) &&
                 ReadAlStatus(manager, handle, transactionHandle, position, status, errorInfo);
        // The bit still being set means that the slave did not accept the acknowledgement, and no
        // transition is tried from there.
        if (result && (status & k_AlErrorIndication) != 0) {
            SetOwnError(errorInfo, k_Error_BadDeviceState);
            result = false;
        }
    }
    std::vector<uint16_t> path;
    // A slave already in the requested state leaves the path empty, so the loops below do nothing
    // and the command succeeds.
    if (result && (status & k_AlState_Mask) != requested) {
        result = m_stateMachine->GetTransitionPath(status, requested, path);
        if (!result) {
            SetOwnError(errorInfo, k_Error_BadParameter);
        }
    }
    std::vector<EsmTransitionStep> steps;
    // Both loops test result first, so a failed step ends the whole change and its error is the
    // one reported.
    for (size_t i = 0; result && i < path.size(); ++i) {
        m_stateMachine->GetTransitionSteps(steps, path[i]);
        for (size_t j = 0; result && j < steps.size(); ++j) {
            result = RunEsmStep(steps[j], manager, handle, transactionHandle, errorInfo);
        }
    }
    Trace("End Command: ChangeEsmState");
    // A step may succeed only after failed tries that left an error behind; without the reset a
    // successful change would carry that old error.
    if (result) {
        errorInfo.Reset();
    }
    command.SetStatus(result, &errorInfo);
    // Noted only when the whole path is done, because SelectMailboxArea picks the Boot or the
    // normal mailbox areas by it.
    if (result && m_family.selectsMailboxArea) {
        m_esmState = requested;
    }
    return result;
}

bool CGatewayDCStoEtherCAT::RunEsmStep(const EsmTransitionStep& step, CLayerManagerBase* manager, uint64_t handle,
                                       uint64_t transactionHandle, CErrorInfo& errorInfo)
{
    const bool write = step.accessKind == k_EsmAccess_Apwr || step.accessKind == k_EsmAccess_Fpwr;
    const bool read = step.accessKind == k_EsmAccess_Aprd || step.accessKind == k_EsmAccess_Fprd;
    // A step without tries or with some other access kind has nothing to send and counts as done.
    if (step.tries == 0 || (!write && !read)) {
        return true;
    }
    const EDatagramSlot slot = step.accessKind == k_EsmAccess_Apwr   ? EDatagramSlot::Apwr
                               : step.accessKind == k_EsmAccess_Fpwr ? EDatagramSlot::Fpwr
                               : step.accessKind == k_EsmAccess_Aprd ? EDatagramSlot::Aprd
                                                                     : EDatagramSlot::Fprd;
    // One try at the step. It counts only when the answer's length is the step's own, so a
    // shortened answer is treated like a failed send.
    auto attempt = [&](std::vector<uint8_t>& buffer) {
        uint16_t lengthOut = 0;
        return SendRegisterDatagram(slot, manager, handle, transactionHandle, step.address, step.registerOffset,
                                    step.length, buffer, lengthOut, errorInfo) &&
               lengthOut == step.length;
    };
    // Only the first byte is masked (the AL state bits of a status word); every other byte must be
    // equal, so that a slave with more bits set in its identity is not taken for the expected one.
    auto matches = [&step](const std::vector<uint8_t>& buffer) {
        for (uint16_t i = 0; i < step.length; ++i) {
            // With a mask of 0x0F a first byte of 0x14 is compared as 0x04, so the error bit does
            // not hide that the state was reached.
            const uint8_t read = i == 0 ? static_cast<uint8_t>(buffer[i] & step.mask[i]) : buffer[i];
            if (read != step.expected[i]) {
                return false;
            }
        }
        return true;
    };
    // Writes, and reads whose value does not matter, are done at the first try that gets through,
    // and fail once the tries are used up.
    if (write || step.compare == 0) {
        bool done = false;
        for (uint16_t i = 0; i < step.tries && !done; ++i) {
            // Made afresh for each try, because the answer overwrites the buffer and a second try
            // would otherwise send back what the first received. The step's length must not exceed
            // its data.
            std::vector<uint8_t> buffer(step.data.begin(), step.data.begin() + step.length);
            done = attempt(buffer);
        }
        return done;
    }
    // A compared read waits for the slave: it polls until the value shows or its time is over
    // (at least its tries), and fails when the slave never gets there.
    CQorHiResTimer timer;
    timer.Start();
    bool answered = false;
    for (uint32_t tries = 0;; ++tries) {
        std::vector<uint8_t> buffer(step.data.begin(), step.data.begin() + step.length);
        if (attempt(buffer)) {
            answered = true;
            if (matches(buffer)) {
                // Clears what earlier tries may have left in the shared error info.
                errorInfo.Reset();
                return true;
            }
        }
        // Both limits have to be used up before the poll ends. With 3 tries and 100 ms, fast
        // answers are read again until 100 ms have passed, and slow ones still get three reads
        // even if these take longer.
        if (tries + 1 >= step.tries && !(timer.GetElapsedMilliseconds() < static_cast<double>(step.timeoutMs))) {
            break;
        }
    }
    // Only a slave that answered with another value is reported as a time-out; for one that did
    // not answer, the error of the failed send stays.
    if (answered) {
        // Say why the slave stays where it is.
        std::vector<uint8_t> code(2, 0);
        uint16_t lengthOut = 0;
        CErrorInfo codeError;
        // Uses the step's own slot and address, which is a read at this point because writes have
        // returned above. The separate error info keeps a failure of this extra read out of the
        // result.
        if (SendRegisterDatagram(slot, manager, handle, transactionHandle, step.address, k_AlStatusCode, 2, code,
                                 lengthOut, codeError)) {
            char text[96];
            std::snprintf(text, sizeof(text), "EtherCAT state change: register 0x%04X not reached, AL status code 0x%04X",
                          step.registerOffset, LoadLe16(code.data()));
            WriteLog(LogMessageType::Error, CCommunicationMessageLevel::ForLayer(k_DCStoEtherCATLogDeviceLayer), text);
        }
        SetOwnError(errorInfo, k_Error_Timeout);
    }
    return false;
}

// Reads the slave's state straight from its status register. Without a state machine nothing is
// sent, and the command succeeds with a state of 0.
bool CGatewayDCStoEtherCAT::GetEsmState(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                        uint64_t transactionHandle)
{
    Trace("Begin Command: GetEsmState\n");
    uint16_t state = 0;
    bool result = true;
    CErrorInfo errorInfo;
    if (m_stateMachine != nullptr) {
        CGatewayLockHold hold(*this, &command);
        if (!hold.IsHeld()) {
            result = false;
            SetOwnError(errorInfo, k_Error_Internal);
        } else {
            uint16_t position = 0;
            (void)GetPositionAddr(&command, position);
            result = ReadAlStatus(manager, handle, transactionHandle, position, state, errorInfo);
        }
    }
    Trace("End Command: GetEsmState");
    command.SetStatus(result, &errorInfo);
    const uint32_t errorCode = 0;
    // The whole status word as read, not masked, so an indicated error shows as 0x10 beside the
    // state.
    command.SetReturnParameterData(0, &state, sizeof(state));
    command.SetReturnParameterData(1, &errorCode, sizeof(errorCode));
    return result;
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

// The common body of register reads and writes. A slave found by station id is reached with FPRD
// or FPWR, one found by position with APRD or APWR. The status and return values are set on
// failure as well, except when there is no manager or no lock.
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
    // Kept and judged only after the length, so a command that is wrong in both reports the bad
    // length's refusal without looking at the address.
    bool result = GetEscAddressing(&command, byStation, byPosition, slaveAddress);
    uint16_t registerAddress = 0;
    uint16_t length = 0;
    command.GetParameterData(k_RegisterAddress, &registerAddress, sizeof(registerAddress));
    command.GetParameterData(k_RegisterLength, &length, sizeof(length));

    CErrorInfo errorInfo;
    uint16_t lengthDone = 0;
    // A read sends these fill bytes, and if nothing could be sent they are also what the read
    // returns.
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
    // Gives a failure without a code an internal error, so the caller does not see false beside a
    // clean error value.
    if (!result && errorInfo.GetErrorCode() == k_Error_NoError) {
        SetOwnError(errorInfo, k_Error_Internal);
    }
    // Unlike in the object handlers, this return value carries any error and not just a slave's
    // abort.
    const uint32_t errorCode = errorInfo.GetErrorCode();
    command.SetStatus(result, &errorInfo);
    command.SetReturnParameterData(k_ErrorCode, &errorCode, sizeof(errorCode));
    command.SetReturnParameterData(k_LengthDone, &lengthDone, sizeof(lengthDone));
    // A length that was refused as too long gets no data back, while other failed reads still
    // return the buffer.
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

// Sends one datagram through the reused command of its slot and brings the answer back in the
// caller's buffer, which is overwritten for writes too. The command object is shared by the
// register and state handlers, so callers hold the gateway lock.
bool CGatewayDCStoEtherCAT::SendRegisterDatagram(EDatagramSlot slot, CLayerManagerBase* manager, uint64_t handle,
                                                 uint64_t transactionHandle, uint16_t adp, uint16_t ado,
                                                 uint16_t length, std::vector<uint8_t>& buffer, uint16_t& lengthOut,
                                                 CErrorInfo& errorInfo)
{
    const auto at = static_cast<size_t>(slot);
    // This early false leaves errorInfo and lengthOut untouched, which is why the callers fill in
    // an error of their own.
    if (manager == nullptr || at >= m_datagramCommands.size() || m_datagramCommands[at] == nullptr) {
        return false;
    }
    // A short buffer is grown so that length bytes can be read from it and written back; a longer
    // one keeps its size, and only its first length bytes are used.
    if (buffer.size() < length) {
        buffer.resize(length, k_FillByte);
    }
    CCommand_PS_EtherCAT& datagram = *m_datagramCommands[at];
    // The index is taken, not stored back: the answer carries the same index (the exchange
    // matches on it), and writing it back could rewind a counter another gateway advanced.
    const uint8_t index = m_datagramIndex.Next();
    datagram.ResetStatus();
    SetArgument(datagram, k_DatagramCmd, k_DatagramCodes[at]);
    SetArgument(datagram, k_DatagramIdx, index);
    SetArgument(datagram, k_DatagramAdp, adp);
    SetArgument(datagram, k_DatagramAdo, ado);
    SetArgument(datagram, k_DatagramLen, length);
    SetArgument(datagram, k_DatagramIrq, uint16_t{0});
    datagram.SetParameterData(k_DatagramData, buffer.data(), length);
    // The working counter starts at 0, because the slaves that carry out the datagram count it up
    // as it passes.
    SetArgument(datagram, k_DatagramWkc, uint16_t{0});
    // Goes straight to the manager and not through the mailbox transfer, as a register access
    // belongs to no mailbox exchange.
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
    // Clears the lists first, since the datagram and FoE commands are appended: building twice
    // without it would double them.
    DeleteProtocolCommands();
    for (size_t i = 0; i < k_SdoCommandCount; ++i) {
        // Slot and layout have the same index, which ExchangeAddressedSdo relies on when it takes
        // the layout from the table and not from the command.
        m_sdoCommands[i] = std::make_unique<CEtherCatSdoCommand>(k_SdoLayouts[i].commandId, k_SdoLayouts[i]);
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
    // The slots become null and the array keeps its size, so a lookup after this finds a null
    // command, which ExchangeAddressedSdo tests for.
    m_sdoCommands = {};
    m_foeCommands.clear();
    m_datagramCommands.clear();
}

}  // namespace arvo
