// src/interface/InterfaceManager.cpp
#include "interface/InterfaceManager.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerManagerCast.h"
#include "core/PortSettingsGeneration.h"
#include "interface/DeviceInfoHandling.h"
#include "interface/GatewayIToDrv.h"
#include "interface/HandleRegistrationMap_I.h"
#include "interface/InterfaceClasses.h"
#include "platform/KeptLockHold.h"
#include "util/NameSelection.h"
#include "interface/PortBase.h"
#include "platform/ProcessSemaphoreTable.h"
#include "platform/QorCriticalSectionEx.h"
#include "platform/QorSingleLock.h"

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <utility>

namespace arvo {

namespace {

// Rounds of OpenInterfacePort when registrations it found were freed by other threads meanwhile.
constexpr int k_OpenAttempts = 8;

// Pairs the name of a kind with a factory. An entry holds no object of the kind; each call of make
// builds a new one that the caller owns.
template <class Made>
struct SKindEntry {
    const char* name;
    std::function<std::unique_ptr<Made>()> make;
};

// Concrete has to be named by the caller, since nothing in the arguments tells it; the unique_ptr
// it makes converts to one of the base class Made. The entry keeps the bare name pointer, so name
// must outlive the table, as the string literals below do.
template <class Concrete, class Made>
SKindEntry<Made> Entry(const char* name)
{
    return {name, [] { return std::make_unique<Concrete>(); }};
}

// The supported kinds, in the order of InitAllInterfaces and of the handlers made at construction.
const std::vector<SKindEntry<CInterfaceBase>>& InterfaceKinds()
{
    // Built on the first call and kept until the program ends, so pointers into it, such as those
    // FindKind returns, stay valid. GetSupportedInterfaceNames takes its list from here, so a kind
    // added here also becomes one InitDeviceInfoHandlers asks a handler for.
    static const std::vector<SKindEntry<CInterfaceBase>> kinds = {
        Entry<CInterface_NI, CInterfaceBase>("NI"),         Entry<CInterface_IXXAT, CInterfaceBase>("IXXAT"),
        Entry<CInterface_Vector, CInterfaceBase>("Vector"), Entry<CInterface_Kvaser, CInterfaceBase>("Kvaser"),
        Entry<CInterface_RS232, CInterfaceBase>("RS232"),   Entry<CInterface_USB, CInterfaceBase>("USB"),
        Entry<CInterface_Socket, CInterfaceBase>("Socket"), Entry<CInterface_TwinCAT, CInterfaceBase>("TwinCAT"),
        Entry<CInterface_IPC, CInterfaceBase>("IPC"),
    };
    return kinds;
}

// Needs an entry for every name in InterfaceKinds: InitDeviceInfoHandlers uses the handler made
// for each of those names without testing it for null.
const std::vector<SKindEntry<CDeviceInfoHandlingBase>>& HandlerKinds()
{
    static const std::vector<SKindEntry<CDeviceInfoHandlingBase>> kinds = {
        Entry<CNiDeviceInfoHandling, CDeviceInfoHandlingBase>("NI"),
        Entry<CIxxatDeviceInfoHandling, CDeviceInfoHandlingBase>("IXXAT"),
        Entry<CVectorDeviceInfoHandling, CDeviceInfoHandlingBase>("Vector"),
        Entry<CKvaserDeviceInfoHandling, CDeviceInfoHandlingBase>("Kvaser"),
        Entry<CRs232DeviceInfoHandling, CDeviceInfoHandlingBase>("RS232"),
        Entry<CUsbDeviceInfoHandling, CDeviceInfoHandlingBase>("USB"),
        Entry<CNetworkAdapterInfoHandling, CDeviceInfoHandlingBase>("Socket"),
        Entry<CTwinCatAdsHandling, CDeviceInfoHandlingBase>("TwinCAT"),
        Entry<CIpcInfoHandling, CDeviceInfoHandlingBase>("IPC"),
    };
    return kinds;
}

template <class Made>
const SKindEntry<Made>* FindKind(const std::vector<SKindEntry<Made>>& kinds, const std::string& name)
{
    // The first entry whose name IsSameName accepts wins. The result points into the table itself
    // and is null for an unknown name, which the Create methods turn into a null object.
    auto found = std::find_if(kinds.begin(), kinds.end(),
                              [&](const SKindEntry<Made>& kind) { return IsSameName(kind.name, name); });
    return found != kinds.end() ? &*found : nullptr;
}

}  // namespace

// ---- construction ----

CInterfaceManager::CInterfaceManager() : CInterfaceManager(0)
{}

// Error handling is set up before the registry and the handlers. InitErrorHandling is called with
// its class name, so the call is bound to this class. The registry comes from GetInstance for this
// id and manager, and the destructor hands the same pair back.
CInterfaceManager::CInterfaceManager(int32_t managerId)
    : CInterfaceManagerBase(managerId), m_hotPlugWaitBoundMs(k_KeyHandleWaitUnderManagerLock.count())
{
    SetLayer(k_Layer_Interface);
    SetClassName("CInterfaceManager");
    CInterfaceManager::InitErrorHandling();
    m_registry = CHandleRegistrationMap_I::GetInstance(managerId, this);
    InitDeviceInfoHandlers();
}

CInterfaceManager::~CInterfaceManager()
{
    m_exchange.registration.reset();  // before the registry, whose last owner ends its registrations
    // Counterpart of GetInstance in the constructor, with the same manager as owner. The pointer
    // is cleared afterwards because the methods take a null m_registry to mean that no port can be
    // reached.
    CHandleRegistrationMap_I::ReleaseInstance(GetInstanceId(), this);
    m_registry = nullptr;
    m_deviceInfoHandlers.clear();
    m_interfaces.clear();
}

// Gives a fresh manager with id 0, not a copy: the interfaces, open ports and error state of this
// one are not carried over.
std::unique_ptr<CInterfaceManager> CInterfaceManager::Clone() const
{
    return std::make_unique<CInterfaceManager>(0);
}

// The constructor does not look at the result; ReportError tests for missing error handling on its
// own each time.
bool CInterfaceManager::InitErrorHandling()
{
    return InitErrorProducer(k_Layer_Interface, "InterfaceManager");
}

const std::vector<std::string>& CInterfaceManager::GetSupportedInterfaceNames()
{
    // The lambda runs once, on the first call; later calls return the same list. It keeps the
    // order of the table, which is thereby the order in which InitAllInterfaces tries the kinds.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const auto& kind : InterfaceKinds()) {
            list.emplace_back(kind.name);
        }
        return list;
    }();
    return names;
}

// Returns null for an unknown kind. The new interface is not in m_interfaces yet and has no
// handler; the caller attaches one and decides whether to keep it.
std::unique_ptr<CInterfaceBase> CInterfaceManager::CreateInterface(const std::string& kindName)
{
    const SKindEntry<CInterfaceBase>* kind = FindKind(InterfaceKinds(), kindName);
    if (kind == nullptr) {
        return nullptr;
    }
    std::unique_ptr<CInterfaceBase> interface = kind->make();
    // The name is taken from the table and not from the caller, so AttachDeviceInfoHandling later
    // looks up the handler under the same spelling that InitDeviceInfoHandlers stored it under.
    interface->SetInterfaceName(kind->name);
    return interface;
}

