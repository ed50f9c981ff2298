// src/interface/DriverGatewayFactory.cpp
#include "interface/DriverGatewayFactory.h"

#include "interface/GatewayIToDrv.h"

#include <map>
#include <mutex>

namespace arvo {

namespace {

// The driver gateways of this build register here; none is built yet.
struct SMakers {
    std::mutex mutex;
    std::map<std::string, CDriverGatewayFactory::Maker> byName;
};

SMakers& Makers()
{
    static SMakers makers;
    return makers;
}

}  // namespace

std::unique_ptr<CGatewayIToDrv> CDriverGatewayFactory::Create(const std::string& driverName)
{
    Maker maker;
    {
        SMakers& makers = Makers();
        std::lock_guard<std::mutex> guard(makers.mutex);
        auto found = makers.byName.find(driverName);
        if (found == makers.byName.end()) {
            return nullptr;
        }
        maker = found->second;
    }
    return maker();
}

bool CDriverGatewayFactory::IsDriverAvailable(const std::string& driverName)
{
    std::unique_ptr<CGatewayIToDrv> gateway = Create(driverName);
    return gateway != nullptr && gateway->IsDriverLoaded();
}

CDriverGatewayFactory::Maker CDriverGatewayFactory::SetMaker(const std::string& driverName, Maker maker)
{
    SMakers& makers = Makers();
    std::lock_guard<std::mutex> guard(makers.mutex);
    Maker previous;
    if (auto found = makers.byName.find(driverName); found != makers.byName.end()) {
        previous = std::move(found->second);
        makers.byName.erase(found);
    }
    if (maker) {
        makers.byName.emplace(driverName, std::move(maker));
    }
    return previous;
}

CScopedDriverGatewayMaker::CScopedDriverGatewayMaker(std::string driverName, CDriverGatewayFactory::Maker maker)
    : m_driverName(std::move(driverName)),
      m_previous(CDriverGatewayFactory::SetMaker(m_driverName, std::move(maker)))
{
}

CScopedDriverGatewayMaker::~CScopedDriverGatewayMaker()
{
    CDriverGatewayFactory::SetMaker(m_driverName, std::move(m_previous));
}

}  // namespace arvo
