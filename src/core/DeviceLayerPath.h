// src/core/DeviceLayerPath.h
#pragma once

// Where an application-to-device gateway runs its device-layer commands.

#include <cstdint>

namespace arvo {

class CLayerManagerBase;

/// The device-layer manager, handle and transaction handle that a handler was given; every
/// primitive runs its device-layer commands there.
struct DeviceLayerPath {
    CLayerManagerBase* manager = nullptr;
    uint64_t handle = 0;
    uint64_t transaction = 0;
};

}  // namespace arvo
