// tests/api/FakeCommunicationModel.h
#pragma once

// A communication model the tests put behind the exports through the module factory's seam: it
// opens paths in memory, answers names and selections from a script and records what it was asked.

#include "api/ARVO_WinDLLApp.h"
#include "api/ModuleFactory.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/CommandRoot.h"
#include "core/ErrorInfo.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace arvo::test {

// What the tests script and what the fakes record; shared by every model the seam makes.
struct FakeModelScript {
    // Atomic because the models count in their constructor, destructor and calls, and a test can
    // read the numbers without taking the mutex.
    std::atomic<int> created{0};
    std::atomic<int> destroyed{0};
    std::atomic<int> closeAllCalls{0};

    // Guards the names, selections, rates and failure codes below and also the set of open handles
    // in each model. The throw flags and the command handler are read without it, so a test sets
    // them while no call is running.
    std::mutex mutex;
    // Device, protocol stack, interface and port, in this order; they are recorded even when the
    // open is then refused.
    std::vector<std::string> lastOpenNames;
    std::vector<std::string> lastKeyHandleNames;
    // A kind that the test did not fill gives an empty list and still counts as success.
    std::map<std::string, std::vector<std::string>> selections;  // "device", "stack", "interface", "port"
    std::vector<uint32_t> baudrates;
    uint32_t selectionFailure = 0;  // nonzero: selections fail with it
    uint32_t nameFailure = 0;       // nonzero: the name getters fail with it
    std::string deviceName = "ARVO4";
    bool throwOnCommand = false;
    bool throwOnNames = false;
    // Runs a command: fills its return values and status.
    std::function<bool(CCommandRoot& command)> commandHandler;
    CCommandRoot* lastCommand = nullptr;  // valid only inside the handler
};

// Models share the script but not their handles: each has its own open set and its own numbering,
// so a handle from one model means nothing to another.
class CFakeCommunicationModel : public CVirtualDeviceCommunicationModelBase {
public:
    // Keeps a reference, so the script must outlive the model; the destructor still counts into
    // it.
    explicit CFakeCommunicationModel(FakeModelScript& script) : m_script(script) { ++m_script.created; }
    ~CFakeCommunicationModel() override { ++m_script.destroyed; }

    // Success depends on the device name alone; the other names are merely recorded. The handle is
    // written on success only, and a null errorInfo is accepted.
    bool OpenDevice(std::string, std::string deviceName, std::string protocolStackName, std::string interfaceName,
                    std::string portName, uint64_t* keyHandle, CErrorInfo* errorInfo) override
    {
        std::lock_guard<std::mutex> guard(m_script.mutex);
        m_script.lastOpenNames = {deviceName, protocolStackName, interfaceName, portName};
        if (deviceName != "ARVO4") {
            if (errorInfo != nullptr)
                errorInfo->SetErrorCode(0x10000005);
            return false;
        }
        *keyHandle = Register();
        if (errorInfo != nullptr)
            errorInfo->Reset();
        return true;
    }
    // Needs an open gateway handle. The new handle joins the same set with no link to the gateway,
    // so closing the gateway leaves it open.
    bool OpenSubDevice(std::string, std::string, std::string, uint64_t gatewayKeyHandle, uint64_t* keyHandle,
                       CErrorInfo* errorInfo) override
    {
        std::lock_guard<std::mutex> guard(m_script.mutex);
        if (m_open.count(gatewayKeyHandle) == 0) {
            if (errorInfo != nullptr)
                errorInfo->SetErrorCode(0x10000003);
            return false;
        }
        *keyHandle = Register();
        return true;
    }
    bool CloseDevice(uint64_t keyHandle, CErrorInfo* errorInfo) override
    {
        std::lock_guard<std::mutex> guard(m_script.mutex);
        // erase returns 0 for an unknown handle and for one already closed, so a second close of
        // the same handle fails with 0x10000003.
        if (m_open.erase(keyHandle) == 0) {
            if (errorInfo != nullptr)
                errorInfo->SetErrorCode(0x10000003);
            return false;
        }
        return true;
    }
    bool CloseAllDevices(CErrorInfo*) override
    {
        std::lock_guard<std::mutex> guard(m_script.mutex);
        ++m_script.closeAllCalls;
        // The handle counter is not reset, so a device opened afterwards gets a number this model
        // has not used before.
        m_open.clear();
        return true;
    }
    bool AreAllDevicesClosed() override
    {
        std::lock_guard<std::mutex> guard(m_script.mutex);
        return m_open.empty();
    }
    // Reports success and leaves the open set as it is, sub-devices included.
    bool CloseAllSubDevices(uint64_t, CErrorInfo*) override { return true; }
    // The names are recorded but not matched: the lowest open handle is returned. With 0x40001 and
    // 0x40002 open and the first one closed, the answer is 0x40002.
    bool GetKeyHandle(std::string, std::string deviceName, std::string protocolStackName, std::string interfaceName,
                      std::string portName, uint64_t* keyHandle, CErrorInfo* errorInfo) override
    {
        std::lock_guard<std::mutex> guard(m_script.mutex);
        m_script.lastKeyHandleNames = {deviceName, protocolStackName, interfaceName, portName};
        if (m_open.empty()) {
            if (errorInfo != nullptr)
                errorInfo->SetErrorCode(0x10000003);
            return false;
        }
        *keyHandle = *m_open.begin();
        return true;
    }

