// src/firmware/download/Arvo2TiBootLoaderSteps.cpp
// The part of CArvo2FirmwareDownloadSteps that talks to the processor's ROM boot loader: raw
// bytes at a low baud rate, each echoed, that load and start the flash algorithm.
#include "firmware/download/Arvo2DownloadObject.h"
#include "firmware/download/Arvo2FirmwareDownloadCommunication.h"
#include "firmware/download/Arvo2FirmwareDownloadSteps.h"
#include "firmware/download/DownloadClock.h"
#include "firmware/download/FirmwareDownloadMethod.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <thread>
#include <vector>

namespace arvo {

namespace {

constexpr const char* k_FlashAlgorithmSection = "B_FirmwareFlashCode";
constexpr uint8_t k_AutoBaud = 'A';
constexpr std::array<uint8_t, 2> k_Key = {0xAA, 0x08};
constexpr uint32_t k_ReservedBytes = 16;
constexpr std::array<uint8_t, 2> k_Terminator = {0x00, 0x00};
constexpr uint32_t k_DrainMs = 2000;
constexpr uint32_t k_DrainPauseMs = 10;
constexpr uint32_t k_PieceBytes = 60;

struct SRates {
    const char* interfaceName;
    uint32_t bootLoader;
    uint32_t transfer;
};

constexpr SRates k_Rates[] = {{"RS232", 19200, 115200}, {"USB", 38400, 1000000}};

const SRates* RatesOf(const std::string& interfaceName)
{
    for (const SRates& rates : k_Rates) {
        if (interfaceName == rates.interfaceName)
            return &rates;
    }
    return nullptr;
}

// A 32-bit word address as the boot loader takes it: the high half first, each half low byte first.
std::array<uint8_t, 4> AddressBytes(uint32_t address)
{
    return {static_cast<uint8_t>(address >> 16), static_cast<uint8_t>(address >> 24), static_cast<uint8_t>(address),
            static_cast<uint8_t>(address >> 8)};
}

}  // namespace

bool CArvo2FirmwareDownloadSteps::SetBaudrateFor(bool transfer)
{
    if (m_communication == nullptr)
        return false;
    if (transfer ? m_transferRateSet : m_bootLoaderRateSet)
        return true;
    // The first switch keeps the rate in use, so the restore returns to it.
    const bool otherSet = transfer ? m_bootLoaderRateSet : m_transferRateSet;
    if (!otherSet && !m_communication->GetBaudrate(m_savedBaudrate))
        return false;
    std::string name;
    if (!m_communication->GetInterfaceName(name))
        return false;
    const SRates* rates = RatesOf(name);
    if (rates == nullptr || !m_communication->SetBaudrate(transfer ? rates->transfer : rates->bootLoader))
        return false;
    (transfer ? m_transferRateSet : m_bootLoaderRateSet) = true;
    return true;
}

bool CArvo2FirmwareDownloadSteps::SetBootLoaderBaudrate()
{
    return SetBaudrateFor(false);
}

bool CArvo2FirmwareDownloadSteps::SetTransferBaudrate()
{
    return SetBaudrateFor(true);
}

bool CArvo2FirmwareDownloadSteps::RestoreBaudrate()
{
    if (m_communication == nullptr)
        return false;
    if (!m_bootLoaderRateSet && !m_transferRateSet)
        return true;
    if (!m_communication->SetBaudrate(m_savedBaudrate))
        return false;
    m_savedBaudrate = 0;
    m_bootLoaderRateSet = false;
    m_transferRateSet = false;
    return true;
}

bool CArvo2FirmwareDownloadSteps::Echo(const uint8_t* bytes, uint32_t count, bool compare)
{
    std::vector<uint8_t> echo(count);
    if (!m_communication->WriteData(bytes, count, nullptr) || !m_communication->ReadData(echo.data(), count, nullptr))
        return false;
    return !compare || std::memcmp(echo.data(), bytes, count) == 0;
}

bool CArvo2FirmwareDownloadSteps::ConnectBootLoader()
{
    std::string name;
    if (m_communication == nullptr || !m_communication->GetInterfaceName(name) || RatesOf(name) == nullptr ||
        !SetBootLoaderBaudrate())
        return false;
    // Bytes still on the line would spoil the baud detection: drain them, for a bounded time.
    const uint32_t start = m_clock->GetTickCount();
    uint8_t pending = 0;
    while (m_communication->ReadByte(pending, nullptr) && m_clock->GetTickCount() - start < k_DrainMs)
        m_clock->Sleep(k_DrainPauseMs);

    bool connected = Echo(&k_AutoBaud, 1, true) && Echo(k_Key.data(), k_Key.size(), true);
    const uint8_t zero = 0;
    for (uint32_t i = 0; connected && i < k_ReservedBytes; ++i)
        connected = Echo(&zero, 1, true);
    std::this_thread::yield();
    static_cast<void>(RestoreBaudrate());  // its result does not decide the connection
    return connected;
}

bool CArvo2FirmwareDownloadSteps::BuildFlashAlgorithm(CoffSectionRefs& list, uint32_t& entryPoint)
{
    CCoffFileFlashSection* section = nullptr;
    uint32_t start = 0;
    if (!FindSection(k_FlashAlgorithmSection, section) ||
        !FindSymbol(std::string("_") + k_FlashAlgorithmSection + "_Start", start))
        return false;
    list.push_back(section);
    entryPoint = start;
    return true;
}

bool CArvo2FirmwareDownloadSteps::SendEntryPoint(uint32_t entryPoint, const int32_t* running)
{
    if (m_communication == nullptr || m_method == nullptr)
        return false;
    m_method->AddStepText("Connecting to TI Bootloader");
    if (!IsRunning(running))
        return false;
    const std::array<uint8_t, 4> bytes = AddressBytes(entryPoint);
    const bool sent = Echo(bytes.data(), bytes.size(), true);
    m_method->AddStepResult("Connected to TI Bootloader", "Failed Connecting to TI Bootloader", sent);
    return sent;
}

bool CArvo2FirmwareDownloadSteps::DownloadFlashAlgorithm(const CoffSectionRefs& list, const int32_t* running)
{
    if (m_method == nullptr || !IsRunning(running))
        return false;
    m_method->AddStepText("Downloading Flash Algorithm");
    bool sent = true;
    for (const CCoffFileFlashSection* section : list) {
        if (m_communication == nullptr || !IsRunning(running)) {
            sent = false;
            break;
        }
        const uint8_t* data = nullptr;
        uint32_t length = 0;
        // The size field counts 16-bit words in 16 bits: a section that does not read, has an odd
        // length or is longer cannot be described to the boot loader.
        if (!section->GetData(data, length) || length % 2 != 0 || length / 2 > 0xFFFF) {
            sent = false;
            break;
        }
        const uint16_t words = static_cast<uint16_t>(length / 2);
        const std::array<uint8_t, 2> size = {static_cast<uint8_t>(words), static_cast<uint8_t>(words >> 8)};
        const std::array<uint8_t, 4> address = AddressBytes(section->GetPhysicalAddress());
        // Every byte comes back: a wrong echo means the algorithm in the processor is not ours.
        sent = Echo(size.data(), size.size(), true) && Echo(address.data(), address.size(), true);
        uint32_t done = 0;
        while (sent && done < length) {
            const uint32_t piece = std::min(k_PieceBytes, length - done);
            sent = m_communication->WriteData(data + done, piece, nullptr);
            std::this_thread::yield();
            std::vector<uint8_t> echo(piece);
            sent = sent && m_communication->ReadData(echo.data(), piece, nullptr) &&
                   std::memcmp(echo.data(), data + done, piece) == 0;
            if (sent) {
                done += piece;
                m_method->ReportProgress(done);
            }
        }
        m_method->AddProgressDone(done);
        if (!sent)
            break;
    }
    if (sent) {
        sent = m_communication->WriteData(k_Terminator.data(), k_Terminator.size(), nullptr);
        std::array<uint8_t, 2> echo{};
        if (sent)
            static_cast<void>(m_communication->ReadData(echo.data(), echo.size(), nullptr));
    }
    std::this_thread::yield();
    m_method->AddStepResult("Flash Algorithm Downloaded", "Failed Downloading Flash Algorithm", sent);
    return sent;
}

bool CArvo2FirmwareDownloadSteps::DetermineDownloadModeFromPackage(const std::string& packagePath)
{
    uint16_t software = 0;
    uint16_t hardware = 0;
    if (!ReadPackageVersion(packagePath, software, hardware))
        return false;
    SetModeFromVersion(software);
    return true;
}

}  // namespace arvo
