// src/gateways/vcs_dcs/common/GatewayVCStoDeviceCommands.h
#pragma once

// Family base of the gateways whose device reaches CANopen objects and nodes with its own
// device-layer commands: the thirteen pre-built commands (seven object-dictionary commands, three
// CAN-frame commands, NMT and two LSS commands), built once from the family's ids and handed the
// layer parameters before every command, the wait clock, and the error and status reporting of
// its handlers. A family base derives from it, gives its ids and says how its commands are made.
// Through TGatewayObjectAccess it is the family's object access (CObjectAccess, or CCia402Drive
// for a drive): the family's object transfer is its ReadObjectBytes and WriteObjectBytes, and the
// value reads and writes of one object are the base's, on that transfer, with the family's rule
// for a count other than the value's size.

#include "core/CommandRoot.h"
#include "core/GatewayVCStoDCS.h"
#include "core/ErrorCodes.h"
#include "gateways/vcs_dcs/common/DeviceLayerServices.h"
#include "gateways/vcs_dcs/common/ObjectAccess.h"
#include "gateways/vcs_dcs/common/ObjectSegments.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace arvo {

class CCommandRoot;
class CErrorInfo;
class CGatewayWaitClock;

/// An id a family leaves at k_NoDeviceCommand (0, what each id of SDeviceCommandIds starts as)
/// names a command its device layer lacks: the base leaves it unbuilt (null), and the service that
/// would run it gives false, nothing sent.
inline constexpr uint32_t k_NoDeviceCommand = 0;

/// The device-layer command ids of the thirteen pre-built commands of a family.
struct SDeviceCommandIds {
    uint32_t writeObject = 0;
    uint32_t readObject = 0;
    uint32_t initiateSegmentedWrite = 0;
    uint32_t initiateSegmentedRead = 0;
    uint32_t segmentWrite = 0;
    uint32_t segmentRead = 0;
    uint32_t abortSegmentedTransfer = 0;
    uint32_t sendCanFrame = 0;
    uint32_t requestCanFrame = 0;
    uint32_t readCanFrame = 0;
    uint32_t sendNmtService = 0;
    uint32_t sendLssFrame = 0;
    uint32_t readLssFrame = 0;
};

/// What a family's value reads and writes (ReadObjectValue, WriteObjectValue) do with a transfer
/// whose count is not the value's size, and with the value of a failed read.
struct SObjectValueRules {
    // The code recorded for the count.
    uint32_t countCode = k_Error_Internal;
    // Whether that count fails the access; else the code is recorded and the value used, the
    // access done.
    bool countFails = true;
    // Whether a read that the count fails leaves the bytes it brought in the value (the getters
    // return them beside the failure); else the value is 0.
    bool shortReadKeepsBytes = false;
    // Whether a transfer that failed leaves the bytes it brought in the value; else it is 0.
    bool failedReadKeepsBytes = false;
};

/// The ids of the thirteen commands numbered `numbers` within the command group `group`
/// (k_DcsGroup_...): each number with the group's bits; k_NoDeviceCommand stays as it is.
SDeviceCommandIds InCommandGroup(uint32_t group, const SDeviceCommandIds& numbers);
/// The ids of a family whose device-layer commands are numbered as the ARVO's are, in the
/// family's command group `group` (k_DcsGroup_...).
SDeviceCommandIds ArvoNumberedDeviceCommands(uint32_t group);
/// The ids of a family whose device-layer commands are numbered as the drives' are
/// (k_DcsDrive_...: the VOSK, YELVO and ARVO4), in the family's command group `group`.
SDeviceCommandIds DriveNumberedDeviceCommands(uint32_t group);

class CGatewayVCStoDeviceCommands : public CGatewayVCStoDCS {
public:
    /// Makes the family's device-layer command of an id (its own command class).
    using CommandMaker = std::unique_ptr<CCommandRoot> (*)(uint32_t id);

    ~CGatewayVCStoDeviceCommands() override;

    /// The CommandMaker of a family whose device-layer commands are of the class `Command`.
    template <class Command>
    static std::unique_ptr<CCommandRoot> MakeDeviceCommand(uint32_t id)
    {
        return std::make_unique<Command>(id);
    }

