// src/ethercat/ps_i/GatewayEtherCATToTwinCAT.cpp
#include "ethercat/ps_i/GatewayEtherCATToTwinCAT.h"

#include "catalogue/Command_I_TwinCAT.h"
#include "core/InterfaceCommandIds.h"

namespace arvo {

CGatewayEtherCATToTwinCAT::CGatewayEtherCATToTwinCAT()
{
    (void)CGatewayEtherCATToTwinCAT::InitErrorHandling();
    m_writeFrameCommand = std::make_unique<CCommand_I_TwinCAT>(k_Interface_TwinCatWriteFrame);
    m_readFrameCommand = std::make_unique<CCommand_I_TwinCAT>(k_Interface_TwinCatReadFrame);
}

CGatewayEtherCATToTwinCAT::~CGatewayEtherCATToTwinCAT() = default;

std::unique_ptr<CGateway> CGatewayEtherCATToTwinCAT::Clone() const
{
    auto clone = std::make_unique<CGatewayEtherCATToTwinCAT>();
    clone->CopyLayersAndSettings(*this);
    return clone;
}

bool CGatewayEtherCATToTwinCAT::InitErrorHandling()
{
    return InitProducer("GatewayEtherCATToTwinCAT");
}

}  // namespace arvo
