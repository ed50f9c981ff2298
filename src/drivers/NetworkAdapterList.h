// src/drivers/NetworkAdapterList.h
#pragma once

// The machine's network adapters with their first IPv4 address, as the socket handle and the
// adapter handler need them: read from getifaddrs, or from a stand-in that a test installs for
// one scope.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace arvo {

// One adapter: its interface index, name and kind, hardware address and first IPv4 address.
struct SNetworkAdapter {
    uint32_t index = 0;                    // the interface index
    std::string name;                      // the interface name, also shown to users
    bool ethernet = false;                 // an Ethernet-type link (veth, bridges and NICs too)
    std::vector<uint8_t> hardwareAddress;  // 6 bytes for Ethernet
    uint32_t address = 0;                  // network byte order; 0 without an IPv4 address
    uint32_t netmask = 0;                  // network byte order
};

using NetworkAdapterSource = std::function<bool(std::vector<SNetworkAdapter>&)>;

/// Replaces the list with the machine's adapters in ascending index order; false when the
/// system list cannot be read.
bool ListNetworkAdapters(std::vector<SNetworkAdapter>& adapters);

// Makes ListNetworkAdapters answer from a stand-in for one scope (tests).
class CScopedNetworkAdapterSource {
public:
    explicit CScopedNetworkAdapterSource(NetworkAdapterSource source);
    CScopedNetworkAdapterSource(const CScopedNetworkAdapterSource&) = delete;
    CScopedNetworkAdapterSource& operator=(const CScopedNetworkAdapterSource&) = delete;
    ~CScopedNetworkAdapterSource();

private:
    NetworkAdapterSource m_previous;
};

}  // namespace arvo
