#include "api/VirtualCommandSet_Manager.h"

#include "api/HandleRegistrationMap_VCS.h"
#include "api/VirtualDeviceFactory.h"
#include "constants/ParameterNames.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/GatewayVCStoDCS.h"
#include "core/Layer.h"
#include "core/LayerParameterStack.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "platform/KeptLockHold.h"
#include "platform/QorSingleLock.h"
#include "ps/ProtocolStackManagerBase.h"
#include "util/NameSelection.h"
#include "vcs/VirtualDeviceBase.h"

#include <array>
#include <chrono>
#include <mutex>
#include <new>
#include <optional>

namespace arvo {

namespace {

// Registrations keep the layer-manager view of their device-layer manager; null for any other manager.
CDeviceCommandSetManagerBase* DeviceManagerOf(CLayerManagerBase* manager)
{
    return dynamic_cast<CDeviceCommandSetManagerBase*>(manager);
}

// The error of GetKeyHandle by the number of levels that some open key handle matched.
constexpr std::array<uint32_t, 5> k_KeyHandleLevelErrors = {k_Error_BadVirtualDeviceName, k_Error_BadDeviceName,
                                                            k_Error_BadProtocolStackName, k_Error_BadInterfaceName,
                                                            k_Error_BadPortName};

// The error of GetKeyHandleByParameters by the number of levels matched.
constexpr std::array<uint32_t, 3> k_ParameterLevelErrors = {k_Error_BadVirtualDeviceName, k_Error_BadDeviceName,
                                                            k_Error_BadAddressParameter};

// Marks a command failed with a code of no producer (the key handle is the caller's mistake).
void FailCommand(CCommandRoot& command, uint32_t code, const CErrorProducer* producer)
{
    CErrorInfo errorInfo;
    errorInfo.SetError(code, producer);
    command.SetStatus(false, &errorInfo);
}

}  // namespace

// An entry found by key handle and held for the calling thread by the kept-lock rule. The lock
// is waited for without limit, or at most the given bound where the caller holds other locks;
// a close waits ahead of the callers in line, which then find the key handle gone.
// Always inline: every application-layer command holds one.
class CVirtualCommandSet_Manager::CEntryHold {
public:
    [[gnu::always_inline]] CEntryHold(CHandleRegistrationMap_VCS* registry, uint64_t keyHandle,
                                      std::optional<std::chrono::milliseconds> bound = std::nullopt,
                                      CQorCriticalSectionEx::ETurn turn = CQorCriticalSectionEx::ETurn::InLine)
    {
        m_entry = registry != nullptr ? registry->Find(keyHandle) : nullptr;
        if (m_entry == nullptr) {
            return;
        }
        m_hold.emplace(m_entry->GetLock(), bound, turn);
        if (m_hold->IsHeld() && m_entry->GetKeyHandle() != keyHandle) {
            m_hold->Release();  // closed by another thread while this one waited
            m_entry = nullptr;
        }
    }

    CHandleRegistration_VCS* Get() const { return m_entry; }
    bool IsFound() const { return m_entry != nullptr; }
    bool IsLocked() const { return m_hold && m_hold->IsHeld(); }
    bool IsTimedOut() const { return m_hold && m_hold->IsTimedOut(); }
    CKeptLockHold& Lock() { return *m_hold; }

private:
    CHandleRegistration_VCS* m_entry = nullptr;
    std::optional<CKeptLockHold> m_hold;
};

CVirtualCommandSet_Manager::CVirtualCommandSet_Manager(int32_t managerId) : CVirtualCommandSet_ManagerBase(managerId)
{
    SetClassName("CVirtualCommandSet_Manager");
    m_registry = GetHandleRegistrationMap_VCS(managerId, this);
    CVirtualCommandSet_Manager::InitErrorHandling();
}

CVirtualCommandSet_Manager::~CVirtualCommandSet_Manager()
{
    if (m_registry != nullptr) {
        ReleaseHandleRegistrationMap_VCS(GetInstanceId(), this);
        m_registry = nullptr;
    }
    m_prototypes.clear();
}

bool CVirtualCommandSet_Manager::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Application, "VirtualCommandSetManager");
}

std::unique_ptr<CVirtualCommandSet_ManagerBase> CVirtualCommandSet_Manager::Clone() const
{
    return std::make_unique<CVirtualCommandSet_Manager>(0);
}

void CVirtualCommandSet_Manager::ReportError(CErrorInfo* errorInfo, uint32_t code) const
{
    if (errorInfo != nullptr) {
        CErrorHandling* handling = GetErrorHandling();
        errorInfo->SetError(code, handling != nullptr ? handling->GetErrorProducer() : nullptr);
    }
}

// ---- prototypes and the device layer ----

CVirtualDeviceBase* CVirtualCommandSet_Manager::FindVirtualDevicePrototype(const std::string& virtualDeviceName) const
{
    std::shared_lock<std::shared_mutex> guard(m_prototypeLock);
    for (const auto& prototype : m_prototypes) {
        std::string name;
        if (prototype->GetVirtualDeviceName(&name) && IsSameName(name, virtualDeviceName)) {
            return prototype.get();
        }
    }
    return nullptr;
}

bool CVirtualCommandSet_Manager::GetVirtualDevicePrototype(const std::string& virtualDeviceName,
                                                           CVirtualDeviceBase*& prototype,
                                                           std::unique_ptr<CVirtualDeviceBase>& created,
                                                           CErrorInfo* errorInfo)
{
    prototype = nullptr;
    if (virtualDeviceName.empty()) {
        return true;
    }
    prototype = FindVirtualDevicePrototype(virtualDeviceName);
    if (prototype == nullptr) {
        if (!CreateVirtualDevice(virtualDeviceName, created)) {
            ReportError(errorInfo, k_Error_BadVirtualDeviceName);
            return false;
        }
        prototype = created.get();
    }
    if (prototype != nullptr) {
        prototype->SetManagerId(GetInstanceId());
    }
    return true;
}

