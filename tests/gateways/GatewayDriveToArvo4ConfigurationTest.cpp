// tests/gateways/GatewayDriveToArvo4ConfigurationTest.cpp
//
// The configuration handlers of the ARVO4 drive gateway against the scripted device layer:
// what each writes to which object, what it reads back, and where it stops.
#include "Arvo4GatewayFixture.h"

#include "gateways/vcs_dcs/arvo4/ControllerGainsArvo4.h"

#include <initializer_list>
#include <tuple>
#include <utility>

namespace arvo::test {
namespace {

constexpr uint32_t kWriteObject = 0x70013;
constexpr uint32_t kReadObject = 0x70010;
constexpr uint32_t kSubIndexMissing = 0x06090011;

class DriveConfiguration : public Arvo4GatewayTest<> {
protected:
    // An application command of the id with its arguments (value, width) in order.
    std::unique_ptr<CCommandRoot> Command(uint32_t id, std::initializer_list<std::pair<uint64_t, uint32_t>> arguments)
    {
        auto command = MakeVcsCommand(id);
        int32_t index = 0;
        for (const auto& [value, width] : arguments) {
            command->SetParameterData(index++, &value, width);
        }
        return command;
    }
    size_t DeviceAccesses() const { return device.CallsOf(kWriteObject).size() + device.CallsOf(kReadObject).size(); }
    std::vector<std::pair<uint16_t, uint8_t>> WrittenObjects() const
    {
        std::vector<std::pair<uint16_t, uint8_t>> objects;
        for (const DeviceCall& call : device.CallsOf(kWriteObject))
            objects.emplace_back(call.index, call.subIndex);
        return objects;
    }
};

// ---- controller gains ----

TEST_F(DriveConfiguration, UnsupportedGainPairsFailWithoutDeviceAccessAndReturnZero)
{
    const std::pair<uint16_t, uint16_t> pairs[] = {{1, 3}, {0, 1}, {22, 1}, {10, 0}, {10, 20}, {20, 0}, {21, 103}};
    for (const auto& [controller, gain] : pairs) {
        SCOPED_TRACE(::testing::Message() << controller << "/" << gain);
        auto get = Command(0x20082, {{controller, 2}, {gain, 2}});
        get->SetReturnParameterData(0, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8);
        EXPECT_FALSE(Run(*get));
        EXPECT_EQ(ErrorCode(*get), k_Error_ControllerGainNotSupported);
        EXPECT_EQ(Return<uint64_t>(*get, 0), 0u);
        auto set = Command(0x20081, {{controller, 2}, {gain, 2}, {7, 8}});
        EXPECT_FALSE(Run(*set));
        EXPECT_EQ(ErrorCode(*set), k_Error_ControllerGainNotSupported);
    }
    EXPECT_EQ(DeviceAccesses(), 0u);
}

TEST_F(DriveConfiguration, GainValuesBeyondTheEntryWidthAreRefusedAndReadZeroExtended)
{
    auto wide = Command(0x20081, {{10, 2}, {1, 2}, {(uint64_t{1} << 32) + 5, 8}});
    EXPECT_FALSE(Run(*wide));
    EXPECT_EQ(ErrorCode(*wide), k_Error_BadParameter);
    auto wider = Command(0x20081, {{21, 2}, {110, 2}, {(uint64_t{1} << 16) + 5, 8}});
    EXPECT_FALSE(Run(*wider));
    EXPECT_EQ(ErrorCode(*wider), k_Error_BadParameter);
    EXPECT_EQ(DeviceAccesses(), 0u);

    ASSERT_TRUE(Run(*Command(0x20081, {{10, 2}, {1, 2}, {0xFFFFFFFF, 8}})));
    ASSERT_EQ(device.WritesTo(0x30A2, 1).size(), 1u);
    EXPECT_EQ(device.WritesTo(0x30A2, 1)[0].data, (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    ASSERT_TRUE(Run(*Command(0x20081, {{21, 2}, {110, 2}, {0xFFFF, 8}})));
    ASSERT_EQ(device.WritesTo(0x30AE, 3).size(), 1u);
    EXPECT_EQ(device.WritesTo(0x30AE, 3)[0].data, (std::vector<uint8_t>{0xFF, 0xFF}));

    device.SetValue<uint32_t>(0x30A1, 3, 0xFFFFFFFF);
    auto get = Command(0x20082, {{20, 2}, {3, 2}});
    ASSERT_TRUE(Run(*get));
    EXPECT_EQ(Return<uint64_t>(*get, 0), 4294967295u);
    EXPECT_EQ(device.CallsOf(kReadObject).back().value, 4u);  // 4 bytes asked

    device.SetValue<uint16_t>(0x30AE, 3, 0xFFFF);
    auto narrow = Command(0x20082, {{21, 2}, {110, 2}});
    ASSERT_TRUE(Run(*narrow));
    EXPECT_EQ(Return<uint64_t>(*narrow, 0), 0xFFFFu);
    EXPECT_EQ(device.CallsOf(kReadObject).back().value, 2u);
}

TEST_F(DriveConfiguration, VelocityControllersTenAndElevenShareTheirEntries)
{
    const CControllerGainsArvo4 gains;
    for (uint16_t gain : {1, 2, 10, 11}) {
        uint16_t index10 = 0, sub10 = 0, index11 = 0, sub11 = 0;
        uint32_t type10 = 0, type11 = 0;
        ASSERT_TRUE(gains.GetGainObject(10, gain, index10, sub10, type10, nullptr));
        ASSERT_TRUE(gains.GetGainObject(11, gain, index11, sub11, type11, nullptr));
        EXPECT_EQ(std::tie(index10, sub10, type10), std::tie(index11, sub11, type11)) << gain;
    }
}

// ---- motor ----

TEST_F(DriveConfiguration, MotorTypeSetsHallSensorKindAndCommutationByte)
{
    struct Case {
        uint16_t motorType;
        uint32_t kinds;        // 0x3000/1 after
        uint32_t commutation;  // 0x3000/3 after
    };
    const Case cases[] = {{1, 0x0033AB01, 0x12345600}, {10, 0x0010AB01, 0x12345631}, {11, 0x0010AB01, 0x12345630}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.motorType);
        device.calls.clear();
        device.SetValue<uint32_t>(0x3000, 1, 0x0033AB01);
        device.SetValue<uint32_t>(0x3000, 3, 0x123456FF);
        ASSERT_TRUE(Run(*Command(0x20053, {{c.motorType, 2}})));
        EXPECT_EQ(device.Value<uint16_t>(0x6402, 0), c.motorType);
        EXPECT_EQ(device.Value<uint32_t>(0x3000, 1), c.kinds);
        EXPECT_EQ(device.WritesTo(0x3000, 1).empty(), c.motorType == 1);
        EXPECT_EQ(device.Value<uint32_t>(0x3000, 3), c.commutation);
    }
}

TEST_F(DriveConfiguration, UnknownMotorTypeIsRefusedBeforeAnyWrite)
{
    device.SetValue<uint16_t>(0x6402, 0, 10);
    auto command = Command(0x20053, {{5, 2}});
    EXPECT_FALSE(Run(*command));
    EXPECT_EQ(ErrorCode(*command), k_Error_BadParameter);
    EXPECT_EQ(DeviceAccesses(), 0u);
    EXPECT_EQ(device.Value<uint16_t>(0x6402, 0), 10);
}

TEST_F(DriveConfiguration, MotorTypeWhoseWriteFailsTouchesNothingElse)
{
    device.writeErrors[{0x6402, 0}] = k_Error_SdoTimeout;
    auto command = Command(0x20053, {{10, 2}});
    EXPECT_FALSE(Run(*command));
    EXPECT_EQ(ErrorCode(*command), k_Error_SdoTimeout);
    EXPECT_EQ(WrittenObjects(), (std::vector<std::pair<uint16_t, uint8_t>>{{0x6402, 0}}));
}

TEST_F(DriveConfiguration, MotorDataKeepTheLowCurrentBitsAndStopAtTheFirstFailedRead)
{
    device.SetValue<uint32_t>(0x3001, 1, 70000);
    device.SetValue<uint32_t>(0x3001, 2, 5000);
    device.SetValue<uint16_t>(0x3001, 4, 41);
    device.SetValue<uint8_t>(0x3001, 3, 7);
    auto ec = MakeVcsCommand(0x20058);
    ASSERT_TRUE(Run(*ec));
    EXPECT_EQ(Return<uint16_t>(*ec, 0), 4464);
    EXPECT_EQ(Return<uint16_t>(*ec, 1), 5000);
    EXPECT_EQ(Return<uint16_t>(*ec, 2), 41);
    EXPECT_EQ(Return<uint8_t>(*ec, 3), 7);

    device.calls.clear();
    device.readErrors[{0x3001, 1}] = k_Error_SdoTimeout;
    auto dc = MakeVcsCommand(0x20056);
    EXPECT_FALSE(Run(*dc));
    EXPECT_EQ(ErrorCode(*dc), k_Error_SdoTimeout);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(Return<uint16_t>(*dc, i), 0) << i;
    EXPECT_EQ(device.CallsOf(kReadObject).size(), 1u);
}

TEST_F(DriveConfiguration, EcMotorDataAreWrittenCurrentsFirstPolePairsLast)
{
    ASSERT_TRUE(Run(*Command(0x20057, {{3000, 2}, {6000, 2}, {250, 2}, {4, 1}})));
    EXPECT_EQ(WrittenObjects(),
              (std::vector<std::pair<uint16_t, uint8_t>>{{0x3001, 1}, {0x3001, 2}, {0x3001, 4}, {0x3001, 3}}));
    EXPECT_EQ(device.Object(0x3001, 1), (std::vector<uint8_t>{0xB8, 0x0B, 0, 0}));  // zero-extended
    EXPECT_EQ(device.Object(0x3001, 3), (std::vector<uint8_t>{4}));
}

// ---- sensor type and resolution ----

TEST_F(DriveConfiguration, SensorTypeNoneClearsOnlyTheSelectionBits)
{
    device.SetValue<uint32_t>(0x3000, 2, 0xFFFFFFFF);
    ASSERT_TRUE(Run(*Command(0x20063, {{0, 2}})));
    EXPECT_EQ(device.Value<uint32_t>(0x3000, 2), 0xFFF03FFFu);
    EXPECT_EQ(WrittenObjects(), (std::vector<std::pair<uint16_t, uint8_t>>{{0x3000, 2}}));
    EXPECT_TRUE(device.CallsOf(kReadObject).size() == 1 && device.CallsOf(kReadObject)[0].index == 0x3000);
}

TEST_F(DriveConfiguration, SensorTypeAboveNineFailsBeforeAnyDeviceAccess)
{
    auto command = Command(0x20063, {{10, 2}});
    EXPECT_FALSE(Run(*command));
    EXPECT_EQ(ErrorCode(*command), k_Error_SensorConfigurationNotSupported);
    EXPECT_EQ(DeviceAccesses(), 0u);
}

TEST_F(DriveConfiguration, SensorTypeWritesKindSelectionCommutationAndBit)
{
    struct Case {
        uint16_t code;
        uint16_t motorType;
        uint32_t kinds;        // 0x3000/1 after, from 0xFFFFFFFF
        uint32_t selection;    // 0x3000/2 after, from 0xFFFFFFFF
        uint32_t commutation;  // 0x3000/3 after, from 0xFFFFFF00
        uint16_t bitIndex;
        uint8_t bitSubIndex;
        uint16_t bits;  // that object after, from 0x00F0
    };
    const Case cases[] = {
        {5, 10, 0xFFFFFFFF, 0xF3F23FFF, 0xFFFFFF02, 0x3012, 3, 0x00F1},
        {5, 11, 0xFFFFFFFF, 0xF3F23FFF, 0xFFFFFF00, 0x3012, 3, 0x00F1},
        {4, 10, 0xFFFFFFFF, 0xF3F23FFF, 0xFFFFFF02, 0x3012, 3, 0x00F0},
        {1, 10, 0xFFFFFFFD, 0xFCF13FFF, 0xFFFFFF01, 0x3010, 2, 0x00F1},
        {7, 11, 0xFFFFFDFF, 0xF3F23FFF, 0xFFFFFF00, 0x3020, 2, 0x00F0},
        {9, 10, 0xFFFFFEFF, 0xF3F23FFF, 0xFFFFFF02, 0x3011, 1, 0x00F0},
        {3, 10, 0xFFFCFFFF, 0xCFF33FFF, 0xFFFFFF30, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        device.calls.clear();
        device.SetValue<uint16_t>(0x6402, 0, c.motorType);
        device.SetValue<uint32_t>(0x3000, 1, 0xFFFFFFFF);
        device.SetValue<uint32_t>(0x3000, 2, 0xFFFFFFFF);
        device.SetValue<uint32_t>(0x3000, 3, 0xFFFFFF00);
        for (auto [index, sub] : {std::pair<uint16_t, uint8_t>{0x3010, 2}, {0x3011, 1}, {0x3012, 3}, {0x3020, 2}}) {
            device.SetValue<uint16_t>(index, sub, 0x00F0);
        }
        ASSERT_TRUE(Run(*Command(0x20063, {{c.code, 2}})));
        EXPECT_EQ(device.Value<uint32_t>(0x3000, 1), c.kinds);
        EXPECT_EQ(device.Value<uint32_t>(0x3000, 2), c.selection);
        EXPECT_EQ(device.Value<uint32_t>(0x3000, 3), c.commutation);
        EXPECT_EQ(device.WritesTo(0x3000, 3).empty(), c.motorType != 10);
        size_t bitWrites = 0;
        for (auto [index, sub] : {std::pair<uint16_t, uint8_t>{0x3010, 2}, {0x3011, 1}, {0x3012, 3}, {0x3020, 2}}) {
            bitWrites += device.WritesTo(index, sub).size();
        }
        EXPECT_EQ(bitWrites, c.bitIndex != 0 ? 1u : 0u);
        if (c.bitIndex != 0) {
            EXPECT_EQ(device.Value<uint16_t>(c.bitIndex, c.bitSubIndex), c.bits);
        }
    }
}

TEST_F(DriveConfiguration, SensorTypeIsDecodedFromTheMainSensorsConfiguration)
{
    struct Case {
        uint32_t selection;  // 0x3000/2
        uint32_t kinds;      // 0x3000/1
        uint16_t bit;        // bit 0 of every kind object
        bool succeeds;
        uint16_t code;
    };
    const Case cases[] = {
        {0x00000000, 0xFFFFFFFF, 0, true, 0},  // no main sensor: 0x3000/1 not read
        {0x00010000, 0x00000001, 1, true, 1},  {0x00010000, 0x00000001, 0, true, 2},
        {0x00020000, 0x00000100, 1, true, 6},  {0x00020000, 0x00000200, 0, true, 9},
        {0x00020000, 0x00000300, 1, true, 5},  {0x00020000, 0x00000300, 0, true, 4},
        {0x00030000, 0x00100000, 0, true, 3},  {0x00020000, 0x00000000, 0, true, 0},
        {0x00030000, 0x00010000, 0, false, 0},  // kind 1 on sensor 3
        {0x00010000, 0x00000002, 0, false, 0},  // kind 2 on sensor 1
        {0x00040000, 0x00000001, 0, false, 0},  // sensor 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.selection << " " << c.kinds);
        device.calls.clear();
        device.SetValue<uint32_t>(0x3000, 2, c.selection);
        device.SetValue<uint32_t>(0x3000, 1, c.kinds);
        for (auto [index, sub] : {std::pair<uint16_t, uint8_t>{0x3010, 2}, {0x3011, 1}, {0x3012, 3}, {0x3020, 2}}) {
            device.SetValue<uint16_t>(index, sub, c.bit);
        }
        auto command = MakeVcsCommand(0x20064);
        EXPECT_EQ(Run(*command), c.succeeds);
        EXPECT_EQ(Return<uint16_t>(*command, 0), c.code);
        if (!c.succeeds) {
            EXPECT_EQ(ErrorCode(*command), k_Error_CommandFailed);
        }
        if (c.selection == 0) {
            EXPECT_EQ(device.CallsOf(kReadObject).size(), 1u);
        }
    }
}

TEST_F(DriveConfiguration, ResolutionIsDerivedFromTheSensorsOwnObject)
{
    struct Case {
        uint32_t kinds;
        uint16_t bit;
        uint16_t index;
        uint8_t subIndex;
        std::vector<uint8_t> value;
        uint32_t incrementsPerTurn;
    };
    const Case cases[] = {
        {0x00000001, 1, 0x3010, 1, {0xF4, 0x01, 0, 0}, 2000},     // code 1, 500 lines
        {0x00100000, 0, 0x3001, 3, {4}, 24},                      // code 3, 4 pole pairs
        {0x00000300, 0, 0x3012, 2, {0x00, 13, 0, 0}, 8192},       // code 4, 13 single-turn bits
        {0x00000300, 0, 0x3012, 2, {0x00, 32, 0, 0}, 0},          // code 4, 32 bits
        {0x00000200, 1, 0x3011, 2, {0x02, 0x00, 0x04, 0}, 4096},  // code 8, 1024 << 2
        {0x00000100, 0, 0x3020, 1, {0xE8, 0x03, 0, 0}, 4000},     // code 7, 1000 lines
    };
    device.readErrors[{0x3000, 5}] = kSubIndexMissing;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.index << "/" << int(c.subIndex));
        const uint8_t sensor = c.kinds & 0xFF ? 1 : (c.kinds & 0xFF00 ? 2 : 3);
        device.SetValue<uint32_t>(0x3000, 1, c.kinds);
        device.SetValue<uint32_t>(0x3000, 2, uint32_t{sensor} << 16 | uint32_t{sensor} << 20);
        for (auto [index, sub] : {std::pair<uint16_t, uint8_t>{0x3010, 2}, {0x3011, 1}, {0x3012, 3}, {0x3020, 2}}) {
            device.SetValue<uint16_t>(index, sub, c.bit);
        }
        device.SetObject(c.index, c.subIndex, c.value);
        for (uint32_t id : {0x20071u, 0x20074u}) {
            auto command = MakeVcsCommand(id);
            ASSERT_TRUE(Run(*command)) << std::hex << id << " " << ErrorCode(*command);
            EXPECT_EQ(ErrorCode(*command), 0u) << std::hex << id;
            EXPECT_EQ(Return<uint32_t>(*command, 0), c.incrementsPerTurn) << std::hex << id;
        }
    }
}

TEST_F(DriveConfiguration, MainResolutionReadsTheDirectEntryWhereTheDeviceHasIt)
{
    device.SetValue<uint32_t>(0x3000, 5, 12345);
    auto command = MakeVcsCommand(0x20071);
    ASSERT_TRUE(Run(*command));
    EXPECT_EQ(Return<uint32_t>(*command, 0), 12345u);
    EXPECT_EQ(device.CallsOf(kReadObject).size(), 1u);
}

TEST_F(DriveConfiguration, ResolutionFailuresCarryTheDirectReadsErrorOrNone)
{
    device.readErrors[{0x3000, 5}] = kSubIndexMissing;
    device.SetValue<uint32_t>(0x3000, 1, 0x00000001);
    device.SetValue<uint32_t>(0x3000, 2, 0x00000000);  // neither main nor auxiliary sensor
    auto main = MakeVcsCommand(0x20071);
    EXPECT_FALSE(Run(*main));
    EXPECT_EQ(ErrorCode(*main), kSubIndexMissing);
    auto auxiliary = MakeVcsCommand(0x20074);
    EXPECT_FALSE(Run(*auxiliary));
    EXPECT_EQ(ErrorCode(*auxiliary), k_Error_CommandFailed);
    EXPECT_EQ(Return<uint32_t>(*auxiliary, 0), 0u);
}

// ---- limits and velocity units ----

TEST_F(DriveConfiguration, LimitsMoveUnchanged)
{
    const std::pair<uint32_t, uint16_t> limits[] = {{0x20031, 0x6065}, {0x20033, 0x607F}, {0x20035, 0x60C5}};
    for (const auto& [setId, index] : limits) {
        SCOPED_TRACE(setId);
        ASSERT_TRUE(Run(*Command(setId, {{0xFFFFFFFF, 4}})));
        EXPECT_EQ(device.Value<uint32_t>(index, 0), 0xFFFFFFFFu);
        device.SetValue<uint32_t>(index, 0, 0x80000001);
        auto get = MakeVcsCommand(setId + 1);
        ASSERT_TRUE(Run(*get));
        EXPECT_EQ(Return<uint32_t>(*get, 0), 0x80000001u);
    }
}

TEST_F(DriveConfiguration, VelocityUnitsAcceptOneDimension)
{
    ASSERT_TRUE(Run(*Command(0x20041, {{0xA4, 1}, {0xFD, 1}})));
    EXPECT_EQ(device.Value<uint32_t>(0x60A9, 0), 0xFDB44700u);
    ASSERT_TRUE(Run(*Command(0x20041, {{0xA4, 1}, {0, 1}})));
    EXPECT_EQ(device.Value<uint32_t>(0x60A9, 0), 0x00B44700u);
    device.calls.clear();
    auto other = Command(0x20041, {{0xA5, 1}, {0, 1}});
    EXPECT_FALSE(Run(*other));
    EXPECT_EQ(ErrorCode(*other), k_Error_ConfigurationNotSupported);
    EXPECT_EQ(DeviceAccesses(), 0u);

    struct Case {
        uint32_t unit;
        bool succeeds;
        uint8_t dimension;
        uint8_t notation;
    };
    for (const Case& c :
         {Case{0xFDB447AB, true, 0xA4, 0xFD}, Case{0x00B44800, false, 0, 0}, Case{0x03B54700, false, 0, 0x03}}) {
        SCOPED_TRACE(c.unit);
        device.SetValue<uint32_t>(0x60A9, 0, c.unit);
        auto get = MakeVcsCommand(0x20042);
        EXPECT_EQ(Run(*get), c.succeeds);
        EXPECT_EQ(ErrorCode(*get), c.succeeds ? 0u : k_Error_ConfigurationNotSupported);
        EXPECT_EQ(Return<uint8_t>(*get, 0), c.dimension);
        EXPECT_EQ(Return<uint8_t>(*get, 1), c.notation);
    }
    device.readErrors[{0x60A9, 0}] = k_Error_SdoTimeout;
    auto timedOut = MakeVcsCommand(0x20042);
    EXPECT_FALSE(Run(*timedOut));
    EXPECT_EQ(ErrorCode(*timedOut), k_Error_SdoTimeout);
}

// ---- encoder, Hall and SSI parameters ----

TEST_F(DriveConfiguration, PolarityArgumentsChangeOnlyTheirBit)
{
    struct Case {
        uint32_t polarity;
        uint16_t incAfter;   // 0x3010/2 from 0x00E5
        uint16_t hallAfter;  // 0x301A/1 from 0x00E4
    };
    for (const Case& c : {Case{1, 0x00F5, 0x00E5}, Case{0, 0x00E5, 0x00E4}, Case{2, 0x00E5, 0x00E4}}) {
        SCOPED_TRACE(c.polarity);
        device.SetValue<uint16_t>(0x3010, 2, 0x00E5);
        device.SetValue<uint16_t>(0x301A, 1, 0x00E4);
        ASSERT_TRUE(Run(*Command(0x20065, {{2048, 4}, {c.polarity, 4}})));
        ASSERT_TRUE(Run(*Command(0x20067, {{c.polarity, 4}})));
        EXPECT_EQ(device.Value<uint32_t>(0x3010, 1), 2048u);
        EXPECT_EQ(device.Value<uint16_t>(0x3010, 2), c.incAfter);
        EXPECT_EQ(device.Value<uint16_t>(0x301A, 1), c.hallAfter);
    }
    device.SetValue<uint16_t>(0x3010, 2, 0x0011);
    device.SetValue<uint16_t>(0x301A, 1, 0x0003);
    auto inc = MakeVcsCommand(0x20066);
    auto hall = MakeVcsCommand(0x20068);
    ASSERT_TRUE(Run(*inc));
    ASSERT_TRUE(Run(*hall));
    EXPECT_EQ(Return<uint32_t>(*inc, 1), 1u);
    EXPECT_EQ(Return<uint32_t>(*hall, 0), 1u);
}

TEST_F(DriveConfiguration, SsiParametersAreReadFromTheirBitFields)
{
    device.SetValue<uint16_t>(0x3012, 1, 1500);
    device.SetValue<uint32_t>(0x3012, 2, 0x000D0C05);
    device.SetValue<uint16_t>(0x3012, 3, 0x0031);
    device.SetValue<uint16_t>(0x3012, 5, 33);
    device.SetValue<uint16_t>(0x3012, 8, 210);
    auto shortForm = MakeVcsCommand(0x20070);
    ASSERT_TRUE(Run(*shortForm));
    EXPECT_EQ(Return<uint16_t>(*shortForm, 0), 1500);
    EXPECT_EQ(Return<uint16_t>(*shortForm, 1), 13);
    EXPECT_EQ(Return<uint16_t>(*shortForm, 2), 12);
    EXPECT_EQ(Return<uint32_t>(*shortForm, 3), 3u);  // every bit above bit 3
    auto extended = MakeVcsCommand(0x20072);
    ASSERT_TRUE(Run(*extended));
    EXPECT_EQ(Return<uint16_t>(*extended, 3), 5);
    EXPECT_EQ(Return<uint16_t>(*extended, 5), 33);
    EXPECT_EQ(Return<uint16_t>(*extended, 6), 210);

    device.readErrors[{0x3012, 3}] = k_Error_SdoTimeout;
    auto failed = MakeVcsCommand(0x20072);
    EXPECT_FALSE(Run(*failed));
    EXPECT_EQ(Return<uint16_t>(*failed, 1), 13);  // read before the failure
    EXPECT_EQ(Return<uint16_t>(*failed, 5), 0);
}

TEST_F(DriveConfiguration, SsiShortFormKeepsTheSpecialBitsThroughAnIntermediateValue)
{
    device.SetValue<uint32_t>(0x3012, 2, 0x702);
    device.SetValue<uint16_t>(0x3012, 3, 0x0001);
    ASSERT_TRUE(Run(*Command(0x20069, {{2000, 2}, {0x0C, 2}, {13, 2}, {1, 4}})));
    const auto writes = device.WritesTo(0x3012, 2);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].value, 0x602u);
    EXPECT_EQ(writes[1].value, 0x000C0D02u);
    EXPECT_EQ(device.Value<uint16_t>(0x3012, 1), 2000);
    EXPECT_EQ(device.Value<uint16_t>(0x3012, 3), 0x0011);
}

TEST_F(DriveConfiguration, SsiExtendedFormWritesTheBitCountsOnceWithoutReadingThem)
{
    device.SetValue<uint16_t>(0x3012, 3, 0x0000);
    ASSERT_TRUE(Run(*Command(0x20073, {{2000, 2}, {12, 2}, {13, 2}, {3, 2}, {1, 4}, {40, 2}, {250, 2}})));
    ASSERT_EQ(device.WritesTo(0x3012, 2).size(), 1u);
    EXPECT_EQ(device.WritesTo(0x3012, 2)[0].value, 0x000C0D03u);
    for (const DeviceCall& read : device.CallsOf(kReadObject))
        EXPECT_NE(read.subIndex, 2) << read.index;
    EXPECT_EQ(device.Value<uint16_t>(0x3012, 5), 40);
    EXPECT_EQ(device.Value<uint16_t>(0x3012, 8), 250);
}

}  // namespace
}  // namespace arvo::test
