// tests/paramexport/ParameterExportImportProgressDlgTest.cpp
// The progress dialog of parameter exports and imports without display: the messages a worker
// posts, the endings, Escape and Stop before and during the run, a failed start, and the dialog
// that goes while its worker still runs.

#include "paramexport/ParameterExportImportWndCallback.h"
#include "paramexport/ui/ParameterExportImportProgressDlg.h"

#include "support/ProgressDialogHost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

namespace arvo::test {
namespace {

using Dlg = CParameterExportImportProgressDlg;

// Runs the dialog with a scripted view; the script must leave the dialog ended.
class CScriptedDialog {
public:
    explicit CScriptedDialog(int kind = Dlg::k_KindExport)
    {
        m_dialog.SetKind(kind);
        m_dialog.SetManager(&m_host);
        m_dialog.SetFileName("C:\\Users\\Operator\\Parameter.dcf");
        m_dialog.SetFinishPause(std::chrono::milliseconds(0));
    }
    ~CScriptedDialog() { Dlg::SetView(m_previous); }

    int Run(std::function<void(Dlg&)> script)
    {
        m_previous = Dlg::SetView([this, script](Dlg& dialog) {
            m_viewShown = true;
            script(dialog);
            return 1;
        });
        return m_dialog.DoModal();
    }

