// src/gateways/dcs_ps/GatewayZeltaToDravoSerialV2.h
#pragma once

// Carries the object-dictionary commands of a ZELTA servo controller to a "DRAVO SERIAL V2"
// stack. Its commands bring the node id and ready-made segment control bytes; the caller
// alternates the toggle and tracks the sizes, this gateway checks the answer's toggle.

#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

namespace arvo {

class CGatewayZeltaToDravoSerialV2 : public CGatewayDCStoDravoSerialV2 {
public:
    CGatewayZeltaToDravoSerialV2();

private:
    struct SFamily;  // the exchange table and the answers of this family alone
};

}  // namespace arvo
