// src/util/ThreadBaseEventsSource.h
#pragma once

#include "util/EventsSourceBase.h"
#include "util/ThreadState.h"

#include <cstdint>
#include <deque>

namespace arvo {

class CQorThreadBase;

// Tells the sinks of one worker thread about its state and priority changes, each with the
// value told before. A change made from inside a callback (a sink that stops the thread) is
// told after the current one has reached every sink, so all sinks see the changes in order.
class CThreadBaseEventsSource : public CEventsSourceBase {
public:
    explicit CThreadBaseEventsSource(CQorThreadBase* owner);
    ~CThreadBaseEventsSource() override;

    // Both return true, also when the lock could not be taken and nobody was told.
    bool NotifyStateChanged(ThreadState newState);
    bool NotifyPriorityChanged();

    CQorThreadBase* GetOwner() const { return m_owner; }

private:
    struct SChange {
        bool isState = true;
        int32_t oldValue = 0;
        int32_t newValue = 0;
    };

    bool Notify(const SChange& change);
    void Deliver(const SChange& change);

    CQorThreadBase* m_owner = nullptr;  // not owned
    ThreadState m_lastState = ThreadState::Stopped;
    int32_t m_lastPriority = -1;
    std::deque<SChange> m_pending;  // guarded by m_lock
    bool m_delivering = false;      // guarded by m_lock
};

}  // namespace arvo
