// src/dcs/DeviceCommandSetManager.cpp
#include "dcs/DeviceCommandSetManager.h"

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorHandling.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "dcs/DeviceBase.h"
#include "dcs/DeviceFactory.h"
#include "dcs/HandleRegistrationMap_DCS.h"
#include "platform/QorSingleLock.h"
#include "interface/InterfaceManagerBase.h"
#include "ps/ProtocolStackManagerBase.h"
#include "util/NameSelection.h"

#include <algorithm>

namespace arvo {

namespace {

// Turns device names and key handles into calls on devices and protocol-stack managers. The Init
// calls fill m_devices; an open then finds the device's stack manager, opens the lower stack,
// builds the device's gateway and registers a clone of the device, which yields the key handle.
// Calls with a key handle mostly take a hold on its registration and forward to the clone or to
// the lower manager with the lower handle. The manager lock guards set-up, opening and closing; a
// close takes the key handle's lock first and the manager lock second.
const char* const k_ProducerName = "DeviceCommandSetManager";

// How far a registration matched the four names of GetKeyHandle.
enum class NameMatch { kNone = 0, kDevice, kProtocolStack, kInterface, kPort };

// Names the first part that did not fit, one step past the deepest match. If some registration
// matched the device but none its stack too, kDevice gives k_Error_BadProtocolStackName. The
// caller asks only when it has no handle, so kPort falls through to the internal error.
uint32_t ErrorOfDeepestMatch(NameMatch deepest)
{
    switch (deepest) {
    case NameMatch::kNone:
        return k_Error_BadDeviceName;
    case NameMatch::kDevice:
        return k_Error_BadProtocolStackName;
    case NameMatch::kProtocolStack:
        return k_Error_BadInterfaceName;
    case NameMatch::kInterface:
        return k_Error_BadPortName;
    case NameMatch::kPort:
        break;
    }
    return k_Error_Internal;
}

using NameQuery = bool (CProtocolStackManagerBase::*)(uint64_t, std::string&, CErrorInfo*);

// The member pointer lets one function serve the stack, interface and port names. A query that
// fails counts as a mismatch, and its own error is dropped.
bool LowerNameIs(const SRegistrationView_DCS& view, NameQuery query, const std::string& expected)
{
    std::string name;
    return (view.manager->*query)(view.protocolStackHandle, name, nullptr) && IsSameName(name, expected);
}

// Compares from the top down and stops at the first difference, so each result means that all
// names above it matched too. The enumerators must stay in rising order, as GetKeyHandle takes
// their maximum.
NameMatch MatchNames(const SRegistrationView_DCS& view, const std::string& deviceName,
                     const std::string& protocolStackName, const std::string& interfaceName,
                     const std::string& portName)
{
    if (!IsSameName(view.deviceName, deviceName)) {
        return NameMatch::kNone;
    }
    if (!LowerNameIs(view, &CProtocolStackManagerBase::GetProtocolStackName, protocolStackName)) {
        return NameMatch::kDevice;
    }
    if (!LowerNameIs(view, &CProtocolStackManagerBase::GetInterfaceName, interfaceName)) {
        return NameMatch::kProtocolStack;
    }
    if (!LowerNameIs(view, &CProtocolStackManagerBase::GetPortName, portName)) {
        return NameMatch::kInterface;
    }
    return NameMatch::kPort;
}

}  // namespace

CDeviceCommandSetManager::CDeviceCommandSetManager() : CDeviceCommandSetManager(0)
{}

CDeviceCommandSetManager::CDeviceCommandSetManager(int32_t managerId) : CDeviceCommandSetManagerBase(managerId)
{
    SetLayer(k_Layer_Device);
    SetClassName("CDeviceCommandSetManager");
    // The qualified call runs this class's version, as dispatch from a constructor would not reach
    // a derived one. It comes before the registry is fetched, so the error producer is set by
    // then.
    CDeviceCommandSetManager::InitErrorHandling();
    // Fetched with this object as its user; the destructor hands it back with the same pointer.
    // The result can be null as far as the other methods are concerned, and many of them test for
    // it.
    m_registry = GetHandleRegistrationMap_DCS(managerId, this);
}

CDeviceCommandSetManager::~CDeviceCommandSetManager()
{
    // The registry is given up before the devices are deleted, because registrations refer by
    // plain pointer to protocol-stack managers that the devices own.
    if (m_registry != nullptr) {
        ReleaseHandleRegistrationMap_DCS(GetInstanceId(), this);
        m_registry = nullptr;
    }
    DeleteAllDevices();
}

// ---- journal ----------------------------------------------------------------------------------

void CDeviceCommandSetManager::InitJournal(CCommandJournal* journal)
{
    // Reaches the devices in m_devices, not the clones behind open key handles. A clone takes over
    // the journal pointer its source has at opening time; later changes for it go through
    // InitHandleJournal.
    for (const auto& device : m_devices) {
        device->InitJournal(journal);
    }
}

void CDeviceCommandSetManager::ResetJournal()
{
    for (const auto& device : m_devices) {
        device->ResetJournal();
    }
}

bool CDeviceCommandSetManager::InitHandleJournal(uint64_t keyHandle, CCommandJournal* journal)
{
    CRegistrationHold_DCS hold(m_registry, keyHandle, CRegistrationHold_DCS::Mode::kReleaseAtEnd);
    if (!hold.IsHeld()) {
        return false;
    }
    // The clone behind a key handle holds no protocol-stack managers, so its own InitJournal does
    // not reach the lower layer. The stack manager therefore has to be told separately for this
    // lower handle.
    hold.View().device->InitJournal(journal);
    return hold.View().manager->InitHandleJournal(hold.View().protocolStackHandle, journal);
}

bool CDeviceCommandSetManager::ResetHandleJournal(uint64_t keyHandle)
{
    CRegistrationHold_DCS hold(m_registry, keyHandle, CRegistrationHold_DCS::Mode::kReleaseAtEnd);
    if (!hold.IsHeld()) {
        return false;
    }
    // Both halves are reset, as in InitHandleJournal. The device's pointer is cleared first and
    // stays cleared even when the lower manager reports a failure.
    hold.View().device->ResetJournal();
    return hold.View().manager->ResetHandleJournal(hold.View().protocolStackHandle);
}

// ---- execution --------------------------------------------------------------------------------

bool CDeviceCommandSetManager::ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t transactionHandle)
{
    if (command == nullptr) {
        return false;
    }
    // The lambda runs while the registration is held. Through stillLocked it tells the hold
    // whether the command left a gateway locked, so that a sequence of commands can keep the key
    // handle between calls.
    return CRegistrationHold_DCS::RunReleasingAtEnd(
        m_registry, keyHandle, [&](const SHeldRegistration_DCS& view, bool& stillLocked) {
            // A device-layer command runs through the clone's gateway and gets the lower manager
            // and handle to work with. A command of another layer skips the gateway and goes to
            // the stack manager, under the protocol-stack handle rather than the key handle.
            if (command->GetLayer() == k_Layer_Device) {
                const bool result =
                    view.device->ExecuteCommand(command, view.manager, view.protocolStackHandle, transactionHandle);
                // The run through the device's gateway recorded whether the gateway stayed
                // locked; without a gateway nothing ran and nothing stays locked.
                stillLocked = view.device->GetGateway() != nullptr && command->IsGatewayStillLocked();
                return result;
            }
            const bool result = view.manager->ExecuteCommand(command, view.protocolStackHandle, transactionHandle);
            // Must be read after the run, since the run is what updates the state of the command.
            stillLocked = command->IsGatewayStillLocked();
            return result;
        });
}

