// src/gateways/dcs_ps/GatewayVoskToDravoSerialV2.h
#pragma once

// Carries the device-layer commands of a VOSK drive to a "DRAVO SERIAL V2" stack: object
// dictionary access (expedited and segmented, the segment control byte with bit 0 the toggle and
// bit 1 the last segment, as on CANopen), NMT, CAN and LSS frames. Segmented transfers keep the
// gateway's lock and the stack's lock from the initiate step to the last segment.

#include "gateways/dcs_ps/GatewayDCStoDravoSerialV2.h"

#include <string_view>

namespace arvo {

class CGatewayVoskToDravoSerialV2 : public CGatewayDCStoDravoSerialV2 {
public:
    CGatewayVoskToDravoSerialV2();

protected:
    /// A gateway of the same commands under another class name (YELVO).
    CGatewayVoskToDravoSerialV2(std::string_view className, Create create);

private:
    struct SFamily;  // the exchange table
};

}  // namespace arvo
