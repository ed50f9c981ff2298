// src/platform/ReadMostlyMutex.cpp
#include "platform/ReadMostlyMutex.h"

#include <thread>

namespace arvo {

void CReadMostlyMutex::lock()
{
    m_mutex.lock();
    m_held.store(true, std::memory_order_seq_cst);
    // The lookups that came before the flag leave after a few loads; the ones after it take the
    // mutex. The acquire makes their reads happen before what this holder changes.
    while (m_readers.load(std::memory_order_seq_cst) != 0) {
        std::this_thread::yield();
    }
}

void CReadMostlyMutex::unlock()
{
    // Release: a lookup that sees the flag down sees the holder's changes too.
    m_held.store(false, std::memory_order_seq_cst);
    m_mutex.unlock();
}

}  // namespace arvo