bool CDeviceCommandSetManager::GetCommandInfo(uint64_t keyHandle, int32_t layer, std::string& text)
{
    CRegistrationHold_DCS hold(m_registry, keyHandle, CRegistrationHold_DCS::Mode::kReleaseOwnHold);
    if (!hold.IsHeld()) {
        return false;
    }
    // The device answers for its own layer only; other layer numbers travel down together with the
    // lower handle, which is the one the stack manager knows.
    if (layer == k_Layer_Device) {
        return hold.View().device->GetCommandInfo(&text);
    }
    return hold.View().manager->GetCommandInfo(hold.View().protocolStackHandle, layer, text);
}

bool CDeviceCommandSetManager::SetLockingMode(uint64_t /*keyHandle*/, int32_t /*mode*/)
{
    // Accepts every handle and mode, changes nothing and looks nothing up. The mode of a key
    // handle is switched in SetHandleLockingMode.
    return true;
}

bool CDeviceCommandSetManager::InitErrorHandling()
{
    // The base call comes first because the producer is stored in the error handling; if it fails,
    // the producer is not set.
    return CLayerManagerBase::InitErrorHandling() && InitErrorProducer(k_Layer_Device, k_ProducerName);
}

bool CDeviceCommandSetManager::SetParameterText(int32_t layer, uint64_t keyHandle, std::string name, std::string text,
                                                CErrorInfo* errorInfo)
{
    // The parameter calls leave the lookup of the handle and the choice of layer to the registry.
    // Without a registry they return false and leave errorInfo untouched.
    return m_registry != nullptr && m_registry->SetParameterText(layer, keyHandle, name, text, errorInfo);
}

bool CDeviceCommandSetManager::SetParameterData(int32_t layer, uint64_t keyHandle, std::string name, const void* data,
                                                uint32_t size, CErrorInfo* errorInfo)
{
    return m_registry != nullptr && m_registry->SetParameterData(layer, keyHandle, name, data, size, errorInfo);
}

bool CDeviceCommandSetManager::SetParameterTextReentrant(int32_t layer, uint64_t keyHandle, std::string name,
                                                         const std::string& text, CErrorInfo* errorInfo)
{
    return m_registry != nullptr && m_registry->SetParameterTextReentrant(layer, keyHandle, name, text, errorInfo);
}

bool CDeviceCommandSetManager::GetParameterData(int32_t layer, uint64_t keyHandle, std::string name, void* buffer,
                                                uint32_t size, CErrorInfo* errorInfo)
{
    // The buffer is written by the registry, if at all; without a registry it keeps its old
    // content, so the caller must look at the result first.
    return m_registry != nullptr && m_registry->GetParameterData(layer, keyHandle, name, buffer, size, errorInfo);
}

bool CDeviceCommandSetManager::GetParameterDataOrInitial(int32_t layer, uint64_t keyHandle, std::string name,
                                                         void* buffer, uint32_t size, CErrorInfo* errorInfo)
{
    return m_registry != nullptr &&
           m_registry->GetParameterDataOrInitial(layer, keyHandle, name, buffer, size, errorInfo);
}

bool CDeviceCommandSetManager::GetLayerManager(uint64_t keyHandle, int32_t layer, CLayerManagerBase*& manager,
                                               uint64_t& handle)
{
    // For its own layer the manager returns itself with the handle as given and does not check
    // that the key handle exists. An unknown handle shows up only when the pair is used.
    if (layer == k_Layer_Device) {
        manager = this;
        handle = keyHandle;
        return true;
    }
    // Deeper layers are resolved step by step: the stack manager gets its own handle and either
    // answers or passes the question on. The hold ends on return, so it does not cover the
    // caller's later use of the result.
    CRegistrationHold_DCS hold(m_registry, keyHandle, CRegistrationHold_DCS::Mode::kReleaseOwnHold);
    return hold.IsHeld() &&
           hold.View().manager->GetLayerManager(hold.View().protocolStackHandle, layer, manager, handle);
}

