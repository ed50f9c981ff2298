// src/platform/QorCriticalSection.h
#pragma once

#include "platform/QorSyncObject.h"

#include <atomic>
#include <cstdint>

namespace arvo {

// An in-process critical section. A thread that holds it may enter again; every entry needs
// its own Unlock. Lock waits without limit whatever time-out it is given.
// A free section is entered and left with one atomic operation each, inline: the global log
// takes one for every trace line. Only a thread that finds it held waits in the kernel.
class CQorCriticalSection : public CQorSyncObject {
public:
    CQorCriticalSection() = default;
    ~CQorCriticalSection() override = default;

    // Enters the section; always true. Always inline where it is called directly (the global
    // log's hold of every line).
    [[gnu::always_inline]] bool Lock(uint32_t /*timeoutMs*/ = QorInfinite) override
    {
        // Only the first entry takes the word: the owner word reads the calling thread only
        // while that thread holds the section.
        const ThreadTag self = CallingThread();
        if (m_owner.load(std::memory_order_relaxed) != self) {
            uint32_t expected = kFree;
            if (!m_state.compare_exchange_strong(expected, kTaken, std::memory_order_acquire,
                                                 std::memory_order_relaxed)) {
                WaitToTake();
            }
            m_owner.store(self, std::memory_order_relaxed);
        }
        ++m_depth;
        return true;
    }
    // Enters the section when it is free or the calling thread holds it already; false, at once,
    // when another thread holds it.
    bool TryLock()
    {
        const ThreadTag self = CallingThread();
        if (m_owner.load(std::memory_order_relaxed) != self) {
            uint32_t expected = kFree;
            if (!m_state.compare_exchange_strong(expected, kTaken, std::memory_order_acquire,
                                                 std::memory_order_relaxed)) {
                return false;
            }
            m_owner.store(self, std::memory_order_relaxed);
        }
        ++m_depth;
        return true;
    }
    // Leaves one entry; false when the calling thread does not hold the section.
    [[gnu::always_inline]] bool Unlock() override
    {
        // Leaving a section that another thread holds would let two threads in.
        if (!IsHeldByCurrentThread()) {
            return false;
        }
        if (--m_depth == 0) {
            m_owner.store(k_NoThread, std::memory_order_relaxed);
            if (m_state.exchange(kFree, std::memory_order_release) == kTakenWithWaiters) {
                WakeOneWaiter();
            }
        }
        return true;
    }

    // True when the calling thread holds the section.
    bool IsHeldByCurrentThread() const { return m_owner.load(std::memory_order_relaxed) == CallingThread(); }

private:
    // Who holds the section: the calling thread's thread pointer, which no other live thread
    // shares and which is never zero; read in one instruction.
    using ThreadTag = uintptr_t;
    static ThreadTag CallingThread() { return reinterpret_cast<ThreadTag>(__builtin_thread_pointer()); }
    static constexpr ThreadTag k_NoThread = 0;
    // The states of the section's word; a waiter sleeps on the word (an atomic wait).
    static constexpr uint32_t kFree = 0;
    static constexpr uint32_t kTaken = 1;
    static constexpr uint32_t kTakenWithWaiters = 2;

    // Spins briefly, then sleeps until the calling thread has taken the word.
    void WaitToTake();
    // Wakes one thread sleeping in WaitToTake after a release.
    void WakeOneWaiter();

    std::atomic<uint32_t> m_state{kFree};        // taken by the first entry, given back by the last
    std::atomic<ThreadTag> m_owner{k_NoThread};  // written only by the holder
    uint32_t m_depth = 0;                        // entries of the holder; touched only by it
};

}  // namespace arvo
