// src/util/QorThreadBase.h
#pragma once

#include "util/ThreadState.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>

namespace arvo {

class CThreadBaseEventsSource;

// Interface of a worker with an explicit state that its body reports and its owner can ask
// to end; every state change is told to the sinks of its events source, outside the state lock.
class CQorThreadBase {
public:
    CQorThreadBase();
    CQorThreadBase(const CQorThreadBase&) = delete;
    CQorThreadBase& operator=(const CQorThreadBase&) = delete;
    virtual ~CQorThreadBase();

    virtual bool Start() = 0;
    virtual bool Stop() = 0;
    virtual bool SetHighestPriority() = 0;
    // Stores the state and tells the sinks when it changed. Running does not replace a stop
    // that was requested before the body began: the request stays and the body ends.
    virtual void SetState(ThreadState state);
    virtual bool IsThreadAlive() const = 0;
    // The body; its result is the thread's exit code.
    virtual uint32_t Run() = 0;

    ThreadState GetState() const;
    // Starting, Running or StopRequested.
    bool IsActive() const;
    bool IsRunning() const;
    // Bodies test this between their steps.
    bool IsStopRequested() const;

    CThreadBaseEventsSource* GetEventsSource() const { return m_eventsSource.get(); }

protected:
    // Moves to the new state only from one of the given ones, in one step under the state
    // lock; true when it moved.
    bool ChangeStateFrom(std::initializer_list<ThreadState> from, ThreadState to);
    // Sleeps until a stop is requested or the time is up; true when a stop is requested.
    bool WaitForStopRequest(std::chrono::milliseconds timeout) const;
    // Sleeps until a stop is requested.
    void WaitForStopRequest() const;

private:
    bool StoreState(ThreadState state, std::initializer_list<ThreadState> from);

    mutable std::mutex m_stateMutex;
    mutable std::condition_variable m_stateChanged;
    ThreadState m_state = ThreadState::Stopped;
    std::unique_ptr<CThreadBaseEventsSource> m_eventsSource;
};

}  // namespace arvo
