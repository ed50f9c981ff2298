// tests/firmware/FirmwareDownloadDlgTest.cpp
// The download dialog's model without a display: whole downloads of the scripted family through
// DoModal, and its message handlers one by one.

#include "DownloadTestFamily.h"

#include "firmware/download/DownloadClock.h"
#include "firmware/ui/FirmwareDownloadDlg.h"
#include "firmware/ui/FirmwareDownloadWndCallback.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

using Wnd = CFirmwareDownloadWndCallback;

// A clock whose Sleep returns at once and keeps what was asked.
class CRecordingClock : public CDownloadClock {
public:
    // The tick count stands still, so the tests read the length of a pause from m_sleeps and not
    // from a difference of ticks.
    uint32_t GetTickCount() override { return 0; }
    void Sleep(uint32_t milliseconds) override { m_sleeps.push_back(milliseconds); }
    std::vector<uint32_t> m_sleeps;
};

class DownloadDialog : public ::testing::Test {
protected:
    // SetView hands back the view that was set before; it is kept so that the destructor can
    // restore it.
    DownloadDialog()
    {
        // No view even where a display is: the model's own loop runs.
        m_previousView = CFirmwareDownloadDlg::SetView([](CFirmwareDownloadDlg&) { return 0; });
    }
    // The view is set on the class, not on one dialog, so without this step the stub would stay in
    // force for tests that run later in the same process.
    ~DownloadDialog() override { CFirmwareDownloadDlg::SetView(m_previousView); }

    // The dialog gets the manager by address. The tests therefore declare the manager before the
    // dialog, or give the dialog an inner block, so that the dialog is destroyed first.
    void Prepare(CFirmwareDownloadDlg& dialog, CFirmwareDownloadManager& manager, bool showMessages = true)
    {
        dialog.SetManager(&manager, showMessages);
        dialog.SetFirmwarePath("C:\\Firmware\\Arvo4\\Package.bin");
        dialog.SetClock(m_clock);
    }

    // Shared with the dialog under test, so the recorded sleeps can still be read after DoModal
    // has returned.
    std::shared_ptr<CRecordingClock> m_clock = std::make_shared<CRecordingClock>();
    CFirmwareDownloadDlg::View m_previousView;
};

using History = std::vector<std::pair<std::string, bool>>;

// Reduces the history to pairs of text and success flag in their order, so that a test can compare
// it with a literal list in one step.
History HistoryOf(const CFirmwareDownloadDlg& dialog)
{
    History lines;
    for (const auto& line : dialog.GetHistory())
        lines.emplace_back(line.text, line.success);
    return lines;
}

TEST_F(DownloadDialog, ASuccessfulDownloadEndsWithOkAfterTwoSeconds)
{
    CTestFamilyManager manager;
    ASSERT_TRUE(manager.SelectMethod(1));
    CFirmwareDownloadDlg dialog;
    Prepare(dialog, manager);
    EXPECT_EQ(dialog.DoModal(), kButtonOk);
    EXPECT_EQ(dialog.GetErrorCode(), 0u);
    // The braces make a vector with the one element 2000, not 2000 elements. The pause has to be a
    // single Sleep call; two of 1000 would fail here.
    EXPECT_EQ(m_clock->m_sleeps, std::vector<uint32_t>{2000});
    EXPECT_EQ(dialog.GetFileText(), "Package.bin");
    EXPECT_EQ(dialog.GetMethodText(), "Standard Download");
    EXPECT_EQ(dialog.GetProcessText(), "Firmware download successful");
    // The bar counts in per mille, so the full position 1000 goes with the text 100%.
    EXPECT_EQ(dialog.GetBarPosition(), 1000);
    EXPECT_EQ(dialog.GetPercentageText(), "100%");
    // The outcome is a history line of its own, added after the lines of the steps.
    EXPECT_EQ(HistoryOf(dialog), (History{{"Erasing done", true},
                                          {"Programming done", true},
                                          {"Firmware download successful", true}}));
}

