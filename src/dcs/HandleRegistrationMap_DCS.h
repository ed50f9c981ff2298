// src/dcs/HandleRegistrationMap_DCS.h
#pragma once

// The device layer's key-handle registry, one per manager id and shared by every device command
// set manager of that id. Key handle = 0x30001 + the entry's position; a freed entry's number
// goes to the next open. Every change and walk of the entries runs under the registry's own
// lock, which is never held while waiting for an entry's lock or calling another layer; the
// lookups by key handle of every command read the entries without taking it (platform/
// ReadMostlyMutex.h). An entry lives as long as the registry: one that a close-all takes out of
// the list is kept and reused, so a command holds its entry by pointer, as the other layers'
// managers do, without a count of its own.

#include "dcs/HandleRegistration_DCS.h"
#include "platform/KeptLockHold.h"
#include "platform/ReadMostlyMutex.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace arvo {

class CDeviceBase;
class CDeviceCommandSetManager;
class CErrorHandling;
class CErrorInfo;
class CProtocolStackManagerBase;

// The first device-layer key handle.
inline constexpr uint64_t k_FirstDeviceKeyHandle = 0x30001;

// What a registration held at one moment; the device clone stays alive while the view does.
struct SRegistrationView_DCS {
    std::shared_ptr<CHandleRegistration_DCS> entry;
    std::shared_ptr<CDeviceBase> device;
    CProtocolStackManagerBase* manager = nullptr;
    uint64_t keyHandle = 0;
    uint64_t protocolStackHandle = 0;
    std::string deviceName;
};

// What a registration holds while the calling thread holds its lock: an open or a close changes
// an entry in use only under that lock, so the fields stand as read for as long as the hold lasts
// (no copy of the device or of its name is needed to keep them).
struct SHeldRegistration_DCS {
    CHandleRegistration_DCS* entry = nullptr;
    CDeviceBase* device = nullptr;
    CProtocolStackManagerBase* manager = nullptr;
    uint64_t keyHandle = 0;
    uint64_t protocolStackHandle = 0;
};

class CHandleRegistrationMap_DCS {
public:
    // One registry and the managers that use it.
    class CSingleton {
    public:
        CSingleton();
        virtual ~CSingleton();
        std::unique_ptr<CHandleRegistrationMap_DCS> registry;
        std::vector<const CDeviceCommandSetManager*> users;  // not owned
    };

    CHandleRegistrationMap_DCS();
    CHandleRegistrationMap_DCS(const CHandleRegistrationMap_DCS&) = delete;
    CHandleRegistrationMap_DCS& operator=(const CHandleRegistrationMap_DCS&) = delete;
    virtual ~CHandleRegistrationMap_DCS();

    /// Takes the first free entry (or appends one) and fills it in one step under the registry
    /// lock, so two opens never share an entry; the new key handle, or 0 when a part is missing.
    uint64_t Register(std::unique_ptr<CDeviceBase> device, CProtocolStackManagerBase* manager,
                      uint64_t protocolStackHandle);
    /// Frees the entry of the key handle (it keeps its place and lock); false when none has it.
    bool Unregister(uint64_t keyHandle);
    /// True when no entry but that of keyHandle holds the protocol-stack key handle.
    bool IsLowerHandleUnshared(uint64_t keyHandle, uint64_t protocolStackHandle) const;
    /// Drops every entry; entries still referenced elsewhere live on detached.
    void DeleteAll();

