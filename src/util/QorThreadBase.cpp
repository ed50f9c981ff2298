// src/util/QorThreadBase.cpp
#include "util/QorThreadBase.h"

#include "platform/KeptLockHold.h"
#include "util/ThreadBaseEventsSource.h"

#include <algorithm>

namespace arvo {

CQorThreadBase::CQorThreadBase() : m_eventsSource(std::make_unique<CThreadBaseEventsSource>(this))
{}

CQorThreadBase::~CQorThreadBase() = default;

void CQorThreadBase::SetState(ThreadState state)
{
    if (state == ThreadState::Running) {
        ChangeStateFrom({ThreadState::Starting, ThreadState::StartFailed, ThreadState::Stopped}, state);
        return;
    }
    StoreState(state, {});
}

bool CQorThreadBase::ChangeStateFrom(std::initializer_list<ThreadState> from, ThreadState to)
{
    return StoreState(to, from);
}

bool CQorThreadBase::StoreState(ThreadState state, std::initializer_list<ThreadState> from)
{
    // The events lock is taken before the state changes, so that changes made by two threads
    // (the stopper's request, the worker's end) reach the sinks in the order they were made.
    CKeptLockHold eventsGuard(m_eventsSource->GetLock());
    {
        std::lock_guard<std::mutex> guard(m_stateMutex);
        const bool allowed = from.size() == 0 || std::find(from.begin(), from.end(), m_state) != from.end();
        if (!allowed || m_state == state) {
            return false;
        }
        m_state = state;
    }
    m_stateChanged.notify_all();
    if (eventsGuard.IsHeld()) {
        m_eventsSource->NotifyStateChanged(state);
    }
    return true;
}

ThreadState CQorThreadBase::GetState() const
{
    std::lock_guard<std::mutex> guard(m_stateMutex);
    return m_state;
}

bool CQorThreadBase::IsActive() const
{
    const ThreadState state = GetState();
    return state == ThreadState::Starting || state == ThreadState::Running || state == ThreadState::StopRequested;
}

bool CQorThreadBase::IsRunning() const
{
    return GetState() == ThreadState::Running;
}

bool CQorThreadBase::IsStopRequested() const
{
    return GetState() == ThreadState::StopRequested;
}

bool CQorThreadBase::WaitForStopRequest(std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> guard(m_stateMutex);
    return m_stateChanged.wait_for(guard, timeout, [this] { return m_state == ThreadState::StopRequested; });
}

void CQorThreadBase::WaitForStopRequest() const
{
    std::unique_lock<std::mutex> guard(m_stateMutex);
    m_stateChanged.wait(guard, [this] { return m_state == ThreadState::StopRequested; });
}

}  // namespace arvo
