// src/gateways/dcs_ps/GatewayArvo2ToDravoSerialV1.h
#pragma once

// Carries the device-layer commands of an ARVO2 controller to a "DRAVO_RS232" stack: the
// object, segment, NMT and CAN handlers of the ARVO gateway on the ARVO2 ids, plus LSS frames;
// no first-generation object commands.

#include "gateways/dcs_ps/GatewayArvoToDravoSerialV1.h"

namespace arvo {

class CGatewayArvo2ToDravoSerialV1 : public CGatewayCloneOf<CGatewayArvo2ToDravoSerialV1, CGatewayArvoToDravoSerialV1> {
public:
    CGatewayArvo2ToDravoSerialV1();
};

}  // namespace arvo
