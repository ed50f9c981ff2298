// tests/constants/FieldbusTextsTest.cpp
#include "constants/FieldbusTexts.h"
#include "constants/SharedTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace arvo {
namespace {

TEST(FieldbusText, NamesTheThreeFieldbusCodes)
{
    const char* expected[] = {"None", "CAN", "EtherCAT"};
    for (uint8_t code = 0; code < 3; ++code) {
        std::string text = "previous";
        EXPECT_TRUE(GetFieldbusText(code, text));
        EXPECT_EQ(text, expected[code]);
    }
}

TEST(FieldbusText, LeavesTheTextAsItWasForAnUnknownCode)
{
    for (uint8_t code : {uint8_t{3}, uint8_t{0xFF}}) {
        std::string text = "previous";
        EXPECT_FALSE(GetFieldbusText(code, text));
        EXPECT_EQ(text, "previous");
    }
}

TEST(ControllerTypeText, NamesServoAndPositioningAndEmptiesTheTextForOtherCodes)
{
    std::string text;
    EXPECT_TRUE(GetControllerTypeText(0, text));
    EXPECT_EQ(text, "Servo");
    EXPECT_TRUE(GetControllerTypeText(1, text));
    EXPECT_EQ(text, "Positioning");
    EXPECT_FALSE(GetControllerTypeText(2, text));
    EXPECT_EQ(text, "");
}

TEST(PlcNetworkName, NamesNetworksByRemoteNetworkId)
{
    const std::pair<int32_t, const char*> cases[] = {{0, "Master Network"},  {1, "Internal Network"},
                                                     {2, "Slave Network"},   {3, "Slave Network 2"},
                                                     {4, "Slave Network 3"}, {100, "Slave Network 99"}};
    for (const auto& [id, name] : cases) {
        EXPECT_EQ(GetPlcNetworkName(id), name) << id;
    }
}

TEST(ConvertedNetworkName, FilesTheFirstFurtherDeviceUnderTheInternalNetworkAndTheRestUnderTheSlaveNetwork)
{
    EXPECT_STREQ(GetConvertedNetworkName(0), "Internal Network");
    EXPECT_STREQ(GetConvertedNetworkName(1), "Slave Network");
    EXPECT_STREQ(GetConvertedNetworkName(2), "Slave Network");
}

TEST(SharedTexts, HoldTheExactTextsReadersCompareWith)
{
    EXPECT_EQ(std::string(k_RecordedDataFileTag), "rdaFileVersion_1.00");
    EXPECT_EQ(std::string_view(k_RecordedDataFileTag).size(), 19u);
    EXPECT_STREQ(k_StationId, "StationId");
    EXPECT_STREQ(k_PositionAddr, "PositionAddr");
    EXPECT_STREQ(k_MasterNetwork, "Master Network");
}

}  // namespace
}  // namespace arvo
