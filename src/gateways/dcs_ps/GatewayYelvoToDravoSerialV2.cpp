// src/gateways/dcs_ps/GatewayYelvoToDravoSerialV2.cpp
#include "gateways/dcs_ps/GatewayYelvoToDravoSerialV2.h"

namespace arvo {

CGatewayYelvoToDravoSerialV2::CGatewayYelvoToDravoSerialV2()
    : CGatewayVoskToDravoSerialV2("CGatewayYelvoToDravoSerialV2", &CreateAs<CGatewayYelvoToDravoSerialV2>)
{}

uint8_t CGatewayYelvoToDravoSerialV2::RequestNodeId(const CCommandRoot& /*command*/) const
{
    return 0;
}

}  // namespace arvo
