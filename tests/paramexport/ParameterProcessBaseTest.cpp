// tests/paramexport/ParameterProcessBaseTest.cpp
// The worker frame of parameter processes: progress keys and texts, the progress value, and how a
// run ends (succeeded, failed, stopped, not begun) with its result read from the report.

#include "paramexport/ParameterExport.h"
#include "paramexport/ParameterExportImportReportHandling.h"
#include "paramexport/ParameterExportImportWndCallback.h"
#include "paramexport/ParameterProcessBase.h"
#include "platform/WorkerThreadHooks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// Records what a process reports and lets the test wait for the end of a run.
class CRecordingCallback : public CParameterExportImportCallback {
public:
    bool OnStarted() override { return Note("started"); }
    // The flag is set under the same lock that the waiting test takes, so an end that comes before
    // the wait begins is not missed.
    bool OnFinished(bool success, bool stopped) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_events.push_back("finished " + std::to_string(success) + " " + std::to_string(stopped));
        m_finished = true;
        m_changed.notify_all();
        return true;
    }
    bool OnProgressText(uint16_t key) override
    {
        // Key and progress value are stored without the lock. The tests that read them post from
        // their own thread; a test with a running worker should use Events instead.
        m_lastKey = key;
        return true;
    }
    bool OnProgress(uint32_t perMille) override
    {
        m_lastPerMille = perMille;
        return true;
    }
    bool OnResultMessage(uint32_t key) override { return Note("result " + std::to_string(key)); }

    // Gives false if the run has not ended after five seconds, so a hanging worker fails the test
    // and does not block it. The flag is not set back, so one callback object serves one run.
    bool WaitForFinished()
    {
        std::unique_lock<std::mutex> guard(m_mutex);
        return m_changed.wait_for(guard, std::chrono::seconds(5), [this] { return m_finished; });
    }
    // Returns a copy made under the lock, which stays valid while a worker adds more events.
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_events;
    }

    uint16_t m_lastKey = 0;
    // A start value that no case expects, so a progress report that never arrives is noticed.
    uint32_t m_lastPerMille = 0xFFFFFFFF;

private:
    bool Note(const std::string& event)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_events.push_back(event);
        return true;
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_events;
    bool m_finished = false;
};

// A process whose work the test gives.
class CTestProcess : public CParameterProcessBase {
public:
    // Succeeds unless a test replaces it. It runs on the worker, so it has to be set before Start.
    std::function<bool(CTestProcess&)> m_work = [](CTestProcess&) { return true; };
    std::string m_prefix;

    // False for an empty prefix tells the base that there is nothing to put in front of the text.
    bool GetProgressPrefix(std::string& prefix) const override
    {
        prefix = m_prefix;
        return !m_prefix.empty();
    }
    // Sleeps on the worker's flag until the test stops the run.
    void WaitForStop()
    {
        // The wait is limited to 100 ms, so the flag is asked again after each one and the loop
        // ends only once the run has been stopped.
        while (IsRunFlagSet())
            WaitWhileRunning(std::chrono::milliseconds(100));
    }

protected:
    bool RunSteps() override { return m_work(*this); }
    std::string GetResultText(bool success) const override { return success ? "done" : "failed"; }
};

// Runs the process to its end and joins its worker.
void RunToEnd(CTestProcess& process, CRecordingCallback& callback)
{
    // A failed assertion leaves only this helper, not the test that called it.
    process.SetProgressCallback(&callback);
    ASSERT_TRUE(process.Start());
    ASSERT_TRUE(callback.WaitForFinished());
    // The finish is reported from within the run, so the worker may still be on its way out. Stop
    // joins it, after which process and callback can be destroyed or used for another run.
    process.Stop();
}

