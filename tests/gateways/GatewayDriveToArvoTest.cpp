// tests/gateways/GatewayDriveToArvoTest.cpp
//
// The first-generation ARVO gateways over a scripted device layer: the choice between the two
// object command sets, the segment control bytes and their bounds, the state wait, the bit-rate
// probe and the rates without index, the protocol-stack settings around store and restore, and
// the handlers whose rules go beyond a plain object access.

#include "Arvo4GatewayFixture.h"

#include "api/LayerWiring.h"
#include "catalogue/Command_DCS_Arvo.h"
#include "core/ErrorHandling.h"
#include "gateways/vcs_dcs/arvo/GatewayDrive2ToArvo.h"
#include "support/CommandValues.h"
#include "support/FakeArvoDeviceLayer.h"
#include "vcs/GatewayFactory_VCS.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <tuple>
#include <vector>

namespace arvo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using namespace arvo::testing;

constexpr uint64_t kTransaction = 7;

template <class Gateway = CGatewayDrive2ToArvo>
class ArvoGatewayTest : public ::testing::Test {
protected:
    ArvoGatewayTest() { gateway.SetWaitClock(clock); }

    bool Run(CCommandRoot& command)
    {
        return command.ExecuteThrough(&gateway, nullptr, &device, CFakeArvoDeviceLayer::kHandle, kTransaction);
    }
    std::unique_ptr<CCommandRoot> Command(uint32_t id) { return MakeVcsCommand(id); }
    std::unique_ptr<CCommandRoot> SetObjectCommand(uint16_t index, const std::vector<uint8_t>& data)
    {
        auto command = Command(0x10002);
        Set<uint16_t>(*command, 0, index);
        Set<uint8_t>(*command, 1, 0);
        SetBytes(*command, 2, data);
        Set<uint32_t>(*command, 3, static_cast<uint32_t>(data.size()));
        return command;
    }
    std::unique_ptr<CCommandRoot> GetObjectCommand(uint16_t index, uint32_t count)
    {
        auto command = Command(0x10001);
        Set<uint16_t>(*command, 0, index);
        Set<uint8_t>(*command, 1, 0);
        Set<uint32_t>(*command, 2, count);
        return command;
    }

    std::shared_ptr<CTestWaitClock> clock = std::make_shared<CTestWaitClock>();
    CFakeArvoDeviceLayer device{clock};
    Gateway gateway;
};

using ArvoGateway = ArvoGatewayTest<>;

