// src/gateways/dcs_ps/GatewayPeliraToDravoSerialV2.h
#pragma once

// Carries the object-dictionary commands of a PELIRA controller to a "DRAVO SERIAL V2" stack.
// Its commands take toggle and more-segments flags and sizes; this gateway builds the segment
// control bytes, refuses complete access and takes the first data an initiate read brings.

#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

#include <cstdint>

namespace arvo {

class CGatewayPeliraToDravoSerialV2 : public CGatewayDCStoDravoSerialV2 {
public:
    CGatewayPeliraToDravoSerialV2();
    ~CGatewayPeliraToDravoSerialV2() override;

    std::unique_ptr<CGateway> Clone() const override;
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;

private:
    using SHandler = THandler<CGatewayPeliraToDravoSerialV2>;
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
