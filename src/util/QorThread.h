// src/util/QorThread.h
#pragma once

#include "platform/QorCriticalSection.h"
#include "util/QorThreadBase.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <sys/types.h>
#include <thread>

namespace arvo {

class CThreadExitSignal;

// The worker that long jobs derive from: Start runs the body on a new thread, Stop asks it to
// end and waits for it. A body follows one frame: SetState(Running) first, its steps with
// IsStopRequested between them, SetState(Stopped) last and nothing after it.
// The object owns its thread: the destructor stops and joins it. A class whose body uses its
// own members calls Stop in its own destructor, before those members go.
class CQorThread : public CQorThreadBase {
public:
    CQorThread();
    ~CQorThread() override;

    // False unless the state is Stopped, or when no thread could be created (StartFailed).
    bool Start() override;
    // Asks a starting or running body to end and waits until it has; true. Called from the
    // worker itself (a body or one of its sinks) it only asks, since a thread cannot wait for
    // its own end. On a window thread the wait keeps pumping messages.
    bool Stop() override;
    // Raises the worker's scheduling priority; false when the thread is not alive or the
    // system refuses.
    bool SetHighestPriority() override;
    // True from Start until the entry function has returned.
    bool IsThreadAlive() const override;
    // The default body: reports Running, waits for a stop request, reports Stopped.
    uint32_t Run() override;

protected:
    // True on the worker thread of this object.
    bool IsCalledFromWorker() const;

private:
    static void ThreadProc(CQorThread* self, std::shared_ptr<CThreadExitSignal> exit);
    void RequestStop();
    void WaitForThreadEnd();
    void JoinEndedWorker();

    CQorCriticalSection m_startStopLock;  // Start and Stop one at a time
    std::thread m_thread;                 // guarded by m_startStopLock
    std::atomic<std::shared_ptr<CThreadExitSignal>> m_exit;
    std::atomic<std::thread::id> m_threadId{};
    std::atomic<pid_t> m_systemThreadId{0};  // for the priority call
};

}  // namespace arvo
