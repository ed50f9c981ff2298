// src/gateways/dcs_ps/GatewayDCStoCANopen.h
#pragma once

// What the CANopen gateways of the ARVO, ARVO2, ARVO4, VOSK and YELVO families share: the eleven
// prebuilt "CANopen" stack commands, the five SDO steps, and the device-layer handlers, which a
// family steers with its table (ids, argument layout, control byte, the codes of its own
// findings). A segmented transfer keeps this gateway's lock on the calling thread from its
// initiate to its last segment, a failure or an abort.

#include "core/ErrorInfo.h"
#include "gateways/dcs_ps/GatewayDCStoPS.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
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
        uint32_t commandId;
        EHandler handler;
    };
    // What a segment answer with the other toggle does.
    enum class EToggleError {
        InternalError,   // fails with "Internal error"; nothing sent
        AbortAndReport,  // aborts the transfer on the server and reports the toggle error
        Report,          // reports the toggle error; the caller ends the transfer
    };
    struct SFamily {
        std::string_view className;  // in trace lines
        std::string_view producerName;
        // ARVO and ARVO2 commands name their node and carry the counted control byte (bit 7 more
        // segments, bit 6 toggle, bits 5..0 count); the others address the NodeId setting and carry
        // the flag control byte (bit 0 toggle, bit 1 last segment).
        bool arvoLayout;
        bool nmtNodeFromArgument;        // "nodeIdentifier" argument, else the NodeId setting
        uint32_t readAnsweredSegmented;  // ReadObject of an object the server sends segmented
        uint32_t initiateAnsweredExpedited;
        EToggleError toggleError;
        bool sendCanFrameReturnsErrorCode;
        std::span<const SRoute> routes;
    };

    explicit CGatewayDCStoCANopen(const SFamily& family);
    ~CGatewayDCStoCANopen() override;

    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;
    /// Gives each prebuilt command the command's layer parameters less the device layer's set.
    bool InitLayerParameterStack(CCommandRoot* command) override;

    const SFamily& GetFamily() const { return m_family; }

protected:
    using Data4 = std::array<uint8_t, 4>;
    using Data7 = std::array<uint8_t, 7>;
    // What a handler found: the step's result and error, the server's abort code, the gateway's
    // own finding, and what goes into "errorCode".
    struct SOutcome {
        bool stepOk = false;
        uint32_t abortCode = 0;
        CErrorInfo error;
        uint32_t ownCode = 0;
        uint32_t errorCodeReturn = 0;
        bool result = false;
    };
    /// The result rule: a failed step keeps its error (a failure without code says so), an abort
    /// code fails without producer, a finding of the gateway fails with its producer; sets the status.
    bool Conclude(CCommandRoot& command, SOutcome& outcome) const;
    /// The four data bytes of an SDO frame as a little-endian number, and back.
    static uint32_t Le32(const Data4& bytes);
    static Data4 Le32Bytes(uint32_t value);
    struct SUploadAnswer {
        uint32_t expedited = 0;
        uint32_t sizeIndicated = 0;
        uint8_t unusedBytes = 0;
        Data4 data{};
        uint32_t abortCode = 0;
    };
    struct SSegmentAnswer {
        uint32_t toggle = 0;
        uint8_t unusedBytes = 0;
        uint32_t noMoreSegments = 0;
        Data7 data{};
        uint32_t abortCode = 0;
    };
    struct SStepContext {
        CLayerManagerBase* manager;
        uint64_t handle;
        uint64_t transaction;
    };

    /// Builds the eleven prebuilt commands anew.
    void CreateCANopenCommands();
    void DeleteCANopenCommands();

    // The SDO steps: each runs its prebuilt command and reads its answer back, also after a
    // failed exchange. False at once without manager (nothing sent, outputs untouched).
    bool InitiateSdoDownload(const SStepContext& step, uint32_t clientCobId, uint32_t serverCobId, uint32_t expedited,
                             uint32_t sizeIndicated, uint16_t index, uint8_t subIndex, const Data4& data,
                             uint32_t& abortCode, CErrorInfo& errorInfo);
    bool DownloadSdoSegment(const SStepContext& step, uint32_t clientCobId, uint32_t serverCobId, uint32_t toggle,
                            uint8_t unusedBytes, uint32_t noMoreSegments, const Data7& data, uint32_t& answeredToggle,
                            uint32_t& abortCode, CErrorInfo& errorInfo);
    bool InitiateSdoUpload(const SStepContext& step, uint32_t clientCobId, uint32_t serverCobId, uint16_t index,
                           uint8_t subIndex, SUploadAnswer& answer, CErrorInfo& errorInfo);
    bool UploadSdoSegment(const SStepContext& step, uint32_t clientCobId, uint32_t serverCobId, uint32_t toggle,
                          SSegmentAnswer& answer, CErrorInfo& errorInfo);
    bool AbortSdoTransfer(const SStepContext& step, uint32_t clientCobId, uint16_t index, uint8_t subIndex,
                          uint32_t abortCode, CErrorInfo* errorInfo);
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
    bool Run(EHandler handler, CCommandRoot& command, const SStepContext& step);
    bool ReadObject(CCommandRoot& command, const SStepContext& step);
    bool WriteObject(CCommandRoot& command, const SStepContext& step);
    bool InitiateSegmentedRead(CCommandRoot& command, const SStepContext& step);
    bool InitiateSegmentedWrite(CCommandRoot& command, const SStepContext& step);
    bool SegmentRead(CCommandRoot& command, const SStepContext& step);
    bool SegmentWrite(CCommandRoot& command, const SStepContext& step);
    bool AbortTransfer(CCommandRoot& command, const SStepContext& step);
    bool SendNMTService(CCommandRoot& command, const SStepContext& step);
    bool SendCANFrame(CCommandRoot& command, const SStepContext& step);
    bool ReadFrame(CCommandRoot& command, const SStepContext& step, ECommand which);
    bool SendLSSFrame(CCommandRoot& command, const SStepContext& step);

    /// The node of an object command: its "nodeId" argument, or the NodeId setting (0 without one).
    uint8_t NodeOf(const CCommandRoot& command, int32_t nodeArgument) const;
    /// A prebuilt command with its status reset, ready for its arguments; null without it or a manager.
    CCommand_PS_CANopen* PrepareCommand(ECommand which, const SStepContext& step);
    /// Runs a prebuilt command and takes its error; false, error empty, without it or a manager.
    bool ExecuteFrameCommand(ECommand which, const SStepContext& step, CErrorInfo& errorInfo);
    /// The toggle check of a segment answer, with the family's consequence.
    void CheckToggle(SOutcome& outcome, bool same, const SStepContext& step, uint8_t node, bool upload);

    const SFamily& m_family;
    std::array<std::unique_ptr<CCommand_PS_CANopen>, kCommandCount> m_commands;
};

}  // namespace arvo

namespace arvo {

// The clone of a family's gateway: a new one of its class with the same layers and settings.
template <class Self>
class CGatewayFamilyToCANopen : public CGatewayDCStoCANopen {
public:
    using CGatewayDCStoCANopen::CGatewayDCStoCANopen;

    std::unique_ptr<CGateway> Clone() const override
    {
        auto clone = std::make_unique<Self>();
        clone->CopyLayersAndSettings(*this);
        return clone;
    }
};

}  // namespace arvo