bool CVirtualCommandSet_Manager::LookUpDeviceCommandSetManager(const std::string& virtualDeviceName,
                                                               const std::string& deviceName, DeviceLayer& deviceLayer,
                                                               CErrorInfo* errorInfo)
{
    CVirtualDeviceBase* prototype = FindVirtualDevicePrototype(virtualDeviceName);
    if (prototype == nullptr) {
        ReportError(errorInfo, k_Error_BadVirtualDeviceName);
        return false;
    }
    CDeviceCommandSetManagerBase* manager = nullptr;
    if (!prototype->FindDeviceCommandSetManager(deviceName, &manager) || manager == nullptr) {
        ReportError(errorInfo, k_Error_BadDeviceName);
        return false;
    }
    deviceLayer.manager = manager;
    return true;
}

// ---- path registration ----

template <class Registration>
bool CVirtualCommandSet_Manager::RegisterPath(const std::string& virtualDeviceName, CErrorInfo* errorInfo,
                                              Registration&& registration)
{
    CQorSingleLock managerLock(&GetLock(), true);
    CVirtualDeviceBase* prototype = nullptr;
    std::unique_ptr<CVirtualDeviceBase> created;
    if (!GetVirtualDevicePrototype(virtualDeviceName, prototype, created, errorInfo) || prototype == nullptr) {
        return false;
    }
    if (!registration(*prototype)) {
        return false;  // a prototype made for this call goes with it
    }
    if (created) {
        std::unique_lock<std::shared_mutex> guard(m_prototypeLock);
        m_prototypes.push_back(std::move(created));
    }
    return true;
}

bool CVirtualCommandSet_Manager::InitVirtualDevicePort(const std::string& virtualDeviceName,
                                                       const std::string& deviceName,
                                                       const std::string& protocolStackName,
                                                       const std::string& interfaceName, const std::string& portName,
                                                       CErrorInfo* errorInfo)
{
    return RegisterPath(virtualDeviceName, errorInfo, [&](CVirtualDeviceBase& prototype) {
        return prototype.InitDevicePort(deviceName, protocolStackName, interfaceName, portName, errorInfo);
    });
}

bool CVirtualCommandSet_Manager::InitVirtualDeviceInterface(const std::string& virtualDeviceName,
                                                            const std::string& deviceName,
                                                            const std::string& protocolStackName,
                                                            const std::string& interfaceName, CErrorInfo* errorInfo)
{
    return RegisterPath(virtualDeviceName, errorInfo, [&](CVirtualDeviceBase& prototype) {
        return prototype.InitDeviceInterface(deviceName, protocolStackName, interfaceName, errorInfo);
    });
}

bool CVirtualCommandSet_Manager::InitVirtualDeviceOverGateway(
    const std::string& virtualDeviceName, const std::string& deviceName, const std::string& protocolStackName,
    const std::string& gatewayDeviceName, const std::string& gatewayProtocolStackName, CErrorInfo* errorInfo)
{
    return RegisterPath(virtualDeviceName, errorInfo, [&](CVirtualDeviceBase& prototype) {
        return prototype.InitDeviceOverGateway(deviceName, protocolStackName, gatewayDeviceName,
                                               gatewayProtocolStackName, errorInfo);
    });
}

