// tests/gateways/GatewayDrive3ToArvo3Test.cpp
//
// The ARVO3 Drive3 gateway over the scripted device layer: object access, store and restore,
// identity from the objects or from the slave information (damaged images included), the Drive2
// level's recorder, position compare and interpolation buffer, and the EtherCAT commands.
#include "gateways/vcs_dcs/arvo3/GatewayDrive3ToArvo3.h"

#include "gateways/Arvo3GatewayFixture.h"
#include "sim/Arvo3SlaveInformation.h"
#include "support/CommandValues.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace arvo::test {
namespace {

using arvo::testing::ErrorCode;
using arvo::testing::Returned;
using arvo::testing::ReturnedBytes;
using arvo::testing::Set;
using arvo::testing::SetBytes;
using Write = std::tuple<uint16_t, uint8_t, uint32_t>;

using Arvo3Drive3 = Arvo3GatewayTest<CGatewayDrive3ToArvo3>;

// A slave-information image of 256 bytes: identity words, a strings category and a general
// category whose name index points at string `nameIndex`.
std::vector<uint8_t> SiiImage(std::vector<std::string> strings, uint8_t nameIndex = 1)
{
    std::vector<uint8_t> image(256, 0);
    auto word = [&image](size_t at, uint16_t value) {
        image[at * 2] = static_cast<uint8_t>(value);
        image[at * 2 + 1] = static_cast<uint8_t>(value >> 8);
    };
    word(0x08, 0x5A17);  // vendor id, low word
    word(0x0A, 0x0003);  // product code: application number, hardware version
    word(0x0B, 0x3300);
    word(0x0C, 0x0007);  // revision number: application version, software version
    word(0x0D, 0x0121);
    word(0x3E, 1);  // (1 + 1) x 128 bytes
    std::vector<uint8_t> table{static_cast<uint8_t>(strings.size())};
    for (const std::string& text : strings) {
        table.push_back(static_cast<uint8_t>(text.size()));
        table.insert(table.end(), text.begin(), text.end());
    }
    table.resize((table.size() + 1) / 2 * 2, 0);
    size_t at = 0x40;
    word(at, 10);
    word(at + 1, static_cast<uint16_t>(table.size() / 2));
    std::copy(table.begin(), table.end(), image.begin() + static_cast<std::ptrdiff_t>((at + 2) * 2));
    at += 2 + table.size() / 2;
    word(at, 30);
    word(at + 1, 16);
    image[(at + 2) * 2 + 2] = nameIndex;
    word(at + 2 + 16, 0xFFFF);
    return image;
}

// ---- object access and persistence ----

TEST_F(Arvo3Drive3, GetObjectReturnsTheWholeBufferAndTheCountRead)
{
    device.SetBytes(0x1008, 0, {'A', 'R', 'V', 'O', '3', '!'});
    auto command = Command(0x10001);
    Set<uint16_t>(*command, 0, 0x1008);
    Set<uint8_t>(*command, 1, 0);
    Set<uint32_t>(*command, 2, 20);
    ASSERT_TRUE(Run(*command));
    const std::vector<uint8_t> data = ReturnedBytes(*command, 0);
    ASSERT_EQ(data.size(), 20u);
    EXPECT_EQ(std::string(data.begin(), data.begin() + 7), std::string("ARVO3!\0", 7));
    EXPECT_EQ(Returned<uint32_t>(*command, 1), 6u);
}

TEST_F(Arvo3Drive3, SetObjectPadsShortDataToTheCountToWrite)
{
    auto command = Command(0x10002);
    Set<uint16_t>(*command, 0, 0x6081);
    Set<uint8_t>(*command, 1, 0);
    SetBytes(*command, 2, {0x34, 0x12});
    Set<uint32_t>(*command, 3, 4);
    ASSERT_TRUE(Run(*command));
    EXPECT_EQ(device.Bytes(0x6081, 0), (std::vector<uint8_t>{0x34, 0x12, 0, 0}));
    EXPECT_EQ(Returned<uint32_t>(*command, 0), 4u);
}

TEST_F(Arvo3Drive3, StoreRunsItsSignatureWithALongTimeoutAndPutsTheOldOneBack)
{
    for (bool refused : {false, true}) {
        device.settingsChanges.clear();
        device.refuseWrite = [refused](CFakeArvo3DeviceLayer::Key, const std::vector<uint8_t>&) {
            return refused ? 0x08000020u : 0u;
        };
        EXPECT_EQ(Run(*Command(0x10004)), !refused);
        EXPECT_EQ(device.settingsChanges, (std::vector<std::pair<uint32_t, uint32_t>>{{115200, 5000}, {115200, 500}}));
    }
    EXPECT_EQ(device.Value<uint32_t>(0x2F10, 1), 0x65766173u);
}

TEST_F(Arvo3Drive3, RestoreBracketsTheUsbFrameTimeoutOnlyWhenItCouldBeRead)
{
    device.interfaceName = "USB";
    device.SetValue<uint16_t>(0x2006, 0, 450);
    ASSERT_TRUE(Run(*Command(0xB0013)));
    EXPECT_EQ(device.Writes(), (std::vector<Write>{{0x2006, 0, 5000}, {0x2F11, 4, 0x64616F6C}, {0x2006, 0, 450}}));

    device.calls.clear();
    device.readErrors[{0x2006, 0}] = 0x06020000;
    ASSERT_TRUE(Run(*Command(0x10003)));
    EXPECT_EQ(device.Writes(), (std::vector<Write>{{0x2F11, 1, 0x64616F6C}}));
}

TEST_F(Arvo3Drive3, ASerialNumberOfTheWrongLengthIsRecordedButReturned)
{
    device.SetBytes(0x2004, 0, {1, 2, 3, 4, 5, 6});
    auto command = Command(0x70002);
    EXPECT_TRUE(Run(*command));
    EXPECT_EQ(ErrorCode(*command), k_Error_BadDataSizeReceived);
    EXPECT_EQ(Returned<uint64_t>(*command, 0), 0x060504030201u);
}

// ---- identity ----

TEST_F(Arvo3Drive3, IdentityComesFromTheSlaveInformationOnlyOnExactlyEtherCatCoe)
{
    device.siiEeprom = SiiImage({"ARVO3 Drive"});
    device.SetValue<uint32_t>(0x1018, 1, 0x00AB0001);
    const std::pair<const char*, uint32_t> rows[] = {
        {"EtherCAT-CoE", 0x00005A17}, {"DRAVO SERIAL V2", 0x00AB0001}, {"ethercat-coe", 0x00AB0001}};
    for (const auto& [stack, vendorId] : rows) {
        device.stack = stack;
        auto command = Command(0xD0001);
        ASSERT_TRUE(Run(*command)) << stack;
        EXPECT_EQ(Returned<uint32_t>(*command, 0), vendorId) << stack;
    }
    device.stack = "EtherCAT-CoE";
    device.calls.clear();
    auto type = Command(0xD0002);
    EXPECT_FALSE(Run(*type));  // the slave information holds no device type
    EXPECT_TRUE(device.CallsOf(0x50010).empty());
}

TEST_F(Arvo3Drive3, TheSimulatedControllersSlaveInformationGivesItsIdentity)
{
    device.stack = "EtherCAT-CoE";
    device.siiEeprom = arvosim::Arvo3SlaveInformation();
    const std::pair<uint32_t, uint32_t> values[] = {
        {0xD0001, 0x00005A17}, {0xD0004, 0x33000003}, {0xD0005, 0x01210007}, {0xD0006, 0x00C0FFEE}};
    for (const auto& [id, expected] : values) {
        auto command = Command(id);
        ASSERT_TRUE(Run(*command)) << std::hex << id << " " << ErrorCode(*command);
        EXPECT_EQ(Returned<uint32_t>(*command, 0), expected) << std::hex << id;
    }
    auto name = Command(0xD0003);
    ASSERT_TRUE(Run(*name)) << std::hex << ErrorCode(*name);
    const std::vector<uint8_t> text = ReturnedBytes(*name, 0);
    EXPECT_EQ(std::string(text.begin(), text.end()), "ARVO3");
    auto software = Command(0x60021);
    ASSERT_TRUE(Run(*software));
    EXPECT_EQ(Returned<uint16_t>(*software, 0), 0x0121);
}

TEST_F(Arvo3Drive3, DeviceNameOverEtherCatIsTheGeneralCategorysString)
{
    device.stack = "EtherCAT-CoE";
    device.siiEeprom = SiiImage({"first", std::string("ARVO3\0pad", 9)}, 2);
    auto command = Command(0xD0003);
    ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    const std::vector<uint8_t> name = ReturnedBytes(*command, 0);
    EXPECT_EQ(std::string(name.begin(), name.end()), "ARVO3");
}

struct DamagedSii {
    const char* what;
    void (*damage)(std::vector<uint8_t>& image);
    uint32_t code;
};

class Arvo3DamagedSii : public Arvo3Drive3, public ::testing::WithParamInterface<DamagedSii> {};

TEST_P(Arvo3DamagedSii, IsRefusedWithoutReadingPastTheImage)
{
    device.stack = "EtherCAT-CoE";
    device.siiEeprom = SiiImage({"ARVO3"});
    GetParam().damage(device.siiEeprom);
    auto command = Command(0xD0003);
    EXPECT_FALSE(Run(*command)) << GetParam().what;
    EXPECT_EQ(ErrorCode(*command), GetParam().code) << GetParam().what;
    EXPECT_TRUE(ReturnedBytes(*command, 0).empty());
    for (const Arvo3Call& call : device.CallsOf(0x50021)) {
        if (call.index == 0x0502 && call.data.size() == 6) {
            EXPECT_LT(uint32_t(call.data[2]) | uint32_t(call.data[3]) << 8, 128u) << GetParam().what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Images, Arvo3DamagedSii,
                         ::testing::Values(DamagedSii{"string longer than its category",
                                                      [](std::vector<uint8_t>& i) { i[0x40 * 2 + 5] = 200; },
                                                      k_Error_BadEtherCatSiiStringTable},
                                           DamagedSii{"more strings than the category holds",
                                                      [](std::vector<uint8_t>& i) {
                                                          i[0x40 * 2 + 4] = 9;  // string count
                                                          i[0x48 * 2 + 2] = 5;  // the name is string 5
                                                      },
                                                      k_Error_BadEtherCatSiiStringTable},
                                           DamagedSii{"category longer than the EEPROM",
                                                      [](std::vector<uint8_t>& i) { i[0x40 * 2 + 2] = 0xF0; },
                                                      k_Error_BadEtherCatSiiCategoryType},
                                           DamagedSii{"no general category",
                                                      [](std::vector<uint8_t>& i) {
                                                          i[0x46 * 2] =
                                                              0xFF;  // the end mark in place of the general category
                                                          i[0x46 * 2 + 1] = 0xFF;
                                                      },
                                                      k_Error_BadEtherCatSiiCategoryType}));

// ---- Drive2 level ----

TEST_F(Arvo3Drive3, PvtPointsBecomeEightByteRecords)
{
    auto command = Command(0xA00B5);
    Set<int32_t>(*command, 0, -2);
    Set<int32_t>(*command, 1, -1);
    Set<uint8_t>(*command, 2, 10);
    ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    EXPECT_EQ(device.Bytes(0x20C1, 0), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0A}));
}

TEST_F(Arvo3Drive3, IpmStatusBitsComeInTheirReturnOrder)
{
    device.SetValue<uint16_t>(0x20C4, 1, 0x8103);
    auto command = Command(0xA00B8);
    ASSERT_TRUE(Run(*command));
    std::vector<uint32_t> flags;
    for (int32_t i = 0; i < 9; ++i) {
        flags.push_back(Returned<uint32_t>(*command, i));
    }
    EXPECT_EQ(flags, (std::vector<uint32_t>{1, 1, 1, 0, 0, 1, 0, 0, 0}));
}

TEST_F(Arvo3Drive3, PositionCompareParametersRoundTripDisabled)
{
    auto set = Command(0x80021);
    Set<uint8_t>(*set, 0, 1);
    Set<uint8_t>(*set, 1, 2);
    Set<uint8_t>(*set, 2, 3);
    Set<uint16_t>(*set, 3, 100);
    Set<uint16_t>(*set, 4, 5);
    Set<uint16_t>(*set, 5, 20);
    ASSERT_TRUE(Run(*set));
    EXPECT_EQ(device.Value<uint16_t>(0x207A, 1), 0x0072);
    auto get = Command(0x80022);
    ASSERT_TRUE(Run(*get));
    EXPECT_EQ(Returned<uint8_t>(*get, 0), 1);
    EXPECT_EQ(Returned<uint8_t>(*get, 1), 2);
    EXPECT_EQ(Returned<uint8_t>(*get, 2), 3);
    EXPECT_EQ(Returned<uint16_t>(*get, 5), 20);
    ASSERT_TRUE(Run(*Command(0x80025)));
    EXPECT_EQ(device.Value<uint16_t>(0x207A, 1), 0x0073);

    device.refuseWrite = [](CFakeArvo3DeviceLayer::Key key, const std::vector<uint8_t>& bytes) {
        return key.first == 0x2079 && bytes[0] > 13 ? 0x06090030u : 0u;
    };
    device.SetValue<uint16_t>(0x2078, 2, 0x0003);
    auto deactivate = Command(0x80024);
    Set<uint16_t>(*deactivate, 0, 1);
    ASSERT_TRUE(Run(*deactivate));
    EXPECT_EQ(device.Value<uint16_t>(0x2079, 1), 13);
    EXPECT_EQ(device.Value<uint16_t>(0x2078, 2), 0x0001);
}

TEST_F(Arvo3Drive3, RecorderChannelsTriggersAndControl)
{
    auto channel = [this](uint8_t number) {
        auto command = Command(0x30005);
        Set<uint8_t>(*command, 0, number);
        Set<uint16_t>(*command, 1, 0x6064);
        Set<uint8_t>(*command, 2, 0);
        return Run(*command);
    };
    ASSERT_TRUE(channel(3));
    EXPECT_EQ(device.Value<uint16_t>(0x2014, 0), 3);
    ASSERT_TRUE(channel(1));
    EXPECT_EQ(device.Value<uint16_t>(0x2014, 0), 1);

    device.SetValue<uint16_t>(0x2011, 0, 0x0001);
    auto trigger = Command(0x30003);
    Set<uint8_t>(*trigger, 0, 3);
    ASSERT_TRUE(Run(*trigger));
    EXPECT_EQ(device.Value<uint16_t>(0x2011, 0), 0x0001);

    device.calls.clear();
    ASSERT_TRUE(Run(*Command(0x30012)));
    EXPECT_EQ(device.Writes(), (std::vector<Write>{{0x2010, 0, 0xFFFE}}));
    EXPECT_TRUE(device.CallsOf(0x50010).empty());

    device.calls.clear();
    device.refuseWrite = [](CFakeArvo3DeviceLayer::Key key, const std::vector<uint8_t>&) {
        return key == CFakeArvo3DeviceLayer::Key{0x2015, 2} ? 0x06090011u : 0u;
    };
    EXPECT_FALSE(Run(*Command(0x30006)));
    EXPECT_EQ(device.CallsOf(0x50011).size(), 4u);
}

TEST_F(Arvo3Drive3, ReadDataBufferReturnsTheAskedLengthAndTheCountDelivered)
{
    device.SetBytes(0x201B, 0, std::vector<uint8_t>(600, 0x5A));
    device.SetValue<uint16_t>(0x201A, 0, 7);
    device.SetValue<uint16_t>(0x2018, 0, 256);
    device.SetValue<uint16_t>(0x2019, 0, 150);
    auto command = Command(0x30031);
    Set<uint32_t>(*command, 0, 1000);
    ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
    EXPECT_EQ(ReturnedBytes(*command, 0).size(), 1000u);
    EXPECT_EQ(Returned<uint32_t>(*command, 1), 600u);
    EXPECT_EQ(Returned<uint16_t>(*command, 4), 150);
}

TEST_F(Arvo3Drive3, StepDirectionAndMasterEncoderShareTheirObjects)
{
    auto command = Command(0xA00D1);
    Set<uint16_t>(*command, 0, 3);
    Set<uint16_t>(*command, 1, 4);
    Set<uint8_t>(*command, 2, 1);
    Set<uint32_t>(*command, 3, 5000);
    Set<uint32_t>(*command, 4, 60000);
    ASSERT_TRUE(Run(*command));
    auto get = Command(0xA00C2);
    ASSERT_TRUE(Run(*get));
    EXPECT_EQ(Returned<uint16_t>(*get, 0), 3);
    EXPECT_EQ(Returned<uint32_t>(*get, 4), 60000u);
}

// ---- EtherCAT level ----

TEST_F(Arvo3Drive3, EscRegistersKeepTheAskedLength)
{
    device.registers[0x0120] = {0x11, 0x22};
    device.registerReadLength = 2;
    auto read = Command(0x60001);
    Set<uint16_t>(*read, 0, 0x0120);
    Set<uint16_t>(*read, 1, 4);
    ASSERT_TRUE(Run(*read));
    EXPECT_EQ(Returned<uint16_t>(*read, 0), 2);
    EXPECT_EQ(ReturnedBytes(*read, 1), (std::vector<uint8_t>{0x11, 0x22, 0, 0}));
}

TEST_F(Arvo3Drive3, AStatusRegisterReadOfOtherThanTwoBytesFails)
{
    device.registerReadLength = 1;
    auto status = Command(0x60013);
    EXPECT_FALSE(Run(*status));
    EXPECT_EQ(ErrorCode(*status), k_Error_Internal);
    device.registerReadLength.reset();
    device.registers[0x0130] = {0x02, 0x00};
    auto good = Command(0x60013);
    ASSERT_TRUE(Run(*good));
    EXPECT_EQ(Returned<uint16_t>(*good, 0), 2);

    auto write = Command(0x60002);
    Set<uint16_t>(*write, 0, 0x0120);
    Set<uint16_t>(*write, 1, 4);
    SetBytes(*write, 2, {0x08, 0x00});
    ASSERT_TRUE(Run(*write));
    EXPECT_EQ(device.registers[0x0120], (std::vector<uint8_t>{0x08, 0x00, 0, 0}));
}

TEST_F(Arvo3Drive3, VersionsComeFromTheSlaveInformationOnEtherCat)
{
    // Each version has a word of its own in the image and a sub-index of its own in 0x2003, all
    // values distinct: a version read from its neighbour's word or sub-index shows.
    device.siiEeprom = SiiImage({"ARVO3"});
    struct Row {
        uint32_t id;
        uint8_t subIndex;
        uint16_t fromSii;  // the image's word 0x0D, 0x0B, 0x0A, 0x0C
        uint16_t fromObject;
    };
    const Row rows[] = {
        {0x60021, 1, 0x0121, 0x0201},  // software version
        {0x60022, 2, 0x3300, 0x0202},  // hardware version
        {0x60023, 3, 0x0003, 0x0203},  // application number
        {0x60024, 4, 0x0007, 0x0204},  // application version
    };
    for (const Row& row : rows) {
        device.SetValue<uint16_t>(0x2003, row.subIndex, row.fromObject);
    }
    for (const Row& row : rows) {
        for (const char* stack : {"EtherCAT-CoE", "DRAVO SERIAL V2"}) {
            SCOPED_TRACE(std::string(stack) + " " + std::to_string(row.id));
            device.stack = stack;
            auto command = Command(row.id);
            ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
            EXPECT_EQ(Returned<uint16_t>(*command, 0), std::string(stack) == "EtherCAT-CoE" ? row.fromSii : row.fromObject);
        }
    }
}

TEST_F(Arvo3Drive3, EsmCommandsSucceedWithAnEmptyErrorAndTheOthersFallThrough)
{
    auto init = Command(0x60011);
    Set<uint32_t>(*init, 0, 0x5A17);
    ASSERT_TRUE(Run(*init));
    EXPECT_EQ(ErrorCode(*init), 0u);
    EXPECT_EQ(Returned<uint32_t>(*init, 0), 0u);
    auto change = Command(0x60012);
    Set<uint16_t>(*change, 0, 2);
    ASSERT_TRUE(Run(*change));
    EXPECT_EQ(device.CallsOf(0x50031).size(), 1u);

    for (uint32_t id : {0x60015u, 0x60025u, 0x30016u}) {
        auto command = Command(id);
        EXPECT_FALSE(Run(*command));
        EXPECT_EQ(ErrorCode(*command), k_Error_FunctionNotSupported) << std::hex << id;
    }
    // A command of the drive level still reaches it through both levels above.
    device.SetValue<int32_t>(0x6064, 0, 77);
    auto position = Command(0x90004);
    ASSERT_TRUE(Run(*position));
    EXPECT_EQ(Returned<int32_t>(*position, 0), 77);
}

}  // namespace
}  // namespace arvo::test
