// src/ps/GatewayPStoI.cpp
#include "ps/GatewayPStoI.h"

#include "ps/GatewayCast.h"

namespace arvo {

CGatewayPStoI::CGatewayPStoI() = default;

CGatewayPStoI::~CGatewayPStoI() = default;

std::unique_ptr<CGateway> CGatewayPStoI::Clone() const
{
    return nullptr;
}

bool CGatewayPStoI::ProcessCommand(CCommandRoot* /*command*/, CLayerManagerBase* /*lowerManager*/,
                                   uint64_t /*lowerHandle*/, uint64_t /*transactionHandle*/)
{
    return false;
}

bool CGatewayPStoI::InitLayerParameterStack(CCommandRoot* /*command*/)
{
    return true;
}

std::unique_ptr<CGatewayPStoI> CGatewayPStoI::CloneGatewayPStoI() const
{
    return DowncastGateway<CGatewayPStoI>(Clone());
}

}  // namespace arvo
