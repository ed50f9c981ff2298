// tests/firmware/StBootloaderTest.cpp
// The EtherCAT card's boot-loader client on the wire: against the simulated card's boot loader
// (bytes looped back in-process) where the exchange is a normal one, against scripted answers
// where the boot loader misbehaves; and its restart program as the ARM disassembler reads it.

#include "firmware/download/FirmwareDownloadCallback.h"
#include "firmware/download/FirmwareDownloadCommunication.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "firmware/download/StBootloader.h"
#include "firmware/flash/FlashSection.h"
#include "sim/Stm32BootLoader.h"
#include "support/FirmwarePackage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

// A line to the card: what the client writes goes to the simulated boot loader (when there is
// one) and its answers come back; scripted answers come first.
class CLoopbackLine : public CFirmwareDownloadCommunication {
public:
    bool GetInterfaceName(std::string& name) override
    {
        name = interfaceName;
        return true;
    }
    bool GetProtocolStackName(std::string& name) override
    {
        name = "DRAVO SERIAL V2";
        return true;
    }
    uint64_t GetKeyHandle() override { return 1; }
    bool GetGatewayInterfaceName(std::string&) override { return false; }
    uint64_t GetGatewayKeyHandle() override { return 0; }
    bool IsRS232() override { return interfaceName == "RS232"; }
    bool IsUSB() override { return interfaceName == "USB"; }
    bool GetBaudrate(uint32_t& baudrate) override
    {
        baudrate = 115200;
        return true;
    }
    bool SetBaudrate(uint32_t) override { return true; }
    bool GetTimeout(uint32_t& timeoutMs) override
    {
        timeoutMs = timeout;
        return true;
    }
    bool SetTimeout(uint32_t timeoutMs) override
    {
        timeouts.push_back(timeoutMs);
        timeout = timeoutMs;
        return true;
    }
    bool GetPortMode(uint16_t& mode) override
    {
        mode = portMode;
        return true;
    }
    bool SetPortMode(uint16_t mode) override
    {
        portMode = mode;
        return true;
    }
    bool ReadByte(uint8_t& value, uint32_t*) override
    {
        ++reads;
        if (answers.empty())
            return false;
        value = answers.front();
        answers.pop_front();
        return true;
    }
    bool ReadData(void* buffer, uint32_t count, uint32_t* errorCode) override
    {
        for (uint32_t i = 0; i < count; ++i)
            if (!ReadByte(static_cast<uint8_t*>(buffer)[i], errorCode))
                return false;
        return true;
    }
    bool WriteByte(uint8_t value, uint32_t* errorCode) override { return WriteData(&value, 1, errorCode); }
    bool WriteData(const void* buffer, uint32_t count, uint32_t*) override
    {
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        written.insert(written.end(), bytes, bytes + count);
        if (!replies.empty()) {
            answers.insert(answers.end(), replies.front().begin(), replies.front().end());
            replies.pop_front();
        }
        if (loader != nullptr) {
            Bytes out;
            loader->Feed(std::span<const uint8_t>(bytes, count), out);
            answers.insert(answers.end(), out.begin(), out.end());
        }
        return true;
    }

    std::string interfaceName = "RS232";
    uint16_t portMode = 0;
    uint32_t timeout = 500;
    std::vector<uint32_t> timeouts;
    std::deque<uint8_t> answers;
    std::deque<Bytes> replies;  // one per write, queued behind it
    Bytes written;
    size_t reads = 0;
    arvosim::CStm32BootLoader* loader = nullptr;
};

class CProgressLog : public CFirmwareDownloadCallback {
public:
    bool DownloadStarted() override { return true; }
    bool DownloadFinished(uint32_t) override { return true; }
    bool StartBlinking() override { return true; }
    bool StopBlinking() override { return true; }
    bool StepText(uint32_t) override { return true; }
    bool Progress(uint32_t perMille) override
    {
        progress.push_back(perMille);
        return true;
    }
    bool StepResult(uint32_t) override { return true; }
    std::vector<uint32_t> progress;
};

