// src/firmware/ui/FirmwareDownloadDlg.cpp
#include "firmware/ui/FirmwareDownloadDlg.h"

#include "firmware/download/DownloadClock.h"
#include "firmware/download/DownloadMessages.h"
#include "firmware/download/FirmwareDownloadManager.h"
#include "firmware/download/FirmwareDownloadMethod.h"
#include "firmware/download/FirmwareDownloadMethodFactory.h"
#include "firmware/download/FirmwareDownloader.h"
#include "firmware/ui/FirmwareDownloadWndCallback.h"
#include "platform/HookSlot.h"
#include "platform/UiHook.h"
#include "platform/UiLibrary.h"
#include "ui/FirmwareDownloadViewInterface.h"
#include "util/StdStr.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace arvo {

namespace {

using Wnd = CFirmwareDownloadWndCallback;

// How long the loop without view waits for a message before it looks after the worker.
constexpr std::chrono::milliseconds k_IdleCheck{100};

CHookSlot<CFirmwareDownloadDlg::View>& FirmwareDownloadDlgViewSlot()
{
    static CHookSlot<CFirmwareDownloadDlg::View> slot;
    return slot;
}

CFirmwareDownloadDlg& FirmwareDownloadDlgDialogOf(void* context)
{
    return *static_cast<CFirmwareDownloadDlg*>(context);
}

const char* DialogText(void* context, int which)
{
    const CFirmwareDownloadDlg& dialog = FirmwareDownloadDlgDialogOf(context);
    switch (which) {
    case kArvoUiDownloadWarning:
        return dialog.GetWarning().GetText().c_str();
    case kArvoUiDownloadProcess:
        return dialog.GetProcessText().c_str();
    case kArvoUiDownloadPercentage:
        return dialog.GetPercentageText().c_str();
    case kArvoUiDownloadMethod:
        return dialog.GetMethodText().c_str();
    case kArvoUiDownloadFile:
        return dialog.GetFileText().c_str();
    default:
        return "";
    }
}

const CFirmwareDownloadDlg::SHistoryLine* HistoryLine(void* context, int line)
{
    const auto& history = FirmwareDownloadDlgDialogOf(context).GetHistory();
    return line >= 0 && static_cast<size_t>(line) < history.size() ? &history[static_cast<size_t>(line)] : nullptr;
}

// The view of the view library, when a display and the library are there. It answers 0 when it
// could not show the dialog, so that the loop runs without it.
CFirmwareDownloadDlg::View FirmwareDownloadDlgViewLibraryView()
{
    const auto show = reinterpret_cast<ArvoUiFirmwareDownloadFunction>(ResolveUiEntryPoint(ARVO_UI_FIRMWARE_DOWNLOAD));
    if (show == nullptr)
        return {};
    return [show](CFirmwareDownloadDlg& dialog) {
        ArvoUiFirmwareDownloadModel model{
            &dialog,
            CFirmwareDownloadDlg::k_Caption,
            CFirmwareDownloadDlg::k_WarningColour << 16,
            static_cast<int>(dialog.GetWarning().GetBlinkPeriod()),
            [](void* context) { return FirmwareDownloadDlgDialogOf(context).Pump(); },
            [](void* context) { return FirmwareDownloadDlgDialogOf(context).OnClose() ? 1 : 0; },
            [](void* context) { FirmwareDownloadDlgDialogOf(context).OnBlinkTimer(); },
            DialogText,
            [](void* context) { return FirmwareDownloadDlgDialogOf(context).GetWarning().IsVisible() ? 1 : 0; },
            [](void* context) { return FirmwareDownloadDlgDialogOf(context).GetBarPosition(); },
            [](void* context) { return static_cast<int>(FirmwareDownloadDlgDialogOf(context).GetHistory().size()); },
            [](void* context, int line) {
                const auto* entry = HistoryLine(context, line);
                return entry != nullptr ? entry->text.c_str() : "";
            },
            [](void* context, int line) {
                const auto* entry = HistoryLine(context, line);
                return entry != nullptr && entry->success ? 1 : 0;
            },
            [](void* context) { return FirmwareDownloadDlgDialogOf(context).IsHistoryShown() ? 1 : 0; },
            [](void* context, int* width, int* height) {
                *width = FirmwareDownloadDlgDialogOf(context).GetWindowWidth();
                *height = FirmwareDownloadDlgDialogOf(context).GetWindowHeight();
            },
        };
        return show(&model);
    };
}

std::string PercentText(int percent)
{
    char text[16];
    std::snprintf(text, sizeof text, "%i%%", percent);
    return text;
}

}  // namespace

