// tests/recorder/RecorderFileChooserTest.cpp
//
// The recorded-data dialog's file commands through a scripted file chooser: the filters offered,
// Cancel changing nothing, and a chosen name reaching the writer its extension or filter selects;
// the chooser's own rules; the scale dialog's refusals.

#include "platform/UiHook.h"
#include "recorder/RecordedDataFile.h"
#include "recorder/ui/FileChooserDlg.h"
#include "recorder/ui/RecorderCmdDlg.h"
#include "recorder/ui/SetupScaleDlg.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// Drives the dialog's load, save and scale commands without a window, by installing scripted views
// and a message handler that records each text and returns a preset answer. The fixture gives
// every test its own temporary folder and a dialog holding two short curves. A test calls Answer
// first and then runs a dialog command, because the script is consulted while that command runs;
// afterwards it checks the recorded offers, the messages and the files in the folder. The scripts
// and the handler point back into the fixture, so they are removed before it goes away.
std::string FileStart(const std::string& path, size_t length)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(length, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(length));
    // gcount is 0 for a file that did not open and less than length for a short one, so such a
    // file compares unequal instead of being padded with zero bytes.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

class RecorderFileChooser : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/arvo-chooser-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
        // m_answer is read when a message box appears, not when the handler is installed, so a
        // test can change the answer at any time before its command.
        m_previousHandler = SetMessageDialogHandler([this](int, const MessageDialogText& text) {
            m_messages.push_back(text.main);
            return m_answer;
        });
        m_dialog.OnInitDialog();  // no manager: nothing is read
        CRecordedData& data = m_dialog.GetRecordedData();
        // The curves differ in length on purpose of the calls below: AddSamples is given sizes in
        // bytes, 6 for the three positions and 4 for the two velocities.
        const int16_t position[] = {1, 5, 9}, velocity[] = {-3, 4};
        data.AddChannel("Position", kRecordedInt16, k_MicrosecondsUnit, 1, 1, 0);
        data.AddChannel("Velocity", kRecordedInt16, k_MicrosecondsUnit, 2, 1, 0);
        data.AddSamples(0, position, sizeof position, 100);
        data.AddSamples(1, velocity, sizeof velocity, 100);
        m_dialog.RefreshDisplay(true);
        m_dialog.FillCurveList();
    }
    void TearDown() override
    {
        // The installed script captures this fixture, so it is dropped before the members it uses
        // are destroyed.
        CFileChooserDlg::SetView({});
        SetMessageDialogHandler(m_previousHandler);
        std::filesystem::remove_all(m_folder);
    }
    // Every chooser from now on answers with that name and filter (or is cancelled, filter 0).
    void Answer(const std::string& name, int filter)
    {
        // Name and filter are copied into the script, since it runs after Answer has returned. The
        // offer is recorded before the answer, so a cancelled chooser is recorded too. With filter
        // 0 the condition stops before Choose and the script returns false, which cancels.
        CFileChooserDlg::SetView([this, name, filter](CFileChooserDlg& chooser) {
            m_offered.push_back({chooser.GetMode(), chooser.GetFilters(), chooser.GetDefaultExtension()});
            return filter != 0 && chooser.Choose(m_folder + "/" + name, filter);
        });
    }
    // The order of the names is whatever the directory iterator gives; sort them before comparing
    // against a list of several files.
    std::vector<std::string> FilesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Holds copies, because the tests look at an offer after the command that opened the chooser
    // has returned.
    struct SOffer {
        CFileChooserDlg::Mode mode;
        std::vector<CFileChooserDlg::SFilter> filters;
        std::string defaultExtension;
    };
    // No view library: only the scripted chooser answers.
    CScopedEnvironment m_headless{"ARVO_UI", "none"};
    // Members are constructed in the order of declaration, so the dialog comes to life after
    // m_headless has set the environment and is destroyed before it.
    CRecorderCmdDlg m_dialog;
    std::string m_folder;
    std::vector<SOffer> m_offered;
    MessageDialogHandler m_previousHandler;
    std::vector<std::string> m_messages;
    int m_answer = kButtonOk;  // what every message box answers
};

