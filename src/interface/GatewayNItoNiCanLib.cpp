// src/interface/GatewayNItoNiCanLib.cpp
#include "interface/GatewayNItoNiCanLib.h"

namespace arvo {

CGatewayNItoNiCanLib::CGatewayNItoNiCanLib() : CGatewayNiOverHandle("CGatewayNItoNiCanLib", "GatewayNItoNiCanLib")
{}

CGatewayNItoNiCanLib::~CGatewayNItoNiCanLib() = default;

bool CGatewayNItoNiCanLib::AcceptsPortName(const std::string& portName) const
{
    return ListsPortNameIgnoringCase(portName);
}

}  // namespace arvo