    /// The view of a key handle in use; false for 0, unknown or free.
    bool GetView(uint64_t keyHandle, SRegistrationView_DCS& view) const;
    /// The entry of a key handle in use (as GetView's view.entry), or null.
    std::shared_ptr<CHandleRegistration_DCS> FindEntryInUse(uint64_t keyHandle) const;
    /// Reads the fields of an entry whose lock the calling thread holds; false when the entry no
    /// longer has that key handle in use (freed or dropped while the thread waited).
    bool ReadHeld(CHandleRegistration_DCS& entry, uint64_t keyHandle, SHeldRegistration_DCS& held) const;
    /// Views of every entry in use, in registry order.
    std::vector<SRegistrationView_DCS> GetViewsInUse() const;
    /// True when every entry has key handle 0 (also when there are none).
    bool AreAllFree() const;
    size_t GetEntryCount() const;
    /// The first entry and its key handle (0 when free); false when the registry is empty.
    bool GetFirstEntry(std::shared_ptr<CHandleRegistration_DCS>& entry, uint64_t& keyHandle) const;
    /// Takes the entry out of the list when it is still listed and free (it is kept for reuse);
    /// false otherwise.
    bool RemoveEntryIfFree(const std::shared_ptr<CHandleRegistration_DCS>& entry);

    // Named settings of one key handle: layer 3 the device gateway, layers below the
    // protocol-stack manager, layer 4 and above nothing. 0 without report for an unknown key
    // handle; a failed layer-3 setting reports "Bad parameter".
    bool SetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name, const void* data, uint32_t size,
                          CErrorInfo* errorInfo);
    bool SetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name, const std::string& text,
                          CErrorInfo* errorInfo);
    /// Neither takes nor releases the key handle's lock when the calling thread holds it.
    bool SetParameterTextReentrant(int32_t layer, uint64_t keyHandle, const std::string& name, const std::string& text,
                                   CErrorInfo* errorInfo);
    bool GetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name, void* buffer, uint32_t size,
                          CErrorInfo* errorInfo);
    /// As GetParameterData; a layer-3 setting that holds no value yet answers its initial value.
    bool GetParameterDataOrInitial(int32_t layer, uint64_t keyHandle, const std::string& name, void* buffer,
                                   uint32_t size, CErrorInfo* errorInfo);

    CErrorHandling* GetErrorHandling() const { return m_errorHandling.get(); }

private:
    static SRegistrationView_DCS MakeView(const std::shared_ptr<CHandleRegistration_DCS>& entry);
    friend class CRegistrationHold_DCS;

    /// The listed entry of a key handle in use, or end; under m_mutex or in one of its reads without lock.
    /// This and the two below are always inline (defined below, used by this class and its hold
    /// only): every device-layer command's hold runs them, and out of line each cost a call.
    [[gnu::always_inline]] inline std::vector<std::shared_ptr<CHandleRegistration_DCS>>::const_iterator
    FindInUseLocked(uint64_t keyHandle) const;
    /// What FindEntryInUse and ReadHeld answer.
    [[gnu::always_inline]] inline std::shared_ptr<CHandleRegistration_DCS> TakeEntryInUse(uint64_t keyHandle) const;
    /// TakeEntryInUse without a count of the caller's own (the entry lives as long as the registry).
    [[gnu::always_inline]] inline CHandleRegistration_DCS* FindInUse(uint64_t keyHandle) const;
    [[gnu::always_inline]] inline bool ReadHeldFields(CHandleRegistration_DCS& entry, uint64_t keyHandle,
                                                      SHeldRegistration_DCS& held) const;
    uint64_t UnusedKeyHandleFor(size_t position) const;
    bool SetText(int32_t layer, uint64_t keyHandle, const std::string& name, const std::string& text,
                 CErrorInfo* errorInfo, bool reentrant);
    bool ReadSetting(int32_t layer, uint64_t keyHandle, const std::string& name, void* buffer, uint32_t size,
                     CErrorInfo* errorInfo, bool orInitial);
    void ReportBadParameter(CErrorInfo* errorInfo) const;

    mutable CReadMostlyMutex m_mutex;  // guards the list and every entry's fields
    std::unique_ptr<CErrorHandling> m_errorHandling;
    std::vector<std::shared_ptr<CHandleRegistration_DCS>> m_entries;  // position fixes the key handle
    std::vector<std::shared_ptr<CHandleRegistration_DCS>> m_retired;  // taken out of the list, free; reused first
};

