// tests/firmware/StructuredFileTest.cpp
#include "support/BuildPaths.h"
#include "firmware/package/StructuredFile.h"
#include "platform/MemFile.h"

#include "support/BoundedCall.h"
#include "support/FirmwarePackage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace arvo {
namespace {

using test::CommandOutput;
using test::CTempPackageFolder;

// Takes the whole byte range whatever the file's position, and keeps zero bytes, so a comparison
// with the result covers length as well as content. The two iterators come from separate GetBytes
// calls and form one range only while both calls refer to the same container.
std::string Text(const CMemFile& file)
{
    return {file.GetBytes().begin(), file.GetBytes().end()};
}

class StructuredFileTest : public ::testing::Test {
protected:
    // Runs before each test on a new fixture object, so a test may close the package without
    // affecting the next one. If the assertion here fails, the test body is skipped but TearDown
    // still runs.
    void SetUp() override
    {
        // The top-level storage names have lengths 1, 2, 4 and 13 and mixed case, so the order the
        // listing test expects (B, a2, Zeta, ArvoFirmware1) differs from an alphabetical one.
        // Renaming or adding an entry can change the lists expected there.
        m_path = m_folder.MakePackage("pkg.bin", {{"ArvoFirmware1/Summary.txt", "[Header]\r\n"},
                                                  {"ArvoFirmware1/Parameter/ObjectDictionary.eds", "eds text"},
                                                  {"ArvoFirmware1/Hundred", std::string(100, 'h')},
                                                  {"ArvoFirmware1/Empty", ""},
                                                  {"B/Summary.txt", "b"},
                                                  {"a2/Deep/Deeper/x", "x"},
                                                  {"Zeta/y", "y"},
                                                  {"TopStream", "t"}});
        ASSERT_TRUE(m_package.Open(m_path));
    }
    // The result is ignored because some tests have already closed the package, and a second Close
    // answers false.
    void TearDown() override { m_package.Close(); }

    // The elements the compound-file tool's own order walk lists, "d" storages or "f" streams.
    std::vector<std::string> ToolOrder(char kind) const
    {
        // The single quotes keep a path with blanks together as one argument of the shell command.
        std::istringstream lines(CommandOutput(std::string(arvo::test::SourceDir()) + "/tests/firmware/fixtures/ole_order.py '" +
                                               m_path + "'"));
        std::vector<std::string> paths;
        for (std::string line; std::getline(lines, line);) {
            // The size check comes first, so line[0] and substr(2) are valid and an empty path is
            // not listed. A line "d B" has three characters and gives "B" for kind 'd'.
            if (line.size() > 2 && line[0] == kind)
                paths.push_back(line.substr(2));
        }
        return paths;
    }

