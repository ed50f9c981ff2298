// src/ps/ProtocolStackManagerBase.cpp
#include "ps/ProtocolStackManagerBase.h"

namespace arvo {

CProtocolStackManagerBase::CProtocolStackManagerBase(int32_t instanceId) : CLayerManagerBase(instanceId)
{
    SetClassName("CProtocolStackManagerBase");
}

CProtocolStackManagerBase::~CProtocolStackManagerBase() = default;

}  // namespace arvo
