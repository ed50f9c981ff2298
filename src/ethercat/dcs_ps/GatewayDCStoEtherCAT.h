// src/ethercat/dcs_ps/GatewayDCStoEtherCAT.h
#pragma once

// What the gateways of the EtherCAT device families to the stack "EtherCAT-CoE" share: the
// pre-built protocol-layer commands, the dispatch by command id, the hand-down of layer
// parameters, station and position addressing, the mailbox header with the family's counters,
// the mailbox areas, and the ESC register access by single datagrams. Each family's leaf
// gives its command ids, names and mailbox defaults in an SEtherCatFamily.

#include "constants/MailboxCounters.h"
#include "core/LayerParameterHandDown.h"
#include "core/LayerParameterStack.h"
#include "core/ParameterSetMemo.h"
#include "ethercat/esm/EtherCatStateMachine.h"
#include "gateways/dcs_ps/GatewayDCStoPS.h"

#include "ethercat/ps_i/EtherCatDatagram.h"
#include "ethercat/ps_i/EtherCatMailboxTransfer.h"
#include "ethercat/ps_i/EtherCatSdoCommand.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace arvo {

class CCommand_PS_EtherCAT;
class CDatagramIndexCounter;
class CEtherCatSdoCommand;
class CErrorInfo;

// The device-layer commands an EtherCAT gateway serves.
enum class EEtherCatHandler : uint8_t {
    ReadObject,
    WriteObject,
    InitiateSegmentedRead,
    InitiateSegmentedWrite,
    SegmentRead,
    SegmentedRead,
    SegmentWrite,
    AbortTransfer,
    ReadRegister,
    WriteRegister,
    InitEsm,
    ChangeEsmState,
    GetEsmState,
    ReadFile,
    WriteFile,
    InitiateSegmentedWriteFile,
    InitiateSegmentedReadFile,
    SegmentWriteFile,
    SegmentReadFile,
};

struct SEtherCatHandlerId {
    uint32_t commandId;
    EEtherCatHandler handler;
};

// One slave memory area of the mailbox: start address and length.
struct SMailboxArea {
    uint16_t start = 0;
    uint16_t length = 0;
};

// What differs between the families.
struct SEtherCatFamily {
    EtherCatGatewayKind kind;
    std::string_view className;  // trace name: its length known where each command traces
    const char* producerName;  // error producer
    const SEtherCatHandlerId* handlers;
    size_t handlerCount;
    bool hasFoe;                  // PELIRA, ARVO4: FoE commands built
    bool journalsUnlock;          // ARVO3 keeps the unlock service out of the journal
    bool fixedCoeType;            // ARVO3: every mailbox header is of type CoE
    bool raisesToMinimumLength;   // ARVO4: a header length below the minimum is raised
    bool selectsMailboxArea;      // ARVO4: areas from the state machine before each transfer
    SMailboxArea mailboxIn;       // SM1, slave to master
    SMailboxArea mailboxOut;      // SM0, master to slave
    const char* writeStationBegin;
    const char* writeStationEnd;
    const char* readStationBegin;
    const char* readStationEnd;
};

class CGatewayDCStoEtherCAT : public CGatewayDCStoPS {
public:
    explicit CGatewayDCStoEtherCAT(const SEtherCatFamily& family);
    ~CGatewayDCStoEtherCAT() override;

    /// Refuses commands and managers of other layers; gives a time-out of -1 the stack's
    /// default for the run, traces and runs the handler of the family's id. An id outside the
    /// family's table gives false with the status Idle.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// The family's error producer of the device layer; false without error handling.
    bool InitErrorHandling() override;
    /// Hands the command's layer parameters, less the device layer's own set, to the SDO and
    /// datagram commands (PELIRA the FoE commands too); false without command.
    bool InitLayerParameterStack(CCommandRoot* command) final;

