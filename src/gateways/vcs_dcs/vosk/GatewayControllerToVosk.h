// src/gateways/vcs_dcs/vosk/GatewayControllerToVosk.h
#pragma once

// The gateway of the virtual device "CONTROLLER" for VOSK devices: every command of the VOSK Drive3
// gateway, refused once it is no longer Idle.

#include "gateways/vcs_dcs/common/GatewayOverDrive3.h"
#include "gateways/vcs_dcs/vosk/GatewayDrive3ToVosk.h"

namespace arvo {

class CGatewayControllerToVosk final : public TGatewayOverDrive3<CGatewayDrive3ToVosk, CGatewayControllerToVosk> {
public:
    static constexpr const char* k_ProducerName = "GatewayControllerToVosk";
};

}  // namespace arvo
