// src/firmware/download/Arvo4FirmwareDownloadMethod.h
#pragma once

// The ARVO4 controller's download methods: standard (a controller that runs its firmware),
// recovery (a controller whose program is stopped or missing) and initial (a first download
// without compatibility check, serial number written). The shared base loads the code image of
// the package, hands the device work to its own program download and reports the result.

#include "firmware/download/Arvo4ProgramDownload.h"
#include "firmware/download/FirmwareDownloadMethod.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CDownloadClock;
class CFile;
class CMemFile;

class CArvo4FirmwareDownloadMethod : public CFirmwareDownloadMethod {
public:
    static constexpr const char* k_DefaultProgramName = "ARVO4";

    /// Stops the worker, then releases the program download's flash file.
    ~CArvo4FirmwareDownloadMethod() override;

    /// Loads the code image and runs the method's body; stores the result before it tells it.
    uint32_t Run() override;
    /// The base, then the program download on the same communication.
    bool SetCommunication(CFirmwareDownloadCommunication* communication) override;
    /// Keeps nothing: only the initial method programs a serial number.
    bool SetSerialNumber(uint64_t serialNumber) override;
    bool ReadSerialNumber(uint64_t& serialNumber) override;
    /// Gives nothing; true.
    bool GetSerialNumber(uint64_t& serialNumber) override;
    bool LoadFirmwareFiles(const std::string& packagePath, bool showMessages) override;
    bool ReadDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion, uint16_t& applicationNumber,
                           uint16_t& applicationVersion) override;
    /// High word of 0x2EC0 sub 3 first, its low word last.
    bool ReadDeviceVersionEx(uint16_t& first, uint16_t& second, uint16_t& third, uint16_t& fourth) override;
    /// The word of 0x2101 sub 1.
    bool ReadVersionValue(uint16_t& value) override;

    /// The clock of the program download's waits (the real one unless a test gives another).
    void SetClock(std::shared_ptr<CDownloadClock> clock);
    CArvo4ProgramDownload& GetProgramDownload() { return *m_programDownload; }

protected:
    CArvo4FirmwareDownloadMethod(uint32_t methodId, int nameMessage, uint32_t methodFlag);

    /// The method's own download of the loaded code image (the program download holds its
    /// flash file).
    virtual bool DownloadImage(CMemFile& image) = 0;

    /// Over the file transfer on "EtherCAT-CoE", else over the program objects.
    bool DownloadProgramImage(CFile& image, bool withReset);
    bool DownloadOverObjects(CFile& image, bool withReset);
    bool DownloadOverFile(CFile& image);
    /// Fresh progress: the image in units of the divisor plus the step budgets.
    bool SetupProgress(CFile& image, bool withReset);
    /// The program code sub-file of a container image; false when there is none.
    bool ExtractProgramCode(CMemFile& code);
    /// The running state as the program download's abort flag.
    CArvo4ProgramDownload::AbortFlag KeepGoingFlag();
    /// A flag that came back false marks the worker as asked to stop.
    void NoteKeepGoingFlag();
    const std::string& ProgramName() const { return m_programName; }

private:
    bool LoadCodeImage(CMemFile& image);
    void UpdateProgramName();

    std::string m_programName = k_DefaultProgramName;
    std::unique_ptr<CArvo4ProgramDownload> m_programDownload;
    std::atomic<uint32_t> m_keepGoing{0};  // 1 while the worker runs
};

// Method 1: a controller that runs its firmware; a container image goes whole from software
// 0x120 on, else as its program code only, then whole again without reset when the device
// reports error 0x1090.
class CArvo4StandardFirmwareDownloadMethod : public CArvo4FirmwareDownloadMethod {
public:
    static constexpr uint32_t k_MethodId = 1;
    static constexpr uint16_t k_WholeContainerSoftwareVersion = 0x120;

    CArvo4StandardFirmwareDownloadMethod();

    /// The statusword answers.
    bool CheckDeviceState() override;
    bool CheckHardwareVersion(const std::string& packagePath, bool showMessages) override;
    bool DetermineDownloadMode(const std::string& packagePath) override;

protected:
    bool DownloadImage(CMemFile& image) override;
};

// Method 2: a controller whose program is stopped or missing; a container image goes whole from
// version word 0x110/0x80 on, else as its program code only.
class CArvo4RecoveryFirmwareDownloadMethod : public CArvo4FirmwareDownloadMethod {
public:
    static constexpr uint32_t k_MethodId = 2;

    CArvo4RecoveryFirmwareDownloadMethod();

    /// The program status reads stopped or no program.
    bool CheckDeviceState() override;
    bool CheckHardwareVersion(const std::string& packagePath, bool showMessages) override;
    bool DetermineDownloadMode(const std::string& packagePath) override;

protected:
    bool DownloadImage(CMemFile& image) override;
};

// Method 3: the first download of a controller: any hardware version, the whole image, and the
// serial number programmed when one was set or read.
class CArvo4InitialFirmwareDownloadMethod : public CArvo4FirmwareDownloadMethod {
public:
    static constexpr uint32_t k_MethodId = 3;

    CArvo4InitialFirmwareDownloadMethod();

    bool SetSerialNumber(uint64_t serialNumber) override;
    /// Reads the device's serial number and keeps it for the run; false when it cannot be read.
    bool GetSerialNumber(uint64_t& serialNumber) override;
    /// Tells, with messages, that nothing is checked; always true.
    bool CheckHardwareVersion(const std::string& packagePath, bool showMessages) override;
    bool DetermineDownloadMode(const std::string& packagePath) override;
    bool ReadDeviceVersionEx(uint16_t& first, uint16_t& second, uint16_t& third, uint16_t& fourth) override;
    bool ReadVersionValue(uint16_t& value) override;

protected:
    bool DownloadImage(CMemFile& image) override;

private:
    uint64_t m_serialNumber = 0;
    bool m_serialNumberKept = false;  // set or read: only then is one programmed
};

}  // namespace arvo