TEST_F(DownloadDialog, AFailedCheckOrDownloadEndsWithCancelAfterFiveSecondsAndItsCode)
{
    // Each failing check runs twice, with and without message boxes, to show that the switch
    // changes neither the button, the code nor the pause.
    for (const SFailingCheck& check : k_FailingChecks) {
        for (const bool showMessages : {true, false}) {
            SCOPED_TRACE(std::string(check.name) + (showMessages ? " with messages" : " without messages"));
            SMethodScript script;
            check.breakIt(script);
            CTestFamilyManager manager(script, check.interfaceName);
            // Some checks are about a manager with no method selected, so the selection is left
            // out for them.
            if (check.select) {
                ASSERT_TRUE(manager.SelectMethod(2));
            }
            manager.EnableSerialNumberUpdate(check.serialNumberUpdate);
            // The clock belongs to the fixture and lives through all rounds. Without clearing, the
            // second round would find 5000 twice.
            m_clock->m_sleeps.clear();
            CMessageCapture messages;
            CFirmwareDownloadDlg dialog;
            Prepare(dialog, manager, showMessages);
            EXPECT_EQ(dialog.DoModal(), kButtonCancel);
            EXPECT_EQ(dialog.GetErrorCode(), check.code);
            EXPECT_EQ(m_clock->m_sleeps, std::vector<uint32_t>{5000});
            // A message box is expected when messages are on and the check has a text; in the
            // other cases the error code alone tells the reason.
            EXPECT_EQ(messages.Texts().size(), showMessages && check.message != nullptr ? 1u : 0u);
        }
    }
}

TEST_F(DownloadDialog, AFailedRunShowsTheFailureWithTheCrossAndTakesTheStoredResultsCode)
{
    SMethodScript script;
    // Index 1 is the second step, so erasing still succeeds and leaves its line in the history
    // before programming fails.
    script.steps[1].ok = false;
    CTestFamilyManager manager(script);
    ASSERT_TRUE(manager.SelectMethod(1));
    CFirmwareDownloadDlg dialog;
    Prepare(dialog, manager);
    EXPECT_EQ(dialog.DoModal(), kButtonCancel);
    EXPECT_EQ(dialog.GetErrorCode(), 0x1000000Au);  // read while the worker may still be ending
    EXPECT_EQ(HistoryOf(dialog), (History{{"Erasing done", true},
                                          {"Programming failed", false},
                                          {"Firmware download failed", false}}));
}

TEST_F(DownloadDialog, WithoutAFileOrAManagerItSaysSoAndCancels)
{
    CFirmwareDownloadDlg dialog;
    dialog.SetClock(m_clock);
    EXPECT_EQ(dialog.DoModal(), kButtonCancel);
    EXPECT_EQ(dialog.GetFileText(), "No file selected");
    // The starting text is still there, since no outcome text has replaced it. The pause of five
    // seconds is kept all the same.
    EXPECT_EQ(dialog.GetProcessText(), "Starting Firmware Download");
    EXPECT_EQ(dialog.GetWarning().GetText(), "Warning! Do NOT interrupt this download!");
    EXPECT_EQ(m_clock->m_sleeps, std::vector<uint32_t>{5000});
}

TEST_F(DownloadDialog, AWorkerThatEndsWithoutItsFinishedNoticeStillEndsTheDialog)
{
    SMethodScript script;
    // The worker stops without posting its finished message. DoModal has to notice the end by
    // other means, or it would not return, and it gives the same code as a run with a failed step.
    script.silentEnd = true;
    CTestFamilyManager manager(script);
    ASSERT_TRUE(manager.SelectMethod(1));
    CFirmwareDownloadDlg dialog;
    Prepare(dialog, manager);
    EXPECT_EQ(dialog.DoModal(), kButtonCancel);
    EXPECT_EQ(dialog.GetErrorCode(), 0x1000000Au);
}

