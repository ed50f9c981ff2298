// src/api/LayerWiring.cpp
#include "api/LayerWiring.h"

#include "dcs/DeviceCommandSetManagerBase.h"
#include "dcs/DeviceCommandSetManagerFactory.h"
#include "dcs/DeviceCommandSetManagerLinkAdapter.h"
#include "dcs/LowerLayerFactory.h"
#include "gateways/vcs_dcs/arvo4/GatewayDrive2ToArvo4.h"
#include "gateways/vcs_dcs/arvo4/GatewayDrive3ToArvo4.h"
#include "ps/DeviceCommandSetManagerLink.h"
#include "ps/ProtocolStackManagerBase.h"
#include "vcs/GatewayFactory_VCS.h"

#include <memory>
#include <mutex>
#include <string_view>

namespace arvo {

namespace {

// Installs the creator and puts back whatever the slot held before, when it held something.
template <class Slot, class Creator>
void InstallUnlessFilled(Slot install, Creator creator)
{
    auto previous = install(std::move(creator));
    if (previous) {
        install(std::move(previous));
    }
}

template <class Gateway>
void InstallGatewayCreator(std::string_view className)
{
    InstallUnlessFilled(
        [className](CGatewayFactory_VCS::Creator creator) {
            return CGatewayFactory_VCS::SetCreator(className, std::move(creator));
        },
        CGatewayFactory_VCS::Creator([]() -> std::unique_ptr<CGateway> { return std::make_unique<Gateway>(); }));
}

}  // namespace

void InstallLayerWiring()
{
    // Several models may be built at once; the check-and-fill of one slot must not interleave.
    static std::mutex wiringMutex;
    std::lock_guard<std::mutex> guard(wiringMutex);
    InstallUnlessFilled(&CDeviceCommandSetManagerFactory::SetCreator,
                        CDeviceCommandSetManagerFactory::Creator(&CDeviceCommandSetManagerFactory::CreateRealManager));
    InstallUnlessFilled(&CLowerLayerFactory::SetProtocolStackManagerCreator,
                        CLowerLayerFactory::ProtocolStackManagerCreator(&CLowerLayerFactory::CreateRealProtocolStackManager));
    InstallUnlessFilled(&CDeviceCommandSetManagerLink::SetCreator,
                        CDeviceCommandSetManagerLink::Creator(&CDeviceCommandSetManagerLinkAdapter::Create));
    InstallGatewayCreator<CGatewayDrive2ToArvo4>("CGatewayDrive2ToArvo4");
    InstallGatewayCreator<CGatewayDrive2ToOrbik>("CGatewayDrive2ToOrbik");
    InstallGatewayCreator<CGatewayDrive3ToArvo4>("CGatewayDrive3ToArvo4");
    InstallGatewayCreator<CGatewayDrive3ToOrbik>("CGatewayDrive3ToOrbik");
}

}  // namespace arvo
