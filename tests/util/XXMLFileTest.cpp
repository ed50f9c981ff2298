// tests/util/XXMLFileTest.cpp
#include "util/XXMLFile.h"

#include "support/XmlLint.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

// Builds small trees through CXXMLFile, writes them to a string and compares the exact text,
// including line breaks and indentation. Most tests go through two helpers, one that adds a named
// element and one that writes and expects success. Tests of refused trees call WriteToString
// directly, with a preset output text that must survive. Where xmllint is installed, some results
// are also checked for being well formed.
CXXMLFile::CElement* AddNamed(CXXMLFile& file, CXXMLFile::CElementPart* parent, const char* name)
{
    CXXMLFile::CElement* element = file.AddElement(parent);
    element->SetName(name);
    return element;
}

// A failed write is recorded as a test failure, but the helper still returns, so the caller's
// comparison runs as well.
std::string Write(CXXMLFile& file)
{
    std::string text;
    EXPECT_TRUE(file.WriteToString(&text));
    return text;
}

TEST(XXMLFile, OnlyTheRootWritesTheEmptyText)
{
    CXXMLFile file;
    std::string text = "old";
    // The root itself leaves no trace in the output. An empty tree is a success and replaces the
    // old text, whereas a failure leaves it alone.
    EXPECT_TRUE(file.WriteToString(&text));
    EXPECT_EQ(text, "");
}

TEST(XXMLFile, ChildlessElementIsOneSelfClosingTag)
{
    CXXMLFile file;
    AddNamed(file, file.GetRoot(), "CommandInfo");
    EXPECT_EQ(Write(file), "<CommandInfo/>");
}

TEST(XXMLFile, AttributesAreWrittenInByteOrderOfTheirNames)
{
    CXXMLFile file;
    CXXMLFile::CElement* command = AddNamed(file, file.GetRoot(), "Command");
    command->SetAttribute("Name", "A");
    command->SetAttribute("Layer", "B");
    command->SetAttribute("CommandId", "C");
    // The attributes were set as Name, Layer, CommandId; the output order does not depend on that.
    EXPECT_EQ(Write(file), R"(<Command CommandId="C" Layer="B" Name="A"/>)");
}

TEST(XXMLFile, SettingAnAttributeTwiceKeepsTheSecondValue)
{
    CXXMLFile file;
    CXXMLFile::CElement* element = AddNamed(file, file.GetRoot(), "E");
    element->SetAttribute("Name", "first");
    element->SetAttribute("Name", "second");
    // The second call replaces the value, since an attribute name may occur once per element in
    // XML.
    EXPECT_EQ(Write(file), R"(<E Name="second"/>)");
}

TEST(XXMLFile, TwoChildrenGoOnTheirOwnIndentedLines)
{
    CXXMLFile file;
    CXXMLFile::CElement* info = AddNamed(file, file.GetRoot(), "CommandInfo");
    AddNamed(file, info, "CommandGroup")->SetAttribute("Name", "One");
    AddNamed(file, info, "CommandGroup")->SetAttribute("Name", "Two");
    // Each level indents by one blank. With two children the end tag goes on a line of its own,
    // and no line break follows the last tag.
    EXPECT_EQ(Write(file),
              "<CommandInfo>\n"
              " <CommandGroup Name=\"One\"/>\n"
              " <CommandGroup Name=\"Two\"/>\n"
              "</CommandInfo>");
}

TEST(XXMLFile, SingleChildIsClosedOnItsOwnLine)
{
    CXXMLFile file;
    CXXMLFile::CElement* info = AddNamed(file, file.GetRoot(), "CommandInfo");
    CXXMLFile::CElement* group = AddNamed(file, info, "CommandGroup");
    AddNamed(file, group, "Command");
    // A single child element still starts a new line, but the end tags follow it directly, without
    // breaks.
    EXPECT_EQ(Write(file), "<CommandInfo>\n <CommandGroup>\n  <Command/></CommandGroup></CommandInfo>");
}