template <class Operation>
bool CVirtualCommandSet_Manager::ForwardSetting(const std::string& virtualDeviceName, CErrorInfo* errorInfo,
                                                Operation&& operation)
{
    CVirtualDeviceBase* prototype = FindVirtualDevicePrototype(virtualDeviceName);
    if (prototype == nullptr) {
        return true;
    }
    if (!operation(*prototype)) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

bool CVirtualCommandSet_Manager::InitBaudrateSelection(const std::string& virtualDeviceName,
                                                       const std::string& deviceName,
                                                       const std::string& protocolStackName,
                                                       const std::string& interfaceName,
                                                       const std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo)
{
    return ForwardSetting(virtualDeviceName, errorInfo, [&](CVirtualDeviceBase& prototype) {
        return prototype.InitBaudrateSelection(deviceName, protocolStackName, interfaceName, baudrates);
    });
}

bool CVirtualCommandSet_Manager::SetDefaultProtocolStackSettings(const std::string& virtualDeviceName,
                                                                 const std::string& deviceName,
                                                                 const std::string& protocolStackName,
                                                                 const std::string& interfaceName, uint32_t baudrate,
                                                                 uint32_t timeoutMs, CErrorInfo* errorInfo)
{
    return ForwardSetting(virtualDeviceName, errorInfo, [&](CVirtualDeviceBase& prototype) {
        return prototype.SetDefaultProtocolStackSettings(deviceName, protocolStackName, interfaceName, baudrate,
                                                         timeoutMs);
    });
}

// ---- opening and closing ----

uint64_t CVirtualCommandSet_Manager::RegisterOpenedPath(CVirtualDeviceBase& prototype, const std::string& deviceName,
                                                        const DeviceLayer& deviceLayer, uint64_t lowerHandle,
                                                        CloseKind undo, uint64_t undoValue, CErrorInfo* errorInfo)
{
    uint64_t keyHandle = 0;
    if (prototype.InitGateway(deviceName)) {
        CHandleRegistration_VCS* entry = m_registry->Register();
        std::unique_ptr<CVirtualDeviceBase> clone;
        try {
            clone = prototype.Clone();
        } catch (const std::bad_alloc&) {
            clone.reset();
        }
        if (entry != nullptr && clone && m_registry->Fill(entry, std::move(clone), deviceLayer.manager, lowerHandle)) {
            keyHandle = entry->GetKeyHandle();
        } else {
            m_registry->Clear(entry);  // a reserved entry never stays half filled
        }
    }
    if (keyHandle == 0) {
        // Undoing a half-done open: the internal error below is what the caller learns either way.
        if (undo == CloseKind::Close) {
            (void)deviceLayer.manager->CloseDevice(lowerHandle, nullptr);
        } else {
            (void)deviceLayer.manager->UnregisterKeyHandle(lowerHandle, static_cast<int32_t>(undoValue), nullptr);
        }
        ReportError(errorInfo, k_Error_Internal);
    }
    return keyHandle;
}

uint64_t CVirtualCommandSet_Manager::OpenDevice(const std::string& virtualDeviceName, const std::string& deviceName,
                                                const std::string& protocolStackName, const std::string& interfaceName,
                                                const std::string& portName, CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    if (m_registry == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return 0;
    }
    DeviceLayer deviceLayer;
    if (!LookUpDeviceCommandSetManager(virtualDeviceName, deviceName, deviceLayer, errorInfo)) {
        return 0;
    }
    const uint64_t lowerHandle =
        deviceLayer.manager->OpenDevice(deviceName, protocolStackName, interfaceName, portName, errorInfo);
    if (lowerHandle == 0) {
        return 0;
    }
    return RegisterOpenedPath(*FindVirtualDevicePrototype(virtualDeviceName), deviceName, deviceLayer, lowerHandle,
                              CloseKind::Close, 0, errorInfo);
}

uint64_t CVirtualCommandSet_Manager::OpenDeviceOnProtocolStackHandle(const std::string& virtualDeviceName,
                                                                     const std::string& deviceName,
                                                                     uint64_t protocolStackHandle,
                                                                     CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    if (m_registry == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return 0;
    }
    DeviceLayer deviceLayer;
    if (!LookUpDeviceCommandSetManager(virtualDeviceName, deviceName, deviceLayer, errorInfo)) {
        return 0;
    }
    const uint64_t lowerHandle =
        deviceLayer.manager->OpenDeviceOnProtocolStackHandle(deviceName, protocolStackHandle, errorInfo);
    if (lowerHandle == 0) {
        return 0;
    }
    // The protocol-stack handle is the caller's: a failed registration only forgets the device handle.
    return RegisterOpenedPath(*FindVirtualDevicePrototype(virtualDeviceName), deviceName, deviceLayer, lowerHandle,
                              CloseKind::Unregister, protocolStackHandle, errorInfo);
}

uint64_t CVirtualCommandSet_Manager::OpenSubDevice(const std::string& virtualDeviceName, const std::string& deviceName,
                                                   const std::string& protocolStackName, uint64_t gatewayKeyHandle,
                                                   CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    if (m_registry == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return 0;
    }
    // The names are checked as for a direct open, and a failed check ends the open here.
    DeviceLayer checked;
    if (!LookUpDeviceCommandSetManager(virtualDeviceName, deviceName, checked, errorInfo)) {
        return 0;
    }
    CEntryHold gateway(m_registry, gatewayKeyHandle, k_KeyHandleWaitUnderManagerLock);
    if (!gateway.IsFound() || !gateway.IsLocked()) {
        ReportError(errorInfo, gateway.IsTimedOut() ? k_Error_Timeout : k_Error_HandleNotValid);
        return 0;
    }
    DeviceLayer deviceLayer{DeviceManagerOf(gateway.Get()->GetLowerManager())};
    const uint64_t gatewayLowerHandle = gateway.Get()->GetLowerHandle();
    if (deviceLayer.manager == nullptr || gatewayLowerHandle == 0) {
        ReportError(errorInfo, k_Error_Internal);
        return 0;
    }
    CVirtualDeviceBase* prototype = FindVirtualDevicePrototype(virtualDeviceName);
    const uint64_t lowerHandle =
        deviceLayer.manager->OpenSubDevice(deviceName, protocolStackName, gatewayLowerHandle, errorInfo);
    if (lowerHandle == 0) {
        return 0;
    }
    return RegisterOpenedPath(*prototype, deviceName, deviceLayer, lowerHandle, CloseKind::Close, 0, errorInfo);
}

// The key handle's lock comes before the manager lock: a thread that keeps it across calls may
// open or close meanwhile. The wait is bounded because the caller may hold outer locks.
bool CVirtualCommandSet_Manager::CloseOrUnregister(uint64_t keyHandle, CloseKind kind, uint64_t value,
                                                   CErrorInfo* errorInfo)
{
    if (m_registry == nullptr) {
        return false;
    }
    CEntryHold hold(m_registry, keyHandle, k_KeyHandleWaitUnderManagerLock, CQorCriticalSectionEx::ETurn::Ahead);
    if (!hold.IsFound() || !hold.IsLocked()) {
        ReportError(errorInfo, hold.IsTimedOut() ? k_Error_Timeout : k_Error_HandleNotValid);
        return false;
    }
    CQorSingleLock managerLock(&GetLock(), true);
    CHandleRegistration_VCS& entry = *hold.Get();
    CDeviceCommandSetManagerBase* deviceManager = DeviceManagerOf(entry.GetLowerManager());
    if (deviceManager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    if (kind == CloseKind::Unregister) {
        if (!deviceManager->UnregisterKeyHandle(entry.GetLowerHandle(), static_cast<int32_t>(value), errorInfo)) {
            return false;
        }
    } else if (m_registry->CountOtherUsersOfLowerHandle(&entry) == 0 &&
               !deviceManager->CloseDevice(entry.GetLowerHandle(), errorInfo)) {
        return false;  // the key handle stays open
    }
    hold.Lock().ReleaseAtEnd();  // the key handle ends, and with it any hold of this thread
    if (!m_registry->Unregister(keyHandle)) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

bool CVirtualCommandSet_Manager::CloseDevice(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    return CloseOrUnregister(keyHandle, CloseKind::Close, 0, errorInfo);
}

bool CVirtualCommandSet_Manager::UnregisterKeyHandle(uint64_t keyHandle, uint64_t value, CErrorInfo* errorInfo)
{
    return CloseOrUnregister(keyHandle, CloseKind::Unregister, value, errorInfo);
}

bool CVirtualCommandSet_Manager::CloseOrUnregisterAll(CloseKind kind, uint64_t value, CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    if (m_registry == nullptr) {
        return false;
    }
    for (CHandleRegistration_VCS* entry : m_registry->GetEntries()) {
        const uint64_t keyHandle = entry->GetKeyHandle();
        if (keyHandle != 0 && !CloseOrUnregister(keyHandle, kind, value, errorInfo)) {
            return false;  // this entry and the ones after it stay open
        }
    }
    return true;
}

bool CVirtualCommandSet_Manager::CloseAllDevices(CErrorInfo* errorInfo)
{
    return CloseOrUnregisterAll(CloseKind::Close, 0, errorInfo);
}

bool CVirtualCommandSet_Manager::UnregisterAllKeyHandles(uint64_t value, CErrorInfo* errorInfo)
{
    return CloseOrUnregisterAll(CloseKind::Unregister, value, errorInfo);
}

bool CVirtualCommandSet_Manager::AreAllDevicesClosed()
{
    return m_registry != nullptr && m_registry->AreAllEntriesFree();
}

std::vector<uint64_t> CVirtualCommandSet_Manager::CollectSubDeviceKeyHandles(uint64_t gatewayKeyHandle)
{
    std::vector<uint64_t> keyHandles;
    if (m_registry == nullptr || gatewayKeyHandle == 0) {
        return keyHandles;
    }
    const std::vector<RegistrationSnapshot_VCS> entries = m_registry->TakeSnapshot();
    uint64_t gatewayLowerHandle = 0;
    for (const RegistrationSnapshot_VCS& view : entries) {
        if (view.keyHandle == gatewayKeyHandle) {
            gatewayLowerHandle = view.lowerHandle;
            break;
        }
    }
    if (gatewayLowerHandle == 0) {
        return keyHandles;
    }
    for (const RegistrationSnapshot_VCS& view : entries) {
        if (view.keyHandle == 0 || view.keyHandle == gatewayKeyHandle) {
            continue;
        }
        CDeviceCommandSetManagerBase* deviceManager = DeviceManagerOf(view.lowerManager);
        if (deviceManager != nullptr && deviceManager->IsKeyHandleOpenedBy(gatewayLowerHandle, view.lowerHandle)) {
            keyHandles.push_back(view.keyHandle);
        }
    }
    return keyHandles;
}

bool CVirtualCommandSet_Manager::CloseAllSubDevices(uint64_t gatewayKeyHandle, CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    if (m_registry == nullptr || m_registry->Find(gatewayKeyHandle) == nullptr) {
        ReportError(errorInfo, k_Error_HandleNotValid);
        return false;
    }
    for (uint64_t keyHandle : CollectSubDeviceKeyHandles(gatewayKeyHandle)) {
        if (!CloseDevice(keyHandle, errorInfo)) {
            return false;
        }
    }
    return true;
}

// ---- commands and per-handle routing ----

bool CVirtualCommandSet_Manager::ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t transactionHandle)
{
    if (m_registry == nullptr) {
        return false;
    }
    // CEntryHold's rule with the hold made on the stack: every command runs here, and the hold
    // kept in an optional was tested, stored and read back through memory at each step.
    CHandleRegistration_VCS* found = m_registry->Find(keyHandle);
    if (found == nullptr) {
        if (command != nullptr) {
            FailCommand(*command, k_Error_HandleNotValid, nullptr);
        }
        return false;
    }
    CKeptLockHold hold(found->GetLock());
    if (!hold.IsHeld() || found->GetKeyHandle() != keyHandle) {
        hold.Release();  // closed by another thread while this one waited
        if (command != nullptr) {
            FailCommand(*command, k_Error_HandleNotValid, nullptr);
        }
        return false;
    }
    if (command == nullptr) {
        return false;
    }
    CHandleRegistration_VCS& entry = *found;
    CVirtualDeviceBase* virtualDevice = entry.GetVirtualDevice();
    CLayerManagerBase* lowerManager = entry.GetLowerManager();
    if (virtualDevice == nullptr || lowerManager == nullptr) {
        const CErrorHandling* handling = GetErrorHandling();
        FailCommand(*command, k_Error_Internal, handling != nullptr ? handling->GetErrorProducer() : nullptr);
        return false;
    }
    bool result = false;
    bool gatewayStillLocked = false;
    if (command->GetLayer() == GetLayer()) {
        result = virtualDevice->ExecuteCommand(command, lowerManager, entry.GetLowerHandle(), transactionHandle);
        // The run through the virtual device's gateway recorded whether the gateway stayed locked;
        // without a gateway nothing ran and nothing stays locked.
        gatewayStillLocked = virtualDevice->GetGateway() != nullptr && command->IsGatewayStillLocked();
    } else {
        result = lowerManager->ExecuteCommand(command, entry.GetLowerHandle(), transactionHandle);
        gatewayStillLocked = command->IsGatewayStillLocked();
    }
    // A sequence that leaves its gateway locked keeps the key handle for this thread; the first
    // later command that frees the gateway also frees the key handle, whoever took it.
    hold.KeepWhile(gatewayStillLocked);
    return result;
}

bool CVirtualCommandSet_Manager::InitHandleJournal(uint64_t keyHandle, CCommandJournal* journal)
{
    CEntryHold hold(m_registry, keyHandle);
    if (!hold.IsFound() || !hold.IsLocked() || hold.Get()->GetVirtualDevice() == nullptr ||
        hold.Get()->GetLowerManager() == nullptr) {
        return false;
    }
    hold.Get()->GetVirtualDevice()->InitJournal(journal);
    return hold.Get()->GetLowerManager()->InitHandleJournal(hold.Get()->GetLowerHandle(), journal);
}

bool CVirtualCommandSet_Manager::ResetHandleJournal(uint64_t keyHandle)
{
    CEntryHold hold(m_registry, keyHandle);
    if (!hold.IsFound() || !hold.IsLocked() || hold.Get()->GetVirtualDevice() == nullptr ||
        hold.Get()->GetLowerManager() == nullptr) {
        return false;
    }
    hold.Get()->GetVirtualDevice()->ResetJournal();
    return hold.Get()->GetLowerManager()->ResetHandleJournal(hold.Get()->GetLowerHandle());
}

bool CVirtualCommandSet_Manager::GetCommandInfo(uint64_t keyHandle, int32_t layer, std::string& text)
{
    // Held so that a close on another thread cannot delete the virtual device under the writer.
    CEntryHold hold(m_registry, keyHandle);
    if (!hold.IsFound() || !hold.IsLocked() || hold.Get()->GetVirtualDevice() == nullptr) {
        return false;
    }
    if (layer == GetLayer()) {
        return hold.Get()->GetVirtualDevice()->GetCommandInfo(&text);
    }
    CLayerManagerBase* lowerManager = hold.Get()->GetLowerManager();
    return lowerManager != nullptr && lowerManager->GetCommandInfo(hold.Get()->GetLowerHandle(), layer, text);
}

bool CVirtualCommandSet_Manager::SetLockingMode(uint64_t keyHandle, int32_t mode)
{
    CEntryHold hold(m_registry, keyHandle);
    if (!hold.IsFound() || !hold.IsLocked() || hold.Get()->GetVirtualDevice() == nullptr) {
        return false;
    }
    CHandleRegistration_VCS& entry = *hold.Get();
    if (!entry.GetVirtualDevice()->SetLockingMode(mode)) {
        return false;
    }
    if (m_registry->CountOtherUsersOfLowerHandle(&entry) == 0) {
        CLayerManagerBase* lowerManager = entry.GetLowerManager();
        if (lowerManager == nullptr || !lowerManager->SetLockingMode(entry.GetLowerHandle(), mode)) {
            return false;
        }
    }
    return true;
}

bool CVirtualCommandSet_Manager::GetLayerManager(uint64_t keyHandle, int32_t layer, CLayerManagerBase*& manager,
                                                 uint64_t& handle)
{
    if (m_registry == nullptr) {
        return false;
    }
    if (layer == GetLayer()) {
        manager = this;
        handle = keyHandle;
        return true;
    }
    CEntryHold hold(m_registry, keyHandle);
    if (!hold.IsFound() || !hold.IsLocked() || hold.Get()->GetLowerManager() == nullptr) {
        return false;
    }
    return hold.Get()->GetLowerManager()->GetLayerManager(hold.Get()->GetLowerHandle(), layer, manager, handle);
}

bool CVirtualCommandSet_Manager::SetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string text,
                                                  CErrorInfo* errorInfo)
{
    return m_registry != nullptr && m_registry->SetParameterText(layer, keyHandle, name, text, errorInfo);
}

bool CVirtualCommandSet_Manager::SetParameterData(int32_t layer, uint64_t keyHandle, std::string name, const void* data,
                                                  uint32_t size, CErrorInfo* errorInfo)
{
    return m_registry != nullptr && m_registry->SetParameterData(layer, keyHandle, name, data, size, errorInfo);
}

bool CVirtualCommandSet_Manager::SetParameterTextReentrant(int32_t layer, uint64_t keyHandle, std::string name,
                                                           const std::string& text, CErrorInfo* errorInfo)
{
    return m_registry != nullptr && m_registry->SetParameterTextReentrant(layer, keyHandle, name, text, errorInfo);
}

bool CVirtualCommandSet_Manager::GetParameterData(int32_t layer, uint64_t keyHandle, std::string name, void* buffer,
                                                  uint32_t size, CErrorInfo* errorInfo)
{
    return m_registry != nullptr && m_registry->GetParameterData(layer, keyHandle, name, buffer, size, errorInfo);
}

// ---- key-handle lookups ----

bool CVirtualCommandSet_Manager::GetKeyHandle(const std::string& virtualDeviceName, const std::string& deviceName,
                                              const std::string& protocolStackName, const std::string& interfaceName,
                                              const std::string& portName, uint64_t& keyHandle, CErrorInfo* errorInfo)
{
    keyHandle = 0;
    if (m_registry == nullptr) {
        return false;
    }
    using NameGetter = bool (CDeviceCommandSetManagerBase::*)(uint64_t, std::string&, CErrorInfo*);
    const std::array<std::pair<NameGetter, const std::string*>, 4> lowerLevels = {{
        {&CDeviceCommandSetManagerBase::GetDeviceName, &deviceName},
        {&CDeviceCommandSetManagerBase::GetProtocolStackName, &protocolStackName},
        {&CDeviceCommandSetManagerBase::GetInterfaceName, &interfaceName},
        {&CDeviceCommandSetManagerBase::GetPortName, &portName},
    }};
    size_t deepestLevel = 0;
    for (const RegistrationSnapshot_VCS& view : m_registry->TakeSnapshot()) {
        if (view.keyHandle == 0) {
            continue;
        }
        CDeviceCommandSetManagerBase* deviceManager = DeviceManagerOf(view.lowerManager);
        if (!view.hasVirtualDevice || deviceManager == nullptr) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        size_t level = 0;
        if (view.hasVirtualDeviceName && IsSameName(view.virtualDeviceName, virtualDeviceName)) {
            level = 1;
            for (const auto& [getter, wanted] : lowerLevels) {
                std::string name;
                if (!(deviceManager->*getter)(view.lowerHandle, name, nullptr) || !IsSameName(name, *wanted)) {
                    break;
                }
                ++level;
            }
        }
        if (level == lowerLevels.size() + 1) {
            keyHandle = view.keyHandle;
            return true;
        }
        deepestLevel = std::max(deepestLevel, level);
    }
    ReportError(errorInfo, k_KeyHandleLevelErrors[deepestLevel]);
    return false;
}

bool CVirtualCommandSet_Manager::GetKeyHandleByParameters(const std::string& virtualDeviceName,
                                                          const std::string& deviceName,
                                                          const CLayerParameterStack& parameters, uint64_t& keyHandle,
                                                          CErrorInfo* errorInfo)
{
    keyHandle = 0;
    if (m_registry == nullptr) {
        return false;
    }
    uint8_t wantedNodeId = 0;
    const bool hasNodeId = parameters.GetParameterData(k_Layer_Device, k_NodeId, &wantedNodeId, 1);
    size_t deepestLevel = 0;
    for (const RegistrationSnapshot_VCS& view : m_registry->TakeSnapshot()) {
        if (view.keyHandle == 0) {
            continue;
        }
        CDeviceCommandSetManagerBase* deviceManager = DeviceManagerOf(view.lowerManager);
        if (!view.hasVirtualDevice || deviceManager == nullptr) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        size_t level = 0;
        std::string name;
        if (view.hasVirtualDeviceName && IsSameName(view.virtualDeviceName, virtualDeviceName)) {
            level = 1;
            if (deviceManager->GetDeviceName(view.lowerHandle, name, nullptr) && IsSameName(name, deviceName)) {
                level = 2;
                uint8_t nodeId = 0;
                if (hasNodeId &&
                    view.lowerManager->GetParameterData(k_Layer_Device, view.lowerHandle, k_NodeId, &nodeId, 1,
                                                        nullptr) &&
                    nodeId == wantedNodeId) {
                    keyHandle = view.keyHandle;
                    return true;
                }
            }
        }
        deepestLevel = std::max(deepestLevel, level);
    }
    ReportError(errorInfo, k_ParameterLevelErrors[deepestLevel]);
    return false;
}

bool CVirtualCommandSet_Manager::GetGatewayKeyHandle(uint64_t keyHandle, uint64_t* gatewayKeyHandle,
                                                     CErrorInfo* errorInfo)
{
    if (m_registry == nullptr || gatewayKeyHandle == nullptr) {
        return false;
    }
    uint64_t gatewayLowerHandle = 0;
    const bool found = ForwardToDeviceLayer(
        keyHandle, errorInfo, [&](CHandleRegistration_VCS& entry, CDeviceCommandSetManagerBase& deviceManager) {
            if (entry.GetVirtualDevice() == nullptr ||
                !deviceManager.GetGatewayKeyHandle(entry.GetLowerHandle(), gatewayLowerHandle, nullptr)) {
                ReportError(errorInfo, k_Error_Internal);
                return false;
            }
            return true;
        });
    if (!found) {
        return false;
    }
    *gatewayKeyHandle = m_registry->FindKeyHandleByLowerHandle(gatewayLowerHandle);
    return *gatewayKeyHandle != 0;
}

bool CVirtualCommandSet_Manager::GetProtocolStackKeyHandle(uint64_t keyHandle, uint64_t* protocolStackHandle,
                                                           CErrorInfo* errorInfo)
{
    if (m_registry == nullptr || protocolStackHandle == nullptr) {
        return false;
    }
    return ForwardToDeviceLayer(
        keyHandle, errorInfo, [&](CHandleRegistration_VCS& entry, CDeviceCommandSetManagerBase& deviceManager) {
            if (entry.GetVirtualDevice() == nullptr ||
                !deviceManager.GetProtocolStackKeyHandle(entry.GetLowerHandle(), *protocolStackHandle, nullptr)) {
                ReportError(errorInfo, k_Error_Internal);
                return false;
            }
            return true;
        });
}

// ---- name selections ----

bool CVirtualCommandSet_Manager::GetVirtualDeviceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    if (names == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    names->clear();
    std::shared_lock<std::shared_mutex> guard(m_prototypeLock);
    for (const auto& prototype : m_prototypes) {
        std::string name;
        if (prototype->GetVirtualDeviceName(&name)) {
            names->push_back(std::move(name));
        }
    }
    return true;
}

template <class Operation>
bool CVirtualCommandSet_Manager::ForwardToPrototype(const std::string& virtualDeviceName, CErrorInfo* errorInfo,
                                                    Operation&& operation)
{
    CVirtualDeviceBase* prototype = FindVirtualDevicePrototype(virtualDeviceName);
    if (prototype == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return operation(*prototype);
}

bool CVirtualCommandSet_Manager::GetDeviceNameSelection(const std::string& virtualDeviceName,
                                                        std::vector<std::string>* names, CErrorInfo* errorInfo)
{
    return ForwardToPrototype(virtualDeviceName, errorInfo, [&](CVirtualDeviceBase& prototype) {
        return prototype.GetDeviceNameSelection(names, errorInfo);
    });
}

bool CVirtualCommandSet_Manager::GetProtocolStackNameSelection(const std::string& virtualDeviceName,
                                                               const std::string& deviceName,
                                                               std::vector<std::string>* names, CErrorInfo* errorInfo)
{
    return ForwardToPrototype(virtualDeviceName, errorInfo, [&](CVirtualDeviceBase& prototype) {
        return prototype.GetProtocolStackNameSelection(deviceName, names, errorInfo);
    });
}

bool CVirtualCommandSet_Manager::GetInterfaceNameSelection(const std::string& virtualDeviceName,
                                                           const std::string& deviceName,
                                                           const std::string& protocolStackName,
                                                           std::vector<std::string>* names, CErrorInfo* errorInfo)
{
    return ForwardToPrototype(virtualDeviceName, errorInfo, [&](CVirtualDeviceBase& prototype) {
        return prototype.GetInterfaceNameSelection(deviceName, protocolStackName, names, errorInfo);
    });
}

bool CVirtualCommandSet_Manager::GetPortNameSelection(const std::string& virtualDeviceName,
                                                      const std::string& deviceName,
                                                      const std::string& protocolStackName,
                                                      const std::string& interfaceName, std::vector<std::string>* names,
                                                      CErrorInfo* errorInfo)
{
    return ForwardToPrototype(virtualDeviceName, errorInfo, [&](CVirtualDeviceBase& prototype) {
        return prototype.GetPortNameSelection(deviceName, protocolStackName, interfaceName, names, errorInfo);
    });
}

bool CVirtualCommandSet_Manager::GetBaudrateSelection(const std::string& virtualDeviceName,
                                                      const std::string& deviceName,
                                                      const std::string& protocolStackName,
                                                      const std::string& interfaceName, const std::string& portName,
                                                      std::vector<uint32_t>* baudrates, CErrorInfo* errorInfo)
{
    return ForwardToPrototype(virtualDeviceName, errorInfo, [&](CVirtualDeviceBase& prototype) {
        return prototype.GetBaudrateSelection(deviceName, protocolStackName, interfaceName, portName, baudrates,
                                              errorInfo);
    });
}

bool CVirtualCommandSet_Manager::ResetPortNameSelection(const std::string& virtualDeviceName,
                                                        const std::string& deviceName,
                                                        const std::string& protocolStackName,
                                                        const std::string& interfaceName, CErrorInfo* errorInfo)
{
    return ForwardToPrototype(virtualDeviceName, errorInfo, [&](CVirtualDeviceBase& prototype) {
        return prototype.ResetPortNameSelection(deviceName, protocolStackName, interfaceName, errorInfo);
    });
}

// ---- settings, names and trace of a key handle ----

template <class Operation>
bool CVirtualCommandSet_Manager::ForwardToDeviceLayer(uint64_t keyHandle, CErrorInfo* errorInfo, Operation&& operation)
{
    if (m_registry == nullptr) {
        return false;
    }
    CEntryHold hold(m_registry, keyHandle);
    if (!hold.IsFound() || !hold.IsLocked()) {
        ReportError(errorInfo, k_Error_HandleNotValid);
        return false;
    }
    CDeviceCommandSetManagerBase* deviceManager = DeviceManagerOf(hold.Get()->GetLowerManager());
    if (deviceManager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return operation(*hold.Get(), *deviceManager);
}

bool CVirtualCommandSet_Manager::GetProtocolStackSettings(uint64_t keyHandle, uint32_t& baudrate, uint32_t& timeoutMs,
                                                          CErrorInfo* errorInfo)
{
    return ForwardToDeviceLayer(
        keyHandle, errorInfo, [&](CHandleRegistration_VCS& entry, CDeviceCommandSetManagerBase& deviceManager) {
            return deviceManager.GetProtocolStackSettings(entry.GetLowerHandle(), baudrate, timeoutMs, errorInfo);
        });
}

bool CVirtualCommandSet_Manager::SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs,
                                                          bool onlyIfChanged, CErrorInfo* errorInfo)
{
    return ForwardToDeviceLayer(
        keyHandle, errorInfo, [&](CHandleRegistration_VCS& entry, CDeviceCommandSetManagerBase& deviceManager) {
            CVirtualDeviceBase* virtualDevice = entry.GetVirtualDevice();
            auto* gateway =
                virtualDevice != nullptr ? dynamic_cast<CGatewayVCStoDCS*>(virtualDevice->GetGateway()) : nullptr;
            if (gateway != nullptr) {
                gateway->UpdateFrameTimeout(entry.GetLowerManager(), entry.GetLowerHandle(), 0, timeoutMs);
            }
            return deviceManager.SetProtocolStackSettings(entry.GetLowerHandle(), baudrate, timeoutMs,
                                                          onlyIfChanged ? 1 : 0, errorInfo);
        });
}

bool CVirtualCommandSet_Manager::GetVirtualDeviceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return ForwardToDeviceLayer(
        keyHandle, errorInfo, [&](CHandleRegistration_VCS& entry, CDeviceCommandSetManagerBase& /*deviceManager*/) {
            if (entry.GetVirtualDevice() == nullptr || !entry.GetVirtualDevice()->GetVirtualDeviceName(&name)) {
                ReportError(errorInfo, k_Error_Internal);
                return false;
            }
            return true;
        });
}

bool CVirtualCommandSet_Manager::GetHandleName(uint64_t keyHandle, HandleName which, std::string& name,
                                               CErrorInfo* errorInfo)
{
    return ForwardToDeviceLayer(keyHandle, errorInfo,
                                [&](CHandleRegistration_VCS& entry, CDeviceCommandSetManagerBase& deviceManager) {
                                    const uint64_t lowerHandle = entry.GetLowerHandle();
                                    switch (which) {
                                    case HandleName::Device:
                                        return deviceManager.GetDeviceName(lowerHandle, name, errorInfo);
                                    case HandleName::ProtocolStack:
                                        return deviceManager.GetProtocolStackName(lowerHandle, name, errorInfo);
                                    case HandleName::Interface:
                                        return deviceManager.GetInterfaceName(lowerHandle, name, errorInfo);
                                    case HandleName::Port:
                                        return deviceManager.GetPortName(lowerHandle, name, errorInfo);
                                    }
                                    return false;
                                });
}

bool CVirtualCommandSet_Manager::GetDeviceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return GetHandleName(keyHandle, HandleName::Device, name, errorInfo);
}

