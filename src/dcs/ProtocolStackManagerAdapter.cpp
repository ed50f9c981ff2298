// src/dcs/ProtocolStackManagerAdapter.cpp
#include "dcs/ProtocolStackManagerAdapter.h"

#include "ps/InterfaceManagerLink.h"
#include "ps/ProtocolStackManager.h"

#include <new>

namespace arvo {

CProtocolStackManagerAdapter::CProtocolStackManagerAdapter(int32_t managerId,
                                                           std::unique_ptr<CProtocolStackManagerBase> manager)
    : CProtocolStackManagerInterface(managerId), m_manager(std::move(manager))
{
    SetClassName("CProtocolStackManagerAdapter");
}

CProtocolStackManagerAdapter::~CProtocolStackManagerAdapter() = default;

std::unique_ptr<CProtocolStackManagerInterface> CProtocolStackManagerAdapter::Create(int32_t managerId)
{
    try {
        return std::make_unique<CProtocolStackManagerAdapter>(managerId,
                                                              std::make_unique<CProtocolStackManager>(managerId));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// ---- layer-manager operations ----

void CProtocolStackManagerAdapter::InitJournal(CCommandJournal* journal)
{
    m_manager->InitJournal(journal);
}

bool CProtocolStackManagerAdapter::InitHandleJournal(uint64_t keyHandle, CCommandJournal* journal)
{
    return m_manager->InitHandleJournal(keyHandle, journal);
}

void CProtocolStackManagerAdapter::ResetJournal()
{
    m_manager->ResetJournal();
}

bool CProtocolStackManagerAdapter::ResetHandleJournal(uint64_t keyHandle)
{
    return m_manager->ResetHandleJournal(keyHandle);
}

bool CProtocolStackManagerAdapter::ExecuteCommand(CCommandRoot* command, uint64_t keyHandle,
                                                  uint64_t transactionHandle)
{
    return m_manager->ExecuteCommand(command, keyHandle, transactionHandle);
}

bool CProtocolStackManagerAdapter::GetCommandInfo(uint64_t keyHandle, int32_t layer, std::string& text)
{
    return m_manager->GetCommandInfo(keyHandle, layer, text);
}

bool CProtocolStackManagerAdapter::SetLockingMode(uint64_t keyHandle, int32_t mode)
{
    return m_manager->SetLockingMode(keyHandle, mode);
}

bool CProtocolStackManagerAdapter::InitErrorHandling()
{
    return m_manager->InitErrorHandling();
}

bool CProtocolStackManagerAdapter::DeleteErrorHandling()
{
    return m_manager->DeleteErrorHandling();
}

bool CProtocolStackManagerAdapter::SetParameterText(int32_t layer, uint64_t keyHandle, std::string name,
                                                    std::string text, CErrorInfo* errorInfo)
{
    return m_manager->SetParameterText(layer, keyHandle, std::move(name), std::move(text), errorInfo);
}

bool CProtocolStackManagerAdapter::SetParameterData(int32_t layer, uint64_t keyHandle, std::string name,
                                                    const void* data, uint32_t size, CErrorInfo* errorInfo)
{
    return m_manager->SetParameterData(layer, keyHandle, std::move(name), data, size, errorInfo);
}

bool CProtocolStackManagerAdapter::SetParameterTextReentrant(int32_t layer, uint64_t keyHandle, std::string name,
                                                             const std::string& text, CErrorInfo* errorInfo)
{
    return m_manager->SetParameterTextReentrant(layer, keyHandle, std::move(name), text, errorInfo);
}

bool CProtocolStackManagerAdapter::GetParameterData(int32_t layer, uint64_t keyHandle, std::string name, void* buffer,
                                                    uint32_t size, CErrorInfo* errorInfo)
{
    return m_manager->GetParameterData(layer, keyHandle, std::move(name), buffer, size, errorInfo);
}

bool CProtocolStackManagerAdapter::GetLayerManager(uint64_t keyHandle, int32_t layer, CLayerManagerBase*& manager,
                                                   uint64_t& handle)
{
    return m_manager->GetLayerManager(keyHandle, layer, manager, handle);
}

// ---- path set-up and opened paths ----

bool CProtocolStackManagerAdapter::InitProtocolStack(std::string name, CErrorInfo* errorInfo)
{
    return m_manager->InitProtocolStack(std::move(name), errorInfo);
}

bool CProtocolStackManagerAdapter::InitProtocolStackInterface(std::string name, std::string interfaceName,
                                                              CErrorInfo* errorInfo)
{
    return m_manager->InitProtocolStackInterface(std::move(name), std::move(interfaceName), errorInfo);
}

bool CProtocolStackManagerAdapter::InitProtocolStackPort(std::string name, std::string interfaceName,
                                                         std::string portName, CErrorInfo* errorInfo)
{
    return m_manager->InitProtocolStackPort(std::move(name), std::move(interfaceName), std::move(portName), errorInfo);
}

bool CProtocolStackManagerAdapter::InitProtocolStackOverDevice(std::string name, std::string gatewayDeviceName,
                                                               std::string gatewayProtocolStackName,
                                                               CErrorInfo* errorInfo)
{
    return m_manager->InitProtocolStackOverDevice(std::move(name), std::move(gatewayDeviceName),
                                                  std::move(gatewayProtocolStackName), errorInfo);
}

bool CProtocolStackManagerAdapter::ContainsProtocolStack(std::string name)
{
    return m_manager->ContainsProtocolStack(std::move(name));
}

uint64_t CProtocolStackManagerAdapter::OpenProtocolStack(std::string name, std::string interfaceName,
                                                         std::string portName, CErrorInfo* errorInfo)
{
    return m_manager->OpenProtocolStack(std::move(name), std::move(interfaceName), std::move(portName), errorInfo);
}

uint64_t CProtocolStackManagerAdapter::OpenProtocolStackOverDevice(std::string name, uint64_t gatewayKeyHandle,
                                                                   std::string gatewayDeviceName,
                                                                   CErrorInfo* errorInfo)
{
    return m_manager->OpenProtocolStackOverDevice(std::move(name), gatewayKeyHandle, std::move(gatewayDeviceName),
                                                  errorInfo);
}

bool CProtocolStackManagerAdapter::CloseProtocolStack(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    return m_manager->CloseProtocolStack(keyHandle, errorInfo);
}

bool CProtocolStackManagerAdapter::GetGatewayKeyHandle(uint64_t keyHandle, uint64_t& gatewayKeyHandle,
                                                       CErrorInfo* errorInfo)
{
    return m_manager->GetGatewayKeyHandle(keyHandle, gatewayKeyHandle, errorInfo);
}

bool CProtocolStackManagerAdapter::IsKeyHandleOpenedBy(uint64_t gatewayKeyHandle, uint64_t keyHandle)
{
    return m_manager->IsKeyHandleOpenedBy(gatewayKeyHandle, keyHandle);
}

bool CProtocolStackManagerAdapter::GetProtocolStackName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return m_manager->GetProtocolStackName(keyHandle, name, errorInfo);
}

bool CProtocolStackManagerAdapter::GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return m_manager->GetInterfaceName(keyHandle, name, errorInfo);
}

bool CProtocolStackManagerAdapter::GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return m_manager->GetPortName(keyHandle, name, errorInfo);
}

