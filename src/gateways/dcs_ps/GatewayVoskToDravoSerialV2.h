// src/gateways/dcs_ps/GatewayVoskToDravoSerialV2.h
#pragma once

// Carries the device-layer commands of a VOSK drive to a "DRAVO SERIAL V2" stack: object
// dictionary access (expedited and segmented, the segment control byte with bit 0 the toggle and
// bit 1 the last segment, as on CANopen), NMT, CAN and LSS frames. Segmented transfers keep the
// gateway's lock and the stack's lock from the initiate step to the last segment.

#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

#include <cstdint>
#include <string_view>

namespace arvo {

class CGatewayVoskToDravoSerialV2 : public CGatewayDCStoDravoSerialV2 {
public:
    CGatewayVoskToDravoSerialV2();
    ~CGatewayVoskToDravoSerialV2() override;

    std::unique_ptr<CGateway> Clone() const override;
    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;
    bool InitErrorHandling() override;

protected:
    /// A gateway of the same commands under another class name (YELVO).
    explicit CGatewayVoskToDravoSerialV2(std::string_view className);
    /// The node id byte of the requests that carry one: the command's "NodeId".
    virtual uint8_t RequestNodeId(const CCommandRoot& command) const;

private:
    using SHandler = THandler<CGatewayVoskToDravoSerialV2>;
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
    bool SendCANFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    /// "RequestCANFrame" and "ReadCANFrame": one request, the frame's bytes behind the code.
    bool RequestCANFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool SendLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
    bool ReadLSSFrame(CCommandRoot& command, CLayerManagerBase* manager, uint64_t handle, uint64_t transaction);
};

}  // namespace arvo
