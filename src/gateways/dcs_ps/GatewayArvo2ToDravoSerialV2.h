// src/gateways/dcs_ps/GatewayArvo2ToDravoSerialV2.h
#pragma once

// Carries the device-layer commands of an ARVO2 controller to a "DRAVO SERIAL V2" stack: the object
// dictionary of the addressed node (the node id travels in each object request), NMT services,
// raw CAN frames and LSS frames. The caller keeps the segments' control bytes: this gateway
// sends them as given and checks the toggle of each answer.

#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

namespace arvo {

class CGatewayArvo2ToDravoSerialV2 : public CGatewayDCStoDravoSerialV2 {
public:
    CGatewayArvo2ToDravoSerialV2();

private:
    struct SFamily;  // the exchange table
};

}  // namespace arvo
