// tests/platform/RegularFileTest.cpp
#include "platform/RegularFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace arvo;
namespace fs = std::filesystem;

namespace {

// A fresh folder for one test, removed afterwards, with makers for what the tests put in it.
class CScratchFolder {
public:
    CScratchFolder()
    {
        // An unset variable and an empty one both fall back to /tmp, so the pattern does not begin
        // at the root by mistake.
        const char* base = std::getenv("ARVO_TEST_TMP");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/regular-file-XXXXXX";
        // mkdtemp overwrites the six X characters in place, which is why the pattern is a writable
        // string and not a literal. On failure m_folder stays empty, and that is the mark the
        // destructor checks.
        if (::mkdtemp(pattern.data()) != nullptr)
            m_folder = pattern;
    }
    // The destructor deletes the folder on disk, so a copy would remove it while the other object
    // was still using it.
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;
    ~CScratchFolder()
    {
        // The overload with an error code reports a failed removal without throwing; an exception
        // leaving a destructor would end the whole test run.
        std::error_code ignored;
        if (!m_folder.empty())
            fs::remove_all(m_folder, ignored);
    }

    const fs::path& Folder() const { return m_folder; }
    // Only joins the names, so the result may name something that does not exist. An empty name
    // gives the folder itself with a trailing slash, which the folder case of the read table uses.
    std::string Path(const char* name) const { return (m_folder / name).string(); }
    std::string MakeFile(const char* name, const std::string& contents) const
    {
        // The stream is a temporary that dies at the end of this statement, so the bytes are
        // flushed and the file is closed before the path is handed out.
        std::ofstream(Path(name), std::ios::binary) << contents;
        return Path(name);
    }
    // The target goes into the link as given and need not exist, which lets a case build a
    // dangling link.
    std::string MakeLink(const char* name, const std::string& target) const
    {
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a string.
        EXPECT_EQ(::symlink(target.c_str(), Path(name).c_str()), 0);
        return Path(name);
    }
    std::string MakeFifo(const char* name) const
    {
        EXPECT_EQ(::mkfifo(Path(name).c_str(), 0600), 0);
        return Path(name);
    }

private:
    fs::path m_folder;
};

// Reads with a plain stream and not with CRegularFile, so a store is checked independently of the
// class under test. A file that cannot be opened reads as an empty string.
std::string ReadBack(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One row of the read table. The contents field is what the output string must hold afterwards,
// and it is empty for each row that expects a failure.
struct ReadCase {
    const char* what;
    std::function<std::string(const CScratchFolder&)> make;  // gives the path to read
    size_t maxBytes;
    FileLinks links;
    FileStatus expected;
    std::string contents;
};

using Fixture = CScratchFolder;

// Each row uses a bound of 3 bytes: "abc" fits exactly, while "abcd" is refused outright and not
// cut down to three bytes. Makers run inside the test and not when the table is built, because the
// paths depend on that test's own folder.
const ReadCase k_ReadCases[] = {
    {"a file up to the bound", [](const Fixture& t) { return t.MakeFile("f", "abc"); }, 3, FileLinks::Follow,
     FileStatus::Ok, "abc"},
    {"an empty file", [](const Fixture& t) { return t.MakeFile("f", ""); }, 3, FileLinks::Follow, FileStatus::Ok, ""},
    {"a file one byte over the bound", [](const Fixture& t) { return t.MakeFile("f", "abcd"); }, 3, FileLinks::Follow,
     FileStatus::TooLarge, ""},
    {"nothing at the path", [](const Fixture& t) { return t.Path("missing"); }, 3, FileLinks::Follow,
     FileStatus::NotFound, ""},
    {"a missing folder on the way", [](const Fixture& t) { return t.Path("missing/f"); }, 3, FileLinks::Follow,
     FileStatus::NotFound, ""},
    {"a folder", [](const Fixture& t) { return t.Path(""); }, 3, FileLinks::Follow, FileStatus::NotRegularFile, ""},
    {"a FIFO nobody writes to", [](const Fixture& t) { return t.MakeFifo("fifo"); }, 3, FileLinks::Follow,
     FileStatus::NotRegularFile, ""},
    {"an endless device", [](const Fixture&) { return std::string("/dev/zero"); }, 3, FileLinks::Follow,
     FileStatus::NotRegularFile, ""},
    {"a link to an endless device", [](const Fixture& t) { return t.MakeLink("zero", "/dev/zero"); }, 3,
     FileLinks::Follow, FileStatus::NotRegularFile, ""},
    {"a link to a FIFO", [](const Fixture& t) { return t.MakeLink("l", t.MakeFifo("fifo")); }, 3, FileLinks::Follow,
     FileStatus::NotRegularFile, ""},
    {"a followed link to a file", [](const Fixture& t) { return t.MakeLink("l", t.MakeFile("f", "xy")); }, 3,
     FileLinks::Follow, FileStatus::Ok, "xy"},
    {"a refused link to a file", [](const Fixture& t) { return t.MakeLink("l", t.MakeFile("f", "xy")); }, 3,
     FileLinks::Refuse, FileStatus::SymbolicLink, ""},
    {"a refused link to nowhere", [](const Fixture& t) { return t.MakeLink("l", t.Path("missing")); }, 3,
     FileLinks::Refuse, FileStatus::SymbolicLink, ""},
};

class RegularFileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RegularFileRead, TakesOnlyARegularFileWithinTheBound)
{
    const ReadCase& c = GetParam();
    CScratchFolder scratch;
    const std::string path = c.make(scratch);
    // Starts with a value no row expects, so a Read that fails without clearing its output, or
    // that appends to it, is noticed.
    std::string contents = "stale";
    // For the FIFO rows, returning at all is part of the check: a plain blocking open for reading
    // would wait for a writer that never comes.
    const FileStatus status = CRegularFile::Read(path, c.maxBytes, contents, c.links);
    EXPECT_EQ(status, c.expected) << GetFileStatusText(status);
    EXPECT_EQ(contents, c.contents);
}

INSTANTIATE_TEST_SUITE_P(Cases, RegularFileRead, ::testing::ValuesIn(k_ReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             // Test names may not hold spaces, so only letters and digits are
                             // kept: "a folder" becomes "afolder". Two rows whose texts differ
                             // only in spaces or punctuation would get the same name, which gtest
                             // rejects.
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             }
                             return name;
                         });