    /// The station address: the command's own layer-3 "StationId" when it has one, else the
    /// gateway setting; false for none or 0.
    bool GetStationId(const CCommandRoot* command, uint16_t& stationId) const;
    /// The station, index and sub-index an object command addresses (station 0 when none is set).
    void ReadObjectAddress(const CCommandRoot& command, uint16_t& station, uint16_t& index, uint8_t& subIndex) const;
    /// The position address, from the command or else the gateway setting; 0 is valid.
    bool GetPositionAddr(const CCommandRoot* command, uint16_t& positionAddr) const;
    /// How a register access addresses the slave: the command's own "StationId", its own
    /// "PositionAddr", the gateway's "StationId" (not 0), the gateway's "PositionAddr", first
    /// found wins. False with both flags clear when there is none.
    bool GetEscAddressing(const CCommandRoot* command, bool& byStation, bool& byPosition, uint16_t& address) const;
    /// Fills a 6-byte mailbox header for a station: length cut to the mailbox, address and
    /// priority 0, the type and the station's next counter of the family.
    bool BuildMailboxHeader(std::array<uint8_t, 6>& header, uint8_t type, uint16_t dataLength,
                            uint16_t minimumLength, uint16_t mailboxLength, uint16_t stationAddress) const;
    /// ARVO4: the mailbox areas of the state machine (the boot ones in Boot); true.
    bool SelectMailboxArea();

    /// The command byte a segment answer is expected to bring for a request of `dataSize` bytes
    /// (the poll's template): the last segment where they fit the mailbox in with the segment's
    /// headers; ARVO4 also gives the unused count of a short one. A segment answer is taken
    /// whatever it brings, and judged by the bytes it carries.
    uint8_t ExpectedUploadSegmentByte(uint8_t toggle, uint32_t dataSize) const;
    /// The test of a segment answer against the expected byte: toggle and high bits must agree; a
    /// last segment is taken also where more (or more bytes) were expected, with a debug line; a
    /// segment with more to come where the last was expected is not. Logged under the family's name.
    bool CheckSdoUploadSegmentResponse(uint8_t expected, uint8_t received) const;
    const SMailboxArea& GetMailboxIn() const { return m_mailboxIn; }
    const SMailboxArea& GetMailboxOut() const { return m_mailboxOut; }
    const CEtherCatStateMachine* GetStateMachine() const { return m_stateMachine.get(); }
    /// Sets the mailbox areas, as "Change ESM State" does from the slave's sync manager settings.
    void SetMailboxAreas(SMailboxArea in, SMailboxArea out)
    {
        m_mailboxIn = in;
        m_mailboxOut = out;
    }

    /// The last-segment bit of an SDO segment's command byte.
    static constexpr uint8_t k_SdoSegmentLast = 0x01;
    /// What a segment answer spends of the mailbox besides its data: the mailbox header (6), the
    /// CoE header (2) and the command byte.
    static constexpr uint16_t k_SdoSegmentHeaderBytes = 6 + 2 + 1;

protected:
    friend class CEtherCatFileTransfer;  // the FoE file commands run on this gateway's commands and areas
    friend class CEtherCatSegmentedSdo;  // so do the segmented SDO transfers, on its SDO commands

    /// For Clone: the other gateway's layers and settings (not its state).
    void CopyFrom(const CGatewayDCStoEtherCAT& other) { CopyLayersAndSettings(other); }

    // One register datagram on the pre-built command of its kind: the first `length` bytes of
    // `buffer` go out and are replaced by what came back; `lengthOut` receives the answered LEN.
    bool SendFpwr(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint16_t adp, uint16_t ado,
                  uint16_t length, std::vector<uint8_t>& buffer, uint16_t& lengthOut, CErrorInfo& errorInfo);
    bool SendFprd(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint16_t adp, uint16_t ado,
                  uint16_t length, std::vector<uint8_t>& buffer, uint16_t& lengthOut, CErrorInfo& errorInfo);
    bool SendApwr(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint16_t adp, uint16_t ado,
                  uint16_t length, std::vector<uint8_t>& buffer, uint16_t& lengthOut, CErrorInfo& errorInfo);
    bool SendAprd(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint16_t adp, uint16_t ado,
                  uint16_t length, std::vector<uint8_t>& buffer, uint16_t& lengthOut, CErrorInfo& errorInfo);

