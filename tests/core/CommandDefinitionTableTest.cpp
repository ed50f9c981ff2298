// Applying table rows to commands: parameter kinds, initial values and the shared step.

#include "core/CommandDefinitionTable.h"
#include "core/CommandRoot.h"
#include "core/Layer.h"
#include "core/ParameterTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace arvo {
namespace {

// Copies the value so that whole vectors can be compared. A parameter without data gives an empty
// vector, and the null pointer is never used for arithmetic.
std::vector<uint8_t> ValueOf(const CParameterBase& parameter)
{
    const uint8_t* data = parameter.GetValueData();
    return data == nullptr ? std::vector<uint8_t>{} : std::vector<uint8_t>(data, data + parameter.GetValueLength());
}

// The shared step of the last row. It overwrites argument 0 with one byte, so it fits only a
// command whose argument 0 is one byte wide.
bool MarkArgumentZeroWithSeven(CCommandRoot& command)
{
    const uint8_t seven = 7;
    return command.SetParameterData(0, &seven, 1);
}

// A row holds id, name, arguments, return values, initial values and an optional step. An initial
// value names the side (true for a return value), the index, a width in bits, a number and, with
// width 0, the bytes to take instead. {false, 0, 16, 500} thus writes 500 as 16 bits to argument
// 0. In "Values" the entries for argument 9 and return value 3 name indices that the row does not
// define, on purpose: they must be skipped.
constexpr CommandDefinition kRows[] = {
    {0x10001, "First", {{0, "a", kTypeUInt16}}, {}},
    {0x10002,
     "Second",
     {{0, "plain", kTypeUInt32},
      {1, "hidden", kTypeUInt16, ParameterKind::Hidden},
      {2, "notVisible", kTypeUInt8, ParameterKind::NotVisible},
      {3, "notEditable", kTypeInt32, ParameterKind::NotEditable},
      {4, "buffer", kTypeVoid, ParameterKind::Buffer, 16},
      {5, "password", kTypeVoid, ParameterKind::Normal, 1, true}},
     {{0, "result", kTypeUInt16},
      {1, "hiddenResult", kTypeUInt32, ParameterKind::Hidden},
      {2, "bufferResult", kTypeVoid, ParameterKind::Buffer, 8}}},
    {0x10003,
     "Values",
     {{0, "narrowIntoWide", kTypeUInt32},
      {1, "wideIntoNarrow", kTypeUInt16},
      {2, "bytes", kTypeVoid},
      {3, "flag", kTypeBool}},
     {{0, "text", kTypeText}},
     {{false, 0, 16, 500},
      {false, 1, 64, 0x1122334455667788},
      {false, 2, 0, 0, {1, 171}},
      {false, 3, 32, 1},
      {false, 9, 32, 5},
      {true, 0, 0, 0, {0}},
      {true, 3, 8, 1}}},
    {0x10004, "Stepped", {{0, "a", kTypeUInt8}}, {}, {{false, 0, 8, 3}}, &MarkArgumentZeroWithSeven},
};

TEST(CommandDefinitionTable, FindsTheRowOfAnIdAndNothingForAnUnknownId)
{
    ASSERT_NE(FindCommandDefinition(kRows, 0x10003), nullptr);
    EXPECT_STREQ(FindCommandDefinition(kRows, 0x10003)->name, "Values");
    EXPECT_EQ(FindCommandDefinition(kRows, 0x10005), nullptr);
    // An empty table is a legal input and finds nothing.
    EXPECT_EQ(FindCommandDefinition({}, 0x10001), nullptr);
}

TEST(CommandDefinitionTable, DefinesNameIdAndKeepsTheLayerAlreadySet)
{
    CCommandRoot command;
    // A row carries no layer, so it is set beforehand and must survive the definition.
    command.SetLayer(k_Layer_Device);
    DefineCommandFromTable(command, kRows[0]);
    EXPECT_EQ(command.GetName(), "First");
    EXPECT_EQ(command.GetCommandId(), 0x10001u);
    EXPECT_EQ(command.GetLayer(), k_Layer_Device);
}

// Hidden clears both flags, NotVisible and NotEditable one each. On the return side "result" has
// the normal kind and is still not editable, so the side decides there as well as the kind.
TEST(CommandDefinitionTable, GivesEveryParameterKindItsFlagsTypeAndElementCount)
{
    struct Expected {
        const char* name;
        uint32_t type;
        uint32_t count;
        bool visible;
        bool editable;
    };
    const Expected arguments[] = {
        {"plain", kTypeUInt32, 1, true, true},      {"hidden", kTypeUInt16, 1, false, false},
        {"notVisible", kTypeUInt8, 1, false, true}, {"notEditable", kTypeInt32, 1, true, false},
        {"buffer", kTypeVoid, 16, true, true},      {"password", kTypeVoid, 1, true, true},
    };
    const Expected returnValues[] = {
        {"result", kTypeUInt16, 1, true, false},
        {"hiddenResult", kTypeUInt32, 1, false, false},
        {"bufferResult", kTypeVoid, 8, true, false},
    };
    CCommandRoot command;
    DefineCommandFromTable(command, kRows[1]);
    const CParameterInfo& info = command.GetParameterInfo();
    // Both counts are asserted because the loops below index the lists by the expected sizes.
    ASSERT_EQ(info.GetNumberOfParameters(), std::size(arguments));
    ASSERT_EQ(info.GetNumberOfReturnParameters(), std::size(returnValues));
    // SCOPED_TRACE adds the parameter's name to a failure message, since the same lines check
    // every entry.
    auto check = [](const CParameterBase& parameter, const Expected& expected, int32_t index) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(parameter.GetIndex(), index);
        EXPECT_EQ(parameter.GetName(), expected.name);
        EXPECT_EQ(parameter.GetType(), expected.type);
        EXPECT_EQ(parameter.GetElementCount(), expected.count);
        EXPECT_EQ(parameter.IsVisible(), expected.visible);
        EXPECT_EQ(parameter.IsEditable(), expected.editable);
    };
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(arguments)); ++i) {
        check(info.GetParameters()[i], arguments[i], i);
    }
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(returnValues)); ++i) {
        check(info.GetReturnParameters()[i], returnValues[i], i);
    }
    EXPECT_EQ(ValueOf(info.GetParameters()[4]), std::vector<uint8_t>{});  // a Void buffer starts empty
}

