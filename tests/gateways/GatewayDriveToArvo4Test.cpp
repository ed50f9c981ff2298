// tests/gateways/GatewayDriveToArvo4Test.cpp
#include "Arvo4GatewayFixture.h"

#include "catalogue/Command_DCS_Arvo4.h"
#include "util/XXMLFile.h"

namespace arvo::test {
namespace {

using DriveGateway = Arvo4GatewayTest<>;

// Whether the command-info pass (no device layer) lists the command.
bool IsListedInCommandInfo(CGateway& gateway, CCommandRoot& command)
{
    CXXMLFile document;
    // The command needs the gateway while it describes itself, because the gateway decides whether
    // the id is supported. A null element means it wrote no entry.
    command.SetGateway(&gateway);
    const bool listed = command.WriteCommandInfo(&document, document.GetRootElement(), true) != nullptr;
    // Takes the gateway off again so that the command does not keep a pointer to an object it does
    // not own.
    command.SetGateway(nullptr);
    return listed;
}

TEST_F(DriveGateway, CommandInfoListsExactlyTheIdsWhoseCaseSetsAStatus)
{
    // The two lists work together: an id that gains or loses its case in the gateway has to move
    // from one to the other, or one of the loops below fails.
    const uint32_t listed[] = {0x10001, 0x10002, 0x10011, 0x10012, 0x10013, 0x10014, 0x10021, 0x10022, 0x20067, 0x30012,
                               0x30013, 0x40001, 0x40002, 0x50001, 0x50002, 0x50011, 0x50012, 0x50013, 0x50021, 0x90001,
                               0x90002, 0x90003, 0x90004, 0x90005, 0x90006, 0xA0001, 0xA0002, 0xA0011, 0xA0012, 0xA0031,
                               0xA0032, 0xA0051, 0xA0052, 0xA0081, 0xA0082, 0xA0083, 0xA0084, 0xA0085, 0xA0086, 0xA0091,
                               0xA0092, 0xA0093, 0xA0094, 0xA0095, 0xA00A1, 0xA00A2, 0xA00A3, 0xA00A4, 0xA00A5, 0xD0014,
                               0xD0022, 0xD0025, 0xE0001, 0xE0002, 0xE0003, 0xE0004, 0xE0005, 0xE0006, 0xE0007, 0xE0008,
                               0x70002, 0x70011, 0xD0001, 0xD0002, 0xD0003, 0xD0004, 0xD0005, 0xD0006, 0xD0011, 0xD0012,
                               0xD0013, 0xD0021, 0xD0024, 0xD0031, 0xD0032, 0xD0033, 0xF0001};
    // Store and restore need a device layer; the rest have no case (yet), the window and
    // stopping-state commands none at all.
    const uint32_t notListed[] = {0x10003, 0x10004, 0x10005, 0xB0011, 0xB0012, 0xD0023, 0x10006, 0x30022,
                                  0xE0011, 0xE0012, 0xA0096, 0xA0097, 0xA00A6, 0xA00A7, 0x60001, 0xF0002};
    for (uint32_t id : listed) {
        EXPECT_TRUE(IsListedInCommandInfo(gateway, *MakeVcsCommand(id))) << std::hex << id;
    }
    for (uint32_t id : notListed) {
        EXPECT_FALSE(IsListedInCommandInfo(gateway, *MakeVcsCommand(id))) << std::hex << id;
    }
}

TEST_F(DriveGateway, AnIdWithoutCaseFailsAsNotSupportedAndALowerLayerCommandIsRefused)
{
    // These ids also appear among those the command info leaves out. Run with a device layer they
    // still fail, which separates them from the store and restore ids, where just the missing
    // device kept them off the list.
    for (uint32_t id : {0x30022u, 0xE0011u, 0xE0012u, 0xA0096u, 0xA0097u, 0xA00A6u, 0xA00A7u}) {
        auto command = MakeVcsCommand(id);
        EXPECT_FALSE(Run(*command));
        EXPECT_EQ(ErrorCode(*command), k_Error_FunctionNotSupported) << std::hex << id;
    }
    // 0x70010 is the object read this gateway itself sends downwards, so it is not a command it
    // accepts from above. The refusal comes before the command's status is touched, and the
    // gateway must not stay locked afterwards, or later commands could not get in.
    CCommand_DCS_Arvo4 deviceCommand(0x70010);
    EXPECT_FALSE(gateway.ProcessCommand(&deviceCommand, &device, 1, 0));
    EXPECT_EQ(deviceCommand.GetStatus(), k_CommandStatus_Idle);
    EXPECT_FALSE(gateway.IsLocked());
}

TEST_F(DriveGateway, MotionInfoAndSetValuesReadTheirObjects)
{
    struct Case {
        uint32_t id;
        uint16_t index;
        uint8_t subIndex;
        uint32_t deviceValue;
        int32_t expected;
    };
    // 70000 does not fit 16 bits and comes back as 70000 - 65536 = 4464. The two statuswords
    // 0x0437 and 0x0037 differ in bit 10 alone, which is what turns the answer from 1 to 0.
    const Case cases[] = {
        {0x90004, 0x6064, 0, static_cast<uint32_t>(-123456), -123456},
        {0x90005, 0x606C, 0, 2500, 2500},
        {0x90006, 0x30D3, 1, static_cast<uint32_t>(-40), -40},
        {0x90002, 0x30D1, 2, 70000, 4464},  // the low 16 bits, not clamped
        {0x90003, 0x30D1, 1, 321, 321},
        {0x90001, 0x6041, 0, 0x0437, 1},
        {0x90001, 0x6041, 0, 0x0037, 0},
        {0xA0031, 0x60FF, 0, 900, 900},
        {0xA0051, 0x607A, 0, static_cast<uint32_t>(-7), -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The statusword belongs to the simulated drive state, so it is set through its own
        // function instead of as a plain object value.
        if (c.index == 0x6041) {
            device.SetStatusword(static_cast<uint16_t>(c.deviceValue));
        } else {
            device.SetValue<uint32_t>(c.index, c.subIndex, c.deviceValue);
        }
        auto command = MakeVcsCommand(c.id);
        ASSERT_TRUE(Run(*command));
        const uint32_t width = command->GetReturnParameterLength(0);
        int32_t value = 0;
        command->GetReturnParameterData(0, &value, sizeof value);
        // value starts at 0 and a two-byte answer fills just its low half. The cast restores the
        // sign: 0xFFD8 would otherwise compare as 65496 instead of -40.
        if (width == 2)
            value = static_cast<int16_t>(value);
        EXPECT_EQ(value, c.expected);
    }
    device.readErrors[{0x6064, 0}] = k_Error_SdoTimeout;
    CCommand_VCS_Motion failing(0x90004);
    EXPECT_FALSE(Run(failing));
    EXPECT_EQ(ErrorCode(failing), k_Error_SdoTimeout);
    EXPECT_EQ(Return<int32_t>(failing, 0), 0);
}

TEST_F(DriveGateway, CurrentSetValuesConvertWithTheNominalCurrent)
{
    struct Case {
        uint16_t nominal;
        int16_t currentMust;
        int16_t torque;
    };
    // The torque is the current times 1000 divided by the nominal current, rounded half away from
    // zero: 1001 * 1000 / 2000 = 500.5 gives 501, and -1001 gives -501. A nominal current of 0
    // yields 0 instead of a division by zero. With 1000 the value passes unchanged up to the
    // 16-bit limit.
    const Case cases[] = {{2000, 1000, 500}, {2000, 1001, 501}, {2000, -1001, -501}, {0, 1000, 0}, {1000, 32767, 32767}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.currentMust);
        device.SetValue<uint32_t>(0x3001, 1, c.nominal);
        CCommand_VCS_OperationMode command(0xA0012);
        command.SetParameterData(0, &c.currentMust, sizeof c.currentMust);
        ASSERT_TRUE(Run(command));
        EXPECT_EQ(device.Value<int16_t>(0x6071, 0), c.torque);
    }
    // A torque beyond the object's 16 bits is refused, neither wrapped into the other sign nor clamped.
    device.SetValue<int16_t>(0x6071, 0, 77);
    // With a nominal current of 1, a current of 33 would need a torque of 33000, just above 32767.
    // The 77 stored before must still be there afterwards.
    device.SetValue<uint32_t>(0x3001, 1, 1);
    CCommand_VCS_OperationMode beyond(0xA0012);
    const int16_t currentMust = 33;
    beyond.SetParameterData(0, &currentMust, sizeof currentMust);
    EXPECT_FALSE(Run(beyond));
    EXPECT_EQ(ErrorCode(beyond), k_Error_BadParameter);
    EXPECT_EQ(device.Value<int16_t>(0x6071, 0), 77);
    // Reading is the reverse, torque times nominal divided by 1000, but the fraction is cut off: 1
    // * 999 / 1000 gives 0, where rounding would give 1.
    const std::tuple<int16_t, uint16_t, int16_t> reads[] = {{333, 1000, 333}, {-333, 1000, -333}, {1, 999, 0}};
    for (const auto& [torque, nominal, currentMust] : reads) {
        device.SetValue<int16_t>(0x6071, 0, torque);
        device.SetValue<uint32_t>(0x3001, 1, nominal);
        CCommand_VCS_OperationMode command(0xA0011);
        ASSERT_TRUE(Run(command));
        EXPECT_EQ(Return<int16_t>(command, 0), currentMust);
    }
}

TEST_F(DriveGateway, GetObjectReturnsTheAskedLengthAndTheCountRead)
{
    // The object holds six bytes and ten are asked for, so the data is filled up with zeros and
    // the count tells the caller how much of it is real.
    device.SetObject(0x2100, 4, {1, 2, 3, 4, 5, 6});
    CCommand_VCS_CanOpen command(0x10001);
    const uint16_t index = 0x2100;
    const uint8_t subIndex = 4;
    const uint32_t length = 10;
    command.SetParameterData(0, &index, 2);
    command.SetParameterData(1, &subIndex, 1);
    command.SetParameterData(2, &length, 4);
    ASSERT_TRUE(Run(command));
    std::vector<uint8_t> data(command.GetReturnParameterLength(0));
    command.GetReturnParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
    EXPECT_EQ(data, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 0, 0, 0, 0}));
    EXPECT_EQ(Return<uint32_t>(command, 1), 6u);

