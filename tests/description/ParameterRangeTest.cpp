// tests/description/ParameterRangeTest.cpp
#include "ValueTestSupport.h"
#include "description/ParameterConditionalSupport.h"
#include "description/ParameterRange.h"
#include "description/UserMessage.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace arvo::test {
namespace {

// Defined at namespace scope, so it outlives every value the tests build from it.
const CParameterSimpleDataType kDint = SimpleType("DINT");

// A DINT limit value holding the raw number with its own multiplier, optionally with a message.
std::unique_ptr<CParameterValue> Limit(int32_t raw, double ownMultiplier = 1.0, const char* message = nullptr)
{
    // The raw number is copied in as the 4 bytes of a DINT; its own multiplier is applied only
    // when a limit is read.
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &raw, 4);
    auto value = std::make_unique<CParameterValue>(MakeValue(kDint, bytes, ownMultiplier));
    if (message != nullptr) {
        auto text = std::make_unique<CUserMessage>();
        auto label = std::make_unique<CUserMessageLabel>();
        label->m_labels.AddLabel("en", message, false);
        text->AddElement(std::move(label));
        value->SetUserMessage(std::move(text));
    }
    return value;
}

// Expected numbers worked out with python3 math: ceil/floor of (y - c) / m, then x * m + c.
TEST(ParameterRange, LimitsAreTheTightestWholeStepsInTheCallersScaling)
{
    // In the second case 24 x 0.1 is 2.4 steps. The minimum goes up to 3 steps, 3 x 0.5 = 1.5, and
    // the maximum down to 2, 2 x 0.5 = 1.0. In the third, 20.5 steps become 21 and 20, giving 20.5
    // and 20.0 with the offset of 10. A limit between two steps thus yields a minimum above the
    // maximum, and GetLimits still returns true.
    struct Case {
        const char* what;
        int32_t raw;
        double own;
        double m;
        double c;
        double minimum;
        double maximum;
    } const cases[] = {
        {"identity", 10, 1.0, 1.0, 0.0, 10.0, 10.0},
        {"x0.5 at 1.2", 24, 0.1, 0.5, 0.0, 1.5, 1.0},
        {"x0.5 +10 at 20.25", 205, 0.1, 0.5, 10.0, 20.5, 20.0},
    };
    for (const Case& c : cases) {
        CParameterRange range;
        range.m_minValues.push_back(Limit(c.raw, c.own));
        range.m_maxValues.push_back(Limit(c.raw, c.own));
        double min = -1;
        double max = -1;
        ASSERT_TRUE(range.GetLimits(c.m, c.c, min, max)) << c.what;
        EXPECT_DOUBLE_EQ(min, c.minimum) << c.what;
        EXPECT_DOUBLE_EQ(max, c.maximum) << c.what;
    }
}

// Several limits narrow each other: the greatest minimum and the least maximum win, and the
// message comes from the value that won. On a tie the first one keeps its place, so the second 20,
// which has no message, does not blank the text.
TEST(ParameterRange, GreatestMinimumLeastMaximumAndTheFirstMessage)
{
    CParameterRange range;
    range.m_minValues.push_back(Limit(10, 1.0, "ten"));
    range.m_minValues.push_back(Limit(20, 1.0, "first twenty"));
    range.m_minValues.push_back(Limit(20));
    range.m_maxValues.push_back(Limit(100));
    range.m_maxValues.push_back(Limit(50, 1.0, "fifty"));
    double min = 0;
    double max = 0;
    std::string minMessage;
    std::string maxMessage;
    ASSERT_TRUE(range.GetLimits(1.0, 0.0, min, max, &minMessage, &maxMessage));
    EXPECT_EQ(min, 20);
    EXPECT_EQ(max, 50);
    EXPECT_EQ(minMessage, "first twenty");
    EXPECT_EQ(maxMessage, "fifty");
    uint64_t umin = 0;
    uint64_t umax = 0;
    // Either message pointer may be null when the caller does not want that text.
    ASSERT_TRUE(range.GetLimitsUInt64(1.0, 0.0, umin, umax, &minMessage, nullptr));
    EXPECT_EQ(umin, 20u);
    EXPECT_EQ(umax, 50u);
}

