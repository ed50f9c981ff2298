// src/util/ThreadExitSignal.cpp
#include "util/ThreadExitSignal.h"

#include "platform/WorkerThreadHooks.h"

#include <chrono>

namespace arvo {

void CThreadExitSignal::MarkFinished()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_finished = true;
    }
    m_finishedChanged.notify_all();
}

bool CThreadExitSignal::IsFinished() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_finished;
}

void CThreadExitSignal::Wait()
{
    constexpr auto kPumpRound = std::chrono::milliseconds(10);
    std::unique_lock<std::mutex> guard(m_mutex);
    auto finished = [this] { return m_finished; };
    bool pumping = true;
    while (!m_finished) {
        if (!pumping) {
            m_finishedChanged.wait(guard, finished);
            break;
        }
        if (m_finishedChanged.wait_for(guard, kPumpRound, finished)) {
            break;
        }
        // Without our mutex: a dispatched message may well end up asking whether we are done.
        guard.unlock();
        pumping = PumpMessagesOfCurrentThread();
        guard.lock();
    }
}

}  // namespace arvo
