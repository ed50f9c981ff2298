// src/gateways/vcs_dcs/vosk/GatewayVCStoYelvo.cpp
#include "gateways/vcs_dcs/vosk/GatewayVCStoYelvo.h"

#include "catalogue/Command_DCS_Vosk.h"

#include <memory>

namespace arvo {

CGatewayVCStoYelvo::CGatewayVCStoYelvo()
    : CGatewayVCStoVosk(
          [](uint32_t id) -> std::unique_ptr<CCommandRoot> { return std::make_unique<CCommand_DCS_Yelvo>(id); })
{}

CGatewayVCStoYelvo::~CGatewayVCStoYelvo() = default;

void CGatewayVCStoYelvo::SerialNumberObject(uint16_t& index, uint8_t& subIndex) const
{
    index = 0x2100;
    subIndex = 1;
}

}  // namespace arvo
