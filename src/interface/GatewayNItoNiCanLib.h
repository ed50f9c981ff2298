// src/interface/GatewayNItoNiCanLib.h
#pragma once

// The driver gateway of the "NI" interface over the NI-CAN library: lists the NI-CAN cards as
// interface names and carries the NI port's 11- and 29-bit frames through the NI-CAN handle;
// a port name is taken as it stands ("CAN%i", any letter case).

#include "drivers/QorNiCanHndl.h"
#include "interface/GatewayNiOverHandle.h"

#include <string>

namespace arvo {

class CGatewayNItoNiCanLib : public CGatewayNiOverHandle<CGatewayNItoNiCanLib, CQorNiCanHndl, CNiCanDeviceInfo> {
public:
    CGatewayNItoNiCanLib();
    ~CGatewayNItoNiCanLib() override;

    /// A listed port name in any letter case; no "CAN" head is put in front.
    bool AcceptsPortName(const std::string& portName) const override;
};

}  // namespace arvo
