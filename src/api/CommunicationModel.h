// src/api/CommunicationModel.h
#pragma once

// The communication model the library builds: a current-device model that makes its own layer
// stack (an application-layer manager with the default paths, and the dialog manager).

#include "api/VirtualDeviceCommunicationModel.h"

namespace arvo {

class CCommunicationModel final : public CVirtualDeviceCommunicationModel {
public:
    CCommunicationModel();
    ~CCommunicationModel() override;

    /// Replaces the manager by a new one with an id never used before in the process (so its
    /// registry is its own),
    /// registers the default paths and, when at least one succeeded, a new dialog manager.
    /// True when at least one registration succeeded.
    bool BuildLayerStack();
};

}  // namespace arvo
