// src/ps/HandleRegistrationMap_PS.cpp
#include "ps/HandleRegistrationMap_PS.h"

#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "platform/KeptLockHold.h"
#include "platform/ProcessWide.h"
#include "ps/ProtocolNames.h"

#include <algorithm>
#include <map>

namespace arvo {

// ---- CHandleRegistration_PS ----

CHandleRegistration_PS::CHandleRegistration_PS() : m_lock(std::make_unique<CQorCriticalSectionEx>())
{}

CHandleRegistration_PS::~CHandleRegistration_PS() = default;

SRegistrationPath CHandleRegistration_PS::GetPath() const
{
    return m_fieldsMutex.ReadWithoutLock([this] { return m_path; });
}

bool CHandleRegistration_PS::IsInUse() const
{
    return m_inUse.load(std::memory_order_acquire);
}

void CHandleRegistration_PS::SetKeyHandle(uint64_t keyHandle)
{
    std::lock_guard<CReadMostlyMutex> guard(m_fieldsMutex);
    m_keyHandle.store(keyHandle, std::memory_order_release);
    m_path.keyHandle = keyHandle;
    NotePortSettingsChange();  // the key handle now reads another path's settings
}

void CHandleRegistration_PS::SetInterfacePath(std::shared_ptr<CProtocolStackBase> stack,
                                              std::shared_ptr<CInterfaceManagerBase> interfaceManager,
                                              uint64_t interfaceKeyHandle)
{
    std::lock_guard<CReadMostlyMutex> guard(m_fieldsMutex);
    m_path.stack = std::move(stack);
    m_path.interfaceManager = std::move(interfaceManager);
    m_path.interfaceKeyHandle = interfaceKeyHandle;
    PublishInUse();
}

void CHandleRegistration_PS::SetDevicePath(std::shared_ptr<CProtocolStackBase> stack,
                                           std::shared_ptr<CDeviceCommandSetManagerLink> deviceManager,
                                           uint64_t deviceKeyHandle)
{
    std::lock_guard<CReadMostlyMutex> guard(m_fieldsMutex);
    m_path.stack = std::move(stack);
    m_path.deviceManager = std::move(deviceManager);
    m_path.deviceKeyHandle = deviceKeyHandle;
    PublishInUse();
}

void CHandleRegistration_PS::Clear()
{
    std::shared_ptr<CProtocolStackBase> stack;
    {
        std::lock_guard<CReadMostlyMutex> guard(m_fieldsMutex);
        stack = std::move(m_path.stack);
        m_keyHandle.store(0, std::memory_order_release);
        m_path = SRegistrationPath{};
        PublishInUse();
    }
    // The clone goes here, outside the fields' lock, unless a running operation still holds it.
}

bool CHandleRegistration_PS::Lock()
{
    return m_lock != nullptr && m_lock->Lock();
}

bool CHandleRegistration_PS::Unlock()
{
    return m_lock != nullptr && m_lock->Unlock();
}

bool CHandleRegistration_PS::IsLocked() const
{
    return m_lock != nullptr && m_lock->IsLocked();
}

bool CHandleRegistration_PS::CreatePortSemaphore()
{
    const SRegistrationPath path = GetPath();
    return path.IsOnInterface() && CreatePortSemaphore(*path.stack, *path.interfaceManager, path.interfaceKeyHandle);
}

bool CHandleRegistration_PS::CreatePortSemaphore(CProtocolStackBase& stack, CInterfaceManagerBase& interfaceManager,
                                                 uint64_t interfaceKeyHandle)
{
    std::string interfaceName;
    std::string portName;
    if (!interfaceManager.GetInterfaceName(interfaceKeyHandle, &interfaceName, nullptr) ||
        !interfaceManager.GetPortName(interfaceKeyHandle, &portName, nullptr)) {
        return false;
    }
    return stack.CreateSemaphore(interfaceName, portName);
}

// ---- CHandleRegistrationMap_PS ----

CHandleRegistrationMap_PS::CHandleRegistrationMap_PS() = default;

CHandleRegistrationMap_PS::~CHandleRegistrationMap_PS() = default;

bool CHandleRegistrationMap_PS::InitErrorHandling()
{
    m_errorHandling = std::make_unique<CErrorHandling>();
    m_errorHandling->InitErrorProducer(k_Layer_Protocol, "HandleRegistrationMap_PS");
    return true;
}

uint64_t CHandleRegistrationMap_PS::LowestFreeKeyLocked() const
{
    // The key handle of an entry is 0x20001 + its position while nothing was removed from the
    // list; after a close-all loop stopped halfway, the lowest unused value keeps keys unique.
    std::vector<uint64_t> used;
    for (const Entry& entry : m_registrations) {
        const SRegistrationPath path = entry->GetPath();
        if (path.IsInUse() && path.keyHandle != 0) {
            used.push_back(path.keyHandle);
        }
    }
    std::sort(used.begin(), used.end());
    uint64_t key = k_FirstProtocolKeyHandle;
    for (uint64_t taken : used) {
        if (taken == key) {
            ++key;
        } else if (taken > key) {
            break;
        }
    }
    return key;
}

CHandleRegistrationMap_PS::Entry CHandleRegistrationMap_PS::RegisterLocked()
{
    Entry entry = TakeFreeEntryLocked(LowestFreeKeyLocked());
    NoteKeyPlacesLocked();
    return entry;
}

CHandleRegistrationMap_PS::Entry CHandleRegistrationMap_PS::TakeFreeEntryLocked(uint64_t key)
{
    for (const Entry& entry : m_registrations) {
        if (!entry->IsInUse()) {
            entry->SetKeyHandle(key);
            return entry;
        }
    }
    // An entry taken out of the list comes back before a new one is made: entries live as long
    // as the registry, and the count of them stays that of the most ever listed at once.
    const auto retired =
        std::find_if(m_retired.begin(), m_retired.end(), [](const Entry& entry) { return !entry->IsInUse(); });
    Entry entry = retired != m_retired.end() ? *retired : std::make_shared<CHandleRegistration_PS>();
    if (retired != m_retired.end()) {
        m_retired.erase(retired);
    }
    entry->SetKeyHandle(key);
    m_registrations.push_back(entry);
    return entry;
}

void CHandleRegistrationMap_PS::NoteKeyPlacesLocked()
{
    m_keysAtPlaces = true;
    for (size_t position = 0; position < m_registrations.size(); ++position) {
        const uint64_t key = m_registrations[position]->GetKeyHandle();
        if (key != 0 && key != k_FirstProtocolKeyHandle + position) {
            m_keysAtPlaces = false;
            return;
        }
    }
}

CHandleRegistrationMap_PS::Entry CHandleRegistrationMap_PS::Register()
{
    std::lock_guard<CReadMostlyMutex> guard(m_mutex);
    return RegisterLocked();
}

bool CHandleRegistrationMap_PS::Unregister(uint64_t keyHandle)
{
    Entry entry = Find(keyHandle);
    if (entry == nullptr) {
        return false;
    }
    // A command of another thread may be running on the clone: wait until it is done.
    CKeptLockHold hold(*entry->GetLock());
    std::lock_guard<CReadMostlyMutex> guard(m_mutex);
    if (entry->GetKeyHandle() != keyHandle) {
        return false;
    }
    entry->Clear();
    NoteKeyPlacesLocked();
    return true;
}

uint64_t CHandleRegistrationMap_PS::FindOrRegister(const CProtocolStackBase* stack,
                                                   std::shared_ptr<CDeviceCommandSetManagerLink> deviceManager,
                                                   uint64_t deviceKeyHandle)
{
    for (const Entry& entry : GetEntries()) {
        const SRegistrationPath path = entry->GetPath();
        if (IsSameDevicePath(path, stack, deviceManager.get(), deviceKeyHandle)) {
            return path.keyHandle;
        }
    }
    std::shared_ptr<CProtocolStackBase> clone = stack != nullptr ? stack->Clone() : nullptr;
    std::lock_guard<CReadMostlyMutex> guard(m_mutex);
    Entry entry = RegisterLocked();
    if (clone != nullptr && deviceManager != nullptr) {
        entry->SetDevicePath(std::move(clone), std::move(deviceManager), deviceKeyHandle);
    }
    return entry->GetKeyHandle();
}

uint64_t CHandleRegistrationMap_PS::FindOrRegisterInterfacePath(const CProtocolStackBase* stack,
                                                                std::shared_ptr<CInterfaceManagerBase> interfaceManager,
                                                                uint64_t interfaceKeyHandle)
{
    for (const Entry& entry : GetEntries()) {
        const SRegistrationPath path = entry->GetPath();
        if (IsSameInterfacePath(path, stack, interfaceManager.get(), interfaceKeyHandle)) {
            return path.keyHandle;
        }
    }
    if (stack == nullptr || interfaceManager == nullptr || interfaceKeyHandle == 0) {
        return 0;
    }
    std::shared_ptr<CProtocolStackBase> clone = stack->Clone();
    if (clone == nullptr) {
        return 0;
    }
    // The semaphore is in place before any other thread can reach the clone.
    CHandleRegistration_PS::CreatePortSemaphore(*clone, *interfaceManager, interfaceKeyHandle);
    std::lock_guard<CReadMostlyMutex> guard(m_mutex);
    Entry entry = RegisterLocked();
    entry->SetInterfacePath(std::move(clone), std::move(interfaceManager), interfaceKeyHandle);
    return entry->GetKeyHandle();
}

namespace {

bool SameLowerNames(bool firstRead, const std::string& first, bool secondRead, const std::string& second)
{
    return firstRead && secondRead && IsSameProtocolName(first, second);
}

}  // namespace

bool CHandleRegistrationMap_PS::IsSameInterfacePath(const SRegistrationPath& entry, const CProtocolStackBase* stack,
                                                    CInterfaceManagerBase* interfaceManager,
                                                    uint64_t interfaceKeyHandle)
{
    if (!entry.stack || !entry.interfaceManager || stack == nullptr || interfaceManager == nullptr ||
        !entry.stack->IsEqual(stack)) {
        return false;
    }
    std::string entryName;
    std::string givenName;
    const bool entryRead = entry.interfaceManager->GetInterfaceName(entry.interfaceKeyHandle, &entryName, nullptr);
    const bool givenRead = interfaceManager->GetInterfaceName(interfaceKeyHandle, &givenName, nullptr);
    return SameLowerNames(entryRead, entryName, givenRead, givenName) && entry.interfaceKeyHandle == interfaceKeyHandle;
}

bool CHandleRegistrationMap_PS::IsSameDevicePath(const SRegistrationPath& entry, const CProtocolStackBase* stack,
                                                 CDeviceCommandSetManagerLink* deviceManager, uint64_t deviceKeyHandle)
{
    if (!entry.stack || !entry.deviceManager || stack == nullptr || deviceManager == nullptr ||
        !entry.stack->IsEqual(stack)) {
        return false;
    }
    std::string entryName;
    std::string givenName;
    const bool entryRead = entry.deviceManager->GetDeviceName(entry.deviceKeyHandle, entryName, nullptr);
    const bool givenRead = deviceManager->GetDeviceName(deviceKeyHandle, givenName, nullptr);
    return SameLowerNames(entryRead, entryName, givenRead, givenName) && entry.deviceKeyHandle == deviceKeyHandle;
}

const CHandleRegistrationMap_PS::Entry* CHandleRegistrationMap_PS::SearchLocked(uint64_t keyHandle) const
{
    for (const Entry& entry : m_registrations) {
        if (entry->GetKeyHandle() == keyHandle) {
            return &entry;
        }
    }
    return nullptr;
}

std::vector<CHandleRegistrationMap_PS::Entry> CHandleRegistrationMap_PS::GetEntries() const
{
    std::lock_guard<CReadMostlyMutex> guard(m_mutex);
    return m_registrations;
}

CHandleRegistrationMap_PS::Entry CHandleRegistrationMap_PS::GetFirstEntry() const
{
    std::lock_guard<CReadMostlyMutex> guard(m_mutex);
    return m_registrations.empty() ? nullptr : m_registrations.front();
}

bool CHandleRegistrationMap_PS::RemoveEntry(const CHandleRegistration_PS* entry)
{
    std::lock_guard<CReadMostlyMutex> guard(m_mutex);
    const auto listed = std::find_if(m_registrations.begin(), m_registrations.end(),
                                     [entry](const Entry& held) { return held.get() == entry; });
    const bool removed = listed != m_registrations.end();
    if (removed) {
        m_retired.push_back(*listed);
        m_registrations.erase(listed);
    }
    NoteKeyPlacesLocked();
    return removed;
}

bool CHandleRegistrationMap_PS::HoldsAnyKeyHandle() const
{
    std::lock_guard<CReadMostlyMutex> guard(m_mutex);
    return std::any_of(m_registrations.begin(), m_registrations.end(),
                       [](const Entry& entry) { return entry->GetKeyHandle() != 0; });
}

size_t CHandleRegistrationMap_PS::GetEntryCount() const
{
    std::lock_guard<CReadMostlyMutex> guard(m_mutex);
    return m_registrations.size();
}

void CHandleRegistrationMap_PS::SetBadParameter(CErrorInfo* errorInfo) const
{
    if (errorInfo != nullptr) {
        errorInfo->SetError(k_Error_BadParameter, m_errorHandling ? m_errorHandling->GetErrorProducer() : nullptr);
    }
}

template <class Operation>
bool CHandleRegistrationMap_PS::WithRegistration(uint64_t keyHandle, Operation operation)
{
    Entry entry = Find(keyHandle);
    if (entry == nullptr) {
        return false;
    }
    CKeptLockHold hold(*entry->GetLock());
    if (!hold.IsHeld()) {
        return false;
    }
    bool otherKeyHandle = false;
    const SRegistrationPath* path = entry->GetHeldPath(keyHandle, otherKeyHandle);
    return path != nullptr && operation(*path);
}

namespace {

CGateway* SettingsGateway(const SRegistrationPath& path)
{
    if (path.stack->GetGatewayPStoI() != nullptr) {
        return path.stack->GetGatewayPStoI();
    }
    return path.stack->GetGatewayPStoDCS();
}

}  // namespace

bool CHandleRegistrationMap_PS::SetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                 const std::string& text, CErrorInfo* errorInfo)
{
    return WithRegistration(keyHandle, [&](const SRegistrationPath& path) {
        if (layer != k_Layer_Protocol) {
            return path.GetLowerManager()->SetParameterText(layer, path.GetLowerKeyHandle(), name, text, errorInfo);
        }
        CGateway* gateway = SettingsGateway(path);
        if (gateway == nullptr || !gateway->SetParameterText(name, text)) {
            SetBadParameter(errorInfo);
            return false;
        }
        return true;
    });
}

