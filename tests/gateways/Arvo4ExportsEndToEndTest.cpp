// tests/gateways/Arvo4ExportsEndToEndTest.cpp
//
// The exports of an ARVO4 as a host calls them: the export frame, the communication model, the
// virtual device "VAVAD 2" and its real ARVO4 gateway, down to the scripted device layer.

#include "dcs/DeviceCommandSetManagerFactory.h"
#include "support/FakeArvo4DeviceLayer.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <vector>

namespace arvo::test {
namespace {

// Replaces the factory's creator so that opening a device builds scripted device layers under the
// real upper layers, then calls the exports and compares their results with the scripted objects.
// The creator must be in place before VCS_OpenDevice, because the layers are built through it.
// Each new layer is scripted and remembered by a plain pointer, through which a test can look at
// what was written. These pointers hold only while the layers live, so they are not to be used
// once the devices are closed.
class Arvo4Exports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The creator captures the fixture, so it must not stay installed after the test; the
        // previous one is kept for TearDown.
        m_previous = CDeviceCommandSetManagerFactory::SetCreator([this](int32_t managerId) {
            auto device = std::make_unique<CFakeArvo4DeviceLayer>(std::make_shared<CTestWaitClock>(), managerId);
            Script(*device);
            // The pointer is taken before the move below, which leaves the local unique_ptr empty.
            m_devices.push_back(device.get());
            return std::unique_ptr<CDeviceCommandSetManagerBase>(std::move(device));
        });
        unsigned int code = 0;
        m_handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "USB", "USB0", &code);
        ASSERT_NE(m_handle, nullptr) << std::hex << code;
    }
    void TearDown() override
    {
        unsigned int code = 0;
        VCS_CloseAllDevices(&code);
        // Put back after the devices are closed, so that the next test finds the factory as this
        // one did.
        CDeviceCommandSetManagerFactory::SetCreator(m_previous);
    }
    // Related objects get different values, such as 1200 and 1180 for the velocity and its
    // average, so an export that reads the wrong one is noticed.
    static void Script(CFakeArvo4DeviceLayer& device)
    {
        device.SetValue<int32_t>(0x6064, 0, -250000);
        device.SetValue<int32_t>(0x606C, 0, 1200);
        device.SetValue<int32_t>(0x30D3, 1, 1180);
        device.SetValue<int32_t>(0x30D1, 2, -350);
        device.SetValue<int32_t>(0x30D1, 1, -340);
        device.SetValue<int32_t>(0x607A, 0, 5000);
        device.SetValue<int16_t>(0x6071, 0, 500);
        device.SetValue<uint32_t>(0x3001, 1, 2000);
        // The low bits give operation enabled (0x0637 & 0x6F = 0x27), and bit 10 (0x0400) is
        // target reached, which VCS_GetMovementState reports as 1.
        device.SetStatusword(0x0637);
        // Seven characters without a closing zero, too long for an expedited transfer of 4 bytes.
        device.SetObject(0x1008, 0, {'A', 'R', 'V', 'O', '4', ' ', 'D'});
    }

    ArvoHandle m_handle = nullptr;
    std::vector<CFakeArvo4DeviceLayer*> m_devices;  // owned by the layers
    CDeviceCommandSetManagerFactory::Creator m_previous;
    CScopedTempRegistry m_registry;
};