    /// Releases the protocol-to-interface gateway's kept lock with the unlock service.
    bool ExecuteProtocolCommand(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle);
    /// A pre-built protocol-layer command: a step of the mailbox transfer that runs, else on its
    /// own through the manager. Inline: every step of every transfer.
    [[gnu::always_inline]] inline bool RunProtocolCommand(CCommandRoot& command, CLayerManagerBase* manager,
                                                          uint64_t handle, uint64_t transactionHandle);
    /// Whether the protocol-layer commands run now as steps of a transfer the stack runs: each
    /// then reaches the stack's gateway, whose run resets its status. Inline: every message asks.
    [[gnu::always_inline]] inline bool StepsRunOnStack() const;
    /// Runs `steps` (the request, answer polls and unlock of one expedited transfer) as one
    /// command of the stack: the managers are passed once for all of them.
    template <class Steps>
    void RunMailboxTransfer(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle, Steps& steps);
    /// An expedited object handler's run of its `steps`: under the gateway lock, with the
    /// command prepared for it, as RunMailboxTransfer runs them. Nothing runs without the lock.
    template <class Steps>
    void RunObjectTransfer(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                           uint64_t transactionHandle, Steps& steps);

    const SEtherCatFamily& Family() const { return m_family; }

    // How a request's echo is checked beyond the mailbox and CoE headers.
    // SegmentCommand: the command byte in all bits; UploadSegmentBits: its toggle and specifier.
    enum class EEchoCheck { CommandIndexSubIndex, UploadBits, AbortHeaders, SegmentCommand, UploadSegmentBits };
    // What an answer polling ended with. Refused: the stack took an answer off the line but
    // refused it as more than the poll had room for; no later poll can bring it again.
    enum class EPollOutcome { Match, Abort, TimedOut, Refused };
    // The caller's test of an answer's SDO part, which outlives the polling: called by reference
    // through one function pointer, where a std::function took a copy of it on every call.
    class CAnswerTest {
    public:
        template <class Test>
        CAnswerTest(const Test& test)  // implicit: the callers hand their lambdas straight in
            : m_test(&test),
              m_call([](const void* context, const std::vector<uint8_t>& answer) {
                  return (*static_cast<const Test*>(context))(answer);
              })
        {}
        bool operator()(const std::vector<uint8_t>& answer) const { return m_call(m_test, answer); }

    private:
        const void* m_test;
        bool (*m_call)(const void*, const std::vector<uint8_t>&);
    };

    /// Writes one SDO request into the slave's mailbox out area and checks its echo.
    bool ExchangeSdoRequest(uint32_t commandId, CLayerManagerBase* manager, uint64_t handle,
                            uint64_t transactionHandle, uint16_t station, std::span<const uint8_t> sdo,
                            uint16_t dataLength, EEchoCheck check, CErrorInfo& errorInfo);
    /// Reads the slave's mailbox in area until an answer passes `matches`, an SDO abort comes
    /// (its code in `abortCode`) or `timeoutMs` is over; the last answer in `answer`, the
    /// mailbox Length it came with in `answerLength`. `dataLength` is the poll's mailbox Length.
    EPollOutcome PollSdoAnswer(uint32_t commandId, CLayerManagerBase* manager, uint64_t handle,
                               uint64_t transactionHandle, uint16_t station, std::span<const uint8_t> answerTemplate,
                               uint32_t timeoutMs, const CAnswerTest& matches,
                               std::vector<uint8_t>& answer, uint32_t& abortCode, CErrorInfo& errorInfo,
                               uint16_t dataLength = 10, uint16_t* answerLength = nullptr,
                               bool logsHeaderFailures = false);
    /// "CheckMailboxHeader failed!" or, where the mailbox header agreed, "CheckCoeHeader failed!",
    /// as an error under the family's name.
    void LogHeaderFailure(bool mailboxAgrees) const;
    /// The error of a failed transfer: the abort code (0 reads as a general error), else the
    /// last protocol command's error, else a time-out.
    void SetTransferError(CErrorInfo& errorInfo, EPollOutcome outcome, uint32_t abortCode) const;
    /// Tells the slave that the transfer of that object is given up; true when the request was
    /// written and echoed. It leaves the stack's kept lock free.
    bool AbortSdoTransfer(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint16_t station,
                          uint16_t index, uint8_t subIndex, uint32_t abortCode, CErrorInfo& errorInfo);

