// src/platform/QorCriticalSection.h
#pragma once

#include "platform/QorSyncObject.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace arvo {

// An in-process critical section. A thread that holds it may enter again; every entry needs
// its own Unlock. Lock waits without limit whatever time-out it is given.
class CQorCriticalSection : public CQorSyncObject {
public:
    CQorCriticalSection() = default;
    ~CQorCriticalSection() override = default;

    // Enters the section; always true.
    bool Lock(uint32_t timeoutMs = QorInfinite) override;
    // Leaves one entry; false when the calling thread does not hold the section.
    bool Unlock() override;

    // True when the calling thread holds the section.
    bool IsHeldByCurrentThread() const;

private:
    std::mutex m_mutex;                      // taken by the first entry, given back by the last
    std::atomic<std::thread::id> m_owner{};  // written only by the holder
    uint32_t m_depth = 0;                    // entries of the holder; touched only by it
};

}  // namespace arvo
