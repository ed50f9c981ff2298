/*
 * Keeps the table that leads from a host's key handle to a virtual device, the manager of the
 * layer below and that manager's handle. Register claims an entry, Fill gives it its contents, and
 * Unregister or Clear empties it for reuse; nothing here removes an entry, so pointers to entries
 * last as long as the map. An entry's own lock is taken before the map's m_stateLock, which guards
 * the fields briefly. Parameter calls hold the entry lock and go to the gateway or the lower
 * manager, depending on the layer. Maps are shared per manager id through a process-wide table
 * that lists their users.
 */
#include "api/HandleRegistrationMap_VCS.h"

#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "platform/KeptLockHold.h"
#include "platform/ProcessWide.h"
#include "vcs/VirtualDeviceBase.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <new>

namespace arvo {

CHandleRegistration_VCS::CHandleRegistration_VCS() : m_lock(std::make_unique<CQorCriticalSectionEx>())
{}

CHandleRegistration_VCS::~CHandleRegistration_VCS() = default;

bool CHandleRegistration_VCS::Lock()
{
    return m_lock && m_lock->Lock();
}

bool CHandleRegistration_VCS::Unlock()
{
    return m_lock && m_lock->Unlock();
}

bool CHandleRegistration_VCS::IsLocked() const
{
    return m_lock && m_lock->IsLocked();
}

CHandleRegistrationMap_VCS::CHandleRegistrationMap_VCS() : m_errorHandling(std::make_unique<CErrorHandling>())
{
    InitErrorHandling();
}

CHandleRegistrationMap_VCS::~CHandleRegistrationMap_VCS() = default;

bool CHandleRegistrationMap_VCS::InitErrorHandling()
{
    if (!m_errorHandling) {
        return false;
    }
    m_errorHandling->InitErrorProducer(k_Layer_Application, "HandleRegistrationMap_VCS");
    return true;
}

CHandleRegistration_VCS* CHandleRegistrationMap_VCS::Register()
{
    // Finding a free entry and claiming it must be one step under the lock, or two threads could
    // receive the same entry.
    std::unique_lock<CReadMostlyMutex> guard(m_stateLock);
    for (size_t position = 0; position < m_entries.size(); ++position) {
        CHandleRegistration_VCS& entry = *m_entries[position];
        // A key handle of 0 marks a free entry.
        if (entry.GetKeyHandle() == 0) {
            // The handle follows from the position, which keeps handles distinct among the
            // entries: position 2 gets k_FirstKeyHandle_VCS + 2 each time it is claimed.
            entry.m_keyHandle = k_FirstKeyHandle_VCS + position;
            return &entry;
        }
    }
    try {
        auto entry = std::make_unique<CHandleRegistration_VCS>();
        // Computed before push_back, while size() is still the new entry's position: with 3
        // entries it gets k_FirstKeyHandle_VCS + 3.
        entry->m_keyHandle = k_FirstKeyHandle_VCS + m_entries.size();
        m_entries.push_back(std::move(entry));
        return m_entries.back().get();
    } catch (const std::bad_alloc&) {
        // When push_back cannot grow the vector the list stays as it was, and the unique_ptr frees
        // the new entry.
        return nullptr;
    }
}

bool CHandleRegistrationMap_VCS::Fill(CHandleRegistration_VCS* entry, std::unique_ptr<CVirtualDeviceBase> virtualDevice,
                                      CLayerManagerBase* lowerManager, uint64_t lowerHandle)
{
    if (entry == nullptr) {
        return false;
    }
    // Entry lock first, then state lock, as in Unregister and Clear; code that takes them in the
    // opposite order could deadlock with these methods.
    CKeptLockHold entryGuard(entry->GetLock());
    // Declared outside the inner block so that the previous device is destroyed after the state
    // lock is given back, but before entryGuard ends.
    std::unique_ptr<CVirtualDeviceBase> released;
    {
        std::unique_lock<CReadMostlyMutex> guard(m_stateLock);
        // The entry may have been freed before both locks were taken. The new device then stays in
        // the by-value parameter and is destroyed with it.
        if (entry->GetKeyHandle() == 0) {
            return false;
        }
        released = std::exchange(entry->m_virtualDevice, std::move(virtualDevice));
        entry->m_lowerManager = lowerManager;
        entry->m_lowerHandle = lowerHandle;
    }
    return true;
}

// The caller holds the state lock. The device is moved out rather than deleted, so that its
// destructor does not run under that lock; the key handle of 0 lets Register claim the entry
// again.
void CHandleRegistrationMap_VCS::ClearFields(CHandleRegistration_VCS& entry,
                                             std::unique_ptr<CVirtualDeviceBase>& released)
{
    entry.m_keyHandle = 0;
    released = std::move(entry.m_virtualDevice);
    entry.m_lowerManager = nullptr;
    entry.m_lowerHandle = 0;
}

bool CHandleRegistrationMap_VCS::Unregister(uint64_t keyHandle)
{
    // This lookup runs before the entry lock is taken, so its answer is checked again below.
    CHandleRegistration_VCS* entry = Find(keyHandle);
    if (entry == nullptr) {
        return false;
    }
    CKeptLockHold entryGuard(entry->GetLock());
    std::unique_ptr<CVirtualDeviceBase> released;  // deleted after the state lock is given back
    std::unique_lock<CReadMostlyMutex> guard(m_stateLock);
    if (entry->GetKeyHandle() != keyHandle) {
        return false;  // closed by another thread while this one waited for the entry
    }
    ClearFields(*entry, released);
    guard.unlock();
    return true;
}

// Empties the entry by pointer, with no key handle to compare, so the caller must be sure the
// entry is still its own.
void CHandleRegistrationMap_VCS::Clear(CHandleRegistration_VCS* entry)
{
    if (entry == nullptr) {
        return;
    }
    CKeptLockHold entryGuard(entry->GetLock());
    std::unique_ptr<CVirtualDeviceBase> released;
    std::unique_lock<CReadMostlyMutex> guard(m_stateLock);
    ClearFields(*entry, released);
    guard.unlock();
}

uint64_t CHandleRegistrationMap_VCS::FindKeyHandleByLowerHandle(uint64_t lowerHandle) const
{
    std::lock_guard<CReadMostlyMutex> guard(m_stateLock);
    for (const auto& entry : m_entries) {
        // A cleared entry has lower handle 0, so without the key handle test a search for 0 would
        // match it. When several entries share a lower handle, the first one in the list answers.
        if (entry->GetKeyHandle() != 0 && entry->m_lowerHandle == lowerHandle) {
            return entry->GetKeyHandle();
        }
    }
    return 0;
}

size_t CHandleRegistrationMap_VCS::CountOtherUsersOfLowerHandle(const CHandleRegistration_VCS* entry) const
{
    std::lock_guard<CReadMostlyMutex> guard(m_stateLock);
    // If three used entries share lower handle 5, the count for one of them is 2. The entry is
    // dereferenced in the comparison and must not be null.
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [entry](const auto& other) {
        return other.get() != entry && other->GetKeyHandle() != 0 && other->m_lowerHandle == entry->m_lowerHandle;
    }));
}

