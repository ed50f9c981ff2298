// tests/constants/DriverNamesTest.cpp
#include "constants/DriverNames.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

TEST(NiDeviceRecordName, DropsTheLeadingNiWordOnlyWhenABlankEndsIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"NI PCX-4711", "NI_PCX-4711"},
        {"NI-XNET USB-8502", "NI_USB-8502"},
        {"PXI-8512 Port", "NI_PXI-8512 Port"},
        {"NIUSB-8502", "NI_NIUSB-8502"},
        {"", "NI_"},
    };
    for (const auto& [reported, record] : cases) {
        EXPECT_EQ(NiXnetDeviceRecordName(reported), record) << reported;
    }
    EXPECT_EQ(NiCanDeviceRecordName("NI PCI-CAN"), "NI_NI PCI-CAN");
}

TEST(KvaserDeviceRecordName, DropsTheLeadingKvaserWordUpToTheFirstBlank)
{
    EXPECT_EQ(KvaserDeviceRecordName("Kvaser Bench Board v2"), "Kvaser_Bench Board v2");
    EXPECT_EQ(KvaserDeviceRecordName("Virtual CAN"), "Kvaser_Virtual CAN");
    EXPECT_EQ(KvaserDeviceRecordName("KvaserLeaf"), "Kvaser_KvaserLeaf");
}

TEST(BooleanText, ReadsOnlyTheExactTrueAndFalseTexts)
{
    bool value = false;
    EXPECT_TRUE(ParseBooleanText("True", value));
    EXPECT_TRUE(value);
    EXPECT_TRUE(ParseBooleanText("False", value));
    EXPECT_FALSE(value);
    for (const char* text : {"true", "TRUE", "false", "FaLse", "True ", ""}) {
        value = true;
        EXPECT_FALSE(ParseBooleanText(text, value)) << text;
        EXPECT_TRUE(value) << text;
    }
}

TEST(HexValueText, StartsWithALowerCaseX)
{
    EXPECT_TRUE(IsHexValueText("0x1F"));
    EXPECT_TRUE(IsHexValueText("0x"));
    EXPECT_FALSE(IsHexValueText("0X1F"));
    EXPECT_FALSE(IsHexValueText("1F"));
}

TEST(Arvo4FirmwareStorage, MatchesOnlyAPathEndingInTheExactName)
{
    EXPECT_TRUE(IsArvo4FirmwareStoragePath("Root\\Arvo4Firmware1"));
    EXPECT_TRUE(IsArvo4FirmwareStoragePath("Arvo4Firmware1"));
    EXPECT_FALSE(IsArvo4FirmwareStoragePath("rvo4Firmware1"));
    EXPECT_FALSE(IsArvo4FirmwareStoragePath("Root\\ARVO4FIRMWARE1"));
    EXPECT_FALSE(IsArvo4FirmwareStoragePath("Root\\Arvo4Firmware1\\BinaryFiles"));
}

TEST(FirmwarePackageNames, HoldTheExactStreamAndKindTexts)
{
    EXPECT_STREQ(k_ParameterStorageSuffix, "\\Parameter");
    EXPECT_EQ(std::string_view(k_ParameterStorageSuffix).size(), 10u);
    EXPECT_STREQ(k_Arvo4CodeImageCompressed, "Arvo4Code.qsdc");
    EXPECT_STREQ(k_EthercatSlaveInformationStream, "EthercatSlaveInformation.xml");
    EXPECT_STREQ(k_ExportKindEds, "EDS");
    EXPECT_STREQ(k_ExportKindEsi, "ESI");
}

}  // namespace
}  // namespace arvo
