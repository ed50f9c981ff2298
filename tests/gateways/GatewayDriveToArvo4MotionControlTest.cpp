// tests/gateways/GatewayDriveToArvo4MotionControlTest.cpp
//
// The drive gateway's state machine, operation mode, profile motion and homing handlers against
// the scripted device layer: which objects they write, in which order, and what they answer.
#include "Arvo4GatewayFixture.h"

namespace arvo::test {
namespace {

// The scripted device follows the controlwords it receives, so a test sets a statusword, runs a
// command, and then compares the controlwords in the order they were written. The controlword
// starts at 0, which leaves no halt or start bit behind to influence the first command.
class MotionControl : public Arvo4GatewayTest<> {
protected:
    MotionControl() { device.SetValue<uint16_t>(0x6040, 0, 0x0000); }

    // Keeps the order of the recorded writes, so comparing with a list checks sequence and number
    // as well as values. Clear device.calls first when earlier commands must not count.
    std::vector<uint32_t> Controlwords() const
    {
        std::vector<uint32_t> values;
        for (const DeviceCall& call : device.WritesTo(0x6040, 0))
            values.push_back(call.value);
        return values;
    }
    // The width of each parameter is the size of the argument's type, so callers must spell the
    // type out, as in int32_t{100}; a plain literal for an 8-bit or 16-bit parameter would be
    // passed with four bytes. The fold over the comma runs left to right, which keeps the indexes
    // in argument order.
    template <class... Args>
    std::unique_ptr<CCommandRoot> Command(uint32_t id, Args... args)
    {
        auto command = MakeVcsCommand(id);
        int32_t index = 0;
        (command->SetParameterData(index++, &args, sizeof args), ...);
        return command;
    }
    // Uses EXPECT_TRUE because the fatal ASSERT macros cannot be used in a function that returns a
    // value. A failed query is reported and its return value is still handed back.
    uint32_t Flag(uint32_t id)
    {
        auto command = MakeVcsCommand(id);
        EXPECT_TRUE(Run(*command));
        return Return<uint32_t>(*command, 0);
    }
};

TEST_F(MotionControl, StateQueriesLookAtTheStateCodeOfTheStatusword)
{
    struct Case {
        uint16_t statusword;
        uint32_t fault, disabled, enabled, quickStop;
    };
    // The state sits in the low bits and the others are ignored, such as bit 9, set in most rows.
    // Quick stop active (0x0217) differs from operation enabled (0x0237) by bit 5 alone, so that
    // bit has to count there. 0x0231 and 0x0000 are states none of the four queries asks for.
    const Case cases[] = {
        {0x0208, 1, 0, 0, 0}, {0x021F, 0, 0, 0, 0},  // fault; fault reaction active is not yet fault
        {0x0240, 0, 1, 0, 0}, {0x0260, 0, 1, 0, 0},  // bit 5 does not count in switch on disabled
        {0x0237, 0, 0, 1, 0}, {0x0217, 0, 0, 0, 1}, {0x0231, 0, 0, 0, 0}, {0x0000, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statusword);
        device.SetStatusword(c.statusword);
        EXPECT_EQ(Flag(0xE0001), c.fault);
        EXPECT_EQ(Flag(0xE0003), c.disabled);
        EXPECT_EQ(Flag(0xE0005), c.enabled);
        EXPECT_EQ(Flag(0xE0007), c.quickStop);
    }
    // The statusword would answer the query with 1, so the 0 expected below can come only from the
    // failed read.
    device.SetStatusword(0x0237);
    device.readErrors[{0x6041, 0}] = k_Error_SdoTimeout;
    CCommand_VCS_StateMachine failing(0xE0005);
    EXPECT_FALSE(Run(failing));
    EXPECT_EQ(ErrorCode(failing), k_Error_SdoTimeout);
    EXPECT_EQ(Return<uint32_t>(failing, 0), 0u);
}

TEST_F(MotionControl, EnableFromSwitchOnDisabledGoesThroughReadyToSwitchOn)
{
    CCommand_VCS_StateMachine enable(0xE0006);
    ASSERT_TRUE(Run(enable)) << std::hex << ErrorCode(enable);
    // 0x0006 brings the drive to ready to switch on, and 0x000F switches on and enables in one
    // step; there is no separate 0x0007 between them.
    EXPECT_EQ(Controlwords(), (std::vector<uint32_t>{0x0006, 0x000F}));
    EXPECT_EQ(Flag(0xE0005), 1u);

    device.calls.clear();
    CCommand_VCS_StateMachine again(0xE0006);
    ASSERT_TRUE(Run(again));
    EXPECT_TRUE(Controlwords().empty());  // already enabled
}

TEST_F(MotionControl, EnableFailsWithoutWritingInFaultAndWithTimeoutWhenTheDriveStaysPut)
{
    // Fault, fault reaction active and not ready to switch on cannot be left by the enabling
    // sequence, so the handler gives up at once instead of writing a controlword and waiting.
    for (uint16_t statusword : {0x0208, 0x021F, 0x0000}) {
        device.SetStatusword(statusword);
        device.calls.clear();
        CCommand_VCS_StateMachine enable(0xE0006);
        EXPECT_FALSE(Run(enable));
        EXPECT_EQ(ErrorCode(enable), k_Error_CommandFailed) << std::hex << statusword;
        EXPECT_TRUE(Controlwords().empty());
    }
    device.SetStatusword(0x0240);
    // Pins the device to switch on disabled whatever is written. The handler sends 0x0006, waits
    // in vain for the next state and must not go on to 0x000F.
    device.stuckState = 0x40;
    CCommand_VCS_StateMachine enable(0xE0006);
    EXPECT_FALSE(Run(enable));
    EXPECT_EQ(ErrorCode(enable), k_Error_Timeout);
    EXPECT_EQ(Controlwords(), (std::vector<uint32_t>{0x0006}));
}

TEST_F(MotionControl, QuickStopIsWrittenOnlyWhenOperationIsEnabled)
{
    // The other three are switched on, quick stop already active and switch on disabled. The
    // command has nothing to do there and still reports success.
    const std::pair<uint16_t, bool> cases[] = {{0x0237, true}, {0x0233, false}, {0x0217, false}, {0x0240, false}};
    for (const auto& [statusword, writes] : cases) {
        device.SetStatusword(statusword);
        device.calls.clear();
        CCommand_VCS_StateMachine quickStop(0xE0008);
        ASSERT_TRUE(Run(quickStop));
        EXPECT_EQ(Controlwords(), writes ? std::vector<uint32_t>{0x0002} : std::vector<uint32_t>{})
            << std::hex << statusword;
    }
}

TEST_F(MotionControl, ClearFaultResetsOnlyAFaultAndAcknowledgesTheDiagnosisHistoryFirst)
{
    // The state machine command and the second id share the same behaviour, so both go through the
    // same steps.
    for (uint32_t id : {0xE0002u, 0x50011u}) {
        SCOPED_TRACE(id);
        device.SetStatusword(0x0237);
        device.calls.clear();
        auto notInFault = MakeVcsCommand(id);
        ASSERT_TRUE(Run(*notInFault));
        EXPECT_TRUE(device.CallsOf(0x70013).empty());

        device.SetStatusword(0x0208);
        auto inFault = MakeVcsCommand(id);
        ASSERT_TRUE(Run(*inFault));
        // Fault reset reacts to the rising edge of bit 7. Writing 0x0000 first guarantees the edge
        // even if the bit was still set from an earlier reset.
        EXPECT_EQ(Controlwords(), (std::vector<uint32_t>{0x0000, 0x0080}));
        EXPECT_TRUE(device.WritesTo(0x10F3, 3).empty());
    }
    // With this value in 0x2010/0 the handler also acknowledges the history, which it did not do
    // in the loop above. That makes three writes: 0x10F3/3 with a zero byte, then the two
    // controlwords of the reset.
    device.SetValue<uint8_t>(0x2010, 0, 2);
    device.SetStatusword(0x0208);
    device.calls.clear();
    CCommand_VCS_StateMachine clear(0xE0002);
    ASSERT_TRUE(Run(clear));
    const std::vector<DeviceCall> writes = device.CallsOf(0x70013);
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(std::make_pair(writes[0].index, writes[0].subIndex), std::make_pair(uint16_t{0x10F3}, uint8_t{3}));
    EXPECT_EQ(writes[0].data, std::vector<uint8_t>{0});

    CCommand_VCS_StateMachine withoutDevice(0xE0002);
    EXPECT_FALSE(Run(withoutDevice, false));
}

TEST_F(MotionControl, OperationModeMapsTheApplicationsOwnNumbersOnlyOnTheWayIn)
{
    // Just -1, -2 and -3 are translated, to 8, 9 and 10. Other negative modes pass through as
    // their two's complement byte, for example -5 as 0xFB.
    const std::pair<int8_t, uint8_t> cases[] = {{-1, 8}, {-2, 9}, {-3, 10},   {1, 1},
                                                {3, 3},  {6, 6},  {-5, 0xFB}, {-6, 0xFA}};
    for (const auto& [mode, written] : cases) {
        auto set = Command(0xA0001, mode);
        ASSERT_TRUE(Run(*set));
        EXPECT_EQ(device.WritesTo(0x6060, 0).back().data, std::vector<uint8_t>{written}) << int{mode};
    }
    // Mode 8 is returned as 8, not turned back into -1, so a caller that set -1 does not read the
    // same number again.
    device.SetValue<int8_t>(0x6061, 0, 8);
    CCommand_VCS_OperationMode get(0xA0002);
    ASSERT_TRUE(Run(get));
    EXPECT_EQ(Return<int8_t>(get, 0), 8);
}

TEST_F(MotionControl, MoveToPositionWritesTheSetPointControlwordOfItsFlags)
{
    struct Case {
        uint32_t absolute, immediately;
        uint32_t controlword;
    };
    // All four build on 0x000F: bit 4 announces the new set-point, bit 5 is added for an immediate
    // change and bit 6 for a relative move. Relative and not immediate gives 0x0F + 0x10 + 0x40 =
    // 0x5F.
    const Case cases[] = {{1, 1, 0x003F}, {1, 0, 0x001F}, {0, 1, 0x007F}, {0, 0, 0x005F}};
    device.SetStatusword(0x1237);  // enabled, set-point acknowledged
    for (const Case& c : cases) {
        device.calls.clear();
        auto move = Command(0xA0094, int32_t{-5000}, c.absolute, c.immediately);
        ASSERT_TRUE(Run(*move));
        EXPECT_EQ(device.Value<int32_t>(0x607A, 0), -5000);
        // The closing 0x000F takes bit 4 back, so the next move can produce a rising edge again.
        EXPECT_EQ(Controlwords(), (std::vector<uint32_t>{c.controlword, 0x000F})) << std::hex << c.controlword;
    }
    // Bit 12 is already set in the statusword, so the handler finds the acknowledge without a
    // single wait.
    EXPECT_EQ(clock->Slept(), 0u);
}

TEST_F(MotionControl, MoveToPositionLiftsAQuickStopOrHaltFirst)
{
    device.SetStatusword(0x1217);  // quick stop active: bit 5 clear
    auto move = Command(0xA0094, int32_t{100}, uint32_t{1}, uint32_t{0});
    ASSERT_TRUE(Run(*move));
    EXPECT_EQ(Controlwords(), (std::vector<uint32_t>{0x000F, 0x001F, 0x000F}));

    // This is the statusword of the plain moves above, which needed no additional write. The
    // leading 0x000F expected below therefore results from the halt command run in between.
    device.SetStatusword(0x1237);
    CCommand_VCS_OperationMode halt(0xA0093);
    ASSERT_TRUE(Run(halt));
    device.calls.clear();
    auto afterHalt = Command(0xA0094, int32_t{100}, uint32_t{1}, uint32_t{0});
    ASSERT_TRUE(Run(*afterHalt));
    EXPECT_EQ(Controlwords(), (std::vector<uint32_t>{0x000F, 0x001F, 0x000F}));
}

TEST_F(MotionControl, MoveToPositionWithoutAcknowledgeWaitsTheStackTimeoutAndStillSucceeds)
{
    // Bit 12 is clear in 0x0237, so the acknowledge is missing. The move still counts as done, and
    // the set-point bit is still taken back at the end.
    device.SetStatusword(0x0237);
    device.stackTimeoutMs = 200;
    auto move = Command(0xA0094, int32_t{100}, uint32_t{1}, uint32_t{0});
    ASSERT_TRUE(Run(*move));
    EXPECT_EQ(Controlwords(), (std::vector<uint32_t>{0x001F, 0x000F}));
    // A range rather than an exact time, because the wait is made of polling steps and may end a
    // little before the full 200 ms.
    EXPECT_GE(clock->Slept(), 100u);
    EXPECT_LE(clock->Slept(), 200u);
}

TEST_F(MotionControl, AMoveWhoseTargetCannotBeWrittenLeavesTheControlwordAlone)
{
    // The target goes out before the controlword. If the handler carried on after this error, the
    // drive would start towards whatever target it held before.
    device.writeErrors[{0x607A, 0}] = 0x06090030;
    device.writeErrors[{0x60FF, 0}] = 0x06090030;
    auto position = Command(0xA0094, int32_t{1}, uint32_t{1}, uint32_t{1});
    auto velocity = Command(0xA00A4, int32_t{1});
    for (CCommandRoot* move : {position.get(), velocity.get()}) {
        EXPECT_FALSE(Run(*move));
        EXPECT_EQ(ErrorCode(*move), 0x06090030u);
    }
    EXPECT_TRUE(Controlwords().empty());
}

TEST_F(MotionControl, MoveWithVelocityLeavesQuickStopWithASecondEnable)
{
    // Quick stop active needs one 0x000F to leave the state and a second one for the move; an
    // enabled drive needs just the one.
    const std::pair<uint16_t, size_t> cases[] = {{0x0217, 2}, {0x0237, 1}};
    for (const auto& [statusword, enables] : cases) {
        device.SetStatusword(statusword);
        device.calls.clear();
        auto move = Command(0xA00A4, int32_t{-1200});
        ASSERT_TRUE(Run(*move));
        EXPECT_EQ(device.Value<int32_t>(0x60FF, 0), -1200);
        // The parentheses choose the constructor with a count and a value. With braces this would
        // be a list of two elements, the count and 0x000F.
        EXPECT_EQ(Controlwords(), std::vector<uint32_t>(enables, 0x000F)) << std::hex << statusword;
    }
}

TEST_F(MotionControl, ProfilesAreReadAndWrittenInOrderUpToTheFirstFailure)
{
    auto set = Command(0xA0095, uint32_t{1500}, uint32_t{8000}, uint32_t{9000});
    ASSERT_TRUE(Run(*set));
    EXPECT_EQ(device.Value<uint32_t>(0x6081, 0), 1500u);
    EXPECT_EQ(device.Value<uint32_t>(0x6083, 0), 8000u);
    EXPECT_EQ(device.Value<uint32_t>(0x6084, 0), 9000u);
    CCommand_VCS_OperationMode velocityProfile(0xA00A2);
    // The velocity profile returns 8000 and 9000 although just the position profile was set: both
    // use the same acceleration and deceleration objects, so changing one profile changes the
    // other.
    ASSERT_TRUE(Run(velocityProfile));
    EXPECT_EQ(Return<uint32_t>(velocityProfile, 0), 8000u);
    EXPECT_EQ(Return<uint32_t>(velocityProfile, 1), 9000u);

    // The second of three reads fails. The value read before it stays in the command, while the
    // third remains 0 although the device holds 9000 for it.
    device.readErrors[{0x6083, 0}] = k_Error_SdoTimeout;
    CCommand_VCS_OperationMode get(0xA0091);
    EXPECT_FALSE(Run(get));
    EXPECT_EQ(ErrorCode(get), k_Error_SdoTimeout);
    EXPECT_EQ(Return<uint32_t>(get, 0), 1500u);
    EXPECT_EQ(Return<uint32_t>(get, 1), 0u);
    EXPECT_EQ(Return<uint32_t>(get, 2), 0u);

    device.calls.clear();
    device.writeErrors[{0x6081, 0}] = 0x06090030;
    auto failing = Command(0xA0095, uint32_t{1}, uint32_t{2}, uint32_t{3});
    EXPECT_FALSE(Run(*failing));
    EXPECT_EQ(device.CallsOf(0x70013).size(), 1u);  // 0x6083 and 0x6084 untouched
}

TEST_F(MotionControl, FindHomeWritesTheMethodThenStartsOnTheRisingEdgeOfBit4)
{
    // Method 35 is sent as 37; the others go out unchanged, with -1 as the byte 0xFF.
    const std::pair<int8_t, uint8_t> cases[] = {{35, 37}, {34, 34}, {-1, 0xFF}};
    for (const auto& [method, written] : cases) {
        device.calls.clear();
        auto findHome = Command(0xA0081, method);
        ASSERT_TRUE(Run(*findHome));
        const std::vector<DeviceCall> writes = device.CallsOf(0x70013);
        ASSERT_EQ(writes.size(), 3u);
        EXPECT_EQ(writes[0].index, 0x6098);
        EXPECT_EQ(writes[0].data, std::vector<uint8_t>{written}) << int{method};
        // 0x000F first makes sure bit 4 is low, so that 0x001F is a rising edge even if an earlier
        // homing left the bit set.
        EXPECT_EQ(Controlwords(), (std::vector<uint32_t>{0x000F, 0x001F}));
    }
    device.calls.clear();
    device.writeErrors[{0x6098, 0}] = 0x06090030;
    auto failing = Command(0xA0081, int8_t{1});
    EXPECT_FALSE(Run(*failing));
    EXPECT_TRUE(Controlwords().empty());
}

TEST_F(MotionControl, HomingParametersGoOnWithoutTheCurrentThreshold)
{
    auto set = Command(0xA0083, uint32_t{1000}, uint32_t{100}, uint32_t{10}, int32_t{-20}, uint16_t{500}, int32_t{777});
    ASSERT_TRUE(Run(*set));
    CCommand_VCS_OperationMode get(0xA0082);
    ASSERT_TRUE(Run(get));
    EXPECT_EQ(Return<uint32_t>(get, 0), 1000u);
    EXPECT_EQ(Return<uint32_t>(get, 1), 100u);
    EXPECT_EQ(Return<uint32_t>(get, 2), 10u);
    EXPECT_EQ(Return<int32_t>(get, 3), -20);
    EXPECT_EQ(Return<uint16_t>(get, 4), 500u);
    EXPECT_EQ(Return<int32_t>(get, 5), 777);

    // The device now reports the threshold object as missing in both directions. This one error is
    // tolerated, and the command must end with error code 0 rather than keep the swallowed one.
    device.readErrors[{0x30B2, 0}] = k_Error_SdoObjectDoesNotExist;
    device.writeErrors[{0x30B2, 0}] = k_Error_SdoObjectDoesNotExist;
    auto setWithout = Command(0xA0083, uint32_t{1}, uint32_t{2}, uint32_t{3}, int32_t{4}, uint16_t{5}, int32_t{6});
    ASSERT_TRUE(Run(*setWithout));
    EXPECT_EQ(ErrorCode(*setWithout), 0u);
    // The home position changes from 777 to 6, which shows that the handler went on to the objects
    // after the threshold.
    EXPECT_EQ(device.Value<int32_t>(0x30B0, 0), 6);
    CCommand_VCS_OperationMode getWithout(0xA0082);
    ASSERT_TRUE(Run(getWithout));
    EXPECT_EQ(ErrorCode(getWithout), 0u);
    // The threshold reads as 0, not as the 500 stored earlier.
    EXPECT_EQ(Return<uint16_t>(getWithout, 4), 0u);
    EXPECT_EQ(Return<int32_t>(getWithout, 5), 6);

    device.calls.clear();
    // A failure of any other kind, here on the first homing speed, is not tolerated and stops the
    // sequence.
    device.writeErrors[{0x6099, 1}] = 0x06090030;
    auto failing = Command(0xA0083, uint32_t{1}, uint32_t{2}, uint32_t{3}, int32_t{4}, uint16_t{5}, int32_t{6});
    EXPECT_FALSE(Run(*failing));
    EXPECT_EQ(device.CallsOf(0x70013).size(), 2u);  // 0x609A and the failing 0x6099/1
}

TEST_F(MotionControl, DefinePositionWritesOnlyTheHomePosition)
{
    auto define = Command(0xA0085, int32_t{-300});
    ASSERT_TRUE(Run(*define));
    // A single write also means that no controlword was sent, so defining the position does not
    // start a homing run.
    ASSERT_EQ(device.CallsOf(0x70013).size(), 1u);
    EXPECT_EQ(device.Value<int32_t>(0x30B0, 0), -300);
}

TEST_F(MotionControl, HomingStateTakesAttainedFromBit12AndErrorFromBit13InHomingMode)
{
    struct Case {
        uint16_t statusword;
        int8_t mode;
        uint32_t attained, error;
    };
    // 0x2637 appears with two modes: bit 13 means a homing error in mode 6, but in mode 1 the same
    // bit must not be reported. Attained and error are taken independently, so 0x3237, with bits
    // 12 and 13 set, returns both.
    const Case cases[] = {
        {0x1237, 6, 1, 0}, {0x0237, 6, 0, 0}, {0x2637, 6, 0, 1}, {0x2637, 1, 0, 0}, {0x3237, 6, 1, 1},
    };
    for (const Case& c : cases) {
        device.SetStatusword(c.statusword);
        device.SetValue<int8_t>(0x6061, 0, c.mode);
        CCommand_VCS_OperationMode state(0xA0086);
        ASSERT_TRUE(Run(state));
        EXPECT_EQ(Return<uint32_t>(state, 0), c.attained) << std::hex << c.statusword;
        EXPECT_EQ(Return<uint32_t>(state, 1), c.error) << std::hex << c.statusword << " mode " << int{c.mode};
    }
}

}  // namespace
}  // namespace arvo::test