bool CDeviceCommandSetManager::SetHandleLockingMode(uint64_t keyHandle, bool locking)
{
    CRegistrationHold_DCS hold(m_registry, keyHandle, CRegistrationHold_DCS::Mode::kReleaseOwnHold);
    if (!hold.IsHeld()) {
        return false;
    }
    const SHeldRegistration_DCS& view = hold.View();
    // The clone's gateway is switched first; without a gateway this fails and the lower stack is
    // not touched.
    if (!view.device->SetLockingMode(locking ? 1 : 0)) {
        return false;
    }
    // The lower stack is switched only when no other key handle uses it. With key handles A and B
    // on one stack handle, a change for A stays in A's device and leaves B's stack alone.
    if (m_registry->IsLowerHandleUnshared(keyHandle, view.protocolStackHandle) &&
        !view.manager->SetLockingMode(view.protocolStackHandle, locking ? 1 : 0)) {
        return false;
    }
    // Recorded last, so the entry's flag changes only after the switches that apply have
    // succeeded.
    view.entry->SetLockingModeFlag(locking);
    return true;
}

// ---- initialisation ---------------------------------------------------------------------------

bool CDeviceCommandSetManager::InitAllDevices(CErrorInfo* errorInfo)
{
    // DeleteAllDevices and InitWithDevice take the same lock again on this thread, so it has to be
    // recursive. Holding it here keeps other threads that take the lock from seeing the list half
    // rebuilt.
    CQorSingleLock managerLock(&GetLock(), true);
    // Paths opened earlier must be closed before this, because their registrations point to stack
    // managers that the dropped devices own.
    DeleteAllDevices();
    std::vector<std::string> names;
    GetSupportedDeviceNames(names);
    // Stops at the first device that fails. Those set up before it stay in the list, and an empty
    // name list counts as success.
    return std::all_of(names.begin(), names.end(),
                       [&](const std::string& name) { return InitDevice(name, errorInfo); });
}

bool CDeviceCommandSetManager::InitDevicePort(std::string deviceName, std::string protocolStackName,
                                              std::string interfaceName, std::string portName, CErrorInfo* errorInfo)
{
    // Names are captured by reference, which works because InitWithDevice runs the operation
    // before it returns and does not keep it.
    return InitWithDevice(deviceName, errorInfo, [&](CDeviceBase& device) {
        return device.InitProtocolStackPort(protocolStackName, interfaceName, portName, errorInfo);
    });
}

bool CDeviceCommandSetManager::InitDeviceInterface(std::string deviceName, std::string protocolStackName,
                                                   std::string interfaceName, CErrorInfo* errorInfo)
{
    return InitWithDevice(deviceName, errorInfo, [&](CDeviceBase& device) {
        return device.InitProtocolStackInterface(protocolStackName, interfaceName, errorInfo);
    });
}

bool CDeviceCommandSetManager::InitDeviceProtocolStack(std::string deviceName, std::string protocolStackName,
                                                       CErrorInfo* errorInfo)
{
    return InitWithDevice(deviceName, errorInfo,
                          [&](CDeviceBase& device) { return device.InitProtocolStack(protocolStackName, errorInfo); });
}

bool CDeviceCommandSetManager::InitDevice(std::string deviceName, CErrorInfo* errorInfo)
{
    // Sets up every stack of the family through InitProtocolStacks, which the base device answers
    // with false, so the family must override it for this call to succeed.
    return InitWithDevice(deviceName, errorInfo,
                          [&](CDeviceBase& device) { return device.InitProtocolStacks(errorInfo); });
}

bool CDeviceCommandSetManager::InitDeviceOverGateway(std::string deviceName, std::string protocolStackName,
                                                     std::string gatewayDeviceName,
                                                     std::string gatewayProtocolStackName, CErrorInfo* errorInfo)
{
    return InitWithDevice(deviceName, errorInfo, [&](CDeviceBase& device) {
        return device.InitProtocolStackOverGateway(protocolStackName, gatewayDeviceName, gatewayProtocolStackName,
                                                   errorInfo);
    });
}

