// src/ps/HandleRegistrationMap_PS.h
#pragma once

// The protocol-layer key handles: each registration keeps the stack clone that serves one
// opened path, the lower manager and lower key handle under it, and a lock of its own. One
// registry serves every protocol stack manager of an instance id, so their key handles never
// collide. A registry lock guards the list and every entry's fields. An entry lives as long as
// the registry: one that a close-all takes out of the list is kept, and reused once free, so a
// thread that still waits on its lock finds it (free), and a command holds its entry by pointer
// as the application layer's registry's do, without a count of its own. The lookup by key
// handle of every command reads the list without taking the registry lock (platform/
// ReadMostlyMutex.h), and an entry's key handle and path without taking its fields' lock.

#include "core/PortSettingsGeneration.h"
#include "interface/InterfaceManagerBase.h"
#include "platform/QorCriticalSectionEx.h"
#include "platform/ReadMostlyMutex.h"
#include "ps/DeviceCommandSetManagerLink.h"
#include "ps/ProtocolStackBase.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace arvo {

class CErrorHandling;
class CErrorInfo;
class CProtocolStackManager;

inline constexpr uint64_t k_FirstProtocolKeyHandle = 0x20001;

// What a registration holds at one moment; the shared parts stay alive while the copy lives.
struct SRegistrationPath {
    uint64_t keyHandle = 0;
    std::shared_ptr<CProtocolStackBase> stack;
    std::shared_ptr<CInterfaceManagerBase> interfaceManager;
    uint64_t interfaceKeyHandle = 0;
    std::shared_ptr<CDeviceCommandSetManagerLink> deviceManager;
    uint64_t deviceKeyHandle = 0;

    bool IsOnInterface() const { return stack && interfaceManager && interfaceKeyHandle != 0; }
    bool IsOverDevice() const { return stack && deviceManager && deviceKeyHandle != 0; }
    bool IsInUse() const { return IsOnInterface() || IsOverDevice(); }
    // Inline: every command of the layer asks for both.
    /// The layer manager of the path's lower manager (interface path first); null for none.
    CLayerManagerBase* GetLowerManager() const
    {
        if (IsOnInterface()) {
            return interfaceManager.get();
        }
        return IsOverDevice() ? deviceManager->GetLayerManager() : nullptr;
    }
    uint64_t GetLowerKeyHandle() const
    {
        if (IsOnInterface()) {
            return interfaceKeyHandle;
        }
        return IsOverDevice() ? deviceKeyHandle : 0;
    }
};

class CHandleRegistration_PS {
public:
    CHandleRegistration_PS();
    CHandleRegistration_PS(const CHandleRegistration_PS&) = delete;
    CHandleRegistration_PS& operator=(const CHandleRegistration_PS&) = delete;
    virtual ~CHandleRegistration_PS();

    SRegistrationPath GetPath() const;
    /// The path itself, not a copy, for a thread that holds the registration lock: an entry in
    /// use changes only under that lock (a free one is filled without it). Null when the entry
    /// holds another key handle now (`otherKeyHandle` set) or is not in use. An operation that
    /// may end the registration works on a copy, since the end empties the fields.
    /// Inline, two loads: every command of the layer asks it. A fill of a free entry publishes
    /// the in-use flag after the path, so a thread that sees the flag sees the whole path; and
    /// the path of an entry in use changes only under the lock the caller holds.
    const SRegistrationPath* GetHeldPath(uint64_t keyHandle, bool& otherKeyHandle) const
    {
        otherKeyHandle = m_keyHandle.load(std::memory_order_acquire) != keyHandle;
        return !otherKeyHandle && m_inUse.load(std::memory_order_acquire) ? &m_path : nullptr;
    }
    uint64_t GetKeyHandle() const { return m_keyHandle.load(std::memory_order_acquire); }
    bool IsInUse() const;
    /// Only the registry sets it and frees the entry, under its lock: it keeps note of where the
    /// key handles stand.
    void SetKeyHandle(uint64_t keyHandle);
    void SetInterfacePath(std::shared_ptr<CProtocolStackBase> stack,
                          std::shared_ptr<CInterfaceManagerBase> interfaceManager, uint64_t interfaceKeyHandle);
    void SetDevicePath(std::shared_ptr<CProtocolStackBase> stack,
                       std::shared_ptr<CDeviceCommandSetManagerLink> deviceManager, uint64_t deviceKeyHandle);
    /// Frees the entry: no clone, key handle and lower parts 0; the lock stays.
    void Clear();

