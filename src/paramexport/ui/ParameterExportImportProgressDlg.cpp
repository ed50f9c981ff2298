// src/paramexport/ui/ParameterExportImportProgressDlg.cpp
#include "paramexport/ui/ParameterExportImportProgressDlg.h"

#include "paramexport/ParameterExportImportWndCallback.h"
#include "paramexport/ParameterProcessBase.h"
#include "paramexport/ui/ParameterExportImportProgressHost.h"
#include "platform/HookSlot.h"
#include "platform/UiLibrary.h"
#include "platform/WorkerThreadHooks.h"
#include "ui/gtk/ParameterExportImportProgressViewInterface.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>

namespace arvo {

namespace {

using Dlg = CParameterExportImportProgressDlg;

// How long the loop without view waits for a message before it looks after the worker.
constexpr std::chrono::milliseconds k_IdleCheck{100};

struct SKindTexts {
    const char* caption;
    const char* title;  // %s: the file kind
    const char* start;
    const char* stopped;
    const char* failed;
    const char* successful;
};

constexpr SKindTexts k_KindTexts[] = {
    {"Parameter Export", "Exporting Parameter to %s File", "Starting Parameter Export", "Parameter Export stopped",
     "Parameter Export failed", "Parameter Export successful"},
    {"Parameter Import", "Importing Parameter from %s File", "Starting Parameter Import", "Parameter Import stopped",
     "Parameter Import failed", "Parameter Import successful"},
};

const SKindTexts& TextsOf(int kind)
{
    return k_KindTexts[kind == Dlg::k_KindImport ? 1 : 0];
}

// The controls of template 9220, in dialog units.
constexpr ArvoUiProgressControl k_Controls[] = {
    {1, Dlg::k_IdTitle, 14, 12, 220, 8},
    {1, Dlg::k_IdProgressText, 14, 29, 188, 8},
    {1, Dlg::k_IdPercentage, 202, 29, 22, 8},
    {2, Dlg::k_IdProgressBar, 12, 40, 214, 14},
    {0, Dlg::k_IdStop, 232, 40, 42, 14},
};

std::string PercentText(int percent)
{
    char text[16];
    std::snprintf(text, sizeof text, "%i%%", percent);
    return text;
}

CHookSlot<Dlg::View>& ViewSlot()
{
    static CHookSlot<Dlg::View> slot;
    return slot;
}

// The dialog whose handler the calling thread runs: a wait for the worker inside the handler
// dispatches that dialog's messages, as a window thread's wait does.
thread_local Dlg* t_handlingDialog = nullptr;

class CHandlingScope {
public:
    explicit CHandlingScope(Dlg* dialog) : m_previous(t_handlingDialog) { t_handlingDialog = dialog; }
    ~CHandlingScope() { t_handlingDialog = m_previous; }
    CHandlingScope(const CHandlingScope&) = delete;
    CHandlingScope& operator=(const CHandlingScope&) = delete;

private:
    Dlg* m_previous;
};

// Installs, once, the message pump that drains the handled dialog's queue; any pump installed
// before stays in charge of every other thread.
void InstallMessagePump()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        AddMessagePump([] {
            if (t_handlingDialog == nullptr)
                return false;
            t_handlingDialog->Pump();
            return true;
        });
    });
}

Dlg& DialogOf(void* context)
{
    return *static_cast<Dlg*>(context);
}

const char* ControlText(void* context, int id)
{
    const Dlg& dialog = DialogOf(context);
    switch (id) {
    case Dlg::k_IdTitle:
        return dialog.GetTitleText().c_str();
    case Dlg::k_IdProgressText:
        return dialog.GetProgressText().c_str();
    case Dlg::k_IdPercentage:
        return dialog.GetPercentageText().c_str();
    case Dlg::k_IdStop:
        return "Stop";
    default:
        return "";
    }
}

