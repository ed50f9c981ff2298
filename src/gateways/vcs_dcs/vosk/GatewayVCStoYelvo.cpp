// src/gateways/vcs_dcs/vosk/GatewayVCStoYelvo.cpp
#include "gateways/vcs_dcs/vosk/GatewayVCStoYelvo.h"

#include "catalogue/Command_DCS_Vosk.h"

namespace arvo {

CGatewayVCStoYelvo::CGatewayVCStoYelvo() : CGatewayVCStoVosk(&MakeDeviceCommand<CCommand_DCS_Yelvo>)
{}

CGatewayVCStoYelvo::~CGatewayVCStoYelvo() = default;

void CGatewayVCStoYelvo::SerialNumberObject(uint16_t& index, uint8_t& subIndex) const
{
    index = 0x2100;
    subIndex = 1;
}

}  // namespace arvo