    CProgressDialogHost m_host;
    Dlg m_dialog;
    bool m_viewShown = false;

private:
    Dlg::View m_previous;
};

TEST(ParameterProgressDialog, FileKindIsAThreeLetterExtensionInUpperCase)
{
    const struct {
        const char* path;
        const char* kind;
    } cases[] = {
        {"C:\\Data\\Parameter.dcf", "DCF"}, {"/tmp/axis.DxAf", ""}, {"device.zdc", "ZDC"}, {".xdc", "XDC"},
        {"no-extension", ""},             {"short.dc", ""},       {"long.dcfx", ""},    {"dcf", ""},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(Dlg::GetFileKindText(entry.path), entry.kind) << entry.path;
}

TEST(ParameterProgressDialog, PositionSetsBarAndPercentageUpTo32766)
{
    const struct {
        uint64_t position;
        int64_t answer;
        int bar;
        const char* percentage;
    } cases[] = {
        {500, 0, 500, "50%"}, {1500, 0, 1500, "100%"}, {9, 0, 9, "0%"}, {32766, 0, 32766, "100%"},
        {32767, -1, 250, "25%"}, {0xFFFFFFFFull, -1, 250, "25%"},
    };
    for (const auto& entry : cases) {
        Dlg dialog;
        ASSERT_EQ(dialog.HandleMessage({kMessageProgress, 250, 0}), 0);
        EXPECT_EQ(dialog.HandleMessage({kMessageProgress, entry.position, 0}), entry.answer) << entry.position;
        EXPECT_EQ(dialog.GetBarPosition(), entry.bar) << entry.position;
        EXPECT_EQ(dialog.GetPercentageText(), entry.percentage) << entry.position;
    }
}

TEST(ParameterProgressDialog, ShowsTheProcessTextAndKeepsItForAnUnknownKey)
{
    CScriptedDialog run;
    std::string shown;
    int64_t unknown = 0;
    run.Run([&](Dlg& dialog) {
        EXPECT_EQ(dialog.GetCaptionText(), "Parameter Export");
        EXPECT_EQ(dialog.GetTitleText(), "Exporting Parameter to DCF File");
        EXPECT_EQ(dialog.GetProgressText(), "Starting Parameter Export");
        ASSERT_TRUE(run.m_host.m_export->WaitUntilReported());
        EXPECT_EQ(dialog.Pump(), 0);
        shown = dialog.GetProgressText();
        EXPECT_TRUE(dialog.IsProcessRunning());
        EXPECT_EQ(dialog.GetPercentageText(), "50%");
        unknown = dialog.HandleMessage({kMessageProgressText, 77, 0});
        EXPECT_EQ(dialog.HandleMessage({kMessageResultMessage, 1, 0}), -1);
        run.m_host.m_export->Release(true);
        ASSERT_TRUE(run.m_host.m_export->WaitForRunEnd(std::chrono::seconds(5)));
        dialog.Pump();
    });
    EXPECT_EQ(shown, "Reading Parameters from Device");
    EXPECT_EQ(unknown, -1);
    EXPECT_EQ(run.m_dialog.GetProgressText(), "Parameter Export successful");
    EXPECT_EQ(run.m_host.m_path, "C:\\Users\\Operator\\Parameter.dcf");
}

TEST(ParameterProgressDialog, TheEndMessageChoosesFinalTextAndAnswer)
{
    const struct {
        int kind;
        uint64_t result;
        int64_t stopped;
        const char* text;
        int answer;
    } cases[] = {
        {Dlg::k_KindExport, 1, 0, "Parameter Export successful", k_IdOk},
        {Dlg::k_KindExport, 0, 1, "Parameter Export stopped", k_IdCancel},
        {Dlg::k_KindExport, 0, 0, "Parameter Export failed", k_IdCancel},
        {Dlg::k_KindImport, 1, 0, "Parameter Import successful", k_IdOk},
        {Dlg::k_KindImport, 0, 1, "Parameter Import stopped", k_IdCancel},
    };
    for (const auto& entry : cases) {
        CScriptedDialog run(entry.kind);
        const int answer = run.Run([&](Dlg& dialog) {
            dialog.HandleMessage({kMessageProcessStarted, 0, 0});
            EXPECT_EQ(dialog.HandleMessage({kMessageProcessFinished, entry.result, entry.stopped}), 0);
            EXPECT_FALSE(dialog.IsStopEnabled());
            EXPECT_EQ(dialog.GetPercentageText(), "100%");
            EXPECT_EQ(dialog.GetBarPosition(), 1000);
        });
        EXPECT_EQ(run.m_dialog.GetProgressText(), entry.text);
        EXPECT_EQ(answer, entry.answer) << entry.text;
    }
}

TEST(ParameterProgressDialog, AViewKeepsTheOutcomeOnScreenForThePause)
{
    CScriptedDialog run;
    run.m_dialog.SetFinishPause(Dlg::k_FinishPause);
    int answerAtOnce = -1;
    run.Run([&](Dlg& dialog) {
        dialog.HandleMessage({kMessageProcessFinished, 1, 0});
        answerAtOnce = dialog.Pump();
    });
    EXPECT_EQ(answerAtOnce, 0);
}

TEST(ParameterProgressDialog, EscapeBeforeTheStartMessageStopsTheWorkerAndCloses)
{
    CScriptedDialog run;
    const int answer = run.Run([&](Dlg& dialog) { dialog.OnCancel(); });
    EXPECT_EQ(answer, k_IdCancel);
    EXPECT_EQ(run.m_host.m_export->GetEffectiveState(), kProcessStopped);
}

TEST(ParameterProgressDialog, EscapeDuringTheRunIsIgnoredAndStopEndsThroughTheEndMessage)
{
    CScriptedDialog run;
    const int answer = run.Run([&](Dlg& dialog) {
        ASSERT_TRUE(run.m_host.m_export->WaitUntilReported());
        dialog.Pump();
        dialog.OnCancel();
        EXPECT_FALSE(dialog.IsDone());
        EXPECT_EQ(run.m_host.m_export->GetEffectiveState(), kProcessRunning);
        dialog.OnStop();
        dialog.Pump();
        EXPECT_TRUE(dialog.IsDone());
    });
    EXPECT_EQ(answer, k_IdCancel);
    EXPECT_EQ(run.m_dialog.GetProgressText(), "Parameter Export stopped");
}

TEST(ParameterProgressDialog, StopInAnImportDialogStopsTheImportWhileTheExportIsIdle)
{
    CScriptedDialog run(Dlg::k_KindImport);
    const int answer = run.Run([&](Dlg& dialog) {
        ASSERT_TRUE(run.m_host.m_import->WaitUntilReported());
        dialog.OnStop();
        dialog.Pump();
    });
    EXPECT_EQ(answer, k_IdCancel);
    EXPECT_EQ(run.m_host.m_import->GetEffectiveState(), kProcessStopped);
    EXPECT_EQ(run.m_dialog.GetTitleText(), "Importing Parameter from DCF File");
    EXPECT_EQ(run.m_dialog.GetProgressText(), "Parameter Import stopped");
}

TEST(ParameterProgressDialog, AFailedStartClosesAtOnceWithCancel)
{
    CScriptedDialog run;
    run.m_host.m_startFails = true;
    EXPECT_EQ(run.Run([](Dlg&) {}), k_IdCancel);
    EXPECT_FALSE(run.m_viewShown);
}

TEST(ParameterProgressDialog, WithoutDisplayTheRunEndsWithoutPause)
{
    CScriptedDialog run;
    run.m_dialog.SetFinishPause(Dlg::k_FinishPause);
    run.m_dialog.SetFileName("/tmp/no-kind");
    run.m_host.m_export->m_work = [](CHeldProcess& process) {
        process.PostProgressText("Writing");
        return true;
    };
    const Dlg::View previous = Dlg::SetView([](Dlg&) { return 0; });  // no view could be shown
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(run.m_dialog.DoModal(), k_IdOk);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, Dlg::k_FinishPause);
    Dlg::SetView(previous);
    EXPECT_EQ(run.m_dialog.GetTitleText(), "Exporting Parameter to  File");
    EXPECT_EQ(run.m_dialog.GetProgressText(), "Parameter Export successful");
}

TEST(ParameterProgressDialog, ADialogThatGoesFirstEndsItsWorkerAndDropsLatePosts)
{
    CProgressDialogHost host;
    uint64_t window = 0;
    {
        auto dialog = std::make_unique<Dlg>();
        dialog->SetManager(&host);
        ASSERT_TRUE(dialog->StartProcess());
        ASSERT_TRUE(host.m_export->WaitUntilReported());
        window = dialog->GetWindowHandle();
    }
    EXPECT_EQ(host.m_export->GetEffectiveState(), kProcessStopped);
    EXPECT_FALSE(CWindowMessageQueue::Post(window, kMessageProgress, 10));
    CParameterExportImportWndCallback withoutWindow(nullptr);
    EXPECT_FALSE(withoutWindow.OnStarted());
    EXPECT_FALSE(withoutWindow.OnProgress(500));
}

}  // namespace
}  // namespace arvo::test
