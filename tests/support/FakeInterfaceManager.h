// tests/support/FakeInterfaceManager.h
#pragma once

// Stand-ins below and beside the protocol layer: an interface manager with named interfaces and
// ports, a device manager, a scripted protocol-to-interface gateway, and scoped installers for
// the creators the layer looks up.

#include "core/CreatorRegistry.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "core/PortSettingsGeneration.h"
#include "interface/InterfaceManagerBase.h"
#include "ps/DeviceCommandSetManagerLink.h"
#include "ps/GatewayPStoDCS.h"
#include "ps/GatewayPStoI.h"
#include "ps/InterfaceManagerCreator.h"
#include "ps/ProtocolGatewayFactory.h"
#include "ps/ProtocolNames.h"
#include "support/ScriptedGateway.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace arvo::testing {

// An interface manager that knows the interfaces it was told about and opens any port of them.
class CFakeInterfaceManager : public CInterfaceManagerBase {
public:
    struct SPort {
        std::string interfaceName;
        std::string portName;
        uint32_t baudrate = 115200;
        uint32_t timeoutMs = 500;
    };

    explicit CFakeInterfaceManager(int32_t instanceId = 0) : CInterfaceManagerBase(instanceId) {}

    bool ContainsInterface(std::string name) override { return ContainsProtocolName(interfaces, name); }
    bool InitInterface(std::string name, CErrorInfo*) override
    {
        if (failInitInterface) {
            return false;
        }
        if (!ContainsInterface(name)) {
            interfaces.push_back(name);
        }
        return true;
    }
    bool InitInterfacePort(std::string name, std::string, CErrorInfo* errorInfo) override
    {
        return InitInterface(name, errorInfo);
    }
    bool InitInterfaceDriver(std::string, std::string, CErrorInfo*) override { return true; }
    bool InitInterfaceDefaultDriver(std::string, CErrorInfo*) override { return true; }
    bool SetBaudrateSelection(std::string name, const std::vector<uint32_t>& rates, CErrorInfo*) override
    {
        baudrateSelections[name] = rates;
        return true;
    }
    bool InitPortSettings(std::string name, uint32_t baudrate, uint32_t timeoutMs, CErrorInfo*) override
    {
        const CPortSettingsChange change;  // what the stacks above read of a port may change
        portDefaults[name] = {baudrate, timeoutMs};
        return true;
    }
    bool GetDefaultPortSettings(std::string name, uint32_t* baudrate, uint32_t* timeoutMs,
                                CErrorInfo* errorInfo) override
    {
        auto found = portDefaults.find(name);
        if (found == portDefaults.end()) {
            return Fail(errorInfo, k_Error_BadInterfaceName);
        }
        *baudrate = found->second.first;
        *timeoutMs = found->second.second;
        return true;
    }
    bool SetDefaultPortSettings(std::string name, uint32_t baudrate, uint32_t timeoutMs, CErrorInfo*) override
    {
        const CPortSettingsChange change;  // what the stacks above read of a port may change
        portDefaults[name] = {baudrate, timeoutMs};
        return true;
    }
    bool ResetPortNameSelection(std::string, CErrorInfo*) override { return true; }
    bool UpdateInterfacePorts(std::string, CErrorInfo*) override
    {
        ++updates;
        return true;
    }
    bool AddPortName(std::string, std::string) override { return true; }
    bool RemovePortName(std::string, std::string) override { return true; }
    bool GetInterfaceNameSelection(std::vector<std::string>* names, CErrorInfo*) override
    {
        *names = interfaces;
        return true;
    }
    bool GetPortNameSelection(std::string, std::vector<std::string>* names, CErrorInfo*) override
    {
        *names = {"/dev/ttyUSB0"};
        return true;
    }
    bool GetBaudrateSelection(std::string name, std::string, std::vector<uint32_t>* rates, CErrorInfo*) override
    {
        *rates = baudrateSelections[name];
        return true;
    }