std::vector<RegistrationSnapshot_VCS> CHandleRegistrationMap_VCS::TakeSnapshot() const
{
    std::vector<RegistrationSnapshot_VCS> snapshot;
    std::lock_guard<CReadMostlyMutex> guard(m_stateLock);
    snapshot.reserve(m_entries.size());
    for (const auto& entry : m_entries) {
        RegistrationSnapshot_VCS view;
        // Points to the live entry, while the other fields show its state at this moment and may
        // be outdated once the lock is released. Free entries are included, with key handle 0.
        view.entry = entry.get();
        view.keyHandle = entry->GetKeyHandle();
        view.hasVirtualDevice = entry->m_virtualDevice != nullptr;
        if (view.hasVirtualDevice) {
            // The state lock keeps Fill and Unregister from taking the device away during this
            // call.
            view.hasVirtualDeviceName = entry->m_virtualDevice->GetVirtualDeviceName(&view.virtualDeviceName);
        }
        view.lowerManager = entry->m_lowerManager;
        view.lowerHandle = entry->m_lowerHandle;
        snapshot.push_back(std::move(view));
    }
    return snapshot;
}

std::vector<CHandleRegistration_VCS*> CHandleRegistrationMap_VCS::GetEntries() const
{
    // The list is a copy, so a Register that grows m_entries does not disturb a caller's loop;
    // free entries are in it too.
    std::vector<CHandleRegistration_VCS*> entries;
    std::lock_guard<CReadMostlyMutex> guard(m_stateLock);
    entries.reserve(m_entries.size());
    for (const auto& entry : m_entries) {
        entries.push_back(entry.get());
    }
    return entries;
}

