// tests/integration/SubDeviceSearchTest.cpp
// VCS_FindSubDeviceCommunicationSettings through the real layers: an ARVO4 gateway on a
// pseudo-terminal is switched through the CAN bit rates until a node on its bus answers; the node
// is opened behind it, and nothing the search opened stays open once the caller closes.

#include "api/ARVO_WinDLLApp.h"
#include "ui/model/SearchDialogs.h"
#include "sim/Arvo4CanGateway.h"
#include "sim/SimulatedDevice.h"
#include "support/NoPauseArvo4Gateway.h"
#include "support/ScopedTempRegistry.h"
#include "ui/model/SearchSubCommunicationDlg.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <string>

namespace arvo::test {
namespace {

constexpr uint8_t k_SubDeviceSearchGatewayNode = 1;
constexpr uint8_t k_SubDeviceSearchNode = 5;
constexpr uint32_t k_GatewayRate = 2;  // 500 kBit/s
constexpr uint32_t k_NodeRate = 3;     // 250 kBit/s
constexpr int k_SubDeviceSearchHiddenMode = 3;
constexpr unsigned int k_NoCommunicationFound = 0x1000000F;
constexpr unsigned int k_InternalError = 0x10000001;

class SubDeviceSearch : public ::testing::Test {
protected:
    explicit SubDeviceSearch(bool withNode = true)
        : m_device(std::make_unique<arvosim::CScaledClock>(1.0), k_SubDeviceSearchGatewayNode,
                   [withNode](const arvosim::CSimClock& clock, uint8_t node) {
                       auto gateway = std::make_unique<arvosim::CArvo4CanGateway>(clock, node, 0);
                       gateway->SetBitRate(k_GatewayRate);
                       if (withNode)
                           gateway->AddNode(k_SubDeviceSearchNode, k_NodeRate);
                       return gateway;
                   })
    {}

    void SetUp() override
    {
        // The dialog as the library makes it, without the settle waits of a real bus.
        m_previous = CSearchDialogs::SetSubCreator([] {
            auto dialog = std::make_unique<CSearchSubCommunicationDlg>();
            dialog->SetSettleTime(std::chrono::milliseconds(0));
            return std::unique_ptr<CSubSearchDialogInterface>(std::move(dialog));
        });
        ASSERT_TRUE(m_device.StartOnPty());
        m_gateway = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", m_device.PtyPath().c_str(), &m_code);
        ASSERT_NE(m_gateway, nullptr) << std::hex << m_code;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_gateway, 115200, 500, &m_code)) << std::hex << m_code;
    }
    void TearDown() override
    {
        VCS_CloseAllDevices(&m_code);
        CSearchDialogs::SetSubCreator(m_previous);
        m_device.Stop();
    }

    ArvoBool Find()
    {
        return VCS_FindSubDeviceCommunicationSettings(m_gateway, &m_sub, m_deviceName, m_protocolStackName,
                                                      sizeof m_deviceName, &m_baudrate, &m_nodeId, k_SubDeviceSearchHiddenMode,
                                                      &m_code);
    }
    uint32_t GatewayRate()
    {
        return m_device.WithDevice<arvosim::CArvo4CanGateway>(
            [](arvosim::CArvo4CanGateway& gateway) { return gateway.ActiveBitRate(); });
    }
    // Every key handle closed: the library lets its factories go.
    void ExpectAllClosedAfterClosing(ArvoHandle subDevice)
    {
        if (subDevice != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(subDevice, &m_code)) << std::hex << m_code;
        }
        EXPECT_TRUE(VCS_CloseDevice(m_gateway, &m_code)) << std::hex << m_code;
        m_gateway = nullptr;
        EXPECT_FALSE(GetDllApp().HasModuleFactory()) << "a device the search opened stayed open";
    }

    CScopedTempRegistry m_registry;
    // Each bit-rate change resets the gateway, whose restart pauses pass at once here.
    CScopedCreator<CGatewayFactory_VCS::Creator> m_drive = ScopedNoPauseArvo4Gateway();
    arvosim::CSimulatedDevice m_device;
    CSearchDialogs::SubCreator m_previous;
    ArvoHandle m_gateway = nullptr;
    ArvoHandle m_sub = nullptr;
    char m_deviceName[64] = {};
    char m_protocolStackName[64] = {};
    uint32_t m_baudrate = 0;
    uint16_t m_nodeId = 0;
    unsigned int m_code = 0;
};