    // The eight bytes of an SDO request: command byte, index, subindex and a zero word.
    using SdoHeaderBytes = std::array<uint8_t, 8>;
    static constexpr uint16_t k_SdoMessageLength = 10;  // CoE header and an 8-byte SDO part
    static SdoHeaderBytes SdoHeader(uint8_t command, uint16_t index, uint8_t subIndex);
    /// The first four bytes of two SDO parts (command byte, index, sub-index) agree in the bits
    /// of `mask`, compared as one word each; false where either is shorter. Inline: every object
    /// read and write tests its echo and its answer with it.
    static bool SdoHeadsAgree(std::span<const uint8_t> sent, std::span<const uint8_t> received, uint32_t mask)
    {
        return sent.size() >= 4 && received.size() >= 4 &&
               ((ethercat::LoadLe32(sent.data()) ^ ethercat::LoadLe32(received.data())) & mask) == 0;
    }
    /// The mask of SdoHeadsAgree for the index, the sub-index and the command byte's bits of
    /// `commandBits`.
    static constexpr uint32_t IndexAndCommandBits(uint8_t commandBits) { return 0xFFFFFF00u | commandBits; }
    /// Index and sub-index (bytes 1 to 3) of both SDO parts agree.
    static bool SameIndex(std::span<const uint8_t> sent, std::span<const uint8_t> received)
    {
        return SdoHeadsAgree(sent, received, IndexAndCommandBits(0));
    }
    /// A device-layer trace line.
    static void Trace(const char* text);
    /// A handler's "Begin Command" line; the ARVO3 writes it without the line break.
    void TraceBegin(std::string_view command) const;
    /// The mailbox area, in the families that select one.
    void SelectFamilyMailboxArea();
    /// A mailbox handler's opening: its "Begin Command" line, then its family's mailbox area.
    void BeginMailboxCommand(std::string_view command)
    {
        TraceBegin(command);
        SelectFamilyMailboxArea();
    }

private:
    /// The station address the command or else the gateway setting holds (0 included); none
    /// when neither has one. Inline: the object handlers of every call ask it. `lockHeld`: the
    /// caller holds the gateway lock, which then need not be asked.
    [[gnu::always_inline]] inline std::optional<uint16_t> FindStationId(const CCommandRoot* command,
                                                                        bool lockHeld = false) const;
    /// ExecuteProtocolCommand inline, for the expedited transfers that end with it on every call.
    [[gnu::always_inline]] inline bool ExecuteProtocolCommandInline(CLayerManagerBase* manager, uint64_t handle,
                                                                    uint64_t transactionHandle);
    /// ReadObjectAddress inline, for the object handlers that run it on every call.
    [[gnu::always_inline]] inline void ReadObjectAddressInline(const CCommandRoot& command, uint16_t& station,
                                                               uint16_t& index, uint8_t& subIndex,
                                                               bool lockHeld = false) const;
    std::optional<uint16_t> LookUpStationId(const CCommandRoot* command) const;
    /// The time-out of the lower handle's protocol stack settings (as GetProtocolStackSettings
    /// gives it), kept between the calling thread's commands while no settings change; false,
    /// `timeoutMs` undefined, when they cannot be read.
    static bool ReadStackTimeout(CLayerManagerBase* lowerManager, uint64_t lowerHandle, uint32_t& timeoutMs);
    /// Inline in ProcessCommand, its one caller.
    [[gnu::always_inline]] inline bool RunHandler(EEtherCatHandler handler, CCommandRoot& command,
                                                  CLayerManagerBase* manager, uint64_t handle,
                                                  uint64_t transactionHandle);
    bool ReadEscRegister(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                         uint64_t transactionHandle);
    bool WriteEscRegister(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                          uint64_t transactionHandle);
    bool ReadObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle);
    bool WriteObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle);
    bool AbortTransfer(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                       uint64_t transactionHandle);
    /// The place of the pre-built SDO command of that id, the place of its layout in the table
    /// of layouts; the count of them for another id.
    static size_t SdoSlot(uint32_t commandId);
    /// The Length of a mailbox header for `dataLength` bytes: cut to the room of a mailbox of
    /// `mailboxLength`, else raised to `minimumLength` in the families that raise it.
    [[gnu::always_inline]] inline uint16_t MailboxHeaderLength(uint16_t dataLength, uint16_t minimumLength,
                                                               uint16_t mailboxLength) const;
    /// The headers of a message to the station's mailbox area `area` by a datagram of `datagram`:
    /// the area's start and length, the family's next index, and where the area has room for one
    /// a mailbox header of type CoE for `dataLength` bytes with the station's next counter; then
    /// the CoE header. Written where the caller wants them (an SDO command's arguments). Inline in
    /// each message's addressing.
    [[gnu::always_inline]] inline void AddressSdo(ethercat::EDatagramCommand datagram, const SMailboxArea& area,
                                                  uint16_t station, uint16_t dataLength, uint16_t coeHeader,
                                                  ethercat::SDatagramHeader& header,
                                                  ethercat::SSdoMailboxHead& head) const;
    /// Sets the SDO part (padded to eight bytes, its data as the command's `layout` places it) and
    /// "KeepLock" 1 into the command, whose headers are set, runs it and takes its error into
    /// `errorInfo`. Inline in each message's run.
    [[gnu::always_inline]] inline bool RunSdoCommand(CEtherCatSdoCommand& command,
                                                     const ethercat::SSdoLayout& layout,
                                                     std::span<const uint8_t> sdo, CLayerManagerBase* manager,
                                                     uint64_t handle, uint64_t transactionHandle,
                                                     CErrorInfo& errorInfo);
    // What one addressed SDO message came back with.
    struct SSdoExchange {
        bool sent;              // the command ran
        bool mailboxAgrees;     // the answer's mailbox header agrees with the message's
        bool headersAgree;      // the answer's mailbox and CoE headers agree with the message's
        uint16_t answerLength;  // the answer's mailbox Length
        // The answer's SDO part as ReadSdoAnswer gives it (eight bytes at least once sent): in
        // the caller's vector, or where the command holds it until its next run.
        std::span<const uint8_t> answer;
    };
    /// ExchangeSdoRequest and PollSdoAnswer inline, for the expedited transfers that take one of
    /// each on every call; the answer test is called straight, without the CAnswerTest between,
    /// with the answer's SDO part. With `answerInPlace` the answer is left where the command holds
    /// it, where it can, and viewed there (`answer` holds it only where it could not).
    [[gnu::always_inline]] inline bool ExchangeSdoRequestInline(uint32_t commandId, CLayerManagerBase* manager,
                                                                uint64_t handle, uint64_t transactionHandle,
                                                                uint16_t station, std::span<const uint8_t> sdo,
                                                                uint16_t dataLength, EEchoCheck check,
                                                                CErrorInfo& errorInfo);
    template <class Matches>
    [[gnu::always_inline]] inline EPollOutcome PollSdoAnswerInline(
        uint32_t commandId, CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint16_t station,
        std::span<const uint8_t> answerTemplate, uint32_t timeoutMs, const Matches& matches,
        std::vector<uint8_t>& answer, uint32_t& abortCode, CErrorInfo& errorInfo, uint16_t dataLength = 10,
        uint16_t* answerLength = nullptr, std::span<const uint8_t>* answerInPlace = nullptr,
        bool logsHeaderFailures = false);
    /// Addresses the message into the pre-built SDO command of that id, runs it and judges the
    /// answer where the command holds it. The SDO part as the answer carried it goes to
    /// `received`, where `fillsReceived` or where it is not an eight-byte part. Inline in its two
    /// callers, the request and the answer polls of every transfer.
    [[gnu::always_inline]] inline SSdoExchange ExchangeAddressedSdo(
        uint32_t commandId, ethercat::EDatagramCommand datagram, const SMailboxArea& area, uint16_t station,
        uint16_t dataLength, uint16_t coeHeader, std::span<const uint8_t> sdo, CLayerManagerBase* manager,
        uint64_t handle, uint64_t transactionHandle, std::vector<uint8_t>& received, bool fillsReceived,
        CErrorInfo& errorInfo);
    /// The pre-built FoE command of that id; null for another id or a family without FoE.
    CCommand_PS_EtherCAT* FoeCommand(uint32_t commandId) const;
    bool InitEsm(CCommandRoot& command);
    bool ChangeEsmState(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                        uint64_t transactionHandle);
    bool GetEsmState(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle);
    /// Runs one register step of a transition; a compared read polls until it sees its value
    /// or its time is over.
    bool RunEsmStep(const EsmTransitionStep& step, CLayerManagerBase* manager, uint64_t handle,
                    uint64_t transactionHandle, CErrorInfo& errorInfo);
    /// Reads AL Status (0x0130) at the position address.
    bool ReadAlStatus(CLayerManagerBase* manager, uint64_t handle, uint64_t transactionHandle, uint16_t position,
                      uint16_t& status, CErrorInfo& errorInfo);
    bool AccessEscRegister(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                           uint64_t transactionHandle, bool write);
    // Index of a pre-built datagram command in m_datagramCommands.
    enum class EDatagramSlot : uint8_t { Aprd, Apwr, Fprd, Fpwr, Brd, Bwr, Lrd, Lwr };
    bool SendRegisterDatagram(EDatagramSlot slot, CLayerManagerBase* manager, uint64_t handle,
                              uint64_t transactionHandle, uint16_t adp, uint16_t ado, uint16_t length,
                              std::vector<uint8_t>& buffer, uint16_t& lengthOut, CErrorInfo& errorInfo);

    void BuildProtocolCommands();
    void DeleteProtocolCommands();
    /// The hand-down of InitLayerParameterStack, for a call whose layer parameters may have
    /// changed (what the lower commands hold is then compared set by set): out of line, so that
    /// the test before it, which nearly every call ends with, stays a leaf.
    [[gnu::noinline]] void HandDownLayerParameters(const CLayerParameterStack& upper);

    // A copy of the family's: the handlers read it on every call, with no reference to follow first.
    const SEtherCatFamily m_family;
    // The family's counters, shared with its other gateways: looked up once, not for each message.
    CMailboxCounterTable& m_mailboxCounters;
    CDatagramIndexCounter& m_datagramIndex;
    std::unique_ptr<CCommand_PS_EtherCAT> m_unlockCommand;                   // the mailbox unlock
    // An expedited read or write as one command of the stack; like the pre-built commands whose
    // runs it carries, only used under the gateway lock. Held in place, as it lives as long as
    // the gateway: every step of every transfer asks it, with no pointer to follow first.
    CEtherCatMailboxTransfer m_mailboxTransfer;
    // The SDO commands (k_Command_EtherCatFirstSdo .. k_Command_EtherCatLastSdo), one of each layout
    // and in its order: their count is known where a message looks its command up.
    static constexpr size_t k_SdoCommandCount = std::size(ethercat::k_SdoLayouts);
    std::array<std::unique_ptr<CEtherCatSdoCommand>, k_SdoCommandCount> m_sdoCommands;
    std::vector<std::unique_ptr<CCommand_PS_EtherCAT>> m_foeCommands;       // the FoE requests, read to busy
    std::vector<std::unique_ptr<CCommand_PS_EtherCAT>> m_datagramCommands;  // in EDatagramSlot order
    std::unique_ptr<CEtherCatStateMachine> m_stateMachine;                  // from the first "Init ESM"
    uint16_t m_esmState = 0;                                                // ARVO4: last state reached
    SMailboxArea m_mailboxIn;
    SMailboxArea m_mailboxOut;
    // What the pre-built commands hold since the last hand-down: a call whose layer parameters
    // did not change hands nothing down (always to all of them: no list of lower commands).
    CLayerParameterHandDown m_handDown;
    // Scratch of the SDO exchanges, which run under the gateway lock like the pre-built
    // commands they fill: kept so that their storage is reused from call to call.
    std::vector<uint8_t> m_sdoEcho;    // the echo of the last request not judged in place
    std::vector<uint8_t> m_sdoAnswer;  // the answer of the last expedited read or write not read in place
    // The object of the segmented upload left open by the last initiate, so that a segment
    // that ends it early can name it in its abort; only touched under the gateway lock.
    uint16_t m_openUploadIndex = 0;
    uint8_t m_openUploadSubIndex = 0;
    // The "StationId" as last read, only touched under the gateway lock.
    mutable CLayerParameterMemo<uint16_t> m_commandStation;  // from the commands' device-layer sets
    mutable CParameterSetMemo<uint16_t> m_settingsStation;  // from the gateway's settings
};

}  // namespace arvo
