// src/ethercat/ps_i/GatewayEtherCATToTwinCAT.cpp
#include "ethercat/ps_i/GatewayEtherCATToTwinCAT.h"

#include "catalogue/Command_I_TwinCAT.h"

namespace arvo {

CGatewayEtherCATToTwinCAT::CGatewayEtherCATToTwinCAT()
{
    (void)CGatewayEtherCATToTwinCAT::InitErrorHandling();
    m_writeFrameCommand = std::make_unique<CCommand_I_TwinCAT>(0x50001);
    m_readFrameCommand = std::make_unique<CCommand_I_TwinCAT>(0x50002);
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
