// src/vcs/GatewayFactory_VCS.h
#pragma once

// Makes the application-to-device gateways that the virtual devices choose, by class name. The
// list of class names is fixed here; the creators are installed at layer wiring
// (InstallLayerWiring, src/api/LayerWiring.cpp) and nowhere else, never by a static initializer
// (the gateway folders are static archives, whose unreferenced objects the linker drops). A class
// without creator (a family whose gateways are not part of the library yet) makes nothing, so
// the asking virtual device fails its gateway choice cleanly. Tests put their stand-ins in for
// one scope with CScopedCreator.

#include "core/CreatorRegistry.h"

#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace arvo {

class CGateway;

class CGatewayFactory_VCS {
public:
    using Creator = std::function<std::unique_ptr<CGateway>()>;

    /// A new gateway of the named class (exact name); null for an unknown class or one not built.
    static std::unique_ptr<CGateway> CreateGateway(std::string_view className);
    /// Whether the name is one of the classes that virtual devices ask for.
    static bool IsKnownGatewayClass(std::string_view className);
    /// The class names that virtual devices ask for, each once.
    static std::span<const std::string_view> GetGatewayClassNames();

    /// Installs (or, with an empty creator, removes) the creator of one class and returns the
    /// one it replaces.
    static Creator SetCreator(std::string_view className, Creator creator);
    /// The creators by class name.
    static CCreatorRegistry<Creator>& Creators();
};

}  // namespace arvo
