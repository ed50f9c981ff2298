// src/paramexport/CANopenParameterDevice.h
#pragma once

// The base of the parameter devices whose parameters form a CANopen object dictionary: its rules
// start with the PDO mapping rule, and it gives the network name and the serial number for the
// report and the description files.

#include "paramexport/ParameterDevice.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CCANopenParameterDevice : public CParameterDevice {
public:
    /// Starts with the PDO mapping rule.
    CCANopenParameterDevice();
    ~CCANopenParameterDevice() override;

    std::unique_ptr<CParameterDevice> Clone() const override;
    void InitClassName() override;
    /// The PDO mapping rule alone.
    bool CreateImportRules() override;
    /// "Network %i" of the wrapper; false without one.
    virtual bool GetNetworkName(std::string& name) const;
    /// k_Cia301_Identity sub-index 4 (the serial number); false without a wrapper.
    virtual bool GetSerialNumber(uint32_t& serialNumber) const;
    /// The fieldbus a description narrows its parameters to; none here (false).
    virtual bool GetFieldbus(std::string& fieldbus) const;
    /// The controller type a description narrows its parameters to; none here (false).
    virtual bool GetControllerType(std::string& controllerType) const;
};

}  // namespace arvo
