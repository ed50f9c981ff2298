// tests/api/ErrorCodeOutTest.cpp

#include "api/ErrorCodeMapper.h"
#include "api/ErrorCodeOut.h"
#include "core/ErrorInfo.h"

#include <gtest/gtest.h>

#include <cstring>

namespace arvo {
namespace {

// Checks the helpers that hand error codes and text back through raw pointers: a null pointer is
// skipped, a buffer that is too small is refused before its first byte changes, and a code is
// replaced only when it equals the one looked for.
TEST(CopyTextOut, NeedsRoomForTheTerminatingZero)
{
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    // Five characters plus the zero need 6 bytes, so a size of 5 must fail and leave the first '#'
    // standing.
    EXPECT_FALSE(CopyTextOut("ARVO4", buffer, 5));
    EXPECT_EQ(buffer[0], '#');
    EXPECT_TRUE(CopyTextOut("ARVO4", buffer, 6));
    EXPECT_STREQ(buffer, "ARVO4");
}

TEST(CopyTextOut, WritesNothingWithoutBufferOrSize)
{
    char buffer[4] = {'#', '#', '#', '#'};
    EXPECT_FALSE(CopyTextOut("", buffer, 0));
    EXPECT_EQ(buffer[0], '#');
    EXPECT_FALSE(CopyTextOut("", nullptr, 4));
    EXPECT_TRUE(CopyTextOut("", buffer, 1));
    EXPECT_EQ(buffer[0], '\0');
}

TEST(SetErrorCodeOut, SkipsANullPointerAndWritesTheInfoCode)
{
    SetErrorCodeOut(nullptr, 5);
    uint32_t code = 7;
    CErrorInfo none;
    SetErrorCodeOutFromInfo(&code, none);
    EXPECT_EQ(code, 0u);
    CErrorInfo timeout;
    timeout.SetErrorCode(0x1000000B);
    SetErrorCodeOutFromInfo(&code, timeout);
    EXPECT_EQ(code, 0x1000000Bu);
    SetErrorCodeOutFromInfo(nullptr, timeout);
}

TEST(ErrorCodeMapper, ReplacesOnlyTheMatchingCode)
{
    uint32_t code = 0x06090030;
    CErrorCodeMapper::MapErrorCode(&code, 0x06090030, 0x10000010);
    EXPECT_EQ(code, 0x10000010u);
    // The code is 0x10000010 by now and no longer matches, so it has to stay.
    CErrorCodeMapper::MapErrorCode(&code, 0x06090030, 0x1);
    EXPECT_EQ(code, 0x10000010u);
    CErrorCodeMapper::MapErrorCode(nullptr, 0, 1);
}

}  // namespace
}  // namespace arvo
