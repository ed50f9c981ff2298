// src/interface/UsbGatewayFactory.cpp
#include "interface/UsbGatewayFactory.h"

#include "interface/DriverGatewayFactory.h"
#include "interface/GatewayIToDrv.h"
#include "util/NameSelection.h"

namespace arvo {

bool GetUsbDriverLibraryNames(std::vector<std::string>& names)
{
    names = {"FTD2xx", "HID", "MCP"};
    return true;
}

std::string FindUsbDriverLibraryName(const std::string& name)
{
    std::vector<std::string> names;
    GetUsbDriverLibraryNames(names);
    for (const std::string& libraryName : names) {
        if (IsSameName(name, libraryName)) {
            return libraryName;
        }
    }
    return {};
}

bool CreateUsbGateway(const std::string& libraryName, std::unique_ptr<CGatewayIToDrv>& gateway)
{
    gateway.reset();
    const std::string listed = FindUsbDriverLibraryName(libraryName);
    if (!listed.empty()) {
        gateway = CDriverGatewayFactory::Create(listed);
    }
    return gateway != nullptr;
}

}  // namespace arvo
