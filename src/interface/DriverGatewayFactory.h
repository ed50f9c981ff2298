// src/interface/DriverGatewayFactory.h
#pragma once

// The one place where interfaces and ports make a driver gateway from a driver name ("VCI4",
// "XL Driver", "RS232", "FTD2xx", "NAMED PIPE" ...). A name whose gateway is not part of this
// build yields none, and the interface then reports its driver library as not loaded. Makers can
// be installed for a name, so that a driver gateway (or a test's stand-in) joins without changes
// to the interfaces.

#include <functional>
#include <memory>
#include <string>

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
    static Maker SetMaker(const std::string& driverName, Maker maker);
};

// Installs a maker for one scope and puts the previous one back at its end (tests).
class CScopedDriverGatewayMaker {
public:
    CScopedDriverGatewayMaker(std::string driverName, CDriverGatewayFactory::Maker maker);
    CScopedDriverGatewayMaker(const CScopedDriverGatewayMaker&) = delete;
    CScopedDriverGatewayMaker& operator=(const CScopedDriverGatewayMaker&) = delete;
    ~CScopedDriverGatewayMaker();

private:
    std::string m_driverName;
    CDriverGatewayFactory::Maker m_previous;
};

}  // namespace arvo
