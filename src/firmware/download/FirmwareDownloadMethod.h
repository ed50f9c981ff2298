// src/firmware/download/FirmwareDownloadMethod.h
#pragma once

// One way of bringing firmware into a controller (standard, recovery, initial download, ...),
// run on its own worker. The base gives a running method its means of reporting: numbered step
// texts and step results, progress in per mille, critical phases, start and end, the result.
// The families' methods derive from it and do the work in Run.

#include "util/QorThread.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace arvo {

class CFirmwareDownloadCallback;
class CFirmwareDownloadCommunication;
class CFirmwareDownloadMethodFactory;

class CFirmwareDownloadMethod : public CQorThread {
public:
    // Highest key of the step-text and step-result tables.
    static constexpr uint32_t k_MaxKey = 65535;

    CFirmwareDownloadMethod();
    /// Stops a running worker first, then clears the tables.
    ~CFirmwareDownloadMethod() override;

    /// Marks the download running, then starts the worker.
    bool Start() override;
    /// A stopped worker also ends a download that stored no result (failed).
    void SetState(ThreadState state) override;
    /// The download; the base ends at once as a failed one.
    uint32_t Run() override;
    virtual bool SetMethodFactory(CFirmwareDownloadMethodFactory* factory);
    virtual bool SetCommunication(CFirmwareDownloadCommunication* communication);
    virtual bool CheckPreconditions();
    /// True when the connected device is in the state this method handles.
    virtual bool CheckDeviceState();
    virtual bool SetSerialNumber(uint64_t serialNumber);
    virtual bool ReadSerialNumber(uint64_t& serialNumber);
    /// Reads and keeps the serial number for the run.
    virtual bool GetSerialNumber(uint64_t& serialNumber);
    virtual bool LoadFirmwareFiles(const std::string& packagePath, bool flag);
    virtual bool CheckHardwareVersion(const std::string& packagePath, bool flag);
    virtual bool DetermineDownloadMode(const std::string& packagePath);
    virtual bool ReadDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion,
                                   uint16_t& applicationNumber, uint16_t& applicationVersion);
    virtual bool ReadDeviceVersionEx(uint16_t& first, uint16_t& second, uint16_t& third, uint16_t& fourth);
    virtual bool ReadVersionValue(uint16_t& value);
    /// Kept free for the families; false.
    virtual bool ReservedOperation();

    bool SetIdAndName(uint32_t id, const std::string& name);
    uint32_t GetMethodId() const { return m_methodId; }
    const std::string& GetMethodName() const { return m_methodName; }
    bool SetMethodFlag(uint32_t flag);
    uint32_t GetMethodFlag() const { return m_methodFlag; }
    void SetProgramName(const std::string& name) { m_programName = name; }
    const std::string& GetProgramName() const { return m_programName; }
    CFirmwareDownloadMethodFactory* GetMethodFactory() const { return m_factory; }
    CFirmwareDownloadCommunication* GetCommunication() const { return m_communication; }
    /// Set by the downloader just before Start; read by the worker.
    void SetFirmwarePath(const std::string& path) { m_firmwarePath = path; }
    const std::string& GetFirmwarePath() const { return m_firmwarePath; }
    void SetCallback(CFirmwareDownloadCallback* callback) { m_callback.store(callback); }
    CFirmwareDownloadCallback* GetCallback() const { return m_callback.load(); }

    bool NotifyDownloadStarted();
    bool NotifyDownloadFinished(bool success);
    /// Download state 3 on success, 2 on failure; nothing without a factory. Called by the
    /// worker: a failure notes whether an open of the worker's was refused at a package another
    /// open held.
    bool SetResult(bool success);
    /// The last result stored was a failure of a run that met the package held by another open.
    bool FailedAtHeldPackage() const { return m_failedAtHeldPackage.load(); }
    void ClearStepTexts();
    void ClearStepResults();
    /// Stores the text under the next key and tells the callback; false once the table is full.
    bool AddStepText(const std::string& text);
    bool GetStepText(uint32_t key, std::string& text) const;
    /// Stores the text under the next key counted over both result tables.
    bool AddStepResult(const std::string& text, bool success);
    /// The success text or the failure text, by the result.
    bool AddStepResult(const std::string& successText, const std::string& failureText, bool success);
    bool GetStepResult(uint32_t key, std::string& text, bool& success) const;
    void ResetProgress();
    void AddProgressTotal(uint32_t units);
    void AddProgressDone(uint32_t units);
    uint32_t GetProgressTotal() const { return m_progressTotal.load(); }
    uint32_t GetProgressDone() const { return m_progressDone.load(); }
    /// Tells the callback (done + units) / total in per mille; nothing while the total is 0.
    bool ReportProgress(uint32_t units);
    bool StartBlinking();
    bool StopBlinking();
    /// Switches the downloader's four step flags on again; false without factory or downloader.
    bool ReenableDownloaderSteps();

private:
    CFirmwareDownloadMethodFactory* m_factory = nullptr;
    CFirmwareDownloadCommunication* m_communication = nullptr;
    uint32_t m_methodId = 0;  // 1 standard, 2 recovery, 3 TI or initial, 6 EtherCAT card
    std::string m_methodName;
    uint32_t m_methodFlag = 0;
    std::string m_programName;
    std::string m_firmwarePath;
    std::atomic<CFirmwareDownloadCallback*> m_callback{nullptr};
    // Written by the worker and by a progress-bar thread while the worker waits.
    std::atomic<uint32_t> m_progressTotal{0};
    std::atomic<uint32_t> m_progressDone{0};
    uint64_t m_serialNumber = 0;
    std::atomic<bool> m_failedAtHeldPackage{false};
    // The worker writes the tables, the window thread reads them.
    mutable std::mutex m_tableLock;
    std::map<uint32_t, std::string> m_stepTexts;
    std::map<uint32_t, std::string> m_successResults;
    std::map<uint32_t, std::string> m_failureResults;
};

}  // namespace arvo
