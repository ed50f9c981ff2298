// tests/interface/PortClassesTest.cpp
#include "core/ParameterSet.h"
#include "interface/FakeDriverGateway.h"
#include "interface/PortClasses.h"
#include "interface/UsbGatewayFactory.h"

#include <gtest/gtest.h>

#include <functional>

namespace arvo {
namespace {

using testing::InstallFakeDriver;
using testing::SFakeDriverState;

struct SSetting {
    std::string name;
    std::vector<uint8_t> initial;
};

std::vector<SSetting> SettingsOf(const CGatewayIToDrv& gateway)
{
    std::vector<SSetting> settings;
    for (size_t index = 0; index < gateway.GetSettings()->GetEntryCount(); ++index) {
        const CParameterSetEntry* entry = gateway.GetSettings()->GetEntry(index);
        const CParameterSetValue& value = entry->GetDefaultValue();
        settings.push_back({entry->GetName(), std::vector<uint8_t>(value.begin(), value.end())});
    }
    return settings;
}

class PortClasses : public ::testing::Test {
protected:
    PortClasses()
    {
        for (const char* driver : {"RS232", "FTD2xx", "HID", "MCP", "SocketLib", "TwinCAT ADS", "NAMED PIPE"}) {
            auto state = std::make_shared<SFakeDriverState>();
            state->portNames = {"P0"};
            m_makers.push_back(InstallFakeDriver(driver, state));
        }
    }

