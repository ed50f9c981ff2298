// tests/integration/Arvo4ConfigurationTest.cpp
//
// Configuring a simulated ARVO4 through the exports, the real layers and serial V2 on a
// pseudo-terminal: motor, limits, velocity unit, sensor settings, controller gains and sensor
// type written and read back, and the device's objects checked behind them. The sensor
// resolutions have no export; they run as application-layer commands on the same key handle.

#include "api/ExportFrame.h"
#include "core/Command_VCS_Configuration.h"
#include "core/ErrorCodes.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <memory>

namespace arvo::test {
namespace {

constexpr uint16_t kNode = 1;

class Arvo4Configuration : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sim = std::make_unique<arvosim::CSimulatedDevice>(kNode, 1.0);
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
    void SetDeviceValue(uint16_t index, uint8_t subIndex, int64_t value)
    {
        m_sim->WithDevice([&](arvosim::CArvo4Device& device) { device.Dictionary().Set(index, subIndex, value); });
    }
    // "GetMainSensorResolution" (0x20071) or "GetAuxiliarySensorResolution" (0x20074).
    bool Resolution(uint32_t commandId, uint32_t& incrementsPerTurn)
    {
        incrementsPerTurn = 0;
        return RunCommandExport<CCommand_VCS_Configuration>(commandId, m_handle, kNode, {}, {Out(&incrementsPerTurn)},
                                                            &m_code) != 0;
    }

