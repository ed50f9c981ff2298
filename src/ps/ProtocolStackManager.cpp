// src/ps/ProtocolStackManager.cpp
#include "ps/ProtocolStackManager.h"

#include "constants/ParameterNames.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "core/LayerManagerCast.h"
#include "core/LayerParameterStack.h"
#include "platform/QorSingleLock.h"
#include "ps/ProtocolNames.h"
#include "ps/ProtocolStackFactory.h"

#include <algorithm>
#include <typeinfo>

namespace arvo {

namespace {

// Whether the calling thread still holds the gateway of a layer-2 command after it ran.
bool IsCloneGatewayLocked(const CProtocolStackBase& stack)
{
    if (stack.GetGatewayPStoI() != nullptr) {
        return stack.GetGatewayPStoI()->IsLocked();
    }
    return stack.GetGatewayPStoDCS() != nullptr && stack.GetGatewayPStoDCS()->IsLocked();
}

}  // namespace

CProtocolStackManager::CProtocolStackManager(int32_t instanceId) : CProtocolStackManagerBase(instanceId)
{
    SetClassName("CProtocolStackManager");
    CProtocolStackManager::InitErrorHandling();
    m_registry = GetHandleRegistrationMap_PS(instanceId, this);
}

CProtocolStackManager::~CProtocolStackManager()
{
    ReleaseHandleRegistrationMap_PS(GetInstanceId(), this);
    m_registry = nullptr;
}

std::unique_ptr<CProtocolStackManager> CProtocolStackManager::Clone() const
{
    return std::make_unique<CProtocolStackManager>(0);
}

bool CProtocolStackManager::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Protocol, "ProtocolStackManager");
}

void CProtocolStackManager::SetError(CErrorInfo* errorInfo, uint32_t code) const
{
    if (errorInfo != nullptr) {
        errorInfo->SetError(code, GetErrorHandling() != nullptr ? GetErrorHandling()->GetErrorProducer() : nullptr);
    }
}

// ---- journals ----

void CProtocolStackManager::InitJournal(CCommandJournal* journal)
{
    for (const StackList* stacks : {&m_stacksOnInterfaces, &m_stacksOverDevices}) {
        for (const auto& stack : *stacks) {
            stack->InitJournal(journal);
        }
    }
}

void CProtocolStackManager::ResetJournal()
{
    for (const StackList* stacks : {&m_stacksOnInterfaces, &m_stacksOverDevices}) {
        for (const auto& stack : *stacks) {
            stack->ResetJournal();
        }
    }
}

bool CProtocolStackManager::InitHandleJournal(uint64_t keyHandle, CCommandJournal* journal)
{
    return WithKeyHandle(keyHandle, nullptr, [&](const SRegistrationPath& path) {
        path.stack->InitJournal(journal);
        return path.GetLowerManager()->InitHandleJournal(path.GetLowerKeyHandle(), journal);
    });
}

bool CProtocolStackManager::ResetHandleJournal(uint64_t keyHandle)
{
    return WithKeyHandle(keyHandle, nullptr, [&](const SRegistrationPath& path) {
        path.stack->ResetJournal();
        return path.GetLowerManager()->ResetHandleJournal(path.GetLowerKeyHandle());
    });
}

// ---- commands ----

CProtocolStackManagerBase* AsProtocolStackManager(CLayerManagerBase* manager)
{
    // The gateways over a device meet this class command after command.
    return CastLayerManagerExactFirst<CProtocolStackManagerBase, CProtocolStackManager>(manager);
}

bool CProtocolStackManager::ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t transactionHandle)
{
    if (command == nullptr || m_registry == nullptr) {
        return false;
    }
    // By pointer, as the other layers' managers hold their entries: an entry lives as long as the
    // registry.
    CHandleRegistration_PS* entry = m_registry->FindEntry(keyHandle);
    if (entry == nullptr || entry->GetLock() == nullptr) {
        return false;
    }
    CKeptLockHold hold(*entry->GetLock());
    // The entry may have been closed while this thread waited for it.
    bool otherKeyHandle = false;
    const SRegistrationPath* held = entry->GetHeldPath(keyHandle, otherKeyHandle);
    if (held == nullptr) {
        hold.ReleaseAtEnd();
        return false;
    }
    const SRegistrationPath& path = *held;
    bool result = false;
    bool stillLocked = false;
    if (command->GetLayer() == GetLayer()) {
        result =
            path.stack->RunCommand(command, path.GetLowerManager(), path.GetLowerKeyHandle(), transactionHandle);
        stillLocked = IsCloneGatewayLocked(*path.stack);
    } else {
        result = path.GetLowerManager()->ExecuteCommand(command, path.GetLowerKeyHandle(), transactionHandle);
        stillLocked = command->IsGatewayStillLocked();
    }
    // The last command of a kept sequence ends the hold that its first command began.
    hold.KeepWhile(stillLocked);
    return result;
}

bool CProtocolStackManager::GetCommandInfo(uint64_t keyHandle, int32_t layer, std::string& text)
{
    return WithKeyHandle(keyHandle, nullptr, [&](const SRegistrationPath& path) {
        if (layer == GetLayer()) {
            return path.stack->GetCommandInfo(text);
        }
        return path.GetLowerManager()->GetCommandInfo(path.GetLowerKeyHandle(), layer, text);
    });
}