TEST_F(RecorderFileChooser, LoadAndSaveOfferTheirFiltersInOrderAndCancelChangesNothing)
{
    // The serialised bytes act as a fingerprint: one comparison covers everything an .rda file
    // stores about the curves.
    const std::string before = CRecordedDataFile::RdaBytes(m_dialog.GetRecordedData());
    const uint64_t repaints = m_dialog.GetRepaintCount();
    Answer("", 0);
    m_dialog.LoadRecordedData();
    m_dialog.SaveAndExportRecordedData();

    ASSERT_EQ(m_offered.size(), 2u);
    EXPECT_EQ(m_offered[0].mode, CFileChooserDlg::Mode::Open);
    EXPECT_EQ(m_offered[0].filters, (std::vector<CFileChooserDlg::SFilter>{{"RecordedData Files (*.rda)", "*.rda"}}));
    EXPECT_EQ(m_offered[0].defaultExtension, "rda");
    EXPECT_EQ(m_offered[1].mode, CFileChooserDlg::Mode::Save);
    EXPECT_EQ(m_offered[1].filters, (std::vector<CFileChooserDlg::SFilter>{{"RecordedData Files (*.rda)", "*.rda"},
                                                                           {"CSV Files (*.csv)", "*.csv"},
                                                                           {"ASCII Files (*.txt)", "*.txt"},
                                                                           {"Windows Bitmap (*.bmp)", "*.bmp"}}));
    EXPECT_EQ(m_offered[1].defaultExtension, "");

    EXPECT_EQ(CRecordedDataFile::RdaBytes(m_dialog.GetRecordedData()), before);
    EXPECT_EQ(m_dialog.GetRepaintCount(), repaints);
    EXPECT_TRUE(FilesInFolder().empty());
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(RecorderFileChooser, AChosenNameReachesTheWriterItsExtensionOrFilterSelects)
{
    const std::string rdaStart = std::string("\x13") + CRecordedDataFile::k_VersionText;
    const struct {
        const char* typed;
        int filter;
        const char* written;  // the file that appears
        std::string start;    // its first bytes
    } cases[] = {
        {"plain.rda", 1, "plain.rda", rdaStart},
        {"upper.CSV", 1, "upper.CSV", "Time;"},  // the typed extension beats the filter left selected
        {"table", 3, "table.txt", "Time\t"},     // no extension: the filter's
        {"plot", 4, "plot.bmp", "BM"},
        {"notes.bin", 2, "notes.bin", "Time;"},  // an extension of no filter: the filter decides
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        m_messages.clear();
        Answer(c.typed, c.filter);
        m_dialog.SaveAndExportRecordedData();
        const std::string path = m_folder + "/" + c.written;
        // The first bytes are enough to tell the writers apart, and the test does not depend on
        // the rest of each format.
        EXPECT_EQ(FileStart(path, c.start.size()), c.start);
        EXPECT_EQ(m_messages, std::vector<std::string>{"Recorded data successfully saved."});
        // Once the expected file is removed the folder must be empty, which proves that nothing
        // else was written, such as a file "table" beside "table.txt". It also keeps one case from
        // leaving a file that the next would be asked about.
        std::filesystem::remove(path);
        EXPECT_TRUE(FilesInFolder().empty());
    }
}

TEST_F(RecorderFileChooser, ACompletedNameOfAnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    const std::string path = m_folder + "/table.txt";
    const std::string asked = path + " already exists.";
    const struct {
        int answer;
        std::vector<std::string> messages;
        std::string start;
    } cases[] = {
        {kButtonNo, {asked}, "kept"},
        {kButtonYes, {asked, "Recorded data successfully saved."}, "Time\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The file is written anew for each case, so both answers start from an existing file with
        // known content.
        std::ofstream(path) << "kept";
        m_messages.clear();
        m_answer = c.answer;
        Answer("table", 3);  // the chooser saw no file "table"; "table.txt" is there
        m_dialog.SaveAndExportRecordedData();
        EXPECT_EQ(m_messages, c.messages);
        EXPECT_EQ(FileStart(path, c.start.size()), c.start);
    }
}

TEST_F(RecorderFileChooser, LoadingReplacesTheCurvesOnlyFromAFileOfThisVersion)
{
    CRecordedData other;
    other.AddChannel("Other", kRecordedInt16, k_MicrosecondsUnit, 1, 1, 0);
    const int16_t value = 7;
    other.AddSamples(0, &value, sizeof value, 100);
    ASSERT_TRUE(CRecordedDataFile::WriteRdaFile(other, m_folder + "/other.rda"));
    std::string bytes = CRecordedDataFile::RdaBytes(other);
    // find returns the place of the "1" in "1.00", and 3 further on is the last digit. Replacing
    // one character leaves every length and offset as it was, so only the version can cause the
    // refusal.
    bytes[bytes.find("1.00") + 3] = '1';  // "rdaFileVersion_1.01"
    std::ofstream(m_folder + "/newer.rda", std::ios::binary) << bytes;

    const std::string before = CRecordedDataFile::RdaBytes(m_dialog.GetRecordedData());
    Answer("newer", 1);  // the default extension completes the name
    m_dialog.LoadRecordedData();
    EXPECT_EQ(m_messages, std::vector<std::string>{"File version is too old."});
    EXPECT_EQ(CRecordedDataFile::RdaBytes(m_dialog.GetRecordedData()), before);

    Answer("other.rda", 1);
    m_dialog.LoadRecordedData();
    // The fixture started with two channels, so a single item shows that loading replaced the
    // curves and did not append to them.
    ASSERT_EQ(m_dialog.GetCurveItems().size(), 1u);
    EXPECT_EQ(m_dialog.GetCurveItems()[0].name, "Other");
    EXPECT_EQ(CRecordedDataFile::RdaBytes(m_dialog.GetRecordedData()), CRecordedDataFile::RdaBytes(other));
}

TEST(FileChooserDlg, TakesOnlyAPathWithAFilterOfItsList)
{
    // Filters are numbered from 1: with two in the list, 0 and 3 lie just outside the range. The
    // leading dot of ".hidden" does not count as the start of an extension, so filter 1 turns it
    // into ".hidden.csv".
    CFileChooserDlg chooser(CFileChooserDlg::Mode::Save, {{"CSV Files (*.csv)", "*.csv"}, {"All (*.*)", "*.*"}}, "");
    const struct {
        const char* path;
        int filter;
        bool taken;
        const char* result;
    } cases[] = {
        {"", 1, false, ""},
        {"/tmp/a", 0, false, ""},
        {"/tmp/a", 3, false, ""},
        {"/tmp/a", 2, true, "/tmp/a"},          // a pattern without one extension adds none
        {"/tmp/.hidden", 1, true, "/tmp/.hidden.csv"},
        {"/tmp/v1.2/a", 1, true, "/tmp/v1.2/a.csv"},  // a dot in a folder name is no extension
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + std::string(" ") + std::to_string(c.filter));
        EXPECT_EQ(chooser.Choose(c.path, c.filter), c.taken);
        // The path is compared only for accepted cases; the empty result in the refused rows is a
        // filler.
        if (c.taken) {
            EXPECT_EQ(chooser.GetPath(), c.result);
        }
    }
}

TEST(FileChooserDlg, WithoutAUserInterfaceIsCancelled)
{
    // This test has no fixture, so it sets the environment itself, and does so before DoModal
    // looks for a user interface.
    const CScopedEnvironment headless("ARVO_UI", "none");
    CFileChooserDlg chooser(CFileChooserDlg::Mode::Open, {{"RecordedData Files (*.rda)", "*.rda"}}, "rda");
    EXPECT_FALSE(chooser.DoModal());
    EXPECT_TRUE(chooser.GetPath().empty());
    // As filter numbers start at 1, an index of 0 means that none was chosen.
    EXPECT_EQ(chooser.GetFilterIndex(), 0);
}

TEST_F(RecorderFileChooser, TheScaleDialogSaysWhyItRefusesAFieldAndCancelKeepsTheRanges)
{
    m_dialog.SetAutoScale(false);
    uint32_t maximum = 0, minimum = 0;
    std::string unit;
    // The maximum comes before the minimum in the argument list. The range is read once before the
    // loop, so every cancelled dialog is held against the same starting values.
    m_dialog.GetGraphWnd().GetTimeRange(&maximum, &minimum, &unit);
    // The last text consists of digits only, but 99999999999 is above 4294967295, the largest
    // 32-bit value, and gets the same refusal as "1.5".
    const struct {
        int edit;
        const char* text;
        const char* refusal;
    } cases[] = {
        {CSetupScaleDlg::kIdLeftMaximum, "abc", "Please enter a number."},
        {CSetupScaleDlg::kIdRightMinimum, "", "Please enter a number."},
        {CSetupScaleDlg::kIdTimeMinimum, "1.5", "Please enter an integer."},
        {CSetupScaleDlg::kIdTimeMaximum, "99999999999", "Please enter an integer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        m_messages.clear();
        // The script runs inside SetupScale and refers to the current case by reference, so the
        // earlier view is put back before the loop moves on.
        const auto previous = CSetupScaleDlg::SetView([&](CSetupScaleDlg& dialog) {
            dialog.SetEditText(c.edit, c.text);
            EXPECT_FALSE(dialog.OnOK());
            EXPECT_EQ(dialog.GetInvalidEdit(), c.edit);
            // A refused OnOK leaves the dialog without a result, so the script cancels it to let
            // SetupScale return.
            dialog.OnCancel();
            return dialog.GetResult();
        });
        m_dialog.SetupScale();
        CSetupScaleDlg::SetView(previous);
        EXPECT_EQ(m_messages, std::vector<std::string>{c.refusal});
        uint32_t nowMaximum = 0, nowMinimum = 0;
        m_dialog.GetGraphWnd().GetTimeRange(&nowMaximum, &nowMinimum, &unit);
        EXPECT_EQ(nowMaximum, maximum);
        EXPECT_EQ(nowMinimum, minimum);
    }
}

}  // namespace
}  // namespace arvo::test
