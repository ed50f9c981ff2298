// src/dcs/DeviceCommandSetManagerBase.h
#pragma once

// The interface of the device layer's manager as the application layer and the protocol stacks
// that run over a device see it. Every body here does nothing and answers 0 (false, null, an
// unchanged out-value), so a stand-in overrides only what it serves; CDeviceCommandSetManager
// gives them their work.
//
// A path is named from the top down: device ("ARVO4"), protocol stack ("DRAVO SERIAL V2"),
// interface ("USB"), port ("USB0"). A key handle (never 0) names an open path of this layer.
// Every errorInfo may be null; on failure a given one holds the reason.

#include "core/LayerManagerBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CProtocolStackManagerBase;

class CDeviceCommandSetManagerBase : public CLayerManagerBase {
public:
    CDeviceCommandSetManagerBase() = default;
    explicit CDeviceCommandSetManagerBase(int32_t managerId) : CLayerManagerBase(managerId) {}
    ~CDeviceCommandSetManagerBase() override;

    // Path registration: makes the device known with the lower path it is reached over.
    [[nodiscard]] virtual bool InitAllDevices(CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitDevicePort(std::string deviceName, std::string protocolStackName,
                                              std::string interfaceName, std::string portName, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitDeviceInterface(std::string deviceName, std::string protocolStackName,
                                                   std::string interfaceName, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitDeviceProtocolStack(std::string deviceName, std::string protocolStackName,
                                                       CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitDevice(std::string deviceName, CErrorInfo* errorInfo);
    /// The device is reached through another device (the gateway device) that runs the named
    /// lower stack, as a sub-device behind it.
    [[nodiscard]] virtual bool InitDeviceOverGateway(std::string deviceName, std::string protocolStackName,
                                                     std::string gatewayDeviceName,
                                                     std::string gatewayProtocolStackName, CErrorInfo* errorInfo);
    /// The bit rates offered for the path, in the order given.
    [[nodiscard]] virtual bool InitBaudrateSelection(std::string deviceName, std::string protocolStackName,
                                                     std::string interfaceName, const std::vector<uint32_t>& baudrates,
                                                     CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool SetDefaultProtocolStackSettings(std::string deviceName, std::string protocolStackName,
                                                               std::string interfaceName, uint32_t baudrate,
                                                               uint32_t timeoutMs, CErrorInfo* errorInfo);

    // Opening and closing; the open operations answer the new key handle, 0 on failure.
    /// A sub-device behind the device that the gateway key handle (of this layer) opened.
    virtual uint64_t OpenSubDevice(std::string deviceName, std::string protocolStackName, uint64_t gatewayKeyHandle,
                                   CErrorInfo* errorInfo);
    /// A device on an already open protocol-stack key handle of the layer below.
    virtual uint64_t OpenDeviceOnProtocolStackHandle(std::string deviceName, uint64_t protocolStackHandle,
                                                     CErrorInfo* errorInfo);
    virtual uint64_t OpenDevice(std::string deviceName, std::string protocolStackName, std::string interfaceName,
                                std::string portName, CErrorInfo* errorInfo);
    /// reserved: kept for the slot's shape, never read.
    [[nodiscard]] virtual bool UnregisterKeyHandle(uint64_t keyHandle, int32_t reserved, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool CloseDevice(uint64_t keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool UnregisterAllKeyHandles(int32_t reserved, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool CloseAllDevices(CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool AreAllDevicesClosed();

    // Key handles, names, settings and tracing of paths.
    /// The key handle of the open path with these names.
    [[nodiscard]] virtual bool GetKeyHandle(std::string deviceName, std::string protocolStackName,
                                            std::string interfaceName, std::string portName, uint64_t* keyHandle,
                                            CErrorInfo* errorInfo);
    /// The key handle of the gateway device a sub-device was opened behind.
    [[nodiscard]] virtual bool GetGatewayKeyHandle(uint64_t keyHandle, uint64_t& gatewayKeyHandle,
                                                   CErrorInfo* errorInfo);
    /// The key handle of the layer below that carries the key handle's path.
    [[nodiscard]] virtual bool GetProtocolStackKeyHandle(uint64_t keyHandle, uint64_t& protocolStackHandle,
                                                         CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetProtocolStackSettingsByNames(std::string deviceName, std::string protocolStackName,
                                                               std::string interfaceName, uint32_t& baudrate,
                                                               uint32_t& timeoutMs, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ContainsDevice(std::string deviceName);
    [[nodiscard]] virtual bool GetDeviceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetProtocolStackNameSelection(std::string deviceName, std::vector<std::string>* names,
                                                             CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetInterfaceNameSelection(std::string deviceName, std::string protocolStackName,
                                                         std::vector<std::string>& names, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetPortNameSelection(std::string deviceName, std::string protocolStackName,
                                                    std::string interfaceName, std::vector<std::string>& names,
                                                    CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetBaudrateSelection(std::string deviceName, std::string protocolStackName,
                                                    std::string interfaceName, std::string portName,
                                                    std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo);
    /// Forgets the ports found so far, so that the next selection looks again.
    [[nodiscard]] virtual bool ResetPortNameSelection(std::string deviceName, std::string protocolStackName,
                                                      std::string interfaceName, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetProtocolStackSettings(uint64_t keyHandle, uint32_t& baudrate, uint32_t& timeoutMs,
                                                        CErrorInfo* errorInfo);
    /// changeOnly nonzero: a value equal to the current one is not applied again.
    [[nodiscard]] virtual bool SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs,
                                                        int32_t changeOnly, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetDeviceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetProtocolStackName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);
    /// Starts the data trace of the key handle's path into the file.
    [[nodiscard]] virtual bool EnableTracing(uint64_t keyHandle, std::string fileName, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo);

    // Lower managers that the device's paths run over; none is owned here.
    [[nodiscard]] virtual bool AddInterfaceManager(std::string deviceName, std::string protocolStackName,
                                                   CLayerManagerBase* interfaceManager);
    /// Out: the interface manager that serves the interface name on the device's stack.
    [[nodiscard]] virtual bool FindInterfaceManager(std::string deviceName, std::string protocolStackName,
                                                    std::string interfaceName, CLayerManagerBase*& interfaceManager);
    [[nodiscard]] virtual bool RemoveInterfaceManager(std::string deviceName, std::string protocolStackName,
                                                      CLayerManagerBase* interfaceManager);
    [[nodiscard]] virtual bool AddProtocolStackManager(std::string deviceName, CProtocolStackManagerBase* manager);
    [[nodiscard]] virtual bool FindProtocolStackManager(std::string deviceName, std::string protocolStackName,
                                                        CProtocolStackManagerBase*& manager);
    [[nodiscard]] virtual bool RemoveProtocolStackManager(std::string deviceName, CProtocolStackManagerBase* manager);

    /// A new, empty manager; null here.
    virtual std::unique_ptr<CDeviceCommandSetManagerBase> Clone() const;
    /// True when the key handle is a sub-device opened behind the gateway key handle.
    [[nodiscard]] virtual bool IsKeyHandleOpenedBy(uint64_t gatewayKeyHandle, uint64_t keyHandle);
};

}  // namespace arvo
