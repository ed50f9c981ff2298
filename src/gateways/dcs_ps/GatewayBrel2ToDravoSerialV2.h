// src/gateways/dcs_ps/GatewayBrel2ToDravoSerialV2.h
#pragma once

// Carries the device-layer commands of an ARVO2 P controller to a "DRAVO SERIAL V2" stack. The
// controller routes requests to the nodes of the CAN networks behind it itself: every request
// names the network and the node, and CAN frames, LSS frames and NMT services name the network.
// A segmented transfer (and an object read that the controller answers "segmented transfer
// required") keeps the gateway's lock and the stack's lock until its last segment; the
// controller's history requests are served too.

#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

namespace arvo {

class CGatewayBrel2ToDravoSerialV2 final : public CGatewayDCStoDravoSerialV2 {
public:
    CGatewayBrel2ToDravoSerialV2();

private:
    struct SFamily;  // the exchange table, the history request and the answers of its own
};

}  // namespace arvo
