// src/interface/PortBase.cpp
#include "interface/PortBase.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "interface/GatewayIToDrv.h"
#include "util/Log.h"
#include "util/XXMLFile.h"

#include <cstdio>

namespace arvo {

CPortBase::CPortBase()
{
    CPortBase::InitErrorHandling();
}

CPortBase::CPortBase(const CPortBase& other)
    : m_gateway(other.m_gateway ? other.m_gateway->CloneDriverGateway() : nullptr),
      m_journal(other.m_journal),
      m_interfaceName(other.m_interfaceName),
      m_portName(other.m_portName),
      m_reopenFlag(other.m_reopenFlag.load())
{
    CPortBase::InitErrorHandling();
}

CPortBase::~CPortBase() = default;

std::unique_ptr<CPortBase> CPortBase::Clone() const
{
    return nullptr;
}

bool CPortBase::IsPortName(const std::string& portName) const
{
    return m_portName == portName;
}

bool CPortBase::SelectDriver(const std::string& /*driverName*/, const CGatewayIToDrv* /*prototype*/,
                             CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CPortBase::SetGateway(const CGatewayIToDrv* /*gateway*/, const std::string& /*portName*/,
                           CErrorInfo* /*errorInfo*/)
{
    return true;
}

bool CPortBase::SetDeviceInfoHandling(CDeviceInfoHandlingBase* /*handler*/)
{
    return true;
}

bool CPortBase::SetInterfaceName(const std::string& name)
{
    m_interfaceName = name;
    if (m_gateway) {
        m_gateway->SetPortInterfaceName(name);
    }
    return true;
}

bool CPortBase::SetBaudrateSelection(const std::vector<uint32_t>& baudrates)
{
    if (!m_gateway) {
        return false;
    }
    m_gateway->SetBaudrateSelection(baudrates);
    return true;
}

bool CPortBase::InitPortSettings(uint32_t baudrate, uint32_t timeoutMs)
{
    if (!m_gateway) {
        return false;
    }
    m_gateway->InitPortSettings(baudrate, timeoutMs);
    return true;
}

bool CPortBase::InitPortMode(uint16_t mode)
{
    if (!m_gateway) {
        return false;
    }
    m_gateway->InitPortMode(mode);
    return true;
}

bool CPortBase::OpenPort(const std::string& portName, CErrorInfo* errorInfo)
{
    if (!m_gateway || !m_gateway->OpenPort(portName, errorInfo)) {
        return false;
    }
    m_portName = portName;
    return true;
}

bool CPortBase::ClosePort(CErrorInfo* errorInfo)
{
    CGatewayIToDrv* gateway = GatewayOrReport(errorInfo);
    if (gateway == nullptr || !gateway->ClosePort(errorInfo)) {
        return false;
    }
    m_gateway.reset();
    return true;
}

bool CPortBase::SetReopenFlag()
{
    m_reopenFlag = 1;
    LogReopenFlag("SetReopen Flag: Port %s");
    return true;
}

bool CPortBase::ResetReopenFlag()
{
    m_reopenFlag = 0;
    LogReopenFlag("ResetReopen Flag: Port %s");
    return true;
}

bool CPortBase::GetReopenFlag() const
{
    return m_reopenFlag != 0;
}

bool CPortBase::ReloadDevice()
{
    return m_gateway && m_gateway->ReloadDevice();
}

bool CPortBase::GetDefaultPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo)
{
    CGatewayIToDrv* gateway = GatewayOrReport(errorInfo);
    if (gateway == nullptr) {
        return false;
    }
    gateway->GetDefaultPortSettings(baudrate, timeoutMs);
    return true;
}

bool CPortBase::AcceptsPortName(const std::string& portName) const
{
    return m_gateway && m_gateway->AcceptsPortName(portName);
}

bool CPortBase::SetDefaultPortSettings(uint32_t baudrate, uint32_t timeoutMs, CErrorInfo* errorInfo)
{
    CGatewayIToDrv* gateway = GatewayOrReport(errorInfo);
    if (gateway == nullptr) {
        return false;
    }
    gateway->SetDefaultPortSettings(baudrate, timeoutMs);
    return true;
}

bool CPortBase::ReinitDeviceInfos(CErrorInfo* errorInfo)
{
    ReportError(errorInfo, k_Error_FunctionNotSupported);
    return false;
}

bool CPortBase::UpdateDeviceInfos(const std::vector<CPortBase*>& registeredPorts)
{
    return m_gateway && m_gateway->UpdateDeviceInfos(registeredPorts);
}

bool CPortBase::UpdatePortNames(const std::vector<CPortBase*>& registeredPorts)
{
    return m_gateway && m_gateway->UpdatePortNames(registeredPorts);
}

bool CPortBase::GetPortNames(std::vector<std::string>* portNames, CErrorInfo* errorInfo)
{
    CGatewayIToDrv* gateway = GatewayOrReport(errorInfo);
    return gateway != nullptr && gateway->GetPortNames(portNames, errorInfo);
}

bool CPortBase::GetBaudrateSelection(std::vector<uint32_t>* baudrates, CErrorInfo* errorInfo)
{
    CGatewayIToDrv* gateway = GatewayOrReport(errorInfo);
    return gateway != nullptr && gateway->GetBaudrateSelection(baudrates, errorInfo);
}

bool CPortBase::GetPortModeSelection(std::vector<std::string>* modes, CErrorInfo* errorInfo)
{
    CGatewayIToDrv* gateway = GatewayOrReport(errorInfo);
    return gateway != nullptr && gateway->GetPortModeSelection(modes, errorInfo);
}

bool CPortBase::GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo)
{
    CGatewayIToDrv* gateway = GatewayOrReport(errorInfo);
    return gateway != nullptr && gateway->GetPortSettings(baudrate, timeoutMs, errorInfo);
}

