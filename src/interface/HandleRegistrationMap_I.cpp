// src/interface/HandleRegistrationMap_I.cpp
#include "interface/HandleRegistrationMap_I.h"

#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/PortSettingsGeneration.h"
#include "interface/GatewayIToDrv.h"
#include "interface/InterfaceBase.h"
#include "platform/KeptLockHold.h"
#include "platform/ProcessWide.h"
#include "util/NameSelection.h"
#include "interface/PortBase.h"
#include "platform/QorCriticalSectionEx.h"

#include <algorithm>

namespace arvo {

// ---- CHandleRegistration_I ----

CHandleRegistration_I::CHandleRegistration_I(std::unique_ptr<CInterfaceBase> interfaceClone,
                                             std::unique_ptr<CPortBase> portClone, std::string portName)
    : m_interface(std::move(interfaceClone)),
      m_port(std::move(portClone)),
      m_lock(std::make_unique<CQorCriticalSectionEx>()),
      m_portName(std::move(portName))
{
    if (m_interface) {
        m_interfaceName = m_interface->GetName();
        m_interfaceId = m_interface->GetId();
    }
}

CHandleRegistration_I::~CHandleRegistration_I() = default;

bool CHandleRegistration_I::IsRegistrationOf(const CInterfaceBase* interface, const std::string& portName) const
{
    return IsOfInterface(interface) && m_portName == portName;
}

bool CHandleRegistration_I::IsOfInterface(const CInterfaceBase* interface) const
{
    return m_keyHandle != 0 && !m_reserved && interface != nullptr && m_interfaceName == interface->GetName() &&
           m_interfaceId == interface->GetId();
}

bool CHandleRegistration_I::Lock()
{
    return m_lock->Lock();
}

bool CHandleRegistration_I::Unlock()
{
    return m_lock->Unlock();
}

bool CHandleRegistration_I::IsLocked() const
{
    return m_lock->IsLocked();
}

void CHandleRegistration_I::SetLockingModeFlag(bool flag)
{
    m_lock->SetLockingModeFlag(flag);
}

void CHandleRegistration_I::Free()
{
    m_interface.reset();
    m_port.reset();
    m_keyHandle = 0;
    m_reserved = false;
}

// ---- the process-wide directory ----

namespace {

struct SDirectory {
    std::mutex mutex;
    std::map<int32_t, std::unique_ptr<CHandleRegistrationMap_I::CSingleton>> byManagerId;
};

SDirectory& Directory()
{
    return ProcessWide<SDirectory>();
}

}  // namespace

CHandleRegistrationMap_I::CSingleton::CSingleton() : registry(std::make_unique<CHandleRegistrationMap_I>())
{}

CHandleRegistrationMap_I::CSingleton::~CSingleton() = default;

CHandleRegistrationMap_I* CHandleRegistrationMap_I::GetInstance(int32_t managerId, const void* owner)
{
    SDirectory& directory = Directory();
    std::lock_guard<std::mutex> guard(directory.mutex);
    std::unique_ptr<CSingleton>& entry = directory.byManagerId[managerId];
    if (!entry) {
        entry = std::make_unique<CSingleton>();
    }
    if (std::find(entry->owners.begin(), entry->owners.end(), owner) == entry->owners.end()) {
        entry->owners.push_back(owner);
    }
    return entry->registry.get();
}

bool CHandleRegistrationMap_I::ReleaseInstance(int32_t managerId, const void* owner)
{
    std::unique_ptr<CSingleton> released;  // deleted after the directory's mutex is given back
    SDirectory& directory = Directory();
    std::lock_guard<std::mutex> guard(directory.mutex);
    auto found = directory.byManagerId.find(managerId);
    if (found == directory.byManagerId.end()) {
        return false;
    }
    std::vector<const void*>& owners = found->second->owners;
    const bool wasOwner = std::erase(owners, owner) > 0;
    if (owners.empty()) {
        released = std::move(found->second);
        directory.byManagerId.erase(found);
    }
    return wasOwner;
}

// ---- CHandleRegistrationMap_I ----

CHandleRegistrationMap_I::CHandleRegistrationMap_I()
{
    InitErrorHandling();
}

CHandleRegistrationMap_I::~CHandleRegistrationMap_I() = default;

bool CHandleRegistrationMap_I::InitErrorHandling()
{
    m_errorHandling = std::make_unique<CErrorHandling>();
    m_errorHandling->InitErrorProducer(k_Layer_Interface, "HandleRegistrationMap_I");
    return true;
}

RegistrationPtr CHandleRegistrationMap_I::FindRegistrationLocked(const CInterfaceBase* interface,
                                                                 const std::string& portName) const
{
    for (const RegistrationPtr& registration : m_registrations) {
        if (registration->IsRegistrationOf(interface, portName)) {
            return registration;
        }
    }
    return nullptr;
}

CHandleRegistrationMap_I::SRegisterResult CHandleRegistrationMap_I::Register(const CInterfaceBase& interface,
                                                                             const CPortBase& port,
                                                                             const std::string& portName)
{
    const CPortSettingsChange change;  // a key handle reads another port, or none
    auto registration = std::make_shared<CHandleRegistration_I>(interface.Clone(), port.Clone(), portName);
    std::lock_guard<CReadMostlyMutex> guard(m_listMutex);
    if (RegistrationPtr existing = FindRegistrationLocked(&interface, portName)) {
        return {existing, false};
    }
    if (registration->IsFree()) {
        return {};
    }
    // Published already held, so that nobody works on the port before it is open.
    registration->Lock();
    auto freePlace = std::find_if(m_registrations.begin(), m_registrations.end(),
                                  [](const RegistrationPtr& candidate) { return candidate->GetKeyHandle() == 0; });
    if (freePlace == m_registrations.end()) {
        freePlace = m_registrations.insert(m_registrations.end(), registration);
    } else {
        *freePlace = registration;
    }
    registration->m_keyHandle = k_FirstInterfaceKeyHandle + static_cast<uint64_t>(freePlace - m_registrations.begin());
    return {registration, true};
}

bool CHandleRegistrationMap_I::Unregister(const RegistrationPtr& registration)
{
    const CPortSettingsChange change;  // a key handle reads another port, or none
    if (!registration) {
        return false;
    }
    std::lock_guard<CReadMostlyMutex> guard(m_listMutex);
    if (registration->GetKeyHandle() == 0) {
        return false;
    }
    registration->Free();
    return true;
}

bool CHandleRegistrationMap_I::Reserve(const RegistrationPtr& registration)
{
    const CPortSettingsChange change;  // a key handle reads another port, or none
    if (!registration) {
        return false;
    }
    std::lock_guard<CReadMostlyMutex> guard(m_listMutex);
    if (registration->GetKeyHandle() == 0) {
        return false;
    }
    registration->m_interface.reset();
    registration->m_port.reset();
    registration->m_reserved = true;
    return true;
}

bool CHandleRegistrationMap_I::ReplaceClones(const RegistrationPtr& registration,
                                             std::unique_ptr<CInterfaceBase> interfaceClone,
                                             std::unique_ptr<CPortBase> portClone)
{
    const CPortSettingsChange change;  // a key handle reads another port, or none
    if (!registration || !interfaceClone || !portClone) {
        return false;
    }
    std::lock_guard<CReadMostlyMutex> guard(m_listMutex);
    if (registration->GetKeyHandle() == 0 || registration->IsReserved()) {
        return false;
    }
    registration->m_interface = std::move(interfaceClone);
    registration->m_port = std::move(portClone);
    return true;
}

RegistrationPtr CHandleRegistrationMap_I::FindRegistration(uint64_t keyHandle) const
{
    if (keyHandle == 0) {
        return nullptr;
    }
    return m_listMutex.ReadWithoutLock([&]() -> RegistrationPtr {
        // A key handle names its place in the list.
        const uint64_t place = keyHandle - k_FirstInterfaceKeyHandle;
        if (keyHandle >= k_FirstInterfaceKeyHandle && place < m_registrations.size() &&
            m_registrations[place]->GetKeyHandle() == keyHandle) {
            return m_registrations[place];
        }
        for (const RegistrationPtr& registration : m_registrations) {
            if (registration->GetKeyHandle() == keyHandle) {
                return registration;
            }
        }
        return nullptr;
    });
}

uint64_t CHandleRegistrationMap_I::FindKeyHandle(const CInterfaceBase* interface, const std::string& portName) const
{
    std::lock_guard<CReadMostlyMutex> guard(m_listMutex);
    RegistrationPtr registration = FindRegistrationLocked(interface, portName);
    return registration ? registration->GetKeyHandle() : 0;
}

RegistrationPtr CHandleRegistrationMap_I::FindRegistrationOfInterface(const CInterfaceBase* interface) const
{
    std::lock_guard<CReadMostlyMutex> guard(m_listMutex);
    for (const RegistrationPtr& registration : m_registrations) {
        if (registration->IsOfInterface(interface)) {
            return registration;
        }
    }
    return nullptr;
}

size_t CHandleRegistrationMap_I::CountRegistrationsOf(const CInterfaceBase* interface) const
{
    std::lock_guard<CReadMostlyMutex> guard(m_listMutex);
    return static_cast<size_t>(std::count_if(m_registrations.begin(), m_registrations.end(),
                                             [&](const RegistrationPtr& r) { return r->IsOfInterface(interface); }));
}

std::vector<RegistrationPtr> CHandleRegistrationMap_I::GetRegistrations() const
{
    std::lock_guard<CReadMostlyMutex> guard(m_listMutex);
    return m_registrations;
}

bool CHandleRegistrationMap_I::HasRegisteredKeyHandle() const
{
    std::lock_guard<CReadMostlyMutex> guard(m_listMutex);
    return std::any_of(m_registrations.begin(), m_registrations.end(),
                       [](const RegistrationPtr& registration) { return registration->GetKeyHandle() != 0; });
}

bool CHandleRegistrationMap_I::RemoveFreeRegistrations()
{
    std::lock_guard<CReadMostlyMutex> guard(m_listMutex);
    const bool allFree =
        std::none_of(m_registrations.begin(), m_registrations.end(),
                     [](const RegistrationPtr& registration) { return registration->GetKeyHandle() != 0; });
    if (allFree) {
        m_registrations.clear();
    }
    return allFree;
}

bool CHandleRegistrationMap_I::FindKeyHandleByNames(const std::string& interfaceName, const std::string& portName,
                                                    uint64_t& keyHandle, bool& interfaceMatched) const
{
    std::lock_guard<CReadMostlyMutex> guard(m_listMutex);
    keyHandle = 0;
    interfaceMatched = false;
    for (const RegistrationPtr& registration : m_registrations) {
        // A freed registration belongs to no port; it is passed over, not taken for a failure.
        if (registration->GetKeyHandle() == 0 || registration->IsReserved() ||
            !IsSameName(registration->GetInterfaceName(), interfaceName)) {
            continue;
        }
        interfaceMatched = true;
        if (IsSameName(registration->GetPortName(), portName)) {
            keyHandle = registration->GetKeyHandle();
        }
    }
    return keyHandle != 0;
}

bool CHandleRegistrationMap_I::GetReopenPortNames(const std::string& interfaceName,
                                                  std::vector<std::string>& portNames) const
{
    std::lock_guard<CReadMostlyMutex> guard(m_listMutex);
    portNames.clear();
    for (const RegistrationPtr& registration : m_registrations) {
        if (registration->GetKeyHandle() != 0 && registration->GetPort() != nullptr &&
            registration->GetInterfaceName() == interfaceName && registration->GetPort()->GetReopenFlag()) {
            portNames.push_back(registration->GetPortName());
        }
    }
    return true;
}

bool CHandleRegistrationMap_I::ResetReopenFlag(const std::string& interfaceName, const std::string& portName)
{
    std::lock_guard<CReadMostlyMutex> guard(m_listMutex);
    for (const RegistrationPtr& registration : m_registrations) {
        if (registration->GetKeyHandle() != 0 && registration->GetPort() != nullptr &&
            registration->GetInterfaceName() == interfaceName && registration->GetPortName() == portName) {
            registration->GetPort()->ResetReopenFlag();
        }
    }
    return true;
}

bool CHandleRegistrationMap_I::SetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                const void* data, uint32_t size, CErrorInfo* errorInfo)
{
    return RunOnSettingsGateway(layer, keyHandle, errorInfo,
                                [&](CGatewayIToDrv& gateway) { return gateway.SetParameterData(name, data, size); });
}

