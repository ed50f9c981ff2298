// src/paramexport/XmlParameterImport.h
#pragma once

// The imports of the XML parameter files: a PELIRA controller's parameter dictionary written into
// the controller (only what its description marks writable), its controller and axis
// configuration files read into a parameter dictionary (the controller is not touched), and a
// ZELTA controller's device configuration file converted to the controller's firmware, checked
// against the digital input states and written.

#include "paramexport/ParameterImport.h"
#include "paramexport/converters/ParameterDataConverter.h"

#include <memory>
#include <string>

namespace arvo {

class CDxcfParameterFile;
class CParameterDictionary;
class CParameterDictionaryParameterFile;
class CParameterFilter;
class CXmlProfileParameterFile;
class CZdcParameterFile;

// What the three PELIRA imports share: the device, the held dictionary and its filter.
class CPeliraParameterImport : public CParameterImport {
public:
    ~CPeliraParameterImport() override;

    /// Takes a PELIRA device (not owned).
    bool SetParameterDevice(CParameterDevice* device) override;
    /// Copies the held dictionary into the given one.
    bool GetParameterDictionary(CParameterDictionary*& dictionary) const override;
    /// Copies the given dictionary into the held one.
    bool SetParameterDictionary(CParameterDictionary* dictionary) override;
    using CParameterImport::SetFilterSet;
    /// The filter of the next runs.
    bool SetFilterSet(const CParameterFilter& filter);

    CParameterDevice* GetParameterDevice() const { return m_device; }

protected:
    CPeliraParameterImport();

    std::string GetResultText(bool success) const override;
    /// Empties the result lists and heads the report with the source text.
    void BeginRun(CXmlProfileParameterFile* file, const std::string& sourceText);

    CParameterDevice* m_device = nullptr;  // not owned
    std::unique_ptr<CParameterDictionary> m_dictionary;
    std::unique_ptr<CParameterFilter> m_filter;
};

class CParameterDictionaryParameterImport : public CPeliraParameterImport {
public:
    CParameterDictionaryParameterImport();
    ~CParameterDictionaryParameterImport() override;

    void InitClassName() override;
    /// The device wrapper's versions, for the description.
    bool GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion, uint16_t& applicationNumber,
                          uint16_t& applicationVersion) override;
    bool GetFileKind(std::string& description, std::string& extension) const override;

protected:
    bool CanRun() override;
    bool RunSteps() override;

private:
    void CreateParameterFile();

    std::unique_ptr<CParameterDictionaryParameterFile> m_file;
};

class CDxcfParameterImport : public CPeliraParameterImport {
public:
    CDxcfParameterImport();
    ~CDxcfParameterImport() override;

    void InitClassName() override;
    /// Reads a file only: no description.
    bool LoadDeviceDescription() override { return true; }
    bool GetFileKind(std::string& description, std::string& extension) const override;

protected:
    struct AxisKind {};
    explicit CDxcfParameterImport(AxisKind);

    bool CanRun() override;
    bool RunSteps() override;

private:
    explicit CDxcfParameterImport(bool axis);
    void CreateParameterFile();

    bool m_axis = false;
    std::unique_ptr<CDxcfParameterFile> m_file;
};

class CDxafParameterImport : public CDxcfParameterImport {
public:
    CDxafParameterImport();
    ~CDxafParameterImport() override;

    void InitClassName() override;
    /// The device's restore, with its result text in the result lists; false without a device.
    bool RestoreDefaultParameters(bool showMessages) override;
};

class CZdcParameterImport : public CParameterImport {
public:
    CZdcParameterImport();
    ~CZdcParameterImport() override;

    void InitClassName() override;
    /// Reads its description out of the file: none needed.
    bool LoadDeviceDescription() override { return true; }
    /// Takes a ZELTA device (not owned).
    bool SetParameterDevice(CParameterDevice* device) override;
    bool GetFileKind(std::string& description, std::string& extension) const override;
    /// The device's restore, with its result text in the result lists; false without a device.
    bool RestoreDefaultParameters(bool showMessages) override;

protected:
    bool CanRun() override;
    bool RunSteps() override;
    std::string GetResultText(bool success) const override;

private:
    void CreateParameterFile();
    bool ReadFile(CParameterDictionary& dictionary, SVersionRecord& fileVersions);
    /// The file's dictionary to the device's firmware; false (reported) when it cannot be.
    bool ConvertToDevice(CParameterDictionary& dictionary, const SVersionRecord& fileVersions);
    /// Restores the defaults, writes the file's dictionary with 0x4122/2 held at 0 first, stores.
    bool WriteIntoDevice(CParameterDictionary& dictionary, uint16_t fileConfiguration);

    CParameterDevice* m_device = nullptr;  // not owned
    std::unique_ptr<CZdcParameterFile> m_file;
};

/// "Parameters imported" or "Failed importing parameters".
std::string GetImportResultText(bool success);

/// The device's restore with its result in the process's result lists; false without a device.
bool RestoreDefaultsWithResultText(CParameterProcessBase& process, CParameterDevice* device, bool showMessages);

}  // namespace arvo
