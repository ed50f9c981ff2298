// src/gateways/dcs_ps/GatewayDCStoCANopen.h
#pragma once

// What the CANopen gateways of the ARVO, ARVO2, ARVO4, VOSK and YELVO families share: the eleven
// prebuilt "CANopen" stack commands, the five SDO steps, and the device-layer handlers, which a
// family steers with its table (ids, argument layout, control byte, the codes of its own
// findings). A segmented transfer keeps this gateway's lock on the calling thread from its
// initiate to its last segment, a failure or an abort.

#include "core/ErrorInfo.h"
#include "core/GatewayLockHold.h"
#include "gateways/dcs_ps/GatewayClone.h"
#include "gateways/dcs_ps/GatewayDCStoPS.h"
#include "gateways/dcs_ps/SdoDownloadSegments.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

namespace arvo {

class CCommand_PS_CANopen;

class CGatewayDCStoCANopen : public CGatewayDCStoPS {
public:
    // The device-layer operations a family routes its ids to.
    enum class EHandler {
        ReadObject,
        WriteObject,
        InitiateSegmentedRead,
        InitiateSegmentedWrite,
        SegmentRead,
        SegmentWrite,
        AbortTransfer,
        SendNMTService,
        SendCANFrame,
        RequestCANFrame,
        ReadCANFrame,
        SendLSSFrame,
        ReadLSSFrame,
    };
    struct SRoute {
        uint32_t commandId;  // within the family's group
        EHandler handler;
    };
    // What a segment answer with the other toggle does.
    enum class EToggleError {
        InternalError,   // fails with "Internal error"; nothing sent
        AbortAndReport,  // aborts the transfer on the server and reports the toggle error
        Report,          // reports the toggle error; the caller ends the transfer
        AbortAndFail,    // ends the transfer on the server with an abort of code 0; "Internal error"
    };
    struct SFamily {
        std::string_view className;  // in trace lines
        std::string_view producerName;
        // ARVO and ARVO2 commands name their node and carry the counted control byte (bit 7 more
        // segments, bit 6 toggle, bits 5..0 count); the others address the NodeId setting and carry
        // the flag control byte (bit 0 toggle, bit 1 last segment).
        bool arvoLayout = false;
        bool nmtNodeFromArgument = true;     // "nodeIdentifier" argument, else the NodeId setting
        uint32_t readAnsweredSegmented = 0;  // ReadObject of an object the server sends segmented
        EToggleError toggleError = EToggleError::InternalError;
        bool sendCanFrameReturnsErrorCode = true;
        uint32_t group = 0;  // added to each route's id
        std::span<const SRoute> routes;
    };
    /// The ids of the ARVO command set (ARVO, ARVO2, BREL, BREL2), LSS frames last.
    static std::span<const SRoute> ArvoRoutes();
    /// The ids of the drive command set (ARVO4, VOSK, YELVO).
    static std::span<const SRoute> DriveRoutes();
    /// A family that runs handlers of its own: named after its class, without the leading "C", for
    /// its error producer; a toggle error ends the transfer on the server with an abort of code 0.
    static SFamily OwnHandlers(std::string_view className, uint32_t group, std::span<const SRoute> routes);

    explicit CGatewayDCStoCANopen(const SFamily& family);
    ~CGatewayDCStoCANopen() override;

    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;
    /// Gives each prebuilt command the command's layer parameters less the device layer's set.
    bool InitLayerParameterStack(CCommandRoot* command) override;

    const SFamily& GetFamily() const { return m_family; }

protected:
    // SDO COB-IDs are these plus the node; a segment carries at most 7 bytes; the general abort
    // code names no particular cause.
    static constexpr uint32_t k_SdoClientToServer = 0x600;
    static constexpr uint32_t k_SdoServerToClient = 0x580;
    static constexpr uint8_t k_SdoSegmentBytes = 7;
    static constexpr uint32_t k_SdoAbortGeneral = 0x08000000;
    // The code of the abort that BREL and BREL2 send on a finding of their own: none.
    static constexpr uint32_t k_SdoAbortWithoutCode = 0;
    using Data4 = std::array<uint8_t, 4>;
    using Data7 = std::array<uint8_t, 7>;
    // What a handler found: the step's result and error, the server's abort code, the gateway's
    // own finding, and what goes into "errorCode".
    struct SOutcome {
        SOutcome() = default;
        SOutcome(const SOutcome&) = delete;  // a handler's own, handed on by reference
        SOutcome& operator=(const SOutcome&) = delete;
        // Always inline, as the error info's: every handler drops one, mostly with no error in it.
        [[gnu::always_inline]] ~SOutcome() {}

