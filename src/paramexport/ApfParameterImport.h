// src/paramexport/ApfParameterImport.h
#pragma once

// Imports an Apf file into an ARVO-family controller: its values are merged into the device's
// default DCF for the controller's version, which is then written like a DCF import's.

#include "paramexport/CANopenParameterImport.h"

#include <memory>
#include <string>

namespace arvo {

class CApfParameterFile;

class CApfParameterImport : public CCANopenParameterImport {
public:
    CApfParameterImport();
    ~CApfParameterImport() override;

    void InitClassName() override;
    /// The controller's versions through its wrapper.
    bool GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion, uint16_t& applicationNumber,
                          uint16_t& applicationVersion) override;
    bool GetFileKind(std::string& description, std::string& extension) const override;

protected:
    bool CanRun() override;
    bool RunSteps() override;

private:
    /// The Apf values merged into the default DCF and read back; false at the first failure.
    bool ReadMerged(CObjectDictionary& dictionary, SVersionRecord& versions);

    std::unique_ptr<CApfParameterFile> m_file;
};

}  // namespace arvo
