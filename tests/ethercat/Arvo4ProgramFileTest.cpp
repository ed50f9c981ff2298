// tests/ethercat/Arvo4ProgramFileTest.cpp
// The ARVO4 program as a file over "EtherCAT-CoE" and "Socket": the program download's file
// transfer through the library's layers to a simulated slave's FoE server, with busy answers, an
// abort and a device whose progress stops. The download's waits run on a clock that moves only
// when it sleeps.
#include "api/ARVO_WinDLLApp.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "catalogue/Command_DCS_Arvo4.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/Arvo4FirmwareDownloadCommunication.h"
#include "firmware/download/Arvo4ProgramDownload.h"
#include "firmware/download/DownloadClock.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "sim/EtherCatCoeServer.h"
#include "sim/EtherCatFoeServer.h"
#include "sim/EtherCatUdpServer.h"
#include "support/EtherCatUdpPort.h"
#include "support/ScopedTempRegistry.h"
#include "support/EtherCatMailboxSlave.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>

namespace arvo {
namespace {

constexpr uint16_t k_Arvo4ProgramFileStation = 0x1001;
// These are the EtherCAT application-layer state codes. The tests send them to the slave through
// ChangeState and compare them with what the simulated slave reports as its AlState.
constexpr uint16_t k_StateInit = 1;
constexpr uint16_t k_StatePreOperational = 2;
constexpr uint16_t k_StateBootstrap = 3;

// Moves on only when slept.
class CSteppingClock : public CDownloadClock {
public:
    uint32_t GetTickCount() override { return m_now.load(); }
    void Sleep(uint32_t milliseconds) override { m_now += milliseconds; }

private:
    // Atomic, so that a sleep on one thread and a read on another do not race. The starting value
    // carries no meaning for the tests, which look at differences between two readings.
    std::atomic<uint32_t> m_now{1000};
};

// Content whose misplaced pieces show up in a comparison. i * 13 alone repeats after 256 bytes;
// the i / 253 term breaks that: byte 0 is 0, while byte 256 is 3328 + 1, which is 1 as a byte. A
// block lost or sent twice therefore changes the result even at a multiple of 256.
std::vector<uint8_t> Pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(i * 13 + i / 253);
    return bytes;
}

// Builds the whole chain for a download: the download drives the communication, which uses the
// library's model and key handle to reach the UDP server, whose slave hands mailbox messages to
// the file server or the object dictionary. The method object collects the step texts and results
// that the tests read back.
class Arvo4ProgramFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.WithSegment([this](arvosim::CEtherCatSegment& segment) {
            auto& slave = arvo::testing::AddArvo4Slave(segment);
            // Made here and not as a plain member because it needs the slave, which exists once
            // the segment has it.
            files = std::make_unique<arvosim::CEtherCatFoeServer>(slave);
            slave.SetMailboxHandler([this](const std::vector<uint8_t>& message) {
                // The file server sees a message first. An empty answer from it passes the same
                // message on to the object dictionary, so both protocols share one mailbox.
                std::vector<uint8_t> answer = files->Handle(message);
                return answer.empty() ? objects.Handle(message) : answer;
            });
            return 0;
        });
        // Started before the device is opened, since the server's UDP port number, as text, is the
        // port name given to OpenDevice.
        ASSERT_TRUE(server.Start());
        CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
        ASSERT_NE(model, nullptr);
        CVirtualCommandSet_Manager* manager = model->GetVirtualCommandSetManager();
        ASSERT_NE(manager, nullptr);
        CErrorInfo error;
        ASSERT_TRUE(manager->InitVirtualDeviceInterface("VAVAD 2", "ARVO4", "EtherCAT-CoE", "Socket", &error));
        key = manager->OpenDevice("VAVAD 2", "ARVO4", "EtherCAT-CoE", "Socket", std::to_string(server.Port()), &error);
        ASSERT_NE(key, 0u) << std::hex << error.GetErrorCode();
        ASSERT_TRUE(manager->SetParameterData(k_Layer_Device, key, "StationId", &k_Arvo4ProgramFileStation, sizeof(k_Arvo4ProgramFileStation), &error));
        unsigned int code = 0;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(reinterpret_cast<ArvoHandle>(key), 100000000, 100, &code))
            << std::hex << code;
        CLayerParameterStack stack;
        CArvo4FirmwareDownloadCommunication::PushNodeIdParameter(stack, 1);
        communication.SetCommunicationModel(model);
        communication.SetKeyHandle(key, stack);
        // The same clock goes to the communication and to the download, so a wait in either moves
        // the one time that the tests measure.
        communication.SetClock(clock);
        ASSERT_TRUE(communication.SetTimeout(100));
        download.SetCommunication(&communication);
        download.SetMethod(&method);
        download.SetClock(clock);
    }
    // GoogleTest runs this also after a fatal failure in SetUp, when there may be no open key.
    // Closing all devices needs no key.
    void TearDown() override
    {
        // The export, not the model: with the last device closed the library's factories go, and
        // with them the stand-in ports they were built on, which the next test must not meet.
        VCS_CloseAllDevices(nullptr);
        // Stopped after the devices are closed, so that a frame sent while closing still finds the
        // server.
        server.Stop();
    }
    // The state machine as a description gives it: 1 KiB mailboxes, the bootstrap mailbox of
    // 244 bytes at 0x1000 and 0x10F4.
    void InitializeEsm()
    {
        CCommand_DCS_Arvo4 init(0x70060);
        // The command takes its parameters by position: 0 to 2 are these 32-bit values, 3 to 6 the
        // sync managers, 7 and 8 the zero blocks, 9 the bootstrap mailbox.
        const uint32_t identity[3] = {0x000000FB, 0x61500000, 0x01400000};
        for (int32_t which = 0; which < 3; ++which)
            init.SetParameterData(which, &identity[which], 4);
        // Four 16-bit words per sync manager, lowest first: start address, length, control,
        // activation. The first value gives 0x1000, 0x0400 (1024 bytes), 0x0026 and 1; the third
        // gives 0x1800 with a length of 4.
        const uint64_t syncManagers[4] = {0x0001002604001000, 0x0001002204001400, 0x0001006400041800,
                                          0x0001002000041880};
        for (int32_t which = 0; which < 4; ++which)
            init.SetParameterData(3 + which, &syncManagers[which], 8);
        const std::vector<uint8_t> none(16, 0);
        init.SetParameterData(7, none.data(), 16);
        init.SetParameterData(8, none.data(), 16);
        // The bytes run the other way round from the sync manager values. Taken from the high end
        // they are 00 10, F4 00, F4 10, F4 00, which as little-endian words are 0x1000, 244,
        // 0x10F4 and 244.
        const uint64_t boot = 0x0010F400F410F400;
        init.SetParameterData(9, &boot, 8);
        const uint16_t position = 0;
        CLayerParameterSet set(k_Layer_Device);
        set.AddParameter("PositionAddr", &position, sizeof position, 0);
        set.AddParameter("StationId", &k_Arvo4ProgramFileStation, sizeof k_Arvo4ProgramFileStation, 0);
        init.AddLayerParameterSet(set);
        // A failing ASSERT leaves this helper but not the test that called it; the test then goes
        // on with a slave that is not set up. The same holds for ChangeState.
        ASSERT_TRUE(GetDllApp().GetModuleFactory()->GetCommunicationModel()->ExecuteCommand(&init, key, 0));
    }
    // The device layer's own state change (the application layer's is not on this path).
    void ChangeState(uint16_t state)
    {
        CCommand_DCS_Arvo4 change(0x70061);
        change.SetParameterData(0, &state, sizeof state);
        const uint16_t position = 0;
        CLayerParameterSet set(k_Layer_Device);
        set.AddParameter("PositionAddr", &position, sizeof position, 0);
        set.AddParameter("StationId", &k_Arvo4ProgramFileStation, sizeof k_Arvo4ProgramFileStation, 0);
        change.AddLayerParameterSet(set);
        ASSERT_TRUE(GetDllApp().GetModuleFactory()->GetCommunicationModel()->ExecuteCommand(&change, key, 0)) << state;
    }
    // Reaches the file server by way of WithSegment and hands back what the action returns;
    // actions with nothing to report return 0. The plain auto drops references, so a file fetched
    // this way is the caller's own copy.
    template <class Action>
    auto Files(Action action)
    {
        return server.WithSegment([&](arvosim::CEtherCatSegment&) { return action(*files); });
    }
    std::vector<std::string> StepTexts()
    {
        std::vector<std::string> texts;
        std::string text;
        // Step keys count from 1 without gaps, and the first key that is not found ends the list.
        // The local key hides the fixture's key handle.
        for (uint32_t key = 1; method.GetStepText(key, text); ++key)
            texts.push_back(text);
        return texts;
    }
    // Walks the results in key order and keeps the latest text; with no results it returns an
    // empty string. The success flag is read but not looked at.
    std::string LastResult()
    {
        std::string text;
        std::string found;
        bool success = false;
        for (uint32_t key = 1; method.GetStepResult(key, text, success); ++key)
            found = text;
        return found;
    }

    test::CScopedTempRegistry registry;
    testing::CScopedEtherCatUdpPorts ports;
    arvosim::CEtherCatCoeServer objects{16};
    std::unique_ptr<arvosim::CEtherCatFoeServer> files;
    // Its mailbox handler calls into files and objects. Both are declared above it and so are
    // destroyed after it.
    arvosim::CEtherCatUdpServer server;
    uint64_t key = 0;
    std::shared_ptr<CSteppingClock> clock = std::make_shared<CSteppingClock>();
    CArvo4FirmwareDownloadCommunication communication;
    CFirmwareDownloadMethod method;
    // Holds pointers to the communication and the method, which are declared before it and
    // therefore outlive it.
    CArvo4ProgramDownload download;
};

