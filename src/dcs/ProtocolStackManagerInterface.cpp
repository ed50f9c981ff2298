// src/dcs/ProtocolStackManagerInterface.cpp
#include "dcs/ProtocolStackManagerInterface.h"

#include "core/Layer.h"

namespace arvo {

CProtocolStackManagerInterface::CProtocolStackManagerInterface(int32_t managerId) : CLayerManagerBase(managerId)
{
    SetLayer(k_Layer_Protocol);
    SetClassName("CProtocolStackManagerInterface");
}

CProtocolStackManagerInterface::~CProtocolStackManagerInterface() = default;

bool CProtocolStackManagerInterface::InitProtocolStack(std::string /*name*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::InitProtocolStackInterface(std::string /*name*/, std::string /*interfaceName*/,
                                                                CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::InitProtocolStackPort(std::string /*name*/, std::string /*interfaceName*/,
                                                           std::string /*portName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::InitProtocolStackOverDevice(std::string /*name*/,
                                                                 std::string /*gatewayDeviceName*/,
                                                                 std::string /*gatewayProtocolStackName*/,
                                                                 CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::ContainsProtocolStack(std::string /*name*/)
{
    return false;
}

uint64_t CProtocolStackManagerInterface::OpenProtocolStack(std::string /*name*/, std::string /*interfaceName*/,
                                                           std::string /*portName*/, CErrorInfo* /*errorInfo*/)
{
    return 0;
}

uint64_t CProtocolStackManagerInterface::OpenProtocolStackOverDevice(std::string /*name*/,
                                                                     uint64_t /*gatewayKeyHandle*/,
                                                                     std::string /*gatewayDeviceName*/,
                                                                     CErrorInfo* /*errorInfo*/)
{
    return 0;
}

bool CProtocolStackManagerInterface::CloseProtocolStack(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::GetGatewayKeyHandle(uint64_t /*keyHandle*/, uint64_t& /*gatewayKeyHandle*/,
                                                         CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::IsKeyHandleOpenedBy(uint64_t /*gatewayKeyHandle*/, uint64_t /*keyHandle*/)
{
    return false;
}

bool CProtocolStackManagerInterface::GetProtocolStackName(uint64_t /*keyHandle*/, std::string& /*name*/,
                                                          CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::GetInterfaceName(uint64_t /*keyHandle*/, std::string& /*name*/,
                                                      CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::GetPortName(uint64_t /*keyHandle*/, std::string& /*name*/,
                                                 CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::GetProtocolStackSettings(uint64_t /*keyHandle*/, uint32_t& /*baudrate*/,
                                                              uint32_t& /*timeoutMs*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::SetProtocolStackSettings(uint64_t /*keyHandle*/, uint32_t /*baudrate*/,
                                                              uint32_t /*timeoutMs*/, int32_t /*flag*/,
                                                              CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::GetProtocolStackSettingsByNames(std::string /*name*/,
                                                                     std::string /*interfaceName*/,
                                                                     uint32_t& /*baudrate*/, uint32_t& /*timeoutMs*/,
                                                                     CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::SetDefaultProtocolStackSettings(std::string /*name*/,
                                                                     std::string /*interfaceName*/,
                                                                     uint32_t /*baudrate*/, uint32_t /*timeoutMs*/,
                                                                     CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::GetProtocolStackNameSelection(std::vector<std::string>& /*names*/,
                                                                   CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::GetInterfaceNameSelection(std::string /*name*/,
                                                               std::vector<std::string>& /*names*/,
                                                               CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::GetPortNameSelection(std::string /*name*/, std::string /*interfaceName*/,
                                                          std::vector<std::string>& /*names*/,
                                                          CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::GetBaudrateSelection(std::string /*name*/, std::string /*interfaceName*/,
                                                          std::string /*portName*/,
                                                          std::vector<uint32_t>& /*baudrates*/,
                                                          CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::ResetPortNameSelection(std::string /*name*/, std::string /*interfaceName*/,
                                                            CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::InitBaudrateSelection(std::string /*name*/, std::string /*interfaceName*/,
                                                           const std::vector<uint32_t>& /*selection*/,
                                                           CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::EnableTracing(uint64_t /*keyHandle*/, std::string /*fileName*/,
                                                   CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::DisableTracing(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerInterface::AddInterfaceManager(std::string /*name*/,
                                                         CLayerManagerBase* /*interfaceManager*/)
{
    return false;
}

bool CProtocolStackManagerInterface::FindInterfaceManager(std::string /*name*/, std::string /*interfaceName*/,
                                                          CLayerManagerBase*& /*interfaceManager*/)
{
    return false;
}

bool CProtocolStackManagerInterface::RemoveInterfaceManager(std::string /*name*/,
                                                            CLayerManagerBase* /*interfaceManager*/)
{
    return false;
}

}  // namespace arvo