    bool GetDeviceNameSelection(std::string, std::vector<std::string>* names, CErrorInfo* errorInfo) override
    {
        return Select("device", names, errorInfo);
    }
    bool GetProtocolStackNameSelection(std::string, std::string, std::vector<std::string>* names,
                                       CErrorInfo* errorInfo) override
    {
        return Select("stack", names, errorInfo);
    }
    bool GetInterfaceNameSelection(std::string, std::string, std::string, std::vector<std::string>* names,
                                   CErrorInfo* errorInfo) override
    {
        return Select("interface", names, errorInfo);
    }
    bool GetPortNameSelection(std::string, std::string, std::string, std::string, std::vector<std::string>* names,
                              CErrorInfo* errorInfo) override
    {
        return Select("port", names, errorInfo);
    }
    // Does not go through Select, so selectionFailure has no effect here; the call succeeds with
    // whatever rates the script holds.
    bool GetBaudrateSelection(std::string, std::string, std::string, std::string, std::string,
                              std::vector<uint32_t>* baudrates, CErrorInfo*) override
    {
        std::lock_guard<std::mutex> guard(m_script.mutex);
        *baudrates = m_script.baudrates;
        return true;
    }

    bool GetDeviceName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo) override
    {
        // Passes the script's string by reference; Name copies it once it holds the mutex.
        return Name(keyHandle, m_script.deviceName, name, errorInfo);
    }
    bool GetProtocolStackName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo) override
    {
        return Name(keyHandle, "CANopen", name, errorInfo);
    }
    bool GetInterfaceName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo) override
    {
        return Name(keyHandle, "USB", name, errorInfo);
    }
    bool GetPortName(uint64_t keyHandle, std::string* name, CErrorInfo* errorInfo) override
    {
        return Name(keyHandle, "USB0", name, errorInfo);
    }

    // Three steps in a fixed order: the scripted exception, the check of the handle, then the
    // test's handler. The handler's result becomes the result of the call.
    bool ExecuteCommand(CCommandRoot* command, uint64_t keyHandle, uint64_t) override
    {
        if (m_script.throwOnCommand) {
            throw std::runtime_error("fake failure");
        }
        {
            // Held for the handle check alone. The handler runs outside this block, so two threads
            // can be inside it at once, which the reuse test waits for; under the lock they would
            // run one after the other.
            std::lock_guard<std::mutex> guard(m_script.mutex);
            if (m_open.count(keyHandle) == 0) {
                CErrorInfo notOpen;
                notOpen.SetErrorCode(0x10000003);
                // A closed handle is reported through the command's own status, as this method has
                // no errorInfo argument; the handler is not called.
                command->SetStatus(false, &notOpen);
                return false;
            }
        }
        // Without a handler the command fails and its status stays untouched.
        return m_script.commandHandler ? m_script.commandHandler(*command) : false;
    }

private:
    // The caller must already hold the script's mutex. Locking it here again would be undefined,
    // as std::mutex is not recursive.
    uint64_t Register()
    {
        // The first handle is 0x40001, the next 0x40002, so none is ever zero.
        const uint64_t keyHandle = 0x40001 + m_next++;
        m_open.insert(keyHandle);
        return keyHandle;
    }
    // The scripted failure comes first and leaves the caller's list unchanged; otherwise the list
    // is replaced as a whole.
    bool Select(const std::string& kind, std::vector<std::string>* names, CErrorInfo* errorInfo)
    {
        std::lock_guard<std::mutex> guard(m_script.mutex);
        if (m_script.selectionFailure != 0) {
            if (errorInfo != nullptr)
                errorInfo->SetErrorCode(m_script.selectionFailure);
            return false;
        }
        *names = m_script.selections[kind];
        return true;
    }
    bool Name(uint64_t keyHandle, const std::string& value, std::string* name, CErrorInfo* errorInfo)
    {
        // Thrown before the lock and before the handle check, so it happens for any handle.
        if (m_script.throwOnNames) {
            throw std::bad_alloc();
        }
        std::lock_guard<std::mutex> guard(m_script.mutex);
        // A scripted failure wins over a handle that is not open: with nameFailure set, a closed
        // handle reports that code and not 0x10000003.
        const uint32_t failure = m_script.nameFailure != 0      ? m_script.nameFailure
                                 : m_open.count(keyHandle) == 0 ? 0x10000003u
                                                                : 0u;
        if (failure != 0) {
            if (errorInfo != nullptr)
                errorInfo->SetErrorCode(failure);
            return false;
        }
        *name = value;
        return true;
    }

    FakeModelScript& m_script;
    // Ordered, which is what makes GetKeyHandle return the lowest open handle.
    std::set<uint64_t> m_open;
    uint64_t m_next = 0;
};

// Puts fake models behind the exports for one test and releases them afterwards.
class CFakeModelScope {
public:
    explicit CFakeModelScope(bool withModel = true)
    {
        // Existing factories go before the creator is set, so that the exports build their model
        // anew and get it from the creator below.
        GetDllApp().DeleteFactories();
        CModuleFactory::SetModelCreatorForTesting(
            [this, withModel]() -> std::unique_ptr<CVirtualDeviceCommunicationModelBase> {
                // Returning no model lets a test see how the exports behave when none can be made.
                if (!withModel) {
                    return nullptr;
                }
                return std::make_unique<CFakeCommunicationModel>(script);
            });
    }
    // The creator holds this scope's address and the models refer to its script, so a copy would
    // end the seam for both when the first of them is destroyed.
    CFakeModelScope(const CFakeModelScope&) = delete;
    CFakeModelScope& operator=(const CFakeModelScope&) = delete;
    ~CFakeModelScope()
    {
        // The factories go while the script still exists, because the destructors of the models
        // write to it. Then the creator is cleared, since it points to this scope and would dangle
        // afterwards.
        GetDllApp().DeleteFactories();
        CModuleFactory::SetModelCreatorForTesting(nullptr);
    }

    FakeModelScript script;
};

}  // namespace arvo::test