    uint64_t OpenInterfacePort(std::string interfaceName, std::string portName, CErrorInfo* errorInfo) override
    {
        const CPortSettingsChange change;  // what the stacks above read of a port may change
        std::lock_guard<std::mutex> guard(mutex);
        if (failOpen) {
            Fail(errorInfo, k_Error_Internal);
            return 0;
        }
        for (const auto& [key, port] : openPorts) {
            if (IsSameProtocolName(port.interfaceName, interfaceName) && port.portName == portName) {
                return key;
            }
        }
        const uint64_t key = NextKey()++;
        openPorts[key] = SPort{interfaceName, portName, openedBaudrate, openedTimeoutMs};
        return key;
    }
    bool CloseInterfacePort(uint64_t key, CErrorInfo* errorInfo) override
    {
        const CPortSettingsChange change;  // what the stacks above read of a port may change
        std::lock_guard<std::mutex> guard(mutex);
        if (failClose || openPorts.erase(key) == 0) {
            return Fail(errorInfo, k_Error_HandleNotValid);
        }
        m_settingsMemo.Forget();
        return true;
    }
    /// The port's settings; the last port asked for is answered from a memo without the lock
    /// (a stack asks them on every call, the benchmark's among them).
    bool GetPortSettings(uint64_t key, uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo) override
    {
        return m_settingsMemo.Read(key, *baudrate, *timeoutMs) || FindPortSettings(key, baudrate, timeoutMs, errorInfo);
    }
    // GetPortSettings' look-up under the lock, out of the way of the answer from the memo.
    [[gnu::noinline]] bool FindPortSettings(uint64_t key, uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo* errorInfo)
    {
        std::lock_guard<std::mutex> guard(mutex);
        auto found = openPorts.find(key);
        if (found == openPorts.end()) {
            return Fail(errorInfo, k_Error_HandleNotValid);
        }
        *baudrate = found->second.baudrate;
        *timeoutMs = found->second.timeoutMs;
        m_settingsMemo.Remember(key, *baudrate, *timeoutMs);
        return true;
    }
    bool SetPortSettings(uint64_t key, uint32_t baudrate, uint32_t timeoutMs, bool, CErrorInfo* errorInfo) override
    {
        const CPortSettingsChange change;  // what the stacks above read of a port may change
        std::lock_guard<std::mutex> guard(mutex);
        auto found = openPorts.find(key);
        if (found == openPorts.end()) {
            return Fail(errorInfo, k_Error_HandleNotValid);
        }
        found->second.baudrate = baudrate;
        found->second.timeoutMs = timeoutMs;
        m_settingsMemo.Forget();
        return true;
    }
    bool GetInterfaceName(uint64_t key, std::string* name, CErrorInfo* errorInfo) override
    {
        return ReadPort(key, errorInfo, [&](const SPort& port) { *name = port.interfaceName; });
    }
    bool GetPortName(uint64_t key, std::string* name, CErrorInfo* errorInfo) override
    {
        return ReadPort(key, errorInfo, [&](const SPort& port) { *name = port.portName; });
    }
    bool EnableTracing(uint64_t, std::string, CErrorInfo*) override { return true; }
    bool DisableTracing(uint64_t, CErrorInfo*) override { return true; }
    bool GetParameterText(int32_t, uint64_t, std::string, std::string&, CErrorInfo*) override { return false; }

    // The interface layer's own commands, counted.
    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        ++lowerCommands;
        if (command != nullptr) {
            command->SetStatus(true, nullptr);
        }
        return command != nullptr;
    }

    size_t OpenPortCount()
    {
        std::lock_guard<std::mutex> guard(mutex);
        return openPorts.size();
    }

    std::vector<std::string> interfaces;
    std::map<std::string, std::vector<uint32_t>> baudrateSelections;
    std::map<std::string, std::pair<uint32_t, uint32_t>> portDefaults;
    std::map<uint64_t, SPort> openPorts;
    uint32_t openedBaudrate = 115200;
    uint32_t openedTimeoutMs = 321;
    bool failOpen = false;
    bool failClose = false;
    bool failInitInterface = false;
    std::atomic<int> updates{0};
    std::atomic<int> lowerCommands{0};

