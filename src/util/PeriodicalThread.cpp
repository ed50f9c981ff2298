// src/util/PeriodicalThread.cpp
#include "util/PeriodicalThread.h"

#include "platform/QorTickCount.h"
#include "platform/WorkerThreadHooks.h"

#include <chrono>

namespace arvo {

// Runs a stopwatch on a worker thread: the loop updates the elapsed time, restarts it once the
// period is over and otherwise waits out the rest. The three values are atomics, so other threads
// can read them or set the period meanwhile.
CPeriodicalThread::~CPeriodicalThread()
{
    Stop();
}

bool CPeriodicalThread::SetPeriod(uint32_t periodMs)
{
    m_period.store(periodMs);
    return true;
}

bool CPeriodicalThread::RestartPeriod()
{
    RestartPeriodAt(QorGetTickCount());
    return true;
}

bool CPeriodicalThread::UpdateElapsed()
{
    UpdateElapsedAt(QorGetTickCount());
    return true;
}

void CPeriodicalThread::RestartPeriodAt(uint32_t nowTick)
{
    m_startTick.store(nowTick);
    m_elapsed.store(0);
}

void CPeriodicalThread::UpdateElapsedAt(uint32_t nowTick)
{
    // Unsigned subtraction survives the wrap: a start of 0xFFFFFFF0 and a current tick of 0x10
    // give 32.
    m_elapsed.store(nowTick - m_startTick.load());
}

bool CPeriodicalThread::IsPeriodElapsed() const
{
    return m_elapsed.load() >= m_period.load();
}

uint32_t CPeriodicalThread::Run()
{
    RestartPeriod();
    if (EnterWorkerApartment()) {
        // Sleeps out the rest of each period instead of spinning; Stop wakes it at once.
        while (IsRunningFlagSet()) {
            UpdateElapsed();
            if (IsPeriodElapsed()) {
                RestartPeriod();
            } else {
                // With a period of 1000 and 300 elapsed, this waits 700 ms.
                WaitWhileRunning(std::chrono::milliseconds(GetPeriod() - GetElapsed()));
            }
        }
        LeaveWorkerApartment();
    }
    ClearRunningFlag();
    return 0xFFFFFFFF;
}

}  // namespace arvo