bool CProtocolStackManager::SetLockingMode(uint64_t keyHandle, int32_t mode)
{
    // No registration lock: the mode is how another thread stops a sequence that holds it.
    CHandleRegistrationMap_PS::Entry entry = m_registry != nullptr ? m_registry->Find(keyHandle) : nullptr;
    if (entry == nullptr) {
        return false;
    }
    const SRegistrationPath path = entry->GetPath();
    if (!path.IsInUse() || !path.stack->SetLockingMode(mode) ||
        !path.GetLowerManager()->SetLockingMode(path.GetLowerKeyHandle(), mode)) {
        return false;
    }
    entry->GetLock()->SetLockingModeFlag(mode == 1);
    return true;
}

// ---- parameters ----

bool CProtocolStackManager::SetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string text,
                                             CErrorInfo* errorInfo)
{
    return m_registry != nullptr && m_registry->SetParameterText(layer, keyHandle, name, text, errorInfo);
}

bool CProtocolStackManager::SetParameterData(int32_t layer, uint64_t keyHandle, std::string name, const void* data,
                                             uint32_t size, CErrorInfo* errorInfo)
{
    return m_registry != nullptr && m_registry->SetParameterData(layer, keyHandle, name, data, size, errorInfo);
}

bool CProtocolStackManager::GetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string& text,
                                             CErrorInfo* errorInfo)
{
    return m_registry != nullptr && m_registry->GetParameterText(layer, keyHandle, name, text, errorInfo);
}

bool CProtocolStackManager::GetParameterData(int32_t layer, uint64_t keyHandle, std::string name, void* buffer,
                                             uint32_t size, CErrorInfo* errorInfo)
{
    return m_registry != nullptr && m_registry->GetParameterData(layer, keyHandle, name, buffer, size, errorInfo);
}

bool CProtocolStackManager::GetLayerManager(uint64_t keyHandle, int32_t layer, CLayerManagerBase*& manager,
                                            uint64_t& handle)
{
    return WithKeyHandle(keyHandle, nullptr, [&](const SRegistrationPath& path) {
        if (layer == GetLayer()) {
            manager = this;
            handle = keyHandle;
            return true;
        }
        return path.GetLowerManager()->GetLayerManager(path.GetLowerKeyHandle(), layer, manager, handle);
    });
}

// ---- prototypes ----

CProtocolStackBase* CProtocolStackManager::FindIn(const StackList& stacks, const std::string& stackName)
{
    for (const auto& stack : stacks) {
        std::string name;
        if (stack->GetProtocolStackName(&name) && IsSameProtocolName(name, stackName)) {
            return stack.get();
        }
    }
    return nullptr;
}

bool CProtocolStackManager::FindProtocolStack(const std::string& stackName, CProtocolStackBase*& stack) const
{
    stack = FindIn(m_stacksOnInterfaces, stackName);
    return stack != nullptr;
}

bool CProtocolStackManager::FindProtocolStackOverDevice(const std::string& stackName, CProtocolStackBase*& stack) const
{
    stack = FindIn(m_stacksOverDevices, stackName);
    return stack != nullptr;
}

bool CProtocolStackManager::GetProtocolStack(StackList& stacks, const std::string& stackName,
                                             CProtocolStackBase*& stack, std::unique_ptr<CProtocolStackBase>& created,
                                             CErrorInfo* errorInfo)
{
    stack = nullptr;
    created.reset();
    if (stackName.empty()) {
        return true;
    }
    stack = FindIn(stacks, stackName);
    if (stack == nullptr) {
        if (!CreateProtocolStack(stackName, created)) {
            SetError(errorInfo, k_Error_BadProtocolStackName);
            return false;
        }
        stack = created.get();
    }
    stack->SetManagerId(GetInstanceId());
    return true;
}

template <class Initialise>
bool CProtocolStackManager::InitStack(StackList& stacks, const std::string& stackName, CErrorInfo* errorInfo,
                                      Initialise initialise)
{
    CProtocolStackBase* stack = nullptr;
    std::unique_ptr<CProtocolStackBase> created;
    if (!GetProtocolStack(stacks, stackName, stack, created, errorInfo) || stack == nullptr) {
        return false;
    }
    if (!initialise(*stack)) {
        return false;  // a created stack goes; an existing one stays as it was
    }
    if (created != nullptr) {
        stacks.push_back(std::move(created));
    }
    return true;
}

bool CProtocolStackManager::InitAllProtocolStacks(CErrorInfo* errorInfo)
{
    m_stacksOnInterfaces.clear();
    std::vector<std::string> names;
    GetSupportedProtocolStackNames(names);
    for (const std::string& name : names) {
        if (!InitProtocolStack(name, errorInfo)) {
            return false;
        }
    }
    return true;
}

bool CProtocolStackManager::InitProtocolStackOverDevice(std::string stackName, std::string deviceName,
                                                        std::string deviceStackName, CErrorInfo* errorInfo)
{
    return InitStack(m_stacksOverDevices, stackName, errorInfo, [&](CProtocolStackBase& stack) {
        return stack.InitDevice(deviceName, deviceStackName, errorInfo);
    });
}

bool CProtocolStackManager::InitProtocolStackInterface(std::string stackName, std::string interfaceName,
                                                       CErrorInfo* errorInfo)
{
    return InitStack(m_stacksOnInterfaces, stackName, errorInfo,
                     [&](CProtocolStackBase& stack) { return stack.InitInterface(interfaceName, errorInfo); });
}

