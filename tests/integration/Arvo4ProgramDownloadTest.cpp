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
#include "platform/UiHook.h"
#include "sim/SimulatedDevice.h"
#include "support/FirmwarePackage.h"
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
class CArvo4ProgramDownloadSharedClock : public CDownloadClock {
public:
    explicit CArvo4ProgramDownloadSharedClock(arvosim::CManualClock& device) : m_device(device) {}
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
        m_clock = std::make_shared<CArvo4ProgramDownloadSharedClock>(*m_deviceClock);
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
    std::shared_ptr<CArvo4ProgramDownloadSharedClock> m_clock;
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

TEST_F(Arvo4ProgramDownloadOnSim, AShortConfirmShortensTheNextSegmentsAndNoneOrTooManyFail)
{
    const struct {
        const char* name;
        std::initializer_list<uint8_t> confirmed;
        bool result;
        std::vector<uint8_t> segments;
    } cases[] = {
        {"short", {100}, true, {255, 100, 100, 100, 100, 100}},
        {"none", {0}, false, {255}},
        {"more than offered", {100, 150}, false, {255, 100}},
    };
    ASSERT_TRUE(m_download.StopProgram("ARVO4", false));
    for (const auto& c : cases) {
        Program([&](auto& program) {
            program.ForgetRecords();
            program.ScriptConfirmedCounts(c.confirmed);
            return 0;
        });
        const std::vector<uint8_t> image = Pattern(600);
        EXPECT_EQ(Download(image), c.result) << c.name;
        EXPECT_EQ(LastResult(), c.result ? "ARVO4 program downloaded" : "Failed downloading ARVO4 program") << c.name;
        EXPECT_EQ(Program([](auto& program) { return program.SegmentLengths(); }), c.segments) << c.name;
        if (c.result) {
            EXPECT_EQ(Program([](auto& program) { return program.Image(); }), image) << c.name;
        }
        EXPECT_FALSE(m_download.IsTimeoutRaised()) << c.name;
    }
}

TEST_F(Arvo4ProgramDownloadOnSim, AStatusCountsAsReachedAfterFiveMatchingReadsInARow)
{
    const uint32_t noLogicSupply = CArvo4ProgramDownload::k_NoLogicSupplyVoltage;
    const uint32_t failed = 0x08000000;
    const struct {
        const char* name;
        std::initializer_list<Status> answers;
        uint32_t budget;
        bool reached;
        uint32_t elapsed;
    } cases[] = {
        {"a mismatch counts anew", {{1}, {1}, {0}, {1}, {1}, {1}, {1}, {1}}, 10000, true, 800},
        {"a failed read keeps the count", {{1}, {1}, {0, failed}, {1}, {1}, {1}}, 10000, true, 600},
        {"no logic supply ends the wait", {{0, noLogicSupply}}, 10000, true, 100},
        {"the budget ends it at the next poll", {{0}, {0}, {0}}, 250, false, 300},
        {"a budget of 0 reads nothing", {}, 0, false, 0},
    };
    for (const auto& c : cases) {
        Program([&](auto& program) {
            program.ScriptStatus(c.answers);
            return 0;
        });
        const uint64_t requests = m_sim->RequestsHandled();
        const uint32_t start = Now();
        EXPECT_EQ(m_download.WaitForProgramStatus(1, c.budget, false), c.reached) << c.name;
        EXPECT_EQ(Now() - start, c.elapsed) << c.name;
        if (c.budget == 0) {
            EXPECT_EQ(m_sim->RequestsHandled(), requests) << c.name;
        }
    }
}

TEST_F(Arvo4ProgramDownloadOnSim, AStopWithoutProgramEndsInStatusThree)
{
    Program([](auto& program) {
        program.RemoveProgram();
        return 0;
    });
    const uint32_t start = Now();
    EXPECT_TRUE(m_download.StopProgram("ARVO4", false));
    EXPECT_EQ(LastResult(), "ARVO4 program stopped");
    EXPECT_GE(Now() - start, CArvo4ProgramDownload::k_StopBudgetMs) << "the wait for status 0 ran out first";
    EXPECT_TRUE(m_download.IsProgramStopped());
    // Nothing to start: the start is written twice and fails.
    EXPECT_FALSE(m_download.StartProgram("ARVO4", false));
    EXPECT_EQ(LastResult(), "Failed starting program");
    EXPECT_EQ(Program([](auto& program) { return program.ControlWrites(); }), (std::vector<uint8_t>{0, 1, 1}));
}

TEST_F(Arvo4ProgramDownloadOnSim, TheSerialNumberIsClearedBySignatureOnlyWhenOneIsSet)
{
    const struct {
        const char* name;
        bool startCleared;
        uint32_t signatures;
    } cases[] = {{"programmed", false, 1}, {"cleared", true, 0}};
    for (const auto& c : cases) {
        Program([&](auto& program) {
            if (c.startCleared)
                (void)program.Write(pd::k_SerialNumber, 1, pd::k_SerialNumberClearSignature);
            program.ForgetRecords();
            return 0;
        });
        const uint64_t serial = 0x1122334455667788ull + c.signatures;
        EXPECT_TRUE(m_download.ProgramSerialNumber(serial)) << c.name;
        EXPECT_EQ(LastResult(), "Serial number programmed") << c.name;
        EXPECT_EQ(Program([](auto& program) { return program.SignatureWrites(); }), c.signatures) << c.name;
        uint64_t read = 0;
        EXPECT_TRUE(m_download.ReadSerialNumber(read));
        EXPECT_EQ(read, serial) << c.name;
        uint32_t timeout = 0;
        ASSERT_TRUE(m_communication.GetTimeout(timeout));
        EXPECT_EQ(timeout, 500u) << c.name;
        // The serial number stays where it is until it is cleared.
        Program([](auto& program) {
            (void)program.Write(pd::k_SerialNumber, 1, pd::k_SerialNumberClearSignature);
            const uint8_t other[8] = {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01};
            (void)program.Write(pd::k_SerialNumber, 1, other);
            return 0;
        });
    }
}

TEST_F(Arvo4ProgramDownloadOnSim, ReadsTheIdentityVersionWordsAndErrorCode1090FromEitherList)
{
    uint16_t software = 0, hardware = 0, number = 0, version = 0;
    ASSERT_TRUE(m_download.ReadDeviceVersion(software, hardware, number, version));
    EXPECT_EQ(std::vector<uint16_t>({software, hardware, number, version}),
              (std::vector<uint16_t>{0x0123, 0x6600, 0x0001, 0x0005}));
    Program([](auto& program) {
        program.SetVersionWords(0xAAAABBBB, 0xCCCCDDDD, 0x1234);
        return 0;
    });
    uint16_t words[4] = {};
    ASSERT_TRUE(m_download.ReadVersionWords(words[0], words[1], words[2], words[3]));
    EXPECT_EQ(std::vector<uint16_t>(words, words + 4), (std::vector<uint16_t>{0xAAAA, 0xCCCC, 0xDDDD, 0xBBBB}));
    uint16_t word = 0;
    ASSERT_TRUE(m_download.ReadWord2101(word));
    EXPECT_EQ(word, 0x1234);
    EXPECT_TRUE(m_download.IsRevisionNumberReadable());
    EXPECT_TRUE(m_download.CheckDeviceState());

    const struct {
        const char* name;
        uint8_t selector;
        uint16_t raised;
        bool found;
    } cases[] = {
        {"error field, other error", 1, 0x8611, false},
        {"error field", 1, 0x1090, true},
        {"diagnosis, other error", 2, 0x3210, false},
        {"diagnosis", 2, 0x1090, true},
    };
    for (const auto& c : cases) {
        m_sim->WithDevice([&](arvosim::CArvo4Device& device) {
            device.Dictionary().Set(0x2010, 0, c.selector);
            device.Dictionary().Set(0x1003, 0, 0);
            for (uint8_t sub = 6; sub < 16; ++sub)
                device.Dictionary().SetBytes(0x10F3, sub, std::vector<uint8_t>(16, 0));
            device.Dictionary().Set(0x10F3, 2, 0);
            device.RaiseDeviceError(c.raised);
            return 0;
        });
        EXPECT_EQ(m_download.HasErrorCode1090(), c.found) << c.name;
    }
}

TEST_F(Arvo4ProgramDownloadOnSim, OnlyTheExactEtherCatCoENameIsTheFileTransferPath)
{
    EXPECT_TRUE(m_download.IsNotEtherCatCoE());
    EXPECT_FALSE(m_download.IsEtherCatCoE());
    CArvo4ProgramDownload unbound;
    EXPECT_TRUE(unbound.IsNotEtherCatCoE());
    EXPECT_FALSE(unbound.IsEtherCatCoE());
    EXPECT_FALSE(unbound.StopProgram("ARVO4", false)) << "no method, no step";
    uint16_t version = 0;
    EXPECT_FALSE(unbound.ReadHardwareVersion(version));
}

TEST_F(Arvo4ProgramDownloadOnSim, AnotherHardwareVersionInThePackageFailsWithTheDevicesVersionInTheMessage)
{
    std::vector<std::pair<int, MessageDialogText>> shown;
    const MessageDialogHandler previous = SetMessageDialogHandler([&](int kind, const MessageDialogText& text) {
        shown.emplace_back(kind, text);
        return kButtonOk;
    });
    CTempPackageFolder folder;
    const auto package = [&](const std::string& hardware) {
        const std::string description =
            "<?xml version=\"1.0\"?><ProfileContainer><Profile><ProfileBody><DeviceIdentity>"
            "<productFamily>ARVO4</productFamily><productName>ARVO4 50/5</productName>"
            "</DeviceIdentity></ProfileBody></Profile></ProfileContainer>";
        return folder.MakePackage("hw" + hardware + ".bin",
                                  {{"Arvo4Firmware1/Summary.txt", ValidSummary("0x0123", hardware)},
                                   {"Arvo4Firmware1/Parameter/DeviceDescription.xdd", description}});
    };
    // The simulated device has hardware version 0x6600.
    EXPECT_TRUE(m_download.CheckHardwareVersion(package("0x6600"), false, true));
    EXPECT_TRUE(shown.empty());
    const std::string other = package("0x6050");
    EXPECT_FALSE(m_download.CheckHardwareVersion(other, false, false));
    EXPECT_TRUE(shown.empty()) << "no message unless asked";
    EXPECT_FALSE(m_download.CheckHardwareVersion(other, true, true));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, 3);
    EXPECT_EQ(shown[0].second.main, "The hardware versions are incompatible!");
    EXPECT_EQ(shown[0].second.lines[0], "");
    EXPECT_EQ(shown[0].second.lines[1], "You have to select a firmware version file with hardware version 0x6600!");
    EXPECT_FALSE(m_download.CheckHardwareVersion(folder.Folder() + "/missing.bin", false, true));
    EXPECT_EQ(shown.size(), 1u);
    SetMessageDialogHandler(previous);
}

}  // namespace
}  // namespace arvo::test