TEST(RegularFileStore, CreatesAPrivateFileAndLeavesNothingElse)
{
    CScratchFolder scratch;
    // The explicit length of 3 keeps the NUL in the middle; built from the literal alone, the
    // string would end after "a". The store must therefore go by length and not by terminator.
    ASSERT_EQ(CRegularFile::Store(scratch.Path("new"), std::string("a\0b", 3)), FileStatus::Ok);
    EXPECT_EQ(ReadBack(scratch.Path("new")), std::string("a\0b", 3));
    struct stat info {};
    ASSERT_EQ(::stat(scratch.Path("new").c_str(), &info), 0);
    // The mask picks the permission bits of group and others: mode 0600 gives 0, while 0644 would
    // give 044 and fail.
    EXPECT_EQ(info.st_mode & 0077, 0u);
    // Counts the folder's entries; a temporary file left beside the new one would make it 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Folder()), {}), 1);
}

TEST(RegularFileStore, ReplacesTheFileWhileAnOpenReaderKeepsTheOldContent)
{
    CScratchFolder scratch;
    // The reader must be opened before the store. Its descriptor stays on the old file when the
    // name is given to a new one, whereas truncating and rewriting in place would change what it
    // reads.
    std::ifstream reader(scratch.MakeFile("f", "old content"), std::ios::binary);
    ASSERT_EQ(CRegularFile::Store(scratch.Path("f"), "new"), FileStatus::Ok);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(reader), {}), "old content");
    EXPECT_EQ(ReadBack(scratch.Path("f")), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Folder()), {}), 1);
}

TEST(RegularFileStore, ReplacesALinkAndNeverWritesThroughIt)
{
    CScratchFolder scratch;
    // Holds known text so that a store that followed the link would show up here, even though
    // reading through "f" would look right in both cases.
    const std::string victim = scratch.MakeFile("victim", "untouched");
    scratch.MakeLink("f", victim);
    ASSERT_EQ(CRegularFile::Store(scratch.Path("f"), "new"), FileStatus::Ok);
    EXPECT_EQ(ReadBack(victim), "untouched");
    EXPECT_FALSE(fs::is_symlink(scratch.Path("f")));
    EXPECT_EQ(ReadBack(scratch.Path("f")), "new");
}