TEST_F(DownloadDialog, HandlesProgressTextsAndResultsByTheirKeys)
{
    CTestFamilyManager manager;
    ASSERT_TRUE(manager.SelectMethod(1));
    CScriptedMethod& method = manager.Method(1);
    // Fills the tables of the selected method by hand: one text with key 1 and two results with
    // keys 1 and 2. The messages further down carry just a key, and the dialog looks up the text
    // in the method.
    method.AddStepText("Programming");
    method.AddStepResult("Erased", true);
    method.AddStepResult("Verify failed", false);
    CFirmwareDownloadDlg dialog;
    Prepare(dialog, manager);

    struct SCase {
        uint32_t message;
        uint64_t wParam;
        // 0 means the message was handled, -1 that its value or key was refused.
        int64_t answer;
        int bar;
        const char* percentage;
    };
    // clang-format off
    const SCase progress[] = {
        {Wnd::k_MsgProgress, 530,   0,  530,  "53%"},
        {Wnd::k_MsgProgress, 1500,  0,  1500, "100%"},
        {Wnd::k_MsgProgress, 40000, -1, 1500, "100%"},  // ignored
        {Wnd::k_MsgProgress, 32766, 0,  32766, "100%"},
        {Wnd::k_MsgProgress, 0,     0,  0,    "0%"},
    };
    // clang-format on
    for (const SCase& item : progress) {
        // The rows build on each other. 530 per mille reads 53%. 1500 is kept as the bar position
        // while the text stops at 100%. 40000 is refused, so bar and text still show what the row
        // before left, which is why the order of the rows matters.
        EXPECT_EQ(dialog.HandleMessage({item.message, item.wParam, 0}), item.answer) << item.wParam;
        EXPECT_EQ(dialog.GetBarPosition(), item.bar) << item.wParam;
        EXPECT_EQ(dialog.GetPercentageText(), item.percentage) << item.wParam;
    }

    EXPECT_EQ(dialog.HandleMessage({Wnd::k_MsgStepText, 1, 0}), 0);
    EXPECT_EQ(dialog.GetProcessText(), "Programming");
    // There is one text in the table, so key 2 finds nothing.
    EXPECT_EQ(dialog.HandleMessage({Wnd::k_MsgStepText, 2, 0}), -1);
    // Result 2 is asked for before result 1: the history follows the order of the messages, not
    // that of the table.
    EXPECT_EQ(dialog.HandleMessage({Wnd::k_MsgStepResult, 2, 0}), 0);
    EXPECT_EQ(dialog.HandleMessage({Wnd::k_MsgStepResult, 1, 0}), 0);
    EXPECT_EQ(dialog.HandleMessage({Wnd::k_MsgStepResult, 3, 0}), -1);
    // The largest key is 65535, so this one lies just outside the range.
    EXPECT_EQ(dialog.HandleMessage({Wnd::k_MsgStepResult, 65536, 0}), -1);
    EXPECT_EQ(HistoryOf(dialog), (History{{"Verify failed", false}, {"Erased", true}}));
    // Neither the refused text key nor the results have touched the process text.
    EXPECT_EQ(dialog.GetProcessText(), "Programming");
}

TEST_F(DownloadDialog, ACloseRequestIsIgnoredWhileTheWarningBlinks)
{
    CFirmwareDownloadDlg dialog;
    // Starting shows the warning at once; from then on each timer tick turns it over.
    dialog.HandleMessage({Wnd::k_MsgStartBlinking, 0, 0});
    EXPECT_TRUE(dialog.GetWarning().IsVisible());
    dialog.OnBlinkTimer();
    EXPECT_FALSE(dialog.GetWarning().IsVisible());
    dialog.OnBlinkTimer();
    EXPECT_TRUE(dialog.GetWarning().IsVisible());
    // The refusal depends on the blinking, not on the end of a download: this dialog has never
    // started one.
    EXPECT_FALSE(dialog.OnClose());
    EXPECT_FALSE(dialog.HasEnded());
    dialog.HandleMessage({Wnd::k_MsgStopBlinking, 0, 0});
    EXPECT_FALSE(dialog.GetWarning().IsVisible());
    // A tick that arrives after the stop must not bring the warning back.
    dialog.OnBlinkTimer();
    EXPECT_FALSE(dialog.GetWarning().IsVisible());
    EXPECT_TRUE(dialog.OnClose());
    // Pump gives the button once the dialog has ended, and 0 as long as it has not.
    EXPECT_EQ(dialog.Pump(), kButtonCancel);
}

// A clock that moves only when the test moves it (or a sleep does).
class CManualClock : public CDownloadClock {
public:
    uint32_t GetTickCount() override { return m_now; }
    void Sleep(uint32_t milliseconds) override { m_now += milliseconds; }
    // This is 1024 ms before the wrap, so a pause of 2000 ms ends at tick 976 and one of 5000 ms
    // at 3976. The elapsed time stays right when taken as an unsigned difference.
    uint32_t m_now = 0xFFFFFC00u;  // the pause runs across the tick count's wrap
};

