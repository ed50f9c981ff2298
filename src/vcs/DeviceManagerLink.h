// src/vcs/DeviceManagerLink.h
#pragma once

// The virtual devices' view of one device command set manager: the operations a virtual device
// forwards to the device layer (path set-up, name selections, default settings, journal) and the
// layer manager itself for the registration of an opened path. The device layer supplies the
// concrete link; a virtual device owns the links of its managers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CCommandJournal;
class CErrorInfo;
class CLayerManagerBase;

class CDeviceManagerLink {
public:
    /// Makes the link of a new device command set manager for a manager id; null when it cannot.
    using Creator = std::function<std::unique_ptr<CDeviceManagerLink>(int32_t managerId)>;

    CDeviceManagerLink() = default;
    CDeviceManagerLink(const CDeviceManagerLink&) = delete;
    CDeviceManagerLink& operator=(const CDeviceManagerLink&) = delete;
    virtual ~CDeviceManagerLink();

    /// The device command set manager behind the link (kept in a key handle's registration).
    virtual CLayerManagerBase* GetLayerManager() = 0;

    // Path set-up; the manager reports its failures into the error info.
    virtual bool InitDevicePort(const std::string& deviceName, const std::string& protocolStackName,
                                const std::string& interfaceName, const std::string& portName,
                                CErrorInfo* errorInfo) = 0;
    virtual bool InitDeviceInterface(const std::string& deviceName, const std::string& protocolStackName,
                                     const std::string& interfaceName, CErrorInfo* errorInfo) = 0;
    virtual bool InitDevice(const std::string& deviceName, CErrorInfo* errorInfo) = 0;
    virtual bool InitDeviceOverGateway(const std::string& deviceName, const std::string& protocolStackName,
                                       const std::string& gatewayDeviceName,
                                       const std::string& gatewayProtocolStackName, CErrorInfo* errorInfo) = 0;

    /// Whether the manager holds a device of that name (without regard to case).
    virtual bool ContainsDevice(const std::string& deviceName) = 0;

    // Name selections of the devices and of their paths.
    virtual bool GetDeviceNameSelection(std::vector<std::string>& names, CErrorInfo* errorInfo) = 0;
    virtual bool GetProtocolStackNameSelection(const std::string& deviceName, std::vector<std::string>& names,
                                               CErrorInfo* errorInfo) = 0;
    virtual bool GetInterfaceNameSelection(const std::string& deviceName, const std::string& protocolStackName,
                                           std::vector<std::string>& names, CErrorInfo* errorInfo) = 0;
    virtual bool GetPortNameSelection(const std::string& deviceName, const std::string& protocolStackName,
                                      const std::string& interfaceName, std::vector<std::string>& names,
                                      CErrorInfo* errorInfo) = 0;
    virtual bool GetBaudrateSelection(const std::string& deviceName, const std::string& protocolStackName,
                                      const std::string& interfaceName, const std::string& portName,
                                      std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo) = 0;
    virtual bool ResetPortNameSelection(const std::string& deviceName, const std::string& protocolStackName,
                                        const std::string& interfaceName, CErrorInfo* errorInfo) = 0;

    // Settings of (device, protocol stack, interface).
    virtual bool InitBaudrateSelection(const std::string& deviceName, const std::string& protocolStackName,
                                       const std::string& interfaceName, const std::vector<uint32_t>& baudrates,
                                       CErrorInfo* errorInfo) = 0;
    virtual bool SetDefaultProtocolStackSettings(const std::string& deviceName, const std::string& protocolStackName,
                                                 const std::string& interfaceName, uint32_t baudrate,
                                                 uint32_t timeoutMs, CErrorInfo* errorInfo) = 0;

    virtual void InitJournal(CCommandJournal* journal) = 0;
    virtual void ResetJournal() = 0;

    /// A link to a new manager of that id from the installed creator; null while none is installed.
    static std::unique_ptr<CDeviceManagerLink> Create(int32_t managerId);
    /// Installs the creator that Create uses (the device layer's at start-up; none clears it) and
    /// returns the one it replaces.
    static Creator SetCreator(Creator creator);
};

}  // namespace arvo
