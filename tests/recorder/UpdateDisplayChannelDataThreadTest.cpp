// tests/recorder/UpdateDisplayChannelDataThreadTest.cpp
//
// The display update worker of the recorded-data dialog against a simulated ARVO2, on simulated
// time: every pause of the worker moves its clock and the device's on at once, so nothing sleeps.

#include "Arvo2RecorderSession.h"

#include "dictionary/ObjectEntry.h"
#include "recorder/plot/GraphExtent.h"
#include "recorder/ui/RecorderCmdDlg.h"
#include "recorder/ui/UpdateDisplayChannelDataThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint16_t k_TriggerWord = 0x800B;  // bit 15 and three triggers
constexpr uint16_t k_PrecedingSamples = 20;
constexpr uint16_t k_SoftwareVersion = 0x2126;  // what the channel records: 0x2003/1

// The worker's time: each pause moves it and the device on (the device `deviceScale` times as
// far) and then asks the test whether the worker is to stop there.
class CSteppedClock final : public CUpdateDisplayClock {
public:
    CSteppedClock(arvosim::CManualClock& device, uint32_t deviceScale) : m_device(device), m_deviceScale(deviceScale) {}

    uint32_t TickCount() override { return m_now; }
    void Sleep(uint32_t milliseconds) override
    {
        m_now += milliseconds;
        m_device.Advance(std::chrono::milliseconds(milliseconds) * m_deviceScale);
        if (m_stopHere && m_stopHere(milliseconds, m_now)) {
            if (m_worker != nullptr)
                m_worker->Stop();  // from the worker's own thread this only clears its flag
            std::lock_guard<std::mutex> guard(m_mutex);
            m_stopped = true;
            m_stoppedChanged.notify_all();
        }
    }
    void StopWhen(CUpdateDisplayChannelDataThread* worker, std::function<bool(uint32_t pause, uint32_t now)> stopHere)
    {
        m_worker = worker;
        m_stopHere = std::move(stopHere);
    }
    /// Only tells WaitUntilStopped once the predicate held; the worker goes on.
    void NoteWhen(std::function<bool(uint32_t pause, uint32_t now)> reached)
    {
        m_worker = nullptr;
        m_stopHere = std::move(reached);
    }
    bool WaitUntilStopped()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_stoppedChanged.wait_for(lock, std::chrono::seconds(30), [this] { return m_stopped; });  // a bound only
    }

private:
    arvosim::CManualClock& m_device;
    uint32_t m_deviceScale;
    std::atomic<uint32_t> m_now{0};
    CUpdateDisplayChannelDataThread* m_worker = nullptr;
    std::function<bool(uint32_t, uint32_t)> m_stopHere;
    std::mutex m_mutex;
    std::condition_variable m_stoppedChanged;
    bool m_stopped = false;
};

class DisplayUpdateWorker : public CArvo2RecorderSession {
protected:
    void SetUp() override
    {
        CArvo2RecorderSession::SetUp();
        uint32_t code = 0;
        ASSERT_TRUE(m_manager.DeactivateAllChannels(Key(), m_stack, &code)) << std::hex << code;
        ASSERT_TRUE(m_manager.ActivateChannelWithType(Key(), m_stack, 1, 0x2003, 1, kObjUInt16, &code))
            << std::hex << code;
        ASSERT_TRUE(m_manager.SetRecorderParameter(Key(), m_stack, 1, k_PrecedingSamples, &code)) << std::hex << code;
        SetObject(0x2011, 0, k_TriggerWord);
        ASSERT_TRUE(m_configuration->Transfer(0)) << "the host reads the recorder's configuration";
        m_configuration->SetAcquisitionMode(0);
        m_dialog.Init(&m_manager, m_configuration, Key(), m_stack);
        ASSERT_TRUE(m_dialog.OnInitDialog());
    }
    // Starts the worker as the dialog's "St&art" does and returns once it has ended.
    void RunWorker(uint32_t deviceScale, std::function<bool(uint32_t pause, uint32_t now)> stopHere)
    {
        m_clock = std::make_unique<CSteppedClock>(*m_deviceClock, deviceScale);
        auto worker = std::make_unique<CUpdateDisplayChannelDataThread>();
        worker->SetDialog(&m_dialog);
        worker->SetClock(m_clock.get());
        m_clock->StopWhen(worker.get(), std::move(stopHere));
        m_dialog.SetUpdateWorker(std::move(worker));
        m_sim->Journal().Clear();
        m_dialog.OnCommand(CRecorderCmdDlg::kIdStart);
        // Reaching the stop proves the worker ran: with the device clock standing still it may
        // already have ended here, so whether it is still running says nothing.
        ASSERT_TRUE(m_clock->WaitUntilStopped());
        m_dialog.GetUpdateWorker()->Stop();
    }
    size_t SampleTotal() const
    {
        size_t samples = 0;
        for (int i = 0; i < m_dialog.GetRecordedData().GetChannelCount(); ++i)
            samples += m_dialog.GetRecordedData().GetChannel(i)->GetSampleCount();
        return samples;
    }
    size_t Count(const std::vector<uint32_t>& messages, uint32_t message) const
    {
        return static_cast<size_t>(std::count(messages.begin(), messages.end(), message));
    }