class StBootloaderWire : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_method.SetCallback(&m_log);
        m_client.SetMethod(&m_method);
        m_client.SetCommunication(&m_line);
    }
    // Synchronised and identified by a fresh simulated boot loader; the wire log starts empty.
    void Identify(bool extendedErase = true)
    {
        m_loader = arvosim::CStm32BootLoader();
        m_loader.SetExtendedErase(extendedErase);
        m_line.loader = &m_loader;
        ASSERT_TRUE(m_client.Identify(nullptr));
        m_line.written.clear();
    }
    std::vector<std::string> StepTexts() const
    {
        std::vector<std::string> texts;
        std::string text;
        for (uint32_t key = 1; m_method.GetStepText(key, text); ++key)
            texts.push_back(text);
        return texts;
    }
    std::vector<std::string> StepResults() const
    {
        std::vector<std::string> texts;
        std::string text;
        bool success = false;
        for (uint32_t key = 1; m_method.GetStepResult(key, text, success); ++key)
            texts.push_back(text);
        return texts;
    }

    CFirmwareDownloadMethod m_method;
    CProgressLog m_log;
    CLoopbackLine m_line;
    arvosim::CStm32BootLoader m_loader;
    CStBootloader m_client;
};

// One Write Memory exchange as the client sent it.
struct SChunk {
    Bytes addressBytes;  // 4 address bytes and their XOR
    uint8_t count = 0;
    Bytes payload;  // data and filling
    uint8_t checksum = 0;
};

std::vector<SChunk> ParseWrites(const Bytes& wire)
{
    std::vector<SChunk> chunks;
    for (size_t at = 0; at + 7 < wire.size();) {
        EXPECT_EQ(wire[at], 0x31);
        EXPECT_EQ(wire[at + 1], 0xCE);
        SChunk chunk;
        chunk.addressBytes.assign(wire.begin() + at + 2, wire.begin() + at + 7);
        chunk.count = wire[at + 7];
        const size_t data = at + 8;
        chunk.payload.assign(wire.begin() + data, wire.begin() + data + chunk.count + 1);
        chunk.checksum = wire[data + chunk.count + 1];
        chunks.push_back(chunk);
        at = data + chunk.count + 2;
    }
    return chunks;
}

Bytes Pattern(size_t count)
{
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    return bytes;
}

TEST_F(StBootloaderWire, WritesInChunksOf256WithCountsAddressesAndProgress)
{
    Identify();
    m_method.AddProgressTotal(1000);  // per mille then reads as bytes sent
    const Bytes data = Pattern(600);
    ASSERT_TRUE(m_client.WriteMemory(0x08000000, data.data(), 600));

    const std::vector<SChunk> chunks = ParseWrites(m_line.written);
    ASSERT_EQ(chunks.size(), 3u);
    const Bytes addresses[] = {
        {0x08, 0x00, 0x00, 0x00, 0x08}, {0x08, 0x00, 0x01, 0x00, 0x09}, {0x08, 0x00, 0x02, 0x00, 0x0A}};
    const uint8_t counts[] = {255, 255, 87};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(chunks[i].addressBytes, addresses[i]);
        EXPECT_EQ(chunks[i].count, counts[i]);
    }
    EXPECT_EQ(m_log.progress, (std::vector<uint32_t>{256, 512, 600}));
    EXPECT_EQ(m_method.GetProgressDone(), 600u);
    EXPECT_EQ(m_loader.Read(0x08000000, 600), data);
}

