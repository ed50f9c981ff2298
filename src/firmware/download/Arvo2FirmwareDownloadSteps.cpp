// src/firmware/download/Arvo2FirmwareDownloadSteps.cpp
#include "firmware/download/Arvo2FirmwareDownloadSteps.h"

#include "constants/CiaObjects.h"
#include "firmware/download/Arvo2DownloadObject.h"
#include "firmware/download/Arvo2FirmwareDownloadCommunication.h"
#include "firmware/download/Arvo2UsbInhibitTimeHandler.h"
#include "firmware/download/DownloadClock.h"
#include "firmware/download/DownloadMessages.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "firmware/package/Arvo2FirmwareFile.h"
#include "platform/UiHook.h"
#include "util/Crc16.h"
#include "util/StdStr.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

namespace arvo {

namespace dl = arvo2download;

namespace {

constexpr const char* k_BootCodeCrc = "B_BootCode_CRC";
constexpr const char* k_BootCodeVersion = "P_BootCode_Version";
constexpr const char* k_SerialNumberSection = "B_SerialNo";
constexpr uint32_t k_MaxSegment = 63;

struct SBlockTexts {
    const char* step;
    const char* success;
    const char* failure;
    const char* buildFailure;
};

// Boot, program and extended block, in that order.
constexpr SBlockTexts k_BlockTexts[] = {
    {"Downloading Boot Block", "Boot Block Downloaded", "Failed Downloading Boot Block", "Failed processing Boot Block"},
    {"Downloading Program Block", "Program Block Downloaded", "Failed Downloading Program Block",
     "Failed Processing Program Block"},
    {"Downloading Extended Block", "Extended Block Downloaded", "Failed Downloading Extended Block",
     "Failed Processing Extended Block"},
};

bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    return StringCompareNoCase(a.c_str(), b.c_str()) == 0;
}

uint64_t BlockCount(uint32_t bytes, uint32_t blockSize)
{
    // In 64 bits: bytes + blockSize - 1 wraps 32 bits for the single-block size.
    return blockSize == 0 ? 0 : (uint64_t{bytes} + blockSize - 1) / blockSize;
}

void PutLong(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

CArvo2FirmwareDownloadSteps::CArvo2FirmwareDownloadSteps() : m_clock(CDownloadClock::GetSystemClock()) {}

void CArvo2FirmwareDownloadSteps::SetClock(std::shared_ptr<CDownloadClock> clock)
{
    m_clock = clock ? std::move(clock) : CDownloadClock::GetSystemClock();
}

CArvo2FirmwareDownloadSteps::~CArvo2FirmwareDownloadSteps() = default;

bool CArvo2FirmwareDownloadSteps::SetCommunication(CArvo2FirmwareDownloadCommunication* communication)
{
    m_communication = communication;
    m_usbInhibitTime = std::make_unique<CArvo2UsbInhibitTimeHandler>();
    m_usbInhibitTime->SetCommunication(communication);
    return true;
}

bool CArvo2FirmwareDownloadSteps::SetMethod(CFirmwareDownloadMethod* method)
{
    m_method = method;
    return true;
}

bool CArvo2FirmwareDownloadSteps::LoadCodeImage(CFile* file)
{
    if (file == nullptr)
        return false;
    m_codeImage = std::make_unique<CCoffFile>();
    const bool loaded = m_codeImage->Load(file);
    if (m_method != nullptr)
        m_method->ResetProgress();
    return loaded;
}

bool CArvo2FirmwareDownloadSteps::LoadBootCodeImage(CFile* file)
{
    if (file == nullptr)
        return false;
    m_bootCodeImage = std::make_unique<CCoffFile>();
    const bool loaded = m_bootCodeImage->Load(file);
    if (m_method != nullptr)
        m_method->ResetProgress();
    return loaded;
}

void CArvo2FirmwareDownloadSteps::ReleaseImages()
{
    m_codeImage.reset();
    m_bootCodeImage.reset();
}

bool CArvo2FirmwareDownloadSteps::FindSection(const std::string& name, CCoffFileFlashSection*& section) const
{
    section = nullptr;
    if (m_bootCodeImage && m_bootCodeImage->FindSection(name, section))
        return true;
    return m_codeImage && m_codeImage->FindSection(name, section);
}

bool CArvo2FirmwareDownloadSteps::FindSymbol(const std::string& name, uint32_t& value) const
{
    if (m_bootCodeImage && m_bootCodeImage->GetSymbolValue(name, value))
        return true;
    return m_codeImage && m_codeImage->GetSymbolValue(name, value);
}

bool CArvo2FirmwareDownloadSteps::WriteSerialNumber(uint64_t serialNumber)
{
    std::array<uint8_t, 8> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(serialNumber >> (8 * i));
    CCoffFileFlashSection* section = nullptr;
    return FindSection(k_SerialNumberSection, section) && section->OverwriteData(bytes.data(), bytes.size());
}

// ---- building the blocks ----

bool CArvo2FirmwareDownloadSteps::BuildBootBlock(CoffSectionRefs& list)
{
    return BuildBlock(EBlock::Boot, list);
}

bool CArvo2FirmwareDownloadSteps::BuildProgramBlock(CoffSectionRefs& list)
{
    return BuildBlock(EBlock::Program, list);
}

bool CArvo2FirmwareDownloadSteps::BuildExtendedBlock(CoffSectionRefs& list)
{
    return BuildBlock(EBlock::Extended, list);
}

bool CArvo2FirmwareDownloadSteps::BuildBlock(EBlock block, CoffSectionRefs& list)
{
    CoffSectionRefs sections;
    const CCoffFile* image = block == EBlock::Boot && m_bootCodeImage ? m_bootCodeImage.get() : m_codeImage.get();
    if (image != nullptr) {
        switch (block) {
        case EBlock::Boot:
            image->GetSectionsOfGroup("B", false, sections);
            break;
        case EBlock::Program:
            image->GetSectionsOfGroup("P", true, sections);
            break;
        case EBlock::Extended:
            image->GetSectionsOfGroup("E", false, sections);
            break;
        }
    }
    bool built = image != nullptr;
    if (built && block == EBlock::Program)
        built = CopyBootCodeVersion(sections);
    built = built && FillChecksums(sections);
    if (!built) {
        if (m_method != nullptr)
            m_method->AddStepResult(k_BlockTexts[static_cast<int>(block)].buildFailure, false);
        return false;
    }
    CCoffFileFlashSection::AppendAll(sections, list);
    return true;
}

bool CArvo2FirmwareDownloadSteps::CopyBootCodeVersion(const CoffSectionRefs& list)
{
    CCoffFileFlashSection* crc = nullptr;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    if (!FindSection(k_BootCodeCrc, crc) || !crc->GetData(data, length) || length < 2)
        return false;
    const std::array<uint8_t, 2> version = {data[0], data[1]};
    bool found = false;
    for (CCoffFileFlashSection* section : list) {
        if (EqualIgnoringCase(section->GetName(), k_BootCodeVersion)) {
            found = true;
            if (!section->OverwriteData(version.data(), version.size()))
                return false;
        }
    }
    return found;
}

bool CArvo2FirmwareDownloadSteps::FillChecksums(const CoffSectionRefs& list)
{
    for (CCoffFileFlashSection* section : list) {
        if (!EqualIgnoringCase(section->GetSuffix(), "CRC"))
            continue;
        uint32_t start = 0;
        uint32_t end = 0;
        uint16_t checksum = 0;
        const std::string base = "_" + section->GetBaseName() + "_";
        if (!FindSymbol(base + "Start", start) || !FindSymbol(base + "End", end) ||
            !RangeChecksum(list, start, end, checksum))
            return false;
        const std::array<uint8_t, 2> bytes = {static_cast<uint8_t>(checksum), static_cast<uint8_t>(checksum >> 8)};
        if (!section->OverwriteData(bytes.data(), bytes.size()))
            return false;
    }
    return true;
}

bool CArvo2FirmwareDownloadSteps::RangeChecksum(const CoffSectionRefs& list, uint32_t start, uint32_t end,
                                               uint16_t& checksum)
{
    static constexpr uint8_t k_Gap[2] = {0xFF, 0xFF};
    checksum = 0;
    if (start >= end)
        return true;
    uint32_t position = start;
    for (const CCoffFileFlashSection* section : list) {
        const uint32_t address = section->GetVirtualAddress();
        if (address > position) {
            const uint32_t gapEnd = std::min(address, end);
            for (; position < gapEnd; ++position)
                checksum = UpdateCrc16OverWords(checksum, k_Gap, 1);
        }
        if (position >= end)
            break;
        if (address != position)
            continue;  // starts below the position: already covered
        const uint8_t* data = nullptr;
        uint32_t length = 0;
        if (!section->GetData(data, length))
            return false;
        // Never past the section's data: an odd last byte is not a word.
        const uint32_t words = std::min(length / 2, end - address);
        checksum = UpdateCrc16OverWords(checksum, data, words);
        position += words;
    }
    return true;
}

// ---- whether the boot block goes ----

bool CArvo2FirmwareDownloadSteps::IsBootCodeCurrent(bool recovery)
{
    uint16_t device = 0;
    CCoffFileFlashSection* crc = nullptr;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
    if (!ReadBootCodeChecksum(recovery, device) || device == 0 || !FindSection(k_BootCodeCrc, crc) ||
        !crc->GetData(data, length) || length < 2)
        return false;
    const uint16_t package = static_cast<uint16_t>(data[0] | (data[1] << 8));
    return package != 0 && package == device;
}

bool CArvo2FirmwareDownloadSteps::SerialNumberDiffers(uint64_t serialNumber, bool recovery)
{
    uint64_t device = 0;
    return ReadSerialNumber(recovery, device) && device != serialNumber;
}

// ---- the transfer ----

bool CArvo2FirmwareDownloadSteps::InitializeDownload(bool withBootBlock, bool flag2, bool flag3, const int32_t* running)
{
    if (m_communication == nullptr || m_method == nullptr)
        return false;
    m_method->AddStepText("Initializing Download");
    if (!IsRunning(running))
        return false;
    std::array<uint8_t, 4> command = {dl::k_StartSignature[0], dl::k_StartSignature[1], dl::k_StartSignature[2],
                                      dl::k_CommandBase};
    command[3] |= (withBootBlock ? dl::k_FlagBootBlock : 0) | (flag2 ? dl::k_FlagSecond : 0) |
                  (flag3 ? dl::k_FlagThird : 0);
    if (!m_initializationTimeoutSaved) {
        if (!m_communication->GetTimeout(m_savedInitializationTimeout) ||
            !m_communication->SetTimeout(k_InitializationTimeoutMs))
            return false;
        m_initializationTimeoutSaved = true;
    }
    const bool written = m_communication->WriteObject(dl::k_Object, dl::k_SubCommand, command.data(), 4);
    m_method->AddStepResult("Download Initialized", "Failed Initializing Download", written);
    if (m_initializationTimeoutSaved && m_communication->SetTimeout(m_savedInitializationTimeout)) {
        m_savedInitializationTimeout = 0;
        m_initializationTimeoutSaved = false;
    }
    return written;
}

bool CArvo2FirmwareDownloadSteps::InitializeSubSections(const CoffSectionRefs& bootList, bool withBootBlock,
                                                        const CoffSectionRefs& programList,
                                                        const CoffSectionRefs& extendedList, uint16_t& counter,
                                                        const int32_t* running)
{
    if (m_communication == nullptr || m_method == nullptr)
        return false;
    m_method->AddStepText("Initializing Number of Sections");
    if (!IsRunning(running))
        return false;
    uint32_t total = 0;
    const auto add = [&](const CoffSectionRefs& list) {
        const uint64_t blocks = CCoffFileFlashSection::SumBlockCounts(list, m_blockSize);
        if (total + blocks <= 0xFFFF)
            total += static_cast<uint32_t>(blocks);
    };
    if (withBootBlock)
        add(bootList);
    add(programList);
    add(extendedList);
    const uint16_t value = static_cast<uint16_t>(total);
    const bool written = m_communication->WriteObject(dl::k_Object, dl::k_SubSectionCounter, &value, 2);
    if (written) {
        counter = value;
        char text[96];
        std::snprintf(text, sizeof text, "Initialized Number of SubSections (%i SubSections)", static_cast<int>(total));
        m_method->AddStepResult(text, true);
    } else {
        m_method->AddStepResult("Failed Initializing Number of SubSections", false);
    }
    return written;
}

bool CArvo2FirmwareDownloadSteps::DownloadBootBlock(const CoffSectionRefs& list, uint16_t& counter,
                                                    const int32_t* running)
{
    return DownloadBlock(EBlock::Boot, list, counter, running);
}

bool CArvo2FirmwareDownloadSteps::DownloadProgramBlock(const CoffSectionRefs& list, uint16_t& counter,
                                                       const int32_t* running)
{
    return DownloadBlock(EBlock::Program, list, counter, running);
}

bool CArvo2FirmwareDownloadSteps::DownloadExtendedBlock(const CoffSectionRefs& list, uint16_t& counter,
                                                        const int32_t* running)
{
    return DownloadBlock(EBlock::Extended, list, counter, running);
}

bool CArvo2FirmwareDownloadSteps::DownloadBlock(EBlock block, const CoffSectionRefs& list, uint16_t& counter,
                                                const int32_t* running)
{
    if (m_communication == nullptr || m_method == nullptr)
        return false;
    const SBlockTexts& texts = k_BlockTexts[static_cast<int>(block)];
    m_method->AddStepText(texts.step);
    bool downloaded = true;
    for (const CCoffFileFlashSection* section : list) {
        if (!DownloadSection(*section, counter, running)) {
            downloaded = false;
            break;
        }
    }
    m_method->AddStepResult(texts.success, texts.failure, downloaded);
    return downloaded;
}

bool CArvo2FirmwareDownloadSteps::DownloadSection(const CCoffFileFlashSection& section, uint16_t& counter,
                                                  const int32_t* running)
{
    if (!IsRunning(running))
        return false;
    const uint32_t length = section.GetDataLength();
    const uint64_t blocks = BlockCount(length, m_blockSize);
    for (uint64_t block = 0; block < blocks; ++block) {
        const uint8_t* data = nullptr;
        uint32_t available = 0;
        if (!IsRunning(running) || !section.GetData(data, available))
            return false;
        const uint64_t offset = block * m_blockSize;
        const uint32_t count = static_cast<uint32_t>(std::min<uint64_t>(m_blockSize, available - offset));
        if (uint64_t{count} + dl::k_RecordHeaderBytes > 0xFFFFFFFFu)
            return false;  // the record's length would not fit its field
        std::vector<uint8_t> record;
        record.reserve(count + dl::k_RecordHeaderBytes);
        PutLong(record, section.GetVirtualAddress() + static_cast<uint32_t>(offset / 2));
        record.insert(record.end(), data + offset, data + offset + count);
        const uint32_t recordLength = static_cast<uint32_t>(record.size());

        bool taken = false;
        const uint32_t attempts = m_blockProtocol ? k_Attempts : 1;
        for (uint32_t attempt = 0; attempt < attempts; ++attempt) {
            const bool sent = SendBlockAttempt(record.data(), recordLength, running);
            m_method->AddProgressDone(recordLength);
            if (!m_blockProtocol || BlockTaken(counter)) {
                taken = sent;
                break;
            }
        }
        if (!taken)
            return false;
        --counter;
    }
    return true;
}

bool CArvo2FirmwareDownloadSteps::SendBlockAttempt(const uint8_t* record, uint32_t length, const int32_t* running)
{
    if (!m_communication->InitiateSegmentedWrite(dl::k_Object, dl::k_SubBlockRecord, length))
        return false;
    uint32_t sent = 0;
    uint32_t toggle = 0;
    uint32_t next = std::min(length, k_MaxSegment);
    while (sent < length) {
        if (!IsRunning(running))
            return false;
        const uint32_t more = sent + next < length ? 1 : 0;
        uint32_t confirmed = 0;
        if (!m_communication->SegmentWrite(toggle, more, record + sent, next, &confirmed))
            return false;
        // Nothing confirmed would repeat the segment for ever, more than offered would run past
        // the record: both end the attempt.
        if (confirmed == 0 || confirmed > next)
            return false;
        sent += confirmed;
        toggle ^= 1;
        m_method->ReportProgress(sent);
        next = std::min(length - sent, confirmed);
    }
    return true;
}

bool CArvo2FirmwareDownloadSteps::BlockTaken(uint16_t counter)
{
    if (counter == 1)
        return true;  // the last sub-section: the write's answer is all there is
    uint16_t remaining = 0;
    if (!m_communication->ReadObject(dl::k_Object, dl::k_SubSectionCounter, &remaining, 2))
        return true;
    return remaining == static_cast<uint16_t>(counter - 1);
}

// ---- timeouts and USB inhibit time ----

bool CArvo2FirmwareDownloadSteps::SetTransferTimeout()
{
    if (m_communication == nullptr)
        return false;
    if (m_transferTimeoutSaved)
        return true;
    if (!m_communication->GetTimeout(m_savedTransferTimeout) || !m_communication->SetTimeout(k_TransferTimeoutMs))
        return false;
    m_transferTimeoutSaved = true;
    return true;
}

bool CArvo2FirmwareDownloadSteps::RestoreTransferTimeout()
{
    if (!m_transferTimeoutSaved)
        return true;
    if (m_communication == nullptr || !m_communication->SetTimeout(m_savedTransferTimeout))
        return false;
    m_savedTransferTimeout = 0;
    m_transferTimeoutSaved = false;
    return true;
}

void CArvo2FirmwareDownloadSteps::ApplyUsbInhibitTime()
{
    if (m_usbInhibitTime)
        m_usbInhibitTime->Apply();
}

void CArvo2FirmwareDownloadSteps::ResetUsbInhibitTime()
{
    if (m_usbInhibitTime)
        m_usbInhibitTime->Reset();
}

// ---- identity ----

bool CArvo2FirmwareDownloadSteps::ReadWord(uint16_t index, uint8_t subIndex, uint16_t& value)
{
    value = 0;
    return m_communication != nullptr && m_communication->ReadObject(index, subIndex, &value, 2);
}

bool CArvo2FirmwareDownloadSteps::ReadIdentityWord(uint16_t index, uint8_t subIndex, bool highHalf, uint16_t& value)
{
    uint32_t identity = 0;
    if (m_communication == nullptr || !m_communication->ReadObject(index, subIndex, &identity, 4))
        return false;
    value = static_cast<uint16_t>(highHalf ? identity >> 16 : identity);
    return true;
}

bool CArvo2FirmwareDownloadSteps::ReadBootCodeChecksum(bool recovery, uint16_t& checksum)
{
    return recovery ? ReadWord(dl::k_Object, dl::k_SubBootCodeChecksum, checksum)
                    : ReadWord(dl::k_VersionObject, 5, checksum);
}

bool CArvo2FirmwareDownloadSteps::ReadDeviceVersion(bool recovery, uint16_t& softwareVersion,
                                                    uint16_t& hardwareVersion, uint16_t& applicationNumber,
                                                    uint16_t& applicationVersion)
{
    if (recovery) {
        return ReadIdentityWord(k_Cia301_Identity, k_Cia301_IdentityRevisionNumber, true, softwareVersion) &&
               ReadIdentityWord(k_Cia301_Identity, k_Cia301_IdentityProductCode, true, hardwareVersion) &&
               ReadIdentityWord(k_Cia301_Identity, k_Cia301_IdentityProductCode, false, applicationNumber) &&
               ReadIdentityWord(k_Cia301_Identity, k_Cia301_IdentityRevisionNumber, false, applicationVersion);
    }
    return ReadWord(dl::k_VersionObject, 1, softwareVersion) && ReadWord(dl::k_VersionObject, 2, hardwareVersion) &&
           ReadWord(dl::k_VersionObject, 3, applicationNumber) && ReadWord(dl::k_VersionObject, 4, applicationVersion);
}

bool CArvo2FirmwareDownloadSteps::ReadSerialNumber(bool recovery, uint64_t& serialNumber)
{
    if (m_communication == nullptr)
        return false;
    if (recovery) {
        uint32_t high = 0;
        uint32_t low = 0;
        if (!m_communication->ReadObject(dl::k_Object, dl::k_SubSerialNumberHigh, &high, 4) ||
            !m_communication->ReadObject(dl::k_Object, dl::k_SubSerialNumberLow, &low, 4))
            return false;
        serialNumber = (uint64_t{high} << 32) | low;
        return true;
    }
    std::array<uint8_t, 8> bytes{};
    if (!m_communication->ReadObject(dl::k_SerialNumberObject, 0, bytes.data(), 8))
        return false;
    serialNumber = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        serialNumber |= uint64_t{bytes[i]} << (8 * i);
    return true;
}

void CArvo2FirmwareDownloadSteps::SetModeFromVersion(uint16_t softwareVersion)
{
    m_blockProtocol = softwareVersion > k_LastOldFirmware;
    m_blockSize = m_blockProtocol ? k_BlockSize : k_SingleBlock;
}

bool CArvo2FirmwareDownloadSteps::DetermineDownloadMode(bool recovery)
{
    uint16_t software = 0;
    const bool read = recovery ? ReadIdentityWord(k_Cia301_Identity, k_Cia301_IdentityRevisionNumber, true, software)
                               : ReadWord(dl::k_VersionObject, 1, software);
    if (read)
        SetModeFromVersion(software);
    return read;
}

bool CArvo2FirmwareDownloadSteps::ReadPackageVersion(const std::string& packagePath, uint16_t& softwareVersion,
                                                     uint16_t& hardwareVersion)
{
    CArvo2FirmwareFile package;
    if (!package.OpenPackage(packagePath))
        return false;
    CFirmwareInfo info;
    const bool read = package.ReadSummary(package.FindStorageBySuffix(CArvo2FirmwareFile::k_Storage), &info);
    package.ClosePackage();
    softwareVersion = info.GetSoftwareVersion();
    hardwareVersion = info.GetHardwareVersion();
    return read;
}

bool CArvo2FirmwareDownloadSteps::CheckHardwareVersion(const std::string& packagePath, bool recovery, bool showMessage)
{
    uint16_t device = 0;
    const bool deviceRead = recovery ? ReadIdentityWord(k_Cia301_Identity, k_Cia301_IdentityProductCode, true, device)
                                     : ReadWord(dl::k_VersionObject, 2, device);
    uint16_t software = 0;
    uint16_t package = 0;
    if (!deviceRead || !ReadPackageVersion(packagePath, software, package))
        return false;
    if (device == package)
        return true;
    if (showMessage) {
        char required[96];
        std::snprintf(required, sizeof required, DownloadMessageText(kMsgHardwareVersionRequired).c_str(), device);
        ShowMessageDialog(static_cast<int>(MessageDialogKind::InformationOk),
                          DownloadMessageText(kMsgHardwareVersionsIncompatible), {}, required);
    }
    return false;
}

bool CArvo2FirmwareDownloadSteps::CheckRecoveryState()
{
    uint16_t remaining = 0;
    const uint32_t none = 0;
    return m_communication != nullptr &&
           m_communication->ReadObject(dl::k_Object, dl::k_SubSectionCounter, &remaining, 2) &&
           m_communication->WriteObject(dl::k_Object, dl::k_SubCommand, &none, 4);
}

bool CArvo2FirmwareDownloadSteps::CheckDeviceState()
{
    return m_communication != nullptr && m_communication->ReadStatusword();
}

bool CArvo2FirmwareDownloadSteps::LoadFirmwareFiles(const std::string& packagePath, bool option)
{
    CArvo2FirmwareFile package;
    if (!package.OpenPackage(packagePath))
        return false;
    const bool loaded = package.LoadFiles(package.FindStorageBySuffix(CArvo2FirmwareFile::k_Storage), option);
    package.ClosePackage();
    return loaded;
}

}  // namespace arvo
