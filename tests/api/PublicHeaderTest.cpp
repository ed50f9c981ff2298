// tests/api/PublicHeaderTest.cpp
//
// The public header as hosts use it: plain C99 with strict warnings, and in C++ the types the
// exports promise.

#include "api/ExportTestSupport.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace arvo::test {
namespace {

// Checks the public header from both languages: a C compiler run as a child process reads a small
// C file that includes it, and static assertions test its types as C++ sees them. The C check is
// skipped where no cc is found. A broken static assertion stops this file from compiling, so it
// shows up in the build and not as a failed test.
TEST(PublicHeader, CompilesAsStrictC99)
{
    if (!IsCommandAvailable("cc")) {
        GTEST_SKIP() << "no C compiler (cc) installed";
    }
    const std::filesystem::path check = SourceRoot() / "tests" / "api" / "PublicHeaderCheck.c";
    // Only the syntax is checked, so no object file is left behind. The quotes keep paths with
    // spaces whole, and 2>&1 brings the compiler's messages into the output printed on failure.
    const CommandResult compile =
        RunCommand("cc -std=c99 -pedantic-errors -Wall -Wextra -Wstrict-prototypes -Werror -fsyntax-only -I'" +
                   PublicHeaderPath().parent_path().string() + "' '" + check.string() + "' 2>&1");
    EXPECT_EQ(compile.status, 0) << compile.output;
}

TEST(PublicHeader, GivesTheHandleAndResultTypesTheirPromisedSizes)
{
    static_assert(std::is_pointer_v<ArvoHandle>);
    static_assert(sizeof(ArvoHandle) == sizeof(void*));
    static_assert(std::is_same_v<ArvoBool, int> && sizeof(ArvoBool) == 4);
    // The call stands inside decltype and is never evaluated, so no device is opened.
    static_assert(std::is_same_v<decltype(VCS_OpenDevice(nullptr, nullptr, nullptr, nullptr, nullptr)), ArvoHandle>);
    static_assert(std::is_same_v<decltype(ARVO_E_FUNCTION_NOT_SUPPORTED), unsigned int>);
    EXPECT_EQ(ARVO_E_FUNCTION_NOT_SUPPORTED, 0x10000010u);
}

TEST(PublicHeader, GivesOperationModesTheirSignedValues)
{
    static_assert(std::is_same_v<std::remove_cv_t<decltype(ARVO_OMD_STEP_DIRECTION_MODE)>, int8_t>);
    const int8_t modes[] = {ARVO_OMD_PROFILE_POSITION_MODE, ARVO_OMD_PROFILE_VELOCITY_MODE,
                            ARVO_OMD_HOMING_MODE,           ARVO_OMD_INTERPOLATED_POSITION_MODE,
                            ARVO_OMD_POSITION_MODE,         ARVO_OMD_VELOCITY_MODE,
                            ARVO_OMD_CURRENT_MODE,          ARVO_OMD_MASTER_ENCODER_MODE,
                            ARVO_OMD_STEP_DIRECTION_MODE};
    const int8_t expected[] = {1, 3, 6, 7, -1, -2, -3, -5, -6};
    // Given both ends of both arrays, std::equal also fails when their lengths differ.
    EXPECT_TRUE(std::equal(std::begin(modes), std::end(modes), std::begin(expected), std::end(expected)));
}

}  // namespace
}  // namespace arvo::test
