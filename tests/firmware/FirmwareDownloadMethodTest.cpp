// tests/firmware/FirmwareDownloadMethodTest.cpp
// The method base's keys, progress and the factory's rules; the progress-bar thread on a clock
// that runs at once.

#include "DownloadTestFamily.h"

#include "firmware/download/DownloadClock.h"
#include "firmware/download/ProgressBarThread.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

// A clock whose Sleep only moves its own time on.
class CSteppingClock : public CDownloadClock {
public:
    uint32_t GetTickCount() override { return m_now.load(); }
    void Sleep(uint32_t milliseconds) override { m_now += milliseconds; }

private:
    // Atomic because the thread of the progress bar moves it on while the test runs beside it. It
    // starts at 1000 and not at 0, so a bar that took the tick count itself for the elapsed time
    // would fail.
    std::atomic<uint32_t> m_now{1000};
};

class DownloadMethod : public ::testing::Test {
protected:
    DownloadMethod() : m_method(1, "Standard Download", {}) { m_method.SetCallback(&m_callback); }

    CScriptedMethod m_method;
    CRecordingCallback m_callback;
};

using Events = std::vector<std::pair<std::string, uint32_t>>;

TEST_F(DownloadMethod, ProgressIsDoneAndRunningUnitsInPerMilleAndNothingWithoutATotal)
{
    m_method.ResetProgress();
    // The total is still 0 here. Nothing is reported, and no division by zero may happen.
    m_method.ReportProgress(0);
    m_method.AddProgressTotal(200);
    m_method.AddProgressDone(50);
    // (50 done + 25 running) * 1000 / 200 gives 375. The running units are not added to the done
    // ones, so the next report gives (50 + 350) * 1000 / 200 = 2000.
    m_method.ReportProgress(25);
    m_method.ReportProgress(350);  // not clamped here: the dialog clamps what it shows
    EXPECT_EQ(m_callback.Events(), (Events{{"progress", 375}, {"progress", 2000}}));
}

TEST_F(DownloadMethod, StepKeysCountFromOneAndResultsCountOverBothTables)
{
    m_method.AddStepText("Erasing");
    m_method.AddStepResult("Erased", true);
    // With two texts the flag picks one: true takes the first, false the second, so key 2 reads
    // Verify failed.
    m_method.AddStepResult("Verified", "Verify failed", false);
    // Texts and results are numbered apart, each from 1, and the events carry these keys.
    EXPECT_EQ(m_callback.Events(), (Events{{"text", 1}, {"result", 1}, {"result", 2}}));
    std::string text;
    bool success = true;
    ASSERT_TRUE(m_method.GetStepResult(2, text, success));
    EXPECT_EQ(text, "Verify failed");
    EXPECT_FALSE(success);
    // The flag was false after the lookup before, so true here shows that it is written anew.
    ASSERT_TRUE(m_method.GetStepResult(1, text, success));
    EXPECT_TRUE(success);
    EXPECT_FALSE(m_method.GetStepResult(3, text, success));
    EXPECT_FALSE(m_method.GetStepResult(65536, text, success));
    ASSERT_TRUE(m_method.GetStepText(1, text));
    EXPECT_EQ(text, "Erasing");
    EXPECT_FALSE(m_method.GetStepText(65536, text));
}

TEST(DownloadMethodTables, HoldAtMost65535EntriesAndDropFurtherOnesSilently)
{
    CScriptedMethod method(1, "Standard Download", {});
    for (uint32_t i = 0; i < 65535; ++i)
        ASSERT_TRUE(method.AddStepText("step"));
    // Set after the filling, so the event list starts empty and shows that the refused entry sends
    // no notice.
    CRecordingCallback callback;
    method.SetCallback(&callback);
    EXPECT_FALSE(method.AddStepText("one too many"));
    EXPECT_TRUE(callback.Events().empty());
    std::string text;
    EXPECT_TRUE(method.GetStepText(65535, text));
    // Clearing makes room and starts the numbering again, so the next text gets key 1.
    method.ClearStepTexts();
    EXPECT_TRUE(method.AddStepText("again"));
    EXPECT_EQ(callback.Events(), (Events{{"text", 1}}));
}

