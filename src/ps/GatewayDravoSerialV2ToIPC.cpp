// src/ps/GatewayDravoSerialV2ToIPC.cpp
#include "ps/GatewayDravoSerialV2ToIPC.h"

#include "catalogue/Command_I_IPC.h"
#include "core/InterfaceCommandIds.h"

namespace arvo {

CGatewayDravoSerialV2ToIPC::CGatewayDravoSerialV2ToIPC()
    : CGatewayPortLeaf(k_Interface_IpcWriteData, k_Interface_IpcReadData, "GatewayDravoSerialV2ToIPC")
{}

CGatewayDravoSerialV2ToIPC::~CGatewayDravoSerialV2ToIPC() = default;

}  // namespace arvo
