// tests/api/VcsTestSupport.h
#pragma once

// Stand-ins below the application layer for its tests: a recording device-layer manager, an
// application-to-device gateway whose commands can keep its lock, and a fixture that installs
// both for the "VAVAD 2" kind.

#include "api/VirtualCommandSet_Manager.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/GatewayVCStoDCS.h"
#include "core/Layer.h"
#include "core/LayerManagerBase.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "dcs/DeviceCommandSetManagerFactory.h"
#include "support/ScriptedGateway.h"
#include "util/NameSelection.h"
#include "vcs/GatewayFactory_VCS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace arvo::testing {

// What the scripted gateways of one test share: the commands they ran and which ids keep the lock.
struct GatewayScript {
    std::mutex mutex;
    std::vector<std::pair<std::thread::id, uint32_t>> runs;
    std::set<uint32_t> keepLockedIds;
    std::vector<uint32_t> frameTimeouts;

    void Record(uint32_t id)
    {
        std::lock_guard<std::mutex> guard(mutex);
        runs.emplace_back(std::this_thread::get_id(), id);
    }
    std::vector<uint32_t> RunIds()
    {
        std::lock_guard<std::mutex> guard(mutex);
        std::vector<uint32_t> ids;
        for (const auto& run : runs) {
            ids.push_back(run.second);
        }
        return ids;
    }
};

class CScriptedVcsGateway final : public TScriptedGatewayBase<CGatewayVCStoDCS> {
public:
    explicit CScriptedVcsGateway(std::shared_ptr<GatewayScript> script) : m_script(std::move(script))
    {
        InitErrorProducer(k_Layer_Application, "ScriptedVcsGateway");
        InitParameterSet();
        DefineParameterText("TestSetting", "0");
    }

    std::unique_ptr<CGateway> Clone() const override
    {
        auto clone = std::make_unique<CScriptedVcsGateway>(m_script);
        clone->CopyLayersAndSettings(*this);
        return clone;
    }

    SScriptedStep RunStep(CCommandRoot& command, CLayerManagerBase* /*lowerManager*/) override
    {
        m_script->Record(command.GetCommandId());
        command.SetStatus(true, nullptr);
        return {true, m_script->keepLockedIds.count(command.GetCommandId()) != 0};
    }

    bool UpdateFrameTimeout(CLayerManagerBase* /*lowerManager*/, uint64_t /*lowerHandle*/,
                            uint64_t /*transactionHandle*/, uint32_t timeoutMs) override
    {
        std::lock_guard<std::mutex> guard(m_script->mutex);
        m_script->frameTimeouts.push_back(timeoutMs);
        return false;
    }

private:
    std::shared_ptr<GatewayScript> m_script;
};

// An opened device-layer path of the fake.
struct FakePath {
    std::string device;
    std::string protocolStack;
    std::string interfaceName;
    std::string port;
    uint64_t gatewayHandle = 0;  // the device handle it runs over, for sub-devices
    uint32_t baudrate = 0;
    uint32_t timeoutMs = 0;
};

// A device-layer manager that records what it is asked and answers from tables the test fills.
class CFakeDeviceManager final : public CDeviceCommandSetManagerBase {
public:
    explicit CFakeDeviceManager(int32_t managerId) : CDeviceCommandSetManagerBase(managerId)
    {
        SetLayer(k_Layer_Device);
    }

