// src/ps/GatewayCANopenToI.h
#pragma once

// The gateway of the "CANopen" stack down to a CAN port: plays the SDO client (initiate,
// segments, abort, network indication), sends NMT services, raw CAN and LSS frames, and reads
// frames back, each as one "Transmit CAN-Frame" and filtered "Receive CAN-Frame" at a time.
// A segmented transfer, or a network indication with the transfer behind it, keeps the gateway's
// lock on one thread from its first command to its last segment, an abort or a failure.

#include "core/ProtocolStackCommandIds.h"
#include "ps/GatewayPStoI.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

namespace arvo {

class CCANopenFrame;
class CCommand_I_CAN;
class CErrorInfo;
class CInterfaceManagerBase;

// Identifiers the CANopen services fix.
inline constexpr uint32_t k_CobId_Nmt = 0x000;
inline constexpr uint32_t k_CobId_LssRequest = 0x7E5;
inline constexpr uint32_t k_CobId_LssAnswer = 0x7E4;

class CGatewayCANopenToI : public CGatewayPStoI {
public:
    CGatewayCANopenToI();
    ~CGatewayCANopenToI() override;

    std::unique_ptr<CGateway> Clone() const override;
    /// Runs one CANopen protocol-layer command; false, status Idle, for an id it does not serve.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// Hands the command's layer parameters, less the protocol layer's own set, to the port commands.
    /// Final: the lock hold of each of the stack's commands then calls it without a virtual call.
    bool InitLayerParameterStack(CCommandRoot* command) final;

    /// Whether `response` answers `request`: the matching server specifier, or an abort; an
    /// initiate or network indication also needs the same index and subindex (network and node).
    static bool IsMatchingSdoResponse(const CCANopenFrame& request, const CCANopenFrame& response);

    /// The last frame sent under the gateway's lock (an abort sends its own) and the last frame received.
    const CCANopenFrame& GetRequestFrame() const { return *m_requestFrame; }
    const CCANopenFrame& GetResponseFrame() const { return *m_responseFrame; }

protected:
    /// Transmits one frame; `remote` makes it a remote request. The port's error info goes to
    /// `errorInfo` on failure, and on success too unless `errorOfSuccess` is false: a send that
    /// only a receive follows, which takes its own error info in its place.
    bool SendFrame(CInterfaceManagerBase* manager, uint64_t handle, const CCANopenFrame& frame, bool remote,
                   CErrorInfo& errorInfo, bool errorOfSuccess = true);
    // The identifier, remote flag and length a transmit command sends with.
    struct STransmitValues {
        uint32_t cobId = 0;
        uint32_t remote = 0;
        uint8_t dlc = 0;
        bool known = false;  // the gateway's transmit command holds them
    };
    /// Writes them into `transmit`; true when every write took.
    static bool WriteFrameValues(CCommand_I_CAN& transmit, const STransmitValues& values);
    /// Transmits one frame's data bytes through `transmit` (the gateway's own transmit command,
    /// or an abort's), which holds the frame's other values already; the error info as SendFrame.
    static bool TransmitFrame(CCommand_I_CAN& transmit, CInterfaceManagerBase* manager, uint64_t handle,
                              const CCANopenFrame& frame, CErrorInfo& errorInfo, bool errorOfSuccess = true);
    /// One filtered receive on `cobId` into the response frame.
    bool ReceiveFrame(CInterfaceManagerBase* manager, uint64_t handle, uint32_t cobId, uint32_t timeoutMs,
                      CErrorInfo& errorInfo);

private:
    /// The handler of the command's id; false, status Idle, for an id the stack does not serve.
    bool RunHandler(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle);
    /// RunHandler between the command's trace lines (nothing runs without a manager), out of line:
    /// the call without them then needs no frame.
    [[gnu::noinline]] bool RunTracedHandler(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle);
    using Frame = std::array<uint8_t, 8>;

    // SDO transfer.
    bool InitiateSdoDownload(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle);
    bool DownloadSdoSegment(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle);
    bool InitiateSdoUpload(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle);
    bool UploadSdoSegment(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle);
    bool AbortSdoTransfer(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle);
    bool NetworkIndication(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle);
    // NMT, CAN frames and LSS.
    bool SendNmtService(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle);
    bool SendCanFrame(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle);
    bool RequestCanFrame(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle);
    bool ReadCanFrame(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle);
    bool SendLssFrame(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle);
    bool ReadLssFrame(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle);

    /// Sends an SDO request on `clientCobId` and waits, within the command's timeout, for the
    /// frame on `serverCobId` that answers it; frames that do not are dropped.
    bool ExchangeSdo(const CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle, uint32_t clientCobId,
                     uint32_t serverCobId, const Frame& request, CErrorInfo& errorInfo);
    /// Receives on `cobId` until a frame comes or `timeoutMs` has passed (at least one attempt).
    bool AwaitFrame(CInterfaceManagerBase* manager, uint64_t handle, uint32_t cobId, uint32_t timeoutMs,
                    CErrorInfo& errorInfo);
    /// Sends `data` (at most 8 bytes) on `cobId`; empty data is refused and nothing is sent.
    bool SendDataFrame(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle, uint32_t cobId,
                       int32_t dataIndex);
    /// Waits for a frame on `cobId` and returns its data bytes; `notReceived` is the code without one.
    bool ReadFrameInto(CCommandRoot& command, CInterfaceManagerBase* manager, uint64_t handle, uint32_t cobId,
                       uint32_t timeoutMs, uint32_t notReceived);
    /// Sets the status; a failure without a code gets one (a timeout or a failed command).
    void Finish(CCommandRoot& command, bool result, CErrorInfo& errorInfo, bool timedOut) const;
    /// InitLayerParameterStack's hand-down, inline where an upload takes the lock itself.
    bool HandDownToPortCommands(const CCommandRoot* command);
    /// Ends the calling thread's hold of a transfer.
    void ReleaseTransfer();

    std::unique_ptr<CCANopenFrame> m_requestFrame;
    std::unique_ptr<CCANopenFrame> m_responseFrame;
    std::unique_ptr<CCommand_I_CAN> m_transmitCommand;
    std::unique_ptr<CCommand_I_CAN> m_receiveCommand;
    uint32_t m_filterCobId = 0;  // the receive command's identifier filter, 0 as it is made
    STransmitValues m_transmitValues;  // what the transmit command holds, when known
    // The thread whose network indication keeps the lock for the transfer that follows.
    std::atomic<std::thread::id> m_routingThread{};
};

}  // namespace arvo