// Null for an unknown kind. AttachDeviceInfoHandling relies on that to recognise a name that is
// not a kind.
std::unique_ptr<CDeviceInfoHandlingBase> CInterfaceManager::CreateDeviceInfoHandling(const std::string& kindName)
{
    const SKindEntry<CDeviceInfoHandlingBase>* kind = FindKind(HandlerKinds(), kindName);
    return kind != nullptr ? kind->make() : nullptr;
}

// Interface name and port name together form the name asked of the process table, so it is the
// pair, and not the port name alone, that decides which semaphore the caller gets a share of.
std::shared_ptr<CQorSemaphore> CInterfaceManager::CreatePortSemaphore(const std::string& interfaceName,
                                                                      const std::string& portName)
{
    return CProcessSemaphoreTable::Acquire(CProcessSemaphoreTable::FormatPortSemaphoreName(interfaceName, portName));
}

// Fills the map with one handler for each supported kind, under the table's spelling. The map owns
// the handlers, and interfaces are given plain pointers to them, so an entry must not be replaced
// while an interface still uses it.
void CInterfaceManager::InitDeviceInfoHandlers()
{
    for (const std::string& name : GetSupportedInterfaceNames()) {
        std::unique_ptr<CDeviceInfoHandlingBase> handler = CreateDeviceInfoHandling(name);
        handler->SetId(GetInstanceId());
        m_deviceInfoHandlers[name] = std::move(handler);
    }
}

// Lends the interface the handler stored under its current name, making one first if the map has
// none. For an interface already renamed to something that is no kind, this returns false without
// touching it, so the handler it got when it was created stays in place.
bool CInterfaceManager::AttachDeviceInfoHandling(CInterfaceBase& interface)
{
    const std::string name = interface.GetName();
    // The index operator adds an empty entry when the name is new, and the reference lets the code
    // below fill that entry directly.
    std::unique_ptr<CDeviceInfoHandlingBase>& handler = m_deviceInfoHandlers[name];
    if (!handler) {
        handler = CreateDeviceInfoHandling(name);
        if (!handler) {
            // Takes out the empty entry just added, so the map holds no null handlers. The
            // reference is dead from here on, hence the immediate return.
            m_deviceInfoHandlers.erase(name);
            return false;
        }
        handler->SetId(GetInstanceId());
    }
    return interface.SetDeviceInfoHandling(handler.get());
}

// ---- interfaces by name ----

CInterfaceBase* CInterfaceManager::FindInterface(const std::string& name) const
{
    // The first match in list order is returned and stays owned by the list: it is valid until the
    // interface is erased. No lock is taken here, so callers that go on to use the pointer take
    // the manager lock first.
    for (const std::unique_ptr<CInterfaceBase>& interface : m_interfaces) {
        if (IsSameName(interface->GetName(), name)) {
            return interface.get();
        }
    }
    return nullptr;
}

// Tells two failures apart: a name not in the list, and an interface that is listed although its
// driver library is missing, as ListInterfaceWithoutLibrary leaves it. Methods that need a working
// driver use this instead of FindInterface.
CInterfaceBase* CInterfaceManager::FindUsableInterface(const std::string& name, CErrorInfo* errorInfo) const
{
    CInterfaceBase* interface = FindInterface(name);
    if (interface == nullptr) {
        ReportError(errorInfo, k_Error_BadInterfaceName);
        return nullptr;
    }
    if (interface->IsDriverLibraryMissing()) {
        ReportError(errorInfo, k_Error_LibraryNotLoaded);
        return nullptr;
    }
    return interface;
}

bool CInterfaceManager::ContainsInterface(std::string interfaceName)
{
    return FindInterface(interfaceName) != nullptr;
}

// When the name is already listed, created stays empty and the list keeps ownership. Otherwise
// created owns the new interface, and the caller has to move it into m_interfaces or it is
// destroyed with that pointer. The emptiness of created is how InitInterfaceOfKind tells the two
// cases apart.
CInterfaceBase* CInterfaceManager::FindOrCreateInterface(const std::string& className, const std::string& interfaceName,
                                                         std::unique_ptr<CInterfaceBase>& created,
                                                         CErrorInfo* errorInfo)
{
    CInterfaceBase* interface = FindInterface(interfaceName);
    if (interface == nullptr) {
        created = CreateInterface(className);
        if (!created) {
            ReportError(errorInfo, k_Error_BadInterfaceName);
            return nullptr;
        }
        interface = created.get();
    }
    // The handler goes by the kind's own name, so it is attached before the interface is renamed.
    AttachDeviceInfoHandling(*interface);
    // Also done for an interface that was already listed: it takes the exact spelling asked for,
    // which the exact comparison in DeleteInterfacesNotIn depends on.
    interface->SetInterfaceName(interfaceName);
    interface->SetId(GetInstanceId());
    return interface;
}

// Asks a temporary interface of the kind which names it offers, for one driver or, with a null
// driverName, in general. The temporary is destroyed on return and does not enter the list. For an
// unknown kind, libraryMissing is not written, so the caller must set it beforehand.
bool CInterfaceManager::QueryInterfaceNames(const std::string& className, const std::string* driverName,
                                            std::vector<std::string>& names, bool& libraryMissing)
{
    std::unique_ptr<CInterfaceBase> asked = CreateInterface(className);
    if (!asked) {
        return false;
    }
    AttachDeviceInfoHandling(*asked);
    const bool answered = driverName != nullptr ? asked->GetInterfaceNamesOfDriver(*driverName, names)
                                                : asked->GetInterfaceNameSelection(names);
    // Read after the query and whatever its answer was, so the caller can tell a missing library
    // from an empty list of names.
    libraryMissing = asked->IsDriverLibraryMissing();
    return answered;
}

