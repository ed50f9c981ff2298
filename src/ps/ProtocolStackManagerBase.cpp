// src/ps/ProtocolStackManagerBase.cpp
#include "ps/ProtocolStackManagerBase.h"

#include "core/Layer.h"

namespace arvo {

CProtocolStackManagerBase::CProtocolStackManagerBase(int32_t instanceId) : CLayerManagerBase(instanceId)
{
    SetLayer(k_Layer_Protocol);
    SetClassName("CProtocolStackManagerBase");
}

CProtocolStackManagerBase::~CProtocolStackManagerBase() = default;

bool CProtocolStackManagerBase::GetParameterText(int32_t /*layer*/, uint64_t /*keyHandle*/, std::string /*name*/,
                                                 std::string& /*text*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::InitAllProtocolStacks(CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::InitProtocolStackOverDevice(std::string /*stackName*/, std::string /*deviceName*/,
                                                            std::string /*deviceStackName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::InitProtocolStackInterface(std::string /*stackName*/, std::string /*interfaceName*/,
                                                           CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::InitProtocolStack(std::string /*stackName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::InitProtocolStackPort(std::string /*stackName*/, std::string /*interfaceName*/,
                                                      std::string /*portName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::InitBaudrateSelection(std::string /*stackName*/, std::string /*interfaceName*/,
                                                      const std::vector<uint32_t>& /*baudrates*/,
                                                      CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::SetDefaultProtocolStackSettings(std::string /*stackName*/,
                                                                std::string /*interfaceName*/, uint32_t /*baudrate*/,
                                                                uint32_t /*timeoutMs*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::AddPortName(std::string /*stackName*/, std::string /*interfaceName*/,
                                            std::string /*portName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::RemovePortName(std::string /*stackName*/, std::string /*interfaceName*/,
                                               std::string /*portName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

uint64_t CProtocolStackManagerBase::OpenProtocolStackOverDevice(std::string /*stackName*/, uint64_t /*deviceKeyHandle*/,
                                                                std::string /*deviceName*/, CErrorInfo* /*errorInfo*/)
{
    return 0;
}

uint64_t CProtocolStackManagerBase::OpenProtocolStackOverDeviceHandle(std::string /*stackName*/,
                                                                      std::string /*deviceName*/,
                                                                      uint64_t /*deviceProtocolKeyHandle*/,
                                                                      CErrorInfo* /*errorInfo*/)
{
    return 0;
}

uint64_t CProtocolStackManagerBase::OpenProtocolStack(std::string /*stackName*/, std::string /*interfaceName*/,
                                                      std::string /*portName*/, CErrorInfo* /*errorInfo*/)
{
    return 0;
}

bool CProtocolStackManagerBase::UnregisterKeyHandle(uint64_t /*keyHandle*/, uint32_t /*ignored*/,
                                                    CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::CloseProtocolStack(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::UnregisterAllKeyHandles(uint32_t /*ignored*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::CloseAllProtocolStacks(CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::AreAllProtocolStacksClosed()
{
    return false;
}

bool CProtocolStackManagerBase::GetKeyHandle(std::string /*stackName*/, std::string /*interfaceName*/,
                                             std::string /*portName*/, uint64_t& /*keyHandle*/,
                                             CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetKeyHandleOverDevice(std::string /*stackName*/, std::string /*deviceName*/,
                                                       const CLayerParameterStack& /*layerParameters*/,
                                                       uint64_t& /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetGatewayKeyHandle(uint64_t /*keyHandle*/, uint64_t& /*deviceKeyHandle*/,
                                                    CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetGatewayLowerKeyHandle(uint64_t /*keyHandle*/, uint64_t& /*lowerKeyHandle*/,
                                                         CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetProtocolStackSettingsByNames(std::string /*stackName*/,
                                                                std::string /*interfaceName*/, uint32_t& /*baudrate*/,
                                                                uint32_t& /*timeoutMs*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::ContainsProtocolStack(std::string /*stackName*/)
{
    return false;
}

bool CProtocolStackManagerBase::SetProtocolStackSettingsByNames(std::string /*stackName*/,
                                                                std::string /*interfaceName*/, uint32_t /*baudrate*/,
                                                                uint32_t /*timeoutMs*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::InitInterfaceDriver(std::string /*stackName*/, std::string /*interfaceName*/,
                                                    std::string /*driverName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::InitInterfaceDefaultDriver(std::string /*stackName*/, std::string /*interfaceName*/,
                                                           CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::ResetPortNameSelection(std::string /*stackName*/, std::string /*interfaceName*/,
                                                       CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::UpdateInterfacePorts(std::string /*stackName*/, std::string /*interfaceName*/,
                                                     CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetProtocolStackNameSelectionOverDevice(std::string /*stackName*/,
                                                                        std::string /*deviceName*/,
                                                                        std::vector<std::string>& /*names*/,
                                                                        CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetProtocolStackNameSelection(std::vector<std::string>* /*names*/,
                                                              CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetInterfaceNameSelection(std::string /*stackName*/,
                                                          std::vector<std::string>* /*names*/,
                                                          CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetPortNameSelection(std::string /*stackName*/, std::string /*interfaceName*/,
                                                     std::vector<std::string>& /*names*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetBaudrateSelection(std::string /*stackName*/, std::string /*interfaceName*/,
                                                     std::string /*portName*/, std::vector<uint32_t>& /*baudrates*/,
                                                     CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::ReservedStackOperation(std::string /*stackName*/, uint32_t /*value*/,
                                                       CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetProtocolStackNameSelectionOfGateways(std::vector<std::string>* /*names*/,
                                                                        CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetDeviceNameSelection(std::string /*stackName*/, std::vector<std::string>* /*names*/,
                                                       CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetProtocolStackSettings(uint64_t /*keyHandle*/, uint32_t* /*baudrate*/,
                                                         uint32_t* /*timeoutMs*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::SetProtocolStackSettings(uint64_t /*keyHandle*/, uint32_t /*baudrate*/,
                                                         uint32_t /*timeoutMs*/, bool /*changeOnly*/,
                                                         CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::ReservedHandleOperation(uint64_t /*keyHandle*/, uint32_t /*value*/,
                                                        CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::ReservedHandleWordOperation(uint64_t /*keyHandle*/, uint16_t /*value*/,
                                                            CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetProtocolStackName(uint64_t /*keyHandle*/, std::string& /*name*/,
                                                     CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetDeviceName(uint64_t /*keyHandle*/, std::string& /*name*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetInterfaceName(uint64_t /*keyHandle*/, std::string& /*name*/,
                                                 CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::GetPortName(uint64_t /*keyHandle*/, std::string& /*name*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::ReservedPathOperation1(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::ReservedPathOperation2(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::ReservedPathOperation3(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::ReservedPathOperation4(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::ReservedPathOperation5(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::ReservedPathOperation6(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::ReservedPathOperation7(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::ReservedPathOperation8(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::ReservedPathOperation9(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::ReservedPathOperation10(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::EnableTracing(uint64_t /*keyHandle*/, std::string /*fileName*/,
                                              CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::DisableTracing(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CProtocolStackManagerBase::AddInterfaceManager(std::string /*stackName*/,
                                                    std::shared_ptr<CInterfaceManagerBase> /*manager*/)
{
    return false;
}

bool CProtocolStackManagerBase::FindInterfaceManager(std::string /*stackName*/, std::string /*interfaceName*/,
                                                     std::shared_ptr<CInterfaceManagerBase>& /*manager*/)
{
    return false;
}

bool CProtocolStackManagerBase::RemoveInterfaceManager(std::string /*stackName*/,
                                                       const CInterfaceManagerBase* /*manager*/)
{
    return false;
}

bool CProtocolStackManagerBase::AddProtocolStackManagerOverDevice(std::string /*stackName*/, std::string /*deviceName*/,
                                                                  CLayerManagerBase* /*manager*/)
{
    return false;
}

bool CProtocolStackManagerBase::FindProtocolStackManagerOverDevice(std::string /*stackName*/,
                                                                   std::string /*deviceName*/,
                                                                   std::string /*lowerStackName*/,
                                                                   CLayerManagerBase*& /*manager*/)
{
    return false;
}

bool CProtocolStackManagerBase::IsKeyHandleOpenedBy(uint64_t /*deviceKeyHandle*/, uint64_t /*keyHandle*/)
{
    return false;
}

}  // namespace arvo