    CScopedTempRegistry m_registry;
    std::unique_ptr<arvosim::CSimulatedDevice> m_sim;
    ArvoHandle m_handle = nullptr;
    unsigned int m_code = 0;
};

TEST_F(Arvo4Configuration, MotorLimitsAndVelocityUnitWriteAndReadBack)
{
    ASSERT_TRUE(VCS_SetMotorType(m_handle, kNode, 11, &m_code)) << std::hex << m_code;
    uint16_t motorType = 0;
    ASSERT_TRUE(VCS_GetMotorType(m_handle, kNode, &motorType, &m_code));
    EXPECT_EQ(motorType, 11);
    EXPECT_EQ(DeviceValue(0x3000, 3) & 0xFF, 0x30);
    EXPECT_EQ(DeviceValue(0x3000, 1) & 0xFF0000, 0x100000);

    // An unknown type is refused before the device is touched.
    EXPECT_FALSE(VCS_SetMotorType(m_handle, kNode, 5, &m_code));
    EXPECT_EQ(m_code, k_Error_BadParameter);
    EXPECT_EQ(DeviceValue(0x6402, 0), 11);

    ASSERT_TRUE(VCS_SetDcMotorParameter(m_handle, kNode, 1500, 3000, 350, &m_code)) << std::hex << m_code;
    uint16_t nominal = 0, maxOutput = 0, thermal = 0;
    ASSERT_TRUE(VCS_GetDcMotorParameter(m_handle, kNode, &nominal, &maxOutput, &thermal, &m_code));
    EXPECT_EQ(nominal, 1500);
    EXPECT_EQ(maxOutput, 3000);
    EXPECT_EQ(thermal, 350);

    ASSERT_TRUE(VCS_SetEcMotorParameter(m_handle, kNode, 2500, 5000, 420, 8, &m_code)) << std::hex << m_code;
    uint8_t polePairs = 0;
    ASSERT_TRUE(VCS_GetEcMotorParameter(m_handle, kNode, &nominal, &maxOutput, &thermal, &polePairs, &m_code));
    EXPECT_EQ(nominal, 2500);
    EXPECT_EQ(maxOutput, 5000);
    EXPECT_EQ(thermal, 420);
    EXPECT_EQ(polePairs, 8);

    uint32_t value = 0;
    ASSERT_TRUE(VCS_SetMaxFollowingError(m_handle, kNode, 12345, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_GetMaxFollowingError(m_handle, kNode, &value, &m_code));
    EXPECT_EQ(value, 12345u);
    ASSERT_TRUE(VCS_SetMaxProfileVelocity(m_handle, kNode, 9000, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_GetMaxProfileVelocity(m_handle, kNode, &value, &m_code));
    EXPECT_EQ(value, 9000u);
    ASSERT_TRUE(VCS_SetMaxAcceleration(m_handle, kNode, 0xFFFFFFFF, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_GetMaxAcceleration(m_handle, kNode, &value, &m_code));
    EXPECT_EQ(value, 0xFFFFFFFFu);

    ASSERT_TRUE(VCS_SetVelocityUnits(m_handle, kNode, 0xA4, -3, &m_code)) << std::hex << m_code;
    EXPECT_EQ(DeviceValue(0x60A9, 0), 0xFDB44700);
    uint8_t dimension = 0, notation = 0;
    ASSERT_TRUE(VCS_GetVelocityUnits(m_handle, kNode, &dimension, &notation, &m_code));
    EXPECT_EQ(dimension, 0xA4);
    EXPECT_EQ(notation, 0xFD);
    EXPECT_FALSE(VCS_SetVelocityUnits(m_handle, kNode, 0xA5, 0, &m_code));
    EXPECT_EQ(m_code, k_Error_ConfigurationNotSupported);
}

TEST_F(Arvo4Configuration, EncoderHallAndSsiParametersWriteAndReadBack)
{
    ASSERT_TRUE(VCS_SetIncEncoderParameter(m_handle, kNode, 2048, 1, &m_code)) << std::hex << m_code;
    uint32_t resolution = 0;
    ArvoBool inverted = 0;
    ASSERT_TRUE(VCS_GetIncEncoderParameter(m_handle, kNode, &resolution, &inverted, &m_code));
    EXPECT_EQ(resolution, 2048u);
    EXPECT_EQ(inverted, 1);
    EXPECT_EQ(DeviceValue(0x3010, 2), 0x11);  // bit 0 of the sensor code kept

    ASSERT_TRUE(VCS_SetHallSensorParameter(m_handle, kNode, 1, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_GetHallSensorParameter(m_handle, kNode, &inverted, &m_code));
    EXPECT_EQ(inverted, 1);

    ASSERT_TRUE(VCS_SetSsiAbsEncoderParameter(m_handle, kNode, 1500, 12, 13, 1, &m_code)) << std::hex << m_code;
    uint16_t dataRate = 0, multiTurn = 0, singleTurn = 0, special = 0, timeout = 0, powerup = 0;
    ASSERT_TRUE(VCS_GetSsiAbsEncoderParameter(m_handle, kNode, &dataRate, &multiTurn, &singleTurn, &inverted, &m_code));
    EXPECT_EQ(dataRate, 1500);
    EXPECT_EQ(multiTurn, 12);
    EXPECT_EQ(singleTurn, 13);
    EXPECT_EQ(inverted, 1);

    ASSERT_TRUE(VCS_SetSsiAbsEncoderParameterEx(m_handle, kNode, 2000, 10, 14, 3, 0, 40, 250, &m_code))
        << std::hex << m_code;
    ASSERT_TRUE(VCS_GetSsiAbsEncoderParameterEx(m_handle, kNode, &dataRate, &multiTurn, &singleTurn, &special,
                                                &inverted, &timeout, &powerup, &m_code));
    EXPECT_EQ(dataRate, 2000);
    EXPECT_EQ(multiTurn, 10);
    EXPECT_EQ(singleTurn, 14);
    EXPECT_EQ(special, 3);
    EXPECT_EQ(inverted, 0);
    EXPECT_EQ(timeout, 40);
    EXPECT_EQ(powerup, 250);
    EXPECT_EQ(DeviceValue(0x3012, 2), 0x000A0E03);
}

TEST_F(Arvo4Configuration, EveryGainOfTheMapWritesAndReadsItsEntry)
{
    struct Gain {
        uint16_t controller;
        uint16_t gain;
        uint16_t index;
        uint8_t subIndex;
    };
    const Gain gains[] = {
        {1, 1, 0x30A0, 0x01},    {1, 2, 0x30A0, 0x02},    {10, 1, 0x30A2, 0x01},   {10, 2, 0x30A2, 0x02},
        {10, 10, 0x30A2, 0x03},  {10, 11, 0x30A2, 0x04},  {11, 1, 0x30A2, 0x01},   {11, 2, 0x30A2, 0x02},
        {11, 10, 0x30A2, 0x03},  {11, 11, 0x30A2, 0x04},  {11, 20, 0x30A3, 0x01},  {11, 21, 0x30A3, 0x02},
        {11, 22, 0x30A3, 0x03},  {20, 1, 0x30A1, 0x01},   {20, 2, 0x30A1, 0x02},   {20, 3, 0x30A1, 0x03},
        {20, 10, 0x30A1, 0x04},  {20, 11, 0x30A1, 0x05},  {21, 1, 0x30AE, 0x20},   {21, 2, 0x30AE, 0x21},
        {21, 10, 0x30AE, 0x22},  {21, 11, 0x30AE, 0x23},  {21, 20, 0x30AE, 0x30},  {21, 21, 0x30AE, 0x31},
        {21, 22, 0x30AE, 0x32},  {21, 101, 0x30AE, 0x01}, {21, 102, 0x30AE, 0x02}, {21, 110, 0x30AE, 0x03},
        {21, 120, 0x30AE, 0x10}, {21, 121, 0x30AE, 0x11}, {21, 122, 0x30AE, 0x12}, {21, 123, 0x30AE, 0x13},
        {21, 124, 0x30AE, 0x14},
    };
    uint64_t written = 0xC0000000;  // above 2^31: a sign-extending read would show
    for (const Gain& g : gains) {
        SCOPED_TRACE(::testing::Message() << g.controller << "/" << g.gain);
        ++written;
        const bool narrow = g.controller == 21 && g.gain == 110;
        const uint64_t expected = narrow ? (written & 0xFFFF) : written;
        // A value beyond the entry is refused and leaves it as it was.
        EXPECT_FALSE(VCS_SetControllerGain(m_handle, kNode, g.controller, g.gain, (uint64_t{7} << 32) | written, &m_code));
        EXPECT_EQ(m_code, k_Error_BadParameter);
        ASSERT_TRUE(VCS_SetControllerGain(m_handle, kNode, g.controller, g.gain, expected, &m_code)) << std::hex << m_code;
        EXPECT_EQ(static_cast<uint64_t>(DeviceValue(g.index, g.subIndex)), expected);
        uint64_t read = 0;
        ASSERT_TRUE(VCS_GetControllerGain(m_handle, kNode, g.controller, g.gain, &read, &m_code));
        EXPECT_EQ(read, expected);
    }
    uint64_t read = 99;
    EXPECT_FALSE(VCS_GetControllerGain(m_handle, kNode, 1, 3, &read, &m_code));
    EXPECT_EQ(m_code, k_Error_ControllerGainNotSupported);
    EXPECT_EQ(read, 0u);
    EXPECT_FALSE(VCS_SetControllerGain(m_handle, kNode, 22, 1, 5, &m_code));
    EXPECT_EQ(m_code, k_Error_ControllerGainNotSupported);
}

TEST_F(Arvo4Configuration, EverySensorTypeReadsBackAsWritten)
{
    // A brushless motor: its Hall sensors make sensor 3 known.
    ASSERT_TRUE(VCS_SetMotorType(m_handle, kNode, 10, &m_code)) << std::hex << m_code;
    for (uint16_t code = 0; code <= 9; ++code) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(VCS_SetSensorType(m_handle, kNode, code, &m_code)) << std::hex << m_code;
        uint16_t read = 0xFFFF;
        ASSERT_TRUE(VCS_GetSensorType(m_handle, kNode, &read, &m_code)) << std::hex << m_code;
        EXPECT_EQ(read, code);
    }
    EXPECT_FALSE(VCS_SetSensorType(m_handle, kNode, 10, &m_code));
    EXPECT_EQ(m_code, k_Error_SensorConfigurationNotSupported);
}

TEST_F(Arvo4Configuration, SensorResolutionsFollowFromEachSensorsSettings)
{
    ASSERT_TRUE(VCS_SetMotorType(m_handle, kNode, 10, &m_code));
    uint32_t increments = 0;

    ASSERT_TRUE(VCS_SetIncEncoderParameter(m_handle, kNode, 500, 0, &m_code));
    ASSERT_TRUE(VCS_SetSensorType(m_handle, kNode, 1, &m_code));
    ASSERT_TRUE(Resolution(0x20071, increments)) << std::hex << m_code;
    EXPECT_EQ(m_code, 0u);
    EXPECT_EQ(increments, 2000u);

    ASSERT_TRUE(VCS_SetEcMotorParameter(m_handle, kNode, 2000, 4000, 400, 4, &m_code));
    ASSERT_TRUE(VCS_SetSensorType(m_handle, kNode, 3, &m_code));
    ASSERT_TRUE(Resolution(0x20071, increments)) << std::hex << m_code;
    EXPECT_EQ(increments, 24u);

    ASSERT_TRUE(VCS_SetSsiAbsEncoderParameter(m_handle, kNode, 1000, 12, 13, 0, &m_code));
    ASSERT_TRUE(VCS_SetSensorType(m_handle, kNode, 4, &m_code));
    ASSERT_TRUE(Resolution(0x20071, increments)) << std::hex << m_code;
    EXPECT_EQ(increments, 8192u);
    ASSERT_TRUE(VCS_SetSsiAbsEncoderParameterEx(m_handle, kNode, 1000, 0, 32, 0, 0, 30, 200, &m_code));
    ASSERT_TRUE(Resolution(0x20071, increments)) << std::hex << m_code;
    EXPECT_EQ(increments, 0u);

    SetDeviceValue(0x3011, 2, 1024 << 8 | 2);
    ASSERT_TRUE(VCS_SetSensorType(m_handle, kNode, 8, &m_code));
    ASSERT_TRUE(Resolution(0x20071, increments)) << std::hex << m_code;
    EXPECT_EQ(increments, 4096u);

    // The auxiliary sensor: none selected, then the incremental encoder on sensor 1.
    EXPECT_FALSE(Resolution(0x20074, increments));
    EXPECT_EQ(increments, 0u);
    SetDeviceValue(0x3000, 2, DeviceValue(0x3000, 2) | 1 << 20);
    ASSERT_TRUE(Resolution(0x20074, increments)) << std::hex << m_code;
    EXPECT_EQ(increments, 2000u);
}

}  // namespace
}  // namespace arvo::test
