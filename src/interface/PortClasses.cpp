// src/interface/PortClasses.cpp
#include "interface/PortClasses.h"

#include "catalogue/Command_I_CAN.h"
#include "catalogue/Command_I_IPC.h"
#include "catalogue/Command_I_RS232.h"
#include "catalogue/Command_I_Socket.h"
#include "catalogue/Command_I_TwinCAT.h"
#include "catalogue/Command_I_USB.h"
#include "interface/DriverGatewayFactory.h"
#include "interface/GatewayIToDrv.h"
#include "util/NameSelection.h"

namespace arvo {

namespace {

constexpr uint32_t k_TransmitCanFrame = 0x10001;
// Both receive commands of a CAN port carry the filtered receive's id; peers rely on it.
constexpr uint32_t k_ReceiveCanFrameFiltered = 0x10003;

std::vector<std::unique_ptr<CCommandRoot>> MakeCanCommands()
{
    std::vector<std::unique_ptr<CCommandRoot>> commands;
    commands.push_back(std::make_unique<CCommand_I_CAN>(k_TransmitCanFrame));
    for (int receive = 0; receive < 2; ++receive) {
        auto command = std::make_unique<CCommand_I_CAN>(k_ReceiveCanFrameFiltered);
        command->InitParameterValues();
        commands.push_back(std::move(command));
    }
    return commands;
}

// The write and the read command of a byte-stream port.
template <class Command, uint32_t WriteId, uint32_t ReadId>
std::vector<std::unique_ptr<CCommandRoot>> MakeWriteReadCommands()
{
    std::vector<std::unique_ptr<CCommandRoot>> commands;
    commands.push_back(std::make_unique<Command>(WriteId));
    commands.push_back(std::make_unique<Command>(ReadId));
    return commands;
}

}  // namespace

// ---- CPortOfKind ----

CPortOfKind::CPortOfKind(std::string kind, CommandsMaker makeCommands)
    : m_kind(std::move(kind)), m_makeCommands(makeCommands)
{
    CPortOfKind::InitErrorHandling();
    CPortBase::SetInterfaceName(m_kind);
    SetCommands(m_makeCommands());
}

CPortOfKind::CPortOfKind(const CPortOfKind& other)
    : CPortBase(other),
      m_kind(other.m_kind),
      m_handler(other.m_handler),
      m_makeCommands(other.m_makeCommands),
      m_driverLibraryMissing(other.m_driverLibraryMissing)
{
    CPortOfKind::InitErrorHandling();
    SetCommands(m_makeCommands());
}

bool CPortOfKind::SelectDriver(const std::string& driverName, const CGatewayIToDrv* prototype,
                               CErrorInfo* /*errorInfo*/)
{
    m_driverLibraryMissing = false;
    std::string gatewayName;
    std::string tail;
    if (!ResolveDriverName(driverName, gatewayName, tail)) {
        return false;
    }
    std::unique_ptr<CGatewayIToDrv> gateway =
        prototype != nullptr ? prototype->CloneDriverGateway() : CDriverGatewayFactory::Create(gatewayName);
    if (!gateway || !gateway->IsDriverLoaded()) {
        m_driverLibraryMissing = true;
        return false;
    }
    if (!gateway->SetDeviceInfoHandling(m_handler)) {
        return false;
    }
    gateway->SetDriverName(gatewayName, tail);
    std::string interfaceName;
    GetInterfaceName(&interfaceName);
    gateway->SetPortInterfaceName(interfaceName);
    if (!gateway->InitDeviceInfos()) {
        return false;
    }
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

bool CPortOfKind::ResolveDriverName(const std::string& driverName, std::string& gatewayName,
                                    std::string& tail) const
{
    gatewayName = driverName;
    tail.clear();
    return true;
}

// ---- CCanPort ----

CCanPort::CCanPort(std::string kind) : CPortOfKind(std::move(kind), &MakeCanCommands) {}

bool CCanPort::SetGateway(const CGatewayIToDrv* gateway, const std::string& /*portName*/,
                          CErrorInfo* /*errorInfo*/)
{
    ReplaceGateway(nullptr);
    if (gateway == nullptr) {
        return false;
    }
    ReplaceGateway(gateway->CloneDriverGateway());
    return GetGateway() != nullptr;
}

CPort_IXXAT::CPort_IXXAT() : CPortKind("IXXAT") {}
CPort_Vector::CPort_Vector() : CPortKind("Vector") {}
CPort_Kvaser::CPort_Kvaser() : CPortKind("Kvaser") {}

// ---- byte-stream ports ----

CPort_RS232::CPort_RS232() : CPortKind("RS232", &MakeWriteReadCommands<CCommand_I_RS232, 1, 2>) {}
CPort_Socket::CPort_Socket() : CPortKind("Socket", &MakeWriteReadCommands<CCommand_I_Socket, 0x40001, 0x40002>) {}
CPort_TwinCAT::CPort_TwinCAT() : CPortKind("TwinCAT", &MakeWriteReadCommands<CCommand_I_TwinCAT, 0x50001, 0x50002>) {}
CPort_IPC::CPort_IPC() : CPortKind("IPC", &MakeWriteReadCommands<CCommand_I_IPC, 0x60001, 0x60002>) {}

CPort_USB::CPort_USB() : CPortKind("USB", &MakeWriteReadCommands<CCommand_I_USB, 0x20001, 0x20002>) {}

bool CPort_USB::ReinitDeviceInfos(CErrorInfo* /*errorInfo*/)
{
    return GetGateway() != nullptr && GetGateway()->InitDeviceInfos();
}

bool CPort_USB::ResolveDriverName(const std::string& driverName, std::string& gatewayName, std::string& tail) const
{
    std::string head;
    SplitAtFirstBlank(driverName, head, tail);
    for (const std::string& usbDriver : GetUsbDriverNames()) {
        if (IsSameName(head, usbDriver)) {
            gatewayName = usbDriver;
            return true;
        }
    }
    return false;
}

std::vector<std::string> GetUsbDriverNames()
{
    return {"FTD2xx", "HID", "MCP"};
}

void SplitAtFirstBlank(const std::string& text, std::string& head, std::string& tail)
{
    const size_t blank = text.find(' ');
    if (blank == std::string::npos) {
        head = text;
        tail.clear();
        return;
    }
    head = text.substr(0, blank);
    tail = text.substr(blank + 1);
}

}  // namespace arvo
