// tests/constants/UnitConstantsTest.cpp
#include "constants/UnitConstants.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

TEST(VariableInfoFile, QualifiesAPathThatEndsInTheFileNameExactly)
{
    // "VariableInfo" has 12 characters and ".xml" 4, so 16. The 15-character "ariableInfo.xml"
    // below is shorter than the name and must be refused.
    EXPECT_EQ(std::string_view(k_VariableInfoFileName).size(), 16u);
    // The match is a plain suffix with letter case: "/plc/MyVariableInfo.xml" qualifies although
    // no slash stands before the name.
    const std::pair<const char*, bool> cases[] = {
        {"/plc/VariableInfo.xml", true},
        {"/plc/sub/dir/VariableInfo.xml", true},
        {"/plc/MyVariableInfo.xml", true},
        {"VariableInfo.xml", true},
        {"/plc/variableinfo.xml", false},
        {"/plc/VariableInfo.XML", false},
        {"/plc/VariableInfo.xml.bak", false},
        {"ariableInfo.xml", false},
        {"", false},
    };
    for (const auto& [path, qualifies] : cases) {
        EXPECT_EQ(IsVariableInfoFilePath(path), qualifies) << path;
    }
}

}  // namespace
}  // namespace arvo
