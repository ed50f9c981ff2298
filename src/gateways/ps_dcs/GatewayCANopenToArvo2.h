// src/gateways/ps_dcs/GatewayCANopenToArvo2.h
#pragma once

// The reverse gateway of a "CANopen" stack over an ARVO2 controller: SDO transfers, NMT, CAN and
// LSS frames and the CAN-passive cleanup, carried out by the ARVO2 on its own CAN port.

#include "gateways/ps_dcs/GatewayCANopenToDeviceBase.h"

namespace arvo {

class CGatewayCANopenToArvo2 : public CGatewayCANopenToDeviceBase {
public:
    CGatewayCANopenToArvo2();
    ~CGatewayCANopenToArvo2() override;

    std::unique_ptr<CGateway> Clone() const override;

protected:
    std::unique_ptr<CCommandRoot> MakeCommand(ERole role) const override;
    bool Handles(uint32_t commandId) const override;
    std::optional<uint16_t> FrameTimeoutObject(const std::string& stackName,
                                               const std::string& interfaceName) const override;
};

}  // namespace arvo