TEST(CommandDefinitionTable, MarksASensitiveParameterSoItsValueNeverShowsAsText)
{
    CCommandRoot command;
    DefineCommandFromTable(command, kRows[1]);
    const uint8_t secret[] = {'p', 'w'};
    // The password is declared with one element, yet takes two bytes: a Void value gets its length
    // from the data written.
    ASSERT_TRUE(command.SetParameterData(5, secret, sizeof secret));
    EXPECT_TRUE(command.GetParameter(5)->IsSensitive());
    // The neighbouring buffer stays readable, so the mark belongs to the one parameter and not to
    // the command.
    EXPECT_FALSE(command.GetParameter(4)->IsSensitive());
    EXPECT_EQ(command.GetParameterInfo().GetParameterValueText(5), "***");
}

TEST(CommandDefinitionTable, WritesInitialValuesByTheSizeRulesAndSkipsMissingIndices)
{
    CCommandRoot command;
    DefineCommandFromTable(command, kRows[2]);
    const CParameterInfo& info = command.GetParameterInfo();
    // 500 is 0x01F4 and stored low byte first: F4 01. The two bytes that the 16-bit number does
    // not cover are zero.
    EXPECT_EQ(ValueOf(info.GetParameters()[0]), (std::vector<uint8_t>{0xF4, 0x01, 0, 0}));  // 16-bit 500
    // Of 0x1122334455667788 the two lowest bytes fit into a UInt16, 88 and 77; the upper six are
    // dropped.
    EXPECT_EQ(ValueOf(info.GetParameters()[1]), (std::vector<uint8_t>{0x88, 0x77}));        // cut to the parameter
    EXPECT_EQ(ValueOf(info.GetParameters()[2]), (std::vector<uint8_t>{1, 171}));            // exactly the bytes
    EXPECT_EQ(ValueOf(info.GetParameters()[3]), (std::vector<uint8_t>{1, 0, 0, 0}));        // a Bool is 32 bits
    EXPECT_EQ(ValueOf(info.GetReturnParameters()[0]), std::vector<uint8_t>{0});             // one zero byte of text
    // Still the four and one that the row defines: the initial values for missing indices created
    // no parameter.
    EXPECT_EQ(info.GetNumberOfParameters(), 4u);
    EXPECT_EQ(info.GetNumberOfReturnParameters(), 1u);
}

// Width 0 without bytes means "no data". A Void value can be empty and becomes so; a UInt16 has a
// fixed size and keeps the 1 and 2 written before.
TEST(CommandDefinitionTable, AnEmptyInitialValueEmptiesABufferAndLeavesAFixedValue)
{
    CCommandRoot command;
    command.AddParameter(0, "buffer", kTypeVoid);
    command.AddParameter(1, "number", kTypeUInt16);
    const uint8_t bytes[] = {1, 2, 3};
    ASSERT_TRUE(command.SetParameterData(0, bytes, sizeof bytes));
    ASSERT_TRUE(command.SetParameterData(1, bytes, 2));
    WriteInitialValue(command, {false, 0, 0, 0});
    WriteInitialValue(command, {false, 1, 0, 0});
    EXPECT_EQ(command.GetParameterLength(0), 0u);
    EXPECT_EQ(ValueOf(*command.GetParameter(1)), (std::vector<uint8_t>{1, 2}));
}

TEST(CommandDefinitionTable, RunsTheSharedStepAfterTheRowsOwnInitialValues)
{
    CCommandRoot command;
    DefineCommandFromTable(command, kRows[3]);
    // The row's initial value writes 3 and the step then 7. In the opposite order 3 would be left.
    EXPECT_EQ(ValueOf(*command.GetParameter(0)), std::vector<uint8_t>{7});
}

// Index 0 turns from UInt32 into UInt16 and its old 0xABCD is replaced by two zero bytes. Index 1
// is not in the row, so it keeps its name and its value, CD AB 00 00. A caller that wants a clean
// command has to reset it first.
TEST(CommandDefinitionTable, DoesNotResetTheCommandButRedefinesItsIndicesInPlace)
{
    CCommandRoot command;
    command.AddParameter(0, "old", kTypeUInt32);
    command.AddParameter(1, "kept", kTypeUInt32);
    const uint32_t value = 0xABCD;
    ASSERT_TRUE(command.SetParameterData(0, &value, sizeof value));
    ASSERT_TRUE(command.SetParameterData(1, &value, sizeof value));
    DefineCommandFromTable(command, kRows[0]);
    const CParameterInfo& info = command.GetParameterInfo();
    ASSERT_EQ(info.GetNumberOfParameters(), 2u);
    EXPECT_EQ(info.GetParameterName(0), "a");
    EXPECT_EQ(ValueOf(info.GetParameters()[0]), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(info.GetParameterName(1), "kept");
    EXPECT_EQ(ValueOf(info.GetParameters()[1]), (std::vector<uint8_t>{0xCD, 0xAB, 0, 0}));
}

}  // namespace
}  // namespace arvo
