// src/gateways/dcs_ps/GatewayVoskToCANopen.cpp
#include "gateways/dcs_ps/GatewayVoskToCANopen.h"

#include "core/ErrorCodes.h"

namespace arvo {

namespace {

using H = CGatewayDCStoCANopen::EHandler;
using Route = CGatewayDCStoCANopen::SRoute;

constexpr Route k_VoskRoutes[] = {
    {0x80010, H::ReadObject},      {0x80011, H::InitiateSegmentedRead},  {0x80012, H::SegmentRead},
    {0x80013, H::WriteObject},     {0x80014, H::InitiateSegmentedWrite}, {0x80015, H::SegmentWrite},
    {0x80016, H::AbortTransfer},   {0x80020, H::SendNMTService},         {0x80030, H::SendCANFrame},
    {0x80031, H::RequestCANFrame}, {0x80032, H::ReadCANFrame},           {0x80040, H::SendLSSFrame},
    {0x80041, H::ReadLSSFrame},
};

constexpr CGatewayDCStoCANopen::SFamily Family(std::string_view className, std::string_view producerName)
{
    return {className,
            producerName,
            false,
            false,
            k_Error_SegmentedTransferRequired,
            k_Error_Internal,
            CGatewayDCStoCANopen::EToggleError::Report,
            true,
            k_VoskRoutes};
}

const CGatewayDCStoCANopen::SFamily k_Vosk = Family("CGatewayVoskToCANopen", "GatewayVoskToCANopen");
const CGatewayDCStoCANopen::SFamily k_Yelvo = Family("CGatewayYelvoToCANopen", "GatewayYelvoToCANopen");

}  // namespace

CGatewayVoskToCANopen::CGatewayVoskToCANopen() : CGatewayFamilyToCANopen(k_Vosk)
{}
CGatewayYelvoToCANopen::CGatewayYelvoToCANopen() : CGatewayFamilyToCANopen(k_Yelvo)
{}

}  // namespace arvo
