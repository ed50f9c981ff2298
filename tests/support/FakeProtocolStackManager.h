// tests/support/FakeProtocolStackManager.h
#pragma once

// Stand-ins for the layer below the devices: a device-to-protocol gateway whose behaviour per
// command id the test scripts (shared by all clones), and a protocol-stack manager that keeps
// paths, handles and default settings in memory and records what it was asked.

#include "core/CreatorRegistry.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Gateway.h"
#include "core/Layer.h"
#include "dcs/LowerLayerFactory.h"
#include "ps/ProtocolStackManagerBase.h"
#include "support/ScriptedGateway.h"
#include "util/NameSelection.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace arvo::testing {

// Command ids the fake gateway knows.
inline constexpr uint32_t k_FakeKeepLockedCommand = 0x20013;  // ends with the gateway still locked
inline constexpr uint32_t k_FakeUnlockCommand = 0x20016;      // ends with the gateway unlocked
inline constexpr uint32_t k_FakeSimpleCommand = 0x20010;      // succeeds, unlocks

// Clones hold this through a shared pointer, so it lives as long as the last gateway using it. The
// counter is atomic and can rise from several clones at once; onProcess has no such protection, so
// set it before commands run.
struct SFakeGatewayScript {
    std::atomic<int> processed{0};
    std::function<void(uint32_t)> onProcess;  // called with the id, under the gateway's lock
};

class CFakeGateway : public TScriptedGatewayBase<CGateway> {
public:
    // Without a script the gateway makes its own, so m_script is not null and RunStep and Script()
    // dereference it unchecked.
    explicit CFakeGateway(std::string className, std::shared_ptr<SFakeGatewayScript> script = nullptr)
        : m_className(std::move(className)),
          m_script(script ? std::move(script) : std::make_shared<SFakeGatewayScript>())
    {
        SetLayers(k_Layer_Device, k_Layer_Protocol);
    }

    std::unique_ptr<CGateway> Clone() const override
    {
        // Passing the same script on makes a clone add to the same count and call the same
        // callback as its source.
        auto clone = std::make_unique<CFakeGateway>(m_className, m_script);
        clone->CopyLayersAndSettings(*this);
        return clone;
    }

    SScriptedStep RunStep(CCommandRoot& command, CLayerManagerBase* lowerManager) override
    {
        const uint32_t id = command.GetCommandId();
        // Set before the null check, so a support test also sees a successful command.
        command.SetStatus(true, nullptr);
        if (lowerManager == nullptr) {  // a support test of the command-info writer
            return {true, false};
        }
        // Support tests have already returned, so the count covers only commands run with a lower
        // manager.
        ++m_script->processed;
        if (m_script->onProcess) {
            m_script->onProcess(id);
        }
        // Only 0x20013 gives {true, true}. 0x20016, 0x20010 and ids not listed above all give
        // {true, false}.
        return {true, id == k_FakeKeepLockedCommand};
    }

    const std::string& GetClassName() const { return m_className; }
    SFakeGatewayScript& Script() { return *m_script; }

private:
    std::string m_className;
    std::shared_ptr<SFakeGatewayScript> m_script;
};

// One recorded default-settings call.
struct SDefaultCall {
    std::string stack;
    std::string interfaceName;
    uint32_t baudrate;
    uint32_t timeoutMs;
    // Compares all four members, so a test can check a recorded call against a whole expected one.
    bool operator==(const SDefaultCall&) const = default;
};

class CFakeProtocolStackManager : public CProtocolStackManagerBase {
public:
    explicit CFakeProtocolStackManager(int32_t managerId) : CProtocolStackManagerBase(managerId) {}

