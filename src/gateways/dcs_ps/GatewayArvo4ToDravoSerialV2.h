// src/gateways/dcs_ps/GatewayArvo4ToDravoSerialV2.h
#pragma once

// Carries the device-layer commands of an ARVO4 (and ORBIK) controller to a "DRAVO SERIAL V2"
// stack: each command becomes one request of an opcode and a little-endian data block, whose
// answer starts with the controller's 32-bit error code. Segmented transfers keep the gateway's
// lock and the stack's lock from the initiate step to the last segment.

#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

namespace arvo {

class CGatewayArvo4ToDravoSerialV2 : public CGatewayDCStoDravoSerialV2 {
public:
    CGatewayArvo4ToDravoSerialV2();

private:
    struct SFamily;  // the exchange table
};

}  // namespace arvo
