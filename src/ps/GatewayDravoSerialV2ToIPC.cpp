// src/ps/GatewayDravoSerialV2ToIPC.cpp
#include "ps/GatewayDravoSerialV2ToIPC.h"

#include "catalogue/Command_I_IPC.h"

namespace arvo {

CGatewayDravoSerialV2ToIPC::CGatewayDravoSerialV2ToIPC()
    : CGatewayPortLeaf(0x60001, 0x60002, "GatewayDravoSerialV2ToIPC")
{}

CGatewayDravoSerialV2ToIPC::~CGatewayDravoSerialV2ToIPC() = default;

}  // namespace arvo
