// tests/firmware/Arvo2FirmwareFixture.h
#pragma once

// ARVO2 firmware for the tests: code images in the common object file format built in memory
// (the layout of fixtures/make_coff_fixtures.py), packages made of them by the compound-file
// tool, and a simulated ARVO2 opened through every real layer on a pseudo-terminal.

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/Arvo2FirmwareDownloadCommunication.h"
#include "firmware/download/DownloadClock.h"
#include "sim/SimulatedDevice.h"
#include "support/FirmwarePackage.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace arvo::test {

// A clock whose pauses pass at once.
class CInstantClock : public CDownloadClock {
public:
    uint32_t GetTickCount() override { return m_now.load(); }
    void Sleep(uint32_t milliseconds) override { m_now += milliseconds; }

private:
    std::atomic<uint32_t> m_now{0};
};

// The word addresses of the flash blocks the simulated ARVO2 took, in order.
inline std::vector<uint32_t> BlockAddresses(const arvosim::CArvo2FirmwareDownload& firmware)
{
    std::vector<uint32_t> addresses;
    for (const auto& block : firmware.Blocks())
        addresses.push_back(block.wordAddress);
    return addresses;
}

struct SCoffSection {
    std::string name;
    uint32_t address;  // run address in words
    std::vector<uint8_t> data;
    uint32_t loadAddress = 0xFFFFFFFF;  // the run address unless given
};

struct SCoffSymbol {
    std::string name;
    uint32_t value;
};

// A code file: file header without optional header, section headers, raw data, symbols, strings.
inline std::string BuildCoffImage(const std::vector<SCoffSection>& sections, const std::vector<SCoffSymbol>& symbols)
{
    std::string strings;
    const auto nameField = [&](const std::string& name) {
        std::string field(8, '\0');
        if (name.size() <= 8) {
            std::memcpy(field.data(), name.data(), name.size());
        } else {
            const uint32_t offset = static_cast<uint32_t>(4 + strings.size());
            strings += name + '\0';
            for (int i = 0; i < 4; ++i)
                field[4 + i] = static_cast<char>(offset >> (8 * i));
        }
        return field;
    };
    const auto u16 = [](std::string& out, uint32_t v) {
        out += static_cast<char>(v);
        out += static_cast<char>(v >> 8);
    };
    const auto u32 = [&](std::string& out, uint32_t v) {
        u16(out, v & 0xFFFF);
        u16(out, v >> 16);
    };
    const uint32_t headersEnd = static_cast<uint32_t>(22 + 48 * sections.size());
    std::string headers;
    std::string raw;
    for (const SCoffSection& section : sections) {
        headers += nameField(section.name);
        u32(headers, section.loadAddress == 0xFFFFFFFF ? section.address : section.loadAddress);
        u32(headers, section.address);
        u32(headers, static_cast<uint32_t>(section.data.size() / 2));
        u32(headers, section.data.empty() ? 0 : headersEnd + static_cast<uint32_t>(raw.size()));
        for (int i = 0; i < 4; ++i)
            u32(headers, 0);
        u32(headers, 0x40);  // initialised data
        u16(headers, 0);
        u16(headers, 1);
        raw.append(section.data.begin(), section.data.end());
    }
    std::string records;
    for (const SCoffSymbol& symbol : symbols) {
        records += nameField(symbol.name);
        u32(records, symbol.value);
        u16(records, 1);
        u16(records, 0);
        records += '\x02';
        records += '\0';
    }
    std::string file;
    u16(file, 0x00C2);
    u16(file, static_cast<uint32_t>(sections.size()));
    u32(file, 0x5EED);
    u32(file, headersEnd + static_cast<uint32_t>(raw.size()));
    u32(file, static_cast<uint32_t>(symbols.size()));
    u16(file, 0);
    u16(file, 0x0103);
    u16(file, 0x0099);
    std::string table;
    u32(table, static_cast<uint32_t>(4 + strings.size()));
    return file + headers + raw + records + table + strings;
}

inline std::vector<uint8_t> Pattern(size_t length, uint8_t seed = 1)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

// The firmware of one package: the code image and, when it has sections, the boot code image.
struct SArvo2Firmware {
    std::vector<SCoffSection> code;
    std::vector<SCoffSymbol> codeSymbols;
    std::vector<SCoffSection> bootCode;
    std::vector<SCoffSymbol> bootCodeSymbols;
};

