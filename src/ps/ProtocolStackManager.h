// src/ps/ProtocolStackManager.h
#pragma once

// The protocol-layer manager of one device: it keeps one prototype per stack name (on
// interfaces, and over devices), opens paths by registering clones under protocol-layer key
// handles (0x20001 upward, shared by every manager of the instance id) and runs every later
// request on the registration of its key handle.

#include "platform/KeptLockHold.h"
#include "ps/HandleRegistrationMap_PS.h"
#include "ps/ProtocolStackBase.h"
#include "ps/ProtocolStackManagerBase.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace arvo {

class CProtocolStackManager : public CProtocolStackManagerBase {
public:
    explicit CProtocolStackManager(int32_t instanceId = 0);
    ~CProtocolStackManager() override;

    void InitJournal(CCommandJournal* journal) override;
    bool InitHandleJournal(uint64_t keyHandle, CCommandJournal* journal) override;
    void ResetJournal() override;
    bool ResetHandleJournal(uint64_t keyHandle) override;
    /// Runs the command on the key handle's clone (layer 2) or hands it to the lower manager;
    /// a sequence whose gateway stays locked keeps the registration lock for this thread.
    bool ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t transactionHandle) override;
    bool GetCommandInfo(uint64_t keyHandle, int32_t layer, std::string& text) override;
    bool SetLockingMode(uint64_t keyHandle, int32_t mode) override;
    /// Producer "ProtocolStackManager", layer 2.
    bool InitErrorHandling() override;
    bool SetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string text,
                          CErrorInfo* errorInfo) override;
    bool SetParameterData(int32_t layer, uint64_t keyHandle, std::string name, const void* data, uint32_t size,
                          CErrorInfo* errorInfo) override;
    bool GetParameterData(int32_t layer, uint64_t keyHandle, std::string name, void* buffer, uint32_t size,
                          CErrorInfo* errorInfo) override;
    bool GetLayerManager(uint64_t keyHandle, int32_t layer, CLayerManagerBase*& manager, uint64_t& handle) override;

    /// A named text setting of the handle's object (own layer) or of a lower layer.
    virtual bool GetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string& text,
                                  CErrorInfo* errorInfo) override;

    virtual bool InitAllProtocolStacks(CErrorInfo* errorInfo) override;
    virtual bool InitProtocolStackOverDevice(std::string stackName, std::string deviceName, std::string deviceStackName,
                                             CErrorInfo* errorInfo) override;
    virtual bool InitProtocolStackInterface(std::string stackName, std::string interfaceName,
                                            CErrorInfo* errorInfo) override;
    virtual bool InitProtocolStack(std::string stackName, CErrorInfo* errorInfo) override;
    virtual bool InitProtocolStackPort(std::string stackName, std::string interfaceName, std::string portName,
                                       CErrorInfo* errorInfo) override;
    virtual bool InitBaudrateSelection(std::string stackName, std::string interfaceName,
                                       const std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo) override;
    virtual bool SetDefaultProtocolStackSettings(std::string stackName, std::string interfaceName, uint32_t baudrate,
                                                 uint32_t timeoutMs, CErrorInfo* errorInfo) override;
    virtual bool AddPortName(std::string stackName, std::string interfaceName, std::string portName,
                             CErrorInfo* errorInfo) override;
    virtual bool RemovePortName(std::string stackName, std::string interfaceName, std::string portName,
                                CErrorInfo* errorInfo) override;
    virtual uint64_t OpenProtocolStackOverDevice(std::string stackName, uint64_t deviceKeyHandle,
                                                 std::string deviceName, CErrorInfo* errorInfo) override;
    virtual uint64_t OpenProtocolStackOverDeviceHandle(std::string stackName, std::string deviceName,
                                                       uint64_t deviceProtocolKeyHandle,
                                                       CErrorInfo* errorInfo) override;
    virtual uint64_t OpenProtocolStack(std::string stackName, std::string interfaceName, std::string portName,
                                       CErrorInfo* errorInfo) override;
    virtual bool UnregisterKeyHandle(uint64_t keyHandle, uint32_t ignored, CErrorInfo* errorInfo) override;
    virtual bool CloseProtocolStack(uint64_t keyHandle, CErrorInfo* errorInfo) override;
    virtual bool UnregisterAllKeyHandles(uint32_t ignored, CErrorInfo* errorInfo) override;
    virtual bool CloseAllProtocolStacks(CErrorInfo* errorInfo) override;
    virtual bool AreAllProtocolStacksClosed() override;
    virtual bool GetKeyHandle(std::string stackName, std::string interfaceName, std::string portName,
                              uint64_t& keyHandle, CErrorInfo* errorInfo) override;
    virtual bool GetKeyHandleOverDevice(std::string stackName, std::string deviceName,
                                        const CLayerParameterStack& layerParameters, uint64_t& keyHandle,
                                        CErrorInfo* errorInfo) override;
    virtual bool GetGatewayKeyHandle(uint64_t keyHandle, uint64_t& deviceKeyHandle, CErrorInfo* errorInfo) override;
    virtual bool GetGatewayLowerKeyHandle(uint64_t keyHandle, uint64_t& lowerKeyHandle, CErrorInfo* errorInfo) override;
    virtual bool GetProtocolStackSettingsByNames(std::string stackName, std::string interfaceName, uint32_t& baudrate,
                                                 uint32_t& timeoutMs, CErrorInfo* errorInfo) override;
    virtual bool ContainsProtocolStack(std::string stackName) override;
    virtual bool SetProtocolStackSettingsByNames(std::string stackName, std::string interfaceName, uint32_t baudrate,
                                                 uint32_t timeoutMs, CErrorInfo* errorInfo) override;
    virtual bool InitInterfaceDriver(std::string stackName, std::string interfaceName, std::string driverName,
                                     CErrorInfo* errorInfo) override;
    virtual bool InitInterfaceDefaultDriver(std::string stackName, std::string interfaceName,
                                            CErrorInfo* errorInfo) override;
    virtual bool ResetPortNameSelection(std::string stackName, std::string interfaceName,
                                        CErrorInfo* errorInfo) override;
    virtual bool UpdateInterfacePorts(std::string stackName, std::string interfaceName, CErrorInfo* errorInfo) override;
    virtual bool GetProtocolStackNameSelectionOverDevice(std::string stackName, std::string deviceName,
                                                         std::vector<std::string>& names,
                                                         CErrorInfo* errorInfo) override;
    virtual bool GetProtocolStackNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo) override;
    virtual bool GetInterfaceNameSelection(std::string stackName, std::vector<std::string>* names,
                                           CErrorInfo* errorInfo) override;
    virtual bool GetPortNameSelection(std::string stackName, std::string interfaceName, std::vector<std::string>& names,
                                      CErrorInfo* errorInfo) override;
    virtual bool GetBaudrateSelection(std::string stackName, std::string interfaceName, std::string portName,
                                      std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo) override;
    virtual bool ReservedStackOperation(std::string stackName, uint32_t value, CErrorInfo* errorInfo) override;
    virtual bool GetProtocolStackNameSelectionOfGateways(std::vector<std::string>* names,
                                                         CErrorInfo* errorInfo) override;
    virtual bool GetDeviceNameSelection(std::string stackName, std::vector<std::string>* names,
                                        CErrorInfo* errorInfo) override;
    /// Either out may be null.
    virtual bool GetProtocolStackSettings(uint64_t keyHandle, uint32_t* baudrate, uint32_t* timeoutMs,
                                          CErrorInfo* errorInfo) override;
    virtual bool SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs, bool changeOnly,
                                          CErrorInfo* errorInfo) override;
    virtual bool ReservedHandleOperation(uint64_t keyHandle, uint32_t value, CErrorInfo* errorInfo) override;
    virtual bool ReservedHandleWordOperation(uint64_t keyHandle, uint16_t value, CErrorInfo* errorInfo) override;
    virtual bool GetProtocolStackName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    virtual bool GetDeviceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    virtual bool GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    virtual bool GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    virtual bool EnableTracing(uint64_t keyHandle, std::string fileName, CErrorInfo* errorInfo) override;
    virtual bool DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo) override;
    virtual bool AddInterfaceManager(std::string stackName, std::shared_ptr<CInterfaceManagerBase> manager) override;
    virtual bool FindInterfaceManager(std::string stackName, std::string interfaceName,
                                      std::shared_ptr<CInterfaceManagerBase>& manager) override;
    virtual bool RemoveInterfaceManager(std::string stackName, const CInterfaceManagerBase* manager) override;
    virtual bool AddProtocolStackManagerOverDevice(std::string stackName, std::string deviceName,
                                                   CLayerManagerBase* manager) override;
    virtual bool FindProtocolStackManagerOverDevice(std::string stackName, std::string deviceName,
                                                    std::string lowerStackName, CLayerManagerBase*& manager) override;
    virtual bool IsKeyHandleOpenedBy(uint64_t deviceKeyHandle, uint64_t keyHandle) override;

    /// A new manager of instance id 0 with empty lists.
    std::unique_ptr<CProtocolStackManager> Clone() const;

    // Prototype lookups (no lock of their own).
    bool FindProtocolStack(const std::string& stackName, CProtocolStackBase*& stack) const;
    bool FindProtocolStackOverDevice(const std::string& stackName, CProtocolStackBase*& stack) const;

    CHandleRegistrationMap_PS* GetRegistry() const { return m_registry; }

