// src/gateways/dcs_ps/GatewayZeltaToDravoSerialV2.h
#pragma once

// Carries the object-dictionary commands of a ZELTA servo controller to a "DRAVO SERIAL V2"
// stack. Its commands bring the node id and ready-made segment control bytes; the caller
// alternates the toggle and tracks the sizes, this gateway checks the answer's toggle.

#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

#include <cstdint>

namespace arvo {

class CGatewayZeltaToDravoSerialV2 : public CGatewayDCStoDravoSerialV2 {
public:
    CGatewayZeltaToDravoSerialV2();
    ~CGatewayZeltaToDravoSerialV2() override;

    std::unique_ptr<CGateway> Clone() const override;
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;

private:
    using SHandler = THandler<CGatewayZeltaToDravoSerialV2>;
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