TEST(XXMLFile, SingleTextChildStaysInlineAndBlankTextIsLeftOut)
{
    CXXMLFile file;
    CXXMLFile::CElement* a = AddNamed(file, file.GetRoot(), "a");
    file.AddText(a, "x y");
    CXXMLFile::CElement* b = AddNamed(file, file.GetRoot(), "b");
    file.AddText(b, " \n\t ");
    // The blank text is not printed, yet it counts as a child, so b gets a start and an end tag
    // instead of the self-closing form.
    EXPECT_EQ(Write(file), "<a>x y</a>\n<b></b>");
}

TEST(XXMLFile, BrWithoutChildrenGetsAnEndTagInAnyCase)
{
    CXXMLFile file;
    AddNamed(file, file.GetRoot(), "BR");
    const std::string text = Write(file);
    // This name is an exception to the self-closing rule for childless elements, here in upper
    // case.
    EXPECT_EQ(text, "<BR></BR>");
    if (testing::IsXmllintAvailable()) {
        EXPECT_TRUE(testing::IsWellFormedXml(text));
    }
}

TEST(XXMLFile, MarkupCharactersAreEscapedWithPredefinedEntities)
{
    CXXMLFile file;
    CXXMLFile::CElement* element = AddNamed(file, file.GetRoot(), "E");
    element->SetAttribute("Value", "a<b & \"c\" >d");
    file.AddText(element, "1 < 2 & 3 > \"0\"");
    const std::string text = Write(file);
    // Text and attribute values are escaped alike, so quotes and > are replaced in the text as
    // well, where XML would allow them.
    EXPECT_EQ(text, "<E Value=\"a&lt;b &amp; &quot;c&quot; &gt;d\">1 &lt; 2 &amp; 3 &gt; &quot;0&quot;</E>");
    if (testing::IsXmllintAvailable()) {
        EXPECT_TRUE(testing::IsWellFormedXml(text));
    }
}

TEST(XXMLFile, EscapeTextLeavesBlanksAndDoesNotEscapeAnInsertedAmpersandAgain)
{
    CXXMLFile file;
    std::string text = "a & b";
    // Works in place. The & of the inserted "&amp;" must not be taken for a new one, or the result
    // would be "&amp;amp;".
    file.EscapeText(text);
    EXPECT_EQ(text, "a &amp; b");
}

TEST(XXMLFile, TextThatXmlCannotCarryRawBecomesCharacterReferences)
{
    CXXMLFile file;
    // The literal is split after \xB0 because a hex escape takes in all hex digits that follow,
    // and C is one of them.
    CXXMLFile::CElement* element = AddNamed(file, file.GetRoot(), "E");
    // A Latin-1 degree sign, a control byte, a line feed, and valid UTF-8 (U+00B0).
    element->SetAttribute("Unit", std::string("\xB0"
                                              "C\x01\n") +
                                      "\xC2\xB0");
    const std::string text = Write(file);
    // The lone B0 byte is taken as Latin-1. The control byte has no legal form in XML 1.0, so
    // U+FFFD takes its place. A raw line feed in an attribute would be read back as a blank, hence
    // the reference. The valid UTF-8 pair passes unchanged.
    EXPECT_EQ(text, "<E Unit=\"&#xB0;C&#xFFFD;&#xA;\xC2\xB0\"/>");
    if (testing::IsXmllintAvailable()) {
        EXPECT_TRUE(testing::IsWellFormedXml(text));
    }
}

TEST(XXMLFile, OnlyEntitiesAParserKnowsAreTaken)
{
    CXXMLFile file;
    // XML does not predefine nbsp, so a parser without a DTD would reject it. The next call fails
    // because lt does not mean ">", while &#32; is accepted because 32 is the code of a blank.
    EXPECT_FALSE(file.AddEntity("&nbsp;", " "));
    EXPECT_FALSE(file.AddEntity("&lt;", ">"));
    EXPECT_TRUE(file.AddEntity("&#32;", " "));
    std::string text = "a b";
    file.EscapeText(text);
    // Once the entity is registered, blanks are replaced too; without it they stay as they are.
    EXPECT_EQ(text, "a&#32;b");
}

