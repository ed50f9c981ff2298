// src/gateways/dcs_ps/GatewayArvoToDravoSerialV1.h
#pragma once

// Carries the device-layer commands of a first-generation ARVO controller to a "DRAVO_RS232"
// stack: each command becomes one V1 exchange of an opcode and a little-endian data block (or
// one frame sent without answer). Segmented transfers keep the gateway's lock and the stack's
// lock from their first command to their last. The ARVO2 gateway runs the same handlers on its
// own command ids.

#include "gateways/dcs_ps/GatewayClone.h"
#include "gateways/dcs_ps/GatewayDCStoPS.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace arvo {

class CGatewayLockHold;

class CGatewayArvoToDravoSerialV1 : public CGatewayCloneOf<CGatewayArvoToDravoSerialV1, CGatewayDCStoPS> {
public:
    CGatewayArvoToDravoSerialV1();

    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    /// The producer is named after the class, without its leading "C".
    bool InitErrorHandling() override;
    bool InitLayerParameterStack(CCommandRoot* command) override;

protected:
    // Which family's command ids a gateway serves.
    enum class EFamily : uint8_t { Arvo = 1, Arvo2 = 2 };
    CGatewayArvoToDravoSerialV1(EFamily family, std::string_view className);

    // One handler per device-layer command.
    bool ReadODObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool ReadODObjectNextSegment(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                 uint64_t transaction);
    bool WriteODObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool WriteODObjectNextSegment(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                  uint64_t transaction);
    bool SendNMTService(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool ReadObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool WriteObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool InitiateSegmentedRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                               uint64_t transaction);
    bool InitiateSegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                uint64_t transaction);
    bool SegmentRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool SegmentWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool SendCANFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool RequestCANFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool SendLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool ReadLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);

private:
    struct SReply;
    struct SHandler;
    static const SHandler k_Handlers[];

    /// One exchange; an answer outside [minLength, maxLength] bytes is bad data.
    SReply Exchange(CLayerManagerBase* manager, uint64_t handle, uint64_t transaction, uint8_t opCode,
                    const std::vector<uint8_t>& request, uint8_t keepLock, size_t minLength, size_t maxLength);
    /// One frame without answer; the step's status is the send's.
    bool SendOnly(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction,
                  uint8_t opCode, const std::vector<uint8_t>& request, bool succeedAnyway = false);
    /// The step's status: a nonzero device code fails it, as itself or as 0x0F000000 plus it. An
    /// answer refused here is told to the stack.
    void Finish(CCommandRoot& command, SReply& reply, uint32_t deviceCodeBase = 0) const;
    /// The first-generation reads and writes: one answer of three head words.
    bool ReadODObjectStep(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction,
                          uint8_t opCode, const std::vector<uint8_t>& request, uint16_t bytesToRead);
    bool WriteODObjectStep(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction,
                           uint8_t opCode, std::vector<uint8_t> request, std::vector<uint8_t> data,
                           int32_t signedDataType);
    /// Keeps the lock for the transfer's next step, or ends the transfer on the stack.
    void KeepOrEndTransfer(CGatewayLockHold& hold, bool more, CLayerManagerBase* manager, uint64_t handle,
                           uint64_t transaction);

    EFamily m_family;
    std::string_view m_className;
    SSerialV1Commands m_commands;
};

}  // namespace arvo
