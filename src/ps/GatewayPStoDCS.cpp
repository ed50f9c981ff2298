// src/ps/GatewayPStoDCS.cpp
#include "ps/GatewayPStoDCS.h"

#include "ps/GatewayCast.h"

namespace arvo {

CGatewayPStoDCS::CGatewayPStoDCS() = default;

CGatewayPStoDCS::~CGatewayPStoDCS() = default;

std::unique_ptr<CGateway> CGatewayPStoDCS::Clone() const
{
    return nullptr;
}

bool CGatewayPStoDCS::ProcessCommand(CCommandRoot* /*command*/, CLayerManagerBase* /*lowerManager*/,
                                     uint64_t /*lowerHandle*/, uint64_t /*transactionHandle*/)
{
    return false;
}

bool CGatewayPStoDCS::InitLayerParameterStack(CCommandRoot* /*command*/)
{
    return true;
}

bool CGatewayPStoDCS::UpdateFrameTimeout(CLayerManagerBase* /*deviceManager*/, uint64_t /*deviceKeyHandle*/,
                                         uint32_t /*timeoutMs*/)
{
    return true;
}

std::unique_ptr<CGatewayPStoDCS> CGatewayPStoDCS::CloneGatewayPStoDCS() const
{
    return DowncastGateway<CGatewayPStoDCS>(Clone());
}

}  // namespace arvo