TEST(DownloadMethodFactory, SelectingAnIdNoMethodHasKeepsTheCurrentMethod)
{
    CTestFamilyManager manager;
    ASSERT_TRUE(manager.SelectMethod(2));
    EXPECT_FALSE(manager.SelectMethod(6));
    uint32_t id = 0;
    EXPECT_TRUE(manager.GetMethodFactory()->GetCurrentMethodId(id));
    EXPECT_EQ(id, 2u);
}

TEST(DownloadMethodFactory, CheckInterfaceAllowsMethodsByInterface)
{
    struct SCase {
        const char* interfaceName;
        uint32_t method;
        bool allowed;
    };
    // clang-format off
    const SCase cases[] = {
        {"RS232", 1, true}, {"RS232", 2, false}, {"RS232", 3, true}, {"RS232", 6, true},
        {"USB", 1, true},   {"USB", 2, true},    {"USB", 3, true},   {"USB", 6, true},
        {"IXXAT", 1, true}, {"IXXAT", 2, false}, {"IXXAT", 3, false}, {"IXXAT", 6, false},
    };
    // clang-format on
    for (const SCase& item : cases) {
        SCOPED_TRACE(std::string(item.interfaceName) + " method " + std::to_string(item.method));
        CFirmwareDownloadMethodFactory factory;
        // All four methods are present, so SelectMethod succeeds in each row and the verdict is
        // left to CheckInterface alone.
        for (uint32_t id : {1u, 2u, 3u, 6u})
            factory.AddMethod(std::make_unique<CScriptedMethod>(id, "Method", SMethodScript{}));
        CNamedCommunication communication(item.interfaceName);
        factory.SetCommunication(&communication);
        ASSERT_TRUE(factory.SelectMethod(item.method));
        CMessageCapture messages;
        EXPECT_EQ(factory.CheckInterface("", true), item.allowed);
        EXPECT_EQ(messages.Texts().size(), item.allowed ? 0u : 1u);
        // The factory holds the communication by address, and the communication is destroyed
        // first. Taking it out also gives the last case: without a communication the check fails.
        factory.SetCommunication(nullptr);
        EXPECT_FALSE(factory.CheckInterface("", false));
    }
}

TEST(ProgressBarThread, ReportsElapsedTimeUpToTheDurationAndAddsItToDone)
{
    struct SCase {
        uint32_t durationMs;
        Events events;
    };
    // With a total of 100, each millisecond counts 10 per mille. For 60 ms the reports at 25, 50
    // and 60 ms give 250, 500 and 600. The second 600 comes after the time has moved to the done
    // units; counted in both places it would give 1200. A duration of 0 still gives both closing
    // reports.
    const SCase cases[] = {
        {0, {{"progress", 0}, {"progress", 0}}},
        {60, {{"progress", 250}, {"progress", 500}, {"progress", 600}, {"progress", 600}}},
    };
    for (const SCase& item : cases) {
        SCOPED_TRACE(item.durationMs);
        CScriptedMethod method(1, "Standard Download", {});
        CRecordingCallback callback;
        method.SetCallback(&callback);
        method.AddProgressTotal(100);
        CProgressBarThread bar;
        bar.SetClock(std::make_shared<CSteppingClock>());
        ASSERT_TRUE(bar.Start(&method, item.durationMs));
        // The bar runs on its own thread. Stopping it before all events are in could cut the run
        // short.
        ASSERT_TRUE(callback.WaitForEvents(item.events.size()));
        bar.Stop();
        EXPECT_EQ(bar.GetElapsed(), item.durationMs);
        EXPECT_EQ(method.GetProgressDone(), item.durationMs);
        EXPECT_EQ(callback.Events(), item.events);
    }
}

}  // namespace
}  // namespace arvo::test
