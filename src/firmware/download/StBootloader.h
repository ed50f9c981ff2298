// src/firmware/download/StBootloader.h
#pragma once

// The client of the serial boot loader built into the STM32 processor of the ARVO4 EtherCAT card,
// together with the card's firmware image: loads the image, patches and merges its sub-files,
// collects its sections, then synchronises with the boot loader over RS232 (even parity),
// identifies the chip, erases the flash, writes the sections and restarts the chip through a small
// program written into its RAM.

#include "firmware/flash/FlashSectionList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CFile;
class CFirmwareDownloadCommunication;
class CFirmwareDownloadMethod;
class CFlashFile;

/// Sections handed to the boot loader; they belong to the flash file they came from.
using FlashBlockList = FlashSectionRefs;

/// Adds up the data lengths of the blocks.
bool SumSectionLengths(const FlashBlockList& blocks, uint32_t& sum);

// One chip the boot loader may report: its product id, name and memory map.
struct SStChipDescription {
    uint16_t productId = 0;
    std::string name;
    uint32_t ramStart = 0;
    uint32_t ramEnd = 0;
    uint32_t flashStart = 0;
    uint32_t flashEnd = 0;
    uint32_t pagesPerSector = 0;
    std::vector<uint32_t> pageSizes;
    uint32_t optionBytesStart = 0;
    uint32_t optionBytesEnd = 0;
    uint32_t systemMemoryStart = 0;
    uint32_t systemMemoryEnd = 0;
    uint32_t flags = 0;
};

// What Get, Get Version and Get ID told about the boot loader.
struct SStBootloaderInfo {
    uint8_t versionFromGet = 0;
    uint8_t versionFromGetVersion = 0;
    uint8_t optionByte1 = 0;
    uint8_t optionByte2 = 0;
    uint16_t productId = 0;
    /// The command codes in the order of the Get answer.
    uint8_t getCode = 0;
    uint8_t getVersionCode = 0;
    uint8_t getIdCode = 0;
    uint8_t readMemoryCode = 0;
    uint8_t goCode = 0;
    uint8_t writeMemoryCode = 0;
    uint8_t eraseCode = 0;  // 0x43 Erase or 0x44 Extended Erase
    uint8_t writeProtectCode = 0;
    uint8_t writeUnprotectCode = 0;
    uint8_t readoutProtectCode = 0;
    uint8_t readoutUnprotectCode = 0;
    SStChipDescription chip;
};

/// The chip of the product id; false (chip untouched) for one the table lacks.
bool FindStChip(uint16_t productId, SStChipDescription& chip);

/// The restart program, placed at the RAM start: a vector table whose reset entry requests a
/// system reset (keeping the priority grouping) and then waits.
std::vector<uint8_t> BuildStRestartProgram(uint32_t ramStart);

class CStBootloader {
public:
    static constexpr uint8_t k_Ack = 0x79;
    static constexpr uint8_t k_Nack = 0x1F;
    static constexpr uint8_t k_Sync = 0x7F;
    static constexpr uint8_t k_Erase = 0x43;
    static constexpr uint8_t k_ExtendedErase = 0x44;
    static constexpr uint32_t k_ChunkBytes = 256;
    static constexpr uint32_t k_EraseTimeoutMs = 25000;
    static constexpr uint32_t k_DrainLimitMs = 2000;
    static constexpr uint16_t k_EvenParityMode = 1;

    CStBootloader();
    ~CStBootloader();
    CStBootloader(const CStBootloader&) = delete;
    CStBootloader& operator=(const CStBootloader&) = delete;

    void SetMethod(CFirmwareDownloadMethod* method) { m_method = method; }
    void SetCommunication(CFirmwareDownloadCommunication* communication) { m_communication = communication; }

    /// Replaces the flash file by one loaded from the file, deciphered with the 16 key bytes when
    /// given (the key is not kept).
    bool LoadImage(CFile* file, const uint8_t* key = nullptr);
    void FreeImage();
    CFlashFile* GetFlashFile() const { return m_flashFile.get(); }
    /// "Static Block" for "S", "Boot Block" for "B", ...; empty for any other text.
    static std::string GetBlockName(const std::string& letter);

    /// Loads the module's files of the package's ARVO4 entry.
    static bool LoadPackageFiles(const std::string& packagePath, bool showMessages);
    /// Writes the serial number, least significant byte first, into the symbol "S_Serial_Nr" of
    /// the sub-file.
    bool SetSerialNumberSymbol(uint32_t subFileId, uint64_t serialNumber);
    /// Overlays the source sub-file's sections on the target's; changed tells whether a byte moved.
    bool MergeSubFile(uint32_t sourceId, uint32_t targetId, bool& changed);
    /// Appends the sections of the sub-file whose names begin with the prefix (case ignored).
    bool CollectSections(uint32_t subFileId, const std::string& prefix, FlashBlockList& blocks);

    bool Prepare();
    bool Restore();
    bool Identify(const uint32_t* keepRunning);
    bool ConnectAndErase(const uint32_t* keepRunning);
    bool EraseAll();
    bool DownloadBlocks(const FlashBlockList& blocks, const std::string& name, const uint32_t* keepRunning);
    bool Go(const uint32_t* keepRunning);

    bool Connect(const uint32_t* keepRunning);
    bool Get();
    bool GetVersion();
    bool GetId();
    bool WriteMemory(uint32_t address, const uint8_t* data, uint32_t length);
    bool SendCommand(uint8_t code);
    bool WaitAck();
    bool RestoreTimeout();

    const SStBootloaderInfo& GetInfo() const { return m_info; }

private:
    bool ReadByte(uint8_t& value);
    bool WriteByte(uint8_t value);
    bool WriteData(const uint8_t* data, uint32_t count);
    bool WriteAddress(uint32_t address);
    bool WriteChunk(uint32_t address, const uint8_t* data, uint32_t count);
    bool SwitchPort();
    bool RestorePortMode();
    void Drain();
    bool RaiseTimeout();
    bool EraseByCode();
    static bool Stopped(const uint32_t* keepRunning) { return keepRunning != nullptr && *keepRunning != 1; }
    std::string WithName(int message, const std::string& name) const;

    std::unique_ptr<CFlashFile> m_flashFile;
    CFirmwareDownloadCommunication* m_communication = nullptr;  // not owned
    CFirmwareDownloadMethod* m_method = nullptr;                // not owned
    SStBootloaderInfo m_info;
    uint16_t m_savedPortMode = 0;
    bool m_portSwitched = false;
    bool m_timeoutSaved = false;
    uint32_t m_savedTimeoutMs = 0;
};

/// The image object of the EtherCAT module download is the boot-loader client.
using CEtherCatModuleImage = CStBootloader;

}  // namespace arvo
