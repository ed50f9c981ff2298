// src/ps/ProtocolStackBase.cpp
#include "ps/ProtocolStackBase.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "core/ParameterSet.h"
#include "platform/ProcessSemaphoreTable.h"
#include "platform/QorSemaphore.h"
#include "ps/InterfaceManagerCreator.h"
#include "ps/ProtocolNames.h"
#include "util/XXMLFile.h"

#include <algorithm>

namespace arvo {

CProtocolStackBase::CProtocolStackBase()
{
    CProtocolStackBase::InitErrorHandling();
}

CProtocolStackBase::~CProtocolStackBase()
{
    DeletePlugInManager();
}

std::unique_ptr<CProtocolStackBase> CProtocolStackBase::Clone() const
{
    return nullptr;
}

bool CProtocolStackBase::IsEqual(const CProtocolStackBase* other) const
{
    return other != nullptr && other->m_name == m_name && other->m_instanceId == m_instanceId;
}

bool CProtocolStackBase::InitDevice(const std::string& deviceName, const std::string& deviceStackName,
                                    CErrorInfo* errorInfo)
{
    if (deviceName.empty()) {
        return true;
    }
    std::shared_ptr<CDeviceCommandSetManagerLink> manager;
    if (!FindDeviceCommandSetManager(deviceName, manager) && !m_deviceManagers.empty()) {
        manager = m_deviceManagers.back();
    }
    const bool created = manager == nullptr;
    if (created) {
        manager = CDeviceCommandSetManagerLink::Create(m_instanceId);
        if (manager == nullptr) {
            return false;
        }
    }
    if (!IsDeviceNameSupported(deviceName) ||
        !manager->InitDeviceInterface(deviceName, deviceStackName, std::string(), errorInfo)) {
        return false;
    }
    if (created) {
        m_deviceManagers.push_back(std::move(manager));
    }
    return true;
}

bool CProtocolStackBase::InitInterface(const std::string& interfaceName, CErrorInfo* errorInfo)
{
    return InitInterfaceWith(interfaceName, nullptr, errorInfo);
}

bool CProtocolStackBase::InitInterfaces(CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackBase::InitInterfacePort(const std::string& interfaceName, const std::string& portName,
                                           CErrorInfo* errorInfo)
{
    return InitInterfaceWith(interfaceName, &portName, errorInfo);
}

bool CProtocolStackBase::InitInterfaceWith(const std::string& interfaceName, const std::string* portName,
                                           CErrorInfo* errorInfo)
{
    if (interfaceName.empty()) {
        return true;
    }
    std::shared_ptr<CInterfaceManagerBase> manager = FindInterfaceManagerOrLast(interfaceName);
    const bool created = manager == nullptr;
    if (created) {
        manager = CInterfaceManagerCreator::Create(m_instanceId);
        if (manager == nullptr) {
            return false;
        }
    }
    if (!IsInterfaceNameSupported(interfaceName)) {
        return false;
    }
    const bool ready = portName != nullptr ? manager->InitInterfacePort(interfaceName, *portName, errorInfo)
                                           : manager->InitInterface(interfaceName, errorInfo);
    if (ready) {
        ApplyInterfaceDefaults(*manager, interfaceName);
    }
    if (m_plugInManager != nullptr) {
        if (portName != nullptr) {
            m_plugInManager->AddInterfacePort(interfaceName, *portName);
        } else {
            m_plugInManager->AddInterface(interfaceName);
        }
    }
    if (created) {
        m_interfaceManagers.push_back(std::move(manager));
    }
    return true;
}

void CProtocolStackBase::ApplyInterfaceDefaults(CInterfaceManagerBase& /*manager*/,
                                                const std::string& /*interfaceName*/)
{}

bool CProtocolStackBase::InitInterfaceDriver(const std::string& interfaceName, const std::string& driverName,
                                             CErrorInfo* errorInfo)
{
    auto manager = FindInterfaceManagerOrLast(interfaceName);
    if (manager == nullptr) {
        SetError(errorInfo, k_Error_BadInterfaceName);
        return false;
    }
    return manager->InitInterfaceDriver(interfaceName, driverName, errorInfo);
}

bool CProtocolStackBase::InitInterfaceDefaultDriver(const std::string& interfaceName, CErrorInfo* errorInfo)
{
    auto manager = FindInterfaceManagerOrLast(interfaceName);
    if (manager == nullptr) {
        SetError(errorInfo, k_Error_BadInterfaceName);
        return false;
    }
    return manager->InitInterfaceDefaultDriver(interfaceName, errorInfo);
}

bool CProtocolStackBase::ResetPortNameSelection(const std::string& interfaceName, CErrorInfo* errorInfo)
{
    auto manager = RequireInterfaceManager(interfaceName, errorInfo);
    return manager != nullptr && manager->ResetPortNameSelection(interfaceName, errorInfo);
}

bool CProtocolStackBase::UpdateInterfacePorts(const std::string& interfaceName, CErrorInfo* errorInfo)
{
    auto manager = FindInterfaceManagerOrLast(interfaceName);
    if (manager == nullptr || !IsInterfaceNameSupported(interfaceName)) {
        return false;
    }
    return manager->UpdateInterfacePorts(interfaceName, errorInfo);
}

bool CProtocolStackBase::GetInterfaceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo)
{
    if (names == nullptr) {
        SetError(errorInfo, k_Error_NullPointer);
        return false;
    }
    if (m_plugInManager != nullptr) {
        m_plugInManager->Update();
    }
    names->clear();
    for (const auto& manager : m_interfaceManagers) {
        std::vector<std::string> found;
        if (manager->GetInterfaceNameSelection(&found, nullptr)) {
            MergeProtocolNames(*names, found);
        }
    }
    return true;
}

bool CProtocolStackBase::GetPortNameSelection(const std::string& interfaceName, std::vector<std::string>& names,
                                              CErrorInfo* errorInfo)
{
    auto manager = RequireInterfaceManager(interfaceName, errorInfo);
    return manager != nullptr && manager->GetPortNameSelection(interfaceName, &names, errorInfo);
}

bool CProtocolStackBase::GetBaudrateSelection(const std::string& interfaceName, const std::string& portName,
                                              std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo)
{
    auto manager = RequireInterfaceManager(interfaceName, errorInfo);
    return manager != nullptr && manager->GetBaudrateSelection(interfaceName, portName, &baudrates, errorInfo);
}

bool CProtocolStackBase::ReservedStackOperation(uint32_t /*value*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackBase::GetProtocolStackSettings(const std::string& interfaceName, uint32_t& baudrate,
                                                  uint32_t& timeoutMs, CErrorInfo* errorInfo)
{
    auto manager = RequireInterfaceManager(interfaceName, errorInfo);
    return manager != nullptr && manager->GetDefaultPortSettings(interfaceName, &baudrate, &timeoutMs, errorInfo);
}

bool CProtocolStackBase::SetProtocolStackSettings(const std::string& interfaceName, uint32_t baudrate,
                                                  uint32_t timeoutMs, CErrorInfo* errorInfo)
{
    auto manager = RequireInterfaceManager(interfaceName, errorInfo);
    return manager != nullptr && manager->SetDefaultPortSettings(interfaceName, baudrate, timeoutMs, errorInfo);
}

bool CProtocolStackBase::GetDeviceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo)
{
    if (names == nullptr) {
        SetError(errorInfo, k_Error_NullPointer);
        return false;
    }
    names->clear();
    for (const auto& manager : m_deviceManagers) {
        std::vector<std::string> found;
        if (manager->GetDeviceNameSelection(found, nullptr)) {
            MergeProtocolNames(*names, found);
        }
    }
    return true;
}

bool CProtocolStackBase::GetProtocolStackNameSelectionOverDevice(const std::string& deviceName,
                                                                 std::vector<std::string>& names, CErrorInfo* errorInfo)
{
    std::shared_ptr<CDeviceCommandSetManagerLink> manager;
    if (!FindDeviceCommandSetManager(deviceName, manager)) {
        SetError(errorInfo, k_Error_BadDeviceName);
        return false;
    }
    return manager->GetProtocolStackNameSelection(deviceName, names, errorInfo);
}

bool CProtocolStackBase::GetProtocolStackName(std::string* name) const
{
    if (name == nullptr) {
        return false;
    }
    *name = m_name;
    return true;
}

bool CProtocolStackBase::ReservedHandleOperation(uint32_t /*value*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackBase::ReservedHandleWordOperation(uint16_t /*value*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackBase::AddDeviceCommandSetManager(std::shared_ptr<CDeviceCommandSetManagerLink> manager)
{
    if (manager == nullptr) {
        return false;
    }
    m_deviceManagers.push_back(std::move(manager));
    return true;
}

bool CProtocolStackBase::AddInterfaceManager(std::shared_ptr<CInterfaceManagerBase> manager)
{
    if (manager == nullptr) {
        return false;
    }
    m_interfaceManagers.push_back(std::move(manager));
    return true;
}

bool CProtocolStackBase::RemoveInterfaceManager(const CInterfaceManagerBase* manager)
{
    if (manager == nullptr) {
        return false;
    }
    std::erase_if(m_interfaceManagers, [manager](const auto& entry) { return entry.get() == manager; });
    return true;
}

bool CProtocolStackBase::FindDeviceCommandSetManager(const std::string& deviceName,
                                                     std::shared_ptr<CDeviceCommandSetManagerLink>& manager)
{
    for (const auto& entry : m_deviceManagers) {
        if (entry->ContainsDevice(deviceName)) {
            manager = entry;
            return true;
        }
    }
    return FindDeviceCommandSetManagerHook(deviceName, manager);
}

bool CProtocolStackBase::FindInterfaceManager(const std::string& interfaceName,
                                              std::shared_ptr<CInterfaceManagerBase>& manager)
{
    for (const auto& entry : m_interfaceManagers) {
        if (entry->ContainsInterface(interfaceName)) {
            manager = entry;
            return true;
        }
    }
    return FindInterfaceManagerHook(interfaceName, manager);
}

bool CProtocolStackBase::FindDeviceCommandSetManagerHook(const std::string& /*deviceName*/,
                                                         std::shared_ptr<CDeviceCommandSetManagerLink>& manager)
{
    manager.reset();
    return false;
}

bool CProtocolStackBase::FindInterfaceManagerHook(const std::string& /*interfaceName*/,
                                                  std::shared_ptr<CInterfaceManagerBase>& manager)
{
    manager.reset();
    return false;
}

bool CProtocolStackBase::AddPortName(const std::string& interfaceName, const std::string& portName,
                                     CErrorInfo* /*errorInfo*/)
{
    for (const auto& manager : m_interfaceManagers) {
        if (manager->ContainsInterface(interfaceName)) {
            return !IsInterfaceNameSupported(interfaceName) || manager->AddPortName(interfaceName, portName);
        }
    }
    return false;
}

bool CProtocolStackBase::RemovePortName(const std::string& interfaceName, const std::string& portName,
                                        CErrorInfo* /*errorInfo*/)
{
    for (const auto& manager : m_interfaceManagers) {
        if (manager->ContainsInterface(interfaceName)) {
            return !IsInterfaceNameSupported(interfaceName) || manager->RemovePortName(interfaceName, portName);
        }
    }
    return false;
}

bool CProtocolStackBase::InitGateway(const std::string& /*interfaceName*/)
{
    return false;
}

bool CProtocolStackBase::InitReverseGateway(const std::string& /*deviceName*/)
{
    return false;
}

bool CProtocolStackBase::InitBaudrateSelection(const std::string& interfaceName, const std::vector<uint32_t>& baudrates)
{
    bool allSet = true;
    for (const auto& manager : m_interfaceManagers) {
        allSet = manager->SetBaudrateSelection(interfaceName, baudrates, nullptr) && allSet;
    }
    return allSet;
}

bool CProtocolStackBase::SetDefaultProtocolStackSettings(const std::string& interfaceName, uint32_t baudrate,
                                                         uint32_t timeoutMs)
{
    bool allSet = true;
    for (const auto& manager : m_interfaceManagers) {
        allSet = manager->InitPortSettings(interfaceName, baudrate, timeoutMs, nullptr) && allSet;
    }
    return allSet;
}

bool CProtocolStackBase::ExecuteCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                        uint64_t transactionHandle)
{
    return RunCommand(command, lowerManager, lowerHandle, transactionHandle);
}

