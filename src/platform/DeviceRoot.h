// src/platform/DeviceRoot.h
#pragma once

// Where the library looks for the kernel's device nodes and sysfs files. Normally "/"; a folder
// named by $ARVO_DEVICE_ROOT stands in for it, so that tests can serve a fake device tree (a
// sysfs fixture and stand-in device nodes) without root rights. Read on every call: a tree that
// is built later sees the current setting.

#include <string>

namespace arvo {

/// The system path (absolute, such as "/dev/hidraw0") below the device root.
std::string DeviceRootPath(const std::string& systemPath);

}  // namespace arvo
