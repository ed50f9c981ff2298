// tests/interface/UsbDeviceInfoHandlingTest.cpp
#include "interface/DeviceInfoHandling.h"

#include "interface/PortClasses.h"
#include "platform/ProcessInfo.h"
#include "support/ScopedTempRegistry.h"
#include "util/QorUserSettings.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace arvo {
namespace {

// All records share one device path and one pair of id numbers, so the tests tell devices apart by
// port chain, serial number and location id alone.
std::unique_ptr<CUsbDeviceInfo> Ftdi(const std::string& chain, const std::string& serial, uint32_t locationId = 0)
{
    auto record = std::make_unique<CFtd2xxDeviceInfo>();
    record->SetDeviceData(chain, "/dev/ttyUSB0", 0x0403, 0x6001, serial);
    record->SetLocationId(locationId);
    return record;
}

// The temporary registry is declared before the handler, so it is constructed first and destroyed
// last, and the handler lives entirely within its lifetime.
class UsbDeviceInfoHandlingFixture : public ::testing::Test {
protected:
    // One refresh of the FTDI class with these devices present.
    void Refresh(std::vector<std::unique_ptr<CUsbDeviceInfo>> devices, const std::vector<CPortBase*>& ports = {})
    {
        DeviceInfoList<CUsbDeviceInfo> fresh = std::move(devices);
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(handler.UpdateDeviceInfos(fresh, "CFtd2xxDeviceInfo", ports));
    }
    // "port chain:plugged in" of each entry, in list order.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> entries;
        for (const auto& entry : handler.GetDeviceInfos()) {
            // Device A on chain 1-3 gives "USB0=1-3:1" while plugged in and "USB0=1-3:0" after it
            // is gone. An entry without a chain gives "USB0=:1".
            entries.push_back(entry->GetPortName() + "=" + entry->GetPortChain() + ":" +
                              std::to_string(entry->GetPluggedIn()));
        }
        return entries;
    }
    // A braced initializer list would have to copy its elements, which unique_ptr forbids, so the
    // vector is filled by moves. An absent second device is left out instead of being passed on as
    // a null element.
    static std::vector<std::unique_ptr<CUsbDeviceInfo>> List(std::unique_ptr<CUsbDeviceInfo> a,
                                                             std::unique_ptr<CUsbDeviceInfo> b = nullptr)
    {
        std::vector<std::unique_ptr<CUsbDeviceInfo>> list;
        list.push_back(std::move(a));
        if (b)
            list.push_back(std::move(b));
        return list;
    }

    test::CScopedTempRegistry registry;
    CUsbDeviceInfoHandling handler;
};

TEST_F(UsbDeviceInfoHandlingFixture, FirstRefreshNamesDevicesInFreshOrderAndWritesTheirSubkeys)
{
    Refresh(List(Ftdi("1-3", "A"), Ftdi("1-4", "B")));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"USB0=1-3:1", "USB1=1-4:1"}));
    CQorUserSettings table(handler.GetRegistryKeyPath(), false);
    // A subkey is named by a number and the class name without its leading C.
    EXPECT_EQ(table.EnumSubKeys(), (std::vector<std::string>{"0 Ftd2xxDeviceInfo", "1 Ftd2xxDeviceInfo"}));

    CUsbDeviceInfoHandling other;  // another handler (or process) reads the same table
    ASSERT_TRUE(other.ReadFromRegistry());
    ASSERT_NE(other.FindDeviceInfo("USB1"), nullptr);
    EXPECT_EQ(other.FindDeviceInfo("USB1")->GetSerialNumber(), "B");
}

TEST_F(UsbDeviceInfoHandlingFixture, UnpluggedDevicesKeepTheirNameAndANewPositionTakesTheFirstUnpluggedOne)
{
    Refresh(List(Ftdi("1-3", "A"), Ftdi("1-4", "B")));
    // Only B is reported, so A's entry stays in place with its flag at 0. When 1-3 appears again
    // in the next refresh, it gets USB0 back.
    Refresh(List(Ftdi("1-4", "B")));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"USB0=1-3:0", "USB1=1-4:1"}));
    Refresh(List(Ftdi("1-3", "A"), Ftdi("1-4", "B")));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"USB0=1-3:1", "USB1=1-4:1"}));
    Refresh(List(Ftdi("1-4", "B")));
    // Chain 2-1 matches no entry and USB0 is unplugged, so C takes over that entry instead of
    // adding a USB2. C is passed first here, but B is still found by its own chain and keeps USB1.
    Refresh(List(Ftdi("2-1", "C"), Ftdi("1-4", "B")));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"USB0=2-1:1", "USB1=1-4:1"}));
    // Without port chain a device is known by its location id.
    Refresh(List(Ftdi("", "D", 0x211), Ftdi("1-4", "B")));
    // The first of these refreshes hands the unplugged USB0 to D. The second one meets an entry
    // that already has an empty chain and location id 0x211.
    Refresh(List(Ftdi("", "D", 0x211), Ftdi("1-4", "B")));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"USB0=:1", "USB1=1-4:1"}));
}