TEST(ParameterRange, SixtyFourBitGettersRoundSkipAndRefuse)
{
    CParameterRange range;
    range.m_minValues.push_back(Limit(25, 0.1));  // 2.5 x 0.4 = 1: 2.5 steps up to 3, 1.2 rounds to 1
    int64_t min = 0;
    ASSERT_TRUE(range.GetMinimumInt64(0.4, 0.0, min));
    EXPECT_EQ(min, 1);

    CParameterRange negative;
    negative.m_minValues.push_back(Limit(-5));
    uint64_t umin = 7;
    // -5 has no unsigned form, so it is refused and not wrapped round to a huge number.
    EXPECT_FALSE(negative.GetMinimumUInt64(1.0, 0.0, umin));
    EXPECT_EQ(umin, 7u) << "no limit leaves the output";

    // No maximum: no limits, but the minimum found is written.
    double dmin = 0;
    double dmax = -3;
    // The minimum is 25 x 0.1 = 2.5, raised to 3 whole steps. Callers must go by the return value,
    // as one output can be written even when the call fails.
    EXPECT_FALSE(range.GetLimits(1.0, 0.0, dmin, dmax));
    EXPECT_DOUBLE_EQ(dmin, 3.0);
    EXPECT_EQ(dmax, -3);

    // A multiplier of 0 gives no limit instead of a division by zero.
    EXPECT_FALSE(range.GetMinimum(0.0, 0.0, dmin));
    EXPECT_FALSE(range.GetMinimumInt64(0.0, 0.0, min));
}

// 2^63 + 1 needs 64 significant bits and a double has 53, so a detour through double would lose
// the final 1. Unscaled limits must stay in integers all the way.
TEST(ParameterRange, UnscaledSixtyFourBitLimitsKeepEveryDigit)
{
    const CParameterSimpleDataType ulint = SimpleType("ULINT");
    CParameterRange range;
    for (auto* values : {&range.m_minValues, &range.m_maxValues}) {
        values->push_back(std::make_unique<CParameterValue>());
        values->back()->SetValueText("9223372036854775809", "");  // 2^63 + 1
        // The text is set first and converted when the type arrives, so this step must keep all
        // digits too.
        ASSERT_TRUE(values->back()->SetDataType(&ulint));
    }
    uint64_t min = 0;
    uint64_t max = 0;
    ASSERT_TRUE(range.GetLimitsUInt64(1.0, 0.0, min, max));
    EXPECT_EQ(min, 9223372036854775809ull);
    EXPECT_EQ(max, 9223372036854775809ull);
}

TEST(ParameterRange, CopyIsIndependentAndTheArchiveLoadsBackEqual)
{
    auto source = std::make_unique<CParameterRange>();
    source->m_minValues.push_back(Limit(1, 1.0, "one"));
    source->m_maxValues.push_back(Limit(9));
    source->m_conditionalSupport = std::make_unique<CParameterConditionalSupport>();
    source->m_conditionalSupport->m_uniqueID = "CS";
    source->m_conditionalSupportRef = "CS";
    CParameterRange copy;
    copy.Copy(*source);
    CArchive store;
    source->Serialize(store);
    // The source is destroyed before the copy is examined, so a conditional support that was
    // merely shared would show up here.
    source.reset();
    ASSERT_NE(copy.m_conditionalSupport, nullptr);
    EXPECT_EQ(copy.m_conditionalSupport->m_uniqueID, "CS");
    EXPECT_FALSE(copy.IsActive());

    const std::vector<uint8_t>& bytes = store.GetBytes();
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes[0], 1) << "the count of minimum values comes first";
    // An archive built from bytes loads, while a default-constructed one stores; Serialize handles
    // both directions.
    CArchive load(bytes);
    CParameterRange loaded;
    loaded.Serialize(load);
    // Loading must use up exactly what was stored. Storing the loaded range again and comparing
    // bytes then covers the fields that are not checked one by one.
    EXPECT_TRUE(load.IsBufferEmpty());
    CArchive again;
    loaded.Serialize(again);
    EXPECT_EQ(again.GetBytes(), bytes);
    double min = 0;
    std::string message;
    ASSERT_TRUE(loaded.GetMinimum(1.0, 0.0, min, &message));
    EXPECT_EQ(message, "one");
    EXPECT_EQ(loaded.m_conditionalSupportRef, "CS");

    std::vector<uint8_t> lying = bytes;
    // Raises the leading count to at least 65535, far more values than the buffer holds. Loading
    // must end in an exception and not run past the end.
    lying[0] = 0xFF;
    lying[1] = 0xFF;
    CArchive lyingLoad(lying);
    EXPECT_THROW(loaded.Serialize(lyingLoad), CArchiveException);
}

}  // namespace
}  // namespace arvo::test