class SubDeviceSearchWithoutNode : public SubDeviceSearch {
protected:
    SubDeviceSearchWithoutNode() : SubDeviceSearch(false) {}
};

TEST_F(SubDeviceSearch, FindsTheNodeAtItsBitRateAndLeavesTheGatewayThere)
{
    ASSERT_TRUE(Find()) << std::hex << m_code;
    EXPECT_EQ(m_code, 0u);
    EXPECT_EQ(m_nodeId, k_SubDeviceSearchNode);
    ASSERT_NE(m_sub, nullptr);
    EXPECT_STREQ(m_deviceName, "ARVO4");
    EXPECT_STREQ(m_protocolStackName, "CANopen");
    EXPECT_EQ(GatewayRate(), k_NodeRate);
    uint32_t deviceType = 0;
    uint32_t read = 0;
    EXPECT_TRUE(VCS_GetObject(m_sub, k_SubDeviceSearchNode, 0x1000, 0, &deviceType, sizeof deviceType, &read, &m_code))
        << std::hex << m_code;
    ExpectAllClosedAfterClosing(m_sub);
}

TEST_F(SubDeviceSearch, RefusesMissingOutputsBeforeSearching)
{
    EXPECT_FALSE(VCS_FindSubDeviceCommunicationSettings(m_gateway, &m_sub, m_deviceName, m_protocolStackName,
                                                        sizeof m_deviceName, &m_baudrate, nullptr, k_SubDeviceSearchHiddenMode,
                                                        &m_code));
    EXPECT_EQ(m_code, k_InternalError);
    EXPECT_FALSE(VCS_FindSubDeviceCommunicationSettings(m_gateway, nullptr, m_deviceName, m_protocolStackName,
                                                        sizeof m_deviceName, &m_baudrate, &m_nodeId, k_SubDeviceSearchHiddenMode,
                                                        &m_code));
    EXPECT_EQ(m_code, k_InternalError);
    EXPECT_EQ(GatewayRate(), k_GatewayRate);
}

// The size of the name buffers is no reason to refuse the search: the sub-device's names are
// copied after the find as the name exports copy them ("ARVO4" needs 6 bytes with its end,
// "CANopen" 8), and the first that does not fit fails with their code. The sub-device stays open.
TEST_F(SubDeviceSearch, ANameBufferTooSmallFailsAtTheCopyAfterTheSearch)
{
    for (const uint16_t size : {uint16_t{7}, uint16_t{2}}) {
        SCOPED_TRACE(size);
        m_code = 0;
        m_sub = nullptr;
        std::fill(std::begin(m_deviceName), std::end(m_deviceName), '\0');
        EXPECT_FALSE(VCS_FindSubDeviceCommunicationSettings(m_gateway, &m_sub, m_deviceName, m_protocolStackName, size,
                                                            &m_baudrate, &m_nodeId, k_SubDeviceSearchHiddenMode, &m_code));
        EXPECT_EQ(m_code, 0x1000000Cu) << std::hex << m_code;
        EXPECT_EQ(m_nodeId, k_SubDeviceSearchNode);
        EXPECT_STREQ(m_deviceName, size >= 6 ? "ARVO4" : "");
        EXPECT_EQ(GatewayRate(), k_NodeRate) << "the search ran";
        ASSERT_NE(m_sub, nullptr);
        uint32_t deviceType = 0;
        uint32_t read = 0;
        EXPECT_TRUE(VCS_GetObject(m_sub, k_SubDeviceSearchNode, 0x1000, 0, &deviceType, sizeof deviceType, &read, &m_code))
            << std::hex << m_code << ": the sub-device is open";
        EXPECT_TRUE(VCS_CloseDevice(m_sub, &m_code)) << std::hex << m_code;
    }
    ExpectAllClosedAfterClosing(nullptr);
}

TEST_F(SubDeviceSearchWithoutNode, ReportsNothingFoundAndSetsTheGatewayBack)
{
    EXPECT_FALSE(Find());
    EXPECT_EQ(m_code, k_NoCommunicationFound);
    EXPECT_EQ(m_sub, nullptr);
    EXPECT_EQ(m_nodeId, 0u) << "no node id the search never found";
    EXPECT_EQ(GatewayRate(), k_GatewayRate);
    ExpectAllClosedAfterClosing(nullptr);
}

}  // namespace
}  // namespace arvo::test
