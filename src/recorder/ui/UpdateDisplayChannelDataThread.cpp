// src/recorder/ui/UpdateDisplayChannelDataThread.cpp
#include "recorder/ui/UpdateDisplayChannelDataThread.h"

#include "platform/QorTickCount.h"
#include "platform/WorkerThreadHooks.h"
#include "recorder/RecorderCmdConfiguration.h"

#include <chrono>

namespace arvo {

namespace {

constexpr uint32_t k_ContinuousMode = 0;
constexpr uint16_t k_KeptConfigurationBits = 0x8000;  // a continuous run keeps only bit 15
constexpr uint32_t k_RunningBit = 0x0001;

}  // namespace

CUpdateDisplayClock::~CUpdateDisplayClock() = default;

CUpdateDisplayChannelDataThread::CUpdateDisplayChannelDataThread()
{
    SetPeriod(k_PeriodMs);
}

CUpdateDisplayChannelDataThread::~CUpdateDisplayChannelDataThread()
{
    // The body uses this object's members: it ends before they do.
    Stop();
}

bool CUpdateDisplayChannelDataThread::Start()
{
    if (IsRunning())
        return false;
    m_readRunning = 1;
    if (CPeriodicalThread::Start())
        return true;
    m_readRunning = 0;
    return false;
}

void CUpdateDisplayChannelDataThread::Stop()
{
    m_readRunning = 0;
    (void)CPeriodicalThread::Stop();
}

uint32_t CUpdateDisplayChannelDataThread::Tick() const
{
    return m_clock != nullptr ? m_clock->TickCount() : QorGetTickCount();
}

void CUpdateDisplayChannelDataThread::Pause(uint32_t milliseconds)
{
    if (m_clock != nullptr)
        m_clock->Sleep(milliseconds);
    else
        (void)WaitWhileRunning(std::chrono::milliseconds(milliseconds));  // Stop wakes it at once
}

void CUpdateDisplayChannelDataThread::Post(uint32_t message)
{
    m_dialog->PostDialogMessage(message);
}

uint32_t CUpdateDisplayChannelDataThread::Run()
{
    // The worker's apartment is a courtesy to the callers' hooks; the body runs without one too.
    const bool apartment = EnterWorkerApartment();
    const auto leave = [&] {
        if (apartment)
            LeaveWorkerApartment();
        m_readRunning = 0;
        ClearRunningFlag();
    };
    if (m_dialog == nullptr) {
        leave();
        return 0xFFFFFFFF;
    }
    // The mode is read once: the dialog stops the worker before it changes the configuration.
    const CRecorderCmdConfiguration* configuration = m_dialog->GetConfiguration();
    const bool continuous = configuration != nullptr && configuration->GetAcquisitionMode() == k_ContinuousMode;
    m_configurationSaved = m_precedingSamplesSaved = false;
    bool ok = continuous && SuspendTriggerSettings();

    RestartPeriodAt(Tick());
    while (IsRunningFlagSet()) {
        UpdateElapsedAt(Tick());
        if (!IsPeriodElapsed()) {
            if (IsRunningFlagSet())
                Pause(k_IdleStepMs);
            continue;
        }
        ok = StartRecording(continuous);
        if (WaitForRecording(&ok)) {
            if (ok)
                ok = m_dialog->UpdateRecordedData(true, &m_readRunning);
            if (IsRunningFlagSet())
                Post(CRecorderCmdDlg::k_MsgDataRead);
        }
        // In single-trigger mode the recordings follow each other without a pause; a failed cycle
        // waits a period in either mode (a controller that stops answering would spin the worker
        // and flood the dialog's queue).
        if (continuous || !ok)
            RestartPeriodAt(Tick());
        Post(CRecorderCmdDlg::k_MsgUpdateButtons);
    }
    // Whatever the last cycle did, the recorder gets back the settings the run took from it.
    if (continuous)
        RestoreTriggerSettings();
    if (m_dialog->IsWindowOpen()) {
        Post(CRecorderCmdDlg::k_MsgWorkerEnded);
        Post(CRecorderCmdDlg::k_MsgUpdateButtons);
    }
    leave();
    return 0;
}

bool CUpdateDisplayChannelDataThread::StartRecording(bool continuous)
{
    if (!m_dialog->StartRecorder(nullptr))
        return false;
    return !continuous || m_dialog->ForceTrigger(nullptr);
}

bool CUpdateDisplayChannelDataThread::WaitForRecording(bool* ok)
{
    // The triggered bit stays set after a complete recording: the running bit alone tells the end.
    uint32_t status = k_RunningBit;
    while (*ok && (status & k_RunningBit) != 0) {
        if (!IsRunningFlagSet())
            return false;
        Pause(k_StatusPollMs);
        if (!IsRunningFlagSet())
            return false;
        *ok = m_dialog->GetRecorderStatus(&status, nullptr);
    }
    return IsRunningFlagSet();
}

bool CUpdateDisplayChannelDataThread::SuspendTriggerSettings()
{
    uint16_t configuration = 0;
    m_configurationSaved = m_dialog->GetRecorderConfiguration(&configuration, nullptr);
    if (!m_configurationSaved)
        return false;
    m_savedConfiguration = configuration;
    if (!m_dialog->SetRecorderConfiguration(configuration & k_KeptConfigurationBits, nullptr))
        return false;
    uint16_t preceding = 0;
    m_precedingSamplesSaved = m_dialog->GetNbOfPrecedingSamples(&preceding, nullptr);
    if (!m_precedingSamplesSaved)
        return false;
    m_savedPrecedingSamples = preceding;
    return m_dialog->SetNbOfPrecedingSamples(0, nullptr);
}

void CUpdateDisplayChannelDataThread::RestoreTriggerSettings()
{
    // Each value that was saved goes back, even when the other could not be put back.
    if (m_configurationSaved)
        (void)m_dialog->SetRecorderConfiguration(m_savedConfiguration, nullptr);
    if (m_precedingSamplesSaved)
        (void)m_dialog->SetNbOfPrecedingSamples(m_savedPrecedingSamples, nullptr);
}

}  // namespace arvo