    /// Hands the command's layer parameters, less its application-layer set, to all thirteen
    /// pre-built commands. Takes the application command; returns false for a null command.
    bool InitLayerParameterStack(CCommandRoot* command) override;
    /// Returns false: these families keep no frame-timeout object that the stack settings write.
    bool UpdateFrameTimeout(CLayerManagerBase* lowerManager, uint64_t lowerHandle, uint64_t transactionHandle,
                            uint32_t timeoutMs) override;
    /// Sets argument `index` of a pre-built command to `value`, in the value's width.
    template <class Value>
    static void Put(CCommandRoot& command, int32_t index, Value value)
    {
        command.SetParameterData(index, &value, sizeof value);
    }
    /// Takes the time source of the gateway's waits; null gives back the system clock.
    void SetWaitClock(std::shared_ptr<CGatewayWaitClock> clock);
    /// Sets the command's status from `result` and `errorInfo`; a failure without an error code
    /// gets "Command failed".
    static void SetCommandStatus(CCommandRoot& command, bool result, CErrorInfo& errorInfo);

protected:
    /// Builds the thirteen commands of `ids` with `makeCommand`, on the system clock.
    CGatewayVCStoDeviceCommands(const SDeviceCommandIds& ids, CommandMaker makeCommand);
    /// The processing frame of the family's gateways: a null command, or a command or manager of
    /// another layer, gives false and is left untouched; otherwise `dispatch()` runs between the
    /// command's "IN" and "OUT" trace lines under `traceName`. Returns the dispatch's result.
    template <class Dispatch>
    bool RunTraced(CCommandRoot* command, const CLayerManagerBase* lowerManager, const std::string& traceName,
                   Dispatch&& dispatch)
    {
        if (command == nullptr || !AcceptsLayers(command, lowerManager)) {
            return false;
        }
        const bool traceFlag = command->GetTraceFlag();
        TraceCommandBegin(command, traceFlag, traceName);
        const bool result = dispatch();
        TraceCommandEnd(command, traceFlag, traceName);
        return result;
    }
    // ---- the CAN-frame, NMT and LSS services; argument 0 of each command is `route`, the
    // family's CAN port or network, in the family's width. Each returns the command's result,
    // its code in `errorInfo` (may be null); false, nothing sent, without the command or a
    // device path. ----
    /// "SendCANFrame" of `length` bytes of `data`.
    template <class Route>
    bool SendCanFrame(const DeviceLayerPath& path, Route route, uint16_t cobId, uint16_t length, const void* data,
                      CErrorInfo* errorInfo)
    {
        CCommandRoot* command = PrepareDeviceCommand(m_canFrameCommands.sendCanFrame, path);
        if (command == nullptr) {
            return false;
        }
        Put(*command, 0, route);
        Put(*command, 1, cobId);
        Put(*command, 2, length);
        command->SetParameterData(3, data, length);
        return RunDeviceCommand(*command, path, errorInfo);
    }
    /// "RequestCANFrame" (`request`, by a remote request) or "ReadCANFrame" (waiting up to
    /// `timeoutMs`): after success `length` bytes of the frame in `data`, zero-padded.
    template <class Route>
    bool ReceiveCanFrame(const DeviceLayerPath& path, bool request, Route route, uint16_t cobId, uint16_t length,
                         uint32_t timeoutMs, void* data, CErrorInfo* errorInfo)
    {
        CCommandRoot* command =
            PrepareDeviceCommand(request ? m_canFrameCommands.requestCanFrame : m_canFrameCommands.readCanFrame, path);
        if (command == nullptr) {
            return false;
        }
        Put(*command, 0, route);
        Put(*command, 1, cobId);
        Put(*command, 2, length);
        if (!request) {
            Put(*command, 3, timeoutMs);
        }
        const bool result = RunDeviceCommand(*command, path, errorInfo);
        if (result) {  // a failed command may still hold an earlier frame
            CopyReturnedBytes(*command, 1, data, length);
        }
        return result;
    }
    /// "SendNMTService" to `nodeIdentifier`; node and specifier in the family's width `Value`.
    template <class Route, class Value>
    bool SendNmtService(const DeviceLayerPath& path, Route route, Value nodeIdentifier, Value commandSpecifier,
                        CErrorInfo* errorInfo)
    {
        CCommandRoot* command = PrepareDeviceCommand(m_nmtCommand, path);
        if (command == nullptr) {
            return false;
        }
        Put(*command, 0, route);
        Put(*command, 1, nodeIdentifier);
        Put(*command, 2, commandSpecifier);
        return RunDeviceCommand(*command, path, errorInfo);
    }
    /// "SendLSSFrame" of `length` bytes of `data`.
    template <class Route>
    bool SendLssFrame(const DeviceLayerPath& path, Route route, const void* data, uint32_t length,
                      CErrorInfo* errorInfo)
    {
        CCommandRoot* command = PrepareDeviceCommand(m_sendLssCommand, path);
        if (command == nullptr) {
            return false;
        }
        Put(*command, 0, route);
        command->SetParameterData(1, data, length);
        return RunDeviceCommand(*command, path, errorInfo);
    }
    /// "ReadLSSFrame": the 8 data bytes of the next LSS answer in `data8`, zero-padded (zeros
    /// after a failure).
    template <class Route>
    bool ReadLssFrame(const DeviceLayerPath& path, Route route, uint16_t timeoutMs, uint8_t* data8,
                      CErrorInfo* errorInfo)
    {
        std::memset(data8, 0, k_LssFrameBytes);
        CCommandRoot* command = PrepareDeviceCommand(m_readLssCommand, path);
        if (command == nullptr) {
            return false;
        }
        Put(*command, 0, route);
        Put(*command, 1, timeoutMs);
        const bool result = RunDeviceCommand(*command, path, errorInfo);
        if (result) {  // a failed command may still hold an earlier frame
            CopyReturnedBytes(*command, 1, data8, k_LssFrameBytes);
        }
        return result;
    }
    static constexpr uint32_t k_LssFrameBytes = 8;

