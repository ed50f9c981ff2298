// src/gateways/dcs_ps/GatewayArvo2ToDravoSerialV2.h
#pragma once

// Carries the device-layer commands of an ARVO2 controller to a "DRAVO SERIAL V2" stack: the object
// dictionary of the addressed node (the node id travels in each object request), NMT services,
// raw CAN frames and LSS frames. The caller keeps the segments' control bytes: this gateway
// sends them as given and checks the toggle of each answer.

#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

#include <cstdint>

namespace arvo {

class CGatewayArvo2ToDravoSerialV2 : public CGatewayDCStoDravoSerialV2 {
public:
    CGatewayArvo2ToDravoSerialV2();
    ~CGatewayArvo2ToDravoSerialV2() override;

    std::unique_ptr<CGateway> Clone() const override;
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;

private:
    using SHandler = THandler<CGatewayArvo2ToDravoSerialV2>;
    static const SHandler k_Handlers[];

    // One handler per device-layer command id.
    bool ReadObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool WriteObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool InitiateSegmentedRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                               uint64_t transaction);
    bool InitiateSegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                uint64_t transaction);
    bool SegmentRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool SegmentWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool SendNMTService(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool SendCANFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    /// RequestCANFrame and ReadCANFrame: one request; the read's timeout is not transmitted.
    bool RequestCANFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool SendLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool ReadLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
};

}  // namespace arvo
