// src/gateways/dcs_ps/GatewayBrel2ToCANopen.h
#pragma once

// The CANopen gateway of the ARVO2 P controllers: their device-layer commands as SDO steps with
// the controller (its "NodeId"), NMT services and raw CAN and LSS frames. The controller routes
// SDO transfers to the nodes of the networks behind it: an object access on another network is
// preceded by a network indication naming the target network and node, and an NMT service there
// is a write of the NMT request object 0x1F82. A segmented transfer keeps the gateway's lock on
// the calling thread from its initiate to its last segment, a failed step or an abort.

#include "gateways/dcs_ps/GatewayDCStoCANopen.h"

#include <cstdint>
#include <memory>

namespace arvo {

class CCommand_PS_CANopen;

class CGatewayBrel2ToCANopen final : public CGatewayFamilyToCANopen<CGatewayBrel2ToCANopen> {
public:
    CGatewayBrel2ToCANopen();
    ~CGatewayBrel2ToCANopen() override;

    /// The layer parameters go to the network indication too, as to every other lower command.
    bool InitLayerParameterStack(CCommandRoot* command) override;

private:
    bool Run(EHandler handler, CCommandRoot& command, const SStepContext& step) override;
    bool SendNMTService(CCommandRoot& command, const SStepContext& step);
    bool SendRemoteNMTService(CCommandRoot& command, const SStepContext& step, uint16_t network);
    /// A read, or the initiate of a segmented read; likewise a write.
    bool Upload(CCommandRoot& command, const SStepContext& step, bool segmented);
    bool Download(CCommandRoot& command, const SStepContext& step, bool segmented);
    bool SegmentRead(CCommandRoot& command, const SStepContext& step);
    bool SegmentWrite(CCommandRoot& command, const SStepContext& step);
    bool FrameCommand(CCommandRoot& command, const SStepContext& step, EHandler handler);

    /// The one-byte layer parameter of the command's device-layer set, else of the settings.
    bool LookUpByte(const CCommandRoot& command, const char* name, uint8_t& value, CErrorInfo* errorInfo) const;
    /// The controller's "NodeId" as LookUpByte finds it, else the setting's default.
    bool LookUpNodeId(const CCommandRoot& command, uint8_t& nodeId, CErrorInfo* errorInfo) const;
    /// The network indication that routes the next SDO transfer to `node` on `network`.
    bool SendNetworkIndication(const SStepContext& step, uint8_t controller, uint16_t network, uint8_t node,
                               uint32_t& abortCode, CErrorInfo& errorInfo);
    /// The network indication first when the command names another network; false with its error.
    bool Route(const CCommandRoot& command, const SStepContext& step, uint8_t controller, SOutcome& outcome);

    std::unique_ptr<CCommand_PS_CANopen> m_networkIndication;
    SObject m_transfer;  // the object of the transfer last initiated
};

}  // namespace arvo
