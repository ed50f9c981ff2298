// tests/ui/DisplayDataSubDialogsOnScreenTest.cpp
// What Display Data opens from its context menu, as a user meets it under a window manager, at the
// fonts a user may run (GDK_DPI_SCALE 1.0, 1.25, 1.5) on 800x600 and 1024x768 screens: the file
// choosers ("Open" and "Save As", each at its default size) and "Setup Scale Values" are transient
// for Display Data, centred over it and on the screen, frame and all, and a click on Display Data's title bar leaves the modal "Setup Scale
// Values" above it. The menu opens from the keyboard as from a right click. Display Data runs the library's own code path in a child of this test program.

#include "recorder/ui/RecorderCmdDlg.h"
#include "recorder/ui/SetupScaleDlg.h"

#include "support/OnScreenTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

const char* const k_DisplayDataCaption = "Display Data";

TEST(DisplayDataSubDialogsChild, ShowsDisplayData)
{
    if (EnvironmentValue("ARVO_DISPLAY_DATA_CHILD")[0] == 0)
        GTEST_SKIP() << "runs only as the child of the Display Data sub-dialog tests";
    CRecorderCmdDlg dialog;
    dialog.DoModal();
}

class CDisplayDataSubDialogs : public COnScreenTest {
protected:
    // The setting ("NAME=value") that has the child's file chooser remember, as GTK keeps it in the
    // user's settings, a size larger than any screen (a user's earlier one on a larger screen): a
    // settings folder of its own, `name`d beside the test's files.
    std::string ChooserRememberingALargeSize(const std::string& name) const
    {
        const std::string folder = m_folder + "/chooser-settings-" + name;
        std::filesystem::create_directories(folder + "/glib-2.0/settings");
        std::ofstream(folder + "/glib-2.0/settings/keyfile")
            << "[org/gtk/settings/file-chooser]\nwindow-size=(3000, 3000)\n";
        return "XDG_CONFIG_HOME=" + folder;
    }

    // Opens Display Data's context menu, by a right click on its plot or by the key given, and
    // chooses with the keys.
    void ChooseInContextMenu(Window dialog, const std::vector<std::string>& keys, const std::string& menuKey = "")
    {
        CXServerSession& screen = Screen();
        screen.Focus(dialog);
        const CXRect rect = screen.Rect(dialog);
        const std::vector<Window> before = screen.ShownTopLevels();
        if (menuKey.empty())
            screen.Click(rect.x + 100, rect.y + 100, 3);
        else
            ASSERT_TRUE(screen.PressKeys(menuKey)) << menuKey;
        // The menu: a top-level window that was not there before.
        const Window menu = WaitForNewTopLevel(before, std::chrono::seconds(5));
        ASSERT_NE(menu, 0u) << "no context menu";
        for (const std::string& key : keys)
            ASSERT_TRUE(screen.PressKeys(key)) << key;
        EXPECT_TRUE(screen.WaitUntil([&] { return !screen.IsShown(menu); }, std::chrono::seconds(5)))
            << "the menu stayed";
    }

    // The file chooser a command of the context menu opens (`keys`), titled so: on the screen,
    // opened over Display Data, at its default size (720x480, wider where its font needs it), not the
    // remembered one cut down to the screen; then ended by Escape.
    void ExpectChooserOverIt(Window dialog, const std::vector<std::string>& keys, const std::string& title)
    {
        SCOPED_TRACE(title);
        CXServerSession& screen = Screen();
        ChooseInContextMenu(dialog, keys);
        const Window chooser = screen.WaitForWindow(title);
        ASSERT_NE(chooser, 0u) << "no file chooser";
        ExpectInsideTheScreen(chooser, "the file chooser");
        ExpectOpenedOver(chooser, dialog);
        ExpectAtTheChoosersDefaultSize(chooser);
        EscapeWhatStayed(title);
    }

    // Display Data in a child at the font scale on the screen in use, its file chooser remembering a
    // large size in settings of its own (`name`d); the window is 0 when it was never mapped.
    Window StartDisplayData(const std::string& scale, const std::string& name, std::future<int>& child)
    {
        child = StartChild("DisplayDataSubDialogsChild.ShowsDisplayData",
                           {"ARVO_DISPLAY_DATA_CHILD=1", "GDK_DPI_SCALE=" + scale, "GSETTINGS_BACKEND=keyfile",
                            ChooserRememberingALargeSize(name)});
        const Window dialog = Screen().WaitForWindow(k_DisplayDataCaption, std::chrono::seconds(60));
        if (dialog != 0)
            ExpectInsideTheScreen(dialog, k_DisplayDataCaption);
        return dialog;
    }

