/*
 * Checks values that are computed by a math function or read and written through a reference to
 * another entry. Functions are evaluated over their resolved arguments, with separate paths for
 * double, signed and unsigned results. References are followed to the entry at the end of the
 * chain, whose unit and observers then apply, and a chain that closes on itself has to fail.
 * Entries, observers and holders point to one another, so their order of declaration matters.
 */
#include "EntryTestSupport.h"
#include "description/ParameterUnit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace arvo::test {
namespace {

// Marks an unresolved argument in the tables. It has to be recognised with std::isnan, since a NaN
// compares unequal even to itself.
constexpr double kNoNumber = std::nan("");
// The largest finite float, held as a double. The table expects it where a division meets a zero
// divisor, in place of an infinity.
constexpr double kMaxFloat = 3.4028234663852886e38;

struct MathReferenceMathCase {
    const char* name;
    const char* operation;
    const char* rounding;
    std::vector<double> arguments;  // kNoNumber: an unresolved reference
    double multiplier;
    double offset;
    // Empty where Evaluate has to fail. The number is compared exactly, without a tolerance.
    std::optional<double> expected;
};

std::unique_ptr<CParameterMathFunction> MakeFunction(const MathReferenceMathCase& c)
{
    auto function = std::make_unique<CParameterMathFunction>();
    function->SetFunction(c.operation, c.rounding);
    for (const double argument : c.arguments) {
        auto value = std::make_unique<CParameterValue>();
        if (std::isnan(argument)) {
            // A reference without a target is what the function meets as unresolved, which is
            // different from having fewer arguments.
            ReferTo(*value, nullptr);
        } else {
            *value = Number(argument);
        }
        function->m_arguments.push_back(std::move(value));
    }
    return function;
}

TEST(MathFunction, EvaluatesEveryOperationWithItsSkipsRoundingsAndFailures)
{
    // Unresolved arguments are skipped: 10 - unresolved - 4 gives 6. If nothing is left to work
    // on, as with the lone unresolved factor, evaluation fails. Subtraction and division also
    // refuse a single argument. Multiplier and offset act on the arguments and not on the result:
    // the pair (2, 1) turns 2 and 3 into 5 and 7, sum 12, where scaling the sum would give 11.
    // Operation names are case-sensitive.
    const MathReferenceMathCase cases[] = {
        {"2 + 3", "addition", "", {2, 3}, 1, 0, 5},
        {"unresolved + 3", "addition", "", {kNoNumber, 3}, 1, 0, 3},
        {"no arguments", "addition", "", {}, 1, 0, std::nullopt},
        {"only unresolved", "multiplication", "", {kNoNumber}, 1, 0, std::nullopt},
        {"2 x 3", "multiplication", "", {2, 3}, 1, 0, 6},
        {"single minus", "subtraction", "", {10}, 1, 0, std::nullopt},
        {"10 - unresolved - 4", "subtraction", "", {10, kNoNumber, 4}, 1, 0, 6},
        {"single division", "division", "", {10}, 1, 0, std::nullopt},
        {"10 / 4", "division", "", {10, 4}, 1, 0, 2.5},
        {"10 / 4 floor", "division", "floor", {10, 4}, 1, 0, 2},
        {"10 / 4 ceiling", "division", "ceiling", {10, 4}, 1, 0, 3},
        {"10 / 4 round", "division", "round", {10, 4}, 1, 0, 2.5},
        {"10 / 0", "division", "", {10, 0}, 1, 0, kMaxFloat},
        {"10 / -2", "division", "", {10, -2}, 1, 0, kMaxFloat},
        {"unresolved / 0", "division", "", {kNoNumber, 0}, 1, 0, kMaxFloat},
        {"exp2 3", "exp2", "", {3}, 1, 0, 8},
        {"log2 8", "log2", "", {8}, 1, 0, 3},
        {"log2 8, 2", "log2", "", {8, 2}, 1, 0, 3},
        {"log2 0", "log2", "", {0}, 1, 0, -INFINITY},
        {"pair (2, 1)", "addition", "", {2, 3}, 2, 1, 12},
        {"Addition", "Addition", "", {2, 3}, 1, 0, std::nullopt},
    };
    for (const MathReferenceMathCase& c : cases) {
        const auto function = MakeFunction(c);
        // A value that no row expects, so that a write on failure would show up in the second
        // comparison.
        double result = -7.0;
        const bool ok = function->Evaluate(c.multiplier, c.offset, result);
        EXPECT_EQ(ok, c.expected.has_value()) << c.name;
        EXPECT_EQ(result, c.expected.value_or(-7.0)) << c.name;  // a failure leaves it unwritten
    }
}

TEST(MathFunction, IntegerResultsRoundAwayFromZeroAndUnsignedStopsAtZero)
{
    // The same 10 / 4 with "round" stays 2.5 in Evaluate. Only the integer path turns it into 3,
    // so a caller that wants a rounded double does not get one from this rounding.
    const auto half = MakeFunction({"", "division", "round", {10, 4}, 1, 0, {}});
    int64_t signedResult = 0;
    ASSERT_TRUE(half->EvaluateInt64(1, 0, signedResult));
    EXPECT_EQ(signedResult, 3);
    // 0 - 2.5 is -2.5, which goes to -3 as a signed result and is held at 0 as an unsigned one
    // instead of wrapping round.
    const auto negative = MakeFunction({"", "subtraction", "", {0, 2.5}, 1, 0, {}});
    ASSERT_TRUE(negative->EvaluateInt64(1, 0, signedResult));
    EXPECT_EQ(signedResult, -3);
    uint64_t unsignedResult = 9;
    ASSERT_TRUE(negative->EvaluateUInt64(1, 0, unsignedResult));
    EXPECT_EQ(unsignedResult, 0u);

    CParameterMathFunction texts;
    // The two texts are judged apart: the unknown operation "Addition" becomes none while the
    // valid rounding beside it is kept.
    texts.SetFunction("Addition", "round");
    EXPECT_EQ(texts.m_operation, kOperationNone);
    EXPECT_EQ(texts.m_rounding, kRoundingRound);
}

// A target entry T (UINT 20, unit × 0.5 + 1) and a holder value that refers to it.
class ReferenceThroughEntries : public ::testing::Test {
protected:
    // The observer is added last, so its counters start at zero whatever the earlier set-up steps
    // do to the entry.
    void SetUp() override
    {
        target = MakeEntry("T", SimpleType("UINT"), 20);
        auto unit = std::make_unique<CParameterUnit>();
        unit->m_multiplier = 0.5;
        unit->m_offset = 1.0;
        target->AddUnit(std::move(unit));
        target->AddObserver(observer);
        ReferTo(holder, target.get());
    }

