// tests/firmware/LinkerFileHandlerTest.cpp
#include "firmware/flash/FlashFile.h"
#include "firmware/flash/LinkerFileHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

struct Element {
    std::string name;
    uint32_t address;
    uint32_t length;
    bool operator==(const Element&) const = default;
};

// An erased image of the words, with the programmed ones set.
Bytes ImageOf(size_t words, std::vector<size_t> programmed)
{
    Bytes image(words * 2, 0xFF);
    for (size_t word : programmed)
        image[word * 2] = 0x12;
    return image;
}

TEST(AutoLinkerMemoryParser, CutsRunsOfProgrammedWords)
{
    struct Case {
        const char* what;
        Bytes image;
        uint32_t base;
        std::vector<Element> elements;
    };
    const Case cases[] = {
        {"erased", Bytes(64, 0xFF), 0, {}},
        {"empty", {}, 0, {}},
        {"one word", ImageOf(32, {8}), 0x1000, {{"F_Data0", 0x1010, 2}}},
        {"gap of 512", ImageOf(600, {1, 514}), 0, {{"F_Data0", 2, 1028 - 2 + 2}}},
        {"gap of 513", ImageOf(600, {1, 515}), 0, {{"F_Data0", 2, 2}, {"F_Data1", 1030, 2}}},
        {"trailing erased", ImageOf(16, {0, 1, 3}), 0x20, {{"F_Data0", 0x20, 8}}},
        {"odd length", {0xFF, 0xFF, 0x34}, 0x10, {{"F_Data0", 0x12, 1}}},
        {"odd erased", {0xFF, 0xFF, 0xFF}, 0x10, {}},
        {"top of memory", {0x01, 0x02}, 0xFFFFFFFE, {{"F_Data0", 0xFFFFFFFE, 2}}},
    };
    for (const Case& c : cases) {
        CAutoLinkerMemoryParser parser;
        parser.SetImage(c.image.data(), c.base, static_cast<uint32_t>(c.image.size()));
        EXPECT_TRUE(parser.Parse()) << c.what;
        std::vector<Element> elements;
        for (const auto& element : parser.GetSections()) {
            elements.push_back({element->GetName(), element->GetAddress(), element->GetLength()});
            EXPECT_TRUE(element->GetText().empty());
        }
        EXPECT_EQ(elements, c.elements) << c.what;
    }
    CAutoLinkerMemoryParser missing;
    missing.SetImage(nullptr, 0, 10);
    EXPECT_FALSE(missing.Parse());
}

TEST(AutoLinkerFileHandler, GapsEndAtTheImageEnd)
{
    const Bytes image = ImageOf(8, {0});
    CAutoLinkerFileHandler handler;
    handler.SetImage(image.data(), 0x100, 16);
    ASSERT_TRUE(handler.Parse());
    EXPECT_EQ(handler.GetSectionCount(), 1u);
    LinkedBlock gap;
    ASSERT_TRUE(handler.GetGap(-1, 0x104, gap));
    EXPECT_EQ(gap.name, "GapSection");
    EXPECT_EQ(gap.address, 0x104u);
    EXPECT_EQ(gap.size, 12u);
    EXPECT_EQ(gap.data, image.data() + 4);
    EXPECT_FALSE(handler.GetGap(-1, 0x110, gap));
    EXPECT_FALSE(handler.GetGap(-1, 0xFF, gap));  // before the image: nothing to point at
    CLinkerFileHandler base;
    EXPECT_FALSE(base.Parse());
    EXPECT_EQ(base.GetSectionCount(), 0u);
}

TEST(FlashFile, BuildSectionsFromMemoryGivesOneGapSection)
{
    Bytes image(300);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i);
    for (uint32_t start : {0u, 0x1000u}) {
        CFlashFile file;
        ASSERT_TRUE(file.BuildSectionsFromMemory(image.data(), start, 300));
        ASSERT_EQ(file.GetSectionList().GetCount(), 1u);
        const CFlashSection& gap = *file.GetSectionList().GetAt(0);
        EXPECT_EQ(gap.GetName(), "GapSection");
        EXPECT_EQ(gap.GetAddress(), start);
        EXPECT_EQ(gap.GetSize(), 300u);
        EXPECT_EQ(gap.GetGapFlag(), 1u);
        EXPECT_EQ(Bytes(gap.GetData(), gap.GetData() + gap.GetDataLength()), image);
    }
    CFlashFile erased;
    const Bytes blank(64, 0xFF);
    EXPECT_FALSE(erased.BuildSectionsFromMemory(blank.data(), 0, 64));
    EXPECT_EQ(erased.GetSectionList().GetCount(), 0u);
}

}  // namespace
}  // namespace arvo
