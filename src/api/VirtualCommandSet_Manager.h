// src/api/VirtualCommandSet_Manager.h
#pragma once

// The application-layer manager: keeps one prototype virtual device per virtual-device name,
// registers communication paths on them, opens a path by opening the device layer first and
// then registering a key handle that keeps a clone of the prototype, closes paths, runs commands
// under the key handle's lock and routes per-handle requests to the layer they belong to.
//
// Locks: the manager lock (registration, opening, closing, bulk operations), an entry's lock
// (every per-handle operation), the gateway's lock inside a command, the lower layers' locks. An
// entry lock belongs to a thread and is not counted; an operation releases it only when it took
// it, except that ExecuteCommand keeps it while the command's gateway stays locked, so that a
// sequence of commands on one device is not interleaved with other threads'. Since a thread may
// keep an entry lock across calls and then open or close, a close takes the entry lock before the
// manager lock, and every wait for an entry lock that may run under the manager lock or the
// library's open/close lock gives up after a bound with "Timeout".

#include "vcs/VirtualCommandSet_ManagerBase.h"

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

namespace arvo {

class CDeviceCommandSetManagerBase;
class CHandleRegistration_VCS;
class CHandleRegistrationMap_VCS;
class CVirtualDeviceBase;

class CVirtualCommandSet_Manager : public CVirtualCommandSet_ManagerBase {
public:
    /// Takes the registry of the manager id (shared with every manager of that id).
    explicit CVirtualCommandSet_Manager(int32_t managerId);
    ~CVirtualCommandSet_Manager() override;