bool CHandleRegistrationMap_VCS::AreAllEntriesFree() const
{
    std::lock_guard<CReadMostlyMutex> guard(m_stateLock);
    // Also true for a map that has no entries yet.
    return std::all_of(m_entries.begin(), m_entries.end(),
                       [](const auto& entry) { return entry->GetKeyHandle() == 0; });
}

size_t CHandleRegistrationMap_VCS::GetEntryCount() const
{
    std::lock_guard<CReadMostlyMutex> guard(m_stateLock);
    // Counts free entries as well, so the number does not fall when a handle is unregistered.
    return m_entries.size();
}

void CHandleRegistrationMap_VCS::ReportError(CErrorInfo* errorInfo, uint32_t code) const
{
    if (errorInfo != nullptr) {
        errorInfo->SetError(code, m_errorHandling ? m_errorHandling->GetErrorProducer() : nullptr);
    }
}

bool CHandleRegistrationMap_VCS::SetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                  const std::string& text, CErrorInfo* errorInfo)
{
    // The request's fields are operation, text, data to write, buffer to read into and size; those
    // an operation does not use stay null or 0.
    return RouteParameter(layer, keyHandle, name, {ParameterOperation::SetText, &text, nullptr, nullptr, 0}, errorInfo);
}

bool CHandleRegistrationMap_VCS::SetParameterTextReentrant(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                           const std::string& text, CErrorInfo* errorInfo)
{
    // Written like SetParameterText: no caller reads a text through this operation.
    return SetParameterText(layer, keyHandle, name, text, errorInfo);
}

bool CHandleRegistrationMap_VCS::SetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                  const void* data, uint32_t size, CErrorInfo* errorInfo)
{
    return RouteParameter(layer, keyHandle, name, {ParameterOperation::SetData, nullptr, data, nullptr, size},
                          errorInfo);
}

bool CHandleRegistrationMap_VCS::GetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                  void* buffer, uint32_t size, CErrorInfo* errorInfo)
{
    return RouteParameter(layer, keyHandle, name, {ParameterOperation::GetData, nullptr, nullptr, buffer, size},
                          errorInfo);
}

bool CHandleRegistrationMap_VCS::RouteParameter(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                const ParameterRequest& request, CErrorInfo* errorInfo)
{
    CHandleRegistration_VCS* entry = Find(keyHandle);
    if (entry == nullptr) {
        return false;
    }
    CKeptLockHold entryGuard(entry->GetLock());
    // Another thread may have closed the entry between Find and the lock, or the lock may not have
    // been obtained.
    if (!entryGuard.IsHeld() || entry->GetKeyHandle() != keyHandle) {
        return false;
    }
    CLayerManagerBase* lowerManager = entry->GetLowerManager();
    // An entry that was registered but not filled is refused here. Like the other refusals in this
    // method, this leaves errorInfo untouched.
    if (entry->GetVirtualDevice() == nullptr || lowerManager == nullptr || entry->GetLowerHandle() == 0) {
        return false;
    }
    // Application parameters belong to this entry's virtual device and its gateway; the layers
    // from k_Layer_Interface to k_Layer_Device are passed down.
    if (layer == k_Layer_Application) {
        return SetGatewayParameter(*entry, name, request, errorInfo);
    }
    if (layer < k_Layer_Interface || layer > k_Layer_Device) {
        return false;
    }
    // The lower manager is addressed by its own handle, so the host's key handle must not be
    // passed on.
    const uint64_t lowerHandle = entry->GetLowerHandle();
    switch (request.operation) {
    case ParameterOperation::SetText:
        return lowerManager->SetParameterText(layer, lowerHandle, name, *request.text, errorInfo);
    case ParameterOperation::SetData:
        return lowerManager->SetParameterData(layer, lowerHandle, name, request.data, request.size, errorInfo);
    case ParameterOperation::GetData:
        return lowerManager->GetParameterData(layer, lowerHandle, name, request.buffer, request.size, errorInfo);
    }
    // Reached only by an operation value outside the three cases.
    return false;
}

