// src/constants/ParameterNames.cpp
#include "constants/ParameterNames.h"

namespace arvo {

const char k_NodeId[] = "NodeId";
const char k_GatewayNodeId[] = "GatewayNodeId";
const char k_ParameterSetId[] = "ParameterSetId";

}  // namespace arvo
