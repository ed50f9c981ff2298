// src/interface/DriverGatewayFactory.cpp
#include "interface/DriverGatewayFactory.h"

#include "interface/GatewayIToDrv.h"
#include "interface/InterfaceClasses.h"

namespace arvo {

std::unique_ptr<CGatewayIToDrv> CDriverGatewayFactory::Create(const std::string& driverName)
{
    Maker maker = Makers().Find(driverName);
    return maker ? maker() : nullptr;
}

bool CDriverGatewayFactory::IsDriverAvailable(const std::string& driverName)
{
    std::unique_ptr<CGatewayIToDrv> gateway = Create(driverName);
    return gateway != nullptr && gateway->IsDriverLoaded();
}

CDriverGatewayFactory::Maker CDriverGatewayFactory::SetMaker(std::string_view driverName, Maker maker)
{
    return Makers().Set(driverName, std::move(maker));
}

CCreatorRegistry<CDriverGatewayFactory::Maker>& CDriverGatewayFactory::Makers()
{
    static CCreatorRegistry<Maker> makers;
    return makers;
}

std::vector<std::string> CDriverGatewayFactory::GetDriverNames()
{
    return GetDriverNamesOfAllKinds();
}

}  // namespace arvo
