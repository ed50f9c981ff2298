// tests/recorder/ConfigureRecorderObjectModeDlgTest.cpp
//
// The recorder configuration dialog driven as a user would, on a simulated ARVO2 reached through
// every real layer: channel order, object edits, trigger time, acquisition mode, and OK, whose
// writes the device's journal shows.

#include "Arvo2RecorderSession.h"

#include "dictionary/ObjectEntry.h"
#include "platform/UiHook.h"
#include "recorder/ConfigureRecorderObjectModeDlg.h"
#include "recorder/ui/RecorderCmdDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace arvo::test {
namespace {

using Dlg = CConfigureRecorderObjectModeDlg;

// Drives the dialog without a window, through Click, SetEditText, KillFocus and EndTrack, and
// compares its controls, its configuration and the device's journal. The usual path is Open: it
// activates channels through the manager, hands the dialog a copy of the configuration, lets it
// read the device and then clears messages and journal. What a test finds there afterwards comes
// from its own actions. Message boxes go to a handler that stores their main text and answers 1.
class ConfigureRecorderDialog : public CArvo2RecorderSession {
protected:
    void SetUp() override
    {
        // The base goes first because it starts the device and fills m_configuration, which the
        // helpers use.
        CArvo2RecorderSession::SetUp();
        m_oldHandler = SetMessageDialogHandler([this](int, const MessageDialogText& text) {
            m_messages.push_back(text.main);
            return 1;
        });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it has to be replaced before the fixture goes
        // away.
        SetMessageDialogHandler(m_oldHandler);
        CArvo2RecorderSession::TearDown();
    }
    // The device records 0x2003/1.. on channels 1..active, known to the host as unsigned 16 bit.
    void ActivateChannels(int active)
    {
        uint32_t code = 0;
        // Starting from no active channels lets a test call this again in a loop with a smaller
        // count. A failed ASSERT leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(m_manager.DeactivateAllChannels(Key(), m_stack, &code)) << std::hex << code;
        // Channel numbers start at 1 and serve as the sub-index too: with active = 2, channel 1
        // records 0x2003/1 and channel 2 records 0x2003/2.
        for (int channel = 1; channel <= active; ++channel) {
            ASSERT_TRUE(m_manager.ActivateChannelWithType(Key(), m_stack, static_cast<uint8_t>(channel), 0x2003,
                                                          static_cast<uint8_t>(channel), kObjUInt16, &code))
                << std::hex << code;
        }
    }
    // Opens a dialog on a copy of the configuration, which reads the device.
    void Open(Dlg& dialog, int active)
    {
        ActivateChannels(active);
        // The dialog gets a copy, so the channels must be active before this line.
        dialog.SetConfiguration(*m_configuration);
        dialog.OnInitDialog();
        m_messages.clear();
        m_sim->Journal().Clear();
    }
    bool DeviceHeardAWrite() const
    {
        for (const arvosim::SJournalEntry& entry : m_sim->Journal().Entries()) {
            // A long value may go out as a segmented write, so its first request counts as a write
            // as well.
            if (entry.opCode == arvosim::arvo2opcode::kWriteObject ||
                entry.opCode == arvosim::arvo2opcode::kInitiateSegmentedWrite)
                return true;
        }
        return false;
    }

