// tests/interface/PortBaseTest.cpp
#include "catalogue/Command_I_CAN.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "support/FakeDriverGateway.h"
#include "interface/PortClasses.h"
#include "support/ScopedTempRegistry.h"
#include "util/Log.h"

#include <gtest/gtest.h>

namespace arvo {
namespace {

using testing::CFakeDriverGateway;
using testing::SFakeDriverState;

std::shared_ptr<SFakeDriverState> CanState()
{
    auto state = std::make_shared<SFakeDriverState>();
    state->portNames = {"CAN0"};
    return state;
}

TEST(PortBase, WithoutGatewayOpenFailsSilentlyAndCloseReportsAnInternalError)
{
    CPort_Kvaser port;
    CErrorInfo error;
    EXPECT_FALSE(port.OpenPort("CAN0", &error));
    EXPECT_FALSE(error.HasError());
    EXPECT_FALSE(port.ClosePort(&error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
    EXPECT_EQ(error.GetProducer()->GetProducerName(), "Port_Kvaser");
}

TEST(PortBase, AfterClosingThePortItsSettingsAreGone)
{
    CPort_Kvaser port;
    CFakeDriverGateway prototype(CanState());
    ASSERT_TRUE(port.SelectDriver("Kvaser CAN", &prototype, nullptr));
    ASSERT_TRUE(port.OpenPort("CAN0", nullptr));
    EXPECT_TRUE(port.IsPortName("CAN0"));
    EXPECT_FALSE(port.IsPortName("can0"));
    EXPECT_TRUE(port.ClosePort(nullptr));
    CErrorInfo error;
    uint32_t baudrate = 0;
    EXPECT_FALSE(port.GetPortSettings(&baudrate, nullptr, &error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_Internal);
}

TEST(PortBase, ExecuteCommandLeavesNeitherGatewayNorJournalInTheCommand)
{
    CPort_Kvaser port;
    auto state = CanState();
    CFakeDriverGateway prototype(state);
    ASSERT_TRUE(port.SetGateway(&prototype, "CAN0", nullptr));
    CCommand_I_CAN transmit(0x10001);
    EXPECT_TRUE(port.ExecuteCommand(&transmit, 0));
    EXPECT_EQ(transmit.GetGateway(), nullptr);
    EXPECT_EQ(transmit.GetJournal(), nullptr);
    EXPECT_EQ(state->Commands(), std::vector<uint32_t>{0x10001});
    EXPECT_FALSE(port.ExecuteCommand(nullptr, 0));
}

// Both receive commands carry one id, and each is described: the document lists the three
// commands the port holds.
TEST(PortBase, CanPortDescribesBothReceiveCommands)
{
    CPort_IXXAT port;
    port.SetPortName("CAN0");
    std::string info;
    ASSERT_TRUE(port.GetCommandInfo(&info));
    EXPECT_NE(info.find("<CommandGroup Name=\"CAN0\">"), std::string::npos) << info;
    const size_t first = info.find("Name=\"Receive CAN-Frame\"");
    ASSERT_NE(first, std::string::npos) << info;
    const size_t second = info.find("Name=\"Receive CAN-Frame\"", first + 1);
    ASSERT_NE(second, std::string::npos) << info;
    EXPECT_EQ(info.find("Name=\"Receive CAN-Frame\"", second + 1), std::string::npos) << info;
    EXPECT_NE(info.find("Name=\"Transmit CAN-Frame\""), std::string::npos);
    EXPECT_FALSE(port.GetCommandInfo(nullptr));
}

TEST(PortBase, UsbPortSplitsItsDriverNameAtTheFirstBlank)
{
    auto state = CanState();
    auto maker = testing::InstallFakeDriver("HID", state);
    CPort_USB port;
    ASSERT_TRUE(port.SelectDriver("hid Vendor Board", nullptr, nullptr));
    std::string driver;
    std::string tail;
    ASSERT_TRUE(port.GetDriverName(&driver, &tail));
    EXPECT_EQ(driver, "hid");
    EXPECT_EQ(tail, "Vendor Board");
    EXPECT_FALSE(CPort_USB().SelectDriver("HIDX", nullptr, nullptr));
}

TEST(PortBase, OnlyUsbReloadsItsDeviceInfos)
{
    CErrorInfo error;
    EXPECT_FALSE(CPort_RS232().ReinitDeviceInfos(&error));
    EXPECT_EQ(error.GetErrorCode(), k_Error_FunctionNotSupported);
    EXPECT_FALSE(CPort_USB().ReinitDeviceInfos(nullptr));  // no gateway yet
}

TEST(PortBase, CloneCopiesNamesAndReopenFlagWithAGatewayOfItsOwn)
{
    arvo::test::CScopedTempRegistry registry;
    ResetGlobalLogForTesting();
    CPort_Vector port;
    CFakeDriverGateway prototype(CanState());
    ASSERT_TRUE(port.SelectDriver("XL Driver", &prototype, nullptr));
    port.SetPortName("CAN0");
    port.SetReopenFlag();
    std::unique_ptr<CPortBase> clone = port.Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsPortName("CAN0"));
    EXPECT_TRUE(clone->GetReopenFlag());
    ASSERT_NE(clone->GetGateway(), nullptr);
    EXPECT_NE(clone->GetGateway(), port.GetGateway());
    EXPECT_NE(dynamic_cast<CPort_Vector*>(clone.get()), nullptr);
    clone->ResetReopenFlag();
    EXPECT_FALSE(clone->GetReopenFlag());
    ResetGlobalLogForTesting();
}

}  // namespace
}  // namespace arvo
