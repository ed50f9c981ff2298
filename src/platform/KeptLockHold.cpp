// src/platform/KeptLockHold.cpp
#include "platform/KeptLockHold.h"

#include "platform/QorCriticalSectionEx.h"

namespace arvo {

CKeptLockHold::CKeptLockHold(CQorCriticalSectionEx& lock, std::optional<std::chrono::milliseconds> bound) : m_lock(lock)
{
    bool heldBefore = false;
    m_held = m_lock.Acquire(bound ? &*bound : nullptr, heldBefore);
    m_timedOut = !m_held && bound.has_value();
    m_tookLock = m_held && !heldBefore;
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
