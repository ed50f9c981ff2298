// src/gateways/ps_dcs/GatewayCANopenToArvo4.h
#pragma once

// The reverse gateway of a "CANopen" stack over an ARVO4 controller: SDO transfers, NMT and the
// CAN-passive cleanup. The ARVO4's object commands carry no node argument: the node behind the
// controller travels as the layer-3 "NodeId" of each command, and segments use the ARVO4's own
// control bytes (toggle in bit 0, last in bit 1) with byte counts of up to 255.

#include "gateways/ps_dcs/GatewayCANopenToDeviceBase.h"

namespace arvo {

class CGatewayCANopenToArvo4 : public CGatewayCANopenToDeviceBase {
public:
    CGatewayCANopenToArvo4();
    ~CGatewayCANopenToArvo4() override;

    std::unique_ptr<CGateway> Clone() const override;

    /// Replaces the command's layer parameters by one layer-3 set holding "NodeId" = node.
    static void SetNodeIdLayerParameter(CCommandRoot& command, uint8_t node);

protected:
    std::unique_ptr<CCommandRoot> MakeCommand(ERole role) const override;
    bool Handles(uint32_t commandId) const override;
    std::optional<uint16_t> FrameTimeoutObject(const std::string& stackName,
                                               const std::string& interfaceName) const override;
    void Trace(const CCommandRoot& command, bool outputLine) const override;
    /// Not after "no code", a toggle error or an SDO protocol error: those are the transfer's.
    bool ShouldTrySegmentedUpload(const CErrorInfo& readError) const override;

    bool DeviceWriteObject(SCall& call, CCommandRoot& command, uint16_t index, uint8_t subIndex, uint8_t node,
                           const std::vector<uint8_t>& data) override;
    bool DeviceReadObject(SCall& call, CCommandRoot& command, uint16_t index, uint8_t subIndex, uint8_t node,
                          uint32_t length, std::vector<uint8_t>& data) override;
    bool DeviceInitiateSegmentedWrite(SCall& call, uint16_t index, uint8_t subIndex, uint8_t node,
                                      uint32_t size) override;
    bool DeviceInitiateSegmentedRead(SCall& call, uint16_t index, uint8_t subIndex, uint8_t node,
                                     SSegment& first) override;
    bool DeviceSegmentWrite(SCall& call, uint8_t node, const std::vector<uint8_t>& chunk, bool last,
                            uint32_t& taken) override;
    bool DeviceSegmentRead(SCall& call, uint8_t node, SSegment& segment) override;
    bool DeviceAbortTransfer(SCall& call, CCommandRoot& command, uint8_t node, uint16_t index, uint8_t subIndex,
                             uint32_t abortCode) override;
    /// Reset communication first, always; then the fault reset when the history shows CAN passive.
    void RecoverCanPassive(SCall& call, uint8_t gatewayNode) override;
};

}  // namespace arvo
