// src/platform/QorSingleLock.h
#pragma once

#include "platform/QorSyncObject.h"

#include <cstdint>

namespace arvo {

// Scoped hold on one synchronisation object: releases it on every way out of the scope,
// exceptions included. Not to be shared between threads.
class CQorSingleLock {
public:
    // With lockNow the constructor waits without limit until it holds the object.
    explicit CQorSingleLock(CQorSyncObject* object, bool lockNow = false);
    CQorSingleLock(const CQorSingleLock&) = delete;
    CQorSingleLock& operator=(const CQorSingleLock&) = delete;
    virtual ~CQorSingleLock();

    // Waits up to timeoutMs (QorInfinite: no limit); true when held afterwards.
    // A lock that is already held is not taken a second time.
    bool Lock(uint32_t timeoutMs = QorInfinite);
    // Releases only when held; true when it was released.
    bool Unlock();
    bool IsLocked() const { return m_locked; }

private:
    CQorSyncObject* m_object = nullptr;  // not owned
    bool m_locked = false;
};

}  // namespace arvo
