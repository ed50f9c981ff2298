// src/firmware/download/Arvo4ProgramDownload.h
#pragma once

// The device side of every ARVO4 download method: stops, clears, downloads, starts and resets
// the controller's program through its program objects (or, on "EtherCAT-CoE", the file
// transfer and the reboot), programs the serial number and reads the device's identity. Each
// step tells the owning method its text, its progress and its result.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CArvo4FirmwareDownloadCommunication;
class CArvo4UsbInhibitTimeHandler;
class CDownloadClock;
class CFile;
class CFirmwareDownloadMethod;
class CFirmwareInfo;
class CFlashFile;

class CArvo4ProgramDownload {
public:
    /// The abort flag: the owning method's running state, 1 while the download may go on.
    using AbortFlag = const std::atomic<uint32_t>*;

    // Step budgets, in milliseconds and progress units at once.
    static constexpr uint32_t k_StopBudgetMs = 10000;
    static constexpr uint32_t k_ClearBudgetMs = 20000;
    static constexpr uint32_t k_StartBudgetMs = 10000;
    static constexpr uint32_t k_ResetBudgetMs = 10000;
    // Communication timeouts while a step runs.
    static constexpr uint32_t k_StopTimeoutMs = 100;
    static constexpr uint32_t k_StartTimeoutMs = 50;
    static constexpr uint32_t k_ClearTimeoutMs = 20000;
    static constexpr uint32_t k_DownloadTimeoutMs = 10000;
    static constexpr uint32_t k_SerialNumberTimeoutMs = 5000;
    static constexpr uint32_t k_MaxSegmentBytes = 255;
    static constexpr uint32_t k_StatusPollMs = 100;
    static constexpr uint32_t k_StatusMatchesNeeded = 5;
    static constexpr uint32_t k_StartSettleMs = 2000;
    static constexpr uint32_t k_RebootLimitMs = 20000;
    static constexpr uint32_t k_RebootPollMs = 500;
    /// A busy file transfer fails once its per mille has not moved for this long.
    static constexpr uint32_t k_BusyStallLimitMs = 10000;
    static constexpr uint32_t k_BusyPauseMs = 50;
    static constexpr uint32_t k_NoLogicSupplyVoltage = 0x10000025;
    static constexpr uint32_t k_ProgramCodeImageId = 0x10101;

    CArvo4ProgramDownload();
    ~CArvo4ProgramDownload();
    CArvo4ProgramDownload(const CArvo4ProgramDownload&) = delete;
    CArvo4ProgramDownload& operator=(const CArvo4ProgramDownload&) = delete;

    /// Keeps the communication and gives it a new inhibit handler; always succeeds.
    bool SetCommunication(CArvo4FirmwareDownloadCommunication* communication);
    void SetMethod(CFirmwareDownloadMethod* method) { m_method = method; }
    /// Bytes of program data per progress unit; 0 counts as 1.
    void SetProgressDivisor(uint32_t divisor) { m_progressDivisor = divisor == 0 ? 1 : divisor; }
    uint32_t GetProgressDivisor() const { return m_progressDivisor; }
    /// The clock of the waits and polls (the real one unless a test gives another).
    void SetClock(std::shared_ptr<CDownloadClock> clock);
    static void GetStepBudgets(uint32_t& stop, uint32_t& clear, uint32_t& start, uint32_t& reset);

