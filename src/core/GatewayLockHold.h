// src/core/GatewayLockHold.h
#pragma once

// Holds a gateway's lock for one scope, so that no return path of a handler can leave the
// gateway locked by accident. A sequence that must keep the lock across commands (a segmented
// transfer) says so with Keep(); the next command of the sequence finds the lock still held.

#include "core/Gateway.h"

namespace arvo {

class CCommandRoot;

// Inline throughout: every handler of every gateway holds one on each call.
class CGatewayLockHold {
public:
    /// Takes the gateway's lock and prepares the command for it (the command may be null when
    /// only the lock is wanted). IsHeld() tells whether that worked.
    CGatewayLockHold(CGateway& gateway, CCommandRoot* command)
        : m_gateway(gateway), m_held(command ? gateway.LockAndPrepareCommand(command) : gateway.Lock())
    {}
    /// Takes over the lock the calling thread holds already (taken by the caller, or kept from
    /// an earlier command of its sequence), without locking again; the end of the scope unlocks
    /// it as if this hold had taken it. Only for a gateway whose commands need no preparing
    /// (InitLayerParameterStack does nothing), as LockAndPrepareCommand would prepare them.
    struct AdoptHeldLock {};
    CGatewayLockHold(CGateway& gateway, AdoptHeldLock) : m_gateway(gateway), m_held(true) {}
    CGatewayLockHold(const CGatewayLockHold&) = delete;
    CGatewayLockHold& operator=(const CGatewayLockHold&) = delete;
    /// Unlocks unless the hold was kept or released.
    [[gnu::always_inline]] ~CGatewayLockHold() { Release(); }

    /// True while this hold owns the lock.
    bool IsHeld() const { return m_held; }
    /// Leaves the lock taken at the end of the scope: the calling thread keeps it for the next
    /// command of its sequence.
    void Keep() { m_held = false; }
    /// Keeps the lock when the transfer goes on (`more`) with the next command of this thread;
    /// returns `more`, so that the caller ends the transfer otherwise.
    bool KeepIf(bool more)
    {
        if (more) {
            Keep();
        }
        return more;
    }
    /// Unlocks now; true when the lock was held. Always inline: a copy out of line cost each
    /// handler a call for a test and an unlock.
    [[gnu::always_inline]] bool Release()
    {
        if (!m_held) {
            return false;
        }
        m_held = false;
        return m_gateway.Unlock();
    }

private:
    CGateway& m_gateway;
    bool m_held = false;
};

}  // namespace arvo
