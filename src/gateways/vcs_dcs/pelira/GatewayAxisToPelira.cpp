// src/gateways/vcs_dcs/pelira/GatewayAxisToPelira.cpp
#include "gateways/vcs_dcs/pelira/GatewayAxisToPelira.h"

namespace arvo {

std::unique_ptr<CGateway> CGatewayAxisToPelira::Clone() const
{
    auto clone = std::make_unique<CGatewayAxisToPelira>();
    clone->CopyLayersAndSettings(*this);
    clone->SetWaitClock(GetSharedWaitClock());
    return clone;
}

}  // namespace arvo