private:
    // The settings of one open port as GetPortSettings last found them. Written only under the
    // manager's mutex (when found, and forgotten whenever a port closes or its settings change);
    // read without it: a version that is odd while a write runs and changes with each tells a
    // reader whether what it read belongs together.
    class CSettingsMemo {
    public:
        bool Read(uint64_t key, uint32_t& baudrate, uint32_t& timeoutMs) const
        {
            const uint64_t before = m_version.load(std::memory_order_acquire);
            if ((before & 1) != 0 || !m_filled.load(std::memory_order_acquire) ||
                m_key.load(std::memory_order_acquire) != key) {
                return false;
            }
            // Acquire loads instead of a fence (which the thread sanitizer cannot follow): the
            // version read after them cannot come before them.
            const uint32_t readBaudrate = m_baudrate.load(std::memory_order_acquire);
            const uint32_t readTimeout = m_timeoutMs.load(std::memory_order_acquire);
            if (m_version.load(std::memory_order_relaxed) != before) {
                return false;
            }
            baudrate = readBaudrate;
            timeoutMs = readTimeout;
            return true;
        }
        void Remember(uint64_t key, uint32_t baudrate, uint32_t timeoutMs) { Write(true, key, baudrate, timeoutMs); }
        void Forget() { Write(false, 0, 0, 0); }

    private:
        void Write(bool filled, uint64_t key, uint32_t baudrate, uint32_t timeoutMs)
        {
            // Release stores instead of a fence: a reader that sees one of them sees the odd version.
            m_version.fetch_add(1, std::memory_order_relaxed);
            m_filled.store(filled, std::memory_order_release);
            m_key.store(key, std::memory_order_release);
            m_baudrate.store(baudrate, std::memory_order_release);
            m_timeoutMs.store(timeoutMs, std::memory_order_release);
            m_version.fetch_add(1, std::memory_order_release);
        }

        std::atomic<uint64_t> m_version{0};
        std::atomic<bool> m_filled{false};
        std::atomic<uint64_t> m_key{0};
        std::atomic<uint32_t> m_baudrate{0};
        std::atomic<uint32_t> m_timeoutMs{0};
    };

    template <class Read>
    bool ReadPort(uint64_t key, CErrorInfo* errorInfo, Read read)
    {
        std::lock_guard<std::mutex> guard(mutex);
        auto found = openPorts.find(key);
        if (found == openPorts.end()) {
            return Fail(errorInfo, k_Error_HandleNotValid);
        }
        read(found->second);
        return true;
    }
    static bool Fail(CErrorInfo* errorInfo, uint32_t code)
    {
        if (errorInfo != nullptr) {
            errorInfo->SetErrorCode(code);
        }
        return false;
    }

    // Interface key handles are unique across the managers of a test, as the interface layer's
    // shared registry makes them.
    static std::atomic<uint64_t>& NextKey()
    {
        static std::atomic<uint64_t> next{0x10001};
        return next;
    }

    std::mutex mutex;
    CSettingsMemo m_settingsMemo;
};

// A device manager holding named devices, each opened device with a node id.
class CFakeDeviceManager : public CLayerManagerBase, public CDeviceCommandSetManagerLink {
public:
    explicit CFakeDeviceManager(int32_t instanceId = 0) : CLayerManagerBase(instanceId) { SetLayer(k_Layer_Device); }

    CLayerManagerBase* GetLayerManager() override { return this; }
    bool ContainsDevice(const std::string& name) override { return ContainsProtocolName(devices, name); }
    bool InitDeviceInterface(const std::string& name, const std::string&, const std::string&, CErrorInfo*) override
    {
        if (!ContainsDevice(name)) {
            devices.push_back(name);
        }
        return true;
    }
    bool GetDeviceNameSelection(std::vector<std::string>& names, CErrorInfo*) override
    {
        names = devices;
        return true;
    }
    bool GetProtocolStackNameSelection(const std::string&, std::vector<std::string>& names, CErrorInfo*) override
    {
        names = {"DRAVO SERIAL V2"};
        return true;
    }
    uint64_t OpenDeviceOnProtocolStackHandle(const std::string& name, uint64_t, CErrorInfo*) override
    {
        const uint64_t key = nextKey++;
        opened[key] = {name, 1};
        return key;
    }
    bool CloseDevice(uint64_t key, CErrorInfo*) override { return opened.erase(key) != 0; }
    bool UnregisterKeyHandle(uint64_t key, uint32_t, CErrorInfo*) override { return opened.erase(key) != 0; }
    bool GetProtocolStackKeyHandle(uint64_t, uint64_t& key, CErrorInfo*) override
    {
        key = 0x20001;
        return true;
    }
    bool GetDeviceName(uint64_t key, std::string& name, CErrorInfo*) override
    {
        auto found = opened.find(key);
        if (found == opened.end()) {
            return false;
        }
        name = found->second.first;
        return true;
    }
    bool GetProtocolStackSettings(uint64_t, uint32_t* baudrate, uint32_t* timeoutMs, CErrorInfo*) override
    {
        if (baudrate != nullptr) {
            *baudrate = pathBaudrate;
        }
        if (timeoutMs != nullptr) {
            *timeoutMs = pathTimeoutMs;
        }
        return true;
    }
    bool SetProtocolStackSettings(uint64_t, uint32_t baudrate, uint32_t timeoutMs, bool, CErrorInfo*) override
    {
        pathBaudrate = baudrate;
        pathTimeoutMs = timeoutMs;
        return true;
    }
    bool AddProtocolStackManager(const std::string&, CLayerManagerBase*) override { return true; }
    bool FindProtocolStackManager(const std::string&, const std::string&, CLayerManagerBase*&) override
    {
        return false;
    }
    bool GetParameterText(int32_t, uint64_t, const std::string&, std::string&, CErrorInfo*) override { return false; }
    bool GetParameterData(int32_t layer, uint64_t key, std::string name, void* buffer, uint32_t size,
                          CErrorInfo*) override
    {
        auto found = opened.find(key);
        if (layer != k_Layer_Device || name != "NodeId" || size != 1 || found == opened.end()) {
            return false;
        }
        *static_cast<uint8_t*>(buffer) = found->second.second;
        return true;
    }

