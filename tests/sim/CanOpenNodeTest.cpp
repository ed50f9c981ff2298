// The simulator as a CANopen node on the virtual bus: its services to a plain bus member, and
// an SDO upload through the Kvaser handle answered by the arvo-sim program.
#include "drivers/QorKvaserHndl.h"
#include "interface/DeviceInfoHandling.h"
#include "sim/CanSimulatedDevice.h"
#include "support/BuildPaths.h"
#include "support/FakeCanLibrary.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace arvosim {
namespace {

using namespace std::chrono_literals;

SCanBusFrame Sdo(std::vector<uint8_t> bytes, uint8_t node = 1)
{
    SCanBusFrame frame;
    frame.identifier = 0x600u + node;
    frame.dataLengthCode = 8;
    std::copy(bytes.begin(), bytes.end(), frame.data);
    return frame;
}

// An in-process node 1 on a fresh bus and a client member beside it.
class CanOpenNode : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_device.Start(m_bus));
        ASSERT_TRUE(m_client.Join(m_bus));
    }
    // Sends a request and returns the next answer of the given identifier.
    SCanBusFrame Exchange(const SCanBusFrame& request, uint32_t answerId = 0x581)
    {
        EXPECT_TRUE(m_client.Send(request));
        SCanBusFrame answer;
        while (m_client.Receive(answer, 2s)) {
            if (answer.identifier == answerId) {
                return answer;
            }
        }
        ADD_FAILURE() << "no answer on " << std::hex << answerId;
        return {};
    }
    uint32_t Long(const SCanBusFrame& frame) const
    {
        return frame.data[4] | (frame.data[5] << 8) | (frame.data[6] << 16) | (uint32_t(frame.data[7]) << 24);
    }

    const std::string m_bus = arvo::test::UniqueBusName();
    CCanSimulatedDevice m_device{1};
    CCanBusMember m_client;
};

TEST_F(CanOpenNode, ExpeditedUploadAndDownloadReachTheModel)
{
    const SCanBusFrame type = Exchange(Sdo({0x40, 0x00, 0x10, 0x00}));
    EXPECT_EQ(type.data[0], 0x43);
    EXPECT_EQ(Long(type), 0x00020192u);

    const SCanBusFrame written = Exchange(Sdo({0x23, 0x81, 0x60, 0x00, 0x10, 0x27, 0x00, 0x00}));
    EXPECT_EQ(written.data[0], 0x60);
    EXPECT_EQ(m_device.WithDevice([](CArvo4Device& device) { return device.Dictionary().Get(0x6081, 0); }), 10000);

    const SCanBusFrame missing = Exchange(Sdo({0x40, 0x34, 0x12, 0x00}));
    EXPECT_EQ(missing.data[0], 0x80);
    EXPECT_EQ(Long(missing), static_cast<uint32_t>(EAbortCode::ObjectMissing));
}

TEST_F(CanOpenNode, SegmentedUploadTogglesAndEndsWithTheLastSegment)
{
    const SCanBusFrame initiate = Exchange(Sdo({0x40, 0x08, 0x10, 0x00}));
    ASSERT_EQ(initiate.data[0], 0x41);
    ASSERT_EQ(Long(initiate), 5u);
    const SCanBusFrame segment = Exchange(Sdo({0x60}));
    EXPECT_EQ(segment.data[0], 0x00 | (2 << 1) | 1);  // toggle 0, 2 bytes unused, last
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(segment.data + 1), 5), "ARVO4");
    const SCanBusFrame late = Exchange(Sdo({0x70}));  // no transfer open any more
    EXPECT_EQ(late.data[0], 0x80);
}

