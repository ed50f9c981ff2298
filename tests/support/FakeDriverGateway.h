// tests/support/FakeDriverGateway.h
#pragma once

// A driver gateway for tests: it lists the port names and interface names its shared state gives,
// counts the driver calls, records the interface commands it runs and, for the ids the test
// names, ends a command with its lock still held (as the first steps of a sequence do).

#include "core/CommandRoot.h"
#include "interface/DriverGatewayFactory.h"
#include "interface/GatewayIToDrv.h"
#include "interface/PortBase.h"
#include "support/ScriptedGateway.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace arvo::testing {

struct SFakeDriverState {
    std::vector<std::string> portNames;
    std::vector<std::string> interfaceNames;  // boards the driver enumerates
    bool loaded = true;                       // false: the driver's library is missing
    bool openPortSucceeds = true;
    std::set<uint32_t> keepLockIds;           // commands that leave the gateway locked
    std::function<void(uint32_t)> onCommand;  // runs inside the command, under the gateway lock
    std::set<std::string> pluggedBack;        // ports whose device a refresh finds again
    std::function<void()> onUpdateDeviceInfos;  // runs inside a refresh
    std::vector<bool> nextOpenResults;        // results of the next opens, before openPortSucceeds
    bool reloadSucceeds = false;              // what a driver reload answers
    std::vector<std::string> settingNames;    // text settings an open defines ("" unless there)

    std::atomic<int> openInterfaceCalls{0};
    std::atomic<int> closeInterfaceCalls{0};
    std::atomic<int> openPortCalls{0};
    std::atomic<int> closePortCalls{0};
    std::atomic<int> reloadCalls{0};

    std::mutex mutex;
    std::vector<uint32_t> commands;  // ids in the order they ran

    std::vector<uint32_t> Commands()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return commands;
    }
};

class CFakeDriverGateway : public TScriptedGatewayBase<CGatewayIToDrv> {
public:
    explicit CFakeDriverGateway(std::shared_ptr<SFakeDriverState> state) : m_state(std::move(state))
    {
        InitErrorProducer(1, "FakeDriverGateway");
        for (const std::string& name : m_state->portNames) {
            InsertPortName(name);
        }
    }

    std::unique_ptr<CGatewayIToDrv> CloneDriverGateway() const override
    {
        auto clone = std::make_unique<CFakeDriverGateway>(m_state);
        clone->CopyFrom(*this);
        return clone;
    }

    bool IsDriverLoaded() const override { return m_state->loaded; }
    bool InitDeviceInfos() override { return true; }
    bool UpdatePortNames(const std::vector<CPortBase*>& /*registeredPorts*/) override { return true; }
    bool UpdateDeviceInfos(const std::vector<CPortBase*>& registeredPorts) override
    {
        if (m_state->onUpdateDeviceInfos) {
            m_state->onUpdateDeviceInfos();
        }
        for (CPortBase* port : registeredPorts) {
            std::string name;
            if (port->GetPortName(&name) && m_state->pluggedBack.count(name) != 0) {
                port->SetReopenFlag();
            }
        }
        return true;
    }
    bool ReloadDevice() override
    {
        ++m_state->reloadCalls;
        return m_state->reloadSucceeds;
    }
    bool SetPortSettings(uint32_t baudrate, uint32_t timeoutMs, bool /*changeOnly*/, CErrorInfo* /*errorInfo*/) override
    {
        SetCurrentPortSettings(baudrate, timeoutMs);
        return true;
    }
    bool GetPortSettings(uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* /*errorInfo*/) override
    {
        return GetCurrentPortSettings(baudrate, timeoutMs);
    }
    bool SetPortMode(uint16_t mode, CErrorInfo* /*errorInfo*/) override { return InitPortMode(mode); }
    bool GetPortMode(uint16_t* mode, CErrorInfo* /*errorInfo*/) override
    {
        if (mode != nullptr) {
            *mode = GetStoredPortMode();
        }
        return mode != nullptr;
    }

    bool OpenInterface(const std::string& /*interfaceName*/, CErrorInfo* /*errorInfo*/) override
    {
        ++m_state->openInterfaceCalls;
        return true;
    }
    bool CloseInterface(CErrorInfo* /*errorInfo*/) override
    {
        ++m_state->closeInterfaceCalls;
        return true;
    }
    bool OpenPort(const std::string& /*portName*/, CErrorInfo* errorInfo) override
    {
        ++m_state->openPortCalls;
        for (const std::string& name : m_state->settingNames) {
            DefineParameterText(name, "");  // after the port's selection, which empties the settings
        }
        bool succeeds = m_state->openPortSucceeds;
        if (!m_state->nextOpenResults.empty()) {
            succeeds = m_state->nextOpenResults.front();
            m_state->nextOpenResults.erase(m_state->nextOpenResults.begin());
        }
        if (!succeeds) {
            ReportError(errorInfo, 0x20000004);
        }
        return succeeds;
    }
    bool ClosePort(CErrorInfo* /*errorInfo*/) override
    {
        ++m_state->closePortCalls;
        return true;
    }
    bool GetPortModeSelection(std::vector<std::string>* modes, CErrorInfo* /*errorInfo*/) override
    {
        if (modes != nullptr) {
            *modes = {"Mode A"};
        }
        return modes != nullptr;
    }
    bool RefreshInterfaceNames(std::vector<std::string>& interfaceNames) override
    {
        interfaceNames.insert(interfaceNames.end(), m_state->interfaceNames.begin(), m_state->interfaceNames.end());
        return true;
    }

    SScriptedStep RunStep(CCommandRoot& command, CLayerManagerBase* /*lowerManager*/) override
    {
        {
            std::lock_guard<std::mutex> guard(m_state->mutex);
            m_state->commands.push_back(command.GetCommandId());
        }
        if (m_state->onCommand) {
            m_state->onCommand(command.GetCommandId());
        }
        command.SetStatus(true, nullptr);
        return {true, m_state->keepLockIds.count(command.GetCommandId()) != 0};
    }

private:
    std::shared_ptr<SFakeDriverState> m_state;
};

// Puts the fake in for a driver name for one scope.
inline std::unique_ptr<CScopedDriverGatewayMaker> InstallFakeDriver(const std::string& driverName,
                                                                    std::shared_ptr<SFakeDriverState> state)
{
    return std::make_unique<CScopedDriverGatewayMaker>(CDriverGatewayFactory::Makers(), driverName,
                                                       [state] { return std::make_unique<CFakeDriverGateway>(state); });
}

// Takes every driver's maker out for one scope: a test of a few stand-ins then finds every driver
// it did not install not loaded, also after the layer wiring of an earlier test in the process
// installed the real ones.
inline std::vector<CScopedDriverGatewayMaker> RemoveEveryDriver()
{
    std::vector<CScopedDriverGatewayMaker> removed;
    for (const std::string& name : CDriverGatewayFactory::Makers().GetNames())
        removed.emplace_back(CDriverGatewayFactory::Makers(), name, CDriverGatewayFactory::Maker());
    return removed;
}

}  // namespace arvo::testing
