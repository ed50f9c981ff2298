// tests/recorder/ConfigureRecorderObjectModeDlgTest.cpp
//
// The recorder configuration dialog driven as a user would, over a device whose recorder objects
// live in a table: channel order, object edits, trigger time, acquisition mode and OK.

#include "recorder/ConfigureRecorderObjectModeDlg.h"
#include "recorder/RecorderCmdManager.h"
#include "recorder/ui/RecorderCmdDlg.h"

#include "api/VirtualDeviceCommunicationModelBase.h"
#include "core/CommandRoot.h"
#include "core/ErrorCodes.h"
#include "core/ErrorInfo.h"
#include "core/Layer.h"
#include "core/LayerParameterSet.h"
#include "platform/UiHook.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace arvo {
namespace {

using Dlg = CConfigureRecorderObjectModeDlg;

// A recorder whose 16-bit objects live in a table; every channel records 0x6064 of the given size.
class CRecorderTable : public CVirtualDeviceCommunicationModelBase {
public:
    bool ExecuteCommand(CCommandRoot* command, uint64_t, uint64_t) override
    {
        const uint32_t id = command->GetCommandId();
        if (id == failing) {
            CErrorInfo error;
            error.SetErrorCode(k_Error_CommandFailed);
            command->SetStatus(false, &error);
            return false;
        }
        uint16_t index = 0;
        if (id == 0x10001) {
            command->GetParameterData(0, &index, sizeof index);
            const uint16_t value = objects[index];
            command->SetReturnParameterData(0, &value, sizeof value);
        } else if (id == 0x10002) {
            uint16_t value = 0;
            command->GetParameterData(0, &index, sizeof index);
            command->GetParameterData(2, &value, sizeof value);
            writes.push_back(index);
        } else if (id == 0x30007) {
            const uint16_t objectIndex = 0x6064;
            const uint8_t subIndex = 0;
            command->SetReturnParameterData(0, &objectIndex, sizeof objectIndex);
            command->SetReturnParameterData(1, &subIndex, sizeof subIndex);
            command->SetReturnParameterData(2, &channelSize, sizeof channelSize);
        }
        command->SetStatus(true, nullptr);
        return true;
    }

    std::map<uint16_t, uint16_t> objects = {{0x2012, 1}, {0x2014, 1}, {0x2018, 512}};
    std::vector<uint16_t> writes;
    uint8_t channelSize = 4;
    uint32_t failing = 0;
};

class ConfigureRecorderDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        CLayerParameterSet set(k_Layer_Device);
        const uint8_t nodeId = 1;
        set.AddParameter("NodeId", &nodeId, sizeof nodeId, 0);
        m_stack.PushParameterSet(set);
        ASSERT_TRUE(m_manager.SetCommunicationModel(&m_device));
        ASSERT_TRUE(m_manager.GetConfigurationMap().FindOrCreate(&m_key, m_stack, &m_configuration));
        m_oldHandler = SetMessageDialogHandler([this](int, const MessageDialogText& text) {
            m_messages.push_back(text.main);
            return 1;
        });
    }
    void TearDown() override { SetMessageDialogHandler(m_oldHandler); }
    // Opens the dialog on a copy of the configuration, with the device's count of active channels.
    void Open(uint16_t activeChannels)
    {
        m_device.objects[0x2014] = activeChannels;
        m_dialog.SetConfiguration(*m_configuration);
        m_dialog.OnInitDialog();
        m_device.writes.clear();
    }

    int m_key = 0;
    CLayerParameterStack m_stack;
    CRecorderTable m_device;
    CRecorderCmdManager m_manager;
    CRecorderCmdConfiguration* m_configuration = nullptr;
    Dlg m_dialog;
    std::vector<std::string> m_messages;
    MessageDialogHandler m_oldHandler;
};

TEST_F(ConfigureRecorderDialog, ChannelsStayActiveFromTheFirstUpWithoutGaps)
{
    struct SCase {
        uint16_t active;
        int clicked;
        bool checkedAfter;
        const char* message;
    } cases[] = {
        {1, 3, false, "Channel 2 must be activated first."},
        {3, 1, true, "Channel 3 must be deactivated first."},
        {1, 2, true, nullptr},
        {2, 2, false, nullptr},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.clicked);
        m_messages.clear();
        Open(test.active);
        const int box = Dlg::kIdFirstActive + test.clicked - 1;
        m_dialog.Click(box);
        EXPECT_EQ(m_dialog.GetControl(box).checked, test.checkedAfter);
        EXPECT_EQ(m_dialog.GetConfiguration().GetChannel(test.clicked - 1)->IsActive(), test.checkedAfter);
        EXPECT_EQ(m_messages, test.message != nullptr ? std::vector<std::string>{test.message}
                                                      : std::vector<std::string>{});
    }
    EXPECT_EQ(m_dialog.GetControl(Dlg::kIdFirstActive + 1).text, "Channel 2\nInactive");
    EXPECT_FALSE(m_dialog.GetControl(Dlg::kIdFirstIndex + 2).enabled);
}

