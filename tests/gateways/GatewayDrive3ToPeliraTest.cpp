// tests/gateways/GatewayDrive3ToPeliraTest.cpp
//
// The PELIRA Drive3 gateway on "EtherCAT-CoE" over the scripted device layer, the paths the
// simulator's serial model cannot take: identity, versions and name from the slave information,
// the safe state through Pre-Operational, the state wait's limit, and the station address register.
#include "gateways/vcs_dcs/pelira/GatewayDrive3ToPelira.h"

#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "gateways/Arvo3GatewayFixture.h"
#include "sim/Arvo3SlaveInformation.h"
#include "support/CommandValues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arvo::test {
namespace {

using arvo::testing::ErrorCode;
using arvo::testing::Returned;
using arvo::testing::ReturnedBytes;
using arvo::testing::Set;

class PeliraDrive3OverEtherCat : public Arvo3GatewayTest<CGatewayDrive3ToPelira> {
protected:
    PeliraDrive3OverEtherCat()
    {
        device.commandGroup = 0x60000;
        device.stack = "EtherCAT-CoE";
        device.siiEeprom = arvosim::Arvo3SlaveInformation();
    }
    // The command with the first axis in its application-layer parameters.
    std::unique_ptr<CCommandRoot> Command(uint32_t id)
    {
        std::unique_ptr<CCommandRoot> command = MakeVcsCommand(id);
        CLayerParameterSet application(k_Layer_Application);
        const uint16_t axis = 1;
        application.AddParameter("AxisId", &axis, sizeof axis, 0);
        command->AddLayerParameterSet(application);
        return command;
    }
};

TEST_F(PeliraDrive3OverEtherCat, IdentityVersionsAndNameComeFromTheSlaveInformationOnly)
{
    struct Case {
        uint32_t id;
        uint32_t expected;
    };
    const Case cases[] = {
        {0xD0001, 0x00005A17}, {0xD0004, 0x33000003}, {0xD0005, 0x01210007}, {0xD0006, 0x00C0FFEE},
        {0x60021, 0x0121},     {0x60022, 0x3300},     {0x60023, 0x0003},     {0x60024, 0x0007},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto command = Command(c.id);
        ASSERT_TRUE(Run(*command)) << std::hex << ErrorCode(*command);
        const uint32_t value = c.id >= 0xD0000 ? Returned<uint32_t>(*command, 0) : Returned<uint16_t>(*command, 0);
        EXPECT_EQ(value, c.expected);
    }
    auto name = Command(0xD0003);
    ASSERT_TRUE(Run(*name)) << std::hex << ErrorCode(*name);
    const std::vector<uint8_t> text = ReturnedBytes(*name, 0);
    EXPECT_EQ(std::string(text.begin(), text.end()), "ARVO3");
    auto type = Command(0xD0002);
    EXPECT_FALSE(Run(*type));  // the slave information holds no device type
    EXPECT_TRUE(device.CallsOf(0x50010).empty());  // no object was read
}

TEST_F(PeliraDrive3OverEtherCat, GotoSafeStateGoesToPreOperationalThenDisablesTheAxis)
{
    device.SetValue<uint16_t>(0x6041, 0, 0x0237);  // operation enabled
    auto safe = Command(0x50021);
    ASSERT_TRUE(Run(*safe)) << std::hex << ErrorCode(*safe);
    ASSERT_EQ(device.CallsOf(0x50031).size(), 1u);
    EXPECT_EQ(device.CallsOf(0x50031)[0].data, (std::vector<uint8_t>{0x02, 0x00}));
    ASSERT_FALSE(device.CallsOf(0x50011).empty());
    EXPECT_EQ(device.CallsOf(0x50011).back().index, 0x6040);
    EXPECT_EQ(device.Value<uint16_t>(0x6041, 0) & 0x6F, 0x40);
}

TEST_F(PeliraDrive3OverEtherCat, ADisableWaitGivesUpAtFiveSecondsOfTheClock)
{
    ExpectStateWaitGivesUpAt(*Command(0xE0004), 5000);
}

TEST_F(PeliraDrive3OverEtherCat, TheStationIdIsTheConfiguredStationAddress)
{
    auto write = Command(0xD0014);
    Set<uint16_t>(*write, 0, 0x1003);
    ASSERT_TRUE(Run(*write)) << std::hex << ErrorCode(*write);
    EXPECT_EQ(device.registers[0x0010], (std::vector<uint8_t>{0x03, 0x10}));
    auto read = Command(0xD0013);
    ASSERT_TRUE(Run(*read)) << std::hex << ErrorCode(*read);
    EXPECT_EQ(Returned<uint16_t>(*read, 0), 0x1003);
}

}  // namespace
}  // namespace arvo::test