bool CHandleRegistrationMap_PS::SetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                 const void* data, uint32_t size, CErrorInfo* errorInfo)
{
    return WithRegistration(keyHandle, [&](const SRegistrationPath& path) {
        if (layer != k_Layer_Protocol) {
            return path.GetLowerManager()->SetParameterData(layer, path.GetLowerKeyHandle(), name, data, size,
                                                            errorInfo);
        }
        CGateway* gateway = SettingsGateway(path);
        if (gateway == nullptr || !gateway->SetParameterData(name, data, size)) {
            SetBadParameter(errorInfo);
            return false;
        }
        return true;
    });
}

bool CHandleRegistrationMap_PS::GetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                 std::string& text, CErrorInfo* errorInfo)
{
    return WithRegistration(keyHandle, [&](const SRegistrationPath& path) {
        if (layer > k_Layer_Protocol) {
            return false;
        }
        if (layer < k_Layer_Protocol) {
            return path.IsOnInterface()
                       ? path.interfaceManager->GetParameterText(layer, path.interfaceKeyHandle, name, text, errorInfo)
                       : path.deviceManager->GetParameterText(layer, path.deviceKeyHandle, name, text, errorInfo);
        }
        CGateway* gateway = SettingsGateway(path);
        if (gateway == nullptr || !gateway->GetParameterText(name, text)) {
            SetBadParameter(errorInfo);
            return false;
        }
        return true;
    });
}

