// src/interface/PortClasses.h
#pragma once

// The port classes of the interface kinds. Each fixes its kind text, its producer ("Port_" and
// the kind), the device-info handler class it keeps and the interface commands that describe its
// command set; the CAN ports (NI, IXXAT, Vector, Kvaser) also take a fresh clone of their
// interface's gateway before every open, and the USB port picks one of three USB drivers.

#include "interface/DeviceInfoHandling.h"
#include "interface/PortBase.h"

#include <memory>
#include <string>
#include <vector>

namespace arvo {

// What the port classes share: kind, producer, handler, held commands and the driver selection.
class CPortOfKind : public CPortBase {
public:
    /// Replaces the gateway by a clone of the prototype, or by the gateway of a driver name the
    /// port serves; gives it handler, driver name and interface name, lets it enumerate and
    /// defines the port's gateway settings. False, no gateway, when a step fails.
    bool SelectDriver(const std::string& driverName, const CGatewayIToDrv* prototype, CErrorInfo* errorInfo) override;
    /// SelectDriver with a selection already split into driver name and device filter.
    bool BindDriver(const std::string& name, const std::string& deviceFilter, const CGatewayIToDrv* prototype);
    /// Keeps the handler when it is of the kind's class, none otherwise; true.
    bool SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler) override;
    bool InitErrorHandling() override;

    CDeviceInfoHandlingBase* GetDeviceInfoHandling() const { return m_handler; }
    /// True when the last SelectDriver failed because the driver's library is not loaded here.
    bool IsDriverLibraryMissing() const { return m_driverLibraryMissing; }

protected:
    using CommandsMaker = std::vector<std::unique_ptr<CCommandRoot>> (*)();

    /// The port of a kind ("IXXAT", "USB" ...) serving the driver names, with the commands the
    /// maker builds.
    CPortOfKind(std::string kind, std::vector<std::string> driverNames, CommandsMaker makeCommands);
    /// A copy with commands of its own (the journal planted in them) and its own error handling;
    /// the copied port hands its port name on to the copy.
    CPortOfKind(const CPortOfKind& other);

    virtual bool IsOwnHandler(const CDeviceInfoHandlingBase* handler) const = 0;
    /// The driver name and device filter the gateway gets; false for a name that fails before
    /// the old gateway goes. Here: the name itself and no filter.
    virtual bool SplitDriverName(const std::string& driverName, std::string& name, std::string& deviceFilter) const;
    /// Whether the port serves the driver name; here one of its names, byte for byte.
    virtual bool ServesDriverName(const std::string& name) const;
    /// A new gateway for a driver name the port serves, null otherwise or when not built here.
    virtual std::unique_ptr<CGatewayIToDrv> CreateGatewayByName(const std::string& name) const;
    /// The settings the port's gateway carries, defined after the selection; none here.
    virtual void DefineGatewaySettings(CGatewayIToDrv& gateway) const;

private:
    std::string m_kind;
    std::vector<std::string> m_driverNames;
    CDeviceInfoHandlingBase* m_handler = nullptr;  // the manager's, not owned
    CommandsMaker m_makeCommands = nullptr;
    bool m_driverLibraryMissing = false;
};

// A port class of one handler class; Clone copies the concrete class.
template <class Self, class Handler, class Base = CPortOfKind>
class CPortKind : public Base {
public:
    std::unique_ptr<CPortBase> Clone() const override
    {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }

protected:
    using Base::Base;
    bool IsOwnHandler(const CDeviceInfoHandlingBase* handler) const override
    {
        return dynamic_cast<const Handler*>(handler) != nullptr;
    }
};

// The CAN ports: a transmit and two receive commands (the second filtered; both carry the
// filtered receive's id), and a fresh clone of the interface's gateway before an open.
class CCanPort : public CPortOfKind {
public:
    /// Replaces the own gateway by a clone of the given one; false without one.
    bool SetGateway(const CGatewayIToDrv* gateway, const std::string& portName, CErrorInfo* errorInfo) override;

protected:
    CCanPort(std::string kind, std::vector<std::string> driverNames);
};

class CPort_NI : public CPortKind<CPort_NI, CNiDeviceInfoHandling, CCanPort> {
public:
    CPort_NI();
};

class CPort_IXXAT : public CPortKind<CPort_IXXAT, CIxxatDeviceInfoHandling, CCanPort> {
public:
    CPort_IXXAT();
};

class CPort_Vector : public CPortKind<CPort_Vector, CVectorDeviceInfoHandling, CCanPort> {
public:
    CPort_Vector();
};

class CPort_Kvaser : public CPortKind<CPort_Kvaser, CKvaserDeviceInfoHandling, CCanPort> {
public:
    CPort_Kvaser();
};

class CPort_RS232 : public CPortKind<CPort_RS232, CRs232DeviceInfoHandling> {
public:
    CPort_RS232();
};

// The driver name is "FTD2xx", "HID" or "MCP" (any letter case), optionally followed by a blank
// and a device filter that the gateway keeps beside it.
class CPort_USB : public CPortKind<CPort_USB, CUsbDeviceInfoHandling> {
public:
    CPort_USB();

    /// The gateway's InitDeviceInfos; false without gateway.
    bool ReinitDeviceInfos(CErrorInfo* errorInfo) override;

protected:
    /// Library name and device filter split at the first blank; false for an empty name.
    bool SplitDriverName(const std::string& driverName, std::string& name, std::string& deviceFilter) const override;
    /// A library name in any letter case.
    bool ServesDriverName(const std::string& name) const override;
    std::unique_ptr<CGatewayIToDrv> CreateGatewayByName(const std::string& name) const override;
    /// "WriteInhibitTimeInMicroSeconds", 4 bytes, 0.
    void DefineGatewaySettings(CGatewayIToDrv& gateway) const override;
};

class CPort_Socket : public CPortKind<CPort_Socket, CNetworkAdapterInfoHandling> {
public:
    CPort_Socket();

protected:
    /// "NetId", an empty text.
    void DefineGatewaySettings(CGatewayIToDrv& gateway) const override;
};

class CPort_TwinCAT : public CPortKind<CPort_TwinCAT, CTwinCatAdsHandling> {
public:
    CPort_TwinCAT();

protected:
    /// "NetId", an empty text.
    void DefineGatewaySettings(CGatewayIToDrv& gateway) const override;
};

class CPort_IPC : public CPortKind<CPort_IPC, CIpcInfoHandling> {
public:
    CPort_IPC();
};

/// The text without its leading and trailing white space, split at its first blank: the head
/// before it, the tail after it (empty without a blank); false for an empty text.
bool SplitAtFirstBlank(const std::string& text, std::string& head, std::string& tail);

}  // namespace arvo
