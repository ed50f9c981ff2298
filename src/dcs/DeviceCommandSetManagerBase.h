// src/dcs/DeviceCommandSetManagerBase.h
#pragma once

// The interface of the device layer's manager as the application layer and the protocol stacks
// that run over a device see it. Every body here does nothing and answers 0 (SetLockingMode
// answers 1, as in the layer-manager base); CDeviceCommandSetManager gives them their work.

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
    ~CDeviceCommandSetManagerBase() override = default;

    // Initialisation.
    virtual bool InitAllDevices(CErrorInfo*) { return false; }
    virtual bool InitDevicePort(std::string, std::string, std::string, std::string, CErrorInfo*) { return false; }
    virtual bool InitDeviceInterface(std::string, std::string, std::string, CErrorInfo*) { return false; }
    virtual bool InitDeviceProtocolStack(std::string, std::string, CErrorInfo*) { return false; }
    virtual bool InitDevice(std::string, CErrorInfo*) { return false; }
    virtual bool InitDeviceOverGateway(std::string, std::string, std::string, std::string, CErrorInfo*)
    {
        return false;
    }
    virtual bool InitBaudrateSelection(std::string, std::string, std::string, const std::vector<uint32_t>&,
                                       CErrorInfo*)
    {
        return false;
    }
    virtual bool SetDefaultProtocolStackSettings(std::string, std::string, std::string, uint32_t, uint32_t,
                                                 CErrorInfo*)
    {
        return false;
    }

    // Opening and closing; the open operations answer the new key handle or 0.
    virtual uint64_t OpenSubDevice(std::string, std::string, uint64_t, CErrorInfo*) { return 0; }
    virtual uint64_t OpenDeviceOnProtocolStackHandle(std::string, uint64_t, CErrorInfo*) { return 0; }
    virtual uint64_t OpenDevice(std::string, std::string, std::string, std::string, CErrorInfo*) { return 0; }
    virtual bool UnregisterKeyHandle(uint64_t, int32_t, CErrorInfo*) { return false; }
    virtual bool CloseDevice(uint64_t, CErrorInfo*) { return false; }
    virtual bool UnregisterAllKeyHandles(int32_t, CErrorInfo*) { return false; }
    virtual bool CloseAllDevices(CErrorInfo*) { return false; }
    virtual bool AreAllDevicesClosed() { return false; }

    // Key handles and names.
    virtual bool GetKeyHandle(std::string, std::string, std::string, std::string, uint64_t*, CErrorInfo*)
    {
        return false;
    }
    virtual bool GetGatewayKeyHandle(uint64_t, uint64_t&, CErrorInfo*) { return false; }
    virtual bool GetProtocolStackKeyHandle(uint64_t, uint64_t&, CErrorInfo*) { return false; }
    virtual bool GetProtocolStackSettingsByNames(std::string, std::string, std::string, uint32_t&, uint32_t&,
                                                 CErrorInfo*)
    {
        return false;
    }
    virtual bool ContainsDevice(std::string) { return false; }
    virtual bool GetDeviceNameSelection(std::vector<std::string>*, CErrorInfo*) { return false; }
    virtual bool GetProtocolStackNameSelection(std::string, std::vector<std::string>*, CErrorInfo*) { return false; }
    virtual bool GetInterfaceNameSelection(std::string, std::string, std::vector<std::string>&, CErrorInfo*)
    {
        return false;
    }
    virtual bool GetPortNameSelection(std::string, std::string, std::string, std::vector<std::string>&, CErrorInfo*)
    {
        return false;
    }
    virtual bool GetBaudrateSelection(std::string, std::string, std::string, std::string, std::vector<uint32_t>&,
                                      CErrorInfo*)
    {
        return false;
    }
    virtual bool ResetPortNameSelection(std::string, std::string, std::string, CErrorInfo*) { return false; }
    virtual bool GetProtocolStackSettings(uint64_t, uint32_t&, uint32_t&, CErrorInfo*) { return false; }
    virtual bool SetProtocolStackSettings(uint64_t, uint32_t, uint32_t, int32_t, CErrorInfo*) { return false; }
    virtual bool GetDeviceName(uint64_t, std::string&, CErrorInfo*) { return false; }
    virtual bool GetProtocolStackName(uint64_t, std::string&, CErrorInfo*) { return false; }
    virtual bool GetInterfaceName(uint64_t, std::string&, CErrorInfo*) { return false; }
    virtual bool GetPortName(uint64_t, std::string&, CErrorInfo*) { return false; }
    virtual bool EnableTracing(uint64_t, std::string, CErrorInfo*) { return false; }
    virtual bool DisableTracing(uint64_t, CErrorInfo*) { return false; }

    // Lower managers.
    virtual bool AddInterfaceManager(std::string, std::string, CLayerManagerBase*) { return false; }
    virtual bool FindInterfaceManager(std::string, std::string, std::string, CLayerManagerBase*&) { return false; }
    virtual bool RemoveInterfaceManager(std::string, std::string, CLayerManagerBase*) { return false; }
    virtual bool AddProtocolStackManager(std::string, CProtocolStackManagerBase*) { return false; }
    virtual bool FindProtocolStackManager(std::string, std::string, CProtocolStackManagerBase*&)
    {
        return false;
    }
    virtual bool RemoveProtocolStackManager(std::string, CProtocolStackManagerBase*) { return false; }

    /// A new, empty manager; null here.
    virtual std::unique_ptr<CDeviceCommandSetManagerBase> Clone() const { return nullptr; }
    virtual bool IsKeyHandleOpenedBy(uint64_t, uint64_t) { return false; }
};

}  // namespace arvo
