// src/interface/InterfaceManagerHotPlug.cpp
// The interface manager's share of hot plug: refreshing the device lists after a plug event and
// opening the registered ports whose device came back again under their key handles.
#include "core/ParameterSet.h"
#include "core/PortSettingsGeneration.h"
#include "interface/GatewayIToDrv.h"
#include "interface/HandleRegistrationMap_I.h"
#include "interface/InterfaceBase.h"
#include "interface/InterfaceManager.h"
#include "interface/PortBase.h"
#include "platform/KeptLockHold.h"
#include "platform/QorSemaphore.h"
#include "platform/QorSingleLock.h"
#include "util/Log.h"

#include <cstdio>
#include <memory>
#include <optional>

namespace arvo {

namespace {

// Rounds of reopening while ports stay busy: between rounds the manager lock is given up, so a
// host thread that holds a port's key handle and waits for that lock can finish first.
constexpr int k_ReopenRounds = 3;

const CUserDefinedMessageLevel& HotPlugLevel()
{
    static const CUserDefinedMessageLevel level("HotPlugIn");
    return level;
}

void WriteHotPlugLine(const std::string& text)
{
    WriteLog(LogMessageType::Info, HotPlugLevel(), text);
}

// What a reopen carries over from the registered port to its rebuilt copy.
struct SSavedPortState {
    uint32_t baudrate = 0;
    uint32_t timeoutMs = 0;
    uint16_t mode = 0;
    bool hasMode = false;
    std::optional<CParameterSet> settings;
    CCommandJournal* journal = nullptr;

    void Save(CInterfaceBase& interface, CPortBase& port)
    {
        interface.GetPortSettings(&port, &baudrate, &timeoutMs, nullptr);
        hasMode = port.GetPortMode(&mode, nullptr);
        if (port.GetGateway() != nullptr && port.GetGateway()->GetSettings() != nullptr) {
            settings.emplace(*port.GetGateway()->GetSettings());
        }
        journal = port.GetJournal();
    }

