// src/api/LayerStackBuilder.h
#pragma once

// The communication paths the library offers by default: 26 registrations under the virtual
// device "VAVAD 2" for the devices "ARVO4", "ARVO2" and "ARVO", made in a fixed order on an
// application-layer manager. Only these paths can be opened through the exports.

#include <cstddef>
#include <span>

namespace arvo {

class CVirtualCommandSet_ManagerBase;

// How one default path is registered.
enum class DefaultPathKind {
    Port,         // InitVirtualDevicePort: the last name is a driver selection of the interface
    Interface,    // InitVirtualDeviceInterface
    OverGateway,  // InitVirtualDeviceOverGateway: through a gateway device on its protocol stack
};

struct DefaultPath {
    DefaultPathKind kind;
    const char* deviceName;
    const char* protocolStackName;
    const char* interfaceOrGatewayDevice;
    const char* driverSelectionOrGatewayStack;  // empty for an interface path
};

/// The virtual device of every default path.
inline constexpr const char* k_DefaultVirtualDeviceName = "VAVAD 2";

/// The 26 default paths in the order of registration.
std::span<const DefaultPath> GetDefaultPaths();

/// Makes every registration in order, each with no error info; a failed one does not stop the
/// others. Returns how many succeeded.
size_t RegisterDefaultPaths(CVirtualCommandSet_ManagerBase& manager);

}  // namespace arvo
