// src/interface/GatewayKvaserToKvaserCanLib.h
#pragma once

// The driver gateway of the "Kvaser" interface over the Kvaser CANlib: lists the Kvaser devices as interface
// names, selects one by name at interface open, and carries the CAN port's frames through the
// Kvaser CANlib handle.

#include "drivers/QorKvaserHndl.h"
#include "interface/DeviceInfoHandling.h"
#include "interface/GatewayCanOverHandle.h"

#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CGatewayKvaserToKvaserCanLib : public CGatewayCanOverHandle<CGatewayKvaserToKvaserCanLib, CQorKvaserHndl, CKvaserDeviceInfoHandling> {
public:
    CGatewayKvaserToKvaserCanLib();
    ~CGatewayKvaserToKvaserCanLib() override;

    /// Producer "GatewayKvaserToKvaserCanLib" at the interface layer.
    bool InitErrorHandling() override;
    /// The port names ("CAN%i") of the record of the port's interface name; false without
    /// handler or record.
    bool InitDeviceInfos() override;
    /// Selects the record of that interface name; "Null pointer" without handler, "Bad
    /// interface name" without record, "Opening interface error" when the handle refuses it.
    bool OpenInterface(const std::string& interfaceName, CErrorInfo* errorInfo) override;
    /// Enumerates the driver's devices anew into the handler and lists their names; a driver
    /// that cannot enumerate leaves the names as they were.
    bool RefreshInterfaceNames(std::vector<std::string>& interfaceNames) override;
};

}  // namespace arvo