bool CProtocolStackManager::InitProtocolStack(std::string stackName, CErrorInfo* errorInfo)
{
    return InitStack(m_stacksOnInterfaces, stackName, errorInfo,
                     [&](CProtocolStackBase& stack) { return stack.InitInterfaces(errorInfo); });
}

bool CProtocolStackManager::InitProtocolStackPort(std::string stackName, std::string interfaceName,
                                                  std::string portName, CErrorInfo* errorInfo)
{
    return InitStack(m_stacksOnInterfaces, stackName, errorInfo, [&](CProtocolStackBase& stack) {
        return stack.InitInterfacePort(interfaceName, portName, errorInfo);
    });
}

bool CProtocolStackManager::InitBaudrateSelection(std::string stackName, std::string interfaceName,
                                                  const std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo)
{
    CProtocolStackBase* stack = FindIn(m_stacksOnInterfaces, stackName);
    if (stack == nullptr) {
        return true;
    }
    if (!stack->InitBaudrateSelection(interfaceName, baudrates)) {
        SetError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

bool CProtocolStackManager::SetDefaultProtocolStackSettings(std::string stackName, std::string interfaceName,
                                                            uint32_t baudrate, uint32_t timeoutMs,
                                                            CErrorInfo* errorInfo)
{
    CProtocolStackBase* stack = FindIn(m_stacksOnInterfaces, stackName);
    if (stack == nullptr) {
        return true;
    }
    if (!stack->SetDefaultProtocolStackSettings(interfaceName, baudrate, timeoutMs)) {
        SetError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

template <class Operation>
bool CProtocolStackManager::WithStackByName(const StackList& stacks, const std::string& stackName,
                                            CErrorInfo* errorInfo, Operation operation)
{
    CQorSingleLock hold(&GetLock(), true);
    CProtocolStackBase* stack = FindIn(stacks, stackName);
    if (stack == nullptr) {
        SetError(errorInfo, k_Error_BadProtocolStackName);
        return false;
    }
    return operation(*stack);
}

bool CProtocolStackManager::AddPortName(std::string stackName, std::string interfaceName, std::string portName,
                                        CErrorInfo* errorInfo)
{
    return WithStackByName(m_stacksOnInterfaces, stackName, errorInfo, [&](CProtocolStackBase& stack) {
        return stack.AddPortName(interfaceName, portName, errorInfo);
    });
}

bool CProtocolStackManager::RemovePortName(std::string stackName, std::string interfaceName, std::string portName,
                                           CErrorInfo* errorInfo)
{
    return WithStackByName(m_stacksOnInterfaces, stackName, errorInfo, [&](CProtocolStackBase& stack) {
        return stack.RemovePortName(interfaceName, portName, errorInfo);
    });
}

bool CProtocolStackManager::LookUpInterfaceManager(const std::string& stackName, const std::string& interfaceName,
                                                   std::shared_ptr<CInterfaceManagerBase>& manager,
                                                   CErrorInfo* errorInfo)
{
    CProtocolStackBase* stack = FindIn(m_stacksOnInterfaces, stackName);
    if (stack == nullptr) {
        SetError(errorInfo, k_Error_BadProtocolStackName);
        return false;
    }
    if (!stack->FindInterfaceManager(interfaceName, manager)) {
        SetError(errorInfo, k_Error_BadInterfaceName);
        return false;
    }
    return true;
}

bool CProtocolStackManager::LookUpDeviceCommandSetManager(const std::string& stackName, const std::string& deviceName,
                                                          std::shared_ptr<CDeviceCommandSetManagerLink>& manager,
                                                          CErrorInfo* errorInfo)
{
    CProtocolStackBase* stack = FindIn(m_stacksOverDevices, stackName);
    if (stack == nullptr) {
        SetError(errorInfo, k_Error_BadProtocolStackName);
        return false;
    }
    if (!stack->FindDeviceCommandSetManager(deviceName, manager)) {
        SetError(errorInfo, k_Error_BadDeviceName);
        return false;
    }
    return true;
}

// ---- opening and closing ----

void CProtocolStackManager::CloseUnusedPort(CInterfaceManagerBase& manager, uint64_t interfaceKeyHandle)
{
    for (const auto& entry : m_registry->GetEntries()) {
        const SRegistrationPath path = entry->GetPath();
        if (path.IsOnInterface() && path.interfaceManager.get() == &manager &&
            path.interfaceKeyHandle == interfaceKeyHandle) {
            return;  // another path runs on the port
        }
    }
    (void)manager.CloseInterfacePort(interfaceKeyHandle, nullptr);  // undo; the open's error stands
}

uint64_t CProtocolStackManager::OpenProtocolStack(std::string stackName, std::string interfaceName,
                                                  std::string portName, CErrorInfo* errorInfo)
{
    CQorSingleLock hold(&GetLock(), true);
    if (m_registry == nullptr) {
        SetError(errorInfo, k_Error_HandleNotValid);
        return 0;
    }
    std::shared_ptr<CInterfaceManagerBase> manager;
    if (!LookUpInterfaceManager(stackName, interfaceName, manager, errorInfo)) {
        return 0;
    }
    CProtocolStackBase* prototype = FindIn(m_stacksOnInterfaces, stackName);
    prototype->UpdateInterfacePorts(interfaceName, nullptr);
    if (!prototype->InitGateway(interfaceName)) {
        SetError(errorInfo, k_Error_BadInterfaceName);
        return 0;
    }
    const uint64_t interfaceKey = manager->OpenInterfacePort(interfaceName, portName, errorInfo);
    if (interfaceKey == 0) {
        return 0;
    }
    uint32_t baudrate = 0;
    uint32_t timeoutMs = 0;
    if (manager->GetPortSettings(interfaceKey, &baudrate, &timeoutMs, nullptr)) {
        prototype->SetBaudrate(baudrate);
        prototype->SetTimeout(timeoutMs);
    }
    const uint64_t keyHandle = m_registry->FindOrRegisterInterfacePath(prototype, manager, interfaceKey);
    CHandleRegistrationMap_PS::Entry entry = m_registry->Find(keyHandle);
    const bool usable = entry != nullptr && entry->GetPath().stack->GetGatewayPStoI() != nullptr;
    if (!usable) {
        // A path without a working clone cannot be reached again: give the port back.
        if (entry != nullptr) {
            m_registry->Unregister(keyHandle);
        }
        CloseUnusedPort(*manager, interfaceKey);
        SetError(errorInfo, k_Error_Internal);
        return 0;
    }
    return keyHandle;
}

uint64_t CProtocolStackManager::RegisterDevicePath(CProtocolStackBase& prototype,
                                                   std::shared_ptr<CDeviceCommandSetManagerLink> manager,
                                                   uint64_t deviceKeyHandle)
{
    uint32_t baudrate = 0;
    uint32_t timeoutMs = 0;
    if (manager->GetProtocolStackSettings(deviceKeyHandle, &baudrate, &timeoutMs, nullptr)) {
        prototype.SetBaudrate(baudrate);
        prototype.SetTimeout(timeoutMs);
    }
    return m_registry->FindOrRegister(&prototype, std::move(manager), deviceKeyHandle);
}

uint64_t CProtocolStackManager::OpenProtocolStackOverDevice(std::string stackName, uint64_t deviceKeyHandle,
                                                            std::string deviceName, CErrorInfo* errorInfo)
{
    CQorSingleLock hold(&GetLock(), true);
    if (m_registry == nullptr) {
        SetError(errorInfo, k_Error_HandleNotValid);
        return 0;
    }
    std::shared_ptr<CDeviceCommandSetManagerLink> manager;
    if (!LookUpDeviceCommandSetManager(stackName, deviceName, manager, errorInfo)) {
        return 0;
    }
    CProtocolStackBase* prototype = FindIn(m_stacksOverDevices, stackName);
    if (!prototype->InitReverseGateway(deviceName)) {
        SetError(errorInfo, k_Error_BadDeviceName);
        return 0;
    }
    return RegisterDevicePath(*prototype, std::move(manager), deviceKeyHandle);
}

uint64_t CProtocolStackManager::OpenProtocolStackOverDeviceHandle(std::string stackName, std::string deviceName,
                                                                  uint64_t deviceProtocolKeyHandle,
                                                                  CErrorInfo* errorInfo)
{
    CQorSingleLock hold(&GetLock(), true);
    if (m_registry == nullptr) {
        SetError(errorInfo, k_Error_Internal);
        return 0;
    }
    std::shared_ptr<CDeviceCommandSetManagerLink> manager;
    if (!LookUpDeviceCommandSetManager(stackName, deviceName, manager, errorInfo)) {
        return 0;
    }
    const uint64_t deviceKey = manager->OpenDeviceOnProtocolStackHandle(deviceName, deviceProtocolKeyHandle, errorInfo);
    if (deviceKey == 0) {
        return 0;
    }
    CProtocolStackBase* prototype = FindIn(m_stacksOverDevices, stackName);
    uint64_t keyHandle = 0;
    if (!prototype->InitReverseGateway(deviceName)) {
        SetError(errorInfo, k_Error_BadDeviceName);
    } else {
        keyHandle = RegisterDevicePath(*prototype, manager, deviceKey);
    }
    if (keyHandle == 0) {
        (void)manager->CloseDevice(deviceKey, nullptr);  // undo; the open's error stands
    }
    return keyHandle;
}

bool CProtocolStackManager::CloseProtocolStack(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    return EndKeyHandle(keyHandle, errorInfo, [&](const SRegistrationPath& path) {
        if (path.IsOnInterface() && !path.interfaceManager->CloseInterfacePort(path.interfaceKeyHandle, errorInfo)) {
            return false;
        }
        if (!m_registry->Unregister(keyHandle)) {
            SetError(errorInfo, k_Error_Internal);
            return false;
        }
        return true;
    });
}

bool CProtocolStackManager::UnregisterKeyHandle(uint64_t keyHandle, uint32_t ignored, CErrorInfo* errorInfo)
{
    return EndKeyHandle(keyHandle, errorInfo, [&](const SRegistrationPath& path) {
        if (!path.IsOverDevice() || path.IsOnInterface()) {
            SetError(errorInfo, k_Error_Internal);
            return false;
        }
        if (!path.deviceManager->UnregisterKeyHandle(path.deviceKeyHandle, ignored, errorInfo)) {
            return false;
        }
        if (!m_registry->Unregister(keyHandle)) {
            SetError(errorInfo, k_Error_Internal);
            return false;
        }
        return true;
    });
}

template <class Release>
bool CProtocolStackManager::EmptyRegistry(Release release)
{
    if (m_registry == nullptr) {
        return false;
    }
    while (CHandleRegistrationMap_PS::Entry entry = m_registry->GetFirstEntry()) {
        if (!release(entry->GetPath())) {
            return false;
        }
        // The entry leaves the list; a thread that still waits on its lock keeps it alive and
        // finds it free.
        m_registry->RemoveEntry(entry.get());
    }
    return true;
}

bool CProtocolStackManager::CloseAllProtocolStacks(CErrorInfo* errorInfo)
{
    return EmptyRegistry([&](const SRegistrationPath& path) {
        return path.keyHandle == 0 || !path.IsInUse() || CloseProtocolStack(path.keyHandle, errorInfo);
    });
}

bool CProtocolStackManager::UnregisterAllKeyHandles(uint32_t ignored, CErrorInfo* errorInfo)
{
    return EmptyRegistry([&](const SRegistrationPath& path) {
        return path.keyHandle == 0 || !path.IsOverDevice() || UnregisterKeyHandle(path.keyHandle, ignored, errorInfo);
    });
}

bool CProtocolStackManager::AreAllProtocolStacksClosed()
{
    return m_registry != nullptr && !m_registry->HoldsAnyKeyHandle();
}

// ---- key handles by names ----

bool CProtocolStackManager::GetKeyHandle(std::string stackName, std::string interfaceName, std::string portName,
                                         uint64_t& keyHandle, CErrorInfo* errorInfo)
{
    keyHandle = 0;
    if (m_registry == nullptr) {
        return false;
    }
    uint32_t failure = k_Error_BadProtocolStackName;
    for (const auto& entry : m_registry->GetEntries()) {
        const SRegistrationPath path = entry->GetPath();
        if (!path.stack || !path.interfaceManager || path.keyHandle == 0 ||
            !IsSameProtocolName(path.stack->GetName(), stackName)) {
            continue;
        }
        std::string name;
        if (!path.interfaceManager->GetInterfaceName(path.interfaceKeyHandle, &name, nullptr) ||
            !IsSameProtocolName(name, interfaceName)) {
            failure = std::max(failure, k_Error_BadInterfaceName);
            continue;
        }
        if (!path.interfaceManager->GetPortName(path.interfaceKeyHandle, &name, nullptr) ||
            !IsSameProtocolName(name, portName)) {
            failure = k_Error_BadPortName;
            continue;
        }
        keyHandle = path.keyHandle;
        return true;
    }
    SetError(errorInfo, failure);
    return false;
}

bool CProtocolStackManager::GetKeyHandleOverDevice(std::string stackName, std::string deviceName,
                                                   const CLayerParameterStack& layerParameters, uint64_t& keyHandle,
                                                   CErrorInfo* errorInfo)
{
    keyHandle = 0;
    if (m_registry == nullptr) {
        return false;
    }
    uint8_t wantedNodeId = 0;
    const CParameterSet* first = layerParameters.GetSet(0);
    const CLayerParameterSet* firstLayerSet = first != nullptr ? first->AsLayerSet() : nullptr;
    if (firstLayerSet != nullptr && firstLayerSet->GetLayer() == k_Layer_Device) {
        const CParameterSetEntry* nodeId = firstLayerSet->FindEntry(k_NodeId);
        if (nodeId != nullptr && nodeId->GetValue().size() == 1) {
            wantedNodeId = nodeId->GetValue()[0];
        }
    }
    uint32_t failure = k_Error_BadProtocolStackName;
    for (const auto& entry : m_registry->GetEntries()) {
        const SRegistrationPath path = entry->GetPath();
        if (!path.IsOverDevice() || path.keyHandle == 0 || !IsSameProtocolName(path.stack->GetName(), stackName)) {
            continue;
        }
        std::string name;
        if (!path.deviceManager->GetDeviceName(path.deviceKeyHandle, name, nullptr) ||
            !IsSameProtocolName(name, deviceName)) {
            // A path that came as far as the node keeps telling that.
            if (failure != k_Error_BadAddressParameter) {
                failure = k_Error_BadDeviceName;
            }
            continue;
        }
        uint8_t nodeId = 0;
        if (!path.deviceManager->GetLayerManager()->GetParameterData(k_Layer_Device, path.deviceKeyHandle, k_NodeId,
                                                                     &nodeId, 1, nullptr) ||
            nodeId != wantedNodeId) {
            failure = k_Error_BadAddressParameter;
            continue;
        }
        keyHandle = path.keyHandle;
        return true;
    }
    SetError(errorInfo, failure);
    return false;
}

// ---- operations on one key handle ----

template <class Operation>
bool CProtocolStackManager::WithKeyHandle(uint64_t keyHandle, CErrorInfo* errorInfo, Operation operation)
{
    return WithKeyHandleHold(keyHandle, errorInfo, std::nullopt,
                             [&](const SRegistrationPath& path, CKeptLockHold&) { return operation(path); });
}

// A thread that keeps the key handle for a sequence may open or close meanwhile: a close waits for
// the key handle before it takes the manager lock, and only for a bound (it may run under the
// locks of the layers above).
template <class Operation>
bool CProtocolStackManager::EndKeyHandle(uint64_t keyHandle, CErrorInfo* errorInfo, Operation operation)
{
    return WithKeyHandleHold(keyHandle, errorInfo, k_KeyHandleWaitUnderManagerLock,
                             [&](const SRegistrationPath& held, CKeptLockHold& hold) {
                                 CQorSingleLock managerLock(&GetLock(), true);
                                 // The end empties the registration's fields under the operation.
                                 const SRegistrationPath path = held;
                                 if (!operation(path)) {
                                     return false;
                                 }
                                 hold.ReleaseAtEnd();
                                 return true;
                             });
}

template <class Operation>
bool CProtocolStackManager::WithKeyHandleHold(uint64_t keyHandle, CErrorInfo* errorInfo,
                                              std::optional<std::chrono::milliseconds> bound, Operation operation)
{
    if (m_registry == nullptr) {
        return false;
    }
    CHandleRegistration_PS* entry = m_registry->FindEntry(keyHandle);  // lives as long as the registry
    if (entry == nullptr || entry->GetLock() == nullptr) {
        SetError(errorInfo, k_Error_HandleNotValid);
        return false;
    }
    CKeptLockHold hold(*entry->GetLock(), bound);
    if (!hold.IsHeld()) {
        SetError(errorInfo, hold.IsTimedOut() ? k_Error_Timeout : k_Error_Internal);
        return false;
    }
    bool otherKeyHandle = false;
    const SRegistrationPath* path = entry->GetHeldPath(keyHandle, otherKeyHandle);
    if (path == nullptr) {
        SetError(errorInfo, otherKeyHandle ? k_Error_HandleNotValid : k_Error_Internal);
        return false;
    }
    return operation(*path, hold);
}

bool CProtocolStackManager::GetGatewayKeyHandle(uint64_t keyHandle, uint64_t& deviceKeyHandle, CErrorInfo* errorInfo)
{
    return WithKeyHandle(keyHandle, errorInfo, [&](const SRegistrationPath& path) {
        if (!path.IsOverDevice() || path.IsOnInterface()) {
            SetError(errorInfo, k_Error_Internal);
            return false;
        }
        deviceKeyHandle = path.deviceKeyHandle;
        return true;
    });
}

bool CProtocolStackManager::GetGatewayLowerKeyHandle(uint64_t keyHandle, uint64_t& lowerKeyHandle,
                                                     CErrorInfo* errorInfo)
{
    return WithKeyHandle(keyHandle, errorInfo, [&](const SRegistrationPath& path) {
        if (!path.IsOverDevice() || path.IsOnInterface() ||
            !path.deviceManager->GetProtocolStackKeyHandle(path.deviceKeyHandle, lowerKeyHandle, nullptr)) {
            SetError(errorInfo, k_Error_Internal);
            return false;
        }
        return true;
    });
}

bool CProtocolStackManager::GetProtocolStackSettings(uint64_t keyHandle, uint32_t* baudrate, uint32_t* timeoutMs,
                                                     CErrorInfo* errorInfo)
{
    return WithKeyHandle(keyHandle, errorInfo, [&](const SRegistrationPath& path) {
        if (path.IsOnInterface()) {
            uint32_t readBaudrate = 0;
            uint32_t readTimeout = 0;
            if (!path.interfaceManager->GetPortSettings(path.interfaceKeyHandle, &readBaudrate, &readTimeout,
                                                        errorInfo)) {
                return false;
            }
            if (baudrate != nullptr) {
                *baudrate = readBaudrate;
            }
            if (timeoutMs != nullptr) {
                *timeoutMs = readTimeout;
                path.stack->SetTimeout(readTimeout);
            }
            return true;
        }
        if (baudrate != nullptr) {
            *baudrate = path.stack->GetBaudrate();
        }
        if (timeoutMs != nullptr) {
            *timeoutMs = path.stack->GetTimeout();
        }
        return true;
    });
}

bool CProtocolStackManager::SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs,
                                                     bool changeOnly, CErrorInfo* errorInfo)
{
    return WithKeyHandle(keyHandle, errorInfo, [&](const SRegistrationPath& path) {
        path.stack->SetTimeout(timeoutMs);
        if (path.IsOnInterface()) {
            return path.interfaceManager->SetPortSettings(path.interfaceKeyHandle, baudrate, timeoutMs, changeOnly,
                                                          errorInfo);
        }
        if (CGatewayPStoDCS* reverse = path.stack->GetGatewayPStoDCS()) {
            reverse->UpdateFrameTimeout(path.deviceManager->GetLayerManager(), path.deviceKeyHandle, timeoutMs);
        }
        if (baudrate == 0) {
            path.deviceManager->GetProtocolStackSettings(path.deviceKeyHandle, &baudrate, nullptr, nullptr);
        }
        return path.deviceManager->SetProtocolStackSettings(path.deviceKeyHandle, baudrate, timeoutMs, changeOnly,
                                                            errorInfo);
    });
}

bool CProtocolStackManager::ReservedHandleOperation(uint64_t keyHandle, uint32_t value, CErrorInfo* errorInfo)
{
    return WithKeyHandle(keyHandle, errorInfo, [&](const SRegistrationPath& path) {
        return path.stack->ReservedHandleOperation(value, errorInfo);
    });
}

bool CProtocolStackManager::ReservedHandleWordOperation(uint64_t keyHandle, uint16_t value, CErrorInfo* errorInfo)
{
    return WithKeyHandle(keyHandle, errorInfo, [&](const SRegistrationPath& path) {
        return path.stack->ReservedHandleWordOperation(value, errorInfo);
    });
}

bool CProtocolStackManager::GetProtocolStackName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return WithKeyHandle(keyHandle, errorInfo, [&](const SRegistrationPath& path) {
        if (!path.stack->GetProtocolStackName(&name)) {
            SetError(errorInfo, k_Error_Internal);
            return false;
        }
        return true;
    });
}

bool CProtocolStackManager::GetDeviceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return WithKeyHandle(keyHandle, errorInfo, [&](const SRegistrationPath& path) {
        if (!path.IsOverDevice() || path.IsOnInterface()) {
            SetError(errorInfo, k_Error_Internal);
            return false;
        }
        return path.deviceManager->GetDeviceName(path.deviceKeyHandle, name, errorInfo);
    });
}

bool CProtocolStackManager::GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return WithKeyHandle(keyHandle, errorInfo, [&](const SRegistrationPath& path) {
        if (!path.IsOnInterface()) {
            SetError(errorInfo, k_Error_Internal);
            return false;
        }
        return path.interfaceManager->GetInterfaceName(path.interfaceKeyHandle, &name, errorInfo);
    });
}

