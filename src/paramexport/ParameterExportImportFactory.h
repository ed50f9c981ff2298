// src/paramexport/ParameterExportImportFactory.h
#pragma once

// Knows, for a device name, the parameter device and the export, import and conversion processes
// of its family; builds them for a run, selects the one process whose file kind matches a file
// name's extension, holds the run's texts and fills the processes' device descriptions from the
// firmware file through the family's application adjustment.

#include "paramexport/ParameterProcessBase.h"

#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CApplicationAdjustment;
class CExportImportCommunicationWrapperBase;
class CParameterConversion;
class CParameterDevice;
class CParameterExport;
class CParameterExportImportReportHandling;
class CParameterImport;

class CParameterExportImportFactory : public IParameterDescriptionProvider {
public:
    CParameterExportImportFactory();
    ~CParameterExportImportFactory() override;
    CParameterExportImportFactory(const CParameterExportImportFactory&) = delete;
    CParameterExportImportFactory& operator=(const CParameterExportImportFactory&) = delete;

    /// Selects the first export whose file kind has the file name's extension; false for none.
    virtual bool SelectExport(const std::string& fileName);
    /// Selects the first import whose file kind has the file name's extension; false for none.
    virtual bool SelectImport(const std::string& fileName);
    /// Selects the first conversion between the two file names' kinds; false for none.
    bool SelectConversion(const std::string& sourceFileName, const std::string& targetFileName);
    void ClearSelection();

    /// The device of the name's family (a plain CANopen device for a name without a family of its
    /// own), on the factory's wrapper and report.
    bool CreateParameterDevice(const std::string& deviceName);
    /// The exports of the name's family; the fieldbus takes no part in the choice.
    bool CreateExports(const std::string& deviceName, const std::string& fieldbusName);
    bool CreateImports(const std::string& deviceName, const std::string& fieldbusName);
    bool CreateConversions(const std::string& deviceName);

    /// The extension behind a last dot three or four characters before the end; false otherwise.
    static bool GetFileExtension(const std::string& fileName, std::string& extension);

    bool SetReportHandling(CParameterExportImportReportHandling* report);
    /// The wrapper (not owned) of the parameter device.
    bool SetCommunication(CExportImportCommunicationWrapperBase* wrapper);
    /// The family's adjustment (not owned), the source of the device descriptions.
    bool SetApplicationAdjustment(CApplicationAdjustment* adjustment);
    bool SetCreatedBy(const std::string& text);
    bool SetDescription(const std::string& text);
    bool SetFirmwareFileName(const std::string& fileName);
    /// Sets the state of the selected process and keeps it for when none is selected.
    bool SetProcessState(int state);
    int GetStoredState() const { return m_storedState; }

    bool ProvideDeviceDescription(uint16_t softwareVersion, uint16_t hardwareVersion, uint16_t applicationNumber,
                                  uint16_t applicationVersion, CMemFile& file) override;
    bool GetCreatedByText(std::string& text) const override;
    bool GetDescriptionText(std::string& text) const override;

    CParameterExport* GetSelectedExport() const { return m_selectedExport; }
    CParameterImport* GetSelectedImport() const { return m_selectedImport; }
    CParameterConversion* GetSelectedConversion() const { return m_selectedConversion; }
    CParameterDevice* GetParameterDevice() const { return m_parameterDevice.get(); }
    CExportImportCommunicationWrapperBase* GetCommunication() const { return m_communicationWrapper; }
    const std::vector<std::unique_ptr<CParameterExport>>& GetExports() const { return m_exports; }
    const std::vector<std::unique_ptr<CParameterImport>>& GetImports() const { return m_imports; }
    const std::vector<std::unique_ptr<CParameterConversion>>& GetConversions() const { return m_conversions; }

private:
    // The three description kinds, as the application adjustment offers them.
    enum class DescriptionKind { Dcf, Xml, Xdd };
    bool DescriptionFromFirmware(DescriptionKind kind, CMemFile& file) const;
    bool DescriptionByVersion(DescriptionKind kind, const uint16_t (&versions)[4], CMemFile& file) const;

    CParameterExport* m_selectedExport = nullptr;        // points into m_exports
    CParameterImport* m_selectedImport = nullptr;        // points into m_imports
    CParameterConversion* m_selectedConversion = nullptr;  // points into m_conversions
    CApplicationAdjustment* m_applicationAdjustment = nullptr;  // not owned
    std::unique_ptr<CParameterDevice> m_parameterDevice;
    CExportImportCommunicationWrapperBase* m_communicationWrapper = nullptr;  // not owned
    CParameterExportImportReportHandling* m_reportHandling = nullptr;        // not owned
    std::vector<std::unique_ptr<CParameterExport>> m_exports;
    std::vector<std::unique_ptr<CParameterImport>> m_imports;
    std::vector<std::unique_ptr<CParameterConversion>> m_conversions;
    std::string m_createdBy;
    std::string m_description;
    int m_storedState = kProcessIdle;
    std::string m_firmwareFileName;
};

}  // namespace arvo
