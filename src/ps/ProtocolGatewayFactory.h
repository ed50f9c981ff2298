// src/ps/ProtocolGatewayFactory.h
#pragma once

// Where the protocol stacks get their gateways: the interface and device names each stack's
// gateways serve, the name-to-class tables, and the creators of the gateway classes by class
// name. The creators are installed at layer wiring (InstallLayerWiring, src/api/LayerWiring.cpp)
// and nowhere else, never by a static initializer (the gateway folders are static archives,
// whose unreferenced objects the linker drops). Until a class's creator is installed, a name that
// maps to it makes nothing, so a stack asked for it fails cleanly. Tests put their stand-ins in
// for one scope with CScopedCreator.

#include "core/CreatorRegistry.h"
#include "ps/GatewayPStoDCS.h"
#include "ps/GatewayPStoI.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

// Class names of the protocol-layer gateways.
inline constexpr std::string_view k_GatewayDravoSerialV1ToRS232 = "CGatewayDravoSerialV1ToRS232";
inline constexpr std::string_view k_GatewayDravoSerialV2ToRS232 = "CGatewayDravoSerialV2ToRS232";
inline constexpr std::string_view k_GatewayDravoSerialV2ToUSB = "CGatewayDravoSerialV2ToUSB";
inline constexpr std::string_view k_GatewayDravoSerialV2ToIPC = "CGatewayDravoSerialV2ToIPC";
inline constexpr std::string_view k_GatewayInfoteamSerialToRS232 = "CGatewayInfoteamSerialToRS232";
inline constexpr std::string_view k_GatewayCANopenToI = "CGatewayCANopenToI";
inline constexpr std::string_view k_GatewayCANopenToNI = "CGatewayCANopenToNI";
inline constexpr std::string_view k_GatewayCANopenToIXXAT = "CGatewayCANopenToIXXAT";
inline constexpr std::string_view k_GatewayCANopenToVector = "CGatewayCANopenToVector";
inline constexpr std::string_view k_GatewayCANopenToKvaser = "CGatewayCANopenToKvaser";
inline constexpr std::string_view k_GatewayEtherCATToSocket = "CGatewayEtherCATToSocket";
inline constexpr std::string_view k_GatewayEtherCATToTwinCAT = "CGatewayEtherCATToTwinCAT";
inline constexpr std::string_view k_GatewayCANopenToArvo = "CGatewayCANopenToArvo";
inline constexpr std::string_view k_GatewayCANopenToArvo2 = "CGatewayCANopenToArvo2";
inline constexpr std::string_view k_GatewayCANopenToArvo4 = "CGatewayCANopenToArvo4";
inline constexpr std::string_view k_GatewayCANopenToBrel = "CGatewayCANopenToBrel";
inline constexpr std::string_view k_GatewayCANopenToBrel2 = "CGatewayCANopenToBrel2";

// Name lists: each clears the list, appends its names in order and answers true.
bool GetDravoSerialV2InterfaceNames(std::vector<std::string>& names);  // "RS232", "USB", "IPC"
bool GetCANopenInterfaceNames(std::vector<std::string>& names);        // "CANopen", "NI", "IXXAT", "Vector", "Kvaser"
bool GetCANopenDeviceNames(std::vector<std::string>& names);           // "ARVO", "ARVO2", "ARVO4", "ARVO P", "ARVO2 P"

// Gateways by interface or device name (whole names, without regard to case). True with the
// new gateway in the out-pointer; false, out-pointer untouched, for a name outside the table or
// a class whose creator is not installed.
bool CreateDravoSerialV2Gateway(const std::string& interfaceName, std::unique_ptr<CGatewayPStoI>& gateway);
bool CreateCANopenGateway(const std::string& interfaceName, std::unique_ptr<CGatewayPStoI>& gateway);
bool CreateCANopenReverseGateway(const std::string& deviceName, std::unique_ptr<CGatewayPStoDCS>& gateway);

class CProtocolGatewayFactory {
public:
    using InterfaceGatewayCreator = std::function<std::unique_ptr<CGatewayPStoI>()>;
    using DeviceGatewayCreator = std::function<std::unique_ptr<CGatewayPStoDCS>()>;

    /// A new gateway of that class (exact class name); null without installed creator.
    static std::unique_ptr<CGatewayPStoI> CreateInterfaceGateway(std::string_view className);
    static std::unique_ptr<CGatewayPStoDCS> CreateDeviceGateway(std::string_view className);

    /// Installs (or, with an empty creator, removes) the creator of one class and returns the
    /// one it replaces.
    static InterfaceGatewayCreator SetInterfaceGatewayCreator(std::string_view className,
                                                              InterfaceGatewayCreator creator);
    static DeviceGatewayCreator SetDeviceGatewayCreator(std::string_view className, DeviceGatewayCreator creator);
    /// The creators by class name: the gateways to an interface, and the reverse gateways to a
    /// device.
    static CCreatorRegistry<InterfaceGatewayCreator>& InterfaceGatewayCreators();
    static CCreatorRegistry<DeviceGatewayCreator>& DeviceGatewayCreators();

    /// Every gateway class the stacks ask for, each once: to an interface, and to a device.
    static std::span<const std::string_view> GetInterfaceGatewayClassNames();
    static std::span<const std::string_view> GetDeviceGatewayClassNames();
};

}  // namespace arvo
