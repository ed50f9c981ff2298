// tests/drivers/UsbDeviceInfoTest.cpp
#include "drivers/deviceinfo/UsbDeviceInfo.h"

#include "support/ScopedTempRegistry.h"
#include "util/QorUserSettings.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

TEST(UsbDeviceInfo, NewRecordsAreEmptyAndKnowTheirKinds)
{
    // The library name passed to the factory decides the type of the record. The long line of an
    // FTDI record shows the location id as eight hex digits and the serial number, where the other
    // two show the device path.
    const struct {
        const char* library;
        const char* typeName;
        const char* longLine;
    } cases[] = {
        {"ftd2xx", "CFtd2xxDeviceInfo",
         " PortChain ** LocId 00000000 SerNb  PluggedIn 0 OpenedByProcess 0 OpenedByInstance 0 OpenedBy ; "},
        {"HID", "CHidDeviceInfo",
         " PortChain ** DevicePath  PluggedIn 0 OpenedByProcess 0 OpenedByInstance 0 OpenedBy ; "},
        {"Mcp", "CMcpDeviceInfo",
         " PortChain ** DevicePath  PluggedIn 0 OpenedByProcess 0 OpenedByInstance 0 OpenedBy ; "},
    };
    for (const auto& entry : cases) {
        std::unique_ptr<CUsbDeviceInfo> record;
        ASSERT_TRUE(CreateUsbDeviceInfo(entry.library, record)) << entry.library;
        EXPECT_EQ(record->DeviceInfoTypeName(), entry.typeName);
        EXPECT_TRUE(record->DeviceInfoIsKindOf("CUsbDeviceInfo"));
        std::string text;
        ASSERT_TRUE(record->GetInfoText(text, 1));
        EXPECT_EQ(text, entry.longLine) << entry.library;
        // Mode 2 is not supported: the call returns false and must not touch the caller's string.
        EXPECT_FALSE(record->GetInfoText(text, 2));
        EXPECT_EQ(text, entry.longLine) << "mode 2 leaves the text";
        // Called through the base class, Clone must still give a record of the same derived type.
        EXPECT_EQ(record->Clone()->DeviceInfoTypeName(), entry.typeName);
    }
    std::unique_ptr<CUsbDeviceInfo> none;
    // A name that is no USB library gives false and leaves the pointer null.
    EXPECT_FALSE(CreateUsbDeviceInfo("RS232", none));
    EXPECT_EQ(none, nullptr);
}

TEST(UsbDeviceInfo, FtdiRecordsTakeUsbDataFromOtherKindsButNoUpdate)
{
    CFtd2xxDeviceInfo ftdi;
    ftdi.SetLocationId(7);
    ftdi.SetFlags(2);
    CHidDeviceInfo hid;
    hid.SetDeviceData("1-2", "/dev/hidraw0", 0x24, 0x25, "S1");
    // A copy from another kind takes over the common USB data, including the location key, but
    // leaves the FTDI fields alone. The record then holds location id 7 with an empty key.
    EXPECT_TRUE(ftdi.CopyDeviceData(hid));
    EXPECT_EQ(ftdi.GetPortChain(), "1-2");
    EXPECT_EQ(ftdi.GetLocationId(), 7u);
    EXPECT_EQ(ftdi.GetFlags(), 2u);
    EXPECT_EQ(ftdi.GetLocationKey(), "") << "the HID record's empty key was copied";

    CHidDeviceInfo fresh;
    fresh.SetDeviceData("1-2", "", 0, 0, "S2");
    // Unlike CopyDeviceData, UpdateFrom wants a record of the same kind. It refuses the HID record
    // and changes nothing, so the serial number stays "S1".
    EXPECT_FALSE(ftdi.UpdateFrom(fresh));
    EXPECT_EQ(ftdi.GetSerialNumber(), "S1");

    CFtd2xxDeviceInfo freshFtdi;
    freshFtdi.SetLocationId(0x211);
    EXPECT_TRUE(ftdi.UpdateFrom(freshFtdi));
    EXPECT_EQ(ftdi.GetSerialNumber(), "S1") << "an empty serial number is not taken";
    // The key is built from the decimal id: 0x211 is 2 * 256 + 16 + 1 = 529.
    EXPECT_EQ(ftdi.GetLocationKey(), "Ftd2xx-LocId-529");
    // Zero is stored as the id but gives no key: the call returns false and the former key stays.
    EXPECT_FALSE(ftdi.SetLocationId(0));
    EXPECT_EQ(ftdi.GetLocationKey(), "Ftd2xx-LocId-529");
    EXPECT_EQ(ftdi.GetLocationId(), 0u);
}