TEST_F(ConfigureRecorderDialog, ObjectTextsThatAreNotHexadecimalAreResetWithTheFocusBack)
{
    Open(1);
    struct SCase {
        int id;
        const char* typed;
        const char* shown;
    } cases[] = {
        {Dlg::kIdFirstIndex, "xyz", "0x6064"},
        {Dlg::kIdFirstIndex + 1, "0x1G", "0x0000"},
        {Dlg::kIdFirstIndex, "0x2000", "0x2000"},
        {Dlg::kIdFirstIndex + 1, "0x0102", "0x0002"},  // a sub-index keeps its low byte
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.typed);
        m_dialog.SetEditText(test.id, test.typed);
        m_dialog.KillFocus(test.id);
        EXPECT_EQ(m_dialog.GetControl(test.id).text, test.shown);
    }
    EXPECT_EQ(m_dialog.GetConfiguration().GetChannel(0)->GetObjectIndex(), 0x2000);
    EXPECT_EQ(m_dialog.GetConfiguration().GetChannel(0)->GetObjectSubIndex(), 0x02);
    EXPECT_EQ(m_dialog.GetFocus(), Dlg::kIdFirstIndex + 1);
}

TEST_F(ConfigureRecorderDialog, TheTrackbarHasQuarterTicksAndTheRatioButtonsSetPrecedingSamples)
{
    Open(1);
    EXPECT_EQ(m_dialog.GetControl(Dlg::kIdTrackbar).rangeMax, 512);
    EXPECT_EQ(m_dialog.GetControl(Dlg::kIdTrackbar).ticks, (std::vector<int>{256, 384, 128}));
    m_dialog.Click(Dlg::kIdFirstRatio + 1);  // "25%"
    EXPECT_EQ(m_dialog.GetConfiguration().GetPrecedingSamples(), 128);
    EXPECT_EQ(m_dialog.GetControl(Dlg::kIdTrackbar).position, 128);
    EXPECT_EQ(m_dialog.GetControl(Dlg::kIdPrecedingSamples).text, m_dialog.GetConfiguration().GetPrecedingSamplesText());
    m_dialog.EndTrack(300);
    EXPECT_EQ(m_dialog.GetConfiguration().GetPrecedingSamples(), m_dialog.GetControl(Dlg::kIdTrackbar).position);
}

TEST_F(ConfigureRecorderDialog, ContinuousModeDisablesEveryTriggerControl)
{
    Open(1);
    std::vector<int> triggerControls = {Dlg::kIdPrecedingTime, Dlg::kIdPrecedingSamples, Dlg::kIdTrackbar};
    for (int offset = 0; offset < 4; ++offset)
        triggerControls.push_back(Dlg::kIdFirstTrigger + offset);
    for (int offset = 0; offset < 5; ++offset)
        triggerControls.push_back(Dlg::kIdFirstRatio + offset);
    for (const auto& [mode, enabled] : {std::pair{Dlg::kIdContinuous, false}, std::pair{Dlg::kIdSingleTrigger, true}}) {
        m_dialog.Click(mode);
        EXPECT_TRUE(m_dialog.GetControl(mode).checked);
        for (const int id : triggerControls)
            EXPECT_EQ(m_dialog.GetControl(id).enabled, enabled) << id;
    }
    m_dialog.Click(Dlg::kIdFirstTrigger + 1);
    EXPECT_TRUE(m_dialog.GetConfiguration().IsErrorTrigger());
}

TEST_F(ConfigureRecorderDialog, OkWritesOnlyCheckedTypesAndStaysOpenOnAFailedWrite)
{
    struct SCase {
        uint8_t channelSize;  // 8 bytes: a type the recorder cannot record
        uint32_t failing;
        bool done;
        bool written;
        const char* message;
    } cases[] = {
        {8, 0, false, false, "Type of channel 1 is missing."},
        {4, 0x10002, false, false, nullptr},  // the write's own error text
        {4, 0, true, true, ""},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.channelSize);
        m_messages.clear();
        m_device.channelSize = test.channelSize;
        m_device.failing = 0;
        Dlg dialog;
        dialog.SetConfiguration(*m_configuration);
        m_device.objects[0x2014] = 1;
        dialog.OnInitDialog();
        m_device.writes.clear();
        m_device.failing = test.failing;
        dialog.Click(Dlg::kIdOk);
        EXPECT_EQ(dialog.IsDone(), test.done);
        EXPECT_EQ(!m_device.writes.empty(), test.written);
        if (test.message == nullptr) {
            ASSERT_EQ(m_messages.size(), 1u);
            EXPECT_FALSE(m_messages[0].empty());
        } else if (*test.message != 0) {
            EXPECT_EQ(m_messages, std::vector<std::string>{test.message});
        } else {
            EXPECT_TRUE(m_messages.empty());
            EXPECT_EQ(dialog.GetResult(), 1);
        }
    }
}

TEST_F(ConfigureRecorderDialog, TheRecorderDialogTakesTheEditedConfigurationBackOnlyAfterOk)
{
    m_device.objects[0x2014] = 1;
    CRecorderCmdDlg recorderDialog;
    recorderDialog.Init(&m_manager, m_configuration, &m_key, m_stack);
    for (const int pressed : {Dlg::kIdCancel, Dlg::kIdOk}) {
        SCOPED_TRACE(pressed);
        const auto old = Dlg::SetView([pressed](Dlg& dialog) {
            dialog.Click(Dlg::kIdSingleTrigger);
            dialog.Click(Dlg::kIdFirstTrigger);  // movement trigger
            dialog.Click(pressed);
        });
        m_configuration->SetMovementTrigger(false);
        const bool configured = recorderDialog.ConfigureRecorder();
        Dlg::SetView(old);
        EXPECT_EQ(configured, pressed == Dlg::kIdOk);
        EXPECT_EQ(m_configuration->IsMovementTrigger(), pressed == Dlg::kIdOk);
    }
}

}  // namespace
}  // namespace arvo