    CRecorderCmdDlg m_dialog;
    std::unique_ptr<CSteppedClock> m_clock;
};

TEST_F(DisplayUpdateWorker, ContinuousModeReadsOutAndPostsDataOncePerPeriod)
{
    std::vector<uint32_t> cycleStarts;  // the first status pause of each cycle
    uint32_t previousPause = 0;
    // The device records 50 times as fast: a recording is complete after one status pause.
    RunWorker(50, [&](uint32_t pause, uint32_t now) {
        if (pause == CUpdateDisplayChannelDataThread::k_StatusPollMs && previousPause != pause)
            cycleStarts.push_back(now);
        previousPause = pause;
        return pause == CUpdateDisplayChannelDataThread::k_IdleStepMs && now >= 2000;
    });

    ASSERT_EQ(cycleStarts.size(), 3u);
    for (size_t i = 1; i < cycleStarts.size(); ++i) {
        const uint32_t apart = cycleStarts[i] - cycleStarts[i - 1];
        EXPECT_GE(apart, CUpdateDisplayChannelDataThread::k_PeriodMs);
        EXPECT_LT(apart, CUpdateDisplayChannelDataThread::k_PeriodMs + 100);
    }
    const std::vector<uint32_t> messages = m_dialog.GetPostedMessages();
    EXPECT_EQ(Count(messages, CRecorderCmdDlg::k_MsgDataRead), cycleStarts.size());
    EXPECT_EQ(ReadsOf(0x201B), cycleStarts.size()) << "one buffer read-out per cycle";
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(std::vector<uint32_t>(messages.end() - 2, messages.end()),
              (std::vector<uint32_t>{CRecorderCmdDlg::k_MsgWorkerEnded, CRecorderCmdDlg::k_MsgUpdateButtons}));

    // The run took the triggers and preceding samples off the recorder and gave them back.
    const std::vector<SWrite> writes = RecorderWrites();
    const auto suspended =
        std::find_if(writes.begin(), writes.end(), [](const SWrite& write) { return write.index == 0x2011; });
    ASSERT_NE(suspended, writes.end());
    EXPECT_EQ(suspended->value, 0x8000);
    EXPECT_EQ(Object(0x2011), k_TriggerWord);
    EXPECT_EQ(Object(0x2013), k_PrecedingSamples);

    // The dialog takes the worker's data over on its own thread, when it handles the messages.
    EXPECT_EQ(SampleTotal(), 0u);
    m_dialog.PumpMessages();
    ASSERT_EQ(m_dialog.GetRecordedData().GetChannelCount(), 1);
    const CRecordedDataChannel& channel = *m_dialog.GetRecordedData().GetChannel(0);
    ASSERT_EQ(channel.GetSampleCount(), size_t{arvosim::CArvo2DataRecorder::kMaxSamples});
    double value = 0.0;
    ASSERT_TRUE(CGraphExtent::VariantToDouble(channel.GetSamples().back().value, value));
    EXPECT_EQ(value, k_SoftwareVersion);
    EXPECT_EQ(m_dialog.GetCurveItems().size(), 1u);
    EXPECT_FALSE(m_dialog.GetUpdateWorker()->IsRunning());
    EXPECT_TRUE(m_dialog.FindControl(CRecorderCmdDlg::kIdStart)->enabled) << "idle again";
}

