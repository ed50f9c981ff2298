// src/description/DeviceHardware.h
#pragma once

#include "description/Connectors.h"

#include <list>
#include <memory>
#include <string>

namespace arvo {

// A "potentiometer" of the device hardware, named by analog inputs.
class CPotentiometer {
public:
    CPotentiometer() = default;
    CPotentiometer(const CPotentiometer&) = delete;
    CPotentiometer& operator=(const CPotentiometer&) = delete;
    virtual ~CPotentiometer() = default;
    virtual std::unique_ptr<CPotentiometer> Clone() const;

    void Copy(const CPotentiometer& other);

    std::string m_uniqueID;
    std::string m_id;
};

// The "DeviceHardware" part of a device description: its potentiometers and its connectors
// grouped by the kind of access. The description reader takes it as one of its four targets.
class CDeviceHardware {
public:
    CDeviceHardware();
    CDeviceHardware(const CDeviceHardware&) = delete;
    CDeviceHardware& operator=(const CDeviceHardware&) = delete;
    virtual ~CDeviceHardware();

    std::list<std::unique_ptr<CPotentiometer>> m_potentiometers;
    std::unique_ptr<CConnectorsList> m_connectorsList;  // exists from construction on
};

}  // namespace arvo