    // The registration lock for the calling thread; false without lock.
    bool Lock();
    bool Unlock();
    bool IsLocked() const;
    CQorCriticalSectionEx* GetLock() const { return m_lock.get(); }

    /// Gives the clone of a path on an interface the port's semaphore; false for any other path
    /// or when the names cannot be read.
    bool CreatePortSemaphore();
    /// The same for a clone that is not registered yet.
    static bool CreatePortSemaphore(CProtocolStackBase& stack, CInterfaceManagerBase& interfaceManager,
                                    uint64_t interfaceKeyHandle);

private:
    /// Sets the in-use flag from the path, under the fields' lock after each change of the path,
    /// which may change what the key handle's settings read.
    void PublishInUse()
    {
        m_inUse.store(m_path.IsInUse(), std::memory_order_release);
        NotePortSettingsChange();
    }

    mutable CReadMostlyMutex m_fieldsMutex;
    std::atomic<uint64_t> m_keyHandle{0};  // written under the fields' lock, read also without
    std::atomic<bool> m_inUse{false};      // m_path.IsInUse(), written as m_keyHandle is
    SRegistrationPath m_path;              // its key handle written with m_keyHandle
    std::unique_ptr<CQorCriticalSectionEx> m_lock;
};

class CHandleRegistrationMap_PS {
public:
    using Entry = std::shared_ptr<CHandleRegistration_PS>;

    CHandleRegistrationMap_PS();
    CHandleRegistrationMap_PS(const CHandleRegistrationMap_PS&) = delete;
    CHandleRegistrationMap_PS& operator=(const CHandleRegistrationMap_PS&) = delete;
    virtual ~CHandleRegistrationMap_PS();

    /// Producer "HandleRegistrationMap_PS", layer 2.
    bool InitErrorHandling();

    /// A free entry, or a new one at the end, with the lowest key handle from 0x20001 that no
    /// entry in use holds.
    Entry Register();
    /// Frees the entry of the key handle (clone deleted, lock kept); false when none holds it.
    bool Unregister(uint64_t keyHandle);
    /// The key handle of a registration of the same path over a device, else of a new one
    /// with a clone of the stack; 0 when none can be made.
    uint64_t FindOrRegister(const CProtocolStackBase* stack,
                            std::shared_ptr<CDeviceCommandSetManagerLink> deviceManager, uint64_t deviceKeyHandle);
    /// The same for a path on an interface port; a new clone gets the port's semaphore.
    uint64_t FindOrRegisterInterfacePath(const CProtocolStackBase* stack,
                                         std::shared_ptr<CInterfaceManagerBase> interfaceManager,
                                         uint64_t interfaceKeyHandle);

    /// The clone equals the stack, both interface names agree (without regard to case) and the
    /// interface key handles are equal.
    static bool IsSameInterfacePath(const SRegistrationPath& entry, const CProtocolStackBase* stack,
                                    CInterfaceManagerBase* interfaceManager, uint64_t interfaceKeyHandle);
    static bool IsSameDevicePath(const SRegistrationPath& entry, const CProtocolStackBase* stack,
                                 CDeviceCommandSetManagerLink* deviceManager, uint64_t deviceKeyHandle);

