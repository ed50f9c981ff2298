// src/util/ThreadBase.h
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

namespace arvo {

class CThreadExitSignal;

// A plain worker with a running flag: Start runs the body on a new thread, Stop clears the flag
// and waits until the body has returned. Bodies read the flag anew on every test (or sleep
// in WaitWhileRunning). The object owns its thread: the destructor stops and joins it; a class
// whose body uses its own members calls Stop in its own destructor.
class CThreadBase {
public:
    CThreadBase();
    CThreadBase(const CThreadBase&) = delete;
    CThreadBase& operator=(const CThreadBase&) = delete;
    virtual ~CThreadBase();

    // The body; its result is the thread's exit code. The default waits for Stop.
    virtual uint32_t Run();

    // False while the worker still runs (flag set or previous body not yet returned) or when
    // no thread could be created.
    bool Start();
    // Ends the worker and waits for it; true. From the worker itself it only clears the flag.
    bool Stop();
    // True while the running flag is set or the body has not yet returned.
    bool IsRunning() const;

protected:
    bool IsRunningFlagSet() const { return m_running.load(); }
    void ClearRunningFlag();
    // Sleeps until the flag is cleared or the time is up; returns the flag.
    bool WaitWhileRunning(std::chrono::milliseconds timeout);

private:
    static void ThreadProc(CThreadBase* self, std::shared_ptr<CThreadExitSignal> exit);
    bool IsCalledFromWorker() const;
    void JoinEndedWorker();

    std::atomic<bool> m_running{false};
    std::mutex m_wakeMutex;  // pairs with m_wake for sleeping bodies
    std::condition_variable m_wake;
    std::mutex m_startLock;  // Start and Stop one at a time
    std::thread m_thread;    // guarded by m_startLock
    std::atomic<std::shared_ptr<CThreadExitSignal>> m_exit;
    std::atomic<std::thread::id> m_threadId{};
};

}  // namespace arvo
