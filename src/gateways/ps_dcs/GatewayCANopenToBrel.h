// src/gateways/ps_dcs/GatewayCANopenToBrel.h
#pragma once

// The reverse gateway of a "CANopen" stack over an ARVO P controller: SDO transfers, NMT, CAN and
// LSS frames, carried out by the controller on one of its CAN ports. Every device command names
// the port ("PortNumber" of the path); device segments carry up to 63 bytes on download, with
// their byte count in bits 0..6 of the control byte and, on upload, bit 7 marking the last.

#include "gateways/ps_dcs/GatewayCANopenToDeviceBase.h"

namespace arvo {

class CGatewayCANopenToBrel : public CGatewayCANopenToDeviceBase {
public:
    CGatewayCANopenToBrel();
    ~CGatewayCANopenToBrel() override;

    std::unique_ptr<CGateway> Clone() const override;

protected:
    std::unique_ptr<CCommandRoot> MakeCommand(ERole role) const override;
    bool Handles(uint32_t commandId) const override;
    std::optional<uint16_t> FrameTimeoutObject(const std::string& stackName,
                                               const std::string& interfaceName) const override;

    /// "PortNumber" of the command's layer-3 set, else of the gateway device's handle; without
    /// one the command fails with the lookup's error and sends nothing. The abort needs none,
    /// and an upload segment goes on with port 0.
    bool LookUpRoute(uint32_t commandId, const CCommandRoot& command, SCall& call) override;
    int32_t PutRoute(CCommandRoot& target, const SCall& call) const override;

    bool DeviceWriteObject(SCall& call, CCommandRoot& command, uint16_t index, uint8_t subIndex, uint8_t node,
                           const std::vector<uint8_t>& data) override;
    bool DeviceReadObject(SCall& call, CCommandRoot& command, uint16_t index, uint8_t subIndex, uint8_t node,
                          uint32_t length, std::vector<uint8_t>& data) override;
    bool DeviceInitiateSegmentedWrite(SCall& call, uint16_t index, uint8_t subIndex, uint8_t node,
                                      uint32_t size) override;
    bool DeviceInitiateSegmentedRead(SCall& call, uint16_t index, uint8_t subIndex, uint8_t node,
                                     SSegment& first) override;
    /// The device takes a segment whole or fails it: there is no count of bytes taken.
    bool DeviceSegmentWrite(SCall& call, uint8_t node, const std::vector<uint8_t>& chunk, bool last,
                            uint32_t& taken) override;
    bool DeviceSegmentRead(SCall& call, uint8_t node, SSegment& segment) override;
    bool DeviceNmtService(SCall& call, CCommandRoot& command, uint8_t node, uint8_t commandSpecifier) override;
};

}  // namespace arvo
