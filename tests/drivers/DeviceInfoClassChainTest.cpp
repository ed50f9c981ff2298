// tests/drivers/DeviceInfoClassChainTest.cpp
#include "drivers/deviceinfo/DeviceInfoClassChain.h"
#include "drivers/deviceinfo/Rs232DeviceInfo.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

TEST(DeviceInfoClassChain, KindIsAnyWholeEntryOfTheChainWithItsCase)
{
    const std::string chain = "-CMcpDeviceInfo-CHidDeviceInfo-CUsbDeviceInfo-";
    const struct {
        const char* name;
        bool kind;
    } cases[] = {
        {"CMcpDeviceInfo", true}, {"CHidDeviceInfo", true},  {"CUsbDeviceInfo", true},
        {"HidDeviceInfo", false}, {"chiddeviceinfo", false}, {"", false},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(ClassChainIsKindOf(chain, entry.name), entry.kind) << entry.name;
    }
}

TEST(DeviceInfoClassChain, TypeNameIsTheFirstEntry)
{
    const struct {
        const char* chain;
        const char* typeName;
    } cases[] = {
        {"-CMcpDeviceInfo-CHidDeviceInfo-CUsbDeviceInfo-", "CMcpDeviceInfo"},
        {"-CVci2DeviceInfo-CIxxatDeviceInfo-", "CVci2DeviceInfo"},
        {"-CKvaserDeviceInfo-", "CKvaserDeviceInfo"},
        {"-", ""},
        {"", ""},
        {"-NoEnd", ""},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(ClassChainTypeName(entry.chain), entry.typeName) << entry.chain;
    }
}

TEST(Rs232DeviceInfo, CloneIsARecordOfItsOwnWithTheSameChainAndName)
{
    CRs232DeviceInfo record("/dev/ttyUSB0");
    EXPECT_EQ(record.GetClassChain(), "-CRs232DeviceInfo-");
    EXPECT_TRUE(record.DeviceInfoIsKindOf("CRs232DeviceInfo"));
    EXPECT_FALSE(record.DeviceInfoIsKindOf("Rs232DeviceInfo"));
    std::unique_ptr<CRs232DeviceInfo> clone = record.Clone();
    EXPECT_EQ(clone->GetClassChain(), record.GetClassChain());
    EXPECT_EQ(clone->DeviceInfoTypeName(), "CRs232DeviceInfo");
    EXPECT_TRUE(IsOfTemplateType(*clone, CRs232DeviceInfo()));
    clone->SetPortName("/dev/ttyACM0");
    EXPECT_EQ(record.GetPortName(), "/dev/ttyUSB0");

    DeviceInfoList<CRs232DeviceInfo> list;
    list.push_back(std::move(clone));
    DeleteListRecords(list);
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace arvo
