// src/platform/QorCriticalSectionEx.h
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>

namespace arvo {

// A lock that each thread takes at most once: a second Lock by the holding thread returns at
// once, and its first Unlock releases, however often it locked (there is no count). Gateways,
// handle registrations, the communication model and the events sources use it; CKeptLockHold
// (platform/KeptLockHold.h) holds it for a scope.
// Taking a free lock, asking whether the thread holds it and giving it back touch only its owner
// word; the mutex and the condition are for the threads that have to wait.
class CQorCriticalSectionEx {
public:
    CQorCriticalSectionEx() = default;
    CQorCriticalSectionEx(const CQorCriticalSectionEx&) = delete;
    CQorCriticalSectionEx& operator=(const CQorCriticalSectionEx&) = delete;
    virtual ~CQorCriticalSectionEx();

    // The label is for the caller's bookkeeping only; the operations do not read it. The ways
    // that need no waiting are inline: every command takes and gives back several such locks.
    // Waits without limit unless the calling thread holds the lock already; true when held.
    bool Lock(std::string_view /*label*/ = {})
    {
        const ThreadTag self = CallingThread();
        return TryTake(self) || WaitToTake(self, nullptr);
    }
    // As Lock, but waits at most the bound; false when another thread still holds the lock then.
    bool LockFor(std::chrono::milliseconds bound);
    // True when the calling thread held the lock and has released it.
    [[gnu::always_inline]] bool Unlock(std::string_view /*label*/ = {})
    {
        if (m_owner.load(std::memory_order_relaxed) != CallingThread()) {
            return false;
        }
        // The release and the waiter count are read in one total order with a waiter's count and
        // its take: either this thread sees the waiter, or the waiter's take sees the lock free.
        m_owner.store(k_NoThread, std::memory_order_seq_cst);
        if (m_waiters.load(std::memory_order_seq_cst) != 0) {
            WakeWaiters();
        }
        return true;
    }
    // True when the calling thread holds the lock (another thread's hold does not count).
    bool IsLocked(std::string_view /*label*/ = {}) const
    {
        return m_owner.load(std::memory_order_relaxed) == CallingThread();
    }
    // IsLocked, then Lock (bound null) or LockFor: whether the thread held the lock before, and
    // whether it holds it now. Always inline: the holds (platform/KeptLockHold.h) take their
    // locks through it, several per command, and the compiler kept it out of line.
    [[gnu::always_inline]] bool Acquire(const std::chrono::milliseconds* bound, bool& heldBefore)
    {
        const ThreadTag self = CallingThread();
        // One read of the owner answers both questions: the thread's own hold, else a free lock
        // to take (TryTake's own read would only ask them again).
        const ThreadTag owner = ReadOwner();
        heldBefore = owner == self;
        return heldBefore || TakeIfFree(owner, self) || WaitToTake(self, bound);
    }

    // Set by the owning gateway from its locking mode (true for mode 1); not read here.
    void SetLockingModeFlag(bool flag);
    bool GetLockingModeFlag() const;

private:
    // Who holds the lock: the calling thread's thread pointer, which no other live thread shares
    // and which is never zero. It is read in one instruction: every command asks it a few dozen
    // times, where the thread library's id would be a call each.
    using ThreadTag = uintptr_t;
    static ThreadTag CallingThread() { return reinterpret_cast<ThreadTag>(__builtin_thread_pointer()); }
    static constexpr ThreadTag k_NoThread = 0;

    // Takes the lock when nobody holds it; true when the calling thread holds it then.
    bool TryTake(ThreadTag self)
    {
        const ThreadTag owner = ReadOwner();
        return owner == self || TakeIfFree(owner, self);
    }
    // The holder as a take reads it: in the total order with the releases (see Unlock), which
    // costs a waiter its wake-up otherwise.
    ThreadTag ReadOwner() const { return m_owner.load(std::memory_order_seq_cst); }
    // Takes the lock for the calling thread when `owner`, as just read, says nobody holds it.
    bool TakeIfFree(ThreadTag owner, ThreadTag self)
    {
        return owner == k_NoThread &&
               m_owner.compare_exchange_strong(owner, self, std::memory_order_seq_cst, std::memory_order_seq_cst);
    }
    // Waits for a release until the calling thread holds the lock or the bound has passed.
    bool WaitToTake(ThreadTag self, const std::chrono::milliseconds* bound);
    // Wakes the threads in WaitToTake after a release.
    void WakeWaiters();

    // The holder's tag, k_NoThread while nobody holds the lock. Only the holding thread stores
    // its own tag or clears it, so a thread comparing it with its own tag needs no mutex.
    std::atomic<ThreadTag> m_owner{k_NoThread};
    std::atomic<uint32_t> m_waiters{0};  // threads in WaitToTake; a release wakes them only then
    std::mutex m_waitMutex;
    std::condition_variable m_released;
    std::atomic<bool> m_lockingModeFlag{false};
};

}  // namespace arvo
