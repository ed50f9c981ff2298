// src/dcs/HandleRegistrationMap_DCS.cpp
#include "dcs/HandleRegistrationMap_DCS.h"

#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "dcs/DeviceBase.h"
#include "platform/ProcessWide.h"
#include "ps/ProtocolStackManagerBase.h"

#include <algorithm>
#include <map>

namespace arvo {

namespace {

uint64_t KeyHandleOfPosition(size_t position)
{
    return k_FirstDeviceKeyHandle + position;
}

struct SRegistries {
    std::mutex mutex;
    std::map<int32_t, std::unique_ptr<CHandleRegistrationMap_DCS::CSingleton>> byManagerId;
};

SRegistries& Registries()
{
    return ProcessWide<SRegistries>();
}

}  // namespace

CHandleRegistrationMap_DCS::CSingleton::CSingleton() : registry(std::make_unique<CHandleRegistrationMap_DCS>())
{}

CHandleRegistrationMap_DCS::CSingleton::~CSingleton() = default;

CHandleRegistrationMap_DCS::CHandleRegistrationMap_DCS() : m_errorHandling(std::make_unique<CErrorHandling>())
{
    m_errorHandling->InitErrorProducer(k_Layer_Device, "HandleRegistrationMap_DCS");
}

CHandleRegistrationMap_DCS::~CHandleRegistrationMap_DCS()
{
    m_errorHandling.reset();
    DeleteAll();
}

// The key handle of the entry at that place: its place's number, unless another entry still holds
// it (entries removed from the front of the list leave the ones after them with their numbers), then
// the lowest number no entry holds.
uint64_t CHandleRegistrationMap_DCS::UnusedKeyHandleFor(size_t position) const
{
    const auto isHeld = [this, position](uint64_t keyHandle) {
        for (size_t other = 0; other < m_entries.size(); ++other) {
            if (other != position && m_entries[other]->m_keyHandle == keyHandle) {
                return true;
            }
        }
        return false;
    };
    uint64_t keyHandle = KeyHandleOfPosition(position);
    for (size_t candidate = 0; isHeld(keyHandle); ++candidate) {
        keyHandle = KeyHandleOfPosition(candidate);
    }
    return keyHandle;
}

uint64_t CHandleRegistrationMap_DCS::Register(std::unique_ptr<CDeviceBase> device, CProtocolStackManagerBase* manager,
                                              uint64_t protocolStackHandle)
{
    if (!device || manager == nullptr || protocolStackHandle == 0) {
        return 0;
    }
    std::lock_guard<CReadMostlyMutex> hold(m_mutex);
    auto freeEntry =
        std::find_if(m_entries.begin(), m_entries.end(), [](const auto& entry) { return !entry->IsInUse(); });
    if (freeEntry == m_entries.end()) {
        // An entry taken out of the list comes back before a new one is made: entries live as
        // long as the registry, and the count of them stays that of the most ever listed at once.
        if (m_retired.empty()) {
            m_entries.push_back(std::make_shared<CHandleRegistration_DCS>());
        } else {
            m_entries.push_back(std::move(m_retired.back()));
            m_retired.pop_back();
        }
        freeEntry = std::prev(m_entries.end());
    }
    CHandleRegistration_DCS& entry = **freeEntry;
    entry.m_keyHandle = UnusedKeyHandleFor(static_cast<size_t>(freeEntry - m_entries.begin()));
    entry.m_deviceName = device->GetName();
    entry.m_device = std::move(device);
    entry.m_manager = manager;
    entry.m_protocolStackHandle = protocolStackHandle;
    return entry.m_keyHandle;
}

bool CHandleRegistrationMap_DCS::Unregister(uint64_t keyHandle)
{
    std::shared_ptr<CDeviceBase> releasedDevice;  // deleted after the registry lock is given up
    {
        std::lock_guard<CReadMostlyMutex> hold(m_mutex);
        auto found = std::find_if(m_entries.begin(), m_entries.end(), [keyHandle](const auto& entry) {
            return keyHandle != 0 && entry->m_keyHandle == keyHandle;
        });
        if (found == m_entries.end()) {
            return false;
        }
        releasedDevice = std::move((*found)->m_device);
        (*found)->Clear();
    }
    return true;
}

bool CHandleRegistrationMap_DCS::IsLowerHandleUnshared(uint64_t keyHandle, uint64_t protocolStackHandle) const
{
    std::lock_guard<CReadMostlyMutex> hold(m_mutex);
    return std::none_of(m_entries.begin(), m_entries.end(), [&](const auto& entry) {
        return entry->m_keyHandle != keyHandle && entry->m_protocolStackHandle == protocolStackHandle;
    });
}

void CHandleRegistrationMap_DCS::DeleteAll()
{
    std::vector<std::shared_ptr<CHandleRegistration_DCS>> dropped;
    {
        std::lock_guard<CReadMostlyMutex> hold(m_mutex);
        dropped.swap(m_entries);
        for (const auto& entry : dropped) {
            entry->m_keyHandle = 0;  // a thread still waiting on the entry finds it gone
        }
    }
}

SRegistrationView_DCS CHandleRegistrationMap_DCS::MakeView(const std::shared_ptr<CHandleRegistration_DCS>& entry)
{
    SRegistrationView_DCS view;
    view.entry = entry;
    view.device = entry->m_device;
    view.manager = entry->m_manager;
    view.keyHandle = entry->m_keyHandle;
    view.protocolStackHandle = entry->m_protocolStackHandle;
    view.deviceName = entry->m_deviceName;
    return view;
}

bool CHandleRegistrationMap_DCS::GetView(uint64_t keyHandle, SRegistrationView_DCS& view) const
{
    if (keyHandle == 0) {
        return false;
    }
    return m_mutex.ReadWithoutLock([&] {
        auto found = FindInUseLocked(keyHandle);
        if (found == m_entries.end()) {
            return false;
        }
        view = MakeView(*found);
        return true;
    });
}

std::shared_ptr<CHandleRegistration_DCS> CHandleRegistrationMap_DCS::FindEntryInUse(uint64_t keyHandle) const
{
    return TakeEntryInUse(keyHandle);
}

bool CHandleRegistrationMap_DCS::ReadHeld(CHandleRegistration_DCS& entry, uint64_t keyHandle,
                                          SHeldRegistration_DCS& held) const
{
    return ReadHeldFields(entry, keyHandle, held);
}

std::vector<SRegistrationView_DCS> CHandleRegistrationMap_DCS::GetViewsInUse() const
{
    std::vector<SRegistrationView_DCS> views;
    std::lock_guard<CReadMostlyMutex> hold(m_mutex);
    for (const auto& entry : m_entries) {
        if (entry->IsInUse()) {
            views.push_back(MakeView(entry));
        }
    }
    return views;
}

bool CHandleRegistrationMap_DCS::AreAllFree() const
{
    std::lock_guard<CReadMostlyMutex> hold(m_mutex);
    return std::all_of(m_entries.begin(), m_entries.end(), [](const auto& entry) { return entry->m_keyHandle == 0; });
}

size_t CHandleRegistrationMap_DCS::GetEntryCount() const
{
    std::lock_guard<CReadMostlyMutex> hold(m_mutex);
    return m_entries.size();
}

bool CHandleRegistrationMap_DCS::GetFirstEntry(std::shared_ptr<CHandleRegistration_DCS>& entry,
                                               uint64_t& keyHandle) const
{
    std::lock_guard<CReadMostlyMutex> hold(m_mutex);
    if (m_entries.empty()) {
        return false;
    }
    entry = m_entries.front();
    keyHandle = entry->m_keyHandle;
    return true;
}

bool CHandleRegistrationMap_DCS::RemoveEntryIfFree(const std::shared_ptr<CHandleRegistration_DCS>& entry)
{
    std::shared_ptr<CDeviceBase> releasedDevice;
    std::lock_guard<CReadMostlyMutex> hold(m_mutex);
    auto found = std::find(m_entries.begin(), m_entries.end(), entry);
    if (found == m_entries.end() || (*found)->IsInUse()) {
        return false;
    }
    releasedDevice = std::move((*found)->m_device);
    (*found)->Clear();
    m_retired.push_back(std::move(*found));
    m_entries.erase(found);
    return true;
}

bool CHandleRegistrationMap_DCS::SetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                  const void* data, uint32_t size, CErrorInfo* errorInfo)
{
    CRegistrationHold_DCS hold(this, keyHandle, CRegistrationHold_DCS::Mode::kReleaseAtEnd);
    if (!hold.IsHeld() || layer > k_Layer_Device) {
        return false;
    }
    const SHeldRegistration_DCS& view = hold.View();
    if (layer < k_Layer_Device) {
        return view.manager->SetParameterData(layer, view.protocolStackHandle, name, data, size, errorInfo);
    }
    CGateway* gateway = view.device->GetGateway();
    if (gateway == nullptr || !gateway->SetParameterData(name, data, size)) {
        ReportBadParameter(errorInfo);
        return false;
    }
    return true;
}

