// src/constants/ParameterNames.h
#pragma once

// Names of the one-byte device-layer parameters that the application-to-device gateways of
// several controller families look up by the same text. A device counts as reached through a
// gateway device when "GatewayNodeId" and "NodeId" are both nonzero and differ.
// Constant arrays in the header: a lookup sees the name's length where it is compiled instead of
// measuring the name on every call.

namespace arvo {

inline constexpr char k_NodeId[] = "NodeId";                  // node id of the addressed device
inline constexpr char k_GatewayNodeId[] = "GatewayNodeId";    // node id of the device it is reached through
inline constexpr char k_ParameterSetId[] = "ParameterSetId";  // parameter set a device loads or stores

}  // namespace arvo
