// src/ps/GatewayDravoSerialV2ToRS232.cpp
#include "ps/GatewayDravoSerialV2ToRS232.h"

#include "catalogue/Command_I_RS232.h"

namespace arvo {

CGatewayDravoSerialV2ToRS232::CGatewayDravoSerialV2ToRS232()
    : CGatewayPortLeaf(1, 2, "GatewayDravoSerialV2ToRS232", LogMessageType::Debug)
{}

CGatewayDravoSerialV2ToRS232::~CGatewayDravoSerialV2ToRS232() = default;

}  // namespace arvo
