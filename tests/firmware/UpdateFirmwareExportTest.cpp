// tests/firmware/UpdateFirmwareExportTest.cpp
// VCS_UpdateFirmware as a host calls it: the dialog module factory picks the node family's
// download manager, and the update reaches the simulated ARVO4 over the real layer stack.

#include "SimulatedArvo4Download.h"

#include "core/ErrorCodes.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

using UpdateFirmwareExport = CSimulatedArvo4DownloadTest;

TEST_F(UpdateFirmwareExport, UpdatesTheSimulatedArvo4WithTheFamilysManager)
{
    const std::string package = Arvo4Package(m_folder, "container.bin", "package_crc16.qsd");
    unsigned int code = 1;
    EXPECT_EQ(VCS_UpdateFirmware(m_handle, 1, package.c_str(), 0, 0, 0, &code), 1) << std::hex << code;
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(ImageSizes().empty());
    // The link still answers after the device's restart.
    uint32_t deviceType = 0;
    uint32_t read = 0;
    EXPECT_TRUE(VCS_GetObject(m_handle, 1, 0x1000, 0, &deviceType, sizeof deviceType, &read, &code))
        << std::hex << code;
}

TEST_F(UpdateFirmwareExport, RefusesWhatItCannotRunWithItsOwnCode)
{
    const std::string package = Arvo4Package(m_folder, "container.bin", "package_crc16.qsd");
    const auto unknown = reinterpret_cast<ArvoHandle>(reinterpret_cast<uintptr_t>(m_handle) + 1000);
    const struct {
        const char* name;
        ArvoHandle handle;
        uint16_t node;
        const char* file;
        unsigned int code;
    } cases[] = {
        {"no file name", m_handle, 1, nullptr, k_Error_NullPointer},
        {"node id wider than a byte", m_handle, 0x101, package.c_str(), k_Error_BadParameter},
        {"unknown key handle", unknown, 1, package.c_str(), k_Error_HandleNotValid},
    };
    for (const auto& c : cases) {
        unsigned int code = 0;
        EXPECT_EQ(VCS_UpdateFirmware(c.handle, c.node, c.file, 0, 0, 0, &code), 0) << c.name;
        EXPECT_EQ(code, c.code) << c.name << std::hex << " " << code;
    }
    EXPECT_TRUE(ImageSizes().empty());
}

}  // namespace
}  // namespace arvo::test