bool CProtocolStackBase::GetCommandInfo(std::string& /*text*/)
{
    return false;
}

bool CProtocolStackBase::SetLockingMode(int32_t mode)
{
    bool allSet = true;
    if (m_gateway != nullptr) {
        allSet = m_gateway->SetLockingMode(mode) && allSet;
    }
    if (m_reverseGateway != nullptr) {
        allSet = m_reverseGateway->SetLockingMode(mode) && allSet;
    }
    return allSet;
}

void CProtocolStackBase::InitJournal(CCommandJournal* journal)
{
    m_journal = journal;
    for (const auto& manager : m_interfaceManagers) {
        manager->InitJournal(journal);
    }
    for (const auto& manager : m_deviceManagers) {
        manager->GetLayerManager()->InitJournal(journal);
    }
    HandJournalToCommands();
}

void CProtocolStackBase::ResetJournal()
{
    m_journal = nullptr;
    for (const auto& manager : m_interfaceManagers) {
        manager->ResetJournal();
    }
    for (const auto& manager : m_deviceManagers) {
        manager->GetLayerManager()->ResetJournal();
    }
    HandJournalToCommands();
}

bool CProtocolStackBase::InitErrorHandling()
{
    DeleteErrorHandling();
    m_errorHandling = std::make_unique<CErrorHandling>();
    return true;
}

