// src/gateways/vcs_dcs/arvo3/GatewayAxisToArvo3.h
#pragma once

// The gateway of the virtual device "AXIS" for ARVO3 devices: every command of the ARVO3 Drive3
// gateway, refused once it is no longer Idle.

#include "gateways/vcs_dcs/common/GatewayOverDrive3.h"
#include "gateways/vcs_dcs/arvo3/GatewayDrive3ToArvo3.h"

namespace arvo {

class CGatewayAxisToArvo3 final : public TGatewayOverDrive3<CGatewayDrive3ToArvo3, CGatewayAxisToArvo3> {
public:
    static constexpr const char* k_ProducerName = "GatewayAxisToArvo3";
};

}  // namespace arvo
