// src/interface/InterfaceManager.h
#pragma once

// The layer manager of the interface layer. Each protocol stack owns one, made with the stack's
// manager id: it makes the interfaces by kind name, gives each the device-info handler of its
// name, opens and closes ports under interface-layer key handles (shared by every manager of
// the same id), runs interface-layer commands on the port of a key handle and answers the name,
// port, bit-rate and port-mode selections of the layer.
//
// An interface whose driver library is missing on this machine is still made and listed; every
// use of it fails with "Library not loaded".

#include "interface/InterfaceManagerBase.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CDeviceInfoHandlingBase;
class CHandleRegistration_I;
class CHandleRegistrationMap_I;
class CInterfaceBase;
class CPortBase;
class CQorSemaphore;

class CInterfaceManager : public CInterfaceManagerBase {
public:
    CInterfaceManager();
    explicit CInterfaceManager(int32_t managerId);
    ~CInterfaceManager() override;

    void InitJournal(CCommandJournal* journal) override;
    bool InitHandleJournal(uint64_t keyHandle, CCommandJournal* journal) override;
    void ResetJournal() override;
    bool ResetHandleJournal(uint64_t keyHandle) override;
    /// Runs a layer-1 command on the port of the key handle. The key handle stays locked for the
    /// calling thread while the port's driver gateway does (a sequence of commands).
    bool ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t transactionHandle) override;
    /// Layer 1: the port's command-info document; other layers: true, nothing written.
    bool GetCommandInfo(uint64_t keyHandle, int32_t layer, std::string& text) override;
    bool SetLockingMode(uint64_t keyHandle, int32_t mode) override;
    /// Producer "InterfaceManager" at layer 1.
    bool InitErrorHandling() override;
    bool SetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string text,
                          CErrorInfo* errorInfo) override;
    bool SetParameterData(int32_t layer, uint64_t keyHandle, std::string name, const void* data, uint32_t size,
                          CErrorInfo* errorInfo) override;
    /// The same as SetParameterText, for callers that write through the base's slot.
    bool SetParameterTextReentrant(int32_t layer, uint64_t keyHandle, std::string name, const std::string& text,
                                   CErrorInfo* errorInfo) override;
    bool GetParameterData(int32_t layer, uint64_t keyHandle, std::string name, void* buffer, uint32_t size,
                          CErrorInfo* errorInfo) override;
    bool GetLayerManager(uint64_t keyHandle, int32_t layer, CLayerManagerBase*& manager, uint64_t& handle) override;

    /// A setting's text of the registered interface's gateway (layer 1) or the port's (layer 0).
    bool GetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string& text,
                          CErrorInfo* errorInfo) override;
    /// Every supported kind with its default driver. A kind whose driver library is missing is
    /// still listed; true when every kind was made.
    virtual bool InitAllInterfaces(CErrorInfo* errorInfo);
    /// The interfaces of a kind with a named driver; true when one selected it (or the kind is
    /// listed without its missing library).
    virtual bool InitInterface(std::string className, std::string driverName, CErrorInfo* errorInfo);
    bool InitInterface(std::string className, CErrorInfo* errorInfo) override;
    /// InitInterface with the port name as the interface's driver selection; a name that selects
    /// no driver of the interface readies the whole interface with its default driver.
    bool InitInterfacePort(std::string interfaceName, std::string portName, CErrorInfo* errorInfo) override;
    bool SetBaudrateSelection(std::string interfaceName, const std::vector<uint32_t>& baudrates,
                              CErrorInfo* errorInfo) override;
    bool InitPortSettings(std::string interfaceName, uint32_t baudrate, uint32_t timeoutMs,
                          CErrorInfo* errorInfo) override;
    bool AddPortName(std::string interfaceName, std::string portName) override;
    bool RemovePortName(std::string interfaceName, std::string portName) override;
    /// The key handle of the opened port (0 on failure); an open port gives its key again.
    uint64_t OpenInterfacePort(std::string interfaceName, std::string portName, CErrorInfo* errorInfo) override;
    bool CloseInterfacePort(uint64_t keyHandle, CErrorInfo* errorInfo) override;
    /// Closes every registered port; afterwards numbering starts again at 0x10001.
    virtual bool CloseAllInterfacePorts(CErrorInfo* errorInfo);
    virtual bool AreAllInterfacePortsClosed();
    /// The key handle of an open port by names (any case).
    virtual bool GetKeyHandle(std::string interfaceName, std::string portName, uint64_t* keyHandle,
                              CErrorInfo* errorInfo);
    bool ResetPort(uint64_t keyHandle, CErrorInfo* errorInfo) override;
    EQuietLine DiscardUntilQuiet(uint64_t keyHandle, EQuietWait wait) override;
    /// Holds the key handle's lock from here to EndExchange, unless another thread's exchange
    /// runs on this manager (or this thread's own): false then, and for an unknown or closed key.
    bool BeginExchange(uint64_t keyHandle) override;
    void EndExchange() override;
    bool GetDefaultPortSettings(std::string interfaceName, uint32_t* baudrate, uint32_t* timeoutMs,
                                CErrorInfo* errorInfo) override;
    bool SetDefaultPortSettings(std::string interfaceName, uint32_t baudrate, uint32_t timeoutMs,
                                CErrorInfo* errorInfo) override;
    bool ContainsInterface(std::string interfaceName) override;
    /// InitInterface with the driver, then every interface whose name was not queried is deleted.
    bool InitInterfaceDriver(std::string className, std::string driverName, CErrorInfo* errorInfo) override;
    bool InitInterfaceDefaultDriver(std::string className, CErrorInfo* errorInfo) override;
    bool ResetPortNameSelection(std::string interfaceName, CErrorInfo* errorInfo) override;
    /// After a plug event: every interface whose name holds a supported kind name (case counts)
    /// lets its driver gateways refresh their devices and flag the registered ports whose device
    /// came back, and the flagged ports are opened again (ReopenInterfacePorts). True when the
    /// refresh succeeded (also when no kind name matched).
    bool UpdateInterfacePorts(std::string interfaceName, CErrorInfo* errorInfo) override;
    /// Opens every flagged registered port of that exact interface name again under its key
    /// handle, each under the port's semaphore; true when every one came back.
    bool ReopenInterfacePorts(std::string interfaceName);
    /// Closes the registered port and opens it again with its former bit rate, timeout, mode,
    /// driver settings and journal (one retry after a driver reload). A port that stays closed
    /// loses its port but not its number: the key answers "Handle not valid" until its holder
    /// closes it. False when it could not be opened again.
    bool ReopenInterfacePort(std::string interfaceName, std::string portName);
    /// How long the hot-plug path, which holds the manager lock, waits for a port's semaphore
    /// and its key handle's lock before it lets go and tries again.
    void SetHotPlugWaitBound(std::chrono::milliseconds bound);
    /// "%s: %s:%s" (step, interface, port) under "HotPlugIn".
    static void LogHotPlugStep(const std::string& step, const std::string& interfaceName, const std::string& portName);
    /// "%s: %s - Succeeded" or "... - Failed" with the port's name; nothing without a port.
    static void LogHotPlugResult(const std::string& step, const CPortBase* port, bool succeeded);
    bool GetInterfaceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo) override;
    bool GetPortNameSelection(std::string interfaceName, std::vector<std::string>* names,
                              CErrorInfo* errorInfo) override;
    bool GetBaudrateSelection(std::string interfaceName, std::string portName, std::vector<uint32_t>* baudrates,
                              CErrorInfo* errorInfo) override;
    virtual bool GetPortModeSelection(std::string interfaceName, std::vector<std::string>* modes,
                                      CErrorInfo* errorInfo);
    virtual bool GetPortModeSelection(std::string interfaceName, std::string portName, std::vector<std::string>* modes,
                                      CErrorInfo* errorInfo);
    bool GetPortSettings(uint64_t keyHandle, uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo) override;
    bool SetPortSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs, bool changeOnly,
                         CErrorInfo* errorInfo) override;
    virtual bool GetInterfaceValue(uint64_t keyHandle, uint16_t* value, CErrorInfo* errorInfo);
    virtual bool SetInterfaceValue(uint64_t keyHandle, uint16_t value, CErrorInfo* errorInfo);
    virtual bool GetPortMode(uint64_t keyHandle, uint16_t* mode, CErrorInfo* errorInfo);
    virtual bool SetPortMode(uint64_t keyHandle, uint16_t mode, CErrorInfo* errorInfo);
    bool GetInterfaceName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo) override;
    bool GetPortName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo) override;
    bool GetDriverName(uint64_t keyHandle, std::string* driverName, std::string* driverNameTail,
                       CErrorInfo* errorInfo) override;
    /// Starts the data trace of the key handle's port into the file.
    bool EnableTracing(uint64_t keyHandle, std::string fileName, CErrorInfo* errorInfo) override;
    bool DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo) override;
    /// A new, empty manager of manager id 0.
    virtual std::unique_ptr<CInterfaceManager> Clone() const;

    /// The kind names, in the order of InitAllInterfaces.
    static const std::vector<std::string>& GetSupportedInterfaceNames();
    /// A new interface of the kind (any letter case), named with the supported spelling; null
    /// for an unknown kind.
    static std::unique_ptr<CInterfaceBase> CreateInterface(const std::string& kindName);
    static std::unique_ptr<CDeviceInfoHandlingBase> CreateDeviceInfoHandling(const std::string& kindName);
    /// The semaphore under which the protocol stacks run their commands on that port (this process).
    static std::shared_ptr<CQorSemaphore> CreatePortSemaphore(const std::string& interfaceName,
                                                              const std::string& portName);

    CHandleRegistrationMap_I* GetRegistry() const { return m_registry; }

