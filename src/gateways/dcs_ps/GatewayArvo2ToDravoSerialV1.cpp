// src/gateways/dcs_ps/GatewayArvo2ToDravoSerialV1.cpp
#include "gateways/dcs_ps/GatewayArvo2ToDravoSerialV1.h"

#include "core/Layer.h"

namespace arvo {

CGatewayArvo2ToDravoSerialV1::CGatewayArvo2ToDravoSerialV1()
    : CGatewayArvoToDravoSerialV1(EFamily::Arvo2, "CGatewayArvo2ToDravoSerialV1")
{
    CGatewayArvo2ToDravoSerialV1::InitErrorHandling();
}

CGatewayArvo2ToDravoSerialV1::~CGatewayArvo2ToDravoSerialV1() = default;

std::unique_ptr<CGateway> CGatewayArvo2ToDravoSerialV1::Clone() const
{
    auto clone = std::make_unique<CGatewayArvo2ToDravoSerialV1>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayArvo2ToDravoSerialV1::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Device, "GatewayArvo2ToDravoSerialV1");
}

}  // namespace arvo
