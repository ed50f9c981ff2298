// tests/integration/CommunicationSearchTest.cpp
// VCS_FindDeviceCommunicationSettings through the real layers: the whole-CAN-id search over a
// stand-in CAN board finds the simulated controller at its node id and leaves its path open.

#include "ui/model/SearchDialogs.h"
#include "sim/CanSimulatedDevice.h"
#include "support/FakeCanLibrary.h"
#include "support/ScopedTempRegistry.h"
#include "ui/model/SearchCommunicationWholeCanIdRangeDlg.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

namespace arvo::test {
namespace {

constexpr uint16_t k_CommunicationSearchNode = 5;
constexpr uint32_t k_CommunicationSearchTimeoutMs = 10;
// Where the node answers: a loaded machine can hold a virtual-bus answer back past 10 ms, and the
// search would then find the node at the next bit rate, or a read of the found node time out.
constexpr uint32_t k_AnsweringNodeTimeoutMs = 200;
constexpr uint32_t k_StartBaudrate = 1000000;
const char* const k_Interface = "Kvaser_Bench Board v2 0";
const char* const k_Port = "CAN0";
constexpr int k_HiddenMode = 3;

class CommunicationSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_library.SetChannels({{m_bus.c_str(), 7001, "Kvaser Bench Board v2", 2, 0, "", 0}});
        // The search dialog as the library makes it, without the settle waits of real hardware.
        m_previous = CSearchDialogs::SetCreator([](CSearchDialogs::Kind) {
            auto dialog = std::make_unique<CSearchCommunicationWholeCanIdRangeDlg>();
            dialog->SetSettleTime(std::chrono::milliseconds(0));
            return std::unique_ptr<CSearchDialogInterface>(std::move(dialog));
        });
    }
    void TearDown() override
    {
        VCS_CloseAllDevices(&m_code);
        CSearchDialogs::SetCreator(m_previous);
        m_device.Stop();
    }

    ArvoHandle OpenStart(uint32_t timeoutMs = k_CommunicationSearchTimeoutMs)
    {
        const ArvoHandle handle = VCS_OpenDevice("ARVO4", "CANopen", k_Interface, k_Port, &m_code);
        EXPECT_NE(handle, nullptr) << std::hex << m_code;
        EXPECT_TRUE(VCS_SetProtocolStackSettings(handle, k_StartBaudrate, timeoutMs, &m_code)) << std::hex << m_code;
        return handle;
    }

    struct SFound {
        ArvoBool result = 0;
        ArvoHandle handle = nullptr;
        std::string names[4];
        uint32_t baudrate = 0;
        uint32_t timeoutMs = 0;
        uint16_t nodeId = 0;
    };
    SFound Find(ArvoHandle start)
    {
        SFound found;
        char names[4][64] = {"ARVO4", "CANopen", {}, {}};
        std::strcpy(names[2], k_Interface);
        std::strcpy(names[3], k_Port);
        found.handle = start;
        found.result = VCS_FindDeviceCommunicationSettings(&found.handle, names[0], names[1], names[2], names[3],
                                                           sizeof names[0], &found.baudrate, &found.timeoutMs,
                                                           &found.nodeId, k_HiddenMode, &m_code);
        for (int i = 0; i < 4; ++i)
            found.names[i] = names[i];
        return found;
    }

    CScopedTempRegistry m_registry;
    const std::string m_bus = UniqueBusName();
    CFakeCanLibrary m_library{"libcanlib32.so"};
    arvosim::CCanSimulatedDevice m_device{k_CommunicationSearchNode};
    CSearchDialogs::Creator m_previous;
    unsigned int m_code = 0;
};