    /// The entry whose key handle is the given (nonzero) one; null for none. Always inline with
    /// the lookup at the key handle's place: every command of the layer looks its key handle up.
    [[gnu::always_inline]] Entry Find(uint64_t keyHandle) const
    {
        if (keyHandle == 0) {
            return nullptr;
        }
        // The read is forced inline too (the only spelling a lambda's call takes in C++20).
        return m_mutex.ReadWithoutLock([&]() __attribute__((always_inline)) -> Entry {
            const Entry* found = m_keysAtPlaces ? AtPlaceOf(keyHandle) : SearchLocked(keyHandle);
            return found != nullptr ? *found : nullptr;
        });
    }
    /// Find without a count of the caller's own (the entry lives as long as the registry). Always
    /// inline: every command of the layer looks its key handle up, and the count cost it two
    /// atomic steps and a call.
    [[gnu::always_inline]] CHandleRegistration_PS* FindEntry(uint64_t keyHandle) const
    {
        if (keyHandle == 0) {
            return nullptr;
        }
        return m_mutex.ReadWithoutLock([&]() __attribute__((always_inline)) -> CHandleRegistration_PS* {
            const Entry* found = m_keysAtPlaces ? AtPlaceOf(keyHandle) : SearchLocked(keyHandle);
            return found != nullptr ? found->get() : nullptr;
        });
    }
    /// The entries in registry order, as they are now.
    std::vector<Entry> GetEntries() const;
    Entry GetFirstEntry() const;
    /// Takes the entry out of the list; it lives on with the registry, and is reused once free.
    bool RemoveEntry(const CHandleRegistration_PS* entry);
    bool HoldsAnyKeyHandle() const;
    size_t GetEntryCount() const;

    // Named gateway settings of one key handle: layer 2 is the clone's gateway, other layers the
    // lower manager's. Each holds the registration lock for its span without ending a hold the
    // calling thread had before.
    bool SetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name, const std::string& text,
                          CErrorInfo* errorInfo);
    bool SetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name, const void* data, uint32_t size,
                          CErrorInfo* errorInfo);
    bool GetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name, std::string& text,
                          CErrorInfo* errorInfo);
    bool GetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name, void* buffer, uint32_t size,
                          CErrorInfo* errorInfo);

private:
    /// While every key handle is at its place: no other place can hold it, one look however long
    /// the list. Both lookups read the list under its read rule (or its lock).
    [[gnu::always_inline]] const Entry* AtPlaceOf(uint64_t keyHandle) const
    {
        const uint64_t position = keyHandle - k_FirstProtocolKeyHandle;
        if (keyHandle < k_FirstProtocolKeyHandle || position >= m_registrations.size() ||
            m_registrations[position]->GetKeyHandle() != keyHandle) {
            return nullptr;
        }
        return &m_registrations[position];
    }
    /// The entry of the key handle anywhere in the list.
    const Entry* SearchLocked(uint64_t keyHandle) const;
    Entry RegisterLocked();
    Entry TakeFreeEntryLocked(uint64_t key);
    uint64_t LowestFreeKeyLocked() const;
    /// Whether every entry holds no key handle or 0x20001 + its position (m_keysAtPlaces); after
    /// each change of a key handle or of the list, under the registry lock.
    void NoteKeyPlacesLocked();
    void SetBadParameter(CErrorInfo* errorInfo) const;
    /// Runs the operation on the entry of the key handle under its registration lock.
    template <class Operation>
    bool WithRegistration(uint64_t keyHandle, Operation operation);

    std::unique_ptr<CErrorHandling> m_errorHandling;
    mutable CReadMostlyMutex m_mutex;    // the list and the entries' key handles
    std::vector<Entry> m_registrations;  // in order of creation
    std::vector<Entry> m_retired;        // taken out of the list; kept, and reused once free
    // Every key handle at its place (0x20001 + position, or none): a lookup reads one place
    // instead of the list. Written by the registry lock's holder, read as the list is.
    bool m_keysAtPlaces = true;
};

/// The registry of the instance id for a new protocol stack manager (created on first use).
CHandleRegistrationMap_PS* GetHandleRegistrationMap_PS(int32_t instanceId, const CProtocolStackManager* user);
/// The manager's withdrawal; the last user of an id deletes its registry.
void ReleaseHandleRegistrationMap_PS(int32_t instanceId, const CProtocolStackManager* user);

}  // namespace arvo
