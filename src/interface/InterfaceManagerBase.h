// src/interface/InterfaceManagerBase.h
#pragma once

// The operations of the interface-layer manager that the protocol stacks call: interface set-up,
// port name and bit-rate selections, default settings, and opening, naming, setting and tracing
// a port by its interface-layer key handle. Every body here answers "nothing done" (false, 0 or
// an unchanged out-value), so a stand-in overrides only what it serves.
//
// className names an interface class by its interface name ("RS232", "USB", "IXXAT" ...). A key
// handle (never 0) names an open port. Every errorInfo may be null; on failure a given one holds
// the reason.

#include "core/LayerManagerBase.h"
#include "platform/QuietLine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace arvo {

class CErrorInfo;

class CInterfaceManagerBase : public CLayerManagerBase {
public:
    explicit CInterfaceManagerBase(int32_t instanceId = 0);
    ~CInterfaceManagerBase() override;

    [[nodiscard]] virtual bool ContainsInterface(std::string interfaceName);
    [[nodiscard]] virtual bool InitInterface(std::string className, CErrorInfo* errorInfo);
    /// Readies the interface for the one port; a manager that lists every port of an interface
    /// readies the whole interface.
    [[nodiscard]] virtual bool InitInterfacePort(std::string interfaceName, std::string portName,
                                                 CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitInterfaceDriver(std::string className, std::string driverName,
                                                   CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitInterfaceDefaultDriver(std::string className, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool SetBaudrateSelection(std::string interfaceName, const std::vector<uint32_t>& baudrates,
                                                    CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool InitPortSettings(std::string interfaceName, uint32_t baudrate, uint32_t timeoutMs,
                                                CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetDefaultPortSettings(std::string interfaceName, uint32_t* baudrate,
                                                      uint32_t* timeoutMs, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool SetDefaultPortSettings(std::string interfaceName, uint32_t baudrate, uint32_t timeoutMs,
                                                      CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool ResetPortNameSelection(std::string interfaceName, CErrorInfo* errorInfo);
    /// Brings the port list of the interface up to date after plug events.
    [[nodiscard]] virtual bool UpdateInterfacePorts(std::string interfaceName, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool AddPortName(std::string interfaceName, std::string portName);
    [[nodiscard]] virtual bool RemovePortName(std::string interfaceName, std::string portName);

    [[nodiscard]] virtual bool GetInterfaceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetPortNameSelection(std::string interfaceName, std::vector<std::string>* names,
                                                    CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetBaudrateSelection(std::string interfaceName, std::string portName,
                                                    std::vector<uint32_t>* baudrates, CErrorInfo* errorInfo);

    /// The key handle of the opened (or already open) port; 0 on failure.
    virtual uint64_t OpenInterfacePort(std::string interfaceName, std::string portName, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool CloseInterfacePort(uint64_t keyHandle, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetPortSettings(uint64_t keyHandle, uint32_t* baudrate, uint32_t* timeoutMs,
                                               CErrorInfo* errorInfo);
    /// With changeOnly, a value equal to the current one is not applied again.
    [[nodiscard]] virtual bool SetPortSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs,
                                               bool changeOnly, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetInterfaceName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool GetPortName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo);
    /// Drops whatever the port of the key handle has received and not yet handed out.
    [[nodiscard]] virtual bool ResetPort(uint64_t keyHandle, CErrorInfo* errorInfo);
    /// Waits for the key handle's line to go quiet as `wait` says, dropping what comes, at most
    /// about the port's timeout; what the line showed. A port without such a line (or no port)
    /// answers quiet.
    [[nodiscard]] virtual EQuietLine DiscardUntilQuiet(uint64_t keyHandle, EQuietWait wait);
    /// The name of the driver behind the key handle's port, and what follows it in the full name.
    [[nodiscard]] virtual bool GetDriverName(uint64_t keyHandle, std::string* driverName, std::string* driverNameTail,
                                             CErrorInfo* errorInfo);
    /// Starts the data trace of the key handle's port into the file.
    [[nodiscard]] virtual bool EnableTracing(uint64_t keyHandle, std::string fileName, CErrorInfo* errorInfo);
    [[nodiscard]] virtual bool DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo);
    /// A named text setting of the interface layer (1) or the port (0) of the key handle.
    [[nodiscard]] virtual bool GetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string& text,
                                                CErrorInfo* errorInfo);

    // One exchange of a protocol (reset, write, reads of a frame) holds its key handle for the
    // calling thread from begin to end (interface/InterfaceExchangeHold.h): its port operations
    // find the port at once, and no other thread's operation on the port comes in between. The
    // lock ends as the last command of the exchange would have ended it.
    /// False, nothing held, when the manager cannot (here: never); the operations then find the
    /// port each on their own.
    [[nodiscard]] virtual bool BeginExchange(uint64_t keyHandle);
    /// Ends the exchange that BeginExchange began (call only after it answered true).
    virtual void EndExchange();
};

/// The manager as an interface manager (null when none), as the full cast gives it; the outcome for
/// the dynamic type met last on the calling thread is remembered, so a repeat costs a compare.
CInterfaceManagerBase* AsInterfaceManager(CLayerManagerBase* manager);

}  // namespace arvo
