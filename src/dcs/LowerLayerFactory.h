// src/dcs/LowerLayerFactory.h
#pragma once

// Where the device layer gets the objects of the layer below that it creates itself: the
// device-to-protocol gateway of a family by class name, and a protocol-stack manager for a
// manager id. The gateway creators are installed at layer wiring (InstallLayerWiring,
// src/api/LayerWiring.cpp) and nowhere else, never by a static initializer (the gateway folders
// are static archives, whose unreferenced objects the linker drops). A class name without a
// creator yields nothing, so a device asked for it fails cleanly. The real protocol-stack
// manager's creator is installed there too; tests install stand-ins for one scope
// (CScopedCreator for a gateway class).

#include "core/CreatorRegistry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

class CGateway;
class CProtocolStackManagerBase;

class CLowerLayerFactory {
public:
    using GatewayCreator = std::function<std::unique_ptr<CGateway>()>;
    using ProtocolStackManagerCreator = std::function<std::unique_ptr<CProtocolStackManagerBase>(int32_t)>;

    /// A new gateway of that class (exact class name), or null when no creator is known.
    static std::unique_ptr<CGateway> CreateGateway(std::string_view className);
    /// Installs (or, with an empty creator, removes) the creator of one gateway class and
    /// returns the one it replaces.
    static GatewayCreator SetGatewayCreator(std::string_view className, GatewayCreator creator);
    /// The gateway creators by class name.
    static CCreatorRegistry<GatewayCreator>& GatewayCreators();
    /// The gateway class names of every device family's stacks, each once, in table order.
    static std::vector<std::string_view> GetGatewayClassNames();

    /// The creator of the real protocol-stack manager, installed when the layers are connected.
    static std::unique_ptr<CProtocolStackManagerBase> CreateRealProtocolStackManager(int32_t managerId);
    /// A new protocol-stack manager for the manager id, or null while none can be made.
    static std::unique_ptr<CProtocolStackManagerBase> CreateProtocolStackManager(int32_t managerId);
    /// Installs (or, with an empty creator, removes) the protocol-stack manager creator and
    /// returns the one it replaces.
    static ProtocolStackManagerCreator SetProtocolStackManagerCreator(ProtocolStackManagerCreator creator);
};

}  // namespace arvo