    // The four Init variants differ only in their parameters: each records just the stack name,
    // and failingStacks decides the result.
    bool InitProtocolStack(std::string name, CErrorInfo* /*errorInfo*/) override { return AddStack(name); }
    bool InitProtocolStackInterface(std::string name, std::string /*interfaceName*/, CErrorInfo*) override
    {
        return AddStack(name);
    }
    bool InitProtocolStackPort(std::string name, std::string, std::string, CErrorInfo*) override
    {
        return AddStack(name);
    }
    bool InitProtocolStackOverDevice(std::string name, std::string, std::string, CErrorInfo*) override
    {
        return AddStack(name);
    }
    bool ContainsProtocolStack(std::string name) override
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        for (const auto& stack : stacks) {
            // Names are matched by IsSameName here, while OpenProtocolStack compares the parts of
            // a path as exact strings.
            if (IsSameName(stack, name)) {
                return true;
            }
        }
        return false;
    }

    uint64_t OpenProtocolStack(std::string name, std::string interfaceName, std::string portName,
                               CErrorInfo* errorInfo) override
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        // Checked before the lookup, so with failOpen set even a path that is already open gives
        // 0.
        if (failOpen) {
            if (errorInfo != nullptr) {
                errorInfo->SetError(k_Error_OpeningPort, nullptr);
            }
            return 0;
        }
        auto path = std::make_tuple(name, interfaceName, portName);
        // Opening a known path again returns its existing handle. Nothing counts the openings, so
        // a single close ends the path for everyone who opened it.
        for (const auto& [handle, known] : paths) {
            if (known == path) {
                return handle;
            }
        }
        // A successful close moves one from paths to closed, so the sum never falls and handles
        // are not reused. Open A gives 0x20001 and B 0x20002; after closing A the sum is 1 + 1, so
        // the next new path gets 0x20003.
        const uint64_t handle = 0x20001 + paths.size() + closed.size();
        paths[handle] = path;
        return handle;
    }
    uint64_t OpenProtocolStackOverDevice(std::string name, uint64_t gatewayKeyHandle, std::string gatewayDeviceName,
                                         CErrorInfo* errorInfo) override
    {
        // Takes no lock here, because OpenProtocolStack locks the same non-recursive mutex. The
        // gateway's handle becomes the port name in decimal: 0x20001 is stored as "131073", which
        // GetPortName then returns.
        return OpenProtocolStack(name, gatewayDeviceName, std::to_string(gatewayKeyHandle), errorInfo);
    }
    bool CloseProtocolStack(uint64_t keyHandle, CErrorInfo* errorInfo) override
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        // A scripted failure leaves the path open and adds nothing to closed.
        if (failClose) {
            if (errorInfo != nullptr) {
                errorInfo->SetError(k_Error_ClosingPort, nullptr);
            }
            return false;
        }
        // Recorded before the handle is looked up, so unknown handles appear too. Closing 0x20001
        // twice leaves two entries, and the second call returns false.
        closed.push_back(keyHandle);
        return paths.erase(keyHandle) == 1;
    }
    // Fails for every handle, also for paths opened over a device, and leaves the output argument
    // untouched.
    bool GetGatewayKeyHandle(uint64_t, uint64_t&, CErrorInfo*) override { return false; }

    bool GetProtocolStackName(uint64_t keyHandle, std::string& name, CErrorInfo*) override
    {
        return PathPart<0>(keyHandle, name);
    }
    bool GetInterfaceName(uint64_t keyHandle, std::string& name, CErrorInfo*) override
    {
        return PathPart<1>(keyHandle, name);
    }
    bool GetPortName(uint64_t keyHandle, std::string& name, CErrorInfo*) override
    {
        return PathPart<2>(keyHandle, name);
    }

    bool SetDefaultProtocolStackSettings(std::string name, std::string interfaceName, uint32_t baudrate,
                                         uint32_t timeoutMs, CErrorInfo*) override
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        // Kept in call order with repeats, and without checking that the stack was initialised.
        defaults.push_back({name, interfaceName, baudrate, timeoutMs});
        return true;
    }
    bool GetProtocolStackNameSelection(std::vector<std::string>* names, CErrorInfo*) override
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        *names = stacks;
        return true;
    }
    bool GetInterfaceNameSelection(std::string, std::vector<std::string>* names, CErrorInfo*) override
    {
        *names = interfaces;
        return true;
    }
    bool InitBaudrateSelection(std::string, std::string, const std::vector<uint32_t>&, CErrorInfo*) override
    {
        return true;
    }
    bool SetLockingMode(uint64_t keyHandle, int32_t mode) override
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        // The last mode set for a handle wins. The handle need not be open, and closing it keeps
        // the entry.
        lockingModes[keyHandle] = mode;
        return true;
    }

    bool HasOpenPath(uint64_t keyHandle) const
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        return paths.count(keyHandle) == 1;
    }

    // Script and record; touched by the test thread only while no other thread runs.
    std::vector<std::string> stacks;  // initialised stacks, in order
    std::vector<std::string> interfaces = {"RS232", "USB", "CAN_ixx_usb 0"};
    // Matched by exact string in AddStack; fill it before the Init call that should fail.
    std::set<std::string> failingStacks;  // InitProtocolStack* of these fails
    std::vector<SDefaultCall> defaults;
    std::map<uint64_t, std::tuple<std::string, std::string, std::string>> paths;
    std::vector<uint64_t> closed;
    std::map<uint64_t, int32_t> lockingModes;
    bool failOpen = false;
    bool failClose = false;

