// src/ps/ProtocolStackBase.h
#pragma once

// A protocol stack: one protocol together with the lower managers it runs on (interface
// managers for a stack on ports, device managers for a stack over a device), the gateway that
// carries the protocol down, the per-port semaphore of a registered clone and, for the serial
// stacks, a hot-plug manager. Commands run one at a time per port, and a command without a
// timeout of its own gets the stack's default.

#include "core/CommandRoot.h"
#include "core/Gateway.h"
#include "core/PortSettingsGeneration.h"
#include "interface/InterfaceManagerBase.h"
#include "platform/QorSemaphore.h"
#include "ps/DeviceCommandSetManagerLink.h"
#include "ps/GatewayPStoDCS.h"
#include "ps/GatewayPStoI.h"
#include "ps/StackPlugInManager.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CCommandJournal;
class CCommandRoot;
class CErrorHandling;
class CErrorInfo;
class CLayerManagerBase;

class CProtocolStackBase {
public:
    CProtocolStackBase();
    CProtocolStackBase(const CProtocolStackBase&) = delete;
    CProtocolStackBase& operator=(const CProtocolStackBase&) = delete;
    virtual ~CProtocolStackBase();

    /// A new stack of the same class (name, settings, journal and gateway clones); null here.
    virtual std::unique_ptr<CProtocolStackBase> Clone() const;
    /// Same name (byte for byte) and same instance id.
    virtual bool IsEqual(const CProtocolStackBase* other) const;
    /// Readies the stack to run over the device (empty name: nothing to do, true).
    virtual bool InitDevice(const std::string& deviceName, const std::string& deviceStackName, CErrorInfo* errorInfo);
    /// Readies one interface (empty name: nothing to do, true); an unsupported name: false.
    virtual bool InitInterface(const std::string& interfaceName, CErrorInfo* errorInfo);
    /// Readies every interface the stack supports; false here.
    virtual bool InitInterfaces(CErrorInfo* errorInfo);
    virtual bool InitInterfacePort(const std::string& interfaceName, const std::string& portName,
                                   CErrorInfo* errorInfo);
    virtual bool InitInterfaceDriver(const std::string& interfaceName, const std::string& driverName,
                                     CErrorInfo* errorInfo);
    virtual bool InitInterfaceDefaultDriver(const std::string& interfaceName, CErrorInfo* errorInfo);
    virtual bool ResetPortNameSelection(const std::string& interfaceName, CErrorInfo* errorInfo);
    /// Brings the interface's port list up to date (supported interfaces only).
    virtual bool UpdateInterfacePorts(const std::string& interfaceName, CErrorInfo* errorInfo);
    virtual bool GetInterfaceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo);
    virtual bool GetPortNameSelection(const std::string& interfaceName, std::vector<std::string>& names,
                                      CErrorInfo* errorInfo);
    virtual bool GetBaudrateSelection(const std::string& interfaceName, const std::string& portName,
                                      std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo);
    /// No stack provides it: false.
    virtual bool ReservedStackOperation(uint32_t value, CErrorInfo* errorInfo);
    /// The interface's default port settings.
    virtual bool GetProtocolStackSettings(const std::string& interfaceName, uint32_t& baudrate, uint32_t& timeoutMs,
                                          CErrorInfo* errorInfo);
    virtual bool SetProtocolStackSettings(const std::string& interfaceName, uint32_t baudrate, uint32_t timeoutMs,
                                          CErrorInfo* errorInfo);
    virtual bool GetDeviceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo);
    virtual bool GetProtocolStackNameSelectionOverDevice(const std::string& deviceName, std::vector<std::string>& names,
                                                         CErrorInfo* errorInfo);
    virtual bool GetProtocolStackName(std::string* name) const;
    /// No stack provides them: false.
    virtual bool ReservedHandleOperation(uint32_t value, CErrorInfo* errorInfo);
    virtual bool ReservedHandleWordOperation(uint16_t value, CErrorInfo* errorInfo);
    /// The stack shares ownership of an added manager; null: false.
    virtual bool AddDeviceCommandSetManager(std::shared_ptr<CDeviceCommandSetManagerLink> manager);
    virtual bool AddInterfaceManager(std::shared_ptr<CInterfaceManagerBase> manager);
    /// Takes the manager out of the list (it is not destroyed while someone else holds it).
    virtual bool RemoveInterfaceManager(const CInterfaceManagerBase* manager);
    virtual bool FindDeviceCommandSetManager(const std::string& deviceName,
                                             std::shared_ptr<CDeviceCommandSetManagerLink>& manager);
    virtual bool FindInterfaceManager(const std::string& interfaceName,
                                      std::shared_ptr<CInterfaceManagerBase>& manager);
    /// Second chances of the two finds: none here.
    virtual bool FindDeviceCommandSetManagerHook(const std::string& deviceName,
                                                 std::shared_ptr<CDeviceCommandSetManagerLink>& manager);
    virtual bool FindInterfaceManagerHook(const std::string& interfaceName,
                                          std::shared_ptr<CInterfaceManagerBase>& manager);
    virtual bool AddPortName(const std::string& interfaceName, const std::string& portName, CErrorInfo* errorInfo);
    virtual bool RemovePortName(const std::string& interfaceName, const std::string& portName, CErrorInfo* errorInfo);
    /// Makes the protocol-to-interface gateway for the interface; false here.
    virtual bool InitGateway(const std::string& interfaceName);
    /// Makes the protocol-to-device gateway for the device; false here.
    virtual bool InitReverseGateway(const std::string& deviceName);
    /// The bit rates offered on the interface, given to every interface manager.
    virtual bool InitBaudrateSelection(const std::string& interfaceName, const std::vector<uint32_t>& baudrates);
    virtual bool SetDefaultProtocolStackSettings(const std::string& interfaceName, uint32_t baudrate,
                                                 uint32_t timeoutMs);
    /// Runs one command under the port semaphore through the stack's gateway. Final: the
    /// manager runs every command of the layer through RunCommand, its inline body.
    virtual bool ExecuteCommand(CCommandRoot* command, CLayerManagerBase* lowerManager, uint64_t lowerHandle,
                                uint64_t transactionHandle) final;
    /// ExecuteCommand inline, for the manager that runs each command of the layer through it:
    /// the call of a frame of its own cost as much as the work.
    [[gnu::always_inline]] bool RunCommand(CCommandRoot* command, CLayerManagerBase* lowerManager,
                                           uint64_t lowerHandle, uint64_t transactionHandle)
    {
        if (command == nullptr) {
            return false;
        }
        // Every clone on the port shares this semaphore, so their commands never interleave.
        const CPortSemaphoreHold portHold(m_semaphore.get());
        return command->ExecuteThroughWithDefaultTimeout(GetCurrentGateway(), m_journal, lowerManager, lowerHandle,
                                                         transactionHandle, GetTimeout());
    }
    /// The stack's command-info document; false here.
    virtual bool GetCommandInfo(std::string& text);
    virtual bool SetLockingMode(int32_t mode);
    /// Stores the journal and hands it to the lower managers and the prebuilt commands.
    virtual void InitJournal(CCommandJournal* journal);
    virtual void ResetJournal();
    /// A new error handling without producer; each stack gives it its producer.
    virtual bool InitErrorHandling();
    virtual bool DeleteErrorHandling();
    virtual bool SetManagerId(int32_t instanceId);
    virtual bool IsInterfaceNameSupported(const std::string& interfaceName) const;
    virtual bool IsDeviceNameSupported(const std::string& deviceName) const;

    /// Gives a stack without semaphore the port's "Process-0x%.8X_%s_%s" semaphore; false when
    /// it has one already.
    bool CreateSemaphore(const std::string& interfaceName, const std::string& portName);
    bool CreatePlugInManager(uint32_t settleTimeMs);
    bool DeletePlugInManager();

    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    uint32_t GetTimeout() const { return m_timeoutMs.load(); }
    /// A change moves the port settings generation on: a device gateway may keep the time-out.
    void SetTimeout(uint32_t timeoutMs)
    {
        if (m_timeoutMs.exchange(timeoutMs) != timeoutMs) {
            NotePortSettingsChange();
        }
    }
    uint32_t GetBaudrate() const { return m_baudrate.load(); }
    void SetBaudrate(uint32_t baudrate) { m_baudrate.store(baudrate); }
    int32_t GetInstanceId() const { return m_instanceId; }
    CCommandJournal* GetJournal() const { return m_journal; }
    CGatewayPStoI* GetGatewayPStoI() const { return m_gateway.get(); }
    CGatewayPStoDCS* GetGatewayPStoDCS() const { return m_reverseGateway.get(); }
    /// The reverse gateway when there is one, else the interface gateway.
    CGateway* GetCurrentGateway() const
    {
        if (m_reverseGateway != nullptr) {
            return m_reverseGateway.get();
        }
        return m_gateway.get();
    }
    const CQorSemaphore* GetSemaphore() const { return m_semaphore.get(); }
    CStackPlugInManager* GetPlugInManager() const { return m_plugInManager.get(); }
    CErrorHandling* GetErrorHandling() const { return m_errorHandling.get(); }
    size_t GetInterfaceManagerCount() const { return m_interfaceManagers.size(); }
    size_t GetDeviceManagerCount() const { return m_deviceManagers.size(); }
    const std::vector<std::unique_ptr<CCommandRoot>>& GetPrebuiltCommands() const { return m_commands; }

