// src/gateways/dcs_ps/GatewayYelvoToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayYelvoToDravoSerialV2.h"

namespace arvo {

CGatewayYelvoToDravoSerialV2::CGatewayYelvoToDravoSerialV2()
    : CGatewayVoskToDravoSerialV2("CGatewayYelvoToDravoSerialV2")
{
}

std::unique_ptr<CGateway> CGatewayYelvoToDravoSerialV2::Clone() const
{
    return CloneAs<CGatewayYelvoToDravoSerialV2>();
}

uint8_t CGatewayYelvoToDravoSerialV2::RequestNodeId(const CCommandRoot& /*command*/) const
{
    return 0;
}

}  // namespace arvo
