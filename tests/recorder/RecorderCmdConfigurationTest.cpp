// tests/recorder/RecorderCmdConfigurationTest.cpp
//
// The recorder set-up of one node: time texts, sampling arithmetic, channel types and names.

#include "recorder/RecorderCmdConfiguration.h"
#include "recorder/RecorderTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo {
namespace {

// Pins the arithmetic and bookkeeping of a recorder configuration without a device. Times are
// whole microseconds; a total time is turned into a sampling period on a 100 microsecond grid and
// from that into a sample count of at most 512, which in turn limits the preceding samples.
// Channels live inside the configuration and are addressed from 0 to 3. No test shares a
// configuration with another, so their order does not matter.
TEST(RecorderTime, FormatsInTheLargestEvenUnit)
{
    // A unit is used only if it divides the value without remainder: 1500 stays in microSeconds,
    // while 1000000 becomes 1 second. Zero divides evenly by any unit and still reads as
    // microSeconds, and a count of exactly 1 drops the plural s.
    const std::pair<uint32_t, const char*> cases[] = {
        {100, "100 microSeconds"}, {1000, "1 milliSecond"},  {20000, "20 milliSeconds"},
        {1000000, "1 second"},     {10000000, "10 seconds"}, {1500, "1500 microSeconds"},
        {1, "1 microSecond"},      {0, "0 microSeconds"},    {1000000000, "1000 seconds"},
    };
    for (const auto& [microseconds, text] : cases) {
        EXPECT_EQ(FormatRecorderTime(microseconds), text) << microseconds;
    }
}

TEST(RecorderTime, ParsesTheNumberTimesItsUnit)
{
    // An unknown unit counts as a factor of one, so 5 minutes gives 5. Text that does not start
    // with a number gives 0.
    const std::pair<const char*, uint32_t> cases[] = {
        {"20 milliSeconds", 20000}, {"2 seconds", 2000000}, {"100 microSeconds", 100},
        {"x2 seconds", 0},          {"5 minutes", 5},       {"", 0},
    };
    for (const auto& [text, microseconds] : cases) {
        EXPECT_EQ(ParseRecorderTime(text), microseconds) << text;
    }
}

TEST(RecorderCmdConfiguration, TotalTimeGivesAPeriodRoundedUpToTheTimeBase)
{
    struct Case {
        uint32_t totalTime;
        uint32_t period;
        uint16_t samples;
        uint16_t units;
    };
    // 1000000 / 512 is about 1953.1, which goes up to 2000 and gives 500 samples. Rounding down to
    // 1900 would need 526 samples, more than the 512 available. For 10000 the quotient 19.5 rises
    // to 100.
    const Case cases[] = {{10000, 100, 100, 1}, {1000000, 2000, 500, 20}};
    for (const Case& c : cases) {
        CRecorderCmdConfiguration configuration;
        configuration.SetTotalTime(c.totalTime);
        EXPECT_EQ(configuration.GetSamplingPeriod(), c.period) << c.totalTime;
        EXPECT_EQ(configuration.GetNumberOfSamples(), c.samples) << c.totalTime;
        EXPECT_EQ(configuration.GetSamplingPeriodUnits(), c.units) << c.totalTime;
        EXPECT_EQ(configuration.GetTotalTime(), c.totalTime);
    }
}

TEST(RecorderCmdConfiguration, ATotalTimeWithoutASamplingPeriodChangesNothing)
{
    CRecorderCmdConfiguration configuration;
    configuration.SetTotalTime(0);  // below the maximum: no period to derive
    EXPECT_EQ(configuration.GetSamplingPeriod(), 0u);
    EXPECT_EQ(configuration.GetTotalTime(), 0u);
    // The units read 100 beside a period of 0, so period = units x 100 microseconds does not hold
    // in this state.
    EXPECT_EQ(configuration.GetSamplingPeriodUnits(), 100);
}

TEST(RecorderCmdConfiguration, PrecedingSamplesStopAtTheMaximum)
{
    CRecorderCmdConfiguration configuration;
    // Too large a request is clamped, not refused, and the return value is the number actually
    // kept.
    EXPECT_EQ(configuration.SetPrecedingSamples(600), 512);
    EXPECT_FLOAT_EQ(configuration.GetPrecedingRatio(), 1.0f);
    configuration.SetTotalTime(1000000);  // 500 samples keep the ratio
    EXPECT_EQ(configuration.GetPrecedingSamples(), 500);
    EXPECT_EQ(configuration.GetNumberOfSamplesText(), "500 of 512");
    configuration.SetSamplingPeriodText("1 milliSecond");
    // The longer period brings the count back to the full 512, which drops the "of 512" part of
    // the text.
    EXPECT_EQ(configuration.GetNumberOfSamplesText(), "512");
    EXPECT_EQ(configuration.GetTotalTimeText(), "512 milliSeconds");
}

TEST(RecorderCmdConfiguration, ChoiceListsSpanThreeDecades)
{
    CRecorderCmdConfiguration configuration;
    // The leftover entry shows that the call replaces the list instead of extending it.
    std::vector<std::string> texts{"stale"};
    configuration.GetTotalTimeChoices(&texts);
    // Nine steps in each of three decades plus the end value make 28. Entries 0 to 8 are 10 to 90
    // milliSeconds and entry 9 is 100, so entry 10 is 200.
    ASSERT_EQ(texts.size(), 28u);
    EXPECT_EQ(texts.front(), "10 milliSeconds");
    EXPECT_EQ(texts[10], "200 milliSeconds");
    EXPECT_EQ(texts.back(), "10 seconds");
    configuration.GetSamplingPeriodChoices(&texts);
    ASSERT_EQ(texts.size(), 28u);
    EXPECT_EQ(texts.front(), "100 microSeconds");
    EXPECT_EQ(texts.back(), "100 milliSeconds");
    configuration.GetDataTypeNames(&texts);
    EXPECT_EQ(texts.back(), "32-bit Floating Point");
}

TEST(RecorderCmdConfiguration, ChannelTypesDecideWordsAndExtraction)
{
    struct Case {
        uint32_t dataType;
        uint32_t words;
        bool extractable;
    };
    // One or two words can be extracted, four words cannot. SetChannel also accepts the types that
    // occupy 0 words, so its success says nothing about extraction.
    const Case cases[] = {{2, 1, true},   {3, 1, true},   {5, 1, true},   {6, 1, true},  {4, 2, true},
                          {7, 2, true},   {8, 2, true},   {21, 4, false}, {27, 4, false}, {0, 0, false},
                          {1, 0, false},  {9, 0, false},  {15, 0, false}, {101, 0, false}};
    for (const Case& c : cases) {
        CRecorderCmdConfiguration configuration;
        ASSERT_TRUE(configuration.SetChannel(1, 0x6064, 0, c.dataType));
        EXPECT_EQ(configuration.GetChannelWords(1), c.words) << c.dataType;
        EXPECT_EQ(configuration.IsChannelExtractable(1), c.extractable) << c.dataType;
    }
    CRecorderCmdConfiguration configuration;
    EXPECT_FALSE(configuration.SetChannel(4, 0x6064, 0, 4));
    EXPECT_FALSE(configuration.SetChannel(-1, 0x6064, 0, 4));
    EXPECT_FALSE(configuration.IsChannelExtractable(4));
}

TEST(RecorderCmdChannel, IsNamedByItsObjectUntilReset)
{
    CRecorderCmdConfiguration configuration;
    CRecorderCmdChannel* channel = configuration.GetChannel(0);
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->GetName(), "Variable 1");
    // With the parameter name empty, the name is built from the object index in hex and a
    // two-digit subindex.
    channel->GetObjectEntry()->m_parameterName.clear();
    ASSERT_TRUE(channel->SetObject(0x6064, 0, 4));
    EXPECT_EQ(channel->GetName(), "0x6064-00");
    channel->SetActive(true);
    channel->SetRightScale();
    // The number in the name is the argument plus one, not the channel's place: channel 0 reset
    // with 2 becomes Variable 3.
    channel->Reset(2);
    EXPECT_EQ(channel->GetName(), "Variable 3");
    EXPECT_FALSE(channel->IsActive());
    EXPECT_TRUE(channel->IsLeftScale());
    EXPECT_EQ(channel->GetObjectIndex(), 0);
}

TEST(RecorderCmdConfiguration, AssignCopiesTheSetUpButNotTheBinding)
{
    CRecorderCmdConfiguration source;
    source.SetChannel(2, 0x606C, 0, 4);
    source.GetChannel(2)->SetActive(true);
    source.SetMovementTrigger(true);
    source.SetTotalTime(1000000);
    int key = 0;
    source.SetKeyHandle(&key);

    CRecorderCmdConfiguration copy;
    copy.Assign(source);
    EXPECT_EQ(copy.GetChannel(2)->GetObjectIndex(), 0x606C);
    EXPECT_TRUE(copy.GetChannel(2)->IsActive());
    EXPECT_TRUE(copy.IsChannelExtractable(2));
    EXPECT_TRUE(copy.IsMovementTrigger());
    EXPECT_EQ(copy.GetSamplingPeriod(), 2000u);
    EXPECT_EQ(copy.GetKeyHandle(), nullptr);
    // Changing the source after the copy catches an Assign that shares channel objects instead of
    // duplicating them.
    source.SetChannel(2, 0x6041, 0, 3);
    EXPECT_EQ(copy.GetChannel(2)->GetObjectIndex(), 0x606C);  // its own channels
}

}  // namespace
}  // namespace arvo
