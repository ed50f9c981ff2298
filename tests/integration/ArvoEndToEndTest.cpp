// tests/integration/ArvoEndToEndTest.cpp
//
// A first-generation ARVO through the exports and the real layers on both of its default paths:
// "DRAVO_RS232" (serial V1 on a pseudo-terminal) and "CANopen" (a stand-in Kvaser library on
// the virtual CAN bus), answered by the simulator's ARVO model. Enable, move, home, query,
// configure, record, object access and the gateway setting.

#include "api/ExportFrame.h"
#include "core/Command_VCS_DataRecorder.h"
#include "core/ErrorCodes.h"
#include "sim/ArvoDevice.h"
#include "sim/CanSimulatedDevice.h"
#include "sim/SimulatedDevice.h"
#include "support/FakeCanLibrary.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint16_t kArvoEndToEndNode = 1;
constexpr uint32_t kArvoEndToEndWaitMs = 5000;  // a bound only: the waits end as soon as the drive is done
constexpr double kArvoEndToEndTimeScale = 20.0;

struct STransport {
    const char* name;
    bool can;
};

const STransport k_Transports[] = {{"SerialV1", false}, {"CANopen", true}};

arvosim::ControllerFactory ArvoModel()
{
    return [](const arvosim::CSimClock& clock, uint8_t node) {
        return std::make_unique<arvosim::CArvoDevice>(clock, node);
    };
}

class ArvoEndToEnd : public ::testing::TestWithParam<STransport> {
protected:
    void SetUp() override
    {
        if (GetParam().can) {
            m_library = std::make_unique<CFakeCanLibrary>("libcanlib32.so");
            m_library->SetChannels({{m_bus.c_str(), 7001, "Kvaser Bench Board v2", 2, 0, "", 0}});
            m_can = std::make_unique<arvosim::CCanSimulatedDevice>(std::make_unique<arvosim::CScaledClock>(kArvoEndToEndTimeScale),
                                                                   kArvoEndToEndNode, ArvoModel());
            ASSERT_TRUE(m_can->Start(m_bus));
            m_handle = VCS_OpenDevice("ARVO", "CANopen", "Kvaser_Bench Board v2 0", "CAN0", &m_code);
        } else {
            m_serial = std::make_unique<arvosim::CSimulatedDevice>(std::make_unique<arvosim::CScaledClock>(kArvoEndToEndTimeScale),
                                                                   kArvoEndToEndNode, ArvoModel());
            m_serial->SetProtocol(arvosim::ESerialProtocol::V1);
            ASSERT_TRUE(m_serial->StartOnPty());
            m_handle = VCS_OpenDevice("ARVO", "DRAVO_RS232", "RS232", m_serial->PtyPath().c_str(), &m_code);
        }
        ASSERT_NE(m_handle, nullptr) << std::hex << m_code;
    }
    void TearDown() override
    {
        VCS_CloseAllDevices(&m_code);
        if (m_can) {
            m_can->Stop();
        }
        if (m_serial) {
            m_serial->Stop();
        }
    }

    int64_t DeviceValue(uint16_t index, uint8_t subIndex)
    {
        auto get = [&](arvosim::CArvoDevice& device) { return device.Dictionary().Get(index, subIndex); };
        return m_can ? m_can->WithDevice<arvosim::CArvoDevice>(get) : m_serial->WithDevice<arvosim::CArvoDevice>(get);
    }
    bool Recorder(uint32_t id, std::initializer_list<CommandInput> inputs = {},
                  std::initializer_list<arvo::CommandOutput> outputs = {})
    {
        return RunCommandExport<CCommand_VCS_DataRecorder>(id, m_handle, kArvoEndToEndNode, inputs, outputs, &m_code) != 0;
    }
    void Enable()
    {
        ASSERT_TRUE(VCS_ClearFault(m_handle, kArvoEndToEndNode, &m_code)) << std::hex << m_code;
        ASSERT_TRUE(VCS_SetEnableState(m_handle, kArvoEndToEndNode, &m_code)) << std::hex << m_code;
        ArvoBool enabled = 0;
        ASSERT_TRUE(VCS_GetEnableState(m_handle, kArvoEndToEndNode, &enabled, &m_code)) << std::hex << m_code;
        ASSERT_TRUE(enabled);
    }

    CScopedTempRegistry m_registry;
    const std::string m_bus = UniqueBusName();
    std::unique_ptr<CFakeCanLibrary> m_library;
    std::unique_ptr<arvosim::CCanSimulatedDevice> m_can;
    std::unique_ptr<arvosim::CSimulatedDevice> m_serial;
    ArvoHandle m_handle = nullptr;
    unsigned int m_code = 0;
};

