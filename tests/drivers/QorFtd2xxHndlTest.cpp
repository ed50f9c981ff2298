// tests/drivers/QorFtd2xxHndlTest.cpp
#include "drivers/QorFtd2xxHndl.h"

#include "drivers/UsbTree.h"
#include "drivers/deviceinfo/UsbDeviceInfo.h"
#include "support/FakeD2xx.h"
#include "support/FakeUsbSysfs.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

// Joins a fake USB tree and a fake D2XX driver whose device lists overlap only in part. The
// members are built in the order of their declaration: tree needs the root of sysfs, and handle
// keeps to the tree it is given, so that order must stay. The devices are added in the constructor
// body, after tree and handle exist.
class QorFtd2xxHndlFixture : public ::testing::Test {
protected:
    QorFtd2xxHndlFixture()
    {
        sysfs.AddRootHub(1, 4);
        sysfs.AddHub("1-3", 4);
        sysfs.AddDevice("1-3.2", 0x0403, 0x6001, "FT01");
        sysfs.AddInterface("1-3.2", 0, "ttyUSB0");
        sysfs.AddDevice("1-4", 0x0403, 0x6001, "FT02");
        sysfs.AddRootHub(2, 2);
        // This device has no serial number, so there is nothing to match it with a driver entry.
        sysfs.AddDevice("2-1", 0x0403, 0x6001, "");
        d2xx.AddDevice("FT01", 0x0403, 0x6001, 0x11);
        d2xx.AddDevice("FT02");
        d2xx.AddDevice("FT09");
        // The product id differs from the one the tests ask for, so this entry must not turn up in
        // a listing.
        d2xx.AddDevice("OTHER", 0x0403, 0x6010);
    }

    // "kind port-chain serial location-id" of each record.
    static std::vector<std::string> Describe(const DeviceInfoList<CUsbDeviceInfo>& records)
    {
        std::vector<std::string> lines;
        for (const auto& record : records) {
            // Only FTDI records carry a location id, so a line without a number at its end shows
            // that the record is of another kind.
            const auto* ftdi = dynamic_cast<const CFtd2xxDeviceInfo*>(record.get());
            std::string line = record->DeviceInfoTypeName();
            line.append(" ").append(record->GetPortChain()).append(" ").append(record->GetSerialNumber());
            if (ftdi != nullptr) {
                line.append(" ").append(std::to_string(ftdi->GetLocationId()));
            }
            lines.push_back(std::move(line));
        }
        return lines;
    }

    test::CFakeUsbSysfs sysfs;
    test::CFakeD2xx d2xx;
    CUsbTree tree{sysfs.Root()};
    CQorFtd2xxHndl handle{&tree};
};

TEST_F(QorFtd2xxHndlFixture, ListingJoinsTreeAndDriverBySerialNumber)
{
    ASSERT_TRUE(handle.IsLibraryLoaded());
    DeviceInfoList<CUsbDeviceInfo> records;
    ASSERT_TRUE(handle.GetDeviceInfos(records, 0x0403, 0x6001, true));
    // Location 0x11 is printed as 17. FT09 has no place in the tree, so its port chain is empty
    // and two spaces stand in a row. The device at 2-1 is left out because its empty serial number
    // joins with nothing.
    EXPECT_EQ(Describe(records), (std::vector<std::string>{
                                     "CFtd2xxDeviceInfo 1-3-2 FT01 17", "CFtd2xxDeviceInfo 1-4 FT02 0",
                                     "CFtd2xxDeviceInfo  FT09 0",  // listed by the driver only
                                 }));
    EXPECT_EQ(records[0]->GetDevicePath(), "/dev/ttyUSB0");

    DeviceInfoList<CUsbDeviceInfo> plain;
    // With false the list comes from the tree alone: 2-1 appears with an empty serial number, FT09
    // is missing, and the records are of the plain USB kind.
    ASSERT_TRUE(handle.GetDeviceInfos(plain, 0x0403, 0x6001, false));
    EXPECT_EQ(Describe(plain), (std::vector<std::string>{"CUsbDeviceInfo 1-3-2 FT01", "CUsbDeviceInfo 1-4 FT02",
                                                         "CUsbDeviceInfo 2-1 "}));
}

