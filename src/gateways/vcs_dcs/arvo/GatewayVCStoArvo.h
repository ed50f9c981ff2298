// src/gateways/vcs_dcs/arvo/GatewayVCStoArvo.h
#pragma once

// Family base of the application-to-device gateways of the first-generation ARVO controller: on
// the thirteen device-layer commands the families' base builds from their ids it adds the four
// older object commands, and offers the primitives every handler of the family rests on. The firmware knows one of two sets of object commands (the older
// "ReadODObject" set or the newer "ReadObject" set); the base remembers the set that last worked,
// tries it first and falls back to the other one.

#include "core/CommandRoot.h"
#include "gateways/vcs_dcs/common/Cia402Drive.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/GatewayVCStoDeviceCommands.h"
#include "gateways/vcs_dcs/common/ObjectSegments.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace arvo {

class CErrorInfo;

class CGatewayVCStoArvo : public TGatewayObjectAccess<CCia402Drive> {
public:
    CGatewayVCStoArvo();
    ~CGatewayVCStoArvo() override;

    /// Hands the command's layer parameters, less a front application-layer set, to every
    /// pre-built device-layer command, the base's and the older ones; false for a null command.
    bool InitLayerParameterStack(CCommandRoot* command) override;

    /// 0: the older object commands, 1: the newer ones (the set tried first).
    int32_t GetTransferMethod() const { return m_transferMethod; }

    // ---- object access: the family's object transfer on the address's node, by the remembered
    // transfer method, with fallback to the other (the family base's value reads and writes run
    // on it: a count other than the size is "Internal error", a short read's bytes kept) ----
    bool ReadObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                         void* buffer, uint32_t length, uint32_t& bytesRead, CErrorInfo& errorInfo) final;
    /// WriteObject of data without the signed-data mark.
    bool WriteObjectBytes(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                          const void* data, uint32_t length, uint32_t& bytesWritten, CErrorInfo& errorInfo) final;
    /// The write with the signed-data mark the older commands carry.
    bool WriteObject(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex, const void* data,
                     uint32_t length, bool signedData, uint32_t& bytesWritten, CErrorInfo* errorInfo);

    // ---- typed accesses: a byte count other than the value's width is an "Internal error" ----
    bool WriteUInt16(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex, uint16_t value,
                     CErrorInfo* errorInfo);
    bool WriteUInt32(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex, uint32_t value,
                     CErrorInfo* errorInfo);
    /// Writes the low `size` bytes of the value (1, 2, 4 or 8) and checks they were all taken.
    bool WriteValue(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex, uint64_t value,
                    uint32_t size, bool signedData, CErrorInfo* errorInfo);
    /// Reads exactly `size` bytes (up to 8) into the low bytes of the value, which starts at 0.
    bool ReadValue(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex, uint64_t& value,
                   uint32_t size, CErrorInfo* errorInfo);
    bool ReadUInt16(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex, uint16_t& value,
                    CErrorInfo* errorInfo);

    // ---- services ----
    bool SendNMTService(const DeviceLayerPath& path, uint16_t nodeIdentifier, uint16_t commandSpecifier,
                        CErrorInfo* errorInfo);
    /// Sends the abort with `abortCode`; its own error is dropped.
    bool AbortSegmentedTransfer(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                uint32_t abortCode);

    /// A buffer of `size` zero bytes; false when the memory cannot be had (a count from the host
    /// may be anything up to 4 GiB).
    static bool AllocateZeroed(std::vector<uint8_t>& buffer, uint32_t size);

    /// The node id of the command's layer-3 "NodeId", else of the handle's settings.
    bool LookUpNodeId(const CCommandRoot* command, const DeviceLayerPath& path, uint8_t& node,
                      CErrorInfo* errorInfo) const;