// Boot code with its checksum over 0x8000..0x8020, the serial number and a flash algorithm
// loaded at 0x3F8000; code with the boot code version, a checksum over the program code, one
// section without kind letter and an extended block.
inline SArvo2Firmware DefaultFirmware(size_t programBytes = 200)
{
    SArvo2Firmware firmware;
    firmware.bootCode = {
        {"B_BootCode", 0x8000, Pattern(64, 3)},
        {"B_SerialNo", 0x8100, std::vector<uint8_t>(8, 0)},
        {"B_BootCode_CRC", 0x8104, {0, 0}},
        {"B_FirmwareFlashCode", 0x9000, Pattern(130, 9), 0x3F8000},
    };
    firmware.bootCodeSymbols = {{"_B_BootCode_Start", 0x8000}, {"_B_BootCode_End", 0x8020},
                                {"_B_FirmwareFlashCode_Start", 0x3F8010}};
    const uint32_t programEnd = 0x10000 + static_cast<uint32_t>(programBytes / 2);
    firmware.code = {
        {"P_BootCode_Version", 0xF000, {0, 0}},
        {"P_Code_CRC", 0xF001, {0, 0}},
        {"P_Code", 0x10000, Pattern(programBytes, 5)},
        {"Tables", 0x30000, Pattern(16, 11)},
        {"E_Data", 0x40000, Pattern(20, 13)},
    };
    firmware.codeSymbols = {{"_P_Code_Start", 0x10000}, {"_P_Code_End", programEnd}};
    return firmware;
}

inline std::string Arvo2Summary(const std::string& software = "0x2126", const std::string& hardware = "0x6220",
                                const std::vector<std::string>& docFiles = {"DocFile0=ReadMe.txt"})
{
    return ValidSummary(software, hardware,
                        {{"BinaryFiles", {"BinaryFile0=Arvo2Code.out", "BinaryFile1=Arvo2BootCode.out"}},
                         {"ParameterFiles", {"ParameterFile0=ObjectDictionary.eds"}},
                         {"DocFiles", docFiles}});
}

inline std::string MakeArvo2Package(const CTempPackageFolder& folder, const std::string& name,
                                    const SArvo2Firmware& firmware, const std::string& summary = Arvo2Summary())
{
    std::vector<PackageTreeFile> files = {
        {"Arvo2Firmware1/Summary.txt", summary},
        {"Arvo2Firmware1/BinaryFiles/Arvo2Code.out", BuildCoffImage(firmware.code, firmware.codeSymbols)},
        {"Arvo2Firmware1/Parameter/ObjectDictionary.eds", "[FileInfo]\r\nFileName=ObjectDictionary.eds\r\n"},
    };
    if (!firmware.bootCode.empty())
        files.push_back({"Arvo2Firmware1/BinaryFiles/Arvo2BootCode.out",
                         BuildCoffImage(firmware.bootCode, firmware.bootCodeSymbols)});
    return folder.MakePackage(name, files);
}

// The download path of a host whose rate switches wait until the simulator heard every byte
// written before them. A serial port sends out at the old rate what it was given before a switch;
// a pseudo-terminal hands it over at once, and the simulator takes it at the rate the terminal has
// when its thread gets round to reading it, which on a loaded machine can be after the switch.
class CSimPacedArvo2Communication : public CArvo2FirmwareDownloadCommunication {
public:
    explicit CSimPacedArvo2Communication(arvosim::CSimulatedDevice& sim) : m_sim(sim) {}
    bool SetBaudrate(uint32_t baudrate) override
    {
        return m_sim.WaitUntilHeard() && CArvo2FirmwareDownloadCommunication::SetBaudrate(baudrate);
    }

private:
    arvosim::CSimulatedDevice& m_sim;
};

// A simulated ARVO2 on a pseudo-terminal, opened as "ARVO2" on "RS232" through the real layers,
// and an ARVO2 download communication on its key handle.
class CArvo2OnSim : public ::testing::Test {
protected:
    static constexpr uint32_t k_TimeoutMs = 300;

    void OpenOn(const char* stack, arvosim::ESerialProtocol protocol)
    {
        m_sim.ServeArvo2();
        m_sim.SetProtocol(protocol);
        ASSERT_TRUE(m_sim.StartOnPty());
        InstallLayerWiring();
        ASSERT_TRUE(m_model.BuildLayerStack());
        ASSERT_TRUE(m_model.OpenDevice("VAVAD 2", "ARVO2", stack, "RS232", m_sim.PtyPath(), &m_keyHandle, nullptr));
        CArvo2FirmwareDownloadCommunication::PushNodeId(m_stack, 1);
        m_communication.SetCommunicationModel(&m_model);
        m_communication.SetKeyHandle(m_keyHandle, m_stack);
        ASSERT_TRUE(m_communication.SetTimeout(k_TimeoutMs));
    }
    void SetUp() override { OpenOn("DRAVO_RS232", arvosim::ESerialProtocol::V1); }
    void TearDown() override
    {
        m_model.CloseAllDevices(nullptr);
        m_sim.Stop();
    }
    template <typename F>
    auto Device(F&& action)
    {
        return m_sim.WithArvo2Device([&](arvosim::CArvo2Device& device) { return action(device); });
    }
    template <typename F>
    auto Firmware(F&& action)
    {
        return Device([&](arvosim::CArvo2Device& device) { return action(device.Firmware()); });
    }

    CScopedTempRegistry m_registry;
    CTempPackageFolder m_folder;
    arvosim::CSimulatedDevice m_sim{1, 1.0};
    CCommunicationModel m_model;
    uint64_t m_keyHandle = 0;
    CLayerParameterStack m_stack;
    CSimPacedArvo2Communication m_communication{m_sim};
};

}  // namespace arvo::test
