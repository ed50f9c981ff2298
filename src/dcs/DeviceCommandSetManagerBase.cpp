// src/dcs/DeviceCommandSetManagerBase.cpp
#include "dcs/DeviceCommandSetManagerBase.h"

namespace arvo {

CDeviceCommandSetManagerBase::~CDeviceCommandSetManagerBase() = default;

bool CDeviceCommandSetManagerBase::InitAllDevices(CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::InitDevicePort(std::string /*deviceName*/, std::string /*protocolStackName*/,
                                                  std::string /*interfaceName*/, std::string /*portName*/,
                                                  CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::InitDeviceInterface(std::string /*deviceName*/, std::string /*protocolStackName*/,
                                                       std::string /*interfaceName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::InitDeviceProtocolStack(std::string /*deviceName*/,
                                                           std::string /*protocolStackName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::InitDevice(std::string /*deviceName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::InitDeviceOverGateway(std::string /*deviceName*/, std::string /*protocolStackName*/,
                                                         std::string /*gatewayDeviceName*/,
                                                         std::string /*gatewayProtocolStackName*/,
                                                         CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::InitBaudrateSelection(std::string /*deviceName*/, std::string /*protocolStackName*/,
                                                         std::string /*interfaceName*/,
                                                         const std::vector<uint32_t>& /*baudrates*/,
                                                         CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::SetDefaultProtocolStackSettings(std::string /*deviceName*/,
                                                                   std::string /*protocolStackName*/,
                                                                   std::string /*interfaceName*/, uint32_t /*baudrate*/,
                                                                   uint32_t /*timeoutMs*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

uint64_t CDeviceCommandSetManagerBase::OpenSubDevice(std::string /*deviceName*/, std::string /*protocolStackName*/,
                                                     uint64_t /*gatewayKeyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return 0;
}

uint64_t CDeviceCommandSetManagerBase::OpenDeviceOnProtocolStackHandle(std::string /*deviceName*/,
                                                                       uint64_t /*protocolStackHandle*/,
                                                                       CErrorInfo* /*errorInfo*/)
{
    return 0;
}

uint64_t CDeviceCommandSetManagerBase::OpenDevice(std::string /*deviceName*/, std::string /*protocolStackName*/,
                                                  std::string /*interfaceName*/, std::string /*portName*/,
                                                  CErrorInfo* /*errorInfo*/)
{
    return 0;
}

bool CDeviceCommandSetManagerBase::UnregisterKeyHandle(uint64_t /*keyHandle*/, int32_t /*reserved*/,
                                                       CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::CloseDevice(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::UnregisterAllKeyHandles(int32_t /*reserved*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::CloseAllDevices(CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::AreAllDevicesClosed()
{
    return false;
}

bool CDeviceCommandSetManagerBase::GetKeyHandle(std::string /*deviceName*/, std::string /*protocolStackName*/,
                                                std::string /*interfaceName*/, std::string /*portName*/,
                                                uint64_t* /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::GetGatewayKeyHandle(uint64_t /*keyHandle*/, uint64_t& /*gatewayKeyHandle*/,
                                                       CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::GetProtocolStackKeyHandle(uint64_t /*keyHandle*/, uint64_t& /*protocolStackHandle*/,
                                                             CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::GetProtocolStackSettingsByNames(std::string /*deviceName*/,
                                                                   std::string /*protocolStackName*/,
                                                                   std::string /*interfaceName*/,
                                                                   uint32_t& /*baudrate*/, uint32_t& /*timeoutMs*/,
                                                                   CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::ContainsDevice(std::string /*deviceName*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::GetDeviceNameSelection(std::vector<std::string>* /*names*/,
                                                          CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::GetProtocolStackNameSelection(std::string /*deviceName*/,
                                                                 std::vector<std::string>* /*names*/,
                                                                 CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::GetInterfaceNameSelection(std::string /*deviceName*/,
                                                             std::string /*protocolStackName*/,
                                                             std::vector<std::string>& /*names*/,
                                                             CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::GetPortNameSelection(std::string /*deviceName*/, std::string /*protocolStackName*/,
                                                        std::string /*interfaceName*/,
                                                        std::vector<std::string>& /*names*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::GetBaudrateSelection(std::string /*deviceName*/, std::string /*protocolStackName*/,
                                                        std::string /*interfaceName*/, std::string /*portName*/,
                                                        std::vector<uint32_t>& /*baudrates*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::ResetPortNameSelection(std::string /*deviceName*/, std::string /*protocolStackName*/,
                                                          std::string /*interfaceName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::GetProtocolStackSettings(uint64_t /*keyHandle*/, uint32_t& /*baudrate*/,
                                                            uint32_t& /*timeoutMs*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::SetProtocolStackSettings(uint64_t /*keyHandle*/, uint32_t /*baudrate*/,
                                                            uint32_t /*timeoutMs*/, int32_t /*changeOnly*/,
                                                            CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::GetDeviceName(uint64_t /*keyHandle*/, std::string& /*name*/,
                                                 CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::GetProtocolStackName(uint64_t /*keyHandle*/, std::string& /*name*/,
                                                        CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::GetInterfaceName(uint64_t /*keyHandle*/, std::string& /*name*/,
                                                    CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::GetPortName(uint64_t /*keyHandle*/, std::string& /*name*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::EnableTracing(uint64_t /*keyHandle*/, std::string /*fileName*/,
                                                 CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::DisableTracing(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::AddInterfaceManager(std::string /*deviceName*/, std::string /*protocolStackName*/,
                                                       CLayerManagerBase* /*interfaceManager*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::FindInterfaceManager(std::string /*deviceName*/, std::string /*protocolStackName*/,
                                                        std::string /*interfaceName*/,
                                                        CLayerManagerBase*& /*interfaceManager*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::RemoveInterfaceManager(std::string /*deviceName*/, std::string /*protocolStackName*/,
                                                          CLayerManagerBase* /*interfaceManager*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::AddProtocolStackManager(std::string /*deviceName*/,
                                                           CProtocolStackManagerBase* /*manager*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::FindProtocolStackManager(std::string /*deviceName*/,
                                                            std::string /*protocolStackName*/,
                                                            CProtocolStackManagerBase*& /*manager*/)
{
    return false;
}

bool CDeviceCommandSetManagerBase::RemoveProtocolStackManager(std::string /*deviceName*/,
                                                              CProtocolStackManagerBase* /*manager*/)
{
    return false;
}

std::unique_ptr<CDeviceCommandSetManagerBase> CDeviceCommandSetManagerBase::Clone() const
{
    return nullptr;
}

bool CDeviceCommandSetManagerBase::IsKeyHandleOpenedBy(uint64_t /*gatewayKeyHandle*/, uint64_t /*keyHandle*/)
{
    return false;
}

}  // namespace arvo