protected:
    // The pre-built device-layer commands.
    enum class DeviceCommand : uint8_t {
        OldWrite,
        OldWriteNextSegment,
        Write,
        InitiateSegmentedWrite,
        SegmentWrite,
        OldRead,
        OldReadNextSegment,
        Read,
        InitiateSegmentedRead,
        SegmentRead,
        Abort,
        SendCanFrame,
        RequestCanFrame,
        ReadCanFrame,
        Nmt,
        SendLss,
        ReadLss,
    };

    /// The pre-built command reset to Idle with the attempt's time-out, or null without it or
    /// without a manager.
    CCommandRoot* PrepareDeviceCommand(DeviceCommand which, const DeviceLayerPath& path);
    /// Runs a prepared command; its error info goes to the caller's (emptied when it holds none).
    bool RunDeviceCommand(CCommandRoot& command, const DeviceLayerPath& path, CErrorInfo* errorInfo);

private:
    /// Runs `attempt(method, path, error)` with the transfer method in use and, when that fails
    /// and no transfer holds the lock, once more with the other method (older firmware refuses
    /// the newer commands) within what remains of the call's time-out.
    template <class Attempt>
    bool RunWithMethodFallback(const DeviceLayerPath& path, const Attempt& attempt, CErrorInfo* errorInfo);
    /// What remains at present of the stack's time-out for a call that began at `start` (the real
    /// clock, not the wait clock: the line's exchanges take real time); k_Timeout_Default, the
    /// stack's own, when the stack's settings cannot be read.
    uint32_t RemainingTimeoutMs(const DeviceLayerPath& path, std::chrono::steady_clock::time_point start) const;

    // The bodies of the two transfer methods.
    bool ReadODObjectData(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex, uint8_t* buffer,
                          uint32_t size, uint32_t& bytesRead, CErrorInfo* errorInfo);
    bool ReadObjectData(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex, uint8_t* buffer,
                        uint32_t size, uint32_t& bytesRead, CErrorInfo* errorInfo);
    bool WriteODObjectData(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                           const uint8_t* data, uint32_t length, bool signedData, uint32_t& bytesWritten,
                           CErrorInfo* errorInfo);
    bool WriteObjectData(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                         const uint8_t* data, uint32_t length, uint32_t& bytesWritten, CErrorInfo* errorInfo);

    // One older-set step: the command's "segmented" flag and byte count come back.
    bool RunOldRead(DeviceCommand which, const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                    uint8_t* buffer, uint16_t count, uint16_t& done, uint16_t& segmented, CErrorInfo* errorInfo);
    bool RunOldWrite(DeviceCommand which, const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                     const uint8_t* data, uint16_t count, bool signedData, uint16_t& done, uint16_t& segmented,
                     CErrorInfo* errorInfo);
    bool ReadObjectExpedited(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                             uint8_t* buffer, uint32_t count, CErrorInfo* errorInfo);
    bool WriteObjectExpedited(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                              const uint8_t* data, uint32_t count, CErrorInfo* errorInfo);
    bool InitiateSegmentedRead(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                               CErrorInfo* errorInfo);
    bool InitiateSegmentedWrite(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                uint32_t objectLength, CErrorInfo* errorInfo);
    /// The locking mode, the error reporting and the abort of one object's transfer, bound to the
    /// caller's `path`: the steps both command sets share.
    SSegmentSteps AbortableSteps(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                 CErrorInfo* errorInfo);
    /// The family's segment and abort steps of one object's transfer above the expedited size
    /// (the common segment loops'), bound to the caller's `path`: the node-addressed segment
    /// commands.
    SSegmentSteps TransferSteps(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                CErrorInfo* errorInfo);
    /// The same for the older commands: each step's first call opens the transfer ("ReadODObject",
    /// "WriteODObject"), the later ones are the next-segment commands; `signedData` travels with
    /// each write step.
    SSegmentSteps OldTransferSteps(const DeviceLayerPath& path, uint8_t node, uint16_t index, uint8_t subIndex,
                                   bool signedData, CErrorInfo* errorInfo);

    /// The pre-built command of `which`: the base's thirteen, or one of the four older ones.
    const std::unique_ptr<CCommandRoot>& CommandOf(DeviceCommand which) const;

    // The older object commands the base does not build: write, its next segment, read, its next
    // segment.
    std::array<std::unique_ptr<CCommandRoot>, 4> m_olderCommands;
    int32_t m_transferMethod = 1;
    // The time-out every device command is prepared with: the stack's own, except for a
    // fallback attempt, which gets what remains of the call's.
    uint32_t m_attemptTimeoutMs = k_Timeout_Default;
};

}  // namespace arvo
