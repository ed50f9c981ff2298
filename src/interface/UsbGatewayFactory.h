// src/interface/UsbGatewayFactory.h
#pragma once

// The USB gateways by driver-library name ("FTD2xx", "HID", "MCP", compared without regard to
// letter case), made through the driver gateway factory's makers under those names.

#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CGatewayIToDrv;

/// Empties the list and appends "FTD2xx", "HID", "MCP" in this order; true.
bool GetUsbDriverLibraryNames(std::vector<std::string>& names);
/// The library name as the list spells it for a name in any letter case; empty for none.
std::string FindUsbDriverLibraryName(const std::string& name);
/// A new gateway of the library (any letter case); false, no gateway, for another name or when
/// the library's gateway is not part of this build.
bool CreateUsbGateway(const std::string& libraryName, std::unique_ptr<CGatewayIToDrv>& gateway);

}  // namespace arvo