        bool stepOk = false;
        uint32_t abortCode = 0;
        CErrorInfo error;
        uint32_t ownCode = 0;
        uint32_t errorCodeReturn = 0;
        bool result = false;
    };
    // The object of a transfer.
    struct SObject {
        uint16_t index = 0;
        uint8_t subIndex = 0;
    };
    struct SUploadAnswer {
        uint32_t expedited = 0;
        uint32_t sizeIndicated = 0;
        uint8_t unusedBytes = 0;
        Data4 data{};
        uint32_t abortCode = 0;
    };
    // An upload segment's answer, its count of valid bytes, its last-segment mark and its toggle.
    struct SSegment {
        uint32_t toggle = 0;
        uint8_t unusedBytes = 0;
        uint32_t noMoreSegments = 0;
        Data7 data{};
        uint32_t abortCode = 0;
        uint8_t count = 0;
        bool last = false;
    };
    struct SStepContext {
        CLayerManagerBase* manager;
        uint64_t handle;
        uint64_t transaction;
        // The device command's own time-out (what remains of its caller's, or the default): every
        // stack command of its steps carries it.
        uint32_t timeoutMs;
    };

    /// The object of a command whose "index" stands at argument `index`, its "subIndex" next.
    /// Inline: every object access reads it, each value then one slot look-up and one move.
    [[gnu::always_inline]] static SObject ObjectAt(const CCommandRoot& command, int32_t index)
    {
        SObject object;
        command.GetParameterData(index, &object.index, sizeof object.index);
        command.GetParameterData(index + 1, &object.subIndex, sizeof object.subIndex);
        return object;
    }
    /// Runs the handler that the family's routes name for the command's id: the handlers here,
    /// or a family's own.
    virtual bool Run(EHandler handler, CCommandRoot& command, const SStepContext& step);

    /// A handler's frame: takes the gateway lock (a continuation of a transfer instead requires
    /// that the calling thread holds it; status Idle otherwise), runs `body` (bool(bool& keep))
    /// and leaves the lock with the calling thread when the body sets `keep`. Always inline: each
    /// handler is then one function, which Run reaches with a jump.
    template <class Body>
    [[gnu::always_inline]] bool RunLocked(CCommandRoot& command, bool continuation, Body&& body)
    {
        if (continuation && !IsLocked()) {
            return false;  // no initiate of this thread opened a transfer
        }
        CGatewayLockHold hold(*this, &command);
        if (!hold.IsHeld()) {
            return false;
        }
        bool keep = false;
        bool result = false;
        if constexpr (std::is_invocable_v<Body, bool&>) {
            result = body(keep);
        } else {
            result = body();
        }
        if (keep) {
            hold.Keep();  // the transfer goes on with the next command of this thread
        }
        return result;
    }

    /// The result rule: a failed step keeps its error (a failure without code says so), an abort
    /// code fails without producer, a finding of the gateway fails with its producer; sets the status.
    bool Conclude(CCommandRoot& command, SOutcome& outcome) const;
    /// The result rule, then "errorCode" (return value 0) from the outcome. Always inline: every
    /// object access ends with it, and a call of its own would hand the return value's write to a
    /// helper the compiler keeps out of line.
    [[gnu::always_inline]] bool Finish(CCommandRoot& command, SOutcome& outcome) const
    {
        if (outcome.stepOk && outcome.abortCode == 0 && outcome.ownCode == 0 && outcome.error.IsEmpty()) [[likely]] {
            // The result rule of a step that worked and left no error, without its call.
            outcome.result = true;
            command.SetStatus(true, &outcome.error);
        } else {
            Conclude(command, outcome);
        }
        command.SetReturnParameterData(0, &outcome.errorCodeReturn, sizeof outcome.errorCodeReturn);
        return outcome.result;
    }
    /// The result rule of a frame or NMT command, then "errorCode": the error's code on failure,
    /// 0 on success or when the gateway refused the command itself.
    bool FinishFrame(CCommandRoot& command, SOutcome& outcome) const;
    /// The four data bytes of an SDO frame as a little-endian number, and back.
    static uint32_t Le32(const Data4& bytes);
    static Data4 Le32Bytes(uint32_t value);
    /// The four data bytes of an initiate from argument `argument`: a segmented transfer's
    /// complete size, else the first `count` (at most 4) bytes of the value, zero-padded.
    static Data4 InitiateData(const CCommandRoot& command, int32_t argument, bool segmented, size_t count = 4);

