// src/platform/QorCriticalSection.cpp
#include "platform/QorCriticalSection.h"

namespace arvo {

bool CQorCriticalSection::Lock(uint32_t /*timeoutMs*/)
{
    // Only the first entry takes the mutex, a plain one (cheaper to take than a recursive one):
    // the owner word reads the calling thread only while that thread holds the section.
    const std::thread::id self = std::this_thread::get_id();
    if (m_owner.load(std::memory_order_relaxed) != self) {
        m_mutex.lock();
        m_owner.store(self, std::memory_order_relaxed);
    }
    ++m_depth;
    return true;
}

bool CQorCriticalSection::Unlock()
{
    // Leaving a section that another thread holds would be undefined on the mutex.
    if (!IsHeldByCurrentThread()) {
        return false;
    }
    if (--m_depth == 0) {
        m_owner.store(std::thread::id{}, std::memory_order_relaxed);
        m_mutex.unlock();
    }
    return true;
}

bool CQorCriticalSection::IsHeldByCurrentThread() const
{
    return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

}  // namespace arvo
