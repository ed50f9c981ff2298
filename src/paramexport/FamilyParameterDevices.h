// src/paramexport/FamilyParameterDevices.h
#pragma once

// The parameter devices of the controller families: each chooses the import rules that guard
// writing a parameter file to its family and the data converters between its firmware versions,
// and gives a few family texts (fieldbus and controller type, network names).

#include "paramexport/CANopenParameterDevice.h"

#include <memory>
#include <string>

namespace arvo {

class CArvoParameterDevice : public CCANopenParameterDevice {
public:
    CArvoParameterDevice();
    std::unique_ptr<CParameterDevice> Clone() const override;
    void InitClassName() override;
    bool CreateImportRules() override;
    bool CreateDataConverters() override;
};

// ARVO P.
class CBrelParameterDevice : public CCANopenParameterDevice {
public:
    CBrelParameterDevice();
    std::unique_ptr<CParameterDevice> Clone() const override;
    void InitClassName() override;
    bool CreateImportRules() override;
    /// Keeps no converter; the list is left as it is.
    bool CreateDataConverters() override;
};

class CArvo2ParameterDevice : public CCANopenParameterDevice {
public:
    CArvo2ParameterDevice();
    std::unique_ptr<CParameterDevice> Clone() const override;
    void InitClassName() override;
    bool CreateImportRules() override;
    bool CreateDataConverters() override;
};

class CArvo3ParameterDevice : public CCANopenParameterDevice {
public:
    CArvo3ParameterDevice();
    std::unique_ptr<CParameterDevice> Clone() const override;
    void InitClassName() override;
    /// No PDO mapping rule: its mappings go to the controller in dictionary order.
    bool CreateImportRules() override;
    /// Always the empty name.
    bool GetNetworkName(std::string& name) const override;
};

class CArvo4ParameterDevice : public CCANopenParameterDevice {
public:
    CArvo4ParameterDevice();
    std::unique_ptr<CParameterDevice> Clone() const override;
    void InitClassName() override;
    bool CreateImportRules() override;
    bool CreateDataConverters() override;
    /// The text of the controller's fieldbus code (0x2010); false for an unknown code or a failed read.
    bool GetFieldbus(std::string& fieldbus) const override;
    /// The text of the controller type code (0x2011); false likewise.
    bool GetControllerType(std::string& controllerType) const override;
};

// ARVO2 P: it clones as a plain CANopen device.
class CBrel2ParameterDevice : public CCANopenParameterDevice {
public:
    CBrel2ParameterDevice();
    void InitClassName() override;
    bool CreateImportRules() override;
    /// The name of the wrapper's remote network; false without a wrapper.
    bool GetNetworkName(std::string& name) const override;
};

class CZeltaParameterDevice : public CParameterDevice {
public:
    CZeltaParameterDevice();
    std::unique_ptr<CParameterDevice> Clone() const override;
    void InitClassName() override;
    bool CreateImportRules() override;
};

class CPeliraParameterDevice : public CParameterDevice {
public:
    CPeliraParameterDevice();
    std::unique_ptr<CParameterDevice> Clone() const override;
    void InitClassName() override;
    /// Only clears the device's errors; always true.
    bool ResetDevice() override;
    bool CreateImportRules() override;
};

class CVoskParameterDevice : public CCANopenParameterDevice {
public:
    CVoskParameterDevice();
    std::unique_ptr<CParameterDevice> Clone() const override;
    void InitClassName() override;
    bool CreateImportRules() override;
};

class CYelvoParameterDevice : public CCANopenParameterDevice {
public:
    CYelvoParameterDevice();
    std::unique_ptr<CParameterDevice> Clone() const override;
    void InitClassName() override;
    bool CreateImportRules() override;
};

/// The parameter device of a device name, compared without regard to case over the whole name;
/// a name without a family of its own gives a plain CANopen device.
std::unique_ptr<CParameterDevice> CreateFamilyParameterDevice(const std::string& deviceName);

}  // namespace arvo
