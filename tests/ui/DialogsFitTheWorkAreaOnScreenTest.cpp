// tests/ui/DialogsFitTheWorkAreaOnScreenTest.cpp
// Every dialog and sub-dialog of the view library at the fonts a user may run (GDK_DPI_SCALE 1.0,
// 1.25 and 1.5) on the small screens a user may have (800x600 and 1024x768): shown one after the
// other by their models' own code path in a child of this test program, each window, with the
// frame the window manager puts around it, lies inside the screen, so that every button of it can
// be reached; a dialog laid out by the view keeps the template's margins from its edges. The test ends each as a user would, by Escape (the progress window when its export
// has ended).

#include "ShownDialogs.h"
#include "support/HeldParameterExport.h"
#include "support/OnScreenTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>

namespace arvo::test {
namespace {

struct SShownDialog {
    const char* title;
    std::function<int()> show;
    bool margins = false;  // laid out by the view: it keeps the template's margins from its edges
    bool chooser = false;  // a file or folder chooser: at its default size, not the screen's
};


// The export is held until this file appears: the test makes it once it has looked.
std::string HeldExportRelease()
{
    return EnvironmentValue("ARVO_FIT_RELEASE");
}

const SShownDialog k_Dialogs[] = {
    {"Open Device", shown::ShowOpenDevice},
    {"Open Drive Communication", shown::ShowOpenNode<COpenDriveDlg>},
    {"Open PLC Communication", shown::ShowOpenNode<COpenPlcDlg>},
    {"Open Subdevice", shown::ShowOpenSubDevice},
    {"Configure Recorder", shown::ShowConfigureRecorder},
    {"Parameter Export", [] { return ShowHeldParameterExport(HeldExportRelease()); }},
    {"Display Data", shown::ShowDisplayData},
    {CSetupScaleDlg::k_Caption, shown::ShowSetupScale, true},
    {"Export", shown::ShowMessageBox},
    {"Content of ReadMe.txt", shown::ShowTextViewer},
    {"Select Firmware ", shown::ShowSelectFirmware, true},
    {"Open", shown::ShowFileChooser, false, true},
    {"Save As", shown::ShowSaveFileChooser, false, true},
    {"Browse for Folder", shown::ShowFolderChooser, false, true},
};

// The child: every dialog in turn, each shown until the test ends it.
TEST(DialogsFitChild, ShowsEveryDialog)
{
    if (EnvironmentValue("ARVO_FIT_RELEASE")[0] == 0)
        GTEST_SKIP() << "runs only as the child of the work-area tests";
    for (const SShownDialog& dialog : k_Dialogs) {
        SCOPED_TRACE(dialog.title);
        EXPECT_EQ(dialog.show(), 0);
    }
}

class CDialogsFitTheWorkArea : public COnScreenTest {
protected:
    void ExpectEveryDialogInside(const std::string& screenSize, const std::string& scale)
    {
        ASSERT_TRUE(UseScreen(screenSize)) << "no " << screenSize << " display with a window manager";
        CXServerSession& screen = Screen();
        const std::string release = m_folder + "/fit-release-" + screenSize + "-" + scale;
        std::filesystem::remove(release);
        std::future<int> child = StartChild("DialogsFitChild.ShowsEveryDialog",
                                            {"ARVO_FIT_RELEASE=" + release, "GDK_DPI_SCALE=" + scale},
                                            std::chrono::seconds(180));
        for (const SShownDialog& dialog : k_Dialogs) {
            SCOPED_TRACE(dialog.title);
            const Window window = screen.WaitForWindow(dialog.title, std::chrono::seconds(60));
            ASSERT_NE(window, 0u) << "never mapped";
            ExpectInsideTheScreen(window, dialog.title);
            ExpectCentredOnTheScreen(window, dialog.title);
            if (dialog.chooser)
                ExpectAtTheChoosersDefaultSize(window);
            if (dialog.margins)
                ExpectMarginsFromTheEdges(window, std::string("margins-") + dialog.title + "-" + screenSize + "-" + scale);
            if (std::string(dialog.title) == "Parameter Export")
                std::ofstream(release) << "looked\n";  // the export ends, and the window with it
            else
                EscapeWhatStayed(dialog.title);
            EXPECT_TRUE(screen.WaitForNoWindow(dialog.title, std::chrono::seconds(30)));
        }
        EXPECT_EQ(child.get(), 0);
    }
};

// One suite for each screen and font scale: each runs within its own time-out on a loaded machine.
class DialogsFit800x600AtTheDefaultFont : public CDialogsFitTheWorkArea {};
TEST_F(DialogsFit800x600AtTheDefaultFont, EveryDialogLiesInsideTheScreen)
{
    ExpectEveryDialogInside("800x600", "1.0");
}

class DialogsFit800x600AtAQuarterLargerFont : public CDialogsFitTheWorkArea {};
TEST_F(DialogsFit800x600AtAQuarterLargerFont, EveryDialogLiesInsideTheScreen)
{
    ExpectEveryDialogInside("800x600", "1.25");
}

class DialogsFit800x600AtAHalfLargerFont : public CDialogsFitTheWorkArea {};
TEST_F(DialogsFit800x600AtAHalfLargerFont, EveryDialogLiesInsideTheScreen)
{
    ExpectEveryDialogInside("800x600", "1.5");
}

class DialogsFit1024x768AtTheDefaultFont : public CDialogsFitTheWorkArea {};
TEST_F(DialogsFit1024x768AtTheDefaultFont, EveryDialogLiesInsideTheScreen)
{
    ExpectEveryDialogInside("1024x768", "1.0");
}

class DialogsFit1024x768AtAQuarterLargerFont : public CDialogsFitTheWorkArea {};
TEST_F(DialogsFit1024x768AtAQuarterLargerFont, EveryDialogLiesInsideTheScreen)
{
    ExpectEveryDialogInside("1024x768", "1.25");
}

class DialogsFit1024x768AtAHalfLargerFont : public CDialogsFitTheWorkArea {};
TEST_F(DialogsFit1024x768AtAHalfLargerFont, EveryDialogLiesInsideTheScreen)
{
    ExpectEveryDialogInside("1024x768", "1.5");
}

}  // namespace
}  // namespace arvo::test
