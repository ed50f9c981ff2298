// src/platform/QorSemaphore.h
#pragma once

#include "platform/QorSyncObject.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

// How far the holders of one semaphore name reach.
enum class SemaphoreScope {
    AllProcesses,  // threads of every process of this user that use the name
    ThisProcess,   // threads of this process only
};

// A named semaphore of count 1: every object of the same name shares the one count, so only
// one holder at a time gets past Lock. Across processes the count is an flock on a lock file
// in the user's runtime folder, which the system frees when a holder dies; within a process
// a shared binary semaphore per name orders the threads. An empty name gives a semaphore of
// this object alone.
class CQorSemaphore final : public CQorSyncObject {
public:
    explicit CQorSemaphore(const std::string& name, SemaphoreScope scope = SemaphoreScope::AllProcesses);
    // Gives back a count this object still holds.
    ~CQorSemaphore() override;

    // Waits up to timeoutMs (QorInfinite: no limit) for the count; false on time-out or when
    // the lock file cannot be used. Not re-entrant: a second Lock waits like any other.
    bool Lock(uint32_t timeoutMs = QorInfinite) override;
    // Gives back the count taken through this object; false when it holds none.
    bool Unlock() override;

    const std::string& GetName() const { return m_name; }

    // The lock file's name for a semaphore name: every byte outside [A-Za-z0-9_-] is written
    // as "%XX", so no name can point outside the runtime folder; an overlong name is cut and
    // given a hash of the whole.
    static std::string GetLockFileName(const std::string& name);

    struct SShared;  // the state every object of one name shares

private:
    std::string m_name;
    std::shared_ptr<SShared> m_shared;
    std::atomic<bool> m_held{false};
};

}  // namespace arvo
