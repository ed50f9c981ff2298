// src/interface/InterfaceClasses.h
#pragma once

// The nine interface classes, one per interface kind. Each fixes its class-name text, producer,
// device-info handler class, driver names (each selecting one driver gateway), port class,
// default driver and how the interfaces of its kind are named; the rest is the base's.

#include "interface/DeviceInfoHandling.h"
#include "interface/InterfaceBase.h"
#include "interface/PortClasses.h"

#include <memory>
#include <string>
#include <vector>

namespace arvo {

// The fixed facts of one interface kind.
struct SInterfaceKind {
    const char* kindName;                  // "NI", "IXXAT", ... also the ports' interface-name text
    std::vector<std::string> driverNames;  // in selection order; compared byte for byte
    bool hasPrototypeGateway;              // the kind has a driver at interface level
    bool enumeratesInterfaces;             // the driver names the interfaces (boards, adapters)
};

/// The driver names of every interface kind, each once, in kind order: each names one driver
/// gateway.
std::vector<std::string> GetDriverNamesOfAllKinds();

// What the interface classes share, driven by their kind.
class CInterfaceOfKind : public CInterfaceBase {
public:
    void InitClassName() override;
    bool InitErrorHandling() override;
    /// Makes the driver's prototype gateway (kinds that have one) and one port for the driver.
    bool SelectDriver(const std::string& driverName, CErrorInfo* errorInfo) override;
    /// The kind's first driver.
    bool SelectDefaultDriver(CErrorInfo* errorInfo) override;
    /// Keeps the handler when it is of the kind's class, none otherwise; true.
    bool SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler) override;
    /// The boards or adapters the driver enumerates; a driver that cannot run adds none.
    bool GetInterfaceNamesOfDriver(const std::string& driverName, std::vector<std::string>& names) override;
    /// The names of every driver of the kind, driver after driver.
    bool GetInterfaceNameSelection(std::vector<std::string>& names) override;

    CDeviceInfoHandlingBase* GetDeviceInfoHandling() const { return m_handler; }
    const SInterfaceKind& GetKind() const { return *m_kind; }

protected:
    explicit CInterfaceOfKind(const SInterfaceKind& kind);
    CInterfaceOfKind(const CInterfaceOfKind& other);

    virtual bool IsOwnHandler(const CDeviceInfoHandlingBase* handler) const = 0;
    /// A new port of the kind's class.
    virtual std::unique_ptr<CPortOfKind> MakePort() const = 0;

    enum class EPortOutcome { Added, LibraryMissing, Failed };

    /// One of the kind's driver names, byte for byte.
    bool AcceptsDriverName(const std::string& driverName) const;
    /// A new port for the driver, added on success; the prototype gateway is handed to it.
    EPortOutcome AddPortForDriver(const std::string& driverName, CErrorInfo* errorInfo);
    /// The same for a selection already split into driver name and device filter.
    EPortOutcome AddPortForDriver(const std::string& name, const std::string& deviceFilter);

private:
    /// A new port, added when bind (one of the port's driver selections) succeeds.
    template <class Bind>
    EPortOutcome AddPortBoundBy(Bind&& bind);

    const SInterfaceKind* m_kind;
    CDeviceInfoHandlingBase* m_handler = nullptr;  // the manager's, not owned
};

// An interface class of one handler and port class; Clone copies the concrete class.
template <class Self, class Handler, class Port>
class CInterfaceKind : public CInterfaceOfKind {
public:
    std::unique_ptr<CInterfaceBase> Clone() const override
    {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }

protected:
    using CInterfaceOfKind::CInterfaceOfKind;
    bool IsOwnHandler(const CDeviceInfoHandlingBase* handler) const override
    {
        return dynamic_cast<const Handler*>(handler) != nullptr;
    }
    std::unique_ptr<CPortOfKind> MakePort() const override { return std::make_unique<Port>(); }
};

class CInterface_NI : public CInterfaceKind<CInterface_NI, CNiDeviceInfoHandling, CPort_NI> {
public:
    CInterface_NI();
    /// The driver whose records carry the interface name: "NI XNET", else "NI CAN".
    bool SelectDefaultDriver(CErrorInfo* errorInfo) override;
};

class CInterface_IXXAT : public CInterfaceKind<CInterface_IXXAT, CIxxatDeviceInfoHandling, CPort_IXXAT> {
public:
    CInterface_IXXAT();
    /// The driver whose records carry the interface name: "VCI4", else "VCI3", else "VCI2".
    bool SelectDefaultDriver(CErrorInfo* errorInfo) override;
};

class CInterface_Vector : public CInterfaceKind<CInterface_Vector, CVectorDeviceInfoHandling, CPort_Vector> {
public:
    CInterface_Vector();
};

class CInterface_Kvaser : public CInterfaceKind<CInterface_Kvaser, CKvaserDeviceInfoHandling, CPort_Kvaser> {
public:
    CInterface_Kvaser();
};

class CInterface_RS232 : public CInterfaceKind<CInterface_RS232, CRs232DeviceInfoHandling, CPort_RS232> {
public:
    CInterface_RS232();
    /// Nothing to open or close at interface level.
    bool OpenInterface(CErrorInfo* errorInfo) override;
    bool CloseInterface(CErrorInfo* errorInfo) override;
};

class CInterface_USB : public CInterfaceKind<CInterface_USB, CUsbDeviceInfoHandling, CPort_USB> {
public:
    CInterface_USB();
    bool OpenInterface(CErrorInfo* errorInfo) override;
    bool CloseInterface(CErrorInfo* errorInfo) override;
    /// One port per USB driver whose library is loaded (a driver that has one keeps it); true
    /// when none failed and the interface has a port.
    bool SelectDefaultDriver(CErrorInfo* errorInfo) override;
    /// A driver selection: "FTD2xx", "HID" or "MCP" (any case), a blank and the device filter the
    /// driver is handed. The named driver's port is bound to it (its existing port rebound); the
    /// other drivers keep their ports or get their default ones. True when the named driver's
    /// port was bound.
    bool SelectDriver(const std::string& driverName, CErrorInfo* errorInfo) override;
    /// Empties the handler's records and its table of opened devices, then reloads every port's.
    bool ReinitDeviceInfos(CErrorInfo* errorInfo) override;

private:
    /// A default port for every loaded USB driver that has none, but the skipped one.
    bool AddDefaultPorts(const std::string& skippedLibraryName, CErrorInfo* errorInfo);
    /// The port whose gateway the USB driver of that library name runs; null when none.
    CPortOfKind* FindPortOfDriver(const std::string& libraryName) const;
};

class CInterface_Socket : public CInterfaceKind<CInterface_Socket, CNetworkAdapterInfoHandling, CPort_Socket> {
public:
    CInterface_Socket();
};

// TwinCAT ports are the ADS routes its gateway is given by name.
class CInterface_TwinCAT : public CInterfaceKind<CInterface_TwinCAT, CTwinCatAdsHandling, CPort_TwinCAT> {
public:
    CInterface_TwinCAT();
    bool AddPortName(const std::string& portName) override;
    bool RemovePortName(const std::string& portName) override;
    /// The prototype gateway's port names as they are (not merged, not sorted).
    bool GetPortNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo) override;
};

class CInterface_IPC : public CInterfaceKind<CInterface_IPC, CIpcInfoHandling, CPort_IPC> {
public:
    CInterface_IPC();
};

}  // namespace arvo
