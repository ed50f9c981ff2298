// src/vcs/VirtualDeviceBase.h
#pragma once

// Base of the application-layer objects, the virtual devices: one way of using a controller
// ("VAVAD 2", "PLC", ...). It keeps the device command set managers that hold its devices and
// forwards path set-up and name selections to them, owns the application-to-device gateway of
// the device it is opened on, and runs application-layer commands by planting that gateway.
// It takes no lock: its callers serialise the use of one virtual device.

#include "core/Gateway.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace arvo {

class CCommandJournal;
class CCommandRoot;
class CDeviceCommandSetManagerBase;
class CErrorHandling;
class CErrorInfo;
class CLayerManagerBase;

class CVirtualDeviceBase {
public:
    /// Empty manager list, no name, no gateway, no journal, manager id 0, error handling without producer.
    CVirtualDeviceBase();
    CVirtualDeviceBase& operator=(const CVirtualDeviceBase&) = delete;
    virtual ~CVirtualDeviceBase();

    /// Null here; every kind returns an independent copy (see the copy constructor).
    virtual std::unique_ptr<CVirtualDeviceBase> Clone() const;
    /// Same name (with case) and same manager id; false for none.
    virtual bool IsEqual(const CVirtualDeviceBase* other) const;

    // Path set-up. An empty device name succeeds at once; a device name the kind does not
    // support fails without an error; otherwise the manager that holds the device, else the
    // first of the list, else a new one (kept only when the manager's set-up succeeds) does it.
    virtual bool InitDevicePort(const std::string& deviceName, const std::string& protocolStackName,
                                const std::string& interfaceName, const std::string& portName, CErrorInfo* errorInfo);
    virtual bool InitDeviceInterface(const std::string& deviceName, const std::string& protocolStackName,
                                     const std::string& interfaceName, CErrorInfo* errorInfo);
    virtual bool InitDevice(const std::string& deviceName, CErrorInfo* errorInfo);
    /// False here; each kind sets up its own device names.
    virtual bool InitDevices(CErrorInfo* errorInfo);
    virtual bool InitDeviceOverGateway(const std::string& deviceName, const std::string& protocolStackName,
                                       const std::string& gatewayDeviceName,
                                       const std::string& gatewayProtocolStackName, CErrorInfo* errorInfo);