TEST_F(QorFtd2xxHndlFixture, OpenByLocationOrSerialAndAClosedHandleIsNotUsedAgain)
{
    CFtd2xxDeviceInfo byLocation;
    byLocation.SetLocationId(0x11);
    ASSERT_TRUE(handle.OpenDevice(byLocation));
    EXPECT_TRUE(d2xx.IsOpen("FT01"));
    // 115200 is refused by the handle itself, before the driver is involved, which is why the last
    // error stays 0.
    EXPECT_FALSE(handle.SetBaudRate(115200));
    EXPECT_EQ(handle.GetLastError(), 0) << "a refused rate is no driver error";
    EXPECT_TRUE(handle.SetBaudRate(1000000));
    EXPECT_EQ(d2xx.BaudRate("FT01"), 1000000u);

    uint8_t byte = 0;
    uint32_t count = 7;
    // With no data waiting, ReadByte succeeds and sets count from 7 to 0, whereas Read fails when
    // fewer bytes arrive than were asked for.
    EXPECT_TRUE(handle.ReadByte(&byte, count));
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(handle.Read(&byte, 1, count)) << "a read time-out fails a read";

    ASSERT_TRUE(handle.CloseDevice());
    EXPECT_FALSE(d2xx.IsOpen("FT01"));
    EXPECT_FALSE(handle.Write(&byte, 1, count));
    EXPECT_EQ(handle.GetLastError(), k_HandleError_PortNotOpen);
    // The first close ended the use of the handle, so a second one has nothing to close and fails.
    EXPECT_FALSE(handle.CloseDevice());

    CFtd2xxDeviceInfo nothing;
    // A new record has neither a location id nor a serial number, so nothing says which device to
    // open.
    EXPECT_FALSE(handle.OpenDevice(nothing));
    CFtd2xxDeviceInfo bySerial;
    // The location id stays 0 here, so the device is chosen by its serial number.
    bySerial.SetDeviceData("", "", 0x0403, 0x6001, "FT02");
    EXPECT_TRUE(handle.OpenDevice(bySerial));
    EXPECT_TRUE(d2xx.IsOpen("FT02"));
    EXPECT_FALSE(handle.Rescan()) << "the stand-in, like the Linux library, has no rescan";
    EXPECT_TRUE(handle.CloseDevice());
}

TEST_F(QorFtd2xxHndlFixture, ProgrammingKeepsTextsOf64BytesOrMore)
{
    CFtd2xxDeviceInfo record;
    record.SetDeviceData("", "", 0x0403, 0x6001, "FT02");
    ASSERT_TRUE(handle.OpenDevice(record));
    SFtd2xxEeprom eeprom;
    ASSERT_TRUE(handle.ReadEeprom(eeprom));
    EXPECT_EQ(eeprom.description, "Dravo bridge");
    EXPECT_FALSE(eeprom.virtualComPort);
    eeprom.manufacturer = "Maker";
    // 64 characters is the shortest text that is no longer taken. Programming still succeeds: the
    // manufacturer and the port flag change, and the old description stays.
    eeprom.description = std::string(64, 'x');
    eeprom.virtualComPort = true;
    ASSERT_TRUE(handle.ProgramEeprom(eeprom));
    // A fresh structure makes sure that the values compared come from the device and not from the
    // one just programmed.
    SFtd2xxEeprom read;
    ASSERT_TRUE(handle.ReadEeprom(read));
    EXPECT_EQ(read.manufacturer, "Maker");
    EXPECT_EQ(read.description, "Dravo bridge");
    EXPECT_TRUE(read.virtualComPort);
    EXPECT_TRUE(handle.CloseDevice());
    EXPECT_FALSE(handle.ReadEeprom(read));
    EXPECT_EQ(handle.GetLastError(), k_HandleError_PortNotOpen);
}

TEST(QorFtd2xxHndl, WithoutTheLibraryEveryCallFailsWithLibraryNotLoaded)
{
    CUsbTree tree("/nonexistent");
    // The variable has to be changed only while the handle is built, because the library is looked
    // for in the constructor. After Restore the handle stays without a library.
    test::CScopedEnvironment noDriver("ARVO_DRIVER_PATH", "/nonexistent");
    CQorFtd2xxHndl handle(&tree);
    noDriver.Restore();
    ASSERT_FALSE(handle.IsLibraryLoaded());
    CFtd2xxDeviceInfo record;
    // A location id makes the record a usable one, so the open can fail only for want of the
    // library.
    record.SetLocationId(1);
    EXPECT_FALSE(handle.OpenDevice(record));
    EXPECT_EQ(handle.GetLastError(), k_HandleError_LibraryNotLoaded);
    DeviceInfoList<CUsbDeviceInfo> records;
    EXPECT_FALSE(handle.GetDeviceInfos(records, 0x0403, 0x6001, true));
    EXPECT_TRUE(handle.GetDeviceInfos(records, 0x0403, 0x6001, false)) << "the tree alone needs no driver";
    // Status texts come from the handle's own table and work without the driver. A code that has
    // no entry gives "Unknown".
    EXPECT_EQ(handle.GetStatusText(7), "FT_INVALID_BAUD_RATE");
    EXPECT_EQ(handle.GetStatusText(19), "Unknown");
}

}  // namespace
}  // namespace arvo
