// src/interface/PortClasses.cpp
#include "interface/PortClasses.h"

#include "catalogue/Command_I_CAN.h"
#include "catalogue/Command_I_IPC.h"
#include "catalogue/Command_I_RS232.h"
#include "catalogue/Command_I_Socket.h"
#include "catalogue/Command_I_TwinCAT.h"
#include "catalogue/Command_I_USB.h"
#include "core/InterfaceCommandIds.h"
#include "core/ParameterSet.h"
#include "interface/DriverGatewayFactory.h"
#include "interface/GatewayIToDrv.h"
#include "interface/UsbGatewayFactory.h"

#include <algorithm>
#include <locale>

namespace arvo {

namespace {

// Both receive commands of a CAN port carry the filtered receive's id; peers rely on it.
std::vector<std::unique_ptr<CCommandRoot>> MakeCanCommands()
{
    std::vector<std::unique_ptr<CCommandRoot>> commands;
    commands.push_back(std::make_unique<CCommand_I_CAN>(k_Interface_CanTransmitFrame));
    for (int receive = 0; receive < 2; ++receive) {
        auto command = std::make_unique<CCommand_I_CAN>(k_Interface_CanReceiveFrameFiltered);
        command->InitParameterValues();
        commands.push_back(std::move(command));
    }
    return commands;
}

// The two commands of a byte-stream port, in the order the port holds and describes them.
template <class Command, uint32_t FirstId, uint32_t SecondId>
std::vector<std::unique_ptr<CCommandRoot>> MakeTwoCommands()
{
    std::vector<std::unique_ptr<CCommandRoot>> commands;
    commands.push_back(std::make_unique<Command>(FirstId));
    commands.push_back(std::make_unique<Command>(SecondId));
    return commands;
}

void DefineNetIdSetting(CGatewayIToDrv& gateway)
{
    if (CParameterSet* settings = gateway.GetSettings()) {
        settings->DefineTextParameter("NetId", "");
    }
}

}  // namespace

// ---- CPortOfKind ----

CPortOfKind::CPortOfKind(std::string kind, std::vector<std::string> driverNames, CommandsMaker makeCommands)
    : m_kind(std::move(kind)), m_driverNames(std::move(driverNames)), m_makeCommands(makeCommands)
{
    CPortOfKind::InitErrorHandling();
    CPortBase::SetInterfaceName(m_kind);
    SetCommands(m_makeCommands());
}

CPortOfKind::CPortOfKind(const CPortOfKind& other)
    : CPortBase(other),
      m_kind(other.m_kind),
      m_driverNames(other.m_driverNames),
      m_handler(other.m_handler),
      m_makeCommands(other.m_makeCommands),
      m_driverLibraryMissing(other.m_driverLibraryMissing)
{
    CPortOfKind::InitErrorHandling();
    SetCommands(m_makeCommands());
    other.HandOnPortName();
}

bool CPortOfKind::SelectDriver(const std::string& driverName, const CGatewayIToDrv* prototype,
                               CErrorInfo* /*errorInfo*/)
{
    m_driverLibraryMissing = false;
    std::string name;
    std::string deviceFilter;
    return SplitDriverName(driverName, name, deviceFilter) && BindDriver(name, deviceFilter, prototype);
}

bool CPortOfKind::BindDriver(const std::string& name, const std::string& deviceFilter, const CGatewayIToDrv* prototype)
{
    m_driverLibraryMissing = false;
    ReplaceGateway(nullptr);
    std::unique_ptr<CGatewayIToDrv> gateway =
        prototype != nullptr ? prototype->CloneDriverGateway() : CreateGatewayByName(name);
    if (!gateway) {
        // A name the port serves whose gateway is not built here counts as a missing library.
        m_driverLibraryMissing = prototype == nullptr && ServesDriverName(name);
        return false;
    }
    if (!gateway->IsDriverLoaded()) {
        m_driverLibraryMissing = true;
        return false;
    }
    std::string interfaceName;
    GetInterfaceName(&interfaceName);
    if (!gateway->SetDeviceInfoHandling(m_handler) || !gateway->SetDriverName(name, deviceFilter) ||
        !gateway->SetPortInterfaceName(interfaceName) || !gateway->InitDeviceInfos()) {
        return false;
    }
    if (CParameterSet* settings = gateway->GetSettings()) {
        settings->Clear();
    }
    DefineGatewaySettings(*gateway);
    ReplaceGateway(std::move(gateway));
    return true;
}

bool CPortOfKind::SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler)
{
    m_handler = IsOwnHandler(handler) ? handler : nullptr;
    return true;
}

bool CPortOfKind::InitErrorHandling()
{
    CPortBase::InitErrorHandling();
    return InitErrorProducer("Port_" + m_kind);
}

