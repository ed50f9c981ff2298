// src/ps/InterfaceManagerAdapter.h
#pragma once

// The protocol stacks' link to a real interface-layer manager: it owns one CInterfaceManager of
// the stack's instance id and forwards every request of the link to it.

#include "ps/InterfaceManagerLink.h"

#include <memory>

namespace arvo {

class CInterfaceManager;

class CInterfaceManagerAdapter final : public CInterfaceManagerLink {
public:
    explicit CInterfaceManagerAdapter(std::unique_ptr<CInterfaceManager> manager);
    ~CInterfaceManagerAdapter() override;

    /// A link to a new interface manager of that instance id (the creator the stacks use).
    static std::unique_ptr<CInterfaceManagerLink> Create(int32_t instanceId);

    CLayerManagerBase* GetLayerManager() override;

    bool ContainsInterface(const std::string& interfaceName) override;
    bool InitInterface(const std::string& interfaceName, CErrorInfo* errorInfo) override;
    /// The interface manager lists every port of an interface, so this readies the interface.
    bool InitInterfacePort(const std::string& interfaceName, const std::string& portName,
                           CErrorInfo* errorInfo) override;
    bool InitInterfaceDriver(const std::string& interfaceName, const std::string& driverName,
                             CErrorInfo* errorInfo) override;
    bool InitInterfaceDefaultDriver(const std::string& interfaceName, CErrorInfo* errorInfo) override;
    bool SetBaudrateSelection(const std::string& interfaceName, const std::vector<uint32_t>& baudrates,
                              CErrorInfo* errorInfo) override;
    bool InitPortSettings(const std::string& interfaceName, uint32_t baudrate, uint32_t timeoutMs,
                          CErrorInfo* errorInfo) override;
    bool GetDefaultPortSettings(const std::string& interfaceName, uint32_t& baudrate, uint32_t& timeoutMs,
                                CErrorInfo* errorInfo) override;
    bool SetDefaultPortSettings(const std::string& interfaceName, uint32_t baudrate, uint32_t timeoutMs,
                                CErrorInfo* errorInfo) override;
    bool ResetPortNameSelection(const std::string& interfaceName, CErrorInfo* errorInfo) override;
    /// Without hot-plug tracking the fresh port list is the reset selection.
    bool UpdateInterfacePorts(const std::string& interfaceName, CErrorInfo* errorInfo) override;
    bool AddPortName(const std::string& interfaceName, const std::string& portName, CErrorInfo* errorInfo) override;
    bool RemovePortName(const std::string& interfaceName, const std::string& portName,
                        CErrorInfo* errorInfo) override;

    bool GetInterfaceNameSelection(std::vector<std::string>& names, CErrorInfo* errorInfo) override;
    bool GetPortNameSelection(const std::string& interfaceName, std::vector<std::string>& names,
                              CErrorInfo* errorInfo) override;
    bool GetBaudrateSelection(const std::string& interfaceName, const std::string& portName,
                              std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo) override;

    uint64_t OpenInterfacePort(const std::string& interfaceName, const std::string& portName,
                               CErrorInfo* errorInfo) override;
    bool CloseInterfacePort(uint64_t keyHandle, CErrorInfo* errorInfo) override;
    bool GetPortSettings(uint64_t keyHandle, uint32_t& baudrate, uint32_t& timeoutMs, CErrorInfo* errorInfo) override;
    bool SetPortSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs, bool changeOnly,
                         CErrorInfo* errorInfo) override;
    bool GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool StartTracing(uint64_t keyHandle, const std::string& fileName, CErrorInfo* errorInfo) override;
    bool StopTracing(uint64_t keyHandle, CErrorInfo* errorInfo) override;
    bool GetParameterText(int32_t layer, uint64_t keyHandle, const std::string& name, std::string& text,
                          CErrorInfo* errorInfo) override;

private:
    std::unique_ptr<CInterfaceManager> m_manager;
};

}  // namespace arvo
