// src/drivers/deviceinfo/NetworkAdapterInfo.h
#pragma once

#include <cstdint>
#include <string>

namespace arvo {

// One Ethernet adapter as the Socket interface lists it: the friendly name is what users pick,
// the port name what its one port is called. Copied by value.
struct CNetworkAdapterInfo {
    uint32_t index = 0;             // the interface index
    std::string adapterName;        // the system's name of the adapter
    std::string description;
    std::string friendlyName;       // the name users see and pick
    std::string descriptionCopy;    // a second copy of the description, as stored records carry it
    std::string portName = "ETH0";  // the same for every adapter
};

}  // namespace arvo
