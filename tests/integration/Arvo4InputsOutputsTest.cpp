// tests/integration/Arvo4InputsOutputsTest.cpp
//
// The inputs, outputs and data recorder of a simulated ARVO4 through the exports, the real layers
// and serial V2 on a pseudo-terminal. The recorder has no exports yet: its commands run as
// application-layer commands on the key handle.

#include "api/ExportFrame.h"
#include "core/Command_VCS_DataRecorder.h"
#include "core/ErrorCodes.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint16_t kArvo4InputsOutputsNode = 1;
constexpr uint32_t kArvo4InputsOutputsWaitMs = 10000;  // a bound only: the waits end as soon as the device is done

class Arvo4InputsOutputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sim = std::make_unique<arvosim::CSimulatedDevice>(kArvo4InputsOutputsNode, 1.0);
        ASSERT_TRUE(m_sim->StartOnPty());
        m_handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", m_sim->PtyPath().c_str(), &m_code);
        ASSERT_NE(m_handle, nullptr) << std::hex << m_code;
    }
    void TearDown() override
    {
        VCS_CloseAllDevices(&m_code);
        m_sim->Stop();
    }

    int64_t DeviceValue(uint16_t index, uint8_t subIndex)
    {
        return m_sim->WithDevice(
            [&](arvosim::CArvo4Device& device) { return device.Dictionary().Get(index, subIndex); });
    }
    template <class Action>
    auto OnDevice(Action action)
    {
        return m_sim->WithDevice(action);
    }
    bool Recorder(uint32_t id, std::initializer_list<CommandInput> inputs = {},
                  std::initializer_list<arvo::CommandOutput> outputs = {})
    {
        return RunCommandExport<CCommand_VCS_DataRecorder>(id, m_handle, kArvo4InputsOutputsNode, inputs, outputs, &m_code) != 0;
    }
    bool Activate(uint8_t channel, uint16_t index, uint8_t subIndex, uint8_t size)
    {
        return Recorder(0x30005, {In(channel), In(index), In(subIndex), In(size)});
    }

    CScopedTempRegistry m_registry;
    std::unique_ptr<arvosim::CSimulatedDevice> m_sim;
    ArvoHandle m_handle = nullptr;
    unsigned int m_code = 0;
};