// The view of the view library, when a display and the library are there. It answers 0 when it
// could not show the dialog, so that the loop runs without it.
Dlg::View ViewLibraryView()
{
    const auto show = reinterpret_cast<ArvoUiParameterProgressFunction>(ResolveUiEntryPoint(ARVO_UI_PARAMETER_PROGRESS));
    if (show == nullptr)
        return {};
    return [show](Dlg& dialog) {
        ArvoUiProgressModel model{
            &dialog,
            Dlg::k_Width,
            Dlg::k_Height,
            static_cast<int>(std::size(k_Controls)),
            k_Controls,
            [](void* context) { return DialogOf(context).GetCaptionText().c_str(); },
            ControlText,
            [](void* context) { return DialogOf(context).GetBarPosition(); },
            [](void* context, int id) { return id != Dlg::k_IdStop || DialogOf(context).IsStopEnabled() ? 1 : 0; },
            [](void* context) { return DialogOf(context).Pump(); },
            [](void* context, int id) {
                if (id == Dlg::k_IdStop)
                    DialogOf(context).OnStop();
                else if (id == k_IdCancel)
                    DialogOf(context).OnCancel();
            },
        };
        return show(&model);
    };
}

}  // namespace

Dlg::View CParameterExportImportProgressDlg::SetView(View view)
{
    return ViewSlot().Set(std::move(view));
}

CParameterExportImportProgressDlg::CParameterExportImportProgressDlg()
    : CExtStandaloneResizableDialogHelpProvider(k_Template, k_KindTexts[0].caption, k_Width, k_Height),
      m_callback(std::make_unique<CParameterExportImportWndCallback>(nullptr))
{
}

CParameterExportImportProgressDlg::~CParameterExportImportProgressDlg()
{
    // The worker reports through our callback until its run ends: end that run first.
    if (m_started && m_manager != nullptr) {
        if (CParameterProcessBase* process = OwnProcess()) {
            process->Stop();
            process->SetProgressCallback(nullptr);
        }
        m_manager->SetCallback(nullptr);
    }
}

std::string CParameterExportImportProgressDlg::GetFileKindText(const std::string& path)
{
    const size_t dot = path.rfind('.');
    if (path.size() < 4 || dot == std::string::npos || dot != path.size() - 4)
        return {};
    std::string kind = path.substr(dot + 1);
    for (char& c : kind)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return kind;
}

CParameterProcessBase* CParameterExportImportProgressDlg::OwnProcess() const
{
    if (m_manager == nullptr)
        return nullptr;
    return m_kind == k_KindImport ? m_manager->GetImportProcess() : m_manager->GetExportProcess();
}

void CParameterExportImportProgressDlg::ResetProgress()
{
    m_barPosition = 0;
    m_percentageText = "0%";
}

void CParameterExportImportProgressDlg::OnInitDialog()
{
    const SKindTexts& texts = TextsOf(m_kind);
    m_caption = texts.caption;
    char title[512];
    std::snprintf(title, sizeof title, texts.title, GetFileKindText(m_filePath).c_str());
    m_titleText = title;
    m_progressText = texts.start;
    ResetProgress();
    m_waitCursor = true;
    m_startFailed = !StartProcess();
    m_waitCursor = false;
    if (m_startFailed)
        EndDialog(k_IdCancel);
}

bool CParameterExportImportProgressDlg::StartProcess()
{
    if (m_manager == nullptr || m_callback == nullptr)
        return false;
    const uint64_t window = GetWindowHandle();
    m_callback = std::make_unique<CParameterExportImportWndCallback>(
        [window](uint32_t message, uint64_t first, int64_t second) {
            // A dialog that is gone drops the message; the worker never waits for it.
            CWindowMessageQueue::Post(window, message, first, second);
            return true;
        });
    m_manager->SetCallback(m_callback.get());
    m_started = true;
    return m_kind == k_KindImport ? m_manager->StartImport(m_filePath, m_showMessages)
                                  : m_manager->StartExport(m_filePath, m_showMessages);
}

bool CParameterExportImportProgressDlg::StopProcess()
{
    CParameterProcessBase* process = OwnProcess();
    if (m_manager == nullptr || !m_manager->HasFactory() || process == nullptr)
        return false;
    // Whether the work runs is read from the dialog's own process, also in an import dialog.
    if (process->GetEffectiveState() != kProcessRunning)
        return true;
    CHandlingScope scope(this);
    return process->Stop();
}

int64_t CParameterExportImportProgressDlg::HandleMessage(const SWindowMessage& message)
{
    switch (message.message) {
    case kMessageProcessStarted:
        return OnProcessStarted();
    case kMessageProcessFinished:
        return OnProcessFinished(message.wParam, message.lParam);
    case kMessageProgress:
        return OnProgressPosition(message.wParam);
    case kMessageProgressText:
        return OnProgressText(message.wParam);
    default:
        return -1;  // the result messages are read by the manager, not shown here
    }
}

