// src/interface/DriverGatewayFactory.h
#pragma once

// The one place where interfaces and ports make a driver gateway from a driver name ("VCI4",
// "XL Driver", "RS232", "FTD2xx", "NAMED PIPE" ...). The makers are installed at layer wiring
// (InstallLayerWiring, src/api/LayerWiring.cpp) and nowhere else, never by a static initializer
// (the driver folder is a static archive, whose unreferenced objects the linker drops). A name
// whose gateway is not part of this build yields none, and the interface then reports its driver
// library as not loaded. Tests put their stand-ins in for one scope with CScopedCreator.

#include "core/CreatorRegistry.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

class CGatewayIToDrv;

class CDriverGatewayFactory {
public:
    using Maker = std::function<std::unique_ptr<CGatewayIToDrv>()>;

    /// A new gateway for the driver name (exact, case counts), or null when none is built.
    static std::unique_ptr<CGatewayIToDrv> Create(const std::string& driverName);
    /// True when Create gives a gateway whose driver library is loaded.
    static bool IsDriverAvailable(const std::string& driverName);

    /// Installs the maker of a name (an empty maker removes it); returns the maker it replaced.
    static Maker SetMaker(std::string_view driverName, Maker maker);
    /// The makers by driver name.
    static CCreatorRegistry<Maker>& Makers();
    /// The driver names that the interface kinds select, each once.
    static std::vector<std::string> GetDriverNames();
};

// Installs a maker for one scope and puts the previous one back at its end (tests).
using CScopedDriverGatewayMaker = CScopedCreator<CDriverGatewayFactory::Maker>;

}  // namespace arvo
