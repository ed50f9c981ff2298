// src/dcs/DeviceCommandSetManagerFactory.h
#pragma once

// Where the virtual devices get the device command set managers they own. The real manager's
// creator is installed when the layers are connected; until then no manager can be made, so a
// virtual device asked to set up a path fails cleanly. Tests install stand-ins deriving from
// the same base.

#include <cstdint>
#include <functional>
#include <memory>

namespace arvo {

class CDeviceCommandSetManagerBase;

class CDeviceCommandSetManagerFactory {
public:
    using Creator = std::function<std::unique_ptr<CDeviceCommandSetManagerBase>(int32_t)>;

    /// The creator of the real device command set manager, installed when the layers are connected.
    static std::unique_ptr<CDeviceCommandSetManagerBase> CreateRealManager(int32_t managerId);
    /// A new device command set manager for the manager id, or null while none can be made.
    static std::unique_ptr<CDeviceCommandSetManagerBase> CreateManager(int32_t managerId);
    /// Installs (or, with an empty creator, removes) the manager creator and returns the one it replaces.
    static Creator SetCreator(Creator creator);
};

}  // namespace arvo