CInterfaceManager::EInitOutcome CInterfaceManager::InitInterfaceOfKind(const std::string& className,
                                                                       const std::string* driverName,
                                                                       std::vector<std::string>& names,
                                                                       CErrorInfo* errorInfo)
{
    // InitAllInterfaces, InitInterfaceDriver and InitInterfaceDefaultDriver call this with the
    // manager lock already held, so the lock has to allow the same thread to take it again.
    CQorSingleLock managerLock(&GetLock(), true);
    bool libraryMissing = false;
    if (!QueryInterfaceNames(className, driverName, names, libraryMissing)) {
        return EInitOutcome::QueryFailed;
    }
    bool selected = false;
    // Each name is tried on its own, and one success is enough for Selected. With names A and B,
    // where A selects its driver and B does not, A is listed, a newly made B is dropped, and the
    // outcome is Selected.
    for (const std::string& name : names) {
        std::unique_ptr<CInterfaceBase> created;
        CInterfaceBase* interface = FindOrCreateInterface(className, name, created, errorInfo);
        if (interface == nullptr) {
            continue;
        }
        // A null driverName means the default driver, the same meaning it had in the query above.
        const bool ok = driverName != nullptr ? interface->SelectDriver(*driverName, errorInfo)
                                              : interface->SelectDefaultDriver(errorInfo);
        if (ok) {
            selected = true;
            // A new interface joins the list only once its driver is selected; one that fails is
            // destroyed at the end of this round. An interface that was listed before stays listed
            // even when the selection fails.
            if (created) {
                m_interfaces.push_back(std::move(created));
            }
        } else if (created && created->IsDriverLibraryMissing()) {
            libraryMissing = true;
        }
    }
    if (selected) {
        return EInitOutcome::Selected;
    }
    // Reached when no name could be selected. The entry without a library is then added so that
    // the kind still shows up by name, and its users get a library error instead of a bad name.
    std::string listedName;
    if (libraryMissing && ListInterfaceWithoutLibrary(className, listedName)) {
        // The listed name is added to names because InitInterfaceDriver and
        // InitInterfaceDefaultDriver next delete every interface not in there, which would remove
        // the entry just made.
        if (std::find(names.begin(), names.end(), listedName) == names.end()) {
            names.push_back(listedName);
        }
        return EInitOutcome::ListedWithoutLibrary;
    }
    return EInitOutcome::Failed;
}

// Puts an interface of the kind in the list marked as having no driver library, under the kind's
// own name. Returns false only when the kind is unknown.
bool CInterfaceManager::ListInterfaceWithoutLibrary(const std::string& className, std::string& listedName)
{
    std::unique_ptr<CInterfaceBase> interface = CreateInterface(className);
    if (!interface) {
        return false;
    }
    // An interface of that name may be left from an earlier call. It is reused as it stands, so
    // repeated calls do not pile up entries of the same name.
    if (CInterfaceBase* existing = FindInterface(interface->GetName())) {
        listedName = existing->GetName();
        return true;
    }
    AttachDeviceInfoHandling(*interface);
    interface->SetId(GetInstanceId());
    // This mark makes FindUsableInterface answer with the library error and OpenInterfacePort
    // choose that error when no port is found.
    interface->SetDriverLibraryMissing(true);
    listedName = interface->GetName();
    m_interfaces.push_back(std::move(interface));
    return true;
}

// Rebuilds the list from nothing. The manager lock spans both the deletion and the rebuilding, so
// another thread that takes the lock does not meet a half-filled list.
bool CInterfaceManager::InitAllInterfaces(CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    DeleteAllInterfaces();
    // Every kind is tried: a vendor library missing on this machine must not hide the kinds after it.
    bool result = true;
    for (const std::string& name : GetSupportedInterfaceNames()) {
        std::vector<std::string> names;
        const EInitOutcome outcome = InitInterfaceOfKind(name, nullptr, names, errorInfo);
        // One kind that fails makes the result false for good, but the loop goes on. If the first
        // kind fails and the others are selected, the call returns false and those others are in
        // the list all the same.
        result = (outcome == EInitOutcome::Selected || outcome == EInitOutcome::ListedWithoutLibrary) && result;
    }
    return result;
}

// Readies one kind with the named driver and leaves the other interfaces in the list alone, unlike
// InitInterfaceDriver. An interface listed without its library counts as success.
bool CInterfaceManager::InitInterface(std::string className, std::string driverName, CErrorInfo* errorInfo)
{
    std::vector<std::string> names;
    const EInitOutcome outcome = InitInterfaceOfKind(className, &driverName, names, errorInfo);
    return outcome == EInitOutcome::Selected || outcome == EInitOutcome::ListedWithoutLibrary;
}

// As above, but the null driver name asks for the default driver.
bool CInterfaceManager::InitInterface(std::string className, CErrorInfo* errorInfo)
{
    std::vector<std::string> names;
    const EInitOutcome outcome = InitInterfaceOfKind(className, nullptr, names, errorInfo);
    return outcome == EInitOutcome::Selected || outcome == EInitOutcome::ListedWithoutLibrary;
}

// Both attempts get the same errorInfo, so the first may have left an error there although the
// second succeeds: the return value decides, not the content of errorInfo. With an empty port
// name, only the second attempt is made.
bool CInterfaceManager::InitInterfacePort(std::string interfaceName, std::string portName, CErrorInfo* errorInfo)
{
    // A port path names its port by a driver selection of the interface, which the interface
    // binds its port to (for USB: the driver and the device filter it is handed). A name that
    // selects no driver there is a port of the interface: the whole interface is readied.
    if (!portName.empty() && InitInterface(interfaceName, std::move(portName), errorInfo)) {
        // The port name was moved into the attempt above and is not used again; the interface name
        // was copied there because the second attempt still needs it.
        return true;
    }
    return InitInterface(std::move(interfaceName), errorInfo);
}

// Readies the kind with the named driver and then removes every interface, of whatever kind, that
// the query did not name. With NI and USB listed and a query that yields only USB, NI is gone
// afterwards. The lock is held across both steps so no thread that takes it sees the list in
// between.
bool CInterfaceManager::InitInterfaceDriver(std::string className, std::string driverName, CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    std::vector<std::string> names;
    // Only a failed query stops here and leaves the list as it was. When the query answered but no
    // driver could be selected, the removal below still runs and its result is returned.
    if (InitInterfaceOfKind(className, &driverName, names, errorInfo) == EInitOutcome::QueryFailed) {
        return false;
    }
    return DeleteInterfacesNotIn(names);
}

// Same sequence as InitInterfaceDriver, with the default driver.
bool CInterfaceManager::InitInterfaceDefaultDriver(std::string className, CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    std::vector<std::string> names;
    if (InitInterfaceOfKind(className, nullptr, names, errorInfo) == EInitOutcome::QueryFailed) {
        return false;
    }
    return DeleteInterfacesNotIn(names);
}

// Compares exactly, where FindInterface uses IsSameName. The two agree because
// FindOrCreateInterface has given each interface the spelling in names. An empty names removes
// everything. The result is true in every case.
bool CInterfaceManager::DeleteInterfacesNotIn(const std::vector<std::string>& names)
{
    std::erase_if(m_interfaces, [&](const std::unique_ptr<CInterfaceBase>& interface) {
        return std::find(names.begin(), names.end(), interface->GetName()) == names.end();
    });
    return true;
}

// Destroys the interfaces but leaves the handlers in m_deviceInfoHandlers, so interfaces made
// later are given the same ones. InitAllInterfaces calls it under the manager lock.
void CInterfaceManager::DeleteAllInterfaces()
{
    m_interfaces.clear();
}

// ---- operations by interface name ----

