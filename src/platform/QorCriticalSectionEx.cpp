// src/platform/QorCriticalSectionEx.cpp
#include "platform/QorCriticalSectionEx.h"

namespace arvo {

CQorCriticalSectionEx::~CQorCriticalSectionEx() = default;

bool CQorCriticalSectionEx::LockFor(std::chrono::milliseconds bound)
{
    const ThreadTag self = CallingThread();
    return TryTake(self) || WaitToTake(self, &bound);
}

void CQorCriticalSectionEx::WakeWaiters()
{
    // A waiter holds the mutex from its count to its wait: passing through it here means the
    // wake-up cannot fall between the two. Every waiter checks again: one that gave up on its
    // bound must not swallow the wake-up.
    { std::lock_guard<std::mutex> passing(m_waitMutex); }
    m_released.notify_all();
}

void CQorCriticalSectionEx::SetLockingModeFlag(bool flag)
{
    m_lockingModeFlag.store(flag, std::memory_order_relaxed);
}

bool CQorCriticalSectionEx::GetLockingModeFlag() const
{
    return m_lockingModeFlag.load(std::memory_order_relaxed);
}

bool CQorCriticalSectionEx::WaitToTake(ThreadTag self, const std::chrono::milliseconds* bound)
{
    std::unique_lock<std::mutex> guard(m_waitMutex);
    m_waiters.fetch_add(1, std::memory_order_seq_cst);
    const auto taken = [this, self] { return TryTake(self); };
    bool held = true;
    if (bound == nullptr) {
        m_released.wait(guard, taken);
    } else {
        held = m_released.wait_for(guard, *bound, taken);
    }
    m_waiters.fetch_sub(1, std::memory_order_relaxed);
    return held;
}

}  // namespace arvo
