// src/gateways/vcs_dcs/arvo4/GatewayAxisToArvo4.h
#pragma once

// The gateway of the virtual device "AXIS" for ARVO4 devices: every command of the ARVO4 Drive3
// gateway, refused once it is no longer Idle.

#include "gateways/vcs_dcs/common/GatewayOverDrive3.h"
#include "gateways/vcs_dcs/arvo4/GatewayDrive3ToArvo4.h"

namespace arvo {

class CGatewayAxisToArvo4 final : public TGatewayOverDrive3<CGatewayDrive3ToArvo4, CGatewayAxisToArvo4> {
public:
    static constexpr const char* k_ProducerName = "GatewayAxisToArvo4";
};

}  // namespace arvo
