// tests/gateways/Arvo2ExportsEndToEndTest.cpp
//
// The exports of an ARVO2 as a host calls them, through every real layer down to a simulated
// ARVO2 on a pseudo-terminal over serial V1 ("DRAVO_RS232" on "RS232"), the "VAVAD 2" gateway
// of the family on top.

#include "api/ExportFrame.h"
#include "core/Command_VCS_Firmware.h"
#include "core/Command_VCS_Scanning.h"
#include "gateways/Arvo2ExportsFixture.h"

#include <numeric>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// Runs host calls against a simulated drive and checks each result from two sides: what the call
// returns, and what the device model holds. The fixture opens the session before each test and
// closes it afterwards, so device state carries over between the steps and loop rounds of one test
// but not between tests. Checks through Object and WithArvo2Device look straight into the model
// without using the serial line, so an error in the transfer cannot hide itself by being made
// twice. Commands that have no export are run on the same handle through RunCommandExport.
constexpr uint16_t k_DataBuffer = 0x2100;  // a domain object of up to 512 bytes

// One way to reach the device. The host opens the named stack while the simulation speaks the
// given protocol, so the two members have to describe the same protocol or opening fails.
struct SPath {
    const char* stack;
    arvosim::ESerialProtocol protocol;
};

class Arvo2Exports : public CArvo2Session, public ::testing::WithParamInterface<SPath> {
protected:
    // Open uses fatal assertions, and GoogleTest skips the test body after a fatal failure in
    // SetUp, so the tests can use m_handle without checking it.
    void SetUp() override { Open(GetParam().stack, GetParam().protocol); }
    // The count runs on for the life of the model, so a test that wants the resets of one command
    // takes the difference of two readings.
    uint32_t Resets()
    {
        return m_device.WithArvo2Device([](arvosim::CArvo2Device& d) { return d.Resets(); });
    }
    // The scanning commands have no exports: they run as application-layer commands on the handle.
    bool Scan(uint32_t commandId, std::initializer_list<CommandInput> inputs,
              std::initializer_list<arvo::CommandOutput> outputs, unsigned int& code)
    {
        // The export reports success as a nonzero value, which is turned into a bool here; the
        // error code goes out through the caller's variable.
        return RunCommandExport<CCommand_VCS_Scanning>(commandId, m_handle, k_Node, inputs, outputs, &code) != 0;
    }
};

TEST_P(Arvo2Exports, ObjectsOfEverySizeGoThereAndBack)
{
    // 4 bytes go expedited, 5 and more in segments of at most 59 bytes (59: one, 60: two).
    for (const uint32_t size : {4u, 5u, 59u, 60u, 300u}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> written(size);
        // The pattern starts at the size itself, so a buffer left over from the previous size does
        // not match. At 300 the start is 300 - 256 = 44, and the bytes wrap from 255 to 0 on the
        // way. These 300 bytes take six segments: five of 59 and one of 5.
        std::iota(written.begin(), written.end(), static_cast<uint8_t>(size));
        // The expedited case needs an object that is exactly 4 bytes wide, which the target
        // position 0x607A is; the longer ones go to the buffer.
        const uint16_t index = size == 4 ? 0x607A : k_DataBuffer;
        const uint8_t subIndex = size == 4 ? 0 : 1;
        unsigned int code = 0;
        uint32_t count = 0;
        ASSERT_TRUE(VCS_SetObject(m_handle, k_Node, index, subIndex, written.data(), size, &count, &code))
            << std::hex << code;
        EXPECT_EQ(count, size);
        // The buffer starts zeroed, so it equals the pattern only if the read really filled it.
        std::vector<uint8_t> read(size);
        ASSERT_TRUE(VCS_GetObject(m_handle, k_Node, index, subIndex, read.data(), size, &count, &code))
            << std::hex << code;
        EXPECT_EQ(count, size);
        EXPECT_EQ(read, written);
    }
}

TEST_P(Arvo2Exports, DeviceAbortCodesPassThrough)
{
    uint8_t data[8] = {};
    uint32_t count = 0;
    unsigned int code = 0;
    EXPECT_FALSE(VCS_GetObject(m_handle, k_Node, 0x5FFF, 0, data, 4, &count, &code));
    EXPECT_EQ(code, 0x06020000u);  // object does not exist
    // Asking for 8 bytes instead of 4 takes the segmented path, which has to hand on the same
    // abort code as the expedited one.
    EXPECT_FALSE(VCS_GetObject(m_handle, k_Node, 0x5FFF, 0, data, 8, &count, &code));
    EXPECT_EQ(code, 0x06020000u);
}

