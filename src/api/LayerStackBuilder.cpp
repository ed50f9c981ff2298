#include "api/LayerStackBuilder.h"

#include "vcs/VirtualCommandSet_ManagerBase.h"

#include <array>

namespace arvo {

namespace {

using enum DefaultPathKind;

// Driver name, one blank, the USB device filter the driver is handed.
constexpr const char* k_Arvo4UsbDriverSelection = "HID VID_2A5D&PID_A401";
constexpr const char* k_Arvo2UsbDriverSelection = "FTD2xx VID_0403&PID_A8B2";

constexpr std::array<DefaultPath, 26> k_DefaultPaths = {{
    {Port, "ARVO4", "DRAVO SERIAL V2", "USB", k_Arvo4UsbDriverSelection},
    {Interface, "ARVO4", "DRAVO SERIAL V2", "RS232", ""},
    {Interface, "ARVO4", "CANopen", "IXXAT", ""},
    {Interface, "ARVO4", "CANopen", "NI", ""},
    {Interface, "ARVO4", "CANopen", "Vector", ""},
    {Interface, "ARVO4", "CANopen", "Kvaser", ""},
    {Port, "ARVO2", "DRAVO SERIAL V2", "USB", k_Arvo2UsbDriverSelection},
    {Interface, "ARVO2", "DRAVO_RS232", "RS232", ""},
    {Interface, "ARVO2", "CANopen", "IXXAT", ""},
    {Interface, "ARVO2", "CANopen", "NI", ""},
    {Interface, "ARVO2", "CANopen", "Vector", ""},
    {Interface, "ARVO2", "CANopen", "Kvaser", ""},
    {Interface, "ARVO", "DRAVO_RS232", "RS232", ""},
    {Interface, "ARVO", "CANopen", "IXXAT", ""},
    {Interface, "ARVO", "CANopen", "NI", ""},
    {Interface, "ARVO", "CANopen", "Vector", ""},
    {Interface, "ARVO", "CANopen", "Kvaser", ""},
    {OverGateway, "ARVO4", "CANopen", "ARVO4", "DRAVO SERIAL V2"},
    {OverGateway, "ARVO4", "CANopen", "ARVO2", "DRAVO SERIAL V2"},
    {OverGateway, "ARVO4", "CANopen", "ARVO", "DRAVO_RS232"},
    {OverGateway, "ARVO2", "CANopen", "ARVO4", "DRAVO SERIAL V2"},
    {OverGateway, "ARVO2", "CANopen", "ARVO2", "DRAVO SERIAL V2"},
    {OverGateway, "ARVO2", "CANopen", "ARVO", "DRAVO_RS232"},
    {OverGateway, "ARVO", "CANopen", "ARVO4", "DRAVO SERIAL V2"},
    {OverGateway, "ARVO", "CANopen", "ARVO2", "DRAVO SERIAL V2"},
    {OverGateway, "ARVO", "CANopen", "ARVO", "DRAVO_RS232"},
}};

bool RegisterPath(CVirtualCommandSet_ManagerBase& manager, const DefaultPath& path)
{
    switch (path.kind) {
    case Port:
        return manager.InitVirtualDevicePort(k_DefaultVirtualDeviceName, path.deviceName, path.protocolStackName,
                                             path.interfaceOrGatewayDevice, path.driverSelectionOrGatewayStack,
                                             nullptr);
    case Interface:
        return manager.InitVirtualDeviceInterface(k_DefaultVirtualDeviceName, path.deviceName, path.protocolStackName,
                                                  path.interfaceOrGatewayDevice, nullptr);
    case OverGateway:
        return manager.InitVirtualDeviceOverGateway(k_DefaultVirtualDeviceName, path.deviceName, path.protocolStackName,
                                                    path.interfaceOrGatewayDevice, path.driverSelectionOrGatewayStack,
                                                    nullptr);
    }
    return false;
}

}  // namespace

std::span<const DefaultPath> GetDefaultPaths()
{
    return k_DefaultPaths;
}

size_t RegisterDefaultPaths(CVirtualCommandSet_ManagerBase& manager)
{
    size_t succeeded = 0;
    for (const DefaultPath& path : k_DefaultPaths) {
        if (RegisterPath(manager, path)) {
            ++succeeded;
        }
    }
    return succeeded;
}

}  // namespace arvo
