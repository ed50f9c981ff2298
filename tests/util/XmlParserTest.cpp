// tests/util/XmlParserTest.cpp
#include "util/XmlParser.h"

#include "support/XmlLint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace arvo {
namespace {

// Checks the parser's whole cycle: reading text or files, moving a cursor through the tree,
// changing nodes and printing the result. The cursor is the shared state that most calls read or
// move, so many tests check where it stands after a call that succeeded and after one that failed.
// Small helpers parse, print and build repeated text for the rest. Further tests cover input to be
// refused, such as deep nesting, zero bytes and files that are not regular.
std::string NameOf(const XmlNode* node)
{
    return node == nullptr ? "<null>" : std::string(node->name(), node->name_size());
}

// Parsing has to succeed here; a failure is recorded together with the text, and the parser is
// returned either way.
std::unique_ptr<XML_PARSER> Parsed(const std::string& text)
{
    auto parser = std::make_unique<XML_PARSER>();
    EXPECT_TRUE(parser->Parse(text)) << text;
    return parser;
}

std::string Printed(const XML_PARSER& parser)
{
    std::string text;
    EXPECT_TRUE(parser.SaveToString(&text));
    return text;
}

std::string Repeat(const std::string& part, int times)
{
    std::string text;
    text.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// Depth 2 gives <a><a></a></a>.
std::string Nested(int depth)
{
    return Repeat("<a>", depth) + Repeat("</a>", depth);
}

TEST(XmlParser, KeepsTheFirstRunOfTextAndStartsOnTheDeclaration)
{
    auto parser = Parsed("<?xml version=\"1.0\"?><a x=\"1\">t<b/>u</a>");
    ASSERT_NE(parser->GetCursor(), nullptr);
    // The cursor starts on the first top-level node, which is the declaration here, so a test that
    // wants the root element has to call GotoRoot first.
    EXPECT_EQ(parser->GetCursor()->type(), rapidxml::node_declaration);
    XmlNode* root = parser->GotoRoot();
    EXPECT_EQ(NameOf(root), "a");
    EXPECT_EQ(parser->GetCurrentText(), "t");
    EXPECT_TRUE(parser->SelectAttribute("x"));
    EXPECT_EQ(parser->GetCurrentAttributeValue(), "1");
    EXPECT_TRUE(parser->GotoChild("b"));
    EXPECT_EQ(parser->GetCurrentText(), "");
    // The text behind <b/> is dropped while parsing and so cannot be printed. No other part of the
    // document contains a u.
    EXPECT_EQ(Printed(*parser).find('u'), std::string::npos);
}

TEST(XmlParser, ValuesKeepTheirBlanksAndDropCdata)
{
    auto parser = Parsed("<r><a>  v  </a><c><![CDATA[x]]></c><w>\n  <d/></w></r>");
    EXPECT_TRUE(parser->SelectNodeByPath("/r/a"));
    EXPECT_EQ(parser->GetCurrentText(), "  v  ");
    EXPECT_TRUE(parser->SelectNodeByPath("/r/c"));
    // CDATA content does not become the element's text.
    EXPECT_EQ(parser->GetCurrentText(), "");
    EXPECT_TRUE(parser->SelectNodeByPath("/r/w"));
    // Blanks in front of a child element do not count as text, unlike the blanks around v above.
    EXPECT_EQ(parser->GetCurrentText(), "");
}

TEST(XmlParser, DecodesReferencesAndSkipsTheByteOrderMark)
{
    auto parser = Parsed("\xEF\xBB\xBF<a v=\"&lt;&#x41;&quot;\">&amp;&#228;&gt;</a>");
    EXPECT_EQ(NameOf(parser->GotoRoot()), "a");
    // The number 228 is U+00E4, which is stored as the two UTF-8 bytes C3 A4.
    EXPECT_EQ(parser->GetCurrentText(), "&\xC3\xA4>");
    EXPECT_TRUE(parser->SelectAttribute("v"));
    EXPECT_EQ(parser->GetCurrentAttributeValue(), "<A\"");
}

TEST(XmlParser, TextThatIsNotWellFormedFailsAndKeepsTheCursor)
{
    for (const char* bad : {"<a></b>", "<a>", "<a><b></a>", "<a x=1/>", "<a/><b>", "<", "<a>&#xFFFFFFFF;</a>"}) {
        auto parser = Parsed("<first/>");
        XmlNode* before = parser->GetCursor();
        EXPECT_FALSE(parser->Parse(bad)) << bad;
        // A failed parse must not move the cursor, so it still points to the node of the earlier
        // document.
        EXPECT_EQ(parser->GetCursor(), before) << bad;
    }
    XML_PARSER parser;
    EXPECT_FALSE(parser.Parse("<a/><b>"));
    EXPECT_EQ(NameOf(parser.GotoRoot()), "a");  // the complete top-level nodes stay
}

TEST(XmlParser, ParseTextRefusesNullAndZeroLengthWithoutTouchingTheDocument)
{
    auto parser = Parsed("<keep/>");
    EXPECT_FALSE(parser->ParseText(nullptr, 5));
    EXPECT_FALSE(parser->ParseText("<x/>", 0));
    EXPECT_EQ(NameOf(parser->GotoRoot()), "keep");
    // The text is read to its terminating zero, not to the given length; one character would not
    // be a document.
    EXPECT_TRUE(parser->ParseText("<x/>", 1));  // the length only has to be nonzero
    EXPECT_EQ(NameOf(parser->GotoRoot()), "x");
}

TEST(XmlParser, EmptyTextGivesAnEmptyDocument)
{
    XML_PARSER parser;
    EXPECT_TRUE(parser.Parse(""));
    EXPECT_EQ(parser.GetCursor(), nullptr);
    // There is no root element to return, but the call still moves the cursor to the document
    // node, as the next line shows.
    EXPECT_EQ(parser.GotoRoot(), nullptr);
    EXPECT_EQ(parser.GetCursor(), &parser.Document());
    // The explicit length 9 (4 + 1 + 4) keeps the zero inside the string. Without it the string
    // would end after <a/> and the test would prove nothing.
    EXPECT_TRUE(parser.Parse(std::string("<a/>\0<b/>", 9)));  // read up to the first zero
    EXPECT_TRUE(parser.GotoRoot());
    EXPECT_FALSE(parser.GotoNextSibling("b"));
}

TEST(XmlParser, ChildrenMatchProcessingInstructionsButNotComments)
{
    auto parser = Parsed("<r><!--c--><?pi data?><e/></r>");
    parser->GotoRoot();
    // An instruction is matched by its target, like an element by its name.
    EXPECT_TRUE(parser->GotoChild("pi"));
    EXPECT_EQ(parser->GetCursor()->type(), rapidxml::node_pi);
    EXPECT_TRUE(parser->GotoNextSibling("e"));
    // A failed move leaves the cursor where it was, here on e.
    EXPECT_FALSE(parser->GotoNextSibling("e"));
    EXPECT_EQ(NameOf(parser->GetCursor()), "e");
    parser->GotoRoot();
    // The comment's content is "c", but that is not a name and does not match.
    EXPECT_FALSE(parser->GotoChild("c"));
    EXPECT_EQ(NameOf(parser->GetCursor()), "r");
}

// XML wants blanks between an instruction's target and its text; without them the parser would
// end the target over the text's first character, and the document would print cut short there.
TEST(XmlParser, RefusesAnInstructionWhoseTargetRunsIntoItsText)
{
    // In these texts a >, a / or a ? follows the target directly, at the top level as well as
    // inside an element.
    for (const char* cut : {"<?p>text?><a/>", "<a><?p/x?></a>", "<a><?p?x ?></a>"}) {
        XML_PARSER parser;
        EXPECT_FALSE(parser.Parse(cut)) << cut;
        // Nothing of the refused text may stay in the document, not even the complete <a/> in the
        // first case.
        EXPECT_EQ(parser.GotoRoot(), nullptr) << cut;
    }
    // Pairs of input and expected instruction. An empty instruction is printed with a blank behind
    // its target, and a tab there becomes a blank; a ? inside the text is allowed.
    const std::pair<const char*, const char*> whole[] = {
        {"<?p text?><a/>", "<?p text?>"}, {"<a><?p?></a>", "<?p ?>"}, {"<a><?p\tx?y?></a>", "<?p x?y?>"}};
    for (const auto& [text, instruction] : whole) {
        const std::string printed = Printed(*Parsed(text));
        EXPECT_NE(printed.find(instruction), std::string::npos) << printed;
        EXPECT_NE(printed.find("<a"), std::string::npos) << printed;
        // Printing may change the spelling once, but the printed text must then come back
        // identical.
        EXPECT_EQ(Printed(*Parsed(printed)), printed) << text;
    }
}

// A reference to character zero becomes a zero byte, which would end the printed text there.
TEST(XmlParser, RefusesToPrintAZeroByte)
{
    auto parser = Parsed("<a v=\"x&#0;y\"><b/></a>");
    std::string printed = "kept";
    // The print is refused as a whole, so the output keeps its old content instead of receiving
    // the part before the zero.
    EXPECT_FALSE(parser->SaveToString(&printed));
    EXPECT_EQ(printed, "kept");
}

TEST(XmlParser, NavigationWithoutCursorStartsAtTheRoot)
{
    XML_PARSER parser;
    // Without a cursor the first call lands on the document node. The second goes to that node's
    // parent, which does not exist, so the cursor is null again while the call still returns true.
    EXPECT_TRUE(parser.GotoParent());
    EXPECT_EQ(parser.GetCursor(), &parser.Document());
    EXPECT_TRUE(parser.GotoParent());
    EXPECT_EQ(parser.GetCursor(), nullptr);
    EXPECT_TRUE(parser.IsCurrentTag(""));
    EXPECT_FALSE(parser.SelectAttribute("x"));
    EXPECT_EQ(parser.GetCurrentText(), "");
    EXPECT_FALSE(parser.GotoNextSibling("x"));  // from the document node, which has no siblings
    EXPECT_EQ(parser.GetCursor(), &parser.Document());
}

TEST(XmlParser, FindsNodesByPath)
{
    auto parser = Parsed("<?xml version=\"1.0\"?><r><m><l/></m><l/></r>");
    // Doubled slashes and a slash at the end are ignored.
    EXPECT_EQ(NameOf(parser->FindNodeByPath("//r//m/l/")), "l");
    EXPECT_EQ(parser->FindNodeByPath("/r/m/l")->parent()->name_size(), 1u);
    EXPECT_EQ(parser->FindNodeByPath("/r/x/l"), nullptr);
    // The first step has to name the top-level element, so a path cannot start at an unknown name
    // and go on from there.
    EXPECT_EQ(parser->FindNodeByPath("/x/r"), nullptr);
    EXPECT_EQ(parser->FindNodeByPath("/"), nullptr);
    EXPECT_EQ(parser->FindNodeByPath(""), nullptr);
    XmlNode* before = parser->GetCursor();
    EXPECT_FALSE(parser->SelectNodeByPath("/r/q"));
    // A failed selection keeps the cursor.
    EXPECT_EQ(parser->GetCursor(), before);
    EXPECT_TRUE(parser->SelectNodeByPath("/r/m"));
    // The tag is compared with its angle brackets, so the bare name does not match.
    EXPECT_TRUE(parser->IsCurrentTag("<m>"));
    EXPECT_FALSE(parser->IsCurrentTag("m"));
}

// Records every node of a parse in the order of the walk.
class RecordingParser : public XML_PARSER {
public:
    std::vector<std::string> visited;

protected:
    // Called during Parse with the cursor on the node being visited.
    void OnNode() override
    {
        visited.push_back(std::to_string(m_cursor->type()) + ":" + NameOf(m_cursor));
        // The walk follows the tree's links, not the cursor.
        GotoRoot();
    }
};

TEST(XmlParser, VisitsEveryNodeDepthFirstAfterItsParent)
{
    RecordingParser parser;
    ASSERT_TRUE(parser.Parse("<?xml version=\"1.0\"?><!--c--><r a=\"1\"><x><y/></x><z/></r>"));
    // The numbers are rapidxml's node types: 5 declaration, 4 comment, 1 element. The first two
    // have no name. The document node itself is not reported.
    const std::vector<std::string> expected = {"5:", "4:", "1:r", "1:x", "1:y", "1:z"};
    EXPECT_EQ(parser.visited, expected);
    // OnNode left the cursor on the root element, so Parse must put it back on the first node when
    // the walk is over.
    EXPECT_EQ(parser.GetCursor()->type(), rapidxml::node_declaration);
}

TEST(XmlParser, AppendsElementsBelowTheCursor)
{
    XML_PARSER empty;
    // With no cursor the element goes directly below the document node.
    EXPECT_TRUE(empty.AppendChildElement("top"));
    EXPECT_EQ(NameOf(empty.GotoRoot()), "top");
    EXPECT_EQ(empty.GetCursor()->parent(), &empty.Document());

    auto declared = Parsed("<?xml version=\"1.0\"?>");
    // Parsing left the cursor on the declaration, and the new element would go below it. Clearing
    // the cursor sends it to the document, behind the declaration.
    declared->SetCursor(nullptr);
    EXPECT_TRUE(declared->AppendChildElement("root"));
    EXPECT_EQ(declared->Document().first_node()->type(), rapidxml::node_declaration);
    EXPECT_EQ(NameOf(declared->Document().first_node()->next_sibling()), "root");
}

TEST(XmlParser, SetAttributeReplacesTheFirstOfItsName)
{
    auto parser = Parsed("<r/>");
    parser->GotoRoot();
    EXPECT_TRUE(parser->SetAttribute("k", "1"));
    EXPECT_TRUE(parser->SetAttribute("j", "2"));
    EXPECT_TRUE(parser->SetAttribute("k", "3"));
    // The new value of k is stored in place, so k still comes before j. One line break ends the
    // element and another ends the document.
    EXPECT_EQ(Printed(*parser), "<r k=\"3\" j=\"2\"/>\n\n");
}

TEST(XmlParser, DeclarationAttributesGoOnTheFirstNode)
{
    XML_PARSER parser;
    // The first call creates the declaration, and the second adds to it instead of creating
    // another. The first argument has no influence on the result.
    EXPECT_TRUE(parser.SetDeclarationAttribute("ignored", "version", "1.0"));
    EXPECT_TRUE(parser.SetDeclarationAttribute("ignored", "standalone", "yes"));
    EXPECT_EQ(parser.GetCursor(), nullptr);
    EXPECT_EQ(Printed(parser), "<?xml version=\"1.0\" standalone=\"yes\"?>\n\n");
}

TEST(XmlParser, AnElementWithChildrenIsPrintedWithoutItsValue)
{
    auto parser = Parsed("<r>text<c>inner</c></r>");
    // Once an element has a child, its own text is left out of the print. Children go on their own
    // lines, indented by one tab.
    EXPECT_EQ(Printed(*parser), "<r>\n\t<c>inner</c>\n</r>\n\n");
}

TEST(XmlParser, RemovesNodes)
{
    auto parser = Parsed("<r><a/><b/><a/><c/></r>");
    parser->GotoRoot();
    EXPECT_FALSE(parser->RemoveChildNamed("x"));
    // Removes the a on both sides of b, and the cursor stays on the parent.
    EXPECT_TRUE(parser->RemoveAllChildrenNamed("a"));
    EXPECT_EQ(NameOf(parser->GetCursor()), "r");
    EXPECT_TRUE(parser->GotoChild("b"));
    EXPECT_TRUE(parser->RemoveCurrentNode());
    // After a removal the cursor moves to the next sibling.
    EXPECT_EQ(NameOf(parser->GetCursor()), "c");
    EXPECT_TRUE(parser->RemoveCurrentNode());
    // c was the last child, so the cursor becomes null and does not go up to the parent. The
    // caller has to set it again before going on.
    EXPECT_EQ(parser->GetCursor(), nullptr);
    EXPECT_EQ(Printed(*parser), "<r/>\n\n");

    parser->GotoRoot();
    parser->GotoParent();
    EXPECT_FALSE(parser->RemoveCurrentNode());  // the document node
    EXPECT_FALSE(parser->RemoveNodeByPath("/q"));
    XmlNode* cursor = parser->GetCursor();
    EXPECT_TRUE(parser->RemoveNodeByPath("/r"));
    // Removing by path does not touch a cursor that stands elsewhere, here on the document node.
    EXPECT_EQ(parser->GetCursor(), cursor);
    // An empty document prints as the single line break that ends the document.
    EXPECT_EQ(Printed(*parser), "\n");
}

TEST(XmlParser, StaleCursorAfterUnlinkingIsSafeToUse)
{
    auto parser = Parsed("<r><a/></r>");
    ASSERT_TRUE(parser->SelectNodeByPath("/r"));
    EXPECT_TRUE(parser->RemoveNodeByPath("/r"));
    // The cursor still points to r, which has no parent any more. rapidxml requires a parent for a
    // sibling lookup, so the parser has to check for one first.
    EXPECT_FALSE(parser->GotoNextSibling("x"));
    EXPECT_FALSE(parser->RemoveCurrentNode());
    EXPECT_TRUE(parser->GotoChild("a"));  // the unlinked subtree is still readable
}

TEST(XmlParser, RefusesDeepNestingBeforeParsing)
{
    XML_PARSER parser;
    // The limit itself is allowed; one level more is refused.
    EXPECT_TRUE(parser.Parse(Nested(kXmlMaxNestingDepth)));
    EXPECT_FALSE(parser.Parse(Nested(kXmlMaxNestingDepth + 1)));
    // rapidxml parses nested elements by recursion, so this depth could exhaust the stack. That is
    // why the depth is checked before the parser sees the text.
    EXPECT_FALSE(parser.Parse(Nested(100000)));
    EXPECT_FALSE(parser.Parse(Repeat("<a>", 100000)));
    // The same number of tags side by side is accepted, because depth is counted and not tags.
    EXPECT_TRUE(parser.Parse(Repeat("<a/>", 100000)));
}

TEST(XmlParser, DepthScanSeesThroughWhatTheParserSkips)
{
    // Each text hides a closing tag or a bracket where the parser sees none.
    const std::string tricks[] = {
        Repeat("<a v=\"</a>\">", 100000),
        Repeat("<a v='/>'>", 100000),
        Repeat("<a\">", 100000),
        "<!X[>" + Repeat("<a>", 100000),
        Repeat("<a><!-- </a> -->", 100000),
        Repeat("<a><![CDATA[</a>]]>", 100000),
        Repeat("<a><?p </a> ?>", 100000),
        "<!DOCTYPE d [<!ENTITY e \"x\">]>" + Repeat("<a>", 100000),
    };
    for (const std::string& text : tricks) {
        XML_PARSER parser;
        // Just the first 40 characters are shown, as the texts run to several hundred thousand.
        EXPECT_FALSE(parser.Parse(text)) << text.substr(0, 40);
    }
    // A self-closing <b/> opens no level, so the depth stays at 1. With <b></b> below it reaches 2
    // and exceeds the limit. Taking the quoted </a> for a closing tag would hide that, as b would
    // then be counted at level 1. The numbers 20 and 23 are the lengths of the texts.
    EXPECT_FALSE(XmlNestsDeeperThan("<a v=\"</a>\"><b/></a>", 20, 1));
    EXPECT_TRUE(XmlNestsDeeperThan("<a v=\"</a>\"><b></b></a>", 23, 1));
}

std::string TemporaryFolder()
{
    const char* base = std::getenv("ARVO_TEST_TMP");
    std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/xmlparser-XXXXXX";
    // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer that
    // ends with a zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* made = ::mkdtemp(buffer.data());
    return made != nullptr ? std::string(made) : std::string("/tmp");
}

TEST(XmlParser, LoadsFilesWithWindowsLineEnds)
{
    const std::string path = TemporaryFolder() + "/doc.xml";
    {
        // Binary mode keeps the \r\n as written. The file has to be closed at the end of this
        // block so that its content is complete before it is loaded.
        std::ofstream file(path, std::ios::binary);
        file << "<?xml version=\"1.0\"?>\r\n<r>\r\n<v>one\r\ntwo</v>\r\n</r>\r\n";
    }
    XML_PARSER parser;
    ASSERT_TRUE(parser.LoadFile(path));
    EXPECT_TRUE(parser.SelectNodeByPath("/r/v"));
    // The \r\n inside the text is read as a single line feed.
    EXPECT_EQ(parser.GetCurrentText(), "one\ntwo");
    EXPECT_FALSE(parser.LoadFile(path + ".missing"));
    // A file that cannot be loaded leaves an empty document, not the one loaded before.
    EXPECT_EQ(parser.Document().first_node(), nullptr);
    std::remove(path.c_str());
}

TEST(XmlParser, LoadsOnlyRegularFilesAndNeverWaitsOrReadsEndlessly)
{
    const std::string folder = TemporaryFolder();
    const std::string fifo = folder + "/doc.xml";
    // Opening a pipe for reading normally waits for a writer, and none comes here. /dev/zero would
    // deliver bytes without end. Both have to be recognised by their file type before any reading.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        XML_PARSER parser;
        // Starts as Ok, so the check below proves that LoadFile wrote the status.
        FileStatus status = FileStatus::Ok;
        EXPECT_FALSE(parser.LoadFile(path, &status)) << path;
        EXPECT_EQ(status, FileStatus::NotRegularFile) << path;
    }
    std::filesystem::remove_all(folder);
}

TEST(XmlParser, PrintedDocumentsAreWellFormed)
{
    if (!testing::IsXmllintAvailable()) {
        GTEST_SKIP() << "xmllint is not installed";
    }
    auto parser = Parsed(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE r>\n<!-- note -->\n<r a=\"&quot;q&quot; &amp; 'p'\" "
        "b='\"'>\n  <v>&lt;tag&gt; &amp; &#228;</v><?pi x?><e/><f k=\"&lt;\">  </f></r>");
    parser->GotoRoot();
    parser->AppendChildElement("added");
    // Holds both kinds of quotes and all markup characters, so the value cannot be printed
    // correctly without escaping, whichever quote encloses it.
    parser->SetAttribute("q", "it's \"both\" <&>");
    const std::string printed = Printed(*parser);
    EXPECT_TRUE(testing::IsWellFormedXml(printed)) << printed;
    // Printing is stable: the printed text reads back into the same document.
    auto again = Parsed(printed);
    EXPECT_EQ(Printed(*again), printed);
    EXPECT_FALSE(testing::IsWellFormedXml("<a><b></a>"));  // the checker itself rejects broken text
}

}  // namespace
}  // namespace arvo
