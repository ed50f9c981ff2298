// src/ps/InterfaceManagerLink.h
#pragma once

// The protocol stacks' view of one interface-layer manager: what a stack asks of the manager it
// owns for its interfaces (set-up, name selections, default settings) and what the protocol
// stack manager asks of it for an opened port (open, close, names, settings, tracing). The
// interface layer supplies the concrete link through the creator; commands run on the layer
// manager behind the link.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CErrorInfo;
class CLayerManagerBase;

class CInterfaceManagerLink {
public:
    /// Makes the link of a new interface manager for an instance id; null when it cannot.
    using Creator = std::function<std::unique_ptr<CInterfaceManagerLink>(int32_t instanceId)>;

    CInterfaceManagerLink() = default;
    CInterfaceManagerLink(const CInterfaceManagerLink&) = delete;
    CInterfaceManagerLink& operator=(const CInterfaceManagerLink&) = delete;
    virtual ~CInterfaceManagerLink();

    /// The interface-layer manager on which the commands of an opened port run.
    virtual CLayerManagerBase* GetLayerManager() = 0;

    // Interfaces held by the manager and their set-up.
    virtual bool ContainsInterface(const std::string& interfaceName) = 0;
    virtual bool InitInterface(const std::string& interfaceName, CErrorInfo* errorInfo) = 0;
    virtual bool InitInterfacePort(const std::string& interfaceName, const std::string& portName,
                                   CErrorInfo* errorInfo) = 0;
    virtual bool InitInterfaceDriver(const std::string& interfaceName, const std::string& driverName,
                                     CErrorInfo* errorInfo) = 0;
    virtual bool InitInterfaceDefaultDriver(const std::string& interfaceName, CErrorInfo* errorInfo) = 0;
    virtual bool SetBaudrateSelection(const std::string& interfaceName, const std::vector<uint32_t>& baudrates,
                                      CErrorInfo* errorInfo) = 0;
    virtual bool InitPortSettings(const std::string& interfaceName, uint32_t baudrate, uint32_t timeoutMs,
                                  CErrorInfo* errorInfo) = 0;
    virtual bool GetDefaultPortSettings(const std::string& interfaceName, uint32_t& baudrate, uint32_t& timeoutMs,
                                        CErrorInfo* errorInfo) = 0;
    virtual bool SetDefaultPortSettings(const std::string& interfaceName, uint32_t baudrate, uint32_t timeoutMs,
                                        CErrorInfo* errorInfo) = 0;
    virtual bool ResetPortNameSelection(const std::string& interfaceName, CErrorInfo* errorInfo) = 0;
    /// Brings the port list up to date after plug events.
    virtual bool UpdateInterfacePorts(const std::string& interfaceName, CErrorInfo* errorInfo) = 0;
    virtual bool AddPortName(const std::string& interfaceName, const std::string& portName,
                             CErrorInfo* errorInfo) = 0;
    virtual bool RemovePortName(const std::string& interfaceName, const std::string& portName,
                                CErrorInfo* errorInfo) = 0;

    // Name selections.
    virtual bool GetInterfaceNameSelection(std::vector<std::string>& names, CErrorInfo* errorInfo) = 0;
    virtual bool GetPortNameSelection(const std::string& interfaceName, std::vector<std::string>& names,
                                      CErrorInfo* errorInfo) = 0;
    virtual bool GetBaudrateSelection(const std::string& interfaceName, const std::string& portName,
                                      std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo) = 0;

    // An opened port, by its interface-layer key handle.
    /// The key handle of the opened (or already open) port; 0 on failure.
    virtual uint64_t OpenInterfacePort(const std::string& interfaceName, const std::string& portName,
                                       CErrorInfo* errorInfo) = 0;
    virtual bool CloseInterfacePort(uint64_t keyHandle, CErrorInfo* errorInfo) = 0;
    virtual bool GetPortSettings(uint64_t keyHandle, uint32_t& baudrate, uint32_t& timeoutMs,
                                 CErrorInfo* errorInfo) = 0;
    /// With changeOnly, a value equal to the current one is not applied again.
    virtual bool SetPortSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs, bool changeOnly,
                                 CErrorInfo* errorInfo) = 0;
    virtual bool GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) = 0;
    virtual bool GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) = 0;
    virtual bool StartTracing(uint64_t keyHandle, const std::string& fileName, CErrorInfo* errorInfo) = 0;
    virtual bool StopTracing(uint64_t keyHandle, CErrorInfo* errorInfo) = 0;
    /// A named text setting of a layer below the protocol layer.
    virtual bool GetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name, std::string& text,
                                  CErrorInfo* errorInfo) = 0;

    /// A link to a new manager of that id from the installed creator; null while none is installed.
    static std::unique_ptr<CInterfaceManagerLink> Create(int32_t instanceId);
    /// Installs the creator that Create uses (none clears it) and returns the one it replaces.
    static Creator SetCreator(Creator creator);
};

}  // namespace arvo
