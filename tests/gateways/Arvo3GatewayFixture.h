// tests/gateways/Arvo3GatewayFixture.h
#pragma once

// A gateway of the ARVO3 family over the scripted device layer, with a wait clock that moves on
// at every look, and the application-layer commands the tests send to it.

#include "core/ErrorCodes.h"
#include "gateways/Arvo4GatewayFixture.h"
#include "gateways/vcs_dcs/common/GatewayWaitClock.h"
#include "support/CommandValues.h"
#include "support/FakeArvo3DeviceLayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace arvo::test {

// Time that passes only when a wait looks at it or sleeps.
class CSteppingClock final : public CGatewayWaitClock {
public:
    uint32_t GetTickCount() override { return m_now += 7; }
    void Sleep(uint32_t milliseconds) override { m_now += milliseconds; }
    /// The time so far, without moving it on.
    uint32_t Now() const { return m_now; }

private:
    uint32_t m_now = 0;
};

template <class Gateway>
class Arvo3GatewayTest : public ::testing::Test {
protected:
    Arvo3GatewayTest() { gateway.SetWaitClock(clock); }

    DeviceLayerPath Path() { return DeviceLayerPath{&device, CFakeArvo3DeviceLayer::kHandle, 0}; }
    std::unique_ptr<CCommandRoot> Command(uint32_t id) { return MakeVcsCommand(id); }
    bool Run(CCommandRoot& command)
    {
        return command.ExecuteThrough(&gateway, nullptr, &device, CFakeArvo3DeviceLayer::kHandle, 0);
    }
    // Runs a command that waits for a state the drive never takes (it stays in operation enabled)
    // and expects the wait to give up at its first look past the limit: the clock moves 7 ms a look.
    void ExpectStateWaitGivesUpAt(CCommandRoot& command, uint32_t limitMs)
    {
        device.SetValue<uint16_t>(0x6041, 0, 0x0237);
        device.stuckState = 0x27;
        const uint32_t start = clock->Now();
        EXPECT_FALSE(Run(command));
        EXPECT_EQ(arvo::testing::ErrorCode(command), k_Error_Timeout);
        EXPECT_GE(clock->Now() - start, limitMs);
        EXPECT_LE(clock->Now() - start, limitMs + 3 * 7);
    }

    std::shared_ptr<CSteppingClock> clock = std::make_shared<CSteppingClock>();
    CFakeArvo3DeviceLayer device;
    Gateway gateway;
    CErrorInfo error;
};

}  // namespace arvo::test