TEST_F(StBootloaderWire, FillsAChunkUpToAMultipleOfFour)
{
    struct SCase {
        uint32_t length;
        uint8_t count;
    };
    for (const SCase& c : {SCase{5, 7}, SCase{6, 7}, SCase{7, 7}, SCase{8, 7}}) {
        SCOPED_TRACE(c.length);
        Identify();
        const Bytes data = Pattern(c.length);
        ASSERT_TRUE(m_client.WriteMemory(0x08000400, data.data(), c.length));
        const std::vector<SChunk> chunks = ParseWrites(m_line.written);
        ASSERT_EQ(chunks.size(), 1u);
        EXPECT_EQ(chunks[0].count, c.count);
        Bytes expected = data;
        expected.resize(8, 0xFF);
        EXPECT_EQ(chunks[0].payload, expected);
        uint8_t checksum = chunks[0].count;
        for (const uint8_t byte : expected)
            checksum ^= byte;
        EXPECT_EQ(chunks[0].checksum, checksum);
        EXPECT_EQ(m_loader.Read(0x08000400, 8), expected);
    }
}

TEST_F(StBootloaderWire, EraseUsesTheCodeTheBootLoaderListsAndRaisesTheTimeout)
{
    struct SCase {
        bool extended;
        Bytes wire;
    };
    for (const SCase& c : {SCase{true, {0x44, 0xBB, 0xFF, 0xFF, 0x00}}, SCase{false, {0x43, 0xBC, 0xFF, 0x00}}}) {
        SCOPED_TRACE(c.extended);
        Identify(c.extended);
        const uint8_t word[] = {1, 2, 3, 4};
        ASSERT_TRUE(m_client.WriteMemory(0x08001000, word, 4));
        m_line.written.clear();
        m_line.timeouts.clear();
        ASSERT_TRUE(m_client.EraseAll());
        EXPECT_EQ(m_line.written, c.wire);
        EXPECT_EQ(m_line.timeouts, (std::vector<uint32_t>{25000, 500}));
        EXPECT_EQ(m_loader.Read(0x08001000, 4), Bytes(4, 0xFF));
        EXPECT_EQ(StepResults().back(), "Memory erased");
    }
}

TEST_F(StBootloaderWire, ConnectNeedsTheAcknowledgeOfTheSync)
{
    struct SCase {
        Bytes reply;
        bool connected;
    };
    for (const SCase& c : {SCase{{0x79}, true}, SCase{{0x1F}, false}, SCase{{}, false}}) {
        m_line.replies = {c.reply};
        m_line.portMode = 0;
        EXPECT_EQ(m_client.Connect(nullptr), c.connected);
        EXPECT_EQ(m_line.portMode, 0u);  // switched for the sync only
    }
    const uint32_t stopped = 0;
    m_line.written.clear();
    EXPECT_FALSE(m_client.Connect(&stopped));
    EXPECT_TRUE(m_line.written.empty());
    m_line.interfaceName = "USB";
    EXPECT_FALSE(m_client.Connect(nullptr));
    EXPECT_FALSE(m_client.Prepare());
}

TEST_F(StBootloaderWire, GetDropsWhatFollowsTheKnownCodesAndStopsAtAMissingByte)
{
    const Bytes codes = {0x00, 0x01, 0x02, 0x11, 0x21, 0x31, 0x44, 0x63, 0x73, 0x82, 0x92};
    auto answer = [&](uint8_t count, Bytes extra, bool complete) {
        Bytes bytes = {0x79, count, 0x31};
        bytes.insert(bytes.end(), codes.begin(), complete ? codes.end() : codes.begin() + 4);
        bytes.insert(bytes.end(), extra.begin(), extra.end());
        if (complete)
            bytes.push_back(0x79);
        return bytes;
    };
    struct SCase {
        Bytes reply;
        bool read;
        size_t reads;
    };
    const SCase cases[] = {
        {answer(11, {}, true), true, 15},
        {answer(12, {0xEE}, true), true, 16},  // one more byte read and dropped
        {answer(11, {}, false), false, 8},     // no read after the first one that fails
    };
    for (const SCase& c : cases) {
        m_line.replies = {{}, c.reply};  // nothing on the code, the answer on its complement
        m_line.reads = 0;
        m_line.written.clear();
        EXPECT_EQ(m_client.Get(), c.read);
        EXPECT_EQ(m_line.written, (Bytes{0x00, 0xFF}));
        EXPECT_EQ(m_line.reads, c.reads);
        EXPECT_TRUE(m_line.answers.empty());
    }
    EXPECT_EQ(m_client.GetInfo().versionFromGet, 0x31);
    EXPECT_EQ(m_client.GetInfo().getIdCode, 0x02);
}