bool CVirtualCommandSet_Manager::GetProtocolStackName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return GetHandleName(keyHandle, HandleName::ProtocolStack, name, errorInfo);
}

bool CVirtualCommandSet_Manager::GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return GetHandleName(keyHandle, HandleName::Interface, name, errorInfo);
}

bool CVirtualCommandSet_Manager::GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return GetHandleName(keyHandle, HandleName::Port, name, errorInfo);
}

bool CVirtualCommandSet_Manager::EnableTracing(uint64_t keyHandle, const std::string& fileName, CErrorInfo* errorInfo)
{
    return ForwardToDeviceLayer(keyHandle, errorInfo,
                                [&](CHandleRegistration_VCS& entry, CDeviceCommandSetManagerBase& deviceManager) {
                                    return deviceManager.EnableTracing(entry.GetLowerHandle(), fileName, errorInfo);
                                });
}

bool CVirtualCommandSet_Manager::DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    return ForwardToDeviceLayer(keyHandle, errorInfo,
                                [&](CHandleRegistration_VCS& entry, CDeviceCommandSetManagerBase& deviceManager) {
                                    return deviceManager.DisableTracing(entry.GetLowerHandle(), errorInfo);
                                });
}

bool CVirtualCommandSet_Manager::GetProtocolStackSettingsByNames(const std::string& virtualDeviceName,
                                                                 const std::string& deviceName,
                                                                 const std::string& protocolStackName,
                                                                 const std::string& interfaceName, uint32_t& baudrate,
                                                                 uint32_t& timeoutMs, CErrorInfo* errorInfo)
{
    DeviceLayer deviceLayer;
    CErrorInfo dropped;
    if (!LookUpDeviceCommandSetManager(virtualDeviceName, deviceName, deviceLayer, &dropped)) {
        return false;
    }
    return deviceLayer.manager->GetProtocolStackSettingsByNames(deviceName, protocolStackName, interfaceName, baudrate,
                                                                timeoutMs, errorInfo);
}

