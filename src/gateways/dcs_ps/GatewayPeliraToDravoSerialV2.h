// src/gateways/dcs_ps/GatewayPeliraToDravoSerialV2.h
#pragma once

// Carries the object-dictionary commands of a PELIRA controller to a "DRAVO SERIAL V2" stack.
// Its commands take toggle and more-segments flags and sizes; this gateway builds the segment
// control bytes, refuses complete access and takes the first data an initiate read brings.

#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

namespace arvo {

class CGatewayPeliraToDravoSerialV2 : public CGatewayDCStoDravoSerialV2 {
public:
    CGatewayPeliraToDravoSerialV2();

private:
    struct SFamily;  // the exchange table, its check, the control bytes and the answers of its own
};

}  // namespace arvo
