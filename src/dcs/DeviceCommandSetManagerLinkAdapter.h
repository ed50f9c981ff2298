// src/dcs/DeviceCommandSetManagerLinkAdapter.h
#pragma once

// The protocol stacks' link to a real device command set manager, for a stack that runs over a
// device reached on another path: it owns one CDeviceCommandSetManager of the stack's instance
// id and forwards the link's requests to it.

#include "ps/DeviceCommandSetManagerLink.h"

#include <memory>

namespace arvo {

class CDeviceCommandSetManagerBase;

class CDeviceCommandSetManagerLinkAdapter final : public CDeviceCommandSetManagerLink {
public:
    explicit CDeviceCommandSetManagerLinkAdapter(std::unique_ptr<CDeviceCommandSetManagerBase> manager);
    ~CDeviceCommandSetManagerLinkAdapter() override;

    /// A link to a new device command set manager of that instance id (the stacks' creator).
    static std::unique_ptr<CDeviceCommandSetManagerLink> Create(int32_t instanceId);

    CLayerManagerBase* GetLayerManager() override;
    bool ContainsDevice(const std::string& deviceName) override;
    bool InitDeviceInterface(const std::string& deviceName, const std::string& protocolStackName,
                             const std::string& interfaceName, CErrorInfo* errorInfo) override;
    bool GetDeviceNameSelection(std::vector<std::string>& names, CErrorInfo* errorInfo) override;
    bool GetProtocolStackNameSelection(const std::string& deviceName, std::vector<std::string>& names,
                                       CErrorInfo* errorInfo) override;
    uint64_t OpenDeviceOnProtocolStackHandle(const std::string& deviceName, uint64_t protocolKeyHandle,
                                             CErrorInfo* errorInfo) override;
    bool CloseDevice(uint64_t keyHandle, CErrorInfo* errorInfo) override;
    bool UnregisterKeyHandle(uint64_t keyHandle, uint32_t ignored, CErrorInfo* errorInfo) override;
    bool GetProtocolStackKeyHandle(uint64_t keyHandle, uint64_t& protocolKeyHandle, CErrorInfo* errorInfo) override;
    bool GetDeviceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetProtocolStackSettings(uint64_t keyHandle, uint32_t* baudrate, uint32_t* timeoutMs,
                                  CErrorInfo* errorInfo) override;
    bool SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs, bool changeOnly,
                                  CErrorInfo* errorInfo) override;
    /// Only a device-layer view of a protocol-stack manager can be added; anything else is refused.
    bool AddProtocolStackManager(const std::string& deviceName, CLayerManagerBase* manager) override;
    bool FindProtocolStackManager(const std::string& deviceName, const std::string& protocolStackName,
                                  CLayerManagerBase*& manager) override;
    /// The device command set manager offers no named text settings: false.
    bool GetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name, std::string& text,
                          CErrorInfo* errorInfo) override;

private:
    std::unique_ptr<CDeviceCommandSetManagerBase> m_manager;
};

}  // namespace arvo