    // ---- path set-up, selections ----
    bool InitDevicePort(std::string device, std::string stack, std::string interfaceName, std::string port,
                        CErrorInfo* /*errorInfo*/) override
    {
        return AddDevice("InitDevicePort " + device + "|" + stack + "|" + interfaceName + "|" + port, device);
    }
    bool InitDeviceInterface(std::string device, std::string stack, std::string interfaceName,
                             CErrorInfo* /*errorInfo*/) override
    {
        return AddDevice("InitDeviceInterface " + device + "|" + stack + "|" + interfaceName, device);
    }
    bool InitDevice(std::string device, CErrorInfo* /*errorInfo*/) override
    {
        return AddDevice("InitDevice " + device, device);
    }
    bool InitDeviceOverGateway(std::string device, std::string stack, std::string gatewayDevice,
                               std::string gatewayStack, CErrorInfo* /*errorInfo*/) override
    {
        return AddDevice("InitDeviceOverGateway " + device + "|" + stack + "|" + gatewayDevice + "|" + gatewayStack,
                         device);
    }
    bool ContainsDevice(std::string device) override
    {
        return std::any_of(m_devices.begin(), m_devices.end(),
                           [&](const std::string& held) { return IsSameName(held, device); });
    }
    bool GetDeviceNameSelection(std::vector<std::string>* names, CErrorInfo* /*errorInfo*/) override
    {
        *names = m_devices;
        return true;
    }
    bool GetProtocolStackNameSelection(std::string /*device*/, std::vector<std::string>* names,
                                       CErrorInfo* /*errorInfo*/) override
    {
        *names = m_stacks;
        return true;
    }
    bool GetInterfaceNameSelection(std::string, std::string, std::vector<std::string>& names, CErrorInfo*) override
    {
        names = m_interfaces;
        return true;
    }
    bool GetPortNameSelection(std::string, std::string, std::string, std::vector<std::string>& names,
                              CErrorInfo*) override
    {
        names = m_ports;
        return true;
    }
    bool GetBaudrateSelection(std::string, std::string, std::string, std::string, std::vector<uint32_t>& baudrates,
                              CErrorInfo*) override
    {
        baudrates = m_baudrates;
        return true;
    }
    bool ResetPortNameSelection(std::string, std::string, std::string, CErrorInfo*) override { return true; }
    bool InitBaudrateSelection(std::string, std::string, std::string, const std::vector<uint32_t>&,
                               CErrorInfo*) override
    {
        return true;
    }
    bool SetDefaultProtocolStackSettings(std::string, std::string, std::string, uint32_t, uint32_t,
                                         CErrorInfo*) override
    {
        return true;
    }
    void InitJournal(CCommandJournal* /*journal*/) override {}
    void ResetJournal() override {}

