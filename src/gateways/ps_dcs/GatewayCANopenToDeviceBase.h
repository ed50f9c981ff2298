// src/gateways/ps_dcs/GatewayCANopenToDeviceBase.h
#pragma once

// What the reverse gateways of the ARVO controller families share: the translation of CANopen
// protocol-layer commands (SDO transfers, NMT, CAN frames, LSS, cleanup) into device-layer commands
// of the gateway controller, which carries them out on its own CAN port. A family gives its
// device-layer commands and the forms in which they take their arguments; the SDO state machine,
// the locking and the chunking of segmented transfers live here.

#include "core/ErrorInfo.h"
#include "ps/GatewayPStoDCS.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

class CCommandRoot;

class CGatewayCANopenToDeviceBase : public CGatewayPStoDCS {
public:
    ~CGatewayCANopenToDeviceBase() override;

    /// Runs one CANopen protocol-layer command through the gateway device; false, status Idle, for
    /// an id the family does not handle and for a command or manager of another layer.
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* deviceManager, uint64_t deviceHandle,
                        uint64_t transactionHandle) override;
    /// Hands the command's layer parameters, less the protocol layer's front set, to the
    /// pre-built device-layer commands; false when the command is missing.
    bool InitLayerParameterStack(CCommandRoot* command) override;
    /// Writes the low 16 bits of the timeout to the gateway device's frame-timeout object of the
    /// interface that reaches it; false for an interface the family has no object for.
    bool UpdateFrameTimeout(CLayerManagerBase* deviceManager, uint64_t deviceHandle, uint32_t timeoutMs) override;

    /// The SDO server node of a client-to-server COB-ID (0x600..0x67F); none for any other.
    static std::optional<uint8_t> GetNodeIdFromCobId(uint32_t cobId);

protected:
    // The part each pre-built device-layer command plays.
    enum class ERole : uint8_t {
        WriteObject,
        ReadObject,
        InitiateSegmentedWrite,
        InitiateSegmentedRead,
        SegmentWrite,
        SegmentRead,
        AbortTransfer,
        NmtService,
        RequestCanFrame,
        SendCanFrame,
        SendLssFrame,
        ReadLssFrame,
        ReadCanFrame,
        Count,
    };

    // One protocol-layer command on its way: the path to the gateway device and the outcome.
    struct SCall {
        CLayerManagerBase* manager = nullptr;
        uint64_t handle = 0;
        uint64_t transaction = 0;
        CErrorInfo error;
        uint16_t route = 0;  // the CAN port or network behind the controller, where the family names one
    };

    // One device segment read: its bytes and whether the device marked it last.
    struct SSegment {
        std::vector<uint8_t> bytes;
        bool last = false;
        std::optional<uint32_t> objectSize;  // the size an initiate announced, where the device tells it
    };

    /// `className` names the gateway in its trace lines; `chunkSize` is the largest segment the
    /// device takes at the start of a download.
    CGatewayCANopenToDeviceBase(std::string_view className, uint32_t chunkSize);

    /// Builds the pre-built commands (a family calls it once from its constructor).
    void CreateCommands();
    /// A new device-layer command of the family for the role; null when the family lacks it.
    virtual std::unique_ptr<CCommandRoot> MakeCommand(ERole role) const = 0;
    /// Whether the family serves this protocol-layer id.
    virtual bool Handles(uint32_t commandId) const = 0;
    /// The frame-timeout object of the path that reaches the gateway device (exact names; the
    /// stack name may be empty); none when the family has none.
    virtual std::optional<uint16_t> FrameTimeoutObject(const std::string& stackName,
                                                       const std::string& interfaceName) const = 0;
    /// One line before (false) and after (true) each handler; the command's trace text here.
    virtual void Trace(const CCommandRoot& command, bool outputLine) const;
    /// Whether a failed expedited upload read should be tried again as a segmented read.
    virtual bool ShouldTrySegmentedUpload(const CErrorInfo& readError) const;
    /// Whether the failed expedited read has opened the segmented read itself (its bytes then
    /// announce the size); no further initiate is sent.
    virtual bool ReadOpenedSegmentedUpload(const CErrorInfo& readError) const;

    /// Finds the CAN port or network that the device commands of this protocol-layer command
    /// carry and keeps it in the call; false, with the reason in the call's error, when the
    /// command cannot go without it. The ARVO families address no route.
    virtual bool LookUpRoute(uint32_t commandId, const CCommandRoot& command, SCall& call);
    /// Puts the call's route before the arguments of a frame command; the index of the next one.
    virtual int32_t PutRoute(CCommandRoot& target, const SCall& call) const;
    /// The node an SDO command addresses (none: refused as a bad parameter).
    virtual std::optional<uint8_t> TransferNode(uint32_t cobId) const;
    /// "Network Indication": nothing to do and no status, unless the family redirects transfers.
    virtual bool NetworkIndication(CCommandRoot& command, SCall& call);
    /// Called just before an SDO handler gives up the hold of a transfer (also after an abort).
    virtual void TransferHoldEnds() {}

    // The device steps, in the ARVO2 argument forms; a family with other forms overrides them.
    // Each resets and runs the given command and leaves its outcome in the call's error.
    virtual bool DeviceWriteObject(SCall& call, CCommandRoot& command, uint16_t index, uint8_t subIndex, uint8_t node,
                                   const std::vector<uint8_t>& data);
    /// At most `length` bytes of the object into `data`.
    virtual bool DeviceReadObject(SCall& call, CCommandRoot& command, uint16_t index, uint8_t subIndex, uint8_t node,
                                  uint32_t length, std::vector<uint8_t>& data);
    virtual bool DeviceInitiateSegmentedWrite(SCall& call, uint16_t index, uint8_t subIndex, uint8_t node,
                                              uint32_t size);
    /// Opens the segmented read; bytes the device already delivers with it go to `first`.
    virtual bool DeviceInitiateSegmentedRead(SCall& call, uint16_t index, uint8_t subIndex, uint8_t node,
                                             SSegment& first);
    /// Writes one chunk; `taken` is the number of bytes the device took of it.
    virtual bool DeviceSegmentWrite(SCall& call, uint8_t node, const std::vector<uint8_t>& chunk, bool last,
                                    uint32_t& taken);
    virtual bool DeviceSegmentRead(SCall& call, uint8_t node, SSegment& segment);
    virtual bool DeviceAbortTransfer(SCall& call, CCommandRoot& command, uint8_t node, uint16_t index,
                                     uint8_t subIndex, uint32_t abortCode);
    virtual bool DeviceNmtService(SCall& call, CCommandRoot& command, uint8_t node, uint8_t commandSpecifier);
    /// Cleans up a gateway device whose CAN port went error passive; the order is the family's.
    virtual void RecoverCanPassive(SCall& call, uint8_t gatewayNode);

    /// Resets the command, runs it on the gateway device and copies its error into the call's.
    bool Run(SCall& call, CCommandRoot& command) const;
    /// The pre-built command of a role (null when the family lacks it).
    CCommandRoot* Command(ERole role) const { return m_commands[static_cast<size_t>(role)].get(); }
    /// The gateway device's own node id ("NodeId" of its device-layer handle), 0 when unknown.
    static uint8_t GetGatewayNodeId(const SCall& call);
    /// The gateway device's error history holds "CAN in error passive mode".
    bool HasCanPassiveEntry(SCall& call, CCommandRoot& read, uint8_t gatewayNode);
    /// A drive in fault gets the fault reset (controlword 0x0000, then 0x0080).
    void ResetDeviceFault(SCall& call, CCommandRoot& read, CCommandRoot& write, uint8_t gatewayNode);

    uint8_t m_toggle = 0;                  // toggle of the device-side segment protocol
    bool m_gatewayNodeIdRequired = false;  // a frame-timeout update needs the device's own node id

