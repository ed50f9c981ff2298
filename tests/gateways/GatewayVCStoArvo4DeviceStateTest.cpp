// tests/gateways/GatewayVCStoArvo4DeviceStateTest.cpp
#include "Arvo4GatewayFixture.h"

namespace arvo::test {
namespace {

using DeviceState = Arvo4GatewayTest<>;

// The upper byte of the statusword plays no part in the state. Bit 5 (0x20) counts only where it
// tells states apart: 0x0237 is 0x27 but 0x0217 is 0x07. Elsewhere it is ignored, so 0x0240 and
// 0x0260 both give 0x40, and 0x0208 and 0x0228 both give 0x08.
TEST(DeviceStateFromStatusword, DecodesTheCiA402States)
{
    const std::pair<uint16_t, uint8_t> cases[] = {
        {0x0000, 0x00}, {0x0240, 0x40}, {0x0260, 0x40}, {0x0221, 0x21}, {0x0233, 0x23}, {0x0237, 0x27},
        {0x0217, 0x07}, {0x021F, 0x0F}, {0x023F, 0x0F}, {0x0208, 0x08}, {0x0228, 0x08},
    };
    for (const auto& [statusword, state] : cases) {
        EXPECT_EQ(DeviceStateFromStatusword(statusword), state) << std::hex << statusword;
    }
}

// With switch on disabled (0x40) and fault (0x08) the power stage is already off, so success has
// to come without a single object write.
TEST_F(DeviceState, SafeStatesNeedNoCommand)
{
    for (uint16_t statusword : {uint16_t{0x0240}, uint16_t{0x0208}}) {
        device.SetStatusword(statusword);
        EXPECT_TRUE(gateway.GotoSafeState(Path(), &error));
    }
    EXPECT_TRUE(device.CallsOf(0x70013).empty());
}

TEST_F(DeviceState, AnEnabledDriveIsSwitchedOffAndWaitedFor)
{
    device.SetStatusword(0x0237);
    device.transitionDelayMs = 200;
    ASSERT_TRUE(gateway.GotoSafeState(Path(), &error));
    ASSERT_EQ(device.WritesTo(0x6040, 0).size(), 1u);
    EXPECT_EQ(device.WritesTo(0x6040, 0)[0].value, 0u);
    // The new state shows only after 200 ms, so the wait has to go on for about that long. The
    // upper limit shows that it ends when the state is reached and does not sleep through the
    // whole timeout.
    EXPECT_GE(clock->Slept(), 190u);
    EXPECT_LT(clock->Slept(), 5000u);
}

TEST_F(DeviceState, ADriveThatNeverGetsThereTimesOutAfterTheFloor)
{
    device.SetStatusword(0x0237);
    // The drive stays in operation enabled whatever is written. The wait may give up only after
    // the floor of 5000 ms, and less than 200 ms later.
    device.stuckState = 0x27;
    const uint32_t start = clock->Now();
    EXPECT_FALSE(gateway.GotoSafeState(Path(), &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Timeout);
    EXPECT_GE(clock->Now() - start, 5000u);
    EXPECT_LT(clock->Now() - start, 5200u);
}

// 0x0200 decodes to 0x00 and 0x021F to 0x0F. In CiA 402 the drive leaves both states by itself and
// no controlword can speed that up, so the call fails, and it has to give a code with the failure.
TEST_F(DeviceState, StatesThatEndByThemselvesFailWithACode)
{
    for (uint16_t statusword : {uint16_t{0x0200}, uint16_t{0x021F}}) {
        device.SetStatusword(statusword);
        EXPECT_FALSE(gateway.GotoSafeState(Path(), &error));
        EXPECT_EQ(error.GetErrorCode(), k_Error_CommandFailed);
    }
}

TEST_F(DeviceState, TransitionTimeAddsStopTimeDelayAndBrakeTime)
{
    device.SetValue<uint16_t>(0x605B, 0, 1);     // shutdown: slow down on ramp
    device.SetValue<uint32_t>(0x6085, 0, 1000);  // deceleration
    // The stop time is speed divided by deceleration: 6000 / 1000 is 6 s, or 6000 ms. The negative
    // velocity must not make it negative or zero.
    device.SetValue<int32_t>(0x30D3, 1, -6000);  // moving backwards
    device.SetValue<uint16_t>(0x30E0, 3, 700);
    // Subindex 0 holds the number of entries. The holding brake is only in the second one, so the
    // search has to go past the 3 in the first before the 300 ms of 0x3158 count.
    device.SetValue<uint8_t>(0x3151, 0, 2);
    device.SetValue<uint8_t>(0x3151, 1, 3);
    device.SetValue<uint8_t>(0x3151, 2, 24);  // holding brake
    device.SetValue<uint16_t>(0x3158, 1, 300);
    uint32_t timeMs = 0;
    ASSERT_TRUE(gateway.GetTransitionTime(Path(), 9, timeMs, &error));
    EXPECT_EQ(timeMs, 6000u + 700u + 300u);

    // 0xFFFF switches the delay off and must not be added as 65535 ms. The brake time of 300 is
    // still stored but no longer counts, as no output is set to the holding brake.
    device.SetValue<uint16_t>(0x30E0, 3, 0xFFFF);  // no delay
    device.SetValue<uint8_t>(0x3151, 2, 3);        // no brake
    ASSERT_TRUE(gateway.GetTransitionTime(Path(), 9, timeMs, &error));
    EXPECT_EQ(timeMs, 6000u);
}

TEST_F(DeviceState, StopTimeStaysFiniteForAnyDecelerationAndVelocity)
{
    device.SetValue<uint16_t>(0x605A, 0, 2);
    struct Case {
        uint32_t deceleration;
        int32_t velocity;
        uint32_t stopMs;
    };
    // In the second case 5000000 / 1 s is 5000000000 ms, more than 32 bits hold, so the largest
    // value is reported. In the third, 8000 / 4000 is 2 s.
    const Case cases[] = {
        {0, 5000, 0},              // no division by zero
        {1, 5000000, 0xFFFFFFFF},  // saturated, no 32-bit wrap
        {4000, -8000, 2000},       // speed, not the sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deceleration);
        device.SetValue<uint32_t>(0x6085, 0, c.deceleration);
        device.SetValue<int32_t>(0x30D3, 1, c.velocity);
        // Starting at 1 shows that the 0 expected in the first case was really written by the
        // call.
        uint32_t stopMs = 1;
        ASSERT_TRUE(gateway.GetStopTime(Path(), 11, stopMs, &error));
        EXPECT_EQ(stopMs, c.stopMs);
    }
    device.SetStatusword(0x0237);
    // A deceleration of 0 gives a stop time of 0, and the timeout still has to be the floor of
    // 5000 ms.
    device.SetValue<uint32_t>(0x6085, 0, 0);
    uint32_t timeoutMs = 0;
    const int32_t quickStop[] = {k_State_QuickStopActive};
    ASSERT_TRUE(gateway.GetStateTransitionTimeout(Path(), quickStop, timeoutMs, &error));
    EXPECT_EQ(timeoutMs, 5000u);
}

TEST_F(DeviceState, TwoTargetsTakeTheLongerTransition)
{
    device.SetStatusword(0x0237);
    device.SetValue<uint16_t>(0x605C, 0, 1);  // disable operation (transition 5)
    device.SetValue<uint16_t>(0x605A, 0, 0);  // quick stop (transition 11): no stop time, the floor
    // A velocity of 7 at a deceleration of 1 takes 7 s, so transition 5 needs 7000 ms. Quick stop
    // stays at the floor of 5000 ms, and the longer of the two has to win whichever target the
    // drive ends up in.
    device.SetValue<uint32_t>(0x6085, 0, 1);
    device.SetValue<int32_t>(0x30D3, 1, 7);
    device.SetValue<uint16_t>(0x30E0, 3, 0xFFFF);
    device.SetValue<uint16_t>(0x605B, 0, 0);
    const int32_t targets[] = {k_State_SwitchedOn, k_State_QuickStopActive};
    uint32_t timeoutMs = 0;
    ASSERT_TRUE(gateway.GetStateTransitionTimeout(Path(), targets, timeoutMs, &error));
    EXPECT_EQ(timeoutMs, 7000u);
}

TEST_F(DeviceState, FaultResetOnlyWhenThereIsAFault)
{
    EXPECT_FALSE(gateway.ResetFault(&device, CFakeArvo4DeviceLayer::kHandle));
    EXPECT_TRUE(device.WritesTo(0x6040, 0).empty());
    device.SetStatusword(0x0208);
    EXPECT_TRUE(gateway.ResetFault(&device, CFakeArvo4DeviceLayer::kHandle));
    // In CiA 402 a fault is reset by the rising edge of bit 7 of the controlword, which is why
    // another write comes before the one with 0x80.
    ASSERT_EQ(device.WritesTo(0x6040, 0).size(), 2u);
    EXPECT_EQ(device.WritesTo(0x6040, 0)[1].value, 0x80u);
}

// The lower 16 bits of an entry are the error code and the upper 16 the additional information.
// 0x00018120 has the right code but additional information 1, so it does not count. The later
// match in entry 2 shows that the search does not stop at entry 1.
TEST_F(DeviceState, CanPassiveIsTheEntryWithoutAdditionalInformation)
{
    device.SetValue<uint8_t>(0x1003, 0, 2);
    device.SetValue<uint32_t>(0x1003, 1, 0x00018120);
    device.SetValue<uint32_t>(0x1003, 2, 0x00003210);
    EXPECT_FALSE(gateway.HasCanPassiveError(&device, CFakeArvo4DeviceLayer::kHandle));
    device.SetValue<uint32_t>(0x1003, 2, 0x00008120);
    EXPECT_TRUE(gateway.HasCanPassiveError(&device, CFakeArvo4DeviceLayer::kHandle));
}

}  // namespace
}  // namespace arvo::test