// The pause before the end runs on the window's loop: the outcome is shown at once, later posts
// change nothing, a close request is refused, and the end comes when the pause is over.
TEST_F(DownloadDialog, AfterTheOutcomeThePauseKeepsItShownAndEndsWhenItIsOver)
{
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success ? "success" : "failure");
        const auto clock = std::make_shared<CManualClock>();
        CFirmwareDownloadDlg dialog;
        dialog.SetClock(clock);
        // The bar starts from 400, so that the jump to 1000 below is seen to come from the
        // finished message, for a failure as well.
        dialog.HandleMessage({Wnd::k_MsgProgress, 400, 0});
        dialog.HandleMessage({Wnd::k_MsgDownloadFinished, success ? 1u : 0u, 0});
        const std::string outcome = success ? "Firmware download successful" : "Firmware download failed";
        EXPECT_EQ(dialog.GetProcessText(), outcome);
        EXPECT_EQ(dialog.GetBarPosition(), 1000);
        EXPECT_EQ(dialog.GetPercentageText(), "100%");
        EXPECT_EQ(HistoryOf(dialog), (History{{outcome, success}}));
        // This post waits in the queue until Pump takes it during the pause. If it were still
        // obeyed, the bar would fall back from 1000 to 500.
        ASSERT_TRUE(CWindowMessageQueue::Post(dialog.GetWindowHandle(), Wnd::k_MsgProgress, 500));
        const uint32_t pause = success ? 2000 : 5000;
        // One millisecond short of the pause, so an end that comes too early shows up as a button
        // instead of 0.
        clock->m_now += pause - 1;
        EXPECT_EQ(dialog.Pump(), 0);
        EXPECT_FALSE(dialog.OnClose());
        EXPECT_EQ(dialog.GetBarPosition(), 1000);
        clock->m_now += 1;
        EXPECT_EQ(dialog.Pump(), success ? kButtonOk : kButtonCancel);
    }
}

TEST_F(DownloadDialog, HistoryCollapsesByTheHeightOfListAndLabel)
{
    CFirmwareDownloadDlg dialog;
    dialog.SetClock(m_clock);
    dialog.SetShowHistory(true);
    dialog.OnInitDialog();
    const int expanded = dialog.GetWindowHeight();
    // Switched off after OnInitDialog, so the height has to follow on a dialog that is already
    // laid out.
    dialog.SetShowHistory(false);
    EXPECT_EQ(expanded - dialog.GetWindowHeight(),
              CFirmwareDownloadDlg::k_HistoryLabelHeight + CFirmwareDownloadDlg::k_HistoryListHeight + 20);
    EXPECT_EQ(dialog.GetWindowWidth(), CFirmwareDownloadDlg::k_ClientWidth);
}

TEST_F(DownloadDialog, DestroyedWhileItsWorkerPostsItStopsTheWorkerAndLeavesNoCallbackBehind)
{
    SMethodScript script;
    // The worker keeps posting until it is stopped, so it cannot have ended by itself before the
    // dialog is destroyed.
    script.postUntilStopped = true;
    CTestFamilyManager manager(script);
    ASSERT_TRUE(manager.SelectMethod(1));
    {
        auto dialog = std::make_unique<CFirmwareDownloadDlg>();
        Prepare(*dialog, manager);
        // This starts the download without entering the loop of DoModal, which lets the test
        // destroy the dialog in the middle of the run.
        ASSERT_TRUE(dialog->OnInitDialog());
        int32_t state = 0;
        manager.GetMethodFactory()->GetDownloadState(state);
        EXPECT_EQ(state, CFirmwareDownloadMethodFactory::k_StateRunning);
        dialog->Pump();
    }
    // Checked right after the destructor, which therefore has to wait for the worker and not just
    // ask it to stop.
    EXPECT_FALSE(manager.Method(1).IsThreadAlive());
    // Method and downloader each hold a callback pointer. One left in place would point into the
    // destroyed dialog.
    EXPECT_EQ(manager.Method(1).GetCallback(), nullptr);
    EXPECT_EQ(manager.GetDownloader()->GetCallback(), nullptr);
    // Preset to true, so that the false below must have been written by GetResult: a stopped
    // download has a stored result, and it is a failure.
    bool success = true;
    EXPECT_TRUE(manager.GetDownloader()->GetResult(success, nullptr));
    EXPECT_FALSE(success);
}

TEST(WindowMessageQueue, PostsToAGoneHandleAreDropped)
{
    uint64_t handle = 0;
    {
        CWindowMessageQueue queue;
        // The handle is a plain number, so this copy can be used after the queue is gone.
        handle = queue.GetHandle();
        EXPECT_TRUE(CWindowMessageQueue::Post(handle, 1144, 5));
        SWindowMessage message;
        ASSERT_TRUE(queue.Take(message));
        EXPECT_EQ(message.message, 1144u);
        EXPECT_EQ(message.wParam, 5u);
        // Take does not wait: on an empty queue it returns false.
        EXPECT_FALSE(queue.Take(message));
    }
    EXPECT_FALSE(CWindowMessageQueue::Post(handle, 1144, 5));
    CWindowMessageQueue next;
    // A reused handle would let a late post meant for the old window land in the new one.
    EXPECT_NE(next.GetHandle(), handle);
}

}  // namespace
}  // namespace arvo::test
