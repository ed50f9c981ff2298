// tests/support/Cia301Bench.h
#pragma once

// A bench of one CiA 301 node (the tests' own, CCia301CanNode) on a virtual CAN bus of its own,
// reached through a stand-in Kvaser library by a virtual device over "CANopen", as a host opens
// it on the registered paths: the handle the exports then take.

#include "api/ARVO_WinDLLApp.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ErrorInfo.h"
#include "support/Cia301CanNode.h"
#include "support/FakeCanLibrary.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>

namespace arvo::test {

// A way from a host to a CANopen node: a virtual device and the device name it reaches it as.
struct SCia301Path {
    const char* virtualDevice;
    const char* deviceName;
};

/// Every way the library reaches a CANopen node by an object access: each family's own virtual
/// device, and ARVO P under both of its.
inline constexpr SCia301Path k_Cia301Paths[] = {
    {"VAVAD 2", "ARVO"}, {"VAVAD 2", "ARVO2"}, {"VAVAD 2", "ARVO4"}, {"VAVAD 2", "VOSK"},
    {"VAVAD 2", "YELVO"}, {"DRIVE", "ARVO P"},  {"PLC", "ARVO P"},    {"PLC 2", "ARVO2 P"},
};

inline void PrintTo(const SCia301Path& path, std::ostream* out)
{
    *out << path.deviceName << " under \"" << path.virtualDevice << "\"";
}

/// A path as a test name: "VAVAD_2_ARVO".
inline std::string Cia301PathName(const SCia301Path& path)
{
    std::string name = std::string(path.virtualDevice) + "_" + path.deviceName;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

class CCia301Bench {
public:
    explicit CCia301Bench(uint8_t nodeId) : m_node(nodeId)
    {
        m_library.SetChannels({{m_bus.c_str(), 7002, "Kvaser Bench Board v2", 2, 0, "", 0}});
    }
    CCia301Bench(const CCia301Bench&) = delete;
    CCia301Bench& operator=(const CCia301Bench&) = delete;
    ~CCia301Bench() { Close(); }

    CCia301CanNode& Node() { return m_node; }
    ArvoHandle Handle() const { return m_handle; }

    /// Starts the node (define its objects first) and opens `deviceName` under `virtualDevice`
    /// over "CANopen" on it, with a generous time-out: a loaded machine may schedule the node
    /// late. The node's request record starts empty.
    ::testing::AssertionResult Open(const SCia301Path& path) { return Open(path.virtualDevice, path.deviceName); }
    ::testing::AssertionResult Open(const char* virtualDevice, const char* deviceName)
    {
        if (!m_node.Start(m_bus)) {
            return ::testing::AssertionFailure() << "the node joins no bus";
        }
        CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
        CVirtualCommandSet_Manager* manager = model != nullptr ? model->GetVirtualCommandSetManager() : nullptr;
        if (manager == nullptr) {
            return ::testing::AssertionFailure() << "no virtual command set manager";
        }
        CErrorInfo error;
        if (!manager->InitVirtualDeviceInterface(virtualDevice, deviceName, "CANopen", "Kvaser", &error)) {
            return ::testing::AssertionFailure() << "init: " << std::hex << error.GetErrorCode();
        }
        const uint64_t key = manager->OpenDevice(virtualDevice, deviceName, "CANopen", k_Interface, "CAN0", &error);
        if (key == 0) {
            return ::testing::AssertionFailure() << "open: " << std::hex << error.GetErrorCode();
        }
        m_handle = reinterpret_cast<ArvoHandle>(key);
        unsigned int code = 0;
        if (!VCS_SetProtocolStackSettings(m_handle, 1000000, 1000, &code)) {
            return ::testing::AssertionFailure() << "settings: " << std::hex << code;
        }
        static_cast<void>(m_node.Requests());
        return ::testing::AssertionSuccess();
    }
    void Close()
    {
        if (m_handle != nullptr) {
            unsigned int code = 0;
            VCS_CloseAllDevices(&code);
            m_handle = nullptr;
        }
        m_node.Stop();
    }

private:
    static constexpr const char* k_Interface = "Kvaser_Bench Board v2 0";

    CScopedTempRegistry m_registry;
    const std::string m_bus = UniqueBusName();
    CFakeCanLibrary m_library{"libcanlib32.so"};
    CCia301CanNode m_node;
    ArvoHandle m_handle = nullptr;
};

}  // namespace arvo::test