// ---- settings and selections ----

bool CProtocolStackManagerAdapter::GetProtocolStackSettings(uint64_t keyHandle, uint32_t& baudrate,
                                                            uint32_t& timeoutMs, CErrorInfo* errorInfo)
{
    return m_manager->GetProtocolStackSettings(keyHandle, &baudrate, &timeoutMs, errorInfo);
}

bool CProtocolStackManagerAdapter::SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate,
                                                            uint32_t timeoutMs, int32_t flag, CErrorInfo* errorInfo)
{
    return m_manager->SetProtocolStackSettings(keyHandle, baudrate, timeoutMs, flag != 0, errorInfo);
}

bool CProtocolStackManagerAdapter::GetProtocolStackSettingsByNames(std::string name, std::string interfaceName,
                                                                   uint32_t& baudrate, uint32_t& timeoutMs,
                                                                   CErrorInfo* errorInfo)
{
    return m_manager->GetProtocolStackSettingsByNames(std::move(name), std::move(interfaceName), baudrate, timeoutMs,
                                                      errorInfo);
}

bool CProtocolStackManagerAdapter::SetDefaultProtocolStackSettings(std::string name, std::string interfaceName,
                                                                   uint32_t baudrate, uint32_t timeoutMs,
                                                                   CErrorInfo* errorInfo)
{
    return m_manager->SetDefaultProtocolStackSettings(std::move(name), std::move(interfaceName), baudrate, timeoutMs,
                                                      errorInfo);
}

