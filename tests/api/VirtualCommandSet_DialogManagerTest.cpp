#include "VcsTestSupport.h"

#include "ui/model/OpenDialogs.h"
#include "api/VirtualCommandSet_DialogManager.h"

namespace arvo::testing {
namespace {

// An "Open Device" dialog that records what it was offered and answers a fixed choice.
class CScriptedOpenDeviceDlg final : public COpenDeviceDlgInterface {
public:
    CScriptedOpenDeviceDlg(Input* offered, int result, Choice choice)
        : m_offered(offered), m_result(result), m_choice(std::move(choice))
    {}
    void Init(const Input& input) override { *m_offered = input; }
    int DoModal() override { return m_result; }
    Choice GetChoice() const override { return m_choice; }

private:
    Input* m_offered;
    int m_result;
    Choice m_choice;
};

class VirtualCommandSet_DialogManagerTest : public VcsFixture {
protected:
    void TearDown() override
    {
        COpenDialogs::SetOpenDeviceDlgCreator(nullptr);
        VcsFixture::TearDown();
    }
    void InstallDeviceDialog(int result, COpenDeviceDlgInterface::Choice choice)
    {
        COpenDialogs::SetOpenDeviceDlgCreator([this, result, choice](CVirtualCommandSet_ManagerBase*) {
            return std::make_unique<CScriptedOpenDeviceDlg>(&m_offered, result, choice);
        });
    }
    COpenDeviceDlgInterface::Input m_offered;
};

TEST_F(VirtualCommandSet_DialogManagerTest, WithoutInstalledDialogsEveryOpenAnswersAsCancelled)
{
    auto manager = MakeManager(201);
    const uint64_t gateway = manager->OpenDevice("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "USB", "USB0", nullptr);
    CVirtualCommandSet_DialogManager dialogs;
    CErrorInfo errorInfo;
    EXPECT_EQ(dialogs.OpenDeviceDlg(manager.get(), {"VAVAD 2"}, &errorInfo), 0u);
    EXPECT_EQ(dialogs.OpenDriveDlg(manager.get(), "VAVAD 2", {"ARVO4"}, 0x20001, &errorInfo), 0u);
    EXPECT_EQ(dialogs.OpenSubDeviceDlg(manager.get(), "VAVAD 2", gateway, &errorInfo), 0u);
    EXPECT_EQ(errorInfo.GetErrorCode(), 0u);
}

TEST_F(VirtualCommandSet_DialogManagerTest, OnlyASerialGatewayMayCarrySubDevices)
{
    auto manager = MakeManager(202);
    const uint64_t serial = manager->OpenDevice("VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "USB", "USB0", nullptr);
    const uint64_t can = manager->OpenDevice("VAVAD 2", "ARVO4", "CANopen", "IXXAT", "CAN0", nullptr);
    const uint64_t lowerCase = manager->OpenDevice("VAVAD 2", "ARVO4", "dravo serial v2", "USB", "USB1", nullptr);
    CVirtualCommandSet_DialogManager dialogs;
    CErrorInfo errorInfo;
    EXPECT_TRUE(dialogs.IsSubDeviceGateway(manager.get(), serial, &errorInfo));
    EXPECT_FALSE(dialogs.IsSubDeviceGateway(manager.get(), can, &errorInfo));
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_FunctionNotSupported);
    EXPECT_FALSE(dialogs.OpenSubDeviceDlg(manager.get(), "VAVAD 2", lowerCase, &errorInfo));
    EXPECT_EQ(errorInfo.GetErrorCode(), k_Error_FunctionNotSupported);
}

TEST_F(VirtualCommandSet_DialogManagerTest, RecordsFollowTheSelectionsDepthFirst)
{
    auto manager = MakeManager(203);
    Device().m_stacks = {"DRAVO SERIAL V2"};
    Device().m_interfaces = {"USB", "RS232"};
    Device().m_ports = {"P0"};
    Device().m_baudrates = {1000000, 115200};
    Device().m_defaultBaudrate = 1000000;
    Device().m_defaultTimeoutMs = 500;
    CVirtualCommandSet_DialogManager dialogs;
    std::vector<CDeviceSettings> records;
    ASSERT_TRUE(dialogs.CollectDeviceSettings(manager.get(), "VAVAD 2", &records));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].m_names, (std::array<std::string, 5>{"VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "RS232", "P0"}));
    EXPECT_EQ(records[0].m_settings.timeoutMs, 500u);
    ASSERT_EQ(records[0].m_furtherSettings.size(), 2u);
    EXPECT_EQ(records[0].m_furtherSettings[1].baudrate, 115200u);
    EXPECT_EQ(records[0].m_furtherSettings[1].timeoutMs, 0u);  // the remembered timeout, none yet

    records.clear();
    Device().m_devices.clear();
    ASSERT_TRUE(dialogs.CollectDeviceSettings(manager.get(), "VAVAD 2", &records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_names, (std::array<std::string, 5>{"VAVAD 2", "", "", "", ""}));
    EXPECT_FALSE(dialogs.CollectDeviceSettings(nullptr, "VAVAD 2", &records));
}

TEST_F(VirtualCommandSet_DialogManagerTest, TheChosenPathIsOpenedAndItsTimeoutRemembered)
{
    auto manager = MakeManager(204);
    Device().m_stacks = {"DRAVO SERIAL V2"};
    Device().m_interfaces = {"USB"};
    Device().m_ports = {"P0"};
    Device().m_baudrates = {1000000};
    InstallDeviceDialog(k_DialogResult_Open, {{"VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "USB", "P0"}, 1000000, 800});
    CVirtualCommandSet_DialogManager dialogs;
    EXPECT_EQ(dialogs.OpenDeviceDlg(manager.get(), {"VAVAD 2"}, nullptr), 0x40001u);
    EXPECT_EQ(dialogs.GetRememberedTimeout(), 800u);
    EXPECT_TRUE(Device().WasCalled("SetProtocolStackSettings 1000000 800"));

    // The second dialog offers the remembered timeout; a refused setting closes the path again.
    Device().m_refuseSettings = true;
    InstallDeviceDialog(k_DialogResult_Open, {{"VAVAD 2", "ARVO4", "DRAVO SERIAL V2", "USB", "P0"}, 115200, 300});
    CErrorInfo errorInfo;
    EXPECT_EQ(dialogs.OpenDeviceDlg(manager.get(), {"VAVAD 2"}, &errorInfo), 0u);
    EXPECT_EQ(m_offered.timeoutMs, 800u);
    EXPECT_EQ(m_offered.records.at(0).m_furtherSettings.at(0).timeoutMs, 800u);
    EXPECT_EQ(dialogs.GetRememberedTimeout(), 300u);
    EXPECT_EQ(errorInfo.GetErrorCode(), 0u);
    EXPECT_FALSE(Device().IsOpen(0x30002));

    InstallDeviceDialog(2, {});
    EXPECT_EQ(dialogs.OpenDeviceDlg(manager.get(), {"VAVAD 2"}, &errorInfo), 0u);
    EXPECT_EQ(dialogs.GetRememberedTimeout(), 300u);
}

}  // namespace
}  // namespace arvo::testing