private:
    using StackList = std::vector<std::unique_ptr<CProtocolStackBase>>;

    static CProtocolStackBase* FindIn(const StackList& stacks, const std::string& stackName);
    void SetError(CErrorInfo* errorInfo, uint32_t code) const;
    /// The stack of the list, else a new one from the factory (created set); 0x10000006 for a
    /// name the factory does not know.
    bool GetProtocolStack(StackList& stacks, const std::string& stackName, CProtocolStackBase*& stack,
                          std::unique_ptr<CProtocolStackBase>& created, CErrorInfo* errorInfo);
    /// Finds or creates the stack, runs the initialisation, keeps a created stack on success.
    template <class Initialise>
    bool InitStack(StackList& stacks, const std::string& stackName, CErrorInfo* errorInfo, Initialise initialise);
    /// Under the manager lock: the stack on interfaces by name, 0x10000006 without it.
    template <class Operation>
    bool WithStackByName(const StackList& stacks, const std::string& stackName, CErrorInfo* errorInfo,
                         Operation operation);
    /// The shared pattern of the operations on one key handle, under its registration lock held
    /// by the kept-lock rule.
    template <class Operation>
    bool WithKeyHandle(uint64_t keyHandle, CErrorInfo* errorInfo, Operation operation);
    /// The same, the operation also given the hold; a bound ends the wait with "Timeout".
    template <class Operation>
    bool WithKeyHandleHold(uint64_t keyHandle, CErrorInfo* errorInfo, std::optional<std::chrono::milliseconds> bound,
                           Operation operation);
    /// A close or unregister of one key handle: its lock first, then the manager lock; the key
    /// handle's lock ends with a key handle that ended, whoever took it.
    template <class Operation>
    bool EndKeyHandle(uint64_t keyHandle, CErrorInfo* errorInfo, Operation operation);
    bool LookUpInterfaceManager(const std::string& stackName, const std::string& interfaceName,
                                std::shared_ptr<CInterfaceManagerBase>& manager, CErrorInfo* errorInfo);
    bool LookUpDeviceCommandSetManager(const std::string& stackName, const std::string& deviceName,
                                       std::shared_ptr<CDeviceCommandSetManagerLink>& manager, CErrorInfo* errorInfo);
    /// Closes the port unless a registration still uses it.
    void CloseUnusedPort(CInterfaceManagerBase& manager, uint64_t interfaceKeyHandle);
    uint64_t RegisterDevicePath(CProtocolStackBase& prototype, std::shared_ptr<CDeviceCommandSetManagerLink> manager,
                                uint64_t deviceKeyHandle);
    /// Empties the registry front to back with the given release of each entry in use.
    template <class Release>
    bool EmptyRegistry(Release release);

    CHandleRegistrationMap_PS* m_registry = nullptr;  // shared by the managers of the instance id
    StackList m_stacksOnInterfaces;
    StackList m_stacksOverDevices;
};

}  // namespace arvo
