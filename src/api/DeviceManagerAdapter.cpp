// src/api/DeviceManagerAdapter.cpp
#include "api/DeviceManagerAdapter.h"

#include "dcs/DeviceCommandSetManager.h"
#include "ps/ProtocolStackManagerBase.h"

#include <map>
#include <mutex>
#include <new>

namespace arvo {

namespace {

// Which adapter owns which manager, so that a registration's manager pointer finds its access.
struct AdapterDirectory {
    std::mutex mutex;
    std::map<const CLayerManagerBase*, CDeviceManagerAdapter*> adapters;
};

AdapterDirectory& Directory()
{
    static AdapterDirectory directory;
    return directory;
}

}  // namespace

CDeviceManagerAdapter::CDeviceManagerAdapter(std::unique_ptr<CDeviceCommandSetManagerBase> manager)
    : m_manager(std::move(manager))
{
    std::lock_guard<std::mutex> guard(Directory().mutex);
    Directory().adapters[m_manager.get()] = this;
}

CDeviceManagerAdapter::~CDeviceManagerAdapter()
{
    std::lock_guard<std::mutex> guard(Directory().mutex);
    Directory().adapters.erase(m_manager.get());
}

std::unique_ptr<CDeviceManagerLink> CDeviceManagerAdapter::Create(int32_t managerId)
{
    try {
        return std::make_unique<CDeviceManagerAdapter>(std::make_unique<CDeviceCommandSetManager>(managerId));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CDeviceCommandSetManagerAccess* CDeviceManagerAdapter::Resolve(CLayerManagerBase* manager)
{
    std::lock_guard<std::mutex> guard(Directory().mutex);
    auto found = Directory().adapters.find(manager);
    return found != Directory().adapters.end() ? found->second : nullptr;
}

// ---- the virtual devices' link ----

CLayerManagerBase* CDeviceManagerAdapter::GetLayerManager()
{
    return m_manager.get();
}

bool CDeviceManagerAdapter::InitDevicePort(const std::string& deviceName, const std::string& protocolStackName,
                                           const std::string& interfaceName, const std::string& portName,
                                           CErrorInfo* errorInfo)
{
    return m_manager->InitDevicePort(deviceName, protocolStackName, interfaceName, portName, errorInfo);
}

bool CDeviceManagerAdapter::InitDeviceInterface(const std::string& deviceName, const std::string& protocolStackName,
                                                const std::string& interfaceName, CErrorInfo* errorInfo)
{
    return m_manager->InitDeviceInterface(deviceName, protocolStackName, interfaceName, errorInfo);
}

bool CDeviceManagerAdapter::InitDevice(const std::string& deviceName, CErrorInfo* errorInfo)
{
    return m_manager->InitDevice(deviceName, errorInfo);
}

bool CDeviceManagerAdapter::InitDeviceOverGateway(const std::string& deviceName, const std::string& protocolStackName,
                                                  const std::string& gatewayDeviceName,
                                                  const std::string& gatewayProtocolStackName, CErrorInfo* errorInfo)
{
    return m_manager->InitDeviceOverGateway(deviceName, protocolStackName, gatewayDeviceName,
                                            gatewayProtocolStackName, errorInfo);
}

bool CDeviceManagerAdapter::ContainsDevice(const std::string& deviceName)
{
    return m_manager->ContainsDevice(deviceName);
}

bool CDeviceManagerAdapter::GetDeviceNameSelection(std::vector<std::string>& names, CErrorInfo* errorInfo)
{
    return m_manager->GetDeviceNameSelection(&names, errorInfo);
}

bool CDeviceManagerAdapter::GetProtocolStackNameSelection(const std::string& deviceName,
                                                          std::vector<std::string>& names, CErrorInfo* errorInfo)
{
    return m_manager->GetProtocolStackNameSelection(deviceName, &names, errorInfo);
}

bool CDeviceManagerAdapter::GetInterfaceNameSelection(const std::string& deviceName,
                                                      const std::string& protocolStackName,
                                                      std::vector<std::string>& names, CErrorInfo* errorInfo)
{
    return m_manager->GetInterfaceNameSelection(deviceName, protocolStackName, names, errorInfo);
}

bool CDeviceManagerAdapter::GetPortNameSelection(const std::string& deviceName, const std::string& protocolStackName,
                                                 const std::string& interfaceName, std::vector<std::string>& names,
                                                 CErrorInfo* errorInfo)
{
    return m_manager->GetPortNameSelection(deviceName, protocolStackName, interfaceName, names, errorInfo);
}

bool CDeviceManagerAdapter::GetBaudrateSelection(const std::string& deviceName, const std::string& protocolStackName,
                                                 const std::string& interfaceName, const std::string& portName,
                                                 std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo)
{
    return m_manager->GetBaudrateSelection(deviceName, protocolStackName, interfaceName, portName, baudrates,
                                           errorInfo);
}

bool CDeviceManagerAdapter::ResetPortNameSelection(const std::string& deviceName, const std::string& protocolStackName,
                                                   const std::string& interfaceName, CErrorInfo* errorInfo)
{
    return m_manager->ResetPortNameSelection(deviceName, protocolStackName, interfaceName, errorInfo);
}

bool CDeviceManagerAdapter::InitBaudrateSelection(const std::string& deviceName, const std::string& protocolStackName,
                                                  const std::string& interfaceName,
                                                  const std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo)
{
    return m_manager->InitBaudrateSelection(deviceName, protocolStackName, interfaceName, baudrates, errorInfo);
}

bool CDeviceManagerAdapter::SetDefaultProtocolStackSettings(const std::string& deviceName,
                                                            const std::string& protocolStackName,
                                                            const std::string& interfaceName, uint32_t baudrate,
                                                            uint32_t timeoutMs, CErrorInfo* errorInfo)
{
    return m_manager->SetDefaultProtocolStackSettings(deviceName, protocolStackName, interfaceName, baudrate,
                                                      timeoutMs, errorInfo);
}

void CDeviceManagerAdapter::InitJournal(CCommandJournal* journal)
{
    m_manager->InitJournal(journal);
}

void CDeviceManagerAdapter::ResetJournal()
{
    m_manager->ResetJournal();
}

// ---- the application layer's access ----

uint64_t CDeviceManagerAdapter::OpenDevice(const std::string& deviceName, const std::string& protocolStackName,
                                           const std::string& interfaceName, const std::string& portName,
                                           CErrorInfo* errorInfo)
{
    return m_manager->OpenDevice(deviceName, protocolStackName, interfaceName, portName, errorInfo);
}

uint64_t CDeviceManagerAdapter::OpenDeviceOnProtocolStackHandle(const std::string& deviceName,
                                                                uint64_t protocolStackHandle, CErrorInfo* errorInfo)
{
    return m_manager->OpenDeviceOnProtocolStackHandle(deviceName, protocolStackHandle, errorInfo);
}

uint64_t CDeviceManagerAdapter::OpenSubDevice(const std::string& deviceName, const std::string& protocolStackName,
                                              uint64_t gatewayDeviceHandle, CErrorInfo* errorInfo)
{
    return m_manager->OpenSubDevice(deviceName, protocolStackName, gatewayDeviceHandle, errorInfo);
}

bool CDeviceManagerAdapter::CloseDevice(uint64_t deviceHandle, CErrorInfo* errorInfo)
{
    return m_manager->CloseDevice(deviceHandle, errorInfo);
}

bool CDeviceManagerAdapter::UnregisterKeyHandle(uint64_t deviceHandle, uint64_t value, CErrorInfo* errorInfo)
{
    return m_manager->UnregisterKeyHandle(deviceHandle, static_cast<int32_t>(value), errorInfo);
}

bool CDeviceManagerAdapter::IsKeyHandleOpenedBy(uint64_t gatewayDeviceHandle, uint64_t deviceHandle)
{
    return m_manager->IsKeyHandleOpenedBy(gatewayDeviceHandle, deviceHandle);
}

bool CDeviceManagerAdapter::GetGatewayKeyHandle(uint64_t deviceHandle, uint64_t& gatewayDeviceHandle,
                                                CErrorInfo* errorInfo)
{
    return m_manager->GetGatewayKeyHandle(deviceHandle, gatewayDeviceHandle, errorInfo);
}

bool CDeviceManagerAdapter::GetProtocolStackKeyHandle(uint64_t deviceHandle, uint64_t& protocolStackHandle,
                                                      CErrorInfo* errorInfo)
{
    return m_manager->GetProtocolStackKeyHandle(deviceHandle, protocolStackHandle, errorInfo);
}

bool CDeviceManagerAdapter::GetDeviceName(uint64_t deviceHandle, std::string& name, CErrorInfo* errorInfo)
{
    return m_manager->GetDeviceName(deviceHandle, name, errorInfo);
}

bool CDeviceManagerAdapter::GetProtocolStackName(uint64_t deviceHandle, std::string& name, CErrorInfo* errorInfo)
{
    return m_manager->GetProtocolStackName(deviceHandle, name, errorInfo);
}

bool CDeviceManagerAdapter::GetInterfaceName(uint64_t deviceHandle, std::string& name, CErrorInfo* errorInfo)
{
    return m_manager->GetInterfaceName(deviceHandle, name, errorInfo);
}

bool CDeviceManagerAdapter::GetPortName(uint64_t deviceHandle, std::string& name, CErrorInfo* errorInfo)
{
    return m_manager->GetPortName(deviceHandle, name, errorInfo);
}

bool CDeviceManagerAdapter::GetProtocolStackSettings(uint64_t deviceHandle, uint32_t& baudrate, uint32_t& timeoutMs,
                                                     CErrorInfo* errorInfo)
{
    return m_manager->GetProtocolStackSettings(deviceHandle, baudrate, timeoutMs, errorInfo);
}

bool CDeviceManagerAdapter::SetProtocolStackSettings(uint64_t deviceHandle, uint32_t baudrate, uint32_t timeoutMs,
                                                     bool onlyIfChanged, CErrorInfo* errorInfo)
{
    return m_manager->SetProtocolStackSettings(deviceHandle, baudrate, timeoutMs, onlyIfChanged ? 1 : 0, errorInfo);
}

bool CDeviceManagerAdapter::GetProtocolStackSettingsByNames(const std::string& deviceName,
                                                            const std::string& protocolStackName,
                                                            const std::string& interfaceName, uint32_t& baudrate,
                                                            uint32_t& timeoutMs, CErrorInfo* errorInfo)
{
    return m_manager->GetProtocolStackSettingsByNames(deviceName, protocolStackName, interfaceName, baudrate,
                                                      timeoutMs, errorInfo);
}

bool CDeviceManagerAdapter::EnableTracing(uint64_t deviceHandle, const std::string& fileName, CErrorInfo* errorInfo)
{
    return m_manager->EnableTracing(deviceHandle, fileName, errorInfo);
}

bool CDeviceManagerAdapter::DisableTracing(uint64_t deviceHandle, CErrorInfo* errorInfo)
{
    return m_manager->DisableTracing(deviceHandle, errorInfo);
}

bool CDeviceManagerAdapter::AddInterfaceManager(const std::string& deviceName, const std::string& protocolStackName,
                                                CLayerManagerBase* interfaceManager)
{
    return m_manager->AddInterfaceManager(deviceName, protocolStackName, interfaceManager);
}

bool CDeviceManagerAdapter::FindInterfaceManager(const std::string& deviceName, const std::string& protocolStackName,
                                                 const std::string& interfaceName,
                                                 CLayerManagerBase*& interfaceManager)
{
    return m_manager->FindInterfaceManager(deviceName, protocolStackName, interfaceName, interfaceManager);
}

bool CDeviceManagerAdapter::RemoveInterfaceManager(const std::string& deviceName,
                                                   const std::string& protocolStackName,
                                                   CLayerManagerBase* interfaceManager)
{
    return m_manager->RemoveInterfaceManager(deviceName, protocolStackName, interfaceManager);
}

bool CDeviceManagerAdapter::AddProtocolStackManager(const std::string& deviceName,
                                                    CLayerManagerBase* protocolStackManager)
{
    auto* manager = dynamic_cast<CProtocolStackManagerBase*>(protocolStackManager);
    return manager != nullptr && m_manager->AddProtocolStackManager(deviceName, manager);
}

bool CDeviceManagerAdapter::FindProtocolStackManager(const std::string& deviceName,
                                                     const std::string& protocolStackName,
                                                     CLayerManagerBase*& protocolStackManager)
{
    CProtocolStackManagerBase* manager = nullptr;
    if (!m_manager->FindProtocolStackManager(deviceName, protocolStackName, manager) || manager == nullptr) {
        return false;
    }
    protocolStackManager = manager;
    return true;
}

bool CDeviceManagerAdapter::RemoveProtocolStackManager(const std::string& deviceName,
                                                       CLayerManagerBase* protocolStackManager)
{
    auto* manager = dynamic_cast<CProtocolStackManagerBase*>(protocolStackManager);
    return manager != nullptr && m_manager->RemoveProtocolStackManager(deviceName, manager);
}

}  // namespace arvo
