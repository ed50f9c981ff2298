// src/gateways/dcs_ps/GatewayYelvoToDravoSerialV2.h
#pragma once

// Carries the device-layer commands of a YELVO drive to a "DRAVO SERIAL V2" stack: the VOSK
// requests, with the node id byte always 0 (the drive answers on its link alone).

#include "gateways/dcs_ps/GatewayVoskToDravoSerialV2.h"

namespace arvo {

class CGatewayYelvoToDravoSerialV2 final : public CGatewayVoskToDravoSerialV2 {
public:
    CGatewayYelvoToDravoSerialV2();
    /// Always 0, whatever "NodeId" holds.
    uint8_t RequestNodeId(const CCommandRoot& command) const override;
};

}  // namespace arvo
