#include "drivers/deviceinfo/IxxatDeviceInfo.h"
#include "drivers/deviceinfo/KvaserDeviceInfo.h"
#include "drivers/deviceinfo/NiDeviceInfo.h"
#include "drivers/deviceinfo/VectorDeviceInfo.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

TEST(CanDeviceInfo, ClassChainsNameEveryClassFromTheMostDerivedToTheRoot)
{
    EXPECT_EQ(CNiCanDeviceInfo().GetClassChain(), "-CNiCanDeviceInfo-CNiDeviceInfo-");
    EXPECT_EQ(CNiXnetDeviceInfo().GetClassChain(), "-CNiXnetDeviceInfo-CNiDeviceInfo-");
    EXPECT_EQ(CVci2DeviceInfo().GetClassChain(), "-CVci2DeviceInfo-CIxxatDeviceInfo-");
    EXPECT_EQ(CVci3DeviceInfo().GetClassChain(), "-CVci3DeviceInfo-CIxxatDeviceInfo-");
    EXPECT_EQ(CVci4DeviceInfo().GetClassChain(), "-CVci4DeviceInfo-CIxxatDeviceInfo-");
    EXPECT_EQ(CVectorDeviceInfo().GetClassChain(), "-CVectorDeviceInfo-");
    EXPECT_EQ(CKvaserDeviceInfo().GetClassChain(), "-CKvaserDeviceInfo-");
    EXPECT_EQ(CVci4DeviceInfo().DeviceInfoTypeName(), "CVci4DeviceInfo");
    EXPECT_TRUE(CVci4DeviceInfo().DeviceInfoIsKindOf("CIxxatDeviceInfo"));
}

TEST(CanDeviceInfo, DeviceNameIsTheNameAloneUntilNumberedThenNameBlankNumber)
{
    const struct {
        const char* name;
        int32_t number;
        const char* deviceName;
    } cases[] = {{"NI_PCI-CAN", -1, "NI_PCI-CAN"}, {"NI_PCI-CAN", 0, "NI_PCI-CAN 0"}, {"", 3, " 3"}};
    for (const auto& entry : cases) {
        CNiCanDeviceInfo ni;
        (void)ni.SetTexts(entry.name, "", "");
        ni.SetNumber(entry.number);
        CVci4DeviceInfo vci;
        (void)vci.SetName(entry.name);
        vci.SetNumber(entry.number);
        CKvaserDeviceInfo kvaser;
        kvaser.m_name = entry.name;
        kvaser.m_number = entry.number;
        EXPECT_EQ(ni.GetDeviceName(), entry.deviceName);
        EXPECT_EQ(vci.GetDeviceName(), entry.deviceName);
        EXPECT_EQ(kvaser.GetDeviceName(), entry.deviceName);
    }
}

TEST(CanDeviceInfo, NiRecordsAreEqualByClassAloneAndCopyNothing)
{
    CNiCanDeviceInfo first;
    CNiCanDeviceInfo second;
    (void)first.SetTexts("NI_PCI-CAN", "PCI-CAN", "LS");
    (void)second.SetTexts("NI_PXI-CAN", "PXI-CAN", "");
    const CNiXnetDeviceInfo xnet;
    EXPECT_TRUE(first.IsEqual(second));
    EXPECT_FALSE(first.IsEqual(xnet));
    EXPECT_TRUE(first.CopyFrom(second));
    EXPECT_EQ(first.GetName(), "NI_PCI-CAN");
    EXPECT_FALSE(first.CopyFrom(xnet));
}

TEST(CanDeviceInfo, VciRecordsAreEqualByClassAndDeviceIndexAndCopyTheirBlock)
{
    CVci4DeviceInfo first;
    CVci4DeviceInfo second;
    first.m_deviceIndex = second.m_deviceIndex = 2;
    second.m_deviceInformation[303] = 0x5A;
    CVci3DeviceInfo vci3;
    vci3.m_deviceIndex = 2;
    EXPECT_TRUE(first.IsEqual(second));
    EXPECT_FALSE(first.IsEqual(vci3));
    EXPECT_FALSE(vci3.CopyFrom(first));
    EXPECT_EQ(vci3.m_deviceInformation[303], 0);
    EXPECT_TRUE(first.CopyFrom(second));
    EXPECT_EQ(first.m_deviceInformation[303], 0x5A);

    CVci2DeviceInfo board;
    board.m_boardNumber = 1;
    CVci2DeviceInfo other;
    other.m_boardNumber = 2;
    EXPECT_FALSE(board.IsEqual(other));
}

TEST(CanDeviceInfo, ClonesKeepEveryMemberAndBuildTheirOwnChain)
{
    CKvaserDeviceInfo kvaser;
    kvaser.m_name = "Kvaser_Leaf";
    kvaser.m_number = 4;
    kvaser.m_deviceKey = 1234;
    kvaser.m_channelNames = {"CAN0", "CAN1"};
    const auto kvaserClone = kvaser.Clone();
    EXPECT_EQ(kvaserClone->GetDeviceName(), "Kvaser_Leaf 4");
    EXPECT_EQ(kvaserClone->m_deviceKey, 1234);
    EXPECT_EQ(kvaserClone->m_channelNames, kvaser.m_channelNames);
    EXPECT_EQ(kvaserClone->GetClassChain(), kvaser.GetClassChain());

    CVci4DeviceInfo vci;
    vci.m_deviceInformation.fill(0xA5);
    (void)vci.SetName("IXXAT_USB");
    vci.ChannelNames().push_back("CAN0");
    const auto vciClone = vci.Clone();
    const auto& cloned = static_cast<const CVci4DeviceInfo&>(*vciClone);
    EXPECT_EQ(cloned.m_deviceInformation, vci.m_deviceInformation);
    EXPECT_EQ(cloned.GetChannelNames(), vci.GetChannelNames());
    EXPECT_EQ(cloned.GetClassChain(), "-CVci4DeviceInfo-CIxxatDeviceInfo-");

    CVectorDeviceInfo vector;
    vector.m_name = "Vector_VX7720 Channel 1";
    vector.m_channelName = "VX7720 Channel 1";
    const auto vectorClone = vector.Clone();
    vectorClone->m_name = "changed";
    EXPECT_EQ(vector.m_name, "Vector_VX7720 Channel 1");
    EXPECT_EQ(vectorClone->m_channelName, vector.m_channelName);
}

}  // namespace
}  // namespace arvo