bool CHandleRegistrationMap_DCS::SetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                  const std::string& text, CErrorInfo* errorInfo)
{
    return SetText(layer, keyHandle, name, text, errorInfo, false);
}

bool CHandleRegistrationMap_DCS::SetParameterTextReentrant(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                           const std::string& text, CErrorInfo* errorInfo)
{
    return SetText(layer, keyHandle, name, text, errorInfo, true);
}

bool CHandleRegistrationMap_DCS::GetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                  void* buffer, uint32_t size, CErrorInfo* errorInfo)
{
    return ReadSetting(layer, keyHandle, name, buffer, size, errorInfo, false);
}

bool CHandleRegistrationMap_DCS::GetParameterDataOrInitial(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                           void* buffer, uint32_t size, CErrorInfo* errorInfo)
{
    return ReadSetting(layer, keyHandle, name, buffer, size, errorInfo, true);
}

bool CHandleRegistrationMap_DCS::ReadSetting(int32_t layer, uint64_t keyHandle, const std::string& name, void* buffer,
                                             uint32_t size, CErrorInfo* errorInfo, bool orInitial)
{
    CRegistrationHold_DCS hold(this, keyHandle, CRegistrationHold_DCS::Mode::kReleaseOwnHold);
    if (!hold.IsHeld() || layer > k_Layer_Device) {
        return false;
    }
    const SHeldRegistration_DCS& view = hold.View();
    if (layer < k_Layer_Device) {
        return orInitial
                   ? view.manager->GetParameterDataOrInitial(layer, view.protocolStackHandle, name, buffer, size,
                                                             errorInfo)
                   : view.manager->GetParameterData(layer, view.protocolStackHandle, name, buffer, size, errorInfo);
    }
    CGateway* gateway = view.device->GetGateway();
    const bool read = gateway != nullptr && (orInitial ? gateway->GetParameterDataOrInitial(name, buffer, size, nullptr)
                                                       : gateway->GetParameterData(name, buffer, size, nullptr));
    if (!read) {
        ReportBadParameter(errorInfo);
    }
    return read;
}