bool CPortOfKind::SplitDriverName(const std::string& driverName, std::string& name, std::string& deviceFilter) const
{
    name = driverName;
    deviceFilter.clear();
    return true;
}

bool CPortOfKind::ServesDriverName(const std::string& name) const
{
    return std::find(m_driverNames.begin(), m_driverNames.end(), name) != m_driverNames.end();
}

std::unique_ptr<CGatewayIToDrv> CPortOfKind::CreateGatewayByName(const std::string& name) const
{
    return ServesDriverName(name) ? CDriverGatewayFactory::Create(name) : nullptr;
}

void CPortOfKind::DefineGatewaySettings(CGatewayIToDrv& /*gateway*/) const
{}

// ---- CCanPort ----

CCanPort::CCanPort(std::string kind, std::vector<std::string> driverNames)
    : CPortOfKind(std::move(kind), std::move(driverNames), &MakeCanCommands)
{}

bool CCanPort::SetGateway(const CGatewayIToDrv* gateway, const std::string& /*portName*/, CErrorInfo* /*errorInfo*/)
{
    ReplaceGateway(nullptr);
    if (gateway == nullptr) {
        return false;
    }
    ReplaceGateway(gateway->CloneDriverGateway());
    return GetGateway() != nullptr;
}

CPort_NI::CPort_NI() : CPortKind("NI", {"NI XNET", "NI CAN"})
{}
CPort_IXXAT::CPort_IXXAT() : CPortKind("IXXAT", {"VCI4", "VCI3", "VCI2"})
{}
CPort_Vector::CPort_Vector() : CPortKind("Vector", {"XL Driver"})
{}
CPort_Kvaser::CPort_Kvaser() : CPortKind("Kvaser", {"Kvaser CAN"})
{}

// ---- byte-stream ports ----

CPort_RS232::CPort_RS232()
    : CPortKind("RS232", {"RS232"},
                &MakeTwoCommands<CCommand_I_RS232, k_Interface_Rs232ReadData, k_Interface_Rs232WriteData>)
{}
CPort_IPC::CPort_IPC()
    : CPortKind("IPC", {"NAMED PIPE"},
                &MakeTwoCommands<CCommand_I_IPC, k_Interface_IpcReadData, k_Interface_IpcWriteData>)
{}

CPort_Socket::CPort_Socket()
    : CPortKind("Socket", {"SocketLib"},
                &MakeTwoCommands<CCommand_I_Socket, k_Interface_SocketWriteFrame, k_Interface_SocketReadFrame>)
{}

void CPort_Socket::DefineGatewaySettings(CGatewayIToDrv& gateway) const
{
    DefineNetIdSetting(gateway);
}

CPort_TwinCAT::CPort_TwinCAT()
    : CPortKind("TwinCAT", {"TwinCAT ADS"},
                &MakeTwoCommands<CCommand_I_TwinCAT, k_Interface_TwinCatWriteFrame, k_Interface_TwinCatReadFrame>)
{}

void CPort_TwinCAT::DefineGatewaySettings(CGatewayIToDrv& gateway) const
{
    DefineNetIdSetting(gateway);
}

CPort_USB::CPort_USB()
    : CPortKind("USB", {}, &MakeTwoCommands<CCommand_I_USB, k_Interface_UsbReadData, k_Interface_UsbWriteData>)
{}

bool CPort_USB::ReinitDeviceInfos(CErrorInfo* /*errorInfo*/)
{
    return GetGateway() != nullptr && GetGateway()->InitDeviceInfos();
}

bool CPort_USB::SplitDriverName(const std::string& driverName, std::string& name, std::string& deviceFilter) const
{
    return SplitAtFirstBlank(driverName, name, deviceFilter);
}

bool CPort_USB::ServesDriverName(const std::string& name) const
{
    return !FindUsbDriverLibraryName(name).empty();
}

std::unique_ptr<CGatewayIToDrv> CPort_USB::CreateGatewayByName(const std::string& name) const
{
    std::unique_ptr<CGatewayIToDrv> gateway;
    CreateUsbGateway(name, gateway);
    return gateway;
}

void CPort_USB::DefineGatewaySettings(CGatewayIToDrv& gateway) const
{
    const uint32_t none = 0;
    if (CParameterSet* settings = gateway.GetSettings()) {
        settings->DefineParameter("WriteInhibitTimeInMicroSeconds", &none, sizeof none, 0);
    }
}

bool SplitAtFirstBlank(const std::string& text, std::string& head, std::string& tail)
{
    const auto isSpace = [](char c) { return std::isspace(c, std::locale::classic()); };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    if (text.empty()) {
        return false;
    }
    const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), isSpace).base();
    const std::string trimmed(first, last);
    const size_t blank = trimmed.find(' ');
    head = trimmed.substr(0, blank);
    tail = blank == std::string::npos ? std::string() : trimmed.substr(blank + 1);
    return true;
}

}  // namespace arvo
