// src/ps/GatewayInfoteamSerialToRS232.cpp
#include "ps/GatewayInfoteamSerialToRS232.h"

#include "catalogue/Command_I_RS232.h"

namespace arvo {

CGatewayInfoteamSerialToRS232::CGatewayInfoteamSerialToRS232() : CGatewayPortLeaf(1, 2, "GatewayInfoteamSerialToRS232")
{}

CGatewayInfoteamSerialToRS232::~CGatewayInfoteamSerialToRS232() = default;

}  // namespace arvo
