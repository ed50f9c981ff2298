// tests/support/FakeDeviceManager.h
#pragma once

// The device layer as the layers above see it, for their tests: a device command set manager that
// records what it is asked, opens paths in memory and answers from lists the test fills.

#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "dcs/DeviceCommandSetManagerBase.h"
#include "util/NameSelection.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace arvo::testing {

// What the fake managers of one test were asked and how many lived, shared by all of them.
struct ManagerLog {
    std::vector<std::string> calls;  // "InitDevice ARVO4", ...
    int created = 0;
    int destroyed = 0;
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

// A device-layer manager that records what it is asked, keeps the paths it opened and answers the
// selections from lists the test fills.
class CFakeDeviceManager final : public CDeviceCommandSetManagerBase {
public:
    /// A fake of a manager id, with empty selections.
    explicit CFakeDeviceManager(int32_t managerId) : CDeviceCommandSetManagerBase(managerId)
    {
        SetLayer(k_Layer_Device);
    }
    /// A fake that counts its life and its set-up calls ("InitDevice ARVO4") in the log, holds the
    /// devices given and offers one stack, interface, port and bit rate.
    explicit CFakeDeviceManager(ManagerLog* log, std::vector<std::string> devices = {})
        : m_devices(std::move(devices)),
          m_stacks{"DRAVO SERIAL V2", "CANopen"},
          m_interfaces{"USB"},
          m_ports{"USB0"},
          m_baudrates{1000000},
          m_log(log)
    {
        ++m_log->created;
    }
    ~CFakeDeviceManager() override
    {
        if (m_log != nullptr) {
            ++m_log->destroyed;
        }
    }

    // ---- path set-up, selections ----
    bool InitDevicePort(std::string device, std::string stack, std::string interfaceName, std::string port,
                        CErrorInfo* errorInfo) override
    {
        return AddDevice("InitDevicePort", device, "|" + stack + "|" + interfaceName + "|" + port, errorInfo);
    }
    bool InitDeviceInterface(std::string device, std::string stack, std::string interfaceName,
                             CErrorInfo* errorInfo) override
    {
        return AddDevice("InitDeviceInterface", device, "|" + stack + "|" + interfaceName, errorInfo);
    }
    bool InitDevice(std::string device, CErrorInfo* errorInfo) override
    {
        return AddDevice("InitDevice", device, "", errorInfo);
    }
    bool InitDeviceOverGateway(std::string device, std::string stack, std::string gatewayDevice,
                               std::string gatewayStack, CErrorInfo* errorInfo) override
    {
        return AddDevice("InitDeviceOverGateway", device, "|" + stack + "|" + gatewayDevice + "|" + gatewayStack,
                         errorInfo);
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
    bool InitBaudrateSelection(std::string device, std::string, std::string, const std::vector<uint32_t>&,
                               CErrorInfo*) override
    {
        Log("InitBaudrateSelection " + device);
        return !m_failSettings;
    }
    bool SetDefaultProtocolStackSettings(std::string device, std::string, std::string, uint32_t, uint32_t,
                                         CErrorInfo*) override
    {
        Log("SetDefaultProtocolStackSettings " + device);
        return !m_failSettings;
    }
    void InitJournal(CCommandJournal* journal) override { m_journal = journal; }
    void ResetJournal() override { m_journal = nullptr; }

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
    bool GetProtocolStackSettingsByNames(std::string, std::string, std::string, uint32_t& baudrate, uint32_t& timeoutMs,
                                         CErrorInfo*) override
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
    std::set<std::string> m_failingDevices;               // set-up of these fails with "Bad device name"
    bool m_failSettings = false;                          // the bit-rate and default-settings calls fail
    CCommandJournal* m_journal = nullptr;

private:
    bool AddDevice(const std::string& operation, const std::string& device, const std::string& details,
                   CErrorInfo* errorInfo)
    {
        Record(operation + " " + device + details);
        Log(operation + " " + device);
        if (m_failingDevices.count(device) != 0) {
            return Fail(errorInfo, k_Error_BadDeviceName);
        }
        if (!ContainsDevice(device)) {
            m_devices.push_back(device);
        }
        return true;
    }
    void Log(const std::string& call)
    {
        if (m_log != nullptr) {
            m_log->calls.push_back(call);
        }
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
    ManagerLog* m_log = nullptr;  // the test's, not owned
};

}  // namespace arvo::testing
