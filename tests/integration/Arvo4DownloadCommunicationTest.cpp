// tests/integration/Arvo4DownloadCommunicationTest.cpp
// The ARVO4 download communication and its USB inhibit time handler on a simulated ARVO4,
// through the real layers and serial V2 on a pseudo-terminal.

#include "api/CommunicationModel.h"
#include "api/LayerWiring.h"
#include "core/LayerParameterStack.h"
#include "firmware/download/Arvo4FirmwareDownloadCommunication.h"
#include "firmware/download/Arvo4UsbInhibitTimeHandler.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace arvo::test {
namespace {

class Arvo4DownloadCommunicationOnSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_sim.StartOnPty());
        InstallLayerWiring();
        ASSERT_TRUE(m_model.BuildLayerStack());
        ASSERT_TRUE(
            m_model.OpenDevice("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "RS232", m_sim.PtyPath(), &m_keyHandle, nullptr));
        CLayerParameterStack stack;
        CArvo4FirmwareDownloadCommunication::PushNodeIdParameter(stack, 1);
        m_communication.SetCommunicationModel(&m_model);
        m_communication.SetKeyHandle(m_keyHandle, stack);
    }
    void TearDown() override
    {
        m_model.CloseAllDevices(nullptr);
        m_sim.Stop();
    }

    CScopedTempRegistry m_registry;
    arvosim::CSimulatedDevice m_sim{1};
    CCommunicationModel m_model;
    uint64_t m_keyHandle = 0;
    CArvo4FirmwareDownloadCommunication m_communication;
};

TEST_F(Arvo4DownloadCommunicationOnSim, ReadsObjectsOfTheTargetAndOfTheConnectedController)
{
    uint32_t revision = 0;
    uint32_t code = 1;
    ASSERT_TRUE(m_communication.ReadObject(0x1018, 3, &revision, sizeof revision, &code));
    EXPECT_EQ(revision, 0x01230005u);
    uint8_t connected = 0;
    ASSERT_TRUE(m_communication.ReadObjectOfNode(0, 0x2000, 0, &connected, 1, nullptr));
    EXPECT_EQ(connected, 1);
    EXPECT_TRUE(m_communication.ReadStatusword());
    EXPECT_EQ(m_communication.GetNodeId(), 1);

    // A missing object fails with the device's abort code.
    uint8_t none = 0;
    EXPECT_FALSE(m_communication.ReadObject(0x5FFF, 9, &none, 1, &code));
    EXPECT_NE(code, 0u);
}

TEST_F(Arvo4DownloadCommunicationOnSim, WritesAnObjectTheDeviceKeeps)
{
    const uint32_t velocity = 1234;
    uint32_t code = 1;
    ASSERT_TRUE(m_communication.WriteObject(0x6081, 0, &velocity, sizeof velocity, &code)) << std::hex << code;
    uint32_t back = 0;
    ASSERT_TRUE(m_communication.ReadObject(0x6081, 0, &back, sizeof back, nullptr));
    EXPECT_EQ(back, 1234u);
}

TEST_F(Arvo4DownloadCommunicationOnSim, OnRs232NoPauseIsNeeded)
{
    CArvo4UsbInhibitTimeHandler handler;
    handler.SetCommunication(&m_communication);
    EXPECT_FALSE(handler.IsInhibitTimeRequired());
    EXPECT_FALSE(handler.IsUsbInterface(false));
    handler.Apply();  // sets 0 on a port that has no such setting: nothing breaks
    uint32_t revision = 0;
    EXPECT_TRUE(m_communication.ReadObject(0x1018, 3, &revision, sizeof revision, nullptr));
}

}  // namespace
}  // namespace arvo::test