bool CInterfaceManager::SetBaudrateSelection(std::string interfaceName, const std::vector<uint32_t>& baudrates,
                                             CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    CInterfaceBase* interface = FindInterface(interfaceName);
    // A name not in the list counts as nothing to do, not as an error.
    if (interface == nullptr) {
        return true;
    }
    if (!interface->SetBaudrateSelection(baudrates)) {
        // The interface answers with a bare false here, so the manager supplies a general error.
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

bool CInterfaceManager::InitPortSettings(std::string interfaceName, uint32_t baudrate, uint32_t timeoutMs,
                                         CErrorInfo* errorInfo)
{
    // Declared before the lock, so it is destroyed after the manager lock has been given back; it
    // spans the whole change. The other methods that change settings keep the same order.
    const CPortSettingsChange change;
    CQorSingleLock managerLock(&GetLock(), true);
    CInterfaceBase* interface = FindInterface(interfaceName);
    // An interface that is not listed is passed over with success, whereas SetDefaultPortSettings
    // reports it.
    if (interface == nullptr) {
        return true;
    }
    if (!interface->InitPortSettings(baudrate, timeoutMs)) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

// False stands for both an unknown interface and a name the interface refused; with no error
// parameter the caller cannot tell which.
bool CInterfaceManager::AddPortName(std::string interfaceName, std::string portName)
{
    CQorSingleLock managerLock(&GetLock(), true);
    CInterfaceBase* interface = FindInterface(interfaceName);
    return interface != nullptr && interface->AddPortName(portName);
}

bool CInterfaceManager::RemovePortName(std::string interfaceName, std::string portName)
{
    CQorSingleLock managerLock(&GetLock(), true);
    CInterfaceBase* interface = FindInterface(interfaceName);
    return interface != nullptr && interface->RemovePortName(portName);
}

bool CInterfaceManager::GetDefaultPortSettings(std::string interfaceName, uint32_t* baudrate, uint32_t* timeoutMs,
                                               CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    // An unknown name and a missing library are reported by the lookup, any later failure by the
    // interface itself, so a false result needs no further report here.
    CInterfaceBase* interface = FindUsableInterface(interfaceName, errorInfo);
    return interface != nullptr && interface->GetDefaultPortSettings(baudrate, timeoutMs, errorInfo);
}

bool CInterfaceManager::SetDefaultPortSettings(std::string interfaceName, uint32_t baudrate, uint32_t timeoutMs,
                                               CErrorInfo* errorInfo)
{
    const CPortSettingsChange change;
    CQorSingleLock managerLock(&GetLock(), true);
    // Uses the plain lookup, so an interface without its driver library is reached too and gives
    // its own answer.
    CInterfaceBase* interface = FindInterface(interfaceName);
    if (interface == nullptr) {
        ReportError(errorInfo, k_Error_BadInterfaceName);
        return false;
    }
    return interface->SetDefaultPortSettings(baudrate, timeoutMs, errorInfo);
}

bool CInterfaceManager::ResetPortNameSelection(std::string interfaceName, CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    CInterfaceBase* interface = FindUsableInterface(interfaceName, errorInfo);
    // The interface reads its device information anew; when the lookup failed, the error is
    // already reported and nothing is touched.
    return interface != nullptr && interface->ReinitDeviceInfos(errorInfo);
}

bool CInterfaceManager::GetInterfaceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    if (names == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    // Earlier content is dropped, so the caller gets exactly the current list. It includes
    // interfaces listed without their driver library.
    names->clear();
    for (const std::unique_ptr<CInterfaceBase>& interface : m_interfaces) {
        names->push_back(interface->GetName());
    }
    return true;
}

bool CInterfaceManager::GetPortNameSelection(std::string interfaceName, std::vector<std::string>* names,
                                             CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    CInterfaceBase* interface = FindUsableInterface(interfaceName, errorInfo);
    return interface != nullptr && interface->GetPortNameSelection(names, errorInfo);
}

bool CInterfaceManager::GetBaudrateSelection(std::string interfaceName, std::string portName,
                                             std::vector<uint32_t>* baudrates, CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    CInterfaceBase* interface = FindUsableInterface(interfaceName, errorInfo);
    return interface != nullptr && interface->GetBaudrateSelection(portName, baudrates, errorInfo);
}

// Asks the interface as a whole; the overload with a port name asks that one port.
bool CInterfaceManager::GetPortModeSelection(std::string interfaceName, std::vector<std::string>* modes,
                                             CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    CInterfaceBase* interface = FindUsableInterface(interfaceName, errorInfo);
    return interface != nullptr && interface->GetPortModeSelection(modes, errorInfo);
}

bool CInterfaceManager::GetPortModeSelection(std::string interfaceName, std::string portName,
                                             std::vector<std::string>* modes, CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    CInterfaceBase* interface = FindInterface(interfaceName);
    // Tested before the port is looked up, so that a missing library is not reported as a bad port
    // name.
    if (interface != nullptr && interface->IsDriverLibraryMissing()) {
        ReportError(errorInfo, k_Error_LibraryNotLoaded);
        return false;
    }
    CPortBase* port = nullptr;
    // An unknown interface and an unknown port end in the same error here.
    if (interface == nullptr || !interface->FindPort(interfaceName, portName, &port)) {
        ReportError(errorInfo, k_Error_BadPortName);
        return false;
    }
    return port->GetPortModeSelection(modes, errorInfo);
}

// ---- opening and closing ----

uint64_t CInterfaceManager::OpenInterfacePort(std::string interfaceName, std::string portName, CErrorInfo* errorInfo)
{
    // Held until the return, including the opening itself, so openings through this manager follow
    // one another. The result is the key handle, and 0 means failure. Opening a port that is
    // already open returns its existing key handle instead of opening it twice.
    CQorSingleLock managerLock(&GetLock(), true);
    if (m_registry == nullptr) {
        return 0;
    }
    CInterfaceBase* interface = FindInterface(interfaceName);
    if (interface == nullptr) {
        ReportError(errorInfo, k_Error_BadInterfaceName);
        return 0;
    }
    CPortBase* port = nullptr;
    if (!interface->FindPort(interfaceName, portName, &port)) {
        // When the library is missing, that is the more useful reason for an unknown port, so it
        // takes precedence.
        ReportError(errorInfo, interface->IsDriverLibraryMissing() ? k_Error_LibraryNotLoaded : k_Error_BadPortName);
        return 0;
    }
    // What a lookup finds may be closed by another thread before its lock is obtained. Each such
    // case starts over with fresh lookups, and the bound keeps a busy registry from holding this
    // thread here without end.
    for (int attempt = 0; attempt < k_OpenAttempts; ++attempt) {
        // An open port keeps its key handle; one still opening in another thread is waited for.
        if (RegistrationPtr open = m_registry->FindRegistration(m_registry->FindKeyHandle(interface, portName))) {
            if (!open->IsOpen()) {
                // Taken only to wait, and given back when this block ends. OpenRegisteredPort
                // unlocks a registration after it has been set open or unregistered, so the
                // outcome stands once this lock is obtained.
                CKeptLockHold waitForOpen(open->GetLock());
            }
            // Both are tested again after the wait: an opening that failed leaves no open
            // registration, and the next round then tries to register the port itself.
            if (open->IsOpen() && open->GetKeyHandle() != 0) {
                return open->GetKeyHandle();
            }
            continue;
        }
        // A second port of an open interface shares that interface's opened state.
        CHandleRegistrationMap_I::SRegisterResult registered;
        bool openInterface = true;
        if (RegistrationPtr sibling = m_registry->FindRegistrationOfInterface(interface)) {
            // Bounded: the sibling's thread may keep it for a sequence and want this lock next.
            CKeptLockHold hold(sibling->GetLock(), k_KeyHandleWaitUnderManagerLock);
            // The bound keeps two threads, each holding what the other waits for, from standing
            // still: this one gives up with a timeout and releases the manager lock on return.
            if (!hold.IsHeld()) {
                ReportError(errorInfo, k_Error_Timeout);
                return 0;
            }
            // The sibling was closed during the wait, and its interface perhaps with it, so its
            // opened state can no longer be shared.
            if (sibling->IsFree()) {
                continue;
            }
            // Registered under the sibling's interface, so that CountRegistrationsOf counts both
            // ports. With port 1 open and port 2 added the count is 2, and closing either of them
            // leaves the interface open.
            registered = m_registry->Register(*sibling->GetInterface(), *port, portName);
            openInterface = false;
        } else {
            registered = m_registry->Register(*interface, *port, portName);
        }
        if (!registered.registration) {
            ReportError(errorInfo, k_Error_Internal);
            return 0;
        }
        // The registration already existed, so it belongs to another opening. The next round finds
        // it and waits for it or returns its handle.
        if (!registered.created) {
            continue;
        }
        // Hands over the new registration with its lock held; the lock is given back in there. The
        // handle is read afterwards, and only after success.
        return OpenRegisteredPort(registered.registration, openInterface, portName, errorInfo)
                   ? registered.registration->GetKeyHandle()
                   : 0;
    }
    // Reached when every round met a registration that changed underneath it.
    ReportError(errorInfo, k_Error_Internal);
    return 0;
}

// Opens the interface if asked to, then the port, and ends in one of two states: registration
// open, or registration removed. The caller must own the registration's lock, which is given back
// here in both cases. With openInterface false, the interface is taken as open already and a
// failure leaves it so for its other ports.
bool CInterfaceManager::OpenRegisteredPort(const RegistrationPtr& registration, bool openInterface,
                                           const std::string& portName, CErrorInfo* errorInfo)
{
    const CPortSettingsChange change;
    CInterfaceBase* interface = registration->GetInterface();
    // For a second port openInterface is false, so opened starts as true and OpenInterface is not
    // called again on an interface in use.
    bool opened = !openInterface || interface->OpenInterface(errorInfo);
    if (opened && !interface->OpenPort(registration->GetPort(), portName, errorInfo)) {
        // The interface opened for this port alone is closed again rather than left to leak.
        if (openInterface) {
            // No errorInfo is passed, so a failure to close cannot replace the reason why the port
            // did not open.
            interface->CloseInterface(nullptr);
        }
        opened = false;
    }
    if (opened) {
        registration->SetOpen();
    } else {
        // Removed before the unlock below: a thread waiting in OpenInterfacePort then finds it not
        // open and starts a new round.
        m_registry->Unregister(registration);
    }
    // Last step on purpose: threads waiting for this lock take its release as the sign that the
    // opening is decided.
    registration->Unlock();
    return opened;
}

// The key handle's lock comes before the manager lock, and its wait is bounded: a thread may keep
// it for a sequence and then open or close. It is given back on every way out.
bool CInterfaceManager::CloseInterfacePort(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    if (m_registry == nullptr) {
        return false;
    }
    RegistrationPtr registration = m_registry->FindRegistration(keyHandle);
    if (!registration) {
        ReportError(errorInfo, k_Error_HandleNotValid);
        return false;
    }
    // OpenInterfacePort takes these two locks the other way round. The bound turns a mutual wait
    // into a timeout error, after which the port is still open and the close can be repeated.
    CKeptLockHold hold(registration->GetLock(), k_KeyHandleWaitUnderManagerLock);
    hold.ReleaseAtEnd();
    if (!hold.IsHeld()) {
        // A wait that ran out is worth repeating, so it gets an error of its own.
        ReportError(errorInfo, hold.IsTimedOut() ? k_Error_Timeout : k_Error_Internal);
        return false;
    }
    CQorSingleLock managerLock(&GetLock(), true);
    // Tested before IsFree, because a reserved registration counts as free too, as the order in
    // RunCommand shows. The other way round, its holder would get an invalid-handle error and the
    // number would stay taken.
    if (registration->IsReserved()) {
        // Its port went with a failed reopen; the holder's close gives the number back.
        return m_registry->Unregister(registration);
    }
    // Another thread may have closed the port between the lookup and the lock.
    if (registration->IsFree()) {
        ReportError(errorInfo, k_Error_HandleNotValid);
        return false;
    }
    CInterfaceBase* interface = registration->GetInterface();
    // Counted before anything is closed, so this port is included: 1 means it is the last one, and
    // the interface is closed with it; 2 or more leaves the interface open for the others.
    const size_t openPortsOfInterface = m_registry->CountRegistrationsOf(interface);
    // On failure the registration stays, so the key handle is still valid and the close can be
    // tried again.
    if (!interface->ClosePort(registration->GetPort(), errorInfo)) {
        return false;
    }
    // Once the port is closed, the registration goes even if closing the interface fails. The
    // caller then gets false for a key handle that no longer exists, a case CloseAllInterfacePorts
    // allows for.
    const bool result = openPortsOfInterface > 1 || interface->CloseInterface(errorInfo);
    m_registry->Unregister(registration);
    return result;
}

bool CInterfaceManager::CloseAllInterfacePorts(CErrorInfo* errorInfo)
{
    if (m_registry == nullptr) {
        return false;
    }
    // The manager lock is not held around this loop, since CloseInterfacePort has to take the
    // registration's lock before it.
    for (const RegistrationPtr& registration : m_registry->GetRegistrations()) {
        const uint64_t keyHandle = registration->GetKeyHandle();
        // Key 0 marks a registration that is already freed; there is nothing left to close.
        if (keyHandle == 0 || CloseInterfacePort(keyHandle, errorInfo)) {
            continue;
        }
        // A failed close can still have ended the registration: another thread was faster, or only
        // the closing of the interface failed. The key is 0 then and the loop goes on. A key that
        // is still there means the port stayed open, which ends the run.
        if (registration->GetKeyHandle() != 0) {
            return false;  // the rest stays open and registered
        }
    }
    // Runs only when no port was left open; after an early return the freed registrations remain.
    m_registry->RemoveFreeRegistrations();
    return true;
}

// Without a registry the answer is false, although no port can be open through this manager.
bool CInterfaceManager::AreAllInterfacePortsClosed()
{
    return m_registry != nullptr && !m_registry->HasRegisteredKeyHandle();
}

bool CInterfaceManager::GetKeyHandle(std::string interfaceName, std::string portName, uint64_t* keyHandle,
                                     CErrorInfo* errorInfo)
{
    if (keyHandle == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    *keyHandle = 0;
    // Remains false when there is no registry, which then reports a bad interface name. The
    // registry sets it when the interface was found but not the port, so the error names the part
    // that did not match.
    bool interfaceMatched = false;
    if (m_registry != nullptr &&
        m_registry->FindKeyHandleByNames(interfaceName, portName, *keyHandle, interfaceMatched)) {
        return true;
    }
    ReportError(errorInfo, interfaceMatched ? k_Error_BadPortName : k_Error_BadInterfaceName);
    return false;
}

// ---- commands and key-handle operations ----

CInterfaceManagerBase* AsInterfaceManager(CLayerManagerBase* manager)
{
    // Every stack on a port meets this class command after command.
    return CastLayerManagerExactFirst<CInterfaceManagerBase, CInterfaceManager>(manager);
}

namespace {

// Never zero and no other live thread's: read in one instruction, as the locks read theirs.
uintptr_t CallingThreadTag()
{
    // Being nonzero matters, since 0 in the exchange's owner means that no exchange is running.
    return reinterpret_cast<uintptr_t>(__builtin_thread_pointer());
}

}  // namespace

// Answers without a lookup or lock when the calling thread runs an exchange on this very key. The
// relaxed load is enough: only this thread stores its own tag there, and any other value means the
// same, not mine. The key is read only after the owner matched, because it is a plain field that
// the owner may be writing.
inline CHandleRegistration_I* CInterfaceManager::FindExchangeRegistration(uint64_t keyHandle) const
{
    if (m_exchange.owner.load(std::memory_order_relaxed) != CallingThreadTag() || m_exchange.keyHandle != keyHandle) {
        return nullptr;
    }
    return m_exchange.registration.get();
}

// Expects the registration's lock to be held, so that the port cannot be closed during the
// command. A registration in use gives the port's result; a reserved one fails the command with an
// error; one that is free and not reserved returns false and leaves the command as it was.
inline bool CInterfaceManager::RunCommand(const CHandleRegistration_I& registration, CCommandRoot* command,
                                          uint64_t transactionHandle) const
{
    if (!registration.IsFree()) {
        // The port's own run, as the interface's ExecuteCommand hands it on (a registration in
        // use holds both): inline in this frame, where the interface's cost every command a
        // frame of its own.
        return registration.GetPort()->ExecuteCommand(command, transactionHandle);
    }
    if (registration.IsReserved()) {
        FailOnLostPort(*command);
    }
    return false;
}

// The error goes into the command's own status, since ExecuteCommand has no error parameter
// through which the caller could learn the reason.
void CInterfaceManager::FailOnLostPort(CCommandRoot& command) const
{
    CErrorInfo lost;
    ReportError(&lost, k_Error_HandleNotValid);
    command.SetStatus(false, &lost);
}

namespace {

// The rule after a command on the registration: the command ran on the port's own gateway; while
// the calling thread still holds that one, the commands of its sequence keep the key handle to
// themselves. Only commands take or end a driver gateway's hold.
bool SequenceGoesOn(const CHandleRegistration_I& registration)
{
    // Asked first, since the port behind a free registration must not be used. A command may have
    // left the registration free, for instance when a reopen failed.
    if (registration.IsFree()) {
        return false;
    }
    const CGatewayIToDrv* gateway = registration.GetPort()->GetGateway();
    return gateway != nullptr && gateway->IsLocked();
}

}  // namespace

bool CInterfaceManager::ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t transactionHandle)
{
    // These refusals leave the command's status untouched, so the caller has just the false to go
    // by.
    if (m_registry == nullptr || command == nullptr || command->GetLayer() != k_Layer_Interface) {
        return false;
    }
    // Within an exchange of this thread the lock is already held, so the lookup and the locking
    // for each command fall away.
    if (const CHandleRegistration_I* held = FindExchangeRegistration(keyHandle)) {
        // Under the exchange's hold: its end applies the rule of the last command, once.
        m_exchange.commandRan = true;
        return RunCommand(*held, command, transactionHandle);
    }
    return ExecuteOnFoundRegistration(command, keyHandle, transactionHandle);
}

// The way for a command outside an exchange: look up the registration, wait for its lock, run. An
// unknown key returns false with the command untouched.
bool CInterfaceManager::ExecuteOnFoundRegistration(CCommandRoot* command, uint64_t keyHandle,
                                                   uint64_t transactionHandle)
{
    RegistrationPtr registration = m_registry->FindRegistration(keyHandle);
    if (!registration) {
        return false;
    }
    CKeptLockHold hold(registration->GetLock());
    const bool result = RunCommand(*registration, command, transactionHandle);
    // The lock can outlive this call. If the first of three commands takes the gateway's lock and
    // the third gives it back, the registration stays locked after the first and second and is
    // released after the third; other threads' commands on the key wait until then.
    hold.KeepWhile(SequenceGoesOn(*registration));
    return result;
}

// Takes the registration's lock for an exchange and checks that it still stands for the exchange's
// key. On true the lock is held; on false it is as it was before the call.
inline bool CInterfaceManager::HoldForExchange(CHandleRegistration_I& registration)
{
    bool heldBefore = false;
    static_cast<void>(registration.GetLock().Acquire(nullptr, heldBefore));  // no bound: always taken
    // Freed (key 0, for good) only under its lock: it stays whole until the end. A key handle
    // opened again is a new registration.
    if (!registration.IsFree() && registration.GetKeyHandle() == m_exchange.keyHandle) {
        // Notes whether the lock is the exchange's own. If the thread already kept it for a
        // running sequence, tookLock is false, and an exchange without a command leaves that hold
        // alone.
        m_exchange.tookLock = !heldBefore;
        m_exchange.commandRan = false;
        return true;
    }
    // Only a lock taken just now is given back; one held before belongs to the thread's sequence.
    if (!heldBefore) {
        registration.GetLock().Unlock();
    }
    return false;
}

// Lets a thread hold one key's registration over several calls. False is no failure: the calls
// that follow then look up and lock on their own. EndExchange belongs only to a call that returned
// true. A second call by the thread already in an exchange also returns false, and ending that one
// would end the first.
bool CInterfaceManager::BeginExchange(uint64_t keyHandle)
{
    if (m_registry == nullptr || keyHandle == 0) {
        return false;
    }
    // The value the owner must have for the swap to succeed: 0, no exchange running. The acquire
    // order pairs with the release in EndExchange, so the plain fields written by the previous
    // owner can be read here.
    uintptr_t none = 0;
    if (!m_exchange.owner.compare_exchange_strong(none, CallingThreadTag(), std::memory_order_acquire)) {
        return false;  // one exchange at a time; the others find their ports on their own
    }
    // The last exchange's registration, kept: while it is still the key's, no lookup.
    if (m_exchange.keyHandle == keyHandle && m_exchange.registration && HoldForExchange(*m_exchange.registration))
        [[likely]] {
        return true;
    }
    return BeginExchangeOnFoundRegistration(keyHandle);
}

// Replaces the kept registration after it was found to be for another key, missing or closed. The
// calling thread already owns the exchange, so it may write these plain fields.
bool CInterfaceManager::BeginExchangeOnFoundRegistration(uint64_t keyHandle)
{
    m_exchange.registration = m_registry->FindRegistration(keyHandle);
    m_exchange.keyHandle = keyHandle;
    if (m_exchange.registration && HoldForExchange(*m_exchange.registration)) {
        return true;
    }
    // Nothing is locked at this point, whether the key was unknown or the hold refused. Owner goes
    // back to 0 so that other threads, and this one, can begin an exchange again.
    m_exchange.owner.store(0, std::memory_order_release);
    return false;
}

void CInterfaceManager::EndExchange()
{
    // A thread without an exchange of its own changes nothing here, so it cannot end that of
    // another thread.
    if (m_exchange.owner.load(std::memory_order_relaxed) != CallingThreadTag()) {
        return;
    }
    // As the exchange's last command would have ended it: kept for a sequence that goes on, else
    // given back; without a command, given back when the exchange took it. Given back before the
    // next exchange may take the registration's place.
    const bool release = m_exchange.commandRan ? !SequenceGoesOn(*m_exchange.registration) : m_exchange.tookLock;
    // No command and the lock taken by the exchange: unlock. No command and the lock held before:
    // keep it. A command ran: unlock unless its sequence goes on, even if the lock was held before
    // the exchange, as the last command ended that sequence.
    if (release) {
        m_exchange.registration->GetLock().Unlock();
    }
    // From here on another thread may own the exchange and change its fields, so this comes last.
    // The registration pointer is left in place for the next BeginExchange with the same key.
    m_exchange.owner.store(0, std::memory_order_release);
}

// Common path of the operations on a key handle: it finds the interface and port and calls work
// with both under the registration's lock, so they cannot be closed meanwhile. The result is that
// of work, or false with an error if the key has no port. Without a registry it is false with no
// error.
template <class Work>
bool CInterfaceManager::RunOnRegistration(uint64_t keyHandle, CErrorInfo* errorInfo, Work&& work)
{
    if (m_registry == nullptr) {
        return false;
    }
    if (const CHandleRegistration_I* held = FindExchangeRegistration(keyHandle)) {
        // Even under the exchange's hold a command may have lost the port, so this is tested on
        // each call.
        if (held->IsFree()) {
            ReportError(errorInfo, k_Error_HandleNotValid);
            return false;
        }
        return work(*held->GetInterface(), *held->GetPort());  // under the exchange's hold
    }
    // Keys outside the calling thread's exchange take the longer way with lookup and lock.
    return RunOnFoundRegistration(keyHandle, errorInfo, std::forward<Work>(work));
}

template <class Work>
bool CInterfaceManager::RunOnFoundRegistration(uint64_t keyHandle, CErrorInfo* errorInfo, Work&& work)
{
    RegistrationPtr registration = m_registry->FindRegistration(keyHandle);
    if (!registration) {
        ReportError(errorInfo, k_Error_HandleNotValid);
        return false;
    }
    // A hold of the calling thread's running sequence is neither taken again nor ended here.
    CKeptLockHold hold(registration->GetLock());
    // A failed wait is reported as an internal error, since the key itself may still be good.
    if (!hold.IsHeld()) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    if (registration->IsFree()) {
        ReportError(errorInfo, k_Error_HandleNotValid);  // closed by another thread meanwhile
        return false;
    }
    // The hold is a local object, so the lock lasts until work has returned its result.
    return work(*registration->GetInterface(), *registration->GetPort());
}

bool CInterfaceManager::ResetPort(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    // Outlives the run below, and with it the lock that the run takes on the key handle.
    const CPortSettingsChange change;
    return RunOnRegistration(keyHandle, errorInfo, [&](CInterfaceBase& interface, CPortBase& port) {
        return interface.ResetPort(&port, errorInfo);
    });
}

EQuietLine CInterfaceManager::DiscardUntilQuiet(uint64_t keyHandle, EQuietWait wait)
{
    // A key without a port has no line to wait for: its transfers report that.
    EQuietLine line = EQuietLine::Quiet;
    // The result is dropped: work returns true each time, so false can only mean that no port was
    // reached, and then line keeps its starting value. No error is wanted for the same reason.
    static_cast<void>(RunOnRegistration(keyHandle, nullptr, [&](CInterfaceBase& /*interface*/, CPortBase& port) {
        line = port.DiscardUntilQuiet(wait);
        return true;
    }));
    return line;
}

bool CInterfaceManager::GetPortSettings(uint64_t keyHandle, uint32_t* baudrate, uint32_t* timeoutMs,
                                        CErrorInfo* errorInfo)
{
    return RunOnRegistration(keyHandle, errorInfo, [&](CInterfaceBase& interface, CPortBase& port) {
        return interface.GetPortSettings(&port, baudrate, timeoutMs, errorInfo);
    });
}

bool CInterfaceManager::SetPortSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs, bool changeOnly,
                                        CErrorInfo* errorInfo)
{
    const CPortSettingsChange change;
    // changeOnly is passed through as it is; what it means for the port is decided by the
    // interface.
    return RunOnRegistration(keyHandle, errorInfo, [&](CInterfaceBase& interface, CPortBase& port) {
        return interface.SetPortSettings(&port, baudrate, timeoutMs, changeOnly, errorInfo);
    });
}

bool CInterfaceManager::GetInterfaceValue(uint64_t keyHandle, uint16_t* value, CErrorInfo* errorInfo)
{
    // The interface gets no errorInfo here, so the manager fills it only for a key handle without
    // a usable port; otherwise the return value is the whole answer.
    return RunOnRegistration(keyHandle, errorInfo,
                             [&](CInterfaceBase& interface, CPortBase&) { return interface.GetInterfaceValue(value); });
}

bool CInterfaceManager::SetInterfaceValue(uint64_t keyHandle, uint16_t value, CErrorInfo* errorInfo)
{
    const CPortSettingsChange change;
    return RunOnRegistration(keyHandle, errorInfo,
                             [&](CInterfaceBase& interface, CPortBase&) { return interface.SetInterfaceValue(value); });
}

bool CInterfaceManager::GetPortMode(uint64_t keyHandle, uint16_t* mode, CErrorInfo* errorInfo)
{
    return RunOnRegistration(keyHandle, errorInfo,
                             [&](CInterfaceBase&, CPortBase& port) { return port.GetPortMode(mode, errorInfo); });
}

bool CInterfaceManager::SetPortMode(uint64_t keyHandle, uint16_t mode, CErrorInfo* errorInfo)
{
    const CPortSettingsChange change;
    return RunOnRegistration(keyHandle, errorInfo,
                             [&](CInterfaceBase&, CPortBase& port) { return port.SetPortMode(mode, errorInfo); });
}

bool CInterfaceManager::GetInterfaceName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo)
{
    return RunOnRegistration(keyHandle, errorInfo, [&](CInterfaceBase& interface, CPortBase&) {
        // The interface reports no reason of its own, so the manager adds a general error.
        // GetPortName and GetDriverName do the same for the port.
        if (!interface.GetInterfaceName(name)) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        return true;
    });
}

bool CInterfaceManager::GetPortName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo)
{
    return RunOnRegistration(keyHandle, errorInfo, [&](CInterfaceBase&, CPortBase& port) {
        if (!port.GetPortName(name)) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        return true;
    });
}

