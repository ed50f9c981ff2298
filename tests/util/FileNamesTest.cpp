// tests/util/FileNamesTest.cpp
#include "util/FileNames.h"

#include <gtest/gtest.h>

using namespace arvo;

TEST(StripFileExtension, CutsAtTheLastDot)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Host.exe", "Host"}, {"archive.tar.gz", "archive.tar"}, {"NoExtension", "NoExtension"},
        {".profile", ""},     {"trailing.", "trailing"},         {"", ""},
    };
    for (const auto& [name, stripped] : cases) {
        EXPECT_EQ(StripFileExtension(name), stripped) << name;
    }
}
