// tests/firmware/FirmwareDialogsOnDisplayTest.cpp
// The firmware dialogs as a user meets them: a child process runs the library's own code path
// (choosing an entry of a package, a download), the view library maps the window, and the test
// looks at it as the X server shows it and works it through XTest.

#include "firmware/download/CommFirmwareDownloadManager.h"
#include "firmware/package/FirmwareFile.h"
#include "firmware/ui/FirmwareDownloadDlg.h"
#include "platform/UiHook.h"

#include "DownloadTestFamily.h"
#include "support/FirmwarePackage.h"
#include "support/VirtualDisplay.h"
#include "support/XServerSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace arvo {
namespace {

using namespace std::chrono_literals;

constexpr const char* k_ChildTest = "FirmwareDialogsChild.RunsOne";
constexpr const char* k_SelectCaption = "Select Firmware ";  // with its trailing blank
constexpr const char* k_DownloadCaption = "Firmware Download";

// Colours as GTK's default theme draws them: the white of an entry, the blue of a progress bar's
// fill, the download history's green check mark and red cross.
bool IsEntryWhite(uint32_t rgb) { return rgb == 0xFFFFFF; }
bool IsBarBlue(uint32_t rgb)
{
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return b >= 180 && r <= 120 && g >= 90 && g <= 180;
}
bool IsCheckGreen(uint32_t rgb)
{
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return g >= 120 && r <= 80 && b <= 80;
}
bool IsCrossRed(uint32_t rgb)
{
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r >= 160 && g <= 80 && b <= 80;
}

// The number of bands of at least 8 white rows down the column: the text fields it crosses.
int WhiteBandsDown(const test::CXPicture& picture, int x)
{
    int bands = 0;
    int run = 0;
    for (int y = 0; y <= picture.height; ++y) {
        if (y < picture.height && IsEntryWhite(picture.Pixel(x, y))) {
            ++run;
            continue;
        }
        bands += run >= 8 ? 1 : 0;
        run = 0;
    }
    return bands;
}

// The longest run of bar-blue pixels in any row: the drawn length of the progress bar's fill.
int BarFillLength(const test::CXPicture& picture)
{
    int longest = 0;
    for (int y = 0; y < picture.height; ++y) {
        int run = 0;
        for (int x = 0; x < picture.width; ++x) {
            run = IsBarBlue(picture.Pixel(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// A download that holds at 40 % in a critical phase until the test opens its gate (a FIFO) and
// writes the outcome ('1' success, else failure).
class CGatedDownloadMethod : public CFirmwareDownloadMethod {
public:
    explicit CGatedDownloadMethod(std::string gate) : m_gate(std::move(gate)) { SetIdAndName(1, "Standard Download"); }
    ~CGatedDownloadMethod() override { Stop(); }
    uint32_t Run() override
    {
        // Open before the bar shows 40 %, so that the test finds the gate open once it sees that.
        m_reader = ::open(m_gate.c_str(), O_RDONLY | O_NONBLOCK);
        SetState(ThreadState::Running);
        NotifyDownloadStarted();
        ResetProgress();
        AddProgressTotal(1000);
        StartBlinking();
        ReportProgress(400);
        const bool success = AwaitOutcome();
        StopBlinking();
        SetResult(success);
        NotifyDownloadFinished(success);
        SetState(ThreadState::Stopped);
        return 0;
    }
    bool LoadFirmwareFiles(const std::string&, bool) override { return true; }
    bool CheckHardwareVersion(const std::string&, bool) override { return true; }
    bool DetermineDownloadMode(const std::string&) override { return true; }

private:
    bool AwaitOutcome()
    {
        pollfd ready{m_reader, POLLIN, 0};
        char outcome = 0;
        const bool read = m_reader >= 0 && ::poll(&ready, 1, 30000) == 1 && ::read(m_reader, &outcome, 1) == 1;
        if (m_reader >= 0)
            ::close(m_reader);
        m_reader = -1;
        return read && outcome == '1';
    }

    std::string m_gate;
    int m_reader = -1;
};

// The child: the library's own code path that shows one firmware dialog.
TEST(FirmwareDialogsChild, RunsOne)
{
    const std::string which = test::EnvironmentValue("ARVO_FIRMWARE_CHILD");
    if (which.empty())
        GTEST_SKIP() << "runs only as the child of the firmware dialog tests";
    if (which == "select") {
        // Two entries: choosing one shows the selection dialog; Enter there is OK on the first.
        CFirmwareFile package;
        ASSERT_TRUE(package.OpenPackage(test::EnvironmentValue("ARVO_FIRMWARE_PACKAGE")));
        std::string entry;
        EXPECT_TRUE(package.Open(entry, true));
        EXPECT_EQ(entry, "B");
        EXPECT_TRUE(package.IsPackageOpen());
        package.ClosePackage();
        return;
    }
    CCommFirmwareDownloadManager manager;
    auto factory = std::make_unique<CFirmwareDownloadMethodFactory>();
    factory->AddMethod(std::make_unique<CGatedDownloadMethod>(test::EnvironmentValue("ARVO_FIRMWARE_GATE")));
    manager.SetMethodFactory(std::move(factory));
    manager.SetCommunication(std::make_unique<test::CNamedCommunication>("USB"));
    ASSERT_TRUE(manager.SelectMethod(1));
    CFirmwareDownloadDlg dialog;
    dialog.SetManager(&manager, false);
    dialog.SetFirmwarePath("/home/user/firmware/Arvo4-Package.bin");
    dialog.SetShowHistory(true);
    EXPECT_EQ(dialog.DoModal(), which == "download-success" ? kButtonOk : kButtonCancel);
}

class FirmwareDialogsOnDisplay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (m_display.Number().empty())
            GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
        m_session = std::make_unique<test::CXServerSession>(m_display.Number());
        ASSERT_TRUE(m_session->IsOpen());
    }
    void TearDown() override
    {
        if (m_child > 0)
            test::EndChildWithin(m_child, 0ms, k_ChildTest);
    }

    void StartChild(std::vector<std::string> settings)
    {
        m_child = test::SpawnTestOnDisplay(k_ChildTest, m_display.Number(), std::move(settings));
        ASSERT_GT(m_child, 0);
    }
    // The child's exit status once it has ended (its own checks passed: 0).
    int ChildStatus(std::chrono::milliseconds bound)
    {
        const int status = test::EndChildWithin(m_child, bound, k_ChildTest);
        m_child = -1;
        return status;
    }
    // Waits for the window's picture to satisfy `holds`; the last picture taken.
    test::CXPicture WaitForPicture(Window window, const std::function<bool(const test::CXPicture&)>& holds,
                                   std::chrono::milliseconds bound)
    {
        test::CXPicture picture;
        m_session->WaitUntil(
            [&] {
                picture = m_session->TakeWindowPicture(window);
                return !picture.Empty() && holds(picture);
            },
            bound);
        return picture;
    }
    // Keeps the picture where the view tests keep theirs, for a look at a failing case.
    static void KeepPicture(const test::CXPicture& picture, const std::string& name)
    {
        const char* tmp = test::EnvironmentValue("ARVO_TEST_TMP");
        const std::string folder = std::string(tmp[0] != 0 ? tmp : "/tmp") + "/views";
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
        picture.WritePng(folder + "/" + name + ".png");
    }

    test::CVirtualDisplay m_display;
    std::unique_ptr<test::CXServerSession> m_session;
    test::CTempPackageFolder m_folder;
    pid_t m_child = -1;
};

TEST_F(FirmwareDialogsOnDisplay, ChoosingAnEntryShowsTheListAndFieldsAndEnterIsOk)
{
    const std::string package = m_folder.MakePackage(
        "two.bin", {{"B/Summary.txt", test::ValidSummary("0x0021")}, {"A1/Summary.txt", test::ValidSummary()}});
    ASSERT_NO_FATAL_FAILURE(StartChild({"ARVO_FIRMWARE_CHILD=select", "ARVO_FIRMWARE_PACKAGE=" + package}));
    const Window window = m_session->WaitForWindow(k_SelectCaption, 40s);
    ASSERT_NE(window, 0u) << "no selection dialog was mapped";
    // Six read-only fields (Meaning, four versions, Date) cross a column through the fields.
    const auto sixFields = [](const test::CXPicture& picture) {
        return WhiteBandsDown(picture, picture.width * 3 / 4) >= 6;
    };
    const test::CXPicture picture = WaitForPicture(window, sixFields, 5s);
    KeepPicture(picture, "select-firmware");
    EXPECT_TRUE(sixFields(picture)) << "the fields are not shown: " << WhiteBandsDown(picture, picture.width * 3 / 4)
                                    << " white bands";
    m_session->Focus(window);
    EXPECT_TRUE(m_session->PressKeys("Return"));
    EXPECT_TRUE(m_session->WaitForNoWindow(k_SelectCaption, 10s)) << "Enter did not close the dialog";
    EXPECT_EQ(ChildStatus(10s), 0) << "Enter did not answer OK with the first entry";
}

// Held in a critical phase, the window refuses Escape and the close box; at the end it shows the
// outcome (the whole bar, the closing history line with its mark) while it pauses, then closes
// with the outcome's answer.
TEST_F(FirmwareDialogsOnDisplay, TheDownloadIgnoresClosingWhileCriticalAndShowsItsOutcomeBeforeItCloses)
{
    const struct {
        const char* child;
        char outcome;
        bool (*mark)(uint32_t);
    } cases[] = {{"download-success", '1', IsCheckGreen}, {"download-failure", '0', IsCrossRed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        const std::string gate = m_folder.Folder() + "/gate-" + c.child;
        ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
        ASSERT_NO_FATAL_FAILURE(StartChild({std::string("ARVO_FIRMWARE_CHILD=") + c.child, "ARVO_FIRMWARE_GATE=" + gate}));
        const Window window = m_session->WaitForWindow(k_DownloadCaption, 40s);
        ASSERT_NE(window, 0u) << "no download dialog was mapped";
        const test::CXPicture held = WaitForPicture(window, [](const test::CXPicture& p) { return BarFillLength(p) > 0; }, 5s);
        const int heldFill = BarFillLength(held);
        ASSERT_GT(heldFill, 0) << "the bar was not drawn at 40 %";

        m_session->Focus(window);
        EXPECT_TRUE(m_session->PressKeys("Escape"));
        EXPECT_FALSE(m_session->WaitForNoWindow(k_DownloadCaption, 1s)) << "Escape closed it in a critical phase";
        m_session->RequestClose(window);
        EXPECT_FALSE(m_session->WaitForNoWindow(k_DownloadCaption, 1s)) << "the close box closed it in a critical phase";

        const int writer = ::open(gate.c_str(), O_WRONLY | O_NONBLOCK);
        ASSERT_GE(writer, 0) << "the download does not wait at its gate";
        ASSERT_EQ(::write(writer, &c.outcome, 1), 1);
        ::close(writer);
        // The history lies below the top third of the window, where the red warning stands.
        const auto outcomeShown = [&](const test::CXPicture& p) {
            const test::CXRect history{0, p.height / 3, p.width, p.height - p.height / 3};
            return BarFillLength(p) > heldFill * 2 && p.CountPixels(history, c.mark) > 0;
        };
        const test::CXPicture outcome = WaitForPicture(window, outcomeShown, 5s);
        KeepPicture(outcome, c.child);
        EXPECT_TRUE(outcomeShown(outcome)) << "the outcome was not drawn: fill " << BarFillLength(outcome) << " of "
                                           << outcome.width << " px after " << heldFill;
        EXPECT_TRUE(m_session->WaitForNoWindow(k_DownloadCaption, 10s));
        EXPECT_EQ(ChildStatus(10s), 0) << "the download did not end with its outcome's answer";
    }
}

}  // namespace
}  // namespace arvo