// The calling thread's hold on one key handle's lock for a scope, by the kept-lock rule (see
// platform/KeptLockHold.h). Found, locked and checked again after the wait (the key handle may have
// been freed meanwhile). kReleaseAtEnd gives the lock up at the end whoever took it (unless
// Keep() was called); kReleaseOwnHold gives up only a hold taken here, so an outer hold of the
// same thread survives. With a bound the wait gives up (kTimedOut) when another thread keeps
// the lock past it.
class CRegistrationHold_DCS {
public:
    enum class Mode { kReleaseAtEnd, kReleaseOwnHold };
    enum class Result { kHeld, kUnknownHandle, kLockFailed, kTimedOut };

    /// Always inline (defined below): every device-layer command takes one, and out of line the
    /// call took the bound and the hold through memory.
    [[gnu::always_inline]] inline CRegistrationHold_DCS(const CHandleRegistrationMap_DCS* registry, uint64_t keyHandle,
                                                        Mode mode,
                                                        std::optional<std::chrono::milliseconds> bound = std::nullopt);
    CRegistrationHold_DCS(const CRegistrationHold_DCS&) = delete;
    CRegistrationHold_DCS& operator=(const CRegistrationHold_DCS&) = delete;
    // Inline: every device-layer command ends one.
    ~CRegistrationHold_DCS() = default;

    Result GetResult() const { return m_result; }
    bool IsHeld() const { return m_result == Result::kHeld; }
    const SHeldRegistration_DCS& View() const { return m_view; }
    /// Leaves the lock taken at the end of the scope (a sequence goes on across commands).
    void Keep();

    /// The hold of kReleaseAtEnd without a bound for the span of `run(view, keep)`, made on the
    /// stack: false without running when the key handle is not held, else what `run` returns;
    /// `run` sets `keep` to leave the lock taken. Always inline (defined below): every device
    /// command runs in it, and the hold kept in this class's members was stored and read back
    /// through memory at each step.
    template <class Run>
    [[gnu::always_inline]] static inline bool RunReleasingAtEnd(const CHandleRegistrationMap_DCS* registry,
                                                                uint64_t keyHandle, Run&& run);

private:
    std::shared_ptr<CHandleRegistration_DCS> m_entry;  // keeps the lock alive while held
    std::optional<CKeptLockHold> m_hold;
    SHeldRegistration_DCS m_view;
    Result m_result = Result::kUnknownHandle;
};

// ---- the look-ups of a key handle that every hold runs ----

inline std::vector<std::shared_ptr<CHandleRegistration_DCS>>::const_iterator
CHandleRegistrationMap_DCS::FindInUseLocked(uint64_t keyHandle) const
{
    // Mostly a key handle stands at the place it numbers, and no two entries share one (see
    // UnusedKeyHandleFor): found there, it is the first that the search would find.
    const uint64_t place = keyHandle - k_FirstDeviceKeyHandle;
    if (keyHandle >= k_FirstDeviceKeyHandle && place < m_entries.size()) {
        const auto atPlace = m_entries.begin() + static_cast<std::ptrdiff_t>(place);
        if ((*atPlace)->m_keyHandle == keyHandle && (*atPlace)->IsInUse()) {
            return atPlace;
        }
    }
    return std::find_if(m_entries.begin(), m_entries.end(), [keyHandle](const auto& entry) {
        return entry->m_keyHandle == keyHandle && entry->IsInUse();
    });
}

inline std::shared_ptr<CHandleRegistration_DCS> CHandleRegistrationMap_DCS::TakeEntryInUse(uint64_t keyHandle) const
{
    if (keyHandle == 0) {
        return nullptr;
    }
    // The reads are forced inline too (the only spelling a lambda's call takes in C++20): in the
    // larger functions of the managers the compiler kept them out of line.
    return m_mutex.ReadWithoutLock([&]() __attribute__((always_inline)) -> std::shared_ptr<CHandleRegistration_DCS> {
        auto found = FindInUseLocked(keyHandle);
        return found != m_entries.end() ? *found : nullptr;
    });
}

