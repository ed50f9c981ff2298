// src/ps/GatewayDravoSerialV1ToRS232.cpp
#include "ps/GatewayDravoSerialV1ToRS232.h"

#include "catalogue/Command_I_RS232.h"
#include "core/InterfaceCommandIds.h"

namespace arvo {

CGatewayDravoSerialV1ToRS232::CGatewayDravoSerialV1ToRS232()
    : CGatewayPortLeaf(k_Interface_Rs232WriteData, k_Interface_Rs232ReadData, "GatewayDravoSerialV1ToRS232",
                       LogMessageType::Info)
{}

CGatewayDravoSerialV1ToRS232::~CGatewayDravoSerialV1ToRS232() = default;

}  // namespace arvo
