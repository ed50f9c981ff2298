// tests/recorder/RecorderCmdDlgTest.cpp
//
// The recorded-data dialog. Through the built library against a simulated ARVO4 on a
// pseudo-terminal: VCS_ShowChannelDataDlg reads the recording and ends headless,
// VCS_ExportChannelDataToFile writes tables that python3's csv module reads back equal to the
// device's samples, and both refuse unknown handles, unconfigured nodes and bad file names. On
// the model itself: the no-data and flat ranges, curve visibility, the attached cursor, the
// context menu and the scale dialog.

#include "support/BuildPaths.h"
#include "core/ErrorCodes.h"
#include "platform/UiHook.h"
#include "recorder/ui/DisplayChannelDataContextMenu.h"
#include "recorder/ui/RecorderCmdDlg.h"
#include "recorder/ui/SetupScaleDlg.h"
#include "support/ScopedEnvironment.h"
#include "support/SimulatedArvo4.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace arvo::test {
namespace {

// Tests the recorded-data dialog at two levels. RecorderDialogExports records on the simulated
// device through the exported calls and compares the written table with the samples the device
// itself holds, so reading and writing are checked end to end. RecorderDialogModel works without a
// device: its tests add channels by hand, call Refill to bring them into the graph and the curve
// list, then read back ranges, items and messages. The message handler and the scale dialog's view
// are set outside the dialog object, so a test that replaces one has to put the previous one back.
constexpr uint16_t kRecorderCmdDlgNode = 1;

// Gives each test a simulated device and a temporary folder of its own, so exported files of
// different tests cannot meet.
class RecorderDialogExports : public CSimulatedArvo4Test {
protected:
    void SetUp() override
    {
        CSimulatedArvo4Test::SetUp();
        // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/arvo-dlg-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override
    {
        CSimulatedArvo4Test::TearDown();
        std::system(("rm -rf '" + m_folder + "'").c_str());
    }

    // Target position (INTEGER32) and statusword (INTEGER16), forced trigger, until it stops.
    void Record()
    {
        // A negative value that needs more than 16 bits shows up a lost sign or a truncated upper
        // half in the exported table.
        Device().WithDevice([](arvosim::CArvo4Device& device) { device.Dictionary().Set(0x607A, 0, -123456); });
        // Channels left active from earlier would add columns, and the comparison expects exactly
        // the two set here.
        ASSERT_TRUE(ARVO_EXPORT(VCS_DeactivateAllChannels)(Handle(), kRecorderCmdDlgNode, &m_code)) << std::hex << m_code;
        ASSERT_TRUE(ARVO_EXPORT(VCS_ActivateChannel)(Handle(), kRecorderCmdDlgNode, 1, 0x607A, 0, 4, &m_code)) << std::hex << m_code;
        // The last number matches the byte size of the object: 4 for the 32-bit position, 2 for
        // the 16-bit statusword.
        ASSERT_TRUE(ARVO_EXPORT(VCS_ActivateChannel)(Handle(), kRecorderCmdDlgNode, 2, 0x6041, 0, 2, &m_code)) << std::hex << m_code;
        ASSERT_TRUE(ARVO_EXPORT(VCS_SetRecorderParameter)(Handle(), kRecorderCmdDlgNode, 1, 10, &m_code)) << std::hex << m_code;
        // With the triggers disabled, the recording waits for the one forced below, which has to
        // come after the start.
        ASSERT_TRUE(ARVO_EXPORT(VCS_DisableAllTriggers)(Handle(), kRecorderCmdDlgNode, &m_code));
        ASSERT_TRUE(ARVO_EXPORT(VCS_StartRecorder)(Handle(), kRecorderCmdDlgNode, &m_code)) << std::hex << m_code;
        ASSERT_TRUE(ARVO_EXPORT(VCS_ForceTrigger)(Handle(), kRecorderCmdDlgNode, &m_code)) << std::hex << m_code;
        // The steady clock is not moved by changes of the system time, so the bound stays ten
        // seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);  // a bound only
        // Starting at 1 makes the loop poll at least once. If the deadline passes first, the value
        // is still non-zero and the assertion after the loop reports it.
        ArvoBool running = 1;
        while (running && std::chrono::steady_clock::now() < deadline) {
            ASSERT_TRUE(ARVO_EXPORT(VCS_IsRecorderRunning)(Handle(), kRecorderCmdDlgNode, &running, &m_code));
        }
        ASSERT_FALSE(running);
    }
    // Writes the reference for the comparison from the device's own memory, without the library
    // under test: one line per sample, position first, then statusword.
    std::string DeviceSamplesFile()
    {
        const auto samples = Device().WithDevice([](arvosim::CArvo4Device& device) { return device.Recorder().Recorded(); });
        const std::string path = m_folder + "/device.txt";
        std::ofstream out(path);
        for (const auto& sample : samples) {
            // The cast reads the low 16 bits as a signed number, as the exported INTEGER16 column
            // does: a raw 0x8001 is written as -32767.
            out << sample[0] << ',' << static_cast<int16_t>(sample[1]) << '\n';
        }
        // Leaving the function destroys the stream, which flushes and closes the file before the
        // script opens it.
        return path;
    }
    // Hands both files to the script and takes its exit status as the verdict. A python3 that
    // cannot be started also gives a non-zero status and therefore false.
    bool TableMatchesDevice(const std::string& table, const char* delimiter)
    {
        // The single quotes keep the shell from treating the semicolon as the end of the command
        // and from dropping the tab as white space.
        const std::string command = std::string("/usr/bin/python3 '") + arvo::test::SourceDir() + "/tests/recorder/check_exported_table.py' '" +
                                    DeviceSamplesFile() + "' '" + table + "' '" + delimiter + "'";
        return std::system(command.c_str()) == 0;
    }

    // As a member it is set up with the fixture, before SetUp runs, so the device start and the
    // whole test body see the value.
    CScopedEnvironment m_headless{"ARVO_UI", "none"};  // whatever the environment has
    unsigned int m_code = 0;
    std::string m_folder;
};

TEST_F(RecorderDialogExports, ShowChannelDataDlgReadsTheRecordingAndEndsHeadless)
{
    Record();
    // A value that is no success code shows that the call itself writes 0 instead of leaving the
    // variable alone.
    m_code = 0x5A5A;
    EXPECT_EQ(ARVO_EXPORT(VCS_ShowChannelDataDlg)(Handle(), kRecorderCmdDlgNode, &m_code), 1);
    EXPECT_EQ(m_code, 0u);
}

TEST_F(RecorderDialogExports, ExportedTablesCarryTheDevicesSamples)
{
    Record();
    // The extension selects the delimiter, and the upper-case TXT shows that its case does not
    // matter.
    const struct {
        const char* name;
        const char* delimiter;
    } tables[] = {{"/r.csv", ";"}, {"/r.TXT", "\t"}};
    for (const auto& table : tables) {
        const std::string path = m_folder + table.name;
        m_code = 0x5A5A;
        // The comparison needs the file, so a failed export ends the test here.
        ASSERT_EQ(ARVO_EXPORT(VCS_ExportChannelDataToFile)(Handle(), kRecorderCmdDlgNode, path.c_str(), &m_code), 1) << std::hex
                                                                                                        << m_code;
        EXPECT_EQ(m_code, 0u);
        EXPECT_TRUE(TableMatchesDevice(path, table.delimiter)) << path;
    }
}

// A file that cannot be written is refused with the code of its cause; what is at the path stays
// as it was: a FIFO stays a FIFO, a folder a folder.
TEST_F(RecorderDialogExports, RefusesWhatCannotBeShownOrWritten)
{
    Record();
    const std::string good = m_folder + "/r.csv";
    const std::string fifo = m_folder + "/fifo.csv";
    const std::string folder = m_folder + "/folder.txt";
    // Opening a FIFO for writing normally waits for a reader, so an export that simply opened the
    // path would hang here instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const auto unknown = reinterpret_cast<ArvoHandle>(uintptr_t{0x7777});
    // Each row breaks one thing and keeps the rest valid, so the code can be traced to its cause.
    // The one-letter name is shorter than an extension with its dot, which a check of the last
    // characters has to survive.
    const struct {
        const char* what;
        ArvoHandle handle;
        uint16_t node;
        std::string file;
        unsigned int code;
    } cases[] = {
        {"unknown key handle", unknown, kRecorderCmdDlgNode, good, k_Error_HandleNotValid},
        {"node without configured recorder", Handle(), 2, good, k_Error_DataRecorderNotConfigured},
        {"other extension", Handle(), kRecorderCmdDlgNode, m_folder + "/r.bin", k_Error_FileFormatNotSupported},
        {"short name", Handle(), kRecorderCmdDlgNode, "a", k_Error_FileFormatNotSupported},
        {"missing folder", Handle(), kRecorderCmdDlgNode, m_folder + "/missing/r.csv", k_Error_PathDoesNotExist},
        {"a FIFO at the path", Handle(), kRecorderCmdDlgNode, fifo, k_Error_BadParameter},
        {"a folder at the path", Handle(), kRecorderCmdDlgNode, folder, k_Error_BadParameter},
    };
    for (const auto& c : cases) {
        // Reset on each pass, so a code left by the row before cannot satisfy the check.
        m_code = 0;
        EXPECT_EQ(ARVO_EXPORT(VCS_ExportChannelDataToFile)(c.handle, c.node, c.file.c_str(), &m_code), 0) << c.what;
        EXPECT_EQ(m_code, c.code) << c.what << std::hex << " " << m_code;
    }
    struct stat info {};
    // lstat does not follow links, so a symbolic link put in place of the FIFO would be noticed
    // too.
    ASSERT_EQ(::lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced";
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The dialog takes no file name, so only the first two rows apply. They are picked by
    // position: the handle row and the node row have to stay at the top of the table.
    for (const auto& c : {cases[0], cases[1]}) {
        m_code = 0;
        EXPECT_EQ(ARVO_EXPORT(VCS_ShowChannelDataDlg)(c.handle, c.node, &m_code), 0) << c.what;
        EXPECT_EQ(m_code, c.code) << c.what << std::hex << " " << m_code;
    }
    // The unknown handle came first, yet the open one still reaches its own recording.
    EXPECT_EQ(ARVO_EXPORT(VCS_ExportChannelDataToFile)(Handle(), kRecorderCmdDlgNode, good.c_str(), &m_code), 1) << std::hex
                                                                                                    << m_code;
}

// ---- the model, on recorded data set by hand ----

class RecorderDialogModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler stands in for message boxes: it keeps the main text and answers OK, so
        // nothing waits for a user. It is installed before the dialog is initialised, so a message
        // raised there is collected as well.
        m_previousHandler = SetMessageDialogHandler([this](int, const MessageDialogText& text) {
            m_messages.push_back(text.main);
            return kButtonOk;
        });
        m_dialog.OnInitDialog();  // no manager: nothing is read
    }
    // The handler captured this fixture, so it must not stay installed after the fixture is gone.
    void TearDown() override { SetMessageDialogHandler(m_previousHandler); }