bool CInterfaceManager::GetDriverName(uint64_t keyHandle, std::string* driverName, std::string* driverNameTail,
                                      CErrorInfo* errorInfo)
{
    return RunOnRegistration(keyHandle, errorInfo, [&](CInterfaceBase&, CPortBase& port) {
        if (!port.GetDriverName(driverName, driverNameTail)) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        return true;
    });
}

bool CInterfaceManager::EnableTracing(uint64_t keyHandle, std::string fileName, CErrorInfo* errorInfo)
{
    // The lambda takes the file name by reference, which holds because the work is done before
    // this method returns.
    return RunOnRegistration(keyHandle, errorInfo, [&](CInterfaceBase& interface, CPortBase& port) {
        return interface.StartTracing(&port, fileName, errorInfo);
    });
}

bool CInterfaceManager::DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    return RunOnRegistration(keyHandle, errorInfo, [&](CInterfaceBase& interface, CPortBase& port) {
        return interface.StopTracing(&port, errorInfo);
    });
}

// For any other layer the result is true and text is left unchanged, as long as the key handle has
// an open port. Only the interface layer asks the port for its text.
bool CInterfaceManager::GetCommandInfo(uint64_t keyHandle, int32_t layer, std::string& text)
{
    return RunOnRegistration(keyHandle, nullptr, [&](CInterfaceBase&, CPortBase& port) {
        return layer != k_Layer_Interface || port.GetCommandInfo(&text);
    });
}

