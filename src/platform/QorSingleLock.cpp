// src/platform/QorSingleLock.cpp
#include "platform/QorSingleLock.h"

namespace arvo {

// Forwards locking to a borrowed object, with m_locked deciding: Lock passes on only while nothing
// is held and Unlock only while something is, so an early Unlock leaves the destructor nothing to
// release.
CQorSingleLock::CQorSingleLock(CQorSyncObject* object, bool lockNow) : m_object(object)
{
    if (lockNow) {
        Lock(QorInfinite);
    }
}

CQorSingleLock::~CQorSingleLock()
{
    Unlock();
}

bool CQorSingleLock::Lock(uint32_t timeoutMs)
{
    if (m_object == nullptr) {
        return false;
    }
    if (!m_locked) {
        m_locked = m_object->Lock(timeoutMs);
    }
    return m_locked;
}

bool CQorSingleLock::Unlock()
{
    if (m_object == nullptr || !m_locked) {
        return false;
    }
    m_locked = false;
    return m_object->Unlock();
}

}  // namespace arvo
