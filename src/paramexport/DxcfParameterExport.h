// src/paramexport/DxcfParameterExport.h
#pragma once

// The exports of a PELIRA controller's parameters into its controller configuration file (dxcf)
// and its axis configuration file (dxaf): they write the parameter dictionary handed in (read
// before by the parameter dictionary export) into the configuration template of the controller,
// with a file header, and read nothing from the controller. Both take the versions of the
// template from the dictionary's identity parameters when those hold usable values.

#include "paramexport/ParameterExport.h"

#include <memory>
#include <string>

namespace arvo {

class CDxcfParameterFile;
class CParameterDictionary;
class CParameterFilter;

class CDxcfParameterExport : public CParameterExport {
public:
    CDxcfParameterExport();
    ~CDxcfParameterExport() override;

    void InitClassName() override;
    /// The versions of the dictionary's identity parameters, else the device wrapper's.
    bool GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion, uint16_t& applicationNumber,
                          uint16_t& applicationVersion) override;
    /// Takes a PELIRA device (not owned).
    bool SetParameterDevice(CParameterDevice* device) override;
    bool GetFileKind(std::string& description, std::string& extension) const override;
    bool GetParameterDictionary(CParameterDictionary*& dictionary) const override;
    /// Copies the given dictionary in: it is what the next run writes.
    bool SetParameterDictionary(CParameterDictionary* dictionary) override;
    using CParameterExport::SetFilterSet;
    /// The filter of the next runs' configuration template.
    bool SetFilterSet(const CParameterFilter& filter);

    /// Versions from "PARAM_RevisionNumber" and "PARAM_ProductCode" of the dictionary; false when
    /// either is missing, unreadable or not 4 bytes long, or the kind refuses the values.
    bool ReadVersionParameters(uint16_t& softwareVersion, uint16_t& hardwareVersion, uint16_t& applicationNumber,
                               uint16_t& applicationVersion) const;

protected:
    struct AxisKind {};
    explicit CDxcfParameterExport(AxisKind);

    bool CanRun() override;
    bool RunSteps() override;
    std::string GetResultText(bool success) const override;
    /// Whether versions read from the dictionary are taken; every value is for the controller file.
    virtual bool AcceptsVersions(uint16_t softwareVersion, uint16_t hardwareVersion) const;

private:
    explicit CDxcfParameterExport(bool axis);
    void CreateParameterFile();

    bool m_axis = false;
    CParameterDevice* m_device = nullptr;  // not owned
    std::unique_ptr<CDxcfParameterFile> m_file;
    std::unique_ptr<CParameterDictionary> m_dictionary;
    std::unique_ptr<CParameterFilter> m_filter;
};

class CDxafParameterExport : public CDxcfParameterExport {
public:
    CDxafParameterExport();
    ~CDxafParameterExport() override;

    void InitClassName() override;

protected:
    /// Only versions with a software and a hardware version are taken.
    bool AcceptsVersions(uint16_t softwareVersion, uint16_t hardwareVersion) const override;
};

}  // namespace arvo
