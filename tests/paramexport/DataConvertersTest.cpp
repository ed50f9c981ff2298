// tests/paramexport/DataConvertersTest.cpp
// The firmware-version converters: the chain a device chooses between two software versions, and
// what each converter makes of a file's values, with the conversions the report keeps.

#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/converters/ParameterDataConverter_2033hTo2100h.h"
#include "paramexport/converters/ParameterDataConverter_2101hTo2110h.h"
#include "paramexport/converters/ParameterDataConverter_2120hTo2121h.h"
#include "paramexport/converters/ParameterDataConverter_Arvo4_0100hTo0110h.h"
#include "support/FakeExportImportWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

struct SDataConvertersEntry {
    uint16_t index;
    uint8_t subIndex;
    uint32_t dataType;
    uint32_t value;
};

std::unique_ptr<CObjectDictionary> Dictionary(const std::vector<SDataConvertersEntry>& entries)
{
    auto dictionary = std::make_unique<CObjectDictionary>();
    for (const SDataConvertersEntry& e : entries) {
        CObjectEntry entry;
        entry.m_index = e.index;
        entry.m_subIndex = e.subIndex;
        entry.m_dataType = e.dataType;
        entry.m_accessType = kObjAccessRW;
        entry.m_valueFormat = kObjValueDecimal;
        entry.SetValueText(std::to_string(e.value));
        dictionary->AddEntry(&entry);
    }
    return dictionary;
}

uint32_t Value(const CObjectDictionary& dictionary, uint16_t index, uint8_t subIndex)
{
    const CObjectEntry* entry = dictionary.FindEntry(index, subIndex);
    return entry == nullptr ? 0xDEADBEEF : uint32_t(LittleEndian(entry->GetValueBytes()));
}

// The four converters in the order of the ARVO2 device, then the ARVO4's.
CTestParameterDevice ConverterDevice()
{
    return CTestParameterDevice({}, {MakeConverter<CParameterDataConverter_2033hTo2100h>(),
                                     MakeConverter<CParameterDataConverter_2101hTo2110h>(),
                                     MakeConverter<CParameterDataConverter_2120hTo2121h>(),
                                     MakeConverter<CParameterDataConverter_Arvo4_0100hTo0110h>()});
}

TEST(ConverterChains, TheDeviceTakesTheShortestChainFromTheFileToTheController)
{
    const struct {
        uint16_t file;
        uint16_t controller;
        std::vector<std::pair<uint16_t, uint16_t>> chain;  // first and second version of each step
        int32_t direction;
    } cases[] = {
        {0x2033, 0x2121, {{0x2033, 0x2100}, {0x2101, 0x2110}, {0x2120, 0x2121}}, k_ConvertUpward},
        {0x2110, 0x2033, {{0x2101, 0x2110}, {0x2033, 0x2100}}, k_ConvertDownward},
        {0x2033, 0x2110, {{0x2033, 0x2100}, {0x2101, 0x2110}}, k_ConvertUpward},
        {0x2050, 0x2105, {}, 0},
        {0x2110, 0x2110, {}, 0},
        {0x0110, 0x0100, {{0x0100, 0x0110}}, k_ConvertDownward},
    };
    CTestParameterDevice device = ConverterDevice();
    for (const auto& c : cases) {
        SCOPED_TRACE(WriteText(c.file, 0, c.controller));
        CParameterDataConverterQueue queue;
        const bool found = device.FindConverterQueue({c.file}, {c.controller}, queue);
        EXPECT_EQ(found, !c.chain.empty());
        std::vector<std::pair<uint16_t, uint16_t>> chain;
        for (const CParameterDataConverter* converter : queue.GetConverters())
            chain.emplace_back(converter->GetFirstVersion(), converter->GetSecondVersion());
        EXPECT_EQ(chain, c.chain);
        if (found) {
            EXPECT_EQ(queue.GetDirection(), c.direction);
        }
    }
}

TEST(ConverterChains, OfTwoChainsOfEqualLengthTheFirstInListOrderWins)
{
    CTestParameterDevice device({}, {MakeConverter<CParameterDataConverter_Arvo4_0100hTo0110h>(),
                                     MakeConverter<CParameterDataConverter_Arvo4_0100hTo0110h>()});
    CParameterDataConverterQueue queue;
    ASSERT_TRUE(device.FindConverterQueue({0x0100}, {0x0110}, queue));
    ASSERT_EQ(queue.GetConverters().size(), 1u);
    EXPECT_EQ(queue.GetConverters()[0], device.GetDataConverters()[0].get());
}

