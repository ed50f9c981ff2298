// src/dcs/DeviceFactory.h
#pragma once

// The device names the device layer supports, in the order it initialises them, and the
// factory that builds the device object of a name.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace arvo {

class CDeviceBase;

/// Empties the list and appends "ARVO", "ARVO2", "ARVO3", "ARVO4", "ORBIK", "ARVO P",
/// "ARVO2 P", "ZELTA", "PELIRA", "VOSK", "YELVO"; always true.
bool GetSupportedDeviceNames(std::vector<std::string>& names);

/// The device of that name (compared without regard to case), named with its own spelling;
/// false and nothing written for an unknown name. The manager id stays 0.
bool CreateDevice(std::string_view deviceName, std::unique_ptr<CDeviceBase>& device);

}  // namespace arvo
