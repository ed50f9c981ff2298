// tests/constants/UsbIdListTest.cpp
#include "constants/UsbIdList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace arvo {
namespace {

// Starts from an empty vector because the list appends to what it is given. It uses EXPECT, not
// ASSERT, since a gtest ASSERT can't be used in a function that returns a value.
std::vector<UsbDeviceId> EntriesOf(const CRegisteredUsbDeviceIdList& list)
{
    std::vector<UsbDeviceId> entries;
    EXPECT_TRUE(list.GetRegisteredUsbDeviceIds(entries));
    return entries;
}

TEST(RegisteredUsbDeviceIdList, StartsEmpty)
{
    CRegisteredUsbDeviceIdList list;
    EXPECT_TRUE(EntriesOf(list).empty());
    EXPECT_FALSE(list.IsUsbDeviceIdRegistered("Ftd2xx", 0x0403, 0x6001));
}

// A repeated registration still reports true but adds nothing: three calls leave two entries. The
// same id under another driver name counts as an entry of its own.
TEST(RegisteredUsbDeviceIdList, KeepsOneEntryPerDriverAndId)
{
    CRegisteredUsbDeviceIdList list;
    EXPECT_TRUE(list.RegisterUsbDeviceId("Ftd2xx", "VID_0403&PID_6001"));
    EXPECT_TRUE(list.RegisterUsbDeviceId("Ftd2xx", "VID_0403&PID_6001"));
    EXPECT_TRUE(list.RegisterUsbDeviceId("Mcp2210", "VID_0403&PID_6001"));
    // Vector equality also checks the order, which is the order of registration.
    const std::vector<UsbDeviceId> expected = {{"Ftd2xx", 0x0403, 0x6001}, {"Mcp2210", 0x0403, 0x6001}};
    EXPECT_EQ(EntriesOf(list), expected);
}

TEST(RegisteredUsbDeviceIdList, ComparesDriverNamesWithLetterCase)
{
    CRegisteredUsbDeviceIdList list;
    list.RegisterUsbDeviceId("Ftd2xx", "VID_0403&PID_6001");
    EXPECT_TRUE(list.IsUsbDeviceIdRegistered("Ftd2xx", 0x0403, 0x6001));
    EXPECT_FALSE(list.IsUsbDeviceIdRegistered("ftd2xx", 0x0403, 0x6001));
    EXPECT_FALSE(list.IsUsbDeviceIdRegistered("Ftd2xx", 0x0403, 0x6010));
}

struct IdTextCase {
    const char* text;
    std::vector<UsbDeviceId> expected;  // driver "D"
};

class UsbIdText : public ::testing::TestWithParam<IdTextCase> {};

// The result is true even for a text that yields no id, so a caller learns what was registered
// only by asking the list.
TEST_P(UsbIdText, RegistersTheIdsBeforeTheFirstThatDoesNotParse)
{
    CRegisteredUsbDeviceIdList list;
    EXPECT_TRUE(list.RegisterUsbDeviceId("D", GetParam().text));
    EXPECT_EQ(EntriesOf(list), GetParam().expected) << GetParam().text;
}

// Ids are separated by blanks or tabs, hex digits may have either case, and a prefix such as
// "USB\" is passed over. Parsing stops at the first bad id: in the text with VID_04G3 the valid
// PID_6011 behind it is not registered, while the PID_6001 before it stays. A fifth digit
// (VID_10403) or a tail such as "&MI_00" makes the id bad as well.
INSTANTIATE_TEST_SUITE_P(Cases, UsbIdText,
                         ::testing::Values(IdTextCase{"", {}}, IdTextCase{"no ids here", {}},
                                           IdTextCase{"VID_0403&PID_6001", {{"D", 0x0403, 0x6001}}},
                                           IdTextCase{"  VID_04d8&PID_00DE\t VID_0403&PID_6010 ",
                                                      {{"D", 0x04D8, 0x00DE}, {"D", 0x0403, 0x6010}}},
                                           IdTextCase{"USB\\VID_0403&PID_6001", {{"D", 0x0403, 0x6001}}},
                                           IdTextCase{"VID_0403&PID_6001 VID_04G3&PID_6010 VID_0403&PID_6011",
                                                      {{"D", 0x0403, 0x6001}}},
                                           IdTextCase{"VID_0403&PID_6001 VID_0403PID_6010", {{"D", 0x0403, 0x6001}}},
                                           IdTextCase{"VID_0403&PID_", {}}, IdTextCase{"VID_10403&PID_6001", {}},
                                           IdTextCase{"VID_0403&PID_6001&MI_00", {}},
                                           IdTextCase{"VID_0403&PID_6001 VID_0403&PID_6001", {{"D", 0x0403, 0x6001}}}));

TEST(RegisteredUsbDeviceIdList, AppendsCopiesAfterWhatTheCallerHeld)
{
    CRegisteredUsbDeviceIdList list;
    list.RegisterUsbDeviceId("D", "VID_0001&PID_0002");
    // The entry held beforehand must come out first and unchanged, which shows that the call
    // appends instead of replacing.
    std::vector<UsbDeviceId> entries = {{"held", 1, 1}};
    EXPECT_TRUE(list.GetRegisteredUsbDeviceIds(entries));
    const std::vector<UsbDeviceId> expected = {{"held", 1, 1}, {"D", 0x0001, 0x0002}};
    EXPECT_EQ(entries, expected);
}

TEST(RegisteredUsbDeviceIdList, RegistersEachIdOnceWhenGatewaysRegisterOnManyThreads)
{
    CRegisteredUsbDeviceIdList list;
    {
        // A jthread joins when destroyed, so the inner block ends only after all eight threads are
        // done. The list is declared outside the block and thus outlives them.
        std::vector<std::jthread> threads;
        for (int t = 0; t < 8; ++t) {
            threads.emplace_back([&list] {
                for (int round = 0; round < 200; ++round) {
                    list.RegisterUsbDeviceId("Ftd2xx", "VID_0403&PID_6001 VID_0403&PID_6010 VID_0403&PID_6014");
                }
            });
        }
    }
    // 8 threads times 200 rounds times 3 ids are 4800 registrations, which must leave 3 entries.
    EXPECT_EQ(EntriesOf(list).size(), 3u);
}

TEST(RegisteredUsbDeviceIdList, ProcessWideOperationsShareOneList)
{
    EXPECT_TRUE(RegisterUsbDeviceId("ProcessWideTestDriver", "VID_1234&PID_5678"));
    EXPECT_TRUE(IsUsbDeviceIdRegistered("ProcessWideTestDriver", 0x1234, 0x5678));
    std::vector<UsbDeviceId> entries;
    EXPECT_TRUE(GetRegisteredUsbDeviceIds(entries));
    // Counts this one entry rather than the whole list, because the list is shared by the process
    // and other tests may have added to it. The count stays 1 even if the next test, which
    // registers the same id, ran first.
    EXPECT_EQ(std::count(entries.begin(), entries.end(), UsbDeviceId{"ProcessWideTestDriver", 0x1234, 0x5678}), 1);
}

TEST(RegisteredUsbDeviceIdList, NeverWritesASystemSettingForSerialNumbers)
{
    // An id is registered first, so the false below is not just the answer for an empty list.
    RegisterUsbDeviceId("ProcessWideTestDriver", "VID_1234&PID_5678");
    EXPECT_FALSE(SetUsbIgnoreSerialNumberFlags());
}

}  // namespace
}  // namespace arvo
