// src/firmware/download/Arvo2FirmwareDownloadMethods.h
#pragma once

// The three ways of bringing firmware into an ARVO2: the standard download (the running
// firmware's objects), the recovery download (identity and download object only) and the TI
// download through the processor's ROM boot loader. Each owns its download steps.

#include "firmware/download/Arvo2FirmwareDownloadSteps.h"
#include "firmware/download/FirmwareDownloadMethod.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace arvo {

// What the ARVO2 methods share: the steps object, the package's code images and the frame of a run.
class CArvo2FirmwareDownloadMethod : public CFirmwareDownloadMethod {
public:
    CArvo2FirmwareDownloadMethod();
    /// Stops the worker before the steps go.
    ~CArvo2FirmwareDownloadMethod() override;

    bool SetCommunication(CFirmwareDownloadCommunication* communication) override;
    bool SetSerialNumber(uint64_t serialNumber) override;
    bool LoadFirmwareFiles(const std::string& packagePath, bool flag) override;

    CArvo2FirmwareDownloadSteps* GetSteps() const { return m_steps.get(); }
    uint64_t GetKeptSerialNumber() const { return m_serialNumber; }

    /// The frame of every ARVO2 run: state, start notice, package and images, the transfer, the
    /// result (stored before the end is told), release and state.
    uint32_t Run() override;

protected:
    // The transfer on loaded images; false fails the download.
    virtual bool Transfer() = 0;
    // Runs one transfer step while the result holds, with a fresh copy of the running state; a
    // step that finds the worker stopping leaves the state at stop requested.
    void RunStep(bool& result, const std::function<bool(const int32_t*)>& step);

    std::unique_ptr<CArvo2FirmwareDownloadSteps> m_steps;
    uint64_t m_serialNumber = 0;
};

// The standard (recovery == false) and the recovery download: blocks into the download object,
// the boot block only when stale or when the serial number differs.
class CArvo2BlockFirmwareDownloadMethod : public CArvo2FirmwareDownloadMethod {
public:
    explicit CArvo2BlockFirmwareDownloadMethod(bool recovery) : m_recovery(recovery) {}

    bool ReadSerialNumber(uint64_t& serialNumber) override;
    bool GetSerialNumber(uint64_t& serialNumber) override;
    bool CheckHardwareVersion(const std::string& packagePath, bool showMessage) override;
    bool DetermineDownloadMode(const std::string& packagePath) override;
    bool ReadDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion, uint16_t& applicationNumber,
                           uint16_t& applicationVersion) override;

    /// Whether the last run sent the boot block.
    bool SentBootBlock() const { return m_withBootBlock; }

protected:
    bool Transfer() override;

private:
    bool m_recovery;
    bool m_withBootBlock = false;
};

class CArvo2StandardFirmwareDownloadMethod : public CArvo2BlockFirmwareDownloadMethod {
public:
    CArvo2StandardFirmwareDownloadMethod();
    /// The statusword of the running firmware answers.
    bool CheckDeviceState() override;
};

class CArvo2RecoveryFirmwareDownloadMethod : public CArvo2BlockFirmwareDownloadMethod {
public:
    CArvo2RecoveryFirmwareDownloadMethod();
    /// The download object answers (and is told that no download runs).
    bool CheckDeviceState() override;
};

// The download through the ROM boot loader: flash algorithm first, then the blocks at the
// transfer rate; versions come from the package, the boot block always goes.
class CArvo2TiFirmwareDownloadMethod : public CArvo2FirmwareDownloadMethod {
public:
    static constexpr uint32_t k_AlgorithmStartMs = 1000;

    CArvo2TiFirmwareDownloadMethod();

    /// The boot loader answers its baud detection.
    bool CheckDeviceState() override;
    /// A controller without firmware has none: 0.
    bool ReadSerialNumber(uint64_t& serialNumber) override;
    bool GetSerialNumber(uint64_t& serialNumber) override;
    /// Nothing to compare with; tells the user so when asked.
    bool CheckHardwareVersion(const std::string& packagePath, bool showMessage) override;
    bool DetermineDownloadMode(const std::string& packagePath) override;

protected:
    bool Transfer() override;
};

}  // namespace arvo
