// src/platform/KeptLockHold.h
#pragma once

// The calling thread's hold on a CQorCriticalSectionEx for one scope. That lock belongs to a
// thread and is not counted, and a sequence of commands may leave a key handle's lock with its
// thread across calls; so the hold locks only when the thread does not hold the lock yet, and at
// the end gives back only what it took itself (an outer hold of the same thread survives). Two
// turns change that end: Keep() leaves the lock with the thread (the command left its gateway
// locked: the sequence goes on), ReleaseAtEnd() gives it back whoever took it (the sequence or
// the key handle ended).

#include "platform/QorCriticalSectionEx.h"

#include <chrono>
#include <optional>

namespace arvo {

// How long an operation that holds its manager's lock (open, close, close-all) waits for a key
// handle's lock. Another thread may keep that lock across calls and then need the manager lock
// itself; an endless wait there would deadlock both threads.
inline constexpr std::chrono::milliseconds k_KeyHandleWaitUnderManagerLock{1000};

class CKeptLockHold {
public:
    // Always inline, as the lock's own ways: every command of every layer holds one or more,
    // and a copy out of line takes the bound through memory and tests it on every call.
    /// Waits without limit unless the calling thread holds the lock already.
    [[gnu::always_inline]] explicit CKeptLockHold(CQorCriticalSectionEx& lock) : m_lock(lock)
    {
        Take(nullptr, CQorCriticalSectionEx::ETurn::InLine);
    }
    /// Waits unless the calling thread holds the lock already: without limit, or at most the
    /// bound; IsTimedOut() tells when another thread kept the lock past it. `turn` Ahead waits
    /// before every thread in line already.
    [[gnu::always_inline]] CKeptLockHold(CQorCriticalSectionEx& lock, std::optional<std::chrono::milliseconds> bound,
                                         CQorCriticalSectionEx::ETurn turn = CQorCriticalSectionEx::ETurn::InLine)
        : m_lock(lock)
    {
        Take(bound ? &*bound : nullptr, turn);
    }
    CKeptLockHold(const CKeptLockHold&) = delete;
    CKeptLockHold& operator=(const CKeptLockHold&) = delete;
    [[gnu::always_inline]] ~CKeptLockHold() { Release(); }

    /// True while the calling thread holds the lock (taken here or kept from before).
    bool IsHeld() const { return m_held; }
    bool IsTimedOut() const { return m_timedOut; }
    /// True when the thread held the lock before this hold began.
    bool WasHeldBefore() const { return m_held && !m_tookLock; }

    /// Leaves the lock with the thread at the end, whoever took it (goes before ReleaseAtEnd).
    void Keep() { m_keep = true; }
    /// Gives the lock back at the end even when an earlier call of the thread took it.
    void ReleaseAtEnd() { m_releaseAlways = true; }
    /// The end rule of a command: keep the lock while the sequence goes on, else end it.
    void KeepWhile(bool sequenceGoesOn)
    {
        if (sequenceGoesOn) {
            Keep();
        } else {
            ReleaseAtEnd();
        }
    }
    /// Ends the hold now by the rule that the end would apply.
    [[gnu::always_inline]] void Release()
    {
        if (!m_held) {
            return;
        }
        m_held = false;
        if (!m_keep && (m_releaseAlways || m_tookLock)) {
            m_lock.Unlock();
        }
    }

private:
    [[gnu::always_inline]] void Take(const std::chrono::milliseconds* bound, CQorCriticalSectionEx::ETurn turn)
    {
        bool heldBefore = false;
        m_held = m_lock.Acquire(bound, heldBefore, turn);
        m_timedOut = !m_held && bound != nullptr;
        m_tookLock = m_held && !heldBefore;
    }

    CQorCriticalSectionEx& m_lock;
    bool m_held = false;
    bool m_tookLock = false;
    bool m_timedOut = false;
    bool m_keep = false;
    bool m_releaseAlways = false;
};

}  // namespace arvo
