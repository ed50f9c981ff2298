// tests/drivers/FindFilesTest.cpp
#include "drivers/FindFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace arvo {
namespace {

namespace fs = std::filesystem;

// Gives each test its own empty folder tree, which is removed afterwards.
class FindFilesTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* base = std::getenv("ARVO_TEST_TMP");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/arvo-find-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs the string's writable buffer,
        // and the root is taken from the string only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the looping link made
    // below does no harm here.
    void TearDown() override { fs::remove_all(m_root); }

    void Touch(const fs::path& relative)
    {
        fs::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative) << "x";
    }
    std::vector<std::string> Find(bool recursive) const
    {
        std::vector<std::string> paths;
        FindFiles({m_root.string(), "*.sim", recursive}, paths);
        for (std::string& path : paths) {
            // Cuts off the root and the slash after it, so that expectations can be written
            // relative to the random folder name.
            path = path.substr(m_root.string().size() + 1);
        }
        return paths;
    }

    fs::path m_root;
};

TEST_F(FindFilesTree, SubFoldersComeFirstDepthFirstAndInNameOrder)
{
    Touch("top.sim");
    Touch("b/two.sim");
    Touch("a/deeper/one.sim");
    Touch("a/zero.sim");
    Touch("a/notes.txt");
    EXPECT_EQ(Find(true), (std::vector<std::string>{"a/deeper/one.sim", "a/zero.sim", "b/two.sim", "top.sim"}));
    EXPECT_EQ(Find(false), (std::vector<std::string>{"top.sim"}));
}

TEST_F(FindFilesTree, FollowsNoSymbolicLinkAndStopsAtTheDepthBound)
{
    Touch("a/in.sim");
    // If this link were followed, "a/loop/a/in.sim" and ever deeper copies would be found as well.
    fs::create_directory_symlink(m_root, m_root / "a" / "loop");
    fs::create_symlink(m_root / "a" / "in.sim", m_root / "linked.sim");
    fs::path deep;
    // Runs one time more than the bound: with a bound of 2, deep would be "d/d/d" and its parent
    // "d/d". The file in the parent is the deepest one still found.
    for (size_t level = 0; level <= k_FindFilesMaxDepth; ++level) {
        deep /= "d";
    }
    Touch(deep / "too-deep.sim");
    Touch(deep.parent_path() / "just-deep-enough.sim");
    const std::vector<std::string> found = Find(true);
    EXPECT_EQ(found, (std::vector<std::string>{"a/in.sim", (deep.parent_path() / "just-deep-enough.sim").string()}));
}

}  // namespace
}  // namespace arvo
