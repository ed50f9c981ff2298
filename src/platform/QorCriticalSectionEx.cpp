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

bool CQorCriticalSectionEx::Unlock(const std::string& /*label*/)
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_owner != std::this_thread::get_id()) {
            return false;
        }
        m_owner = std::thread::id{};
    }
    m_released.notify_one();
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

namespace arvo {

CQorCriticalSectionExGuard::CQorCriticalSectionExGuard(CQorCriticalSectionEx& lock) : m_lock(lock)
{
    if (m_lock.IsLocked()) {
        m_held = true;
        return;
    }
    m_held = m_lock.Lock();
    m_ownsHold = m_held;
}

CQorCriticalSectionExGuard::~CQorCriticalSectionExGuard()
{
    if (m_ownsHold) {
        m_lock.Unlock();
    }
}

}  // namespace arvo
