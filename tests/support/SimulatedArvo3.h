// tests/support/SimulatedArvo3.h
#pragma once

// An ARVO3 as a host reaches it in-process: a simulated controller served on a pseudo-terminal
// and opened as "DRIVE 3" / "ARVO3" / "DRAVO SERIAL V2" / "RS232" on the library's own
// application-layer manager, so that the key handle works with every export. The default paths
// name no ARVO3, so the fixture registers the path itself.

#include "api/ARVO_WinDLLApp.h"
#include "api/ModuleFactory.h"
#include "api/VirtualCommandSet_Manager.h"
#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/ErrorInfo.h"
#include "sim/Arvo3Device.h"
#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace arvo::test {

class CSimulatedArvo3Test : public ::testing::Test {
protected:
    static constexpr uint16_t k_Node = 1;
    static constexpr uint32_t k_Baudrate = 115200;
    static constexpr uint32_t k_TimeoutMs = 500;  // an answer takes well under a millisecond

    // A device whose simulated time runs `timeScale` times as fast as real time.
    explicit CSimulatedArvo3Test(double timeScale = 20.0)
        : m_sim(std::make_unique<arvosim::CScaledClock>(timeScale), k_Node,
                [](const arvosim::CSimClock& clock, uint8_t node) {
                    return std::make_unique<arvosim::CArvo3Device>(clock, node);
                })
    {}

    void SetUp() override
    {
        ASSERT_TRUE(m_sim.StartOnPty());
        CVirtualCommandSet_Manager* manager = Manager();
        ASSERT_NE(manager, nullptr);
        CErrorInfo error;
        ASSERT_TRUE(manager->InitVirtualDeviceInterface("DRIVE 3", "ARVO3", "DRAVO SERIAL V2", "RS232", &error))
            << std::hex << error.GetErrorCode();
        const uint64_t key =
            manager->OpenDevice("DRIVE 3", "ARVO3", "DRAVO SERIAL V2", "RS232", m_sim.PtyPath(), &error);
        ASSERT_NE(key, 0u) << std::hex << error.GetErrorCode();
        m_handle = reinterpret_cast<ArvoHandle>(key);
        ASSERT_TRUE(VCS_SetProtocolStackSettings(m_handle, k_Baudrate, k_TimeoutMs, &m_code)) << std::hex << m_code;
    }
    void TearDown() override
    {
        if (m_handle != nullptr) {
            EXPECT_TRUE(VCS_CloseDevice(m_handle, &m_code)) << std::hex << m_code;
        }
        m_sim.Stop();
    }

    static CVirtualCommandSet_Manager* Manager()
    {
        CVirtualDeviceCommunicationModelBase* model = GetDllApp().GetModuleFactory()->GetCommunicationModel();
        return model != nullptr ? model->GetVirtualCommandSetManager() : nullptr;
    }

    // Polls a state query until it answers 1 or a bound of seconds has passed.
    template <class Query>
    bool BecomesTrue(Query query)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (std::chrono::steady_clock::now() < deadline) {
            ArvoBool flag = 0;
            if (!query(m_handle, k_Node, &flag, &m_code)) {
                return false;
            }
            if (flag) {
                return true;
            }
        }
        return false;
    }

    // Runs `action` on the simulated ARVO3 under its lock.
    template <class F>
    auto WithDevice(F&& action)
    {
        return m_sim.WithDevice<arvosim::CArvo3Device>(std::forward<F>(action));
    }

    CScopedTempRegistry m_registry;
    arvosim::CSimulatedDevice m_sim;
    ArvoHandle m_handle = nullptr;
    unsigned int m_code = 0;
};

}  // namespace arvo::test