// Keys have 16 bits and 0 is not handed out, so 65535 texts fit. The next one is refused and does
// not wrap round to overwrite an old text. Clearing the texts starts the count at 1 again.
TEST(ParameterProcess, ProgressKeysRunFromOneTo0xFFFFAndTheNextTextIsDropped)
{
    CTestProcess process;
    CRecordingCallback callback;
    // The refused text uses up no key either: the first one accepted below gets key 1.
    EXPECT_FALSE(process.PostProgressText("without window"));  // nothing stored without a callback
    process.SetProgressCallback(&callback);
    ASSERT_TRUE(process.PostProgressText("first"));
    EXPECT_EQ(callback.m_lastKey, 1);
    for (uint32_t i = 2; i <= 0xFFFF; ++i)
        process.PostProgressText("text");
    EXPECT_EQ(callback.m_lastKey, 0xFFFF);
    EXPECT_FALSE(process.PostProgressText("one too many"));
    std::string text;
    EXPECT_TRUE(process.GetProgressText(1, text));
    EXPECT_EQ(text, "first");
    // The key is looked up in its full width. Cut to 16 bits, 0x10000 would become 0.
    EXPECT_FALSE(process.GetProgressText(0x10000, text));
    ASSERT_TRUE(process.ClearProgressTexts());
    ASSERT_TRUE(process.PostProgressText("again"));
    EXPECT_EQ(callback.m_lastKey, 1);
}

// The prefix becomes part of the stored text when it is posted, so a reader of the key gets the
// joined form. With no prefix the colon is left out too.
TEST(ParameterProcess, APrefixIsJoinedWithAColonAndABlank)
{
    const struct {
        const char* prefix;
        const char* stored;
    } cases[] = {{"", "Loading File"}, {"ARVO4 Node 1", "ARVO4 Node 1: Loading File"}};
    for (const auto& c : cases) {
        CTestProcess process;
        CRecordingCallback callback;
        process.m_prefix = c.prefix;
        process.SetProgressCallback(&callback);
        ASSERT_TRUE(process.PostProgressText("Loading File"));
        std::string text;
        ASSERT_TRUE(process.GetProgressText(callback.m_lastKey, text));
        EXPECT_EQ(text, c.stored);
    }
}

// The value is (base + done) * 1000 / total in whole numbers: (100 + 25) * 1000 / 250 = 500, and 1
// of 3 gives 333. A total of 0 gives 0 where a division would fail. The value is not limited to
// 1000: 150 of 100 gives 1500.
TEST(ParameterProcess, ProgressIsPerMilleOfBaseAndStepsOverTheTotal)
{
    const struct {
        uint32_t total, base, done, perMille;
    } cases[] = {{250, 100, 25, 500}, {0, 0, 5, 0}, {3, 0, 1, 333}, {100, 100, 50, 1500}};
    for (const auto& c : cases) {
        CTestProcess process;
        CRecordingCallback callback;
        process.SetProgressCallback(&callback);
        process.SetStepTotal(c.total);
        process.SetStepBase(c.base);
        ASSERT_TRUE(process.ReportProgressSteps(c.done));
        EXPECT_EQ(callback.m_lastPerMille, c.perMille) << c.total << " " << c.base << " " << c.done;
    }
}