    // ---- the segment loops of an object transfer above the expedited size (ObjectSegments.h),
    // on the family's values and its segment and abort steps; the host's locking mode and the
    // gateway's error reporting are the base's. ----
    /// The steps the base gives every transfer: the locking mode, and codes recorded in
    /// `errorInfo` (may be null). The family adds its segment and abort steps.
    SSegmentSteps SegmentSteps(CErrorInfo* errorInfo) const;
    /// Whether the host's locking mode forbids a segmented transfer: then "Command aborted by
    /// user" is recorded in `errorInfo` (may be null) before anything is sent.
    bool SegmentedTransferLocked(CErrorInfo* errorInfo) const;

    // ---- the value reads and writes of the family's object access (TGatewayObjectAccess), on the
    // family's transfer `access`, by the family's `rules` ----
    /// ReadObjectBytes of `size` (1 to 4) bytes into `value` (little-endian host: the object's
    /// bytes are the value's low bytes); a count other than `size` goes by the rules. A wider size
    /// is "Internal error", nothing read.
    bool ReadValueOf(CObjectAccess& access, const SObjectValueRules& rules, const DeviceLayerPath& path,
                     const SObjectAddress& address, uint16_t index, uint8_t subIndex, uint8_t size, uint32_t& value,
                     CErrorInfo& errorInfo) const;
    /// WriteObjectBytes of the low `size` (1 to 4) bytes of `value`; a count written other than
    /// `size` goes by the rules. A wider size is "Internal error", nothing written.
    bool WriteValueOf(CObjectAccess& access, const SObjectValueRules& rules, const DeviceLayerPath& path,
                      const SObjectAddress& address, uint16_t index, uint8_t subIndex, uint8_t size, uint32_t value,
                      CErrorInfo& errorInfo) const;

    /// Builds the seven object-dictionary commands anew.
    void CreateObjectCommands();
    /// The family's device-layer command of `id` (the class of its CommandMaker), also for a
    /// command of its own beyond the thirteen; null for k_NoDeviceCommand.
    std::unique_ptr<CCommandRoot> MakeCommand(uint32_t id) const;
    /// Records `code` in `errorInfo` (nothing when null) with the gateway's error producer.
    void ReportError(CErrorInfo* errorInfo, uint32_t code) const;
    CGatewayWaitClock& GetWaitClock() const { return *m_waitClock; }
    /// The clock, for a clone that waits on it as well.
    std::shared_ptr<CGatewayWaitClock> GetSharedWaitClock() const { return m_waitClock; }

    std::unique_ptr<CCommandRoot> m_nmtCommand;
    std::unique_ptr<CCommandRoot> m_sendLssCommand;
    std::unique_ptr<CCommandRoot> m_readLssCommand;

private:
    SDeviceCommandIds m_ids;
    CommandMaker m_makeCommand;
    std::shared_ptr<CGatewayWaitClock> m_waitClock;
};

/// The family base as its family's object access `Access` (CObjectAccess, or CCia402Drive for a
/// drive): the value reads and writes and the error reporting of the object-command engine and
/// the CiA 402 profile, written once (CGatewayVCStoDeviceCommands::ReadValueOf, WriteValueOf); the
/// family gives its transfer (ReadObjectBytes, WriteObjectBytes) and where its objects are
/// (AddressObjects). A template over the interface rather than the interface as a virtual base of
/// both: a call through the interface then costs what a family's own override does.
template <class Access>
class TGatewayObjectAccess : public CGatewayVCStoDeviceCommands, public Access {
public:
    /// CGatewayVCStoDeviceCommands::ReadValueOf on the family's transfer.
    bool ReadObjectValue(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                         uint8_t size, uint32_t& value, CErrorInfo& errorInfo) final
    {
        return ReadValueOf(*this, m_valueRules, path, address, index, subIndex, size, value, errorInfo);
    }
    /// CGatewayVCStoDeviceCommands::WriteValueOf on the family's transfer.
    bool WriteObjectValue(const DeviceLayerPath& path, const SObjectAddress& address, uint16_t index, uint8_t subIndex,
                          uint8_t size, uint32_t value, CErrorInfo& errorInfo) final
    {
        return WriteValueOf(*this, m_valueRules, path, address, index, subIndex, size, value, errorInfo);
    }
    /// ReportError with the gateway's error producer.
    void ReportObjectError(CErrorInfo& errorInfo, uint32_t code) const final { ReportError(&errorInfo, code); }

protected:
    /// The family base of `ids` and `makeCommand` (CGatewayVCStoDeviceCommands), its value reads
    /// and writes by `valueRules`.
    TGatewayObjectAccess(const SDeviceCommandIds& ids, CommandMaker makeCommand, const SObjectValueRules& valueRules)
        : CGatewayVCStoDeviceCommands(ids, makeCommand), m_valueRules(valueRules)
    {}

private:
    SObjectValueRules m_valueRules;
};

}  // namespace arvo
