// src/platform/QorCriticalSection.cpp
#include "platform/QorCriticalSection.h"

namespace arvo {

bool CQorCriticalSection::Lock(uint32_t /*timeoutMs*/)
{
    m_mutex.lock();
    m_owner.store(std::this_thread::get_id(), std::memory_order_relaxed);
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
    }
    m_mutex.unlock();
    return true;
}

bool CQorCriticalSection::IsHeldByCurrentThread() const
{
    return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

}  // namespace arvo
