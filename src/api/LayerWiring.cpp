// src/api/LayerWiring.cpp
#include "api/LayerWiring.h"

#include "dcs/DeviceCommandSetManagerBase.h"
#include "dcs/DeviceCommandSetManagerFactory.h"
#include "dcs/DeviceCommandSetManagerLinkAdapter.h"
#include "dcs/LowerLayerFactory.h"
#include "interface/DriverGatewayFactory.h"
#include "interface/GatewayRS232ToWin32.h"
#include "ps/DeviceCommandSetManagerLink.h"
#include "ps/ProtocolStackManagerBase.h"

#include <memory>
#include <mutex>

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

// The driver gateways of this build, by the driver name their ports select them with.
void InstallDriverGateways()
{
    const auto makeSerial = [] { return std::make_unique<CGatewayRS232ToWin32>(); };
    InstallUnlessFilled(
        [](CDriverGatewayFactory::Maker maker) { return CDriverGatewayFactory::SetMaker("RS232", std::move(maker)); },
        CDriverGatewayFactory::Maker(makeSerial));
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
    InstallDriverGateways();
}

}  // namespace arvo
