// src/firmware/download/Arvo2FirmwareDownloadSteps.h
#pragma once

// The work of an ARVO2 firmware download for its three methods: turns the package's two code
// images into the boot, program and extended block, patches serial number, boot code version
// and checksums into them, reads the controller's identity, and writes the blocks into the
// download object in numbered sub-sections; for a controller without firmware it also talks to
// the processor's ROM boot loader byte by byte. Every step reports to the owning method.

#include "firmware/coff/CoffFile.h"
#include "firmware/coff/CoffFileFlashSection.h"

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CArvo2FirmwareDownloadCommunication;
class CArvo2UsbInhibitTimeHandler;
class CDownloadClock;
class CFile;
class CFirmwareDownloadMethod;

class CArvo2FirmwareDownloadSteps {
public:
    static constexpr uint32_t k_BlockSize = 0x4000;
    static constexpr uint32_t k_SingleBlock = 0xFFFFFFFF;  // old firmware: every section one block
    static constexpr uint16_t k_LastOldFirmware = 0x2101;
    static constexpr uint32_t k_Attempts = 5;
    static constexpr uint32_t k_InitializationTimeoutMs = 20000;
    static constexpr uint32_t k_TransferTimeoutMs = 1000;

    CArvo2FirmwareDownloadSteps();
    ~CArvo2FirmwareDownloadSteps();
    CArvo2FirmwareDownloadSteps(const CArvo2FirmwareDownloadSteps&) = delete;
    CArvo2FirmwareDownloadSteps& operator=(const CArvo2FirmwareDownloadSteps&) = delete;

    /// Keeps the communication and makes a new USB inhibit time handler on it.
    bool SetCommunication(CArvo2FirmwareDownloadCommunication* communication);
    bool SetMethod(CFirmwareDownloadMethod* method);

    bool LoadCodeImage(CFile* file);
    bool LoadBootCodeImage(CFile* file);
    void ReleaseImages();
    bool WriteSerialNumber(uint64_t serialNumber);

    bool BuildBootBlock(CoffSectionRefs& list);
    bool BuildProgramBlock(CoffSectionRefs& list);
    bool BuildExtendedBlock(CoffSectionRefs& list);
    /// The CRC-16 over the words [start, end) that the sections of the list hold (0xFFFF in gaps,
    /// nothing behind the last section's data); 0 for start >= end.
    static bool RangeChecksum(const CoffSectionRefs& list, uint32_t start, uint32_t end, uint16_t& checksum);

    bool IsBootCodeCurrent(bool recovery);
    bool SerialNumberDiffers(uint64_t serialNumber, bool recovery);

    bool InitializeDownload(bool withBootBlock, bool flag2, bool flag3, const int32_t* running);
    bool InitializeSubSections(const CoffSectionRefs& bootList, bool withBootBlock, const CoffSectionRefs& programList,
                               const CoffSectionRefs& extendedList, uint16_t& counter, const int32_t* running);
    bool DownloadBootBlock(const CoffSectionRefs& list, uint16_t& counter, const int32_t* running);
    bool DownloadProgramBlock(const CoffSectionRefs& list, uint16_t& counter, const int32_t* running);
    bool DownloadExtendedBlock(const CoffSectionRefs& list, uint16_t& counter, const int32_t* running);

    bool SetTransferTimeout();
    bool RestoreTransferTimeout();
    void ApplyUsbInhibitTime();
    void ResetUsbInhibitTime();

    bool DetermineDownloadMode(bool recovery);
    bool CheckHardwareVersion(const std::string& packagePath, bool recovery, bool showMessage);
    bool ReadDeviceVersion(bool recovery, uint16_t& softwareVersion, uint16_t& hardwareVersion,
                           uint16_t& applicationNumber, uint16_t& applicationVersion);
    bool ReadSerialNumber(bool recovery, uint64_t& serialNumber);
    bool CheckRecoveryState();
    bool CheckDeviceState();
    bool LoadFirmwareFiles(const std::string& packagePath, bool option);

    // The ROM boot loader of the processor (a controller without firmware).
    bool SetBootLoaderBaudrate();
    bool SetTransferBaudrate();
    bool RestoreBaudrate();
    bool ConnectBootLoader();
    bool BuildFlashAlgorithm(CoffSectionRefs& list, uint32_t& entryPoint);
    bool SendEntryPoint(uint32_t entryPoint, const int32_t* running);
    bool DownloadFlashAlgorithm(const CoffSectionRefs& list, const int32_t* running);
    bool DetermineDownloadModeFromPackage(const std::string& packagePath);

    /// The time source of the boot loader's waits; the real time unless set.
    void SetClock(std::shared_ptr<CDownloadClock> clock);
    CDownloadClock& GetClock() const { return *m_clock; }

    uint32_t GetBlockSize() const { return m_blockSize; }
    bool IsBlockProtocol() const { return m_blockProtocol; }
    bool IsTransferTimeoutSaved() const { return m_transferTimeoutSaved; }
    uint32_t GetSavedTransferTimeout() const { return m_savedTransferTimeout; }
    CCoffFile* GetCodeImage() const { return m_codeImage.get(); }

private:
    enum class EBlock { Boot, Program, Extended };

    // The method's running flag: 1 while it runs; no flag counts as stopped.
    static bool IsRunning(const int32_t* running) { return running != nullptr && *running == 1; }

    bool BuildBlock(EBlock block, CoffSectionRefs& list);
    bool CopyBootCodeVersion(const CoffSectionRefs& list);
    bool FillChecksums(const CoffSectionRefs& list);
    bool FindSection(const std::string& name, CCoffFileFlashSection*& section) const;
    bool FindSymbol(const std::string& name, uint32_t& value) const;
    bool DownloadBlock(EBlock block, const CoffSectionRefs& list, uint16_t& counter, const int32_t* running);
    bool DownloadSection(const CCoffFileFlashSection& section, uint16_t& counter, const int32_t* running);
    bool SendBlockAttempt(const uint8_t* record, uint32_t length, const int32_t* running);
    bool BlockTaken(uint16_t counter);
    bool ReadPackageVersion(const std::string& packagePath, uint16_t& softwareVersion, uint16_t& hardwareVersion);
    void SetModeFromVersion(uint16_t softwareVersion);
    bool ReadBootCodeChecksum(bool recovery, uint16_t& checksum);
    bool ReadIdentityWord(uint16_t index, uint8_t subIndex, bool highHalf, uint16_t& value);
    bool ReadWord(uint16_t index, uint8_t subIndex, uint16_t& value);
    bool SetBaudrateFor(bool transfer);
    bool Echo(const uint8_t* bytes, uint32_t count, bool compare);

    std::unique_ptr<CCoffFile> m_codeImage;
    std::unique_ptr<CCoffFile> m_bootCodeImage;
    uint32_t m_blockSize = k_BlockSize;
    CArvo2FirmwareDownloadCommunication* m_communication = nullptr;  // not owned
    CFirmwareDownloadMethod* m_method = nullptr;                     // not owned
    std::unique_ptr<CArvo2UsbInhibitTimeHandler> m_usbInhibitTime;
    std::shared_ptr<CDownloadClock> m_clock;
    uint32_t m_savedBaudrate = 0;
    bool m_bootLoaderRateSet = false;
    bool m_transferRateSet = false;
    uint32_t m_savedInitializationTimeout = 0;
    uint32_t m_savedTransferTimeout = 0;
    bool m_initializationTimeoutSaved = false;
    bool m_transferTimeoutSaved = false;
    bool m_blockProtocol = false;
};

}  // namespace arvo