    std::vector<std::string> m_messages;
    MessageDialogHandler m_oldHandler;
};

TEST_F(ConfigureRecorderDialog, ChannelsStayActiveFromTheFirstUpWithoutGaps)
{
    // The numbers in active and clicked start at 1. Clicking channel 3 with one active would leave
    // a gap at 2, and clicking channel 1 with three active would leave one at 1, so both clicks
    // are refused and the box keeps its state.
    struct SCase {
        int active;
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
        Dlg dialog;
        Open(dialog, test.active);
        // Control ids run on from the first channel's, so channel 3 has kIdFirstActive + 2;
        // GetChannel below counts from 0 in the same way.
        const int box = Dlg::kIdFirstActive + test.clicked - 1;
        dialog.Click(box);
        EXPECT_EQ(dialog.GetControl(box).checked, test.checkedAfter);
        EXPECT_EQ(dialog.GetConfiguration().GetChannel(test.clicked - 1)->IsActive(), test.checkedAfter);
        EXPECT_EQ(m_messages, test.message != nullptr ? std::vector<std::string>{test.message}
                                                      : std::vector<std::string>{});
        if (test.clicked == 2 && !test.checkedAfter) {
            EXPECT_EQ(dialog.GetControl(box).text, "Channel 2\nInactive");
            // Each channel has two edit fields in a row, index and sub-index, so offset 2 is the
            // index field of channel 2.
            EXPECT_FALSE(dialog.GetControl(Dlg::kIdFirstIndex + 2).enabled);
        }
        EXPECT_FALSE(DeviceHeardAWrite()) << "the dialog writes only on OK";
    }
}

TEST_F(ConfigureRecorderDialog, ObjectTextsThatAreNotHexadecimalAreResetWithTheFocusBack)
{
    Dlg dialog;
    Open(dialog, 1);
    // The rows share one dialog and build on each other: "xyz" falls back to 0x2003, and 0x2004
    // then replaces it.
    struct SCase {
        int id;
        const char* typed;
        const char* shown;
        bool refused;
    } cases[] = {
        {Dlg::kIdFirstIndex, "xyz", "0x2003", true},
        {Dlg::kIdFirstIndex + 1, "0x1G", "0x0001", true},
        {Dlg::kIdFirstIndex, "0x2004", "0x2004", false},
        {Dlg::kIdFirstIndex + 1, "0x0102", "0x0002", false},  // a sub-index keeps its low byte
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.typed);
        dialog.SetEditText(test.id, test.typed);
        // The typed text is judged when the field loses the focus, not while it is being typed.
        dialog.KillFocus(test.id);
        EXPECT_EQ(dialog.GetControl(test.id).text, test.shown);
        // For "0x1G" the focus is what tells a refusal apart, because reading just the leading 1
        // would also show 0x0001. Accepted text leaves the focus at 0.
        EXPECT_EQ(dialog.GetFocus(), test.refused ? test.id : 0);
    }
    EXPECT_EQ(dialog.GetConfiguration().GetChannel(0)->GetObjectIndex(), 0x2004);
    EXPECT_EQ(dialog.GetConfiguration().GetChannel(0)->GetObjectSubIndex(), 0x02);
}

TEST_F(ConfigureRecorderDialog, TheTrackbarHasQuarterTicksAndTheRatioButtonsSetPrecedingSamples)
{
    struct SCase {
        int64_t maxSamples;  // the device's own, and one with twice the memory
        std::vector<int> ticks;
        int quarter;
    } cases[] = {
        {arvosim::CArvo2DataRecorder::kMaxSamples, {128, 192, 64}, 64},
        {512, {256, 384, 128}, 128},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.maxSamples);
        // The dialog reads the sample limit when it opens, so the object must be set before Open.
        SetObject(0x2018, 0, test.maxSamples);
        Dlg dialog;
        Open(dialog, 1);
        const Dlg::SControl& trackbar = dialog.GetControl(Dlg::kIdTrackbar);
        EXPECT_EQ(trackbar.rangeMax, test.maxSamples);
        // The ticks come as half, three quarters and one quarter: 512 samples give 256, 384 and
        // 128.
        EXPECT_EQ(trackbar.ticks, test.ticks);
        dialog.Click(Dlg::kIdFirstRatio + 1);  // "25%"
        EXPECT_EQ(dialog.GetConfiguration().GetPrecedingSamples(), test.quarter);
        EXPECT_EQ(trackbar.position, test.quarter);
        EXPECT_EQ(dialog.GetControl(Dlg::kIdPrecedingSamples).text, std::to_string(test.quarter));
        // A dragged position is kept as it is and does not snap to a tick: 100 lies between two of
        // them in both cases.
        dialog.EndTrack(100);
        EXPECT_EQ(dialog.GetConfiguration().GetPrecedingSamples(), 100);
        EXPECT_EQ(trackbar.position, 100);
    }
}

TEST_F(ConfigureRecorderDialog, ContinuousModeDisablesEveryTriggerControl)
{
    Dlg dialog;
    Open(dialog, 1);
    std::vector<int> triggerControls = {Dlg::kIdPrecedingTime, Dlg::kIdPrecedingSamples, Dlg::kIdTrackbar};
    for (int offset = 0; offset < 4; ++offset)
        triggerControls.push_back(Dlg::kIdFirstTrigger + offset);
    for (int offset = 0; offset < 5; ++offset)
        triggerControls.push_back(Dlg::kIdFirstRatio + offset);
    // Continuous mode comes first so that the second pass shows the controls being enabled again.
    // It also leaves single trigger mode on, which the click on the error trigger after the loop
    // needs.
    for (const auto& [mode, enabled] : {std::pair{Dlg::kIdContinuous, false}, std::pair{Dlg::kIdSingleTrigger, true}}) {
        dialog.Click(mode);
        EXPECT_TRUE(dialog.GetControl(mode).checked);
        for (const int id : triggerControls)
            EXPECT_EQ(dialog.GetControl(id).enabled, enabled) << id;
    }
    dialog.Click(Dlg::kIdFirstTrigger + 1);
    EXPECT_TRUE(dialog.GetConfiguration().IsErrorTrigger());
}

