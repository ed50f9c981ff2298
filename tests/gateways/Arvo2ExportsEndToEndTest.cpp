// tests/gateways/Arvo2ExportsEndToEndTest.cpp
//
// The exports of an ARVO2 as a host calls them, through every real layer down to a simulated
// ARVO2 on a pseudo-terminal over serial V1 ("DRAVO_RS232" on "RS232"). The drive gateway
// stands in for the "VAVAD 2" gateway of the family.

#include "gateways/vcs_dcs/arvo2/GatewayDriveToArvo2.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"
#include "vcs/GatewayFactory_VCS.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint16_t k_Node = 1;
constexpr uint16_t k_DataBuffer = 0x2100;  // a domain object of up to 512 bytes

struct SPath {
    const char* stack;
    arvosim::ESerialProtocol protocol;
};

class Arvo2Exports : public ::testing::TestWithParam<SPath> {
protected:
    void SetUp() override
    {
        m_previous = CGatewayFactory_VCS::SetCreator("CGatewayDrive2ToArvo2",
                                                     [] { return std::make_unique<CGatewayDriveToArvo2>(); });
        m_device.ServeArvo2();
        m_device.SetProtocol(GetParam().protocol);
        ASSERT_TRUE(m_device.StartOnPty());
        unsigned int code = 0;
        m_handle = VCS_OpenDevice("ARVO2", GetParam().stack, "RS232", m_device.PtyPath().c_str(), &code);
        ASSERT_NE(m_handle, nullptr) << std::hex << code;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, 115200, 500, &code)) << std::hex << code;
    }
    void TearDown() override
    {
        unsigned int code = 0;
        VCS_CloseAllDevices(&code);
        m_device.Stop();
        CGatewayFactory_VCS::SetCreator("CGatewayDrive2ToArvo2", m_previous);
    }
    int64_t Object(uint16_t index, uint8_t subIndex)
    {
        return m_device.WithArvo2Device([&](arvosim::CArvo2Device& d) { return d.Dictionary().Get(index, subIndex); });
    }

    CScopedTempRegistry m_registry;
    arvosim::CSimulatedDevice m_device{static_cast<uint8_t>(k_Node)};
    CGatewayFactory_VCS::Creator m_previous;
    ArvoHandle m_handle = nullptr;
};

TEST_P(Arvo2Exports, ObjectsOfEverySizeGoThereAndBack)
{
    // 4 bytes go expedited, 5 and more in segments of at most 59 bytes (59: one, 60: two).
    for (const uint32_t size : {4u, 5u, 59u, 60u, 300u}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> written(size);
        std::iota(written.begin(), written.end(), static_cast<uint8_t>(size));
        const uint16_t index = size == 4 ? 0x607A : k_DataBuffer;
        const uint8_t subIndex = size == 4 ? 0 : 1;
        unsigned int code = 0;
        uint32_t count = 0;
        ASSERT_TRUE(VCS_SetObject(m_handle, k_Node, index, subIndex, written.data(), size, &count, &code))
            << std::hex << code;
        EXPECT_EQ(count, size);
        std::vector<uint8_t> read(size);
        ASSERT_TRUE(VCS_GetObject(m_handle, k_Node, index, subIndex, read.data(), size, &count, &code))
            << std::hex << code;
        EXPECT_EQ(count, size);
        EXPECT_EQ(read, written);
    }
}

TEST_P(Arvo2Exports, DeviceAbortCodesPassThrough)
{
    uint8_t data[8] = {};
    uint32_t count = 0;
    unsigned int code = 0;
    EXPECT_FALSE(VCS_GetObject(m_handle, k_Node, 0x5FFF, 0, data, 4, &count, &code));
    EXPECT_EQ(code, 0x06020000u);  // object does not exist
    EXPECT_FALSE(VCS_GetObject(m_handle, k_Node, 0x5FFF, 0, data, 8, &count, &code));
    EXPECT_EQ(code, 0x06020000u);
}

TEST_P(Arvo2Exports, InlineCommandsWriteTheirObjects)
{
    unsigned int code = 0;
    ASSERT_TRUE(VCS_DisablePositionWindow(m_handle, k_Node, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x6067, 0), 0xFFFFFFFF);
    EXPECT_EQ(Object(0x6068, 0), 0);
    ASSERT_TRUE(VCS_ResetPositionMarkerCounter(m_handle, k_Node, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_HaltPositionMovement(m_handle, k_Node, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x6040, 0), 0x010F);
    ASSERT_TRUE(VCS_StopHoming(m_handle, k_Node, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x6040, 0), 0x011F);
}

TEST_P(Arvo2Exports, SetDisableStateLeavesAnEnabledDriveSwitchOnDisabled)
{
    unsigned int code = 0;
    uint32_t count = 0;
    for (const uint16_t controlword : {0x0006, 0x0007, 0x000F}) {
        ASSERT_TRUE(VCS_SetObject(m_handle, k_Node, 0x6040, 0, &controlword, 2, &count, &code)) << std::hex << code;
    }
    ASSERT_EQ(Object(0x6041, 0) & 0x6F, 0x27) << "operation enabled first";
    ASSERT_TRUE(VCS_SetDisableState(m_handle, k_Node, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x6041, 0) & 0x4F, 0x40);
}

TEST_P(Arvo2Exports, CommandsWithoutHandlerAreNotSupported)
{
    unsigned int code = 0;
    EXPECT_FALSE(VCS_AnalogOutputConfiguration(m_handle, k_Node, 1, 0, &code));
    EXPECT_EQ(code, 0x10000010u);
}

INSTANTIATE_TEST_SUITE_P(SerialPaths, Arvo2Exports,
                         ::testing::Values(SPath{"DRAVO_RS232", arvosim::ESerialProtocol::V1}),
                         [](const auto& info) {
                             return std::string(info.param.protocol == arvosim::ESerialProtocol::V2 ? "V2" : "V1");
                         });

}  // namespace
}  // namespace arvo::test
