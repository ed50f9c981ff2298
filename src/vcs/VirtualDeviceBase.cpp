#include "vcs/VirtualDeviceBase.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "dcs/DeviceCommandSetManagerFactory.h"
#include "util/StdStr.h"

#include <algorithm>

namespace arvo {

namespace {

bool ContainsNameNoCase(const std::vector<std::string>& names, const std::string& name)
{
    return std::any_of(names.begin(), names.end(), [&](const std::string& present) {
        return present.size() == name.size() && StringCompareNoCase(present.c_str(), name.c_str()) == 0;
    });
}

void MergeNames(std::vector<std::string>& target, const std::vector<std::string>& source)
{
    for (const std::string& name : source) {
        if (!ContainsNameNoCase(target, name)) {
            target.push_back(name);
        }
    }
}

}  // namespace

CVirtualDeviceBase::CVirtualDeviceBase()
{
    CVirtualDeviceBase::InitErrorHandling();
}

CVirtualDeviceBase::CVirtualDeviceBase(const CVirtualDeviceBase& other)
    : m_name(other.m_name),
      m_gateway(other.m_gateway ? other.m_gateway->Clone() : nullptr),
      m_journal(other.m_journal),
      m_managerId(other.m_managerId)
{
    CVirtualDeviceBase::InitErrorHandling();
}

CVirtualDeviceBase::~CVirtualDeviceBase() = default;

std::unique_ptr<CVirtualDeviceBase> CVirtualDeviceBase::Clone() const
{
    return nullptr;
}

bool CVirtualDeviceBase::IsEqual(const CVirtualDeviceBase* other) const
{
    return other != nullptr && other->m_name == m_name && other->m_managerId == m_managerId;
}

template <class Operation>
bool CVirtualDeviceBase::InitPath(const std::string& deviceName, CErrorInfo* errorInfo, Operation&& setUp)
{
    if (deviceName.empty()) {
        return true;
    }
    CDeviceCommandSetManagerBase* manager = nullptr;
    std::unique_ptr<CDeviceCommandSetManagerBase> created;
    if (!FindDeviceCommandSetManager(deviceName, &manager)) {
        if (!m_managers.empty() && m_managers.front()) {
            manager = m_managers.front().get();
        } else {
            created = CDeviceCommandSetManagerFactory::CreateManager(m_managerId);
            manager = created.get();
        }
    }
    if (!IsDeviceNameSupported(deviceName)) {
        return false;
    }
    if (manager == nullptr) {
        // The device layer made no manager for this virtual device.
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    if (!setUp(*manager)) {
        return false;
    }
    if (created) {
        m_managers.push_back(std::move(created));
    }
    return true;
}

bool CVirtualDeviceBase::InitDevicePort(const std::string& deviceName, const std::string& protocolStackName,
                                        const std::string& interfaceName, const std::string& portName,
                                        CErrorInfo* errorInfo)
{
    return InitPath(deviceName, errorInfo, [&](CDeviceCommandSetManagerBase& manager) {
        return manager.InitDevicePort(deviceName, protocolStackName, interfaceName, portName, errorInfo);
    });
}

bool CVirtualDeviceBase::InitDeviceInterface(const std::string& deviceName, const std::string& protocolStackName,
                                             const std::string& interfaceName, CErrorInfo* errorInfo)
{
    return InitPath(deviceName, errorInfo, [&](CDeviceCommandSetManagerBase& manager) {
        return manager.InitDeviceInterface(deviceName, protocolStackName, interfaceName, errorInfo);
    });
}

bool CVirtualDeviceBase::InitDevice(const std::string& deviceName, CErrorInfo* errorInfo)
{
    return InitPath(deviceName, errorInfo,
                    [&](CDeviceCommandSetManagerBase& manager) { return manager.InitDevice(deviceName, errorInfo); });
}

bool CVirtualDeviceBase::InitDevices(CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualDeviceBase::InitDeviceOverGateway(const std::string& deviceName, const std::string& protocolStackName,
                                               const std::string& gatewayDeviceName,
                                               const std::string& gatewayProtocolStackName, CErrorInfo* errorInfo)
{
    return InitPath(deviceName, errorInfo, [&](CDeviceCommandSetManagerBase& manager) {
        return manager.InitDeviceOverGateway(deviceName, protocolStackName, gatewayDeviceName, gatewayProtocolStackName,
                                             errorInfo);
    });
}

bool CVirtualDeviceBase::GetDeviceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo)
{
    if (names == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    names->clear();
    for (const auto& manager : m_managers) {
        std::vector<std::string> managerNames;
        if (manager && manager->GetDeviceNameSelection(&managerNames, nullptr)) {
            MergeNames(*names, managerNames);
        }
    }
    return true;
}

CDeviceCommandSetManagerBase* CVirtualDeviceBase::FindManagerOrReport(const std::string& deviceName,
                                                                      CErrorInfo* errorInfo)
{
    CDeviceCommandSetManagerBase* manager = nullptr;
    if (!FindDeviceCommandSetManager(deviceName, &manager) || manager == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return nullptr;
    }
    return manager;
}

bool CVirtualDeviceBase::GetProtocolStackNameSelection(const std::string& deviceName, std::vector<std::string>* names,
                                                       CErrorInfo* errorInfo)
{
    CDeviceCommandSetManagerBase* manager = FindManagerOrReport(deviceName, errorInfo);
    if (manager == nullptr) {
        return false;
    }
    if (names == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    return manager->GetProtocolStackNameSelection(deviceName, names, errorInfo);
}

bool CVirtualDeviceBase::GetInterfaceNameSelection(const std::string& deviceName, const std::string& protocolStackName,
                                                   std::vector<std::string>* names, CErrorInfo* errorInfo)
{
    CDeviceCommandSetManagerBase* manager = FindManagerOrReport(deviceName, errorInfo);
    if (manager == nullptr) {
        return false;
    }
    if (names == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    return manager->GetInterfaceNameSelection(deviceName, protocolStackName, *names, errorInfo);
}

bool CVirtualDeviceBase::GetPortNameSelection(const std::string& deviceName, const std::string& protocolStackName,
                                              const std::string& interfaceName, std::vector<std::string>* names,
                                              CErrorInfo* errorInfo)
{
    CDeviceCommandSetManagerBase* manager = FindManagerOrReport(deviceName, errorInfo);
    if (manager == nullptr) {
        return false;
    }
    if (names == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    return manager->GetPortNameSelection(deviceName, protocolStackName, interfaceName, *names, errorInfo);
}

bool CVirtualDeviceBase::GetBaudrateSelection(const std::string& deviceName, const std::string& protocolStackName,
                                              const std::string& interfaceName, const std::string& portName,
                                              std::vector<uint32_t>* baudrates, CErrorInfo* errorInfo)
{
    CDeviceCommandSetManagerBase* manager = FindManagerOrReport(deviceName, errorInfo);
    if (manager == nullptr) {
        return false;
    }
    if (baudrates == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    return manager->GetBaudrateSelection(deviceName, protocolStackName, interfaceName, portName, *baudrates, errorInfo);
}

bool CVirtualDeviceBase::GetVirtualDeviceName(std::string* name) const
{
    if (name == nullptr) {
        return false;
    }
    *name = m_name;
    return true;
}

bool CVirtualDeviceBase::ResetPortNameSelection(const std::string& deviceName, const std::string& protocolStackName,
                                                const std::string& interfaceName, CErrorInfo* errorInfo)
{
    CDeviceCommandSetManagerBase* manager = FindManagerOrReport(deviceName, errorInfo);
    if (manager == nullptr) {
        return false;
    }
    return manager->ResetPortNameSelection(deviceName, protocolStackName, interfaceName, errorInfo);
}

bool CVirtualDeviceBase::AddDeviceCommandSetManager(std::unique_ptr<CDeviceCommandSetManagerBase> manager)
{
    if (!manager) {
        return false;
    }
    const bool owned = std::any_of(m_managers.begin(), m_managers.end(),
                                   [&](const auto& entry) { return entry.get() == manager.get(); });
    if (owned) {
        // The list holds this manager already: a second owner would delete it twice.
        static_cast<void>(manager.release());
        return true;
    }
    m_managers.push_back(std::move(manager));
    return true;
}

std::unique_ptr<CDeviceCommandSetManagerBase> CVirtualDeviceBase::RemoveDeviceCommandSetManager(
    const CDeviceCommandSetManagerBase* manager)
{
    if (manager == nullptr) {
        return nullptr;
    }
    auto found =
        std::find_if(m_managers.begin(), m_managers.end(), [&](const auto& entry) { return entry.get() == manager; });
    if (found == m_managers.end()) {
        return nullptr;
    }
    std::unique_ptr<CDeviceCommandSetManagerBase> removed = std::move(*found);
    m_managers.erase(found);
    return removed;
}

bool CVirtualDeviceBase::FindDeviceCommandSetManager(const std::string& deviceName,
                                                     CDeviceCommandSetManagerBase** manager)
{
    if (manager == nullptr) {
        return false;
    }
    for (const auto& entry : m_managers) {
        if (entry && entry->ContainsDevice(deviceName)) {
            *manager = entry.get();
            return true;
        }
    }
    return FindDeviceCommandSetManagerHook(deviceName, manager);
}

bool CVirtualDeviceBase::FindDeviceCommandSetManagerHook(const std::string& /*deviceName*/,
                                                         CDeviceCommandSetManagerBase** manager)
{
    if (manager != nullptr) {
        *manager = nullptr;
    }
    return false;
}

bool CVirtualDeviceBase::InitGateway(const std::string& /*deviceName*/)
{
    return false;
}

bool CVirtualDeviceBase::InitBaudrateSelection(const std::string& deviceName, const std::string& protocolStackName,
                                               const std::string& interfaceName, const std::vector<uint32_t>& baudrates)
{
    bool allSucceeded = true;
    for (const auto& manager : m_managers) {
        if (manager &&
            !manager->InitBaudrateSelection(deviceName, protocolStackName, interfaceName, baudrates, nullptr)) {
            allSucceeded = false;
        }
    }
    return allSucceeded;
}

bool CVirtualDeviceBase::SetDefaultProtocolStackSettings(const std::string& deviceName,
                                                         const std::string& protocolStackName,
                                                         const std::string& interfaceName, uint32_t baudrate,
                                                         uint32_t timeoutMs)
{
    bool allSucceeded = true;
    for (const auto& manager : m_managers) {
        if (manager && !manager->SetDefaultProtocolStackSettings(deviceName, protocolStackName, interfaceName, baudrate,
                                                                 timeoutMs, nullptr)) {
            allSucceeded = false;
        }
    }
    return allSucceeded;
}

bool CVirtualDeviceBase::GetCommandInfo(std::string* /*text*/)
{
    return false;
}

bool CVirtualDeviceBase::SetLockingMode(int32_t mode)
{
    return m_gateway ? m_gateway->SetLockingMode(mode) : true;
}

bool CVirtualDeviceBase::InitJournal(CCommandJournal* journal)
{
    m_journal = journal;
    for (const auto& manager : m_managers) {
        if (manager) {
            manager->InitJournal(journal);
        }
    }
    return true;
}

bool CVirtualDeviceBase::ResetJournal()
{
    m_journal = nullptr;
    for (const auto& manager : m_managers) {
        if (manager) {
            manager->ResetJournal();
        }
    }
    return true;
}

bool CVirtualDeviceBase::InitErrorHandling()
{
    CVirtualDeviceBase::DeleteErrorHandling();
    m_errorHandling = std::make_unique<CErrorHandling>();
    return true;
}

bool CVirtualDeviceBase::DeleteErrorHandling()
{
    m_errorHandling.reset();
    return true;
}

bool CVirtualDeviceBase::SetManagerId(int32_t managerId)
{
    m_managerId = managerId;
    return true;
}

bool CVirtualDeviceBase::IsDeviceNameSupported(const std::string& /*deviceName*/) const
{
    return false;
}

bool CVirtualDeviceBase::SetGatewayParameterText(std::string_view name, std::string_view text)
{
    return m_gateway && m_gateway->SetParameterText(name, text);
}

CDeviceCommandSetManagerBase* CVirtualDeviceBase::GetDeviceCommandSetManager(std::size_t index) const
{
    return index < m_managers.size() ? m_managers[index].get() : nullptr;
}

void CVirtualDeviceBase::DeleteGateway()
{
    m_gateway.reset();
}

void CVirtualDeviceBase::SetGateway(std::unique_ptr<CGateway> gateway)
{
    m_gateway = std::move(gateway);
}

void CVirtualDeviceBase::ReportError(CErrorInfo* errorInfo, uint32_t code) const
{
    if (errorInfo != nullptr) {
        errorInfo->SetError(code, m_errorHandling ? m_errorHandling->GetErrorProducer() : nullptr);
    }
}

}  // namespace arvo
