// src/paramexport/ParameterDictionaryParameterExport.h
#pragma once

// The export of a PELIRA controller's parameters into a parameter dictionary: it reads every
// available entry of the controller's parameter dictionary description from the device and keeps
// the dictionary as its result, which the controller and axis configuration exports then write.
// Nothing is stored in a file.

#include "paramexport/ParameterExport.h"

#include <memory>
#include <string>

namespace arvo {

class CParameterDictionary;
class CParameterDictionaryParameterFile;
class CParameterFilter;

class CParameterDictionaryParameterExport : public CParameterExport {
public:
    CParameterDictionaryParameterExport();
    ~CParameterDictionaryParameterExport() override;

    void InitClassName() override;
    /// The device wrapper's versions.
    bool GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion, uint16_t& applicationNumber,
                          uint16_t& applicationVersion) override;
    /// Takes a PELIRA device (not owned).
    bool SetParameterDevice(CParameterDevice* device) override;
    bool GetFileKind(std::string& description, std::string& extension) const override;
    /// Copies the dictionary read last into the given one.
    bool GetParameterDictionary(CParameterDictionary*& dictionary) const override;
    using CParameterExport::SetFilterSet;
    /// The filter of the next runs' description (its entries select the parameters).
    bool SetFilterSet(const CParameterFilter& filter);

    CParameterDevice* GetParameterDevice() const { return m_device; }
    const CParameterDictionary& GetDictionary() const { return *m_dictionary; }

protected:
    bool CanRun() override;
    bool RunSteps() override;
    std::string GetResultText(bool success) const override;

private:
    void CreateParameterFile();

    CParameterDevice* m_device = nullptr;  // not owned
    std::unique_ptr<CParameterDictionaryParameterFile> m_file;
    std::unique_ptr<CParameterDictionary> m_dictionary;
    std::unique_ptr<CParameterFilter> m_filter;
};

/// The versions the device's wrapper reads; false without device or wrapper.
bool GetParameterDeviceVersion(const CParameterDevice* device, uint16_t& softwareVersion, uint16_t& hardwareVersion,
                               uint16_t& applicationNumber, uint16_t& applicationVersion);

/// "Parameters exported" or "Failed exporting parameters".
std::string GetExportResultText(bool success);

}  // namespace arvo