TEST_F(StBootloaderWire, StopsWhenTheWorkerNoLongerRuns)
{
    Identify();
    const uint32_t stopped = 0;
    const Bytes data = Pattern(8);
    CFlashSection block;
    block.Set("P_Code", "", 0, 0x08000000, 8, data.data(), 8);
    EXPECT_FALSE(m_client.DownloadBlocks({&block}, "Program Block", &stopped));
    EXPECT_EQ(StepTexts().back(), "Downloading Firmware - Program Block");
    EXPECT_EQ(StepResults().size(), 1u);  // only the connection's result
    EXPECT_TRUE(m_line.written.empty());

    EXPECT_FALSE(m_client.Identify(&stopped));
    EXPECT_EQ(StepResults().back(), "Failed Connecting to Bootloader");
}

TEST_F(StBootloaderWire, DownloadsEveryBlockAndRefusesAnEmptyOne)
{
    Identify();
    const Bytes first = Pattern(300);
    const Bytes second = Pattern(4);
    CFlashSection blocks[3];
    blocks[0].Set("S_Static", "", 0, 0x08000000, 300, first.data(), 300);
    blocks[1].Set("S_Serial_Nr", "", 0, 0x08002000, 4, second.data(), 4);
    EXPECT_TRUE(m_client.DownloadBlocks({&blocks[0], &blocks[1]}, "Static Block", nullptr));
    EXPECT_EQ(m_loader.Read(0x08000000, 300), first);
    EXPECT_EQ(m_loader.Read(0x08002000, 4), second);
    EXPECT_EQ(StepResults().back(), "Firmware Downloaded - Static Block");
    EXPECT_FALSE(m_client.DownloadBlocks({&blocks[2]}, "", nullptr));
    EXPECT_EQ(StepResults().back(), "Failed Downloading Firmware");
    EXPECT_TRUE(m_client.DownloadBlocks({}, "", nullptr));
}

TEST_F(StBootloaderWire, GoStartsTheRestartProgramAtTheChipsRamStart)
{
    Identify();
    EXPECT_EQ(m_client.GetInfo().chip.name, "STM32F10xxx Medium-density");
    ASSERT_TRUE(m_client.Go(nullptr));
    EXPECT_EQ(m_loader.GoCount(), 1u);
    EXPECT_EQ(m_loader.LastGoAddress(), 0x20000200u);
    const Bytes program = BuildStRestartProgram(0x20000200);
    EXPECT_EQ(m_loader.Read(0x20000200, static_cast<uint32_t>(program.size())), program);
    EXPECT_FALSE(m_loader.InSession());
    EXPECT_EQ(StepResults().back(), "Disconnected from Bootloader");
}

TEST_F(StBootloaderWire, GoSendsNothingForAChipOutsideTheTable)
{
    // The boot loader reports product id 0x0999.
    m_line.replies = {{0x79},
                      {},
                      {0x79, 11, 0x31, 0x00, 0x01, 0x02, 0x11, 0x21, 0x31, 0x43, 0x63, 0x73, 0x82, 0x92, 0x79},
                      {},
                      {0x79, 0x31, 0, 0, 0x79},
                      {},
                      {0x79, 1, 0x09, 0x99, 0x79}};
    ASSERT_TRUE(m_client.Identify(nullptr));
    EXPECT_EQ(m_client.GetInfo().productId, 0x0999);
    m_line.written.clear();
    EXPECT_FALSE(m_client.Go(nullptr));
    EXPECT_TRUE(m_line.written.empty());
    EXPECT_EQ(StepResults().back(), "Failed Disconnecting from Bootloader");
}