    // The shared layer-manager operations.
    bool InitHandleJournal(uint64_t keyHandle, CCommandJournal* journal) override;
    bool ResetHandleJournal(uint64_t keyHandle) override;
    bool ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t transactionHandle) override;
    bool GetCommandInfo(uint64_t keyHandle, int32_t layer, std::string& text) override;
    bool SetLockingMode(uint64_t keyHandle, int32_t mode) override;
    bool InitErrorHandling() override;
    bool SetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string text,
                          CErrorInfo* errorInfo) override;
    bool SetParameterData(int32_t layer, uint64_t keyHandle, std::string name, const void* data, uint32_t size,
                          CErrorInfo* errorInfo) override;
    bool SetParameterTextReentrant(int32_t layer, uint64_t keyHandle, std::string name, const std::string& text,
                                   CErrorInfo* errorInfo) override;
    bool GetParameterData(int32_t layer, uint64_t keyHandle, std::string name, void* buffer, uint32_t size,
                          CErrorInfo* errorInfo) override;
    bool GetLayerManager(uint64_t keyHandle, int32_t layer, CLayerManagerBase*& manager, uint64_t& handle) override;

    // Path registration.
    bool InitVirtualDevicePort(const std::string& virtualDeviceName, const std::string& deviceName,
                               const std::string& protocolStackName, const std::string& interfaceName,
                               const std::string& portName, CErrorInfo* errorInfo) override;
    bool InitVirtualDeviceInterface(const std::string& virtualDeviceName, const std::string& deviceName,
                                    const std::string& protocolStackName, const std::string& interfaceName,
                                    CErrorInfo* errorInfo) override;
    bool InitVirtualDeviceOverGateway(const std::string& virtualDeviceName, const std::string& deviceName,
                                      const std::string& protocolStackName, const std::string& gatewayDeviceName,
                                      const std::string& gatewayProtocolStackName, CErrorInfo* errorInfo) override;
    bool InitBaudrateSelection(const std::string& virtualDeviceName, const std::string& deviceName,
                               const std::string& protocolStackName, const std::string& interfaceName,
                               const std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo) override;
    bool SetDefaultProtocolStackSettings(const std::string& virtualDeviceName, const std::string& deviceName,
                                         const std::string& protocolStackName, const std::string& interfaceName,
                                         uint32_t baudrate, uint32_t timeoutMs, CErrorInfo* errorInfo) override;

    // Opening and closing.
    uint64_t OpenSubDevice(const std::string& virtualDeviceName, const std::string& deviceName,
                           const std::string& protocolStackName, uint64_t gatewayKeyHandle,
                           CErrorInfo* errorInfo) override;
    uint64_t OpenDeviceOnProtocolStackHandle(const std::string& virtualDeviceName, const std::string& deviceName,
                                             uint64_t protocolStackHandle, CErrorInfo* errorInfo) override;
    uint64_t OpenDevice(const std::string& virtualDeviceName, const std::string& deviceName,
                        const std::string& protocolStackName, const std::string& interfaceName,
                        const std::string& portName, CErrorInfo* errorInfo) override;
    bool UnregisterKeyHandle(uint64_t keyHandle, uint64_t value, CErrorInfo* errorInfo) override;
    bool CloseDevice(uint64_t keyHandle, CErrorInfo* errorInfo) override;
    /// Closes every open key handle in list order under the manager lock; stops at the first
    /// failure. Entries are cleared, never deleted, so the remaining key handles stay unique.
    bool UnregisterAllKeyHandles(uint64_t value, CErrorInfo* errorInfo) override;
    bool CloseAllDevices(CErrorInfo* errorInfo) override;
    bool AreAllDevicesClosed() override;
    bool CloseAllSubDevices(uint64_t gatewayKeyHandle, CErrorInfo* errorInfo) override;

    // Key-handle lookups.
    bool GetKeyHandleByParameters(const std::string& virtualDeviceName, const std::string& deviceName,
                                  const CLayerParameterStack& parameters, uint64_t& keyHandle,
                                  CErrorInfo* errorInfo) override;
    /// The first open key handle of the path; otherwise the error names the level after the
    /// deepest one that some open key handle matched.
    bool GetKeyHandle(const std::string& virtualDeviceName, const std::string& deviceName,
                      const std::string& protocolStackName, const std::string& interfaceName,
                      const std::string& portName, uint64_t& keyHandle, CErrorInfo* errorInfo) override;
    bool GetProtocolStackSettingsByNames(const std::string& virtualDeviceName, const std::string& deviceName,
                                         const std::string& protocolStackName, const std::string& interfaceName,
                                         uint32_t& baudrate, uint32_t& timeoutMs, CErrorInfo* errorInfo) override;
    bool GetGatewayKeyHandle(uint64_t keyHandle, uint64_t* gatewayKeyHandle, CErrorInfo* errorInfo) override;
    bool GetProtocolStackKeyHandle(uint64_t keyHandle, uint64_t* protocolStackHandle, CErrorInfo* errorInfo) override;

    // Name selections.
    bool GetVirtualDeviceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo) override;
    bool GetDeviceNameSelection(const std::string& virtualDeviceName, std::vector<std::string>* names,
                                CErrorInfo* errorInfo) override;
    bool GetProtocolStackNameSelection(const std::string& virtualDeviceName, const std::string& deviceName,
                                       std::vector<std::string>* names, CErrorInfo* errorInfo) override;
    bool GetInterfaceNameSelection(const std::string& virtualDeviceName, const std::string& deviceName,
                                   const std::string& protocolStackName, std::vector<std::string>* names,
                                   CErrorInfo* errorInfo) override;
    bool GetPortNameSelection(const std::string& virtualDeviceName, const std::string& deviceName,
                              const std::string& protocolStackName, const std::string& interfaceName,
                              std::vector<std::string>* names, CErrorInfo* errorInfo) override;
    bool GetBaudrateSelection(const std::string& virtualDeviceName, const std::string& deviceName,
                              const std::string& protocolStackName, const std::string& interfaceName,
                              const std::string& portName, std::vector<uint32_t>* baudrates,
                              CErrorInfo* errorInfo) override;
    bool ResetPortNameSelection(const std::string& virtualDeviceName, const std::string& deviceName,
                                const std::string& protocolStackName, const std::string& interfaceName,
                                CErrorInfo* errorInfo) override;

    // Settings, names and trace of an open key handle.
    bool GetProtocolStackSettings(uint64_t keyHandle, uint32_t& baudrate, uint32_t& timeoutMs,
                                  CErrorInfo* errorInfo) override;
    /// Lets the gateway adapt the device's frame timeout first; its failure does not stop the change.
    bool SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs, bool onlyIfChanged,
                                  CErrorInfo* errorInfo) override;
    bool GetVirtualDeviceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetDeviceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetProtocolStackName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool EnableTracing(uint64_t keyHandle, const std::string& fileName, CErrorInfo* errorInfo) override;
    bool DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo) override;

    // Lower managers by names.
    bool AddInterfaceManagerByNames(const std::string& virtualDeviceName, const std::string& deviceName,
                                    const std::string& protocolStackName, CLayerManagerBase* interfaceManager) override;
    bool FindInterfaceManagerByNames(const std::string& virtualDeviceName, const std::string& deviceName,
                                     const std::string& protocolStackName, const std::string& interfaceName,
                                     CLayerManagerBase*& interfaceManager) override;
    bool RemoveInterfaceManagerByNames(const std::string& virtualDeviceName, const std::string& deviceName,
                                       const std::string& protocolStackName,
                                       CLayerManagerBase* interfaceManager) override;
    bool AddProtocolStackManagerByNames(const std::string& virtualDeviceName, const std::string& deviceName,
                                        CLayerManagerBase* protocolStackManager) override;
    bool FindProtocolStackManagerByNames(const std::string& virtualDeviceName, const std::string& deviceName,
                                         const std::string& protocolStackName,
                                         CLayerManagerBase*& protocolStackManager) override;
    bool RemoveProtocolStackManagerByNames(const std::string& virtualDeviceName, const std::string& deviceName,
                                           CLayerManagerBase* protocolStackManager) override;
    bool AddDeviceCommandSetManager(const std::string& virtualDeviceName,
                                    std::unique_ptr<CDeviceCommandSetManagerBase> manager) override;
    bool FindDeviceCommandSetManager(const std::string& virtualDeviceName, const std::string& deviceName,
                                     CLayerManagerBase*& manager) override;
    std::unique_ptr<CDeviceCommandSetManagerBase> RemoveDeviceCommandSetManager(
        const std::string& virtualDeviceName, const CDeviceCommandSetManagerBase* manager) override;

    /// A new, empty manager with manager id 0.
    std::unique_ptr<CVirtualCommandSet_ManagerBase> Clone() const override;

    /// The prototype of that name (without regard to case), first in list order; null for none.
    CVirtualDeviceBase* FindVirtualDevicePrototype(const std::string& virtualDeviceName) const;
    /// The key handles of the entries whose path runs through the gateway key handle's device.
    std::vector<uint64_t> CollectSubDeviceKeyHandles(uint64_t gatewayKeyHandle);
    /// The key-handle registry (shared by the managers of this id); null when none could be had.
    CHandleRegistrationMap_VCS* GetHandleRegistrationMap() const { return m_registry; }

