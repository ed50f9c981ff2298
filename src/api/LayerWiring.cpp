// src/api/LayerWiring.cpp
#include "api/LayerWiring.h"

#include "dcs/DeviceCommandSetManagerBase.h"
#include "dcs/DeviceCommandSetManagerFactory.h"
#include "dcs/DeviceCommandSetManagerLinkAdapter.h"
#include "dcs/LowerLayerFactory.h"
#include "gateways/dcs_ps/GatewayArvo4ToDravoSerialV2.h"
#include "gateways/dcs_ps/GatewayArvoToCANopen.h"
#include "gateways/dcs_ps/GatewayVoskToCANopen.h"
#include "interface/DriverGatewayFactory.h"
#include "interface/GatewayRS232ToWin32.h"
#include "gateways/vcs_dcs/arvo4/GatewayDrive2ToArvo4.h"
#include "gateways/vcs_dcs/arvo4/GatewayDrive3ToArvo4.h"
#include "ps/DeviceCommandSetManagerLink.h"
#include "ps/GatewayCANopenToI.h"
#include "ps/GatewayCANopenToVendors.h"
#include "ps/GatewayDravoSerialV2ToIPC.h"
#include "ps/GatewayDravoSerialV2ToRS232.h"
#include "ps/GatewayDravoSerialV2ToUSB.h"
#include "ps/ProtocolGatewayFactory.h"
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
void InstallInterfaceGateway(std::string_view className)
{
    InstallUnlessFilled(
        [className](CProtocolGatewayFactory::InterfaceGatewayCreator creator) {
            return CProtocolGatewayFactory::SetInterfaceGatewayCreator(className, std::move(creator));
        },
        CProtocolGatewayFactory::InterfaceGatewayCreator([] { return std::make_unique<Gateway>(); }));
}

template <class Gateway>
void InstallDeviceGateway(std::string_view className)
{
    InstallUnlessFilled(
        [className](CLowerLayerFactory::GatewayCreator creator) {
            return CLowerLayerFactory::SetGatewayCreator(className, std::move(creator));
        },
        CLowerLayerFactory::GatewayCreator([] { return std::make_unique<Gateway>(); }));
}

// A driver gateway, by the driver name its ports select it with.
template <class Gateway>
void InstallDriverGateway(const std::string& driverName)
{
    InstallUnlessFilled(
        [&driverName](CDriverGatewayFactory::Maker maker) {
            return CDriverGatewayFactory::SetMaker(driverName, std::move(maker));
        },
        CDriverGatewayFactory::Maker([] { return std::make_unique<Gateway>(); }));
}

// An application-to-device gateway, by the class name the virtual devices ask for.
template <class Gateway>
void InstallApplicationGateway(std::string_view className)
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

    InstallInterfaceGateway<CGatewayDravoSerialV2ToRS232>(k_GatewayDravoSerialV2ToRS232);
    InstallInterfaceGateway<CGatewayDravoSerialV2ToUSB>(k_GatewayDravoSerialV2ToUSB);
    InstallInterfaceGateway<CGatewayDravoSerialV2ToIPC>(k_GatewayDravoSerialV2ToIPC);
    InstallDeviceGateway<CGatewayArvo4ToDravoSerialV2>("CGatewayArvo4ToDravoSerialV2");
    InstallInterfaceGateway<CGatewayCANopenToI>(k_GatewayCANopenToI);
    InstallInterfaceGateway<CGatewayCANopenToNI>(k_GatewayCANopenToNI);
    InstallInterfaceGateway<CGatewayCANopenToIXXAT>(k_GatewayCANopenToIXXAT);
    InstallInterfaceGateway<CGatewayCANopenToVector>(k_GatewayCANopenToVector);
    InstallInterfaceGateway<CGatewayCANopenToKvaser>(k_GatewayCANopenToKvaser);
    InstallDeviceGateway<CGatewayArvoToCANopen>("CGatewayArvoToCANopen");
    InstallDeviceGateway<CGatewayArvo2ToCANopen>("CGatewayArvo2ToCANopen");
    InstallDeviceGateway<CGatewayArvo4ToCANopen>("CGatewayArvo4ToCANopen");
    InstallDeviceGateway<CGatewayVoskToCANopen>("CGatewayVoskToCANopen");
    InstallDeviceGateway<CGatewayYelvoToCANopen>("CGatewayYelvoToCANopen");
    InstallDriverGateway<CGatewayRS232ToWin32>("RS232");
    InstallApplicationGateway<CGatewayDrive2ToArvo4>("CGatewayDrive2ToArvo4");
    InstallApplicationGateway<CGatewayDrive2ToOrbik>("CGatewayDrive2ToOrbik");
    InstallApplicationGateway<CGatewayDrive3ToArvo4>("CGatewayDrive3ToArvo4");
    InstallApplicationGateway<CGatewayDrive3ToOrbik>("CGatewayDrive3ToOrbik");
}

}  // namespace arvo