bool CInterfaceManager::SetLockingMode(uint64_t keyHandle, int32_t mode)
{
    if (m_registry == nullptr) {
        return false;
    }
    // Does not go through RunOnRegistration, because the work there gets the interface and the
    // port but not the registration, whose flag has to be set as well.
    RegistrationPtr registration = m_registry->FindRegistration(keyHandle);
    if (!registration) {
        return false;
    }
    CKeptLockHold hold(registration->GetLock());
    // The flag below is set only after the interface accepted the mode, so the two do not drift
    // apart when it refuses.
    if (registration->IsFree() || !registration->GetInterface()->SetLockingMode(mode)) {
        return false;
    }
    // The registration keeps just whether the mode is 1: mode 1 stores true, while 0 or 2 stores
    // false.
    registration->SetLockingModeFlag(mode == 1);
    return true;
}

// ---- journal ----

void CInterfaceManager::InitJournal(CCommandJournal* journal)
{
    // Reaches the interfaces listed at this moment. The manager does not remember the journal, so
    // an interface created later has none until this is called again.
    for (const std::unique_ptr<CInterfaceBase>& interface : m_interfaces) {
        interface->SetJournal(journal);
    }
}

void CInterfaceManager::ResetJournal()
{
    // Undoes InitJournal for the interfaces listed now.
    for (const std::unique_ptr<CInterfaceBase>& interface : m_interfaces) {
        interface->ResetJournal();
    }
}

