// src/api/VirtualDeviceFactory.h
#pragma once

// The application layer's one way of making a virtual device from its name, for the prototypes
// of the application-layer manager. The kinds themselves and their table live with the virtual
// devices.

#include <memory>
#include <string_view>

namespace arvo {

class CVirtualDeviceBase;

/// True with a new virtual device (its producer, "Standard" group and upper-case name set) when
/// the name is one of the eight kinds, compared without regard to case; false, out untouched,
/// for any other name. True with no object when memory ran out.
bool CreateVirtualDevice(std::string_view name, std::unique_ptr<CVirtualDeviceBase>& virtualDevice);

}  // namespace arvo
