// src/vcs/GatewayFactory_VCS.h
#pragma once

// Makes the application-to-device gateways that the virtual devices choose, by class name. Every
// class a virtual device may ask for has an entry; an entry without a builder (a family whose
// gateways are not part of the library yet) makes nothing, so the asking virtual device fails
// its gateway choice cleanly.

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
    /// Puts a builder in front of the entry of a known class (none removes it again), for the
    /// layer wiring and for test doubles; returns the builder it replaces (none for an unknown class).
    static Creator SetCreator(std::string_view className, Creator creator);
};

}  // namespace arvo