    // ---- layer manager ----
    bool ExecuteCommand(CCommandRoot* command, uint64_t handle, uint64_t /*transactionHandle*/) override
    {
        Record("ExecuteCommand " + std::to_string(handle));
        if (command == nullptr || !IsOpen(handle)) {
            return false;
        }
        command->SetStatus(true, nullptr);
        return true;
    }
    bool SetParameterData(int32_t layer, uint64_t handle, std::string name, const void* data, uint32_t size,
                          CErrorInfo* errorInfo) override
    {
        Record("SetParameterData " + std::to_string(layer) + " " + std::to_string(handle) + " " + name);
        if (!IsOpen(handle)) {
            return Fail(errorInfo, k_Error_HandleNotValid);
        }
        const auto* bytes = static_cast<const uint8_t*>(data);
        std::lock_guard<std::mutex> guard(m_mutex);
        m_parameters[{handle, name}] = std::vector<uint8_t>(bytes, bytes + size);
        return true;
    }
    bool GetParameterData(int32_t /*layer*/, uint64_t handle, std::string name, void* buffer, uint32_t size,
                          CErrorInfo* errorInfo) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        auto found = m_parameters.find({handle, name});
        if (found == m_parameters.end() || found->second.size() != size) {
            if (errorInfo != nullptr) {
                errorInfo->SetErrorCode(k_Error_BadParameter);
            }
            return false;
        }
        std::copy(found->second.begin(), found->second.end(), static_cast<uint8_t*>(buffer));
        return true;
    }

    // ---- opening, closing, opened paths ----
    uint64_t OpenDevice(std::string device, std::string stack, std::string interfaceName, std::string port,
                        CErrorInfo* errorInfo) override
    {
        Record("OpenDevice " + device + "|" + stack + "|" + interfaceName + "|" + port);
        return Open({device, stack, interfaceName, port}, errorInfo);
    }
    uint64_t OpenDeviceOnProtocolStackHandle(std::string device, uint64_t stackHandle, CErrorInfo* errorInfo) override
    {
        Record("OpenDeviceOnProtocolStackHandle " + device + " " + std::to_string(stackHandle));
        return Open({device, "CANopen", "IXXAT", "CAN0"}, errorInfo);
    }
    uint64_t OpenSubDevice(std::string device, std::string stack, uint64_t gatewayHandle,
                           CErrorInfo* errorInfo) override
    {
        Record("OpenSubDevice " + device + "|" + stack + " " + std::to_string(gatewayHandle));
        FakePath path{device, stack, "", "", gatewayHandle};
        return Open(path, errorInfo);
    }
    bool CloseDevice(uint64_t handle, CErrorInfo* errorInfo) override
    {
        Record("CloseDevice " + std::to_string(handle));
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_failingCloses.count(handle) != 0) {
            return Fail(errorInfo, k_Error_ClosingPort);
        }
        return m_paths.erase(handle) != 0 || Fail(errorInfo, k_Error_HandleNotValid);
    }
    bool UnregisterKeyHandle(uint64_t handle, int32_t /*value*/, CErrorInfo* errorInfo) override
    {
        Record("UnregisterKeyHandle " + std::to_string(handle));
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_paths.erase(handle) != 0 || Fail(errorInfo, k_Error_HandleNotValid);
    }
    bool IsKeyHandleOpenedBy(uint64_t gatewayHandle, uint64_t handle) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        auto found = m_paths.find(handle);
        return found != m_paths.end() && found->second.gatewayHandle == gatewayHandle;
    }
    bool GetGatewayKeyHandle(uint64_t handle, uint64_t& gatewayHandle, CErrorInfo* errorInfo) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        auto found = m_paths.find(handle);
        if (found == m_paths.end() || found->second.gatewayHandle == 0) {
            return Fail(errorInfo, k_Error_HandleNotValid);
        }
        gatewayHandle = found->second.gatewayHandle;
        return true;
    }
    bool GetProtocolStackKeyHandle(uint64_t handle, uint64_t& stackHandle, CErrorInfo* errorInfo) override
    {
        if (!IsOpen(handle)) {
            return Fail(errorInfo, k_Error_HandleNotValid);
        }
        stackHandle = handle - 0x10000;
        return true;
    }
    bool GetDeviceName(uint64_t handle, std::string& name, CErrorInfo* errorInfo) override
    {
        return PathName(handle, &FakePath::device, name, errorInfo);
    }
    bool GetProtocolStackName(uint64_t handle, std::string& name, CErrorInfo* errorInfo) override
    {
        return PathName(handle, &FakePath::protocolStack, name, errorInfo);
    }
    bool GetInterfaceName(uint64_t handle, std::string& name, CErrorInfo* errorInfo) override
    {
        return PathName(handle, &FakePath::interfaceName, name, errorInfo);
    }
    bool GetPortName(uint64_t handle, std::string& name, CErrorInfo* errorInfo) override
    {
        return PathName(handle, &FakePath::port, name, errorInfo);
    }
    bool GetProtocolStackSettings(uint64_t handle, uint32_t& baudrate, uint32_t& timeoutMs,
                                  CErrorInfo* errorInfo) override
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        auto found = m_paths.find(handle);
        if (found == m_paths.end()) {
            return Fail(errorInfo, k_Error_HandleNotValid);
        }
        baudrate = found->second.baudrate;
        timeoutMs = found->second.timeoutMs;
        return true;
    }
    bool SetProtocolStackSettings(uint64_t handle, uint32_t baudrate, uint32_t timeoutMs, int32_t /*onlyIfChanged*/,
                                  CErrorInfo* errorInfo) override
    {
        Record("SetProtocolStackSettings " + std::to_string(baudrate) + " " + std::to_string(timeoutMs));
        std::lock_guard<std::mutex> guard(m_mutex);
        auto found = m_paths.find(handle);
        if (found == m_paths.end() || m_refuseSettings) {
            return Fail(errorInfo, k_Error_ConfiguringPortSettings);
        }
        found->second.baudrate = baudrate;
        found->second.timeoutMs = timeoutMs;
        return true;
    }
    bool GetProtocolStackSettingsByNames(std::string, std::string, std::string, uint32_t& baudrate,
                                         uint32_t& timeoutMs, CErrorInfo*) override
    {
        baudrate = m_defaultBaudrate;
        timeoutMs = m_defaultTimeoutMs;
        return true;
    }
    bool EnableTracing(uint64_t handle, std::string, CErrorInfo* errorInfo) override
    {
        return IsOpen(handle) || Fail(errorInfo, k_Error_HandleNotValid);
    }
    bool DisableTracing(uint64_t handle, CErrorInfo* errorInfo) override
    {
        return IsOpen(handle) || Fail(errorInfo, k_Error_HandleNotValid);
    }
    bool AddInterfaceManager(std::string, std::string, CLayerManagerBase*) override { return true; }
    bool FindInterfaceManager(std::string, std::string, std::string, CLayerManagerBase*&) override { return false; }
    bool RemoveInterfaceManager(std::string, std::string, CLayerManagerBase*) override { return true; }
    bool AddProtocolStackManager(std::string, CProtocolStackManagerBase* manager) override
    {
        m_stackManager = manager;
        return true;
    }
    bool FindProtocolStackManager(std::string, std::string, CProtocolStackManagerBase*& manager) override
    {
        manager = m_stackManager;
        return m_stackManager != nullptr;
    }
    bool RemoveProtocolStackManager(std::string, CProtocolStackManagerBase* manager) override
    {
        if (manager != m_stackManager) {
            return false;
        }
        m_stackManager = nullptr;
        return true;
    }

    // ---- test controls ----
    std::vector<std::string> Calls()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_calls;
    }
    bool WasCalled(const std::string& prefix)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return std::any_of(m_calls.begin(), m_calls.end(),
                           [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
    }
    void FailCloseOf(uint64_t handle)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_failingCloses.insert(handle);
    }
    bool IsOpen(uint64_t handle)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_paths.count(handle) != 0;
    }

    std::vector<std::string> m_devices;
    std::vector<std::string> m_stacks;
    std::vector<std::string> m_interfaces;
    std::vector<std::string> m_ports;
    std::vector<uint32_t> m_baudrates;
    uint32_t m_defaultBaudrate = 0;
    uint32_t m_defaultTimeoutMs = 0;
    bool m_refuseSettings = false;
    CProtocolStackManagerBase* m_stackManager = nullptr;  // the one protocol-stack manager added, not owned

