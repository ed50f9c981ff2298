// src/ps/GatewayInfoteamSerialToRS232.cpp
#include "ps/GatewayInfoteamSerialToRS232.h"

#include "catalogue/Command_I_RS232.h"
#include "core/InterfaceCommandIds.h"

namespace arvo {

CGatewayInfoteamSerialToRS232::CGatewayInfoteamSerialToRS232()
    : CGatewayPortLeaf(k_Interface_Rs232WriteData, k_Interface_Rs232ReadData, "GatewayInfoteamSerialToRS232")
{}

CGatewayInfoteamSerialToRS232::~CGatewayInfoteamSerialToRS232() = default;

}  // namespace arvo
