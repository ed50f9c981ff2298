// tests/platform/MemFileTest.cpp
#include "platform/DiskFile.h"
#include "platform/MemFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(MemFile, ReadsAnswerTheCountThatCame)
{
    const Bytes bytes = {1, 2, 3, 4, 5};
    CMemFile file(bytes.data(), bytes.size());
    uint8_t buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    // Five bytes answer the reads with 3, then the 2 that are left, then 0; asking for more than
    // is there is no error.
    EXPECT_EQ(file.Read(buffer, 8), 2u);
    // Each read fills the buffer from its front, so the second one puts 4 and 5 into the first two
    // places.
    EXPECT_EQ(buffer[1], 5);
    EXPECT_EQ(file.Read(buffer, 8), 0u);
    ASSERT_TRUE(file.Seek(10, SeekOrigin::Begin));  // past the end: reads nothing
    EXPECT_EQ(file.Read(buffer, 8), 0u);
    EXPECT_EQ(file.Read(nullptr, 8), 0u);
}

TEST(MemFile, SeeksFromEachOriginAndNeverBeforeTheStart)
{
    struct Case {
        int64_t offset;
        SeekOrigin origin;
        bool ok;
        uint64_t position;
    };
    // Each case starts at position 4 of 10 bytes. From the end, -1 gives 9; from the current
    // position, -5 would give -1 and is refused. INT64_MAX + 4 would overflow and is refused too.
    // A refused seek leaves the position at 4.
    for (const Case& c : {Case{2, SeekOrigin::Begin, true, 2}, Case{-1, SeekOrigin::End, true, 9},
                          Case{1, SeekOrigin::Current, true, 5}, Case{-5, SeekOrigin::Current, false, 4},
                          Case{-11, SeekOrigin::End, false, 4}, Case{-1, SeekOrigin::Begin, false, 4},
                          Case{INT64_MAX, SeekOrigin::Current, false, 4}}) {
        CMemFile file;
        ASSERT_TRUE(file.SetLength(10));
        ASSERT_TRUE(file.Seek(4, SeekOrigin::Begin));
        EXPECT_EQ(file.Seek(c.offset, c.origin), c.ok) << c.offset;
        EXPECT_EQ(file.GetPosition(), c.position) << c.offset;
    }
}

TEST(MemFile, WritesPastTheEndFillTheGapWithZeros)
{
    CMemFile file(16);
    EXPECT_EQ(file.GetGrowthStep(), 16u);
    const uint8_t bytes[] = {7, 8};
    // Seeking past the end does not lengthen the file; the write at 3 does, and fills bytes 0 to 2
    // with zeros.
    ASSERT_TRUE(file.Seek(3, SeekOrigin::Begin));
    ASSERT_TRUE(file.Write(bytes, 2));
    EXPECT_EQ(file.GetBytes(), (Bytes{0, 0, 0, 7, 8}));
    // Five bytes already reserve a whole growth step of 16.
    EXPECT_GE(file.GetBytes().capacity(), 16u);
    ASSERT_TRUE(file.SetLength(2));
    // The position was 5 after the write; shortening the file to 2 pulls it back to the new end.
    EXPECT_EQ(file.GetPosition(), 2u);
    // A null source is refused only if there are bytes to take from it.
    EXPECT_FALSE(file.Write(nullptr, 1));
    EXPECT_TRUE(file.Write(nullptr, 0));
    EXPECT_FALSE(file.SetLength(UINT64_MAX));  // refused, not thrown
    EXPECT_EQ(file.GetLength(), 2u);
}

class DiskFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* base = std::getenv("ARVO_TEST_TMP");
        std::filesystem::create_directories(base && *base ? base : "/tmp");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/disk-file-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::string Path(const char* name) const { return m_folder + "/" + name; }
    // Reads through a plain stream, so the result shows what is on the disk and not what a
    // CDiskFile still holds.
    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string m_folder;
};

TEST_F(DiskFileTest, CreatedFileAppearsWholeOnClose)
{
    CDiskFile file;
    ASSERT_EQ(file.Open(Path("out.bin"), DiskFileMode::Create), FileStatus::Ok);
    ASSERT_TRUE(file.Write("abc", 3));
    // Until Close the bytes are not visible under the final name, so nobody finds a half-written
    // file there.
    EXPECT_FALSE(std::filesystem::exists(Path("out.bin")));
    EXPECT_EQ(file.Close(), FileStatus::Ok);
    EXPECT_EQ(Contents(Path("out.bin")), "abc");
}

TEST_F(DiskFileTest, ReadOnlyRefusesChangesAndReadWriteKeepsPermissions)
{
    std::ofstream(Path("in.bin"), std::ios::binary) << "hello";
    ::chmod(Path("in.bin").c_str(), 0600);
    {
        CDiskFile file;
        ASSERT_EQ(file.Open(Path("in.bin"), DiskFileMode::Read), FileStatus::Ok);
        char buffer[8] = {};
        EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
        // A file opened for reading refuses both ways of changing it, and the content check
        // further down would reveal a change that slipped through.
        EXPECT_FALSE(file.Write("x", 1));
        EXPECT_FALSE(file.SetLength(0));
    }
    {
        CDiskFile file;
        ASSERT_EQ(file.Open(Path("in.bin"), DiskFileMode::ReadWrite), FileStatus::Ok);
        // Moves behind the five existing bytes, so that the write appends and does not replace the
        // 'h'.
        ASSERT_TRUE(file.Seek(0, SeekOrigin::End));
        ASSERT_TRUE(file.Write("!", 1));
    }  // stored by the destructor
    EXPECT_EQ(Contents(Path("in.bin")), "hello!");
    struct stat info {};
    ASSERT_EQ(::stat(Path("in.bin").c_str(), &info), 0);
    // Storing the changed content must carry over the mode 0600 of the existing file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(DiskFileTest, OpenRefusesWhatIsNoRegularFileOrTooLarge)
{
    std::ofstream(Path("big.bin"), std::ios::binary) << "0123456789";
    CDiskFile file;
    EXPECT_EQ(file.Open(Path("missing"), DiskFileMode::Read), FileStatus::NotFound);
    EXPECT_EQ(file.Open(m_folder, DiskFileMode::Read), FileStatus::NotRegularFile);
    // The last argument is the largest accepted size: ten bytes exceed a limit of 9.
    EXPECT_EQ(file.Open(Path("big.bin"), DiskFileMode::Read, 9), FileStatus::TooLarge);
    EXPECT_FALSE(file.IsOpen());
    // Closing a file that is not open counts as success, so callers may close after a failed Open.
    EXPECT_EQ(file.Close(), FileStatus::Ok);
}

}  // namespace
}  // namespace arvo
