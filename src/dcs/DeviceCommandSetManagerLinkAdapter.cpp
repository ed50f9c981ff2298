// src/dcs/DeviceCommandSetManagerLinkAdapter.cpp
#include "dcs/DeviceCommandSetManagerLinkAdapter.h"

#include "dcs/DeviceCommandSetManager.h"
#include "ps/ProtocolStackManagerBase.h"

#include <new>

namespace arvo {

CDeviceCommandSetManagerLinkAdapter::CDeviceCommandSetManagerLinkAdapter(
    std::unique_ptr<CDeviceCommandSetManagerBase> manager)
    : m_manager(std::move(manager))
{}

CDeviceCommandSetManagerLinkAdapter::~CDeviceCommandSetManagerLinkAdapter() = default;

std::unique_ptr<CDeviceCommandSetManagerLink> CDeviceCommandSetManagerLinkAdapter::Create(int32_t instanceId)
{
    try {
        return std::make_unique<CDeviceCommandSetManagerLinkAdapter>(
            std::make_unique<CDeviceCommandSetManager>(instanceId));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CLayerManagerBase* CDeviceCommandSetManagerLinkAdapter::GetLayerManager()
{
    return m_manager.get();
}

bool CDeviceCommandSetManagerLinkAdapter::ContainsDevice(const std::string& deviceName)
{
    return m_manager->ContainsDevice(deviceName);
}

bool CDeviceCommandSetManagerLinkAdapter::InitDeviceInterface(const std::string& deviceName,
                                                              const std::string& protocolStackName,
                                                              const std::string& interfaceName, CErrorInfo* errorInfo)
{
    return m_manager->InitDeviceInterface(deviceName, protocolStackName, interfaceName, errorInfo);
}

bool CDeviceCommandSetManagerLinkAdapter::GetDeviceNameSelection(std::vector<std::string>& names, CErrorInfo* errorInfo)
{
    return m_manager->GetDeviceNameSelection(&names, errorInfo);
}

bool CDeviceCommandSetManagerLinkAdapter::GetProtocolStackNameSelection(const std::string& deviceName,
                                                                        std::vector<std::string>& names,
                                                                        CErrorInfo* errorInfo)
{
    return m_manager->GetProtocolStackNameSelection(deviceName, &names, errorInfo);
}

uint64_t CDeviceCommandSetManagerLinkAdapter::OpenDeviceOnProtocolStackHandle(const std::string& deviceName,
                                                                              uint64_t protocolKeyHandle,
                                                                              CErrorInfo* errorInfo)
{
    return m_manager->OpenDeviceOnProtocolStackHandle(deviceName, protocolKeyHandle, errorInfo);
}

bool CDeviceCommandSetManagerLinkAdapter::CloseDevice(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    return m_manager->CloseDevice(keyHandle, errorInfo);
}

bool CDeviceCommandSetManagerLinkAdapter::UnregisterKeyHandle(uint64_t keyHandle, uint32_t ignored,
                                                              CErrorInfo* errorInfo)
{
    return m_manager->UnregisterKeyHandle(keyHandle, static_cast<int32_t>(ignored), errorInfo);
}

bool CDeviceCommandSetManagerLinkAdapter::GetProtocolStackKeyHandle(uint64_t keyHandle, uint64_t& protocolKeyHandle,
                                                                    CErrorInfo* errorInfo)
{
    return m_manager->GetProtocolStackKeyHandle(keyHandle, protocolKeyHandle, errorInfo);
}

bool CDeviceCommandSetManagerLinkAdapter::GetDeviceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return m_manager->GetDeviceName(keyHandle, name, errorInfo);
}

bool CDeviceCommandSetManagerLinkAdapter::GetProtocolStackSettings(uint64_t keyHandle, uint32_t* baudrate,
                                                                   uint32_t* timeoutMs, CErrorInfo* errorInfo)
{
    uint32_t readBaudrate = 0;
    uint32_t readTimeoutMs = 0;
    if (!m_manager->GetProtocolStackSettings(keyHandle, readBaudrate, readTimeoutMs, errorInfo)) {
        return false;
    }
    if (baudrate != nullptr) {
        *baudrate = readBaudrate;
    }
    if (timeoutMs != nullptr) {
        *timeoutMs = readTimeoutMs;
    }
    return true;
}

bool CDeviceCommandSetManagerLinkAdapter::SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate,
                                                                   uint32_t timeoutMs, bool changeOnly,
                                                                   CErrorInfo* errorInfo)
{
    return m_manager->SetProtocolStackSettings(keyHandle, baudrate, timeoutMs, changeOnly ? 1 : 0, errorInfo);
}

bool CDeviceCommandSetManagerLinkAdapter::AddProtocolStackManager(const std::string& deviceName,
                                                                  CLayerManagerBase* manager)
{
    auto* stackManager = dynamic_cast<CProtocolStackManagerBase*>(manager);
    return stackManager != nullptr && m_manager->AddProtocolStackManager(deviceName, stackManager);
}

bool CDeviceCommandSetManagerLinkAdapter::FindProtocolStackManager(const std::string& deviceName,
                                                                   const std::string& protocolStackName,
                                                                   CLayerManagerBase*& manager)
{
    CProtocolStackManagerBase* stackManager = nullptr;
    if (!m_manager->FindProtocolStackManager(deviceName, protocolStackName, stackManager) || stackManager == nullptr) {
        return false;
    }
    manager = stackManager;
    return true;
}

bool CDeviceCommandSetManagerLinkAdapter::GetParameterText(int32_t /*layer*/, uint64_t /*keyHandle*/,
                                                           const std::string& /*name*/, std::string& /*text*/,
                                                           CErrorInfo* /*errorInfo*/)
{
    return false;
}

}  // namespace arvo