bool CProtocolStackManager::GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return WithKeyHandle(keyHandle, errorInfo, [&](const SRegistrationPath& path) {
        if (!path.IsOnInterface()) {
            SetError(errorInfo, k_Error_Internal);
            return false;
        }
        return path.interfaceManager->GetPortName(path.interfaceKeyHandle, &name, errorInfo);
    });
}

bool CProtocolStackManager::EnableTracing(uint64_t keyHandle, std::string fileName, CErrorInfo* errorInfo)
{
    return WithKeyHandle(keyHandle, errorInfo, [&](const SRegistrationPath& path) {
        if (!path.IsOnInterface()) {
            SetError(errorInfo, k_Error_Internal);
            return false;
        }
        return path.interfaceManager->EnableTracing(path.interfaceKeyHandle, fileName, errorInfo);
    });
}

bool CProtocolStackManager::DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    return WithKeyHandle(keyHandle, errorInfo, [&](const SRegistrationPath& path) {
        if (!path.IsOnInterface()) {
            SetError(errorInfo, k_Error_Internal);
            return false;
        }
        return path.interfaceManager->DisableTracing(path.interfaceKeyHandle, errorInfo);
    });
}

bool CProtocolStackManager::IsKeyHandleOpenedBy(uint64_t deviceKeyHandle, uint64_t keyHandle)
{
    CHandleRegistrationMap_PS::Entry entry = m_registry != nullptr ? m_registry->Find(keyHandle) : nullptr;
    if (entry == nullptr) {
        return false;
    }
    const SRegistrationPath path = entry->GetPath();
    return path.IsOverDevice() && path.deviceKeyHandle == deviceKeyHandle;
}