bool CHandleRegistrationMap_PS::GetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                 void* buffer, uint32_t size, CErrorInfo* errorInfo)
{
    return WithRegistration(keyHandle, [&](const SRegistrationPath& path) {
        if (layer != k_Layer_Protocol) {
            return path.GetLowerManager()->GetParameterData(layer, path.GetLowerKeyHandle(), name, buffer, size,
                                                            errorInfo);
        }
        CGateway* gateway = SettingsGateway(path);
        if (gateway == nullptr || !gateway->GetParameterData(name, buffer, size, nullptr)) {
            SetBadParameter(errorInfo);
            return false;
        }
        return true;
    });
}

// ---- the registries of the process ----

namespace {

struct SSingleton {
    std::unique_ptr<CHandleRegistrationMap_PS> registry;
    std::vector<const CProtocolStackManager*> users;
};

struct SRegistries {
    std::mutex mutex;
    std::map<int32_t, SSingleton> byInstanceId;
};

SRegistries& Registries()
{
    return ProcessWide<SRegistries>();
}

}  // namespace

CHandleRegistrationMap_PS* GetHandleRegistrationMap_PS(int32_t instanceId, const CProtocolStackManager* user)
{
    SRegistries& registries = Registries();
    std::lock_guard<std::mutex> guard(registries.mutex);
    SSingleton& singleton = registries.byInstanceId[instanceId];
    if (singleton.registry == nullptr) {
        singleton.registry = std::make_unique<CHandleRegistrationMap_PS>();
        singleton.registry->InitErrorHandling();
    }
    if (std::find(singleton.users.begin(), singleton.users.end(), user) == singleton.users.end()) {
        singleton.users.push_back(user);
    }
    return singleton.registry.get();
}

void ReleaseHandleRegistrationMap_PS(int32_t instanceId, const CProtocolStackManager* user)
{
    std::unique_ptr<CHandleRegistrationMap_PS> lastRegistry;
    {
        SRegistries& registries = Registries();
        std::lock_guard<std::mutex> guard(registries.mutex);
        auto found = registries.byInstanceId.find(instanceId);
        if (found == registries.byInstanceId.end()) {
            return;
        }
        auto& users = found->second.users;
        if (auto user_at = std::find(users.begin(), users.end(), user); user_at != users.end()) {
            users.erase(user_at);
        }
        if (users.empty()) {
            lastRegistry = std::move(found->second.registry);
            registries.byInstanceId.erase(found);
        }
    }
    // Deleting the registry deletes its clones; no lower key handle is closed here.
}

}  // namespace arvo
