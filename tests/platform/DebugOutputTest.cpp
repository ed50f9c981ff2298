// tests/platform/DebugOutputTest.cpp
#include "platform/DebugOutput.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace arvo;

namespace {

// A private folder for files the sink writes to.
class DebugOutputFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* base = std::getenv("ARVO_TEST_TMP");
        // An empty variable counts like an unset one and falls back to /tmp.
        std::string parent = base && *base ? base : "/tmp";
        ::mkdir(parent.c_str(), 0700);
        std::string pattern = parent + "/arvo-debug-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        std::string command = "rm -rf '" + m_folder + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // Each test starts with the variable unset, then points it at a path of its own before it
    // creates a sink.
    arvo::test::CScopedEnvironment m_output{"ARVO_DEBUG_OUTPUT", nullptr};
    std::string m_folder;
};

// A file that cannot be opened reads as an empty string, so it shows up as a mismatch in the
// comparison.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(DebugOutput, CapturingSinkReceivesTextsAndPreviousSinkComesBack)
{
    auto outer = std::make_shared<CCapturingDebugOutputSink>();
    // The sink is shared by the whole process, so the previous one is kept here and put back at
    // the end.
    auto before = InstallDebugOutputSink(outer);
    {
        // The capture replaces outer only for this block. Its end brings outer back, which is why
        // "after\n" arrives there and the first two texts do not.
        CScopedDebugOutputCapture capture;
        OutputDebugString("first\n");
        OutputDebugString("second\n");
        EXPECT_EQ(capture.GetTexts(), (std::vector<std::string>{"first\n", "second\n"}));
    }
    OutputDebugString("after\n");
    EXPECT_EQ(outer->GetTexts(), std::vector<std::string>{"after\n"});
    InstallDebugOutputSink(before);
}

// A silent output drops its texts without the lock; a sink installed after it must see every
// text from then on, and none of the texts written while it was silent.
TEST(DebugOutput, SinkInstalledAfterSilenceReceivesTheFollowingTexts)
{
    auto before = InstallDebugOutputSink(nullptr);
    OutputDebugString("dropped\n");
    auto sink = std::make_shared<CCapturingDebugOutputSink>();
    // Installing returns the sink that was replaced; null here confirms that the output was silent
    // until now.
    EXPECT_EQ(InstallDebugOutputSink(sink), nullptr);
    OutputDebugString("kept\n");
    EXPECT_EQ(InstallDebugOutputSink(nullptr), sink);
    OutputDebugString("dropped again\n");
    EXPECT_EQ(sink->GetTexts(), std::vector<std::string>{"kept\n"});
    InstallDebugOutputSink(before);
}

TEST(DebugOutput, SilentWithoutTheVariable)
{
    const arvo::test::CScopedEnvironment output("ARVO_DEBUG_OUTPUT", nullptr);
    EXPECT_EQ(CreateDebugOutputSinkFromEnvironment(), nullptr);
    // A variable that is set but empty must give no sink, just like a missing one.
    output.Set("");
    EXPECT_EQ(CreateDebugOutputSinkFromEnvironment(), nullptr);
    output.Set("stderr");
    EXPECT_NE(CreateDebugOutputSinkFromEnvironment(), nullptr);
}

TEST_F(DebugOutputFile, FileIsCreatedOwnerOnlyAndAppendedTo)
{
    const std::string path = m_folder + "/trace.log";
    {
        // The unnamed stream is destroyed at the end of the statement, so the text is in the file
        // before the sink opens it.
        std::ofstream(path) << "earlier\n";
    }
    ::chmod(path.c_str(), 0600);
    // The mode has to be 0600 by now, since a file with 0644 is refused, as the next test shows.
    m_output.Set(path);
    auto sink = CreateDebugOutputSinkFromEnvironment();
    ASSERT_NE(sink, nullptr);
    sink->Write("line\n");
    // The sink is still alive here, so Write must bring the text to the file without waiting for
    // the sink to be destroyed.
    EXPECT_EQ(ReadFile(path), "earlier\nline\n");

    const std::string fresh = m_folder + "/fresh.log";
    m_output.Set(fresh);
    // The sink is dropped at once: creating it is enough to create the file, even if nothing is
    // written.
    ASSERT_NE(CreateDebugOutputSinkFromEnvironment(), nullptr);
    struct stat info {};
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    // The mask removes the file type bits from st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(DebugOutputFile, WorldReadableFilesAndSymlinksAreRefused)
{
    const std::string open = m_folder + "/open.log";
    {
        std::ofstream(open) << "";
    }
    ::chmod(open.c_str(), 0644);
    m_output.Set(open);
    EXPECT_EQ(CreateDebugOutputSinkFromEnvironment(), nullptr);

    const std::string target = m_folder + "/target.log";
    {
        std::ofstream(target) << "";
    }
    ::chmod(target.c_str(), 0600);
    // The target has mode 0600 and would be accepted under its own name, so the refusal can only
    // come from the link.
    const std::string link = m_folder + "/link.log";
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    m_output.Set(link);
    EXPECT_EQ(CreateDebugOutputSinkFromEnvironment(), nullptr);
}
