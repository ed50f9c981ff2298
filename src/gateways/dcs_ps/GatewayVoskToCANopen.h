// src/gateways/dcs_ps/GatewayVoskToCANopen.h
#pragma once

// The CANopen gateways of the VOSK and YELVO drives: one table, two names. Their segment control
// byte is the one their application gateway sends: bit 0 toggle, bit 1 last segment.

#include "gateways/dcs_ps/GatewayDCStoCANopen.h"

namespace arvo {

class CGatewayVoskToCANopen final : public CGatewayFamilyToCANopen<CGatewayVoskToCANopen> {
public:
    CGatewayVoskToCANopen();
};

class CGatewayYelvoToCANopen final : public CGatewayFamilyToCANopen<CGatewayYelvoToCANopen> {
public:
    CGatewayYelvoToCANopen();
};

}  // namespace arvo
