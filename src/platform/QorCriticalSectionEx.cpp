// src/platform/QorCriticalSectionEx.cpp
#include "platform/QorCriticalSectionEx.h"

#include <algorithm>

namespace arvo {

CQorCriticalSectionEx::~CQorCriticalSectionEx() = default;

bool CQorCriticalSectionEx::LockFor(std::chrono::milliseconds bound)
{
    const ThreadTag self = CallingThread();
    return TryTake(self) || WaitToTake(self, &bound, ETurn::InLine);
}

void CQorCriticalSectionEx::HandOver()
{
    std::lock_guard<std::mutex> guard(m_waitMutex);
    if (m_line.empty()) {
        // Counted but not in line yet (it takes the free lock then), or leaving on its bound.
        m_owner.store(k_NoThread, std::memory_order_seq_cst);
        return;
    }
    Grant();
}

void CQorCriticalSectionEx::HandOverIfFree()
{
    std::lock_guard<std::mutex> guard(m_waitMutex);
    ThreadTag free = k_NoThread;
    if (!m_line.empty() &&
        m_owner.compare_exchange_strong(free, m_line.front()->tag, std::memory_order_seq_cst,
                                        std::memory_order_seq_cst)) {
        Grant();
    }
}

void CQorCriticalSectionEx::Grant()
{
    SWaiter* next = m_line.front();
    m_line.pop_front();
    m_owner.store(next->tag, std::memory_order_seq_cst);
    next->granted = true;
    next->turn.notify_one();
}

void CQorCriticalSectionEx::SetLockingModeFlag(bool flag)
{
    m_lockingModeFlag.store(flag, std::memory_order_relaxed);
}

bool CQorCriticalSectionEx::GetLockingModeFlag() const
{
    return m_lockingModeFlag.load(std::memory_order_relaxed);
}

bool CQorCriticalSectionEx::WaitToTake(ThreadTag self, const std::chrono::milliseconds* bound, ETurn turn)
{
    std::unique_lock<std::mutex> guard(m_waitMutex);
    // Counted before the take below: a release after it sees this thread and looks at the line,
    // which it reaches only once this thread is in it (it holds the mutex until it waits).
    m_waiters.fetch_add(1, std::memory_order_seq_cst);
    bool held = TryTake(self);
    if (!held && (bound == nullptr || bound->count() > 0)) {
        SWaiter me;
        me.tag = self;
        if (turn == ETurn::Ahead) {
            m_line.push_front(&me);
        } else {
            m_line.push_back(&me);
        }
        const auto granted = [&me] { return me.granted; };
        if (bound == nullptr) {
            me.turn.wait(guard, granted);
        } else if (!me.turn.wait_for(guard, *bound, granted)) {
            m_line.erase(std::find(m_line.begin(), m_line.end(), &me));
        }
        held = me.granted;
    }
    m_waiters.fetch_sub(1, std::memory_order_seq_cst);
    return held;
}

}  // namespace arvo