TEST(StBootloader, NamesTheBlockOfAGroupLetter)
{
    struct SCase {
        const char* letter;
        const char* name;
    };
    for (const SCase& c :
         {SCase{"S", "Static Block"}, SCase{"B", "Boot Block"}, SCase{"P", "Program Block"},
          SCase{"U", "Utility Block"}, SCase{"W", "StaticWrp Block"}, SCase{"SB", ""}, SCase{"s", ""}, SCase{"", ""}})
        EXPECT_EQ(CStBootloader::GetBlockName(c.letter), c.name) << c.letter;
}

TEST(StBootloader, KnowsEveryChipOfTheTable)
{
    struct SCase {
        uint16_t id;
        uint32_t ramStart;
    };
    for (const SCase& c : {SCase{0x440, 0x20001000}, SCase{0x410, 0x20000200}, SCase{0x415, 0x20003100},
                           SCase{0x9B0, 0x20000200}, SCase{0x641, 0x20000200}}) {
        SStChipDescription chip;
        ASSERT_TRUE(FindStChip(c.id, chip)) << c.id;
        EXPECT_EQ(chip.ramStart, c.ramStart);
    }
    SStChipDescription chip;
    chip.ramStart = 7;
    EXPECT_FALSE(FindStChip(0, chip));
    EXPECT_EQ(chip.ramStart, 7u);
}

// The restart program as the ARM disassembler reads it at the RAM start of two chips.
TEST(StBootloader, RestartProgramRequestsAResetFromWhereItIsPlaced)
{
    if (test::CommandOutput("command -v arm-none-eabi-objdump").empty())
        GTEST_SKIP() << "arm-none-eabi-objdump is not installed";
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "restart.bin";
    for (const uint32_t base : {0x20000200u, 0x20001800u}) {
        SCOPED_TRACE(base);
        const Bytes program = BuildStRestartProgram(base);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(program.data()), static_cast<std::streamsize>(program.size()));
        char command[256];
        std::snprintf(command, sizeof command,
                      "arm-none-eabi-objdump -D -b binary -marm -Mforce-thumb --adjust-vma=0x%x "
                      "--start-address=0x%x --stop-address=0x%x %s",
                      base, base + 0x40, base + 0x58, file.c_str());
        const std::string listing = test::CommandOutput(command);
        auto at = [&](uint32_t offset) {
            char text[16];
            std::snprintf(text, sizeof text, "%x:", base + offset);
            return std::string(text);
        };
        auto address = [&](uint32_t offset) {
            char text[16];
            std::snprintf(text, sizeof text, "0x%x", base + offset);
            return std::string(text);
        };
        // The reset entry of the vector table points at the code in Thumb state.
        const uint32_t reset = program[4] | program[5] << 8 | program[6] << 16 | uint32_t{program[7]} << 24;
        EXPECT_EQ(reset, base + 0x41);
        const uint32_t stack = program[0] | program[1] << 8 | program[2] << 16 | uint32_t{program[3]} << 24;
        EXPECT_GT(stack, base + program.size());
        for (const std::string& line :
             {at(0x40) + "\t4805      \tldr\tr0, [pc, #20]\t@ (" + address(0x58) + ")",
              at(0x42) + "\t6801      \tldr\tr1, [r0, #0]", at(0x48) + "\t4011      \tands\tr1, r2",
              at(0x4a) + "\t4a04      \tldr\tr2, [pc, #16]\t@ (" + address(0x5c) + ")",
              at(0x4c) + "\t4311      \torrs\tr1, r2", at(0x4e) + "\t6001      \tstr\tr1, [r0, #0]",
              at(0x50) + "\tf3bf 8f4f \tdsb\tsy", at(0x54) + "\te7fe      \tb.n\t" + address(0x54),
              at(0x56) + "\t4770      \tbx\tlr"})
            EXPECT_NE(listing.find(line), std::string::npos) << line << "\n" << listing;
        EXPECT_EQ(Bytes(program.begin() + 0x58, program.end()),
                  (Bytes{0x0C, 0xED, 0x00, 0xE0, 0x04, 0x00, 0xFA, 0x05}));
    }
}

}  // namespace
}  // namespace arvo
