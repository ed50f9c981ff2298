// tests/ethercat/EtherCatValueBytesTest.cpp
// The fields of the EtherCAT gateways' pre-built commands read in place and set only when they
// change: the same values as GetParameterData and SetParameterData give, for every length.
#include "ethercat/ps_i/EtherCatValueBytes.h"

#include "core/CommandRoot.h"
#include "core/ParameterTypes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace arvo {
namespace {

using namespace ethercat;

using ValueBytes = std::vector<uint8_t>;

ValueBytes HeldArgument(const CCommandRoot& command, int32_t index)
{
    const std::span<const uint8_t> bytes = command.GetParameterBytes(index);
    return {bytes.begin(), bytes.end()};
}

ValueBytes HeldReturn(CCommandRoot& command, int32_t index)
{
    const std::span<const uint8_t> bytes = ReturnValueBytes(command, index);
    return {bytes.begin(), bytes.end()};
}

// A word argument, a three-byte buffer argument and their return values.
void DefineValueBytesCommand(CCommandRoot& command)
{
    command.AddParameter(0, "Word", kTypeUInt16);
    command.AddBufferParameter(1, "Data", 3);
    command.AddReturnParameter(0, "Word", kTypeUInt16);
    command.AddBufferReturnParameter(1, "Data", 3);
    const uint16_t word = 0x1234;
    const uint8_t data[] = {1, 2, 3};
    command.SetParameterData(0, &word, sizeof(word));
    command.SetParameterData(1, data, sizeof(data));
}

TEST(EtherCatValueBytes, ReadInPlaceGivesWhatGetParameterDataGivesForEverySize)
{
    CCommandRoot command;
    DefineValueBytesCommand(command);
    for (int32_t index : {0, 1, 7}) {  // 7: no such argument, read as zeros
        for (size_t size = 0; size <= 5; ++size) {
            ValueBytes expected(size, 0);
            if (size > 0) {
                command.GetParameterData(index, expected.data(), static_cast<uint32_t>(size));
            }
            ValueBytes read(size, 0xEE);
            CopyValueBytes(command.GetParameterBytes(index), read.data(), size);
            EXPECT_EQ(read, expected) << "argument " << index << ", " << size << " bytes";
        }
    }
    EXPECT_EQ(LoadValueBytes<uint32_t>(command.GetParameterBytes(0)), 0x1234u);
    EXPECT_EQ(LoadValueBytes<uint8_t>(command.GetParameterBytes(1)), 1u);
    EXPECT_EQ(LoadValueBytes<uint16_t>(command.GetParameterBytes(7)), 0u);
}

TEST(EtherCatValueBytes, SetOnlyWhatChangedLeavesEachFieldAsSettingItWould)
{
    CCommandRoot command;
    DefineValueBytesCommand(command);
    struct SStep {
        const char* what;
        ValueBytes sent;
        ValueBytes held;
    };
    const SStep steps[] = {
        {"the same bytes", {1, 2, 3}, {1, 2, 3}},
        {"one byte changed", {1, 9, 3}, {1, 9, 3}},
        {"fewer bytes", {1, 9}, {1, 9}},
        {"none", {}, {}},
        {"more bytes again", {4, 5, 6}, {4, 5, 6}},
    };
    for (const SStep& step : steps) {
        SetArgumentBytes(command, 1, step.sent.data(), step.sent.size());
        EXPECT_EQ(HeldArgument(command, 1), step.held) << step.what;
        SetReturnBytes(command, 1, step.sent.data(), step.sent.size());
        EXPECT_EQ(HeldReturn(command, 1), step.held) << step.what;
    }
    const uint8_t word[] = {0x78, 0x56};
    SetArgumentBytes(command, 0, word, sizeof(word));
    SetReturnBytes(command, 0, word, sizeof(word));
    EXPECT_EQ(HeldArgument(command, 0), (ValueBytes{0x78, 0x56}));
    EXPECT_EQ(HeldReturn(command, 0), (ValueBytes{0x78, 0x56}));
    // A word field given one byte takes it as SetParameterData does: the first byte only.
    const uint8_t low = 0x11;
    SetArgumentBytes(command, 0, &low, 1);
    EXPECT_EQ(HeldArgument(command, 0), (ValueBytes{0x11, 0x56}));
    // No such field: nothing to read, nothing set.
    SetReturnBytes(command, 7, word, sizeof(word));
    EXPECT_TRUE(HeldReturn(command, 7).empty());
}

}  // namespace
}  // namespace arvo
