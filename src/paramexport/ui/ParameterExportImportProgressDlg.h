// src/paramexport/ui/ParameterExportImportProgressDlg.h
#pragma once

// The progress dialog of a parameter export or import: it starts the process itself when it
// opens, follows the worker through the messages the window callback posts (start, progress
// texts, position in per mille with a percentage, end), lets the user stop the worker and shows
// the outcome before it closes; it ends with OK exactly when the process reported success.
// This is the dialog's model and its modal loop; a view from the view library shows it when a
// display is there, without one the loop runs alone and closes at once when the process ends.

#include "firmware/ui/WindowMessageQueue.h"
#include "ui/model/ExtStandaloneResizableDialogHelpProvider.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace arvo {

class CParameterExportImportWndCallback;
class CParameterProcessBase;
class IParameterExportImportProgressHost;

class CParameterExportImportProgressDlg : public CExtStandaloneResizableDialogHelpProvider {
public:
    static constexpr int k_Template = 9220;
    static constexpr int k_Width = 285;  // dialog units
    static constexpr int k_Height = 71;
    static constexpr int k_IdTitle = 9220;
    static constexpr int k_IdProgressText = 9219;
    static constexpr int k_IdPercentage = 9225;
    static constexpr int k_IdStop = 9226;
    static constexpr int k_IdProgressBar = 9227;
    static constexpr int k_BarRange = 1000;
    static constexpr int k_KindExport = 0;
    static constexpr int k_KindImport = 1;
    /// How long a view shows the outcome before the dialog closes.
    static constexpr std::chrono::milliseconds k_FinishPause{3000};

    // Runs the dialog modally and answers k_IdOk or k_IdCancel, 0 when it could show nothing
    // (the loop then runs alone). The view calls Pump regularly, OnStop for the Stop button and
    // OnCancel for Escape and the close box.
    using View = std::function<int(CParameterExportImportProgressDlg& dialog)>;
    static View SetView(View view);

    CParameterExportImportProgressDlg();
    /// Stops a worker this dialog started before its callback goes.
    ~CParameterExportImportProgressDlg() override;

    // Set by the manager before the modal run.
    void SetKind(int kind) { m_kind = kind; }
    void SetManager(IParameterExportImportProgressHost* manager) { m_manager = manager; }
    void SetShowMessages(bool showMessages) { m_showMessages = showMessages; }
    void SetFileName(const std::string& path) { m_filePath = path; }
    /// The pause before a view closes the finished dialog (tests shorten it).
    void SetFinishPause(std::chrono::milliseconds pause) { m_finishPause = pause; }

    /// k_IdOk only after a successful process.
    int DoModal();

    /// The three upper-case letters of a path's three-letter extension; empty for any other.
    static std::string GetFileKindText(const std::string& path);
    bool StartProcess();
    bool StopProcess();

    /// Handles one posted message as the window does; -1 for one that changes nothing.
    int64_t HandleMessage(const SWindowMessage& message);
    /// Handles every message that waits; the answer once the dialog has ended, else 0.
    int Pump();
    /// The Stop button: the dialog closes through the end message of the stopping worker.
    void OnStop();
    /// Escape and the close box: ignored while the process runs, else stop and close.
    void OnCancel() override;

    uint64_t GetWindowHandle() const { return m_messages.GetHandle(); }
    int GetKind() const { return m_kind; }
    const std::string& GetCaptionText() const { return m_caption; }
    const std::string& GetTitleText() const { return m_titleText; }
    const std::string& GetProgressText() const { return m_progressText; }
    const std::string& GetPercentageText() const { return m_percentageText; }
    int GetBarPosition() const { return m_barPosition; }
    bool IsStopEnabled() const { return m_stopEnabled; }
    bool IsProcessRunning() const { return m_running; }
    bool IsWaitCursor() const { return m_waitCursor; }
    /// The dialog's answer once it has ended, else 0.
    int GetAnswer() const { return IsDone() ? GetResult() : 0; }

protected:
    void OnInitDialog() override;

private:
    int64_t OnProcessStarted();
    int64_t OnProcessFinished(uint64_t result, int64_t stopped);
    int64_t OnProgressPosition(uint64_t position);
    int64_t OnProgressText(uint64_t key);
    void ResetProgress();
    /// The process of the dialog's kind, or null.
    CParameterProcessBase* OwnProcess() const;
    void EndAfterPause(int answer);
    void EndWhenPauseIsOver();
    int RunAlone();
    // A worker that ended without its end message leaves the dialog nothing to wait for.
    bool WorkerEndedSilently() const;
    /// Ends as the process's stored result says.
    void FinishWithoutMessage();

    int m_kind = k_KindExport;
    IParameterExportImportProgressHost* m_manager = nullptr;  // not owned
    std::unique_ptr<CParameterExportImportWndCallback> m_callback;
    bool m_showMessages = false;
    std::string m_filePath;
    std::string m_caption;
    std::string m_titleText;
    std::string m_progressText;
    std::string m_percentageText;
    int m_barPosition = 0;
    bool m_stopEnabled = true;
    bool m_running = false;  // between the start and the end message
    bool m_waitCursor = false;
    bool m_started = false;  // the process was started from this dialog
    bool m_startFailed = false;
    std::chrono::milliseconds m_finishPause{k_FinishPause};
    int m_pendingAnswer = 0;  // the answer once the pause is over
    std::chrono::steady_clock::time_point m_endAt;
    CWindowMessageQueue m_messages;
};

}  // namespace arvo
