// src/platform/QorSemaphore.h
#pragma once

#include "platform/ProcessInfo.h"
#include "platform/QorSyncObject.h"
#include "platform/UniqueFd.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace arvo {

// How far the holders of one semaphore name reach.
enum class SemaphoreScope {
    AllProcesses,  // threads of every process of this user that use the name
    ThisProcess,   // threads of this process only
};

// A named semaphore of count 1: every object of the same name shares the one count, so only
// one holder at a time gets past Lock. Across processes the count is an flock on a lock file
// in the user's runtime folder, which the system frees when a holder dies; within a process
// a shared binary semaphore per name orders the threads. An empty name gives a semaphore of
// this object alone.
class CQorSemaphore final : public CQorSyncObject {
public:
    explicit CQorSemaphore(const std::string& name, SemaphoreScope scope = SemaphoreScope::AllProcesses);
    // Gives back a count this object still holds.
    ~CQorSemaphore() override;

    // Waits up to timeoutMs (QorInfinite: no limit) for the count; false on time-out or when
    // the lock file cannot be used. Not re-entrant: a second Lock waits like any other.
    // Inline for a free count of this process alone, which every command of a protocol stack
    // takes for its port: a call of its own cost more than the few loads and the exchange.
    bool Lock(uint32_t timeoutMs = QorInfinite) override
    {
        SShared& shared = *m_shared;
        if (!shared.usable || shared.process != GetCurrentProcessId()) {
            return false;
        }
        // Neither the deadline nor the frame of the wait for a free count of this process.
        if ((!shared.crossProcess && shared.TryTake()) || TakeWaiting(shared, timeoutMs)) {
            m_held.store(true);
            return true;
        }
        return false;
    }
    // Gives back the count taken through this object; false when it holds none. Inline as Lock.
    bool Unlock() override
    {
        if (!m_held.exchange(false)) {
            return false;
        }
        SShared& shared = *m_shared;
        if (shared.process != GetCurrentProcessId()) {
            // A copy that a fork carried over: its descriptor is the parent's, whose hold an
            // unlock here would end.
            return false;
        }
        if (shared.crossProcess) {
            GiveBackAcrossProcesses(shared);
        } else {
            shared.GiveBack();
        }
        return true;
    }

    const std::string& GetName() const { return m_name; }

    // The lock file's name for a semaphore name: every byte outside [A-Za-z0-9_-] is written
    // as "%XX", so no name can point outside the runtime folder; an overlong name is cut and
    // given a hash of the whole.
    static std::string GetLockFileName(const std::string& name);

    // The state every object of one name shares. Taking a free count and giving it back touch
    // only `taken` (and read `waiters`); the mutex and the condition are for the threads that
    // have to wait.
    struct SShared {
        std::mutex mutex;
        std::condition_variable released;
        std::atomic<bool> taken{false};    // the in-process count is out
        std::atomic<uint32_t> waiters{0};  // threads waiting for it; a give-back wakes one only then
        bool crossProcess = false;
        bool usable = true;  // false when the lock file could not be opened
        CUniqueFd lockFile;  // flock'ed while a holder of this process has the count
        // A forked child must not use its parent's descriptor. Compared with the kept id of the
        // calling process (GetCurrentProcessId: no system call per Lock and Unlock, fetched anew
        // in a forked child).
        uint32_t process = 0;

        // In one total order with a give-back's release and its read of the waiters (see
        // GiveBack): costs a waiter its wake-up otherwise.
        bool TryTake()
        {
            bool wasTaken = false;
            return taken.compare_exchange_strong(wasTaken, true, std::memory_order_seq_cst);
        }
        void GiveBack()
        {
            // Either this thread sees the waiter's count, or the waiter's take sees the count free.
            taken.store(false, std::memory_order_seq_cst);
            if (waiters.load(std::memory_order_seq_cst) != 0) {
                WakeOneWaiter();
            }
        }
        // Out of line: a give-back without waiters keeps a small frame.
        [[gnu::noinline]] void WakeOneWaiter();
    };

private:
    // Lock past a free count of this process: the wait for it, and the lock file of every process.
    [[gnu::noinline]] static bool TakeWaiting(SShared& shared, uint32_t timeoutMs);
    // The lock file's hold ended, then the count of this process given back.
    [[gnu::noinline]] static void GiveBackAcrossProcesses(SShared& shared);

    std::string m_name;
    std::shared_ptr<SShared> m_shared;
    std::atomic<bool> m_held{false};
};

}  // namespace arvo