private:
    bool AddDevice(const std::string& call, const std::string& device)
    {
        Record(call);
        if (!ContainsDevice(device)) {
            m_devices.push_back(device);
        }
        return true;
    }
    uint64_t Open(const FakePath& path, CErrorInfo* /*errorInfo*/)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        const uint64_t handle = 0x30001 + m_nextHandle++;
        m_paths[handle] = path;
        return handle;
    }
    bool PathName(uint64_t handle, std::string FakePath::*field, std::string& name, CErrorInfo* errorInfo)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        auto found = m_paths.find(handle);
        if (found == m_paths.end()) {
            return Fail(errorInfo, k_Error_HandleNotValid);
        }
        name = found->second.*field;
        return true;
    }
    static bool Fail(CErrorInfo* errorInfo, uint32_t code)
    {
        if (errorInfo != nullptr) {
            errorInfo->SetErrorCode(code);
        }
        return false;
    }
    void Record(const std::string& call)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_calls.push_back(call);
    }

    std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::map<uint64_t, FakePath> m_paths;
    std::map<std::pair<uint64_t, std::string>, std::vector<uint8_t>> m_parameters;
    std::set<uint64_t> m_failingCloses;
    uint64_t m_nextHandle = 0;
};

// Installs the fake device layer and scripted gateways for the "VAVAD 2" devices; removes them again.
class VcsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousCreator = CDeviceCommandSetManagerFactory::SetCreator([this](int32_t managerId) {
            auto manager = std::make_unique<CFakeDeviceManager>(managerId);
            m_deviceManagers.push_back(manager.get());
            return std::unique_ptr<CDeviceCommandSetManagerBase>(std::move(manager));
        });
        for (const char* className : k_GatewayClasses) {
            CGatewayFactory_VCS::SetCreator(className, [script = m_script] {
                return std::make_unique<CScriptedVcsGateway>(script);
            });
        }
    }
    void TearDown() override
    {
        for (const char* className : k_GatewayClasses) {
            CGatewayFactory_VCS::SetCreator(className, nullptr);
        }
        CDeviceCommandSetManagerFactory::SetCreator(m_previousCreator);
    }

    /// A manager with one "VAVAD 2" path per device name given.
    std::unique_ptr<CVirtualCommandSet_Manager> MakeManager(int32_t managerId,
                                                            std::vector<std::string> devices = {"ARVO4"})
    {
        auto manager = std::make_unique<CVirtualCommandSet_Manager>(managerId);
        for (const std::string& device : devices) {
            EXPECT_TRUE(manager->InitVirtualDeviceInterface("VAVAD 2", device, "DRAVO SERIAL V2", "USB", nullptr));
        }
        return manager;
    }
    CFakeDeviceManager& Device(size_t index = 0) { return *m_deviceManagers.at(index); }

    static constexpr const char* k_GatewayClasses[] = {"CGatewayDrive2ToArvo4", "CGatewayDrive2ToArvo2",
                                                       "CGatewayDrive2ToArvo"};
    std::shared_ptr<GatewayScript> m_script = std::make_shared<GatewayScript>();
    std::vector<CFakeDeviceManager*> m_deviceManagers;  // owned by the prototypes
    CDeviceCommandSetManagerFactory::Creator m_previousCreator;
};

}  // namespace arvo::testing
