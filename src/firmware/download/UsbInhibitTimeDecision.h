// src/firmware/download/UsbInhibitTimeDecision.h
#pragma once

// What both families' USB inhibit time handlers decide alike: the interface name of the
// download's path, whether the connected controller is an ARVO4, and whether the download runs
// through an ARVO4 acting as gateway (then the USB port must pause between two writes).

#include <cstdint>
#include <string>

namespace arvo::usb_inhibit {

inline constexpr uint32_t k_PauseMicroseconds = 1000;
inline constexpr const char* k_Arvo4DeviceName = "ARVO4";
inline constexpr uint16_t k_NodeIdObject = 0x2000;
inline constexpr uint8_t k_ConnectedNode = 0;  // the controller directly on the interface

// The interface name of the key handle, else the one found through its protocol stack.
template <class Communication>
bool InterfaceName(Communication* communication, std::string& name)
{
    return communication != nullptr &&
           (communication->GetInterfaceName(name) || communication->GetGatewayInterfaceName(name));
}

template <class Communication>
bool IsInterface(Communication* communication, const char* wanted, bool exact)
{
    std::string name;
    if (!InterfaceName(communication, name))
        return false;
    return exact ? name == wanted : name.find(wanted) != std::string::npos;
}

template <class Communication>
bool IsArvo4Device(Communication* communication, uint8_t nodeId)
{
    std::string name;
    return communication != nullptr && communication->ReadDeviceName(nodeId, name) && name == k_Arvo4DeviceName;
}

// The node id object of the connected controller.
template <class Communication>
bool ReadConnectedNodeId(Communication* communication, uint8_t& nodeId)
{
    return communication->ReadObjectOfNode(k_ConnectedNode, k_NodeIdObject, 0, &nodeId, sizeof nodeId, nullptr);
}

// The download reaches its target through the connected controller, and that is an ARVO4.
template <class Communication>
bool IsThroughArvo4Gateway(Communication* communication, uint8_t targetNodeId)
{
    if (!IsInterface(communication, "USB", false) && !IsInterface(communication, "Gateway", false))
        return false;
    uint8_t connected = 0;
    if (!ReadConnectedNodeId(communication, connected))
        return false;
    return targetNodeId != connected && IsArvo4Device(communication, connected);
}

}  // namespace arvo::usb_inhibit
