// src/ps/DeviceCommandSetManagerLink.h
#pragma once

// The protocol stacks' view of one device-layer manager, for a stack that runs over a device
// that is itself reached on another path (a controller that passes CAN frames on). The device
// layer lies above this one, so it supplies the concrete link through the creator; the commands
// of such a path run on the layer manager behind the link.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CErrorInfo;
class CLayerManagerBase;

class CDeviceCommandSetManagerLink {
public:
    /// Makes the link of a new device-layer manager for an instance id; null when it cannot.
    using Creator = std::function<std::unique_ptr<CDeviceCommandSetManagerLink>(int32_t instanceId)>;

    CDeviceCommandSetManagerLink() = default;
    CDeviceCommandSetManagerLink(const CDeviceCommandSetManagerLink&) = delete;
    CDeviceCommandSetManagerLink& operator=(const CDeviceCommandSetManagerLink&) = delete;
    virtual ~CDeviceCommandSetManagerLink();

    /// The device-layer manager on which the commands of a path over a device run.
    virtual CLayerManagerBase* GetLayerManager() = 0;

    virtual bool ContainsDevice(const std::string& deviceName) = 0;
    /// Makes the device ready on its own protocol stack (an empty interface name: all of its
    /// interfaces).
    virtual bool InitDeviceInterface(const std::string& deviceName, const std::string& protocolStackName,
                                     const std::string& interfaceName, CErrorInfo* errorInfo) = 0;
    virtual bool GetDeviceNameSelection(std::vector<std::string>& names, CErrorInfo* errorInfo) = 0;
    virtual bool GetProtocolStackNameSelection(const std::string& deviceName, std::vector<std::string>& names,
                                               CErrorInfo* errorInfo) = 0;

    // An opened device, by its device-layer key handle.
    /// Opens the device on an opened protocol-layer path; 0 on failure.
    virtual uint64_t OpenDeviceOnProtocolStackHandle(const std::string& deviceName, uint64_t protocolKeyHandle,
                                                     CErrorInfo* errorInfo) = 0;
    virtual bool CloseDevice(uint64_t keyHandle, CErrorInfo* errorInfo) = 0;
    /// Forgets the registration without closing anything below it.
    virtual bool UnregisterKeyHandle(uint64_t keyHandle, uint32_t ignored, CErrorInfo* errorInfo) = 0;
    virtual bool GetProtocolStackKeyHandle(uint64_t keyHandle, uint64_t& protocolKeyHandle, CErrorInfo* errorInfo) = 0;
    virtual bool GetDeviceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) = 0;
    /// Either out may be null.
    virtual bool GetProtocolStackSettings(uint64_t keyHandle, uint32_t* baudrate, uint32_t* timeoutMs,
                                          CErrorInfo* errorInfo) = 0;
    virtual bool SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs, bool changeOnly,
                                          CErrorInfo* errorInfo) = 0;
    /// The device's protocol stack managers (one per device, reused for every stack name).
    virtual bool AddProtocolStackManager(const std::string& deviceName, CLayerManagerBase* manager) = 0;
    virtual bool FindProtocolStackManager(const std::string& deviceName, const std::string& protocolStackName,
                                          CLayerManagerBase*& manager) = 0;
    /// A named text setting of the device layer or below.
    virtual bool GetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name, std::string& text,
                                  CErrorInfo* errorInfo) = 0;

    /// A link to a new manager of that id from the installed creator; null while none is installed.
    static std::unique_ptr<CDeviceCommandSetManagerLink> Create(int32_t instanceId);
    /// Installs the creator that Create uses (none clears it) and returns the one it replaces.
    static Creator SetCreator(Creator creator);
};

}  // namespace arvo