bool CInterfaceManager::InitHandleJournal(uint64_t keyHandle, CCommandJournal* journal)
{
    return RunOnRegistration(keyHandle, nullptr, [&](CInterfaceBase& interface, CPortBase& port) {
        // The interface gets the journal as well as the port, so the other ports open on the same
        // interface are affected too. The port's journal is tied to the key handle, which
        // ResetHandleJournal has to name again.
        interface.SetJournal(journal);
        port.SetJournal(keyHandle, journal);
        return true;
    });
}

bool CInterfaceManager::ResetHandleJournal(uint64_t keyHandle)
{
    return RunOnRegistration(keyHandle, nullptr, [&](CInterfaceBase& interface, CPortBase& port) {
        interface.ResetJournal();
        port.ResetJournal(keyHandle);
        return true;
    });
}

// ---- settings of the registered gateways ----

bool CInterfaceManager::SetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string text,
                                         CErrorInfo* errorInfo)
{
    // The registry finds the gateway for layer and key and reports its own errors. Without a
    // registry the result is false and errorInfo is left alone; this holds for the other three
    // parameter methods as well.
    return m_registry != nullptr && m_registry->SetParameterText(layer, keyHandle, name, text, errorInfo);
}

bool CInterfaceManager::SetParameterTextReentrant(int32_t layer, uint64_t keyHandle, std::string name,
                                                  const std::string& text, CErrorInfo* errorInfo)
{
    // Same path as SetParameterText. The text is copied into that method's own parameter, so the
    // caller's string is not referred to after this call.
    return SetParameterText(layer, keyHandle, std::move(name), text, errorInfo);
}