private:
    // The device-layer manager that a path is opened on.
    struct DeviceLayer {
        CDeviceCommandSetManagerBase* manager = nullptr;
    };
    // An entry found and held for one operation by the kept-lock rule.
    class CEntryHold;
    enum class PathKind { Port, Interface, OverGateway };
    enum class CloseKind { Close, Unregister };
    enum class HandleName { Device, ProtocolStack, Interface, Port };

    bool GetVirtualDevicePrototype(const std::string& virtualDeviceName, CVirtualDeviceBase*& prototype,
                                   std::unique_ptr<CVirtualDeviceBase>& created, CErrorInfo* errorInfo);
    bool LookUpDeviceCommandSetManager(const std::string& virtualDeviceName, const std::string& deviceName,
                                       DeviceLayer& deviceLayer, CErrorInfo* errorInfo);
    template <class Registration>
    bool RegisterPath(const std::string& virtualDeviceName, CErrorInfo* errorInfo, Registration&& registration);
    template <class Operation>
    bool ForwardSetting(const std::string& virtualDeviceName, CErrorInfo* errorInfo, Operation&& operation);
    /// Registers a key handle for an opened lower handle; on failure undoes the lower open.
    uint64_t RegisterOpenedPath(CVirtualDeviceBase& prototype, const std::string& deviceName,
                                const DeviceLayer& deviceLayer, uint64_t lowerHandle, CloseKind undo,
                                uint64_t undoValue, CErrorInfo* errorInfo);
    bool CloseOrUnregister(uint64_t keyHandle, CloseKind kind, uint64_t value, CErrorInfo* errorInfo);
    bool CloseOrUnregisterAll(CloseKind kind, uint64_t value, CErrorInfo* errorInfo);
    bool GetHandleName(uint64_t keyHandle, HandleName which, std::string& name, CErrorInfo* errorInfo);
    template <class Operation>
    bool ForwardToDeviceLayer(uint64_t keyHandle, CErrorInfo* errorInfo, Operation&& operation);
    template <class Operation>
    bool ForwardToPrototype(const std::string& virtualDeviceName, CErrorInfo* errorInfo, Operation&& operation);
    template <class Operation>
    bool ForwardByNames(const std::string& virtualDeviceName, const std::string& deviceName, Operation&& operation);
    void ReportError(CErrorInfo* errorInfo, uint32_t code) const;

    CHandleRegistrationMap_VCS* m_registry = nullptr;               // shared by the managers of this id
    mutable std::shared_mutex m_prototypeLock;                      // the list; prototypes live with the manager
    std::vector<std::unique_ptr<CVirtualDeviceBase>> m_prototypes;  // owned, in order of first registration
};

}  // namespace arvo