// ---- lower managers by names ----

template <class Operation>
bool CVirtualCommandSet_Manager::ForwardByNames(const std::string& virtualDeviceName, const std::string& deviceName,
                                                Operation&& operation)
{
    DeviceLayer deviceLayer;
    if (!LookUpDeviceCommandSetManager(virtualDeviceName, deviceName, deviceLayer, nullptr)) {
        return false;
    }
    return operation(*deviceLayer.manager);
}

bool CVirtualCommandSet_Manager::AddInterfaceManagerByNames(const std::string& virtualDeviceName,
                                                            const std::string& deviceName,
                                                            const std::string& protocolStackName,
                                                            CLayerManagerBase* interfaceManager)
{
    return ForwardByNames(virtualDeviceName, deviceName, [&](CDeviceCommandSetManagerBase& deviceManager) {
        return deviceManager.AddInterfaceManager(deviceName, protocolStackName, interfaceManager);
    });
}

bool CVirtualCommandSet_Manager::FindInterfaceManagerByNames(const std::string& virtualDeviceName,
                                                             const std::string& deviceName,
                                                             const std::string& protocolStackName,
                                                             const std::string& interfaceName,
                                                             CLayerManagerBase*& interfaceManager)
{
    return ForwardByNames(virtualDeviceName, deviceName, [&](CDeviceCommandSetManagerBase& deviceManager) {
        return deviceManager.FindInterfaceManager(deviceName, protocolStackName, interfaceName, interfaceManager);
    });
}