    void Restore(CPortBase& port) const
    {
        if (journal != nullptr) {
            port.SetJournal(journal);
        }
        port.InitPortSettings(baudrate, timeoutMs);
        if (hasMode) {
            port.InitPortMode(mode);
        }
        if (settings && port.GetGateway() != nullptr && port.GetGateway()->GetSettings() != nullptr) {
            *port.GetGateway()->GetSettings() = *settings;
        }
    }
};

}  // namespace

void CInterfaceManager::SetHotPlugWaitBound(std::chrono::milliseconds bound)
{
    m_hotPlugWaitBoundMs = bound.count();
}

void CInterfaceManager::LogHotPlugStep(const std::string& step, const std::string& interfaceName,
                                       const std::string& portName)
{
    if (IsLogEnabled(LogMessageType::Info, HotPlugLevel())) {
        WriteHotPlugLine(step + ": " + interfaceName + ":" + portName);
    }
}

void CInterfaceManager::LogHotPlugResult(const std::string& step, const CPortBase* port, bool succeeded)
{
    std::string portName;
    if (port == nullptr || !IsLogEnabled(LogMessageType::Info, HotPlugLevel())) {
        return;
    }
    port->GetPortName(&portName);
    WriteHotPlugLine(step + ": " + portName + (succeeded ? " - Succeeded" : " - Failed"));
}

std::vector<CPortBase*> CInterfaceManager::GetRegisteredPortsOf(const CInterfaceBase& interface) const
{
    std::vector<CPortBase*> ports;
    for (const RegistrationPtr& registration : m_registry->GetRegistrations()) {
        if (registration->IsOfInterface(&interface) && registration->GetPort() != nullptr) {
            ports.push_back(registration->GetPort());
        }
    }
    return ports;
}

bool CInterfaceManager::UpdateInterfacePorts(std::string interfaceName, CErrorInfo* /*errorInfo*/)
{
    if (m_registry == nullptr) {
        return false;
    }
    bool result = true;
    bool busy = false;
    {
        CQorSingleLock managerLock(&GetLock(), true);
        for (const std::string& supported : GetSupportedInterfaceNames()) {
            if (!result) {
                break;
            }
            if (interfaceName.find(supported) == std::string::npos) {
                continue;
            }
            CInterfaceBase* interface = FindInterface(interfaceName);
            if (interface == nullptr) {
                continue;
            }
            result = interface->UpdateDeviceInfos(GetRegisteredPortsOf(*interface));
            bool roundBusy = false;
            ReopenFlaggedPorts(interfaceName, roundBusy);
            busy = busy || roundBusy;
        }
    }
    for (int round = 1; busy && round < k_ReopenRounds; ++round) {
        CQorSingleLock managerLock(&GetLock(), true);
        busy = false;
        ReopenFlaggedPorts(interfaceName, busy);
    }
    return result;
}

bool CInterfaceManager::ReopenInterfacePorts(std::string interfaceName)
{
    CQorSingleLock managerLock(&GetLock(), true);
    bool busy = false;
    return ReopenFlaggedPorts(interfaceName, busy);
}

bool CInterfaceManager::ReopenFlaggedPorts(const std::string& interfaceName, bool& busy)
{
    std::vector<std::string> portNames;
    if (m_registry == nullptr || !m_registry->GetReopenPortNames(interfaceName, portNames)) {
        return false;
    }
    bool result = true;
    for (const std::string& portName : portNames) {
        const EReopenOutcome outcome = ReopenPortUnderSemaphore(interfaceName, portName);
        if (outcome == EReopenOutcome::Busy) {
            busy = true;  // not tried: the flag stays for the next round or the next update
        } else {
            m_registry->ResetReopenFlag(interfaceName, portName);
        }
        result = result && outcome == EReopenOutcome::Reopened;
    }
    return result;
}

// The port's semaphore is the one the stacks run their commands under, so a running command ends
// first and the next one waits for the reopen. The wait is bounded: this thread holds the manager
// lock, which a host thread holding that port's key handle may be waiting for.
CInterfaceManager::EReopenOutcome CInterfaceManager::ReopenPortUnderSemaphore(const std::string& interfaceName,
                                                                             const std::string& portName)
{
    std::shared_ptr<CQorSemaphore> semaphore = CreatePortSemaphore(interfaceName, portName);
    const auto boundMs = static_cast<uint32_t>(m_hotPlugWaitBoundMs.load());
    CQorSingleLock portHold(semaphore.get());
    if (!portHold.Lock(boundMs)) {
        LogHotPlugStep("ReopenInterfacePort - Port busy", interfaceName, portName);
        return EReopenOutcome::Busy;
    }
    return ReopenRegisteredPort(interfaceName, portName);
}

bool CInterfaceManager::ReopenInterfacePort(std::string interfaceName, std::string portName)
{
    CQorSingleLock managerLock(&GetLock(), true);
    return ReopenRegisteredPort(interfaceName, portName) == EReopenOutcome::Reopened;
}

CInterfaceManager::EReopenOutcome CInterfaceManager::ReopenRegisteredPort(const std::string& interfaceName,
                                                                         const std::string& portName)
{
    if (m_registry == nullptr) {
        return EReopenOutcome::Failed;
    }
    LogHotPlugStep("ReopenInterfacePort", interfaceName, portName);
    CInterfaceBase* interface = FindInterface(interfaceName);
    CPortBase* port = nullptr;
    if (interface == nullptr || !interface->FindPort(interfaceName, portName, &port)) {
        return EReopenOutcome::Failed;
    }
    RegistrationPtr registration = m_registry->FindRegistration(m_registry->FindKeyHandle(interface, portName));
    if (!registration) {
        return EReopenOutcome::Failed;
    }
    CKeptLockHold hold(registration->GetLock(), std::chrono::milliseconds(m_hotPlugWaitBoundMs.load()));
    if (!hold.IsHeld()) {
        LogHotPlugStep("ReopenInterfacePort - Key handle busy", interfaceName, portName);
        return hold.IsTimedOut() ? EReopenOutcome::Busy : EReopenOutcome::Failed;
    }
    if (registration->IsFree()) {
        return EReopenOutcome::Reopened;  // closed meanwhile: nothing left to reopen
    }
    SSavedPortState saved;
    saved.Save(*registration->GetInterface(), *registration->GetPort());

    const bool closed = registration->GetInterface()->ClosePort(registration->GetPort(), nullptr);
    LogHotPlugResult("I_CloseInterfacePort", registration->GetPort(), closed);
    if (!closed) {
        return EReopenOutcome::Failed;
    }
    if (m_registry->ReplaceClones(registration, interface->Clone(), port->Clone())) {
        registration->GetPort()->SetPortName(portName);
        saved.Restore(*registration->GetPort());
        if (OpenRebuiltPort(*registration->GetInterface(), *registration->GetPort(), portName)) {
            return EReopenOutcome::Reopened;
        }
    }
    // The port is gone, but its holder still uses the number: it stays taken until closed.
    m_registry->Reserve(registration);
    return EReopenOutcome::Failed;
}

bool CInterfaceManager::OpenRebuiltPort(CInterfaceBase& interface, CPortBase& port, const std::string& portName)
{
    const CPortSettingsChange change;  // the port comes back with its settings restored
    bool opened = interface.OpenPort(&port, portName, nullptr);
    LogHotPlugResult("I_OpenInterfacePort", &port, opened);
    if (!opened && port.ReloadDevice()) {
        opened = interface.OpenPort(&port, portName, nullptr);
        LogHotPlugResult("I_OpenInterfacePort - Retry", &port, opened);
    }
    return opened;
}

}  // namespace arvo
