// src/gateways/dcs_ps/GatewayArvoToCANopen.h
#pragma once

// The CANopen gateways of the ARVO, ARVO2 and ARVO4 controllers (ORBIK takes ARVO4's): object
// reads and writes as SDO transfers, NMT, CAN and LSS frames, each family by its own table.

#include "gateways/dcs_ps/GatewayDCStoCANopen.h"

namespace arvo {

class CGatewayArvoToCANopen final : public CGatewayFamilyToCANopen<CGatewayArvoToCANopen> {
public:
    CGatewayArvoToCANopen();
};

class CGatewayArvo2ToCANopen final : public CGatewayFamilyToCANopen<CGatewayArvo2ToCANopen> {
public:
    CGatewayArvo2ToCANopen();
};

class CGatewayArvo4ToCANopen final : public CGatewayFamilyToCANopen<CGatewayArvo4ToCANopen> {
public:
    CGatewayArvo4ToCANopen();
};

}  // namespace arvo
