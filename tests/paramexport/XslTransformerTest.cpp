// tests/paramexport/XslTransformerTest.cpp
// The transformation against xsltproc, its output encodings, and the accesses it refuses.

#include "paramexport/XslTransformer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace arvo::test {
namespace {

// ü and ß take two bytes each in UTF-8 and one in ISO-8859-1, so a result left in the sheet's own
// encoding would not match the expected UTF-8 text.
constexpr const char* k_Xml = "<r><name>Grüße</name><n>1</n></r>";

// The body is pasted in unescaped, so it has to be well-formed XSLT. The single template matches
// the root and replaces the built-in rules, so an empty body gives an empty result. The exsl
// prefix is declared as an extension element prefix for the sheet that tries to write a file
// through exsl:document.
std::string TextSheet(const std::string& encoding, const std::string& body)
{
    return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
           "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
           "<xsl:output method=\"text\" encoding=\"" +
           encoding + "\"/><xsl:template match=\"/\">" + body + "</xsl:template></xsl:stylesheet>";
}

// The blank needs xsl:text, because whitespace-only text between elements is stripped from a
// stylesheet. With k_Xml the result is "Grüße 1".
constexpr const char* k_NameBody = "<xsl:value-of select=\"r/name\"/><xsl:text> </xsl:text><xsl:value-of select=\"r/n\"/>";

class XslTransformer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown deletes with everything in it.
        m_folder = std::filesystem::temp_directory_path() / ("arvo-xsl-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::string Write(const std::string& name, const std::string& text) const
    {
        const std::string path = (m_folder / name).string();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned to a reader.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Runs the installed xsltproc on copies of both texts and returns the raw bytes it wrote. A
    // failed run is recorded by EXPECT_EQ without ending the test, so the caller still gets a
    // string to compare.
    std::string Reference(const std::string& sheet, const std::string& xml) const
    {
        const std::string output = (m_folder / "reference.out").string();
        const std::string command = "xsltproc --nonet -o " + output + " " + Write("ref.xsl", sheet) + " " +
                                    Write("ref.xml", xml) + " 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(output, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path m_folder;
};

// Uses a new transformer per call, so cases cannot influence each other. When Prepare fails,
// Transform is not called and the output keeps what the caller put in it.
bool Transformed(const std::string& sheet, const std::string& xml, std::string& output)
{
    CXslTransformer transformer;
    transformer.SetSourceTexts(sheet, xml);
    return transformer.Prepare() && transformer.Transform(output);
}

TEST_F(XslTransformer, EveryOutputEncodingGivesTheReferenceProcessorsUtf8Text)
{
    const std::string expected = Reference(TextSheet("UTF-8", k_NameBody), k_Xml);
    // Pins the reference to a literal first; if xsltproc gave something else, the loop would
    // compare against a wrong text.
    ASSERT_EQ(expected, "Grüße 1");
    // UTF-16 comes with a byte-order mark, its LE and BE forms without one.
    for (const char* encoding : {"UTF-8", "UTF-16", "UTF-16LE", "UTF-16BE", "ISO-8859-1"}) {
        std::string output;
        EXPECT_TRUE(Transformed(TextSheet(encoding, k_NameBody), k_Xml, output)) << encoding;
        // Compared with the UTF-8 reference for every encoding: the declared encoding must not
        // show in the returned string.
        EXPECT_EQ(output, expected) << encoding;
    }
}

TEST_F(XslTransformer, AnHtmlSheetGivesTheReferenceProcessorsPage)
{
    const std::string sheet =
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:output method=\"html\"/><xsl:template match=\"/\"><html><body><p><xsl:value-of "
        "select=\"r/name\"/></p></body></html></xsl:template></xsl:stylesheet>";
    const std::string xml = "<r><name>a &lt;b&gt; &amp; Grüße</name></r>";
    std::string output;
    ASSERT_TRUE(Transformed(sheet, xml, output));
    EXPECT_EQ(output, Reference(sheet, xml));
    // Checked apart from the reference: the markup characters from the source text must stay
    // escaped and not turn into a real b element.
    EXPECT_NE(output.find("a &lt;b&gt; &amp;"), std::string::npos);
}

TEST_F(XslTransformer, AnEmptyResultLeavesTheTextAndSucceeds)
{
    // The text set beforehand tells "left alone" from "cleared". A caller can therefore recognise
    // an empty result only by the return value together with its own initial text.
    std::string output = "before";
    EXPECT_TRUE(Transformed(TextSheet("UTF-8", ""), k_Xml, output));
    EXPECT_EQ(output, "before");
}

TEST_F(XslTransformer, SourcesNamingAFileAreReadFromItUnlessGivenAsTexts)
{
    const std::string sheetPath = Write("sheet.xsl", TextSheet("UTF-8", k_NameBody));
    const std::string xmlPath = Write("doc.xml", k_Xml);
    CXslTransformer transformer;
    transformer.SetSources(sheetPath, xmlPath);
    std::string output;
    ASSERT_TRUE(transformer.Prepare());
    ASSERT_TRUE(transformer.Transform(output));
    EXPECT_EQ(output, "Grüße 1");
    // The same two paths are now passed as the texts themselves. A path is not XML, so Prepare has
    // to fail instead of opening the files, which do exist.
    transformer.SetSourceTexts(sheetPath, xmlPath);
    EXPECT_FALSE(transformer.Prepare());
    // After the failed Prepare, Transform must not fall back on the sheet and document prepared
    // earlier from the files.
    EXPECT_FALSE(transformer.Transform(output));
}

TEST_F(XslTransformer, SheetsReachingOtherFilesFailWithoutReadingOrWriting)
{
    // The file really exists, so a failing case is not explained by a missing target.
    const std::string secret = Write("secret.xml", "<s>secret</s>");
    const std::string written = (m_folder / "written.txt").string();
    // A valid sheet on its own, which leaves the import as the reason for the failure.
    const std::string importing = Write("other.xsl", TextSheet("UTF-8", "<xsl:value-of select=\"'x'\"/>"));
    struct SCase {
        const char* what;
        std::string sheet;
        std::string xml;
    } cases[] = {
        {"document() of a local file", TextSheet("UTF-8", "<xsl:value-of select=\"document('" + secret + "')\"/>"),
         k_Xml},
        {"exsl:document", TextSheet("UTF-8", "<exsl:document href=\"" + written + "\">x</exsl:document>"), k_Xml},
        {"external entity in the document",
         TextSheet("UTF-8", "<xsl:value-of select=\"r\"/>"),
         "<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secret + "\">]><r>&e;</r>"},
        {"external entity in the sheet",
         "<!DOCTYPE xsl:stylesheet [<!ENTITY e SYSTEM \"file://" + secret + "\">]>" + TextSheet("UTF-8", "&e;"),
         k_Xml},
        {"imported sheet",
         "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:import href=\"" +
             importing + "\"/></xsl:stylesheet>",
         k_Xml},
    };
    for (const SCase& test : cases) {
        std::string output = "unchanged";
        EXPECT_FALSE(Transformed(test.sheet, test.xml, output)) << test.what;
        // A refusal must not leak partial output either: the content of the secret file may not
        // appear in the string, even though the call failed.
        EXPECT_EQ(output.find("secret"), std::string::npos) << test.what;
        EXPECT_FALSE(std::filesystem::exists(written)) << test.what;
    }
}

}  // namespace
}  // namespace arvo::test
