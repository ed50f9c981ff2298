// src/gateways/vcs_dcs/vosk/GatewayControllerToYelvo.h
#pragma once

// The gateway of the virtual device "CONTROLLER" for YELVO devices: every command of the YELVO Drive3
// gateway, refused once it is no longer Idle.

#include "gateways/vcs_dcs/common/GatewayOverDrive3.h"
#include "gateways/vcs_dcs/vosk/GatewayDrive3ToYelvo.h"

namespace arvo {

class CGatewayControllerToYelvo final : public TGatewayOverDrive3<CGatewayDrive3ToYelvo, CGatewayControllerToYelvo> {
public:
    static constexpr const char* k_ProducerName = "GatewayControllerToYelvo";
};

}  // namespace arvo
