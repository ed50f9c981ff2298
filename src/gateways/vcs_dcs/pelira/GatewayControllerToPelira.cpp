// src/gateways/vcs_dcs/pelira/GatewayControllerToPelira.cpp
#include "gateways/vcs_dcs/pelira/GatewayControllerToPelira.h"

namespace arvo {

std::unique_ptr<CGateway> CGatewayControllerToPelira::Clone() const
{
    auto clone = std::make_unique<CGatewayControllerToPelira>();
    clone->CopyLayersAndSettings(*this);
    clone->SetWaitClock(GetSharedWaitClock());
    return clone;
}

}  // namespace arvo