TEST_F(ConfigureRecorderDialog, OkChecksTypesBeforeItWritesAndStaysOpenOnAFailedWrite)
{
    // A channel the device records but whose type the host was never told: type missing.
    ActivateChannels(0);
    // These values go straight into the device's dictionary, past the manager, so the dialog can
    // read the object of channel 1 but finds no type for it.
    SetObject(0x2015, 1, 0x2003);
    SetObject(0x2016, 1, 1);
    SetObject(0x2014, 0, 1);
    {
        Dlg dialog;
        // Open is not used here, as it would activate the channel again through the manager and
        // thereby supply the type.
        dialog.SetConfiguration(*m_configuration);
        dialog.OnInitDialog();
        m_sim->Journal().Clear();
        dialog.Click(Dlg::kIdOk);
        EXPECT_FALSE(dialog.IsDone());
        EXPECT_EQ(m_messages, std::vector<std::string>{"Type of channel 1 is missing."});
        EXPECT_FALSE(DeviceHeardAWrite());
    }

    Dlg dialog;
    Open(dialog, 1);
    dialog.Click(Dlg::kIdSingleTrigger);
    dialog.Click(Dlg::kIdFirstTrigger);  // movement trigger
    // The refusal holds for one request, so the same click on OK succeeds the second time. The
    // dialog keeps the edits in between, and nothing has to be entered again.
    m_sim->Journal().RefuseObject(0x2012, 0, 1, 0x06010002);  // the first write of OK fails
    dialog.Click(Dlg::kIdOk);
    EXPECT_FALSE(dialog.IsDone());
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_FALSE(m_messages[0].empty()) << "the write's own error text";

    m_messages.clear();
    dialog.Click(Dlg::kIdOk);
    EXPECT_TRUE(dialog.IsDone());
    EXPECT_EQ(dialog.GetResult(), Dlg::kIdOk);
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(Object(0x2011) & 0x000F, 0x0001) << "the movement trigger reached the device";
    const std::vector<SWrite> writes = RecorderWrites();
    ASSERT_FALSE(writes.empty());
    // The recorder must start after its settings have arrived, so the write of 1 to 0x2010 has to
    // be the last one in the journal.
    EXPECT_EQ(writes.back().index, 0x2010);
    EXPECT_EQ(writes.back().value, 0x0001) << "OK starts the recorder last";
}

TEST_F(ConfigureRecorderDialog, TheRecorderDialogTakesTheEditedConfigurationBackOnlyAfterOk)
{
    ActivateChannels(1);
    CRecorderCmdDlg recorderDialog;
    recorderDialog.Init(&m_manager, m_configuration, Key(), m_stack);
    for (const int pressed : {Dlg::kIdCancel, Dlg::kIdOk}) {
        SCOPED_TRACE(pressed);
        // The view callback plays the user while ConfigureRecorder has the dialog open, so it must
        // be set before that call. SetView returns the previous one, which is put back right
        // after.
        const auto old = Dlg::SetView([pressed](Dlg& dialog) {
            dialog.Click(Dlg::kIdSingleTrigger);
            dialog.Click(Dlg::kIdFirstTrigger);  // movement trigger
            dialog.Click(pressed);
        });
        // Device and host configuration both lose the movement trigger before each pass, so a 1
        // found afterwards was set by that pass. After Cancel both must still be without it.
        SetObject(0x2011, 0, 0);
        m_configuration->SetMovementTrigger(false);
        const bool configured = recorderDialog.ConfigureRecorder();
        Dlg::SetView(old);
        EXPECT_EQ(configured, pressed == Dlg::kIdOk);
        EXPECT_EQ(m_configuration->IsMovementTrigger(), pressed == Dlg::kIdOk);
        EXPECT_EQ(Object(0x2011) & 0x0001, pressed == Dlg::kIdOk ? 1 : 0);
    }
}

}  // namespace
}  // namespace arvo::test
