// src/vcs/CommunicationModelInterface.h
#pragma once

// What the subsystems above the layers (firmware download, data recorder, parameter export and
// import) need of the communication model, the one object through which the exports reach the
// layer stack. The model lives in the exports' folder and implements this; it is handed down at
// construction, so no subsystem reaches up to it. Every errorInfo may be null.

#include <cstdint>
#include <string>

namespace arvo {

class CCommandRoot;
class CErrorInfo;
class CVirtualCommandSet_ManagerBase;

class CCommunicationModelInterface {
public:
    virtual ~CCommunicationModelInterface() = default;

    /// Runs the command on the open path of the key handle.
    virtual bool ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t transactionHandle) = 0;
    /// The code's text and true; "Unknown Error" and false for a code without one.
    virtual bool GetErrorText(uint32_t errorCode, std::string* text) = 0;

    // Names, settings and parameters of an open key handle.
    virtual bool GetGatewayKeyHandle(uint64_t keyHandle, uint64_t* gatewayKeyHandle, CErrorInfo* errorInfo) = 0;
    virtual bool GetDeviceName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo) = 0;
    virtual bool GetProtocolStackName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo) = 0;
    virtual bool GetInterfaceName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo) = 0;
    virtual bool GetProtocolStackSettings(uint64_t keyHandle, uint32_t* baudrate, uint32_t* timeoutMs,
                                          CErrorInfo* errorInfo) = 0;
    virtual bool SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs, bool onlyIfChanged,
                                          CErrorInfo* errorInfo) = 0;
    virtual bool SetParameterData(int32_t layer, uint64_t keyHandle, std::string name, const void* data, uint32_t size,
                                  CErrorInfo* errorInfo) = 0;
    virtual bool GetParameterData(int32_t layer, uint64_t keyHandle, std::string name, void* buffer, uint32_t size,
                                  CErrorInfo* errorInfo) = 0;

    /// The application-layer manager the model forwards to; null without one.
    virtual CVirtualCommandSet_ManagerBase* GetApplicationLayerManager() const = 0;

    // The current device of a model that keeps one; a model without it answers false.
    /// Writes the current key handle (also 0).
    virtual bool GetCurrentKeyHandle(uint64_t* /*keyHandle*/) { return false; }
    virtual bool GetCurrentDeviceName(std::string* /*name*/, CErrorInfo* /*errorInfo*/) { return false; }
    virtual bool GetCurrentProtocolStackName(std::string* /*name*/, CErrorInfo* /*errorInfo*/) { return false; }
    virtual bool GetCurrentInterfaceName(std::string* /*name*/, CErrorInfo* /*errorInfo*/) { return false; }
};

}  // namespace arvo
