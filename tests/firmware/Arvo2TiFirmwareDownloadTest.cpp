// tests/firmware/Arvo2TiFirmwareDownloadTest.cpp
// The TI download of an ARVO2 without firmware: the ROM boot loader's byte stream as the
// simulator traced it, the flash algorithm's echoes, the rates, and the blocks that follow.

#include "core/ErrorCodes.h"
#include "firmware/download/Arvo2FirmwareDownloadManager.h"
#include "firmware/download/Arvo2FirmwareDownloadMethods.h"
#include "firmware/download/FirmwareDownloader.h"
#include "firmware/Arvo2FirmwareFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

class Arvo2TiUpdateOnSim : public CArvo2OnSim {
protected:
    void SetUp() override
    {
        CArvo2OnSim::SetUp();
        m_sim.ServeTiRomBootLoader();
        ASSERT_TRUE(m_communication.GetBaudrate(m_baudrate));
        ASSERT_TRUE(m_manager.SetCommunicationModel(&m_model));
        ASSERT_TRUE(m_manager.SetKeyHandle(m_keyHandle, m_stack));
        for (CFirmwareDownloadMethod* method : m_manager.GetMethodFactory()->GetMethods()) {
            if (method->GetMethodId() == 3)
                m_ti = dynamic_cast<CArvo2TiFirmwareDownloadMethod*>(method);
        }
        ASSERT_NE(m_ti, nullptr);
        m_ti->GetSteps()->SetClock(m_clock);
        m_package = MakeArvo2Package(m_folder, "firmware.bin", DefaultFirmware());
    }
    template <typename F>
    auto BootLoader(F&& action)
    {
        return m_sim.WithTiRomBootLoader([&](arvosim::CTiRomBootLoader& loader) { return action(loader); });
    }
    std::string LastResult()
    {
        std::string text;
        std::string found;
        bool success = false;
        for (uint32_t key = 1; m_ti->GetStepResult(key, text, success); ++key)
            found = text;
        return found;
    }

    std::shared_ptr<CInstantClock> m_clock = std::make_shared<CInstantClock>();
    CArvo2FirmwareDownloadManager m_manager;
    CArvo2TiFirmwareDownloadMethod* m_ti = nullptr;
    std::string m_package;
    uint32_t m_baudrate = 0;
};

std::vector<uint8_t> ExpectedStream(const std::vector<uint8_t>& algorithm)
{
    std::vector<uint8_t> stream = {'A', 0xAA, 0x08};
    stream.insert(stream.end(), 16, 0x00);
    // Entry point 0x3F8010 and load address 0x3F8000: bits 16..23, 24..31, 0..7, 8..15.
    const std::vector<uint8_t> entry = {0x3F, 0x00, 0x10, 0x80};
    stream.insert(stream.end(), entry.begin(), entry.end());
    stream.push_back(static_cast<uint8_t>(algorithm.size() / 2));
    stream.push_back(0x00);
    const std::vector<uint8_t> load = {0x3F, 0x00, 0x00, 0x80};
    stream.insert(stream.end(), load.begin(), load.end());
    stream.insert(stream.end(), algorithm.begin(), algorithm.end());
    stream.push_back(0x00);
    stream.push_back(0x00);
    return stream;
}

