// src/gateways/vcs_dcs/common/GatewayVCStoDeviceCommands.h
#pragma once

// Family base of the gateways whose device reaches CANopen objects and nodes with its own
// device-layer commands: the thirteen pre-built commands (seven object-dictionary commands, three
// CAN-frame commands, NMT and two LSS commands), built once from the family's ids and handed the
// layer parameters before every command, the wait clock, and the error and status reporting of
// its handlers. A family base derives from it, gives its ids and says how its commands are made.

#include "core/CommandRoot.h"
#include "core/GatewayVCStoDCS.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CCommandRoot;
class CErrorInfo;
class CGatewayWaitClock;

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

/// The ids of a family whose device-layer commands are numbered as the ARVO's are, in the
/// family's command group `group` (k_DcsGroup_...).
SDeviceCommandIds ArvoNumberedDeviceCommands(uint32_t group);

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
    /// Builds the seven object-dictionary commands anew.
    void CreateObjectCommands();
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

}  // namespace arvo
