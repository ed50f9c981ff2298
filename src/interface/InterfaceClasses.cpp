// src/interface/InterfaceClasses.cpp
#include "interface/InterfaceClasses.h"

#include "core/ParameterSet.h"
#include "interface/DriverGatewayFactory.h"
#include "interface/GatewayIToDrv.h"
#include "interface/UsbGatewayFactory.h"
#include "platform/QorSingleLock.h"
#include "util/NameSelection.h"

#include <algorithm>

namespace arvo {

namespace {

std::vector<std::string> UsbDriverLibraryNames()
{
    std::vector<std::string> names;
    GetUsbDriverLibraryNames(names);
    return names;
}

const SInterfaceKind k_KindNI{"NI", {"NI XNET", "NI CAN"}, true, true};
const SInterfaceKind k_KindIXXAT{"IXXAT", {"VCI4", "VCI3", "VCI2"}, true, true};
const SInterfaceKind k_KindVector{"Vector", {"XL Driver"}, true, true};
const SInterfaceKind k_KindKvaser{"Kvaser", {"Kvaser CAN"}, true, true};
const SInterfaceKind k_KindRS232{"RS232", {"RS232"}, false, false};
const SInterfaceKind k_KindUSB{"USB", UsbDriverLibraryNames(), false, false};
const SInterfaceKind k_KindSocket{"Socket", {"SocketLib"}, true, true};
const SInterfaceKind k_KindTwinCAT{"TwinCAT", {"TwinCAT ADS"}, true, false};
const SInterfaceKind k_KindIPC{"IPC", {"NAMED PIPE"}, true, false};

const SInterfaceKind* const k_Kinds[] = {&k_KindNI,  &k_KindIXXAT,  &k_KindVector,  &k_KindKvaser, &k_KindRS232,
                                         &k_KindUSB, &k_KindSocket, &k_KindTwinCAT, &k_KindIPC};

}  // namespace

std::vector<std::string> GetDriverNamesOfAllKinds()
{
    std::vector<std::string> names;
    for (const SInterfaceKind* kind : k_Kinds) {
        for (const std::string& name : kind->driverNames) {
            if (std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
    }
    return names;
}

// ---- CInterfaceOfKind ----

CInterfaceOfKind::CInterfaceOfKind(const SInterfaceKind& kind) : m_kind(&kind)
{
    CInterfaceOfKind::InitClassName();
    CInterfaceOfKind::InitErrorHandling();
}

CInterfaceOfKind::CInterfaceOfKind(const CInterfaceOfKind& other)
    : CInterfaceBase(other), m_kind(other.m_kind), m_handler(other.m_handler)
{
    CInterfaceOfKind::InitClassName();
    CInterfaceOfKind::InitErrorHandling();
}

void CInterfaceOfKind::InitClassName()
{
    SetClassName(std::string("CInterface_") + m_kind->kindName);
}

bool CInterfaceOfKind::InitErrorHandling()
{
    CInterfaceBase::InitErrorHandling();
    return InitErrorProducer(std::string("Interface_") + m_kind->kindName);
}

bool CInterfaceOfKind::AcceptsDriverName(const std::string& driverName) const
{
    const std::vector<std::string>& names = m_kind->driverNames;
    return std::find(names.begin(), names.end(), driverName) != names.end();
}

bool CInterfaceOfKind::SelectDriver(const std::string& driverName, CErrorInfo* errorInfo)
{
    if (!m_kind->hasPrototypeGateway) {
        return AcceptsDriverName(driverName) && AddPortForDriver(driverName, errorInfo) == EPortOutcome::Added;
    }
    SetPrototypeGateway(nullptr);
    if (!AcceptsDriverName(driverName)) {
        return false;
    }
    std::unique_ptr<CGatewayIToDrv> gateway = CDriverGatewayFactory::Create(driverName);
    if (!gateway || !gateway->IsDriverLoaded()) {
        SetDriverLibraryMissing(true);
        return false;
    }
    if (!gateway->SetDeviceInfoHandling(m_handler)) {
        return false;
    }
    gateway->SetInterfaceName(GetName());
    if (gateway->GetSettings() != nullptr) {
        gateway->GetSettings()->Clear();
    }
    SetPrototypeGateway(std::move(gateway));
    return AddPortForDriver(driverName, errorInfo) == EPortOutcome::Added;
}

CInterfaceOfKind::EPortOutcome CInterfaceOfKind::AddPortForDriver(const std::string& driverName, CErrorInfo* errorInfo)
{
    return AddPortBoundBy(
        [&](CPortOfKind& port) { return port.SelectDriver(driverName, GetPrototypeGateway(), errorInfo); });
}

CInterfaceOfKind::EPortOutcome CInterfaceOfKind::AddPortForDriver(const std::string& name,
                                                                  const std::string& deviceFilter)
{
    return AddPortBoundBy(
        [&](CPortOfKind& port) { return port.BindDriver(name, deviceFilter, GetPrototypeGateway()); });
}

template <class Bind>
CInterfaceOfKind::EPortOutcome CInterfaceOfKind::AddPortBoundBy(Bind&& bind)
{
    std::unique_ptr<CPortOfKind> port = MakePort();
    if (!port) {
        return EPortOutcome::Failed;
    }
    port->SetDeviceInfoHandling(m_handler);
    port->SetInterfaceName(GetName());
    if (!bind(*port)) {
        if (port->IsDriverLibraryMissing()) {
            SetDriverLibraryMissing(true);
            return EPortOutcome::LibraryMissing;
        }
        return EPortOutcome::Failed;
    }
    SetDriverLibraryMissing(false);
    AddPort(std::move(port));
    return EPortOutcome::Added;
}

bool CInterfaceOfKind::SelectDefaultDriver(CErrorInfo* errorInfo)
{
    return SelectDriver(m_kind->driverNames.front(), errorInfo);
}

bool CInterfaceOfKind::SetDeviceInfoHandling(CDeviceInfoHandlingBase* handler)
{
    m_handler = IsOwnHandler(handler) ? handler : nullptr;
    return true;
}

bool CInterfaceOfKind::GetInterfaceNamesOfDriver(const std::string& driverName, std::vector<std::string>& names)
{
    if (!m_kind->enumeratesInterfaces) {
        return CInterfaceBase::GetInterfaceNamesOfDriver(driverName, names);
    }
    if (!AcceptsDriverName(driverName)) {
        return false;
    }
    std::unique_ptr<CGatewayIToDrv> gateway = CDriverGatewayFactory::Create(driverName);
    if (!gateway || !gateway->IsDriverLoaded()) {
        // A driver that cannot run here sees no interfaces, which is no failure of the query.
        SetDriverLibraryMissing(true);
        return true;
    }
    if (!gateway->SetDeviceInfoHandling(m_handler)) {
        return false;
    }
    gateway->SetInterfaceName(GetName());
    return gateway->RefreshInterfaceNames(names);
}

bool CInterfaceOfKind::GetInterfaceNameSelection(std::vector<std::string>& names)
{
    if (!m_kind->enumeratesInterfaces) {
        return CInterfaceBase::GetInterfaceNameSelection(names);
    }
    bool result = true;
    for (const std::string& driverName : m_kind->driverNames) {
        std::vector<std::string> driverInterfaces;
        result = GetInterfaceNamesOfDriver(driverName, driverInterfaces) && result;
        names.insert(names.end(), driverInterfaces.begin(), driverInterfaces.end());
    }
    return result;
}

// ---- the kinds ----

CInterface_NI::CInterface_NI() : CInterfaceKind(k_KindNI)
{}

bool CInterface_NI::SelectDefaultDriver(CErrorInfo* errorInfo)
{
    const auto* handler = dynamic_cast<const CNiDeviceInfoHandling*>(GetDeviceInfoHandling());
    if (handler == nullptr) {
        return false;
    }
    return SelectDriver(handler->GetDriverName(GetName()), errorInfo);
}

CInterface_IXXAT::CInterface_IXXAT() : CInterfaceKind(k_KindIXXAT)
{}

bool CInterface_IXXAT::SelectDefaultDriver(CErrorInfo* errorInfo)
{
    const auto* handler = dynamic_cast<const CIxxatDeviceInfoHandling*>(GetDeviceInfoHandling());
    if (handler == nullptr) {
        return false;
    }
    return SelectDriver(handler->GetDriverName(GetName()), errorInfo);
}

CInterface_Vector::CInterface_Vector() : CInterfaceKind(k_KindVector)
{}
CInterface_Kvaser::CInterface_Kvaser() : CInterfaceKind(k_KindKvaser)
{}
CInterface_Socket::CInterface_Socket() : CInterfaceKind(k_KindSocket)
{}
CInterface_IPC::CInterface_IPC() : CInterfaceKind(k_KindIPC)
{}

CInterface_RS232::CInterface_RS232() : CInterfaceKind(k_KindRS232)
{}

bool CInterface_RS232::OpenInterface(CErrorInfo* /*errorInfo*/)
{
    return true;
}

bool CInterface_RS232::CloseInterface(CErrorInfo* /*errorInfo*/)
{
    return true;
}

CInterface_USB::CInterface_USB() : CInterfaceKind(k_KindUSB)
{}

bool CInterface_USB::OpenInterface(CErrorInfo* /*errorInfo*/)
{
    return true;
}

bool CInterface_USB::CloseInterface(CErrorInfo* /*errorInfo*/)
{
    return true;
}

bool CInterface_USB::SelectDefaultDriver(CErrorInfo* errorInfo)
{
    return AddDefaultPorts(std::string(), errorInfo);
}

bool CInterface_USB::SelectDriver(const std::string& driverName, CErrorInfo* errorInfo)
{
    std::string libraryName;
    std::string deviceFilter;
    if (!SplitAtFirstBlank(driverName, libraryName, deviceFilter)) {
        return false;
    }
    libraryName = FindUsbDriverLibraryName(libraryName);
    if (libraryName.empty()) {
        return false;
    }
    // Another path's selection on this interface, and the drivers no path names, keep their
    // ports: one path's selection must not hide the devices the others reach.
    (void)AddDefaultPorts(libraryName, errorInfo);
    if (CPortOfKind* bound = FindPortOfDriver(libraryName)) {
        // The driver's default port, or one of an earlier selection: rebound with this filter.
        return bound->BindDriver(libraryName, deviceFilter, nullptr);
    }
    return AddPortForDriver(libraryName, deviceFilter) == EPortOutcome::Added;
}

bool CInterface_USB::AddDefaultPorts(const std::string& skippedLibraryName, CErrorInfo* errorInfo)
{
    // A USB driver whose library is missing here is left out; the others still get their port.
    bool anyPort = false;
    for (const std::string& libraryName : UsbDriverLibraryNames()) {
        if (libraryName == skippedLibraryName) {
            continue;
        }
        if (FindPortOfDriver(libraryName) != nullptr) {
            anyPort = true;
            continue;
        }
        const EPortOutcome outcome = AddPortForDriver(libraryName, errorInfo);
        if (outcome == EPortOutcome::Failed) {
            return false;
        }
        anyPort = anyPort || outcome == EPortOutcome::Added;
    }
    return anyPort;
}

CPortOfKind* CInterface_USB::FindPortOfDriver(const std::string& libraryName) const
{
    for (const std::unique_ptr<CPortBase>& port : GetPorts()) {
        std::string portDriverName;
        std::string deviceFilter;
        if (port->GetDriverName(&portDriverName, &deviceFilter) && IsSameName(portDriverName, libraryName)) {
            return dynamic_cast<CPortOfKind*>(port.get());
        }
    }
    return nullptr;
}

bool CInterface_USB::ReinitDeviceInfos(CErrorInfo* errorInfo)
{
    auto* handler = dynamic_cast<CUsbDeviceInfoHandling*>(GetDeviceInfoHandling());
    if (handler == nullptr) {
        return false;
    }
    {
        CQorSingleLock records(&handler->GetLock(), true);
        handler->ClearDeviceInfos();
        if (!handler->WriteDeviceTable()) {
            return false;
        }
    }
    return CInterfaceBase::ReinitDeviceInfos(errorInfo);
}

CInterface_TwinCAT::CInterface_TwinCAT() : CInterfaceKind(k_KindTwinCAT)
{}

bool CInterface_TwinCAT::AddPortName(const std::string& portName)
{
    return GetPrototypeGateway() != nullptr && GetPrototypeGateway()->AddPortName(portName);
}

bool CInterface_TwinCAT::RemovePortName(const std::string& portName)
{
    return GetPrototypeGateway() != nullptr && GetPrototypeGateway()->RemovePortName(portName);
}

bool CInterface_TwinCAT::GetPortNameSelection(std::vector<std::string>* names, CErrorInfo* /*errorInfo*/)
{
    if (names == nullptr) {
        return false;
    }
    names->clear();
    return GetPrototypeGateway() != nullptr && GetPrototypeGateway()->GetPortNames(names, nullptr);
}

}  // namespace arvo