    /// Builds the eleven prebuilt commands anew.
    void CreateCANopenCommands();
    void DeleteCANopenCommands();

    // The SDO steps of a handler, on the node's COB-IDs (0x600 and 0x580 plus the node): each puts
    // the step's result and error and the server's abort code (also as "errorCode") into the
    // outcome. Nothing is sent without a manager.
    void StartUpload(const SStepContext& step, uint8_t node, SObject object, SUploadAnswer& answer, SOutcome& outcome);
    /// Expedited with the first `count` bytes of the value, the size indicated, or segmented with
    /// the complete size in `data` (`count` unused). An expedited download carries one to four
    /// bytes: another count is refused before the wire with "Bad parameter".
    void StartDownload(const SStepContext& step, uint8_t node, bool expedited, SObject object, const Data4& data,
                       uint32_t count, SOutcome& outcome);
    /// The bytes of an expedited upload answer.
    static uint32_t AnsweredCount(const SUploadAnswer& answer);
    /// The initiate of a segmented read that the server answered expedited (as it answers every
    /// object of four bytes or less): its bytes are the whole object, kept for the segment read
    /// that follows on this thread, which then gives them as the last segment without a frame.
    /// Returns their count, the object's size.
    uint32_t KeepExpeditedAnswer(const SUploadAnswer& answer);
    /// Reads the next upload segment, or serves the kept expedited answer as the last one.
    void ReadSegment(const SStepContext& step, uint8_t node, uint32_t toggle, SSegment& segment, SOutcome& outcome);
    /// Carries one segment of the device's segmented write, `count` bytes of `bytes` (zero-padded
    /// when fewer), as SDO segments (CSdoDownloadSegments): `deviceToggle` is the device's toggle
    /// of it, `deviceLast` its last mark, `tail` what becomes of bytes short of a whole SDO
    /// segment where the transfer goes on. The outcome is the last step's.
    CSdoDownloadSegments::SCarried WriteDeviceSegment(const SStepContext& step, uint8_t node, uint32_t deviceToggle,
                                                      const std::vector<uint8_t>& bytes, uint32_t count,
                                                      bool deviceLast, CSdoDownloadSegments::ETail tail,
                                                      SOutcome& outcome);
    /// True when the step got an answer without abort code: the handler then checks that it fits.
    static bool Answered(const SOutcome& outcome) { return outcome.stepOk && outcome.abortCode == 0; }
    /// An answer that does not fit: ends the transfer on the server with `abortCode` (the abort's
    /// own error is not kept) and fails with the gateway's `ownCode`.
    void Refuse(const SStepContext& step, SOutcome& outcome, uint8_t node, SObject object, uint32_t abortCode,
                uint32_t ownCode);
    /// The toggle check of a segment answer, with the family's consequence; `open` is the object
    /// of the transfer for an abort.
    void CheckToggle(SOutcome& outcome, bool same, const SStepContext& step, uint8_t node, SObject open);
    /// The abort command: the general abort for the object on the node (when there is one), always
    /// Failed, and the calling thread's transfer ends.
    bool EndWithAbort(CCommandRoot& command, const SStepContext& step, std::optional<uint8_t> node, SObject object,
                      SOutcome& outcome);
    /// Ends the transfer on the server (abort code 0x600 + node) with `abortCode`.
    bool AbortSdoTransfer(const SStepContext& step, uint8_t node, SObject object, uint32_t abortCode,
                          CErrorInfo* errorInfo);
    /// "Initiate SDO Download" expedited with the first `count` (1 to 4) bytes of `data`, the size
    /// indicated: the abort code and the error come back apart.
    bool InitiateExpeditedDownload(const SStepContext& step, uint8_t node, SObject object, const Data4& data,
                                   uint32_t count, uint32_t& abortCode, CErrorInfo& errorInfo);