// Each case gives the work, the last event expected, the final state and what GetResult must
// answer. The error code is taken from the report in a fixed order of precedence, which the cases
// with several records pin down.
TEST(ParameterProcess, ARunEndsWithItsFinalStateAndTheResultOfItsReport)
{
    // A stopped run has no result: GetResult returns false and must leave the caller's error code
    // alone. This value shows whether it was touched.
    const uint32_t k_NotWritten = 0xABCDABCD;
    const struct {
        const char* name;
        std::function<bool(CTestProcess&)> work;
        bool apartmentFails;
        const char* finished;
        int state;
        bool hasResult;
        uint32_t errorCode;
    } cases[] = {
        {"success", [](CTestProcess&) { return true; }, false, "finished 1 0", kProcessSucceeded, true, 0},
        {"stopped",
         [](CTestProcess& p) {
             // Although the work returns true afterwards, the run counts as stopped and not as a
             // success.
             p.WaitForStop();
             return true;
         },
         false, "finished 0 1", kProcessStopped, false, k_NotWritten},
        {"file and object errors",
         [](CTestProcess& p) {
             // Added before the file error and carrying a code of its own, yet the file error
             // decides and the result is 0x1000000C.
             p.GetReportHandling()->AddObjectError(2, 0x6065, 0, "x", "", 0x06020000, "missing");
             p.GetReportHandling()->AddFileError(1, "a.dcf", "Failed Parsing File");
             return false;
         },
         false, "finished 0 0", kProcessFailed, true, 0x1000000C},
        {"object errors only",
         [](CTestProcess& p) {
             auto* report = p.GetReportHandling();
             report->SetNetworkName("");
             // Arrives first but sorts second. The result is the code of 0x6065, the lowest index
             // in the first network, so it is 0x06010002 and not 0x06090030.
             report->AddObjectError(1, 0x6081, 0, "b", "", 0x06090030, "range");
             report->AddObjectError(1, 0x6065, 0, "a", "", 0x06010002, "read only");
             report->SetNetworkName("Slave Network");
             // Index 0x1000 would sort before the others, but it stands in a later network and
             // does not displace the first one's error.
             report->AddObjectError(1, 0x1000, 0, "c", "", 0x05040000, "other network");
             return false;
         },
         false, "finished 0 0", kProcessFailed, true, 0x06010002},
        // A failed run never reads as "no error": without a record it is a command that failed.
        {"failed without records", [](CTestProcess&) { return false; }, false, "finished 0 0", kProcessFailed, true,
         0x1000000A},
        {"work throws", [](CTestProcess&) -> bool { throw std::runtime_error("store failed"); }, false, "finished 0 0",
         kProcessFailed, true, 0x1000000A},
        {"apartment fails", [](CTestProcess&) { return true; }, true, "finished 0 0", kProcessFailed, true,
         0x1000000A},
        // An object error without a code of the device: a refused file when it is about the file
        // (a reader's refusal, a conversion), else a command that failed.
        {"a reader's object refusal",
         [](CTestProcess& p) {
             p.GetReportHandling()->AddObjectError(4, 0x6081, 0, "a", "", 0, "is no value of UNSIGNED32");
             return false;
         },
         false, "finished 0 0", kProcessFailed, true, 0x1000000C},
        {"a failed conversion",
         [](CTestProcess& p) {
             // 0xFFFFFFFF counts as having no code, just as 0 does in the case above, so it must
             // not come out as the result.
             p.GetReportHandling()->AddObjectError(4, 0xFFFF, 0xFF, "", "", 0xFFFFFFFF, "Failed Converting Parameters!");
             return false;
         },
         false, "finished 0 0", kProcessFailed, true, 0x1000000C},
        {"a device write without a code",
         [](CTestProcess& p) {
             // The same missing code as in the reader's case, but kind 1 concerns the device and
             // not the file, so the result is 0x1000000A.
             p.GetReportHandling()->AddObjectError(1, 0x6081, 0, "a", "", 0, "no answer");
             return false;
         },
         false, "finished 0 0", kProcessFailed, true, 0x1000000A},
        {"a store the device refused",
         [](CTestProcess& p) {
             // The code given with a device error becomes the result unchanged.
             p.GetReportHandling()->AddDeviceError(1, "Timeout", 0x34000007);
             return false;
         },
         false, "finished 0 0", kProcessFailed, true, 0x34000007},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The worker's setup hook fails, so the run has to end as failed although the work would
        // have returned true.
        if (c.apartmentFails)
            SetWorkerApartmentHooks([] { return false; }, [] {});
        CParameterExportImportReportHandling report;
        CTestProcess process;
        process.SetReportHandling(&report);
        process.m_work = c.work;
        CRecordingCallback callback;
        // This work ends only when it is stopped, so RunToEnd would wait in vain for the finish.
        // The name is compared as a string because comparing two char pointers would compare
        // addresses.
        if (c.name == std::string("stopped")) {
            process.SetProgressCallback(&callback);
            ASSERT_TRUE(process.Start());
            // The state is already running when Start returns, so a caller can ask for it without
            // waiting for the worker.
            EXPECT_EQ(process.GetEffectiveState(), kProcessRunning);
            process.Stop();
        } else {
            RunToEnd(process, callback);
        }
        // The hooks are global. They are reset after the worker has been joined and before the
        // next case starts, which would otherwise fail as well.
        SetWorkerApartmentHooks(nullptr, nullptr);
        const auto events = callback.Events();
        ASSERT_FALSE(events.empty());
        // The finish must be the last event. What comes before it depends on the case and is not
        // checked here.
        EXPECT_EQ(events.back(), c.finished);
        EXPECT_EQ(process.GetEffectiveState(), c.state);
        bool result = true;
        uint32_t errorCode = k_NotWritten;
        EXPECT_EQ(process.GetResult(result, errorCode), c.hasResult);
        EXPECT_EQ(errorCode, c.errorCode);
        if (c.hasResult) {
            EXPECT_EQ(result, c.state == kProcessSucceeded);
        }
    }
}