// A streamed store writes the pieces as they come; a writer that fails halfway leaves the old file
// whole and no temporary file behind.
TEST(RegularFileStore, StreamedPiecesMakeTheFileAndAFailedWriterChangesNothing)
{
    CScratchFolder scratch;
    const std::string path = scratch.MakeFile("f", "old content");
    // The && chain stops at the first piece the sink refuses and passes that refusal on as the
    // writer's result. The empty piece in the middle must be accepted and add nothing.
    const auto pieces = [](const FilePieceSink& sink) { return sink("first ") && sink("") && sink("second"); };
    ASSERT_EQ(CRegularFile::StoreStreamed(path, pieces), FileStatus::Ok);
    EXPECT_EQ(ReadBack(path), "first second");

    // The sink takes "half", then the writer itself reports failure. By then some bytes have been
    // handed over, so the checks below show that they did not reach the file at the path.
    const auto failsHalfway = [](const FilePieceSink& sink) { return sink("half") && false; };
    EXPECT_EQ(CRegularFile::StoreStreamed(path, failsHalfway), FileStatus::IoError);
    EXPECT_EQ(ReadBack(path), "first second");
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Folder()), {}), 1);
}

// A store never replaces what is not a regular file: a FIFO, a folder or a socket at the path is
// refused, stays what it was, and no temporary file is left beside it; nor does it replace a file
// the caller may not write, as opening it for writing would refuse.
TEST(RegularFileStore, WhatIsNotARegularFileIsRefusedAndStaysAsItWas)
{
    CScratchFolder scratch;
    const std::string fifo = scratch.MakeFifo("fifo");
    ASSERT_EQ(::mkdir(scratch.Path("folder").c_str(), 0700), 0);
    // Both ways of storing are tried on each path, so neither can skip the check on what is
    // already there.
    for (const std::string& path : {fifo, scratch.Path("folder")}) {
        EXPECT_EQ(CRegularFile::Store(path, "new"), FileStatus::NotRegularFile) << path;
        const auto pieces = [](const FilePieceSink& sink) { return sink("new"); };
        EXPECT_EQ(CRegularFile::StoreStreamed(path, pieces), FileStatus::NotRegularFile) << path;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(scratch.Path("folder")));
    // The two entries are the FIFO and the folder. The count is taken before the read-only file is
    // made, which would raise it to 3.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Folder()), {}), 2);

    const std::string readOnly = scratch.MakeFile("read-only", "old");
    // Takes write permission from the file but not from its folder, where a rename over the file
    // would still succeed. The refusal therefore has to come from looking at the file's own
    // permissions.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    if (::geteuid() != 0) {  // the superuser may write any file
        EXPECT_EQ(CRegularFile::Store(readOnly, "new"), FileStatus::AccessDenied);
        EXPECT_EQ(ReadBack(readOnly), "old");
    }
}

// The causes a user can mend are told apart, each with its own text.
TEST(RegularFileStatus, TheCausesOfAFailureAreToldApart)
{
    const struct {
        int error;
        FileStatus status;
    } cases[] = {
        {ENOENT, FileStatus::NotFound},      {ENOTDIR, FileStatus::NotFound},
        {ENOSPC, FileStatus::NoSpace},       {EDQUOT, FileStatus::NoSpace},
        {EROFS, FileStatus::AccessDenied},   {EACCES, FileStatus::AccessDenied},
        {EPERM, FileStatus::AccessDenied},   {EISDIR, FileStatus::NotRegularFile},
        {EIO, FileStatus::IoError},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileStatusOfError(c.error), c.status) << c.error;
    // Inserting into a set yields false in second when the text is already there, so two statuses
    // sharing a text fail the check at the later one.
    std::set<std::string> texts;
    for (const FileStatus status : {FileStatus::Ok, FileStatus::NotFound, FileStatus::NotRegularFile,
                                    FileStatus::SymbolicLink, FileStatus::TooLarge, FileStatus::NoSpace,
                                    FileStatus::AccessDenied, FileStatus::IoError})
        EXPECT_TRUE(texts.insert(GetFileStatusText(status)).second) << GetFileStatusText(status);
}

TEST(RegularFileStore, IntoAMissingFolderFailsAndCreatesNothing)
{
    CScratchFolder scratch;
    // The store does not make missing parent folders: "missing" must not appear, which the empty
    // scratch folder confirms.
    EXPECT_EQ(CRegularFile::Store(scratch.Path("missing/f"), "x"), FileStatus::NotFound);
    EXPECT_TRUE(fs::is_empty(scratch.Folder()));
}

}  // namespace
