// src/ps/GatewayDravoSerialV1ToRS232.h
#pragma once

// Serial protocol V1 over an RS232 port: the frame bytes and acknowledges travel in the
// interface's write and read commands.

#include "ps/GatewayDravoSerialV1ToI.h"
#include "ps/GatewayPortLeaf.h"

namespace arvo {

class CCommand_I_RS232;

class CGatewayDravoSerialV1ToRS232
    : public CGatewayPortLeaf<CGatewayDravoSerialV1ToI, CCommand_I_RS232, CGatewayDravoSerialV1ToRS232> {
public:
    CGatewayDravoSerialV1ToRS232();
    ~CGatewayDravoSerialV1ToRS232() override;
};

}  // namespace arvo