// Result messages share one count over all runs of a process, so the second run gets key 2, and
// its text can still be read after the run. The result message comes before the finish.
TEST(ParameterProcess, AFinishedProcessRunsAgainAndTellsItsResultMessage)
{
    CTestProcess process;
    CRecordingCallback first;
    RunToEnd(process, first);
    EXPECT_EQ(first.Events(), (std::vector<std::string>{"started", "result 1", "finished 1 0"}));
    // A new object is needed because the first one already counts as finished and would end the
    // wait at once.
    CRecordingCallback second;
    RunToEnd(process, second);
    EXPECT_EQ(second.Events(), (std::vector<std::string>{"started", "result 2", "finished 1 0"}));
    std::string text;
    bool success = false;
    ASSERT_TRUE(process.GetResultMessage(2, text, success));
    EXPECT_EQ(text, "done");
    EXPECT_TRUE(success);
}

TEST(ParameterProcess, TheWindowCallbackPostsOneMessagePerReport)
{
    std::mutex mutex;
    std::vector<std::string> posted;
    // Called from the worker during the run, hence the lock around the list.
    CParameterExportImportWndCallback callback([&](uint32_t message, uint64_t first, int64_t second) {
        std::lock_guard<std::mutex> guard(mutex);
        posted.push_back(std::to_string(message) + " " + std::to_string(first) + " " + std::to_string(second));
        return true;
    });
    CTestProcess process;
    process.m_work = [](CTestProcess& p) {
        // One step of four is 1 * 1000 / 4 = 250 per mille, the number expected in the second
        // message.
        p.SetStepTotal(4);
        p.ReportProgressSteps(1);
        return p.PostProgressText("Storing File");
    };
    process.SetProgressCallback(&callback);
    ASSERT_TRUE(process.Start());
    // This callback has no way to wait for the finish, so the test waits on the process itself.
    ASSERT_TRUE(process.WaitForRunEnd(std::chrono::seconds(5)));
    process.Stop();
    std::lock_guard<std::mutex> guard(mutex);
    // The order is part of the check: start, progress, progress text, result message, finish. The
    // texts themselves are not posted, only their keys, and the receiver fetches the text by key.
    EXPECT_EQ(posted, (std::vector<std::string>{"1224 0 0", "1244 250 0", "1245 1 0", "1254 1 0", "1225 1 0"}));
}