bool CDeviceCommandSetManager::InitBaudrateSelection(std::string deviceName, std::string protocolStackName,
                                                     std::string interfaceName, const std::vector<uint32_t>& selection,
                                                     CErrorInfo* errorInfo)
{
    CDeviceBase* device = FindDevice(deviceName);
    // A device that was not set up has nothing to change, so this is success and no error is
    // raised. Unlike the Init calls above, it does not create the device.
    if (device == nullptr) {
        return true;
    }
    if (!device->InitBaudrateSelection(protocolStackName, interfaceName, selection)) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

bool CDeviceCommandSetManager::SetDefaultProtocolStackSettings(std::string deviceName, std::string protocolStackName,
                                                               std::string interfaceName, uint32_t baudrate,
                                                               uint32_t timeoutMs, CErrorInfo* errorInfo)
{
    CDeviceBase* device = FindDevice(deviceName);
    // An unknown device counts as success here as well. True therefore does not tell the caller
    // that the settings were stored anywhere.
    if (device == nullptr) {
        return true;
    }
    if (!device->SetDefaultProtocolStackSettings(protocolStackName, interfaceName, baudrate, timeoutMs)) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

// ---- opening and closing ----------------------------------------------------------------------

uint64_t CDeviceCommandSetManager::OpenDevice(std::string deviceName, std::string protocolStackName,
                                              std::string interfaceName, std::string portName, CErrorInfo* errorInfo)
{
    // Held for the whole open, so no other open can rebuild the shared device's gateway between
    // the InitGateway and Clone steps in RegisterOpenedPath.
    CQorSingleLock managerLock(&GetLock(), true);
    if (m_registry == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return 0;
    }
    CProtocolStackManagerBase* manager = nullptr;
    // Only devices already in m_devices are found, so an Init call for the device and stack must
    // come before the open.
    if (!LookUpProtocolStackManager(deviceName, protocolStackName, manager, errorInfo)) {
        return 0;
    }
    const uint64_t protocolStackHandle =
        manager->OpenProtocolStack(protocolStackName, interfaceName, portName, errorInfo);
    // Zero means no handle throughout; the stack manager was given errorInfo and reports the
    // reason itself.
    if (protocolStackHandle == 0) {
        return 0;
    }
    // From here the opened stack is in the care of RegisterOpenedPath, which closes it again if no
    // key handle comes out and nobody else uses it.
    return RegisterOpenedPath(deviceName, protocolStackName, *manager, protocolStackHandle, errorInfo);
}

uint64_t CDeviceCommandSetManager::OpenSubDevice(std::string deviceName, std::string protocolStackName,
                                                 uint64_t gatewayKeyHandle, CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    if (m_registry == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return 0;
    }
    CProtocolStackManagerBase* manager = nullptr;
    // The stack check runs before anything is opened, so a refused sub-device leaves nothing to
    // undo. Short-circuiting also keeps it from using a manager that was not found.
    if (!LookUpProtocolStackManager(deviceName, protocolStackName, manager, errorInfo) ||
        !CheckSubDeviceProtocolStack(protocolStackName, gatewayKeyHandle, *manager, errorInfo)) {
        return 0;
    }
    return OpenProtocolStackOverGateway(deviceName, protocolStackName, gatewayKeyHandle, *manager, errorInfo);
}

uint64_t CDeviceCommandSetManager::OpenDeviceOnProtocolStackHandle(std::string deviceName, uint64_t protocolStackHandle,
                                                                   CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    if (m_registry == nullptr) {
        ReportError(errorInfo, k_Error_Internal);
        return 0;
    }
    CDeviceBase* device = FindDevice(deviceName);
    CProtocolStackManagerBase* manager = nullptr;
    std::string protocolStackName;
    // The order matters: the manager must be found before it can name the stack, and the name is
    // needed to build the gateway. Whichever step fails, the caller gets
    // k_Error_BadProtocolStackHandle.
    if (device == nullptr || !device->FindProtocolStackManagerByHandle(protocolStackHandle, &manager) ||
        manager == nullptr || !manager->GetProtocolStackName(protocolStackHandle, protocolStackName, errorInfo) ||
        !device->InitGateway(protocolStackName)) {
        ReportError(errorInfo, k_Error_BadProtocolStackHandle);
        return 0;
    }
    // The lower handle is the caller's: it stays open whatever happens here.
    const uint64_t keyHandle = m_registry->Register(device->Clone(), manager, protocolStackHandle);
    // Unlike RegisterOpenedPath, a failed registration only raises the error here and closes
    // nothing.
    if (keyHandle == 0) {
        ReportError(errorInfo, k_Error_Internal);
    }
    return keyHandle;
}

bool CDeviceCommandSetManager::CloseDevice(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    // True also closes the lower protocol stack, provided no other key handle shares it.
    return CloseOrUnregister(keyHandle, true, errorInfo);
}

bool CDeviceCommandSetManager::UnregisterKeyHandle(uint64_t keyHandle, int32_t /*reserved*/, CErrorInfo* errorInfo)
{
    // False drops the key handle only; the lower stack stays open, which suits handles registered
    // on a stack the caller opened.
    return CloseOrUnregister(keyHandle, false, errorInfo);
}

bool CDeviceCommandSetManager::CloseAllDevices(CErrorInfo* errorInfo)
{
    return RemoveAllEntries(true, errorInfo);
}

bool CDeviceCommandSetManager::UnregisterAllKeyHandles(int32_t /*reserved*/, CErrorInfo* errorInfo)
{
    return RemoveAllEntries(false, errorInfo);
}

bool CDeviceCommandSetManager::AreAllDevicesClosed()
{
    // Without a registry the answer is false, so it does not always mean that a device is still
    // open.
    return m_registry != nullptr && m_registry->AreAllFree();
}

// ---- key handles ------------------------------------------------------------------------------

bool CDeviceCommandSetManager::GetKeyHandle(std::string deviceName, std::string protocolStackName,
                                            std::string interfaceName, std::string portName, uint64_t* keyHandle,
                                            CErrorInfo* errorInfo)
{
    if (m_registry == nullptr) {
        // The out-value is cleared on this path too, so a caller who ignores the result does not
        // go on with an old handle.
        if (keyHandle != nullptr) {
            *keyHandle = 0;
        }
        return false;
    }
    uint64_t candidate = 0;
    NameMatch deepest = NameMatch::kNone;
    for (const SRegistrationView_DCS& view : m_registry->GetViewsInUse()) {
        const NameMatch match = MatchNames(view, deviceName, protocolStackName, interfaceName, portName);
        // Keeps the best match over all registrations. If one fits only the device and another
        // fits down to the interface, the maximum is kInterface and the error becomes
        // k_Error_BadPortName.
        deepest = std::max(deepest, match);
        // The loop goes on after a full match, so when several registrations carry the same four
        // names, the last one visited is returned.
        if (match == NameMatch::kPort) {
            candidate = view.keyHandle;
        }
    }
    // The out-pointer may be null; the call then just tells whether such a registration exists,
    // with the same errors.
    if (keyHandle != nullptr) {
        *keyHandle = candidate;
    }
    if (candidate == 0) {
        ReportError(errorInfo, ErrorOfDeepestMatch(deepest));
        return false;
    }
    return true;
}

bool CDeviceCommandSetManager::GetGatewayKeyHandle(uint64_t keyHandle, uint64_t& gatewayKeyHandle,
                                                   CErrorInfo* errorInfo)
{
    return WithRegistration(keyHandle, errorInfo, [&](const SHeldRegistration_DCS& view) {
        // The lower error is dropped and replaced by an internal error of this layer, while the
        // name queries below pass the lower error through.
        if (!view.manager->GetGatewayKeyHandle(view.protocolStackHandle, gatewayKeyHandle, nullptr)) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        return true;
    });
}

bool CDeviceCommandSetManager::GetProtocolStackKeyHandle(uint64_t keyHandle, uint64_t& protocolStackHandle,
                                                         CErrorInfo* errorInfo)
{
    return WithRegistration(keyHandle, errorInfo, [&](const SHeldRegistration_DCS& view) {
        // Gives out the lower handle itself. The hold ends on return, so the handle stays valid
        // only as long as the path is not closed.
        protocolStackHandle = view.protocolStackHandle;
        return true;
    });
}

bool CDeviceCommandSetManager::GetDeviceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return WithRegistration(keyHandle, errorInfo, [&](const SHeldRegistration_DCS& view) {
        // Asks the clone kept for this key handle, so the answer does not depend on the device
        // still being in m_devices.
        if (!view.device->GetDeviceName(&name)) {
            ReportError(errorInfo, k_Error_Internal);
            return false;
        }
        return true;
    });
}

bool CDeviceCommandSetManager::GetProtocolStackName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return WithRegistration(keyHandle, errorInfo, [&](const SHeldRegistration_DCS& view) {
        // The stack, interface and port names are not stored in this class; each is asked from the
        // stack manager under the lower handle, and its error goes to the caller unchanged.
        return view.manager->GetProtocolStackName(view.protocolStackHandle, name, errorInfo);
    });
}

