// tests/paramexport/ParameterFileBaseTest.cpp
// The parameter file bases as export and import use them: kind tests, loading and storing
// through the report (missing, malformed, not a regular file, a store that throws), and the
// CANopen base's slot contract and object errors.

#include "dictionary/ObjectDictionary.h"
#include "dictionary/ObjectEntry.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/ParameterProcessBase.h"
#include "paramfiles/CANopenParameterFile.h"
#include "paramfiles/DcfParameterFile.h"
#include "platform/File.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>

namespace arvo::test {
namespace {

// A file format whose Load reads "good" and throws on anything else, and whose Store throws.
class CFixtureFile : public CParameterFile {
public:
    // Adds the fixture's own name to the class chain, without which IsKindOf("CFixtureFile") would
    // be false.
    CFixtureFile() { PutClassName("CFixtureFile"); }
    // Gives LoadFile all three outcomes of a format: false when the bytes cannot be read, an
    // exception for content it does not accept, and true for exactly "good".
    bool Load(IParameterFileProgress*, CFile& file, const RunningFlag*) override
    {
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(file, bytes))
            return false;
        if (std::string(bytes.begin(), bytes.end()) != "good")
            throw std::runtime_error("malformed");
        return true;
    }
    // Throws whatever it is given, so a store through this class can end only in the failure path
    // of StoreFile.
    bool Store(IParameterFileProgress*, CFile&, const RunningFlag*) override { throw std::runtime_error("full"); }
};

class ParameterFileBase : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id separates test programs running side by side, and TearDown clears the
        // folder between the tests of one program.
        m_folder = std::filesystem::temp_directory_path() / ("arvo-pfile-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        // The file keeps using this report for the whole test, so a test that wants a fresh one
        // calls Reset instead of replacing it.
        m_file.SetReportHandling(&m_report);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::string Path(const std::string& name) const { return (m_folder / name).string(); }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path m_folder;
    // Declared before m_file, so the report is destroyed after the file that refers to it.
    CParameterExportImportReportHandling m_report;
    CFixtureFile m_file;
};

// A name counts only as a whole link of the chain. "CParameter" is the beginning of
// "CParameterFile" and still gives false, and so does the empty name, which a plain substring
// search would find anywhere.
TEST_F(ParameterFileBase, KindTestsNeedTheWholeNameBetweenDashes)
{
    CDcfParameterFile dcf;
    const struct {
        const char* name;
        bool kind;
    } cases[] = {{"CDcfParameterFile", true},  {"CCANopenParameterFile", true}, {"CParameterFile", true},
                 {"CXdcParameterFile", false}, {"CParameter", false},           {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(dcf.IsKindOf(c.name), c.kind) << c.name;
    EXPECT_TRUE(m_file.IsKindOf("CFixtureFile"));
    EXPECT_FALSE(m_file.IsKindOf("CCANopenParameterFile"));
}

// Failures before the format sees any bytes are reported as opening, an exception from Load as
// parsing. Either way LoadFile returns false and the record has kind 1; no exception reaches the
// caller.
TEST_F(ParameterFileBase, LoadingReportsTheFirstFailureOfTheRun)
{
    Write("good.dat", "good");
    Write("bad.dat", "<unclosed");
    std::filesystem::create_directories(m_folder / "folder.dat");
    // Opening a pipe for reading normally waits for a writer, and none comes here, so a load that
    // did not check the file type first would hang the test.
    ASSERT_EQ(::mkfifo(Path("fifo.dat").c_str(), 0600), 0);
    const struct {
        const char* name;
        bool loads;
        const char* error;
    } cases[] = {{"good.dat", true, nullptr},
                 {"missing.dat", false, "Failed Opening File"},
                 {"bad.dat", false, "Failed Parsing File"},
                 {"folder.dat", false, "Failed Opening File"},
                 {"fifo.dat", false, "Failed Opening File"}};  // refused, never opened for a blocking read
    for (const auto& c : cases) {
        // The report keeps its first file error, so without this each case would see the error of
        // the one before it.
        m_report.Reset();
        EXPECT_EQ(m_file.LoadFile(nullptr, Path(c.name), nullptr), c.loads) << c.name;
        if (c.error == nullptr) {
            EXPECT_FALSE(m_report.HasFileError());
            continue;
        }
        // Fatal, because the next lines read through the pointer to the error.
        ASSERT_TRUE(m_report.HasFileError()) << c.name;
        EXPECT_EQ(m_report.GetFileError()->m_kind, 1);
        EXPECT_EQ(m_report.GetFileError()->m_description, c.error) << c.name;
    }
    // Now two loads fail in a row without a Reset between them. The missing file comes first, so
    // its text stays and the parsing failure is not recorded.
    m_report.Reset();
    EXPECT_FALSE(m_file.LoadFile(nullptr, Path("missing.dat"), nullptr));
    EXPECT_FALSE(m_file.LoadFile(nullptr, Path("bad.dat"), nullptr));
    EXPECT_EQ(m_report.GetFileError()->m_description, "Failed Opening File");
}

// The file opens, and the base's Load answers false without throwing. LoadFile adds no record for
// that, so a format that returns false has to report the reason itself if the user is to see one.
TEST_F(ParameterFileBase, AFormatWithoutLoadOpensAndFailsWithoutAReport)
{
    Write("good.dat", "good");
    CCANopenParameterFile base;
    base.SetReportHandling(&m_report);
    EXPECT_FALSE(base.LoadFile(nullptr, Path("good.dat"), nullptr));
    EXPECT_FALSE(m_report.HoldsRecords());
}

// Runs a store on a process's worker as an export does.
class CStoringProcess : public CParameterProcessBase {
public:
    // Only a reference to the file is kept, so the file must outlive the process.
    CStoringProcess(CParameterFile& file, std::string path) : m_file(file), m_path(std::move(path)) {}
    // The worker runs RunSteps of this class and uses its members, so it has to be stopped here,
    // before they are destroyed; in the base's destructor it would be too late.
    ~CStoringProcess() override { Stop(); }

protected:
    // The process passes itself as the progress receiver and hands over its running flag, so the
    // store reports to this run and can see when it is stopped.
    bool RunSteps() override { return m_file.StoreFile(this, m_path, GetRunningFlag()); }

private:
    CParameterFile& m_file;
    std::string m_path;
};

// The exception from Store is turned into a file error of kind 2, and the process reads its error
// code from that record. The target must still hold its old bytes afterwards, so a failed export
// does not cost the user the previous file.
TEST_F(ParameterFileBase, AStoreThatThrowsFailsTheRunAndKeepsTheOldTarget)
{
    Write("target.dcf", "old content");
    CStoringProcess process(m_file, Path("target.dcf"));
    // File and process share one report: the file writes the error there and GetResult finds it
    // there.
    process.SetReportHandling(&m_report);
    ASSERT_TRUE(process.Start());
    ASSERT_TRUE(process.WaitForRunEnd(std::chrono::seconds(5)));
    process.Stop();  // joins the worker, whose run has ended
    EXPECT_EQ(process.GetEffectiveState(), kProcessFailed);
    bool result = true;
    uint32_t errorCode = 0;
    ASSERT_TRUE(process.GetResult(result, errorCode));
    EXPECT_EQ(errorCode, 0x1000000Cu);
    ASSERT_TRUE(m_report.HasFileError());
    EXPECT_EQ(m_report.GetFileError()->m_kind, 2);
    EXPECT_EQ(m_report.GetFileError()->m_description, "Failed Storing File");
    EXPECT_EQ(Read("target.dcf"), "old content");
}

// The base answers for what a concrete format may leave out. Null progress and a null running flag
// are accepted in each of these calls.
TEST(CANopenParameterFileBase, OnlyReadingCommentsAndCountingDevicesSucceed)
{
    CCANopenParameterFile file;
    CComments comments;
    CDeviceInfo deviceInfo;
    CFileInfo fileInfo;
    CToolInfos toolInfos;
    CDeviceCommissioning commissioning;
    CObjectDictionary dictionary;
    EXPECT_TRUE(file.ReadComments(nullptr, comments, nullptr));
    EXPECT_FALSE(file.ReadDeviceInfo(nullptr, deviceInfo, nullptr));
    EXPECT_FALSE(file.WriteDeviceInfo(nullptr, deviceInfo, nullptr));
    EXPECT_FALSE(file.ReadFileInfoOfDevice(nullptr, 0, fileInfo, nullptr));
    EXPECT_FALSE(file.ReadFileInfo(nullptr, fileInfo, nullptr));
    EXPECT_FALSE(file.WriteFileInfo(nullptr, fileInfo, nullptr));
    EXPECT_FALSE(file.ReadToolInfos(nullptr, toolInfos, nullptr));
    EXPECT_FALSE(file.WriteToolInfos(nullptr, toolInfos, nullptr));
    EXPECT_FALSE(file.ReadDeviceCommissioning(nullptr, commissioning, nullptr));
    EXPECT_FALSE(file.WriteDeviceCommissioning(nullptr, commissioning, nullptr));
    EXPECT_FALSE(file.ReadObjectDictionaryOfDevice(nullptr, 0, dictionary, nullptr));
    EXPECT_FALSE(file.ReadObjectDictionary(nullptr, dictionary, nullptr));
    EXPECT_FALSE(file.WriteObjectDictionary(nullptr, dictionary, nullptr));
    // Preset to a value other than zero, so that the check proves the count was written.
    uint32_t count = 7;
    EXPECT_TRUE(file.GetNumberOfDevices(&count));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(file.GetClassChain(), "-CCANopenParameterFile-CParameterFile-");
}

// Reporting needs both a report and an entry, and gives false if either is missing. With both, the
// record takes index and sub-index from the entry.
TEST(CANopenParameterFileBase, ObjectErrorsCarryTheValueOnlyForWritingToTheFile)
{
    CObjectEntry entry;
    entry.m_index = 0x6065;
    entry.m_subIndex = 2;
    entry.SetParameterName("Following Error Window");
    entry.SetDataType(kObjUInt32);
    ASSERT_TRUE(entry.SetValueText("0x000007D0"));
    CCANopenParameterFile file;
    // Has to come before SetReportHandling, since it checks the case without a report.
    EXPECT_FALSE(file.ReportObjectError(3, &entry, "no report"));
    CParameterExportImportReportHandling report;
    file.SetReportHandling(&report);
    EXPECT_FALSE(file.ReportObjectError(3, nullptr, "no entry"));
    for (const int kind : {1, 2, 3, 4})
        ASSERT_TRUE(file.ReportObjectError(kind, &entry, "kind " + std::to_string(kind)));
    // A whole-object error ignores the entry's sub-index 2 and is stored with 0xFF, kind 4 and the
    // code 0xFFFFFFFF.
    ASSERT_TRUE(file.ReportWholeObjectError(&entry, "whole"));
    // No network was named, so the errors are found in the first one of the report.
    const auto& errors = report.GetNetworks().front()->GetObjectErrors();
    ASSERT_EQ(errors.size(), 5u);
    // Sorted by sub-index: the whole object (255) comes last.
    for (size_t i = 0; i < 4; ++i) {
        // All four have the same key and differ only in kind. The expected value stays empty
        // except for kind 3, where it is the entry's own text.
        EXPECT_EQ(errors[i]->m_subIndex, 2);
        EXPECT_EQ(errors[i]->m_errorCode, 0u);
        std::string value;
        if (errors[i]->m_kind == 3)
            entry.GetValueText(value);
        EXPECT_EQ(errors[i]->m_value, value) << errors[i]->m_kind;
    }
    EXPECT_EQ(errors[4]->m_subIndex, 0xFF);
    EXPECT_EQ(errors[4]->m_kind, 4u);
    EXPECT_EQ(errors[4]->m_errorCode, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace arvo::test
