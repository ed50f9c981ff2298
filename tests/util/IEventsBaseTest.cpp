// tests/util/IEventsBaseTest.cpp
#include "util/EventsSourceBase.h"
#include "util/IEventsBase.h"

#include <gtest/gtest.h>

#include <memory>

using namespace arvo;

namespace {

class CPlainSink : public CIEventsBase {};

}  // namespace

TEST(EventsSource, RegisteringASinkTwiceKeepsOneEntry)
{
    CEventsSourceBase source;
    CPlainSink sink;
    EXPECT_TRUE(source.RegisterSink(&sink));
    EXPECT_TRUE(source.RegisterSink(&sink));
    EXPECT_EQ(source.GetSinkCount(), 1u);
    EXPECT_EQ(sink.GetSourceCount(), 1u);
    EXPECT_TRUE(sink.HasSource(&source));
    EXPECT_FALSE(source.RegisterSink(nullptr));
}

TEST(EventsSource, UnregisteringAnUnknownSinkReturnsTrue)
{
    CEventsSourceBase source;
    CPlainSink registered;
    CPlainSink stranger;
    source.RegisterSink(&registered);
    EXPECT_TRUE(source.UnregisterSink(&stranger));
    EXPECT_EQ(source.GetSinkCount(), 1u);
    EXPECT_TRUE(source.UnregisterSink(&registered));
    EXPECT_EQ(source.GetSinkCount(), 0u);
    EXPECT_FALSE(registered.HasSource(&source));
}

TEST(EventsSource, DestroyedSourceTellsEverySinkToForgetIt)
{
    CPlainSink first;
    CPlainSink second;
    CEventsSourceBase stays;
    stays.RegisterSink(&first);
    {
        CEventsSourceBase goes;
        goes.RegisterSink(&first);
        goes.RegisterSink(&second);
        EXPECT_EQ(first.GetSourceCount(), 2u);
    }
    EXPECT_EQ(first.GetSourceCount(), 1u);
    EXPECT_TRUE(first.HasSource(&stays));
    EXPECT_EQ(second.GetSourceCount(), 0u);
}

TEST(EventsSource, DestroyedSinkLeavesNoDanglingEntry)
{
    CEventsSourceBase source;
    CPlainSink stays;
    source.RegisterSink(&stays);
    {
        auto goes = std::make_unique<CPlainSink>();
        source.RegisterSink(goes.get());
        EXPECT_EQ(source.GetSinkCount(), 2u);
    }
    EXPECT_EQ(source.GetSinkCount(), 1u);
    EXPECT_TRUE(source.IsSinkRegistered(&stays));
}

TEST(IEventsBase, RemoveSourceDropsEveryEntryOfThatSource)
{
    CPlainSink sink;
    CEventsSourceBase source;
    CEventsSourceBase other;
    sink.AddSource(&source);
    sink.AddSource(&source);
    sink.AddSource(&other);
    EXPECT_EQ(sink.GetSourceCount(), 2u);
    EXPECT_TRUE(sink.RemoveSource(&source));
    EXPECT_FALSE(sink.HasSource(&source));
    EXPECT_TRUE(sink.HasSource(&other));
    EXPECT_TRUE(sink.RemoveSource(&source));
    sink.RemoveSource(&other);
}