private:
    bool InitiateSdoDownload(CCommandRoot& command, SCall& call);
    bool DownloadSdoSegment(CCommandRoot& command, SCall& call);
    bool InitiateSdoUpload(CCommandRoot& command, SCall& call);
    bool UploadSdoSegment(CCommandRoot& command, SCall& call);
    bool AbortSdoTransfer(CCommandRoot& command, SCall& call);
    bool SendNmtService(CCommandRoot& command, SCall& call);
    bool SendCanFrame(CCommandRoot& command, SCall& call);
    bool RequestCanFrame(CCommandRoot& command, SCall& call);
    bool SendLssFrame(CCommandRoot& command, SCall& call);
    bool ReadLssFrame(CCommandRoot& command, SCall& call);
    bool ReadCanFrame(CCommandRoot& command, SCall& call);
    bool CleanupCommunication(CCommandRoot& command, SCall& call);

    /// Passes buffered download bytes on in chunks; `complete` when the last chunk was taken.
    bool PassOnChunks(SCall& call, uint8_t node, bool& complete);
    /// Serves one CAN upload segment from the buffer; false when the buffer cannot serve one yet.
    bool ServeUploadSegment(std::vector<uint8_t>& served, bool& last);
    void ClearTransferBuffer();
    /// Appends bytes; false (nothing changed) when there are none.
    bool AppendTransferData(const uint8_t* bytes, size_t count, bool finished);
    /// Records a bad COB-ID on the command: failed, "Bad parameter", nothing sent.
    void RefuseCobId(CCommandRoot& command, SCall& call) const;
    /// The command's stack less the protocol layer's front set (a per-call command gets it too).
    void HandDownLayerParameters(const CCommandRoot& command, CCommandRoot& target) const;
    void Finish(CCommandRoot& command, bool result, const SCall& call) const;
    void SetOwnError(SCall& call, uint32_t code) const;
    /// Records a route that could not be found: failed with the lookup's error, nothing sent.
    bool RefuseRoute(CCommandRoot& command, const SCall& call) const;

    std::string m_className;
    std::array<std::unique_ptr<CCommandRoot>, static_cast<size_t>(ERole::Count)> m_commands;

    // State of the one segmented transfer, touched only by the thread holding the lock.
    std::vector<uint8_t> m_transfer;  // bytes between the CAN segments and the device's
    size_t m_readPosition = 0;        // first byte not yet passed on
    bool m_finished = false;          // the filling side announced its last segment
    uint8_t m_transferNode = 0;       // the node the transfer's initiate addressed
    uint32_t m_initialChunkSize;
    uint32_t m_chunkSize;
};

}  // namespace arvo