// ---- forwarders by stack name ----

bool CProtocolStackManager::GetProtocolStackSettingsByNames(std::string stackName, std::string interfaceName,
                                                            uint32_t& baudrate, uint32_t& timeoutMs,
                                                            CErrorInfo* errorInfo)
{
    return WithStackByName(m_stacksOnInterfaces, stackName, errorInfo, [&](CProtocolStackBase& stack) {
        return stack.GetProtocolStackSettings(interfaceName, baudrate, timeoutMs, errorInfo);
    });
}

bool CProtocolStackManager::ContainsProtocolStack(std::string stackName)
{
    return FindIn(m_stacksOnInterfaces, stackName) != nullptr || FindIn(m_stacksOverDevices, stackName) != nullptr;
}

bool CProtocolStackManager::SetProtocolStackSettingsByNames(std::string stackName, std::string interfaceName,
                                                            uint32_t baudrate, uint32_t timeoutMs,
                                                            CErrorInfo* errorInfo)
{
    return WithStackByName(m_stacksOnInterfaces, stackName, errorInfo, [&](CProtocolStackBase& stack) {
        return stack.SetProtocolStackSettings(interfaceName, baudrate, timeoutMs, errorInfo);
    });
}

bool CProtocolStackManager::InitInterfaceDriver(std::string stackName, std::string interfaceName,
                                                std::string driverName, CErrorInfo* errorInfo)
{
    return WithStackByName(m_stacksOnInterfaces, stackName, errorInfo, [&](CProtocolStackBase& stack) {
        return stack.InitInterfaceDriver(interfaceName, driverName, errorInfo);
    });
}