bool CPortBase::SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo)
{
    CGatewayIToDrv* gateway = GatewayOrReport(errorInfo);
    return gateway != nullptr && gateway->SetPortSettings(baudrate, timeoutMs, changeOnly, errorInfo);
}

bool CPortBase::GetPortMode(uint16_t* mode, CErrorInfo* errorInfo)
{
    CGatewayIToDrv* gateway = GatewayOrReport(errorInfo);
    return gateway != nullptr && gateway->GetPortMode(mode, errorInfo);
}

bool CPortBase::SetPortMode(uint16_t mode, CErrorInfo* errorInfo)
{
    CGatewayIToDrv* gateway = GatewayOrReport(errorInfo);
    return gateway != nullptr && gateway->SetPortMode(mode, errorInfo);
}

bool CPortBase::SetPortName(const std::string& portName)
{
    m_portName = portName;
    return true;
}

bool CPortBase::GetPortName(std::string* portName) const
{
    if (portName == nullptr) {
        return false;
    }
    *portName = m_portName;
    return true;
}

bool CPortBase::GetInterfaceName(std::string* interfaceName) const
{
    if (interfaceName == nullptr) {
        return false;
    }
    *interfaceName = m_interfaceName;
    return true;
}

bool CPortBase::GetDriverName(std::string* driverName, std::string* driverNameTail) const
{
    if (!m_gateway || driverName == nullptr || driverNameTail == nullptr) {
        return false;
    }
    m_gateway->GetDriverName(*driverName, *driverNameTail);
    return true;
}

bool CPortBase::GetCommandInfo(std::string* text)
{
    if (text == nullptr || m_commands.empty()) {
        return false;
    }
    CXXMLFile document;
    CXXMLFile::CElement* info = document.AddElement(document.GetRoot());
    if (info == nullptr) {
        return false;
    }
    info->SetName("CommandInfo");
    CXXMLFile::CElement* group = document.AddElement(info);
    group->SetName("CommandGroup");
    group->SetAttribute("Name", m_portName);
    // Every command the port holds, in its order: a CAN port's two receive commands share one id
    // and each has its own element.
    for (const std::unique_ptr<CCommandRoot>& command : m_commands) {
        if (command->WriteXml(&document, group, false) == nullptr) {
            return false;
        }
    }
    return document.WriteToString(text);
}

void CPortBase::SetJournal(CCommandJournal* journal)
{
    m_journal = journal;
    for (const std::unique_ptr<CCommandRoot>& command : m_commands) {
        command->SetJournal(journal);
    }
}

bool CPortBase::SetJournal(uint64_t /*keyHandle*/, CCommandJournal* journal)
{
    m_journal = journal;
    return false;
}

void CPortBase::ResetJournal()
{
    SetJournal(nullptr);
}

bool CPortBase::ResetJournal(uint64_t /*keyHandle*/)
{
    m_journal = nullptr;
    return false;
}

bool CPortBase::StartTracing(const std::string& fileName, CErrorInfo* errorInfo)
{
    CGatewayIToDrv* gateway = GatewayOrReport(errorInfo);
    return gateway != nullptr && gateway->StartTracing(fileName, errorInfo);
}

bool CPortBase::StopTracing(CErrorInfo* errorInfo)
{
    CGatewayIToDrv* gateway = GatewayOrReport(errorInfo);
    return gateway != nullptr && gateway->StopTracing(errorInfo);
}

bool CPortBase::InitErrorHandling()
{
    DeleteErrorHandling();
    m_errorHandling = std::make_unique<CErrorHandling>();
    return true;
}

bool CPortBase::DeleteErrorHandling()
{
    m_errorHandling.reset();
    return true;
}

void CPortBase::ReportError(CErrorInfo* errorInfo, uint32_t code) const
{
    if (errorInfo != nullptr && m_errorHandling) {
        errorInfo->SetError(code, m_errorHandling->GetErrorProducer());
    }
}

CGatewayIToDrv* CPortBase::GatewayOrReport(CErrorInfo* errorInfo) const
{
    if (!m_gateway) {
        ReportError(errorInfo, k_Error_Internal);
    }
    return m_gateway.get();
}

void CPortBase::ReplaceGateway(std::unique_ptr<CGatewayIToDrv> gateway)
{
    m_gateway = std::move(gateway);
}

bool CPortBase::InitErrorProducer(const std::string& producerName)
{
    if (!m_errorHandling) {
        return false;
    }
    m_errorHandling->InitErrorProducer(k_Layer_Interface, producerName);
    return true;
}

void CPortBase::SetCommands(std::vector<std::unique_ptr<CCommandRoot>> commands)
{
    m_commands = std::move(commands);
    for (const std::unique_ptr<CCommandRoot>& command : m_commands) {
        command->SetJournal(m_journal);
    }
}

void CPortBase::LogReopenFlag(const char* format) const
{
    const CUserDefinedMessageLevel level("HotPlugIn");
    if (!IsLogEnabled(LogMessageType::Info, level)) {
        return;
    }
    std::string text(format);
    text.replace(text.find("%s"), 2, m_portName);
    WriteLog(LogMessageType::Info, level, text);
}

}  // namespace arvo
