// tests/description/EddFileReadingTest.cpp
#include "DescriptionFixtures.h"
#include "description/Labels.h"
#include "description/ParameterReference.h"
#include "description/ParameterStructDataType.h"
#include "support/XmlLint.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace arvo::test {
namespace {

using TextMap = std::map<std::string, std::string>;

struct LabelsCase {
    const char* name;
    const char* language;
    std::string children;
    bool result;
    TextMap labels;
    TextMap descriptions;
};

TEST(EddFileLabels, KeepTheReadLanguageAndTrimItsFallbacks)
{
    const LabelsCase cases[] = {
        {"none", "en", "", true, {}, {}},
        {"foreign dropped, en-TT trimmed",
         "en",
         R"(<label lang="de">D</label><label lang="en">E</label><label lang="en-TT">T</label>)",
         true,
         {{"en", "E"}},
         {}},
        {"en-TT reader keeps en-TT",
         "en-TT",
         R"(<label lang="en">E</label><label lang="en-TT">T</label>)",
         true,
         {{"en-TT", "T"}},
         {}},
        {"en-TT reader with only en", "en-TT", R"(<label lang="en">E</label>)", true, {{"en", "E"}}, {}},
        {"languages compare exactly", "en", R"(<label lang="EN">E</label>)", true, {}, {}},
        {"later text of a language wins",
         "en",
         R"(<label lang="en">1</label><label lang="en">2</label>)",
         true,
         {{"en", "2"}},
         {}},
        {"UTF-8 kept in labels and descriptions",
         "en",
         "<label lang=\"en\">20 \xC2\xB0"
         "C</label><description lang=\"en\">\xC2\xB0"
         "C</description>",
         true,
         {{"en",
           "20 \xC2\xB0"
           "C"}},
         {{"en",
           "\xC2\xB0"
           "C"}}},
        {"empty label stored", "en", R"(<label lang="en"/>)", true, {{"en", ""}}, {}},
        {"missing lang fails, the rest is kept",
         "de",
         R"(<label lang="de">A</label><label>X</label><other/><description lang="de">B</description>)",
         false,
         {{"de", "A"}},
         {{"de", "B"}}},
        {"description without lang fails",
         "en",
         R"(<description>X</description><label lang="en">E</label>)",
         false,
         {{"en", "E"}},
         {}},
    };
    for (const LabelsCase& c : cases) {
        CEddFile reader;
        ASSERT_TRUE(BeginOn(reader, InProfileBody("<item>" + c.children + "</item><next/>"), c.language)) << c.name;
        ASSERT_TRUE(reader.GotoChild("item"));
        CLabels labels;
        labels.AddLabel("fr", "old", false);
        EXPECT_EQ(reader.ReadLabels(labels), c.result) << c.name;
        EXPECT_EQ(labels.GetLanguage(), c.language) << c.name;
        EXPECT_EQ(labels.Labels(), c.labels) << c.name;
        EXPECT_EQ(labels.Descriptions(), c.descriptions) << c.name;
        // The cursor stayed on the owning element.
        ASSERT_TRUE(reader.GotoParent());
        EXPECT_TRUE(reader.HasChild("next")) << c.name;
    }
}

TEST(EddFileLabels, TextsAsReadMakeWellFormedXml)
{
    if (!arvo::testing::IsXmllintAvailable()) {
        GTEST_SKIP() << "xmllint missing";
    }
    CEddFile reader;
    ASSERT_TRUE(BeginOn(reader, InProfileBody("<item><label lang=\"en\">0 \xC2\xB0"
                                              "C \xC3\xA4 \xE2\x82\xAC</label></item>")));
    ASSERT_TRUE(reader.GotoChild("item"));
    CLabels labels;
    ASSERT_TRUE(reader.ReadLabels(labels));
    EXPECT_TRUE(
        arvo::testing::IsWellFormedXml("<?xml version=\"1.0\" encoding=\"utf-8\"?><a>" + labels.GetLabel() + "</a>"));
}

TEST(Labels, ACopyIsIndependentOfItsSource)
{
    CLabels source;
    source.SetLanguage("en");
    source.AddLabel("en", "Speed", false);
    source.AddDescription("en", "Motor speed", false);
    CLabels copy(source);
    copy.SetLanguage("de");
    copy.AddLabel("en", "Changed", false);
    EXPECT_EQ(source.GetLanguage(), "en");
    EXPECT_EQ(source.GetLabel(), "Speed");
    EXPECT_EQ(copy.GetDescription(), "Motor speed");
    const std::unique_ptr<CLabels> owned = std::make_unique<CLabels>(source);
    EXPECT_EQ(owned->GetLabel(), "Speed");
}

struct ReferenceCase {
    const char* name;
    const char* elementName;  // "" reads the "ref" element itself
    std::string element;
    bool result;
    const char* paramIDRef;
    const char* member;
    bool memberDeclarationKept;
};

TEST(EddFileReference, ReadsBothTextsOrResetsTheTarget)
{
    const ReferenceCase cases[] = {
        {"empty reference", "ref", "<ref/>", true, "", "", false},
        {"parameter only", "ref", R"(<ref><paramIDRef uniqueIDRef="P1"/></ref>)", true, "P1", "", false},
        {"member only", "ref", R"(<ref><varDeclarationIDRef uniqueIDRef="M1"/></ref>)", true, "", "M1", false},
        {"both", "ref", R"(<ref><other/><paramIDRef uniqueIDRef="P"/><varDeclarationIDRef uniqueIDRef="M"/></ref>)",
         true, "P", "M", false},
        {"first of each counts", "ref", R"(<ref><paramIDRef uniqueIDRef="A"/><paramIDRef uniqueIDRef="B"/></ref>)",
         true, "A", "", false},
        {"parameter without attribute", "ref", "<ref><paramIDRef/></ref>", false, "", "", false},
        {"member without attribute", "ref", R"(<ref><paramIDRef uniqueIDRef="P"/><varDeclarationIDRef/></ref>)", false,
         "", "", false},
        {"named child missing", "absent", "<ref/>", false, "OLD", "OLDM", true},
        {"cursor element itself", "", R"(<ref><paramIDRef uniqueIDRef="Self"/></ref>)", true, "Self", "", false},
    };
    for (const ReferenceCase& c : cases) {
        CEddFile reader;
        ASSERT_TRUE(BeginOn(reader, InProfileBody("<holder>" + c.element + "</holder>"))) << c.name;
        ASSERT_TRUE(reader.GotoChild("holder"));
        const bool onItself = std::string(c.elementName).empty();
        if (onItself) {
            ASSERT_TRUE(reader.GotoChild("ref"));
        }
        CParameterReference reference;
        reference.SetReference("OLD", "OLDM");
        reference.m_memberDeclaration = std::make_unique<CParameterStructVariable>();
        EXPECT_EQ(reader.ReadReference(c.elementName, reference), c.result) << c.name;
        EXPECT_EQ(reference.m_paramIDRef, c.paramIDRef) << c.name;
        EXPECT_EQ(reference.m_varDeclarationIDRef, c.member) << c.name;
        EXPECT_EQ(reference.m_memberDeclaration != nullptr, c.memberDeclarationKept) << c.name;
        // The cursor ends where it started.
        if (onItself) {
            ASSERT_TRUE(reader.GotoParent());
        }
        EXPECT_TRUE(reader.HasChild("ref")) << c.name;
    }
}

}  // namespace
}  // namespace arvo::test