bool CInterfaceManager::SetParameterData(int32_t layer, uint64_t keyHandle, std::string name, const void* data,
                                         uint32_t size, CErrorInfo* errorInfo)
{
    return m_registry != nullptr && m_registry->SetParameterData(layer, keyHandle, name, data, size, errorInfo);
}

bool CInterfaceManager::GetParameterData(int32_t layer, uint64_t keyHandle, std::string name, void* buffer,
                                         uint32_t size, CErrorInfo* errorInfo)
{
    return m_registry != nullptr && m_registry->GetParameterData(layer, keyHandle, name, buffer, size, errorInfo);
}

bool CInterfaceManager::GetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string& text,
                                         CErrorInfo* errorInfo)
{
    return m_registry != nullptr && m_registry->GetParameterText(layer, keyHandle, name, text, errorInfo);
}

// This manager is the lowest one the search can end at here: for its own layer it returns itself
// with the key handle unchanged, without checking that the key is registered. For other layers
// both outputs stay as they were.
bool CInterfaceManager::GetLayerManager(uint64_t keyHandle, int32_t layer, CLayerManagerBase*& manager,
                                        uint64_t& handle)
{
    if (layer != k_Layer_Interface) {
        return false;
    }
    manager = this;
    handle = keyHandle;
    return true;
}

// Does nothing when the caller passed no errorInfo, which is why the methods above can report
// without testing it. The error carries this manager's producer, so its origin can be told later.
void CInterfaceManager::ReportError(CErrorInfo* errorInfo, uint32_t code) const
{
    if (errorInfo != nullptr && GetErrorHandling() != nullptr) {
        errorInfo->SetError(code, GetErrorHandling()->GetErrorProducer());
    }
}

}  // namespace arvo
