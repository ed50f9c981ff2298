// src/interface/GatewayVectorToXLDrvLib.h
#pragma once

// The driver gateway of the "Vector" interface over the XL driver library: lists the CAN channels of the XL driver
// configuration as interface names, selects one by name at interface open, and carries the CAN port's frames through
// the XL driver library handle.

#include "drivers/QorVectorHndl.h"
#include "drivers/deviceinfo/VectorDeviceInfo.h"
#include "interface/DeviceInfoHandling.h"
#include "interface/GatewayCanOverHandle.h"

#include <string>

namespace arvo {

class CGatewayVectorToXLDrvLib : public CGatewayCanOverHandle<CGatewayVectorToXLDrvLib, CQorVectorHndl,
                                                              CVectorDeviceInfoHandling, CVectorDeviceInfo> {
public:
    CGatewayVectorToXLDrvLib();
    ~CGatewayVectorToXLDrvLib() override;

    /// Producer "GatewayVectorToXLDrvLib" at the interface layer.
    bool InitErrorHandling() override;
    /// The name a record is listed under as an interface name.
    static std::string InterfaceNameOf(const CVectorDeviceInfo& record);
};

}  // namespace arvo