    // Members are destroyed in reverse order, so m_package goes before the folder that holds its
    // file.
    CTempPackageFolder m_folder;
    std::string m_path;
    CStructuredFile m_package;
};

TEST_F(StructuredFileTest, StoragePathsNameTheStorageTheyShouldOrNone)
{
    // One leading or trailing backslash, a leading "Root", letter case and the characters ':' and
    // '!' make no difference: "Arvo:Firm!ware1" still reaches ArvoFirmware1. A doubled backslash
    // between two names does matter, and the name of a stream does not open as a storage.
    struct {
        const char* path;
        const char* summary;  // what the Summary.txt of the opened storage holds; null: nothing opens
    } const cases[] = {
        {"Root\\ArvoFirmware1", "[Header]\r\n"}, {"ArvoFirmware1", "[Header]\r\n"},
        {"\\ArvoFirmware1", "[Header]\r\n"},     {"ArvoFirmware1\\", "[Header]\r\n"},
        {"Arvo:Firm!ware1", "[Header]\r\n"},     {"arvofirmware1", "[Header]\r\n"},
        {"B", "b"},                              {"ArvoFirmware1\\\\Parameter", nullptr},
        {"Missing", nullptr},                    {"ArvoFirmware1\\Summary.txt", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(static_cast<bool>(m_package.OpenStoragePath(c.path)), c.summary != nullptr);
        CMemFile file;
        // ReadStream resolves the storage path itself, so it must accept and refuse the same paths
        // as OpenStoragePath above.
        EXPECT_EQ(m_package.ReadStream(c.path, "Summary.txt", file), c.summary != nullptr);
        if (c.summary != nullptr) {
            EXPECT_EQ(Text(file), c.summary);
        }
    }
    // All three spellings mean the root storage, the only one that holds TopStream.
    for (const char* root : {"", "\\", "Root\\"}) {
        SCOPED_TRACE(root);
        CMemFile file;
        ASSERT_TRUE(m_package.ReadStream(root, "TopStream", file));
        EXPECT_EQ(Text(file), "t");
    }
}

TEST_F(StructuredFileTest, StreamsAreCopiedWholeAndTheFileRewound)
{
    CMemFile hundred;
    ASSERT_TRUE(m_package.ReadStream("ArvoFirmware1", "Hundred", hundred));
    // The copy leaves the position at the start, so a caller can read the file at once without
    // seeking.
    EXPECT_EQ(hundred.GetPosition(), 0u);
    // The expected bytes come from a separate tool, which separates names with '/' instead of a
    // backslash.
    EXPECT_EQ(Text(hundred), CommandOutput("gsf cat '" + m_path + "' ArvoFirmware1/Hundred"));

    CMemFile empty;
    // Two bytes are put in beforehand to show what an empty stream does: the read succeeds, adds
    // nothing, leaves "ab" in place and still moves the position back to 0.
    ASSERT_TRUE(empty.Write("ab", 2));
    ASSERT_TRUE(m_package.ReadStream("ArvoFirmware1", "Empty", empty));
    EXPECT_EQ(Text(empty), "ab");
    EXPECT_EQ(empty.GetPosition(), 0u);

    CMemFile none;
    EXPECT_FALSE(m_package.ReadStream("ArvoFirmware1", "Parameter", none));  // a storage, not a stream
    EXPECT_FALSE(m_package.ReadStream("ArvoFirmware1", "Nothing", none));
}

TEST_F(StructuredFileTest, ListingsFollowTheFilesOwnOrder)
{
    const CStructuredStorage root = m_package.OpenStoragePath("");
    std::list<std::string> streams;
    ASSERT_TRUE(m_package.FindStreams(root, "", "", streams, true));
    std::vector<std::string> withoutLead;
    // The listed paths start with a backslash, as in "\B\Summary.txt", which the tool's stream
    // lines lack, so it is cut off before comparing.
    for (const std::string& path : streams)
        withoutLead.push_back(path.substr(1));
    EXPECT_EQ(withoutLead, ToolOrder('f'));

    std::list<std::string> storages;
    ASSERT_TRUE(m_package.ListStoragesRecursive(root, "", "", storages, true));
    EXPECT_EQ(std::vector<std::string>(storages.begin(), storages.end()), ToolOrder('d'));

    std::list<std::string> summaries;
    // The name filter ignores case, as "summary.txt" finds "Summary.txt", and the hits keep the
    // file's order: B before ArvoFirmware1.
    ASSERT_TRUE(m_package.FindStreams(root, "", "summary.txt", summaries, true));
    EXPECT_EQ(summaries, (std::list<std::string>{"\\B\\Summary.txt", "\\ArvoFirmware1\\Summary.txt"}));

    std::list<std::string> direct;
    // Lists only the storages directly below the root, so Parameter and Deep do not appear.
    // Shorter names come first here.
    ASSERT_TRUE(m_package.ListStorages(root, "", "", direct));
    EXPECT_EQ(direct, (std::list<std::string>{"\\B", "\\a2", "\\Zeta", "\\ArvoFirmware1"}));
    std::list<std::string> prefixed;
    // The filter matches the start of a name without regard to case. The next call shares the list
    // and finds nothing, yet must answer true and leave the earlier hit in place.
    ASSERT_TRUE(m_package.ListStorages(root, "", "arvo", prefixed));
    ASSERT_TRUE(m_package.ListStorages(root, "", "BB", prefixed));  // longer than "B": no match
    EXPECT_EQ(prefixed, (std::list<std::string>{"\\ArvoFirmware1"}));
}

TEST_F(StructuredFileTest, APackageIsHeldExclusively)
{
    CStructuredFile second;
    EXPECT_FALSE(second.Open(m_path));
    EXPECT_FALSE(second.IsOpen());

    // The same file is tried from another process, as the check above covers only a second object
    // in this one.
    const pid_t child = ::fork();
    if (child == 0) {
        // The child leaves through _exit, so it runs no destructors or exit handlers of the test
        // program it was copied from. Exit code 0 means that Open was refused.
        CStructuredFile inChild;
        ::_exit(inChild.Open(m_path) ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the forked child opened a held package";

    // Only the first Close has something to release; after it the other object can open the file.
    EXPECT_TRUE(m_package.Close());
    EXPECT_FALSE(m_package.Close());
    EXPECT_TRUE(second.Open(m_path));
    second.Close();
}

TEST_F(StructuredFileTest, WhatIsNotAWholeCompoundFileIsRefused)
{
    m_package.Close();
    std::ifstream whole(m_path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>()};
    // Nothing at all, foreign text, the first 512 bytes and the first half of a real package.
    const std::string cases[] = {"", "plain text, no compound file", bytes.substr(0, 512),
                                 bytes.substr(0, bytes.size() / 2)};
    for (const std::string& content : cases) {
        SCOPED_TRACE(content.size());
        CStructuredFile file;
        if (!file.Open(m_folder.MakeFile("broken.bin", content)))
            continue;  // refused at once
        // Opened on what it could read: whatever lies past the cut must fail, never be invented.
        CMemFile copy;
        // Fails only if all three streams can be read, with Hundred at its full 100 bytes. One
        // refused read is enough to pass: if Hundred is complete but y is refused, the condition
        // is false.
        EXPECT_FALSE(file.ReadStream("ArvoFirmware1", "Hundred", copy) && copy.GetLength() == 100 &&
                     file.ReadStream("Zeta", "y", copy) && file.ReadStream("a2\\Deep\\Deeper", "x", copy));
        // The next round writes broken.bin again, so the file is released first.
        file.Close();
    }
    CStructuredFile folder;
    EXPECT_FALSE(folder.Open(m_folder.Folder()));
}

TEST_F(StructuredFileTest, AFifoIsRefusedWithoutWaitingForAWriter)
{
    const std::string fifo = m_folder.Folder() + "/package.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CStructuredFile file;
    // A blocking open of a FIFO for reading waits until a writer appears, and none ever does here.
    // The time limit turns such a hang into a failure.
    EXPECT_FALSE(testing::CallWithin(std::chrono::seconds(5), "opening a FIFO", [&] { return file.Open(fifo); }));
    EXPECT_FALSE(file.IsOpen());
}

}  // namespace
}  // namespace arvo