bool CDeviceCommandSetManager::GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return WithRegistration(keyHandle, errorInfo, [&](const SHeldRegistration_DCS& view) {
        return view.manager->GetInterfaceName(view.protocolStackHandle, name, errorInfo);
    });
}

bool CDeviceCommandSetManager::GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo* errorInfo)
{
    return WithRegistration(keyHandle, errorInfo, [&](const SHeldRegistration_DCS& view) {
        return view.manager->GetPortName(view.protocolStackHandle, name, errorInfo);
    });
}

bool CDeviceCommandSetManager::GetProtocolStackSettings(uint64_t keyHandle, uint32_t& baudrate, uint32_t& timeoutMs,
                                                        CErrorInfo* errorInfo)
{
    return WithRegistration(keyHandle, errorInfo, [&](const SHeldRegistration_DCS& view) {
        return view.manager->GetProtocolStackSettings(view.protocolStackHandle, &baudrate, &timeoutMs, errorInfo);
    });
}

bool CDeviceCommandSetManager::SetProtocolStackSettings(uint64_t keyHandle, uint32_t baudrate, uint32_t timeoutMs,
                                                        int32_t flag, CErrorInfo* errorInfo)
{
    return WithRegistration(keyHandle, errorInfo, [&](const SHeldRegistration_DCS& view) {
        // The flag arrives as an integer and is narrowed to a bool: zero is false, and any other
        // value, negative ones too, is true.
        return view.manager->SetProtocolStackSettings(view.protocolStackHandle, baudrate, timeoutMs, flag != 0,
                                                      errorInfo);
    });
}

bool CDeviceCommandSetManager::EnableTracing(uint64_t keyHandle, std::string fileName, CErrorInfo* errorInfo)
{
    return WithRegistration(keyHandle, errorInfo, [&](const SHeldRegistration_DCS& view) {
        return view.manager->EnableTracing(view.protocolStackHandle, fileName, errorInfo);
    });
}

bool CDeviceCommandSetManager::DisableTracing(uint64_t keyHandle, CErrorInfo* errorInfo)
{
    return WithRegistration(keyHandle, errorInfo, [&](const SHeldRegistration_DCS& view) {
        return view.manager->DisableTracing(view.protocolStackHandle, errorInfo);
    });
}

bool CDeviceCommandSetManager::IsKeyHandleOpenedBy(uint64_t gatewayKeyHandle, uint64_t keyHandle)
{
    SRegistrationView_DCS view;
    // Reads a view instead of taking a hold, so it does not wait for a key handle that another
    // thread keeps locked. The second question is put to the stack manager in terms of the lower
    // handle.
    return m_registry != nullptr && m_registry->GetView(keyHandle, view) &&
           view.manager->IsKeyHandleOpenedBy(gatewayKeyHandle, view.protocolStackHandle);
}

// ---- names and selections ---------------------------------------------------------------------

bool CDeviceCommandSetManager::ContainsDevice(std::string deviceName)
{
    return FindDevice(deviceName) != nullptr;
}

bool CDeviceCommandSetManager::GetDeviceNameSelection(std::vector<std::string>* names, CErrorInfo* errorInfo)
{
    CQorSingleLock managerLock(&GetLock(), true);
    if (names == nullptr) {
        ReportError(errorInfo, k_Error_NullPointer);
        return false;
    }
    names->clear();
    for (const auto& device : m_devices) {
        // Names come in the order in which the devices were first set up successfully. Open key
        // handles add nothing, as their clones are not in this list.
        names->push_back(device->GetName());
    }
    return true;
}

bool CDeviceCommandSetManager::GetProtocolStackNameSelection(std::string deviceName, std::vector<std::string>* names,
                                                             CErrorInfo* errorInfo)
{
    // The selections work on the devices set up so far. An unknown name is an error here, and no
    // device is created just to answer a question.
    return WithKnownDevice(deviceName, errorInfo,
                           [&](CDeviceBase& device) { return device.GetProtocolStackNameSelection(names, errorInfo); });
}

bool CDeviceCommandSetManager::GetInterfaceNameSelection(std::string deviceName, std::string protocolStackName,
                                                         std::vector<std::string>& names, CErrorInfo* errorInfo)
{
    return WithKnownDevice(deviceName, errorInfo, [&](CDeviceBase& device) {
        return device.GetInterfaceNameSelection(protocolStackName, names, errorInfo);
    });
}

bool CDeviceCommandSetManager::GetPortNameSelection(std::string deviceName, std::string protocolStackName,
                                                    std::string interfaceName, std::vector<std::string>& names,
                                                    CErrorInfo* errorInfo)
{
    return WithKnownDevice(deviceName, errorInfo, [&](CDeviceBase& device) {
        return device.GetPortNameSelection(protocolStackName, interfaceName, names, errorInfo);
    });
}

