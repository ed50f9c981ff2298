// src/platform/QorCriticalSectionEx.h
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace arvo {

// A lock that each thread takes at most once: a second Lock by the holding thread returns at
// once, and its first Unlock releases, however often it locked (there is no count). Gateways,
// handle registrations, the communication model and the events sources use it; CKeptLockHold
// (platform/KeptLockHold.h) holds it for a scope.
class CQorCriticalSectionEx {
public:
    CQorCriticalSectionEx() = default;
    CQorCriticalSectionEx(const CQorCriticalSectionEx&) = delete;
    CQorCriticalSectionEx& operator=(const CQorCriticalSectionEx&) = delete;
    virtual ~CQorCriticalSectionEx();

    // The label is for the caller's bookkeeping only; the operations do not read it.
    // Waits without limit unless the calling thread holds the lock already; true when held.
    bool Lock(const std::string& label = {});
    // As Lock, but waits at most the bound; false when another thread still holds the lock then.
    bool LockFor(std::chrono::milliseconds bound);
    // True when the calling thread held the lock and has released it.
    bool Unlock(const std::string& label = {});
    // True when the calling thread holds the lock (another thread's hold does not count).
    bool IsLocked(const std::string& label = {}) const;

    // Set by the owning gateway from its locking mode (true for mode 1); not read here.
    void SetLockingModeFlag(bool flag);
    bool GetLockingModeFlag() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::thread::id m_owner;  // default id while nobody holds the lock
    bool m_lockingModeFlag = false;
};

}  // namespace arvo