int64_t CParameterExportImportProgressDlg::OnProcessStarted()
{
    m_running = true;
    ResetProgress();
    m_progressText = TextsOf(m_kind).start;
    return 0;
}

int64_t CParameterExportImportProgressDlg::OnProgressPosition(uint64_t position)
{
    if (position >= 32767)
        return -1;
    m_barPosition = static_cast<int>(position);
    m_percentageText = PercentText(std::clamp(m_barPosition, 0, k_BarRange) / 10);
    return 0;
}

int64_t CParameterExportImportProgressDlg::OnProgressText(uint64_t key)
{
    if (m_manager == nullptr || key > 0xFFFF)
        return -1;
    for (const CParameterProcessBase* process : {m_manager->GetExportProcess(), m_manager->GetImportProcess()}) {
        std::string text;
        if (process != nullptr && process->GetProgressText(static_cast<uint32_t>(key), text)) {
            m_progressText = text;
            return 0;
        }
    }
    return -1;
}

int64_t CParameterExportImportProgressDlg::OnProcessFinished(uint64_t result, int64_t stopped)
{
    m_running = false;
    m_stopEnabled = false;
    m_barPosition = k_BarRange;
    m_percentageText = "100%";
    const SKindTexts& texts = TextsOf(m_kind);
    m_progressText = stopped != 0 ? texts.stopped : (result == 0 ? texts.failed : texts.successful);
    EndAfterPause(result != 0 ? k_IdOk : k_IdCancel);
    return 0;
}

void CParameterExportImportProgressDlg::EndAfterPause(int answer)
{
    if (m_pendingAnswer != 0 || IsDone())
        return;
    m_pendingAnswer = answer;
    // The outcome stays on the screen for the pause while the view keeps drawing it.
    m_endAt = std::chrono::steady_clock::now() + m_finishPause;
    EndWhenPauseIsOver();
}

void CParameterExportImportProgressDlg::EndWhenPauseIsOver()
{
    if (m_pendingAnswer != 0 && std::chrono::steady_clock::now() >= m_endAt)
        EndDialog(m_pendingAnswer);
}

void CParameterExportImportProgressDlg::OnStop()
{
    if (!IsDone())
        StopProcess();
}

void CParameterExportImportProgressDlg::OnCancel()
{
    if (m_running || IsDone())
        return;
    StopProcess();
    EndDialog(k_IdCancel);
}

bool CParameterExportImportProgressDlg::WorkerEndedSilently() const
{
    const CParameterProcessBase* process = OwnProcess();
    return m_started && (process == nullptr || process->GetEffectiveState() != kProcessRunning);
}

int CParameterExportImportProgressDlg::Pump()
{
    CHandlingScope scope(this);
    SWindowMessage message;
    while (!IsDone() && m_pendingAnswer == 0 && m_messages.Take(message))
        HandleMessage(message);
    // The worker's posts all came before its end: when it has ended and none waits, none comes.
    if (!IsDone() && m_pendingAnswer == 0 && WorkerEndedSilently()) {
        if (m_messages.Take(message))
            HandleMessage(message);  // posted just before the end
        else
            FinishWithoutMessage();
    }
    EndWhenPauseIsOver();
    return GetAnswer();
}

void CParameterExportImportProgressDlg::FinishWithoutMessage()
{
    bool success = false;
    uint32_t errorCode = 0;
    const CParameterProcessBase* process = OwnProcess();
    const bool known = process != nullptr && process->GetResult(success, errorCode);
    OnProcessFinished(known && success ? 1 : 0, 0);
}

int CParameterExportImportProgressDlg::RunAlone()
{
    // Nobody looks at the outcome: the dialog closes as soon as the process has ended.
    m_finishPause = std::chrono::milliseconds(0);
    if (m_pendingAnswer != 0)
        EndDialog(m_pendingAnswer);
    CHandlingScope scope(this);
    while (!IsDone()) {
        SWindowMessage message;
        if (m_messages.Wait(message, k_IdleCheck))
            HandleMessage(message);
        Pump();
    }
    return GetAnswer();
}

int CParameterExportImportProgressDlg::DoModal()
{
    InstallMessagePump();
    OnInitDialog();
    if (!IsDone()) {
        View view = ViewSlot().Get();
        if (!view)
            view = ViewLibraryView();
        if (!view || view(*this) == 0 || !IsDone())
            RunAlone();
    }
    return GetAnswer() == k_IdOk ? k_IdOk : k_IdCancel;
}

}  // namespace arvo