bool CDeviceCommandSetManager::GetBaudrateSelection(std::string deviceName, std::string protocolStackName,
                                                    std::string interfaceName, std::string portName,
                                                    std::vector<uint32_t>& baudrates, CErrorInfo* errorInfo)
{
    return WithKnownDevice(deviceName, errorInfo, [&](CDeviceBase& device) {
        return device.GetBaudrateSelection(protocolStackName, interfaceName, portName, baudrates, errorInfo);
    });
}

bool CDeviceCommandSetManager::ResetPortNameSelection(std::string deviceName, std::string protocolStackName,
                                                      std::string interfaceName, CErrorInfo* errorInfo)
{
    return WithKnownDevice(deviceName, errorInfo, [&](CDeviceBase& device) {
        return device.ResetPortNameSelection(protocolStackName, interfaceName, errorInfo);
    });
}

bool CDeviceCommandSetManager::GetProtocolStackSettingsByNames(std::string deviceName, std::string protocolStackName,
                                                               std::string interfaceName, uint32_t& baudrate,
                                                               uint32_t& timeoutMs, CErrorInfo* errorInfo)
{
    // Lookup errors go into a local object that is thrown away: unknown names return false with
    // the caller's errorInfo unchanged, and only the stack manager's own error is passed on.
    CErrorInfo lookUpError;
    CProtocolStackManagerBase* manager = nullptr;
    if (!LookUpProtocolStackManager(deviceName, protocolStackName, manager, &lookUpError)) {
        return false;
    }
    return manager->GetProtocolStackSettingsByNames(protocolStackName, interfaceName, baudrate, timeoutMs, errorInfo);
}

// ---- lower managers ---------------------------------------------------------------------------

// The interface manager stays the caller's: the protocol stack holds it, without owning it,
// until it is removed again.
bool CDeviceCommandSetManager::AddInterfaceManager(std::string deviceName, std::string protocolStackName,
                                                   CLayerManagerBase* interfaceManager)
{
    // Gives null for a null argument as well as for a manager of another layer; both are refused
    // below before any lookup.
    auto* added = dynamic_cast<CInterfaceManagerBase*>(interfaceManager);
    CErrorInfo lookUpError;
    CProtocolStackManagerBase* manager = nullptr;
    if (added == nullptr || !LookUpProtocolStackManager(deviceName, protocolStackName, manager, &lookUpError)) {
        return false;
    }
    // The empty deleter makes the shared_ptr a mere reference, so dropping the last copy deletes
    // nothing. The caller must keep the object alive until it has been removed again.
    return manager->AddInterfaceManager(protocolStackName,
                                        std::shared_ptr<CInterfaceManagerBase>(added, [](CInterfaceManagerBase*) {}));
}

bool CDeviceCommandSetManager::FindInterfaceManager(std::string deviceName, std::string protocolStackName,
                                                    std::string interfaceName, CLayerManagerBase*& interfaceManager)
{
    CErrorInfo lookUpError;
    CProtocolStackManagerBase* manager = nullptr;
    std::shared_ptr<CInterfaceManagerBase> link;
    if (!LookUpProtocolStackManager(deviceName, protocolStackName, manager, &lookUpError) ||
        !manager->FindInterfaceManager(protocolStackName, interfaceName, link) || !link) {
        return false;
    }
    // The local shared_ptr ends on return, so the raw pointer stays good only while something else
    // keeps the interface manager alive. The out-value is written on success only.
    interfaceManager = link.get();
    return interfaceManager != nullptr;
}

bool CDeviceCommandSetManager::RemoveInterfaceManager(std::string deviceName, std::string protocolStackName,
                                                      CLayerManagerBase* interfaceManager)
{
    const auto* removed = dynamic_cast<const CInterfaceManagerBase*>(interfaceManager);
    CErrorInfo lookUpError;
    CProtocolStackManagerBase* manager = nullptr;
    // The cast, the lookup and the removal are chained, so a wrong type or an unknown name stops
    // before the stack manager is asked. The object is not deleted here.
    return removed != nullptr && LookUpProtocolStackManager(deviceName, protocolStackName, manager, &lookUpError) &&
           manager->RemoveInterfaceManager(protocolStackName, removed);
}

bool CDeviceCommandSetManager::AddProtocolStackManager(std::string deviceName, CProtocolStackManagerBase* manager)
{
    CDeviceBase* device = FindDevice(deviceName);
    // Ownership passes to the device only when this returns true. With an unknown device name, or
    // a null manager, nothing is taken over.
    return device != nullptr && device->AddProtocolStackManager(manager);
}

bool CDeviceCommandSetManager::FindProtocolStackManager(std::string deviceName, std::string protocolStackName,
                                                        CProtocolStackManagerBase*& manager)
{
    CErrorInfo lookUpError;
    // A separate local keeps the caller's pointer unchanged when the lookup fails, since the
    // helper may already have set it to null.
    CProtocolStackManagerBase* found = nullptr;
    if (!LookUpProtocolStackManager(deviceName, protocolStackName, found, &lookUpError)) {
        return false;
    }
    manager = found;
    return true;
}

bool CDeviceCommandSetManager::RemoveProtocolStackManager(std::string deviceName, CProtocolStackManagerBase* manager)
{
    CDeviceBase* device = FindDevice(deviceName);
    // On success the caller owns the manager again. True also comes back when the device never
    // held it, so the result alone does not prove a change of ownership.
    return device != nullptr && device->RemoveProtocolStackManager(manager);
}

std::unique_ptr<CDeviceCommandSetManagerBase> CDeviceCommandSetManager::Clone() const
{
    // Makes an empty manager with id 0; neither this object's id nor its devices are carried over.
    return std::make_unique<CDeviceCommandSetManager>();
}

// Takes no lock itself and returns the first device whose name matches. The pointer belongs to
// m_devices and ends when DeleteAllDevices clears the list.
CDeviceBase* CDeviceCommandSetManager::FindDevice(const std::string& deviceName) const
{
    for (const auto& device : m_devices) {
        std::string name;
        if (device->GetDeviceName(&name) && IsSameName(name, deviceName)) {
            return device.get();
        }
    }
    return nullptr;
}

