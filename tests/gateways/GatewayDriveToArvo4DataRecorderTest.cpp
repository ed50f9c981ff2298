// tests/gateways/GatewayDriveToArvo4DataRecorderTest.cpp
//
// The data recorder handlers of the ARVO4 drive gateway against the scripted device layer: the
// recorder objects each writes, the trigger settings, the channel table kept in the gateway, the
// sample counts answered from it, and the repacking of the device's buffers.
#include "Arvo4GatewayFixture.h"

#include <cstring>
#include <initializer_list>
#include <utility>

namespace arvo::test {
namespace {

constexpr uint32_t kDriveToArvo4DataRecorderWriteObject = 0x70013;
constexpr uint32_t kDriveToArvo4DataRecorderReadObject = 0x70010;
constexpr uint32_t kInitiateSegmentedRead = 0x70011;

class DriveDataRecorder : public Arvo4GatewayTest<> {
protected:
    DriveDataRecorder()
    {
        for (uint16_t buffer = 0x31E6; buffer <= 0x31E9; ++buffer)
            SetSamples(buffer, 0, 0);
    }
    std::unique_ptr<CCommandRoot> Command(uint32_t id,
                                          std::initializer_list<std::pair<uint64_t, uint32_t>> arguments = {})
    {
        auto command = MakeVcsCommand(id);
        int32_t index = 0;
        for (const auto& [value, width] : arguments)
            command->SetParameterData(index++, &value, width);
        return command;
    }
    void Activate(uint8_t channel, uint16_t index, uint8_t subIndex, uint8_t size)
    {
        ASSERT_TRUE(Run(*Command(0x30005, {{channel, 1}, {index, 2}, {subIndex, 1}, {size, 1}})));
    }
    // A sample buffer of `slots` 4-byte slots, slot i holding base + i.
    void SetSamples(uint16_t buffer, uint32_t slots, uint32_t base)
    {
        std::vector<uint8_t> bytes(slots * 4);
        for (uint32_t i = 0; i < slots; ++i) {
            const uint32_t value = base + i;
            std::memcpy(bytes.data() + i * 4, &value, 4);
        }
        device.SetObject(buffer, 1, bytes);
    }
    std::vector<std::pair<uint16_t, uint8_t>> Writes() const
    {
        std::vector<std::pair<uint16_t, uint8_t>> objects;
        for (const DeviceCall& call : device.CallsOf(kDriveToArvo4DataRecorderWriteObject))
            objects.emplace_back(call.index, call.subIndex);
        return objects;
    }
    size_t DeviceAccesses() const
    {
        return device.CallsOf(kDriveToArvo4DataRecorderWriteObject).size() + device.CallsOf(kDriveToArvo4DataRecorderReadObject).size() +
               device.CallsOf(kInitiateSegmentedRead).size();
    }
    uint16_t Configuration()
    {
        auto command = Command(0x30018);
        EXPECT_TRUE(Run(*command));
        return Return<uint16_t>(*command, 0);
    }
};

TEST_F(DriveDataRecorder, SamplingPeriodIsTenfoldOnTheDeviceAndRefusedBeyondItsObject)
{
    auto beyond = Command(0x30001, {{6554, 2}, {12, 2}});
    EXPECT_FALSE(Run(*beyond));
    EXPECT_EQ(ErrorCode(*beyond), k_Error_BadParameter);
    EXPECT_EQ(DeviceAccesses(), 0u);
    ASSERT_TRUE(Run(*Command(0x30001, {{6553, 2}, {12, 2}})));
    EXPECT_EQ(device.Value<uint16_t>(0x31E1, 1), 65530);
    EXPECT_EQ(device.Value<uint16_t>(0x31E2, 6), 12);

    device.SetValue<uint16_t>(0x31E1, 1, 25);
    auto parameter = Command(0x30002);
    ASSERT_TRUE(Run(*parameter));
    EXPECT_EQ(Return<uint16_t>(*parameter, 0), 2);
    EXPECT_EQ(Return<uint16_t>(*parameter, 1), 12);
    auto period = Command(0x3000E);
    ASSERT_TRUE(Run(*period));
    EXPECT_EQ(Return<uint16_t>(*period, 0), 25);
}

TEST_F(DriveDataRecorder, EachTriggerTypeWritesItsSettingsInOrder)
{
    struct Case {
        uint8_t type;
        uint32_t object;
        uint8_t code;
        uint32_t compare;
        uint32_t mask;
    };
    device.SetValue<uint16_t>(0x3141, 1, 0x0005);
    const Case cases[] = {{1, 0x60410000, 9, 0x1000, 0x1000},
                          {2, 0x60410000, 8, 8, 8},
                          {4, 0x31410100, 13, 0x0005, 0xFFFFFFFF},
                          {8, 0x60410000, 9, 0x400, 0x400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.type});
        device.calls.clear();
        ASSERT_TRUE(Run(*Command(0x30003, {{c.type, 1}})));
        const std::vector<std::pair<uint16_t, uint8_t>> order = {
            {0x31E2, 1}, {0x31E2, 2}, {0x31E2, 3}, {0x31E2, 4}, {0x31E2, 5}};
        EXPECT_EQ(Writes(), order);
        EXPECT_EQ(device.Value<uint32_t>(0x31E2, 1), c.object);
        EXPECT_EQ(device.Object(0x31E2, 2), std::vector<uint8_t>{c.code});
        EXPECT_EQ(device.Value<uint32_t>(0x31E2, 3), c.compare);
        EXPECT_EQ(device.Value<uint32_t>(0x31E2, 4), 0u);
        EXPECT_EQ(device.Value<uint32_t>(0x31E2, 5), c.mask);
        EXPECT_EQ(Configuration(), c.type);
    }
}

TEST_F(DriveDataRecorder, UnknownTriggerTypeWritesNothingAndConfigurationIsOneByte)
{
    auto unknown = Command(0x30003, {{3, 1}});
    EXPECT_FALSE(Run(*unknown));
    EXPECT_EQ(DeviceAccesses(), 0u);
    EXPECT_EQ(Configuration(), 0);

    auto beyond = Command(0x30017, {{0x0104, 2}});
    EXPECT_FALSE(Run(*beyond));
    EXPECT_EQ(ErrorCode(*beyond), k_Error_BadParameter);
    EXPECT_EQ(DeviceAccesses(), 0u);
    device.SetValue<uint16_t>(0x3141, 1, 0);
    ASSERT_TRUE(Run(*Command(0x30017, {{0x0004, 2}})));
    EXPECT_EQ(Configuration(), 4);
    device.SetValue<uint16_t>(0x31E4, 2, 0);
    ASSERT_TRUE(Run(*Command(0x30004)));
    EXPECT_EQ(Configuration(), 0);
    EXPECT_EQ(device.Value<uint32_t>(0x31E2, 1), 0u);
    EXPECT_TRUE(device.WritesTo(0x31E4, 1).empty());  // not triggered: no restart
}

TEST_F(DriveDataRecorder, DisablingTriggersRestartsATriggeredRecorderAndReportsAFailedRestart)
{
    ASSERT_TRUE(Run(*Command(0x30003, {{1, 1}})));
    device.SetValue<uint16_t>(0x31E4, 2, 0x0003);
    ASSERT_TRUE(Run(*Command(0x30004)));
    std::vector<std::vector<uint8_t>> restart;
    for (const DeviceCall& call : device.WritesTo(0x31E4, 1))
        restart.push_back(call.data);
    EXPECT_EQ(restart, (std::vector<std::vector<uint8_t>>{{0, 0}, {1, 0}, {0, 0}}));

    ASSERT_TRUE(Run(*Command(0x30003, {{1, 1}})));
    device.writeErrors[{0x31E4, 1}] = 0x08000022;
    auto failed = Command(0x30004);
    EXPECT_FALSE(Run(*failed));
    EXPECT_EQ(ErrorCode(*failed), 0x08000022u);
    EXPECT_EQ(Configuration(), 1);
}

TEST_F(DriveDataRecorder, StartStopsFirstAndAFailedStopSkipsTheStart)
{
    ASSERT_TRUE(Run(*Command(0x30011)));
    std::vector<std::vector<uint8_t>> control;
    for (const DeviceCall& call : device.WritesTo(0x31E4, 1))
        control.push_back(call.data);
    EXPECT_EQ(control, (std::vector<std::vector<uint8_t>>{{0xFE, 0xFF}, {1, 0}}));
    device.calls.clear();
    device.writeErrors[{0x31E4, 1}] = 0x08000022;
    EXPECT_FALSE(Run(*Command(0x30011)));
    EXPECT_EQ(device.WritesTo(0x31E4, 1).size(), 1u);
}

TEST_F(DriveDataRecorder, StatusBitsAnswerRunningAndTriggered)
{
    device.SetValue<uint16_t>(0x31E4, 2, 0x0002);
    auto running = Command(0x30014);
    ASSERT_TRUE(Run(*running));
    EXPECT_EQ(Return<uint32_t>(*running, 0), 0u);
    auto triggered = Command(0x30015);
    ASSERT_TRUE(Run(*triggered));
    EXPECT_EQ(Return<uint32_t>(*triggered, 0), 1u);
    auto status = Command(0x30016);
    ASSERT_TRUE(Run(*status));
    EXPECT_EQ(Return<uint16_t>(*status, 0), 2);
}

TEST_F(DriveDataRecorder, ChannelNumbersOutsideTheFourChannelsAreRefusedBeforeAnyDeviceAccess)
{
    for (const uint64_t channel : {0, 5, 255}) {
        SCOPED_TRACE(channel);
        auto activate = Command(0x30005, {{channel, 1}, {0x6064, 2}, {0, 1}, {4, 1}});
        EXPECT_FALSE(Run(*activate));
        EXPECT_EQ(ErrorCode(*activate), k_Error_BadParameter);
        auto active = Command(0x30007, {{channel, 1}});
        EXPECT_FALSE(Run(*active));
        EXPECT_EQ(ErrorCode(*active), k_Error_BadParameter);
    }
    auto variable = Command(0x30008, {{4, 2}});
    EXPECT_FALSE(Run(*variable));
    EXPECT_EQ(ErrorCode(*variable), k_Error_BadParameter);
    EXPECT_EQ(DeviceAccesses(), 0u);
}

TEST_F(DriveDataRecorder, ChannelTableFollowsActivationReadBackAndDeactivation)
{
    Activate(2, 0x6064, 0, 4);
    EXPECT_EQ(device.Value<uint32_t>(0x31E0, 2), 0x60640000u);

    device.SetValue<uint32_t>(0x31E0, 1, 0x606C0000);
    auto active = Command(0x30007, {{1, 1}});
    ASSERT_TRUE(Run(*active));
    EXPECT_EQ(Return<uint16_t>(*active, 0), 0x606C);
    EXPECT_EQ(Return<uint8_t>(*active, 2), 0);  // the size is unknown to the device

    device.SetValue<uint32_t>(0x31E0, 3, 0x30D10200);
    auto variable = Command(0x30008, {{2, 2}});
    ASSERT_TRUE(Run(*variable));
    EXPECT_EQ(device.CallsOf(kDriveToArvo4DataRecorderReadObject).back().subIndex, 3);
    EXPECT_EQ(Return<uint16_t>(*variable, 0), 0x30D1);
    EXPECT_EQ(Return<uint16_t>(*variable, 1), 2);
    EXPECT_EQ(Return<uint16_t>(*variable, 2), 2);

    auto variables = Command(0x3000D);
    ASSERT_TRUE(Run(*variables));
    EXPECT_EQ(Return<uint16_t>(*variables, 0), 2);  // channel 1 has size 0

    ASSERT_TRUE(Run(*Command(0x30006)));
    for (uint8_t channel = 1; channel <= 4; ++channel) {
        ASSERT_EQ(device.WritesTo(0x31E0, channel).size(), 1u + (channel == 2 ? 1u : 0u));
        EXPECT_EQ(device.WritesTo(0x31E0, channel).back().data, (std::vector<uint8_t>{0, 0}));
    }
    auto none = Command(0x3000D);
    ASSERT_TRUE(Run(*none));
    EXPECT_EQ(Return<uint16_t>(*none, 0), 0);
}

TEST_F(DriveDataRecorder, SampleCountsComeFromTheChannelTable)
{
    for (const uint32_t id : {0x30009u, 0x3000Au, 0x30021u}) {
        auto command = Command(id);
        EXPECT_FALSE(Run(*command));
        EXPECT_EQ(ErrorCode(*command), k_Error_DataRecorderNotConfigured);
    }
    Activate(1, 0x6041, 0, 2);
    Activate(2, 0x6064, 0, 4);
    device.calls.clear();
    for (const uint32_t id : {0x30009u, 0x3000Au, 0x30021u}) {
        auto command = Command(id);
        ASSERT_TRUE(Run(*command));
        EXPECT_EQ(Return<uint32_t>(*command, 0), 170u);
    }
    EXPECT_EQ(DeviceAccesses(), 0u);
}

TEST_F(DriveDataRecorder, DataBufferHoldsOneBlockPerChannelInChannelOrder)
{
    Activate(1, 0x6041, 0, 2);
    Activate(2, 0x6064, 0, 4);
    SetSamples(0x31E6, 200, 0x00010000);
    SetSamples(0x31E7, 200, 0x20000000);
    auto read = Command(0x30031, {{1024, 4}});
    ASSERT_TRUE(Run(*read)) << std::hex << ErrorCode(*read);
    std::vector<uint8_t> buffer(1024);
    read->GetReturnParameterData(0, buffer.data(), 1024);
    EXPECT_EQ(Return<uint32_t>(*read, 1), 1020u);
    EXPECT_EQ(Return<uint16_t>(*read, 3), 170);
    EXPECT_EQ(Return<uint16_t>(*read, 4), 170);
    for (uint32_t i = 0; i < 170; ++i) {
        uint16_t first = 0;
        uint32_t second = 0;
        std::memcpy(&first, buffer.data() + i * 2, 2);
        std::memcpy(&second, buffer.data() + 340 + i * 4, 4);
        ASSERT_EQ(first, static_cast<uint16_t>(i)) << i;
        ASSERT_EQ(second, 0x20000000u + i) << i;
    }
}

TEST_F(DriveDataRecorder, UnequalBufferReadsKeepEachChannelsOwnSamples)
{
    Activate(1, 0x6064, 0, 4);
    Activate(2, 0x606C, 0, 4);
    SetSamples(0x31E6, 10, 100);
    SetSamples(0x31E7, 300, 5000);
    auto read = Command(0x30031, {{1024, 4}});
    ASSERT_TRUE(Run(*read));
    std::vector<uint8_t> buffer(1024);
    read->GetReturnParameterData(0, buffer.data(), 1024);
    // C = 1024 / (2 x 4) = 128: channel 1 has 10 samples, channel 2 its first 128 from offset 512.
    EXPECT_EQ(Return<uint32_t>(*read, 1), (10u + 128u) * 4u);
    uint32_t value = 0;
    std::memcpy(&value, buffer.data() + 9 * 4, 4);
    EXPECT_EQ(value, 109u);
    std::memcpy(&value, buffer.data() + 512, 4);
    EXPECT_EQ(value, 5000u);
    std::memcpy(&value, buffer.data() + 512 + 127 * 4, 4);
    EXPECT_EQ(value, 5127u);
}

TEST_F(DriveDataRecorder, DataBufferFailsWithoutChannelsAfterTheReadsAndForEightByteChannels)
{
    for (uint16_t buffer = 0x31E6; buffer <= 0x31E9; ++buffer)
        SetSamples(buffer, 4, 0);
    auto unconfigured = Command(0x30031, {{64, 4}});
    EXPECT_FALSE(Run(*unconfigured));
    EXPECT_EQ(ErrorCode(*unconfigured), k_Error_DataRecorderNotConfigured);
    EXPECT_EQ(device.CallsOf(kInitiateSegmentedRead).size(), 4u);

    Activate(1, 0x2100, 0, 8);
    auto wide = Command(0x30031, {{64, 4}});
    EXPECT_FALSE(Run(*wide));
    EXPECT_EQ(ErrorCode(*wide), k_Error_BadDataSizeReceived);

    device.readErrors[{0x31E7, 1}] = 0x08000000;
    auto failing = Command(0x30031, {{64, 4}});
    EXPECT_FALSE(Run(*failing));
    EXPECT_EQ(ErrorCode(*failing), 0x08000000u);
}

}  // namespace
}  // namespace arvo::test
