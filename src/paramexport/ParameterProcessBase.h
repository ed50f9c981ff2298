// src/paramexport/ParameterProcessBase.h
#pragma once

// The worker of every parameter export, import and conversion: its states, the frame of its run
// (start and end reports, result message, final state, the worker's apartment), its progress
// texts stored under 16-bit keys so that only keys travel to the window, its progress value and
// its result read from the run's report.

#include "paramfiles/ParameterFile.h"
#include "util/ThreadBase.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace arvo {

class CMemFile;
class CParameterDevice;
class CParameterExportImportReportHandling;

// The observer a process reports to (a progress window); each report is delivered without
// waiting for the observer and answers true when it was.
class CParameterExportImportCallback {
public:
    virtual ~CParameterExportImportCallback() = default;
    virtual bool OnStarted() = 0;
    /// success is false whenever stopped is true.
    virtual bool OnFinished(bool success, bool stopped) = 0;
    virtual bool OnProgressText(uint16_t key) = 0;
    virtual bool OnProgress(uint32_t perMille) = 0;
    virtual bool OnResultMessage(uint32_t key) = 0;
};

// What fills a process's device description and names the tool that writes the files.
class IParameterDescriptionProvider {
public:
    virtual ~IParameterDescriptionProvider() = default;
    /// Writes the device description of the versions into the file.
    virtual bool ProvideDeviceDescription(uint16_t softwareVersion, uint16_t hardwareVersion,
                                          uint16_t applicationNumber, uint16_t applicationVersion, CMemFile& file) = 0;
    /// The "created by" text of written files.
    virtual bool GetCreatedByText(std::string& text) const = 0;
    /// The description text of written files.
    virtual bool GetDescriptionText(std::string& text) const = 0;
};

// States of a process.
enum ParameterProcessState : int {
    kProcessIdle = 0,
    kProcessRunning = 1,
    kProcessStopped = 2,
    kProcessFailed = 3,
    kProcessSucceeded = 4,
};

// A derived class whose run uses its own members calls Stop in its own destructor, as the base's
// destructor stops the worker only after those members are gone.
class CParameterProcessBase : public CThreadBase, public IParameterFileProgress {
public:
    static constexpr uint32_t k_ErrorBadParameter = 0x1000000C;
    static constexpr size_t k_MaxProgressTexts = 0xFFFF;
    static constexpr size_t k_MaxResultMessages = 0xFFFF;

    CParameterProcessBase();
    ~CParameterProcessBase() override;