TEST(ConverterChains, EqualVersionsConvertNothingAndReportNothing)
{
    CFakeExportImportWrapper wrapper;
    wrapper.softwareVersion = 0x2033;
    CParameterExportImportReportHandling report;
    CTestParameterDevice device = ConverterDevice();
    device.SetCommunication(&wrapper);
    device.SetReportHandling(&report);
    const auto dictionary = Dictionary({{0x60F6, 1, kObjUInt16, 10}, {0x60F6, 2, kObjUInt16, 10}});
    EXPECT_TRUE(device.ConvertObjectDictionary(*dictionary, {0x2033}));
    EXPECT_EQ(Value(*dictionary, 0x60F6, 1), 10u);
    EXPECT_FALSE(report.HoldsRecords());
}

TEST(ConverterChains, ANeededConverterThatFindsNothingFailsTheConversionWithOneProcessError)
{
    CFakeExportImportWrapper wrapper;
    wrapper.softwareVersion = 0x0100;
    CParameterExportImportReportHandling report;
    CTestParameterDevice device = ConverterDevice();
    device.SetCommunication(&wrapper);
    device.SetReportHandling(&report);
    const auto dictionary = Dictionary({{0x3151, 2, kObjUInt8, 24}});
    EXPECT_FALSE(device.ConvertObjectDictionary(*dictionary, {0x0110}));
    EXPECT_EQ(Value(*dictionary, 0x3151, 2), 24u);
    ASSERT_EQ(report.GetNetworks().size(), 1u);
    const auto& errors = report.GetNetworks()[0]->GetObjectErrors();
    ASSERT_EQ(errors.size(), 1u);
    std::string text;
    ASSERT_TRUE(report.BuildTextReport(text));
    EXPECT_NE(text.find("Failed Converting Parameters! (software version 0x0110 of the file into 0x0100 of the device)"), std::string::npos) << text;
    EXPECT_TRUE(wrapper.writes.empty());
}

struct SConversionCase {
    const char* name;
    uint16_t file;
    uint16_t controller;
    std::vector<SDataConvertersEntry> before;
    std::vector<SDataConvertersEntry> after;  // looked up after the conversion
    bool result;
    size_t conversions;        // conversion records filed
    bool remark;
};

class DataConverters : public ::testing::TestWithParam<SConversionCase> {};

TEST_P(DataConverters, ConvertTheFileForTheController)
{
    const SConversionCase& c = GetParam();
    CFakeExportImportWrapper wrapper;
    wrapper.softwareVersion = c.controller;
    wrapper.objects[{0x2210, 2}] = {3, 0, 0, 0};  // a Hall sensor on the device
    CParameterExportImportReportHandling report;
    CTestParameterDevice device = ConverterDevice();
    device.SetCommunication(&wrapper);
    device.SetReportHandling(&report);
    const auto dictionary = Dictionary(c.before);
    EXPECT_EQ(device.ConvertObjectDictionary(*dictionary, {c.file}), c.result);
    for (const SDataConvertersEntry& e : c.after)
        EXPECT_EQ(Value(*dictionary, e.index, e.subIndex), e.value) << WriteText(e.index, e.subIndex, e.value);
    size_t conversions = 0;
    bool remark = false;
    for (const auto& network : report.GetNetworks()) {
        conversions += network->GetObjectConversions().size();
        remark = remark || !network->GetRemarks().empty();
    }
    EXPECT_EQ(conversions, c.conversions);
    EXPECT_EQ(remark, c.remark);
}

constexpr uint32_t U8 = kObjUInt8;
constexpr uint32_t U16 = kObjUInt16;

