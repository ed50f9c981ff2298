// src/gateways/dcs_ps/GatewayArvo4ToDravoSerialV2.h
#pragma once

// Carries the device-layer commands of an ARVO4 (and ORBIK) controller to a "DRAVO SERIAL V2"
// stack: each command becomes one request of an opcode and a little-endian data block, whose
// answer starts with the controller's 32-bit error code. Segmented transfers keep the gateway's
// lock and the stack's lock from the initiate step to the last segment.

#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

#include <cstdint>
#include <vector>

namespace arvo {

class CGatewayArvo4ToDravoSerialV2 : public CGatewayDCStoDravoSerialV2 {
public:
    CGatewayArvo4ToDravoSerialV2();
    ~CGatewayArvo4ToDravoSerialV2() override;

    std::unique_ptr<CGateway> Clone() const override;
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;

private:
    using SHandler = THandler<CGatewayArvo4ToDravoSerialV2>;
    static const SHandler k_Handlers[];

    // One handler per device-layer command id.
    bool ReadObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool InitiateSegmentedRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                               uint64_t transaction);
    bool SegmentedRead(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool WriteObject(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool InitiateSegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle,
                                uint64_t transaction);
    bool SegmentedWrite(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool SendNMTService(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool SendLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool ReadLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
};

}  // namespace arvo