std::vector<uint8_t> Pattern(size_t size)
{
    std::vector<uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

TEST_F(ArvoGateway, FallsBackToTheOlderCommandsOnceAndKeepsThem)
{
    device.knowsNewCommands = false;
    device.SetValue<int32_t>(0x6064, 0, 1234);
    auto command = Command(0x90004);
    ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    EXPECT_EQ(Returned<int32_t>(*command, 0), 1234);
    EXPECT_THAT(device.CallIds(), ElementsAre(16u, 10u));
    EXPECT_EQ(device.LastTransaction(), 0u) << "the fallback runs without the transaction";
    EXPECT_EQ(gateway.GetTransferMethod(), 0);

    device.calls.clear();
    ASSERT_TRUE(Run(*command));
    EXPECT_THAT(device.CallIds(), ElementsAre(10u));
}

// The fallback's exchanges get what remains of the stack's time-out: nearly all of it after a
// refusal that came at once, and none after one that came only at the time-out (then the call ends
// with the first error instead of spending a whole time-out more).
TEST_F(ArvoGateway, TheFallbackGetsWhatRemainsOfTheTimeout)
{
    device.knowsNewCommands = false;
    device.stackTimeoutMs = 500;
    device.SetValue<int32_t>(0x6064, 0, 1234);
    auto command = Command(0x90004);
    ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    ASSERT_EQ(device.timeouts.size(), 2u);
    EXPECT_EQ(device.timeouts[0], k_Timeout_Default) << "the first attempt has the stack's own time-out";
    EXPECT_LE(device.timeouts[1], 500u);
    EXPECT_GT(device.timeouts[1], 250u) << "a refusal at once leaves the fallback nearly the whole time-out";

    device.timeouts.clear();
    ASSERT_TRUE(Run(*command));
    EXPECT_THAT(device.timeouts, ElementsAre(k_Timeout_Default)) << "the next call has the stack's own again";
}

TEST_F(ArvoGateway, AFirstAttemptThatRanOutOfTimeHasNoFallback)
{
    device.knowsNewCommands = false;
    device.stackTimeoutMs = 50;
    device.refusalTakesMs = 50;
    device.SetValue<int32_t>(0x6064, 0, 1234);
    auto command = Command(0x90004);
    EXPECT_FALSE(Run(*command));
    EXPECT_NE(ErrorCode(*command), k_Error_NoError);
    EXPECT_THAT(device.CallIds(), ElementsAre(16u));
    EXPECT_EQ(gateway.GetTransferMethod(), 1);
}

TEST_F(ArvoGateway, WhenBothSetsFailTheErrorOfTheFirstOneStands)
{
    device.knowsOldCommands = false;
    device.readErrors[{0x6064, 0}] = 0x06020000;
    auto command = Command(0x90004);
    EXPECT_FALSE(Run(*command));
    EXPECT_EQ(ErrorCode(*command), 0x06020000u);
    EXPECT_EQ(gateway.GetTransferMethod(), 1);
}

TEST_F(ArvoGateway, WriteSegmentsCarryAtMost59BytesWithToggleAndMoreBits)
{
    struct Case {
        size_t size;
        std::vector<uint32_t> controlBytes;
    };
    const Case cases[] = {{59, {0x3B}}, {60, {0xBB, 0x41}}, {130, {0xBB, 0xFB, 0x0C}}};
    for (const Case& c : cases) {
        device.calls.clear();
        const std::vector<uint8_t> data = Pattern(c.size);
        auto command = SetObjectCommand(0x2222, data);
        ASSERT_TRUE(Run(*command)) << c.size << ": " << std::hex << ErrorCode(*command);
        EXPECT_THAT(device.ControlBytes(21), ElementsAreArray(c.controlBytes)) << c.size;
        EXPECT_EQ(device.Object(0x2222, 0), data);
        EXPECT_EQ(Returned<uint32_t>(*command, 0), c.size);
    }
}

TEST_F(ArvoGateway, ASegmentNeverCarriesMoreThanTheDeviceTookBefore)
{
    device.segmentWriteTake = 20;
    auto command = SetObjectCommand(0x2222, Pattern(50));
    ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    EXPECT_THAT(device.ControlBytes(21), ElementsAre(0x32u, 0xD4u, 0x0Au));
    EXPECT_EQ(device.Object(0x2222, 0), Pattern(50));
}

TEST_F(ArvoGateway, ReadSegmentsToggleAndEndAtTheLastOne)
{
    device.SetObject(0x2222, 0, Pattern(100));
    auto command = GetObjectCommand(0x2222, 120);
    ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    EXPECT_THAT(device.ControlBytes(20), ElementsAre(0x00u, 0x40u));
    EXPECT_EQ(Returned<uint32_t>(*command, 1), 100u);
    std::vector<uint8_t> expected = Pattern(100);
    expected.resize(120, 0);
    EXPECT_EQ(ReturnedBytes(*command, 0), expected);
}

TEST_F(ArvoGateway, OlderCommandsReadAndWriteInTheDevicesSegmentSize)
{
    device.knowsNewCommands = false;
    device.oldSegmentBytes = 30;
    auto write = SetObjectCommand(0x2222, Pattern(70));
    ASSERT_TRUE(Run(*write)) << std::hex << ErrorCode(*write);
    EXPECT_EQ(device.Object(0x2222, 0), Pattern(70));
    auto read = GetObjectCommand(0x2222, 70);
    ASSERT_TRUE(Run(*read)) << std::hex << ErrorCode(*read);
    EXPECT_EQ(ReturnedBytes(*read, 0), Pattern(70));
    EXPECT_EQ(Returned<uint32_t>(*read, 1), 70u);
}

// The older commands step by step: the device's count sets the pace, the host's stop ends a
// transfer at its next step (one of a single step goes as one request does), and a count beyond
// what was asked for or sent never runs past the buffer or the data.
TEST_F(ArvoGateway, OlderCommandsTransferStepByStep)
{
    constexpr int kNever = -1;
    constexpr int kFromTheStart = 0;
    constexpr int kAfterTheFirstStep = 1;
    struct Case {
        const char* what;
        bool write;
        uint32_t objectSize;    // the object's bytes on the device (a read)
        uint32_t size;          // bytes asked for or written
        uint32_t segmentBytes;  // bytes the device moves per step
        uint16_t countExtra;    // what its count claims beyond those
        int locked;             // when the host's locking mode is set
        uint32_t code;
        std::vector<uint32_t> ids;
        std::vector<uint32_t> stepBytes;  // bytes asked for (a read) or sent (a write), per step
        uint32_t count;                   // the bytes the command returns as moved, on success
    };
    // clang-format off
    const Case cases[] = {
        {"read in the device's steps", false, 70, 70, 30, 0, kNever, 0, {10, 11, 11}, {70, 40, 10}, 70},
        {"write in the device's pace", true, 0, 70, 30, 0, kNever, 0, {12, 13, 13}, {70, 30, 10}, 70},
        {"read stopped after a step", false, 70, 70, 30, 0, kAfterTheFirstStep, k_Error_CommandAbortedByUser,
         {10, 22}, {70}, 0},
        {"write stopped after a step", true, 0, 70, 30, 0, kAfterTheFirstStep, k_Error_CommandAbortedByUser,
         {12, 22}, {70}, 0},
        {"read stopped from the start", false, 70, 70, 30, 0, kFromTheStart, k_Error_CommandAbortedByUser,
         {10, 22}, {70}, 0},
        {"one-step read while locked", false, 2, 2, 30, 0, kFromTheStart, 0, {10}, {2}, 2},
        {"one-step write while locked", true, 0, 2, 30, 0, kFromTheStart, 0, {12}, {2}, 2},
        {"read of no bytes", false, 0, 0, 30, 0, kNever, 0, {10}, {0}, 0},
        {"write of no bytes", true, 0, 0, 30, 0, kNever, 0, {12}, {0}, 0},
        // A failed transfer tries the newer set once more (18), which this device refuses.
        {"read of more than the buffer", false, 70, 30, 0xFFFF, 0, kNever, k_Error_BufferTooSmall, {10, 22, 18},
         {30}, 0},
        {"read count beyond what was asked", false, 10, 10, 0xFFFF, 5, kNever, k_Error_BufferTooSmall, {10, 18},
         {10}, 0},
        {"write count beyond what was sent", true, 0, 10, 0xFFFF, 5, kNever, 0, {12}, {10}, 10},
        // A step that moves nothing while more should follow ends the transfer at once.
        {"read stalled", false, 10, 10, 0, 0, kNever, k_Error_CommandFailed, {10, 22, 18}, {10}, 0},
        {"write stalled", true, 0, 10, 0, 0, kNever, k_Error_CommandFailed, {12, 22, 19}, {10}, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        CFakeArvoDeviceLayer older{clock};
        older.knowsNewCommands = false;
        CGatewayDriveToArvo fresh;
        auto prime = Command(0x90004);  // the first access settles on the older set
        older.SetValue<int32_t>(0x6064, 0, 1);
        ASSERT_TRUE(prime->ExecuteThrough(&fresh, nullptr, &older, CFakeArvoDeviceLayer::kHandle, 0)) << c.what;
        older.calls.clear();
        older.SetObject(0x2222, 0, Pattern(c.objectSize));
        older.oldSegmentBytes = c.segmentBytes;
        older.oldCountExtra = c.countExtra;
        if (c.locked == kFromTheStart) {
            ASSERT_TRUE(fresh.SetLockingMode(2));
        } else if (c.locked == kAfterTheFirstStep) {
            older.afterCommand = [&fresh](uint32_t id) {
                if (id == 10 || id == 12) {
                    static_cast<void>(fresh.SetLockingMode(2));
                }
            };
        }
        auto command = c.write ? SetObjectCommand(0x2222, Pattern(c.size)) : GetObjectCommand(0x2222, c.size);
        EXPECT_EQ(command->ExecuteThrough(&fresh, nullptr, &older, CFakeArvoDeviceLayer::kHandle, 0), c.code == 0)
            << c.what;
        EXPECT_EQ(ErrorCode(*command), c.code) << c.what;
        EXPECT_THAT(older.CallIds(), ElementsAreArray(c.ids)) << c.what;
        std::vector<uint32_t> stepBytes;
        for (const DeviceCall& call : older.calls) {
            if (call.id == 10 || call.id == 11) {
                stepBytes.push_back(call.value);
            } else if (call.id == 12 || call.id == 13) {
                stepBytes.push_back(static_cast<uint32_t>(call.data.size()));
            }
        }
        EXPECT_THAT(stepBytes, ElementsAreArray(c.stepBytes)) << c.what;
        if (c.code == 0) {
            EXPECT_EQ(Returned<uint32_t>(*command, c.write ? 0 : 1), c.count) << c.what;
            if (c.write) {
                EXPECT_EQ(older.Object(0x2222, 0), Pattern(c.size)) << c.what;
            } else {
                std::vector<uint8_t> expected = Pattern(c.objectSize);
                expected.resize(c.size, 0);
                EXPECT_EQ(ReturnedBytes(*command, 0), expected) << c.what;
            }
        }
    }
}

TEST_F(ArvoGateway, ASegmentThatMovesNothingAbortsTheTransferInsteadOfLoopingForEver)
{
    struct Case {
        const char* what;
        bool newCommands;
        bool write;
    };
    const Case cases[] = {{"segment read", true, false},
                          {"segment write", true, true},
                          {"older read", false, false},
                          {"older write", false, true}};
    for (const Case& c : cases) {
        CFakeArvoDeviceLayer stalled{clock};
        stalled.knowsNewCommands = c.newCommands;
        stalled.knowsOldCommands = !c.newCommands;
        stalled.SetObject(0x2222, 0, Pattern(10));
        CGatewayDriveToArvo fresh;
        if (!c.newCommands) {
            auto prime = Command(0x90004);  // the first access settles on the older set
            stalled.SetValue<int32_t>(0x6064, 0, 1);
            ASSERT_TRUE(prime->ExecuteThrough(&fresh, nullptr, &stalled, CFakeArvoDeviceLayer::kHandle, 0));
        }
        stalled.segmentReadCount = 0;
        stalled.segmentWriteTake = 0;
        stalled.oldSegmentBytes = 0;
        auto command = c.write ? SetObjectCommand(0x2222, Pattern(10)) : GetObjectCommand(0x2222, 10);
        EXPECT_FALSE(command->ExecuteThrough(&fresh, nullptr, &stalled, CFakeArvoDeviceLayer::kHandle, 0)) << c.what;
        EXPECT_EQ(ErrorCode(*command), k_Error_CommandFailed) << c.what;
        const std::vector<uint32_t> ids = stalled.CallIds();
        EXPECT_NE(std::find(ids.begin(), ids.end(), 22u), ids.end()) << c.what << ": the transfer is aborted";
    }
}

TEST_F(ArvoGateway, LockingModeRefusesTransfersAboveFourBytesBeforeSendingAnything)
{
    ASSERT_TRUE(gateway.SetLockingMode(2));
    auto longWrite = SetObjectCommand(0x2222, Pattern(5));
    EXPECT_FALSE(Run(*longWrite));
    EXPECT_EQ(ErrorCode(*longWrite), k_Error_CommandAbortedByUser);
    EXPECT_THAT(device.calls, IsEmpty());
    auto shortWrite = SetObjectCommand(0x2222, Pattern(4));
    EXPECT_TRUE(Run(*shortWrite)) << std::hex << ErrorCode(*shortWrite);
}

TEST_F(ArvoGateway, TheStateWaitTakesAStateThatShowsAtItsLimit)
{
    struct Case {
        uint32_t delayMs;
        bool enabled;
    };
    for (const Case c : {Case{1001, true}, Case{1002, false}}) {
        device.SetValue<uint16_t>(0x6041, 0, 0x0233);  // switched on
        device.transitionDelayMs = c.delayMs;
        auto command = Command(0xE0006);
        EXPECT_EQ(Run(*command), c.enabled) << c.delayMs;
        EXPECT_EQ(ErrorCode(*command), c.enabled ? k_Error_NoError : k_Error_Timeout) << c.delayMs;
    }
}

TEST_F(ArvoGateway, SetEnableStateRunsTheTransitionsOfItsState)
{
    struct Case {
        uint16_t statusword;
        std::vector<uint32_t> controlwords;
        bool result;
    };
    const Case cases[] = {
        {0x0237, {}, true},              // operation enabled already
        {0x0240, {0x06, 0x0F}, true},    // switch on disabled
        {0x0233, {0x0F}, true},          // switched on
        {0x0208, {}, false},             // fault: nothing to do
    };
    for (const Case& c : cases) {
        device.calls.clear();
        device.SetValue<uint16_t>(0x6041, 0, c.statusword);
        auto command = Command(0xE0006);
        EXPECT_EQ(Run(*command), c.result) << std::hex << c.statusword;
        EXPECT_EQ(device.WritesTo(0x6040, 0), c.controlwords) << std::hex << c.statusword;
    }
}

TEST_F(ArvoGateway, TheBitRateProbePutsTheIndexBackAndFailsWhenItCannot)
{
    device.stack = "CANopen";
    device.knowsOldCommands = false;
    device.SetValue<uint16_t>(0x2001, 0, 6);
    auto command = Command(0xD0022);
    Set<uint32_t>(*command, 0, 20000);
    ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    EXPECT_THAT(device.WritesTo(0x2001, 0), ElementsAre(7u, 6u, 7u));

    device.calls.clear();
    device.SetValue<uint16_t>(0x2001, 0, 6);
    device.writeFault = [](uint16_t index, uint8_t, const std::vector<uint8_t>& data) -> uint32_t {
        return index == 0x2001 && data[0] == 6 ? 0x08000020 : 0;
    };
    EXPECT_FALSE(Run(*command));
    EXPECT_EQ(ErrorCode(*command), 0x08000020u) << "the failed write-back is the command's error";
    EXPECT_THAT(device.WritesTo(0x2001, 0), ElementsAre(7u, 6u));
}

TEST_F(ArvoGateway, ReadTransferRateOfAnOlderIndexFollowsTheProbe)
{
    device.stack = "CANopen";
    for (const bool takesSeven : {true, false}) {
        device.SetValue<uint16_t>(0x2001, 0, 6);
        device.writeFault = [takesSeven](uint16_t, uint8_t, const std::vector<uint8_t>& data) -> uint32_t {
            return !takesSeven && data[0] == 7 ? 0x06090030 : 0;
        };
        auto command = Command(0xD0021);
        ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
        EXPECT_EQ(Returned<uint32_t>(*command, 0), takesSeven ? 50000u : 20000u);
        EXPECT_EQ(device.Value<uint16_t>(0x2001, 0), 6);
    }
}

TEST_F(ArvoGateway, RatesWithoutIndexAreRefusedRatherThanBecoming1Mbit)
{
    struct Case {
        uint32_t id;
        const char* stack;
        uint32_t rate;
    };
    const Case cases[] = {{0xD0022, "CANopen", 33333},   {0xD0022, "CANopen", 0},
                          {0xD0022, "DRAVO_RS232", 4800}, {0xF0002, "DRAVO_RS232", 123456},
                          {0xF0002, "DRAVO_RS232", 0}};
    for (const Case& c : cases) {
        device.calls.clear();
        device.stack = c.stack;
        auto command = Command(c.id);
        Set<uint32_t>(*command, 0, c.rate);
        EXPECT_FALSE(Run(*command)) << c.rate;
        EXPECT_EQ(ErrorCode(*command), k_Error_BadParameter) << c.rate;
        EXPECT_THAT(device.calls, IsEmpty()) << c.rate;
    }
}

TEST_F(ArvoGateway, SetGatewaySettingWritesStoresAndResetsOverTheSerialStackOnly)
{
    device.stackTimeoutMs = 500;
    device.SetValue<uint8_t>(0x1001, 0, 0);  // answers at once after its reset
    auto command = Command(0xF0002);
    Set<uint32_t>(*command, 0, 0xFFFFFFFF);
    ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    EXPECT_THAT(device.WritesTo(0x2001, 0), ElementsAre(9u));
    EXPECT_THAT(device.WritesTo(0x2005, 0), ElementsAre(475u));
    EXPECT_THAT(device.WritesTo(0x1010, 1), ElementsAre(0x65766173u));
    const auto reset = std::find_if(device.calls.begin(), device.calls.end(),
                                    [](const DeviceCall& call) { return call.id == 14; });
    ASSERT_NE(reset, device.calls.end());
    EXPECT_EQ(reset->index, 0u);
    EXPECT_EQ(reset->value, 0x81u);

    device.calls.clear();
    device.stack = "CANopen";
    EXPECT_FALSE(Run(*command));
    EXPECT_EQ(ErrorCode(*command), k_Error_FunctionNotSupported);
    EXPECT_THAT(device.calls, IsEmpty());
}

TEST_F(ArvoGateway, StoreAndRestorePutBackOnlyStackSettingsTheyRead)
{
    struct Case {
        uint32_t id;
        uint16_t object;
        uint32_t signature;
        uint32_t raisedTimeout;
    };
    for (const Case c : {Case{0x10004, 0x1010, 0x65766173, 5000}, Case{0xB0012, 0x1011, 0x64616F6C, 1000}}) {
        for (const bool readable : {true, false}) {
            device.calls.clear();
            device.settingsChanges.clear();
            device.settingsReadable = readable;
            auto command = Command(c.id);
            ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
            EXPECT_THAT(device.WritesTo(c.object, 1), ElementsAre(c.signature));
            using Changes = std::vector<std::pair<uint32_t, uint32_t>>;
            const Changes expected = readable ? Changes{{1000000, c.raisedTimeout}, {1000000, 500}} : Changes{};
            EXPECT_EQ(device.settingsChanges, expected) << std::hex << c.id;
        }
    }
}

TEST_F(ArvoGateway, DeactivatingThePositionMarkerNeverSettlesOnItsOwnFunction)
{
    device.SetValue<uint16_t>(0x2071, 2, 0x000F);
    device.writeFault = [](uint16_t index, uint8_t, const std::vector<uint8_t>& data) -> uint32_t {
        return index == 0x2070 && data[0] > 3 ? 0x06090030 : 0;  // only functions 0..3 for this input
    };
    auto command = Command(0x80014);
    Set<uint16_t>(*command, 0, 1);
    ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    const std::vector<uint32_t> tried = device.WritesTo(0x2070, 1);
    ASSERT_FALSE(tried.empty());
    EXPECT_EQ(tried.front(), 15u);
    EXPECT_EQ(tried.back(), 2u);
    EXPECT_EQ(std::count(tried.begin(), tried.end(), 3u), 0);
    EXPECT_EQ(device.Value<uint16_t>(0x2071, 2), 0x0007);
}

TEST_F(ArvoGateway, AFailedReadStopsAGetterThatStillReturnsWhatItRead)
{
    device.SetValue<uint16_t>(0x6402, 0, 10);
    device.SetValue<uint16_t>(0x6410, 1, 2000);
    device.SetValue<uint16_t>(0x6410, 2, 4000);
    device.readErrors[{0x6410, 3}] = 0x06020000;
    device.SetValue<uint16_t>(0x6410, 5, 40);
    device.knowsOldCommands = false;
    auto command = Command(0x20052);
    EXPECT_FALSE(Run(*command));
    EXPECT_EQ(ErrorCode(*command), 0x06020000u);
    EXPECT_EQ(Returned<uint16_t>(*command, 0), 10);
    EXPECT_EQ(Returned<uint16_t>(*command, 2), 4000);
    EXPECT_EQ(Returned<uint8_t>(*command, 3), 0);
    EXPECT_EQ(Returned<uint16_t>(*command, 4), 0);
}

TEST_F(ArvoGateway, MoveToPositionWritesTheTargetAndTheControlwordOfItsFlags)
{
    struct Case {
        uint32_t absolute;
        uint32_t immediately;
        uint32_t controlword;
    };
    const Case cases[] = {{1, 1, 0x3F}, {1, 0, 0x1F}, {0, 1, 0x7F}, {0, 0, 0x5F}};
    for (const Case& c : cases) {
        device.calls.clear();
        auto command = Command(0xA0094);
        Set<int32_t>(*command, 0, -1000);
        Set<uint32_t>(*command, 1, c.absolute);
        Set<uint32_t>(*command, 2, c.immediately);
        ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
        EXPECT_THAT(device.WritesTo(0x607A, 0), ElementsAre(0xFFFFFC18u));
        EXPECT_THAT(device.WritesTo(0x6040, 0), ElementsAre(c.controlword));
    }
}

TEST_F(ArvoGateway, InputsAndMarkerReadTheirSubIndicesAndSigns)
{
    device.SetValue<uint16_t>(0x207C, 2, 0xFFFF);
    auto analog = Command(0x80007);
    Set<uint16_t>(*analog, 0, 2);
    ASSERT_TRUE(Run(*analog));
    EXPECT_EQ(Returned<uint16_t>(*analog, 0), 65535);
    auto voltage = Command(0x80008);
    Set<uint16_t>(*voltage, 0, 2);
    ASSERT_TRUE(Run(*voltage));
    EXPECT_EQ(Returned<int32_t>(*voltage, 0), -1);

    for (const auto& [counterIndex, subIndex] : {std::pair<uint16_t, uint8_t>{0, 1}, {1, 5}, {2, 6}}) {
        device.SetValue<int32_t>(0x2074, subIndex, -100 - subIndex);
        auto captured = Command(0x80016);
        Set<uint16_t>(*captured, 0, counterIndex);
        ASSERT_TRUE(Run(*captured)) << counterIndex;
        EXPECT_EQ(Returned<int32_t>(*captured, 0), -100 - subIndex) << counterIndex;
    }

    // A function number of 16 or more has no bit: the words go back as they were.
    device.SetValue<uint16_t>(0x2071, 2, 0x1234);
    device.SetValue<uint16_t>(0x2071, 3, 0x0F0F);
    device.SetValue<uint16_t>(0x2071, 4, 0x00FF);
    for (const uint16_t configuration : {uint16_t{16}, uint16_t{3}}) {
        auto command = Command(0x80001);
        Set<uint16_t>(*command, 0, 1);
        Set<uint16_t>(*command, 1, configuration);
        Set<uint32_t>(*command, 2, 1);
        Set<uint32_t>(*command, 3, 0);
        Set<uint32_t>(*command, 4, 1);
        ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
        EXPECT_EQ(device.Value<uint16_t>(0x2070, 1), configuration);
    }
    EXPECT_EQ(device.Value<uint16_t>(0x2071, 2), 0x123C);
    EXPECT_EQ(device.Value<uint16_t>(0x2071, 3), 0x0F07);
    EXPECT_EQ(device.Value<uint16_t>(0x2071, 4), 0x00FF);
}

TEST_F(ArvoGateway, HomingAcceptsAControllerWithoutTheHomePositionObject)
{
    for (const auto& [index, sub, value] : {std::tuple<uint16_t, uint8_t, uint32_t>{0x609A, 0, 1000}, {0x6099, 1, 100},
                                            {0x6099, 2, 10}, {0x607C, 0, 5}}) {
        device.SetValue<uint32_t>(index, sub, value);
    }
    device.readErrors[{0x2080, 0}] = 0x06020000;
    device.readErrors[{0x2081, 0}] = k_Error_DeviceObjectDoesNotExist;
    auto command = Command(0xA0082);
    ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    EXPECT_EQ(ErrorCode(*command), k_Error_NoError);
    EXPECT_EQ(Returned<uint32_t>(*command, 0), 1000u);
    EXPECT_EQ(Returned<int32_t>(*command, 3), 5);
    EXPECT_EQ(Returned<uint16_t>(*command, 4), 0);
    EXPECT_EQ(Returned<int32_t>(*command, 5), 0);

    device.writeFault = [](uint16_t index, uint8_t, const std::vector<uint8_t>&) -> uint32_t {
        return index == 0x2081 ? k_Error_DeviceObjectDoesNotExist : 0;
    };
    auto define = Command(0xA0085);
    Set<int32_t>(*define, 0, 42);
    EXPECT_TRUE(Run(*define)) << std::hex << ErrorCode(*define);
}

TEST_F(ArvoGateway, FindHomeWithoutStackTimeoutStartsAtOnce)
{
    device.stackTimeoutMs = 0;
    auto command = Command(0xA0081);
    Set<int8_t>(*command, 0, 35);
    ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    EXPECT_THAT(device.WritesTo(0x6098, 0), ElementsAre(35u));
    EXPECT_THAT(device.WritesTo(0x6040, 0), ElementsAre(0x0Fu, 0x1Fu));
    EXPECT_EQ(std::count_if(device.calls.begin(), device.calls.end(),
                            [](const DeviceCall& call) { return call.id == 16 && call.index == 0x6040; }),
              0);

    device.calls.clear();
    device.settingsReadable = false;
    EXPECT_FALSE(Run(*command));
    EXPECT_THAT(device.calls, IsEmpty());
}

TEST_F(ArvoGateway, ADeviceNameTooLongForItsTransfersComesAsItsFirstFourCharacters)
{
    device.SetObject(0x1008, 0, {'A', 'R', 'V', 'O', ' ', '2', '4'});
    auto whole = Command(0xD0003);
    ASSERT_TRUE(Run(*whole)) << std::hex << ErrorCode(*whole);
    EXPECT_EQ(ReturnedBytes(*whole, 0), (std::vector<uint8_t>{'A', 'R', 'V', 'O', ' ', '2', '4'}));

    device.segmentedTransfers = false;
    device.knowsOldCommands = false;
    auto shortened = Command(0xD0003);
    ASSERT_TRUE(Run(*shortened)) << std::hex << ErrorCode(*shortened);
    EXPECT_EQ(ErrorCode(*shortened), k_Error_NoError);
    EXPECT_EQ(ReturnedBytes(*shortened, 0), (std::vector<uint8_t>{'A', 'R', 'V', 'O'}));
}

TEST_F(ArvoGateway, ControllerGainsOutsideTheTableAreRefusedWithoutTraffic)
{
    device.SetValue<uint16_t>(0x60FB, 4, 0x1234);
    struct Case {
        uint16_t controller;
        uint16_t gain;
        bool supported;
    };
    for (const Case c : {Case{20, 10, true}, Case{20, 4, false}, Case{1, 3, false}, Case{5, 1, false}}) {
        device.calls.clear();
        auto command = Command(0x20082);
        Set<uint16_t>(*command, 0, c.controller);
        Set<uint16_t>(*command, 1, c.gain);
        EXPECT_EQ(Run(*command), c.supported);
        EXPECT_EQ(Returned<uint64_t>(*command, 0), c.supported ? 0x1234u : 0u);
        if (!c.supported) {
            EXPECT_EQ(ErrorCode(*command), k_Error_ControllerGainNotSupported);
            EXPECT_THAT(device.calls, IsEmpty());
        }
    }
}

TEST_F(ArvoGateway, AControllerGainWiderThanItsObjectIsRefusedWithoutTraffic)
{
    device.SetValue<uint16_t>(0x60FB, 4, 0x1234);
    for (const uint64_t value : {uint64_t{0x10000}, uint64_t{0x1FFFF}}) {
        device.calls.clear();
        auto command = Command(0x20081);
        Set<uint16_t>(*command, 0, 20);
        Set<uint16_t>(*command, 1, 10);
        Set<uint64_t>(*command, 2, value);
        EXPECT_FALSE(Run(*command));
        EXPECT_EQ(ErrorCode(*command), k_Error_BadParameter);
        EXPECT_THAT(device.calls, IsEmpty());
    }
    EXPECT_THAT(device.WritesTo(0x60FB, 4), IsEmpty());
    auto largest = Command(0x20081);
    Set<uint16_t>(*largest, 0, 20);
    Set<uint16_t>(*largest, 1, 10);
    Set<uint64_t>(*largest, 2, 0xFFFF);
    EXPECT_TRUE(Run(*largest)) << std::hex << ErrorCode(*largest);
    EXPECT_THAT(device.WritesTo(0x60FB, 4), ElementsAre(0xFFFFu));
}

TEST_F(ArvoGateway, RecorderTriggersAndChannelsKeepTheirOtherBits)
{
    device.SetValue<uint16_t>(0x2011, 0, 0x0001);
    for (const uint8_t type : {uint8_t{3}, uint8_t{4}}) {
        auto command = Command(0x30003);
        Set<uint8_t>(*command, 0, type);
        ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    }
    EXPECT_THAT(device.WritesTo(0x2011, 0), ElementsAre(0x0001u, 0x0005u));

    device.SetValue<uint16_t>(0x2011, 0, 0x00F7);
    device.SetValue<uint16_t>(0x2010, 0, 0x0003);
    auto disable = Command(0x30004);
    ASSERT_TRUE(Run(*disable));
    EXPECT_EQ(device.Value<uint16_t>(0x2011, 0), 0x00F0);
    EXPECT_EQ(device.Value<uint16_t>(0x2010, 0), 0x0001);

    device.calls.clear();
    auto deactivate = Command(0x30006);
    ASSERT_TRUE(Run(*deactivate));
    std::vector<std::pair<uint16_t, uint8_t>> order;
    for (const DeviceCall& call : device.calls) {
        order.emplace_back(call.index, call.subIndex);
    }
    EXPECT_THAT(order, ElementsAre(std::pair<uint16_t, uint8_t>{0x2014, 0}, std::pair<uint16_t, uint8_t>{0x2015, 1},
                                   std::pair<uint16_t, uint8_t>{0x2016, 1}, std::pair<uint16_t, uint8_t>{0x2015, 2},
                                   std::pair<uint16_t, uint8_t>{0x2016, 2}, std::pair<uint16_t, uint8_t>{0x2015, 3},
                                   std::pair<uint16_t, uint8_t>{0x2016, 3}, std::pair<uint16_t, uint8_t>{0x2015, 4},
                                   std::pair<uint16_t, uint8_t>{0x2016, 4}));
}

TEST_F(ArvoGateway, UnservedCommandsAndOtherLayersAreRefused)
{
    auto unserved = Command(0x80009);
    EXPECT_FALSE(Run(*unserved));
    EXPECT_EQ(ErrorCode(*unserved), k_Error_FunctionNotSupported);

    CCommand_DCS_Arvo deviceCommand(16);
    EXPECT_FALSE(gateway.ProcessCommand(&deviceCommand, &device, CFakeArvoDeviceLayer::kHandle, 0));
    EXPECT_EQ(deviceCommand.GetStatus(), k_CommandStatus_Idle);

    for (const uint32_t id : {0x10021u, 0x10022u}) {
        auto lss = Command(id);
        EXPECT_FALSE(Run(*lss)) << std::hex << id;
    }
    EXPECT_THAT(device.calls, IsEmpty()) << "this controller runs no LSS";
}

TEST(ArvoGatewayWiring, TheVirtualDevicesGetBothGatewaysAndClonesStartOnTheNewerCommands)
{
    InstallLayerWiring();
    struct Case {
        const char* className;
        const std::type_info& type;
        const char* producer;
    };
    const Case cases[] = {{"CGatewayDriveToArvo", typeid(CGatewayDriveToArvo), "GatewayDriveToArvo"},
                          {"CGatewayDrive2ToArvo", typeid(CGatewayDrive2ToArvo), "GatewayDrive2ToArvo"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        std::unique_ptr<CGateway> gateway = CGatewayFactory_VCS::CreateGateway(c.className);
        ASSERT_NE(gateway, nullptr);
        EXPECT_EQ(typeid(*gateway), c.type);
        EXPECT_EQ(gateway->GetErrorHandling()->GetErrorProducer()->GetProducerName(), c.producer);

        auto clock = std::make_shared<CTestWaitClock>();
        CFakeArvoDeviceLayer device{clock};
        device.knowsNewCommands = false;
        device.SetValue<int32_t>(0x6064, 0, 5);
        auto command = MakeVcsCommand(0x90004);
        ASSERT_TRUE(command->ExecuteThrough(gateway.get(), nullptr, &device, CFakeArvoDeviceLayer::kHandle, 0));
        ASSERT_EQ(dynamic_cast<CGatewayVCStoArvo&>(*gateway).GetTransferMethod(), 0);
        std::unique_ptr<CGateway> clone = gateway->Clone();
        EXPECT_EQ(typeid(*clone), c.type);
        EXPECT_EQ(dynamic_cast<CGatewayVCStoArvo&>(*clone).GetTransferMethod(), 1);
    }
}

using ArvoDriveGateway = ArvoGatewayTest<CGatewayDriveToArvo>;

TEST_F(ArvoDriveGateway, LeavesTheRecorderToTheVavad2Gateway)
{
    auto command = Command(0x30011);
    EXPECT_FALSE(Run(*command));
    EXPECT_EQ(ErrorCode(*command), k_Error_FunctionNotSupported);
    EXPECT_THAT(device.calls, IsEmpty());
}

TEST_F(ArvoGateway, TheSerialNumberIsReadWholeIntoItsEightBytes)
{
    device.SetValue<uint64_t>(0x2004, 0, 0x1122334455667788);
    auto command = Command(0x70002);
    ASSERT_TRUE(Run(*command));
    EXPECT_EQ(Returned<uint64_t>(*command, 0), 0x1122334455667788u);

    device.readErrors[{0x2004, 0}] = 0x06020000;
    auto failed = Command(0x70002);
    EXPECT_FALSE(Run(*failed));
    EXPECT_EQ(ErrorCode(*failed), 0x06020000u);
}

}  // namespace
}  // namespace arvo::test
