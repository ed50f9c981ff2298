// tests/gateways/Arvo2ExportsFixture.h
#pragma once

// A host's session with a simulated ARVO2: the key handle of "ARVO2" opened through every real
// layer on a pseudo-terminal, the device model at hand for checks and faults.

#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace arvo::test {

class CArvo2Session : public ::testing::Test {
protected:
    static constexpr uint16_t k_Node = 1;
    static constexpr double k_TimeScale = 50.0;  // simulated time runs that much faster than real time

    void Open(const char* stack, arvosim::ESerialProtocol protocol)
    {
        m_device.ServeArvo2();
        m_device.SetProtocol(protocol);
        ASSERT_TRUE(m_device.StartOnPty());
        unsigned int code = 0;
        m_handle = VCS_OpenDevice("ARVO2", stack, "RS232", m_device.PtyPath().c_str(), &code);
        ASSERT_NE(m_handle, nullptr) << std::hex << code;
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, 115200, 500, &code)) << std::hex << code;
    }
    void TearDown() override
    {
        unsigned int code = 0;
        VCS_CloseAllDevices(&code);
        m_device.Stop();
    }
    int64_t Object(uint16_t index, uint8_t subIndex)
    {
        return m_device.WithArvo2Device([&](arvosim::CArvo2Device& d) { return d.Dictionary().Get(index, subIndex); });
    }
    void SetObject(uint16_t index, uint8_t subIndex, int64_t value)
    {
        m_device.WithArvo2Device([&](arvosim::CArvo2Device& d) { d.Dictionary().Set(index, subIndex, value); });
    }

    CScopedTempRegistry m_registry;
    arvosim::CSimulatedDevice m_device{static_cast<uint8_t>(k_Node), k_TimeScale};
    ArvoHandle m_handle = nullptr;
};

}  // namespace arvo::test
