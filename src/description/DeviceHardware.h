// src/description/DeviceHardware.h
#pragma once

namespace arvo {

// The "DeviceHardware" part of a device description (potentiometers and connectors). The
// description reader takes it as one of its four targets; its contents come with their reader.
class CDeviceHardware {
public:
    virtual ~CDeviceHardware() = default;
};

}  // namespace arvo