private:
    // Shared by all Init variants. A name given twice is listed twice, and
    // GetProtocolStackNameSelection returns the list as it stands.
    bool AddStack(const std::string& name)
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        stacks.push_back(name);  // tried, in order, whether it fails or not
        return failingStacks.count(name) == 0;
    }

    // The index is a template parameter because std::get needs it at compile time: 0 is the stack,
    // 1 the interface, 2 the port. For a handle that is not open, name keeps its old value.
    template <size_t Part>
    bool PathPart(uint64_t keyHandle, std::string& name) const
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        auto found = paths.find(keyHandle);
        if (found == paths.end()) {
            return false;
        }
        name = std::get<Part>(found->second);
        return true;
    }

    // Mutable so that the const readers HasOpenPath and PathPart can lock it.
    mutable std::mutex m_mutex;
};

// Installs fake gateways for every family gateway class and fake protocol-stack managers for
// the scope of one test; keeps a pointer to every manager made (owned by the devices).
class CFakeLowerLayer {
public:
    CFakeLowerLayer()
    {
        for (std::string_view className : CLowerLayerFactory::GetGatewayClassNames()) {
            std::string name(className);
            // The lambda copies the shared pointer, so all these gateways report to one script.
            // Change the object that script points to; assigning another pointer to the member
            // later does not reach them.
            m_gateways.emplace_back(CLowerLayerFactory::GatewayCreators(), name,
                                    [name, script = script]() { return std::make_unique<CFakeGateway>(name, script); });
        }
        // The creator captures this, so the object must stay at its address and outlive the
        // creator's installation.
        m_previousManagerCreator = CLowerLayerFactory::SetProtocolStackManagerCreator([this](int32_t managerId) {
            auto manager = std::make_unique<CFakeProtocolStackManager>(managerId);
            std::lock_guard<std::mutex> hold(m_mutex);
            // Runs before the manager is recorded or handed out, so its settings hold from the
            // first call. m_mutex is held meanwhile, so the callback must not create another
            // manager through this creator.
            if (prepareManager) {
                prepareManager(*manager);
            }
            // The pointer has to be taken before the move below, which leaves manager null.
            managers.push_back(manager.get());
            return std::unique_ptr<CProtocolStackManagerBase>(std::move(manager));
        });
    }
    // Puts the previous creator back before the members that the installed lambda uses are
    // destroyed. Nested instances must therefore end in reverse order of creation.
    ~CFakeLowerLayer() { CLowerLayerFactory::SetProtocolStackManagerCreator(std::move(m_previousManagerCreator)); }
    CFakeLowerLayer(const CFakeLowerLayer&) = delete;
    CFakeLowerLayer& operator=(const CFakeLowerLayer&) = delete;

    // An entry is valid only as long as the manager's owner keeps it; destroying a manager does
    // not remove its entry.
    std::vector<CFakeProtocolStackManager*> managers;  // in creation order, not owned
    std::shared_ptr<SFakeGatewayScript> script = std::make_shared<SFakeGatewayScript>();
    std::function<void(CFakeProtocolStackManager&)> prepareManager;  // runs on each new manager

private:
    std::mutex m_mutex;
    std::vector<CScopedCreator<CLowerLayerFactory::GatewayCreator>> m_gateways;
    CLowerLayerFactory::ProtocolStackManagerCreator m_previousManagerCreator;
};

}  // namespace arvo::testing
