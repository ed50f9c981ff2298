// src/ps/InterfaceManagerAdapter.cpp
#include "ps/InterfaceManagerAdapter.h"

#include "interface/InterfaceManager.h"

#include <new>

namespace arvo {

CInterfaceManagerAdapter::CInterfaceManagerAdapter(std::unique_ptr<CInterfaceManager> manager)
    : m_manager(std::move(manager))
{
}

CInterfaceManagerAdapter::~CInterfaceManagerAdapter() = default;

std::unique_ptr<CInterfaceManagerLink> CInterfaceManagerAdapter::Create(int32_t instanceId)
{
    try {
        return std::make_unique<CInterfaceManagerAdapter>(std::make_unique<CInterfaceManager>(instanceId));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CLayerManagerBase* CInterfaceManagerAdapter::GetLayerManager()
{
    return m_manager.get();
}

bool CInterfaceManagerAdapter::ContainsInterface(const std::string& interfaceName)
{
    return m_manager->ContainsInterface(interfaceName);
}

bool CInterfaceManagerAdapter::InitInterface(const std::string& interfaceName, CErrorInfo* errorInfo)
{
    return m_manager->InitInterface(interfaceName, errorInfo);
}

bool CInterfaceManagerAdapter::InitInterfacePort(const std::string& interfaceName, const std::string& /*portName*/,
                                                 CErrorInfo* errorInfo)
{
    return m_manager->InitInterface(interfaceName, errorInfo);
}

bool CInterfaceManagerAdapter::InitInterfaceDriver(const std::string& interfaceName, const std::string& driverName,
                                                   CErrorInfo* errorInfo)
{
    return m_manager->InitInterfaceDriver(interfaceName, driverName, errorInfo);
}

bool CInterfaceManagerAdapter::InitInterfaceDefaultDriver(const std::string& interfaceName, CErrorInfo* errorInfo)
{
    return m_manager->InitInterfaceDefaultDriver(interfaceName, errorInfo);
}

bool CInterfaceManagerAdapter::SetBaudrateSelection(const std::string& interfaceName,
                                                    const std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo)
{
    return m_manager->SetBaudrateSelection(interfaceName, baudrates, errorInfo);
}

bool CInterfaceManagerAdapter::InitPortSettings(const std::string& interfaceName, uint32_t baudrate,
                                                uint32_t timeoutMs, CErrorInfo* errorInfo)
{
    return m_manager->InitPortSettings(interfaceName, baudrate, timeoutMs, errorInfo);
}

bool CInterfaceManagerAdapter::GetDefaultPortSettings(const std::string& interfaceName, uint32_t& baudrate,
                                                      uint32_t& timeoutMs, CErrorInfo* errorInfo)
{
    return m_manager->GetDefaultPortSettings(interfaceName, &baudrate, &timeoutMs, errorInfo);
}

bool CInterfaceManagerAdapter::SetDefaultPortSettings(const std::string& interfaceName, uint32_t baudrate,
                                                      uint32_t timeoutMs, CErrorInfo* errorInfo)
{
    return m_manager->SetDefaultPortSettings(interfaceName, baudrate, timeoutMs, errorInfo);
}

bool CInterfaceManagerAdapter::ResetPortNameSelection(const std::string& interfaceName, CErrorInfo* errorInfo)
{
    return m_manager->ResetPortNameSelection(interfaceName, errorInfo);
}

bool CInterfaceManagerAdapter::UpdateInterfacePorts(const std::string& interfaceName, CErrorInfo* errorInfo)
{
    return m_manager->ResetPortNameSelection(interfaceName, errorInfo);
}

bool CInterfaceManagerAdapter::AddPortName(const std::string& interfaceName, const std::string& portName,
                                           CErrorInfo* /*errorInfo*/)
{
    return m_manager->AddPortName(interfaceName, portName);
}

bool CInterfaceManagerAdapter::RemovePortName(const std::string& interfaceName, const std::string& portName,
                                              CErrorInfo* /*errorInfo*/)
{
    return m_manager->RemovePortName(interfaceName, portName);
}

bool CInterfaceManagerAdapter::GetInterfaceNameSelection(std::vector<std::string>& names, CErrorInfo* errorInfo)
{
    return m_manager->GetInterfaceNameSelection(&names, errorInfo);
}

bool CInterfaceManagerAdapter::GetPortNameSelection(const std::string& interfaceName, std::vector<std::string>& names,
                                                    CErrorInfo* errorInfo)
{
    return m_manager->GetPortNameSelection(interfaceName, &names, errorInfo);
}

bool CInterfaceManagerAdapter::GetBaudrateSelection(const std::string& interfaceName, const std::string& portName,
                                                    std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo)
{
    return m_manager->GetBaudrateSelection(interfaceName, portName, &baudrates, errorInfo);
}

uint64_t CInterfaceManagerAdapter::OpenInterfacePort(const std::string& interfaceName, const std::string& portName,
                                                     CErrorInfo* errorInfo)
{
    return m_manager->OpenInterfacePort(interfaceName, portName, errorInfo);
}

bool CInterfaceManagerAdapter::CloseInterfacePort(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    return m_manager->CloseInterfacePort(keyHandle, errorInfo);
}

bool CInterfaceManagerAdapter::GetPortSettings(uint64_t keyHandle, uint32_t& baudrate, uint32_t& timeoutMs,
                                               CErrorInfo* errorInfo)
{
    return m_manager->GetPortSettings(keyHandle, &baudrate, &timeoutMs, errorInfo);
}

bool CInterfaceManagerAdapter::SetPortSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs,
                                               bool changeOnly, CErrorInfo* errorInfo)
{
    return m_manager->SetPortSettings(keyHandle, baudrate, timeoutMs, changeOnly, errorInfo);
}

bool CInterfaceManagerAdapter::GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return m_manager->GetInterfaceName(keyHandle, &name, errorInfo);
}

bool CInterfaceManagerAdapter::GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return m_manager->GetPortName(keyHandle, &name, errorInfo);
}

bool CInterfaceManagerAdapter::StartTracing(uint64_t keyHandle, const std::string& fileName, CErrorInfo* errorInfo)
{
    return m_manager->EnableTracing(keyHandle, fileName, errorInfo);
}

bool CInterfaceManagerAdapter::StopTracing(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    return m_manager->DisableTracing(keyHandle, errorInfo);
}

bool CInterfaceManagerAdapter::GetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name,
                                                std::string& text, CErrorInfo* errorInfo)
{
    return m_manager->GetParameterText(layer, keyHandle, name, text, errorInfo);
}

}  // namespace arvo
