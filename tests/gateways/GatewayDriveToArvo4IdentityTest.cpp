// tests/gateways/GatewayDriveToArvo4IdentityTest.cpp
//
// The scanning commands (identity, node settings, identify), the gateway's CAN bit rate, the
// firmware commands and the frame timeout of a gateway device, against the scripted device layer.
#include "Arvo4GatewayFixture.h"

#include <string>

namespace arvo::test {
namespace {

using Identity = Arvo4GatewayTest<>;

template <class T>
void SetArgument(CCommandRoot& command, int32_t index, T value)
{
    command.SetParameterData(index, &value, sizeof value);
}

std::string ReturnText(const CCommandRoot& command)
{
    std::string text(command.GetReturnParameterLength(0), '\0');
    command.GetReturnParameterData(0, text.data(), static_cast<uint32_t>(text.size()));
    return text;
}

TEST_F(Identity, IdentityValuesComeFromTheirObjects)
{
    struct Case {
        uint32_t id;
        uint16_t index;
        uint8_t subIndex;
        uint32_t value;
    };
    const Case cases[] = {{0xD0001, 0x1018, 1, 0x00005A17},
                          {0xD0002, 0x1000, 0, 0x00020192},
                          {0xD0004, 0x1018, 2, 0x66000001},
                          {0xD0005, 0x1018, 3, 0x01230005},
                          {0xD0006, 0x1018, 4, 0x00C0FFEE}};
    for (const Case& c : cases) {
        device.SetValue<uint32_t>(c.index, c.subIndex, c.value);
        auto command = MakeVcsCommand(c.id);
        EXPECT_TRUE(Run(*command)) << std::hex << c.id;
        EXPECT_EQ(Return<uint32_t>(*command, 0), c.value) << std::hex << c.id;
    }
    device.readErrors[{0x1018, 4}] = k_Error_SdoObjectDoesNotExist;
    auto failed = MakeVcsCommand(0xD0006);
    EXPECT_FALSE(Run(*failed));
    EXPECT_EQ(ErrorCode(*failed), k_Error_SdoObjectDoesNotExist);
    EXPECT_EQ(Return<uint32_t>(*failed, 0), 0u);
}

TEST_F(Identity, DeviceNameIsCutAtTheFirstZeroAndFallsBackToAShortRead)
{
    device.SetObject(0x1008, 0, {'A', 'R', 'V', 'O', '4', 0, 'x', 'y'});
    auto command = MakeVcsCommand(0xD0003);
    ASSERT_TRUE(Run(*command));
    EXPECT_EQ(ReturnText(*command), "ARVO4");

    // Under the locking mode the segmented read is refused; a short name still comes expedited.
    ASSERT_TRUE(gateway.SetLockingMode(1));
    device.SetObject(0x1008, 0, {'A', 'B', 0, 0});
    auto shortName = MakeVcsCommand(0xD0003);
    ASSERT_TRUE(Run(*shortName));
    EXPECT_EQ(ReturnText(*shortName), "AB");
}

// A slave-information image: identity words, then a strings category and a General category
// whose group, image, order and name indices are 1, 0, 2 and 3.
class SiiIdentity : public Identity {
protected:
    SiiIdentity()
    {
        device.stack = "EtherCAT-CoE";
        device.siiEeprom.assign(512, 0);
        PutLong(0x08, 0x00005A17);
        PutLong(0x0A, 0x66000001);
        PutLong(0x0C, 0x01230005);
        PutLong(0x0E, 0x00C0FFEE);
        device.siiEeprom[0x3E * 2] = 3;  // (3 + 1) x 128 bytes
        std::vector<uint8_t> strings = {3};
        for (const std::string text : {"Drives", "ORDER-4711", "ARVO4 Axis"}) {
            strings.push_back(static_cast<uint8_t>(text.size()));
            strings.insert(strings.end(), text.begin(), text.end());
        }
        strings.resize((strings.size() + 1) / 2 * 2, 0);
        size_t at = PutCategory(0x40 * 2, 10, strings);
        at = PutCategory(at, 30, {1, 0, 2, 3, 0, 0, 0, 0});
        PutCategory(at, 0x7FFF, {});
    }
    void PutLong(size_t word, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            device.siiEeprom[word * 2 + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    size_t PutCategory(size_t at, uint16_t type, const std::vector<uint8_t>& data)
    {
        const uint16_t words = static_cast<uint16_t>(data.size() / 2);
        const uint8_t header[] = {static_cast<uint8_t>(type), static_cast<uint8_t>(type >> 8),
                                  static_cast<uint8_t>(words), static_cast<uint8_t>(words >> 8)};
        std::copy(std::begin(header), std::end(header), device.siiEeprom.begin() + static_cast<long>(at));
        std::copy(data.begin(), data.end(), device.siiEeprom.begin() + static_cast<long>(at + 4));
        return at + 4 + data.size();
    }
};

TEST_F(SiiIdentity, IdentityAndNameComeFromTheEeprom)
{
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0xD0001, 0x00005A17}, {0xD0004, 0x66000001}, {0xD0005, 0x01230005}, {0xD0006, 0x00C0FFEE}};
    for (const auto& [id, value] : cases) {
        auto command = MakeVcsCommand(id);
        EXPECT_TRUE(Run(*command)) << std::hex << id;
        EXPECT_EQ(Return<uint32_t>(*command, 0), value) << std::hex << id;
    }
    EXPECT_TRUE(device.CallsOf(0x70010).empty());  // no object was read

