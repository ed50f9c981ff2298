// src/ps/GatewayCast.h
#pragma once

// Keeps a cloned gateway only when it is of the expected kind: a clone of another kind would
// not fit the slot it is meant for, so it is dropped.

#include "core/Gateway.h"

#include <memory>

namespace arvo {

template <class Target>
std::unique_ptr<Target> DowncastGateway(std::unique_ptr<CGateway> gateway)
{
    if (auto* target = dynamic_cast<Target*>(gateway.get())) {
        gateway.release();
        return std::unique_ptr<Target>(target);
    }
    return nullptr;
}

}  // namespace arvo