TEST_F(Arvo4Exports, MotionInfoComesFromTheDrive)
{
    unsigned int code = 1;
    int32_t position = 0;
    ASSERT_EQ(VCS_GetPositionIs(m_handle, 1, &position, &code), 1) << std::hex << code;
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(position, -250000);

    int32_t velocity = 0;
    int32_t averagedVelocity = 0;
    int16_t current = 0;
    int16_t averagedCurrent = 0;
    ArvoBool targetReached = 0;
    EXPECT_EQ(VCS_GetVelocityIs(m_handle, 1, &velocity, &code), 1);
    EXPECT_EQ(VCS_GetVelocityIsAveraged(m_handle, 1, &averagedVelocity, &code), 1);
    EXPECT_EQ(VCS_GetCurrentIs(m_handle, 1, &current, &code), 1);
    EXPECT_EQ(VCS_GetCurrentIsAveraged(m_handle, 1, &averagedCurrent, &code), 1);
    EXPECT_EQ(VCS_GetMovementState(m_handle, 1, &targetReached, &code), 1);
    EXPECT_EQ(velocity, 1200);
    EXPECT_EQ(averagedVelocity, 1180);
    EXPECT_EQ(current, -350);
    EXPECT_EQ(averagedCurrent, -340);
    EXPECT_EQ(targetReached, 1);
}

TEST_F(Arvo4Exports, SetValuesGoToTheDrive)
{
    unsigned int code = 1;
    int32_t positionMust = 0;
    int16_t currentMust = 0;
    EXPECT_EQ(VCS_GetPositionMust(m_handle, 1, &positionMust, &code), 1);
    EXPECT_EQ(positionMust, 5000);
    EXPECT_EQ(VCS_GetCurrentMust(m_handle, 1, &currentMust, &code), 1);
    // The drive holds the current in thousandths of the value in 0x3001/0x01: 500 of 1000 parts of
    // 2000 are 1000.
    EXPECT_EQ(currentMust, 1000);
    ASSERT_EQ(VCS_SetPositionMust(m_handle, 1, -42, &code), 1) << std::hex << code;
    // 1001 * 1000 / 2000 is 500.5, which has to arrive as 501; cutting off the fraction would give
    // 500.
    ASSERT_EQ(VCS_SetCurrentMust(m_handle, 1, 1001, &code), 1) << std::hex << code;
    ASSERT_FALSE(m_devices.empty());
    bool written = false;
    // More than one layer may have been created, so the written position is used to find the one
    // that the command reached.
    for (CFakeArvo4DeviceLayer* device : m_devices) {
        if (device->Value<int32_t>(0x607A, 0) == -42) {
            written = true;
            EXPECT_EQ(device->Value<int16_t>(0x6071, 0), 501);
        }
    }
    // Without this check the test would pass if no layer had received the position.
    EXPECT_TRUE(written);
}

TEST_F(Arvo4Exports, ObjectsAreReadAndWrittenExpeditedAndSegmented)
{
    unsigned int code = 1;
    char name[16] = {};
    uint32_t bytesRead = 0;
    // The buffer is larger than the object, so the count must give the 7 bytes really read; the
    // zeroed rest ends the string.
    ASSERT_EQ(VCS_GetObject(m_handle, 1, 0x1008, 0, name, sizeof name, &bytesRead, &code), 1) << std::hex << code;
    EXPECT_EQ(bytesRead, 7u);
    EXPECT_STREQ(name, "ARVO4 D");

    std::vector<uint8_t> table(600);
    // The pattern repeats only after 256 bytes, since 7 is odd, so a lost or exchanged segment
    // changes the comparison.
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint8_t>(i * 7);
    uint32_t bytesWritten = 0;
    ASSERT_EQ(VCS_SetObject(m_handle, 1, 0x2300, 1, table.data(), 600, &bytesWritten, &code), 1) << std::hex << code;
    EXPECT_EQ(bytesWritten, 600u);
    std::vector<uint8_t> back(600);
    ASSERT_EQ(VCS_GetObject(m_handle, 1, 0x2300, 1, back.data(), 600, &bytesRead, &code), 1);
    EXPECT_EQ(back, table);

    EXPECT_EQ(VCS_GetObject(m_handle, 1, 0x5FFF, 0, name, 4, &bytesRead, &code), 0);
    EXPECT_EQ(code, k_Error_SdoObjectDoesNotExist);
}

}  // namespace
}  // namespace arvo::test
