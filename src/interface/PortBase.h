// src/interface/PortBase.h
#pragma once

// Base of the port classes: a port belongs to one interface, owns its driver gateway and serves
// every port name that gateway lists; once opened it stands for one port name. Almost every
// operation forwards to the driver gateway; the port adds the names, the journal, the reopen
// flag of hot plug and the execution of interface-layer commands on the gateway.

#include "core/CommandRoot.h"
#include "interface/GatewayIToDrv.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CCommandJournal;
class CDeviceInfoHandlingBase;
class CErrorHandling;
class CErrorInfo;

class CPortBase {
public:
    CPortBase();
    CPortBase& operator=(const CPortBase&) = delete;
    virtual ~CPortBase();

    /// None here; a port class returns a copy of its class (gateway cloned, own error handling).
    virtual std::unique_ptr<CPortBase> Clone() const;
    /// Byte-for-byte equality with the port name (case counts).
    virtual bool IsPortName(const std::string& portName) const;
    /// Makes the driver's gateway (a clone of the prototype when one is given); false here.
    virtual bool SelectDriver(const std::string& driverName, const CGatewayIToDrv* prototype, CErrorInfo* errorInfo);
    /// Hands the interface's gateway to the port before an open; true, nothing changed, here.
    virtual bool SetGateway(const CGatewayIToDrv* gateway, const std::string& portName, CErrorInfo* errorInfo);
    /// True here; a port class keeps a handler of its kind's class.
    virtual bool SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler);
    /// Also the gateway's port interface name; true.
    virtual bool SetInterfaceName(const std::string& name);
    virtual bool SetBaudrateSelection(const std::vector<uint32_t>& baudrates);
    virtual bool InitPortSettings(uint32_t baudrate, uint32_t timeoutMs);
    virtual bool InitPortMode(uint16_t mode);
    /// Opens the named port on the gateway and keeps the name; false, nothing recorded, without gateway.
    virtual bool OpenPort(const std::string& portName, CErrorInfo* errorInfo);
    /// Closes the port on the gateway and then deletes the gateway.
    virtual bool ClosePort(CErrorInfo* errorInfo);
    virtual bool SetReopenFlag();
    virtual bool ResetReopenFlag();
    virtual bool GetReopenFlag() const;
    virtual bool ReloadDevice();
    virtual bool GetDefaultPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo);
    /// Not virtual and inline, as ExecuteCommand: the protocol stacks reset the port on every exchange.
    bool ResetPort(CErrorInfo* errorInfo)
    {
        if (!m_gateway) [[unlikely]] {
            static_cast<void>(GatewayOrReport(errorInfo));  // "Internal error"
            return false;
        }
        return m_gateway->ResetPort(errorInfo);
    }
    /// The gateway's DiscardUntilQuiet; quiet without gateway.
    EQuietLine DiscardUntilQuiet(EQuietWait wait)
    {
        return m_gateway ? m_gateway->DiscardUntilQuiet(wait) : EQuietLine::Quiet;
    }
    /// Whether the gateway lists the port name (by the gateway's rule).
    virtual bool AcceptsPortName(const std::string& portName) const;
    virtual bool SetDefaultPortSettings(uint32_t baudrate, uint32_t timeoutMs, CErrorInfo* errorInfo);
    /// "Function not supported" here; only the USB port reloads its device list.
    virtual bool ReinitDeviceInfos(CErrorInfo* errorInfo);
    virtual bool UpdateDeviceInfos(const std::vector<CPortBase*>& registeredPorts);
    virtual bool UpdatePortNames(const std::vector<CPortBase*>& registeredPorts);
    virtual bool GetPortNames(std::vector<std::string>* portNames, CErrorInfo* errorInfo);
    virtual bool GetBaudrateSelection(std::vector<uint32_t>* baudrates, CErrorInfo* errorInfo);
    virtual bool GetPortModeSelection(std::vector<std::string>* modes, CErrorInfo* errorInfo);
    virtual bool GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo);
    /// The change flag reaches the driver gateway unchanged.
    virtual bool SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo);
    virtual bool GetPortMode(uint16_t* mode, CErrorInfo* errorInfo);
    virtual bool SetPortMode(uint16_t mode, CErrorInfo* errorInfo);
    virtual bool SetPortName(const std::string& portName);
    virtual bool GetPortName(std::string* portName) const;
    virtual bool GetInterfaceName(std::string* interfaceName) const;
    /// The driver name and the text after its first blank, as the gateway keeps them.
    virtual bool GetDriverName(std::string* driverName, std::string* driverNameTail) const;
    /// Runs the command on the driver gateway with the port's journal, and leaves neither planted.
    /// Not virtual and always inline: every interface command passes it, a few per exchange, and
    /// kept out of line it cost each a frame of its own.
    [[gnu::always_inline]] bool ExecuteCommand(CCommandRoot* command, uint64_t transactionHandle)
    {
        return command != nullptr &&
               command->ExecuteThrough(m_gateway.get(), m_journal, nullptr, 0, transactionHandle);
    }
    /// The command-info document of the port's commands, each command id once; false without commands.
    virtual bool GetCommandInfo(std::string* text);
    /// Also the journal of the port's commands.
    virtual void SetJournal(CCommandJournal* journal);
    /// The journal of a key handle: the port's only (not its commands'); answers false.
    virtual bool SetJournal(uint64_t keyHandle, CCommandJournal* journal);
    virtual void ResetJournal();
    virtual bool ResetJournal(uint64_t keyHandle);
    virtual bool StartTracing(const std::string& fileName, CErrorInfo* errorInfo);
    virtual bool StopTracing(CErrorInfo* errorInfo);
    /// A new error handling without producer; port classes then give it "Port_" and their kind.
    virtual bool InitErrorHandling();
    virtual bool DeleteErrorHandling();

    /// The port's driver gateway, or null; a command that left it locked keeps the key handle locked.
    CGatewayIToDrv* GetGateway() const { return m_gateway.get(); }
    CCommandJournal* GetJournal() const { return m_journal; }

protected:
    /// Copy for Clone: names, reopen flag, journal, a clone of the gateway, a new error handling.
    CPortBase(const CPortBase& other);

    /// Records the code with the port's producer when an error info is given. Cold: kept out of
    /// the calls that pass a gateway on.
    [[gnu::cold]] void ReportError(CErrorInfo* errorInfo, uint32_t code) const;
    /// The gateway, or null after recording "Internal error".
    CGatewayIToDrv* GatewayOrReport(CErrorInfo* errorInfo) const;
    void ReplaceGateway(std::unique_ptr<CGatewayIToDrv> gateway);
    /// A clone takes over the port name; the port it was made from is left without one.
    void HandOnPortName() const { m_portName.clear(); }
    bool InitErrorProducer(const std::string& producerName);

    /// The commands that describe the port's command set and carry its journal.
    void SetCommands(std::vector<std::unique_ptr<CCommandRoot>> commands);
    const std::vector<std::unique_ptr<CCommandRoot>>& GetCommands() const { return m_commands; }

private:
    void LogReopenFlag(const char* format) const;

    std::unique_ptr<CErrorHandling> m_errorHandling;
    std::unique_ptr<CGatewayIToDrv> m_gateway;
    CCommandJournal* m_journal = nullptr;  // not owned
    std::string m_interfaceName;
    mutable std::string m_portName;        // emptied when a clone takes it over
    std::atomic<int32_t> m_reopenFlag{0};  // set by the hot-plug thread
    std::vector<std::unique_ptr<CCommandRoot>> m_commands;
};

}  // namespace arvo
