// tests/integration/Arvo4IdentityTest.cpp
//
// Scanning and commissioning a simulated ARVO4 through the real layers and serial V2 on a
// pseudo-terminal: its identity, a new node id and transfer rate taken after store and reboot,
// the LSS identify sequence, and the CAN bit rate it uses as a gateway. The scanning commands
// have no exports; they run as application-layer commands on the key handle.

#include "api/ExportFrame.h"
#include "core/Command_VCS_Firmware.h"
#include "core/Command_VCS_Scanning.h"
#include "core/ErrorCodes.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace arvo::test {
namespace {

constexpr uint16_t kArvo4IdentityNode = 1;

class Arvo4Identity : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sim = std::make_unique<arvosim::CSimulatedDevice>(kArvo4IdentityNode, 1.0);
        ASSERT_TRUE(m_sim->StartOnPty());
        m_handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", m_sim->PtyPath().c_str(), &m_code);
        ASSERT_NE(m_handle, nullptr) << std::hex << m_code;
    }
    void TearDown() override
    {
        VCS_CloseAllDevices(&m_code);
        m_sim->Stop();
    }

    uint32_t ReadUInt32(uint32_t commandId, uint16_t node = kArvo4IdentityNode)
    {
        uint32_t value = 0;
        EXPECT_TRUE(RunCommandExport<CCommand_VCS_Scanning>(commandId, m_handle, node, {}, {Out(&value)}, &m_code))
            << std::hex << commandId << " " << m_code;
        return value;
    }
    bool Run(uint32_t commandId, std::initializer_list<CommandInput> inputs, uint16_t node = kArvo4IdentityNode)
    {
        return RunCommandExport<CCommand_VCS_Scanning>(commandId, m_handle, node, inputs, {}, &m_code) != 0;
    }
    int64_t DeviceValue(uint16_t index, uint8_t subIndex)
    {
        return m_sim->WithDevice(
            [&](arvosim::CArvo4Device& device) { return device.Dictionary().Get(index, subIndex); });
    }

    CScopedTempRegistry m_registry;
    std::unique_ptr<arvosim::CSimulatedDevice> m_sim;
    ArvoHandle m_handle = nullptr;
    unsigned int m_code = 0;
};

TEST_F(Arvo4Identity, IdentityNodeIdAndTransferRateAreRead)
{
    EXPECT_EQ(ReadUInt32(0xD0001), 0x00005A17u);
    EXPECT_EQ(ReadUInt32(0xD0002), 0x00020192u);
    EXPECT_EQ(ReadUInt32(0xD0004), 0x66000001u);
    EXPECT_EQ(ReadUInt32(0xD0005), 0x01230005u);
    EXPECT_EQ(ReadUInt32(0xD0006), 0x00C0FFEEu);
    EXPECT_EQ(ReadUInt32(0xD0011), kArvo4IdentityNode);
    EXPECT_EQ(ReadUInt32(0xD0021), 115200u);

    char name[64] = {};
    ASSERT_TRUE(RunCommandExport<CCommand_VCS_Scanning>(0xD0003, m_handle, kArvo4IdentityNode, {}, {OutBytes(name, sizeof name - 1)},
                                                        &m_code))
        << std::hex << m_code;
    EXPECT_STREQ(name, "ARVO4");
}

TEST_F(Arvo4Identity, NewNodeIdAndTransferRateTakeEffectAfterStoreAndReboot)
{
    constexpr uint16_t kNewNode = 5;
    const uint32_t newNode = kNewNode;
    const uint32_t rate = 57600;
    ASSERT_TRUE(Run(0xD0012, {In(newNode)})) << std::hex << m_code;
    ASSERT_TRUE(Run(0xD0022, {In(rate)})) << std::hex << m_code;
    EXPECT_EQ(m_sim->WithDevice([](arvosim::CArvo4Device& device) { return device.NodeId(); }), kArvo4IdentityNode);

    ASSERT_TRUE(Run(0xD0023, {})) << std::hex << m_code;
    const uint32_t broadcast = 0;
    const uint32_t waitForReboot = 0;  // the node answers under its new id: wait there
    ASSERT_TRUE(Run(0xD0024, {In(broadcast), In(waitForReboot)})) << std::hex << m_code;
    ASSERT_TRUE(Run(0xD0025, {}, kNewNode)) << std::hex << m_code;

    EXPECT_EQ(m_sim->WithDevice([](arvosim::CArvo4Device& device) { return device.NodeId(); }), kNewNode);
    EXPECT_EQ(ReadUInt32(0xD0011, kNewNode), kNewNode);
    EXPECT_EQ(DeviceValue(0x2002, 0), 4);
}

TEST_F(Arvo4Identity, IdentifySelectsTheNodeOnlyByItsWholeIdentity)
{
    const uint32_t vendor = 0x00005A17, product = 0x66000001, revision = 0x01230005;
    const uint16_t timeout = 100;
    const uint8_t unusedNode = 0;
    const uint32_t otherSerial = 0x00C0FFEF;
    EXPECT_FALSE(Run(0xD0032, {In(vendor), In(product), In(revision), In(otherSerial), In(timeout), In(unusedNode)}));

    const uint32_t serial = 0x00C0FFEE;
    EXPECT_TRUE(Run(0xD0032, {In(vendor), In(product), In(revision), In(serial), In(timeout), In(unusedNode)}))
        << std::hex << m_code;
    const uint8_t waitingState = 0;
    EXPECT_TRUE(Run(0xD0033, {In(waitingState)})) << std::hex << m_code;
    EXPECT_EQ(ReadUInt32(0xD0001), 0x00005A17u);  // the node serves again
}

TEST_F(Arvo4Identity, GatewayBitRateIsChangedStoredAndKeptOverTheReset)
{
    ASSERT_TRUE(VCS_SetGatewaySettings(m_handle, 250000, &m_code)) << std::hex << m_code;
    uint32_t bitRate = 0;
    ASSERT_TRUE(VCS_GetGatewaySettings(m_handle, &bitRate, &m_code)) << std::hex << m_code;
    EXPECT_EQ(bitRate, 250000u);
    EXPECT_EQ(DeviceValue(0x2001, 0), 3);

    // Nothing changed: no store, no reset.
    ASSERT_TRUE(VCS_SetGatewaySettings(m_handle, 250000, &m_code)) << std::hex << m_code;
}

TEST_F(Arvo4Identity, SerialNumberIsReadFromTheDevice)
{
    uint64_t serialNumber = 0;
    ASSERT_TRUE(RunCommandExport<CCommand_VCS_Firmware>(0x70002, m_handle, kArvo4IdentityNode, {}, {Out(&serialNumber)}, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(serialNumber, 0x0123456789ABCDEFull);
}

TEST_F(Arvo4Identity, NewStackTimeoutLeavesTheNodeIdAsItWas)
{
    uint32_t baudrate = 0, timeout = 0;
    ASSERT_TRUE(VCS_GetProtocolStackSettings(m_handle, &baudrate, &timeout, &m_code));
    ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, baudrate, 800, &m_code)) << std::hex << m_code;
    // Commands without a node of their own still reach the device: "NodeId" was not left swapped.
    uint32_t bitRate = 0;
    ASSERT_TRUE(VCS_GetGatewaySettings(m_handle, &bitRate, &m_code)) << std::hex << m_code;
    EXPECT_EQ(ReadUInt32(0xD0011), kArvo4IdentityNode);
}

}  // namespace
}  // namespace arvo::test