TEST_F(Arvo4InputsOutputs, DigitalInputsShowTheirConfiguredFunctions)
{
    ASSERT_TRUE(VCS_DigitalInputConfiguration(m_handle, kArvo4InputsOutputsNode, 1, 15, 1, 0, 1, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_DigitalInputConfiguration(m_handle, kArvo4InputsOutputsNode, 2, 0, 1, 1, 0, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DeviceValue(0x3142, 1), 16);
    EXPECT_EQ(DeviceValue(0x3142, 2), 24);
    EXPECT_EQ(DeviceValue(0x3141, 2), 0x0002);

    uint16_t inputs = 0;
    ASSERT_TRUE(VCS_GetAllDigitalInputs(m_handle, kArvo4InputsOutputsNode, &inputs, &m_code));
    EXPECT_EQ(inputs, 0x0001);  // input 2 is inverted: active while its pin is low
    OnDevice([](arvosim::CArvo4Device& device) {
        device.InputsOutputs().SetInputPin(1, true);
        device.InputsOutputs().SetInputPin(2, true);
    });
    ASSERT_TRUE(VCS_GetAllDigitalInputs(m_handle, kArvo4InputsOutputsNode, &inputs, &m_code));
    EXPECT_EQ(inputs, 0x8000);

    EXPECT_FALSE(VCS_DigitalInputConfiguration(m_handle, kArvo4InputsOutputsNode, 0, 15, 1, 0, 1, &m_code));
    EXPECT_EQ(m_code, k_Error_BadParameter);
    EXPECT_FALSE(VCS_DigitalInputConfiguration(m_handle, kArvo4InputsOutputsNode, 1, 4, 1, 0, 1, &m_code));
    EXPECT_EQ(m_code, k_Error_ConfigurationNotSupported);
}

TEST_F(Arvo4InputsOutputs, DigitalOutputsDriveTheirPins)
{
    ASSERT_TRUE(VCS_DigitalOutputConfiguration(m_handle, kArvo4InputsOutputsNode, 1, 15, 1, 1, 0, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_DigitalOutputConfiguration(m_handle, kArvo4InputsOutputsNode, 2, 0, 0, 1, 1, &m_code)) << std::hex << m_code;
    uint16_t outputs = 0;
    ASSERT_TRUE(VCS_GetAllDigitalOutputs(m_handle, kArvo4InputsOutputsNode, &outputs, &m_code));
    EXPECT_EQ(outputs, 0x8000);
    EXPECT_EQ(DeviceValue(0x3150, 1), 0x0003);  // output 2 inverted: high while its function is off

    ASSERT_TRUE(VCS_SetAllDigitalOutputs(m_handle, kArvo4InputsOutputsNode, 0x0001, &m_code));
    ASSERT_TRUE(VCS_GetAllDigitalOutputs(m_handle, kArvo4InputsOutputsNode, &outputs, &m_code));
    EXPECT_EQ(outputs, 0x0001);
    EXPECT_EQ(DeviceValue(0x60FE, 1), 0x02000000);
    EXPECT_EQ(DeviceValue(0x3150, 1), 0x0000);
}

TEST_F(Arvo4InputsOutputs, AnalogInputsAndOutputs)
{
    OnDevice([](arvosim::CArvo4Device& device) { device.Dictionary().Set(0x3160, 1, -100); });
    uint16_t raw = 0;
    int32_t voltage = 0;
    ASSERT_TRUE(VCS_GetAnalogInput(m_handle, kArvo4InputsOutputsNode, 1, &raw, &m_code)) << std::hex << m_code;
    EXPECT_EQ(raw, 65436);
    ASSERT_TRUE(VCS_GetAnalogInputVoltage(m_handle, kArvo4InputsOutputsNode, 1, &voltage, &m_code));
    EXPECT_EQ(voltage, -100);

    ASSERT_TRUE(VCS_AnalogOutputConfiguration(m_handle, kArvo4InputsOutputsNode, 2, 0, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_SetAnalogOutputVoltage(m_handle, kArvo4InputsOutputsNode, 2, -2500, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DeviceValue(0x3182, 1), -2500);
    ASSERT_TRUE(VCS_AnalogOutputConfiguration(m_handle, kArvo4InputsOutputsNode, 1, 1, &m_code));
    ASSERT_TRUE(VCS_SetAnalogOutput(m_handle, kArvo4InputsOutputsNode, 1, 4095, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DeviceValue(0x3182, 2), 4095);
    ASSERT_TRUE(VCS_SetAnalogOutputState(m_handle, kArvo4InputsOutputsNode, 0, 77, &m_code));
    EXPECT_EQ(DeviceValue(0x3182, 1), 77);

    EXPECT_FALSE(VCS_SetAnalogOutput(m_handle, kArvo4InputsOutputsNode, 3, 1, &m_code));
    EXPECT_EQ(m_code, k_Error_SdoObjectSubIndex);
    EXPECT_FALSE(VCS_SetAnalogOutputState(m_handle, kArvo4InputsOutputsNode, 2, 1, &m_code));
    EXPECT_EQ(m_code, k_Error_ConfigurationNotSupported);
}

TEST_F(Arvo4InputsOutputs, RecordingTriggeredByAMovementStartMatchesTheDevicesSamples)
{
    constexpr uint16_t kPreceding = 10;
    ASSERT_TRUE(Recorder(0x30006)) << std::hex << m_code;
    ASSERT_TRUE(Activate(1, 0x6064, 0, 4)) << std::hex << m_code;  // position
    ASSERT_TRUE(Activate(2, 0x606C, 0, 4));                        // velocity
    ASSERT_TRUE(Activate(3, 0x6041, 0, 2));                        // statusword
    ASSERT_TRUE(Recorder(0x30001, {In(uint16_t{1}), In(kPreceding)})) << std::hex << m_code;
    ASSERT_TRUE(Recorder(0x30003, {In(uint8_t{1})})) << std::hex << m_code;
    uint16_t capacity = 0;
    ASSERT_TRUE(Recorder(0x30009, {}, {Out(&capacity)}));
    EXPECT_EQ(capacity, 102);  // 1024 bytes / (2 x 5 words)

    ASSERT_TRUE(VCS_ClearFault(m_handle, kArvo4InputsOutputsNode, &m_code));
    ASSERT_TRUE(VCS_SetEnableState(m_handle, kArvo4InputsOutputsNode, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_ActivateProfilePositionMode(m_handle, kArvo4InputsOutputsNode, &m_code));
    ASSERT_TRUE(VCS_SetPositionProfile(m_handle, kArvo4InputsOutputsNode, 3000, 30000, 30000, &m_code));
    ASSERT_TRUE(Recorder(0x30011)) << std::hex << m_code;
    ArvoBool flag = 0;
    ASSERT_TRUE(Recorder(0x30014, {}, {Out(&flag)}));
    EXPECT_TRUE(flag);
    ASSERT_TRUE(Recorder(0x30015, {}, {Out(&flag)}));
    EXPECT_FALSE(flag);  // standing still: no trigger yet

    ASSERT_TRUE(VCS_MoveToPosition(m_handle, kArvo4InputsOutputsNode, 40000, 1, 1, &m_code)) << std::hex << m_code;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kArvo4InputsOutputsWaitMs);
    ArvoBool running = 1;
    while (running && std::chrono::steady_clock::now() < deadline) {
        ASSERT_TRUE(Recorder(0x30014, {}, {Out(&running)}));
    }
    ASSERT_FALSE(running);
    ASSERT_TRUE(Recorder(0x30015, {}, {Out(&flag)}));
    EXPECT_TRUE(flag);

    std::vector<uint8_t> buffer(1024);
    uint32_t bytesRead = 0;
    uint16_t offset = 0, maxSamples = 0, recorded = 0;
    ASSERT_TRUE(
        Recorder(0x30031, {In(uint32_t{1024})},
                 {OutBytes(buffer.data(), 1024), Out(&bytesRead), Out(&offset), Out(&maxSamples), Out(&recorded)}))
        << std::hex << m_code;
    EXPECT_EQ(bytesRead, 102u * 10u);
    EXPECT_EQ(recorded, 102);

    const auto samples = OnDevice([](arvosim::CArvo4Device& device) { return device.Recorder().Recorded(); });
    ASSERT_EQ(samples.size(), 102u);
    for (size_t i = 0; i < samples.size(); ++i) {
        int32_t position = 0, velocity = 0;
        uint16_t statusword = 0;
        std::memcpy(&position, buffer.data() + i * 4, 4);
        std::memcpy(&velocity, buffer.data() + 408 + i * 4, 4);
        std::memcpy(&statusword, buffer.data() + 816 + i * 2, 2);
        ASSERT_EQ(position, samples[i][0]) << i;
        ASSERT_EQ(velocity, samples[i][1]) << i;
        ASSERT_EQ(statusword, static_cast<uint16_t>(samples[i][2])) << i;
    }
    // The trigger sample is the first that shows the move: the set-point acknowledged, or (when
    // the acknowledge pulse fell between two samples and the recorder caught it in passing) the
    // axis already moving. Before it (at most the preceding samples, fewer when the move began
    // sooner) the axis stands still.
    auto showsTheMove = [](const auto& sample) { return (sample[2] & 0x1000) != 0 || sample[1] != 0; };
    size_t trigger = 0;
    while (trigger < samples.size() && !showsTheMove(samples[trigger]))
        ++trigger;
    ASSERT_LE(trigger, size_t{kPreceding});
    for (size_t i = 0; i < trigger; ++i) {
        EXPECT_EQ(samples[i][0], 0) << i;
        EXPECT_EQ(samples[i][1], 0) << i;
    }
    EXPECT_GT(samples.back()[0], samples[trigger][0]);
    EXPECT_GT(samples.back()[1], 0);
}

}  // namespace
}  // namespace arvo::test
