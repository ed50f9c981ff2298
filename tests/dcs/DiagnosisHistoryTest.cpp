// tests/dcs/DiagnosisHistoryTest.cpp
#include "dcs/DiagnosisHistory.h"

#include <gtest/gtest.h>

#include <optional>

namespace arvo {
namespace {

// A history whose element i carries the code 0x0001'0000 | (0x100 + i), so a message names its
// position; element codes can be overridden.
CDiagnosisHistory MakeHistory(uint8_t maximum, uint8_t newest, size_t elements, std::vector<uint16_t> codes = {})
{
    CDiagnosisHistory history;
    history.SetMaximumMessages(maximum);
    history.SetNewestMessage(newest);
    for (size_t i = 0; i < elements; ++i) {
        DiagnosisMessage message;
        const uint16_t code = i < codes.size() ? codes[i] : static_cast<uint16_t>(0x100 + i);
        message.diagnosisCode = 0x00010000u | code;
        message.followingValue = static_cast<uint16_t>(i);
        history.AddMessage(message);
    }
    return history;
}

struct SRingCase {
    const char* what;
    uint8_t maximum;
    uint8_t newest;
    size_t elements;
    uint8_t step;
    std::optional<size_t> position;  // none: the walk fails
};

class DiagnosisRingWalk : public ::testing::TestWithParam<SRingCase> {};

TEST_P(DiagnosisRingWalk, FindsTheElementOfTheStep)
{
    const SRingCase& c = GetParam();
    const CDiagnosisHistory history = MakeHistory(c.maximum, c.newest, c.elements);
    DiagnosisMessage message;
    const bool found = history.GetMessage(c.step, message);
    ASSERT_EQ(found, c.position.has_value()) << c.what;
    if (found) {
        EXPECT_EQ(message.followingValue, *c.position) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DiagnosisRingWalk,
    ::testing::Values(SRingCase{"newest first", 4, 6, 4, 1, 0u}, SRingCase{"wraps to the end", 4, 6, 4, 2, 3u},
                      SRingCase{"wrapped third", 4, 6, 4, 3, 2u}, SRingCase{"wrapped fourth", 4, 6, 4, 4, 1u},
                      SRingCase{"no wrap needed", 4, 8, 4, 2, 1u},
                      SRingCase{"nothing logged yet", 4, 5, 4, 1, std::nullopt},
                      SRingCase{"newest beyond the ring", 4, 10, 4, 1, std::nullopt},
                      SRingCase{"newest is the last subindex", 4, 9, 4, 1, 3u},
                      SRingCase{"fewer elements than the walk needs", 4, 6, 2, 2, std::nullopt},
                      SRingCase{"wrap still negative", 2, 6, 2, 4, std::nullopt},
                      SRingCase{"step 0 is refused", 4, 6, 4, 0, std::nullopt},
                      SRingCase{"maximum 251: newest 256 would wrap in 8 bits", 251, 255, 251, 1, 249u},
                      SRingCase{"maximum 255 keeps its last subindex", 255, 255, 255, 2, 248u},
                      SRingCase{"empty history", 0, 0, 0, 1, std::nullopt}));

TEST(DiagnosisHistory, CountsAndFindsMessagesOfACodeNewestFirst)
{
    // Newest at element 2: the walk visits elements 2, 1, 0.
    const CDiagnosisHistory history = MakeHistory(3, 8, 3, {0xE000, 0x1234, 0xE000});
    EXPECT_EQ(history.GetNbOfMessages(), 3);
    EXPECT_EQ(history.CountMessagesWithCode(0xE000, 1), 2);
    EXPECT_EQ(history.CountMessagesWithCode(0xE000, 0), 0);
    DiagnosisMessage message;
    ASSERT_TRUE(history.GetMessageWithCode(2, 0xE000, 1, message));
    EXPECT_EQ(message.followingValue, 0);
    ASSERT_TRUE(history.GetMessageWithCode(1, 0xE000, 1, message));
    EXPECT_EQ(message.followingValue, 2);
    EXPECT_FALSE(history.GetMessageWithCode(3, 0xE000, 1, message));
    EXPECT_FALSE(history.GetMessageWithCode(1, 0xE000, 0, message));
}

TEST(DiagnosisHistory, AnInconsistentHistoryCountsNothing)
{
    const CDiagnosisHistory history = MakeHistory(4, 5, 4, {0xE000, 0xE000});
    EXPECT_EQ(history.CountMessagesWithCode(0xE000, 1), 0);
    DiagnosisMessage message;
    EXPECT_FALSE(history.GetMessageWithCode(1, 0xE000, 1, message));
}

TEST(DiagnosisHistory, InvalidMessagesDoNotCountButClearEmptiesAll)
{
    CDiagnosisHistory history = MakeHistory(4, 6, 2);
    history.AddMessage(DiagnosisMessage{});
    EXPECT_EQ(history.GetNbOfMessages(), 2);
    history.Clear();
    EXPECT_EQ(history.GetNbOfMessages(), 0);
    EXPECT_EQ(history.GetMaximumMessages(), 0);
}

TEST(DiagnosisHistory, MessageFromLittleEndianBytes)
{
    const uint8_t bytes[10] = {0x00, 0xE0, 0x10, 0x23, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
    const DiagnosisMessage message = DiagnosisMessage::FromBytes(bytes);
    EXPECT_EQ(message.diagnosisCode, 0x2310E000u);
    EXPECT_EQ(message.GetCode(), 0xE000);
    EXPECT_EQ(message.flags, 0x0201);
    EXPECT_EQ(message.textId, 0x0403);
    EXPECT_EQ(message.followingValue, 0x0605);
    EXPECT_TRUE(message.IsValid());
}

}  // namespace
}  // namespace arvo