INSTANTIATE_TEST_SUITE_P(
    Vectors, DataConverters,
    ::testing::Values(
        SConversionCase{"GainRoundsHalfUpAndDownToZero", 0x2033, 0x2100,
                        {{0x60F6, 1, U16, 10}, {0x60F6, 2, U16, 1}},
                        {{0x60F6, 1, U16, 3}, {0x60F6, 2, U16, 0}}, true, 2, false},
        SConversionCase{"GainIsLimited", 0x2033, 0x2100,
                        {{0x60FB, 1, U16, 10}, {0x60FB, 2, U16, 2000}, {0x60FB, 3, U16, 10}},
                        {{0x60FB, 1, U16, 20}, {0x60FB, 2, U16, 32767}, {0x60FB, 3, U16, 20}}, true, 3, false},
        SConversionCase{"LimitAlsoAtFactorOneUpward", 0x2033, 0x2100,
                        {{0x60F9, 1, U16, 40000}, {0x60F9, 2, U16, 100}},
                        {{0x60F9, 1, U16, 32767}, {0x60F9, 2, U16, 400}}, true, 2, false},
        SConversionCase{"LimitAlsoAtFactorOneDownward", 0x2100, 0x2033,
                        {{0x60F9, 1, U16, 40000}, {0x60F9, 2, U16, 100}},
                        {{0x60F9, 1, U16, 32767}, {0x60F9, 2, U16, 25}}, true, 2, false},
        SConversionCase{"SensorCodeSevenStays", 0x2033, 0x2100, {{0x2001, 0, U16, 7}}, {{0x2001, 0, U16, 7}}, true, 0,
                        false},
        SConversionCase{"SensorCodeFiveMovesUp", 0x2033, 0x2100, {{0x2001, 0, U16, 5}}, {{0x2001, 0, U16, 6}}, true, 1,
                        false},
        SConversionCase{"UnchangedValueFilesNothing", 0x2033, 0x2100, {{0x2001, 0, U16, 3}}, {{0x2001, 0, U16, 3}},
                        true, 0, false},
        SConversionCase{"GainOfAnotherSizeStaysUnchanged", 0x2033, 0x2100,
                        {{0x60F6, 1, kObjUInt32, 10}, {0x60F6, 2, U16, 10}},
                        {{0x60F6, 1, kObjUInt32, 10}, {0x60F6, 2, U16, 10}}, true, 0, false},
        SConversionCase{"ResolutionOfAHallSensor", 0x2101, 0x2110,
                        {{0x2210, 1, U16, 500}, {0x2210, 2, U16, 3}, {0x6410, 3, U8, 4},
                         {0x60FB, 1, U16, 100}, {0x60FB, 2, U16, 100}, {0x60FB, 3, U16, 100}},
                        {{0x60FB, 1, U16, 2}}, true, 3, false},
        SConversionCase{"SensorAboveThreeIsAskedOfTheDevice", 0x2101, 0x2110,
                        {{0x2210, 1, U16, 500}, {0x2210, 2, U16, 9}, {0x6410, 3, U8, 4},
                         {0x60FB, 1, U16, 100}, {0x60FB, 2, U16, 100}, {0x60FB, 3, U16, 100}},
                        {{0x60FB, 1, U16, 2}}, true, 3, false},
        SConversionCase{"ResolutionNeedsThePolePairs", 0x2101, 0x2110,
                        {{0x2210, 1, U16, 500}, {0x2210, 2, U16, 3}, {0x60FB, 1, U16, 100}},
                        {{0x60FB, 1, U16, 100}}, false, 0, false},
        SConversionCase{"FeedForwardUpWithTheRemark", 0x2120, 0x2121,
                        {{0x60FB, 4, U16, 2}, {0x60FB, 5, U16, 3}, {0x60F9, 4, U16, 4}, {0x60F9, 5, U16, 5}},
                        {{0x60FB, 4, U16, 128}, {0x60F9, 5, U16, 320}}, true, 4, true},
        SConversionCase{"TheWholeArvo2ChainUpward", 0x2033, 0x2121,
                        {{0x2001, 0, U16, 5}, {0x2210, 1, U16, 500}, {0x2210, 2, U16, 3}, {0x6410, 3, U8, 4},
                         {0x60FB, 1, U16, 100}, {0x60FB, 2, U16, 100}, {0x60FB, 3, U16, 100}},
                        {{0x2001, 0, U16, 6}, {0x60FB, 1, U16, 5}, {0x60FB, 2, U16, 77}, {0x60FB, 3, U16, 5}}, true,
                        4, true},
        SConversionCase{"Arvo4SettingsMoveBackAndOutputCodesChange", 0x0110, 0x0100,
                        {{0x3002, 1, U16, 11}, {0x3002, 2, U16, 12}, {0x3151, 1, U8, 0}, {0x3151, 2, U8, 24},
                         {0x3151, 3, U8, 7}},
                        {{0x324B, 4, U16, 11}, {0x324B, 5, U16, 12}, {0x3151, 1, U8, 255}, {0x3151, 2, U8, 255},
                         {0x3151, 3, U8, 7}},
                        true, 2, false},
        SConversionCase{"Arvo4SettingsMoveUp", 0x0100, 0x0110,
                        {{0x324B, 4, U16, 11}},
                        {{0x3002, 1, U16, 11}}, true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataConverters, RoundingLimitsInDoubleBeforeTheInteger)
{
    const struct {
        double in;
        uint16_t out;
    } cases[] = {{2.5, 3}, {2.4999, 2}, {0.275, 0}, {-3.0, 0}, {32767.4, 32767}, {1e300, 32767}, {-1e300, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CParameterDataConverter::RoundGain(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace arvo::test