TEST_F(Arvo2TiUpdateOnSim, TheBootLoaderTakesTheFlashAlgorithmThenTheBlocksGoAtTheTransferRate)
{
    uint32_t methodId = 0;
    ASSERT_TRUE(m_manager.DetectMethod(methodId));
    EXPECT_EQ(methodId, 3u) << "the boot loader answered its baud detection";
    uint32_t code = 0xDEAD;
    ASSERT_TRUE(m_manager.Download(m_package, false, &code)) << std::hex << code << " " << LastResult();
    EXPECT_EQ(code, 0u);

    const std::vector<uint8_t> algorithm = DefaultFirmware().bootCode[3].data;
    // The connection (at detection) and the run's entry point and algorithm make one stream.
    EXPECT_EQ(BootLoader([](auto& loader) { return loader.Trace(); }), ExpectedStream(algorithm));
    BootLoader([&](arvosim::CTiRomBootLoader& loader) {
        EXPECT_TRUE(loader.AlgorithmRunning());
        EXPECT_EQ(loader.EntryPoint(), 0x3F8010u);
        EXPECT_EQ(loader.RatesSeen(), (std::vector<uint32_t>{19200, 115200}));
        return 0;
    });
    Firmware([](arvosim::CArvo2FirmwareDownload& f) {
        EXPECT_EQ(f.Commands(), (std::vector<uint32_t>{0x674C4E44u})) << "the boot block always goes";
        EXPECT_EQ(f.Blocks().size(), 9u);
        EXPECT_EQ(f.Counter(), 0);
        return 0;
    });
    uint32_t baudrate = 0;
    ASSERT_TRUE(m_communication.GetBaudrate(baudrate));
    EXPECT_EQ(baudrate, m_baudrate) << "back to the rate before the first switch";
    uint32_t timeout = 0;
    ASSERT_TRUE(m_communication.GetTimeout(timeout));
    EXPECT_EQ(timeout, k_TimeoutMs);
}

TEST_F(Arvo2TiUpdateOnSim, ABootLoaderThatEchoesAnotherLetterIsNotConnected)
{
    BootLoader([](arvosim::CTiRomBootLoader& loader) {
        loader.SetAutoBaudAnswer('B');
        return 0;
    });
    EXPECT_FALSE(m_ti->CheckDeviceState());
    EXPECT_EQ(BootLoader([](auto& loader) { return loader.Trace(); }), (std::vector<uint8_t>{'A'}))
        << "the key is not sent";
    uint32_t baudrate = 0;
    ASSERT_TRUE(m_communication.GetBaudrate(baudrate));
    EXPECT_EQ(baudrate, m_baudrate);
}

TEST_F(Arvo2TiUpdateOnSim, AWrongEchoOfTheFlashAlgorithmFailsBeforeAnyBlock)
{
    BootLoader([](arvosim::CTiRomBootLoader& loader) {
        loader.CorruptEchoOfSectionByte(70);
        return 0;
    });
    ASSERT_TRUE(m_manager.SelectMethod(3));
    ASSERT_TRUE(m_ti->CheckDeviceState());
    uint32_t code = 0;
    EXPECT_FALSE(m_manager.Download(m_package, false, &code));
    EXPECT_EQ(code, k_Error_CommandFailed);
    EXPECT_EQ(LastResult(), "Failed Downloading Flash Algorithm");
    EXPECT_TRUE(Firmware([](auto& f) { return f.Commands(); }).empty());
    uint32_t baudrate = 0;
    ASSERT_TRUE(m_communication.GetBaudrate(baudrate));
    EXPECT_EQ(baudrate, m_baudrate);
}

TEST_F(Arvo2TiUpdateOnSim, AnEmptyFlashAlgorithmSendsOnlyTheTerminator)
{
    CFirmwareDownloadMethod sink;
    CArvo2FirmwareDownloadSteps steps;
    steps.SetCommunication(&m_communication);
    steps.SetMethod(&sink);
    steps.SetClock(m_clock);
    const int32_t running = 1;
    ASSERT_TRUE(steps.ConnectBootLoader());
    ASSERT_TRUE(steps.SetBootLoaderBaudrate());
    ASSERT_TRUE(steps.SendEntryPoint(0x00123456, &running));
    ASSERT_TRUE(steps.DownloadFlashAlgorithm({}, &running));
    ASSERT_TRUE(steps.RestoreBaudrate());
    std::vector<uint8_t> expected = {'A', 0xAA, 0x08};
    expected.insert(expected.end(), 16, 0x00);
    expected.insert(expected.end(), {0x12, 0x00, 0x56, 0x34, 0x00, 0x00});
    EXPECT_EQ(BootLoader([](auto& loader) { return loader.Trace(); }), expected);
    EXPECT_TRUE(BootLoader([](auto& loader) { return loader.AlgorithmRunning(); }));
}

}  // namespace
}  // namespace arvo::test
