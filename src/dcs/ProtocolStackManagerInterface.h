// src/dcs/ProtocolStackManagerInterface.h
#pragma once

// What the device layer asks of the protocol-stack manager below it: setting up and opening
// paths, the names and settings of an opened path, the name selections of the stacks and the
// default settings per (stack, interface). Every body here answers "nothing done" (false, 0 or an
// unchanged out-value), so a manager overrides only what it serves.

#include "core/LayerManagerBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class CProtocolStackManagerInterface : public CLayerManagerBase {
public:
    explicit CProtocolStackManagerInterface(int32_t managerId);
    ~CProtocolStackManagerInterface() override;

    // Path set-up; success flag.
    virtual bool InitProtocolStack(std::string name, CErrorInfo* errorInfo);
    virtual bool InitProtocolStackInterface(std::string name, std::string interfaceName, CErrorInfo* errorInfo);
    virtual bool InitProtocolStackPort(std::string name, std::string interfaceName, std::string portName,
                                       CErrorInfo* errorInfo);
    virtual bool InitProtocolStackOverDevice(std::string name, std::string gatewayDeviceName,
                                             std::string gatewayProtocolStackName, CErrorInfo* errorInfo);
    /// True when the manager holds a stack of that name (without regard to case).
    virtual bool ContainsProtocolStack(std::string name);

    /// The protocol-stack key handle of the path (the same one for the same path); 0 on failure.
    virtual uint64_t OpenProtocolStack(std::string name, std::string interfaceName, std::string portName,
                                       CErrorInfo* errorInfo);
    /// A stack that runs over an opened device; 0 on failure.
    virtual uint64_t OpenProtocolStackOverDevice(std::string name, uint64_t gatewayKeyHandle,
                                                 std::string gatewayDeviceName, CErrorInfo* errorInfo);
    virtual bool CloseProtocolStack(uint64_t keyHandle, CErrorInfo* errorInfo);
    /// The device-layer key handle of the device a stack runs over.
    virtual bool GetGatewayKeyHandle(uint64_t keyHandle, uint64_t& gatewayKeyHandle, CErrorInfo* errorInfo);
    /// True when the stack of keyHandle runs over the device of the device-layer gatewayKeyHandle.
    virtual bool IsKeyHandleOpenedBy(uint64_t gatewayKeyHandle, uint64_t keyHandle);

    // Names of an opened path.
    virtual bool GetProtocolStackName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);
    virtual bool GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);
    virtual bool GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo);

    // Bit rate and timeout (milliseconds) of a stack.
    virtual bool GetProtocolStackSettings(uint64_t keyHandle, uint32_t& baudrate, uint32_t& timeoutMs,
                                          CErrorInfo* errorInfo);
    virtual bool SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs, int32_t flag,
                                          CErrorInfo* errorInfo);
    virtual bool GetProtocolStackSettingsByNames(std::string name, std::string interfaceName, uint32_t& baudrate,
                                                 uint32_t& timeoutMs, CErrorInfo* errorInfo);
    /// Stores the defaults of (stack, interface); true also when no stack has that name.
    virtual bool SetDefaultProtocolStackSettings(std::string name, std::string interfaceName, uint32_t baudrate,
                                                 uint32_t timeoutMs, CErrorInfo* errorInfo);

    // Name and bit-rate selections.
    virtual bool GetProtocolStackNameSelection(std::vector<std::string>& names, CErrorInfo* errorInfo);
    virtual bool GetInterfaceNameSelection(std::string name, std::vector<std::string>& names,
                                           CErrorInfo* errorInfo);
    virtual bool GetPortNameSelection(std::string name, std::string interfaceName, std::vector<std::string>& names,
                                      CErrorInfo* errorInfo);
    virtual bool GetBaudrateSelection(std::string name, std::string interfaceName, std::string portName,
                                      std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo);
    virtual bool ResetPortNameSelection(std::string name, std::string interfaceName, CErrorInfo* errorInfo);
    virtual bool InitBaudrateSelection(std::string name, std::string interfaceName,
                                       const std::vector<uint32_t>& selection, CErrorInfo* errorInfo);

    // Interface trace file of an opened port.
    virtual bool EnableTracing(uint64_t keyHandle, std::string fileName, CErrorInfo* errorInfo);
    virtual bool DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo);

    // Interface managers of a stack (not owned by the caller afterwards when added).
    virtual bool AddInterfaceManager(std::string name, CLayerManagerBase* interfaceManager);
    virtual bool FindInterfaceManager(std::string name, std::string interfaceName,
                                      CLayerManagerBase*& interfaceManager);
    virtual bool RemoveInterfaceManager(std::string name, CLayerManagerBase* interfaceManager);
};

}  // namespace arvo