    /// The device names of every manager, each once (first spelling kept); "Null pointer" without list.
    virtual bool GetDeviceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo);
    // Forwarded to the manager that holds the device; "Internal error" when none does.
    virtual bool GetProtocolStackNameSelection(const std::string& deviceName, std::vector<std::string>* names,
                                               CErrorInfo* errorInfo);
    virtual bool GetInterfaceNameSelection(const std::string& deviceName, const std::string& protocolStackName,
                                           std::vector<std::string>* names, CErrorInfo* errorInfo);
    virtual bool GetPortNameSelection(const std::string& deviceName, const std::string& protocolStackName,
                                      const std::string& interfaceName, std::vector<std::string>* names,
                                      CErrorInfo* errorInfo);
    virtual bool GetBaudrateSelection(const std::string& deviceName, const std::string& protocolStackName,
                                      const std::string& interfaceName, const std::string& portName,
                                      std::vector<uint32_t>* baudrates, CErrorInfo* errorInfo);
    /// Copies the name; false without out text.
    virtual bool GetVirtualDeviceName(std::string* name) const;
    virtual bool ResetPortNameSelection(const std::string& deviceName, const std::string& protocolStackName,
                                        const std::string& interfaceName, CErrorInfo* errorInfo);

    /// The list takes the manager over; false for none. A manager the list owns already stays
    /// in it once, so no manager is ever owned twice.
    virtual bool AddDeviceCommandSetManager(std::unique_ptr<CDeviceCommandSetManagerBase> manager);
    /// Takes the manager out of the list and hands it back to the caller; null when it is none
    /// or not in the list.
    virtual std::unique_ptr<CDeviceCommandSetManagerBase> RemoveDeviceCommandSetManager(
        const CDeviceCommandSetManagerBase* manager);
    /// The first manager that holds the device name; otherwise the hook's answer. False without out.
    virtual bool FindDeviceCommandSetManager(const std::string& deviceName, CDeviceCommandSetManagerBase** manager);
    /// Sets the found manager to none and answers false.
    virtual bool FindDeviceCommandSetManagerHook(const std::string& deviceName, CDeviceCommandSetManagerBase** manager);
    /// False here; each kind chooses its gateway for the device name.
    virtual bool InitGateway(const std::string& deviceName);
    /// To every manager; true when every one succeeded.
    virtual bool InitBaudrateSelection(const std::string& deviceName, const std::string& protocolStackName,
                                       const std::string& interfaceName, const std::vector<uint32_t>& baudrates);
    virtual bool SetDefaultProtocolStackSettings(const std::string& deviceName, const std::string& protocolStackName,
                                                 const std::string& interfaceName, uint32_t baudrate,
                                                 uint32_t timeoutMs);
    /// Runs the command with this virtual device's gateway and journal planted for the span of
    /// the call (the command is left without either); false for none. Final and inline (defined
    /// below): the manager runs every application command through it, and the call of a frame
    /// of its own cost as much as the planting.
    virtual bool ExecuteCommand(CCommandRoot* command, CLayerManagerBase* deviceManager, uint64_t deviceHandle,
                                uint64_t transactionHandle) final;
    /// False here; each kind writes its command-info document.
    virtual bool GetCommandInfo(std::string* text);
    /// The gateway's locking mode; true without gateway.
    virtual bool SetLockingMode(int32_t mode);
    /// Stores the sink (not owned) and hands it to every manager.
    virtual bool InitJournal(CCommandJournal* journal);
    virtual bool ResetJournal();
    /// A new error handling without producer.
    virtual bool InitErrorHandling();
    virtual bool DeleteErrorHandling();
    virtual bool SetManagerId(int32_t managerId);
    /// False here; each kind names the devices it serves.
    virtual bool IsDeviceNameSupported(const std::string& deviceName) const;

    /// A named setting of the gateway from a text; false without gateway or for an unknown name.
    bool SetGatewayParameterText(std::string_view name, std::string_view text);

    CGateway* GetGateway() const { return m_gateway.get(); }
    CCommandJournal* GetJournal() const { return m_journal; }
    int32_t GetManagerId() const { return m_managerId; }
    CErrorHandling* GetErrorHandling() const { return m_errorHandling.get(); }
    const std::string& GetName() const { return m_name; }
    std::size_t GetDeviceCommandSetManagerCount() const { return m_managers.size(); }
    /// The manager at that position of the list; null past its end.
    CDeviceCommandSetManagerBase* GetDeviceCommandSetManager(std::size_t index) const;

protected:
    /// For Clone: name, manager id, a clone of the gateway and the journal pointer; no managers
    /// (they stay with the source) and an error handling of its own without producer.
    CVirtualDeviceBase(const CVirtualDeviceBase& other);

    void SetName(std::string name) { m_name = std::move(name); }
    /// Ends the gateway held so far (null afterwards).
    void DeleteGateway();
    void SetGateway(std::unique_ptr<CGateway> gateway);
    /// Records the code with this virtual device's producer; nothing without error info.
    void ReportError(CErrorInfo* errorInfo, uint32_t code) const;

private:
    template <class Operation>
    bool InitPath(const std::string& deviceName, CErrorInfo* errorInfo, Operation&& setUp);
    /// The manager of the device name; reports "Internal error" when none holds it.
    CDeviceCommandSetManagerBase* FindManagerOrReport(const std::string& deviceName, CErrorInfo* errorInfo);

    std::vector<std::unique_ptr<CDeviceCommandSetManagerBase>> m_managers;  // owned, each once
    std::string m_name;
    std::unique_ptr<CGateway> m_gateway;   // owned; none until a kind chooses one
    CCommandJournal* m_journal = nullptr;  // not owned
    int32_t m_managerId = 0;
    std::unique_ptr<CErrorHandling> m_errorHandling;
};

[[gnu::always_inline]] inline bool CVirtualDeviceBase::ExecuteCommand(CCommandRoot* command,
                                                                      CLayerManagerBase* deviceManager,
                                                                      uint64_t deviceHandle,
                                                                      uint64_t transactionHandle)
{
    if (command == nullptr) {
        return false;
    }
    return command->ExecuteThrough(m_gateway.get(), m_journal, deviceManager, deviceHandle, transactionHandle);
}

}  // namespace arvo