// Everything after the last slash or backslash is the name. Doubled separators do no harm, and a
// path that ends in a separator gives an empty name.
TEST(ParameterProcess, FileNameOfAPathSplitsAtEitherSeparator)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"C:\\Data\\\\export.dcf", "export.dcf"},
                 {"/tmp/run/export.dcf", "export.dcf"},
                 {"export.dcf", "export.dcf"},
                 {"/tmp/run/", ""},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CParameterProcessBase::GetFileNameOfPath(c.path), c.name) << c.path;
}

// The least export: the abstract operations answered.
class CTestExport : public CParameterExport {
public:
    bool SetParameterDevice(CParameterDevice*) override { return true; }
    bool GetFileKind(std::string& description, std::string& extension) const override
    {
        description = "Test File";
        extension = "tst";
        return true;
    }
};

TEST(ParameterProcess, KindTestsReadTheClassChain)
{
    CTestExport process;
    // CTestExport does not add its own name, so the chain begins with CParameterExport. The dashes
    // at both ends let the first and the last name be matched whole like any other.
    EXPECT_EQ(process.GetClassNamePath(), "-CParameterExport-CParameterProcessBase-");
    const struct {
        const char* name;
        bool kind;
    } cases[] = {{"CParameterExport", true}, {"CParameterProcessBase", true}, {"CParameter", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(process.IsKindOf(c.name), c.kind) << c.name;
    std::string title;
    ASSERT_TRUE(CParameterExport::GetReportTitle(title));
    EXPECT_EQ(title, "Parameter Export Report");
    // A null file is refused, so the caller learns that none was set.
    EXPECT_FALSE(process.SetParameterFile(nullptr));
    std::string description;
    ASSERT_TRUE(process.GetLibraryDescription(description));
    EXPECT_NE(description.find(' '), std::string::npos);  // description, blank, version or "No data"
}

// A provider that answers with a fixed description.
class CFixtureProvider : public IParameterDescriptionProvider {
public:
    // Notes the version it was asked for and leaves the file untouched; the answer true alone
    // counts as a description provided.
    bool ProvideDeviceDescription(uint16_t softwareVersion, uint16_t, uint16_t, uint16_t, CMemFile&) override
    {
        m_softwareVersion = softwareVersion;
        return true;
    }
    bool GetCreatedByText(std::string& text) const override
    {
        text = "fixture";
        return true;
    }
    bool GetDescriptionText(std::string& text) const override
    {
        text = "fixture description";
        return true;
    }
    uint16_t m_softwareVersion = 0;
};

// Supplies the one thing CTestProcess lacks for loading a description, a device version. The other
// three numbers are 0, which does not keep the description from loading.
class CVersionedProcess : public CTestProcess {
public:
    bool GetDeviceVersion(uint16_t& softwareVersion, uint16_t& hardwareVersion, uint16_t& applicationNumber,
                          uint16_t& applicationVersion) override
    {
        softwareVersion = 0x2110;
        hardwareVersion = applicationNumber = applicationVersion = 0;
        return true;
    }
};

// Loading needs both a provider and a device version. Each process first shows one of them
// missing: the unversioned one has only the provider, the versioned one starts with only the
// version.
TEST(ParameterProcess, TheDescriptionComesFromTheProviderForTheDeviceVersion)
{
    CFixtureProvider provider;
    CTestProcess unversioned;
    unversioned.SetDescriptionProvider(&provider);
    EXPECT_FALSE(unversioned.LoadDeviceDescription());  // the base knows no device version
    CVersionedProcess process;
    EXPECT_FALSE(process.LoadDeviceDescription());  // no provider
    process.SetDescriptionProvider(&provider);
    ASSERT_TRUE(process.LoadDeviceDescription());
    // The version has to reach the provider as the device gave it, since the description is chosen
    // by it.
    EXPECT_EQ(provider.m_softwareVersion, 0x2110);
    EXPECT_NE(process.GetDescriptionFile(), nullptr);
}

}  // namespace
}  // namespace arvo::test
