// tests/fakes/SpinLock.h
#pragma once

// A lock for what is held only for a look-up or a copy: taking and giving it back are one atomic
// operation each, where a system mutex costs a call into the C library both ways, on every
// frame a stand-in library carries. A rare second taker yields until it is free.

#include <atomic>
#include <thread>

namespace arvofake {

class CSpinLock {
public:
    void lock()
    {
        while (m_taken.test_and_set(std::memory_order_acquire)) {
            std::this_thread::yield();
        }
    }
    bool try_lock() { return !m_taken.test_and_set(std::memory_order_acquire); }
    void unlock() { m_taken.clear(std::memory_order_release); }

private:
    std::atomic_flag m_taken;
};

}  // namespace arvofake
