// src/dcs/DeviceBase.cpp
#include "dcs/DeviceBase.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "dcs/LowerLayerFactory.h"
#include "ps/ProtocolStackManagerBase.h"
#include "util/NameSelection.h"

#include <algorithm>

namespace arvo {

// Holds a device's protocol-stack managers and its gateway, and sends name and settings calls down
// to them. A query first finds the manager for the stack name and then forwards the call; on a
// miss the Hook methods get a last say. The path set-up calls all end in InitPath, which checks
// the stack name, finds or makes a manager, sets the path up and then gives defaults. The
// family-specific virtuals fail in this base, so a derived class must at least accept a stack name
// in IsProtocolStackNameSupported before a named path can be set up.
CDeviceBase::CDeviceBase()
{
    // Virtual dispatch does not reach a derived class from a constructor; the qualified name makes
    // that visible. The object must exist before a derived constructor calls InitErrorProducer,
    // which fails without it.
    CDeviceBase::InitErrorHandling();
}

// The journal is shared by plain pointer, so it must outlive each copy that still refers to it.
// The error handling is made new, so a producer name given to the source does not come along and
// has to be set again on the copy.
CDeviceBase::CDeviceBase(const CDeviceBase& other)
    : m_name(other.m_name), m_journal(other.m_journal), m_managerId(other.m_managerId)
{
    if (other.m_gateway) {
        m_gateway = other.m_gateway->Clone();
    }
    CDeviceBase::InitErrorHandling();
}

CDeviceBase::~CDeviceBase() = default;

// The device manager passes the result of Clone straight to the registry when a path is opened, so
// a family whose paths are to be opened needs an override.
std::unique_ptr<CDeviceBase> CDeviceBase::Clone() const
{
    return nullptr;
}

bool CDeviceBase::IsEqual(const CDeviceBase* other) const
{
    // Gateway, journal and managers do not count, so a device built by the copy constructor equals
    // its source under this comparison.
    return other != nullptr && m_name == other->m_name && m_managerId == other->m_managerId;
}

bool CDeviceBase::GetProtocolStackNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo)
{
    if (names == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    names->clear();
    for (const auto& manager : m_managers) {
        std::vector<std::string> managerNames;
        // A manager that fails is skipped and its error dropped. The call still returns true, and
        // a device without managers gives an empty list.
        if (manager->GetProtocolStackNameSelection(&managerNames, nullptr)) {
            MergeNameSelection(names, &managerNames);
        }
    }
    return true;
}

bool CDeviceBase::GetInterfaceNameSelection(std::string protocolStackName, std::vector<std::string>& names,
                                            CErrorInfo* errorInfo)
{
    CProtocolStackManagerBase* manager = nullptr;
    if (!FindProtocolStackManager(protocolStackName, &manager)) {
        ReportError(errorInfo, k_Error_BadProtocolStackName);
        return false;
    }
    // Moving the name is fine only here: the lookup above took its own copy, so the string is
    // still intact for this last use.
    return manager->GetInterfaceNameSelection(std::move(protocolStackName), &names, errorInfo);
}

bool CDeviceBase::GetPortNameSelection(std::string protocolStackName, std::string interfaceName,
                                       std::vector<std::string>& names, CErrorInfo* errorInfo)
{
    CProtocolStackManagerBase* manager = nullptr;
    if (!FindProtocolStackManager(protocolStackName, &manager)) {
        ReportError(errorInfo, k_Error_BadProtocolStackName);
        return false;
    }
    return manager->GetPortNameSelection(std::move(protocolStackName), std::move(interfaceName), names, errorInfo);
}

bool CDeviceBase::GetBaudrateSelection(std::string protocolStackName, std::string interfaceName, std::string portName,
                                       std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo)
{
    CProtocolStackManagerBase* manager = nullptr;
    if (!FindProtocolStackManager(protocolStackName, &manager)) {
        ReportError(errorInfo, k_Error_BadProtocolStackName);
        return false;
    }
    // The baudrates are untouched when the lookup fails; from here on the manager alone decides
    // the result and the error.
    return manager->GetBaudrateSelection(std::move(protocolStackName), std::move(interfaceName), std::move(portName),
                                         baudrates, errorInfo);
}

bool CDeviceBase::GetDeviceName(std::string* name) const
{
    if (name == nullptr) {
        return false;
    }
    *name = m_name;
    return true;
}

bool CDeviceBase::ResetPortNameSelection(std::string protocolStackName, std::string interfaceName,
                                         CErrorInfo* errorInfo)
{
    CProtocolStackManagerBase* manager = nullptr;
    if (!FindProtocolStackManager(protocolStackName, &manager)) {
        ReportError(errorInfo, k_Error_BadProtocolStackName);
        return false;
    }
    return manager->ResetPortNameSelection(std::move(protocolStackName), std::move(interfaceName), errorInfo);
}

bool CDeviceBase::AddProtocolStackManager(CProtocolStackManagerBase* manager)
{
    if (manager == nullptr) {
        return false;
    }
    // A second unique_ptr to the same object would delete it twice, so a repeated add changes
    // nothing.
    if (!HoldsManager(manager)) {
        m_managers.emplace_back(manager);
    }
    return true;
}

bool CDeviceBase::RemoveProtocolStackManager(CProtocolStackManagerBase* manager)
{
    if (manager == nullptr) {
        return false;
    }
    for (auto it = m_managers.begin(); it != m_managers.end();) {
        // The pointer is released before the erase, because erasing a unique_ptr that still owns
        // the manager would delete it under the caller. The erase returns the next valid iterator.
        if (it->get() == manager) {
            it->release();  // the caller owns it again
            it = m_managers.erase(it);
        } else {
            ++it;
        }
    }
    // True does not prove that the manager was held: one that is not in the list also ends here,
    // and nothing changes.
    return true;
}

bool CDeviceBase::FindProtocolStackManagerByHandle(uint64_t protocolStackHandle, CProtocolStackManagerBase** manager)
{
    if (manager == nullptr) {
        return false;
    }
    for (const auto& candidate : m_managers) {
        std::string stackName;
        // Both tests must pass: the manager can name the stack behind the handle, and it also
        // contains a stack of that name. The first manager in list order that passes wins.
        if (candidate->GetProtocolStackName(protocolStackHandle, stackName, nullptr) &&
            candidate->ContainsProtocolStack(stackName)) {
            *manager = candidate.get();
            return true;
        }
    }
    return FindProtocolStackManagerByHandleHook(protocolStackHandle, manager);
}

bool CDeviceBase::FindProtocolStackManager(std::string protocolStackName, CProtocolStackManagerBase** manager)
{
    if (manager == nullptr) {
        return false;
    }
    for (const auto& candidate : m_managers) {
        if (candidate->ContainsProtocolStack(protocolStackName)) {
            *manager = candidate.get();
            return true;
        }
    }
    // The base hook sets the out-pointer to null and returns false, which InitPath relies on to
    // see that no manager was found.
    return FindProtocolStackManagerHook(std::move(protocolStackName), manager);
}

bool CDeviceBase::FindProtocolStackManagerByHandleHook(uint64_t /*protocolStackHandle*/,
                                                       CProtocolStackManagerBase** manager)
{
    if (manager != nullptr) {
        *manager = nullptr;
    }
    return false;
}

bool CDeviceBase::FindProtocolStackManagerHook(std::string /*protocolStackName*/, CProtocolStackManagerBase** manager)
{
    if (manager != nullptr) {
        *manager = nullptr;
    }
    return false;
}

bool CDeviceBase::InitProtocolStackPort(std::string protocolStackName, std::string interfaceName, std::string portName,
                                        CErrorInfo* errorInfo)
{
    // The braces fill PathRequest in order, so the interface name lands in first and the port name
    // in second.
    return InitPath({PathKind::kPort, std::move(protocolStackName), std::move(interfaceName), std::move(portName)},
                    errorInfo);
}

bool CDeviceBase::InitProtocolStackInterface(std::string protocolStackName, std::string interfaceName,
                                             CErrorInfo* errorInfo)
{
    return InitPath({PathKind::kInterface, std::move(protocolStackName), std::move(interfaceName), {}}, errorInfo);
}

bool CDeviceBase::InitProtocolStack(std::string protocolStackName, CErrorInfo* errorInfo)
{
    return InitPath({PathKind::kStack, std::move(protocolStackName), {}, {}}, errorInfo);
}

bool CDeviceBase::InitProtocolStacks(CErrorInfo* /*errorInfo*/)
{
    return false;
}

bool CDeviceBase::InitProtocolStackOverGateway(std::string protocolStackName, std::string gatewayDeviceName,
                                               std::string gatewayProtocolStackName, CErrorInfo* errorInfo)
{
    // Here first and second carry the gateway's device and stack names instead of interface and
    // port, and RunPathSetUp reads them by kind.
    return InitPath({PathKind::kOverGateway, std::move(protocolStackName), std::move(gatewayDeviceName),
                     std::move(gatewayProtocolStackName)},
                    errorInfo);
}

// The device manager registers a path only after this returned true, so a family that keeps this
// version cannot get a key handle.
bool CDeviceBase::InitGateway(std::string /*protocolStackName*/)
{
    return false;
}

bool CDeviceBase::InitBaudrateSelection(std::string protocolStackName, std::string interfaceName,
                                        const std::vector<uint32_t>& selection)
{
    bool result = true;
    for (const auto& manager : m_managers) {
        // The call stands left of && so that each manager is still asked after an earlier one
        // failed. With no managers the result stays true.
        result = manager->InitBaudrateSelection(protocolStackName, interfaceName, selection, nullptr) && result;
    }
    return result;
}

bool CDeviceBase::InitDefaultProtocolStackSettings(CProtocolStackManagerBase* /*manager*/,
                                                   std::string /*protocolStackName*/, std::string /*interfaceName*/)
{
    return false;
}

bool CDeviceBase::SetDefaultProtocolStackSettings(std::string protocolStackName, std::string interfaceName,
                                                  uint32_t baudrate, uint32_t timeoutMs)
{
    bool result = true;
    for (const auto& manager : m_managers) {
        result =
            manager->SetDefaultProtocolStackSettings(protocolStackName, interfaceName, baudrate, timeoutMs, nullptr) &&
            result;
    }
    return result;
}

void CDeviceBase::InitJournal(CCommandJournal* journal)
{
    m_journal = journal;
    // Only managers held at this moment get the journal. On a clone, which has none, just the
    // device's own pointer changes.
    for (const auto& manager : m_managers) {
        manager->InitJournal(journal);
    }
}

void CDeviceBase::ResetJournal()
{
    m_journal = nullptr;
    for (const auto& manager : m_managers) {
        manager->ResetJournal();
    }
}

bool CDeviceBase::GetCommandInfo(std::string* /*text*/)
{
    return false;
}

bool CDeviceBase::SetLockingMode(int32_t mode)
{
    if (!m_gateway) {
        return false;
    }
    return m_gateway->SetLockingMode(mode);
}

bool CDeviceBase::InitErrorHandling()
{
    // Pointers handed out by GetErrorHandling end with the old object, and the producer name goes
    // with it, so InitErrorProducer has to follow.
    DeleteErrorHandling();
    m_errorHandling = std::make_unique<CErrorHandling>();
    return true;
}

bool CDeviceBase::DeleteErrorHandling()
{
    m_errorHandling.reset();
    return true;
}

bool CDeviceBase::SetManagerId(int32_t managerId)
{
    // InitPath hands this id to the factory when it makes a manager. Managers made earlier do not
    // see a later change, so it is set before path set-up.
    m_managerId = managerId;
    return true;
}

bool CDeviceBase::IsProtocolStackNameSupported(std::string /*protocolStackName*/) const
{
    return false;
}

bool CDeviceBase::SetGatewayParameterText(std::string_view name, std::string_view text)
{
    return m_gateway && m_gateway->SetParameterText(name, text);
}

bool CDeviceBase::InitDefaultSettings(CProtocolStackManagerBase* manager, std::string protocolStackName)
{
    if (manager == nullptr) {
        return false;
    }
    std::vector<std::string> interfaceNames;
    if (!manager->GetInterfaceNameSelection(protocolStackName, &interfaceNames, nullptr)) {
        return false;
    }
    bool result = true;
    for (const std::string& interfaceName : interfaceNames) {
        // One failing interface makes the result false, but the remaining interfaces still get
        // their defaults. A stack with no interfaces gives true.
        result = InitDefaultProtocolStackSettings(manager, protocolStackName, interfaceName) && result;
    }
    return result;
}

void CDeviceBase::SetGateway(std::unique_ptr<CGateway> gateway)
{
    // The old gateway is destroyed here, so a pointer taken from GetGateway before this call must
    // not be used afterwards.
    m_gateway = std::move(gateway);
}

bool CDeviceBase::InitErrorProducer(std::string producerName)
{
    if (!m_errorHandling) {
        return false;
    }
    m_errorHandling->InitErrorProducer(k_Layer_Device, std::move(producerName));
    return true;
}

void CDeviceBase::ReportError(CErrorInfo* errorInfo, uint32_t code) const
{
    if (errorInfo != nullptr) {
        errorInfo->SetError(code, m_errorHandling ? m_errorHandling->GetErrorProducer() : nullptr);
    }
}

// The stack is checked before a manager is made for it, so an unsupported name never creates
// (and throws away) a manager.
bool CDeviceBase::InitPath(const PathRequest& request, CErrorInfo* errorInfo)
{
    if (request.protocolStackName.empty()) {
        return true;
    }
    if (!IsProtocolStackNameSupported(request.protocolStackName)) {
        return false;
    }
    CProtocolStackManagerBase* manager = nullptr;
    // A stack that no manager contains yet goes to the first manager held. For example, the first
    // stack set up on an empty device creates a manager, and a second, different stack is then
    // added to that same manager.
    if (!FindProtocolStackManager(request.protocolStackName, &manager) && !m_managers.empty()) {
        manager = m_managers.front().get();
    }
    // A new manager stays in this local owner until the set-up has succeeded. When it fails, the
    // manager is deleted on return and the list stays as it was.
    std::unique_ptr<CProtocolStackManagerBase> newManager;
    if (manager == nullptr) {
        newManager = CLowerLayerFactory::CreateProtocolStackManager(m_managerId);
        if (!newManager) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        manager = newManager.get();
    }
    if (!RunPathSetUp(*manager, request, errorInfo)) {
        return false;
    }
    GiveDefaultSettings(*manager, request);
    if (newManager) {
        m_managers.push_back(std::move(newManager));
    }
    return true;
}

bool CDeviceBase::RunPathSetUp(CProtocolStackManagerBase& manager, const PathRequest& request, CErrorInfo* errorInfo)
{
    switch (request.kind) {
    case PathKind::kStack:
        return manager.InitProtocolStack(request.protocolStackName, errorInfo);
    case PathKind::kInterface:
        return manager.InitProtocolStackInterface(request.protocolStackName, request.first, errorInfo);
    case PathKind::kPort:
        return manager.InitProtocolStackPort(request.protocolStackName, request.first, request.second, errorInfo);
    case PathKind::kOverGateway:
        return manager.InitProtocolStackOverDevice(request.protocolStackName, request.first, request.second, errorInfo);
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new kind is left out.
    return false;
}

// Defaults that cannot be given do not undo a path that was set up.
void CDeviceBase::GiveDefaultSettings(CProtocolStackManagerBase& manager, const PathRequest& request)
{
    switch (request.kind) {
    case PathKind::kStack:
        InitDefaultSettings(&manager, request.protocolStackName);
        break;
    case PathKind::kInterface:
    // Defaults belong to a stack and interface pair, so a port path gets the same ones as its
    // interface; the port name is not used.
    case PathKind::kPort:
        InitDefaultProtocolStackSettings(&manager, request.protocolStackName, request.first);
        break;
    // No defaults here: first holds a gateway device name, not an interface name that defaults
    // could be looked up for.
    case PathKind::kOverGateway:
        break;
    }
}

bool CDeviceBase::HoldsManager(const CProtocolStackManagerBase* manager) const
{
    return std::any_of(m_managers.begin(), m_managers.end(),
                       [manager](const auto& held) { return held.get() == manager; });
}

}  // namespace arvo
