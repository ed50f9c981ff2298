#include "catalogue/CANopenFrame.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace arvo {
namespace {

const std::array<uint8_t, 12> kBytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

struct FrameCase {
    uint32_t length;
    uint16_t dlc;
    std::array<uint8_t, 8> data;
};

TEST(CANopenFrame, CopiesAtMostEightBytesAndZeroesTheRest)
{
    const FrameCase cases[] = {
        {0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {3, 3, {1, 2, 3, 0, 0, 0, 0, 0}},
        {8, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
        {12, 8, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const FrameCase& frameCase : cases) {
        SCOPED_TRACE(frameCase.length);
        CCANopenFrame frame;
        ASSERT_TRUE(frame.SetFrame(0x7E5, kBytes.data(), 8));  // a previous full frame must not linger
        EXPECT_TRUE(frame.SetFrame(2021, kBytes.data(), frameCase.length));
        EXPECT_EQ(frame.GetCobId(), 2021u);
        EXPECT_EQ(frame.GetRtr(), 0u);
        EXPECT_EQ(frame.GetDlc(), frameCase.dlc);
        EXPECT_EQ(frame.GetData(), frameCase.data);
    }
}

TEST(CANopenFrame, NullDataFailsAndLeavesTheFrameCleared)
{
    CCANopenFrame frame;
    ASSERT_TRUE(frame.SetFrame(0x601, kBytes.data(), 8));
    EXPECT_FALSE(frame.SetFrame(0x602, nullptr, 4));
    EXPECT_EQ(frame.GetCobId(), 0u);
    EXPECT_EQ(frame.GetRtr(), 0u);
    EXPECT_EQ(frame.GetDlc(), 0u);
    EXPECT_EQ(frame.GetData(), (std::array<uint8_t, 8>{}));
}

}  // namespace
}  // namespace arvo
