// src/dcs/Device_Arvo4.h
#pragma once

// The ARVO4 positioning controllers on the device layer, and the ORBIK integrated drives, which
// are commanded exactly like an ARVO4 under their own name and class.

#include "dcs/DeviceFamilyBase.h"

namespace arvo {

class CDevice_Arvo4 : public CDeviceFamilyBase {
public:
    CDevice_Arvo4();
    std::unique_ptr<CDeviceBase> Clone() const override;

    /// "DRAVO SERIAL V2", "CANopen", "EtherCAT-CoE", appended in this order.
    static bool GetProtocolStackNames(std::vector<std::string>& names);
    /// The ARVO4 gateway of the stack; false and nothing stored for another stack.
    static bool CreateGateway(const std::string& protocolStackName, std::unique_ptr<CGateway>& gateway);

    /// The copy a key handle keeps: name, manager id, journal, a clone of the gateway.
    CDevice_Arvo4(const CDevice_Arvo4& other) = default;
};

class CDevice_Orbik : public CDevice_Arvo4 {
public:
    CDevice_Orbik();
    std::unique_ptr<CDeviceBase> Clone() const override;

    CDevice_Orbik(const CDevice_Orbik& other) = default;
};

}  // namespace arvo