TEST_P(ArvoEndToEnd, EnablesMovesToAPositionAndDisables)
{
    ASSERT_TRUE(VCS_ActivateProfilePositionMode(m_handle, kArvoEndToEndNode, &m_code)) << std::hex << m_code;
    Enable();
    ASSERT_TRUE(VCS_SetPositionProfile(m_handle, kArvoEndToEndNode, 2000, 20000, 20000, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_MoveToPosition(m_handle, kArvoEndToEndNode, 1500, 1, 1, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DeviceValue(0x607A, 0), 1500);
    ASSERT_TRUE(VCS_WaitForTargetReached(m_handle, kArvoEndToEndNode, kArvoEndToEndWaitMs, &m_code)) << std::hex << m_code;
    int32_t position = 0;
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, kArvoEndToEndNode, &position, &m_code)) << std::hex << m_code;
    EXPECT_EQ(position, 1500);

    ASSERT_TRUE(VCS_SetDisableState(m_handle, kArvoEndToEndNode, &m_code)) << std::hex << m_code;
    ArvoBool disabled = 0;
    ASSERT_TRUE(VCS_GetDisableState(m_handle, kArvoEndToEndNode, &disabled, &m_code)) << std::hex << m_code;
    EXPECT_TRUE(disabled);
}

TEST_P(ArvoEndToEnd, HomesOnTheActualPosition)
{
    ASSERT_TRUE(VCS_ActivateHomingMode(m_handle, kArvoEndToEndNode, &m_code)) << std::hex << m_code;
    Enable();
    ASSERT_TRUE(VCS_SetHomingParameter(m_handle, kArvoEndToEndNode, 1000, 100, 10, 0, 500, 250, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_FindHome(m_handle, kArvoEndToEndNode, 35, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_WaitForHomingAttained(m_handle, kArvoEndToEndNode, kArvoEndToEndWaitMs, &m_code)) << std::hex << m_code;
    int32_t position = 0;
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, kArvoEndToEndNode, &position, &m_code)) << std::hex << m_code;
    EXPECT_EQ(position, 250);
}

