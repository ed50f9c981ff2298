// src/platform/QorCriticalSectionEx.cpp
#include "platform/QorCriticalSectionEx.h"

namespace arvo {

CQorCriticalSectionEx::~CQorCriticalSectionEx() = default;

bool CQorCriticalSectionEx::Lock(std::string_view /*label*/)
{
    const std::thread::id self = std::this_thread::get_id();
    return TryTake(self) || WaitToTake(self, nullptr);
}

bool CQorCriticalSectionEx::LockFor(std::chrono::milliseconds bound)
{
    const std::thread::id self = std::this_thread::get_id();
    return TryTake(self) || WaitToTake(self, &bound);
}

bool CQorCriticalSectionEx::Acquire(const std::chrono::milliseconds* bound, bool& heldBefore)
{
    const std::thread::id self = std::this_thread::get_id();
    heldBefore = m_owner.load(std::memory_order_relaxed) == self;
    return heldBefore || TryTake(self) || WaitToTake(self, bound);
}

bool CQorCriticalSectionEx::Unlock(std::string_view /*label*/)
{
    if (m_owner.load(std::memory_order_relaxed) != std::this_thread::get_id()) {
        return false;
    }
    // The release and the waiter count are read in one total order with a waiter's count and its
    // take: either this thread sees the waiter, or the waiter's take sees the lock free.
    m_owner.store(std::thread::id{}, std::memory_order_seq_cst);
    if (m_waiters.load(std::memory_order_seq_cst) != 0) {
        // A waiter holds the mutex from its count to its wait: passing through it here means
        // the wake-up cannot fall between the two. Every waiter checks again: one that gave up
        // on its bound must not swallow the wake-up.
        { std::lock_guard<std::mutex> passing(m_waitMutex); }
        m_released.notify_all();
    }
    return true;
}

bool CQorCriticalSectionEx::IsLocked(std::string_view /*label*/) const
{
    return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

void CQorCriticalSectionEx::SetLockingModeFlag(bool flag)
{
    m_lockingModeFlag.store(flag, std::memory_order_relaxed);
}

bool CQorCriticalSectionEx::GetLockingModeFlag() const
{
    return m_lockingModeFlag.load(std::memory_order_relaxed);
}

bool CQorCriticalSectionEx::TryTake(std::thread::id self)
{
    // In the total order with the releases (see Unlock): costs a waiter its wake-up otherwise.
    std::thread::id owner = m_owner.load(std::memory_order_seq_cst);
    if (owner == self) {
        return true;
    }
    if (owner != std::thread::id{}) {
        return false;
    }
    return m_owner.compare_exchange_strong(owner, self, std::memory_order_seq_cst, std::memory_order_seq_cst);
}

bool CQorCriticalSectionEx::WaitToTake(std::thread::id self, const std::chrono::milliseconds* bound)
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
