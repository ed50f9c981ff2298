// tests/gateways/GatewayDriveToArvo3Test.cpp
//
// The ARVO3 drive gateway over the scripted device layer: the dispatch, the object transfers of
// the family base with misbehaving segments, the CiA 402 sequences, and the commands whose
// handlers do more than move one value.
#include "gateways/vcs_dcs/arvo3/GatewayDriveToArvo3.h"

#include "gateways/Arvo3GatewayFixture.h"
#include "support/CommandValues.h"

#include <gtest/gtest.h>

#include <clocale>
#include <numeric>
#include <tuple>

namespace arvo::test {
namespace {

using arvo::testing::ErrorCode;
using arvo::testing::Returned;
using arvo::testing::Set;
using Write = std::tuple<uint16_t, uint8_t, uint32_t>;

using Arvo3Gateway = Arvo3GatewayTest<CGatewayDriveToArvo3>;

// ---- dispatch ----

TEST_F(Arvo3Gateway, LeavesCommandsOfOtherKindsIdleAndTheCallerReportsThemUnsupported)
{
    for (uint32_t id : {0x90003u, 0x90006u, 0xE0011u, 0xA0021u, 0xA00E1u, 0x80008u, 0x20041u, 0x20081u}) {
        auto command = Command(id);
        ASSERT_NE(command, nullptr) << std::hex << id;
        EXPECT_FALSE(gateway.ProcessCommand(command.get(), &device, CFakeArvo3DeviceLayer::kHandle, 0));
        EXPECT_EQ(command->GetStatus(), k_CommandStatus_Idle) << std::hex << id;
        EXPECT_FALSE(Run(*command));
        EXPECT_EQ(ErrorCode(*command), k_Error_FunctionNotSupported) << std::hex << id;
    }
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(Arvo3Gateway, RefusesACommandOfTheDeviceLayerUntouched)
{
    auto command = Command(0x90005);
    command->SetLayer(k_Layer_Device);
    EXPECT_FALSE(gateway.ProcessCommand(command.get(), &device, CFakeArvo3DeviceLayer::kHandle, 0));
    EXPECT_EQ(command->GetStatus(), k_CommandStatus_Idle);
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(Arvo3Gateway, ThreeDeactivateCommandsShareOneHandler)
{
    EXPECT_EQ(CGatewayDriveToArvo3::FindHandler(0xA0014), CGatewayDriveToArvo3::FindHandler(0xA0042));
    EXPECT_EQ(CGatewayDriveToArvo3::FindHandler(0xA0014), CGatewayDriveToArvo3::FindHandler(0xA0062));
}

// ---- object access ----

TEST_F(Arvo3Gateway, UpToFourBytesGoExpeditedAboveThemSegmented)
{
    device.SetBytes(0x2100, 0, {1, 2, 3, 4, 5});
    uint8_t buffer[5] = {};
    uint32_t count = 0;
    ASSERT_TRUE(gateway.ReadObjectBytes(Path(), k_DeviceObjects, 0x2100, 0, buffer, 4, count, error));
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(device.CallsOf(0x50010).size(), 1u);
    ASSERT_TRUE(gateway.ReadObjectBytes(Path(), k_DeviceObjects, 0x2100, 0, buffer, 5, count, error));
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(device.CallsOf(0x50012).size(), 1u);
    EXPECT_EQ(buffer[4], 5);
}

TEST_F(Arvo3Gateway, LongTransfersRoundTripInSegmentsWithAlternatingToggles)
{
    std::vector<uint8_t> block(300);
    std::iota(block.begin(), block.end(), uint8_t{0});
    uint32_t written = 0;
    ASSERT_TRUE(gateway.WriteObjectBytes(Path(), k_DeviceObjects, 0x2100, 0, block.data(), 300, written, error));
    EXPECT_EQ(written, 300u);
    const auto segments = device.CallsOf(0x50015);
    ASSERT_EQ(segments.size(), 5u);  // 4 x 63 + 48
    EXPECT_EQ(segments.back().data.size(), 48u);

    std::vector<uint8_t> back(300);
    uint32_t read = 0;
    ASSERT_TRUE(gateway.ReadObjectBytes(Path(), k_DeviceObjects, 0x2100, 0, back.data(), 300, read, error));
    EXPECT_EQ(read, 300u);
    EXPECT_EQ(back, block);
    EXPECT_TRUE(device.CallsOf(0x50016).empty());
}

TEST_F(Arvo3Gateway, LockingModeStopsSegmentedTransfersBeforeAnyTraffic)
{
    ASSERT_TRUE(gateway.SetLockingMode(1));
    uint8_t buffer[5] = {};
    uint32_t count = 0;
    EXPECT_TRUE(gateway.ReadObjectBytes(Path(), k_DeviceObjects, 0x6041, 0, buffer, 4, count, error));
    const size_t before = device.calls.size();
    EXPECT_FALSE(gateway.ReadObjectBytes(Path(), k_DeviceObjects, 0x2100, 0, buffer, 5, count, error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_CommandAbortedByUser);
    EXPECT_FALSE(gateway.WriteObjectBytes(Path(), k_DeviceObjects, 0x2100, 0, buffer, 5, count, error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_CommandAbortedByUser);
    EXPECT_EQ(device.calls.size(), before);
}

// The host's stop between two segments ends the transfer with the abort, and the bytes moved before
// it are reported.
TEST_F(Arvo3Gateway, AStopBetweenSegmentsReportsTheBytesMovedBefore)
{
    std::vector<uint8_t> block(100, 0x44);
    device.SetBytes(0x2100, 0, block);
    device.afterSegment = [this] { static_cast<void>(gateway.SetLockingMode(1)); };
    uint32_t count = 0;
    EXPECT_FALSE(gateway.ReadObjectBytes(Path(), k_DeviceObjects, 0x2100, 0, block.data(), 100, count, error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_CommandAbortedByUser);
    EXPECT_EQ(count, 63u);
    ASSERT_TRUE(gateway.SetLockingMode(0));
    count = 0;
    EXPECT_FALSE(gateway.WriteObjectBytes(Path(), k_DeviceObjects, 0x2100, 0, block.data(), 100, count, error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_CommandAbortedByUser);
    EXPECT_EQ(count, 63u);
    EXPECT_EQ(device.CallsOf(0x50014).size(), 1u);
    EXPECT_EQ(device.CallsOf(0x50015).size(), 1u);
    EXPECT_EQ(device.CallsOf(0x50016).size(), 2u);
}

struct BentSegment {
    const char* what;
    std::vector<Arvo3SegmentAnswer> answers;
};

class Arvo3BentReadSegments : public Arvo3Gateway, public ::testing::WithParamInterface<BentSegment> {};

// A segment that moves nothing but promises more would loop for ever under the gateway lock; one
// that claims more than was asked would run past the caller's buffer.
TEST_P(Arvo3BentReadSegments, EndTheReadWithAnAbortAndKeepTheBuffer)
{
    device.SetBytes(0x2100, 0, std::vector<uint8_t>(100, 0x11));
    device.segmentReads = GetParam().answers;
    std::vector<uint8_t> buffer(12, 0);
    buffer.resize(16, 0x55);  // guard bytes after the 12 the read may use
    uint32_t read = 0;
    EXPECT_FALSE(gateway.ReadObjectBytes(Path(), k_DeviceObjects, 0x2100, 0, buffer.data(), 12, read, error))
        << GetParam().what;
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadDataSizeReceived);
    EXPECT_EQ(device.CallsOf(0x50016).size(), 1u);
    EXPECT_LE(read, 12u);
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + 12, buffer.end()), std::vector<uint8_t>(4, 0x55));
}

INSTANTIATE_TEST_SUITE_P(Faults, Arvo3BentReadSegments,
                         ::testing::Values(BentSegment{"empty segment with more", {{0, true}}},
                                           BentSegment{"more bytes than asked", {{4, true}, {200, true}}}));

// The first answer's data are the object's start: more than the buffer holds is never cut to it
// and passed as the object.
TEST_F(Arvo3Gateway, AnInitiateAnswerClaimingMoreThanTheBufferIsTooSmall)
{
    device.SetBytes(0x2100, 0, std::vector<uint8_t>(8, 0x22));
    device.initiateReadClaim = 1000;
    uint8_t buffer[8] = {};
    uint32_t read = 0;
    EXPECT_FALSE(gateway.ReadObjectBytes(Path(), k_DeviceObjects, 0x2100, 0, buffer, sizeof buffer, read, error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BufferTooSmall);
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(device.CallsOf(0x50014).empty());
    EXPECT_EQ(device.CallsOf(0x50016).size(), 1u) << "the transfer is ended";
}

TEST_F(Arvo3Gateway, AWriteSegmentTakingNothingEndsTheWrite)
{
    device.segmentWritesTaken = {0};
    std::vector<uint8_t> block(100, 0x33);
    uint32_t written = 0;
    EXPECT_FALSE(gateway.WriteObjectBytes(Path(), k_DeviceObjects, 0x2100, 0, block.data(), 100, written, error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_BadDataSizeReceived);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(device.CallsOf(0x50015).size(), 1u);
    EXPECT_EQ(device.CallsOf(0x50016).size(), 1u);
}

// ---- CiA 402 sequences ----

struct StateCase {
    uint16_t statusword;
    bool enables;
    std::vector<uint16_t> controlwords;
};

class Arvo3EnableState : public Arvo3Gateway, public ::testing::WithParamInterface<StateCase> {};

TEST_P(Arvo3EnableState, TakesTheShortestWayToOperationEnabled)
{
    device.SetValue<uint16_t>(0x6041, 0, GetParam().statusword);
    auto command = Command(0xE0006);
    EXPECT_EQ(Run(*command), GetParam().enables);
    EXPECT_EQ(device.Controlwords(), GetParam().controlwords);
    if (!GetParam().enables) {
        EXPECT_EQ(ErrorCode(*command), k_Error_CommandFailed);  // never a failure that reads as 0
    }
}

INSTANTIATE_TEST_SUITE_P(FromEachState, Arvo3EnableState,
                         ::testing::Values(StateCase{0x0260, true, {0x0006, 0x000F}},  // switch on disabled
                                           StateCase{0x0221, true, {0x000F}},          // ready to switch on
                                           StateCase{0x0223, true, {0x000F}},          // switched on
                                           StateCase{0x0207, true, {0x000F}},          // quick stop active
                                           StateCase{0x0237, true, {}},                // operation enabled
                                           StateCase{0x0208, false, {}},               // fault
                                           StateCase{0x020F, false, {}}));             // fault reaction

TEST_F(Arvo3Gateway, StateQueriesDecodeTheStatusword)
{
    struct Row {
        uint16_t statusword;
        uint32_t fault, disabled, enabled, quickStopped;
    };
    const Row rows[] = {{0x0260, 0, 1, 0, 0}, {0x0237, 0, 0, 1, 0}, {0x0217, 0, 0, 0, 1}, {0x0028, 1, 0, 0, 0}};
    for (const Row& row : rows) {
        device.SetValue<uint16_t>(0x6041, 0, row.statusword);
        const std::pair<uint32_t, uint32_t> expected[] = {
            {0xE0001, row.fault}, {0xE0003, row.disabled}, {0xE0005, row.enabled}, {0xE0007, row.quickStopped}};
        for (const auto& [id, answer] : expected) {
            auto command = Command(id);
            ASSERT_TRUE(Run(*command));
            EXPECT_EQ(Returned<uint32_t>(*command, 0), answer) << std::hex << row.statusword << " " << id;
        }
    }
}

TEST_F(Arvo3Gateway, QuickStopIsWrittenOnlyInOperationEnabled)
{
    for (uint16_t statusword : {0x0208, 0x0260, 0x0223, 0x0207}) {
        device.SetValue<uint16_t>(0x6041, 0, statusword);
        EXPECT_TRUE(Run(*Command(0xE0008)));
    }
    EXPECT_TRUE(device.Controlwords().empty());
    device.SetValue<uint16_t>(0x6041, 0, 0x0237);
    EXPECT_TRUE(Run(*Command(0xE0008)));
    EXPECT_EQ(device.Controlwords(), std::vector<uint16_t>{0x0002});
}

TEST_F(Arvo3Gateway, DisableStateWaitsForSwitchOnDisabledAndGivesUpAfterFiveSeconds)
{
    device.SetValue<uint16_t>(0x6041, 0, 0x0208);
    EXPECT_TRUE(Run(*Command(0x50021)));  // in fault nothing to do
    device.SetValue<uint16_t>(0x6041, 0, 0x020F);
    EXPECT_FALSE(Run(*Command(0xE0004)));  // fault reaction: no way out
    EXPECT_TRUE(device.Controlwords().empty());

    device.SetValue<uint16_t>(0x6041, 0, 0x0237);
    EXPECT_TRUE(Run(*Command(0xE0004)));
    EXPECT_EQ(device.Controlwords(), std::vector<uint16_t>{0x0000});

    ExpectStateWaitGivesUpAt(*Command(0xE0004), 5000);
}

TEST_F(Arvo3Gateway, ClearFaultAlsoEmptiesTheErrorHistoryClearDeviceErrorsDoesNot)
{
    EXPECT_TRUE(Run(*Command(0xE0002)));
    EXPECT_EQ(device.Writes(), (std::vector<Write>{{0x6040, 0, 0x80}, {0x2F03, 0, 0}}));
    device.calls.clear();
    EXPECT_TRUE(Run(*Command(0x50011)));
    EXPECT_EQ(device.Writes(), (std::vector<Write>{{0x6040, 0, 0x80}}));
}

TEST_F(Arvo3Gateway, ResetTakesALostAnswerAsSuccessAndPutsTheStackTimeoutBack)
{
    // The controller restarts before it answers: the lost answer of each stack is the reset's
    // success; any other failure of the write is the reset's.
    const struct {
        const char* stack;
        uint32_t writeError;
        bool succeeds;
    } k_Rows[] = {
        {"DRAVO SERIAL V2", k_Error_SerialV2FrameNotReceived, true},
        {"EtherCAT-CoE", k_Error_EtherCatFrameNotReceived, true},
        {"DRAVO SERIAL V2", k_Error_SerialV2BadCrc, false},
        {"EtherCAT-CoE", k_Error_Timeout, false},
    };
    for (const auto& row : k_Rows) {
        SCOPED_TRACE(std::string(row.stack) + " " + std::to_string(row.writeError));
        device.stack = row.stack;
        device.calls.clear();
        device.settingsChanges.clear();
        device.refuseWrite = [&row](CFakeArvo3DeviceLayer::Key key, const std::vector<uint8_t>&) {
            return key.first == 0x2F00 ? row.writeError : 0u;
        };
        auto command = Command(0x50001);
        EXPECT_EQ(Run(*command), row.succeeds);
        EXPECT_EQ(ErrorCode(*command), row.succeeds ? 0u : row.writeError);
        EXPECT_EQ(device.settingsChanges, (std::vector<std::pair<uint32_t, uint32_t>>{{115200, 100}, {115200, 500}}));
        EXPECT_EQ(device.Value<uint32_t>(0x2F00, 0), 0u);  // refused, so not stored
        ASSERT_FALSE(device.Writes().empty());
        EXPECT_EQ(std::get<2>(device.Writes()[0]), k_Arvo3ResetSignature);
    }
}

TEST_F(Arvo3Gateway, ResetLeavesSettingsAloneThatCouldNotBeRead)
{
    device.settingsReadable = false;
    EXPECT_TRUE(Run(*Command(0x50001)));
    EXPECT_TRUE(device.settingsChanges.empty());
}

// ---- configuration ----

TEST_F(Arvo3Gateway, ASetterStopsAtItsFirstRefusedWrite)
{
    device.refuseWrite = [](CFakeArvo3DeviceLayer::Key key, const std::vector<uint8_t>&) {
        return key == CFakeArvo3DeviceLayer::Key{0x60FB, 2} ? 0x06090030u : 0u;
    };
    auto command = Command(0x20001);
    Set<uint16_t>(*command, 0, 11);
    Set<uint16_t>(*command, 1, 22);
    Set<uint16_t>(*command, 2, 33);
    EXPECT_FALSE(Run(*command));
    EXPECT_EQ(ErrorCode(*command), 0x06090030u);
    EXPECT_EQ(device.Writes(), (std::vector<Write>{{0x60FB, 1, 11}, {0x60FB, 2, 22}}));
}

TEST_F(Arvo3Gateway, AGetterReturnsZeroForWhatItDidNotRead)
{
    device.SetValue<uint16_t>(0x6410, 1, 1000);
    device.readErrors[{0x6402, 0}] = 0x06020000;
    auto command = Command(0x20052);
    EXPECT_FALSE(Run(*command));
    EXPECT_EQ(ErrorCode(*command), 0x06020000u);
    EXPECT_EQ(Returned<uint16_t>(*command, 1), 0);
    EXPECT_EQ(device.CallsOf(0x50010).size(), 1u);
}

TEST_F(Arvo3Gateway, PolarityCommandsChangeOnlyTheirBit)
{
    device.SetValue<uint16_t>(0x2210, 4, 0x0005);
    auto hall = Command(0x20067);
    Set<uint32_t>(*hall, 0, 1);
    ASSERT_TRUE(Run(*hall));
    EXPECT_EQ(device.Value<uint16_t>(0x2210, 4), 0x0007);

    auto ssi = Command(0x20069);
    Set<uint16_t>(*ssi, 0, 1500);
    Set<uint16_t>(*ssi, 1, 12);
    Set<uint16_t>(*ssi, 2, 13);
    Set<uint32_t>(*ssi, 3, 0);
    ASSERT_TRUE(Run(*ssi));
    EXPECT_EQ(device.Value<uint16_t>(0x2211, 2), 0x0C0D);
    EXPECT_EQ(device.Value<uint16_t>(0x2210, 4), 0x0003);

    auto get = Command(0x20070);
    device.SetValue<uint16_t>(0x2210, 4, 0x0004);
    ASSERT_TRUE(Run(*get));
    EXPECT_EQ(Returned<uint16_t>(*get, 1), 12);
    EXPECT_EQ(Returned<uint16_t>(*get, 2), 13);
    EXPECT_EQ(Returned<uint32_t>(*get, 3), 1u);

    auto inc = Command(0x20065);
    Set<uint32_t>(*inc, 0, 70000);
    Set<uint32_t>(*inc, 1, 1);
    ASSERT_TRUE(Run(*inc));
    EXPECT_EQ(device.Bytes(0x2210, 1).size(), 4u);  // the encoder commands write it as 2 bytes
}

// ---- operation modes ----

TEST_F(Arvo3Gateway, MoveToPositionStartsWithTheControlwordOfItsFlags)
{
    const std::tuple<uint32_t, uint32_t, uint16_t> rows[] = {
        {1, 0, 0x001F}, {1, 1, 0x003F}, {0, 0, 0x005F}, {0, 1, 0x007F}};
    for (const auto& [absolute, immediately, start] : rows) {
        device.calls.clear();
        auto command = Command(0xA0094);
        Set<int32_t>(*command, 0, -1000);
        Set<uint32_t>(*command, 1, absolute);
        Set<uint32_t>(*command, 2, immediately);
        ASSERT_TRUE(Run(*command));
        EXPECT_EQ(device.Writes(),
                  (std::vector<Write>{{0x607A, 0, 0xFFFFFC18}, {0x6040, 0, 0x000F}, {0x6040, 0, start}}));
    }
}

TEST_F(Arvo3Gateway, HomingStartsOnTheRisingEdgeAndStopsOnTheFallingOne)
{
    auto find = Command(0xA0081);
    Set<int8_t>(*find, 0, 35);
    ASSERT_TRUE(Run(*find));
    EXPECT_EQ(device.Writes(), (std::vector<Write>{{0x6098, 0, 35}, {0x6040, 0, 0x000F}, {0x6040, 0, 0x001F}}));
    device.calls.clear();
    ASSERT_TRUE(Run(*Command(0xA0084)));
    EXPECT_EQ(device.Controlwords(), (std::vector<uint16_t>{0x001F, 0x000F}));

    device.SetValue<uint16_t>(0x6041, 0, 0x2000);  // homing error bit only
    auto state = Command(0xA0086);
    ASSERT_TRUE(Run(*state));
    EXPECT_EQ(Returned<uint32_t>(*state, 0), 0u);
    EXPECT_EQ(Returned<uint32_t>(*state, 1), 0u);
}

struct ScalingCase {
    float scaling;
    bool accepted;
    uint16_t numerator;
    int8_t exponent;
};

class Arvo3AnalogScaling : public Arvo3Gateway, public ::testing::WithParamInterface<ScalingCase> {};

TEST_P(Arvo3AnalogScaling, BecomesANumeratorAndAPowerOfTen)
{
    auto command = Command(0xA0061);
    Set<uint16_t>(*command, 0, 1);
    Set<float>(*command, 1, GetParam().scaling);
    Set<int32_t>(*command, 2, -100);
    EXPECT_EQ(Run(*command), GetParam().accepted);
    EXPECT_EQ(device.Value<uint16_t>(0x207B, 1), 2);  // the functionality is written first in any case
    if (GetParam().accepted) {
        EXPECT_EQ(device.Value<uint16_t>(0x2303, 1), GetParam().numerator);
        EXPECT_EQ(device.Value<int8_t>(0x2303, 3), GetParam().exponent);
        EXPECT_EQ(device.Value<int32_t>(0x2303, 2), -100);
    } else {
        EXPECT_EQ(device.Writes().size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, Arvo3AnalogScaling,
                         ::testing::Values(ScalingCase{2.5f, true, 25, -1}, ScalingCase{0.001f, true, 1, -3},
                                           ScalingCase{100.0f, true, 100, 0}, ScalingCase{1000.0f, true, 1000, 0},
                                           ScalingCase{65.535f, true, 65535, -3}, ScalingCase{70000.0f, false, 0, 0},
                                           ScalingCase{-1.0f, false, 0, 0}));

TEST_F(Arvo3Gateway, ScalingTextIgnoresTheHostsDecimalComma)
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma installed";
    }
    auto command = Command(0xA0013);
    Set<uint16_t>(*command, 0, 1);
    Set<float>(*command, 1, 2.5f);
    Set<int16_t>(*command, 2, 0);
    const bool result = Run(*command);
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_TRUE(result);
    EXPECT_EQ(device.Value<uint16_t>(0x2301, 1), 25);
}

TEST_F(Arvo3Gateway, DeactivationTriesFunctionalitiesDownwardsUntilOneIsTaken)
{
    device.refuseWrite = [](CFakeArvo3DeviceLayer::Key key, const std::vector<uint8_t>& bytes) {
        return key.first == 0x207B && bytes[0] > 11 ? 0x06090030u : 0u;
    };
    auto command = Command(0xA0042);
    Set<uint16_t>(*command, 0, 2);
    EXPECT_TRUE(Run(*command));
    EXPECT_EQ(device.CallsOf(0x50011).size(), 5u);
    EXPECT_EQ(device.Value<uint16_t>(0x207B, 2), 11);
}

TEST_F(Arvo3Gateway, AnalogDeactivationNeverSettlesOnTheSetPointsOwnFunctionality)
{
    // The controller takes functionalities up to the set point's own: 0 current, 1 velocity,
    // 2 position.
    const struct {
        uint32_t id;
        uint16_t own;
    } cases[] = {{0xA0014, 0}, {0xA0042, 1}, {0xA0062, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        device.SetValue<uint16_t>(0x207B, 1, 15);
        device.refuseWrite = [own = c.own](CFakeArvo3DeviceLayer::Key key, const std::vector<uint8_t>& bytes) {
            return key.first == 0x207B && bytes[0] > own ? 0x06090030u : 0u;
        };
        auto command = Command(c.id);
        Set<uint16_t>(*command, 0, 1);
        EXPECT_EQ(Run(*command), c.own != 0);
        EXPECT_EQ(device.Value<uint16_t>(0x207B, 1), c.own != 0 ? c.own - 1 : 15);
    }
}

TEST_F(Arvo3Gateway, DeactivationNeverSettlesOnTheFunctionItEnds)
{
    // The controller takes functionalities up to 3, the position marker's own.
    device.refuseWrite = [](CFakeArvo3DeviceLayer::Key key, const std::vector<uint8_t>& bytes) {
        return key.first == 0x2070 && bytes[0] > 3 ? 0x06090030u : 0u;
    };
    device.SetValue<uint16_t>(0x2071, 2, 0x0008);  // the position marker's bit in the mask
    auto command = Command(0x80014);
    Set<uint16_t>(*command, 0, 1);
    EXPECT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    EXPECT_EQ(device.Value<uint16_t>(0x2070, 1), 2);
    EXPECT_EQ(device.Value<uint16_t>(0x2071, 2), 0x0000);
}

TEST_F(Arvo3Gateway, AnalogEnableBitsKeepTheOtherBits)
{
    device.SetValue<uint16_t>(0x207D, 0, 0x0003);
    ASSERT_TRUE(Run(*Command(0xA0063)));
    EXPECT_EQ(device.Value<uint16_t>(0x207D, 0), 0x0007);
    ASSERT_TRUE(Run(*Command(0xA0016)));
    EXPECT_EQ(device.Value<uint16_t>(0x207D, 0), 0x0006);
    ASSERT_TRUE(Run(*Command(0xA0044)));
    EXPECT_EQ(device.Value<uint16_t>(0x207D, 0), 0x0004);
}

// ---- inputs and outputs ----

TEST_F(Arvo3Gateway, DigitalInputConfigurationUpdatesTheBitOfItsFunctionality)
{
    device.SetValue<uint16_t>(0x2071, 2, 0x0001);
    device.SetValue<uint16_t>(0x2071, 3, 0x0010);
    device.SetValue<uint16_t>(0x2071, 4, 0x0000);
    auto command = Command(0x80001);
    Set<uint16_t>(*command, 0, 2);
    Set<uint16_t>(*command, 1, 4);
    Set<uint32_t>(*command, 2, 1);
    Set<uint32_t>(*command, 3, 0);
    Set<uint32_t>(*command, 4, 1);
    ASSERT_TRUE(Run(*command));
    EXPECT_EQ(device.Writes(),
              (std::vector<Write>{{0x2070, 2, 4}, {0x2071, 2, 0x0011}, {0x2071, 3, 0x0000}, {0x2071, 4, 0x0010}}));
}

TEST_F(Arvo3Gateway, PositionMarkerDeactivationClearsOnlyTheMaskBit)
{
    device.SetValue<uint16_t>(0x2071, 2, 0x000F);
    auto command = Command(0x80014);
    Set<uint16_t>(*command, 0, 1);
    ASSERT_TRUE(Run(*command));
    EXPECT_EQ(device.Writes(), (std::vector<Write>{{0x2070, 1, 15}, {0x2071, 2, 0x0007}}));
}

TEST_F(Arvo3Gateway, CapturedPositionsComeFromTheHistorySubindices)
{
    const std::pair<uint16_t, uint8_t> rows[] = {{0, 1}, {1, 5}, {2, 6}};
    for (const auto& [counterIndex, subIndex] : rows) {
        device.SetValue<int32_t>(0x2074, subIndex, -subIndex);
        auto command = Command(0x80016);
        Set<uint16_t>(*command, 0, counterIndex);
        ASSERT_TRUE(Run(*command));
        EXPECT_EQ(Returned<int32_t>(*command, 0), -subIndex);
    }
}

TEST_F(Arvo3Gateway, HandlersWithoutADeviceLayerFailWithInternalError)
{
    for (uint32_t id : {0x20002u, 0x20001u, 0xE0005u, 0xA0094u, 0x80001u}) {
        auto command = Command(id);
        EXPECT_FALSE(command->ExecuteThrough(&gateway, nullptr, nullptr, 0, 0));
        EXPECT_EQ(ErrorCode(*command), k_Error_Internal) << std::hex << id;
    }
}

}  // namespace
}  // namespace arvo::test
