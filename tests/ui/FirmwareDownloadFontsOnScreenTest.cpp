// tests/ui/FirmwareDownloadFontsOnScreenTest.cpp
// The firmware download dialog at the fonts a user may run (GDK_DPI_SCALE 1.0, 1.25, 1.5), shown
// by the library's own code path in a child of this test program and looked at on the X server
// under a window manager, on 800x600 and 1024x768 screens: the window fits the screen, and when
// the download has ended, the history shows its last line, the outcome.

#include "firmware/download/CommFirmwareDownloadManager.h"
#include "firmware/ui/FirmwareDownloadDlg.h"

#include "firmware/DownloadTestFamily.h"
#include "support/OnScreenTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>

namespace arvo::test {
namespace {

const char* const k_DownloadCaption = "Firmware Download";

// The child: a download of seven steps whose last one fails, so that the history ends in two red
// lines (the step and the outcome) below six green ones.
TEST(FirmwareDownloadFontsChild, RunsADownload)
{
    if (EnvironmentValue("ARVO_DOWNLOAD_CHILD")[0] == 0)
        GTEST_SKIP() << "runs only as the child of the download font tests";
    SMethodScript script;
    script.steps = {{"Reading"}, {"Erasing"}, {"Programming"}, {"Verifying"}, {"Storing"}, {"Checking"},
                    {"Restarting", false}};
    CCommFirmwareDownloadManager manager;
    auto factory = std::make_unique<CFirmwareDownloadMethodFactory>();
    factory->AddMethod(std::make_unique<CScriptedMethod>(1, "Standard Download", script));
    manager.SetMethodFactory(std::move(factory));
    manager.SetCommunication(std::make_unique<CNamedCommunication>("USB"));
    ASSERT_TRUE(manager.SelectMethod(1));
    CFirmwareDownloadDlg dialog;
    dialog.SetManager(&manager, false);
    dialog.SetFirmwarePath("/home/user/firmware/Arvo4-Package.bin");
    dialog.SetShowHistory(true);
    EXPECT_EQ(dialog.DoModal(), kButtonCancel);
}

bool IsCrossRed(uint32_t rgb)
{
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r >= 160 && g <= 80 && b <= 80;
}

class CFirmwareDownloadFonts : public COnScreenTest {
protected:
    void ExpectTheOutcomeOnTheScreen(const std::string& screenSize);
};

// A suite for each screen size: each runs within its own time-out on a loaded machine.
class FirmwareDownloadFontsOnScreen : public CFirmwareDownloadFonts {};
class FirmwareDownloadFontsOn1024x768 : public CFirmwareDownloadFonts {};

TEST_F(FirmwareDownloadFontsOnScreen, TheWindowFitsA800x600ScreenAndTheHistoryShowsTheOutcome)
{
    ExpectTheOutcomeOnTheScreen("800x600");
}

TEST_F(FirmwareDownloadFontsOn1024x768, TheWindowFitsTheScreenAndTheHistoryShowsTheOutcome)
{
    ExpectTheOutcomeOnTheScreen("1024x768");
}

void CFirmwareDownloadFonts::ExpectTheOutcomeOnTheScreen(const std::string& screenSize)
{
    ASSERT_TRUE(UseScreen(screenSize)) << "no " << screenSize << " display with a window manager";
    CXServerSession& screen = Screen();
    for (const char* scale : {"1.0", "1.25", "1.5"}) {
        SCOPED_TRACE(scale);
        std::future<int> child = StartChild("FirmwareDownloadFontsChild.RunsADownload",
                                            {"ARVO_DOWNLOAD_CHILD=1", std::string("GDK_DPI_SCALE=") + scale});
        const Window window = screen.WaitForWindow(k_DownloadCaption, std::chrono::seconds(40));
        ASSERT_NE(window, 0u) << "no download dialog was mapped";
        // The outcome stands for two seconds before the dialog ends: the red marks of the failed
        // step and of the outcome, in the lower half of the window, where the history is.
        CXPicture picture;
        CXRect rect;
        int red = 0;
        screen.WaitUntil([&] {
            if (!screen.IsShown(window))
                return true;  // ended: the last picture stands
            rect = screen.Rect(window);
            picture = screen.TakeScreenPicture(rect);
            red = picture.Empty() ? 0
                                  : picture.CountPixels({0, picture.height / 2, picture.width, picture.height / 2},
                                                        IsCrossRed);
            return red > 0;
        }, std::chrono::seconds(10));
        if (red == 0)
            picture.WritePng(m_folder + std::string("/download-font-") + scale + ".png");
        EXPECT_GT(red, 0) << "the history's last lines are out of view (window at " << rect.x << "," << rect.y << " "
                          << rect.width << "x" << rect.height << ")";
        EXPECT_TRUE(screen.IsOnScreen(rect)) << "the window runs off the screen: " << rect.x << "," << rect.y << " "
                                             << rect.width << "x" << rect.height;
        if (screen.IsShown(window))
            ExpectInsideTheScreen(window, k_DownloadCaption);
        EXPECT_TRUE(screen.WaitForNoWindow(k_DownloadCaption, std::chrono::seconds(20)));
        EXPECT_EQ(child.get(), 0);
    }
}

}  // namespace
}  // namespace arvo::test