bool CProtocolStackBase::DeleteErrorHandling()
{
    m_errorHandling.reset();
    return true;
}

bool CProtocolStackBase::SetManagerId(int32_t instanceId)
{
    m_instanceId = instanceId;
    if (m_plugInManager != nullptr) {
        m_plugInManager->SetInstanceId(instanceId);
    }
    return true;
}

bool CProtocolStackBase::IsInterfaceNameSupported(const std::string& /*interfaceName*/) const
{
    return false;
}

bool CProtocolStackBase::IsDeviceNameSupported(const std::string& /*deviceName*/) const
{
    return false;
}

bool CProtocolStackBase::CreateSemaphore(const std::string& interfaceName, const std::string& portName)
{
    if (m_semaphore != nullptr) {
        return false;
    }
    m_semaphore =
        CProcessSemaphoreTable::Acquire(CProcessSemaphoreTable::FormatPortSemaphoreName(interfaceName, portName));
    return true;
}

bool CProtocolStackBase::CreatePlugInManager(uint32_t settleTimeMs)
{
    DeletePlugInManager();
    m_plugInManager = CStackPlugInManager::Create(*this);
    m_plugInManager->SetSettleTime(settleTimeMs);
    return true;
}

bool CProtocolStackBase::DeletePlugInManager()
{
    if (m_plugInManager == nullptr) {
        return false;
    }
    m_plugInManager->StopMonitor();
    m_plugInManager.reset();
    return true;
}