// ---- helpers ----------------------------------------------------------------------------------

bool CDeviceCommandSetManager::GetDevice(const std::string& deviceName, CDeviceBase*& device,
                                         std::unique_ptr<CDeviceBase>& created, CErrorInfo* errorInfo)
{
    device = nullptr;
    // An empty name is success with a null device, which InitWithDevice turns into doing nothing.
    // Callers must therefore test the pointer as well as the result.
    if (deviceName.empty()) {
        return true;
    }
    device = FindDevice(deviceName);
    if (device == nullptr) {
        if (!CreateDevice(deviceName, created)) {
            ReportError(errorInfo, k_Error_BadDeviceName);
            return false;
        }
        // The new device is owned by created, not yet by the list; the plain pointer lets the
        // caller treat new and known devices alike.
        device = created.get();
    }
    // Set before the operation runs, because the device passes this id to the factory when it
    // needs a new protocol-stack manager.
    device->SetManagerId(GetInstanceId());
    return true;
}

bool CDeviceCommandSetManager::InitWithDevice(const std::string& deviceName, CErrorInfo* errorInfo,
                                              const DeviceOperation& operation)
{
    CQorSingleLock managerLock(&GetLock(), true);
    CDeviceBase* device = nullptr;
    std::unique_ptr<CDeviceBase> created;
    if (!GetDevice(deviceName, device, created, errorInfo)) {
        return false;
    }
    if (device == nullptr) {
        return true;
    }
    // When the operation fails, a newly created device is destroyed on return. A device that was
    // already known stays in the list, with whatever the operation changed in it.
    if (!operation(*device)) {
        return false;
    }
    // A new device joins the list only after its first set-up succeeded. For example, if the port
    // set-up of an unknown device fails, its name never appears in GetDeviceNameSelection; if it
    // succeeds, the next call finds the device and created stays empty.
    if (created) {
        m_devices.push_back(std::move(created));
    }
    return true;
}

bool CDeviceCommandSetManager::WithKnownDevice(const std::string& deviceName, CErrorInfo* errorInfo,
                                               const DeviceOperation& operation)
{
    CQorSingleLock managerLock(&GetLock(), true);
    CDeviceBase* device = FindDevice(deviceName);
    if (device == nullptr) {
        ReportError(errorInfo, k_Error_BadDeviceName);
        return false;
    }
    // Runs under the manager lock, so the device cannot be dropped by DeleteAllDevices while the
    // operation uses it.
    return operation(*device);
}

bool CDeviceCommandSetManager::LookUpProtocolStackManager(const std::string& deviceName,
                                                          const std::string& protocolStackName,
                                                          CProtocolStackManagerBase*& manager,
                                                          CErrorInfo* errorInfo) const
{
    CDeviceBase* device = FindDevice(deviceName);
    if (device == nullptr) {
        ReportError(errorInfo, k_Error_BadDeviceName);
        return false;
    }
    // Cleared only once the device is known, so for an unknown device the caller's value is left
    // as it was.
    manager = nullptr;
    // A hook in a derived device decides its own result and out-value, so success with a null
    // manager is treated as not found too.
    if (!device->FindProtocolStackManager(protocolStackName, &manager) || manager == nullptr) {
        ReportError(errorInfo, k_Error_BadProtocolStackName);
        return false;
    }
    return true;
}

// Queries keep an outer hold of the same thread: a sequence left locked stays locked.
bool CDeviceCommandSetManager::WithRegistration(uint64_t keyHandle, CErrorInfo* errorInfo, const ViewQuery& query)
{
    CRegistrationHold_DCS hold(m_registry, keyHandle, CRegistrationHold_DCS::Mode::kReleaseOwnHold);
    switch (hold.GetResult()) {
    case CRegistrationHold_DCS::Result::kHeld:
        return query(hold.View());
    // For a query, a failed lock and a timed-out wait are both reported as internal errors;
    // closing reports a timeout as such.
    case CRegistrationHold_DCS::Result::kLockFailed:
    case CRegistrationHold_DCS::Result::kTimedOut:
        ReportError(errorInfo, k_Error_Internal);
        return false;
    // Leaves the switch so that the not-valid error below also covers a result value the switch
    // does not list.
    case CRegistrationHold_DCS::Result::kUnknownHandle:
        break;
    }
    ReportError(errorInfo, k_Error_HandleNotValid);
    return false;
}

void CDeviceCommandSetManager::DeleteAllDevices()
{
    // Takes the lock itself because the destructor calls it without one; InitAllDevices already
    // holds it and simply enters again. Clearing the list also deletes the protocol-stack managers
    // that the devices own.
    CQorSingleLock managerLock(&GetLock(), true);
    m_devices.clear();
}

bool CDeviceCommandSetManager::CheckSubDeviceProtocolStack(const std::string& protocolStackName,
                                                           uint64_t gatewayKeyHandle,
                                                           CProtocolStackManagerBase& manager, CErrorInfo* errorInfo)
{
    SRegistrationView_DCS gatewayView;
    // An unknown gateway key handle becomes stack handle 0 instead of failing at once; the name
    // query that follows then decides. It is put to the sub-device's manager, so that manager has
    // to know the gateway's stack.
    const uint64_t gatewayStackHandle =
        m_registry->GetView(gatewayKeyHandle, gatewayView) ? gatewayView.protocolStackHandle : 0;
    std::string gatewayStackName;
    if (!manager.GetProtocolStackName(gatewayStackHandle, gatewayStackName, nullptr)) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    // A sub-device must use another protocol than its gateway. If the gateway runs on stack P and
    // the sub-device also asks for P, the open is refused with k_Error_BadDeviceHandle.
    if (IsSameName(gatewayStackName, protocolStackName)) {
        ReportError(errorInfo, k_Error_BadDeviceHandle);
        return false;
    }
    return true;
}