    // The NMT and CAN-frame commands for a family whose handlers read their own arguments: each
    // resets and fills its prebuilt command and runs it; false, error empty, without a manager.
    bool RunNmtService(const SStepContext& step, uint8_t commandSpecifier, uint8_t node, CErrorInfo& errorInfo);
    /// "Send CAN Frame" with at most 8 of the bytes.
    bool RunSendCanFrame(const SStepContext& step, uint32_t cobId, const std::vector<uint8_t>& data,
                         CErrorInfo& errorInfo);
    /// "Request CAN Frame" (without `timeoutMs`) or "Read CAN Frame"; `data` gets `length` (at most
    /// 8) bytes of the answer, zero-padded.
    bool RunReceiveCanFrame(const SStepContext& step, bool request, uint32_t cobId, uint8_t length,
                            uint32_t timeoutMs, std::array<uint8_t, 8>& data, CErrorInfo& errorInfo);
    /// The CAN-frame read of a command whose "cobId", "length" (and "timeout") stand from
    /// argument `first` on: "errorCode" and "data" ("length" bytes, at most 8).
    bool ReceiveCanFrame(CCommandRoot& command, const SStepContext& step, bool request, int32_t first);
    /// "Send LSS Frame" with at most 8 of the bytes.
    bool RunSendLssFrame(const SStepContext& step, const std::vector<uint8_t>& data, CErrorInfo& errorInfo);
    /// "Read LSS Frame": the 8 bytes of the answer, zero-padded.
    bool RunReadLssFrame(const SStepContext& step, uint16_t timeoutMs, std::array<uint8_t, 8>& data,
                         CErrorInfo& errorInfo);

private:
    enum ECommand : size_t {
        kInitiateDownload,
        kDownloadSegment,
        kInitiateUpload,
        kUploadSegment,
        kAbort,
        kNmt,
        kSendCanFrame,
        kReadCanFrame,
        kRequestCanFrame,
        kSendLssFrame,
        kReadLssFrame,
        kCommandCount
    };
    /// The handler of the command's id; false (status Idle) for an id the family does not route.
    bool Dispatch(CCommandRoot& command, const SStepContext& step);
    /// Dispatch between the command's trace lines, out of line: the call without them keeps a
    /// smaller frame.
    [[gnu::noinline]] bool DispatchTraced(CCommandRoot& command, const SStepContext& step);
    /// Fills m_routeOfId from the family's routes.
    void IndexRoutes();
    /// Sends one SDO download segment; returns the answer's toggle.
    uint32_t WriteSegment(const SStepContext& step, uint8_t node, const CSdoDownloadSegments::SPiece& piece,
                          SOutcome& outcome);
    /// "Initiate SDO Download" as it stands; drops a kept expedited answer and begins the
    /// download's segments.
    bool InitiateSdoDownload(const SStepContext& step, uint8_t node, uint32_t expedited, uint32_t sizeIndicated,
                             uint8_t unusedBytes, SObject object, const Data4& data, uint32_t& abortCode,
                             CErrorInfo& errorInfo);
    /// Serves the kept expedited answer as a last segment with the toggle asked for; false when
    /// none is kept.
    bool ServeKeptAnswer(uint32_t toggle, SSegment& segment, SOutcome& outcome);
    /// StartUpload, inline into the upload handler here: every object read runs it. Without
    /// `errorOfSuccess` the outcome takes the error of a failed step only: the upload handler's
    /// result rule replaces that of a step that worked.
    void RunInitiateUpload(const SStepContext& step, uint8_t node, SObject object, SUploadAnswer& answer,
                           SOutcome& outcome, bool errorOfSuccess);
    // The handlers of the families that run them; a read and the initiate of a segmented read
    // share one upload handler, a write and the initiate of a segmented write one download handler.
    bool Upload(CCommandRoot& command, const SStepContext& step, bool segmented);
    bool Download(CCommandRoot& command, const SStepContext& step, bool segmented);
    bool SegmentRead(CCommandRoot& command, const SStepContext& step);
    /// Out of Run, so that Run holds no outcome of its own and hands every command on at once.
    bool AbortTransfer(CCommandRoot& command, const SStepContext& step);
    bool SegmentWrite(CCommandRoot& command, const SStepContext& step);
    bool SendNMTService(CCommandRoot& command, const SStepContext& step);
    bool SendCANFrame(CCommandRoot& command, const SStepContext& step);
    bool FrameCommand(CCommandRoot& command, const SStepContext& step, ECommand which);

