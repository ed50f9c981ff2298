// src/dcs/DeviceCommandSetManager.h
#pragma once

// The layer manager of the device layer: owns one device object per device name (of one
// manager id), opens paths through them, registers a device-layer key handle per opened path in
// the registry shared by the managers of its id, and runs commands on those key handles.
// Open, close and the name selections run under the manager's lock; commands on different key
// handles run in parallel, each key handle serialised by its registration's lock. A close takes
// the key handle's lock before the manager lock and waits for it at most a bound ("Timeout"):
// a thread may keep that lock across calls and then open or close itself.

#include "dcs/DeviceCommandSetManagerBase.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CDeviceBase;
class CHandleRegistrationMap_DCS;
struct SHeldRegistration_DCS;
struct SRegistrationView_DCS;

class CDeviceCommandSetManager : public CDeviceCommandSetManagerBase {
public:
    CDeviceCommandSetManager();
    explicit CDeviceCommandSetManager(int32_t managerId);
    ~CDeviceCommandSetManager() override;

    void InitJournal(CCommandJournal* journal) override;
    bool InitHandleJournal(uint64_t keyHandle, CCommandJournal* journal) override;
    void ResetJournal() override;
    bool ResetHandleJournal(uint64_t keyHandle) override;
    /// A layer-3 command runs on the key handle's device clone, a lower one goes down. The key
    /// handle stays locked by the calling thread while the gateway (or the command) says a
    /// sequence is still under way. Unknown key handle: false, the command stays Idle.
    bool ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t transactionHandle) override;
    bool GetCommandInfo(uint64_t keyHandle, int32_t layer, std::string& text) override;
    /// True, nothing done (the per-handle mode is SetHandleLockingMode).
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
    bool GetParameterDataOrInitial(int32_t layer, uint64_t keyHandle, std::string name, void* buffer, uint32_t size,
                                   CErrorInfo* errorInfo) override;
    bool GetLayerManager(uint64_t keyHandle, int32_t layer, CLayerManagerBase*& manager, uint64_t& handle) override;

    bool InitAllDevices(CErrorInfo* errorInfo) override;
    bool InitDevicePort(std::string deviceName, std::string protocolStackName, std::string interfaceName,
                        std::string portName, CErrorInfo* errorInfo) override;
    bool InitDeviceInterface(std::string deviceName, std::string protocolStackName, std::string interfaceName,
                             CErrorInfo* errorInfo) override;
    bool InitDeviceProtocolStack(std::string deviceName, std::string protocolStackName, CErrorInfo* errorInfo) override;
    bool InitDevice(std::string deviceName, CErrorInfo* errorInfo) override;
    bool InitDeviceOverGateway(std::string deviceName, std::string protocolStackName, std::string gatewayDeviceName,
                               std::string gatewayProtocolStackName, CErrorInfo* errorInfo) override;
    bool InitBaudrateSelection(std::string deviceName, std::string protocolStackName, std::string interfaceName,
                               const std::vector<uint32_t>& selection, CErrorInfo* errorInfo) override;
    bool SetDefaultProtocolStackSettings(std::string deviceName, std::string protocolStackName,
                                         std::string interfaceName, uint32_t baudrate, uint32_t timeoutMs,
                                         CErrorInfo* errorInfo) override;

    uint64_t OpenSubDevice(std::string deviceName, std::string protocolStackName, uint64_t gatewayKeyHandle,
                           CErrorInfo* errorInfo) override;
    uint64_t OpenDeviceOnProtocolStackHandle(std::string deviceName, uint64_t protocolStackHandle,
                                             CErrorInfo* errorInfo) override;
    uint64_t OpenDevice(std::string deviceName, std::string protocolStackName, std::string interfaceName,
                        std::string portName, CErrorInfo* errorInfo) override;
    bool UnregisterKeyHandle(uint64_t keyHandle, int32_t reserved, CErrorInfo* errorInfo) override;
    /// Frees the key handle and closes the lower path when no other key handle uses it. The key
    /// handle's lock is given up on every way out, also when the close fails. "Timeout" when
    /// another thread keeps the key handle for a sequence past the bound.
    bool CloseDevice(uint64_t keyHandle, CErrorInfo* errorInfo) override;
    bool UnregisterAllKeyHandles(int32_t reserved, CErrorInfo* errorInfo) override;
    bool CloseAllDevices(CErrorInfo* errorInfo) override;
    bool AreAllDevicesClosed() override;

    bool GetKeyHandle(std::string deviceName, std::string protocolStackName, std::string interfaceName,
                      std::string portName, uint64_t* keyHandle, CErrorInfo* errorInfo) override;
    bool GetGatewayKeyHandle(uint64_t keyHandle, uint64_t& gatewayKeyHandle, CErrorInfo* errorInfo) override;
    bool GetProtocolStackKeyHandle(uint64_t keyHandle, uint64_t& protocolStackHandle, CErrorInfo* errorInfo) override;
    bool GetProtocolStackSettingsByNames(std::string deviceName, std::string protocolStackName,
                                         std::string interfaceName, uint32_t& baudrate, uint32_t& timeoutMs,
                                         CErrorInfo* errorInfo) override;
    bool ContainsDevice(std::string deviceName) override;
    bool GetDeviceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo) override;
    bool GetProtocolStackNameSelection(std::string deviceName, std::vector<std::string>* names,
                                       CErrorInfo* errorInfo) override;
    bool GetInterfaceNameSelection(std::string deviceName, std::string protocolStackName,
                                   std::vector<std::string>& names, CErrorInfo* errorInfo) override;
    bool GetPortNameSelection(std::string deviceName, std::string protocolStackName, std::string interfaceName,
                              std::vector<std::string>& names, CErrorInfo* errorInfo) override;
    bool GetBaudrateSelection(std::string deviceName, std::string protocolStackName, std::string interfaceName,
                              std::string portName, std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo) override;
    bool ResetPortNameSelection(std::string deviceName, std::string protocolStackName, std::string interfaceName,
                                CErrorInfo* errorInfo) override;
    bool GetProtocolStackSettings(uint64_t keyHandle, uint32_t& baudrate, uint32_t& timeoutMs,
                                  CErrorInfo* errorInfo) override;
    bool SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs, int32_t flag,
                                  CErrorInfo* errorInfo) override;
    bool GetDeviceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetProtocolStackName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo) override;
    bool EnableTracing(uint64_t keyHandle, std::string fileName, CErrorInfo* errorInfo) override;
    bool DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo) override;

    bool AddInterfaceManager(std::string deviceName, std::string protocolStackName,
                             CLayerManagerBase* interfaceManager) override;
    bool FindInterfaceManager(std::string deviceName, std::string protocolStackName, std::string interfaceName,
                              CLayerManagerBase*& interfaceManager) override;
    bool RemoveInterfaceManager(std::string deviceName, std::string protocolStackName,
                                CLayerManagerBase* interfaceManager) override;
    bool AddProtocolStackManager(std::string deviceName, CProtocolStackManagerBase* manager) override;
    bool FindProtocolStackManager(std::string deviceName, std::string protocolStackName,
                                  CProtocolStackManagerBase*& manager) override;
    bool RemoveProtocolStackManager(std::string deviceName, CProtocolStackManagerBase* manager) override;

    std::unique_ptr<CDeviceCommandSetManagerBase> Clone() const override;
    bool IsKeyHandleOpenedBy(uint64_t gatewayKeyHandle, uint64_t keyHandle) override;

    /// Locking mode of one key handle's gateway, of its lower path when no other key handle
    /// shares it, and of the key handle's lock; done under the key handle's lock.
    bool SetHandleLockingMode(uint64_t keyHandle, bool locking);

    /// The device of that name (without regard to case), or null.
    CDeviceBase* FindDevice(const std::string& deviceName) const;
    CHandleRegistrationMap_DCS* GetRegistry() const { return m_registry; }