    // Puts the two stored bytes together, low byte first, and so shows the raw number without the
    // unit. The initial 20 is stored as 14 00.
    uint16_t Raw() const { return static_cast<uint16_t>(target->Value().Data()[0] | target->Value().Data()[1] << 8); }

    RecordingObserver observer;  // outlives the entry, which tells it when it goes
    std::unique_ptr<CParameterEntry> target;
    // Declared after the target, so it is destroyed first and its reference does not outlive the
    // entry it points to.
    CParameterValue holder;
};

TEST_F(ReferenceThroughEntries, ReadsPrintsParsesAndComparesThroughTheTargetsUnit)
{
    double number = 0;
    ASSERT_TRUE(holder.GetScaledValue(number));
    EXPECT_EQ(number, 11);  // 0.5 × 20 + 1
    std::string text;
    ASSERT_TRUE(holder.GetValueText(text, kTextFormatDecimal));
    EXPECT_EQ(text, "11");

    ASSERT_TRUE(holder.SetScaledValueText(1, 0, "15", kTextFormatDecimal));
    EXPECT_EQ(Raw(), 28);  // (15 − 1) ÷ 0.5
    EXPECT_EQ(observer.valueChanged, 1);
    // 15 converts to the raw 28 that is already stored. A write that changes no bytes is a success
    // but sends no notice, so the count stays at 1.
    ASSERT_TRUE(holder.SetScaledValueWith(1, 0, 15.0));  // the value it holds already
    EXPECT_EQ(observer.valueChanged, 1);

    // Takes the value while the target holds 28. Changing the target to 3 afterwards leaves this
    // copy as it was, and the comparison through the holder then fails.
    const CParameterValue same(target->Value());
    EXPECT_TRUE(holder.Equals(same));
    const uint8_t bytes[] = {3, 0};
    ASSERT_TRUE(target->SetValue(bytes, 2));
    EXPECT_FALSE(holder.Equals(same));
}

TEST_F(ReferenceThroughEntries, AMemberIsReadUnscaledAndWrittenWithItsObservers)
{
    RecordingObserver watcher;
    const CParameterStructDataType pair = StructOf({"USINT", "USINT"});
    auto structured = MakeEntry("S", pair);
    const uint8_t bytes[] = {4, 9};
    ASSERT_TRUE(structured->SetValue(bytes, 2));
    auto unit = std::make_unique<CParameterUnit>();
    // The multiplier is there to be ignored: reading member m1 must give its plain 9, not 900.
    unit->m_multiplier = 100;
    structured->AddUnit(std::move(unit));
    structured->AddObserver(watcher);

    CParameterValue member;
    ReferTo(member, structured.get(), "m1");
    double number = 0;
    ASSERT_TRUE(member.GetScaledValue(number));
    EXPECT_EQ(number, 9);
    // Writing m1 changes the second byte alone, and the one write reaches the observer both as a
    // value change and as a member change.
    ASSERT_TRUE(member.SetScaledValueWith(1, 0, 7.0));
    EXPECT_EQ(structured->Value().Data()[1], 7);
    EXPECT_EQ(watcher.valueChanged, 1);
    EXPECT_EQ(watcher.memberChanged, 1);
}

TEST(ReferenceChain, ReadsAndWritesTheEntryAtTheEndAndOnlyItsObserversHear)
{
    // Both observers are declared before the entries, so they still exist when the entries are
    // destroyed.
    RecordingObserver endObserver;
    RecordingObserver middleObserver;
    auto end = MakeEntry("C", SimpleType("UINT"), 5);
    auto middle = MakeEntry("B", SimpleType("UINT"));
    auto front = MakeEntry("A", SimpleType("UINT"));
    // A refers to B and B to C, so two steps lead from the front to the 5 stored in C.
    ReferTo(middle->Value(), end.get());
    ReferTo(front->Value(), middle.get());
    end->AddObserver(endObserver);
    middle->AddObserver(middleObserver);

    double number = 0;
    ASSERT_TRUE(front->Value().GetScaledValue(number));
    EXPECT_EQ(number, 5);
    ASSERT_TRUE(front->Value().SetScaledValueWith(1, 0, 6.0));
    ASSERT_TRUE(end->Value().GetScaledValue(number));
    EXPECT_EQ(number, 6);
    EXPECT_EQ(endObserver.valueChanged, 1);
    // The middle entry passes the write along without its own value changing, so its observer is
    // not told.
    EXPECT_EQ(middleObserver.valueChanged, 0);
    const uint8_t* data = nullptr;
    size_t length = 0;
    ASSERT_TRUE(front->GetValueBuffer(data, length));
    // The pointers are compared, not the bytes: the buffer handed out through A is the storage of
    // C itself.
    EXPECT_EQ(data, end->Value().Data().data());
}

TEST(ReferenceChain, ACycleFailsEveryReadAndWriteInsteadOfRecursing)
{
    auto first = MakeEntry("A", SimpleType("UINT"));
    auto second = MakeEntry("B", SimpleType("UINT"));
    // A and B refer to each other, so no entry at the end holds a number. All the calls below have
    // to notice this and answer false, since following the references blindly would not terminate.
    ReferTo(first->Value(), second.get());
    ReferTo(second->Value(), first.get());

    const CParameterValue& value = first->Value();
    double number = 0;
    std::string text;
    const uint8_t* data = nullptr;
    size_t length = 0;
    uint8_t buffer[2] = {};
    EXPECT_FALSE(value.GetScaledValue(number));
    EXPECT_FALSE(value.GetMemberValue("m0", number));
    EXPECT_FALSE(value.GetValueText(text, kTextFormatDecimal));
    EXPECT_FALSE(value.GetData(data, length));
    EXPECT_FALSE(value.Equals(second->Value()));
    EXPECT_FALSE(first->GetValueBuffer(data, length));
    EXPECT_FALSE(first->GetValue(buffer, 2));
    EXPECT_FALSE(first->SetValue(buffer, 2));
    EXPECT_FALSE(first->SetScaledValue(1.0));
    EXPECT_FALSE(first->Value().SetScaledValueText(1, 0, "1", kTextFormatDecimal));

    // A function whose argument reads the function's own holder.
    auto computed = MakeEntry("F", SimpleType("UINT"));
    CParameterMathFunction function;
    function.SetFunction("addition", "");
    auto argument = std::make_unique<CParameterValue>();
    ReferTo(*argument, computed.get());
    function.m_arguments.push_back(std::move(argument));
    CParameterValue& own = computed->Value();
    own.SetValueEntry("", "", nullptr, &function, "1", "0");
    // The target is set once more on the argument that the value itself hands out, so the loop F,
    // function, argument, F is closed in the function the value really uses.
    own.GetMathFunction()->m_arguments.front()->GetReference()->m_target = computed.get();
    EXPECT_FALSE(own.GetScaledValue(number));
}

}  // namespace
}  // namespace arvo::test
