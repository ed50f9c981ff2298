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

private:
    // The segment control byte: bit 7 last segment, bits 6..0 the count of bytes.
    static constexpr uint8_t k_LastSegment = 0x80;
    static constexpr uint8_t k_SegmentCount = 0x7F;
    // Arguments of the object commands: port, index, subindex, node.
    static constexpr int32_t k_ArgIndex = 1;
    static constexpr int32_t k_ArgNode = 3;

    // The transfer last initiated on this gateway.
    struct STransfer {
        uint8_t node = 0;
        SObject object;
        uint32_t toggle = 0;
    };

    bool Run(EHandler handler, CCommandRoot& command, const SStepContext& step) override;
    /// A read, or the initiate of a segmented read; likewise a write.
    bool Upload(CCommandRoot& command, const SStepContext& step, bool segmented);
    bool Download(CCommandRoot& command, const SStepContext& step, bool segmented);
    /// The segment commands: the stored node, and the stored toggle, which flips with each one.
    bool Segment(CCommandRoot& command, const SStepContext& step, bool upload);
    bool FrameCommand(CCommandRoot& command, const SStepContext& step, EHandler handler);

    /// Takes the node and object of an object command as the transfer's and starts its toggle at 0.
    void BeginTransfer(const CCommandRoot& command);

    STransfer m_transfer;
};

}  // namespace arvo
