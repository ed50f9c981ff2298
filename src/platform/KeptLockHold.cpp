// src/platform/KeptLockHold.cpp
#include "platform/KeptLockHold.h"

#include "platform/QorCriticalSectionEx.h"

namespace arvo {

CKeptLockHold::CKeptLockHold(CQorCriticalSectionEx& lock, std::optional<std::chrono::milliseconds> bound) : m_lock(lock)
{
    m_tookLock = !m_lock.IsLocked();
    m_held = bound ? m_lock.LockFor(*bound) : m_lock.Lock();
    m_timedOut = !m_held && bound.has_value();
    m_tookLock = m_tookLock && m_held;
}

CKeptLockHold::~CKeptLockHold()
{
    Release();
}

void CKeptLockHold::KeepWhile(bool sequenceGoesOn)
{
    if (sequenceGoesOn) {
        Keep();
    } else {
        ReleaseAtEnd();
    }
}

void CKeptLockHold::Release()
{
    if (!m_held) {
        return;
    }
    m_held = false;
    if (!m_keep && (m_releaseAlways || m_tookLock)) {
        m_lock.Unlock();
    }
}

}  // namespace arvo
