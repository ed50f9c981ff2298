// src/dcs/HandleRegistration_DCS.h
#pragma once

// One device-layer key handle: the device clone made at open, the protocol-stack manager and
// protocol-stack key handle of the lower path, and a per-thread lock that serialises the
// commands of the key handle across threads. The registry reads and writes the fields under its
// own lock; shared ownership keeps an entry (and its lock) alive while a thread waits on it or
// holds it, even after the registry dropped it.

#include <cstdint>
#include <memory>
#include <string>

namespace arvo {

class CDeviceBase;
class CQorCriticalSectionEx;
class CProtocolStackManagerBase;

class CHandleRegistration_DCS {
public:
    CHandleRegistration_DCS();
    CHandleRegistration_DCS(const CHandleRegistration_DCS&) = delete;
    CHandleRegistration_DCS& operator=(const CHandleRegistration_DCS&) = delete;
    virtual ~CHandleRegistration_DCS();

    /// Takes the lock for the calling thread, waiting without limit, unless it holds it already.
    bool Lock();
    /// Releases the calling thread's hold when it has one.
    bool Unlock();
    /// True while the calling thread holds the lock.
    bool IsLocked() const;
    /// The lock's locking-mode flag.
    void SetLockingModeFlag(bool flag);
    bool GetLockingModeFlag() const;
    /// The lock itself, for a scoped hold.
    CQorCriticalSectionEx* GetLock() const { return m_lock.get(); }

private:
    friend class CHandleRegistrationMap_DCS;

    /// Device, protocol-stack manager and protocol-stack key handle all set.
    bool IsInUse() const { return m_device && m_manager != nullptr && m_protocolStackHandle != 0; }
    void Clear();

    std::shared_ptr<CDeviceBase> m_device;  // the clone; shared only with running queries
    std::unique_ptr<CQorCriticalSectionEx> m_lock;
    CProtocolStackManagerBase* m_manager = nullptr;  // not owned
    uint64_t m_keyHandle = 0;
    uint64_t m_protocolStackHandle = 0;
    std::string m_deviceName;  // the clone's name, for walks without lock
};

}  // namespace arvo
