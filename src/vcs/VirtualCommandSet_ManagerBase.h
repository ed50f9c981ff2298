// src/vcs/VirtualCommandSet_ManagerBase.h
#pragma once

// The interface of the application-layer manager: the fifteen operations every layer manager
// shares, then path registration, opening and closing, key-handle lookups, name selections,
// settings, names, tracing and the lower managers by names. Every body here does nothing and
// answers 0 (null, false), so a subclass (the real manager, a test's recording one) overrides
// only what it serves.
//
// A path is named from the top down: virtual device ("VAVAD 2"), device ("ARVO4"), protocol
// stack, interface, port. A key handle (never 0) names an open path of this layer. Every
// errorInfo may be null; on failure a given one holds the reason.

#include "core/LayerManagerBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CDeviceCommandSetManagerBase;
class CLayerParameterStack;

class CVirtualCommandSet_ManagerBase : public CLayerManagerBase {
public:
    explicit CVirtualCommandSet_ManagerBase(int32_t managerId);
    ~CVirtualCommandSet_ManagerBase() override;

    // Path registration.
    [[nodiscard]] virtual bool InitVirtualDevicePort(const std::string& virtualDeviceName,
                                                     const std::string& deviceName,
                                                     const std::string& protocolStackName,
                                                     const std::string& interfaceName, const std::string& portName,
                                                     CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitVirtualDeviceInterface(const std::string& virtualDeviceName,
                                                          const std::string& deviceName,
                                                          const std::string& protocolStackName,
                                                          const std::string& interfaceName, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitVirtualDeviceOverGateway(
        const std::string& virtualDeviceName, const std::string& deviceName, const std::string& protocolStackName,
        const std::string& gatewayDeviceName, const std::string& gatewayProtocolStackName, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitBaudrateSelection(const std::string& virtualDeviceName,
                                                     const std::string& deviceName,
                                                     const std::string& protocolStackName,
                                                     const std::string& interfaceName,
                                                     const std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool SetDefaultProtocolStackSettings(const std::string& virtualDeviceName,
                                                               const std::string& deviceName,
                                                               const std::string& protocolStackName,
                                                               const std::string& interfaceName, uint32_t baudrate,
                                                               uint32_t timeoutMs, CErrorInfo* errorInfo);

    // Opening (each gives a new key handle, 0 on failure) and closing.
    virtual uint64_t OpenSubDevice(const std::string& virtualDeviceName, const std::string& deviceName,
                                   const std::string& protocolStackName, uint64_t gatewayKeyHandle,
                                   CErrorInfo* errorInfo);
    virtual uint64_t OpenDeviceOnProtocolStackHandle(const std::string& virtualDeviceName,
                                                     const std::string& deviceName, uint64_t protocolStackHandle,
                                                     CErrorInfo* errorInfo);
    virtual uint64_t OpenDevice(const std::string& virtualDeviceName, const std::string& deviceName,
                                const std::string& protocolStackName, const std::string& interfaceName,
                                const std::string& portName, CErrorInfo* errorInfo);
    /// Frees the key handle without closing the lower path; value is handed down to the device layer.
    [[nodiscard]] virtual bool UnregisterKeyHandle(uint64_t keyHandle, uint64_t value, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool CloseDevice(uint64_t keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool UnregisterAllKeyHandles(uint64_t value, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool CloseAllDevices(CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool AreAllDevicesClosed();
    /// Closes every sub-device opened behind the gateway key handle.
    [[nodiscard]] virtual bool CloseAllSubDevices(uint64_t gatewayKeyHandle, CErrorInfo* errorInfo);

    // Key-handle lookups.
    [[nodiscard]] virtual bool GetKeyHandleByParameters(const std::string& virtualDeviceName,
                                                        const std::string& deviceName,
                                                        const CLayerParameterStack& parameters, uint64_t& keyHandle,
                                                        CErrorInfo* errorInfo);
    /// Kept for the slot order; nothing calls it.
    [[nodiscard]] virtual bool ReservedOperation(const std::string& name1, const std::string& name2,
                                                 const std::string& name3, const std::string& name4, uint64_t value,
                                                 CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetKeyHandle(const std::string& virtualDeviceName, const std::string& deviceName,
                                            const std::string& protocolStackName, const std::string& interfaceName,
                                            const std::string& portName, uint64_t& keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetProtocolStackSettingsByNames(const std::string& virtualDeviceName,
                                                               const std::string& deviceName,
                                                               const std::string& protocolStackName,
                                                               const std::string& interfaceName, uint32_t& baudrate,
                                                               uint32_t& timeoutMs, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetGatewayKeyHandle(uint64_t keyHandle, uint64_t* gatewayKeyHandle,
                                                   CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetProtocolStackKeyHandle(uint64_t keyHandle, uint64_t* protocolStackHandle,
                                                         CErrorInfo* errorInfo);

    // Name selections.
    [[nodiscard]] virtual bool GetVirtualDeviceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetDeviceNameSelection(const std::string& virtualDeviceName,
                                                      std::vector<std::string>* names, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetProtocolStackNameSelection(const std::string& virtualDeviceName,
                                                             const std::string& deviceName,
                                                             std::vector<std::string>* names, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetInterfaceNameSelection(const std::string& virtualDeviceName,
                                                         const std::string& deviceName,
                                                         const std::string& protocolStackName,
                                                         std::vector<std::string>* names, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetPortNameSelection(const std::string& virtualDeviceName, const std::string& deviceName,
                                                    const std::string& protocolStackName,
                                                    const std::string& interfaceName, std::vector<std::string>* names,
                                                    CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetBaudrateSelection(const std::string& virtualDeviceName, const std::string& deviceName,
                                                    const std::string& protocolStackName,
                                                    const std::string& interfaceName, const std::string& portName,
                                                    std::vector<uint32_t>* baudrates, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ResetPortNameSelection(const std::string& virtualDeviceName,
                                                      const std::string& deviceName,
                                                      const std::string& protocolStackName,
                                                      const std::string& interfaceName, CErrorInfo* errorInfo);

    // Settings, names and trace of an open key handle.
    [[nodiscard]] virtual bool GetProtocolStackSettings(uint64_t keyHandle, uint32_t& baudrate, uint32_t& timeoutMs,
                                                        CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs,
                                                        bool onlyIfChanged, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetVirtualDeviceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetDeviceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetProtocolStackName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool EnableTracing(uint64_t keyHandle, const std::string& fileName, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo);

    // Lower managers by names.
    [[nodiscard]] virtual bool AddInterfaceManagerByNames(const std::string& virtualDeviceName,
                                                          const std::string& deviceName,
                                                          const std::string& protocolStackName,
                                                          CLayerManagerBase* interfaceManager);
    [[nodiscard]] virtual bool FindInterfaceManagerByNames(const std::string& virtualDeviceName,
                                                           const std::string& deviceName,
                                                           const std::string& protocolStackName,
                                                           const std::string& interfaceName,
                                                           CLayerManagerBase*& interfaceManager);
    [[nodiscard]] virtual bool RemoveInterfaceManagerByNames(const std::string& virtualDeviceName,
                                                             const std::string& deviceName,
                                                             const std::string& protocolStackName,
                                                             CLayerManagerBase* interfaceManager);
    [[nodiscard]] virtual bool AddProtocolStackManagerByNames(const std::string& virtualDeviceName,
                                                              const std::string& deviceName,
                                                              CLayerManagerBase* protocolStackManager);
    [[nodiscard]] virtual bool FindProtocolStackManagerByNames(const std::string& virtualDeviceName,
                                                               const std::string& deviceName,
                                                               const std::string& protocolStackName,
                                                               CLayerManagerBase*& protocolStackManager);
    [[nodiscard]] virtual bool RemoveProtocolStackManagerByNames(const std::string& virtualDeviceName,
                                                                 const std::string& deviceName,
                                                                 CLayerManagerBase* protocolStackManager);
    /// The prototype of the virtual device takes the manager over.
    [[nodiscard]] virtual bool AddDeviceCommandSetManager(const std::string& virtualDeviceName,
                                                          std::unique_ptr<CDeviceCommandSetManagerBase> manager);
    [[nodiscard]] virtual bool FindDeviceCommandSetManager(const std::string& virtualDeviceName,
                                                           const std::string& deviceName, CLayerManagerBase*& manager);
    /// Hands the manager back to the caller; null when the prototype does not hold it.
    virtual std::unique_ptr<CDeviceCommandSetManagerBase> RemoveDeviceCommandSetManager(
        const std::string& virtualDeviceName, const CDeviceCommandSetManagerBase* manager);

    /// Null here.
    virtual std::unique_ptr<CVirtualCommandSet_ManagerBase> Clone() const;
};

}  // namespace arvo
