// tests/description/EdsDeviceTest.cpp
#include "DescriptionFixtures.h"
#include "description/EdsDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo::test {
namespace {

const std::string kAllValues =
    "<simpleBootUpMaster>true</simpleBootUpMaster><simpleBootUpSlave>TRUE</simpleBootUpSlave>"
    "<granularity>8</granularity><dynamicChannelsSupported>true</dynamicChannelsSupported>"
    "<groupMessaging>false</groupMessaging><lssSupported>true</lssSupported>";

std::string Flag(const std::string& name, const char* text)
{
    return "<" + name + ">" + text + "</" + name + ">";
}

std::string EightFlags()
{
    return Flag("BaudRate_10", "true") + Flag("BaudRate_20", "true") + Flag("BaudRate_50", "false") +
           Flag("BaudRate_125", "true") + Flag("BaudRate_250", "true") + Flag("BaudRate_500", "true") +
           Flag("BaudRate_800", "false") + Flag("BaudRate_1000", "true");
}

struct Values {
    uint32_t master, slave;
    uint8_t granularity;
    uint32_t dynamic, group, lss;
    bool operator==(const Values&) const = default;
};
constexpr Values kNone{0, 0, 0, 0, 0, 0};
constexpr Values kAll{1, 1, 8, 1, 0, 1};

struct BaudrateCase {
    const char* name;
    std::string children;
    bool result;
    std::vector<uint32_t> rates;
    Values values;
};

TEST(EddFileCanOpen, BitRateFlagsAndFeatureValues)
{
    const BaudrateCase cases[] = {
        {"eight flags", EightFlags() + kAllValues, true, {10, 20, 125, 250, 500, 1000}, kAll},
        {"repeated true, then false",
         Flag("BaudRate_125", "true") + Flag("BaudRate_125", "true") + Flag("BaudRate_250", "true") +
             Flag("BitRates_125", "false") + Flag("BaudRate_500", "true") + Flag("BaudRate_800", "garbage") +
             Flag("BaudRate_20", "false") + Flag("BaudRate_10", "true") + kAllValues,
         true,
         {125, 250, 500, 10},
         kAll},
        {"comment at position 7",
         Flag("BaudRate_10", "true") + Flag("BaudRate_20", "true") + Flag("BaudRate_50", "true") +
             Flag("BaudRate_125", "true") + Flag("BaudRate_250", "true") + Flag("BaudRate_500", "true") +
             Flag("BaudRate_800", "true") + "<!-- no 1000 -->" + kAllValues,
         false,
         {10, 20, 50, 125, 250, 500, 800},
         kNone},
        {"short name skipped",
         Flag("BaudRate_10", "true") + Flag("Rate_20", "true") + Flag("BaudRate", "true") +
             Flag("BaudRate_125", "true") + Flag("BaudRate_250", "true") + Flag("BaudRate_500", "true") +
             Flag("BaudRate_800", "true") + Flag("BaudRate_1000", "true") + kAllValues,
         true,
         {10, 125, 250, 500, 800, 1000},
         kAll},
        {"short name at position 7",
         Flag("BaudRate_10", "true") + Flag("BaudRate_20", "true") + Flag("BaudRate_50", "true") +
             Flag("BaudRate_125", "true") + Flag("BaudRate_250", "true") + Flag("BaudRate_500", "true") +
             Flag("BaudRate_800", "true") + Flag("Bd_1000", "true") + kAllValues,
         false,
         {10, 20, 50, 125, 250, 500, 800},
         kNone},
        {"no digits give 0, beyond 32 bits cut",
         Flag("BaudRate_x", "true") + Flag("BaudRate_99999999999", "true") +
             EightFlags().substr(Flag("BaudRate_10", "true").size() * 2) + kAllValues,
         true,
         {0, 0x7FFFFFFF, 125, 250, 500, 1000},
         kAll},
        {"chain stops at the missing granularity",
         EightFlags() + "<simpleBootUpMaster>true</simpleBootUpMaster>"
                        "<simpleBootUpSlave>true</simpleBootUpSlave>"
                        "<dynamicChannelsSupported>true</dynamicChannelsSupported>",
         false,
         {10, 20, 125, 250, 500, 1000},
         {1, 1, 0, 0, 0, 0}},
    };
    for (const BaudrateCase& c : cases) {
        CEddFile reader;
        ASSERT_TRUE(
            BeginOn(reader, InProfileBody("<DeviceManager><canOpenInformation><edsDevice><edsDeviceInfo>" + c.children +
                                          "</edsDeviceInfo></edsDevice></canOpenInformation></DeviceManager>")))
            << c.name;
        ASSERT_TRUE(reader.GotoChild("DeviceManager"));
        CEdsDevice eds;
        eds.AddBaudrate(42);
        eds.m_lssSupported = 1;
        EXPECT_EQ(reader.ReadCanOpenInformation(eds), c.result) << c.name;
        std::vector<uint32_t> rates;
        for (const auto& rate : eds.m_baudrates) {
            rates.push_back(rate->Baudrate);
        }
        EXPECT_EQ(rates, c.rates) << c.name;
        const Values values{eds.m_simpleBootUpMaster,       eds.m_simpleBootUpSlave, eds.m_granularity,
                            eds.m_dynamicChannelsSupported, eds.m_groupMessaging,    eds.m_lssSupported};
        EXPECT_EQ(values, c.values) << c.name;
        EXPECT_TRUE(reader.HasChild("canOpenInformation")) << c.name;  // back on "DeviceManager"
    }
}

TEST(EddFileCanOpen, AMissingLevelFailsAndReturnsToTheDeviceManager)
{
    for (const char* inner : {"", "<canOpenInformation/>", "<canOpenInformation><edsDevice/></canOpenInformation>"}) {
        CEddFile reader;
        ASSERT_TRUE(BeginOn(reader, InProfileBody(std::string("<DeviceManager>") + inner + "<mark/></DeviceManager>")));
        ASSERT_TRUE(reader.GotoChild("DeviceManager"));
        CEdsDevice eds;
        eds.AddBaudrate(125);
        EXPECT_FALSE(reader.ReadCanOpenInformation(eds)) << inner;
        EXPECT_TRUE(eds.m_baudrates.empty()) << inner;
        EXPECT_TRUE(reader.HasChild("mark")) << inner;
    }
}

TEST(EdsDevice, CopyMakesNewEntriesInOrder)
{
    CEdsDevice source;
    source.AddBaudrate(125);
    source.AddBaudrate(1000);
    source.m_granularity = 8;
    CEdsDevice copy;
    copy.AddBaudrate(10);
    copy.Copy(source);
    ASSERT_EQ(copy.m_baudrates.size(), 2u);
    EXPECT_NE(copy.m_baudrates.front().get(), source.m_baudrates.front().get());
    EXPECT_EQ(copy.m_baudrates.back()->Baudrate, 1000u);
    EXPECT_EQ(copy.m_granularity, 8);
    copy.Copy(copy);
    EXPECT_EQ(copy.m_baudrates.size(), 2u);
}

}  // namespace
}  // namespace arvo::test
