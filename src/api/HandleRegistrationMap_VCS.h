// src/api/HandleRegistrationMap_VCS.h
#pragma once

// The application layer's key-handle registry: one entry per opened path, numbered by position
// (0x40001 for the first), each with its own per-thread lock. Entries are cleared on close and
// handed out again with the same key handle, and they are never deleted while the registry
// lives, so a key handle is never given to two paths and a lock that a thread still holds (or
// waits for) stays valid. The list and the entries' fields are guarded by a shared lock that is
// held only for short reads and writes, never while waiting for an entry lock.

#include "platform/QorCriticalSectionEx.h"
#include "platform/ReadMostlyMutex.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CErrorHandling;
class CErrorInfo;
class CLayerManagerBase;
class CVirtualDeviceBase;

// Key handle of the first application-layer entry; entry n gets this + n.
inline constexpr uint64_t k_FirstKeyHandle_VCS = 0x40001;

// One opened path: the virtual device clone, the device-layer manager and handle below it.
class CHandleRegistration_VCS {
public:
    CHandleRegistration_VCS();
    CHandleRegistration_VCS(const CHandleRegistration_VCS&) = delete;
    CHandleRegistration_VCS& operator=(const CHandleRegistration_VCS&) = delete;
    ~CHandleRegistration_VCS();

    /// Takes the entry's lock for the calling thread (at once when it holds it); true when held.
    bool Lock();
    /// Releases the lock when the calling thread holds it; true when it did.
    bool Unlock();
    /// True when the calling thread holds the lock.
    bool IsLocked() const;
    CQorCriticalSectionEx& GetLock() { return *m_lock; }

    /// 0 while the entry is free.
    uint64_t GetKeyHandle() const { return m_keyHandle.load(); }
    // Read these while holding the entry's lock: only a holder of it changes them.
    CLayerManagerBase* GetLowerManager() const { return m_lowerManager; }
    CVirtualDeviceBase* GetVirtualDevice() const { return m_virtualDevice.get(); }
    uint64_t GetLowerHandle() const { return m_lowerHandle; }

private:
    friend class CHandleRegistrationMap_VCS;

    CLayerManagerBase* m_lowerManager = nullptr;          // the device-layer manager; not owned
    std::unique_ptr<CVirtualDeviceBase> m_virtualDevice;  // the entry's own clone
    uint64_t m_lowerHandle = 0;                           // device-layer handle
    std::atomic<uint64_t> m_keyHandle{0};
    std::unique_ptr<CQorCriticalSectionEx> m_lock;  // stays with the entry for its life
};

// What a walk over the registry sees of one entry, taken in one consistent read.
struct RegistrationSnapshot_VCS {
    CHandleRegistration_VCS* entry = nullptr;
    uint64_t keyHandle = 0;
    bool hasVirtualDevice = false;
    std::string virtualDeviceName;  // empty when the virtual device has none
    bool hasVirtualDeviceName = false;
    CLayerManagerBase* lowerManager = nullptr;
    uint64_t lowerHandle = 0;
};

class CHandleRegistrationMap_VCS {
public:
    CHandleRegistrationMap_VCS();
    CHandleRegistrationMap_VCS(const CHandleRegistrationMap_VCS&) = delete;
    CHandleRegistrationMap_VCS& operator=(const CHandleRegistrationMap_VCS&) = delete;
    ~CHandleRegistrationMap_VCS();

    /// Gives the error handling the producer "HandleRegistrationMap_VCS" on layer 4.
    bool InitErrorHandling();

    /// Reserves the first free entry (or a new one at the end) with the key handle of its
    /// position; the caller fills it. Null only when memory runs out.
    CHandleRegistration_VCS* Register();
    /// Fills a reserved entry; false for an entry that is not reserved. Takes the entry's lock.
    bool Fill(CHandleRegistration_VCS* entry, std::unique_ptr<CVirtualDeviceBase> virtualDevice,
              CLayerManagerBase* lowerManager, uint64_t lowerHandle);
    /// Clears the entry of the key handle (it stays in place with its lock); false when none holds
    /// it. The lower layers are the caller's business. Takes the entry's lock.
    bool Unregister(uint64_t keyHandle);
    /// Clears one entry, reserved or in use.
    void Clear(CHandleRegistration_VCS* entry);

