// src/recorder/ui/UpdateDisplayChannelDataThread.h
#pragma once

#include "recorder/ui/RecorderCmdDlg.h"
#include "util/PeriodicalThread.h"

#include <cstdint>

namespace arvo {

// The time a display update worker keeps: its tick count and its pauses. Tests put in one whose
// pauses move simulated time on instead of sleeping.
class CUpdateDisplayClock {
public:
    virtual ~CUpdateDisplayClock();
    virtual uint32_t TickCount() = 0;
    /// Called on the worker's thread.
    virtual void Sleep(uint32_t milliseconds) = 0;
};

// Keeps the recorded-data dialog live: restarts the recorder once a period, waits until the
// recording is complete, reads it out into new recorded data that the dialog takes over with
// its data message (1065), and asks the dialog to refresh its buttons (1066), until stopped
// (1067 at the end). In continuous mode the recorder's triggers and preceding samples are
// switched off for the run and put back after it.
class CUpdateDisplayChannelDataThread final : public CPeriodicalThread, public CDisplayUpdateWorker {
public:
    static constexpr uint32_t k_PeriodMs = 500;
    static constexpr uint32_t k_IdleStepMs = 100;   // a pause while the period runs
    static constexpr uint32_t k_StatusPollMs = 10;  // a pause between two status queries

    CUpdateDisplayChannelDataThread();
    ~CUpdateDisplayChannelDataThread() override;

    /// The dialog served (not owned); set before Start.
    void SetDialog(CRecorderCmdDlg* dialog) { m_dialog = dialog; }
    /// The clock (not owned; null for the real one); set before Start.
    void SetClock(CUpdateDisplayClock* clock) { m_clock = clock; }

    uint32_t Run() override;

    bool Start() override;
    bool IsRunning() const override { return CPeriodicalThread::IsRunning(); }
    void Stop() override;

private:
    bool SuspendTriggerSettings();
    void RestoreTriggerSettings();
    bool StartRecording(bool continuous);
    /// Polls the status until the recording is complete; false when the worker was stopped meanwhile.
    bool WaitForRecording(bool* ok);
    uint32_t Tick() const;
    void Pause(uint32_t milliseconds);
    void Post(uint32_t message);

    CRecorderCmdDlg* m_dialog = nullptr;    // not owned
    CUpdateDisplayClock* m_clock = nullptr;  // not owned
    volatile int m_readRunning = 0;          // the read-out's view of the running flag
    uint16_t m_savedConfiguration = 0;
    uint16_t m_savedPrecedingSamples = 0;
    bool m_configurationSaved = false;
    bool m_precedingSamplesSaved = false;
};

}  // namespace arvo
