// src/interface/InterfaceBase.h
#pragma once

// Base of the interface classes: one interface of one kind (a CAN board, a network adapter, or
// the single interface of RS232, USB, TwinCAT, IPC). It owns one port object per selected driver
// and, for the kinds that have a driver at interface level, a prototype driver gateway that the
// ports clone. The interface manager keeps these objects as prototypes and registers clones.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CCommandJournal;
class CCommandRoot;
class CDeviceInfoHandlingBase;
class CErrorHandling;
class CErrorInfo;
class CGatewayIToDrv;
class CPortBase;

class CInterfaceBase {
public:
    CInterfaceBase();
    CInterfaceBase& operator=(const CInterfaceBase&) = delete;
    virtual ~CInterfaceBase();

    /// Sets the class's own class-name text.
    virtual void InitClassName() = 0;
    /// A copy of the same class without ports; none here.
    virtual std::unique_ptr<CInterfaceBase> Clone() const;
    /// Same interface name byte for byte and the same id.
    virtual bool IsEqual(const CInterfaceBase* other) const;
    /// Also the prototype gateway's interface name; the ports keep theirs.
    virtual bool SetInterfaceName(const std::string& name);
    /// Makes the driver's prototype gateway and a port for it; false here.
    virtual bool SelectDriver(const std::string& driverName, CErrorInfo* errorInfo);
    virtual bool SelectDefaultDriver(CErrorInfo* errorInfo);
    /// Every port (all visited); true when all succeed.
    virtual bool SetBaudrateSelection(const std::vector<uint32_t>& baudrates);
    virtual bool InitPortSettings(uint32_t baudrate, uint32_t timeoutMs);
    /// The prototype gateway's open; "Internal error" without one.
    virtual bool OpenInterface(CErrorInfo* errorInfo);
    /// Hands the prototype gateway to the port, then opens the named port.
    virtual bool OpenPort(CPortBase* port, const std::string& portName, CErrorInfo* errorInfo);
    /// The prototype gateway's close, which then is deleted; "Internal error" without one.
    virtual bool CloseInterface(CErrorInfo* errorInfo);
    virtual bool ClosePort(CPortBase* port, CErrorInfo* errorInfo);
    /// From the prototype gateway, else from the first port; false, nothing recorded, without both.
    virtual bool GetDefaultPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo);
    virtual bool SetDefaultPortSettings(uint32_t baudrate, uint32_t timeoutMs, CErrorInfo* errorInfo);
    /// Not virtual, as ExecuteCommand: the protocol stacks reset the port on every exchange.
    bool ResetPort(CPortBase* port, CErrorInfo* errorInfo);
    /// Position of the first port of that interface-name text (any case); -1 and false without.
    virtual bool GetPortIndex(const std::string& interfaceName, int16_t* index) const;
    /// The first port of that interface-name text (any case) that accepts the port name.
    virtual bool FindPort(const std::string& interfaceName, const std::string& portName, CPortBase** port) const;
    virtual bool AddPortName(const std::string& portName);
    virtual bool RemovePortName(const std::string& portName);
    /// Every port's ReinitDeviceInfos, stopping at the first failure.
    virtual bool ReinitDeviceInfos(CErrorInfo* errorInfo);
    virtual bool UpdateDeviceInfos(const std::vector<CPortBase*>& registeredPorts);
    /// The ports' names merged without duplicates (any case) and sorted by byte value.
    virtual bool GetPortNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo);
    /// The prototype gateway's; "Internal error" without one.
    virtual bool GetPortModeSelection(std::vector<std::string>* modes, CErrorInfo* errorInfo);
    /// The bit rates of the port that accepts the name; "Bad port name" without one.
    virtual bool GetBaudrateSelection(const std::string& portName, std::vector<uint32_t>* baudrates,
                                      CErrorInfo* errorInfo);
    virtual bool GetPortSettings(CPortBase* port, uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo);
    virtual bool SetPortSettings(CPortBase* port, uint32_t baudrate, uint32_t timeoutMs, bool changeOnly,
                                 CErrorInfo* errorInfo);
    virtual bool GetInterfaceValue(uint16_t* value) const;
    virtual bool SetInterfaceValue(uint16_t value);
    virtual bool GetInterfaceName(std::string* name) const;
    virtual bool GetPortName(const CPortBase* port, std::string* name) const;
    /// Runs the command on the port's driver gateway; not virtual: every interface command passes it.
    bool ExecuteCommand(CCommandRoot* command, CPortBase* port, uint64_t transactionHandle);
    /// The prototype gateway's locking mode; false without one.
    virtual bool SetLockingMode(int32_t mode);
    virtual bool StartTracing(CPortBase* port, const std::string& fileName, CErrorInfo* errorInfo);
    virtual bool StopTracing(CPortBase* port, CErrorInfo* errorInfo);
    /// A new error handling without producer; the classes then give it their producer.
    virtual bool InitErrorHandling();
    virtual bool DeleteErrorHandling();
    virtual bool SetId(int32_t id);
    /// Ignored here; the classes keep a handler of their kind's class.
    virtual bool SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler);
    /// The names of the interfaces the driver sees; here this interface's own name.
    virtual bool GetInterfaceNamesOfDriver(const std::string& driverName, std::vector<std::string>& names);
    /// The names of the interfaces every driver of the kind sees; here this interface's own name.
    virtual bool GetInterfaceNameSelection(std::vector<std::string>& names);
    /// Also every port's journal.
    virtual void SetJournal(CCommandJournal* journal);
    virtual void ResetJournal();
    virtual void DeleteAllPorts();

    /// True after a driver selection failed because the driver's library is not loaded here,
    /// until a selection succeeds; such an interface is listed but cannot be used.
    bool IsDriverLibraryMissing() const { return m_driverLibraryMissing && m_ports.empty(); }
    void SetDriverLibraryMissing(bool missing) { m_driverLibraryMissing = missing; }
    int32_t GetId() const { return m_id; }
    const std::string& GetName() const { return m_interfaceName; }
    const std::string& GetClassName() const { return m_className; }
    CGatewayIToDrv* GetPrototypeGateway() const { return m_prototypeGateway.get(); }
    const std::vector<std::unique_ptr<CPortBase>>& GetPorts() const { return m_ports; }
    CCommandJournal* GetJournal() const { return m_journal; }

protected:
    /// Copy for Clone: id, name, journal, library state, a clone of the prototype gateway; no ports.
    CInterfaceBase(const CInterfaceBase& other);

    void SetClassName(std::string className) { m_className = std::move(className); }
    void ReportError(CErrorInfo* errorInfo, uint32_t code) const;
    bool InitErrorProducer(const std::string& producerName);
    void SetPrototypeGateway(std::unique_ptr<CGatewayIToDrv> gateway);
    void AddPort(std::unique_ptr<CPortBase> port);

private:
    int32_t m_id = 0;
    std::unique_ptr<CErrorHandling> m_errorHandling;
    std::unique_ptr<CGatewayIToDrv> m_prototypeGateway;
    CCommandJournal* m_journal = nullptr;  // not owned
    std::string m_interfaceName;
    std::vector<std::unique_ptr<CPortBase>> m_ports;  // in creation order
    uint16_t m_interfaceValue = 0;
    std::string m_className = "CInterfaceBase";
    bool m_driverLibraryMissing = false;
};

}  // namespace arvo
