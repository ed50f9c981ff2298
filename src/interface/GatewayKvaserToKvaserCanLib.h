// src/interface/GatewayKvaserToKvaserCanLib.h
#pragma once

// The driver gateway of the "Kvaser" interface over the Kvaser CANlib: lists the Kvaser devices as interface
// names, selects one by name at interface open, and carries the CAN port's frames through the
// Kvaser CANlib handle.

#include "drivers/QorKvaserHndl.h"
#include "drivers/deviceinfo/KvaserDeviceInfo.h"
#include "interface/DeviceInfoHandling.h"
#include "interface/GatewayCanOverHandle.h"

#include <string>

namespace arvo {

class CGatewayKvaserToKvaserCanLib : public CGatewayCanOverHandle<CGatewayKvaserToKvaserCanLib, CQorKvaserHndl,
                                                                  CKvaserDeviceInfoHandling, CKvaserDeviceInfo> {
public:
    CGatewayKvaserToKvaserCanLib();
    ~CGatewayKvaserToKvaserCanLib() override;

    /// Producer "GatewayKvaserToKvaserCanLib" at the interface layer.
    bool InitErrorHandling() override;
    /// The name a record is listed under as an interface name.
    static std::string InterfaceNameOf(const CKvaserDeviceInfo& record);
};

}  // namespace arvo