uint64_t CDeviceCommandSetManager::OpenProtocolStackOverGateway(const std::string& deviceName,
                                                                const std::string& protocolStackName,
                                                                uint64_t gatewayKeyHandle,
                                                                CProtocolStackManagerBase& manager,
                                                                CErrorInfo* errorInfo)
{
    // Read without the gateway key handle's lock: this runs under the manager lock, and a thread
    // that keeps that key handle for a sequence may want the manager lock next.
    SRegistrationView_DCS gatewayView;
    if (!m_registry->GetView(gatewayKeyHandle, gatewayView)) {
        ReportError(errorInfo, k_Error_HandleNotValid);
        return 0;
    }
    // The stack manager gets the gateway's key handle of this layer, not its stack handle, along
    // with the gateway's device name from the view.
    const uint64_t protocolStackHandle =
        manager.OpenProtocolStackOverDevice(protocolStackName, gatewayKeyHandle, gatewayView.deviceName, errorInfo);
    if (protocolStackHandle == 0) {
        return 0;
    }
    return RegisterOpenedPath(deviceName, protocolStackName, manager, protocolStackHandle, errorInfo);
}

uint64_t CDeviceCommandSetManager::RegisterOpenedPath(const std::string& deviceName,
                                                      const std::string& protocolStackName,
                                                      CProtocolStackManagerBase& manager, uint64_t protocolStackHandle,
                                                      CErrorInfo* errorInfo)
{
    CDeviceBase* device = FindDevice(deviceName);
    uint64_t keyHandle = 0;
    // The gateway is built in the shared device first and then carried over by the clone, so the
    // two steps must keep this order and stay under one manager lock. Otherwise the clone could
    // get the gateway of another stack.
    if (device != nullptr && device->InitGateway(protocolStackName)) {
        keyHandle = m_registry->Register(device->Clone(), &manager, protocolStackHandle);
    }
    if (keyHandle != 0) {
        return keyHandle;
    }
    // A lower handle that an opened key handle shares is not this open's to close.
    if (m_registry->IsLowerHandleUnshared(0, protocolStackHandle)) {
        (void)manager.CloseProtocolStack(protocolStackHandle, nullptr);  // undo; the open's error stands
    }
    // One error covers a device that is gone, a gateway that could not be built and a failed
    // registration. It is raised after the clean-up, which itself gets no errorInfo.
    ReportError(errorInfo, k_Error_Internal);
    return 0;
}

// The hold gives the key handle's lock up on every way out, a failed close included. It comes
// before the manager lock, with a bounded wait (see platform/KeptLockHold.h).
bool CDeviceCommandSetManager::CloseOrUnregister(uint64_t keyHandle, bool closeLowerPath, CErrorInfo* errorInfo)
{
    if (m_registry == nullptr) {
        return false;
    }
    // An open holds the manager lock without waiting for a key handle's lock, whereas a close
    // needs both. The limited wait keeps a close that already runs under the manager lock from
    // waiting forever on a thread that holds this key handle and wants the manager lock.
    CRegistrationHold_DCS hold(m_registry, keyHandle, CRegistrationHold_DCS::Mode::kReleaseAtEnd,
                               k_KeyHandleWaitUnderManagerLock);
    switch (hold.GetResult()) {
    case CRegistrationHold_DCS::Result::kHeld:
        break;
    case CRegistrationHold_DCS::Result::kUnknownHandle:
        ReportError(errorInfo, k_Error_HandleNotValid);
        return false;
    case CRegistrationHold_DCS::Result::kTimedOut:
        ReportError(errorInfo, k_Error_Timeout);
        return false;
    case CRegistrationHold_DCS::Result::kLockFailed:
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    CQorSingleLock managerLock(&GetLock(), true);
    const SHeldRegistration_DCS& view = hold.View();
    // The lower stack is closed only by its last user. With key handles A and B on one stack
    // handle, closing A just unregisters A; closing B then closes the stack and unregisters B.
    if (closeLowerPath && m_registry->IsLowerHandleUnshared(keyHandle, view.protocolStackHandle) &&
        !view.manager->CloseProtocolStack(view.protocolStackHandle, errorInfo)) {
        // Returning before Unregister keeps the key handle valid after a failed close, so the
        // caller can try again.
        return false;
    }
    if (!m_registry->Unregister(keyHandle)) {
        ReportError(errorInfo, k_Error_Internal);
        return false;
    }
    return true;
}

bool CDeviceCommandSetManager::RemoveAllEntries(bool closeLowerPaths, CErrorInfo* errorInfo)
{
    if (m_registry == nullptr) {
        return false;
    }
    // The shared pointer keeps the entry alive while its key handle is unregistered, so it can
    // still be passed to RemoveEntryIfFree afterwards.
    std::shared_ptr<CHandleRegistration_DCS> entry;
    uint64_t keyHandle = 0;
    // Fetches the first entry anew on each round instead of iterating, because closing and
    // concurrent opens change the map in between. The loop ends when no entry is left.
    while (m_registry->GetFirstEntry(entry, keyHandle)) {
        // A key handle of 0 marks an entry that is not in use: there is nothing to close, and it
        // is only removed. The first failed close ends the loop and leaves the remaining entries
        // as they are.
        if (keyHandle != 0 && !CloseOrUnregister(keyHandle, closeLowerPaths, errorInfo)) {
            return false;
        }
        // An entry taken again by a concurrent open meanwhile is closed on the next round.
        m_registry->RemoveEntryIfFree(entry);
    }
    return true;
}

void CDeviceCommandSetManager::ReportError(CErrorInfo* errorInfo, uint32_t code) const
{
    if (errorInfo != nullptr) {
        // The error code is set even when there is no error handling; it then carries a null
        // producer.
        errorInfo->SetError(code, GetErrorHandling() ? GetErrorHandling()->GetErrorProducer() : nullptr);
    }
}

}  // namespace arvo
