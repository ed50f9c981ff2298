// src/api/LayerWiring.cpp
#include "api/LayerWiring.h"

#include "api/DeviceCommandSetManagerAccess.h"
#include "api/DeviceManagerAdapter.h"
#include "dcs/DeviceCommandSetManagerLinkAdapter.h"
#include "dcs/LowerLayerFactory.h"
#include "ps/DeviceCommandSetManagerLink.h"
#include "ps/InterfaceManagerAdapter.h"
#include "ps/InterfaceManagerLink.h"
#include "ps/ProtocolStackManagerBase.h"
#include "vcs/DeviceManagerLink.h"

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

}  // namespace

void InstallLayerWiring()
{
    // Several models may be built at once; the check-and-fill of one slot must not interleave.
    static std::mutex wiringMutex;
    std::lock_guard<std::mutex> guard(wiringMutex);
    InstallUnlessFilled(&CDeviceManagerLink::SetCreator, CDeviceManagerLink::Creator(&CDeviceManagerAdapter::Create));
    InstallUnlessFilled(&CDeviceCommandSetManagerAccess::SetResolver,
                        CDeviceCommandSetManagerAccess::Resolver(&CDeviceManagerAdapter::Resolve));
    InstallUnlessFilled(&CLowerLayerFactory::SetProtocolStackManagerCreator,
                        CLowerLayerFactory::ProtocolStackManagerCreator(&CLowerLayerFactory::CreateRealProtocolStackManager));
    InstallUnlessFilled(&CInterfaceManagerLink::SetCreator,
                        CInterfaceManagerLink::Creator(&CInterfaceManagerAdapter::Create));
    InstallUnlessFilled(&CDeviceCommandSetManagerLink::SetCreator,
                        CDeviceCommandSetManagerLink::Creator(&CDeviceCommandSetManagerLinkAdapter::Create));
}

}  // namespace arvo
