// src/gateways/dcs_ps/GatewayBrel2ToDravoSerialV2.h
#pragma once

// Carries the device-layer commands of an ARVO2 P controller to a "DRAVO SERIAL V2" stack. The
// controller routes requests to the nodes of the CAN networks behind it itself: every request
// names the network and the node, and CAN frames, LSS frames and NMT services name the network.
// A segmented transfer (and an object read that the controller answers "segmented transfer
// required") keeps the gateway's lock and the stack's lock until its last segment; the
// controller's history requests are served too.

#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

#include <cstdint>

namespace arvo {

class CGatewayBrel2ToDravoSerialV2 final : public CGatewayDCStoDravoSerialV2 {
public:
    CGatewayBrel2ToDravoSerialV2();
    ~CGatewayBrel2ToDravoSerialV2() override;

    std::unique_ptr<CGateway> Clone() const override;
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;

private:
    using SHandler = THandler<CGatewayBrel2ToDravoSerialV2>;
    static const SHandler k_Handlers[];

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
    bool OpcsHistGetRange(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool OpcsHistGetRangeResult(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                uint64_t transaction);
};

}  // namespace arvo