bool CProtocolStackManager::InitInterfaceDefaultDriver(std::string stackName, std::string interfaceName,
                                                       CErrorInfo* errorInfo)
{
    return WithStackByName(m_stacksOnInterfaces, stackName, errorInfo, [&](CProtocolStackBase& stack) {
        return stack.InitInterfaceDefaultDriver(interfaceName, errorInfo);
    });
}

bool CProtocolStackManager::ResetPortNameSelection(std::string stackName, std::string interfaceName,
                                                   CErrorInfo* errorInfo)
{
    return WithStackByName(m_stacksOnInterfaces, stackName, errorInfo, [&](CProtocolStackBase& stack) {
        return stack.ResetPortNameSelection(interfaceName, errorInfo);
    });
}

bool CProtocolStackManager::UpdateInterfacePorts(std::string stackName, std::string interfaceName,
                                                 CErrorInfo* errorInfo)
{
    return WithStackByName(m_stacksOnInterfaces, stackName, errorInfo, [&](CProtocolStackBase& stack) {
        return stack.UpdateInterfacePorts(interfaceName, errorInfo);
    });
}

bool CProtocolStackManager::GetProtocolStackNameSelectionOverDevice(std::string stackName, std::string deviceName,
                                                                    std::vector<std::string>& names,
                                                                    CErrorInfo* errorInfo)
{
    return WithStackByName(m_stacksOverDevices, stackName, errorInfo, [&](CProtocolStackBase& stack) {
        return stack.GetProtocolStackNameSelectionOverDevice(deviceName, names, errorInfo);
    });
}