    // Display Data at the font scale on a screen of the size, its choosers and its scale dialog
    // opened over it and checked. A chooser keeps the size it had when it closes for the next
    // one: each chooser is opened by a Display Data of its own that remembers the large size.
    void OpenTheSubDialogs(const std::string& screenSize, const std::string& scale)
    {
        ASSERT_TRUE(UseScreen(screenSize)) << "no " << screenSize << " display with a window manager";
        CXServerSession& screen = Screen();
        std::future<int> child;
        const Window saving = StartDisplayData(scale, "save-" + screenSize + "-" + scale, child);
        ASSERT_NE(saving, 0u) << "Display Data was never mapped";
        ExpectChooserOverIt(saving, {"Down", "Down", "Return"}, "Save As");  // "Save && Export Recorded Data"
        EscapeWhatStayed(k_DisplayDataCaption);
        EXPECT_EQ(child.get(), 0);

        const Window dialog = StartDisplayData(scale, "open-" + screenSize + "-" + scale, child);
        ASSERT_NE(dialog, 0u) << "Display Data was never mapped";
        ExpectChooserOverIt(dialog, {"Down", "Return"}, "Open");  // "Load Recorded Data"

        // "Auto Scale" off first: "Setup Scale Values" is offered only then.
        ChooseInContextMenu(dialog, {"Down", "Down", "Down", "Return"});
        ChooseInContextMenu(dialog, {"Down", "Down", "Down", "Down", "Return"});
        const Window scaleDialog = screen.WaitForWindow(CSetupScaleDlg::k_Caption);
        ASSERT_NE(scaleDialog, 0u) << "no scale dialog";
        ExpectInsideTheScreen(scaleDialog, CSetupScaleDlg::k_Caption);
        ExpectOpenedOver(scaleDialog, dialog);
        for (const char* title : {CSetupScaleDlg::k_Caption, k_DisplayDataCaption})
            EscapeWhatStayed(title);
        EXPECT_EQ(child.get(), 0);
    }

    // Display Data worked by the keyboard alone: the Menu key and Shift+F10 open its context menu
    // wherever the focus is, and its commands open what they open from a right click.
    void OpenTheSubDialogsByKeys()
    {
        CXServerSession& screen = Screen();
        std::future<int> child = StartChild("DisplayDataSubDialogsChild.ShowsDisplayData", {"ARVO_DISPLAY_DATA_CHILD=1"});
        const Window dialog = screen.WaitForWindow(k_DisplayDataCaption, std::chrono::seconds(60));
        ASSERT_NE(dialog, 0u) << "Display Data was never mapped";
        for (const char* menuKey : {"Menu", "Shift_L+F10"}) {
            SCOPED_TRACE(menuKey);
            ChooseInContextMenu(dialog, {"Down", "Return"}, menuKey);  // "Load Recorded Data"
            const Window chooser = screen.WaitForWindow("Open");
            ASSERT_NE(chooser, 0u) << "no file chooser";
            ExpectOpenedOver(chooser, dialog);
            EscapeWhatStayed("Open");
        }
        ASSERT_TRUE(screen.PressKeys("Tab"));  // the focus elsewhere: the menu still opens
        ChooseInContextMenu(dialog, {"Down", "Down", "Down", "Return"}, "Menu");  // "Auto Scale" off
        ChooseInContextMenu(dialog, {"Down", "Down", "Down", "Down", "Return"}, "Shift_L+F10");
        const Window scaleDialog = screen.WaitForWindow(CSetupScaleDlg::k_Caption);
        ASSERT_NE(scaleDialog, 0u) << "no scale dialog";
        ExpectOpenedOver(scaleDialog, dialog);
        for (const char* title : {CSetupScaleDlg::k_Caption, k_DisplayDataCaption})
            EscapeWhatStayed(title);
        EXPECT_EQ(child.get(), 0);
    }
};

// A suite for each screen size and the larger fonts on it (each test starts Display Data twice):
// each runs within its own time-out on a loaded machine.
class DisplayDataSubDialogsOn800x600 : public CDisplayDataSubDialogs {};
class DisplayDataSubDialogsOn800x600AtLargerFonts : public CDisplayDataSubDialogs {};
class DisplayDataSubDialogsOn1024x768 : public CDisplayDataSubDialogs {};
class DisplayDataSubDialogsOn1024x768AtLargerFonts : public CDisplayDataSubDialogs {};

TEST_F(DisplayDataSubDialogsOn800x600, OpenOverItAtTheDefaultFont)
{
    OpenTheSubDialogs("800x600", "1.0");
}

TEST_F(DisplayDataSubDialogsOn800x600AtLargerFonts, OpenOverItAtAQuarterLargerFont)
{
    OpenTheSubDialogs("800x600", "1.25");
}

TEST_F(DisplayDataSubDialogsOn800x600AtLargerFonts, OpenOverItAtAHalfLargerFont)
{
    OpenTheSubDialogs("800x600", "1.5");
}

TEST_F(DisplayDataSubDialogsOn800x600, OpenFromTheKeyboardAlone)
{
    OpenTheSubDialogsByKeys();
}

TEST_F(DisplayDataSubDialogsOn1024x768, OpenOverItAtTheDefaultFont)
{
    OpenTheSubDialogs("1024x768", "1.0");
}

TEST_F(DisplayDataSubDialogsOn1024x768AtLargerFonts, OpenOverItAtAQuarterLargerFont)
{
    OpenTheSubDialogs("1024x768", "1.25");
}

TEST_F(DisplayDataSubDialogsOn1024x768AtLargerFonts, OpenOverItAtAHalfLargerFont)
{
    OpenTheSubDialogs("1024x768", "1.5");
}

}  // namespace
}  // namespace arvo::test
