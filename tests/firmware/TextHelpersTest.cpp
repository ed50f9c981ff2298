// tests/firmware/TextHelpersTest.cpp
// The small text helpers the download dialog uses for a package's file name.

#include "util/StdStr.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

TEST(TextHelpers, TrimRightAndLeadingDigits)
{
    // In memory this is two backslashes and "Fw"; both must go, not just the first. A text made
    // only of backslashes becomes empty.
    std::string text = "\\\\Fw";
    EXPECT_EQ(StringTrimLeft(text, '\\'), "Fw");
    text = "\\\\";
    EXPECT_EQ(StringTrimLeft(text, '\\'), "");
    // Shared by every call below, so each one has to replace what the last one left.
    std::string out;
    const struct {
        int32_t count;
        // A count beyond the length gives the whole text, so 5 of "abc" is "abc"; zero and
        // negative counts give an empty one.
        const char* right;
    } rights[] = {{5, "abc"}, {2, "bc"}, {0, ""}, {-1, ""}};
    for (const auto& item : rights)
        EXPECT_EQ(StringRight("abc", out, item.count), item.right) << item.count;
    const struct {
        const char* source;
        // Digits count only from the first character on: "0123ab" gives "0123", but "a12" gives
        // nothing.
        const char* digits;
    } leading[] = {{"0123ab", "0123"}, {"a12", ""}, {"4711", "4711"}, {"", ""}};
    for (const auto& item : leading)
        EXPECT_EQ(StringLeadingDigits(item.source, out), item.digits) << item.source;
}

TEST(TextHelpers, AFileNameFollowsTheLastSlashOrBackslash)
{
    const struct {
        const char* path;
        bool found;
        const char* name;
    } cases[] = {
        {"C:\\Firmware\\Arvo4\\Package.bin", true, "Package.bin"},
        {"/home/user/firmware/Package.bin", true, "Package.bin"},
        {"/mixed\\dir/Package.bin", true, "Package.bin"},
        {"dir\\\\Package.bin", true, "Package.bin"},
        {"Package.bin", false, "kept"},
    };
    for (const auto& item : cases) {
        // Set again for each path, so the last case shows that a path without a separator leaves
        // the output untouched.
        std::string name = "kept";
        EXPECT_EQ(StringFileNameOfPath(item.path, name), item.found) << item.path;
        EXPECT_EQ(name, item.name) << item.path;
    }
}

}  // namespace
}  // namespace arvo