bool CHandleRegistrationMap_DCS::SetText(int32_t layer, uint64_t keyHandle, const std::string& name,
                                         const std::string& text, CErrorInfo* errorInfo, bool reentrant)
{
    CRegistrationHold_DCS hold(
        this, keyHandle,
        reentrant ? CRegistrationHold_DCS::Mode::kReleaseOwnHold : CRegistrationHold_DCS::Mode::kReleaseAtEnd);
    if (!hold.IsHeld() || layer > k_Layer_Device) {
        return false;
    }
    const SHeldRegistration_DCS& view = hold.View();
    if (layer < k_Layer_Device) {
        return view.manager->SetParameterText(layer, view.protocolStackHandle, name, text, errorInfo);
    }
    if (!view.device->SetGatewayParameterText(name, text)) {
        ReportBadParameter(errorInfo);
        return false;
    }
    return true;
}

void CHandleRegistrationMap_DCS::ReportBadParameter(CErrorInfo* errorInfo) const
{
    if (errorInfo != nullptr) {
        errorInfo->SetError(k_Error_BadParameter, m_errorHandling ? m_errorHandling->GetErrorProducer() : nullptr);
    }
}

void CRegistrationHold_DCS::Keep()
{
    if (m_hold) {
        m_hold->Keep();
    }
}

CHandleRegistrationMap_DCS* GetHandleRegistrationMap_DCS(int32_t managerId, const CDeviceCommandSetManager* manager)
{
    SRegistries& registries = Registries();
    std::lock_guard<std::mutex> hold(registries.mutex);
    auto& singleton = registries.byManagerId[managerId];
    if (!singleton) {
        singleton = std::make_unique<CHandleRegistrationMap_DCS::CSingleton>();
    }
    if (std::find(singleton->users.begin(), singleton->users.end(), manager) == singleton->users.end()) {
        singleton->users.push_back(manager);
    }
    return singleton->registry.get();
}

bool ReleaseHandleRegistrationMap_DCS(int32_t managerId, const CDeviceCommandSetManager* manager)
{
    std::unique_ptr<CHandleRegistrationMap_DCS::CSingleton> released;  // deleted outside the lock
    {
        SRegistries& registries = Registries();
        std::lock_guard<std::mutex> hold(registries.mutex);
        auto found = registries.byManagerId.find(managerId);
        if (found == registries.byManagerId.end()) {
            return false;
        }
        auto& users = found->second->users;
        auto user = std::find(users.begin(), users.end(), manager);
        if (user == users.end()) {
            return false;
        }
        users.erase(user);
        if (users.empty()) {
            released = std::move(found->second);
            registries.byManagerId.erase(found);
        }
    }
    return true;
}

}  // namespace arvo
