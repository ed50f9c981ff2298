// src/gateways/dcs_ps/GatewayBrelToCANopen.h
#pragma once

// The CANopen gateway of the ARVO P controllers: their device-layer commands as SDO steps, NMT
// services and raw CAN frames. The host is on the bus itself, so a command's "portNumber" is not
// needed: the node is addressed by "nodeId" alone. A segmented transfer keeps the gateway's lock
// on the calling thread from its initiate to its last segment, a failed step or an abort; the
// gateway keeps the transfer's node, object and toggle between those commands.

#include "gateways/dcs_ps/GatewayDCStoCANopen.h"

#include <cstdint>

namespace arvo {

class CGatewayBrelToCANopen final : public CGatewayFamilyToCANopen<CGatewayBrelToCANopen> {
public:
    CGatewayBrelToCANopen();

    bool ProcessCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                        uint64_t transactionHandle) override;

private:
    // The transfer last initiated on this gateway.
    struct STransfer {
        uint8_t node = 0;
        uint16_t index = 0;
        uint8_t subIndex = 0;
        uint32_t toggle = 0;
    };

    bool Dispatch(CCommandRoot& command, const SStepContext& step);
    bool SendNMTService(CCommandRoot& command, const SStepContext& step);
    bool ReadObject(CCommandRoot& command, const SStepContext& step);
    bool WriteObject(CCommandRoot& command, const SStepContext& step);
    bool InitiateSegmentedRead(CCommandRoot& command, const SStepContext& step);
    bool InitiateSegmentedWrite(CCommandRoot& command, const SStepContext& step);
    bool SegmentRead(CCommandRoot& command, const SStepContext& step);
    bool SegmentWrite(CCommandRoot& command, const SStepContext& step);
    bool AbortSegmentedTransfer(CCommandRoot& command, const SStepContext& step);
    bool SendCANFrame(CCommandRoot& command, const SStepContext& step);
    bool ReceiveCANFrame(CCommandRoot& command, const SStepContext& step, bool request);

    /// Takes the object of an initiate command as the transfer's and starts its toggle at 0.
    void BeginTransfer(const CCommandRoot& command);
    /// Ends the open transfer on the server with the general abort code; its own error is not kept.
    void AbortOnServer(const SStepContext& step);

    STransfer m_transfer;
};

}  // namespace arvo
