// tests/api/LibraryInfoExportsTest.cpp
//
// The library's own name, version and error texts, through the exports a host calls.

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Checks the texts the statically linked exports hand to a host and what they do with buffers that
// are null, empty or one byte short. The error text tests run once per row of a table of codes,
// texts and expected return values, while the driver info tests call their export directly.
// Buffers are filled with '#' beforehand where a test must tell an untouched buffer from a written
// one.
struct ErrorTextCase {
    unsigned int code;
    const char* text;
    ArvoBool known;
};

// The last row has no text of its own: the export still copies "Unknown Error" but returns 0, so a
// zero return alone does not mean that the buffer is unwritten.
const ErrorTextCase k_ErrorTexts[] = {
    {0x10000001, "Internal error", 1},
    {0x1000000C, "Bad parameter", 1},
    {0x06090030, "Value range error", 1},
    {0x7FFFFFF1, "Unknown Error", 0},
};

class ErrorInfoExport : public ::testing::TestWithParam<ErrorTextCase> {};

TEST_P(ErrorInfoExport, CopiesTheTextAndTellsWhetherItIsKnown)
{
    char buffer[64] = {};
    EXPECT_EQ(VCS_GetErrorInfo(GetParam().code, buffer, sizeof buffer), GetParam().known);
    EXPECT_STREQ(buffer, GetParam().text);
}

TEST_P(ErrorInfoExport, ABufferOfExactlyTheTextLengthGetsNothing)
{
    // strlen leaves out the terminating zero: "Bad parameter" has 13 characters, so size 13 is
    // refused and 14 is enough.
    const uint16_t length = static_cast<uint16_t>(std::strlen(GetParam().text));
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(VCS_GetErrorInfo(GetParam().code, buffer, length), 0);
    // An intact first byte shows that a short buffer gets no truncated text.
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(VCS_GetErrorInfo(GetParam().code, buffer, static_cast<uint16_t>(length + 1)), GetParam().known);
    EXPECT_EQ(std::string(buffer), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Codes, ErrorInfoExport, ::testing::ValuesIn(k_ErrorTexts));

TEST(ErrorInfoExport, FailsWithoutWritingForANullBufferOrSizeZero)
{
    char buffer[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(VCS_GetErrorInfo(0x10000001, nullptr, 64), 0);
    EXPECT_EQ(VCS_GetErrorInfo(0x10000001, buffer, 0), 0);
    EXPECT_EQ(buffer[0], '#');
}

TEST(DriverInfoExport, ReportsANullBufferAsNullPointer)
{
    char version[32];
    unsigned int code = 0;
    EXPECT_EQ(VCS_GetDriverInfo(nullptr, 32, version, sizeof version, &code), 0);
    EXPECT_EQ(code, ARVO_E_NULL_POINTER);
    char name[32];
    EXPECT_EQ(VCS_GetDriverInfo(name, sizeof name, nullptr, 32, &code), 0);
    EXPECT_EQ(code, ARVO_E_NULL_POINTER);
    // With a null code pointer the failure can be told by the return value alone.
    EXPECT_EQ(VCS_GetDriverInfo(nullptr, 32, nullptr, 32, nullptr), 0);
}

TEST(DriverInfoExport, LinkedIntoAProgramTheLibraryHasNoVersionBlockOfItsOwnFile)
{
    // The test program links the layers statically: its file is not libArvoCmd64.so.
    char name[32] = "#";
    char version[32] = {};
    unsigned int code = 0;
    EXPECT_EQ(VCS_GetDriverInfo(name, sizeof name, version, sizeof version, &code), 0);
    EXPECT_EQ(code, ARVO_E_BAD_PARAMETER);
    EXPECT_STREQ(name, "#");
    // The call fails, yet the version buffer receives a placeholder text while the name buffer
    // keeps its old content.
    EXPECT_STREQ(version, "No data");
}

}  // namespace
