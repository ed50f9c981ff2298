// src/gateways/dcs_ps/GatewayArvo2ToDravoSerialV1.cpp
#include "gateways/dcs_ps/GatewayArvo2ToDravoSerialV1.h"

namespace arvo {

CGatewayArvo2ToDravoSerialV1::CGatewayArvo2ToDravoSerialV1()
    : CGatewayCloneOf(EFamily::Arvo2, "CGatewayArvo2ToDravoSerialV1")
{}

}  // namespace arvo
