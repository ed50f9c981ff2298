// src/api/DeviceCommandSetManagerAccess.h
#pragma once

// What the application layer asks of a device command set manager beyond the fifteen operations
// every layer manager shares: opening and closing device-layer handles, the names, settings and
// trace of an opened path, and the lower managers of a device. A device-layer manager offers it
// by deriving from this interface next to CLayerManagerBase (or through an installed resolver),
// so the application layer keeps only CLayerManagerBase pointers in its registrations.

#include <cstdint>
#include <functional>
#include <string>

namespace arvo {

class CErrorInfo;
class CLayerManagerBase;

class CDeviceCommandSetManagerAccess {
public:
    /// Finds the access of a layer manager that does not derive from this interface; null for none.
    using Resolver = std::function<CDeviceCommandSetManagerAccess*(CLayerManagerBase*)>;

    virtual ~CDeviceCommandSetManagerAccess();

    /// The access of a device-layer manager: the manager itself when it derives from this
    /// interface, else the installed resolver's answer; null for none.
    static CDeviceCommandSetManagerAccess* Of(CLayerManagerBase* manager);
    /// Installs the resolver that Of asks (none clears it) and returns the one it replaces.
    static Resolver SetResolver(Resolver resolver);

    // Opening and closing; each open registers a new device-layer handle (0 on failure).
    virtual uint64_t OpenDevice(const std::string& deviceName, const std::string& protocolStackName,
                                const std::string& interfaceName, const std::string& portName,
                                CErrorInfo* errorInfo) = 0;
    virtual uint64_t OpenDeviceOnProtocolStackHandle(const std::string& deviceName, uint64_t protocolStackHandle,
                                                     CErrorInfo* errorInfo) = 0;
    virtual uint64_t OpenSubDevice(const std::string& deviceName, const std::string& protocolStackName,
                                   uint64_t gatewayDeviceHandle, CErrorInfo* errorInfo) = 0;
    virtual bool CloseDevice(uint64_t deviceHandle, CErrorInfo* errorInfo) = 0;
    /// Forgets the handle without closing anything below it; the value is the device layer's.
    virtual bool UnregisterKeyHandle(uint64_t deviceHandle, uint64_t value, CErrorInfo* errorInfo) = 0;
    /// Whether the protocol stack of deviceHandle runs over the device of gatewayDeviceHandle.
    virtual bool IsKeyHandleOpenedBy(uint64_t gatewayDeviceHandle, uint64_t deviceHandle) = 0;

    // Handles related to an opened path.
    virtual bool GetGatewayKeyHandle(uint64_t deviceHandle, uint64_t& gatewayDeviceHandle, CErrorInfo* errorInfo) = 0;
    virtual bool GetProtocolStackKeyHandle(uint64_t deviceHandle, uint64_t& protocolStackHandle,
                                           CErrorInfo* errorInfo) = 0;

    // Names of an opened path.
    virtual bool GetDeviceName(uint64_t deviceHandle, std::string& name, CErrorInfo* errorInfo) = 0;
    virtual bool GetProtocolStackName(uint64_t deviceHandle, std::string& name, CErrorInfo* errorInfo) = 0;
    virtual bool GetInterfaceName(uint64_t deviceHandle, std::string& name, CErrorInfo* errorInfo) = 0;
    virtual bool GetPortName(uint64_t deviceHandle, std::string& name, CErrorInfo* errorInfo) = 0;

    // Bit rate and timeout (milliseconds) of a path's protocol stack.
    virtual bool GetProtocolStackSettings(uint64_t deviceHandle, uint32_t& baudrate, uint32_t& timeoutMs,
                                          CErrorInfo* errorInfo) = 0;
    virtual bool SetProtocolStackSettings(uint64_t deviceHandle, uint32_t baudrate, uint32_t timeoutMs,
                                          bool onlyIfChanged, CErrorInfo* errorInfo) = 0;
    virtual bool GetProtocolStackSettingsByNames(const std::string& deviceName, const std::string& protocolStackName,
                                                 const std::string& interfaceName, uint32_t& baudrate,
                                                 uint32_t& timeoutMs, CErrorInfo* errorInfo) = 0;

    // Data trace file of the path's port.
    virtual bool EnableTracing(uint64_t deviceHandle, const std::string& fileName, CErrorInfo* errorInfo) = 0;
    virtual bool DisableTracing(uint64_t deviceHandle, CErrorInfo* errorInfo) = 0;

    // Lower managers that the device of that name uses.
    virtual bool AddInterfaceManager(const std::string& deviceName, const std::string& protocolStackName,
                                     CLayerManagerBase* interfaceManager) = 0;
    virtual bool FindInterfaceManager(const std::string& deviceName, const std::string& protocolStackName,
                                      const std::string& interfaceName, CLayerManagerBase*& interfaceManager) = 0;
    virtual bool RemoveInterfaceManager(const std::string& deviceName, const std::string& protocolStackName,
                                        CLayerManagerBase* interfaceManager) = 0;
    virtual bool AddProtocolStackManager(const std::string& deviceName, CLayerManagerBase* protocolStackManager) = 0;
    virtual bool FindProtocolStackManager(const std::string& deviceName, const std::string& protocolStackName,
                                          CLayerManagerBase*& protocolStackManager) = 0;
    virtual bool RemoveProtocolStackManager(const std::string& deviceName,
                                            CLayerManagerBase* protocolStackManager) = 0;
};

}  // namespace arvo
