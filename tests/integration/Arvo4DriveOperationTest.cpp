// tests/integration/Arvo4DriveOperationTest.cpp
//
// Operating a simulated ARVO4 through the exports, the real layers and serial V2 on a
// pseudo-terminal: clear its fault, enable it, move it in profile position and velocity, home
// it, read its device errors, quick stop and disable it. The simulator runs its time 20 times as
// fast, so the movements take milliseconds.

#include "sim/SimulatedDevice.h"
#include "support/ScopedTempRegistry.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace arvo::test {
namespace {

constexpr uint16_t kArvo4DriveOperationNode = 1;
constexpr uint32_t kWaitMs = 3000;
constexpr double kTimeScale = 20.0;
constexpr uint16_t kFollowingError = 0x8611;

class Arvo4DriveOperation : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_sim = std::make_unique<arvosim::CSimulatedDevice>(kArvo4DriveOperationNode, kTimeScale);
        ASSERT_TRUE(m_sim->StartOnPty());
        m_handle = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", m_sim->PtyPath().c_str(), &m_code);
        ASSERT_NE(m_handle, nullptr) << std::hex << m_code;
    }
    void TearDown() override
    {
        VCS_CloseAllDevices(&m_code);
        m_sim->Stop();
    }

    // Polls a state query until it answers 1; each poll is one exchange with the device.
    template <class Query>
    bool BecomesTrue(Query query)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
        while (std::chrono::steady_clock::now() < deadline) {
            ArvoBool flag = 0;
            if (!query(m_handle, kArvo4DriveOperationNode, &flag, &m_code))
                return false;
            if (flag)
                return true;
        }
        return false;
    }
    void Enable()
    {
        ASSERT_TRUE(VCS_ClearFault(m_handle, kArvo4DriveOperationNode, &m_code)) << std::hex << m_code;
        ASSERT_TRUE(VCS_SetEnableState(m_handle, kArvo4DriveOperationNode, &m_code)) << std::hex << m_code;
        ArvoBool enabled = 0;
        ASSERT_TRUE(VCS_GetEnableState(m_handle, kArvo4DriveOperationNode, &enabled, &m_code));
        ASSERT_TRUE(enabled);
    }
    int32_t Position()
    {
        int32_t position = 0;
        EXPECT_TRUE(VCS_GetPositionIs(m_handle, kArvo4DriveOperationNode, &position, &m_code)) << std::hex << m_code;
        return position;
    }
    // Raises a device error and waits until the drive has stopped in fault.
    void RaiseFault(uint16_t errorCode)
    {
        m_sim->RaiseDeviceError(errorCode);
        ASSERT_TRUE(BecomesTrue(VCS_GetFaultState));
    }

    CScopedTempRegistry m_registry;
    std::unique_ptr<arvosim::CSimulatedDevice> m_sim;
    ArvoHandle m_handle = nullptr;
    unsigned int m_code = 0;
};