namespace {

bool ListStackNames(const std::vector<std::unique_ptr<CProtocolStackBase>>& stacks, std::vector<std::string>& names)
{
    names.clear();
    for (const auto& stack : stacks) {
        names.push_back(stack->GetName());
    }
    return true;
}

}  // namespace

bool CProtocolStackManager::GetProtocolStackNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo)
{
    CQorSingleLock hold(&GetLock(), true);
    if (names == nullptr) {
        SetError(errorInfo, k_Error_NullPointer);
        return false;
    }
    return ListStackNames(m_stacksOnInterfaces, *names);
}

bool CProtocolStackManager::GetProtocolStackNameSelectionOfGateways(std::vector<std::string>* names,
                                                                    CErrorInfo* errorInfo)
{
    CQorSingleLock hold(&GetLock(), true);
    if (names == nullptr) {
        SetError(errorInfo, k_Error_NullPointer);
        return false;
    }
    return ListStackNames(m_stacksOverDevices, *names);
}

bool CProtocolStackManager::GetInterfaceNameSelection(std::string stackName, std::vector<std::string>* names,
                                                      CErrorInfo* errorInfo)
{
    return WithStackByName(m_stacksOnInterfaces, stackName, errorInfo, [&](CProtocolStackBase& stack) {
        return stack.GetInterfaceNameSelection(names, errorInfo);
    });
}