    std::vector<std::unique_ptr<CScopedDriverGatewayMaker>> m_makers;
};

TEST_F(PortClasses, SelectDriverGivesEachKindItsGatewaySettingsAndCommandOrder)
{
    const std::vector<uint8_t> zero4{0, 0, 0, 0};
    const struct {
        std::function<std::unique_ptr<CPortOfKind>()> make;
        const char* driverName;
        bool selects;
        const char* gatewayDriver;
        const char* deviceFilter;
        std::vector<SSetting> settings;
        const char* firstCommand;
        const char* secondCommand;
    } cases[] = {
        {[] { return std::make_unique<CPort_RS232>(); },
         "RS232",
         true,
         "RS232",
         "",
         {},
         "RS232 ReadData",
         "RS232 WriteData"},
        {[] { return std::make_unique<CPort_RS232>(); }, "rs232", false, "", "", {}, "", ""},
        {[] { return std::make_unique<CPort_USB>(); },
         "hid",
         true,
         "hid",
         "",
         {{"WriteInhibitTimeInMicroSeconds", zero4}},
         "USB ReadData",
         "USB WriteData"},
        {[] { return std::make_unique<CPort_USB>(); },
         " FTD2xx Board-7 ",
         true,
         "FTD2xx",
         "Board-7",
         {{"WriteInhibitTimeInMicroSeconds", zero4}},
         "USB ReadData",
         "USB WriteData"},
        {[] { return std::make_unique<CPort_USB>(); }, "", false, "", "", {}, "", ""},
        {[] { return std::make_unique<CPort_USB>(); }, "USB", false, "", "", {}, "", ""},
        {[] { return std::make_unique<CPort_Socket>(); },
         "SocketLib",
         true,
         "SocketLib",
         "",
         {{"NetId", {}}},
         "writeSocketFrame",
         "readSocketFrame"},
        {[] { return std::make_unique<CPort_TwinCAT>(); },
         "TwinCAT ADS",
         true,
         "TwinCAT ADS",
         "",
         {{"NetId", {}}},
         "writeTwinCatFrame",
         "readTwinCatFrame"},
        {[] { return std::make_unique<CPort_IPC>(); },
         "NAMED PIPE",
         true,
         "NAMED PIPE",
         "",
         {},
         "IPC ReadData",
         "IPC WriteData"},
        {[] { return std::make_unique<CPort_Kvaser>(); }, "XL Driver", false, "", "", {}, "", ""},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.driverName);
        std::unique_ptr<CPortOfKind> port = entry.make();
        ASSERT_EQ(port->SelectDriver(entry.driverName, nullptr, nullptr), entry.selects);
        if (!entry.selects) {
            EXPECT_EQ(port->GetGateway(), nullptr);
            continue;
        }
        std::string driver;
        std::string filter;
        ASSERT_TRUE(port->GetDriverName(&driver, &filter));
        EXPECT_EQ(driver, entry.gatewayDriver);
        EXPECT_EQ(filter, entry.deviceFilter);
        const std::vector<SSetting> settings = SettingsOf(*port->GetGateway());
        ASSERT_EQ(settings.size(), entry.settings.size());
        for (size_t index = 0; index < settings.size(); ++index) {
            EXPECT_EQ(settings[index].name, entry.settings[index].name);
            EXPECT_EQ(settings[index].initial, entry.settings[index].initial);
        }
        port->SetPortName("COM1");
        std::string info;
        ASSERT_TRUE(port->GetCommandInfo(&info));
        EXPECT_EQ(info.find("<CommandInfo"), info.find_first_not_of(" \t\r\n")) << info;
        const size_t group = info.find("<CommandGroup Name=\"COM1\"");
        const size_t first = info.find(std::string("Name=\"") + entry.firstCommand + "\"");
        const size_t second = info.find(std::string("Name=\"") + entry.secondCommand + "\"");
        ASSERT_NE(group, std::string::npos) << info;
        ASSERT_NE(second, std::string::npos) << info;
        EXPECT_LT(group, first);
        EXPECT_LT(first, second);
    }
}

TEST_F(PortClasses, AFailedSelectionLeavesThePortWithoutItsOldGateway)
{
    CPort_RS232 port;
    ASSERT_TRUE(port.SelectDriver("RS232", nullptr, nullptr));
    EXPECT_FALSE(port.SelectDriver("NAMED PIPE", nullptr, nullptr));  // not a name the port serves
    EXPECT_EQ(port.GetGateway(), nullptr);

    CPort_USB usb;
    ASSERT_TRUE(usb.SelectDriver("MCP", nullptr, nullptr));
    EXPECT_FALSE(usb.SelectDriver("", nullptr, nullptr));  // fails before the old gateway goes
    EXPECT_NE(usb.GetGateway(), nullptr);
}

TEST_F(PortClasses, CloneTakesThePortNameAndLeavesTheClonedPortWithout)
{
    CPort_RS232 port;
    ASSERT_TRUE(port.SelectDriver("RS232", nullptr, nullptr));
    ASSERT_TRUE(port.OpenPort("P0", nullptr));
    std::unique_ptr<CPortBase> clone = port.Clone();
    EXPECT_TRUE(clone->IsPortName("P0"));
    EXPECT_TRUE(port.IsPortName(""));
    std::string info;
    ASSERT_TRUE(clone->GetCommandInfo(&info));
    EXPECT_NE(info.find("RS232 ReadData"), std::string::npos);
}

TEST_F(PortClasses, UsbGatewaysGoByLibraryNameInAnyCase)
{
    std::vector<std::string> names{"stale"};
    EXPECT_TRUE(GetUsbDriverLibraryNames(names));
    EXPECT_EQ(names, (std::vector<std::string>{"FTD2xx", "HID", "MCP"}));
    std::unique_ptr<CGatewayIToDrv> gateway;
    EXPECT_TRUE(CreateUsbGateway("Mcp", gateway));
    EXPECT_NE(gateway, nullptr);
    EXPECT_FALSE(CreateUsbGateway("USB", gateway));
    EXPECT_EQ(gateway, nullptr);
}

TEST(SplitAtFirstBlank, TrimsThenSplitsAtTheFirstBlank)
{
    const struct {
        const char* text;
        bool split;
        const char* head;
        const char* tail;
    } cases[] = {
        {"FTD2xx Board 7", true, "FTD2xx", "Board 7"},
        {"  HID  ", true, "HID", ""},
        {"MCP", true, "MCP", ""},
        {"", false, "", ""},
        {" \t\n", true, "", ""},
        {"\tHID\tBoard 2\r\n", true, "HID\tBoard", "2"},
    };
    for (const auto& entry : cases) {
        std::string head;
        std::string tail;
        EXPECT_EQ(SplitAtFirstBlank(entry.text, head, tail), entry.split) << entry.text;
        EXPECT_EQ(head, entry.head);
        EXPECT_EQ(tail, entry.tail);
    }
}

}  // namespace
}  // namespace arvo