protected:
    /// The copy that Clone makes: instance id, timeout, bit rate, name, journal and clones of
    /// both gateways; no semaphore, plug-in manager or lower managers.
    void CopyFrom(const CProtocolStackBase& other);
    /// Called by InitInterface and InitInterfacePort once the manager has set the interface up;
    /// the stacks that give their interfaces defaults do it here.
    virtual void ApplyInterfaceDefaults(CInterfaceManagerBase& manager, const std::string& interfaceName);
    /// Gives the stack's producer to the error info (when given).
    void SetError(CErrorInfo* errorInfo, uint32_t code) const;
    /// Replaces the producer by one of layer 2 with this name.
    bool InitStackErrorProducer(std::string producerName);

    // The gateways; setting one empties its settings and hands it to the prebuilt commands.
    void SetGatewayPStoI(std::unique_ptr<CGatewayPStoI> gateway);
    void SetGatewayPStoDCS(std::unique_ptr<CGatewayPStoDCS> gateway);

    // The prebuilt commands that describe the stack's command set.
    void SetPrebuiltCommands(std::vector<std::unique_ptr<CCommandRoot>> commands);
    /// "CommandInfo" / "CommandGroup" Name=<stack> with every prebuilt command.
    bool WritePrebuiltCommandInfo(std::string& text) const;
    /// Interface name tests and set-up loops shared by the stacks.
    bool InitInterfacesInOrder(const std::vector<std::string>& names, bool stopAtFirstFailure, CErrorInfo* errorInfo);

