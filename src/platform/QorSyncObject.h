// src/platform/QorSyncObject.h
#pragma once

#include <cstdint>

namespace arvo {

// Waits without limit when given as a time-out in milliseconds.
inline constexpr uint32_t QorInfinite = 0xFFFFFFFF;

// Base of every lock that a CQorSingleLock can guard: an in-process section or a named
// semaphore. Lock waits up to the time-out (QorInfinite waits without limit).
class CQorSyncObject {
public:
    CQorSyncObject() = default;
    CQorSyncObject(const CQorSyncObject&) = delete;
    CQorSyncObject& operator=(const CQorSyncObject&) = delete;
    virtual ~CQorSyncObject() = default;

    // True when the caller holds the object afterwards.
    virtual bool Lock(uint32_t timeoutMs = QorInfinite) = 0;
    // True when a hold was given back.
    virtual bool Unlock() = 0;
};

}  // namespace arvo
