// tests/integration/Arvo4ProgramDownloadTest.cpp
// The ARVO4 program steps on a simulated ARVO4 through the real layers and serial V2 on a
// pseudo-terminal. The download's waits run on a clock that moves the device's simulated time
// with it, so that no test waits in real time for a status or a start.

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "constants/ProgramDownloadValues.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/Arvo4FirmwareDownloadCommunication.h"
#include "firmware/download/Arvo4ProgramDownload.h"
#include "firmware/download/DownloadClock.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "platform/MemFile.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

namespace pd = program_download;
using Status = arvosim::CArvo4ProgramDownload::SStatusAnswer;

// The download's clock: a sleep moves its own time and the device's simulated time on.
class CSharedClock : public CDownloadClock {
public:
    explicit CSharedClock(arvosim::CManualClock& device) : m_device(device) {}
    uint32_t GetTickCount() override { return m_now.load(); }
    void Sleep(uint32_t milliseconds) override
    {
        m_now += milliseconds;
        m_device.Advance(std::chrono::milliseconds(milliseconds));
    }

private:
    arvosim::CManualClock& m_device;
    std::atomic<uint32_t> m_now{0xFFFFF000};  // wraps during the tests
};

std::vector<uint8_t> Pattern(size_t length)
{
    std::vector<uint8_t> bytes(length);
    std::iota(bytes.begin(), bytes.end(), uint8_t{7});
    return bytes;
}

class Arvo4ProgramDownloadOnSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto clock = std::make_unique<arvosim::CManualClock>();
        m_deviceClock = clock.get();
        m_sim = std::make_unique<arvosim::CSimulatedDevice>(std::move(clock), 1);
        m_clock = std::make_shared<CSharedClock>(*m_deviceClock);
        ASSERT_TRUE(m_sim->StartOnPty());
        InstallLayerWiring();
        ASSERT_TRUE(m_model.BuildLayerStack());
        ASSERT_TRUE(m_model.OpenDevice("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "RS232", m_sim->PtyPath(), &m_keyHandle,
                                       nullptr));
        CLayerParameterStack stack;
        CArvo4FirmwareDownloadCommunication::PushNodeIdParameter(stack, 1);
        m_communication.SetCommunicationModel(&m_model);
        m_communication.SetKeyHandle(m_keyHandle, stack);
        ASSERT_TRUE(m_communication.SetTimeout(500));
        m_download.SetCommunication(&m_communication);
        m_download.SetMethod(&m_method);
        m_download.SetClock(m_clock);
        m_method.AddProgressTotal(100000);
    }
    void TearDown() override
    {
        m_model.CloseAllDevices(nullptr);
        m_sim->Stop();
    }

    template <typename F>
    auto Program(F&& action)
    {
        return m_sim->WithDevice([&](arvosim::CArvo4Device& device) { return action(device.Program()); });
    }
    // The text of the method's newest step result.
    std::string LastResult()
    {
        std::string text;
        std::string found;
        bool success = false;
        for (uint32_t key = 1; m_method.GetStepResult(key, text, success); ++key)
            found = text;
        return found;
    }
    bool Download(const std::vector<uint8_t>& image)
    {
        CMemFile file(image.data(), image.size());
        return m_download.DownloadProgram("ARVO4", &file, nullptr);
    }
    uint32_t Now() { return m_clock->GetTickCount(); }

    CScopedTempRegistry m_registry;
    arvosim::CManualClock* m_deviceClock = nullptr;
    std::unique_ptr<arvosim::CSimulatedDevice> m_sim;
    std::shared_ptr<CSharedClock> m_clock;
    CCommunicationModel m_model;
    uint64_t m_keyHandle = 0;
    CArvo4FirmwareDownloadCommunication m_communication;
    CFirmwareDownloadMethod m_method;
    CArvo4ProgramDownload m_download;
};

TEST_F(Arvo4ProgramDownloadOnSim, StopClearDownloadAndStartRunTheNewProgram)
{
    const std::vector<uint8_t> image = Pattern(1000);
    ASSERT_TRUE(m_download.StopProgram("ARVO4", true));
    EXPECT_EQ(LastResult(), "ARVO4 program stopped");
    EXPECT_TRUE(m_download.IsProgramStopped());
    ASSERT_TRUE(m_download.ClearProgram("ARVO4", true));
    EXPECT_EQ(LastResult(), "ARVO4 program cleared");
    EXPECT_FALSE(Program([](auto& program) { return program.HasProgram(); }));
    ASSERT_TRUE(Download(image));
    EXPECT_EQ(LastResult(), "ARVO4 program downloaded");
    const uint32_t start = Now();
    ASSERT_TRUE(m_download.StartProgram("ARVO4", false));
    EXPECT_EQ(LastResult(), "ARVO4 program started");
    // 2000 ms of settling, then five reads of status 1, one every 100 ms.
    EXPECT_EQ(Now() - start, 2500u);
    EXPECT_EQ(Program([](auto& program) { return program.Image(); }), image);
    EXPECT_EQ(Program([](auto& program) { return program.ControlWrites(); }), (std::vector<uint8_t>{0, 3, 1}));
    EXPECT_FALSE(m_download.IsTimeoutRaised());
    uint32_t timeout = 0;
    ASSERT_TRUE(m_communication.GetTimeout(timeout));
    EXPECT_EQ(timeout, 500u) << "every step gives the caller's timeout back";

    ASSERT_TRUE(m_download.ResetProgram("ARVO4", false));
    EXPECT_EQ(LastResult(), "ARVO4 program reset");
}

TEST_F(Arvo4ProgramDownloadOnSim, ShortImagesGoInOneWriteLongerOnesInSegmentsOfAtMost255Bytes)
{
    const struct {
        size_t length;
        uint32_t expeditedWrites;
        std::vector<uint8_t> segments;
    } cases[] = {
        {1, 1, {}},          {4, 1, {}},           {5, 0, {5}},
        {255, 0, {255}},     {256, 0, {255, 1}},   {600, 0, {255, 255, 90}},
    };
    ASSERT_TRUE(m_download.StopProgram("ARVO4", false));
    for (const auto& c : cases) {
        const std::vector<uint8_t> image = Pattern(c.length);
        ASSERT_TRUE(Download(image)) << c.length;
        Program([&](auto& program) {
            EXPECT_EQ(program.ExpeditedImageWrites(), c.expeditedWrites) << c.length;
            EXPECT_EQ(program.SegmentLengths(), c.segments) << c.length;
            // An expedited write always carries four bytes.
            const std::vector<uint8_t>& kept = program.Image();
            EXPECT_TRUE(kept.size() >= image.size() && std::equal(image.begin(), image.end(), kept.begin()))
                << c.length;
            program.ForgetRecords();
            return 0;
        });
    }
}

}  // namespace
}  // namespace arvo::test