bool CProtocolStackManager::GetPortNameSelection(std::string stackName, std::string interfaceName,
                                                 std::vector<std::string>& names, CErrorInfo* errorInfo)
{
    return WithStackByName(m_stacksOnInterfaces, stackName, errorInfo, [&](CProtocolStackBase& stack) {
        return stack.GetPortNameSelection(interfaceName, names, errorInfo);
    });
}

bool CProtocolStackManager::GetBaudrateSelection(std::string stackName, std::string interfaceName, std::string portName,
                                                 std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo)
{
    return WithStackByName(m_stacksOnInterfaces, stackName, errorInfo, [&](CProtocolStackBase& stack) {
        return stack.GetBaudrateSelection(interfaceName, portName, baudrates, errorInfo);
    });
}

bool CProtocolStackManager::ReservedStackOperation(std::string stackName, uint32_t value, CErrorInfo* errorInfo)
{
    return WithStackByName(m_stacksOnInterfaces, stackName, errorInfo,
                           [&](CProtocolStackBase& stack) { return stack.ReservedStackOperation(value, errorInfo); });
}

bool CProtocolStackManager::GetDeviceNameSelection(std::string stackName, std::vector<std::string>* names,
                                                   CErrorInfo* errorInfo)
{
    return WithStackByName(m_stacksOverDevices, stackName, errorInfo,
                           [&](CProtocolStackBase& stack) { return stack.GetDeviceNameSelection(names, errorInfo); });
}

// ---- lower managers of the stacks ----

bool CProtocolStackManager::AddInterfaceManager(std::string stackName, std::shared_ptr<CInterfaceManagerBase> manager)
{
    CProtocolStackBase* stack = FindIn(m_stacksOnInterfaces, stackName);
    return stack != nullptr && manager != nullptr && stack->AddInterfaceManager(std::move(manager));
}

bool CProtocolStackManager::FindInterfaceManager(std::string stackName, std::string interfaceName,
                                                 std::shared_ptr<CInterfaceManagerBase>& manager)
{
    CErrorInfo discarded;
    return LookUpInterfaceManager(stackName, interfaceName, manager, &discarded);
}

bool CProtocolStackManager::RemoveInterfaceManager(std::string stackName, const CInterfaceManagerBase* manager)
{
    CProtocolStackBase* stack = FindIn(m_stacksOnInterfaces, stackName);
    return stack != nullptr && stack->RemoveInterfaceManager(manager);
}

bool CProtocolStackManager::AddProtocolStackManagerOverDevice(std::string stackName, std::string deviceName,
                                                              CLayerManagerBase* manager)
{
    CErrorInfo discarded;
    std::shared_ptr<CDeviceCommandSetManagerLink> deviceManager;
    return LookUpDeviceCommandSetManager(stackName, deviceName, deviceManager, &discarded) &&
           deviceManager->AddProtocolStackManager(deviceName, manager);
}

bool CProtocolStackManager::FindProtocolStackManagerOverDevice(std::string stackName, std::string deviceName,
                                                               std::string lowerStackName, CLayerManagerBase*& manager)
{
    CErrorInfo discarded;
    std::shared_ptr<CDeviceCommandSetManagerLink> deviceManager;
    return LookUpDeviceCommandSetManager(stackName, deviceName, deviceManager, &discarded) &&
           deviceManager->FindProtocolStackManager(deviceName, lowerStackName, manager);
}

}  // namespace arvo