private:
    // A command's hold on the port semaphore: given back only where it was had, as a single lock
    // does. Calls the semaphore itself (not through the sync object) and stays inline: every
    // command of every stack takes it.
    class CPortSemaphoreHold {
    public:
        explicit CPortSemaphoreHold(CQorSemaphore* semaphore)
            : m_held(semaphore != nullptr && semaphore->Lock(QorInfinite) ? semaphore : nullptr)
        {}
        CPortSemaphoreHold(const CPortSemaphoreHold&) = delete;
        CPortSemaphoreHold& operator=(const CPortSemaphoreHold&) = delete;
        ~CPortSemaphoreHold()
        {
            if (m_held != nullptr) {
                m_held->Unlock();
            }
        }

    private:
        CQorSemaphore* m_held;  // null when not held
    };

    /// FindInterfaceManager, else the last manager of the list.
    std::shared_ptr<CInterfaceManagerBase> FindInterfaceManagerOrLast(const std::string& interfaceName);
    /// FindInterfaceManager or 0x10000007.
    std::shared_ptr<CInterfaceManagerBase> RequireInterfaceManager(const std::string& interfaceName,
                                                                   CErrorInfo* errorInfo);
    bool InitInterfaceWith(const std::string& interfaceName, const std::string* portName, CErrorInfo* errorInfo);
    void HandCurrentGatewayToCommands();
    void HandJournalToCommands();

    std::string m_name;
    std::atomic<uint32_t> m_timeoutMs{0};  // stands in for a command timeout of -1
    std::atomic<uint32_t> m_baudrate{0};
    int32_t m_instanceId = 0;
    std::unique_ptr<CErrorHandling> m_errorHandling;
    std::unique_ptr<CStackPlugInManager> m_plugInManager;
    CCommandJournal* m_journal = nullptr;        // not owned
    std::shared_ptr<CQorSemaphore> m_semaphore;  // shared by every clone on the same port
    std::unique_ptr<CGatewayPStoI> m_gateway;
    std::vector<std::shared_ptr<CInterfaceManagerBase>> m_interfaceManagers;
    std::unique_ptr<CGatewayPStoDCS> m_reverseGateway;
    std::vector<std::shared_ptr<CDeviceCommandSetManagerLink>> m_deviceManagers;
    std::vector<std::unique_ptr<CCommandRoot>> m_commands;
};

}  // namespace arvo