TEST_F(CommunicationSearch, FindsTheNodeOnTheBusAndLeavesItOpen)
{
    ASSERT_TRUE(m_device.Start(m_bus));
    const SFound found = Find(OpenStart(k_AnsweringNodeTimeoutMs));
    ASSERT_TRUE(found.result) << std::hex << m_code;
    EXPECT_EQ(m_code, 0u);
    EXPECT_EQ(found.nodeId, k_CommunicationSearchNode);
    EXPECT_EQ(found.names[0], "ARVO4");
    EXPECT_EQ(found.names[1], "CANopen");
    EXPECT_EQ(found.names[2], k_Interface);
    EXPECT_EQ(found.names[3], k_Port);
    EXPECT_EQ(found.baudrate, k_StartBaudrate);
    EXPECT_EQ(found.timeoutMs, k_AnsweringNodeTimeoutMs);
    uint32_t deviceType = 0;
    uint32_t read = 0;
    EXPECT_TRUE(VCS_GetObject(found.handle, k_CommunicationSearchNode, 0x1000, 0, &deviceType, sizeof deviceType, &read, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(read, 4u);
}

TEST_F(CommunicationSearch, WithoutNodeReportsNoCommunicationAndReopensTheStartingPath)
{
    const SFound found = Find(OpenStart());
    EXPECT_FALSE(found.result);
    EXPECT_EQ(m_code, 0x1000000Fu);
    ASSERT_NE(found.handle, nullptr);
    uint32_t baudrate = 0;
    uint32_t timeoutMs = 0;
    EXPECT_TRUE(VCS_GetProtocolStackSettings(found.handle, &baudrate, &timeoutMs, &m_code)) << std::hex << m_code;
    EXPECT_EQ(baudrate, k_StartBaudrate);
    EXPECT_EQ(timeoutMs, k_CommunicationSearchTimeoutMs);
}

TEST_F(CommunicationSearch, NullPointersAreRefusedBeforeSearching)
{
    ArvoHandle handle = nullptr;
    char name[16] = {};
    uint16_t nodeId = 0;
    EXPECT_FALSE(VCS_FindDeviceCommunicationSettings(nullptr, name, name, name, name, sizeof name, nullptr, nullptr,
                                                     &nodeId, k_HiddenMode, &m_code));
    EXPECT_EQ(m_code, 0x10000001u);
    EXPECT_FALSE(VCS_FindDeviceCommunicationSettings(&handle, name, name, name, name, sizeof name, nullptr, nullptr,
                                                     nullptr, k_HiddenMode, &m_code));
    EXPECT_EQ(m_code, 0x10000001u);
}

// The size of the name buffers is no reason to refuse the search: the names are copied after the
// find as the name exports copy them, and the first that does not fit fails with their code. The
// found device stays open under the key handle written back.
TEST_F(CommunicationSearch, ANameBufferTooSmallFailsAtTheCopyAfterTheSearch)
{
    ASSERT_TRUE(m_device.Start(m_bus));
    ArvoHandle handle = OpenStart(k_AnsweringNodeTimeoutMs);
    // Seven bytes: "ARVO4" fits with its end, "CANopen" is read whole as a search name but needs
    // 8 bytes to be written back. Any interface and port of the stack is searched.
    constexpr uint16_t k_Size = 7;
    char names[4][16] = {"ARVO4", "CANopen", {}, {}};
    uint16_t nodeId = 0;
    uint32_t baudrate = 0;
    uint32_t timeoutMs = 0;
    EXPECT_FALSE(VCS_FindDeviceCommunicationSettings(&handle, names[0], names[1], names[2], names[3], k_Size,
                                                     &baudrate, &timeoutMs, &nodeId, k_HiddenMode, &m_code));
    EXPECT_EQ(m_code, 0x1000000Cu) << std::hex << m_code;
    EXPECT_STREQ(names[0], "ARVO4");
    EXPECT_EQ(nodeId, k_CommunicationSearchNode) << "the search found the node";
    ASSERT_NE(handle, nullptr);
    uint32_t deviceType = 0;
    uint32_t read = 0;
    EXPECT_TRUE(VCS_GetObject(handle, k_CommunicationSearchNode, 0x1000, 0, &deviceType, sizeof deviceType, &read, &m_code))
        << std::hex << m_code << ": the found device is open";
}

}  // namespace
}  // namespace arvo::test
