// src/interface/GatewayIXXATtoVCIV2.h
#pragma once

// The driver gateway of the "IXXAT" interface over the VCI 2 driver: lists the boards of the
// registry as interface names, prepares one by name at interface open, and carries the IXXAT
// port's frames through the VCI 2 handle. Its settings become its own current ones too.

#include "drivers/QorVci2Hndl.h"
#include "drivers/deviceinfo/IxxatDeviceInfo.h"
#include "interface/DeviceInfoHandling.h"
#include "interface/GatewayCanOverHandle.h"

namespace arvo {

class CGatewayIXXATtoVCIV2
    : public CGatewayCanOverHandle<CGatewayIXXATtoVCIV2, CQorVci2Hndl, CIxxatDeviceInfoHandling, CVci2DeviceInfo> {
public:
    CGatewayIXXATtoVCIV2();
    ~CGatewayIXXATtoVCIV2() override;

    /// Producer "GatewayIXXATtoVCIV2" at the interface layer.
    bool InitErrorHandling() override;
    /// Keeps bit rate and timeout as the gateway's current settings, whether or not the handle
    /// takes them, then hands them to the handle.
    bool SetPortSettings(uint32_t bitRate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo) override;
};

}  // namespace arvo