CFirmwareDownloadDlg::View CFirmwareDownloadDlg::SetView(View view)
{
    return FirmwareDownloadDlgViewSlot().Set(std::move(view));
}

CFirmwareDownloadDlg::CFirmwareDownloadDlg()
    : m_callback(std::make_unique<CFirmwareDownloadWndCallback>(0, 0)), m_clock(CDownloadClock::GetSystemClock())
{
}

CFirmwareDownloadDlg::~CFirmwareDownloadDlg()
{
    // The worker may still post through the callback: no window first, then no worker.
    m_callback->Detach();
    DetachFromWorker();
}

void CFirmwareDownloadDlg::DetachFromWorker()
{
    if (!m_started || m_manager == nullptr)
        return;
    CFirmwareDownloadMethodFactory* factory = m_manager->GetMethodFactory();
    if (factory != nullptr) {
        for (CFirmwareDownloadMethod* method : factory->GetMethods()) {
            if (method->GetCallback() != m_callback.get())
                continue;
            method->Stop();
            method->SetCallback(nullptr);
        }
    }
    CFirmwareDownloader* downloader = m_manager->GetDownloader();
    if (downloader != nullptr && downloader->GetCallback() == m_callback.get())
        downloader->SetCallback(nullptr);
}

void CFirmwareDownloadDlg::SetManager(CFirmwareDownloadManager* manager, bool showMessages)
{
    m_manager = manager;
    m_showMessages = showMessages;
}

void CFirmwareDownloadDlg::SetClock(std::shared_ptr<CDownloadClock> clock)
{
    m_clock = clock ? std::move(clock) : CDownloadClock::GetSystemClock();
}

void CFirmwareDownloadDlg::SetShowHistory(bool show)
{
    // Expanding and collapsing only change the window's height, which the view asks for.
    m_showHistory = show;
}

int CFirmwareDownloadDlg::GetWindowHeight() const
{
    return m_showHistory ? m_fullHeight : m_fullHeight - m_collapseHeight;
}

CFirmwareDownloadMethod* CFirmwareDownloadDlg::CurrentMethod() const
{
    CFirmwareDownloadMethod* method = nullptr;
    if (m_manager != nullptr && m_manager->GetMethodFactory() != nullptr)
        m_manager->GetMethodFactory()->GetCurrentMethod(method);
    return method;
}

void CFirmwareDownloadDlg::ShowMethodName()
{
    if (const CFirmwareDownloadMethod* method = CurrentMethod())
        m_methodText = method->GetMethodName();
}

void CFirmwareDownloadDlg::ResetProgress()
{
    m_barPosition = 0;
    m_percentageText = "0%";
}

