/*
 * Checks CArchive from both sides: the bytes a storing archive produces, and the values or
 * exceptions a loading archive makes of given bytes. An archive built without arguments stores,
 * while one built from a byte vector loads and consumes those bytes from front to back, so reads
 * must follow the order of the records. Small helpers turn strings into comparable bytes and run
 * reads over records that end too early. The file tests work in a temporary folder of their own,
 * which is removed after each test.
 */
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace arvo {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Stored(const std::string& text)
{
    CArchive archive;
    archive << text;
    return archive.GetBytes();
}

// The count is clamped to the size, so output shorter than the expected prefix fails the
// comparison instead of forming an iterator past the end.
Bytes Prefix(const Bytes& bytes, size_t count)
{
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(count, bytes.size())));
}

TEST(Archive, StoresNumbersLittleEndianInTheirOwnWidth)
{
    CArchive archive;
    // The operand type alone picks the width, hence the braced types. The sum is 1 + 2 + 4 + 4 + 8
    // + 4 + 8 = 31 bytes with no padding; int16_t -2, for instance, becomes FE FF.
    archive << uint8_t{0x12} << int16_t{-2} << uint32_t{0x01020304} << int32_t{-1} << 1.0 << 0.5f
            << uint64_t{0x1122334455667788};
    const Bytes expected = {
        0x12, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0xF0, 0x3F, 0x00, 0x00, 0x00, 0x3F, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,
    };
    EXPECT_EQ(archive.GetBytes(), expected);
}

TEST(Archive, LoadsTheFixtureBytesBack)
{
    // A record as the class library writes it: int 7, "abc", uint16 0xBEEF, double -2.5, "".
    CArchive archive(Bytes{0x07, 0x00, 0x00, 0x00, 0x03, 'a', 'b', 'c', 0xEF, 0xBE, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0x04, 0xC0, 0x00});
    int32_t number = 0;
    std::string text;
    uint16_t word = 0;
    double real = 0;
    // Starts non-empty so that the check below proves that a zero length overwrites the target.
    std::string empty = "not empty";
    archive >> number >> text >> word >> real >> empty;
    EXPECT_EQ(number, 7);
    EXPECT_EQ(text, "abc");
    EXPECT_EQ(word, 0xBEEF);
    EXPECT_EQ(real, -2.5);
    EXPECT_EQ(empty, "");
    // The reads use up 4 + 4 + 2 + 8 + 1 = 19 bytes, which is the whole record; a wrong width in
    // one of them would leave a rest or run out.
    EXPECT_TRUE(archive.IsBufferEmpty());
}

struct StringPrefixCase {
    size_t length;
    Bytes prefix;
};

class ArchiveStringPrefix : public ::testing::TestWithParam<StringPrefixCase> {};

TEST_P(ArchiveStringPrefix, WritesThePrefixOfItsLengthAndReadsTheStringBack)
{
    const StringPrefixCase& c = GetParam();
    std::string text(c.length, 'x');
    // back() needs a non-empty string. The different last character reveals a string that comes
    // back shifted or with its end replaced.
    if (!text.empty())
        text.back() = 'y';
    const Bytes bytes = Stored(text);
    EXPECT_EQ(Prefix(bytes, c.prefix.size()), c.prefix);
    // Nothing follows the characters: a length of 0xFF gives 3 + 255 = 258 bytes, without a
    // terminator.
    EXPECT_EQ(bytes.size(), c.prefix.size() + c.length);

    CArchive loading(bytes);
    EXPECT_EQ(loading.ReadString(), text);
    EXPECT_TRUE(loading.IsBufferEmpty());
}

// The lengths sit on both sides of each change of form: one byte up to 0xFE, the mark FF with 16
// bits up to 0xFFFD, and FF FF FF with 32 bits from 0xFFFE on.
INSTANTIATE_TEST_SUITE_P(Boundaries, ArchiveStringPrefix,
                         ::testing::Values(StringPrefixCase{0, {0x00}}, StringPrefixCase{1, {0x01}},
                                         StringPrefixCase{0xFE, {0xFE}}, StringPrefixCase{0xFF, {0xFF, 0xFF, 0x00}},
                                         StringPrefixCase{0x100, {0xFF, 0x00, 0x01}},
                                         StringPrefixCase{0xFFFD, {0xFF, 0xFD, 0xFF}},
                                         // A 16-bit length of 0xFFFE would read as the mark of a wide string.
                                         StringPrefixCase{0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                                         StringPrefixCase{0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
                                         StringPrefixCase{0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}}));

TEST(Archive, ReadsLongerPrefixesThanTheLengthNeeds)
{
    // The lengths are 16, 32 and 64 bits wide, behind one, three and seven FF bytes. A reader must
    // accept them although 2, 2 and 1 would each fit into a single byte.
    CArchive archive(Bytes{0xFF, 0x02, 0x00, 'h',  'i',  0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00, 'y', 'o', 0xFF,
                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0,    0,    0,    0,    0,    0,   0,   '!'});
    EXPECT_EQ(archive.ReadString(), "hi");
    EXPECT_EQ(archive.ReadString(), "yo");
    EXPECT_EQ(archive.ReadString(), "!");
}

TEST(Archive, ReadsAWideStringIntoEightBitCharacters)
{
    // Marker, then a length of 3 characters of 16 bits: 'A', e-acute, a smiley without 8-bit form.
    CArchive archive(Bytes{0xFF, 0xFE, 0xFF, 0x03, 'A', 0x00, 0xE9, 0x00, 0x3A, 0x26});
    // The length counts characters, not bytes, so 3 stands for six bytes here. 0x263A does not fit
    // into 8 bits and becomes a single '?'.
    EXPECT_EQ(archive.ReadString(), "A\xE9?");
    EXPECT_TRUE(archive.IsBufferEmpty());
}

// The failure after the read catches a read that returns normally; an exception of another type is
// not handled here and fails the test as well.
template <typename Read>
void ExpectEndOfFile(const Bytes& bytes, Read read)
{
    CArchive archive(bytes);
    try {
        read(archive);
        ADD_FAILURE() << "no exception for a record of " << bytes.size() << " bytes";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::Cause::EndOfFile);
    }
}