    // Device reads of the target node.
    bool CheckDeviceState();
    bool IsProgramStopped();
    bool IsRevisionNumberReadable();
    bool ReadHardwareVersion(uint16_t& hardwareVersion);
    bool ReadSoftwareVersion(uint16_t& softwareVersion);
    bool ReadDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion, uint16_t& applicationNumber,
                           uint16_t& applicationVersion);
    bool ReadVersionWords(uint16_t& first, uint16_t& second, uint16_t& third, uint16_t& fourth);
    bool ReadWord2101(uint16_t& value);
    bool ReadSerialNumber(uint64_t& serialNumber);
    bool VerifySerialNumber(uint64_t expected);
    bool HasErrorCode1090();
    bool IsEtherCatCoE();
    bool IsNotEtherCatCoE();

    // The firmware package (a full path); its "Arvo4Firmware1" storage.
    bool ReadPackageInfo(const std::string& packagePath, CFirmwareInfo& info);
    bool LoadPackageFiles(const std::string& packagePath, bool option);
    bool CheckHardwareVersion(const std::string& packagePath, bool flag, bool showMessage);

    // The flash file of the program code.
    bool LoadFlashFile(CFile* file, bool option);  // keeps no flash file when the load fails
    bool IsContainerFlashFile() const;
    bool ExtractProgramCode(CFile* file);
    bool ReleaseFlashFile();

    // Program steps; `fill` uses up the rest of a wait's budget in the progress bar.
    bool StopProgram(const std::string& name, bool fill);
    bool ClearProgram(const std::string& name, bool fill);
    /// The object transfer is a critical phase: once begun it does not heed the abort flag.
    bool DownloadProgram(const std::string& name, CFile* file, AbortFlag abortFlag);
    bool StartProgram(const std::string& name, bool fill);
    bool ResetProgram(const std::string& name, bool fill);
    bool WaitForProgramStatus(uint8_t expected, uint32_t budgetMs, bool fill);
    bool ProgramSerialNumber(uint64_t serialNumber);

    // The EtherCAT path.
    bool ChangeToBootstrap(AbortFlag abortFlag);
    bool DownloadProgramFile(const std::string& name, CFile* file, AbortFlag abortFlag);
    bool WriteProgramFile(const std::string& name, const uint8_t* data, uint32_t length, AbortFlag abortFlag);
    bool WaitForReboot(const std::string& packagePath, AbortFlag abortFlag);

    // Timeouts, inhibit time and progress.
    bool RaiseTimeout(uint32_t timeoutMs, bool restoreFirst);
    bool RestoreTimeout();
    bool IsTimeoutRaised() const { return m_timeoutRaised; }
    void ApplyUsbInhibitTime();
    void ClearUsbInhibitTime();
    void FillProgress(uint32_t units);
    void WaitWithProgress(uint32_t milliseconds);
    void BeginFileDownloadStep(const std::string& name);
    void ReportProcessing(const std::string& name, uint32_t perMille);
    void ReportFileDownloadResult(const std::string& name, bool result);

private:
    enum class ProgramRun { Start, Reset };
    bool RunProgram(ProgramRun run, const std::string& name, bool fill);
    bool DownloadProgramData(CFile* file);
    bool WriteSegments(const uint8_t* data, uint32_t length);
    bool WriteControlValue(uint8_t value);
    bool RestoreSavedTimeout();
    bool ReadU32(uint16_t index, uint8_t subIndex, uint32_t& value);
    bool HasDiagnosisMessage1090();
    bool HasErrorField1090();
    static bool IsAborted(AbortFlag abortFlag) { return abortFlag != nullptr && abortFlag->load() != 1; }
    static bool IsStopped(AbortFlag abortFlag) { return abortFlag != nullptr && abortFlag->load() == 0; }
    // The text of the number with the program name in its "%s".
    static std::string Text(int message, const std::string& name = {});
    void LogStatus(const std::string& text) const;

    CArvo4FirmwareDownloadCommunication* m_communication = nullptr;  // not owned
    CFirmwareDownloadMethod* m_method = nullptr;                     // not owned; sink of texts and progress
    std::unique_ptr<CArvo4UsbInhibitTimeHandler> m_inhibitHandler;
    std::unique_ptr<CFlashFile> m_flashFile;
    std::shared_ptr<CDownloadClock> m_clock;
    uint32_t m_savedTimeoutMs = 0;
    bool m_timeoutRaised = false;  // cleared together with the saved timeout
    uint32_t m_progressDivisor = 1;
};

}  // namespace arvo
