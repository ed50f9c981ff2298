// src/interface/GatewayNItoNiXnetLib.h
#pragma once

// The driver gateway of the "NI" interface over the NI-XNET library: lists the NI-XNET devices
// as interface names, carries the NI port's 11- and 29-bit frames through the NI-XNET handle,
// and takes a port name with or without its "CAN" head.

#include "drivers/QorNiXnetHndl.h"
#include "interface/GatewayNiOverHandle.h"

#include <string>

namespace arvo {

class CGatewayNItoNiXnetLib : public CGatewayNiOverHandle<CGatewayNItoNiXnetLib, CQorNiXnetHndl, CNiXnetDeviceInfo> {
public:
    CGatewayNItoNiXnetLib();
    ~CGatewayNItoNiXnetLib() override;
};

}  // namespace arvo