bool CHandleRegistrationMap_VCS::SetGatewayParameter(CHandleRegistration_VCS& entry, const std::string& name,
                                                     const ParameterRequest& request, CErrorInfo* errorInfo)
{
    CVirtualDeviceBase& virtualDevice = *entry.GetVirtualDevice();
    CGateway* gateway = virtualDevice.GetGateway();
    bool done = false;
    switch (request.operation) {
    case ParameterOperation::SetText:
        // Text goes through the virtual device, whereas the two data operations use the gateway
        // directly and count a null gateway as failure.
        done = virtualDevice.SetGatewayParameterText(name, *request.text);
        break;
    case ParameterOperation::SetData:
        done = gateway != nullptr && gateway->SetParameterData(name, request.data, request.size);
        break;
    case ParameterOperation::GetData:
        done = gateway != nullptr && gateway->GetParameterData(name, request.buffer, request.size, nullptr);
        break;
    }
    if (!done) {
        ReportError(errorInfo, k_Error_BadParameter);
    }
    return done;
}

namespace {

// Users are addresses that are compared but not dereferenced; each is listed once, and the
// registry lives while the list has an entry.
struct RegistrySingleton {
    std::unique_ptr<CHandleRegistrationMap_VCS> registry;
    std::vector<const void*> users;
};

// The process-wide table from manager id to its shared registry; a lock keeps managers that are
// built or destroyed on different threads from corrupting it.
struct RegistryTable {
    std::mutex mutex;
    std::map<int32_t, RegistrySingleton> singletons;
};

RegistryTable& GetRegistryTable()
{
    return ProcessWide<RegistryTable>();
}

}  // namespace

CHandleRegistrationMap_VCS* GetHandleRegistrationMap_VCS(int32_t managerId, const void* user)
{
    RegistryTable& table = GetRegistryTable();
    std::lock_guard<std::mutex> guard(table.mutex);
    try {
        // The index operator creates an empty element for a new id, hence the test for a missing
        // registry.
        RegistrySingleton& singleton = table.singletons[managerId];
        if (!singleton.registry) {
            singleton.registry = std::make_unique<CHandleRegistrationMap_VCS>();
        }
        // A user that asks twice is still listed once, so a single release ends its use however
        // often it asked.
        if (std::find(singleton.users.begin(), singleton.users.end(), user) == singleton.users.end()) {
            singleton.users.push_back(user);
        }
        return singleton.registry.get();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool ReleaseHandleRegistrationMap_VCS(int32_t managerId, const void* user)
{
    std::unique_ptr<CHandleRegistrationMap_VCS> released;  // deleted outside the table's lock
    RegistryTable& table = GetRegistryTable();
    // Declared after `released`, so the table is unlocked before the registry is destroyed.
    std::lock_guard<std::mutex> guard(table.mutex);
    auto found = table.singletons.find(managerId);
    if (found == table.singletons.end()) {
        return false;
    }
    std::vector<const void*>& users = found->second.users;
    const auto removed = std::remove(users.begin(), users.end(), user);
    // Must be read before the erase, which invalidates the iterator; an unknown user gives false
    // and removes nothing.
    const bool wasUser = removed != users.end();
    users.erase(removed, users.end());
    // The last user's release destroys the registry, and with it every entry pointer obtained from
    // it; a later request for the id builds a new, empty one.
    if (users.empty()) {
        released = std::move(found->second.registry);
        table.singletons.erase(found);
    }
    return wasUser;
}

}  // namespace arvo