TEST(UsbDeviceInfo, PortNumberIsWhatFollowsTheCapitalLetters)
{
    // Leading capital letters are skipped and the rest is read as a number. "USB" leaves nothing
    // and fails. "usb3" has no capitals to skip, so the text does not start with a digit and reads
    // as 0, as does the "x" of "USBx".
    const struct {
        const char* name;
        bool ok;
        int32_t number;
    } cases[] = {{"USB0", true, 0}, {"USB12", true, 12}, {"USB", false, 0}, {"usb3", true, 0}, {"USBx", true, 0}};
    for (const auto& entry : cases) {
        CUsbDeviceInfo record;
        record.SetPortName(entry.name);
        int32_t number = -1;
        EXPECT_EQ(record.GetPortNumber(number), entry.ok) << entry.name;
        if (entry.ok) {
            EXPECT_EQ(number, entry.number) << entry.name;
        }
    }
}

TEST(UsbDeviceInfo, RegistryRoundTripKeepsEverythingButFlagsAndMissingValuesReadAsAllOnes)
{
    // Keeps the keys written here apart from the user's real settings.
    test::CScopedTempRegistry registry;
    CFtd2xxDeviceInfo written;
    written.SetDeviceData("1-3-2", "/dev/ttyUSB0", 0x24, 0x6001, "FT01");
    written.SetPortName("USB3");
    written.SetLocationId(0x211);
    written.SetFlags(3);
    written.SetPluggedIn(1);
    written.SetOpenedState(4242, 7, "libArvoCmd64.so", 99);
    {
        // The block ends the life of the writing key before the same path is opened again for
        // reading.
        CQorUserSettings key("Software\\Test\\3 Ftd2xxDeviceInfo", true);
        ASSERT_TRUE(written.WriteToRegistry(&key));
        EXPECT_EQ(key.GetString("VendorId"), "0x0024");
    }
    CQorUserSettings key("Software\\Test\\3 Ftd2xxDeviceInfo", false);
    CFtd2xxDeviceInfo read;
    ASSERT_TRUE(read.ReadFromRegistry(&key));
    std::string expected;
    std::string actual;
    written.GetInfoText(expected, 1);
    read.GetInfoText(actual, 1);
    // Comparing the long texts covers the fields they print. The vendor id, location key, flags
    // and start time are not part of that text and are checked one by one below.
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(read.GetVendorId(), 0x24);
    EXPECT_EQ(read.GetLocationKey(), "Ftd2xx-LocId-529");
    // Flags were set to 3 but are not stored, so the record read back has the initial 0.
    EXPECT_EQ(read.GetFlags(), 0u);
    EXPECT_EQ(read.GetOpenedByStartTime(), 99u);

    CQorUserSettings empty("Software\\Test\\Empty", true);
    CUsbDeviceInfo bare;
    ASSERT_TRUE(bare.ReadFromRegistry(&empty));
    // A missing 32-bit value reads as all ones, which is -1 in a signed field and 0xFFFFFFFF in an
    // unsigned one. The vendor id is an exception and reads as 0.
    EXPECT_EQ(bare.GetPluggedIn(), -1);
    EXPECT_EQ(bare.GetOpenedByProcess(), 0xFFFFFFFFu);
    EXPECT_EQ(bare.GetVendorId(), 0);
    EXPECT_FALSE(bare.ReadFromRegistry(nullptr));
    EXPECT_FALSE(bare.WriteToRegistry(nullptr));
}

}  // namespace
}  // namespace arvo
