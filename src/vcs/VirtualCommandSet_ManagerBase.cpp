#include "vcs/VirtualCommandSet_ManagerBase.h"

#include "dcs/DeviceCommandSetManagerBase.h"

namespace arvo {

CVirtualCommandSet_ManagerBase::CVirtualCommandSet_ManagerBase(int32_t managerId) : CLayerManagerBase(managerId)
{
    SetLayer(4);
    SetClassName("CVirtualCommandSet_ManagerBase");
}

CVirtualCommandSet_ManagerBase::~CVirtualCommandSet_ManagerBase() = default;

bool CVirtualCommandSet_ManagerBase::InitVirtualDevicePort(const std::string& /*virtualDeviceName*/,
                                                           const std::string& /*deviceName*/,
                                                           const std::string& /*protocolStackName*/,
                                                           const std::string& /*interfaceName*/,
                                                           const std::string& /*portName*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::InitVirtualDeviceInterface(const std::string& /*virtualDeviceName*/,
                                                                const std::string& /*deviceName*/,
                                                                const std::string& /*protocolStackName*/,
                                                                const std::string& /*interfaceName*/,
                                                                CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::InitVirtualDeviceOverGateway(const std::string& /*virtualDeviceName*/,
                                                                  const std::string& /*deviceName*/,
                                                                  const std::string& /*protocolStackName*/,
                                                                  const std::string& /*gatewayDeviceName*/,
                                                                  const std::string& /*gatewayProtocolStackName*/,
                                                                  CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::InitBaudrateSelection(const std::string& /*virtualDeviceName*/,
                                                           const std::string& /*deviceName*/,
                                                           const std::string& /*protocolStackName*/,
                                                           const std::string& /*interfaceName*/,
                                                           const std::vector<uint32_t>& /*baudrates*/,
                                                           CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::SetDefaultProtocolStackSettings(const std::string& /*virtualDeviceName*/,
                                                                     const std::string& /*deviceName*/,
                                                                     const std::string& /*protocolStackName*/,
                                                                     const std::string& /*interfaceName*/,
                                                                     uint32_t /*baudrate*/, uint32_t /*timeoutMs*/,
                                                                     CErrorInfo* /*errorInfo*/)
{
    return false;
}

uint64_t CVirtualCommandSet_ManagerBase::OpenSubDevice(const std::string& /*virtualDeviceName*/,
                                                       const std::string& /*deviceName*/,
                                                       const std::string& /*protocolStackName*/,
                                                       uint64_t /*gatewayKeyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return 0;
}

uint64_t CVirtualCommandSet_ManagerBase::OpenDeviceOnProtocolStackHandle(const std::string& /*virtualDeviceName*/,
                                                                         const std::string& /*deviceName*/,
                                                                         uint64_t /*protocolStackHandle*/,
                                                                         CErrorInfo* /*errorInfo*/)
{
    return 0;
}

uint64_t CVirtualCommandSet_ManagerBase::OpenDevice(const std::string& /*virtualDeviceName*/,
                                                    const std::string& /*deviceName*/,
                                                    const std::string& /*protocolStackName*/,
                                                    const std::string& /*interfaceName*/,
                                                    const std::string& /*portName*/, CErrorInfo* /*errorInfo*/)
{
    return 0;
}

bool CVirtualCommandSet_ManagerBase::UnregisterKeyHandle(uint64_t /*keyHandle*/, uint64_t /*value*/,
                                                         CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::CloseDevice(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::UnregisterAllKeyHandles(uint64_t /*value*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::CloseAllDevices(CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::AreAllDevicesClosed()
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::CloseAllSubDevices(uint64_t /*gatewayKeyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetKeyHandleByParameters(const std::string& /*virtualDeviceName*/,
                                                              const std::string& /*deviceName*/,
                                                              const CLayerParameterStack& /*parameters*/,
                                                              uint64_t& /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::ReservedOperation(const std::string& /*name1*/, const std::string& /*name2*/,
                                                       const std::string& /*name3*/, const std::string& /*name4*/,
                                                       uint64_t /*value*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetKeyHandle(const std::string& /*virtualDeviceName*/,
                                                  const std::string& /*deviceName*/,
                                                  const std::string& /*protocolStackName*/,
                                                  const std::string& /*interfaceName*/, const std::string& /*portName*/,
                                                  uint64_t& /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetProtocolStackSettingsByNames(const std::string& /*virtualDeviceName*/,
                                                                     const std::string& /*deviceName*/,
                                                                     const std::string& /*protocolStackName*/,
                                                                     const std::string& /*interfaceName*/,
                                                                     uint32_t& /*baudrate*/, uint32_t& /*timeoutMs*/,
                                                                     CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetGatewayKeyHandle(uint64_t /*keyHandle*/, uint64_t* /*gatewayKeyHandle*/,
                                                         CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetProtocolStackKeyHandle(uint64_t /*keyHandle*/,
                                                               uint64_t* /*protocolStackHandle*/,
                                                               CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetVirtualDeviceNameSelection(std::vector<std::string>* /*names*/,
                                                                   CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetDeviceNameSelection(const std::string& /*virtualDeviceName*/,
                                                            std::vector<std::string>* /*names*/,
                                                            CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetProtocolStackNameSelection(const std::string& /*virtualDeviceName*/,
                                                                   const std::string& /*deviceName*/,
                                                                   std::vector<std::string>* /*names*/,
                                                                   CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetInterfaceNameSelection(const std::string& /*virtualDeviceName*/,
                                                               const std::string& /*deviceName*/,
                                                               const std::string& /*protocolStackName*/,
                                                               std::vector<std::string>* /*names*/,
                                                               CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetPortNameSelection(const std::string& /*virtualDeviceName*/,
                                                          const std::string& /*deviceName*/,
                                                          const std::string& /*protocolStackName*/,
                                                          const std::string& /*interfaceName*/,
                                                          std::vector<std::string>* /*names*/,
                                                          CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetBaudrateSelection(
    const std::string& /*virtualDeviceName*/, const std::string& /*deviceName*/,
    const std::string& /*protocolStackName*/, const std::string& /*interfaceName*/, const std::string& /*portName*/,
    std::vector<uint32_t>* /*baudrates*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::ResetPortNameSelection(const std::string& /*virtualDeviceName*/,
                                                            const std::string& /*deviceName*/,
                                                            const std::string& /*protocolStackName*/,
                                                            const std::string& /*interfaceName*/,
                                                            CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetProtocolStackSettings(uint64_t /*keyHandle*/, uint32_t& /*baudrate*/,
                                                              uint32_t& /*timeoutMs*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::SetProtocolStackSettings(uint64_t /*keyHandle*/, uint32_t /*baudrate*/,
                                                              uint32_t /*timeoutMs*/, bool /*onlyIfChanged*/,
                                                              CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetVirtualDeviceName(uint64_t /*keyHandle*/, std::string& /*name*/,
                                                          CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetDeviceName(uint64_t /*keyHandle*/, std::string& /*name*/,
                                                   CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetProtocolStackName(uint64_t /*keyHandle*/, std::string& /*name*/,
                                                          CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetInterfaceName(uint64_t /*keyHandle*/, std::string& /*name*/,
                                                      CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::GetPortName(uint64_t /*keyHandle*/, std::string& /*name*/,
                                                 CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::EnableTracing(uint64_t /*keyHandle*/, const std::string& /*fileName*/,
                                                   CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::DisableTracing(uint64_t /*keyHandle*/, CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::AddInterfaceManagerByNames(const std::string& /*virtualDeviceName*/,
                                                                const std::string& /*deviceName*/,
                                                                const std::string& /*protocolStackName*/,
                                                                CLayerManagerBase* /*interfaceManager*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::FindInterfaceManagerByNames(const std::string& /*virtualDeviceName*/,
                                                                 const std::string& /*deviceName*/,
                                                                 const std::string& /*protocolStackName*/,
                                                                 const std::string& /*interfaceName*/,
                                                                 CLayerManagerBase*& /*interfaceManager*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::RemoveInterfaceManagerByNames(const std::string& /*virtualDeviceName*/,
                                                                   const std::string& /*deviceName*/,
                                                                   const std::string& /*protocolStackName*/,
                                                                   CLayerManagerBase* /*interfaceManager*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::AddProtocolStackManagerByNames(const std::string& /*virtualDeviceName*/,
                                                                    const std::string& /*deviceName*/,
                                                                    CLayerManagerBase* /*protocolStackManager*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::FindProtocolStackManagerByNames(const std::string& /*virtualDeviceName*/,
                                                                     const std::string& /*deviceName*/,
                                                                     const std::string& /*protocolStackName*/,
                                                                     CLayerManagerBase*& /*protocolStackManager*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::RemoveProtocolStackManagerByNames(const std::string& /*virtualDeviceName*/,
                                                                       const std::string& /*deviceName*/,
                                                                       CLayerManagerBase* /*protocolStackManager*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::AddDeviceCommandSetManager(
    const std::string& /*virtualDeviceName*/, std::unique_ptr<CDeviceCommandSetManagerBase> /*manager*/)
{
    return false;
}

bool CVirtualCommandSet_ManagerBase::FindDeviceCommandSetManager(const std::string& /*virtualDeviceName*/,
                                                                 const std::string& /*deviceName*/,
                                                                 CLayerManagerBase*& /*manager*/)
{
    return false;
}

std::unique_ptr<CDeviceCommandSetManagerBase> CVirtualCommandSet_ManagerBase::RemoveDeviceCommandSetManager(
    const std::string& /*virtualDeviceName*/, const CDeviceCommandSetManagerBase* /*manager*/)
{
    return nullptr;
}

std::unique_ptr<CVirtualCommandSet_ManagerBase> CVirtualCommandSet_ManagerBase::Clone() const
{
    return nullptr;
}

}  // namespace arvo
