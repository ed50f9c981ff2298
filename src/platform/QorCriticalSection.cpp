// src/platform/QorCriticalSection.cpp
#include "platform/QorCriticalSection.h"

namespace arvo {

namespace {

// Tells the processor that this thread spins: its sibling thread on the core runs meanwhile.
void PauseInSpin()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

void CQorCriticalSection::WaitToTake()
{
    // A holder mostly leaves within a few hundred instructions: a short spin spares the sleep.
    constexpr int kSpins = 100;
    for (int spin = 0; spin < kSpins; ++spin) {
        uint32_t expected = kFree;
        if (m_state.load(std::memory_order_relaxed) == kFree &&
            m_state.compare_exchange_weak(expected, kTaken, std::memory_order_acquire, std::memory_order_relaxed)) {
            return;
        }
        PauseInSpin();
    }
    // Taken with the waiters' mark, so that the release wakes the next sleeper in turn.
    while (m_state.exchange(kTakenWithWaiters, std::memory_order_acquire) != kFree) {
        m_state.wait(kTakenWithWaiters, std::memory_order_relaxed);
    }
}

void CQorCriticalSection::WakeOneWaiter()
{
    m_state.notify_one();
}

}  // namespace arvo