TEST_F(Arvo4DriveOperation, ProfilePositionMovesAbsoluteThenRelativeAndReadsThePositionBack)
{
    Enable();
    ASSERT_TRUE(VCS_ActivateProfilePositionMode(m_handle, kArvo4DriveOperationNode, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_SetPositionProfile(m_handle, kArvo4DriveOperationNode, 2000, 20000, 20000, &m_code));
    uint32_t velocity = 0, acceleration = 0, deceleration = 0;
    ASSERT_TRUE(VCS_GetPositionProfile(m_handle, kArvo4DriveOperationNode, &velocity, &acceleration, &deceleration, &m_code));
    EXPECT_EQ(velocity, 2000u);
    EXPECT_EQ(deceleration, 20000u);

    ASSERT_TRUE(VCS_MoveToPosition(m_handle, kArvo4DriveOperationNode, 20000, 1, 1, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_WaitForTargetReached(m_handle, kArvo4DriveOperationNode, kWaitMs, &m_code)) << std::hex << m_code;
    EXPECT_EQ(Position(), 20000);

    ASSERT_TRUE(VCS_MoveToPosition(m_handle, kArvo4DriveOperationNode, -5000, 0, 1, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_WaitForTargetReached(m_handle, kArvo4DriveOperationNode, kWaitMs, &m_code)) << std::hex << m_code;
    EXPECT_EQ(Position(), 15000);
    int32_t target = 0;
    ASSERT_TRUE(VCS_GetTargetPosition(m_handle, kArvo4DriveOperationNode, &target, &m_code));
    EXPECT_EQ(target, -5000);  // the last value written, relative as it was given
}

TEST_F(Arvo4DriveOperation, ProfileVelocityRunsUntilHalted)
{
    Enable();
    ASSERT_TRUE(VCS_ActivateProfileVelocityMode(m_handle, kArvo4DriveOperationNode, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_SetVelocityProfile(m_handle, kArvo4DriveOperationNode, 20000, 20000, &m_code));
    ASSERT_TRUE(VCS_MoveWithVelocity(m_handle, kArvo4DriveOperationNode, 600, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_WaitForTargetReached(m_handle, kArvo4DriveOperationNode, kWaitMs, &m_code)) << std::hex << m_code;
    int32_t velocity = 0;
    ASSERT_TRUE(VCS_GetVelocityIs(m_handle, kArvo4DriveOperationNode, &velocity, &m_code));
    EXPECT_EQ(velocity, 600);
    const int32_t moving = Position();

    ASSERT_TRUE(VCS_HaltVelocityMovement(m_handle, kArvo4DriveOperationNode, &m_code));
    ASSERT_TRUE(VCS_WaitForTargetReached(m_handle, kArvo4DriveOperationNode, kWaitMs, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_GetVelocityIs(m_handle, kArvo4DriveOperationNode, &velocity, &m_code));
    EXPECT_EQ(velocity, 0);
    EXPECT_GT(Position(), moving);
}

TEST_F(Arvo4DriveOperation, DefinePositionAndAMovingHomingEndAtTheHomePosition)
{
    Enable();
    ASSERT_TRUE(VCS_ActivateProfilePositionMode(m_handle, kArvo4DriveOperationNode, &m_code));
    ASSERT_TRUE(VCS_DefinePosition(m_handle, kArvo4DriveOperationNode, 1234, &m_code)) << std::hex << m_code;
    EXPECT_EQ(Position(), 1234);
    int8_t mode = 0;
    ASSERT_TRUE(VCS_GetOperationMode(m_handle, kArvo4DriveOperationNode, &mode, &m_code));
    EXPECT_EQ(mode, ARVO_OMD_PROFILE_POSITION_MODE);  // given back after the homing

    ASSERT_TRUE(VCS_ActivateHomingMode(m_handle, kArvo4DriveOperationNode, &m_code));
    ASSERT_TRUE(VCS_SetHomingParameter(m_handle, kArvo4DriveOperationNode, 5000, 400, 100, 0, 500, -700, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(VCS_FindHome(m_handle, kArvo4DriveOperationNode, 34, &m_code)) << std::hex << m_code;
    ArvoBool attained = 1;
    ArvoBool homingError = 1;
    ASSERT_TRUE(VCS_GetHomingState(m_handle, kArvo4DriveOperationNode, &attained, &homingError, &m_code));
    EXPECT_FALSE(attained);  // still searching
    EXPECT_FALSE(homingError);
    ASSERT_TRUE(VCS_WaitForHomingAttained(m_handle, kArvo4DriveOperationNode, kWaitMs, &m_code)) << std::hex << m_code;
    EXPECT_EQ(Position(), -700);
}

TEST_F(Arvo4DriveOperation, AFaultDuringHomingEndsTheWaitWithHomingError)
{
    Enable();
    ASSERT_TRUE(VCS_ActivateHomingMode(m_handle, kArvo4DriveOperationNode, &m_code));
    ASSERT_TRUE(VCS_FindHome(m_handle, kArvo4DriveOperationNode, 33, &m_code)) << std::hex << m_code;
    RaiseFault(kFollowingError);
    EXPECT_FALSE(VCS_WaitForHomingAttained(m_handle, kArvo4DriveOperationNode, kWaitMs, &m_code));
    EXPECT_EQ(m_code, 0x51000002u);
}

TEST_F(Arvo4DriveOperation, ARaisedDeviceErrorIsReadBackWithCodeAndTextAndCleared)
{
    Enable();
    RaiseFault(kFollowingError);
    ArvoBool enabled = 1;
    ASSERT_TRUE(VCS_GetEnableState(m_handle, kArvo4DriveOperationNode, &enabled, &m_code));
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(VCS_SetEnableState(m_handle, kArvo4DriveOperationNode, &m_code));

    uint8_t count = 0;
    ASSERT_TRUE(VCS_GetNbOfDeviceError(m_handle, kArvo4DriveOperationNode, &count, &m_code)) << std::hex << m_code;
    EXPECT_EQ(count, 1);
    uint32_t deviceError = 0;
    ASSERT_TRUE(VCS_GetDeviceErrorCode(m_handle, kArvo4DriveOperationNode, 1, &deviceError, &m_code)) << std::hex << m_code;
    EXPECT_EQ(deviceError, kFollowingError);
    char text[64] = {};
    ASSERT_TRUE(VCS_GetErrorInfo(deviceError, text, sizeof text));
    EXPECT_STREQ(text, "Following Error");

    // The same error from the diagnosis history, once the device is told to keep its list there.
    const uint8_t diagnosisHistory = 2;
    uint32_t written = 0;
    ASSERT_TRUE(VCS_SetObject(m_handle, kArvo4DriveOperationNode, 0x2010, 0, &diagnosisHistory, 1, &written, &m_code))
        << std::hex << m_code;
    ASSERT_TRUE(VCS_GetNbOfDeviceError(m_handle, kArvo4DriveOperationNode, &count, &m_code)) << std::hex << m_code;
    EXPECT_EQ(count, 1);
    ASSERT_TRUE(VCS_GetDeviceErrorCode(m_handle, kArvo4DriveOperationNode, 1, &deviceError, &m_code)) << std::hex << m_code;
    EXPECT_EQ(deviceError, kFollowingError);

    Enable();
}

TEST_F(Arvo4DriveOperation, QuickStopThenDisable)
{
    Enable();
    ASSERT_TRUE(VCS_SetQuickStopState(m_handle, kArvo4DriveOperationNode, &m_code)) << std::hex << m_code;
    ASSERT_TRUE(BecomesTrue(VCS_GetQuickStopState));
    ASSERT_TRUE(VCS_SetDisableState(m_handle, kArvo4DriveOperationNode, &m_code)) << std::hex << m_code;
    ArvoBool disabled = 0;
    ASSERT_TRUE(VCS_GetDisableState(m_handle, kArvo4DriveOperationNode, &disabled, &m_code));
    EXPECT_TRUE(disabled);
    uint16_t state = 0;
    ASSERT_TRUE(VCS_GetState(m_handle, kArvo4DriveOperationNode, &state, &m_code));
    EXPECT_EQ(state, ARVO_ST_DISABLED);
}

}  // namespace
}  // namespace arvo::test