bool CVirtualCommandSet_Manager::RemoveInterfaceManagerByNames(const std::string& virtualDeviceName,
                                                               const std::string& deviceName,
                                                               const std::string& protocolStackName,
                                                               CLayerManagerBase* interfaceManager)
{
    return ForwardByNames(virtualDeviceName, deviceName, [&](CDeviceCommandSetManagerBase& deviceManager) {
        return deviceManager.RemoveInterfaceManager(deviceName, protocolStackName, interfaceManager);
    });
}

bool CVirtualCommandSet_Manager::AddProtocolStackManagerByNames(const std::string& virtualDeviceName,
                                                                const std::string& deviceName,
                                                                CLayerManagerBase* protocolStackManager)
{
    return ForwardByNames(virtualDeviceName, deviceName, [&](CDeviceCommandSetManagerBase& deviceManager) {
        auto* stackManager = dynamic_cast<CProtocolStackManagerBase*>(protocolStackManager);
        return stackManager != nullptr && deviceManager.AddProtocolStackManager(deviceName, stackManager);
    });
}

bool CVirtualCommandSet_Manager::FindProtocolStackManagerByNames(const std::string& virtualDeviceName,
                                                                 const std::string& deviceName,
                                                                 const std::string& protocolStackName,
                                                                 CLayerManagerBase*& protocolStackManager)
{
    return ForwardByNames(virtualDeviceName, deviceName, [&](CDeviceCommandSetManagerBase& deviceManager) {
        CProtocolStackManagerBase* stackManager = nullptr;
        if (!deviceManager.FindProtocolStackManager(deviceName, protocolStackName, stackManager) ||
            stackManager == nullptr) {
            return false;
        }
        protocolStackManager = stackManager;
        return true;
    });
}