bool CProtocolStackManagerAdapter::GetProtocolStackNameSelection(std::vector<std::string>& names,
                                                                 CErrorInfo* errorInfo)
{
    return m_manager->GetProtocolStackNameSelection(&names, errorInfo);
}

bool CProtocolStackManagerAdapter::GetInterfaceNameSelection(std::string name, std::vector<std::string>& names,
                                                             CErrorInfo* errorInfo)
{
    return m_manager->GetInterfaceNameSelection(std::move(name), &names, errorInfo);
}

bool CProtocolStackManagerAdapter::GetPortNameSelection(std::string name, std::string interfaceName,
                                                        std::vector<std::string>& names, CErrorInfo* errorInfo)
{
    return m_manager->GetPortNameSelection(std::move(name), std::move(interfaceName), names, errorInfo);
}

bool CProtocolStackManagerAdapter::GetBaudrateSelection(std::string name, std::string interfaceName,
                                                        std::string portName, std::vector<uint32_t>& baudrates,
                                                        CErrorInfo* errorInfo)
{
    return m_manager->GetBaudrateSelection(std::move(name), std::move(interfaceName), std::move(portName), baudrates,
                                           errorInfo);
}

bool CProtocolStackManagerAdapter::ResetPortNameSelection(std::string name, std::string interfaceName,
                                                          CErrorInfo* errorInfo)
{
    return m_manager->ResetPortNameSelection(std::move(name), std::move(interfaceName), errorInfo);
}

bool CProtocolStackManagerAdapter::InitBaudrateSelection(std::string name, std::string interfaceName,
                                                         const std::vector<uint32_t>& selection,
                                                         CErrorInfo* errorInfo)
{
    return m_manager->InitBaudrateSelection(std::move(name), std::move(interfaceName), selection, errorInfo);
}

bool CProtocolStackManagerAdapter::EnableTracing(uint64_t keyHandle, std::string fileName, CErrorInfo* errorInfo)
{
    return m_manager->EnableTracing(keyHandle, std::move(fileName), errorInfo);
}

bool CProtocolStackManagerAdapter::DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    return m_manager->DisableTracing(keyHandle, errorInfo);
}

// ---- lower managers ----

bool CProtocolStackManagerAdapter::AddInterfaceManager(std::string /*name*/, CLayerManagerBase* /*interfaceManager*/)
{
    return false;
}

bool CProtocolStackManagerAdapter::FindInterfaceManager(std::string name, std::string interfaceName,
                                                        CLayerManagerBase*& interfaceManager)
{
    std::shared_ptr<CInterfaceManagerLink> link;
    if (!m_manager->FindInterfaceManager(std::move(name), std::move(interfaceName), link) || !link) {
        return false;
    }
    interfaceManager = link->GetLayerManager();
    return interfaceManager != nullptr;
}

bool CProtocolStackManagerAdapter::RemoveInterfaceManager(std::string /*name*/,
                                                          CLayerManagerBase* /*interfaceManager*/)
{
    return false;
}

}  // namespace arvo
