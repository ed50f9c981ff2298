// tests/util/VersionInfoTest.cpp
#include "platform/ProcessInfo.h"
#include "util/VersionInfo.h"

#include "ArvoVersion.h"

#include <gtest/gtest.h>

#include <thread>

using namespace arvo;

namespace {

// Checks how version texts and strings are read from a file's version block. The fixture installs
// a loader that looks file names up in a map, so a test fills the map first and then asks for
// texts by name. A name missing from the map stands for a file without a block. The last two tests
// work without the fixture, on the library's own block and on real paths.
VersionBlock MakeBlock(VersionNumber file, VersionNumber product)
{
    VersionBlock block;
    block.fixedInfo = FixedVersionInfo{file, product};
    // The string table key is this pair written as hex digits, 0409 followed by 04B0. The two
    // lines have to agree or the strings are not found.
    block.translations.emplace_back(0x0409, 0x04B0);
    // The major number goes into the name so that a test can tell whose block was read.
    block.stringTables["040904B0"] = {{"ProductName", "Product of " + std::to_string(file.major)}};
    return block;
}

// Hands out the blocks of a fixed table of files for the test's lifetime.
class VersionInfoWithFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The loader keeps a pointer to this fixture, so it has to be removed before the fixture
        // is destroyed; TearDown does that.
        SetVersionBlockLoaderForTesting([this](const std::string& fileName) -> std::optional<VersionBlock> {
            const auto found = m_files.find(fileName);
            if (found == m_files.end())
                return std::nullopt;
            return found->second;
        });
    }
    void TearDown() override
    {
        SetVersionBlockLoaderForTesting(nullptr);
        // A count above zero would mean that a read left its reader behind.
        EXPECT_EQ(GetVersionInfoReaderCountForTesting(), 0);
    }
    // The loader just searches the map and copies the block out, so several threads may read it at
    // once as long as the map is filled beforehand.
    std::map<std::string, VersionBlock> m_files;
};

}  // namespace

TEST_F(VersionInfoWithFiles, FileWithoutBlockReadsNoDataAndTheNextFileReadsItsOwn)
{
    m_files["with"] = MakeBlock({4, 8, 0, 0}, {4, 8, 0, 0});
    EXPECT_EQ(GetFileVersionText("without"), "No data");
    EXPECT_EQ(GetProductVersionText("without"), "No data");
    // Without a block there is still a default translation, while the strings come back empty.
    EXPECT_EQ(GetFileVersionTranslation("without"), "040904B0");
    EXPECT_EQ(GetProductNameOfFile("without"), "");
    EXPECT_EQ(GetVersionInfoReaderCountForTesting(), 0);
    EXPECT_EQ(GetFileVersionText("with"), "4.8.0.0");
    EXPECT_EQ(GetProductVersionText("with"), "4.8");
    EXPECT_EQ(GetProductNameOfFile("with"), "Product of 4");
}

TEST_F(VersionInfoWithFiles, ProductVersionDropsBuildOnlyWithoutRevision)
{
    m_files["a"] = MakeBlock({6, 6, 2, 0}, {6, 6, 2, 0});
    m_files["b"] = MakeBlock({6, 6, 2, 1}, {6, 6, 2, 1});
    // With revision 0 the build 2 is dropped too, leaving "6.6"; with revision 1 below, all four
    // numbers appear.
    EXPECT_EQ(GetProductVersionText("a"), "6.6");
    EXPECT_EQ(GetFileVersionText("a"), "6.6.2.0");
    EXPECT_EQ(GetProductVersionText("b"), "6.6.2.1");
}

TEST_F(VersionInfoWithFiles, StringsComeFromTheFirstTranslationOnly)
{
    VersionBlock noTranslation = MakeBlock({1, 0, 0, 0}, {1, 0, 0, 0});
    // The string table stays, so the default key 040904B0 still leads to it.
    noTranslation.translations.clear();
    m_files["plain"] = noTranslation;
    EXPECT_EQ(GetFileVersionTranslation("plain"), "040904B0");
    EXPECT_EQ(GetFileVersionInfoString("plain", "productname"), "Product of 1");

    VersionBlock german = MakeBlock({2, 0, 0, 0}, {2, 0, 0, 0});
    // Inserted at the front, this pair becomes the first translation and the original moves to
    // second place.
    german.translations.insert(german.translations.begin(), {0x0407, 0x04E4});
    german.stringTables["040704E4"] = {{"FileVersion", "2.0 de"}};
    m_files["german"] = german;
    // The translation comes back in lower case although the table's key is in upper case, so the
    // lookup below must not depend on case.
    EXPECT_EQ(GetFileVersionTranslation("german"), "040704e4");
    EXPECT_EQ(GetFileVersionInfoString("german", "FileVersion"), "2.0 de");
    // The name exists under the second translation, but there is no fallback to it.
    EXPECT_EQ(GetFileVersionInfoString("german", "ProductName"), "");
}

TEST_F(VersionInfoWithFiles, ReadersOnTwoThreadsEachSeeTheirOwnFile)
{
    m_files["one"] = MakeBlock({1, 1, 1, 1}, {1, 1, 1, 1});
    m_files["two"] = MakeBlock({2, 2, 2, 2}, {2, 2, 2, 2});
    // Each thread counts into its own variable, and the counts are read after the joins, so no
    // lock is needed. The threads copy their arguments, hence std::ref for the counters.
    auto reader = [](const std::string& file, const std::string& expected, int& wrong) {
        for (int i = 0; i < 300; ++i) {
            if (GetFileVersionText(file) != expected || GetFileVersionInfoString(file, "ProductName").empty())
                ++wrong;
        }
    };
    int wrongOne = 0;
    int wrongTwo = 0;
    std::thread first(reader, "one", "1.1.1.1", std::ref(wrongOne));
    std::thread second(reader, "two", "2.2.2.2", std::ref(wrongTwo));
    first.join();
    second.join();
    EXPECT_EQ(wrongOne, 0);
    EXPECT_EQ(wrongTwo, 0);
}

TEST(VersionInfo, LibraryBlockCarriesTheBuildVersionAndName)
{
    const VersionBlock block = GetLibraryVersionBlock();
    // The lines below dereference the optional, so the test has to end here if it is empty.
    ASSERT_TRUE(block.fixedInfo);
    EXPECT_EQ(block.fixedInfo->fileVersion.major, ARVO_VERSION_MAJOR);
    EXPECT_EQ(block.fixedInfo->productVersion.minor, ARVO_VERSION_MINOR);
    EXPECT_EQ(block.stringTables.at("040904B0").at("ProductName"), ARVO_PRODUCT_NAME);
    EXPECT_EQ(block.stringTables.at("040904B0").at("FileVersion"), ARVO_VERSION_TEXT);
    EXPECT_EQ(block.stringTables.at("040904B0").at("ProductVersion"), ARVO_VERSION_TEXT);
}

TEST(VersionInfo, APlainProgramFileHasNoBlock)
{
    EXPECT_EQ(GetFileVersionText(GetHostExecutablePath()), "No data");
    EXPECT_EQ(GetProductVersionText("/no/such/file"), "No data");
    EXPECT_EQ(GetVersionInfoReaderCountForTesting(), 0);
}