TEST_F(UsbDeviceInfoHandlingFixture, NewNamesTakeTheSmallestNumberNoEntryUsesInAnyCase)
{
    Refresh(List(Ftdi("1-1", "A"), Ftdi("1-2", "B")));
    {
        // The port name is read from the subkey's value, so writing that value renames the second
        // entry behind the handler's back. The block ends both settings objects before the next
        // refresh.
        CQorUserSettings table(handler.GetRegistryKeyPath(), false);
        CQorUserSettings second(&table, "1 Ftd2xxDeviceInfo", false);
        ASSERT_TRUE(second.SetString("", "usb2"));
    }
    // The reading takes usb2 as it stands; USB0 and usb2 are taken, USB1 is free.
    auto three = List(Ftdi("1-1", "A"), Ftdi("1-2", "B"));
    three.push_back(Ftdi("1-3", "C"));
    Refresh(std::move(three));
    std::vector<std::string> names;
    ASSERT_TRUE(handler.GetPortNames(CFtd2xxDeviceInfo(), names));
    // The names come back sorted, not in entry order: chain 1-2 holds usb2 and the newer 1-3 got
    // USB1. Capitals sort before small letters.
    EXPECT_EQ(names, (std::vector<std::string>{"USB0", "USB1", "usb2"}));
    CHidDeviceInfo hidTemplate;
    // The vector still holds the three FTDI names here. A class without entries counts as success
    // and must leave the result empty.
    ASSERT_TRUE(handler.GetPortNames(hidTemplate, names));
    EXPECT_TRUE(names.empty());
}

TEST_F(UsbDeviceInfoHandlingFixture, PortNamesSortAsPlainText)
{
    auto list = List(Ftdi("1-1", "A"), Ftdi("1-2", "B"));
    list.push_back(Ftdi("1-3", "C"));
    Refresh(std::move(list));
    const char* names[] = {"USB2", "USB10", "USB1"};
    {
        CQorUserSettings table(handler.GetRegistryKeyPath(), false);
        // Subkeys 0, 1 and 2 receive USB2, USB10 and USB1, an order that is sorted neither as text
        // nor by number.
        for (int i = 0; i < 3; ++i) {
            CQorUserSettings entry(&table, std::to_string(i) + " Ftd2xxDeviceInfo", false);
            ASSERT_TRUE(entry.SetString("", names[i]));
        }
    }
    ASSERT_TRUE(handler.ReadFromRegistry());
    std::vector<std::string> sorted;
    ASSERT_TRUE(handler.GetPortNames(CFtd2xxDeviceInfo(), sorted));
    // Comparison goes character by character: USB10 precedes USB2 because '1' is less than '2',
    // although 10 is the larger number.
    EXPECT_EQ(sorted, (std::vector<std::string>{"USB1", "USB10", "USB2"}));
}

TEST_F(UsbDeviceInfoHandlingFixture, SubkeysOfUnknownClassesAreKeptAndTheirPortNamesStayTaken)
{
    {
        // The escape yields one backslash followed by the digit 0, so the subkey is "0
        // SerialBridgeInfo"; it is not a NUL character.
        CQorUserSettings foreign(handler.GetRegistryKeyPath() + "\\0 SerialBridgeInfo", true);
        ASSERT_TRUE(foreign.SetString("", "USB0"));
    }
    Refresh(List(Ftdi("1-1", "A")));
    // The foreign subkey gives no entry in the handler's list, yet its USB0 is not handed out, so
    // the first FTDI device starts at USB1.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"USB1=1-1:1"}));
    CQorUserSettings table(handler.GetRegistryKeyPath(), false);
    EXPECT_EQ(table.EnumSubKeys(), (std::vector<std::string>{"0 SerialBridgeInfo", "1 Ftd2xxDeviceInfo"}));
}

