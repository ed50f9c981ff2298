// src/util/ThreadBaseEventsSource.cpp
#include "util/ThreadBaseEventsSource.h"

#include "platform/KeptLockHold.h"
#include "util/IThreadBaseEvents.h"

namespace arvo {

CThreadBaseEventsSource::CThreadBaseEventsSource(CQorThreadBase* owner) : m_owner(owner)
{}

CThreadBaseEventsSource::~CThreadBaseEventsSource() = default;

bool CThreadBaseEventsSource::NotifyStateChanged(ThreadState newState)
{
    CKeptLockHold guard(m_lock);
    if (!guard.IsHeld()) {
        return true;
    }
    const SChange change{true, static_cast<int32_t>(m_lastState), static_cast<int32_t>(newState)};
    m_lastState = newState;
    return Notify(change);
}

bool CThreadBaseEventsSource::NotifyPriorityChanged()
{
    CKeptLockHold guard(m_lock);
    if (!guard.IsHeld()) {
        return true;
    }
    const SChange change{false, m_lastPriority, ThreadPriorityHighest};
    m_lastPriority = ThreadPriorityHighest;
    return Notify(change);
}

bool CThreadBaseEventsSource::Notify(const SChange& change)
{
    m_pending.push_back(change);
    if (m_delivering) {
        return true;  // re-entered from a callback: the outer call tells it in turn
    }
    m_delivering = true;
    while (!m_pending.empty()) {
        const SChange next = m_pending.front();
        m_pending.pop_front();
        Deliver(next);
    }
    m_delivering = false;
    return true;
}

void CThreadBaseEventsSource::Deliver(const SChange& change)
{
    ForEachSink([this, &change](CIEventsBase* sink) {
        auto* events = dynamic_cast<CIThreadBaseEvents*>(sink);
        if (events == nullptr) {
            return;
        }
        if (change.isState) {
            events->OnStateChanged(m_owner, static_cast<ThreadState>(change.oldValue),
                                   static_cast<ThreadState>(change.newValue));
        } else {
            events->OnPriorityChanged(m_owner, change.oldValue, change.newValue);
        }
    });
}

}  // namespace arvo
