// src/vcs/VirtualDeviceFactory.h
#pragma once

// Makes the virtual device of a virtual-device name, compared without regard to case; the
// application-layer manager keeps one such prototype per name.

#include <memory>
#include <span>
#include <string_view>

namespace arvo {

class CVirtualDeviceBase;

class CVirtualDeviceFactory {
public:
    /// The kind of that name with its error producer, its "Standard" group and its name; null
    /// for any other name.
    static std::unique_ptr<CVirtualDeviceBase> CreateVirtualDevice(std::string_view name);
    /// "DRIVE", "VAVAD 2", "DRIVE 3", "CONTROLLER", "AXIS", "PLC", "PLC 2", "SERVO".
    static std::span<const std::string_view> GetVirtualDeviceNames();
};

}  // namespace arvo
