// tests/recorder/RecordedDataEndToEndTest.cpp
//
// A recording of a simulated ARVO4 (serial V2 on a pseudo-terminal, through the real layers) read
// out into recorded data and written as ".csv", ".txt" and ".rda" files, which python3 reads back
// with its own csv module and a struct reader of the file layout and compares with the device.

#include "support/BuildPaths.h"
#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "dictionary/ObjectEntry.h"
#include "recorder/RecordedData.h"
#include "recorder/RecordedDataFile.h"
#include "recorder/RecordedDataReadOut.h"
#include "recorder/RecorderCmdManager.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace arvo::test {
namespace {

// Each test gets its own simulated device, layer stack, open connection and scratch folder. The
// manager reaches the device through the model, and each of its calls needs both the key from
// OpenDevice and the stack that names the node.
class RecordedDataOnSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pseudo-terminal has to exist first, because OpenDevice below takes its path as the
        // port name.
        ASSERT_TRUE(m_sim.StartOnPty());
        InstallLayerWiring();
        ASSERT_TRUE(m_model.BuildLayerStack());
        ASSERT_TRUE(
            m_model.OpenDevice("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "RS232", m_sim.PtyPath(), &m_keyHandle, nullptr));
        uint8_t node = 1;
        CLayerParameterSet set(k_Layer_Device);
        set.AddParameter("NodeId", &node, sizeof node, 0);
        m_stack.PushParameterSet(set);
        ASSERT_TRUE(m_manager.SetCommunicationModel(&m_model));
        // mkdtemp writes the final name over the X's, so the pattern must be a writable array and
        // not a literal.
        char pattern[] = "/tmp/arvo-rec-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        // The connection is closed while the device still runs at the other end of the terminal;
        // only then is the simulator stopped.
        m_model.CloseAllDevices(nullptr);
        m_sim.Stop();
        // The folder holds files under several names, so it is removed as a whole.
        std::system(("rm -rf '" + m_folder + "'").c_str());
    }
    // The handle is an integer but the manager takes a pointer. It is passed on as an opaque value
    // and is not dereferenced here.
    void* Key() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(m_keyHandle)); }

    // Target position (INTEGER32, negative) and statusword (UNSIGNED16), forced trigger, until the
    // recorder stops.
    void Record()
    {
        // -123456 does not fit in 16 bits, so a lost high word or a lost sign would show in the
        // files.
        m_sim.WithDevice([](arvosim::CArvo4Device& device) { device.Dictionary().Set(0x607A, 0, -123456); });
        uint32_t code = 0;
        // Leftover channels would add to the two activated next, and the read-out test counts on
        // exactly two.
        ASSERT_TRUE(m_manager.DeactivateAllChannels(Key(), m_stack, &code)) << std::hex << code;
        ASSERT_TRUE(m_manager.ActivateChannelWithType(Key(), m_stack, 1, 0x607A, 0, kObjInt32, &code))
            << std::hex << code;
        ASSERT_TRUE(m_manager.ActivateChannelWithType(Key(), m_stack, 2, 0x6041, 0, kObjUInt16, &code));
        ASSERT_TRUE(m_manager.SetRecorderParameter(Key(), m_stack, 1, 10, &code)) << std::hex << code;
        // With no trigger left, the recording depends on ForceTrigger alone, which comes after the
        // start.
        ASSERT_TRUE(m_manager.DisableAllTriggers(Key(), m_stack, &code));
        ASSERT_TRUE(m_manager.StartRecorder(Key(), m_stack, &code)) << std::hex << code;
        ASSERT_TRUE(m_manager.ForceTrigger(Key(), m_stack, &code)) << std::hex << code;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);  // a bound only
        // Starts as running so that the loop asks at least once.
        int32_t running = 1;
        while (running && std::chrono::steady_clock::now() < deadline) {
            ASSERT_TRUE(m_manager.IsRecorderRunning(Key(), m_stack, &running, &code));
        }
        // Tells a recorder that stopped from a loop that ran out of time.
        ASSERT_FALSE(running);
    }
    // The device's samples as "position,statusword" lines for the python check.
    std::string DeviceSamplesFile()
    {
        // The lambda returns by value, so the samples are a copy that can be used after WithDevice
        // has returned.
        const auto samples =
            m_sim.WithDevice([](arvosim::CArvo4Device& device) { return device.Recorder().Recorded(); });
        const std::string path = m_folder + "/device.txt";
        std::ofstream out(path);
        for (const auto& sample : samples) {
            // The statusword is unsigned, so a sample of -1 has to be written as 65535 to match
            // the recorded type.
            out << sample[0] << ',' << static_cast<uint16_t>(sample[1]) << '\n';
        }
        // The stream closes on return, so the file is complete before the python check is started.
        return path;
    }

    // Declared first, hence built before the model and the manager and destroyed after them.
    CScopedTempRegistry m_registry;
    arvosim::CSimulatedDevice m_sim{1};
    CCommunicationModel m_model;
    uint64_t m_keyHandle = 0;
    CLayerParameterStack m_stack;
    // Declared after m_model, whose address it is given in SetUp, so it is destroyed before the
    // model.
    CRecorderCmdManager m_manager;
    std::string m_folder;
};

// The files are checked twice: python compares all three with the device's own samples, and then
// the ".rda" file is loaded and stored again.
TEST_F(RecordedDataOnSim, ReadOutFilesCarryTheDevicesSamples)
{
    Record();
    CRecordedData data;
    CRecordedDataReadOut readOut(&m_manager, Key(), m_stack);
    uint32_t code = 0;
    ASSERT_TRUE(readOut.ReadRecordedData(data, 0, &code)) << std::hex << code;
    ASSERT_EQ(data.GetChannelCount(), 2);
    // A shorter second channel shows the empty cells of the tables.
    data.GetChannel(1)->GetSamples().resize(data.GetChannel(1)->GetSampleCount() - 3);

    const std::string csv = m_folder + "/r.csv", txt = m_folder + "/r.txt", rda = m_folder + "/r.rda";
    for (const std::string& path : {csv, txt, rda}) {
        ASSERT_TRUE(CRecordedDataFile::ExportToFile(data, path.c_str(), false, &code)) << path;
    }
    // DeviceSamplesFile runs while the command is being put together. The single quotes keep a
    // path with spaces in one argument.
    const std::string command = std::string("/usr/bin/python3 '") + arvo::test::SourceDir() + "/tests/recorder/check_recorded_data.py' '" +
                                DeviceSamplesFile() + "' '" + csv + "' '" + txt + "' '" + rda + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;

    CRecordedData loaded;
    ASSERT_EQ(CRecordedDataFile::LoadRdaFile(loaded, rda), CRecordedDataFile::LoadResult::Loaded);
    const std::string again = m_folder + "/again.rda";
    ASSERT_TRUE(CRecordedDataFile::WriteRdaFile(loaded, again));
    std::ifstream first(rda, std::ios::binary), second(again, std::ios::binary);
    // Equal bytes mean that loading dropped nothing that storing writes.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}),
              std::string(std::istreambuf_iterator<char>(second), {}));
}

}  // namespace
}  // namespace arvo::test
