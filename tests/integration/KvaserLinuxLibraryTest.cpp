// tests/integration/KvaserLinuxLibraryTest.cpp
//
// The Kvaser CANlib stand-in with the Linux library's types (64-bit `long` bit rates,
// identifiers, time stamps and time-outs), installed only under the runtime package's file name
// libcanlib.so.1 in a folder of ARVO_DRIVER_PATH: the library loads it, the interface name
// selection lists its board, an ARVO4 on it answers object reads through the real layers, and
// bit rates reach it whole through the `long` parameter.

#include "sim/CanSimulatedDevice.h"
#include "support/FakeCanLibrary.h"
#include "support/InterfaceNameSelection.h"
#include "support/ScopedDriverFolder.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint16_t kKvaserLinuxNode = 1;
constexpr const char* kBoard = "Kvaser_Bench Board v2 0";

class KvaserLinuxLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.Install("libcanlib.so.1", "libcanlib.so.1");
        ASSERT_EQ(std::distance(std::filesystem::directory_iterator(m_folder.Folder()),
                                std::filesystem::directory_iterator()),
                  1);
        m_library = std::make_unique<CFakeCanLibrary>("libcanlib.so.1");  // the installed copy
        m_library->SetChannels({{m_bus.c_str(), 7001, "Kvaser Bench Board v2", 2, 0, "", 0}});
        ASSERT_TRUE(m_device.Start(m_bus));
    }
    void TearDown() override
    {
        VCS_CloseAllDevices(&m_code);
        m_device.Stop();
    }

    CScopedTempRegistry m_registry;
    CScopedDriverFolder m_folder;
    const std::string m_bus = UniqueBusName();
    std::unique_ptr<CFakeCanLibrary> m_library;
    arvosim::CCanSimulatedDevice m_device{kKvaserLinuxNode};
    unsigned int m_code = 0;
};

TEST_F(KvaserLinuxLibrary, TheVersionedFileLoadsAndTheInterfaceNameSelectionListsItsBoard)
{
    const std::vector<std::string> names = InterfaceNameSelection("ARVO4", "CANopen", m_code);
    EXPECT_NE(std::find(names.begin(), names.end(), kBoard), names.end()) << ::testing::PrintToString(names);
    EXPECT_GE(m_library->Calls("canGetNumberOfChannels"), 1u);
}

TEST_F(KvaserLinuxLibrary, AnArvo4OnItAnswersObjectReads)
{
    const ArvoHandle handle = VCS_OpenDevice("ARVO4", "CANopen", kBoard, "CAN0", &m_code);
    ASSERT_NE(handle, nullptr) << std::hex << m_code;

    uint32_t deviceType = 0;
    uint32_t read = 0;
    ASSERT_TRUE(VCS_GetObject(handle, kKvaserLinuxNode, 0x1000, 0, &deviceType, sizeof deviceType, &read, &m_code))
        << std::hex << m_code;
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(deviceType, 0x00020192u);

    char name[32] = {};
    ASSERT_TRUE(VCS_GetObject(handle, kKvaserLinuxNode, 0x1008, 0, name, sizeof name - 1, &read, &m_code)) << std::hex << m_code;
    EXPECT_GT(read, 0u);
    EXPECT_TRUE(VCS_CloseDevice(handle, &m_code)) << std::hex << m_code;
}

// The library's predefined rates are negative codes: as a 32-bit value they would arrive in the
// 64-bit `long` as large positive numbers, which the library refuses.
TEST_F(KvaserLinuxLibrary, BitRatesArriveWholeThroughTheLongFrequency)
{
    const ArvoHandle handle = VCS_OpenDevice("ARVO4", "CANopen", kBoard, "CAN0", &m_code);
    ASSERT_NE(handle, nullptr) << std::hex << m_code;
    const struct {
        uint32_t bitRate;
        const char* frequency;
    } cases[] = {{500000, "-2"}, {250000, "-3"}, {125000, "-4"}, {1000000, "-1"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(VCS_SetProtocolStackSettings(handle, c.bitRate, 500, &m_code)) << c.bitRate << std::hex << m_code;
        EXPECT_EQ(m_library->LastArguments("canSetBusParams"), c.frequency) << c.bitRate;
        uint32_t deviceType = 0;
        uint32_t read = 0;
        EXPECT_TRUE(VCS_GetObject(handle, kKvaserLinuxNode, 0x1000, 0, &deviceType, sizeof deviceType, &read, &m_code))
            << c.bitRate << std::hex << m_code;
    }
    EXPECT_TRUE(VCS_CloseDevice(handle, &m_code)) << std::hex << m_code;
}

}  // namespace
}  // namespace arvo::test
