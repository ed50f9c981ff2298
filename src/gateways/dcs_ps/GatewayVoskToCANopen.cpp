// src/gateways/dcs_ps/GatewayVoskToCANopen.cpp
#include "gateways/dcs_ps/GatewayVoskToCANopen.h"

#include "core/DeviceCommandIds.h"
#include "core/ErrorCodes.h"

namespace arvo {

namespace {

// One table, two names: the drive command set with the NodeId setting for NMT too.
CGatewayDCStoCANopen::SFamily Family(std::string_view className, std::string_view producerName)
{
    return {.className = className,
            .producerName = producerName,
            .nmtNodeFromArgument = false,
            .readAnsweredSegmented = k_Error_SegmentedTransferRequired,
            .toggleError = CGatewayDCStoCANopen::EToggleError::Report,
            .group = k_DcsGroup_Vosk,
            .routes = CGatewayDCStoCANopen::DriveRoutes()};
}

const CGatewayDCStoCANopen::SFamily k_Vosk = Family("CGatewayVoskToCANopen", "GatewayVoskToCANopen");
const CGatewayDCStoCANopen::SFamily k_Yelvo = Family("CGatewayYelvoToCANopen", "GatewayYelvoToCANopen");

}  // namespace

CGatewayVoskToCANopen::CGatewayVoskToCANopen() : CGatewayCloneOf(k_Vosk)
{}
CGatewayYelvoToCANopen::CGatewayYelvoToCANopen() : CGatewayCloneOf(k_Yelvo)
{}

}  // namespace arvo
