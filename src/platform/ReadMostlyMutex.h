// src/platform/ReadMostlyMutex.h
#pragma once

// A mutex for a list that every command looks up and only an open or a close changes. Whoever
// locks it (std::lock_guard and the like) has the list to itself, as with a plain mutex: also
// against the lookups. A lookup through ReadWithoutLock() runs without taking the mutex while no
// holder is at work; it only reads, and a holder that comes meanwhile waits until the lookups
// under way have left before it goes on (they are a few loads long). A lookup that meets a
// holder takes the mutex instead.

#include <atomic>
#include <cstdint>
#include <mutex>

namespace arvo {

class CReadMostlyMutex {
public:
    CReadMostlyMutex() = default;
    CReadMostlyMutex(const CReadMostlyMutex&) = delete;
    CReadMostlyMutex& operator=(const CReadMostlyMutex&) = delete;

    // BasicLockable: the holder excludes the other holders and the lookups.
    void lock();
    void unlock();

    // Runs `read` (which must only read what the holders change, and must not lock this mutex)
    // with the holders kept out, and hands back its result. Always inline: each layer looks its
    // key handle up through it on every command, and out of line it cost a call each.
    template <class Read>
    [[gnu::always_inline]] auto ReadWithoutLock(Read&& read) const
    {
        if (EnterRead()) {
            const SLeave leave{m_readers};
            return read();
        }
        std::lock_guard<std::mutex> hold(m_mutex);
        return read();
    }

private:
    struct SLeave {
        std::atomic<uint32_t>& readers;
        ~SLeave() { readers.fetch_sub(1, std::memory_order_release); }
    };

    // True when the calling thread counts as a lookup under way and no holder is at work.
    [[gnu::always_inline]] bool EnterRead() const
    {
        if (m_held.load(std::memory_order_seq_cst)) {
            return false;
        }
        // In one total order with a holder's flag and count (see lock): either the holder sees
        // this lookup and waits for it, or the lookup sees the holder and takes the mutex.
        m_readers.fetch_add(1, std::memory_order_seq_cst);
        if (!m_held.load(std::memory_order_seq_cst)) {
            return true;
        }
        m_readers.fetch_sub(1, std::memory_order_release);
        return false;
    }

    mutable std::mutex m_mutex;
    std::atomic<bool> m_held{false};             // set by the holder of m_mutex
    mutable std::atomic<uint32_t> m_readers{0};  // lookups under way without the mutex
};

}  // namespace arvo
