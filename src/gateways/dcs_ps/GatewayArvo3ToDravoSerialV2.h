// src/gateways/dcs_ps/GatewayArvo3ToDravoSerialV2.h
#pragma once

// Carries the device-layer commands of an ARVO3 controller to a "DRAVO SERIAL V2" stack: object
// dictionary access only, expedited and segmented. The caller alternates the toggle and tracks
// the sizes; this gateway builds each segment's control byte and checks the answer's toggle.

#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

namespace arvo {

class CGatewayArvo3ToDravoSerialV2 : public CGatewayDCStoDravoSerialV2 {
public:
    CGatewayArvo3ToDravoSerialV2();

private:
    struct SFamily;  // the exchange table, the control bytes and the segment answers
};

}  // namespace arvo