TEST_F(CanOpenNode, SegmentedDownloadChecksTheToggleAndTheIndicatedSize)
{
    ASSERT_EQ(Exchange(Sdo({0x21, 0x00, 0x21, 0x00, 10, 0, 0, 0})).data[0], 0x60);
    EXPECT_EQ(Exchange(Sdo({0x00, 1, 2, 3, 4, 5, 6, 7})).data[0], 0x20);
    EXPECT_EQ(Exchange(Sdo({0x10 | (4 << 1) | 1, 8, 9, 10})).data[0], 0x30);
    const std::vector<uint8_t> stored = m_device.WithDevice([](CArvo4Device& device) {
        std::vector<uint8_t> bytes;
        (void)device.ReadObject(0x2100, 0, bytes);
        return bytes;
    });
    ASSERT_GE(stored.size(), 10u);  // the block keeps its full size
    EXPECT_EQ(std::vector<uint8_t>(stored.begin(), stored.begin() + 10),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    ASSERT_EQ(Exchange(Sdo({0x21, 0x00, 0x21, 0x00, 10, 0, 0, 0})).data[0], 0x60);
    const SCanBusFrame wrongToggle = Exchange(Sdo({0x10, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(wrongToggle.data[0], 0x80);
    EXPECT_EQ(Long(wrongToggle), static_cast<uint32_t>(EAbortCode::ToggleError));
}

TEST_F(CanOpenNode, AProgramImageGoesInByASegmentedDownloadOnceTheProgramIsStopped)
{
    const std::vector<uint8_t> initiate = {0x21, 0x50, 0x1F, 0x01, 10, 0, 0, 0};
    EXPECT_EQ(Exchange(Sdo(initiate)).data[0], 0x80) << "not while the program runs";
    ASSERT_EQ(Exchange(Sdo({0x2F, 0x51, 0x1F, 0x01, 0x00})).data[0], 0x60);
    ASSERT_EQ(Exchange(Sdo(initiate)).data[0], 0x60);
    EXPECT_EQ(Exchange(Sdo({0x00, 1, 2, 3, 4, 5, 6, 7})).data[0], 0x20);
    EXPECT_EQ(Exchange(Sdo({0x10 | (4 << 1) | 1, 8, 9, 10})).data[0], 0x30);
    EXPECT_EQ(m_device.WithDevice([](CArvo4Device& device) { return device.Program().Image(); }),
              (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(CanOpenNode, NmtStopSilencesSdoAndResetAnnouncesTheBootUp)
{
    SCanBusFrame stop;
    stop.dataLengthCode = 2;
    stop.data[0] = 0x02;
    stop.data[1] = 1;
    ASSERT_TRUE(m_client.Send(stop));
    SCanBusFrame reset = stop;
    reset.data[0] = 0x81;
    reset.data[1] = 0;  // all nodes
    // An SDO request while stopped gets no answer: the first frame that comes is the reset's boot-up.
    ASSERT_TRUE(m_client.Send(Sdo({0x40, 0x00, 0x10, 0x00})));
    ASSERT_TRUE(m_client.Send(reset));
    SCanBusFrame bootUp;
    ASSERT_TRUE(m_client.Receive(bootUp, 2s));
    EXPECT_EQ(bootUp.identifier, 0x701u);
    EXPECT_EQ(bootUp.dataLengthCode, 1);
    EXPECT_EQ(bootUp.data[0], 0);
    EXPECT_EQ(Exchange(Sdo({0x40, 0x00, 0x10, 0x00})).data[0], 0x43);
}

TEST_F(CanOpenNode, LssInquiresTheNodeIdInConfigurationState)
{
    SCanBusFrame lss;
    lss.identifier = 0x7E5;
    lss.dataLengthCode = 8;
    lss.data[0] = 0x04;  // switch state global: configuration
    lss.data[1] = 1;
    ASSERT_TRUE(m_client.Send(lss));
    SCanBusFrame inquire = lss;
    inquire.data[0] = 0x5E;
    inquire.data[1] = 0;
    const SCanBusFrame answer = Exchange(inquire, 0x7E4);
    EXPECT_EQ(answer.data[0], 0x5E);
    EXPECT_EQ(answer.data[1], 1);
}

// arvo-sim --can on a bus, stopped at the end of the scope.
class CSimulatorProcess {
public:
    explicit CSimulatorProcess(const std::string& bus)
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        std::string program = arvo::test::SimProgramPath();
        char* argv[] = {program.data(), const_cast<char*>("--can"), const_cast<char*>(bus.c_str()), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        m_output = ::fdopen(pipe[0], "r");
    }
    ~CSimulatorProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_output != nullptr)
            ::fclose(m_output);
    }
    // The line the simulator prints once it is on the bus.
    std::string ReadyLine()
    {
        char line[256] = {};
        if (m_output == nullptr || std::fgets(line, sizeof(line), m_output) == nullptr)
            return {};
        std::string text = line;
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        return text;
    }

private:
    pid_t m_pid = -1;
    FILE* m_output = nullptr;
};

TEST(CanSimulatorProgram, AnswersAnSdoUploadThatAKvaserHandleWrites)
{
    const std::string bus = arvo::test::UniqueBusName();
    arvo::test::CFakeCanLibrary library("libcanlib32.so");
    library.SetChannels({{bus.c_str(), 7001, "Kvaser Bench Board v2", 2, 0, "", 0}});
    CSimulatorProcess simulator(bus);
    ASSERT_EQ(simulator.ReadyLine(), bus);

    arvo::CQorKvaserHndl handle;
    arvo::CKvaserDeviceInfoHandling handler;
    arvo::DeviceInfoList<arvo::CKvaserDeviceInfo> records;
    ASSERT_TRUE(handle.LoadDriverLibrary());
    ASSERT_TRUE(handle.GetDeviceInfos(records));
    ASSERT_TRUE(handler.UpdateDeviceInfos(records));
    ASSERT_TRUE(handle.OpenInterface(*handler.FindDeviceInfo("Kvaser_Bench Board v2 0")));
    ASSERT_TRUE(handle.OpenPort("CAN0"));
    ASSERT_TRUE(handle.SetPortSettings(1000000, 500));

    const uint8_t upload[8] = {0x40, 0x18, 0x10, 0x02};  // identity: product code
    ASSERT_TRUE(handle.WriteFrame(0x601, false, 8, upload, 8));
    uint32_t id = 0;
    bool remote = true;
    uint8_t code = 0;
    std::vector<uint8_t> data;
    uint32_t length = 0;
    ASSERT_TRUE(handle.ReadFilteredFrame(0x581, false, 3000, &id, &remote, &code, &data, &length));
    ASSERT_EQ(length, 8u);
    EXPECT_EQ(data[0], 0x43);

    CCanSimulatedDevice model(1);
    std::vector<uint8_t> expected;
    ASSERT_EQ(model.WithDevice([&](CArvo4Device& device) { return device.ReadObject(0x1018, 2, expected); }),
              EAbortCode::None);
    EXPECT_EQ(std::vector<uint8_t>(data.begin() + 4, data.end()), expected);
    EXPECT_TRUE(handle.ClosePort());
}

}  // namespace
}  // namespace arvosim