    /// The first entry with that key handle; null for 0 or none. Inline: every command looks its
    /// key handle up, and a key handle names its place in the list.
    [[gnu::always_inline]] CHandleRegistration_VCS* Find(uint64_t keyHandle) const
    {
        if (keyHandle == 0) {
            return nullptr;
        }
        // The read is forced inline too (the only spelling a lambda's call takes in C++20).
        return m_stateLock.ReadWithoutLock([&]() __attribute__((always_inline)) -> CHandleRegistration_VCS* {
            const uint64_t place = keyHandle - k_FirstKeyHandle_VCS;
            if (keyHandle < k_FirstKeyHandle_VCS || place >= m_entries.size()) {
                return nullptr;
            }
            CHandleRegistration_VCS* entry = m_entries[place].get();
            return entry->GetKeyHandle() == keyHandle ? entry : nullptr;
        });
    }
    /// The key handle of the first entry whose lower handle is the given one; 0 for none.
    uint64_t FindKeyHandleByLowerHandle(uint64_t lowerHandle) const;
    /// Entries other than the given one that hold the same lower handle.
    size_t CountOtherUsersOfLowerHandle(const CHandleRegistration_VCS* entry) const;
    /// Every entry in list order, each read consistently.
    std::vector<RegistrationSnapshot_VCS> TakeSnapshot() const;
    /// Every entry in list order (the pointers stay valid for the registry's life).
    std::vector<CHandleRegistration_VCS*> GetEntries() const;
    /// True when no entry holds a key handle.
    bool AreAllEntriesFree() const;
    size_t GetEntryCount() const;

    // Named settings of a key handle, routed by layer: 4 the virtual device's gateway ("Bad
    // parameter" on failure), 1 to 3 the device-layer manager, any other layer false.
    bool SetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name, const std::string& text,
                          CErrorInfo* errorInfo);
    bool SetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name, const void* data, uint32_t size,
                          CErrorInfo* errorInfo);
    bool SetParameterTextReentrant(int32_t layer, uint64_t keyHandle, const std::string& name, const std::string& text,
                                   CErrorInfo* errorInfo);
    bool GetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name, void* buffer, uint32_t size,
                          CErrorInfo* errorInfo);

    CErrorHandling* GetErrorHandling() const { return m_errorHandling.get(); }

private:
    enum class ParameterOperation { SetText, SetData, GetData };
    struct ParameterRequest {
        ParameterOperation operation;
        const std::string* text;
        const void* data;
        void* buffer;
        uint32_t size;
    };

    bool RouteParameter(int32_t layer, uint64_t keyHandle, const std::string& name, const ParameterRequest& request,
                        CErrorInfo* errorInfo);
    bool SetGatewayParameter(CHandleRegistration_VCS& entry, const std::string& name, const ParameterRequest& request,
                             CErrorInfo* errorInfo);
    void ReportError(CErrorInfo* errorInfo, uint32_t code) const;
    static void ClearFields(CHandleRegistration_VCS& entry, std::unique_ptr<CVirtualDeviceBase>& released);

    std::unique_ptr<CErrorHandling> m_errorHandling;
    mutable CReadMostlyMutex m_stateLock;                             // the list and the entries' fields
    std::vector<std::unique_ptr<CHandleRegistration_VCS>> m_entries;  // owned, in creation order
};

/// The registry of the manager id, shared by every manager created with that id; records the
/// user once. Null only when memory runs out.
CHandleRegistrationMap_VCS* GetHandleRegistrationMap_VCS(int32_t managerId, const void* user);
/// Forgets the user; the last user deletes the registry. False when it was no user.
bool ReleaseHandleRegistrationMap_VCS(int32_t managerId, const void* user);

}  // namespace arvo
