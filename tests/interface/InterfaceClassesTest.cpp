// tests/interface/InterfaceClassesTest.cpp
// The USB interface as the library's default paths select it, through the exports and the real
// layers: each path's driver selection ("HID VID_2A5D&PID_A401" for the ARVO4, "FTD2xx
// VID_0403&PID_A8B2" for the ARVO2) reaches its driver with the device filter, and the two
// families on the one "USB" kind keep each other's devices.

#include "constants/UsbIdList.h"
#include "drivers/UsbTree.h"
#include "support/FakeD2xx.h"
#include "support/FakeHidDevice.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

using Names = std::vector<std::string>;

constexpr uint16_t k_Arvo2BridgeVendorId = 0x0403;
constexpr uint16_t k_Arvo2BridgeProductId = 0xA8B2;

// One USB bus that both drivers see: the HID driver through the device root, the D2XX stand-in
// through the library's USB tree.
class DefaultUsbPaths : public ::testing::Test {
protected:
    DefaultUsbPaths() { m_root.Sysfs().AddRootHub(1, 4); }
    ~DefaultUsbPaths() override
    {
        unsigned int code = 0;
        VCS_CloseAllDevices(&code);  // the next test builds the default paths again
        SetGlobalUsbTree(m_previousTree);
    }

    void PlugArvo2Bridge()
    {
        m_root.Sysfs().AddDevice("1-1", k_Arvo2BridgeVendorId, k_Arvo2BridgeProductId, "DRV2SIM01");
        m_d2xx.AddDevice("DRV2SIM01", k_Arvo2BridgeVendorId, k_Arvo2BridgeProductId);
        m_tree = std::make_unique<CUsbTree>(m_root.Sysfs().Root());
        m_previousTree = SetGlobalUsbTree(m_tree.get());
    }
    void PlugArvo4() { m_arvo4 = std::make_unique<CFakeHidDevice>(m_root, "1-2", 0x2A5D, 0xA401, "hidraw5"); }

    static Names PortNames(const char* deviceName)
    {
        Names names;
        ArvoBool end = 0;
        for (ArvoBool start = 1; end == 0 && names.size() < 16; start = 0) {
            char name[64] = {};
            unsigned int code = 0;
            const ArvoBool answered =
                VCS_GetPortNameSelection(deviceName, "DRAVO SERIAL V2", "USB", start, name, sizeof name, &end, &code);
            if (answered == 0) {
                ADD_FAILURE() << deviceName << ": " << std::hex << code;
                break;
            }
            names.emplace_back(name);
        }
        return names;
    }

    CScopedTempRegistry m_registry;
    CFakeHidRoot m_root;
    CFakeD2xx m_d2xx;
    std::unique_ptr<CUsbTree> m_tree;
    CUsbTree* m_previousTree = nullptr;
    std::unique_ptr<CFakeHidDevice> m_arvo4;
};

TEST_F(DefaultUsbPaths, HandTheArvo2BridgeIdToTheD2xxDriverWhichListsItsDevice)
{
    PlugArvo2Bridge();
    EXPECT_EQ(PortNames("ARVO2"), Names{"USB0"});
    EXPECT_TRUE(IsUsbDeviceIdRegistered("FTD2xx", k_Arvo2BridgeVendorId, k_Arvo2BridgeProductId));
    EXPECT_TRUE(IsUsbDeviceIdRegistered("HID", 0x2A5D, 0xA401));
}

TEST_F(DefaultUsbPaths, ListTheDevicesOfBothFamiliesOnEitherPath)
{
    PlugArvo2Bridge();
    PlugArvo4();
    const Names both{"USB0", "USB1"};
    EXPECT_EQ(PortNames("ARVO4"), both);
    EXPECT_EQ(PortNames("ARVO2"), both);
}

}  // namespace
}  // namespace arvo::test
