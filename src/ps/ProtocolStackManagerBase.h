// src/ps/ProtocolStackManagerBase.h
#pragma once

// The operations of the protocol-layer manager, in the order the device layer and the gateways
// call them: path set-up by stack name, opening and closing paths, key handles, settings, names
// and name selections, tracing and the stacks' lower managers. Every body here answers "nothing
// done" (false, 0 or an unchanged out-value), so a stand-in overrides only what it serves.
//
// A stack runs either on an interface port (stack, interface, port names) or over a device of
// the device layer (a gateway device that carries the stack's frames, "over device"). A key
// handle (never 0) names an open path of this layer; a device key handle is one of the device
// layer. Every errorInfo may be null; on failure a given one holds the reason.

#include "core/LayerManagerBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CDeviceCommandSetManagerLink;
class CInterfaceManagerBase;
class CLayerParameterStack;

class CProtocolStackManagerBase : public CLayerManagerBase {
public:
    explicit CProtocolStackManagerBase(int32_t instanceId);
    ~CProtocolStackManagerBase() override;

    /// A named text setting of the handle's object (own layer) or of a lower layer.
    [[nodiscard]] virtual bool GetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string& text,
                                                CErrorInfo* errorInfo);

    [[nodiscard]] virtual bool InitAllProtocolStacks(CErrorInfo* errorInfo);
    /// The stack runs over the gateway device, itself reached over its stack deviceStackName.
    [[nodiscard]] virtual bool InitProtocolStackOverDevice(std::string stackName, std::string deviceName,
                                                           std::string deviceStackName, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitProtocolStackInterface(std::string stackName, std::string interfaceName,
                                                          CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitProtocolStack(std::string stackName, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitProtocolStackPort(std::string stackName, std::string interfaceName,
                                                     std::string portName, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitBaudrateSelection(std::string stackName, std::string interfaceName,
                                                     const std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool SetDefaultProtocolStackSettings(std::string stackName, std::string interfaceName,
                                                               uint32_t baudrate, uint32_t timeoutMs,
                                                               CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool AddPortName(std::string stackName, std::string interfaceName, std::string portName,
                                           CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool RemovePortName(std::string stackName, std::string interfaceName, std::string portName,
                                              CErrorInfo* errorInfo);
    // The open operations answer the new key handle, 0 on failure.
    /// Over the device that the device key handle opened.
    virtual uint64_t OpenProtocolStackOverDevice(std::string stackName, uint64_t deviceKeyHandle,
                                                 std::string deviceName, CErrorInfo* errorInfo);
    /// Opens the device on the device layer's protocol-stack key handle first, then the stack over it.
    virtual uint64_t OpenProtocolStackOverDeviceHandle(std::string stackName, std::string deviceName,
                                                       uint64_t deviceProtocolKeyHandle, CErrorInfo* errorInfo);
    virtual uint64_t OpenProtocolStack(std::string stackName, std::string interfaceName, std::string portName,
                                       CErrorInfo* errorInfo);
    /// ignored: handed down to the device layer, never read.
    [[nodiscard]] virtual bool UnregisterKeyHandle(uint64_t keyHandle, uint32_t ignored, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool CloseProtocolStack(uint64_t keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool UnregisterAllKeyHandles(uint32_t ignored, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool CloseAllProtocolStacks(CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool AreAllProtocolStacksClosed();
    [[nodiscard]] virtual bool GetKeyHandle(std::string stackName, std::string interfaceName, std::string portName,
                                            uint64_t& keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetKeyHandleOverDevice(std::string stackName, std::string deviceName,
                                                      const CLayerParameterStack& layerParameters, uint64_t& keyHandle,
                                                      CErrorInfo* errorInfo);
    /// The device key handle a path over a device runs on; false for a path on an interface.
    [[nodiscard]] virtual bool GetGatewayKeyHandle(uint64_t keyHandle, uint64_t& deviceKeyHandle,
                                                   CErrorInfo* errorInfo);
    /// The protocol-stack key handle below that device key handle.
    [[nodiscard]] virtual bool GetGatewayLowerKeyHandle(uint64_t keyHandle, uint64_t& lowerKeyHandle,
                                                        CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetProtocolStackSettingsByNames(std::string stackName, std::string interfaceName,
                                                               uint32_t& baudrate, uint32_t& timeoutMs,
                                                               CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ContainsProtocolStack(std::string stackName);
    [[nodiscard]] virtual bool SetProtocolStackSettingsByNames(std::string stackName, std::string interfaceName,
                                                               uint32_t baudrate, uint32_t timeoutMs,
                                                               CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitInterfaceDriver(std::string stackName, std::string interfaceName,
                                                   std::string driverName, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitInterfaceDefaultDriver(std::string stackName, std::string interfaceName,
                                                          CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ResetPortNameSelection(std::string stackName, std::string interfaceName,
                                                      CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool UpdateInterfacePorts(std::string stackName, std::string interfaceName,
                                                    CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetProtocolStackNameSelectionOverDevice(std::string stackName, std::string deviceName,
                                                                       std::vector<std::string>& names,
                                                                       CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetProtocolStackNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetInterfaceNameSelection(std::string stackName, std::vector<std::string>* names,
                                                         CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetPortNameSelection(std::string stackName, std::string interfaceName,
                                                    std::vector<std::string>& names, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetBaudrateSelection(std::string stackName, std::string interfaceName,
                                                    std::string portName, std::vector<uint32_t>& baudrates,
                                                    CErrorInfo* errorInfo);
    /// Kept for the slot order, as are the other Reserved operations; the stacks do nothing with them.
    [[nodiscard]] virtual bool ReservedStackOperation(std::string stackName, uint32_t value, CErrorInfo* errorInfo);
    /// The names of the stacks that run over devices.
    [[nodiscard]] virtual bool GetProtocolStackNameSelectionOfGateways(std::vector<std::string>* names,
                                                                       CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetDeviceNameSelection(std::string stackName, std::vector<std::string>* names,
                                                      CErrorInfo* errorInfo);
    /// Either out may be null.
    [[nodiscard]] virtual bool GetProtocolStackSettings(uint64_t keyHandle, uint32_t* baudrate, uint32_t* timeoutMs,
                                                        CErrorInfo* errorInfo);
    /// With changeOnly, a value equal to the current one is not applied again.
    [[nodiscard]] virtual bool SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs,
                                                        bool changeOnly, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ReservedHandleOperation(uint64_t keyHandle, uint32_t value, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ReservedHandleWordOperation(uint64_t keyHandle, uint16_t value, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetProtocolStackName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetDeviceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);
    /// Ten operations kept for the slot order between the name queries and tracing; the layer
    /// uses none of them, and each answers false.
    [[nodiscard]] virtual bool ReservedPathOperation1(uint64_t keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ReservedPathOperation2(uint64_t keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ReservedPathOperation3(uint64_t keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ReservedPathOperation4(uint64_t keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ReservedPathOperation5(uint64_t keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ReservedPathOperation6(uint64_t keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ReservedPathOperation7(uint64_t keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ReservedPathOperation8(uint64_t keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ReservedPathOperation9(uint64_t keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ReservedPathOperation10(uint64_t keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool EnableTracing(uint64_t keyHandle, std::string fileName, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool AddInterfaceManager(std::string stackName,
                                                   std::shared_ptr<CInterfaceManagerBase> manager);
    [[nodiscard]] virtual bool FindInterfaceManager(std::string stackName, std::string interfaceName,
                                                    std::shared_ptr<CInterfaceManagerBase>& manager);
    [[nodiscard]] virtual bool RemoveInterfaceManager(std::string stackName, const CInterfaceManagerBase* manager);
    [[nodiscard]] virtual bool AddProtocolStackManagerOverDevice(std::string stackName, std::string deviceName,
                                                                 CLayerManagerBase* manager);
    [[nodiscard]] virtual bool FindProtocolStackManagerOverDevice(std::string stackName, std::string deviceName,
                                                                  std::string lowerStackName,
                                                                  CLayerManagerBase*& manager);
    /// True when the key handle is a path over the device that the device key handle opened.
    [[nodiscard]] virtual bool IsKeyHandleOpenedBy(uint64_t deviceKeyHandle, uint64_t keyHandle);
};

/// The manager as a protocol stack manager, null when it is none, as the full cast gives it; the
/// outcome for the dynamic type met last on the calling thread is remembered (CastLayerManager).
CProtocolStackManagerBase* AsProtocolStackManager(CLayerManagerBase* manager);

}  // namespace arvo
