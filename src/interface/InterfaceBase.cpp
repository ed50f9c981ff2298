// src/interface/InterfaceBase.cpp
#include "interface/InterfaceBase.h"

#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "interface/GatewayIToDrv.h"
#include "interface/InterfaceNames.h"
#include "interface/PortBase.h"
#include "util/NameSelection.h"

namespace arvo {

CInterfaceBase::CInterfaceBase()
{
    CInterfaceBase::InitErrorHandling();
}

CInterfaceBase::CInterfaceBase(const CInterfaceBase& other)
    : m_id(other.m_id),
      m_prototypeGateway(other.m_prototypeGateway ? other.m_prototypeGateway->CloneDriverGateway() : nullptr),
      m_journal(other.m_journal),
      m_interfaceName(other.m_interfaceName),
      m_interfaceValue(other.m_interfaceValue),
      m_driverLibraryMissing(other.m_driverLibraryMissing)
{
    CInterfaceBase::InitErrorHandling();
}

CInterfaceBase::~CInterfaceBase() = default;

std::unique_ptr<CInterfaceBase> CInterfaceBase::Clone() const
{
    return nullptr;
}

bool CInterfaceBase::IsEqual(const CInterfaceBase* other) const
{
    return other != nullptr && other->m_interfaceName == m_interfaceName && other->m_id == m_id;
}

bool CInterfaceBase::SetInterfaceName(const std::string& name)
{
    m_interfaceName = name;
    if (m_prototypeGateway) {
        m_prototypeGateway->SetInterfaceName(name);
    }
    return true;
}

bool CInterfaceBase::SelectDriver(const std::string& /*driverName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceBase::SelectDefaultDriver(CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceBase::SetBaudrateSelection(const std::vector<uint32_t>& baudrates)
{
    bool result = true;
    for (const std::unique_ptr<CPortBase>& port : m_ports) {
        result = port->SetBaudrateSelection(baudrates) && result;
    }
    return result;
}

bool CInterfaceBase::InitPortSettings(uint32_t baudrate, uint32_t timeoutMs)
{
    if (m_prototypeGateway) {
        m_prototypeGateway->InitPortSettings(baudrate, timeoutMs);
    }
    bool result = true;
    for (const std::unique_ptr<CPortBase>& port : m_ports) {
        result = port->InitPortSettings(baudrate, timeoutMs) && result;
    }
    return result;
}

bool CInterfaceBase::OpenInterface(CErrorInfo* errorInfo)
{
    if (!m_prototypeGateway) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return m_prototypeGateway->OpenInterface(m_interfaceName, errorInfo);
}

bool CInterfaceBase::OpenPort(CPortBase* port, const std::string& portName, CErrorInfo* errorInfo)
{
    if (port == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    return port->SetGateway(m_prototypeGateway.get(), portName, errorInfo) && port->OpenPort(portName, errorInfo);
}

bool CInterfaceBase::CloseInterface(CErrorInfo* errorInfo)
{
    if (!m_prototypeGateway) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    if (!m_prototypeGateway->CloseInterface(errorInfo)) {
        return false;
    }
    m_prototypeGateway.reset();
    return true;
}

bool CInterfaceBase::ClosePort(CPortBase* port, CErrorInfo* errorInfo)
{
    if (port == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    return port->ClosePort(errorInfo);
}

bool CInterfaceBase::GetDefaultPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo)
{
    if (m_prototypeGateway) {
        m_prototypeGateway->GetDefaultPortSettings(baudrate, timeoutMs);
        return true;
    }
    return !m_ports.empty() && m_ports.front()->GetDefaultPortSettings(baudrate, timeoutMs, errorInfo);
}

bool CInterfaceBase::SetDefaultPortSettings(uint32_t baudrate, uint32_t timeoutMs, CErrorInfo* errorInfo)
{
    if (m_prototypeGateway) {
        m_prototypeGateway->SetDefaultPortSettings(baudrate, timeoutMs);
    }
    bool result = true;
    for (const std::unique_ptr<CPortBase>& port : m_ports) {
        result = port->SetDefaultPortSettings(baudrate, timeoutMs, errorInfo) && result;
    }
    return result;
}

bool CInterfaceBase::ResetPort(CPortBase* port, CErrorInfo* errorInfo)
{
    if (port == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    return port->ResetPort(errorInfo);
}

bool CInterfaceBase::GetPortIndex(const std::string& interfaceName, int16_t* index) const
{
    if (index == nullptr) {
        return false;
    }
    for (size_t position = 0; position < m_ports.size(); ++position) {
        std::string portInterfaceName;
        m_ports[position]->GetInterfaceName(&portInterfaceName);
        if (IsSameName(portInterfaceName, interfaceName)) {
            *index = static_cast<int16_t>(position);
            return true;
        }
    }
    *index = -1;
    return false;
}

bool CInterfaceBase::FindPort(const std::string& interfaceName, const std::string& portName, CPortBase** port) const
{
    for (const std::unique_ptr<CPortBase>& candidate : m_ports) {
        std::string portInterfaceName;
        candidate->GetInterfaceName(&portInterfaceName);
        if (IsSameName(portInterfaceName, interfaceName) && candidate->AcceptsPortName(portName)) {
            if (port != nullptr) {
                *port = candidate.get();
            }
            return true;
        }
    }
    return false;
}

bool CInterfaceBase::AddPortName(const std::string& /*portName*/)
{
    return true;
}

bool CInterfaceBase::RemovePortName(const std::string& /*portName*/)
{
    return true;
}

bool CInterfaceBase::ReinitDeviceInfos(CErrorInfo* errorInfo)
{
    for (const std::unique_ptr<CPortBase>& port : m_ports) {
        if (!port->ReinitDeviceInfos(errorInfo)) {
            return false;
        }
    }
    return true;
}

bool CInterfaceBase::UpdateDeviceInfos(const std::vector<CPortBase*>& registeredPorts)
{
    bool result = true;
    for (const std::unique_ptr<CPortBase>& port : m_ports) {
        result = port->UpdateDeviceInfos(registeredPorts) && result;
    }
    for (const std::unique_ptr<CPortBase>& port : m_ports) {
        result = port->UpdatePortNames(registeredPorts) && result;
    }
    return result;
}

bool CInterfaceBase::GetPortNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo)
{
    if (names == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    names->clear();
    for (const std::unique_ptr<CPortBase>& port : m_ports) {
        std::vector<std::string> portNames;
        if (port->GetPortNames(&portNames, errorInfo)) {
            MergeNameSelection(names, &portNames);
        }
    }
    SortNamesByByteValue(*names);
    return true;
}

bool CInterfaceBase::GetPortModeSelection(std::vector<std::string>* modes, CErrorInfo* errorInfo)
{
    if (!m_prototypeGateway) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return m_prototypeGateway->GetPortModeSelection(modes, errorInfo);
}

bool CInterfaceBase::GetBaudrateSelection(const std::string& portName, std::vector<uint32_t>* baudrates,
                                          CErrorInfo* errorInfo)
{
    CPortBase* port = nullptr;
    if (!FindPort(m_interfaceName, portName, &port)) {
        ReportError(errorInfo, k_Error_BadPortName);
        return false;
    }
    return port->GetBaudrateSelection(baudrates, errorInfo);
}

bool CInterfaceBase::GetPortSettings(CPortBase* port, uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo)
{
    if (port == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    return port->GetPortSettings(baudrate, timeoutMs, errorInfo);
}

bool CInterfaceBase::SetPortSettings(CPortBase* port, uint32_t baudrate, uint32_t timeoutMs, bool changeOnly,
                                     CErrorInfo* errorInfo)
{
    if (port == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    return port->SetPortSettings(baudrate, timeoutMs, changeOnly, errorInfo);
}

bool CInterfaceBase::GetInterfaceValue(uint16_t* value) const
{
    if (value == nullptr) {
        return false;
    }
    *value = m_interfaceValue;
    return true;
}

bool CInterfaceBase::SetInterfaceValue(uint16_t value)
{
    m_interfaceValue = value;
    return true;
}

bool CInterfaceBase::GetInterfaceName(std::string* name) const
{
    if (name == nullptr) {
        return false;
    }
    *name = m_interfaceName;
    return true;
}

bool CInterfaceBase::GetPortName(const CPortBase* port, std::string* name) const
{
    return port != nullptr && port->GetPortName(name);
}

bool CInterfaceBase::ExecuteCommand(CCommandRoot* command, CPortBase* port, uint64_t transactionHandle)
{
    return port != nullptr && port->ExecuteCommand(command, transactionHandle);
}

bool CInterfaceBase::SetLockingMode(int32_t mode)
{
    return m_prototypeGateway && m_prototypeGateway->SetLockingMode(mode);
}

bool CInterfaceBase::StartTracing(CPortBase* port, const std::string& fileName, CErrorInfo* errorInfo)
{
    if (port == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    return port->StartTracing(fileName, errorInfo);
}

bool CInterfaceBase::StopTracing(CPortBase* port, CErrorInfo* errorInfo)
{
    if (port == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    return port->StopTracing(errorInfo);
}

bool CInterfaceBase::InitErrorHandling()
{
    DeleteErrorHandling();
    m_errorHandling = std::make_unique<CErrorHandling>();
    return true;
}

bool CInterfaceBase::DeleteErrorHandling()
{
    m_errorHandling.reset();
    return true;
}

bool CInterfaceBase::SetId(int32_t id)
{
    m_id = id;
    return true;
}

bool CInterfaceBase::SetDeviceInfoHandling(CDeviceInfoHandlingBase* /*handler*/)
{
    return true;
}

bool CInterfaceBase::GetInterfaceNamesOfDriver(const std::string& /*driverName*/, std::vector<std::string>& names)
{
    names.push_back(m_interfaceName);
    return true;
}

bool CInterfaceBase::GetInterfaceNameSelection(std::vector<std::string>& names)
{
    names.push_back(m_interfaceName);
    return true;
}

void CInterfaceBase::SetJournal(CCommandJournal* journal)
{
    m_journal = journal;
    for (const std::unique_ptr<CPortBase>& port : m_ports) {
        port->SetJournal(journal);
    }
}

void CInterfaceBase::ResetJournal()
{
    m_journal = nullptr;
    for (const std::unique_ptr<CPortBase>& port : m_ports) {
        port->ResetJournal();
    }
}

void CInterfaceBase::DeleteAllPorts()
{
    m_ports.clear();
}

void CInterfaceBase::ReportError(CErrorInfo* errorInfo, uint32_t code) const
{
    if (errorInfo != nullptr && m_errorHandling) {
        errorInfo->SetError(code, m_errorHandling->GetErrorProducer());
    }
}

bool CInterfaceBase::InitErrorProducer(const std::string& producerName)
{
    if (!m_errorHandling) {
        return false;
    }
    m_errorHandling->InitErrorProducer(k_Layer_Interface, producerName);
    return true;
}

void CInterfaceBase::SetPrototypeGateway(std::unique_ptr<CGatewayIToDrv> gateway)
{
    m_prototypeGateway = std::move(gateway);
}

void CInterfaceBase::AddPort(std::unique_ptr<CPortBase> port)
{
    m_ports.push_back(std::move(port));
}

}  // namespace arvo
#include "util/NameSelection.h"
