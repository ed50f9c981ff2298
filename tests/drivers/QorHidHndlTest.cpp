// tests/drivers/QorHidHndlTest.cpp
#include "drivers/HidReportDescriptor.h"
#include "drivers/QorHidHndl.h"
#include "drivers/QorMcpHndl.h"
#include "drivers/UsbTree.h"
#include "drivers/deviceinfo/UsbDeviceInfo.h"
#include "support/FakeHidDevice.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

namespace arvo {
namespace {

// One descriptor with its expected result. The lengths are compared only when parses is true, so
// the failing cases leave them empty.
struct SDescriptorCase {
    const char* what;
    std::vector<uint8_t> descriptor;
    bool parses;
    SHidReportLengths lengths;
};

class HidReportDescriptorLengths : public ::testing::TestWithParam<SDescriptorCase> {};

TEST_P(HidReportDescriptorLengths, AreTheLongestReportPlusTheIdByte)
{
    SHidReportLengths lengths;
    // Has to be an ASSERT: after a wrong parse result the lengths would say nothing.
    ASSERT_EQ(ParseHidReportDescriptor(GetParam().descriptor, lengths), GetParam().parses);
    if (GetParam().parses) {
        EXPECT_EQ(lengths.inputLength, GetParam().lengths.inputLength);
        EXPECT_EQ(lengths.outputLength, GetParam().lengths.outputLength);
        EXPECT_EQ(lengths.numbered, GetParam().lengths.numbered);
    }
}

// Each length is that of the longest report of its direction plus one id byte, which is counted
// even when reports are not numbered: 64 gives 65. In the numbered case the longer input report
// has 8 bytes and gives 9, and the 2 output bytes give 3. A direction without reports has length
// 0, not 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, HidReportDescriptorLengths,
    ::testing::Values(
        SDescriptorCase{"vendor 64/64", test::VendorReportDescriptor(), true, {65, 65, false}},
        // Report 1: 8 input bytes; report 2: 3 input bytes and 2 bytes of 4 bits out.
        SDescriptorCase{"numbered",
                        {0x85, 0x01, 0x75, 0x08, 0x95, 0x08, 0x81, 0x02, 0x85, 0x02, 0x95, 0x03, 0x81, 0x02, 0x75,
                         0x04, 0x95, 0x04, 0x91, 0x02},
                        true,
                        {9, 3, true}},
        SDescriptorCase{"push and pop keep the sizes",
                        {0x75, 0x08, 0x95, 0x02, 0xA4, 0x95, 0x10, 0xB4, 0x81, 0x02}, true, {3, 0, false}},
        SDescriptorCase{"cut inside an item", {0x75, 0x08, 0x96, 0x40}, false, {}},
        SDescriptorCase{"pop without push", {0xB4}, false, {}},
        SDescriptorCase{"report beyond 16 bits", {0x75, 0x20, 0x97, 0xFF, 0xFF, 0x00, 0x00, 0x81, 0x02}, false, {}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "vendor 64/64" becomes
        // "vendor_64_64". The results must also stay distinct, since a suite cannot hold two tests
        // of the same name.
        std::string name = info.param.what;
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // can have.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(QorHidHndl, AnswersOnlyTheControllersRatesAndClosesOnlyWhatIsOpen)
{
    CQorHidHndl handle;
    for (const uint32_t rate : {500000u, 115200u, 0u})
        EXPECT_FALSE(handle.IsBaudrateSupported(rate)) << rate;
    EXPECT_TRUE(handle.IsBaudrateSupported(1000000));
    EXPECT_TRUE(handle.IsBaudrateSupported(1041700));
    EXPECT_FALSE(handle.CloseDevice());
    CHidDeviceInfo missing;
    missing.SetDeviceData("1-9", "/dev/hidraw99", 1, 2, {});
    EXPECT_FALSE(handle.OpenDevice(missing));
    // A failed open leaves the system's errno value as the last error.
    EXPECT_EQ(handle.GetLastError(), ENOENT);
    EXPECT_FALSE(handle.IsDeviceOpen());
}

TEST(QorHidHndl, ListsTheDevicesOfAnIdAsRecordsOfItsKind)
{
    test::CFakeHidRoot root;
    root.Sysfs().AddRootHub(1, 4);
    test::CFakeHidDevice device(root, "1-4", 0x04D8, 0x00DE, "hidraw7");
    // Given no root of its own, the tree follows the device root, which the fake root above has
    // replaced. The fake must therefore exist before the tree is read.
    CUsbTree tree;
    CQorMcpHndl bridge(&tree);
    DeviceInfoList<CUsbDeviceInfo> records;
    ASSERT_TRUE(bridge.GetDeviceInfos(records, 0x04D8, 0x00DE, true));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0]->DeviceInfoIsKindOf("CMcpDeviceInfo"));
    EXPECT_EQ(records[0]->GetDevicePath(), "/dev/hidraw7");
    // The listing appends to the vector. The plain record becomes records[1], while the first one
    // stays in place for the open further down.
    EXPECT_TRUE(bridge.GetDeviceInfos(records, 0x04D8, 0x00DE, false));
    EXPECT_FALSE(records[1]->DeviceInfoIsKindOf("CHidDeviceInfo"));
    // An id that matches no device is still a successful search: it returns true and adds nothing.
    EXPECT_TRUE(bridge.GetDeviceInfos(records, 0x1234, 0x5678, true));
    EXPECT_EQ(records.size(), 2u);

    ASSERT_TRUE(bridge.OpenDevice(*records[0]));
    // 64 data bytes plus the id byte.
    EXPECT_EQ(bridge.GetInputReportLength(), 65);
    EXPECT_TRUE(bridge.CloseDevice());
    EXPECT_FALSE(bridge.CloseDevice());
}

TEST(QorHidHndl, ADeviceOpenInOneHandleIsRefusedToAnotherUntilItIsClosed)
{
    // A node that opens as a file does, as a hidraw node does (the stand-in socket of the fake
    // device serves its latest opener instead).
    test::CFakeHidRoot root;
    root.WriteDescriptor("hidraw8", test::VendorReportDescriptor());
    std::filesystem::create_directories(root.Root() + "/dev");
    // One byte is enough, as the test only opens the node and never reads from it.
    std::ofstream(root.Root() + "/dev/hidraw8").put('\0');
    CHidDeviceInfo record;
    record.SetDeviceData("1-4", "/dev/hidraw8", 0x04D8, 0x00DE, {});
    CQorHidHndl first;
    CQorHidHndl second;

    ASSERT_TRUE(first.OpenDevice(record)) << first.GetLastError();
    EXPECT_FALSE(second.OpenDevice(record)) << "a HID device is not shared";
    // The second open is turned away at once and does not wait for the first handle to close.
    EXPECT_EQ(second.GetLastError(), EWOULDBLOCK);
    EXPECT_FALSE(second.IsDeviceOpen());

    EXPECT_TRUE(first.CloseDevice());
    // The same handle that was refused now succeeds, so a failed open leaves nothing behind that
    // blocks a later one, and closing gives up the first handle's claim.
    EXPECT_TRUE(second.OpenDevice(record)) << second.GetLastError();
    EXPECT_TRUE(second.CloseDevice());
}

}  // namespace
}  // namespace arvo
