// src/interface/GatewayIToDrv.h
#pragma once

// Base of the gateways from an interface port down to a vendor driver: it keeps what every driver
// gateway shares (driver name, port-name list, bit-rate selection, default and current settings,
// port mode, data trace file) and answers the operations the interface and port bases call on
// it. A concrete gateway adds the driver's handle and the handlers of the interface commands.

#include "core/Gateway.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace arvo {

class CDeviceInfoHandlingBase;
class CErrorInfo;
class CPortBase;

class CGatewayIToDrv : public CGateway {
public:
    CGatewayIToDrv();
    ~CGatewayIToDrv() override;

    std::unique_ptr<CGateway> Clone() const override;
    /// A new gateway of the concrete class with this one's state (CopyFrom).
    virtual std::unique_ptr<CGatewayIToDrv> CloneDriverGateway() const = 0;

    /// False when the driver's library could not be loaded on this machine; every use then fails.
    virtual bool IsDriverLoaded() const;

    /// Keeps the handler (not owned); true.
    virtual bool SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler);
    /// Fills the handler's records from the driver; true here.
    virtual bool InitDeviceInfos();
    /// Lets the handler take the registered ports into account (USB only); true here.
    virtual bool UpdateDeviceInfos(const std::vector<CPortBase*>& registeredPorts);
    virtual bool UpdatePortNames(const std::vector<CPortBase*>& registeredPorts);
    /// A name already listed (byte for byte) is not added again; true.
    virtual bool AddPortName(const std::string& portName);
    /// Removes the name when listed; true.
    virtual bool RemovePortName(const std::string& portName);
    /// True here: most drivers have nothing to open at interface level.
    virtual bool OpenInterface(const std::string& interfaceName, CErrorInfo* errorInfo);
    virtual bool CloseInterface(CErrorInfo* errorInfo);
    /// "Function not supported" here; concrete gateways open the driver's port.
    virtual bool OpenPort(const std::string& portName, CErrorInfo* errorInfo);
    /// Reloads the device behind the open port; false here.
    virtual bool ReloadDevice();
    virtual bool ClosePort(CErrorInfo* errorInfo);
    virtual bool ResetPort(CErrorInfo* errorInfo);
    /// Whether the port-name list holds the name byte for byte.
    virtual bool AcceptsPortName(const std::string& portName) const;
    /// "Function not supported" here.
    virtual bool GetPortModeSelection(std::vector<std::string>* modes, CErrorInfo* errorInfo);
    /// Keeps bit rate and timeout as the current settings (traced when tracing); the change
    /// flag is the driver's to read.
    virtual bool SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool changeOnly, CErrorInfo* errorInfo);
    virtual bool GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo);
    virtual bool SetPortMode(uint16_t mode, CErrorInfo* errorInfo);
    virtual bool GetPortMode(uint16_t* mode, CErrorInfo* errorInfo);
    /// Puts the names of the driver's interfaces (boards, adapters) into the list; false here.
    virtual bool RefreshInterfaceNames(std::vector<std::string>& interfaceNames);

    /// Layers, settings, texts, lists, default and current settings and port mode of the other.
    void CopyFrom(const CGatewayIToDrv& other);

    void SetDriverName(std::string driverName, std::string driverNameTail);
    void GetDriverName(std::string& driverName, std::string& driverNameTail) const;
    void SetBaudrateSelection(const std::vector<uint32_t>& baudrates) { m_baudrates = baudrates; }
    /// "Null pointer" without a list.
    bool GetBaudrateSelection(std::vector<uint32_t>* baudrates, CErrorInfo* errorInfo) const;
    /// Sets the default and the current settings.
    void InitPortSettings(uint32_t baudrate, uint32_t timeoutMs);
    void InitPortMode(uint16_t mode) { m_portMode = mode; }
    /// Either out may be null.
    void GetDefaultPortSettings(uint32_t* baudrate, uint32_t* timeoutMs) const;
    void SetDefaultPortSettings(uint32_t baudrate, uint32_t timeoutMs);
    /// "Null pointer" without a list.
    bool GetPortNames(std::vector<std::string>* portNames, CErrorInfo* errorInfo) const;
    void SetPortInterfaceName(std::string name) { m_portInterfaceName = std::move(name); }
    void SetInterfaceName(std::string name) { m_interfaceName = std::move(name); }
    const std::string& GetInterfaceName() const { return m_interfaceName; }
    const std::string& GetPortInterfaceName() const { return m_portInterfaceName; }
    CDeviceInfoHandlingBase* GetDeviceInfoHandling() const { return m_deviceInfoHandling; }

    /// Opens the data trace file (emptied when it exists); "Internal error" when it cannot be
    /// opened; false without error when the gateway traces already.
    bool StartTracing(const std::string& fileName, CErrorInfo* errorInfo);
    /// False when no trace file is open.
    bool StopTracing(CErrorInfo* errorInfo);
    bool IsTracing() const { return m_traceFile.is_open(); }

protected:
    /// Records the code with this gateway's producer when an error info is given.
    void ReportError(CErrorInfo* errorInfo, uint32_t code) const;
    /// One trace line after the common "Line/Thread/Time" head; nothing while not tracing.
    void WriteTraceLine(const std::string& body);

private:
    CDeviceInfoHandlingBase* m_deviceInfoHandling = nullptr;  // the manager's, not owned
    std::string m_driverName;
    std::string m_driverNameTail;          // the text after the driver name's first blank (USB)
    std::string m_interfaceName;
    std::string m_portInterfaceName;
    std::vector<std::string> m_portNames;
    std::vector<uint32_t> m_baudrates;
    uint32_t m_defaultBaudrate = 0;
    uint32_t m_defaultTimeoutMs = 0;
    uint32_t m_baudrate = 0;
    uint32_t m_timeoutMs = 0;
    uint16_t m_portMode = 0;
    std::ofstream m_traceFile;
    uint32_t m_traceLineCount = 0;
    uint64_t m_traceFirstMs = 0;
    uint64_t m_tracePreviousMs = 0;
};

}  // namespace arvo
