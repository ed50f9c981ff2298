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

}  // namespace arvo
