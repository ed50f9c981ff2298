// src/gateways/dcs_ps/GatewayYelvoToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayYelvoToDravoSerialV2.h"

#include "core/Layer.h"

namespace arvo {

CGatewayYelvoToDravoSerialV2::CGatewayYelvoToDravoSerialV2()
    : CGatewayVoskToDravoSerialV2("CGatewayYelvoToDravoSerialV2")
{
    CGatewayYelvoToDravoSerialV2::InitErrorHandling();
}

CGatewayYelvoToDravoSerialV2::~CGatewayYelvoToDravoSerialV2() = default;

std::unique_ptr<CGateway> CGatewayYelvoToDravoSerialV2::Clone() const
{
    auto clone = std::make_unique<CGatewayYelvoToDravoSerialV2>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayYelvoToDravoSerialV2::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Device, "GatewayYelvoToDravoSerialV2");
}

uint8_t CGatewayYelvoToDravoSerialV2::RequestNodeId(const CCommandRoot& /*command*/) const
{
    return 0;
}

}  // namespace arvo
