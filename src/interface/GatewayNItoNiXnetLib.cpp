// src/interface/GatewayNItoNiXnetLib.cpp
#include "interface/GatewayNItoNiXnetLib.h"

namespace arvo {

CGatewayNItoNiXnetLib::CGatewayNItoNiXnetLib() : CGatewayNiOverHandle("CGatewayNItoNiXnetLib", "GatewayNItoNiXnetLib")
{}

CGatewayNItoNiXnetLib::~CGatewayNItoNiXnetLib() = default;

}  // namespace arvo