TEST_F(Arvo4ProgramFile, GoesAsTheFileArvo4AndRepeatsASegmentWhileTheDeviceIsBusy)
{
    const struct {
        const char* name;
        uint32_t busyAnswers;  // each at the same per mille
        // What the running flag holds for the whole transfer: 1 lets it go on, 2 aborts it.
        uint32_t abortFlag;
        bool result;
    } cases[] = {
        {"whole", 0, 1, true},
        {"busy a while", 3, 1, true},
        {"aborted", 0, 2, false},
        {"busy without end", arvosim::CEtherCatFoeServer::kBusyWithoutEnd, 1, false},
    };
    EXPECT_TRUE(download.IsEtherCatCoE());
    EXPECT_TRUE(download.CheckDeviceState());
    // The file goes in the bootstrap mailbox: the standard one has no room for its name.
    InitializeEsm();
    // The EtherCAT state machine enters Bootstrap from Init, so Init has to come directly before
    // it.
    for (const uint16_t state : {k_StatePreOperational, k_StateInit, k_StateBootstrap})
        ChangeState(state);
    // With a 244-byte mailbox, 2000 bytes need at least nine data messages, so the transfer has
    // segments to repeat.
    const std::vector<uint8_t> program = Pattern(2000);
    for (const auto& c : cases) {
        Files([&](arvosim::CEtherCatFoeServer& server) {
            // Emptied for each case: the program is the same throughout, so the content left by
            // "whole" would let "busy a while" pass without writing a byte.
            server.SetFile("ARVO4", {});
            // The progress stays at 300 of 1000 in each busy answer. A few such answers are waited
            // out, while an endless run of them counts as a standstill.
            server.AnswerBusy(c.busyAnswers, 300, 1000);
            return 0;
        });
        // Without clearing, the first text and the last result could come from the case before.
        method.ClearStepTexts();
        method.ClearStepResults();
        const std::atomic<uint32_t> running{c.abortFlag};
        const uint32_t start = clock->GetTickCount();
        EXPECT_EQ(download.WriteProgramFile("ARVO4", program.data(), static_cast<uint32_t>(program.size()), &running),
                  c.result)
            << c.name;
        EXPECT_EQ(LastResult(), c.result ? "ARVO4 program downloaded" : "Failed downloading ARVO4 program") << c.name;
        const std::vector<std::string> texts = StepTexts();
        ASSERT_FALSE(texts.empty()) << c.name;
        EXPECT_EQ(texts.front(), "Downloading ARVO4 program") << c.name;
        const bool processing = std::find(texts.begin(), texts.end(), "Processing ARVO4 program") != texts.end();
        EXPECT_EQ(processing, c.busyAnswers > 0) << c.name;
        if (c.result) {
            EXPECT_EQ(Files([](auto& server) { return server.File("ARVO4"); }), program) << c.name;
        }
        if (c.busyAnswers == arvosim::CEtherCatFoeServer::kBusyWithoutEnd) {
            // A progress that stands still for the bound ends the transfer.
            EXPECT_GE(clock->GetTickCount() - start, CArvo4ProgramDownload::k_BusyStallLimitMs) << c.name;
            // An upper bound this tight holds on a slow machine too, because the clock counts
            // slept milliseconds and not real time.
            EXPECT_LT(clock->GetTickCount() - start, CArvo4ProgramDownload::k_BusyStallLimitMs + 100) << c.name;
            EXPECT_EQ(texts.back(), "Downloading ARVO4 program") << "busy at the end starts the step text anew";
        }
        // Takes the busy setting back after the last case as well, whose busy answers would not
        // run out by themselves.
        Files([](auto& server) {
            server.AnswerBusy(0, 0, 0);
            return 0;
        });
    }
}

