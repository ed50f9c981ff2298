// src/gateways/dcs_ps/GatewayArvo3ToDravoSerialV2.h
#pragma once

// Carries the device-layer commands of an ARVO3 controller to a "DRAVO SERIAL V2" stack: object
// dictionary access only, expedited and segmented. The caller alternates the toggle and tracks
// the sizes; this gateway builds each segment's control byte and checks the answer's toggle.

#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

#include <cstdint>

namespace arvo {

class CGatewayArvo3ToDravoSerialV2 : public CGatewayDCStoDravoSerialV2 {
public:
    CGatewayArvo3ToDravoSerialV2();
    ~CGatewayArvo3ToDravoSerialV2() override;

    std::unique_ptr<CGateway> Clone() const override;
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;

private:
    using SHandler = THandler<CGatewayArvo3ToDravoSerialV2>;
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
};

}  // namespace arvo