    std::vector<std::string> devices;
    std::map<uint64_t, std::pair<std::string, uint8_t>> opened;
    uint32_t pathBaudrate = 1000000;
    uint32_t pathTimeoutMs = 250;

private:
    uint64_t nextKey = 0x30001;
};

// A protocol-to-interface gateway that runs the test's handler under its lock; with keepLocked
// set the calling thread keeps the lock after the command, as a gateway in a sequence does.
class CFakeGatewayPStoI : public TScriptedGatewayBase<CGatewayPStoI> {
public:
    using Handler = std::function<bool(CCommandRoot&)>;

    struct SShared {
        Handler handler;
        std::atomic<bool> keepLocked{false};
        std::atomic<bool> cloneFails{false};
        std::atomic<int> commands{0};
    };

    explicit CFakeGatewayPStoI(std::shared_ptr<SShared> shared) : m_shared(std::move(shared))
    {
        SetLayers(k_Layer_Protocol, k_Layer_Interface);
        CFakeGatewayPStoI::InitErrorHandling();
        DefineParameterText("Mode", "none");
    }

    std::unique_ptr<CGateway> Clone() const override
    {
        if (m_shared->cloneFails) {
            return nullptr;
        }
        auto clone = std::make_unique<CFakeGatewayPStoI>(m_shared);
        clone->CopyLayersAndSettings(*this);
        return clone;
    }
    bool InitErrorHandling() override { return InitErrorProducer(k_Layer_Protocol, "FakeGatewayPStoI"); }

    SScriptedStep RunStep(CCommandRoot& command, CLayerManagerBase* /*lowerManager*/) override
    {
        ++m_shared->commands;
        const bool result = m_shared->handler ? m_shared->handler(command) : true;
        command.SetStatus(result, nullptr);
        return {result, m_shared->keepLocked};
    }

    using CGateway::DefineParameterText;

private:
    std::shared_ptr<SShared> m_shared;
};

// A reverse gateway that records the frame timeouts it was given.
class CFakeGatewayPStoDCS : public CGatewayPStoDCS {
public:
    CFakeGatewayPStoDCS() { SetLayers(k_Layer_Protocol, k_Layer_Device); }
    std::unique_ptr<CGateway> Clone() const override
    {
        auto clone = std::make_unique<CFakeGatewayPStoDCS>();
        clone->CopyLayersAndSettings(*this);
        return clone;
    }
    bool UpdateFrameTimeout(CLayerManagerBase*, uint64_t, uint32_t timeoutMs) override
    {
        frameTimeouts().push_back(timeoutMs);
        return true;
    }
    static std::vector<uint32_t>& frameTimeouts()
    {
        static std::vector<uint32_t> timeouts;
        return timeouts;
    }
};

// Installs a gateway creator for one class for the span of a test.
class CScopedInterfaceGateway {
public:
    CScopedInterfaceGateway(std::string_view className, std::shared_ptr<CFakeGatewayPStoI::SShared> shared)
        : m_creator(CProtocolGatewayFactory::InterfaceGatewayCreators(), std::string(className),
                    [shared] { return std::make_unique<CFakeGatewayPStoI>(shared); })
    {}

private:
    CScopedCreator<CProtocolGatewayFactory::InterfaceGatewayCreator> m_creator;
};

// Makes every new interface manager of the layer a fake, and keeps the last one made.
class CScopedFakeInterfaceManagers {
public:
    CScopedFakeInterfaceManagers()
    {
        m_previous = CInterfaceManagerCreator::SetCreator([this](int32_t instanceId) {
            auto manager = std::make_unique<CFakeInterfaceManager>(instanceId);
            std::lock_guard<std::mutex> guard(m_mutex);
            m_made.push_back(manager.get());
            return manager;
        });
    }
    ~CScopedFakeInterfaceManagers() { CInterfaceManagerCreator::SetCreator(m_previous); }
    CScopedFakeInterfaceManagers(const CScopedFakeInterfaceManagers&) = delete;
    CScopedFakeInterfaceManagers& operator=(const CScopedFakeInterfaceManagers&) = delete;

    CFakeInterfaceManager* Last()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_made.empty() ? nullptr : m_made.back();
    }
    size_t Count()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_made.size();
    }

private:
    std::mutex m_mutex;
    std::vector<CFakeInterfaceManager*> m_made;  // owned by the stacks
    CInterfaceManagerCreator::Creator m_previous;
};

}  // namespace arvo::testing
