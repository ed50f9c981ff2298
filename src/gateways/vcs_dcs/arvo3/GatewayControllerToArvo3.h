// src/gateways/vcs_dcs/arvo3/GatewayControllerToArvo3.h
#pragma once

// The gateway of the virtual device "CONTROLLER" for ARVO3 devices: every command of the ARVO3 Drive3
// gateway, refused once it is no longer Idle.

#include "gateways/vcs_dcs/common/GatewayOverDrive3.h"
#include "gateways/vcs_dcs/arvo3/GatewayDrive3ToArvo3.h"

namespace arvo {

class CGatewayControllerToArvo3 final : public TGatewayOverDrive3<CGatewayDrive3ToArvo3, CGatewayControllerToArvo3> {
public:
    static constexpr const char* k_ProducerName = "GatewayControllerToArvo3";
};

}  // namespace arvo
