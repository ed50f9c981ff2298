// src/api/DeviceManagerAdapter.h
#pragma once

// The link of a virtual device to a real device command set manager, which is also the
// application layer's access to that manager: it owns one CDeviceCommandSetManager of the
// manager id and forwards to it. While it lives, the access of its manager resolves to it.

#include "api/DeviceCommandSetManagerAccess.h"
#include "vcs/DeviceManagerLink.h"

#include <memory>

namespace arvo {

class CDeviceCommandSetManagerBase;

class CDeviceManagerAdapter final : public CDeviceManagerLink, public CDeviceCommandSetManagerAccess {
public:
    explicit CDeviceManagerAdapter(std::unique_ptr<CDeviceCommandSetManagerBase> manager);
    ~CDeviceManagerAdapter() override;

    /// An adapter over a new device command set manager of that id (the virtual devices' creator).
    static std::unique_ptr<CDeviceManagerLink> Create(int32_t managerId);
    /// The adapter whose manager that is; null for a manager no adapter owns.
    static CDeviceCommandSetManagerAccess* Resolve(CLayerManagerBase* manager);

    // The virtual devices' link.
    CLayerManagerBase* GetLayerManager() override;
    bool InitDevicePort(const std::string& deviceName, const std::string& protocolStackName,
                        const std::string& interfaceName, const std::string& portName,
                        CErrorInfo* errorInfo) override;
    bool InitDeviceInterface(const std::string& deviceName, const std::string& protocolStackName,
                             const std::string& interfaceName, CErrorInfo* errorInfo) override;
    bool InitDevice(const std::string& deviceName, CErrorInfo* errorInfo) override;
    bool InitDeviceOverGateway(const std::string& deviceName, const std::string& protocolStackName,
                               const std::string& gatewayDeviceName, const std::string& gatewayProtocolStackName,
                               CErrorInfo* errorInfo) override;
    bool ContainsDevice(const std::string& deviceName) override;
    bool GetDeviceNameSelection(std::vector<std::string>& names, CErrorInfo* errorInfo) override;
    bool GetProtocolStackNameSelection(const std::string& deviceName, std::vector<std::string>& names,
                                       CErrorInfo* errorInfo) override;
    bool GetInterfaceNameSelection(const std::string& deviceName, const std::string& protocolStackName,
                                   std::vector<std::string>& names, CErrorInfo* errorInfo) override;
    bool GetPortNameSelection(const std::string& deviceName, const std::string& protocolStackName,
                              const std::string& interfaceName, std::vector<std::string>& names,
                              CErrorInfo* errorInfo) override;
    bool GetBaudrateSelection(const std::string& deviceName, const std::string& protocolStackName,
                              const std::string& interfaceName, const std::string& portName,
                              std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo) override;
    bool ResetPortNameSelection(const std::string& deviceName, const std::string& protocolStackName,
                                const std::string& interfaceName, CErrorInfo* errorInfo) override;
    bool InitBaudrateSelection(const std::string& deviceName, const std::string& protocolStackName,
                               const std::string& interfaceName, const std::vector<uint32_t>& baudrates,
                               CErrorInfo* errorInfo) override;
    bool SetDefaultProtocolStackSettings(const std::string& deviceName, const std::string& protocolStackName,
                                         const std::string& interfaceName, uint32_t baudrate, uint32_t timeoutMs,
                                         CErrorInfo* errorInfo) override;
    void InitJournal(CCommandJournal* journal) override;
    void ResetJournal() override;

    // The application layer's access.
    uint64_t OpenDevice(const std::string& deviceName, const std::string& protocolStackName,
                        const std::string& interfaceName, const std::string& portName,
                        CErrorInfo* errorInfo) override;
    uint64_t OpenDeviceOnProtocolStackHandle(const std::string& deviceName, uint64_t protocolStackHandle,
                                             CErrorInfo* errorInfo) override;
    uint64_t OpenSubDevice(const std::string& deviceName, const std::string& protocolStackName,
                           uint64_t gatewayDeviceHandle, CErrorInfo* errorInfo) override;
    bool CloseDevice(uint64_t deviceHandle, CErrorInfo* errorInfo) override;
    bool UnregisterKeyHandle(uint64_t deviceHandle, uint64_t value, CErrorInfo* errorInfo) override;
    bool IsKeyHandleOpenedBy(uint64_t gatewayDeviceHandle, uint64_t deviceHandle) override;
    bool GetGatewayKeyHandle(uint64_t deviceHandle, uint64_t& gatewayDeviceHandle, CErrorInfo* errorInfo) override;
    bool GetProtocolStackKeyHandle(uint64_t deviceHandle, uint64_t& protocolStackHandle,
                                   CErrorInfo* errorInfo) override;
    bool GetDeviceName(uint64_t deviceHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetProtocolStackName(uint64_t deviceHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetInterfaceName(uint64_t deviceHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetPortName(uint64_t deviceHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetProtocolStackSettings(uint64_t deviceHandle, uint32_t& baudrate, uint32_t& timeoutMs,
                                  CErrorInfo* errorInfo) override;
    bool SetProtocolStackSettings(uint64_t deviceHandle, uint32_t baudrate, uint32_t timeoutMs, bool onlyIfChanged,
                                  CErrorInfo* errorInfo) override;
    bool GetProtocolStackSettingsByNames(const std::string& deviceName, const std::string& protocolStackName,
                                         const std::string& interfaceName, uint32_t& baudrate, uint32_t& timeoutMs,
                                         CErrorInfo* errorInfo) override;
    bool EnableTracing(uint64_t deviceHandle, const std::string& fileName, CErrorInfo* errorInfo) override;
    bool DisableTracing(uint64_t deviceHandle, CErrorInfo* errorInfo) override;
    bool AddInterfaceManager(const std::string& deviceName, const std::string& protocolStackName,
                             CLayerManagerBase* interfaceManager) override;
    bool FindInterfaceManager(const std::string& deviceName, const std::string& protocolStackName,
                              const std::string& interfaceName, CLayerManagerBase*& interfaceManager) override;
    bool RemoveInterfaceManager(const std::string& deviceName, const std::string& protocolStackName,
                                CLayerManagerBase* interfaceManager) override;
    /// Only a device-layer view of a protocol-stack manager can be added; anything else is refused.
    bool AddProtocolStackManager(const std::string& deviceName, CLayerManagerBase* protocolStackManager) override;
    bool FindProtocolStackManager(const std::string& deviceName, const std::string& protocolStackName,
                                  CLayerManagerBase*& protocolStackManager) override;
    bool RemoveProtocolStackManager(const std::string& deviceName, CLayerManagerBase* protocolStackManager) override;

private:
    std::unique_ptr<CDeviceCommandSetManagerBase> m_manager;
};

}  // namespace arvo
