// tests/gateways/VariableInfoFileTest.cpp
//
// How the ARVO2 P's variable-information file is found below a project directory: the name rule,
// the depth-first search, symbolic links skipped and the depth bound. (Reading the file and the
// variable accesses run end to end in tests/integration/Arvo2PEndToEndTest.cpp.)
#include "gateways/vcs_dcs/brel2/VariableInfoFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace arvo::test {
namespace {

namespace fs = std::filesystem;

TEST(VariableInfoFileName, QualifiesAPathThatEndsInTheFileNameExactly)
{
    EXPECT_EQ(CVariableInfoFile::k_FileName, "VariableInfo.xml");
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
        EXPECT_EQ(CVariableInfoFile::IsFilePath(path), qualifies) << path;
    }
}

class VariableInfoSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* base = std::getenv("ARVO_TEST_TMP");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/arvo-varinfo-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override { fs::remove_all(m_root); }

    void Write(const fs::path& relative)
    {
        fs::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative) << "<VariableInfo/>";
    }
    // The path found, relative to the root; empty when nothing was found.
    std::string Found() const
    {
        std::string path;
        if (!CVariableInfoFile::FindFile(m_root.string(), path)) {
            return {};
        }
        return path.substr(m_root.string().size() + 1);
    }
    // "d/d/.../" with `levels` directories.
    static fs::path Levels(int levels)
    {
        fs::path path;
        for (int i = 0; i < levels; ++i) {
            path /= "d";
        }
        return path;
    }

    fs::path m_root;
};

TEST_F(VariableInfoSearch, FindsTheFileInASubdirectoryAndNotOneOfAnotherCase)
{
    Write("plc/app/variableinfo.xml");
    EXPECT_EQ(Found(), "");
    Write("plc/app/MyVariableInfo.xml");
    EXPECT_EQ(Found(), "plc/app/MyVariableInfo.xml");
}

TEST_F(VariableInfoSearch, SkipsSymbolicLinksToFilesAndToDirectories)
{
    Write("elsewhere/VariableInfo.xml");
    fs::create_directories(m_root / "project");
    fs::create_directory_symlink(m_root / "elsewhere", m_root / "project" / "outside");
    fs::create_symlink(m_root / "elsewhere" / "VariableInfo.xml", m_root / "project" / "VariableInfo.xml");
    fs::create_directory_symlink(m_root / "project", m_root / "project" / "loop");
    std::string path;
    EXPECT_FALSE(CVariableInfoFile::FindFile((m_root / "project").string(), path)) << path;
}

TEST_F(VariableInfoSearch, LooksThirtyTwoLevelsDownAndNoDeeper)
{
    Write(Levels(33) / "VariableInfo.xml");
    EXPECT_EQ(Found(), "");
    Write(Levels(32) / "VariableInfo.xml");
    EXPECT_EQ(Found(), (Levels(32) / "VariableInfo.xml").string());
}

}  // namespace
}  // namespace arvo::test