TEST_F(DisplayUpdateWorker, AStopWhileWaitingForTheRecordingPostsNoDataAndPutsTheTriggersBack)
{
    struct SCase {
        const char* name;
        bool statusRefused;  // every status query fails: the cycles end without a read
    } cases[] = {{"stop in the status wait", false}, {"status refused", true}};
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        SetObject(0x2011, 0, k_TriggerWord);
        SetObject(0x2013, 0, k_PrecedingSamples);
        if (test.statusRefused)
            m_sim->Journal().RefuseObject(0x2017, 0, 1000, 0x06020000);
        int statusPauses = 0;
        // The device's time stands still: the recording never completes.
        RunWorker(0, [&](uint32_t pause, uint32_t now) {
            statusPauses += pause == CUpdateDisplayChannelDataThread::k_StatusPollMs;
            return test.statusRefused ? now >= 1200 : statusPauses == 3;
        });
        const std::vector<uint32_t> messages = m_dialog.GetPostedMessages();
        if (!test.statusRefused) {
            EXPECT_EQ(messages, (std::vector<uint32_t>{CRecorderCmdDlg::k_MsgUpdateButtons, CRecorderCmdDlg::k_MsgWorkerEnded,
                                                       CRecorderCmdDlg::k_MsgUpdateButtons}));
        } else {
            ASSERT_GE(messages.size(), 2u);
            EXPECT_EQ(std::vector<uint32_t>(messages.end() - 2, messages.end()),
                      (std::vector<uint32_t>{CRecorderCmdDlg::k_MsgWorkerEnded, CRecorderCmdDlg::k_MsgUpdateButtons}));
        }
        EXPECT_EQ(ReadsOf(0x201B), 0u);
        EXPECT_EQ(Object(0x2011), k_TriggerWord);
        EXPECT_EQ(Object(0x2013), k_PrecedingSamples);
        m_dialog.PumpMessages();
        EXPECT_EQ(SampleTotal(), 0u) << "nothing read, nothing shown";
    }
}

// A controller that stops answering in single-trigger mode: each failed cycle waits a period
// instead of the worker spinning and flooding the dialog's queue.
TEST_F(DisplayUpdateWorker, AFailedCycleWaitsAPeriodInSingleTriggerMode)
{
    m_configuration->SetAcquisitionMode(1);
    m_sim->Journal().RefuseObject(0x2017, 0, 1000, 0x06020000);
    int statusPauses = 0;
    RunWorker(0, [&](uint32_t pause, uint32_t now) {
        statusPauses += pause == CUpdateDisplayChannelDataThread::k_StatusPollMs;
        return now >= 1200;
    });
    EXPECT_GE(statusPauses, 1);
    EXPECT_LE(statusPauses, 3) << "one failed cycle per period";
    EXPECT_LE(m_dialog.GetPostedMessages().size(), 2u * 3 + 2);
    EXPECT_EQ(ReadsOf(0x201B), 0u);
}

TEST_F(DisplayUpdateWorker, ADialogThatGoesAwayEndsItsRunningWorkerFirst)
{
    CSteppedClock clock(*m_deviceClock, 50);  // outlives the dialog and its worker
    auto dialog = std::make_unique<CRecorderCmdDlg>();
    dialog->Init(&m_manager, m_configuration, Key(), m_stack);
    ASSERT_TRUE(dialog->OnInitDialog());
    clock.NoteWhen([](uint32_t, uint32_t now) { return now >= 1100; });  // two cycles done
    auto worker = std::make_unique<CUpdateDisplayChannelDataThread>();
    worker->SetDialog(dialog.get());
    worker->SetClock(&clock);
    dialog->SetUpdateWorker(std::move(worker));
    ASSERT_TRUE(dialog->StartDisplayUpdate());
    ASSERT_TRUE(clock.WaitUntilStopped());
    dialog.reset();  // the worker is still running here: it ends before the dialog's members do
    const int64_t restored = Object(0x2011);
    EXPECT_EQ(restored, k_TriggerWord);
}

TEST_F(DisplayUpdateWorker, WithoutADialogTheWorkerEndsAtOnce)
{
    CUpdateDisplayChannelDataThread worker;
    ASSERT_TRUE(worker.Start());
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.GetPeriod(), CUpdateDisplayChannelDataThread::k_PeriodMs);
}

}  // namespace
}  // namespace arvo::test