TEST_P(ArvoEndToEnd, ConfiguresMotorSensorAndRegulator)
{
    ASSERT_TRUE(VCS_SetDcMotorParameter(m_handle, kArvoEndToEndNode, 1200, 2400, 35, &m_code)) << std::hex << m_code;
    uint16_t nominal = 0;
    uint16_t maximum = 0;
    uint16_t thermal = 0;
    ASSERT_TRUE(VCS_GetDcMotorParameter(m_handle, kArvoEndToEndNode, &nominal, &maximum, &thermal, &m_code)) << std::hex << m_code;
    EXPECT_EQ(nominal, 1200);
    EXPECT_EQ(maximum, 2400);
    EXPECT_EQ(thermal, 35);

    // The encoder polarity shares a word with the Hall sensor polarity.
    ASSERT_TRUE(VCS_SetHallSensorParameter(m_handle, kArvoEndToEndNode, 1, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_SetIncEncoderParameter(m_handle, kArvoEndToEndNode, 1000, 1, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DeviceValue(0x2210, 4), 0x0003);
    uint32_t resolution = 0;
    ArvoBool inverted = 0;
    ASSERT_TRUE(VCS_GetIncEncoderParameter(m_handle, kArvoEndToEndNode, &resolution, &inverted, &m_code)) << std::hex << m_code;
    EXPECT_EQ(resolution, 1000u);
    EXPECT_TRUE(inverted);

    ASSERT_TRUE(VCS_SetPositionRegulatorGain(m_handle, kArvoEndToEndNode, 321, 12, 654, &m_code)) << std::hex << m_code;
    uint16_t p = 0;
    uint16_t i = 0;
    uint16_t d = 0;
    ASSERT_TRUE(VCS_GetPositionRegulatorGain(m_handle, kArvoEndToEndNode, &p, &i, &d, &m_code)) << std::hex << m_code;
    EXPECT_EQ(p, 321);
    EXPECT_EQ(i, 12);
    EXPECT_EQ(d, 654);
}

TEST_P(ArvoEndToEnd, RecordsTheChannelsWhenTheTriggerIsForced)
{
    ASSERT_TRUE(Recorder(0x30006)) << std::hex << m_code;
    ASSERT_TRUE(Recorder(0x30005, {In(uint8_t{1}), In(uint16_t{0x2062}), In(uint8_t{0}), In(uint8_t{4})}))
        << std::hex << m_code;
    const int32_t must = -4711;
    ASSERT_TRUE(VCS_SetPositionMust(m_handle, kArvoEndToEndNode, must, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(Recorder(0x30011)) << std::hex << m_code;
    ArvoBool flag = 0;
    ASSERT_TRUE(Recorder(0x30014, {}, {Out(&flag)})) << std::hex << m_code;
    EXPECT_TRUE(flag);
    ASSERT_TRUE(Recorder(0x30013)) << std::hex << m_code;
    ASSERT_TRUE(Recorder(0x30015, {}, {Out(&flag)})) << std::hex << m_code;
    EXPECT_TRUE(flag);

    std::vector<uint8_t> buffer(100, 0xEE);
    uint32_t read = 0;
    uint16_t offset = 0;
    uint16_t maximum = 0;
    uint16_t recorded = 0;
    ASSERT_TRUE(Recorder(0x30031, {In(uint32_t{100})},
                         {OutBytes(buffer.data(), 100), Out(&read), Out(&offset), Out(&maximum), Out(&recorded)}))
        << std::hex << m_code;
    EXPECT_EQ(read, 64u);  // sixteen samples of one 32-bit channel
    EXPECT_EQ(maximum, 16);
    EXPECT_EQ(recorded, 16);
    int32_t first = 0;
    std::memcpy(&first, buffer.data(), sizeof first);
    EXPECT_EQ(first, must);
    EXPECT_EQ(buffer[99], 0) << "the buffer beyond what the device delivered is zero";
}

TEST_P(ArvoEndToEnd, ReadsAndWritesObjectsAndRefusesWhatItDoesNotServe)
{
    char name[32] = {};
    uint32_t read = 0;
    ASSERT_TRUE(VCS_GetObject(m_handle, kArvoEndToEndNode, 0x1008, 0, name, 9, &read, &m_code)) << std::hex << m_code;
    EXPECT_EQ(read, 9u);
    EXPECT_STREQ(name, "ARVO 24/1");

    uint64_t serial = 0;
    ASSERT_TRUE(VCS_GetObject(m_handle, kArvoEndToEndNode, 0x2004, 0, &serial, sizeof serial, &read, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(serial, 0x0001020304050607u);

    uint16_t hardware = 0;
    uint16_t software = 0;
    uint16_t application = 0;
    uint16_t applicationVersion = 0;
    ASSERT_TRUE(VCS_GetVersion(m_handle, kArvoEndToEndNode, &hardware, &software, &application, &applicationVersion, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(hardware, 0x6010);
    EXPECT_EQ(software, 0x2021);

    const uint32_t window = 77;
    uint32_t written = 0;
    ASSERT_TRUE(VCS_SetObject(m_handle, kArvoEndToEndNode, 0x6067, 0, &window, sizeof window, &written, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(written, 4u);
    ASSERT_TRUE(VCS_Store(m_handle, kArvoEndToEndNode, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DeviceValue(0x6067, 0), 77);

    ArvoBool state = 0;
    EXPECT_FALSE(VCS_GetAnalogInputState(m_handle, kArvoEndToEndNode, 1, &state, &m_code));
    EXPECT_EQ(m_code, k_Error_FunctionNotSupported);
}

TEST_P(ArvoEndToEnd, ChangesTheGatewayBitRateOnlyOverTheSerialStack)
{
    const bool result = VCS_SetGatewaySettings(m_handle, 500000, &m_code);
    if (GetParam().can) {
        EXPECT_FALSE(result);
        EXPECT_EQ(m_code, k_Error_FunctionNotSupported);
        EXPECT_EQ(DeviceValue(0x2001, 0), 0);
        return;
    }
    ASSERT_TRUE(result) << std::hex << m_code;
    EXPECT_EQ(DeviceValue(0x2001, 0), 2);
    uint32_t bitRate = 0;
    ASSERT_TRUE(VCS_GetGatewaySettings(m_handle, &bitRate, &m_code)) << std::hex << m_code;
    EXPECT_EQ(bitRate, 500000u);

    // A rate the device has no index for would become 1 Mbit/s: refused, nothing written.
    EXPECT_FALSE(VCS_SetGatewaySettings(m_handle, 123456, &m_code));
    EXPECT_EQ(m_code, k_Error_BadParameter);
    EXPECT_EQ(DeviceValue(0x2001, 0), 2);
}

INSTANTIATE_TEST_SUITE_P(Paths, ArvoEndToEnd, ::testing::ValuesIn(k_Transports),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace arvo::test
