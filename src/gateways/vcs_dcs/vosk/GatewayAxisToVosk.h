// src/gateways/vcs_dcs/vosk/GatewayAxisToVosk.h
#pragma once

// The gateway of the virtual device "AXIS" for VOSK devices, and for YELVO devices too (the AXIS
// device has no YELVO gateway of its own): every command of the VOSK Drive3 gateway, refused once
// it is no longer Idle.

#include "gateways/vcs_dcs/common/GatewayOverDrive3.h"
#include "gateways/vcs_dcs/vosk/GatewayDrive3ToVosk.h"

namespace arvo {

class CGatewayAxisToVosk final : public TGatewayOverDrive3<CGatewayDrive3ToVosk, CGatewayAxisToVosk> {
public:
    static constexpr const char* k_ProducerName = "GatewayAxisToVosk";
};

}  // namespace arvo