TEST(Archive, ShortReadRaisesEndOfFile)
{
    ExpectEndOfFile({0x01, 0x02, 0x03}, [](CArchive& a) { (void)a.ReadValue<uint32_t>(); });
    // The data runs out at different stages: before the length, inside it, and inside the
    // characters. The 64-bit length is 0x7FFFFFFFFFFFFFFF, which must also end as EndOfFile and
    // not as a failed allocation.
    const std::vector<Bytes> shortStrings = {
        {},
        {0x05, 'a', 'b'},                           // shorter than its length
        {0xFF, 0x01},                               // a cut 16-bit length
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // a 64-bit length far beyond the data
         0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
        {0xFF, 0xFE, 0xFF, 0x02, 'A', 0x00},  // a wide string of half its length
    };
    for (const Bytes& bytes : shortStrings)
        ExpectEndOfFile(bytes, [](CArchive& a) { (void)a.ReadString(); });
}

TEST(Archive, RefusesUseAgainstItsDirection)
{
    CArchive storing;
    storing << int32_t{1};
    try {
        (void)storing.ReadValue<int32_t>();
        ADD_FAILURE() << "a storing archive was read";
    } catch (const CArchiveException& e) {
        // The cause names what the archive does allow, so reading a storing archive reports
        // WriteOnly and writing a loading one reports ReadOnly.
        EXPECT_EQ(e.GetCause(), CArchiveException::Cause::WriteOnly);
    }

    CArchive loading(Bytes{0x00});
    try {
        loading << std::string("x");
        ADD_FAILURE() << "a loading archive was written";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::Cause::ReadOnly);
    }
    // The refused write must not have touched the bytes before it threw.
    EXPECT_EQ(loading.GetBytes(), Bytes{0x00});
}

TEST(Archive, WritesCountsBehindA16BitPrefix)
{
    CArchive archive;
    archive.WriteCount(5);
    // A 16-bit 0xFFFF is the mark of a longer count, so this value needs the long form itself: FF
    // FF, then FF FF 00 00.
    archive.WriteCount(0xFFFF);
    EXPECT_EQ(archive.GetBytes(), (Bytes{0x05, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    CArchive loading(archive.GetBytes());
    EXPECT_EQ(loading.ReadCount(), 5u);
    EXPECT_EQ(loading.ReadCount(), 0xFFFFu);
}

class ArchiveFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* base = std::getenv("ARVO_TEST_TMP");
        std::filesystem::path root = base != nullptr ? base : "/tmp";
        std::filesystem::create_directories(root);
        std::string pattern = (root / "archive-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so the string must be writable and the
        // folder name is only known after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::filesystem::path m_folder;
};

TEST_F(ArchiveFile, SavedBytesLoadBackFromTheFile)
{
    CArchive storing;
    storing << int32_t{42} << std::string("rdaFileVersion_1.00");
    const std::string path = (m_folder / "data.rda").string();
    ASSERT_TRUE(storing.SaveToFile(path));

    std::optional<CArchive> loading = CArchive::LoadFromFile(path);
    ASSERT_TRUE(loading.has_value());
    EXPECT_TRUE(loading->IsLoading());
    EXPECT_EQ(loading->ReadValue<int32_t>(), 42);
    EXPECT_EQ(loading->ReadString(), "rdaFileVersion_1.00");
    // The saved file is the only entry, so saving leaves no helper file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), {}), 1);
}

TEST_F(ArchiveFile, MissingFileOrFolderFails)
{
    EXPECT_FALSE(CArchive::LoadFromFile((m_folder / "missing").string()).has_value());
    CArchive storing;
    EXPECT_FALSE(storing.SaveToFile((m_folder / "no-such-folder" / "file").string()));
}

TEST_F(ArchiveFile, LoadsOnlyRegularFilesAndNeverWaitsOrReadsEndlessly)
{
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero has no end,
    // so a loader that simply opened and read would hang on either.
    const std::string fifo = (m_folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        // Starts as Ok so that the check proves the loader filled in the reason.
        FileStatus failure = FileStatus::Ok;
        EXPECT_FALSE(CArchive::LoadFromFile(path, &failure).has_value()) << path;
        EXPECT_EQ(failure, FileStatus::NotRegularFile) << path;
    }
}

}  // namespace
}  // namespace arvo