TEST_P(Arvo2Exports, InlineCommandsWriteTheirObjects)
{
    unsigned int code = 0;
    ASSERT_TRUE(VCS_DisablePositionWindow(m_handle, k_Node, &code)) << std::hex << code;
    // The comparison is made in 64 bits, so the model has to give the value unsigned, as
    // 4294967295 and not as -1. In CiA 402 this value switches the position window off.
    EXPECT_EQ(Object(0x6067, 0), 0xFFFFFFFF);
    EXPECT_EQ(Object(0x6068, 0), 0);
    ASSERT_TRUE(VCS_ResetPositionMarkerCounter(m_handle, k_Node, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_HaltPositionMovement(m_handle, k_Node, &code)) << std::hex << code;
    // 0x010F is 0x000F, which keeps the operation enabled, plus the halt bit 0x0100.
    EXPECT_EQ(Object(0x6040, 0), 0x010F);
    ASSERT_TRUE(VCS_StopHoming(m_handle, k_Node, &code)) << std::hex << code;
    // Stopping a homing keeps bit 4 (0x0010), the homing start bit, beside the halt bit: 0x000F +
    // 0x0010 + 0x0100 = 0x011F.
    EXPECT_EQ(Object(0x6040, 0), 0x011F);
}

TEST_P(Arvo2Exports, SetDisableStateLeavesAnEnabledDriveSwitchOnDisabled)
{
    unsigned int code = 0;
    uint32_t count = 0;
    // Shutdown, switch on and enable operation, in the order in which the CiA 402 state machine
    // climbs. Each is written as a 2-byte object, without the help of VCS_SetEnableState.
    for (const uint16_t controlword : {0x0006, 0x0007, 0x000F}) {
        ASSERT_TRUE(VCS_SetObject(m_handle, k_Node, 0x6040, 0, &controlword, 2, &count, &code)) << std::hex << code;
    }
    // The mask keeps the bits that tell the states apart; a statusword of 0x0237, for example,
    // gives 0x27. Without this check the test could pass on a drive that had not been enabled.
    ASSERT_EQ(Object(0x6041, 0) & 0x6F, 0x27) << "operation enabled first";
    ASSERT_TRUE(VCS_SetDisableState(m_handle, k_Node, &code)) << std::hex << code;
    // Bit 5 is left out of the mask here because CiA 402 does not define it for switch on
    // disabled; 0x40 is that state.
    EXPECT_EQ(Object(0x6041, 0) & 0x4F, 0x40);
}

TEST_P(Arvo2Exports, CommandsWithoutHandlerAreNotSupported)
{
    unsigned int code = 0;
    EXPECT_FALSE(VCS_AnalogOutputConfiguration(m_handle, k_Node, 1, 0, &code));
    EXPECT_EQ(code, 0x10000010u);
}

TEST_P(Arvo2Exports, EnableQuickStopAndClearFaultWalkTheStateMachine)
{
    unsigned int code = 0;
    ArvoBool state = 0;
    ASSERT_TRUE(VCS_SetEnableState(m_handle, k_Node, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_GetEnableState(m_handle, k_Node, &state, &code));
    EXPECT_TRUE(state);
    ASSERT_TRUE(VCS_SetEnableState(m_handle, k_Node, &code)) << "enabled already: nothing to do";
    ASSERT_TRUE(VCS_SetQuickStopState(m_handle, k_Node, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_GetQuickStopState(m_handle, k_Node, &state, &code));
    EXPECT_TRUE(state);

    // The fault is raised inside the model without any command, so the host can learn of it only
    // by asking the drive.
    m_device.WithArvo2Device([](arvosim::CArvo2Device& d) { d.Drive().RaiseFault(); });
    ASSERT_TRUE(VCS_GetFaultState(m_handle, k_Node, &state, &code));
    EXPECT_TRUE(state);
    // Enabling does not clear a fault on its own; the host has to call VCS_ClearFault before the
    // drive can be enabled again.
    EXPECT_FALSE(VCS_SetEnableState(m_handle, k_Node, &code)) << "a fault is cleared first";
    ASSERT_TRUE(VCS_ClearFault(m_handle, k_Node, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_GetFaultState(m_handle, k_Node, &state, &code));
    EXPECT_FALSE(state);
}

TEST_P(Arvo2Exports, AProfileMoveReachesItsTarget)
{
    unsigned int code = 0;
    // Mode 1 is the profile position mode of CiA 402.
    ASSERT_TRUE(VCS_SetOperationMode(m_handle, k_Node, 1, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_SetPositionProfile(m_handle, k_Node, 5000, 100000, 100000, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_SetEnableState(m_handle, k_Node, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_MoveToPosition(m_handle, k_Node, 2000, 1, 1, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x607A, 0), 2000);
    ArvoBool reached = 0;
    // There is no sleep in the loop: simulated time runs 50 times faster than real time and passes
    // while the polls travel over the line. The limit of 5000 polls turns a move that does not end
    // into a failure instead of a hang.
    for (int poll = 0; poll < 5000 && !reached; ++poll) {
        ASSERT_TRUE(VCS_GetMovementState(m_handle, k_Node, &reached, &code)) << std::hex << code;
    }
    // This is fatal because the position read next would otherwise be one from the middle of the
    // move.
    ASSERT_TRUE(reached);
    int32_t position = 0;
    ASSERT_TRUE(VCS_GetPositionIs(m_handle, k_Node, &position, &code));
    EXPECT_EQ(position, 2000);
}

TEST_P(Arvo2Exports, HomingOnTheActualPositionIsAttained)
{
    unsigned int code = 0;
    ASSERT_TRUE(VCS_SetOperationMode(m_handle, k_Node, 6, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_SetEnableState(m_handle, k_Node, &code)) << std::hex << code;
    // Method 35 takes the present position as home, so the homing needs no switch, index pulse or
    // travel.
    ASSERT_TRUE(VCS_FindHome(m_handle, k_Node, 35, &code)) << std::hex << code;
    EXPECT_EQ(Object(0x6098, 0), 35);
    ArvoBool attained = 0;
    // It starts as true, so the check at the end passes only if the state call has cleared it.
    ArvoBool error = 1;
    for (int poll = 0; poll < 5000 && !attained; ++poll) {
        ASSERT_TRUE(VCS_GetHomingState(m_handle, k_Node, &attained, &error, &code)) << std::hex << code;
    }
    EXPECT_TRUE(attained);
    EXPECT_FALSE(error);
}

TEST_P(Arvo2Exports, AnAnalogSetPointTakesItsScalingAsNumeratorAndPowerOfTen)
{
    // The scaling equals numerator times ten to the power of notation: 1.5 is 15 with -1, -0.25 is
    // -25 with -2, and 400 is 400 with 0.
    struct SCase {
        float scaling;
        int64_t numerator;
        int64_t notation;
    };
    unsigned int code = 0;
    for (const SCase& entry : {SCase{1.5f, 15, -1}, SCase{-0.25f, -25, -2}, SCase{400.0f, 400, 0}}) {
        SCOPED_TRACE(entry.scaling);
        ASSERT_TRUE(VCS_ActivateAnalogCurrentSetpoint(m_handle, k_Node, 1, entry.scaling, -3, &code))
            << std::hex << code;
        EXPECT_EQ(Object(0x207B, 1), 0);
        EXPECT_EQ(Object(0x2301, 1), entry.numerator);
        EXPECT_EQ(Object(0x2301, 3), entry.notation);
        // The last argument goes to sub-index 2 as it is, between the numerator in 1 and the
        // notation in 3, so an exchanged sub-index shows up in one of the three checks.
        EXPECT_EQ(Object(0x2301, 2), -3);
    }
    // Written the same way, 400.25 would need 40025 with -2. It is refused with the CANopen abort
    // code for a value out of range and not rounded to something near it.
    EXPECT_FALSE(VCS_ActivateAnalogCurrentSetpoint(m_handle, k_Node, 1, 400.25f, 0, &code));
    EXPECT_EQ(code, 0x06090030u);
    ASSERT_TRUE(VCS_DeactivateAnalogCurrentSetpoint(m_handle, k_Node, 1, &code)) << std::hex << code;
    // Activation left 0 in this entry, so 15 shows that the deactivation wrote it.
    EXPECT_EQ(Object(0x207B, 1), 15);
}

TEST_P(Arvo2Exports, StoredParametersSurviveARestoreOfTheDefaults)
{
    unsigned int code = 0;
    uint32_t count = 0;
    const int32_t acceleration = 4321;
    ASSERT_TRUE(VCS_SetObject(m_handle, k_Node, 0x6083, 0, &acceleration, 4, &count, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_Store(m_handle, k_Node, &code)) << std::hex << code;
    ASSERT_TRUE(VCS_Restore(m_handle, k_Node, &code)) << std::hex << code;
    // The restore wins over the earlier store: the object must no longer hold 4321.
    EXPECT_NE(Object(0x6083, 0), acceleration) << "the defaults are back";
    // 500 is the timeout that Open gave to VCS_SetProtocolStackSettings. The restore resets the
    // device's objects, so this one has to be written again for the session to go on with its own
    // setting.
    EXPECT_EQ(Object(0x2005, 0), 500) << "the frame timeout put back after the restore";
}

TEST_P(Arvo2Exports, CanFramesAndNmtServicesReachTheController)
{
    unsigned int code = 0;
    const uint8_t frame[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(VCS_SendCANFrame(m_handle, 0x601, 8, frame, &code)) << std::hex << code;
    // Filled with 0xFF so that a zero in the first byte can only come from the answer. The
    // identifier 0x701 is 0x700 plus node 1.
    uint8_t answer[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(VCS_RequestCANFrame(m_handle, 0x701, 8, answer, &code)) << std::hex << code;
    EXPECT_EQ(answer[0], 0);
    ASSERT_TRUE(VCS_SendNMTService(m_handle, k_Node, 1, &code)) << std::hex << code;
}

TEST_P(Arvo2Exports, SerialNumberAndDeviceNameAreRead)
{
    unsigned int code = 0;
    uint64_t serialNumber = 0;
    // The upper half of the id is the command group, and 7 belongs to the firmware class named as
    // the template argument; the two have to agree.
    ASSERT_TRUE(RunCommandExport<CCommand_VCS_Firmware>(0x70002, m_handle, k_Node, {}, {Out(&serialNumber)}, &code))
        << std::hex << code;
    EXPECT_EQ(serialNumber, 0x0807060504030201ull) << "eight bytes, least significant first";

    // Older firmware answers the name only expedited: its first four characters then.
    for (const auto& [expeditedOnly, expected] : {std::pair{false, "ARVO2"}, std::pair{true, "ARVO"}}) {
        SCOPED_TRACE(expeditedOnly);
        m_device.WithArvo2Device([&](arvosim::CArvo2Device& d) { d.SetNameReadExpeditedOnly(expeditedOnly); });
        // Cleared in each round, and one byte less than its size is offered to the command, so the
        // name ends in a zero even when the device sends none, as with the four characters of the
        // short answer.
        char name[64] = {};
        ASSERT_TRUE(Scan(0xD0003, {}, {OutBytes(name, sizeof name - 1)}, code)) << std::hex << code;
        EXPECT_STREQ(name, expected);
    }
}

TEST_P(Arvo2Exports, IdentifyIsSupportedFromRevision0x2110)
{
    // The first two revisions are direct neighbours on either side of the limit. The third has its
    // top bit set and would count as negative, and so as too old, in a signed comparison.
    for (const auto& [revision, expected] :
         {std::pair{0x210FFFFFu, 0}, std::pair{0x21100000u, 1}, std::pair{0xFFFF0000u, 1}}) {
        SCOPED_TRACE(revision);
        // Both variables start with values the test does not expect, so the checks prove that the
        // command wrote them. An unsupported revision is an answer, not an error: the command
        // succeeds with code 0 either way.
        unsigned int code = 1;
        uint8_t supported = 0xFF;
        ASSERT_TRUE(Scan(0xD0031, {In(revision)}, {Out(&supported)}, code));
        EXPECT_EQ(code, 0u);
        EXPECT_EQ(supported, expected);
    }
}

TEST_P(Arvo2Exports, IdentifySelectsTheNodeOnlyByItsWholeIdentity)
{
    // Object 0x1018 holds vendor, product, revision and serial number in sub-indexes 1 to 4.
    // Taking them from the model keeps the test free of fixed identity numbers.
    const auto identity = [this](uint8_t sub) { return static_cast<uint32_t>(Object(0x1018, sub)); };
    const uint32_t vendor = identity(1), product = identity(2), revision = identity(3), serial = identity(4);
    const uint16_t timeout = 100;
    const uint8_t unusedNode = 0;
    unsigned int code = 0;
    // Only the last of the four parts is wrong, and only by one. This attempt comes first, while
    // the device is still unselected, so its failure cannot be blurred by an earlier selection.
    const uint32_t otherSerial = serial + 1;
    EXPECT_FALSE(Scan(0xD0032, {In(vendor), In(product), In(revision), In(otherSerial), In(timeout), In(unusedNode)},
                      {}, code));
    ASSERT_TRUE(Scan(0xD0032, {In(vendor), In(product), In(revision), In(serial), In(timeout), In(unusedNode)}, {},
                     code))
        << std::hex << code;
    EXPECT_TRUE(m_device.WithArvo2Device([](arvosim::CArvo2Device& d) { return d.InLssConfiguration(); }));

    // The device stays in LSS configuration until it is told to leave it; 0 sends it back to the
    // waiting state.
    const uint8_t waitingState = 0;
    ASSERT_TRUE(Scan(0xD0033, {In(waitingState)}, {}, code)) << std::hex << code;
    EXPECT_FALSE(m_device.WithArvo2Device([](arvosim::CArvo2Device& d) { return d.InLssConfiguration(); }));
}

TEST_P(Arvo2Exports, GatewayBitRateIsStoredAndTakenWithAResetOnlyWhenItChanges)
{
    struct SCase {
        uint32_t bitRate;
        unsigned int code;  // 0: accepted
        int64_t index;      // the device's index afterwards
        uint32_t resets;    // resets the command caused
    };
    // The rows build on each other, as they run on one device: the second expects no reset because
    // the first has already set 250000, and the refused third must leave the index 3 of the rows
    // before it.
    const SCase cases[] = {
        {250000, 0, 3, 1},
        {250000, 0, 3, 0},             // unchanged: stored, not reset
        {100000, 0x1000000C, 3, 0},    // a rate the device cannot run at is refused, nothing written
        {0xFFFFFFFF, 0, 9, 1},         // automatic detection
        {1000000, 0, 0, 1},
    };
    for (const SCase& entry : cases) {
        SCOPED_TRACE(entry.bitRate);
        // Taken before the call, since earlier rows have already caused resets. The following row
        // uses the same handle, so the session has to survive a reset.
        const uint32_t resetsBefore = Resets();
        unsigned int code = 0;
        EXPECT_EQ(VCS_SetGatewaySettings(m_handle, entry.bitRate, &code) != 0, entry.code == 0);
        EXPECT_EQ(code, entry.code);
        EXPECT_EQ(Object(0x2001, 0), entry.index);
        EXPECT_EQ(Resets() - resetsBefore, entry.resets);
    }
}

TEST_P(Arvo2Exports, GatewayBitRateIsReadThroughTheIndexTable)
{
    // An index can stand for no rate at all: 5 reads as 0, and the call still succeeds. Index 9 is
    // automatic detection and reads as 0xFFFFFFFF.
    for (const auto& [index, bitRate] : {std::pair{4, 125000u}, std::pair{5, 0u}, std::pair{9, 0xFFFFFFFFu}}) {
        SCOPED_TRACE(index);
        // The index is planted in the model, which tests the reading apart from
        // VCS_SetGatewaySettings and allows an index that no bit rate leads to.
        m_device.WithArvo2Device([&](arvosim::CArvo2Device& d) { d.Dictionary().Set(0x2001, 0, index); });
        unsigned int code = 0;
        // Starts at 1 so that the 0 expected for index 5 must have been written by the call.
        uint32_t read = 1;
        ASSERT_TRUE(VCS_GetGatewaySettings(m_handle, &read, &code)) << std::hex << code;
        EXPECT_EQ(read, bitRate);
    }
}

INSTANTIATE_TEST_SUITE_P(SerialPaths, Arvo2Exports,
                         ::testing::Values(SPath{"DRAVO_RS232", arvosim::ESerialProtocol::V1}),
                         [](const auto& info) {
                             // The name comes from the protocol alone. GoogleTest wants unique
                             // names in a suite, so a second path with the same protocol would
                             // need the stack in its name too.
                             return std::string(info.param.protocol == arvosim::ESerialProtocol::V2 ? "V2" : "V1");
                         });

}  // namespace
}  // namespace arvo::test