    auto name = MakeVcsCommand(0xD0003);
    ASSERT_TRUE(Run(*name)) << std::hex << ErrorCode(*name);
    EXPECT_EQ(ReturnText(*name), "ARVO4 Axis");  // the name index, not the order number's

    auto type = MakeVcsCommand(0xD0002);
    EXPECT_FALSE(Run(*type));
}

TEST_F(SiiIdentity, AnEepromWithoutGeneralCategoryHasNoName)
{
    std::fill(device.siiEeprom.begin() + 0x40 * 2, device.siiEeprom.end(), 0);
    PutCategory(0x40 * 2, 0x7FFF, {});
    device.siiEeprom[0x3E * 2] = 0;  // 128 bytes: the walk ends inside the EEPROM
    auto name = MakeVcsCommand(0xD0003);
    EXPECT_FALSE(Run(*name));
    EXPECT_EQ(ErrorCode(*name), k_Error_BadEtherCatSiiCategoryType);
    EXPECT_EQ(ReturnText(*name), "");
}

TEST_F(Identity, NodeIdIsReadZeroExtendedAndWrittenOnlyWhenItsByteHoldsIt)
{
    device.SetValue<uint8_t>(0x2000, 0, 5);
    auto read = MakeVcsCommand(0xD0011);
    ASSERT_TRUE(Run(*read));
    EXPECT_EQ(Return<uint32_t>(*read, 0), 5u);

    auto wide = MakeVcsCommand(0xD0012);
    SetArgument<uint32_t>(*wide, 0, 0x1234);
    EXPECT_FALSE(Run(*wide));
    EXPECT_EQ(ErrorCode(*wide), k_Error_BadParameter);
    EXPECT_EQ(device.Object(0x2000, 0), std::vector<uint8_t>{5});
    auto write = MakeVcsCommand(0xD0012);
    SetArgument<uint32_t>(*write, 0, 0x34);
    ASSERT_TRUE(Run(*write));
    EXPECT_EQ(device.Object(0x2000, 0), std::vector<uint8_t>{0x34});

    auto withoutDevice = MakeVcsCommand(0xD0011);
    EXPECT_FALSE(Run(*withoutDevice, false));
    EXPECT_EQ(ErrorCode(*withoutDevice), k_Error_Internal);
}

TEST_F(Identity, StationIdAndTransferRateAreRead)
{
    device.registers[0x0010] = {0x34, 0x12};
    auto station = MakeVcsCommand(0xD0013);
    ASSERT_TRUE(Run(*station));
    EXPECT_EQ(Return<uint16_t>(*station, 0), 0x1234);

    device.interfaceName = "RS232";
    device.SetValue<uint16_t>(0x2002, 0, 3);
    auto rate = MakeVcsCommand(0xD0021);
    ASSERT_TRUE(Run(*rate));
    EXPECT_EQ(Return<uint32_t>(*rate, 0), 38400u);
}

TEST_F(Identity, ResetDeviceByBroadcastResetsEveryNode)
{
    auto command = MakeVcsCommand(0xD0024);
    SetArgument<uint32_t>(*command, 0, 1);
    SetArgument<uint32_t>(*command, 1, 0);
    ASSERT_TRUE(Run(*command));
    const std::vector<DeviceCall> nmt = device.CallsOf(0x70020);
    ASSERT_EQ(nmt.size(), 1u);
    EXPECT_EQ(nmt[0].index, 0);
    EXPECT_EQ(nmt[0].value, 0x81u);
    EXPECT_TRUE(device.WritesTo(0x1F51, 1).empty());
}

TEST_F(Identity, IdentifyIsSupportedFromSoftwareVersion0x0160)
{
    const std::pair<uint32_t, uint8_t> cases[] = {{0x015FFFFF, 0}, {0x01600000, 1}, {0x02000005, 1}};
    for (const auto& [revision, supported] : cases) {
        auto command = MakeVcsCommand(0xD0031);
        SetArgument(*command, 0, revision);
        EXPECT_TRUE(Run(*command, false));
        EXPECT_EQ(Return<uint8_t>(*command, 0), supported) << std::hex << revision;
        EXPECT_EQ(ErrorCode(*command), 0u);
    }
}

class Identify : public Identity {
protected:
    std::unique_ptr<CCommandRoot> StartCommand()
    {
        auto command = MakeVcsCommand(0xD0032);
        SetArgument<uint32_t>(*command, 0, 0x00005A17);
        SetArgument<uint32_t>(*command, 1, 0x66000001);
        SetArgument<uint32_t>(*command, 2, 0x01230005);
        SetArgument<uint32_t>(*command, 3, 0x00C0FFEE);
        SetArgument<uint16_t>(*command, 4, 50);
        return command;
    }
    std::vector<std::vector<uint8_t>> SentLssFrames() const
    {
        std::vector<std::vector<uint8_t>> frames;
        for (const DeviceCall& call : device.CallsOf(0x70040))
            frames.push_back(call.data);
        return frames;
    }
};

TEST_F(Identify, StaleAnswersAreDroppedBeforeTheSelectiveFramesGoOut)
{
    device.lssAnswers = {{0x5E, 1, 0, 0, 0, 0, 0, 0}};
    device.lssSelectiveAnswer = 0x44;
    auto command = StartCommand();
    ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    const std::vector<std::vector<uint8_t>> expected = {{0x40, 0x17, 0x5A, 0, 0, 0, 0, 0},
                                                        {0x41, 0x01, 0, 0, 0x66, 0, 0, 0},
                                                        {0x42, 0x05, 0, 0x23, 0x01, 0, 0, 0},
                                                        {0x43, 0xEE, 0xFF, 0xC0, 0, 0, 0, 0}};
    EXPECT_EQ(SentLssFrames(), expected);
    const std::vector<DeviceCall> nmt = device.CallsOf(0x70020);
    ASSERT_EQ(nmt.size(), 1u);
    EXPECT_EQ(nmt[0].value, 0x02u);  // every node stopped
}

TEST_F(Identify, FailsWithoutSendingWhenFramesKeepArrivingOrTheAnswerIsAnother)
{
    device.lssAnswersWithoutEnd = true;
    auto flooded = StartCommand();
    EXPECT_FALSE(Run(*flooded));
    EXPECT_TRUE(SentLssFrames().empty());
    EXPECT_EQ(device.CallsOf(0x70041).size(), 128u);

    device.lssAnswersWithoutEnd = false;
    device.lssSelectiveAnswer = 0x45;
    auto wrongAnswer = StartCommand();
    EXPECT_FALSE(Run(*wrongAnswer));

    device.lssSelectiveAnswer.reset();
    auto noAnswer = StartCommand();
    EXPECT_FALSE(Run(*noAnswer));
}

TEST_F(Identify, StopIdentifySwitchesAllNodesBackAndToPreOperational)
{
    auto command = MakeVcsCommand(0xD0033);
    SetArgument<uint8_t>(*command, 0, 0);
    ASSERT_TRUE(Run(*command));
    EXPECT_EQ(SentLssFrames(), (std::vector<std::vector<uint8_t>>{{0x04, 0, 0, 0, 0, 0, 0, 0}}));
    const std::vector<DeviceCall> nmt = device.CallsOf(0x70020);
    ASSERT_EQ(nmt.size(), 1u);
    EXPECT_EQ(nmt[0].index, 0);
    EXPECT_EQ(nmt[0].value, 0x80u);
}

// ---- gateway settings ----

TEST_F(Identity, GatewayBitRateIsReadFromItsIndex)
{
    device.SetValue<uint8_t>(0x2001, 0, 9);
    auto automatic = MakeVcsCommand(0xF0001);
    ASSERT_TRUE(Run(*automatic));
    EXPECT_EQ(Return<uint32_t>(*automatic, 0), 0xFFFFFFFFu);

    device.readErrors[{0x2001, 0}] = k_Error_SdoTimeout;
    auto failed = MakeVcsCommand(0xF0001);
    EXPECT_FALSE(Run(*failed));
    EXPECT_EQ(Return<uint32_t>(*failed, 0), 1000000u);
}

TEST(FrameTimeoutForStackTimeout, Is95PercentAtLeast50AndSaturates)
{
    const std::pair<uint32_t, uint16_t> cases[] = {{40, 50}, {500, 475}, {1000, 950}, {100000, 0xFFFF}};
    for (const auto& [stack, frame] : cases) {
        EXPECT_EQ(FrameTimeoutForStackTimeout(stack), frame) << stack;
    }
}

class GatewaySetting : public Identity {
protected:
    GatewaySetting()
    {
        device.SetValue<uint8_t>(0x2001, 0, 0);
        device.SetValue<uint16_t>(0x2006, 0, 475);  // 95 % of the stack's 500 ms
    }
    bool Set(uint32_t bitRate)
    {
        command = MakeVcsCommand(0xF0002);
        SetArgument(*command, 0, bitRate);
        return Run(*command);
    }
    bool Stored() const { return !device.WritesTo(0x1010, 1).empty(); }
    bool Reset() const { return !device.WritesTo(0x1F51, 1).empty(); }
    std::unique_ptr<CCommandRoot> command;
};

TEST_F(GatewaySetting, NothingChangedMeansNothingWrittenStoredOrReset)
{
    ASSERT_TRUE(Set(1000000));
    EXPECT_TRUE(device.CallsOf(0x70013).empty());
}

TEST_F(GatewaySetting, ANewRateIsWrittenStoredAndTheDeviceReset)
{
    struct Case {
        uint32_t bitRate;
        uint8_t index;
    };
    const Case cases[] = {{500000, 2}, {1000000, 0}, {0xFFFFFFFF, 9}, {20000, 7}};
    for (const Case& c : cases) {
        device.calls.clear();
        device.SetValue<uint8_t>(0x2001, 0, 4);
        ASSERT_TRUE(Set(c.bitRate)) << c.bitRate << " " << std::hex << ErrorCode(*command);
        EXPECT_EQ(device.Object(0x2001, 0), std::vector<uint8_t>{c.index}) << c.bitRate;
        EXPECT_TRUE(Stored());
        EXPECT_TRUE(Reset());
    }
}

TEST_F(GatewaySetting, ARateWithoutIndexIsRefusedBeforeAnythingIsWritten)
{
    // Taken as index 0 it would be stored as 1 Mbit/s and made live by the reset.
    device.SetValue<uint8_t>(0x2001, 0, 4);
    device.calls.clear();
    EXPECT_FALSE(Set(100000));
    EXPECT_EQ(ErrorCode(*command), k_Error_BadParameter);
    EXPECT_TRUE(device.calls.empty());
    EXPECT_EQ(device.Object(0x2001, 0), std::vector<uint8_t>{4});
}

TEST_F(GatewaySetting, AChangedFrameTimeoutAloneIsWrittenAndStored)
{
    device.stackTimeoutMs = 40;
    ASSERT_TRUE(Set(1000000));
    EXPECT_EQ(device.WritesTo(0x2001, 0).size(), 0u);
    EXPECT_EQ(device.WritesTo(0x2006, 0).front().value, 50u);
    EXPECT_TRUE(Stored());
}

TEST_F(GatewaySetting, AFailedRateWriteFailsWithItsErrorAndStoresNothing)
{
    device.writeErrors[{0x2001, 0}] = k_Error_SdoValueRange;
    EXPECT_FALSE(Set(500000));
    EXPECT_EQ(ErrorCode(*command), k_Error_SdoValueRange);
    EXPECT_FALSE(Stored());
    EXPECT_FALSE(Reset());
}

TEST_F(GatewaySetting, OnlyTheSerialStacksServeIt)
{
    device.stack = "CANopen";
    EXPECT_FALSE(Set(500000));
    EXPECT_EQ(ErrorCode(*command), k_Error_FunctionNotSupported);
    EXPECT_TRUE(device.calls.empty());
}

// ---- firmware commands and the gateway device ----

TEST_F(Identity, SerialNumberIsReadSegmentedAsEightBytes)
{
    device.SetValue<uint64_t>(0x2100, 1, 0x0123456789ABCDEFull);
    auto command = MakeVcsCommand(0x70002);
    ASSERT_TRUE(Run(*command));
    EXPECT_EQ(Return<uint64_t>(*command, 0), 0x0123456789ABCDEFull);
    EXPECT_TRUE(device.CallsOf(0x70010).empty());

    ASSERT_TRUE(gateway.SetLockingMode(1));
    auto locked = MakeVcsCommand(0x70002);
    EXPECT_FALSE(Run(*locked));
    EXPECT_EQ(ErrorCode(*locked), k_Error_CommandAbortedByUser);
}

TEST_F(Identity, CleanupOnADirectDeviceGoesToTheProtocolStack)
{
    auto command = MakeVcsCommand(0x70011);
    SetArgument<uint32_t>(*command, 0, 1);
    EXPECT_FALSE(Run(*command));  // the serial stack does not serve it
    EXPECT_EQ(ErrorCode(*command), k_Error_FunctionNotSupported);
    EXPECT_EQ(device.CallsOf(64).size(), 1u);
    EXPECT_TRUE(device.CallsOf(0x70020).empty());
}

class RemoteNode : public Identity {
protected:
    RemoteNode()
    {
        device.gatewayNodeId = 1;
        device.nodeId = 3;
    }
};

TEST_F(RemoteNode, CleanupResetsTheGatewayNodesCommunicationAndPutsNodeIdBack)
{
    auto command = MakeVcsCommand(0x70011);
    SetArgument<uint32_t>(*command, 0, 1);
    ASSERT_TRUE(Run(*command));
    const std::vector<DeviceCall> nmt = device.CallsOf(0x70020);
    ASSERT_EQ(nmt.size(), 1u);
    EXPECT_EQ(nmt[0].index, 1);
    EXPECT_EQ(nmt[0].value, 0x82u);
    EXPECT_EQ(device.nodeIdChanges, (std::vector<uint8_t>{1, 3}));
    EXPECT_TRUE(device.CallsOf(64).empty());
}

TEST_F(RemoteNode, FrameTimeoutOfTheGatewayDeviceFollowsTheStackTimeout)
{
    device.SetValue<uint16_t>(0x2006, 0, 475);
    EXPECT_TRUE(gateway.UpdateFrameTimeout(&device, CFakeArvo4DeviceLayer::kHandle, 0, 800));
    EXPECT_EQ(device.Value<uint16_t>(0x2006, 0), 800);
    EXPECT_EQ(device.nodeIdChanges, (std::vector<uint8_t>{1, 3}));

    device.calls.clear();
    EXPECT_TRUE(gateway.UpdateFrameTimeout(&device, CFakeArvo4DeviceLayer::kHandle, 0, 800));
    EXPECT_TRUE(device.CallsOf(0x70013).empty());  // unchanged: not written again

    device.readErrors[{0x2006, 0}] = k_Error_SdoTimeout;
    EXPECT_FALSE(gateway.UpdateFrameTimeout(&device, CFakeArvo4DeviceLayer::kHandle, 0, 900));
    EXPECT_EQ(device.nodeId, 3);
    EXPECT_FALSE(gateway.IsLocked());
}

TEST_F(Identity, FrameTimeoutUpdateOfADirectDeviceTouchesNothing)
{
    EXPECT_TRUE(gateway.UpdateFrameTimeout(&device, CFakeArvo4DeviceLayer::kHandle, 0, 800));
    EXPECT_TRUE(device.calls.empty());
    device.gatewayNodeId = 1;  // the gateway device itself
    EXPECT_TRUE(gateway.UpdateFrameTimeout(&device, CFakeArvo4DeviceLayer::kHandle, 0, 800));
    EXPECT_TRUE(device.calls.empty());
}

}  // namespace
}  // namespace arvo::test