    // In this locking mode the gateway aborts the command. The same command object is run again on
    // purpose, since it still carries the data of the successful read.
    ASSERT_TRUE(gateway.SetLockingMode(1));
    EXPECT_FALSE(Run(command));
    EXPECT_EQ(ErrorCode(command), k_Error_CommandAbortedByUser);
    // The read fills the command's return value in place: a failed one leaves the asked length of
    // zeros, nothing of the read before it.
    command.GetReturnParameterData(0, data.data(), static_cast<uint32_t>(data.size()));
    EXPECT_EQ(data, std::vector<uint8_t>(10, 0));
    EXPECT_EQ(command.GetReturnParameterLength(0), length);
    EXPECT_EQ(Return<uint32_t>(command, 1), 0u);
}

TEST_F(DriveGateway, SetObjectWritesTheCountGivenWithTheDataZeroPadded)
{
    CCommand_VCS_CanOpen command(0x10002);
    const uint16_t index = 0x2101;
    const uint8_t subIndex = 0;
    const uint8_t data[] = {7, 8, 9};
    // The length is larger than the three data bytes set. It decides how much is written, so five
    // zero bytes follow and the returned count is 8.
    const uint32_t length = 8;
    command.SetParameterData(0, &index, 2);
    command.SetParameterData(1, &subIndex, 1);
    command.SetParameterData(2, data, 3);
    command.SetParameterData(3, &length, 4);
    ASSERT_TRUE(Run(command));
    EXPECT_EQ(device.Object(0x2101, 0), (std::vector<uint8_t>{7, 8, 9, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Return<uint32_t>(command, 0), 8u);
}

TEST_F(DriveGateway, EveryStoreWritesSaveAndARestoreThatFailsDoesNotReset)
{
    for (uint32_t id : {0x10004u, 0xB0011u, 0xD0023u}) {
        // Cleared for each id, so that the signature left by the previous store cannot make the
        // next one pass.
        device.SetValue<uint32_t>(0x1010, 1, 0);
        auto command = MakeVcsCommand(id);
        ASSERT_TRUE(Run(*command)) << std::hex << id;
        // The bytes of "save" in ASCII, low byte first: 0x73, 0x61, 0x76, 0x65.
        EXPECT_EQ(device.Value<uint32_t>(0x1010, 1), 0x65766173u);
    }
    device.writeErrors[{0x1011, 1}] = 0x08000020;
    CCommand_VCS_CanOpen restore(0x10003);
    EXPECT_FALSE(Run(restore));
    EXPECT_EQ(ErrorCode(restore), 0x08000020u);
    // The reset goes through this object and follows the restore. Skipping it after a failure
    // keeps the drive running with the parameters it has.
    EXPECT_TRUE(device.WritesTo(0x1F51, 1).empty());
}

TEST_F(DriveGateway, LssFramesHaveAtMostEightBytesAndATimeoutComesBackAsItsCode)
{
    CCommand_VCS_CanOpen send(0x10021);
    // A CAN frame carries at most eight data bytes, so four of the twelve have to be dropped
    // before the device layer is called.
    const std::vector<uint8_t> twelve(12, 0x5A);
    send.SetParameterData(0, twelve.data(), 12);
    ASSERT_TRUE(Run(send));
    EXPECT_EQ(device.CallsOf(0x70040).back().data.size(), 8u);

    CCommand_VCS_CanOpen read(0x10022);
    // No frame is waiting in the device. The caller gets the reason twice over, as a failed run
    // and as the code in the first return value, while the data keeps its full eight bytes of
    // zeros.
    EXPECT_FALSE(Run(read));
    EXPECT_EQ(Return<uint32_t>(read, 0), k_Error_CanOpenFrameNotReceived);
    EXPECT_EQ(read.GetReturnParameterLength(1), 8u);
    EXPECT_EQ(Return<uint64_t>(read, 1), 0u);
}

TEST_F(DriveGateway, InlineCasesWriteTheirControlwords)
{
    // All three set the halt bit, 0x0100, on top of the enabled drive's 0x000F. Stopping a homing
    // run also keeps bit 4, the homing start bit, which gives 0x011F.
    const std::pair<uint32_t, uint32_t> cases[] = {{0xA0084, 0x011F}, {0xA0093, 0x010F}, {0xA00A3, 0x010F}};
    for (const auto& [id, controlword] : cases) {
        auto command = MakeVcsCommand(id);
        ASSERT_TRUE(Run(*command));
        // Takes the last write because the recorded calls are not cleared between the ids.
        EXPECT_EQ(device.WritesTo(0x6040, 0).back().value, controlword) << std::hex << id;
    }
    CCommand_VCS_OperationMode stopHoming(0xA0084);
    // Without a device layer there is nowhere to send the controlword, so the handler must fail
    // with an error code of its own.
    EXPECT_FALSE(Run(stopHoming, false));
    EXPECT_EQ(ErrorCode(stopHoming), k_Error_Internal);
}

TEST_F(DriveGateway, ACloneStartsWithItsOwnHistoryAndTheSameSettings)
{
    auto clone = gateway.Clone();
    // Clone returns the base type, so the cast also checks that the copy is again a drive gateway.
    // The pointer is just a view; clone keeps the ownership.
    auto* drive = dynamic_cast<CGatewayDriveToArvo4*>(clone.get());
    ASSERT_NE(drive, nullptr);
    // Separate histories keep what one gateway records about its drive out of the other's. The
    // layers, in contrast, must match the original's settings.
    EXPECT_NE(drive->GetDiagnosisHistory(), gateway.GetDiagnosisHistory());
    EXPECT_EQ(drive->GetSourceLayer(), k_Layer_Application);
    EXPECT_EQ(drive->GetTargetLayer(), k_Layer_Device);
}

}  // namespace
}  // namespace arvo::test
