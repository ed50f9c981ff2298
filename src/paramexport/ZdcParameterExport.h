// src/paramexport/ZdcParameterExport.h
#pragma once

// The export of a ZELTA servo controller's parameters into its device configuration file (zdc):
// the controller's description with the device values of its persistent parameters, every value
// limited to its range, and a file header.

#include "paramexport/ParameterExport.h"

#include <memory>
#include <string>

namespace arvo {

class CZdcParameterFile;

class CZdcParameterExport : public CParameterExport {
public:
    CZdcParameterExport();
    ~CZdcParameterExport() override;

    void InitClassName() override;
    /// The device wrapper's versions.
    bool GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion, uint16_t& applicationNumber,
                          uint16_t& applicationVersion) override;
    /// Takes a ZELTA device (not owned).
    bool SetParameterDevice(CParameterDevice* device) override;
    bool GetFileKind(std::string& description, std::string& extension) const override;

protected:
    bool CanRun() override;
    bool RunSteps() override;
    std::string GetResultText(bool success) const override;

private:
    void CreateParameterFile();

    CParameterDevice* m_device = nullptr;  // not owned
    std::unique_ptr<CZdcParameterFile> m_file;
};

}  // namespace arvo
