// src/gateways/ps_dcs/GatewayCANopenToArvo.h
#pragma once

// The reverse gateway of a "CANopen" stack over a first-generation ARVO controller: SDO
// transfers, NMT and CAN frames, carried out by the ARVO on its own CAN port (no LSS, no cleanup).

#include "gateways/ps_dcs/GatewayCANopenToDeviceBase.h"

namespace arvo {

class CGatewayCANopenToArvo : public CGatewayCANopenToDeviceBase {
public:
    CGatewayCANopenToArvo();
    ~CGatewayCANopenToArvo() override;

    std::unique_ptr<CGateway> Clone() const override;

protected:
    std::unique_ptr<CCommandRoot> MakeCommand(ERole role) const override;
    bool Handles(uint32_t commandId) const override;
    std::optional<uint16_t> FrameTimeoutObject(const std::string& stackName,
                                               const std::string& interfaceName) const override;
};

}  // namespace arvo
