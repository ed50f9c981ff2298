// src/firmware/ui/FirmwareDownloadDlg.h
#pragma once

// The firmware download dialog: it starts the download itself when it opens, then follows the
// worker through posted messages (process text, progress in per mille with a percentage, a
// history of step results, a red warning that blinks during critical phases) and ends by itself:
// OK 2 s after a successful download, Cancel 5 s after a failure or a failed start. The outcome
// is shown during that pause, with the window still served. This is the dialog's model and its
// modal loop; a view from the view library shows it when a display is there, without one the loop
// runs alone.

#include "firmware/ui/BlinkingStatic.h"
#include "firmware/ui/WindowMessageQueue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CDownloadClock;
class CFirmwareDownloadManager;
class CFirmwareDownloadMethod;
class CFirmwareDownloadWndCallback;

class CFirmwareDownloadDlg {
public:
    static constexpr int k_Template = 1461;
    static constexpr const char* k_Caption = "Firmware Download";
    static constexpr uint32_t k_WarningColour = 200;  // red 200, green 0, blue 0
    static constexpr uint32_t k_WarningBlinkMs = 800;
    static constexpr uint32_t k_SuccessPauseMs = 2000;
    static constexpr uint32_t k_FailurePauseMs = 5000;
    static constexpr int k_BarRange = 1000;
    // Client sizes of the dialog's window in pixels.
    static constexpr int k_ClientWidth = 420;
    static constexpr int k_ClientHeight = 300;
    static constexpr int k_HistoryLabelHeight = 18;
    static constexpr int k_HistoryListHeight = 130;

    // Runs the dialog modally and answers kButtonOk or kButtonCancel. The view calls Pump
    // regularly (it handles the posted messages and answers the end), OnClose on a close
    // request and OnBlinkTimer once per blink period.
    using View = std::function<int(CFirmwareDownloadDlg& dialog)>;
    static View SetView(View view);

    struct SHistoryLine {
        std::string text;
        bool success = false;  // the green check mark, else the red cross
    };

    CFirmwareDownloadDlg();
    CFirmwareDownloadDlg(const CFirmwareDownloadDlg&) = delete;
    CFirmwareDownloadDlg& operator=(const CFirmwareDownloadDlg&) = delete;
    /// Detaches the window callback and stops a worker that still runs before anything goes.
    virtual ~CFirmwareDownloadDlg();

    void SetManager(CFirmwareDownloadManager* manager, bool showMessages);
    void SetFirmwarePath(const std::string& path) { m_firmwarePath = path; }
    /// Expands or collapses at once while the window is open.
    void SetShowHistory(bool show);
    /// kButtonOk only after a successful download.
    int DoModal();
    uint32_t GetErrorCode() const { return m_errorCode; }
    /// The clock of the pauses before the dialog closes.
    void SetClock(std::shared_ptr<CDownloadClock> clock);

    /// Initialises the controls and starts the download; false when the start failed (the
    /// dialog then ends with Cancel).
    bool OnInitDialog();
    /// Handles one posted message as the window does; -1 for one that changes nothing.
    int64_t HandleMessage(const SWindowMessage& message);
    /// Handles every message that waits; the answer once the dialog has ended, else 0. After the
    /// outcome it handles no more messages and answers the end once the pause before it is over.
    int Pump();
    /// A close request: ignored (false) while the warning blinks or the outcome is being shown,
    /// else the dialog ends with Cancel.
    bool OnClose();
    void OnBlinkTimer() { m_warning.OnTimer(); }
    bool HasEnded() const { return m_answer != 0; }
    /// The outcome is shown and the dialog ends when the pause is over.
    bool IsPausingBeforeEnd() const { return m_answerAfterPause != 0 && m_answer == 0; }

    uint64_t GetWindowHandle() const { return m_messages.GetHandle(); }
    const CBlinkingStatic& GetWarning() const { return m_warning; }
    bool IsBlinking() const { return m_blinking; }
    const std::string& GetProcessText() const { return m_processText; }
    const std::string& GetPercentageText() const { return m_percentageText; }
    const std::string& GetMethodText() const { return m_methodText; }
    const std::string& GetFileText() const { return m_fileText; }
    int GetBarPosition() const { return m_barPosition; }
    const std::vector<SHistoryLine>& GetHistory() const { return m_history; }
    bool IsHistoryShown() const { return m_showHistory; }
    /// The window's size as expanded or collapsed.
    int GetWindowWidth() const { return m_fullWidth; }
    int GetWindowHeight() const;
    bool IsWaitCursor() const { return m_waitCursor; }

private:
    int64_t OnDownloadStarted();
    int64_t OnDownloadFinished(uint64_t success);
    int64_t OnStartBlinking();
    int64_t OnStopBlinking();
    int64_t OnProgress(uint64_t perMille);
    int64_t OnStepText(uint64_t key);
    int64_t OnStepResult(uint64_t key);
    void ResetProgress();
    void ShowMethodName();
    CFirmwareDownloadMethod* CurrentMethod() const;
    void EndDialog(int answer);
    void PauseThenEnd(uint32_t pauseMs, int answer);
    void BeginPauseBeforeEnd(uint32_t pauseMs, int answer);
    uint32_t PauseLeftMs() const;
    int RunAlone();
    // A worker that ended without its finished notice leaves the dialog nothing to wait for.
    bool WorkerEndedSilently() const;
    void DetachFromWorker();

    CFirmwareDownloadManager* m_manager = nullptr;
    std::unique_ptr<CFirmwareDownloadWndCallback> m_callback;
    bool m_showMessages = false;
    std::string m_firmwarePath;
    uint32_t m_errorCode = 0;
    CBlinkingStatic m_warning;
    int m_fullWidth = 0;
    int m_fullHeight = 0;
    int m_collapseHeight = 0;
    std::vector<SHistoryLine> m_history;
    std::string m_percentageText;
    std::string m_processText;
    std::string m_methodText;
    std::string m_fileText;
    bool m_showHistory = false;
    bool m_blinking = false;
    int m_barPosition = 0;
    bool m_waitCursor = false;
    bool m_started = false;  // the download was started from this dialog
    int m_answer = 0;        // 0 while the dialog runs
    int m_answerAfterPause = 0;  // the answer the outcome decided, given when the pause is over
    uint32_t m_pauseStart = 0;   // tick count when the outcome came
    uint32_t m_pauseMs = 0;
    std::shared_ptr<CDownloadClock> m_clock;
    CWindowMessageQueue m_messages;
};

}  // namespace arvo
