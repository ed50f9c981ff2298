// src/firmware/download/StBootloader.cpp
#include "firmware/download/StBootloader.h"

#include "firmware/download/DownloadMessages.h"
#include "firmware/download/FirmwareDownloadCommunication.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "firmware/flash/FlashFile.h"
#include "firmware/package/Arvo4FirmwareFile.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <thread>

namespace arvo {

namespace {

struct SChipRow {
    uint16_t productId;
    const char* name;
    uint32_t ramStart;
};

// clang-format off
constexpr SChipRow k_Chips[] = {
    {0x440, "STM32F030x8/F05xxx",              0x20001000},
    {0x442, "STM32F030xC/F09xxx",              0x20001800},
    {0x444, "STM32F03xx4/6",                   0x20001000},
    {0x445, "STM32F04xxx/F070x6",              0x20001800},
    {0x448, "STM32F070xB/F071xx/F72xx",        0x20001800},
    {0x412, "STM32F10xxx Low-density",         0x20000200},
    {0x410, "STM32F10xxx Medium-density",      0x20000200},
    {0x414, "STM32F10xxx High-density",        0x20000200},
    {0x420, "STM32F10xxx Medium-density VL",   0x20000200},
    {0x428, "STM32F10xxx High-density VL",     0x20000200},
    {0x418, "STM32F105xx/F107xx",              0x20000200},
    {0x430, "STM32F10xxx XL-density",          0x20000800},
    {0x411, "STM32F2xxxx",                     0x20002000},
    {0x432, "STM32F373/8",                     0x20001400},
    {0x422, "F302xB/303xB/358",                0x20001400},
    {0x439, "STM32F302x4(6/8)",                0x20001800},
    {0x438, "F303x4/334/328",                  0x20001800},
    {0x446, "STM32F302xD(E)/F303xD(E)/F398xx", 0x20001800},
    {0x413, "STM32F40xxx/41xxx",               0x20002000},
    {0x419, "STM32F42xxx/43xxx",               0x20002000},
    {0x423, "STM32F401xB(C)",                  0x20003000},
    {0x433, "STM32F401xD(E)",                  0x20003000},
    {0x452, "STM32F72xxx/73xxx",               0x20004000},
    {0x449, "STM32F74xxx/75xxx",               0x20004000},
    {0x451, "STM32F76xxx/77xxx",               0x20004000},
    {0x425, "STM32L031xx/041xx",               0x20001000},
    {0x417, "STM32L05xxx/06xxx",               0x20001000},
    {0x447, "STM32L07xxx/08xxx",               0x20002000},
    {0x416, "STM32L1xxx6(8/B)",                0x20000800},
    {0x429, "STM32L1xxx6(8/B)A",               0x20001000},
    {0x427, "STM32L1xxxC",                     0x20001000},
    {0x436, "STM32L1xxxD",                     0x20001000},
    {0x437, "STM32L1xxxE",                     0x20001000},
    {0x415, "STM32L476xx/486xx",               0x20003100},
    {0x435, "STM32L43xxx/44xxx",               0x20003100},
    {0x461, "STM32L496xx/4A6xx",               0x20003100},
    {0x641, "Medium_Density PL",               0x20000200},
    {0x9A8, "STM32W-128K",                     0x20000200},
    {0x9B0, "STM32W-256K",                     0x20000200},
};
// clang-format on

constexpr uint16_t k_MediumDensityId = 0x410;

// The memory map of the card's own chip; the other rows carry only what Go needs.
void FillMediumDensityMap(SStChipDescription& chip)
{
    chip.ramEnd = 0x20005000;
    chip.flashStart = 0x08000000;
    chip.flashEnd = 0x08020000;
    chip.pagesPerSector = 4;
    chip.pageSizes = {1024};
    chip.optionBytesStart = 0x1FFFF800;
    chip.optionBytesEnd = 0x1FFFF80F;
    chip.systemMemoryStart = 0x1FFFF000;
    chip.systemMemoryEnd = 0x1FFFF800;
}

void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutHalf(std::vector<uint8_t>& bytes, size_t offset, uint16_t value)
{
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

bool StartsWithIgnoringCase(const std::string& name, const std::string& prefix)
{
    if (name.size() < prefix.size())
        return false;
    return std::equal(prefix.begin(), prefix.end(), name.begin(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    });
}

}  // namespace

bool SumSectionLengths(const FlashBlockList& blocks, uint32_t& sum)
{
    sum = 0;
    for (const CFlashSection* block : blocks) {
        if (block != nullptr)
            sum += block->GetDataLength();
    }
    return true;
}

bool FindStChip(uint16_t productId, SStChipDescription& chip)
{
    for (const SChipRow& row : k_Chips) {
        if (row.productId != productId)
            continue;
        chip = SStChipDescription{};
        chip.productId = row.productId;
        chip.name = row.name;
        chip.ramStart = row.ramStart;
        if (row.productId == k_MediumDensityId)
            FillMediumDensityMap(chip);
        return true;
    }
    return false;
}

std::vector<uint8_t> BuildStRestartProgram(uint32_t ramStart)
{
    // Layout: 16 vectors, the reset code at 0x40, a plain return for every other handler at 0x56,
    // the two literals at 0x58. The code is position independent; only the vectors carry the
    // RAM start. It uses no stack, so the stack pointer only has to lie in RAM.
    constexpr size_t k_Vectors = 16;
    constexpr size_t k_Reset = 0x40;
    constexpr size_t k_Return = 0x56;
    constexpr size_t k_Literals = 0x58;
    constexpr size_t k_Length = 0x60;
    std::vector<uint8_t> program(k_Length, 0);
    PutWord(program, 0, ramStart + k_Length + 0x100);
    PutWord(program, 4, ramStart + k_Reset + 1);  // Thumb state
    for (size_t vector = 2; vector < k_Vectors; ++vector)
        PutWord(program, vector * 4, ramStart + k_Return + 1);
    // clang-format off
    const uint16_t code[] = {
        0x4805,          // ldr   r0, [pc, #20]   ; 0xE000ED0C, the reset control register
        0x6801,          // ldr   r1, [r0]
        0x2207,          // movs  r2, #7
        0x0212,          // lsls  r2, r2, #8      ; the priority grouping bits 8..10
        0x4011,          // ands  r1, r2
        0x4A04,          // ldr   r2, [pc, #16]   ; 0x05FA0004: key and system reset request
        0x4311,          // orrs  r1, r2
        0x6001,          // str   r1, [r0]
        0xF3BF, 0x8F4F,  // dsb   sy
        0xE7FE,          // b     .               ; wait for the reset
        0x4770,          // bx    lr              ; every other handler
    };
    // clang-format on
    for (size_t i = 0; i < std::size(code); ++i)
        PutHalf(program, k_Reset + 2 * i, code[i]);
    PutWord(program, k_Literals, 0xE000ED0C);
    PutWord(program, k_Literals + 4, 0x05FA0004);
    return program;
}

CStBootloader::CStBootloader() = default;

CStBootloader::~CStBootloader() = default;

bool CStBootloader::LoadImage(CFile* file, const uint8_t* key)
{
    if (file == nullptr)
        return false;
    m_flashFile = std::make_unique<CFlashFile>();
    if (key == nullptr)
        return m_flashFile->Load(file, false);
    m_flashFile->SetKey(key);
    m_flashFile->SelectCipher();
    const bool loaded = m_flashFile->Load(file, true);
    m_flashFile->SetKey(nullptr);
    m_flashFile->SelectCipher();
    return loaded;
}

void CStBootloader::FreeImage()
{
    m_flashFile.reset();
}

std::string CStBootloader::GetBlockName(const std::string& letter)
{
    struct SBlock {
        char letter;
        int message;
    };
    static constexpr SBlock k_Blocks[] = {
        {'W', kMsgStaticWrpBlock}, {'S', kMsgStaticBlock},  {'B', kMsgBootBlock},
        {'P', kMsgProgramBlock},   {'U', kMsgUtilityBlock},
    };
    if (letter.size() != 1)
        return {};
    for (const SBlock& block : k_Blocks) {
        if (block.letter == letter[0])
            return DownloadMessageText(block.message);
    }
    return {};
}

bool CStBootloader::LoadPackageFiles(const std::string& packagePath, bool showMessages)
{
    CArvo4FirmwareFile file;
    if (!file.OpenPackage(packagePath))
        return false;
    const std::string storage = file.FindStorageBySuffix(CArvo4FirmwareFile::k_Entry);
    const bool loaded = !storage.empty() && file.LoadFiles(storage, showMessages);
    file.ClosePackage();
    return loaded;
}

bool CStBootloader::SetSerialNumberSymbol(uint32_t subFileId, uint64_t serialNumber)
{
    CFlashFile* subFile = nullptr;
    if (!m_flashFile || !m_flashFile->FindQsdImage(subFileId, subFile))
        return false;
    uint8_t bytes[8];
    for (size_t i = 0; i < sizeof bytes; ++i)
        bytes[i] = static_cast<uint8_t>(serialNumber >> (8 * i));
    return subFile->WriteSectionBytes("S_Serial_Nr", bytes, sizeof bytes);
}

bool CStBootloader::MergeSubFile(uint32_t sourceId, uint32_t targetId, bool& changed)
{
    constexpr uint32_t k_OverlayMode = 3;
    changed = false;
    CFlashFile* source = nullptr;
    CFlashFile* target = nullptr;
    if (!m_flashFile || !m_flashFile->FindQsdImage(sourceId, source) || !m_flashFile->FindQsdImage(targetId, target))
        return false;
    return target->MergeFrom(source, k_OverlayMode, changed);
}

bool CStBootloader::CollectSections(uint32_t subFileId, const std::string& prefix, FlashBlockList& blocks)
{
    CFlashFile* subFile = nullptr;
    if (!m_flashFile || !m_flashFile->FindQsdImage(subFileId, subFile))
        return false;
    FlashBlockList found;
    for (const auto& section : subFile->GetSectionList().GetSections()) {
        if (StartsWithIgnoringCase(section->GetName(), prefix))
            found.push_back(section.get());
    }
    blocks.insert(blocks.end(), found.begin(), found.end());
    return true;
}

bool CStBootloader::ReadByte(uint8_t& value)
{
    return m_communication != nullptr && m_communication->ReadByte(value, nullptr);
}

bool CStBootloader::WriteByte(uint8_t value)
{
    return m_communication != nullptr && m_communication->WriteByte(value, nullptr);
}

bool CStBootloader::WriteData(const uint8_t* data, uint32_t count)
{
    return m_communication != nullptr && m_communication->WriteData(data, count, nullptr);
}

bool CStBootloader::WaitAck()
{
    uint8_t answer = 0;
    return ReadByte(answer) && answer == k_Ack;
}

bool CStBootloader::SendCommand(uint8_t code)
{
    return WriteByte(code) && WriteByte(static_cast<uint8_t>(code ^ 0xFF)) && WaitAck();
}

bool CStBootloader::SwitchPort()
{
    if (m_communication == nullptr || !m_communication->GetPortMode(m_savedPortMode) || !m_communication->IsRS232() ||
        !m_communication->SetPortMode(k_EvenParityMode))
        return false;
    m_portSwitched = true;
    return true;
}

bool CStBootloader::RestorePortMode()
{
    if (!m_communication->SetPortMode(m_savedPortMode))
        return false;
    m_savedPortMode = 0;
    m_portSwitched = false;
    return true;
}

bool CStBootloader::Prepare()
{
    return m_portSwitched || SwitchPort();
}

bool CStBootloader::Restore()
{
    if (m_communication == nullptr)
        return false;
    return !m_portSwitched || RestorePortMode();
}

void CStBootloader::Drain()
{
    const auto first = std::chrono::steady_clock::now();
    uint8_t ignored = 0;
    while (ReadByte(ignored)) {
        if (std::chrono::steady_clock::now() - first >= std::chrono::milliseconds(k_DrainLimitMs))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool CStBootloader::Connect(const uint32_t* keepRunning)
{
    if (m_communication == nullptr || !m_communication->IsRS232() || Stopped(keepRunning))
        return false;
    const bool switchedHere = !m_portSwitched;
    if (switchedHere && !SwitchPort())
        return false;
    m_info = SStBootloaderInfo{};
    Drain();
    const bool synchronised = WriteByte(k_Sync) && WaitAck();
    if (switchedHere && !RestorePortMode())
        return false;
    return synchronised;
}

bool CStBootloader::Get()
{
    uint8_t count = 0;
    uint8_t* const fields[] = {
        &m_info.versionFromGet,     &m_info.getCode,
        &m_info.getVersionCode,     &m_info.getIdCode,
        &m_info.readMemoryCode,     &m_info.goCode,
        &m_info.writeMemoryCode,    &m_info.eraseCode,
        &m_info.writeProtectCode,   &m_info.writeUnprotectCode,
        &m_info.readoutProtectCode, &m_info.readoutUnprotectCode,
    };
    if (!SendCommand(m_info.getCode) || !ReadByte(count))
        return false;
    bool read = true;
    for (uint8_t* field : fields) {
        if (!ReadByte(*field)) {
            read = false;
            break;
        }
    }
    // The count is the number of bytes that follow, less one; a newer boot loader lists more
    // commands than we know. A byte that does not come ends the step (no endless wait).
    const int extra = static_cast<int8_t>(count) + 1 - 12;
    uint8_t ignored = 0;
    for (int i = 0; i < extra && read; ++i)
        read = ReadByte(ignored);
    return read && WaitAck();
}

bool CStBootloader::GetVersion()
{
    return SendCommand(m_info.getVersionCode) && ReadByte(m_info.versionFromGetVersion) &&
           ReadByte(m_info.optionByte1) && ReadByte(m_info.optionByte2) && WaitAck();
}

bool CStBootloader::GetId()
{
    uint8_t count = 0;
    uint8_t high = 0;
    uint8_t low = 0;
    const bool answered =
        SendCommand(m_info.getIdCode) && ReadByte(count) && count == 1 && ReadByte(high) && ReadByte(low) && WaitAck();
    if (answered)
        m_info.productId = static_cast<uint16_t>(high << 8 | low);
    FindStChip(m_info.productId, m_info.chip);
    return answered;
}

std::string CStBootloader::WithName(int message, const std::string& name) const
{
    std::string text = DownloadMessageText(message);
    if (!name.empty())
        text += " - " + name;
    return text;
}

bool CStBootloader::Identify(const uint32_t* keepRunning)
{
    if (m_method != nullptr)
        m_method->AddStepText(DownloadMessageText(kMsgConnectingToBootloader));
    bool identified = false;
    if (!Stopped(keepRunning)) {
        m_info = SStBootloaderInfo{};
        identified = Connect(keepRunning) && Get() && GetVersion() && GetId();
    }
    if (m_method != nullptr)
        m_method->AddStepResult(DownloadMessageText(kMsgConnectedToBootloader),
                                DownloadMessageText(kMsgFailedConnectingToBootloader), identified);
    return identified;
}

bool CStBootloader::ConnectAndErase(const uint32_t* keepRunning)
{
    return Identify(keepRunning) && EraseAll();
}

bool CStBootloader::RaiseTimeout()
{
    if (m_timeoutSaved) {
        if (!m_communication->SetTimeout(m_savedTimeoutMs))
            return false;
        m_timeoutSaved = false;
    }
    if (!m_communication->GetTimeout(m_savedTimeoutMs))
        return false;
    m_timeoutSaved = true;
    return m_communication->SetTimeout(k_EraseTimeoutMs);
}

bool CStBootloader::EraseByCode()
{
    static constexpr uint8_t k_MassErase[] = {0xFF, 0xFF};
    switch (m_info.eraseCode) {
    case k_Erase:
        return SendCommand(k_Erase) && SendCommand(0xFF);
    case k_ExtendedErase:
        return SendCommand(k_ExtendedErase) && WriteData(k_MassErase, sizeof k_MassErase) && WriteByte(0x00) &&
               WaitAck();
    default:
        return false;
    }
}

bool CStBootloader::EraseAll()
{
    if (m_method == nullptr)
        return false;
    m_method->AddStepText(DownloadMessageText(kMsgErasingMemory));
    bool erased = false;
    if (m_communication != nullptr && RaiseTimeout())
        erased = EraseByCode();
    erased = RestoreTimeout() && erased;
    m_method->AddStepResult(DownloadMessageText(kMsgMemoryErased), DownloadMessageText(kMsgFailedErasingMemory),
                            erased);
    return erased;
}

bool CStBootloader::RestoreTimeout()
{
    if (m_communication == nullptr)
        return false;
    if (!m_timeoutSaved)
        return true;
    if (!m_communication->SetTimeout(m_savedTimeoutMs))
        return false;
    m_timeoutSaved = false;
    m_savedTimeoutMs = 0;
    return true;
}

bool CStBootloader::WriteAddress(uint32_t address)
{
    const uint8_t bytes[5] = {
        static_cast<uint8_t>(address >> 24),
        static_cast<uint8_t>(address >> 16),
        static_cast<uint8_t>(address >> 8),
        static_cast<uint8_t>(address),
        static_cast<uint8_t>((address >> 24) ^ (address >> 16) ^ (address >> 8) ^ address),
    };
    return WriteData(bytes, 4) && WriteByte(bytes[4]);
}

bool CStBootloader::WriteChunk(uint32_t address, const uint8_t* data, uint32_t count)
{
    // The boot loader takes whole words: the chunk is filled up to the next multiple of four.
    const uint32_t filling = (4 - count % 4) % 4;
    const uint8_t countByte = static_cast<uint8_t>(count + filling - 1);
    uint8_t checksum = countByte;
    for (uint32_t i = 0; i < count; ++i)
        checksum ^= data[i];
    static constexpr uint8_t k_Filling[3] = {0xFF, 0xFF, 0xFF};
    for (uint32_t i = 0; i < filling; ++i)
        checksum ^= 0xFF;
    return SendCommand(m_info.writeMemoryCode) && WriteAddress(address) && WaitAck() && WriteByte(countByte) &&
           WriteData(data, count) && (filling == 0 || WriteData(k_Filling, filling)) && WriteByte(checksum) &&
           WaitAck();
}

bool CStBootloader::WriteMemory(uint32_t address, const uint8_t* data, uint32_t length)
{
    if (m_communication == nullptr || m_method == nullptr)
        return false;
    bool written = true;
    for (uint32_t sent = 0; sent < length && written;) {
        const uint32_t count = std::min(length - sent, k_ChunkBytes);
        written = WriteChunk(address + sent, data + sent, count);
        if (!written)
            break;
        sent += count;
        m_method->ReportProgress(sent);
        std::this_thread::yield();
    }
    m_method->AddProgressDone(length);
    return written;
}

bool CStBootloader::DownloadBlocks(const FlashBlockList& blocks, const std::string& name, const uint32_t* keepRunning)
{
    if (m_method == nullptr)
        return false;
    m_method->AddStepText(WithName(kMsgDownloadingFirmware, name));
    if (Stopped(keepRunning))
        return false;
    const FlashBlockList copy = blocks;
    bool downloaded = true;
    for (const CFlashSection* block : copy) {
        downloaded = !Stopped(keepRunning) && block != nullptr && block->HasData() &&
                     WriteMemory(block->GetAddress(), block->GetData(), block->GetDataLength());
        if (!downloaded)
            break;
    }
    m_method->AddStepResult(WithName(kMsgFirmwareDownloaded, name), WithName(kMsgFailedDownloadingFirmware, name),
                            downloaded);
    return downloaded;
}

bool CStBootloader::Go(const uint32_t* keepRunning)
{
    if (m_method == nullptr)
        return false;
    m_method->AddStepText(DownloadMessageText(kMsgDisconnectingFromBootloader));
    if (Stopped(keepRunning))
        return false;
    // A chip the table lacks has no known RAM: nothing is written or started there.
    bool started = false;
    if (m_info.chip.productId != 0) {
        const uint32_t ramStart = m_info.chip.ramStart;
        const std::vector<uint8_t> program = BuildStRestartProgram(ramStart);
        started = WriteMemory(ramStart, program.data(), static_cast<uint32_t>(program.size())) &&
                  SendCommand(m_info.goCode) && WriteAddress(ramStart) && WaitAck();
    }
    m_method->AddStepResult(DownloadMessageText(kMsgDisconnectedFromBootloader),
                            DownloadMessageText(kMsgFailedDisconnectingFromBootloader), started);
    return started;
}

}  // namespace arvo