private:
    using RegistrationPtr = std::shared_ptr<CHandleRegistration_I>;
    enum class EInitOutcome { Selected, ListedWithoutLibrary, Failed, QueryFailed };
    enum class EReopenOutcome { Reopened, Failed, Busy };

    void InitDeviceInfoHandlers();
    bool AttachDeviceInfoHandling(CInterfaceBase& interface);
    CInterfaceBase* FindInterface(const std::string& name) const;
    /// The interface of the name, or null after "Bad interface name" (unknown) or "Library not
    /// loaded" (listed without its driver library).
    CInterfaceBase* FindUsableInterface(const std::string& name, CErrorInfo* errorInfo) const;
    CInterfaceBase* FindOrCreateInterface(const std::string& className, const std::string& interfaceName,
                                          std::unique_ptr<CInterfaceBase>& created, CErrorInfo* errorInfo);
    bool QueryInterfaceNames(const std::string& className, const std::string* driverName,
                             std::vector<std::string>& names, bool& libraryMissing);
    /// The InitInterface loop; names receives the queried names (and the kind's own name when the
    /// kind is listed without its library).
    EInitOutcome InitInterfaceOfKind(const std::string& className, const std::string* driverName,
                                     std::vector<std::string>& names, CErrorInfo* errorInfo);
    /// Lists the kind as one interface without driver, unless an interface of its name exists.
    bool ListInterfaceWithoutLibrary(const std::string& className, std::string& listedName);
    bool DeleteInterfacesNotIn(const std::vector<std::string>& names);
    void DeleteAllInterfaces();

    /// The ports of the registrations of an equal interface, in registry order.
    std::vector<CPortBase*> GetRegisteredPortsOf(const CInterfaceBase& interface) const;
    /// One round of ReopenInterfacePorts under the manager lock; busy tells that a port's
    /// semaphore or key handle stayed taken past the bound (its flag stays for the next round).
    bool ReopenFlaggedPorts(const std::string& interfaceName, bool& busy);
    EReopenOutcome ReopenPortUnderSemaphore(const std::string& interfaceName, const std::string& portName);
    EReopenOutcome ReopenRegisteredPort(const std::string& interfaceName, const std::string& portName);
    /// Opens the rebuilt port, once more after a driver reload that answered true.
    bool OpenRebuiltPort(CInterfaceBase& interface, CPortBase& port, const std::string& portName);

    /// Opens the port of a new registration, which the calling thread holds; frees it on failure.
    bool OpenRegisteredPort(const RegistrationPtr& registration, bool openInterface, const std::string& portName,
                            CErrorInfo* errorInfo);
    /// The shared frame of the key-handle operations: a valid, held registration for the work.
    template <class Work>
    bool RunOnRegistration(uint64_t keyHandle, CErrorInfo* errorInfo, Work&& work);
    /// Its part outside an exchange of the key handle, out of line: the exchange's operations
    /// then keep a small frame.
    template <class Work>
    [[gnu::noinline]] bool RunOnFoundRegistration(uint64_t keyHandle, CErrorInfo* errorInfo, Work&& work);
    /// The command on the held registration's port.
    /// Always inline: each of the exchange's commands passes it, in ExecuteCommand's frame.
    [[gnu::always_inline]] bool RunCommand(const CHandleRegistration_I& registration, CCommandRoot* command,
                                           uint64_t transactionHandle) const;
    /// ExecuteCommand outside an exchange of the key handle, out of line: the exchange's commands
    /// then keep a small frame.
    [[gnu::noinline]] bool ExecuteOnFoundRegistration(CCommandRoot* command, uint64_t keyHandle,
                                                      uint64_t transactionHandle);
    /// Takes the registration's lock for the exchange of m_exchange's key; false, lock as it was,
    /// when the registration is free or no longer of that key. Always inline: every exchange
    /// passes it, in BeginExchange's frame.
    [[gnu::always_inline]] bool HoldForExchange(CHandleRegistration_I& registration);
    /// BeginExchange past the kept registration: the key's registration looked up and held, or
    /// the exchange given up. Out of line: an exchange on the kept one then keeps a small frame.
    [[gnu::noinline]] bool BeginExchangeOnFoundRegistration(uint64_t keyHandle);
    /// The registration of the calling thread's exchange when it is of that key, else null.
    /// Always inline: every key-handle operation asks it first.
    [[gnu::always_inline]] CHandleRegistration_I* FindExchangeRegistration(uint64_t keyHandle) const;
    /// Cold: kept out of the frames of the exchange's calls.
    [[gnu::cold]] void ReportError(CErrorInfo* errorInfo, uint32_t code) const;
    /// A command on a key whose port hot plug lost fails with "Handle not valid".
    [[gnu::cold]] void FailOnLostPort(CCommandRoot& command) const;

    // The one exchange that may run on this manager at a time. Only the thread named in the
    // owner word touches the rest; key and registration stay for the next exchange.
    struct SExchange {
        std::atomic<uintptr_t> owner{0};  // the thread pointer of the exchange's thread, or 0
        uint64_t keyHandle = 0;
        RegistrationPtr registration;  // of that key when it was found, or null
        bool tookLock = false;         // not kept from a sequence before the exchange
        bool commandRan = false;       // the last command's rule ends the lock
    };
    SExchange m_exchange;

    CHandleRegistrationMap_I* m_registry = nullptr;  // shared by the managers of this id
    std::vector<std::unique_ptr<CInterfaceBase>> m_interfaces;
    std::map<std::string, std::unique_ptr<CDeviceInfoHandlingBase>> m_deviceInfoHandlers;  // exact keys
    std::atomic<int64_t> m_hotPlugWaitBoundMs;
};

}  // namespace arvo
