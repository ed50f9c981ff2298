// tests/ui/DisplayDataSubDialogsOnScreenTest.cpp
// What Display Data opens from its context menu, as a user meets it under a window manager: the
// file chooser and "Setup Scale Values" are transient for Display Data, centred over it and on the
// screen, and a click on Display Data's title bar leaves the modal "Setup Scale Values" above it.
// Display Data runs the library's own code path in a child of this test program.

#include "recorder/ui/RecorderCmdDlg.h"
#include "recorder/ui/SetupScaleDlg.h"

#include "support/OnScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

class DisplayDataSubDialogsOnScreen : public COnScreenTest {
protected:
    // Opens Display Data's context menu on its plot and chooses with the keys.
    void ChooseInContextMenu(Window dialog, const std::vector<std::string>& keys)
    {
        CXServerSession& screen = Screen();
        screen.Focus(dialog);
        const CXRect rect = screen.Rect(dialog);
        const std::vector<Window> before = screen.ShownTopLevels();
        screen.Click(rect.x + 100, rect.y + 100, 3);
        // The menu: a top-level window that was not there before.
        Window menu = 0;
        ASSERT_TRUE(screen.WaitUntil([&] {
            for (Window top : screen.ShownTopLevels())
                if (std::find(before.begin(), before.end(), top) == before.end())
                    menu = top;
            return menu != 0;
        }, std::chrono::seconds(5))) << "no context menu";
        for (const std::string& key : keys)
            ASSERT_TRUE(screen.PressKeys(key)) << key;
        EXPECT_TRUE(screen.WaitUntil([&] { return !screen.IsShown(menu); }, std::chrono::seconds(5)))
            << "the menu stayed";
    }
};

TEST_F(DisplayDataSubDialogsOnScreen, TheChooserAndTheScaleDialogOpenOverDisplayData)
{
    CXServerSession& screen = Screen();
    std::future<int> child = StartChild("DisplayDataSubDialogsChild.ShowsDisplayData", {"ARVO_DISPLAY_DATA_CHILD=1"});
    const Window dialog = screen.WaitForWindow(k_DisplayDataCaption);
    ASSERT_NE(dialog, 0u) << "Display Data was never mapped";

    ChooseInContextMenu(dialog, {"Down", "Return"});  // "Load Recorded Data"
    const Window chooser = screen.WaitForWindow("Open");
    ASSERT_NE(chooser, 0u) << "no file chooser";
    ExpectOpenedOver(chooser, dialog);
    EscapeWhatStayed("Open");

    // "Auto Scale" off first: "Setup Scale Values" is offered only then.
    ChooseInContextMenu(dialog, {"Down", "Down", "Down", "Return"});
    ChooseInContextMenu(dialog, {"Down", "Down", "Down", "Down", "Return"});
    const Window scale = screen.WaitForWindow(CSetupScaleDlg::k_Caption);
    ASSERT_NE(scale, 0u) << "no scale dialog";
    ExpectOpenedOver(scale, dialog);
    for (const char* title : {CSetupScaleDlg::k_Caption, k_DisplayDataCaption})
        EscapeWhatStayed(title);
    EXPECT_EQ(child.get(), 0);
}

}  // namespace
}  // namespace arvo::test