void CProtocolStackBase::CopyFrom(const CProtocolStackBase& other)
{
    m_instanceId = other.m_instanceId;
    SetTimeout(other.GetTimeout());
    SetBaudrate(other.GetBaudrate());
    m_name = other.m_name;
    m_journal = other.m_journal;
    m_gateway = other.m_gateway != nullptr ? other.m_gateway->CloneGatewayPStoI() : nullptr;
    m_reverseGateway = other.m_reverseGateway != nullptr ? other.m_reverseGateway->CloneGatewayPStoDCS() : nullptr;
    HandCurrentGatewayToCommands();
    HandJournalToCommands();
}

void CProtocolStackBase::SetError(CErrorInfo* errorInfo, uint32_t code) const
{
    if (errorInfo != nullptr) {
        errorInfo->SetError(code, m_errorHandling != nullptr ? m_errorHandling->GetErrorProducer() : nullptr);
    }
}

bool CProtocolStackBase::InitStackErrorProducer(std::string producerName)
{
    if (m_errorHandling == nullptr) {
        return false;
    }
    m_errorHandling->InitErrorProducer(k_Layer_Protocol, std::move(producerName));
    return true;
}

void CProtocolStackBase::SetGatewayPStoI(std::unique_ptr<CGatewayPStoI> gateway)
{
    m_gateway = std::move(gateway);
    if (m_gateway != nullptr && m_gateway->GetSettings() != nullptr) {
        m_gateway->GetSettings()->Clear();
    }
    HandCurrentGatewayToCommands();
}

