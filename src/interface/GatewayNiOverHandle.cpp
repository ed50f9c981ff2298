// src/interface/GatewayNiOverHandle.cpp
#include "interface/GatewayNiOverHandle.h"

namespace arvo {

std::vector<uint32_t> NiBitRatesOfTransceiver(const std::string& transceiver)
{
    if (transceiver == "LS") {
        return {125000, 50000, 20000};
    }
    if (transceiver == "SW") {
        return {50000, 20000};
    }
    return {1000000, 800000, 500000, 250000, 125000, 50000};
}

}  // namespace arvo
