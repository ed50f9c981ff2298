// src/interface/InterfaceManagerBase.cpp
#include "interface/InterfaceManagerBase.h"

#include "core/Layer.h"

namespace arvo {

CInterfaceManagerBase::CInterfaceManagerBase(int32_t instanceId) : CLayerManagerBase(instanceId)
{
    SetLayer(k_Layer_Interface);
}

CInterfaceManagerBase::~CInterfaceManagerBase() = default;

bool CInterfaceManagerBase::ContainsInterface(std::string /*interfaceName*/)
{
    return false;
}

bool CInterfaceManagerBase::InitInterface(std::string /*className*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::InitInterfacePort(std::string /*interfaceName*/, std::string /*portName*/,
                                              CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::InitInterfaceDriver(std::string /*className*/, std::string /*driverName*/,
                                                CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::InitInterfaceDefaultDriver(std::string /*className*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::SetBaudrateSelection(std::string /*interfaceName*/,
                                                 const std::vector<uint32_t>& /*baudrates*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::InitPortSettings(std::string /*interfaceName*/, uint32_t /*baudrate*/,
                                             uint32_t /*timeoutMs*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::GetDefaultPortSettings(std::string /*interfaceName*/, uint32_t* /*baudrate*/,
                                                   uint32_t* /*timeoutMs*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::SetDefaultPortSettings(std::string /*interfaceName*/, uint32_t /*baudrate*/,
                                                   uint32_t /*timeoutMs*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::ResetPortNameSelection(std::string /*interfaceName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::UpdateInterfacePorts(std::string /*interfaceName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::AddPortName(std::string /*interfaceName*/, std::string /*portName*/)
{
    return false;
}

bool CInterfaceManagerBase::RemovePortName(std::string /*interfaceName*/, std::string /*portName*/)
{
    return false;
}

bool CInterfaceManagerBase::GetInterfaceNameSelection(std::vector<std::string>* /*names*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::GetPortNameSelection(std::string /*interfaceName*/, std::vector<std::string>* /*names*/,
                                                 CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::GetBaudrateSelection(std::string /*interfaceName*/, std::string /*portName*/,
                                                 std::vector<uint32_t>* /*baudrates*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

uint64_t CInterfaceManagerBase::OpenInterfacePort(std::string /*interfaceName*/, std::string /*portName*/,
                                                  CErrorInfo* /*errorInfo*/)
{
    return 0;
}

bool CInterfaceManagerBase::CloseInterfacePort(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::GetPortSettings(uint64_t /*keyHandle*/, uint32_t* /*baudrate*/, uint32_t* /*timeoutMs*/,
                                            CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::SetPortSettings(uint64_t /*keyHandle*/, uint32_t /*baudrate*/, uint32_t /*timeoutMs*/,
                                            bool /*changeOnly*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::GetInterfaceName(uint64_t /*keyHandle*/, std::string* /*name*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::GetPortName(uint64_t /*keyHandle*/, std::string* /*name*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::EnableTracing(uint64_t /*keyHandle*/, std::string /*fileName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::DisableTracing(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::GetParameterText(int32_t /*layer*/, uint64_t /*keyHandle*/, std::string /*name*/,
                                             std::string& /*text*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::ResetPort(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

EQuietLine CInterfaceManagerBase::DiscardUntilQuiet(uint64_t /*keyHandle*/, EQuietWait /*wait*/)
{
    return EQuietLine::Quiet;
}

bool CInterfaceManagerBase::GetDriverName(uint64_t /*keyHandle*/, std::string* /*driverName*/,
                                          std::string* /*driverNameTail*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CInterfaceManagerBase::BeginExchange(uint64_t /*keyHandle*/)
{
    return false;
}

void CInterfaceManagerBase::EndExchange() {}

}  // namespace arvo