    /// The frame of every run; the work itself is RunSteps.
    uint32_t Run() final;
    virtual void InitClassName();
    /// Fills the description file through the provider; true for processes that need none.
    virtual bool LoadDeviceDescription();
    /// Put in front of each progress text; none in the base.
    virtual bool GetProgressPrefix(std::string& prefix) const;
    virtual bool GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion, uint16_t& applicationNumber,
                                  uint16_t& applicationVersion);

    /// State 1, then a new worker; false while a worker runs or when none can be created.
    bool Start();
    /// Clears the running flag and waits for the worker.
    bool Stop();
    bool SetState(int state);
    bool SetFinalState(bool success, bool stopped);
    /// 1 while the worker runs, else the state.
    int GetEffectiveState() const;
    /// Waits until the frame of the run started last has ended; false when the time is up first.
    bool WaitForRunEnd(std::chrono::milliseconds timeout) const;
    /// The result of a finished run (succeeded or failed); false otherwise, nothing written. A
    /// failed run's code is its report's (CParameterExportImportReportHandling::GetRunFailure):
    /// 0x1000000C for a refused file, the device's code for its failure, 0x1000000A otherwise.
    bool GetResult(bool& result, uint32_t& errorCode) const;
    /// The code and the reason of a failed run, as GetResult and the run's log line give them.
    void GetFailure(uint32_t& errorCode, std::string& reason) const;

    bool PostStarted();
    bool PostFinished(bool success, bool stopped);
    /// The progress of the steps done, in per mille of the run's steps.
    bool ReportProgressSteps(uint32_t stepsDone);
    void ReportProgress(uint32_t stepsDone) override { ReportProgressSteps(stepsDone); }
    bool PostProgressText(const std::string& text) override;
    bool GetProgressText(uint32_t key, std::string& text) const;
    bool ClearProgressTexts();
    bool PostResultMessage(const std::string& text, bool success);
    bool ClearResultMessages();
    bool GetResultMessage(uint32_t key, std::string& text, bool& success) const;
    /// The failure messages of the run in the order posted, joined by the separator; empty without one.
    std::string GetFailureMessages(const std::string& separator) const;

    bool CreateDescriptionFile();
    bool FillDeviceDescription();
    CMemFile* GetDescriptionFile() const { return m_descriptionFile.get(); }

    std::string GetLanguage() const;
    /// The library's "FileDescription" and file version, joined by a blank.
    bool GetLibraryDescription(std::string& text) const;
    /// The part of the path behind its last '/' or '\'; a bare name stays.
    static std::string GetFileNameOfPath(const std::string& path);

    /// True when the class chain holds the name between dashes.
    bool IsKindOf(const std::string& className) const;
    const std::string& GetClassNamePath() const { return m_classNamePath; }

    void SetReportHandling(CParameterExportImportReportHandling* report) { m_reportHandling = report; }
    CParameterExportImportReportHandling* GetReportHandling() const { return m_reportHandling; }
    /// Resets the run's report and heads it with the file text, the device text and the title;
    /// the device and the file report to it. False without report, device or file.
    bool OpenReport(CParameterDevice* device, CParameterFile* file, const std::string& fileText,
                    const std::string& deviceText, const std::string& title);
    void SetProgressCallback(CParameterExportImportCallback* callback) { m_progressCallback.store(callback); }
    void SetDescriptionProvider(IParameterDescriptionProvider* provider) { m_descriptionProvider = provider; }
    IParameterDescriptionProvider* GetDescriptionProvider() const { return m_descriptionProvider; }
    void SetStepTotal(uint32_t steps) { m_stepTotal = steps; }
    void SetStepBase(uint32_t steps) { m_stepBase = steps; }
    uint32_t GetStepTotal() const { return m_stepTotal; }
    uint32_t GetStepBase() const { return m_stepBase; }
    /// The flag the file operations of this run read between their steps.
    const RunningFlag* GetRunningFlag() const { return &m_runningFlag; }
    bool IsRunFlagSet() const { return m_runningFlag.load() != 0; }

protected:
    void PutClassName(const std::string& className);
    /// Whether the run has what it needs (device, files, description); true in the base.
    virtual bool CanRun() { return true; }
    /// The work of the run between its start and end reports; its result is the run's success.
    /// It tests the running flag before every step; a cleared flag ends the run as stopped.
    virtual bool RunSteps() { return true; }
    /// The result message of the run; none when empty.
    virtual std::string GetResultText(bool /*success*/) const { return {}; }
    /// What the run is, as its log line names it ("Parameter Import").
    virtual std::string GetRunTitle() const { return "Parameter process"; }

private:
    CParameterExportImportCallback* Callback() const { return m_progressCallback.load(); }
    // A failed run's line in the log (type "Error", level "ParameterExportImport"): its code and
    // its reason, for a host that shows no dialog and no report.
    void LogRunFailure() const;

    std::string m_classNamePath;
    CParameterExportImportReportHandling* m_reportHandling = nullptr;  // not owned
    std::unique_ptr<CMemFile> m_descriptionFile;
    std::atomic<CParameterExportImportCallback*> m_progressCallback{nullptr};  // not owned
    uint32_t m_stepTotal = 0;
    uint32_t m_stepBase = 0;
    mutable std::mutex m_textLock;  // guards the three text maps: the window reads while the worker writes
    std::map<uint16_t, std::string> m_progressTexts;
    std::map<uint32_t, std::string> m_successMessages;
    std::map<uint32_t, std::string> m_failureMessages;
    int m_state = kProcessIdle;
    bool m_runEnded = true;  // guarded by m_stateLock
    mutable std::mutex m_stateLock;
    mutable std::condition_variable m_runEnd;
    IParameterDescriptionProvider* m_descriptionProvider = nullptr;  // not owned
    RunningFlag m_runningFlag{0};
};

}  // namespace arvo