bool CFirmwareDownloadDlg::OnInitDialog()
{
    m_warning.SetText(DownloadMessageText(kMsgDoNotInterrupt));
    m_warning.SetBlinkPeriod(k_WarningBlinkMs);
    m_warning.Show(false);
    m_fullWidth = k_ClientWidth;
    m_fullHeight = k_ClientHeight + 20;
    m_collapseHeight = k_HistoryLabelHeight + k_HistoryListHeight + 20;
    SetShowHistory(m_showHistory);
    OnStopBlinking();
    m_processText = DownloadMessageText(kMsgStartingDownload);
    ResetProgress();
    ShowMethodName();
    if (m_firmwarePath.empty())
        m_fileText = DownloadMessageText(kMsgNoFileSelected);
    else if (!StringFileNameOfPath(m_firmwarePath, m_fileText))
        m_fileText = m_firmwarePath;  // a bare file name is its own file name
    m_history.clear();
    m_waitCursor = true;
    if (m_manager != nullptr && m_manager->GetDownloader() != nullptr) {
        m_errorCode = 0;
        m_callback->SetWindow(GetWindowHandle(), 0);
        m_manager->GetDownloader()->SetCallback(m_callback.get());
        m_started = true;
        if (m_manager->GetDownloader()->StartDownload(m_firmwarePath, m_showMessages, &m_errorCode)) {
            m_waitCursor = false;
            ShowMethodName();
            return true;
        }
    }
    PauseThenEnd(k_FailurePauseMs, kButtonCancel);
    m_waitCursor = false;
    return false;
}

int64_t CFirmwareDownloadDlg::HandleMessage(const SWindowMessage& message)
{
    switch (message.message) {
    case Wnd::k_MsgDownloadStarted:
        return OnDownloadStarted();
    case Wnd::k_MsgDownloadFinished:
        return OnDownloadFinished(message.wParam);
    case Wnd::k_MsgStartBlinking:
        return OnStartBlinking();
    case Wnd::k_MsgStopBlinking:
        return OnStopBlinking();
    case Wnd::k_MsgProgress:
        return OnProgress(message.wParam);
    case Wnd::k_MsgStepText:
        return OnStepText(message.wParam);
    case Wnd::k_MsgStepResult:
        return OnStepResult(message.wParam);
    default:
        return -1;
    }
}

int64_t CFirmwareDownloadDlg::OnDownloadStarted()
{
    ResetProgress();
    m_processText = DownloadMessageText(kMsgStartingDownload);
    m_history.clear();
    return 0;
}

int64_t CFirmwareDownloadDlg::OnDownloadFinished(uint64_t success)
{
    m_barPosition = k_BarRange;
    m_percentageText = "100%";
    m_processText = DownloadMessageText(success != 0 ? kMsgDownloadSuccessful : kMsgDownloadFailed);
    m_history.push_back({m_processText, success != 0});
    if (m_errorCode == 0 && m_manager != nullptr && m_manager->GetDownloader() != nullptr) {
        bool stored = false;
        m_manager->GetDownloader()->GetResult(stored, &m_errorCode);
    }
    if (success != 0)
        BeginPauseBeforeEnd(k_SuccessPauseMs, kButtonOk);
    else
        BeginPauseBeforeEnd(k_FailurePauseMs, kButtonCancel);
    return 0;
}

int64_t CFirmwareDownloadDlg::OnStartBlinking()
{
    m_blinking = true;
    m_warning.StartBlinking();
    return 0;
}

int64_t CFirmwareDownloadDlg::OnStopBlinking()
{
    m_blinking = false;
    m_warning.StopBlinking();
    return 0;
}

int64_t CFirmwareDownloadDlg::OnProgress(uint64_t perMille)
{
    if (perMille >= 32767)
        return -1;
    const int value = static_cast<int16_t>(perMille);
    m_barPosition = value;
    m_percentageText = PercentText(std::clamp(value, 0, k_BarRange) / 10);
    return 0;
}

int64_t CFirmwareDownloadDlg::OnStepText(uint64_t key)
{
    const CFirmwareDownloadMethod* method = CurrentMethod();
    std::string text;
    if (method == nullptr || key > CFirmwareDownloadMethod::k_MaxKey ||
        !method->GetStepText(static_cast<uint32_t>(key), text))
        return -1;
    m_processText = text;
    return 0;
}