    // A channel on the axis with samples of those values, one time step (100) apart.
    void AddChannel(const std::string& name, uint8_t axis, const std::vector<int16_t>& values)
    {
        CRecordedData& data = m_dialog.GetRecordedData();
        const int position = data.AddChannel(name, kRecordedInt16, k_MicrosecondsUnit, axis, 1, 0);
        // A channel without values is still added; this is how a test gets a curve that has no
        // samples.
        if (!values.empty()) {
            // The size is passed in bytes, not in samples: two values count as 4.
            data.AddSamples(position, values.data(), values.size() * sizeof(int16_t), 100);
        }
    }
    // AddChannel changes only the recorded data. Until this runs, the graph and the curve items do
    // not reflect the new channels.
    void Refill()
    {
        m_dialog.RefreshDisplay(true);
        m_dialog.FillCurveList();
    }

    CRecorderCmdDlg m_dialog;
    MessageDialogHandler m_previousHandler;
    std::vector<std::string> m_messages;
};

TEST_F(RecorderDialogModel, WithoutSamplesTheAxesTakeTheNoDataRanges)
{
    AddChannel("a", 1, {});
    Refill();
    // The start values differ from the expected ones, so both have to be written by the call.
    uint32_t maximum = 0, minimum = 1;
    std::string unit;
    m_dialog.GetGraphWnd().GetTimeRange(&maximum, &minimum, &unit);
    EXPECT_EQ(maximum, 10010u);
    EXPECT_EQ(minimum, 0u);
    double top = 0, bottom = 0;
    m_dialog.GetGraphWnd().GetValueRange(top, bottom, 1);
    EXPECT_GE(top, 1200.0);  // rounded outwards from 1200
    EXPECT_LE(bottom, -1200.0);
}

TEST_F(RecorderDialogModel, AFlatChannelGetsAnAxisOneEitherSide)
{
    AddChannel("flat", 2, {5, 5, 5});
    Refill();
    double top = 0, bottom = 0;
    m_dialog.GetGraphWnd().GetValueRange(top, bottom, 2);
    EXPECT_GE(top, 6.0);
    EXPECT_LE(bottom, 4.0);
    // This bound rules out the wide no-data range, which would also satisfy the two checks above.
    EXPECT_LT(top - bottom, 10.0);
    uint32_t maximum = 0, minimum = 1;
    std::string unit;
    m_dialog.GetGraphWnd().GetTimeRange(&maximum, &minimum, &unit);
    EXPECT_EQ(maximum, 300u);  // last sample at 200, one step beyond
    EXPECT_EQ(minimum, 0u);
}

TEST_F(RecorderDialogModel, UncheckingHidesWithoutRescalingAndCheckingStoresTheStateBit)
{
    AddChannel("a", 1, {1, 2});
    Refill();
    // An odd range serves as a marker: as long as 777 is read back, nothing has rescaled the time
    // axis.
    m_dialog.GetGraphWnd().SetTimeRange(777, 7, "x");
    m_dialog.OnCurveItemChanged(0, false);
    EXPECT_EQ(m_dialog.GetRecordedData().GetChannel(0)->GetVisible(), 0);
    uint32_t maximum = 0, minimum = 0;
    std::string unit;
    m_dialog.GetGraphWnd().GetTimeRange(&maximum, &minimum, &unit);
    EXPECT_EQ(maximum, 777u);
    m_dialog.OnCurveItemChanged(0, true);
    // The visible state is 8192 (0x2000) and not 1, so callers should test it for non-zero.
    EXPECT_EQ(m_dialog.GetRecordedData().GetChannel(0)->GetVisible(), 8192);
}

TEST_F(RecorderDialogModel, AttachedCursorMovesToTheFirstVisibleCurve)
{
    AddChannel("a", 1, {1});
    AddChannel("b", 1, {2});
    Refill();
    m_dialog.OnCurveItemChanged(0, false);  // selects the hidden curve
    m_dialog.OnCommand(CRecorderCmdDlg::kIdAttachedCursor);
    // The selection leaves hidden curve 0 for curve 1, and no message is raised because a visible
    // curve was found.
    EXPECT_TRUE(m_dialog.GetCurveItems()[1].selected);
    EXPECT_TRUE(m_messages.empty());

    // The cursor is still attached, so hiding the last curve is enough to raise the message; no
    // further command is needed. The comparison of the whole list also shows that it comes once.
    m_dialog.OnCurveItemChanged(1, false);  // every curve hidden now
    EXPECT_EQ(m_messages, std::vector<std::string>{"No visible curve."});
}

TEST_F(RecorderDialogModel, ContextMenuOffersTheScaleDialogOnlyWithoutAutoScale)
{
    AddChannel("a", 1, {1, 9});
    Refill();
    CDisplayChannelDataContextMenu menu;
    menu.SetDialog(&m_dialog);
    ASSERT_TRUE(menu.AddItems());
    std::vector<int> ids;
    for (const auto& item : menu.GetItems()) {
        ids.push_back(item.id);
    }
    // The checks below go by position: 3 is the entry with the auto-scale mark, 4 the scale
    // dialog. A new entry ahead of them shifts both.
    EXPECT_EQ(ids, (std::vector<int>{101, 102, 0, 104, 103}));
    EXPECT_TRUE(menu.GetItems()[3].checked);
    EXPECT_FALSE(menu.GetItems()[4].enabled);

    menu.RunCommand(CDisplayChannelDataContextMenu::kIdAutoScale);
    EXPECT_FALSE(m_dialog.IsAutoScale());
    // The items are filled again to pick up the new state. Finding it at the same positions shows
    // that AddItems replaces the old entries.
    ASSERT_TRUE(menu.AddItems());
    EXPECT_FALSE(menu.GetItems()[3].checked);
    EXPECT_TRUE(menu.GetItems()[4].enabled);

    // Switching it on again rescales at once.
    m_dialog.GetGraphWnd().SetTimeRange(777, 7, "x");
    menu.RunCommand(CDisplayChannelDataContextMenu::kIdAutoScale);
    uint32_t maximum = 0, minimum = 0;
    std::string unit;
    m_dialog.GetGraphWnd().GetTimeRange(&maximum, &minimum, &unit);
    // The samples lie at 0 and 100, and the axis ends one step beyond the last, at 200.
    EXPECT_EQ(maximum, 200u);
    EXPECT_EQ(menu.Track(nullptr, {}), 0);  // no owner window: no menu, no command
}

TEST_F(RecorderDialogModel, ScaleDialogSetsTheTimeSpanAndDisablesAnUnusedAxis)
{
    AddChannel("left only", 1, {1, 9});
    Refill();
    // Starts as false, so the test also fails if the view is never run.
    bool rightDisabled = false;
    // The function takes the place of the dialog's window and plays the user. It refers to local
    // variables, so it has to be removed again before the test returns.
    const auto previous = CSetupScaleDlg::SetView([&](CSetupScaleDlg& dialog) {
        rightDisabled = !dialog.IsEditEnabled(CSetupScaleDlg::kIdRightMaximum) &&
                        !dialog.IsEditEnabled(CSetupScaleDlg::kIdRightMinimum);
        dialog.SetEditText(CSetupScaleDlg::kIdTimeMinimum, "1000");
        dialog.SetEditText(CSetupScaleDlg::kIdTimeMaximum, "oops");
        EXPECT_FALSE(dialog.OnOK());  // the dialog stays open on a text that is no number
        EXPECT_EQ(dialog.GetInvalidEdit(), CSetupScaleDlg::kIdTimeMaximum);
        // Correcting the one bad field is enough: the 1000 entered before the refusal is kept and
        // arrives in the graph.
        dialog.SetEditText(CSetupScaleDlg::kIdTimeMaximum, "5000");
        EXPECT_TRUE(dialog.OnOK());
        return dialog.GetResult();
    });
    m_dialog.SetupScale();
    CSetupScaleDlg::SetView(previous);
    EXPECT_TRUE(rightDisabled);
    uint32_t maximum = 0, minimum = 0;
    std::string unit;
    m_dialog.GetGraphWnd().GetTimeRange(&maximum, &minimum, &unit);
    EXPECT_EQ(maximum, 5000u);
    EXPECT_EQ(minimum, 1000u);
}

TEST_F(RecorderDialogModel, LayoutKeepsTheColumnRightAndTheExitButtonInTheCorner)
{
    m_dialog.Layout(1000, 600);
    const auto* group = m_dialog.FindControl(CRecorderCmdDlg::kIdDisplayModeGroup);
    const auto* exitButton = m_dialog.FindControl(CRecorderCmdDlg::kIdExit);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(exitButton, nullptr);
    EXPECT_EQ(group->rect.right, 985);
    EXPECT_EQ(exitButton->rect.left, 910);
    EXPECT_EQ(exitButton->rect.top, 559);
    // This puts the right edge of the plot 10 to the left of the column: 15 + left - 25 = left -
    // 10.
    EXPECT_EQ(m_dialog.GetPlotRect().right, 15 + group->rect.left - 25);
    // The point lies in the margin, right of the column's edge at 985, and still counts as a place
    // for the menu.
    EXPECT_TRUE(m_dialog.WantsContextMenu({990, 590}));
}

}  // namespace
}  // namespace arvo::test