    /// The node of an object command: its "nodeId" argument, or the NodeId setting (0 without one).
    uint8_t NodeOf(const CCommandRoot& command, int32_t nodeArgument) const;
    /// The object that the last initiate of an upload (or download) named.
    SObject InitiatedObject(bool upload) const;
    /// Writes a scalar argument (index below 8) of a prebuilt command, unless it holds that value
    /// since this gateway last wrote it there: call after call a node's transfers name the same
    /// COB-IDs and mostly the same object. Only for a command that PrepareCommand handed out.
    /// Inline: the look at what the argument holds is all that most calls cost.
    template <class Value>
    void PutKept(ECommand which, int32_t index, Value value)
    {
        static_assert(std::is_integral_v<Value> && sizeof(Value) <= sizeof(uint32_t));
        const SKeptArguments& kept = m_kept[which];
        const auto held = static_cast<uint32_t>(value);
        if (((kept.known >> index) & 1U) == 0 || kept.values[static_cast<size_t>(index)] != held) {
            WriteKept(which, index, &value, sizeof(value), held);
        }
    }
    /// Writes the argument and remembers its value, or that it holds none known when the write fails.
    void WriteKept(ECommand which, int32_t index, const void* value, uint32_t size, uint32_t held);
    /// A prebuilt command with its status reset and the step's time-out, ready for its arguments;
    /// null without it or a manager.
    CCommand_PS_CANopen* PrepareCommand(ECommand which, const SStepContext& step);
    /// Runs a prebuilt command and takes its error (only when it failed, without
    /// `errorOfSuccess`); false, error empty, without it or a manager.
    bool ExecuteFrameCommand(ECommand which, const SStepContext& step, CErrorInfo& errorInfo,
                             bool errorOfSuccess = true);
    /// ExecuteFrameCommand of a command that PrepareCommand handed out, for a step that returned
    /// without one: no look at the command or the manager again.
    bool ExecutePrepared(CCommand_PS_CANopen& command, const SStepContext& step, CErrorInfo& errorInfo,
                         bool errorOfSuccess = true);

    // The scalar arguments below 8 of one prebuilt command as this gateway last wrote them: bit i
    // of `known` says that argument i holds values[i].
    struct SKeptArguments {
        std::array<uint32_t, 8> values{};
        uint8_t known = 0;
    };

    // The bytes of an expedited answer to the initiate of a segmented read, until the segment
    // read of the same transfer takes them; every initiate and abort drops them.
    struct SKeptAnswer {
        Data7 data{};
        uint8_t count = 0;
    };

    const SFamily& m_family;
    std::optional<SKeptAnswer> m_keptAnswer;
    CSdoDownloadSegments m_downloadSegments;  // of the download last initiated
    std::array<std::unique_ptr<CCommand_PS_CANopen>, kCommandCount> m_commands;
    // The same commands as the list every call hands its layer parameters down to, made with them.
    std::array<CCommandRoot*, kCommandCount> m_lowerCommands{};
    std::array<SKeptArguments, kCommandCount> m_kept{};
    // The family's first route of each id below k_IndexedIds within its group, as its position
    // + 1 (0: none), so that the dispatch of a command reads one entry instead of walking the
    // routes; an id beyond them is looked for in the routes.
    static constexpr uint32_t k_IndexedIds = 128;
    std::array<uint8_t, k_IndexedIds> m_routeOfId{};
};

template <class Self>
using CGatewayFamilyToCANopen = CGatewayCloneOf<Self, CGatewayDCStoCANopen>;

}  // namespace arvo
