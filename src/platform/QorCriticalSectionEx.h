// src/platform/QorCriticalSectionEx.h
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string_view>
#include <thread>

namespace arvo {

// A lock that each thread takes at most once: a second Lock by the holding thread returns at
// once, and its first Unlock releases, however often it locked (there is no count). Gateways,
// handle registrations, the communication model and the events sources use it; CKeptLockHold
// (platform/KeptLockHold.h) holds it for a scope.
// Taking a free lock, asking whether the thread holds it and giving it back touch only its owner
// word; the mutex and the queue are for the threads that have to wait. Waiters take their turns in
// the order they came: a release hands the lock straight to the first of them and wakes that one
// alone, so the releasing thread cannot take it back ahead of them. A wait may ask to go ahead of
// every thread waiting (a close, which ends the others' turns).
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
        return TryTake(self) || WaitToTake(self, nullptr, ETurn::InLine);
    }
    // As Lock, but waits at most the bound; false when another thread still holds the lock then.
    bool LockFor(std::chrono::milliseconds bound);
    // True when the calling thread held the lock and has released it.
    [[gnu::always_inline]] bool Unlock(std::string_view /*label*/ = {})
    {
        if (m_owner.load(std::memory_order_relaxed) != CallingThread()) {
            return false;
        }
        // With a thread waiting, the lock goes to the first in line without being free between.
        if (m_waiters.load(std::memory_order_seq_cst) != 0) {
            HandOver();
            return true;
        }
        // The release and the waiter count are read in one total order with a waiter's count and
        // its take: either this thread sees the waiter, or the waiter's take sees the lock free.
        m_owner.store(k_NoThread, std::memory_order_seq_cst);
        if (m_waiters.load(std::memory_order_seq_cst) != 0) {
            HandOverIfFree();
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
    // `turn` Ahead puts the calling thread before every thread waiting already.
    enum class ETurn { InLine, Ahead };
    [[gnu::always_inline]] bool Acquire(const std::chrono::milliseconds* bound, bool& heldBefore,
                                        ETurn turn = ETurn::InLine)
    {
        const ThreadTag self = CallingThread();
        // One read of the owner answers both questions: the thread's own hold, else a free lock
        // to take (TryTake's own read would only ask them again).
        const ThreadTag owner = ReadOwner();
        heldBefore = owner == self;
        return heldBefore || TakeIfFree(owner, self) || WaitToTake(self, bound, turn);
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
    // A thread in line for the lock; lives on that thread's stack while it waits.
    struct SWaiter {
        ThreadTag tag = k_NoThread;
        bool granted = false;  // the lock was handed to it (under the mutex)
        std::condition_variable turn;
    };
    // Waits in line until the calling thread holds the lock or the bound has passed.
    bool WaitToTake(ThreadTag self, const std::chrono::milliseconds* bound, ETurn turn);
    // The holder's release with threads counted as waiting: the first in line gets the lock.
    void HandOver();
    // After a release that saw nobody waiting, for a waiter counted since: the lock goes to the
    // first in line unless another thread took it meanwhile (its release hands it on then).
    void HandOverIfFree();
    // Gives the lock to the first in line and wakes it; under the mutex, with a waiter in line.
    void Grant();

    // The holder's tag, k_NoThread while nobody holds the lock. Only the holding thread stores
    // its own tag, clears it or hands it to a waiter, so a thread comparing it with its own tag
    // needs no mutex.
    std::atomic<ThreadTag> m_owner{k_NoThread};
    std::atomic<uint32_t> m_waiters{0};  // threads in WaitToTake; a release looks at the line only then
    std::mutex m_waitMutex;
    std::deque<SWaiter*> m_line;  // under m_waitMutex, first in line first
    std::atomic<bool> m_lockingModeFlag{false};
};

}  // namespace arvo