bool CVirtualCommandSet_Manager::RemoveProtocolStackManagerByNames(const std::string& virtualDeviceName,
                                                                   const std::string& deviceName,
                                                                   CLayerManagerBase* protocolStackManager)
{
    return ForwardByNames(virtualDeviceName, deviceName, [&](CDeviceCommandSetManagerBase& deviceManager) {
        auto* stackManager = dynamic_cast<CProtocolStackManagerBase*>(protocolStackManager);
        return stackManager != nullptr && deviceManager.RemoveProtocolStackManager(deviceName, stackManager);
    });
}

bool CVirtualCommandSet_Manager::AddDeviceCommandSetManager(const std::string& virtualDeviceName,
                                                            std::unique_ptr<CDeviceCommandSetManagerBase> manager)
{
    CVirtualDeviceBase* prototype = FindVirtualDevicePrototype(virtualDeviceName);
    return prototype != nullptr && prototype->AddDeviceCommandSetManager(std::move(manager));
}

bool CVirtualCommandSet_Manager::FindDeviceCommandSetManager(const std::string& virtualDeviceName,
                                                             const std::string& deviceName, CLayerManagerBase*& manager)
{
    DeviceLayer deviceLayer;
    if (!LookUpDeviceCommandSetManager(virtualDeviceName, deviceName, deviceLayer, nullptr)) {
        return false;
    }
    manager = deviceLayer.manager;
    return true;
}

std::unique_ptr<CDeviceCommandSetManagerBase> CVirtualCommandSet_Manager::RemoveDeviceCommandSetManager(
    const std::string& virtualDeviceName, const CDeviceCommandSetManagerBase* manager)
{
    CVirtualDeviceBase* prototype = FindVirtualDevicePrototype(virtualDeviceName);
    return prototype != nullptr ? prototype->RemoveDeviceCommandSetManager(manager) : nullptr;
}

}  // namespace arvo
