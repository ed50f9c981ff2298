// src/paramexport/ParameterExportImportManager.h
#pragma once

// Runs one parameter export or import for one call of the exported functions: it owns the run's
// communication wrapper, process factory and report, asks before an existing file is
// overwritten, starts the process picked by the file name directly or inside the progress
// dialog, waits for it, and turns its end and the report into the call's result and error code.

#include "core/ErrorCodes.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/ui/ParameterExportImportProgressHost.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CApplicationAdjustment;
class CExportImportCommunicationWrapper;
class CLayerParameterStack;
class CExportImportDeviceSearch;
class CParameterDictionary;
class CParameterExportImportFactory;
class CParameterProcessBase;
class CCommunicationModelInterface;

class CParameterExportImportManager : public IParameterExportImportProgressHost,
                                      public IParameterExportImportReportOwner {
public:
    static constexpr int k_ModeExport = 0;
    static constexpr int k_ModeImport = 1;

    CParameterExportImportManager();
    ~CParameterExportImportManager() override;
    CParameterExportImportManager(const CParameterExportImportManager&) = delete;
    CParameterExportImportManager& operator=(const CParameterExportImportManager&) = delete;

    // Set-up, in the order the caller prepares a run.
    bool CreateReportHandling();
    bool SetCommunicationModel(CCommunicationModelInterface* model);
    bool SetKeyHandle(uint64_t keyHandle, const CLayerParameterStack& parameters);
    /// Takes the search that finds the device again after it stopped answering and gives it to
    /// the wrapper; none leaves the wrapper without one.
    bool SetDeviceSearch(std::unique_ptr<CExportImportDeviceSearch> search);
    /// Builds the family's exports, imports, conversions and device; true when all were built.
    bool InitFactory(const std::string& deviceName, const std::string& fieldbusName);
    bool SetApplicationAdjustment(CApplicationAdjustment* adjustment);
    bool CreateFactory();
    bool ReleaseCommunication();

    // Texts of an export.
    bool SetCreatedBy(const std::string& text);
    bool SetDescription(const std::string& text);
    bool SetFirmwareFileName(const std::string& fileName);

    // Runs.
    /// True when the export ended successfully.
    bool ExportParameter(const std::string& fileName, bool showDialog, bool showMessages);
    /// True when the import ended successfully.
    bool ImportParameter(const std::string& fileName, bool showDialog, bool showMessages);
    /// True when the progress dialog ended with OK.
    bool RunWithProgressDialog(int mode, const std::string& fileName, bool showMessages);
    bool StartExport(const std::string& fileName, bool showMessages) override;
    bool StartImport(const std::string& fileName, bool showMessages) override;
    bool StartConversion(const std::string& sourceFileName, const std::string& targetFileName, bool showMessages);
    bool IsProcessRunning() const;
    /// Waits until the selected process has ended; false when none ran.
    bool WaitForProcess(bool& success);
    /// The outcome of a finished run; false (outputs unchanged) when none finished.
    bool GetResult(bool& result, uint32_t& errorCode) const;
    /// The code of a call whose run did not start: 0x1000002E "File format not supported" for a
    /// file kind the family has no export or import of, the device's code where its version read
    /// failed, else 0x1000000A "Command failed" (a run still going, one that could not start, an
    /// overwrite declined).
    uint32_t GetStartRefusalCode() const { return m_startRefusalCode; }
    /// Shows the report when it holds a record; for a run that failed with nothing in its report,
    /// an error box with what the run said of its end, so that the user learns it failed.
    bool ShowReport();

    bool GetParameterDictionary(CParameterDictionary* dictionary) const;
    bool SetParameterDictionary(CParameterDictionary* dictionary);

    // What the progress dialog asks.
    void SetCallback(CParameterExportImportCallback* callback) override { m_progressCallback = callback; }
    bool HasFactory() const override { return m_factory != nullptr; }
    CParameterProcessBase* GetExportProcess() const override;
    CParameterProcessBase* GetImportProcess() const override;

    std::string GetLanguage() const override { return m_language; }

    CParameterExportImportFactory* GetFactory() const { return m_factory.get(); }
    CParameterExportImportReportHandling* GetReportHandling() const { return m_reportHandling.get(); }
    CExportImportCommunicationWrapper* GetCommunicationWrapper() const { return m_communicationWrapper.get(); }

private:
    // What the failed run said of its end, one line each; empty when no run failed.
    std::string FailureTextOfTheRun() const;

    /// The selected export, else import, else conversion.
    CParameterProcessBase* SelectedProcess() const;
    /// The process's LoadDeviceDescription; a failure the device answered with a code (its version
    /// read) becomes the call's code.
    bool LoadDescriptionOf(CParameterProcessBase& process);
    /// Refuses the start of a run: the reason in the log (type "Error", level
    /// "ParameterExportImport") and, with messages on, in an error box; the code is the call's.
    void RefuseStart(bool showMessages, const std::string& text, const std::string& fileName,
                     uint32_t errorCode = k_Error_CommandFailed);

    std::unique_ptr<CExportImportDeviceSearch> m_deviceSearch;  // first: the wrapper uses it to its end
    std::unique_ptr<CExportImportCommunicationWrapper> m_communicationWrapper;
    std::unique_ptr<CParameterExportImportFactory> m_factory;
    std::unique_ptr<CParameterExportImportReportHandling> m_reportHandling;
    CCommunicationModelInterface* m_communicationModel = nullptr;  // not owned
    CApplicationAdjustment* m_applicationAdjustment = nullptr;          // not owned
    CParameterExportImportCallback* m_progressCallback = nullptr;       // not owned
    std::string m_language;
    uint32_t m_startRefusalCode = k_Error_CommandFailed;
};

}  // namespace arvo