int64_t CFirmwareDownloadDlg::OnStepResult(uint64_t key)
{
    const CFirmwareDownloadMethod* method = CurrentMethod();
    std::string text;
    bool success = false;
    if (method == nullptr || key > CFirmwareDownloadMethod::k_MaxKey ||
        !method->GetStepResult(static_cast<uint32_t>(key), text, success))
        return -1;
    m_history.push_back({text, success});
    return 0;
}

bool CFirmwareDownloadDlg::OnClose()
{
    // During the pause the outcome stands: a close then must not turn a success into Cancel.
    if (m_blinking || IsPausingBeforeEnd())
        return false;
    EndDialog(kButtonCancel);
    return true;
}

void CFirmwareDownloadDlg::EndDialog(int answer)
{
    if (m_answer == 0)
        m_answer = answer;
}

void CFirmwareDownloadDlg::PauseThenEnd(uint32_t pauseMs, int answer)
{
    m_clock->Sleep(pauseMs);
    EndDialog(answer);
}

// The pause after the outcome runs on the window's own loop, so that the window shows the outcome
// and stays served until it closes.
void CFirmwareDownloadDlg::BeginPauseBeforeEnd(uint32_t pauseMs, int answer)
{
    m_answerAfterPause = answer;
    m_pauseMs = pauseMs;
    m_pauseStart = m_clock->GetTickCount();
}

uint32_t CFirmwareDownloadDlg::PauseLeftMs() const
{
    const uint32_t passed = m_clock->GetTickCount() - m_pauseStart;  // wraps as the tick count does
    return passed >= m_pauseMs ? 0 : m_pauseMs - passed;
}

bool CFirmwareDownloadDlg::WorkerEndedSilently() const
{
    if (!m_started || m_manager == nullptr || m_manager->GetMethodFactory() == nullptr)
        return false;
    const CFirmwareDownloadMethod* method = CurrentMethod();
    return (method == nullptr || !method->IsThreadAlive()) &&
           m_manager->GetMethodFactory()->GetStoredDownloadState() != CFirmwareDownloadMethodFactory::k_StateRunning;
}

int CFirmwareDownloadDlg::Pump()
{
    SWindowMessage message;
    while (!HasEnded() && !IsPausingBeforeEnd() && m_messages.Take(message))
        HandleMessage(message);
    if (IsPausingBeforeEnd()) {
        if (PauseLeftMs() == 0)
            EndDialog(m_answerAfterPause);
        return m_answer;
    }
    // The worker's posts all came before its end: when it has ended and none waits, none comes.
    if (!HasEnded() && WorkerEndedSilently()) {
        SWindowMessage late;
        if (m_messages.Take(late)) {
            HandleMessage(late);
        } else {
            if (m_errorCode == 0 && m_manager->GetDownloader() != nullptr) {
                bool stored = false;
                m_manager->GetDownloader()->GetResult(stored, &m_errorCode);
            }
            EndDialog(kButtonCancel);
        }
    }
    return m_answer;
}

int CFirmwareDownloadDlg::RunAlone()
{
    while (!HasEnded()) {
        if (IsPausingBeforeEnd()) {
            m_clock->Sleep(PauseLeftMs());
            EndDialog(m_answerAfterPause);
            break;
        }
        SWindowMessage message;
        if (m_messages.Wait(message, k_IdleCheck))
            HandleMessage(message);
        else
            Pump();
    }
    return m_answer;
}

int CFirmwareDownloadDlg::DoModal()
{
    m_answer = 0;
    m_answerAfterPause = 0;
    if (OnInitDialog()) {
        View view = FirmwareDownloadDlgViewSlot().Get();
        if (!view)
            view = FirmwareDownloadDlgViewLibraryView();
        if (!view || view(*this) == 0)
            RunAlone();
    }
    return m_answer == kButtonOk ? kButtonOk : kButtonCancel;
}

}  // namespace arvo