// The whole EtherCAT path on a key handle of "VAVAD 2": the application layer's state commands
// take the slave to Bootstrap, the program goes as the file "ARVO4", and the reboot wait rides
// out the frames the slave loses while it boots before it brings it to PreOperational again.
TEST_F(Arvo4ProgramFile, GoesThroughBootstrapAndWaitsOutTheReboot)
{
    constexpr unsigned k_SilentFrames = 3;
    server.WithSegment([](arvosim::CEtherCatSegment& segment) {
        segment.Slave(0).SetRebootSilence(k_SilentFrames);
        return 0;
    });
    Files([](arvosim::CEtherCatFoeServer& server) {
        server.SetFile("ARVO4", {});
        return 0;
    });
    // Asks the simulated slave itself, so the state checks do not rest on what the library
    // reports.
    auto slaveState = [this] {
        return server.WithSegment([](arvosim::CEtherCatSegment& segment) { return segment.Slave(0).AlState(); });
    };
    InitializeEsm();
    // The test goes no further than PreOperational by hand; ChangeToBootstrap has to do the rest.
    ChangeState(k_StatePreOperational);
    const std::atomic<uint32_t> running{1};

    ASSERT_TRUE(download.ChangeToBootstrap(&running));
    EXPECT_EQ(slaveState(), k_StateBootstrap);
    // 700 bytes do not fit in two 244-byte mailboxes, so this file goes in several segments too.
    const std::vector<uint8_t> program = Pattern(700);
    ASSERT_TRUE(download.WriteProgramFile("ARVO4", program.data(), static_cast<uint32_t>(program.size()), &running));
    EXPECT_EQ(Files([](auto& server) { return server.File("ARVO4"); }), program);

    // Taken before the wait: a higher count afterwards shows that the slave answered again, and
    // not merely that time went by.
    const uint64_t answeredBefore = server.FramesAnswered();
    const uint32_t start = clock->GetTickCount();
    EXPECT_TRUE(download.WaitForReboot("", &running));
    EXPECT_EQ(slaveState(), k_StatePreOperational);
    EXPECT_GE(clock->GetTickCount() - start, 1000u) << "first check after 500 ms, then 500 ms more";
    EXPECT_GT(server.FramesAnswered(), answeredBefore);
    EXPECT_FALSE(server.WithSegment([](arvosim::CEtherCatSegment& segment) { return segment.Slave(0).TakeSilentFrame(); }))
        << "every silent frame was sent and lost";

    const std::vector<std::string> texts = StepTexts();
    // Looks for the presence of each text, not for their order.
    for (const char* text : {"Changing to state \"Bootstrap\"", "Downloading ARVO4 program", "Waiting for reboot",
                             "Initializing ESM", "Changing to state \"PreOperational\""})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    EXPECT_EQ(LastResult(), "Changed to state \"PreOperational\"");
}

}  // namespace
}  // namespace arvo
