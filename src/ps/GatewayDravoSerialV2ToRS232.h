// src/ps/GatewayDravoSerialV2ToRS232.h
#pragma once

// Serial protocol V2 over an RS232 port: the frame bytes travel in the interface's write and read commands.

#include "ps/GatewayDravoSerialV2ToI.h"
#include "ps/GatewayPortLeaf.h"

namespace arvo {

class CCommand_I_RS232;

class CGatewayDravoSerialV2ToRS232
    : public CGatewayPortLeaf<CGatewayDravoSerialV2ToI, CCommand_I_RS232, CGatewayDravoSerialV2ToRS232> {
public:
    CGatewayDravoSerialV2ToRS232();
    ~CGatewayDravoSerialV2ToRS232() override;
};

}  // namespace arvo
