// src/dcs/ProtocolStackManagerAdapter.h
#pragma once

// The devices' view of a real protocol-stack manager: it owns one CProtocolStackManager of the
// device's manager id and forwards both the layer-manager operations (commands, journal,
// settings of opened paths) and the requests of the device layer to it.

#include "dcs/ProtocolStackManagerInterface.h"

#include <memory>

namespace arvo {

class CProtocolStackManagerBase;

class CProtocolStackManagerAdapter final : public CProtocolStackManagerInterface {
public:
    CProtocolStackManagerAdapter(int32_t managerId, std::unique_ptr<CProtocolStackManagerBase> manager);
    ~CProtocolStackManagerAdapter() override;

    /// An adapter over a new protocol-stack manager of that id (the creator the devices use).
    static std::unique_ptr<CProtocolStackManagerInterface> Create(int32_t managerId);

    CProtocolStackManagerBase& GetProtocolStackManager() const { return *m_manager; }

    void InitJournal(CCommandJournal* journal) override;
    bool InitHandleJournal(uint64_t keyHandle, CCommandJournal* journal) override;
    void ResetJournal() override;
    bool ResetHandleJournal(uint64_t keyHandle) override;
    bool ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t transactionHandle) override;
    bool GetCommandInfo(uint64_t keyHandle, int32_t layer, std::string& text) override;
    bool SetLockingMode(uint64_t keyHandle, int32_t mode) override;
    bool InitErrorHandling() override;
    bool DeleteErrorHandling() override;
    bool SetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string text,
                          CErrorInfo* errorInfo) override;
    bool SetParameterData(int32_t layer, uint64_t keyHandle, std::string name, const void* data, uint32_t size,
                          CErrorInfo* errorInfo) override;
    bool SetParameterTextReentrant(int32_t layer, uint64_t keyHandle, std::string name, const std::string& text,
                                   CErrorInfo* errorInfo) override;
    bool GetParameterData(int32_t layer, uint64_t keyHandle, std::string name, void* buffer, uint32_t size,
                          CErrorInfo* errorInfo) override;
    bool GetLayerManager(uint64_t keyHandle, int32_t layer, CLayerManagerBase*& manager, uint64_t& handle) override;

    bool InitProtocolStack(std::string name, CErrorInfo* errorInfo) override;
    bool InitProtocolStackInterface(std::string name, std::string interfaceName, CErrorInfo* errorInfo) override;
    bool InitProtocolStackPort(std::string name, std::string interfaceName, std::string portName,
                               CErrorInfo* errorInfo) override;
    bool InitProtocolStackOverDevice(std::string name, std::string gatewayDeviceName,
                                     std::string gatewayProtocolStackName, CErrorInfo* errorInfo) override;
    bool ContainsProtocolStack(std::string name) override;
    uint64_t OpenProtocolStack(std::string name, std::string interfaceName, std::string portName,
                               CErrorInfo* errorInfo) override;
    uint64_t OpenProtocolStackOverDevice(std::string name, uint64_t gatewayKeyHandle, std::string gatewayDeviceName,
                                         CErrorInfo* errorInfo) override;
    bool CloseProtocolStack(uint64_t keyHandle, CErrorInfo* errorInfo) override;
    bool GetGatewayKeyHandle(uint64_t keyHandle, uint64_t& gatewayKeyHandle, CErrorInfo* errorInfo) override;
    bool IsKeyHandleOpenedBy(uint64_t gatewayKeyHandle, uint64_t keyHandle) override;
    bool GetProtocolStackName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetProtocolStackSettings(uint64_t keyHandle, uint32_t& baudrate, uint32_t& timeoutMs,
                                  CErrorInfo* errorInfo) override;
    bool SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs, int32_t flag,
                                  CErrorInfo* errorInfo) override;
    bool GetProtocolStackSettingsByNames(std::string name, std::string interfaceName, uint32_t& baudrate,
                                         uint32_t& timeoutMs, CErrorInfo* errorInfo) override;
    bool SetDefaultProtocolStackSettings(std::string name, std::string interfaceName, uint32_t baudrate,
                                         uint32_t timeoutMs, CErrorInfo* errorInfo) override;
    bool GetProtocolStackNameSelection(std::vector<std::string>& names, CErrorInfo* errorInfo) override;
    bool GetInterfaceNameSelection(std::string name, std::vector<std::string>& names, CErrorInfo* errorInfo) override;
    bool GetPortNameSelection(std::string name, std::string interfaceName, std::vector<std::string>& names,
                              CErrorInfo* errorInfo) override;
    bool GetBaudrateSelection(std::string name, std::string interfaceName, std::string portName,
                              std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo) override;
    bool ResetPortNameSelection(std::string name, std::string interfaceName, CErrorInfo* errorInfo) override;
    bool InitBaudrateSelection(std::string name, std::string interfaceName, const std::vector<uint32_t>& selection,
                               CErrorInfo* errorInfo) override;
    bool EnableTracing(uint64_t keyHandle, std::string fileName, CErrorInfo* errorInfo) override;
    bool DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo) override;
    /// The protocol stacks make their interface managers themselves: an outside one is refused.
    bool AddInterfaceManager(std::string name, CLayerManagerBase* interfaceManager) override;
    bool FindInterfaceManager(std::string name, std::string interfaceName,
                              CLayerManagerBase*& interfaceManager) override;
    /// Refused for the same reason as AddInterfaceManager.
    bool RemoveInterfaceManager(std::string name, CLayerManagerBase* interfaceManager) override;

private:
    std::unique_ptr<CProtocolStackManagerBase> m_manager;
};

}  // namespace arvo