// Numbers, spaces and underscores are dropped at either end of the name and a C is put in front.
// The digit inside Ftd2xx must survive.
TEST(UsbDeviceInfoHandling, SubkeyNamesGiveClassNames)
{
    const struct {
        const char* subkey;
        const char* className;
    } cases[] = {
        {"3 Ftd2xxDeviceInfo", "CFtd2xxDeviceInfo"},
        {"Ftd2xxDeviceInfo 3", "CFtd2xxDeviceInfo"},
        {"_3_HidDeviceInfo", "CHidDeviceInfo"},
        {"McpDeviceInfo", "CMcpDeviceInfo"},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(CUsbDeviceInfoHandling::SubkeyNameToClassName(entry.subkey), entry.className) << entry.subkey;
    }
}

TEST_F(UsbDeviceInfoHandlingFixture, OpenedHereAndFoundUnpluggedGetsTheReopenFlag)
{
    handler.SetId(5);
    Refresh(List(Ftdi("1-1", "A")));
    // A port name without an entry is refused.
    EXPECT_FALSE(handler.SetOpenedByThisProcess("USB7", true));
    ASSERT_TRUE(handler.SetOpenedByThisProcess("USB0", true));
    const CUsbDeviceInfo* entry = handler.FindDeviceInfo("USB0");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetOpenedByProcess(), GetCurrentProcessId());
    EXPECT_EQ(entry->GetOpenedByInstance(), 5u);

    CPort_USB port;
    ASSERT_TRUE(port.SetPortName("USB0"));
    // The port carries the entry's name. A device that was plugged in before and still is needs no
    // reopening, so the flag stays clear.
    Refresh(List(Ftdi("1-1", "A")), {&port});
    EXPECT_FALSE(port.GetReopenFlag()) << "an FTDI entry found plugged in is left open";
    Refresh({}, {&port});
    EXPECT_EQ(Entries(), (std::vector<std::string>{"USB0=1-1:0"}));
    // The entry was unplugged when its device came back, and this process had it open, so the port
    // must be reopened. The flag is not looked at between the two refreshes.
    Refresh(List(Ftdi("1-1", "A")), {&port});
    EXPECT_TRUE(port.GetReopenFlag());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"USB0=1-1:1"}));
}

// A second process that holds USB0 open keeps it from this one; once it is killed the next
// refresh frees the entry.
TEST_F(UsbDeviceInfoHandlingFixture, AnOpenerInAnotherProcessHoldsTheEntryUntilItDies)
{
    Refresh(List(Ftdi("1-1", "A")));
    // USB0 is now unplugged, which would normally make it free for the next new device.
    Refresh({});
    int ready[2];
    // The pipe is made before the fork so that both processes share it.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // A gtest failure in the child would be recorded only in the child's copy of the test state,
    // so the child reports its result as one byte. It then stays alive in pause to hold the entry,
    // and _exit would end it without running the fixture's destructors.
    if (child == 0) {
        CUsbDeviceInfoHandling opener;
        opener.SetId(9);
        const char answer = opener.SetOpenedByThisProcess("USB0", true) ? '1' : '0';
        (void)!::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    // This read blocks until the child has answered, so the refresh below cannot run before USB0
    // is taken.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, '1');

    // Chain 2-2 is new and the only unplugged entry is held by the child, so the device gets no
    // entry at all in this refresh.
    Refresh(List(Ftdi("2-2", "B")));
    const CUsbDeviceInfo* entry = handler.FindDeviceInfo("USB0");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetOpenedByProcess(), static_cast<uint32_t>(child)) << "this process sees it opened";
    EXPECT_EQ(Entries(), (std::vector<std::string>{"USB0=1-1:0"})) << "no entry while unplugged USB0 is held";

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The child has been reaped by now. Between kill and waitpid it would be a zombie whose
    // process id still exists.
    Refresh(List(Ftdi("2-2", "B")));
    // The entry is looked up again after the refresh instead of relying on the earlier pointer.
    entry = handler.FindDeviceInfo("USB0");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetOpenedByProcess(), 0u);
    EXPECT_EQ(entry->GetPortChain(), "2-2") << "the freed unplugged entry is taken over";
}

}  // namespace
}  // namespace arvo
