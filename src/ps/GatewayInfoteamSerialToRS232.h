// src/ps/GatewayInfoteamSerialToRS232.h
#pragma once

// The Infoteam serial packages over an RS232 port: chunks, packages and acknowledges travel in the
// interface's write and read commands.

#include "ps/GatewayInfoteamSerialToI.h"
#include "ps/GatewayPortLeaf.h"

namespace arvo {

class CCommand_I_RS232;

class CGatewayInfoteamSerialToRS232
    : public CGatewayPortLeaf<CGatewayInfoteamSerialToI, CCommand_I_RS232, CGatewayInfoteamSerialToRS232> {
public:
    CGatewayInfoteamSerialToRS232();
    ~CGatewayInfoteamSerialToRS232() override;
};

}  // namespace arvo