void CProtocolStackBase::SetGatewayPStoDCS(std::unique_ptr<CGatewayPStoDCS> gateway)
{
    m_reverseGateway = std::move(gateway);
    if (m_reverseGateway != nullptr && m_reverseGateway->GetSettings() != nullptr) {
        m_reverseGateway->GetSettings()->Clear();
    }
    HandCurrentGatewayToCommands();
}

void CProtocolStackBase::SetPrebuiltCommands(std::vector<std::unique_ptr<CCommandRoot>> commands)
{
    m_commands = std::move(commands);
    HandCurrentGatewayToCommands();
    HandJournalToCommands();
}

bool CProtocolStackBase::WritePrebuiltCommandInfo(std::string& text) const
{
    CXXMLFile document;
    CXXMLFile::CElement* info = document.AddElement(document.GetRoot());
    if (info == nullptr) {
        return false;
    }
    info->SetName("CommandInfo");
    CXXMLFile::CElement* group = document.AddElement(info);
    group->SetName("CommandGroup");
    group->SetAttribute("Name", m_name);
    for (const auto& command : m_commands) {
        if (command->WriteXml(&document, group, true) == nullptr) {
            return false;
        }
    }
    return document.WriteToString(&text);
}

bool CProtocolStackBase::InitInterfacesInOrder(const std::vector<std::string>& names, bool stopAtFirstFailure,
                                               CErrorInfo* errorInfo)
{
    bool allReady = true;
    for (const std::string& name : names) {
        if (!InitInterface(name, errorInfo)) {
            allReady = false;
            if (stopAtFirstFailure) {
                break;
            }
        }
    }
    return allReady;
}

std::shared_ptr<CInterfaceManagerBase> CProtocolStackBase::FindInterfaceManagerOrLast(const std::string& interfaceName)
{
    std::shared_ptr<CInterfaceManagerBase> manager;
    if (!FindInterfaceManager(interfaceName, manager) && !m_interfaceManagers.empty()) {
        manager = m_interfaceManagers.back();
    }
    return manager;
}

std::shared_ptr<CInterfaceManagerBase> CProtocolStackBase::RequireInterfaceManager(const std::string& interfaceName,
                                                                                   CErrorInfo* errorInfo)
{
    std::shared_ptr<CInterfaceManagerBase> manager;
    if (!FindInterfaceManager(interfaceName, manager)) {
        SetError(errorInfo, k_Error_BadInterfaceName);
        return nullptr;
    }
    return manager;
}

void CProtocolStackBase::HandCurrentGatewayToCommands()
{
    CGateway* gateway = GetCurrentGateway();
    for (const auto& command : m_commands) {
        command->SetGateway(gateway);
    }
}

void CProtocolStackBase::HandJournalToCommands()
{
    for (const auto& command : m_commands) {
        command->SetJournal(m_journal);
    }
}

}  // namespace arvo
