// tests/util/XmlWriterTest.cpp
#include "util/XmlWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace arvo {
namespace {

std::string XmlWriterPrinted(const CXmlWriter& writer)
{
    std::string text;
    EXPECT_TRUE(writer.GetParser()->SaveToString(&text));
    return text;
}

TEST(XmlWriter, BuildsADocumentWithDeclarationAndIndentation)
{
    CXmlWriter writer;
    EXPECT_TRUE(writer.NewDocument());
    EXPECT_TRUE(writer.AddElement("R"));
    EXPECT_TRUE(writer.AddTextElement("A", "1"));
    EXPECT_TRUE(writer.CloseElement());
    EXPECT_EQ(XmlWriterPrinted(writer), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<R>\n\t<A>1</A>\n</R>\n\n");
}

TEST(XmlWriter, ASurplusCloseStaysOnTheRoot)
{
    CXmlWriter writer;
    writer.NewDocument();
    writer.AddElement("R");
    writer.CloseElement();
    writer.CloseElement();
    writer.AddElement("C");
    EXPECT_EQ(XmlWriterPrinted(writer), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<R>\n\t<C/>\n</R>\n\n");
}

TEST(XmlWriter, WritesTypedAttributes)
{
    CXmlWriter writer;
    writer.NewDocument();
    writer.AddElement("R");
    EXPECT_TRUE(writer.SetAttributeBool("b", true));
    EXPECT_TRUE(writer.SetAttributeBool("f", false));
    EXPECT_TRUE(writer.SetAttributeUInt8("u8", 255));
    EXPECT_TRUE(writer.SetAttributeUInt16("u16", 65535));
    EXPECT_TRUE(writer.SetAttributeUInt32("u32", 4294967295u));
    EXPECT_TRUE(writer.SetAttributeInt32("i32", -5));
    EXPECT_EQ(XmlWriterPrinted(writer),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<R b=\"TRUE\" f=\"FALSE\" u8=\"255\" u16=\"65535\" u32=\"4294967295\" i32=\"-5\"/>\n\n");
}

TEST(XmlWriter, ANewDocumentStartsFromScratch)
{
    CXmlWriter writer;
    writer.NewDocument();
    writer.AddElement("Old");
    writer.AddElement("Deep");
    writer.NewDocument();
    writer.AddElement("New");
    EXPECT_EQ(XmlWriterPrinted(writer), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<New/>\n\n");
    EXPECT_TRUE(writer.RemoveNodeByPath("/New"));
    EXPECT_FALSE(writer.RemoveNodeByPath("/New"));
}

TEST(XmlWriter, SetTextOnlyGivesElementsAValue)
{
    CXmlWriter writer;
    writer.NewDocument();
    writer.GetParser()->SetCursor(writer.GetParser()->Document().first_node());  // the declaration
    EXPECT_TRUE(writer.SetText("ignored"));
    writer.GetParser()->SetCursor(nullptr);
    writer.AddElement("R");
    EXPECT_TRUE(writer.SetText("a < b"));
    EXPECT_EQ(XmlWriterPrinted(writer), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<R>a &lt; b</R>\n\n");
}

TEST(XmlWriter, WithoutAParser)
{
    CXmlWriter writer;
    writer.Release();
    EXPECT_FALSE(writer.NewDocument());
    EXPECT_TRUE(writer.AddElement("R"));
    EXPECT_TRUE(writer.SetText("t"));
    EXPECT_TRUE(writer.CloseElement());
    EXPECT_FALSE(writer.SetAttribute("a", "b"));
    EXPECT_FALSE(writer.SetAttributeBool("a", true));
    EXPECT_FALSE(writer.RemoveNodeByPath("/R"));
}

TEST(XmlWriter, WritesIntoAParserOwnedElsewhere)
{
    XML_PARSER shared;
    {
        CXmlWriter writer;
        writer.UseParser(&shared);
        writer.NewDocument();
        writer.AddTextElement("R", "x");
    }
    std::string text;
    EXPECT_TRUE(shared.SaveToString(&text));
    EXPECT_EQ(text, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<R>x</R>\n\n");
}

}  // namespace
}  // namespace arvo