inline CHandleRegistration_DCS* CHandleRegistrationMap_DCS::FindInUse(uint64_t keyHandle) const
{
    if (keyHandle == 0) {
        return nullptr;
    }
    return m_mutex.ReadWithoutLock([&]() __attribute__((always_inline)) -> CHandleRegistration_DCS* {
        auto found = FindInUseLocked(keyHandle);
        return found != m_entries.end() ? found->get() : nullptr;
    });
}

inline bool CHandleRegistrationMap_DCS::ReadHeldFields(CHandleRegistration_DCS& entry, uint64_t keyHandle,
                                                       SHeldRegistration_DCS& held) const
{
    // An entry off the list has key handle 0 (a drop or a removal clears it): the entry's own
    // fields tell what a search of the list would.
    return keyHandle != 0 && m_mutex.ReadWithoutLock([&]() __attribute__((always_inline)) {
        if (entry.m_keyHandle != keyHandle || !entry.IsInUse()) {
            return false;
        }
        held.entry = &entry;
        held.device = entry.m_device.get();
        held.manager = entry.m_manager;
        held.keyHandle = entry.m_keyHandle;
        held.protocolStackHandle = entry.m_protocolStackHandle;
        return true;
    });
}

CRegistrationHold_DCS::CRegistrationHold_DCS(const CHandleRegistrationMap_DCS* registry, uint64_t keyHandle, Mode mode,
                                             std::optional<std::chrono::milliseconds> bound)
    : m_entry(registry != nullptr ? registry->TakeEntryInUse(keyHandle) : nullptr)  // made in place
{
    if (!m_entry || m_entry->GetLock() == nullptr) {
        m_entry.reset();
        return;
    }
    m_hold.emplace(*m_entry->GetLock(), bound);
    if (mode == Mode::kReleaseAtEnd) {
        m_hold->ReleaseAtEnd();
    }
    if (!m_hold->IsHeld()) {
        m_result = m_hold->IsTimedOut() ? Result::kTimedOut : Result::kLockFailed;
        return;
    }
    // The wait may have outlasted the key handle: only the same entry, still in use, counts.
    if (!registry->ReadHeldFields(*m_entry, keyHandle, m_view)) {
        m_view = SHeldRegistration_DCS{};
        m_hold->Release();
        return;
    }
    m_result = Result::kHeld;
}

template <class Run>
bool CRegistrationHold_DCS::RunReleasingAtEnd(const CHandleRegistrationMap_DCS* registry, uint64_t keyHandle,
                                              Run&& run)
{
    // The constructor's steps in kReleaseAtEnd, the entry held by pointer (it lives as long as
    // the registry).
    CHandleRegistration_DCS* const entry = registry != nullptr ? registry->FindInUse(keyHandle) : nullptr;
    if (entry == nullptr || entry->GetLock() == nullptr) {
        return false;
    }
    CKeptLockHold hold(*entry->GetLock());
    hold.ReleaseAtEnd();
    SHeldRegistration_DCS view;
    if (!hold.IsHeld() || !registry->ReadHeldFields(*entry, keyHandle, view)) {
        return false;  // a lock taken is given back at the end
    }
    bool keep = false;
    const bool result = run(view, keep);
    if (keep) {
        hold.Keep();
    }
    return result;
}

/// The registry of the manager id, created on first use; records the manager as a user.
CHandleRegistrationMap_DCS* GetHandleRegistrationMap_DCS(int32_t managerId, const CDeviceCommandSetManager* manager);
/// Removes the manager from the users of the id; the registry goes with its last user.
bool ReleaseHandleRegistrationMap_DCS(int32_t managerId, const CDeviceCommandSetManager* manager);

}  // namespace arvo
