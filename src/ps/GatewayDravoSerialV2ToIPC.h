// src/ps/GatewayDravoSerialV2ToIPC.h
#pragma once

// Serial protocol V2 over the named pipe to the simulator: the frame bytes travel in the interface's write and read
// commands.

#include "ps/GatewayDravoSerialV2ToI.h"
#include "ps/GatewayPortLeaf.h"

namespace arvo {

class CCommand_I_IPC;

class CGatewayDravoSerialV2ToIPC
    : public CGatewayPortLeaf<CGatewayDravoSerialV2ToI, CCommand_I_IPC, CGatewayDravoSerialV2ToIPC> {
public:
    CGatewayDravoSerialV2ToIPC();
    ~CGatewayDravoSerialV2ToIPC() override;
};

}  // namespace arvo