private:
    using DeviceOperation = std::function<bool(CDeviceBase&)>;
    using ViewQuery = std::function<bool(const SHeldRegistration_DCS&)>;

    /// Finds or creates the device; an empty name succeeds with no device.
    bool GetDevice(const std::string& deviceName, CDeviceBase*& device, std::unique_ptr<CDeviceBase>& created,
                   CErrorInfo* errorInfo);
    /// GetDevice, then the operation; a device made for it is kept only when it succeeds.
    bool InitWithDevice(const std::string& deviceName, CErrorInfo* errorInfo, const DeviceOperation& operation);
    /// Runs a device's operation by name; unknown device: "Bad device name".
    bool WithKnownDevice(const std::string& deviceName, CErrorInfo* errorInfo, const DeviceOperation& operation);
    bool LookUpProtocolStackManager(const std::string& deviceName, const std::string& protocolStackName,
                                    CProtocolStackManagerBase*& manager, CErrorInfo* errorInfo) const;
    /// Key-handle lookup and hold for a query; reports "Handle not valid" or "Internal error".
    bool WithRegistration(uint64_t keyHandle, CErrorInfo* errorInfo, const ViewQuery& query);
    void DeleteAllDevices();
    bool CheckSubDeviceProtocolStack(const std::string& protocolStackName, uint64_t gatewayKeyHandle,
                                     CProtocolStackManagerBase& manager, CErrorInfo* errorInfo);
    uint64_t OpenProtocolStackOverGateway(const std::string& deviceName, const std::string& protocolStackName,
                                          uint64_t gatewayKeyHandle, CProtocolStackManagerBase& manager,
                                          CErrorInfo* errorInfo);
    /// Gateway for the stack, then a registration with the device's clone; on failure the lower
    /// path is closed again unless another key handle uses it.
    uint64_t RegisterOpenedPath(const std::string& deviceName, const std::string& protocolStackName,
                                CProtocolStackManagerBase& manager, uint64_t protocolStackHandle,
                                CErrorInfo* errorInfo);
    bool CloseOrUnregister(uint64_t keyHandle, bool closeLowerPath, CErrorInfo* errorInfo);
    bool RemoveAllEntries(bool closeLowerPaths, CErrorInfo* errorInfo);
    void ReportError(CErrorInfo* errorInfo, uint32_t code) const;

    CHandleRegistrationMap_DCS* m_registry = nullptr;     // shared by the managers of the id
    std::vector<std::unique_ptr<CDeviceBase>> m_devices;  // in order of initialisation
};

}  // namespace arvo
