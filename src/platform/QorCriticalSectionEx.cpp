// src/platform/QorCriticalSectionEx.cpp
#include "platform/QorCriticalSectionEx.h"

namespace arvo {

CQorCriticalSectionEx::~CQorCriticalSectionEx() = default;

bool CQorCriticalSectionEx::Lock(const std::string& /*label*/)
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> guard(m_mutex);
    if (m_owner == self) {
        return true;
    }
    m_released.wait(guard, [this] { return m_owner == std::thread::id{}; });
    m_owner = self;
    return true;
}

bool CQorCriticalSectionEx::LockFor(std::chrono::milliseconds bound)
{
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> guard(m_mutex);
    if (m_owner == self) {
        return true;
    }
    if (!m_released.wait_for(guard, bound, [this] { return m_owner == std::thread::id{}; })) {
        return false;
    }
    m_owner = self;
    return true;
}

bool CQorCriticalSectionEx::Unlock(const std::string& /*label*/)
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_owner != std::this_thread::get_id()) {
            return false;
        }
        m_owner = std::thread::id{};
    }
    // Every waiter checks again: one that gave up on its bound must not swallow the wake-up.
    m_released.notify_all();
    return true;
}

bool CQorCriticalSectionEx::IsLocked(const std::string& /*label*/) const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_owner == std::this_thread::get_id();
}

void CQorCriticalSectionEx::SetLockingModeFlag(bool flag)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_lockingModeFlag = flag;
}

bool CQorCriticalSectionEx::GetLockingModeFlag() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_lockingModeFlag;
}

}  // namespace arvo