TEST(XXMLFile, RootProblemsFailAndLeaveTheTextUnchanged)
{
    struct Case {
        const char* what;
        std::unique_ptr<CXXMLFile::CElementPart> root;
        const char* message;
    };
    // The text root carries the expected name but has the wrong kind, and the last root has the
    // right kind but the wrong name, so each of the two checks is tested alone.
    Case cases[3] = {
        {"no root", nullptr, "Error: NULL tree."},
        {"text root", std::make_unique<CXXMLFile::CElementPart>(CXXMLFile::CElementPart::kText, "?root?"),
         "Error: tree root is not an Element."},
        {"renamed root", std::make_unique<CXXMLFile::CElement>("root"), "Error: tree root is not named ?root?"},
    };
    // The loop needs a reference that is not const, because the root is moved out of the case into
    // the file.
    for (Case& c : cases) {
        CXXMLFile file;
        file.SetRoot(std::move(c.root));
        std::string text = "kept";
        EXPECT_FALSE(file.WriteToString(&text)) << c.what;
        EXPECT_EQ(text, "kept") << c.what;
        // Ends the test if the list is empty, since front() on an empty vector is undefined.
        ASSERT_EQ(file.GetErrors().size(), 1u) << c.what;
        EXPECT_EQ(file.GetErrors().front(), c.message) << c.what;
    }
}

TEST(XXMLFile, RenamingTheRootMakesTheWriteFail)
{
    CXXMLFile file;
    // The root's name is a fixed marker that the writer checks, so the root must keep it.
    file.GetRoot()->SetName("x");
    std::string text = "kept";
    EXPECT_FALSE(file.WriteToString(&text));
    EXPECT_EQ(text, "kept");
}

TEST(XXMLFile, TreesThatCannotBeWrittenWellFormedAreRefused)
{
    CXXMLFile nameless;
    // The new element is never given a name, which alone makes the tree unwritable.
    nameless.AddElement(nameless.GetRoot());
    CXXMLFile badAttribute;
    AddNamed(badAttribute, badAttribute.GetRoot(), "E")->SetAttribute("a b", "1");
    CXXMLFile badComment;
    badComment.AddComment(AddNamed(badComment, badComment.GetRoot(), "E"), "x -- y");
    // The other two trees break XML's rules with a blank in an attribute name and a double hyphen
    // inside a comment.
    for (CXXMLFile* file : {&nameless, &badAttribute, &badComment}) {
        std::string text = "kept";
        EXPECT_FALSE(file->WriteToString(&text));
        EXPECT_EQ(text, "kept");
        EXPECT_EQ(file->GetErrors().size(), 1u);
    }
}

TEST(XXMLFile, MissingOutputTextFails)
{
    CXXMLFile file;
    EXPECT_FALSE(file.WriteToString(nullptr));
}

TEST(XXMLFile, ElementsCannotBeAddedBelowTextOrComment)
{
    CXXMLFile file;
    CXXMLFile::CElement* element = AddNamed(file, file.GetRoot(), "E");
    CXXMLFile::CElementPart* text = file.AddText(element, "t");
    // Text cannot hold children, so the result is null. AddNamed uses its result without a check
    // and therefore needs a parent that can hold elements.
    EXPECT_EQ(file.AddElement(text), nullptr);
    EXPECT_EQ(file.AddElement(nullptr), nullptr);
}

TEST(XXMLFile, RemoveChildOnlyRemovesOwnChildren)
{
    CXXMLFile file;
    CXXMLFile::CElement* a = AddNamed(file, file.GetRoot(), "a");
    CXXMLFile::CElement* b = AddNamed(file, file.GetRoot(), "b");
    CXXMLFile::CElement* c = AddNamed(file, a, "c");
    // c belongs to a, so b must refuse it and leave the tree as it was.
    EXPECT_FALSE(file.RemoveChild(b, c));
    EXPECT_FALSE(file.RemoveChild(nullptr, c));
    EXPECT_TRUE(file.RemoveChild(a, c));
    // Having lost its last child, a goes back to the self-closing form.
    EXPECT_EQ(Write(file), "<a/>\n<b/>");
}

TEST(XXMLFile, CommentIsWrittenOnItsOwnLine)
{
    CXXMLFile file;
    CXXMLFile::CElement* e = AddNamed(file, file.GetRoot(), "e");
    file.AddComment(e, " note ");
    AddNamed(file, e, "f");
    // The comment counts as a child, so e has two and gets the layout with its end tag on a
    // separate line.
    EXPECT_EQ(Write(file), "<e>\n <!-- note -->\n <f/>\n</e>");
}

}  // namespace
}  // namespace arvo