bool CHandleRegistrationMap_I::SetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                const std::string& text, CErrorInfo* errorInfo)
{
    return RunOnSettingsGateway(layer, keyHandle, errorInfo,
                                [&](CGatewayIToDrv& gateway) { return gateway.SetParameterText(name, text); });
}

bool CHandleRegistrationMap_I::GetParameterData(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                void* buffer, uint32_t size, CErrorInfo* errorInfo)
{
    return RunOnSettingsGateway(layer, keyHandle, errorInfo, [&](CGatewayIToDrv& gateway) {
        return gateway.GetParameterData(name, buffer, size, nullptr);
    });
}

bool CHandleRegistrationMap_I::GetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                std::string& text, CErrorInfo* errorInfo)
{
    return RunOnSettingsGateway(layer, keyHandle, errorInfo,
                                [&](CGatewayIToDrv& gateway) { return gateway.GetParameterText(name, text); });
}

bool CHandleRegistrationMap_I::RunOnSettingsGateway(int32_t layer, uint64_t keyHandle, CErrorInfo* errorInfo,
                                                    const GatewayWork& work)
{
    RegistrationPtr registration = FindRegistration(keyHandle);
    if (!registration) {
        return false;
    }
    // An outer hold of the calling thread (a running sequence) is neither taken again nor ended.
    CKeptLockHold hold(registration->GetLock());
    if (!hold.IsHeld() || registration->IsFree()) {
        return false;
    }
    CGatewayIToDrv* gateway = nullptr;
    if (layer == k_Layer_Interface) {
        gateway = registration->GetInterface()->GetPrototypeGateway();
    } else if (layer == k_Layer_None) {
        gateway = registration->GetPort()->GetGateway();
    } else {
        return false;
    }
    if (gateway == nullptr || !work(*gateway)) {
        ReportBadParameter(errorInfo);
        return false;
    }
    return true;
}

void CHandleRegistrationMap_I::ReportBadParameter(CErrorInfo* errorInfo) const
{
    if (errorInfo != nullptr) {
        errorInfo->SetError(k_Error_BadParameter, m_errorHandling->GetErrorProducer());
    }
}

}  // namespace arvo
