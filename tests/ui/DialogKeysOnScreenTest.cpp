// tests/ui/DialogKeysOnScreenTest.cpp
// The open dialogs worked as a user at the screen works them: the dialog is shown by the view
// library in a fresh process of this test program, the test finds its window on the X server,
// gives it the focus and types through XTest. One Escape or one click of the close box cancels;
// Enter in the timeout field presses the default button with the typed timeout.

#include "ui/model/OpenDeviceDlg.h"
#include "ui/model/OpenSubDeviceDlg.h"

#include "OpenDeviceDlgInput.h"
#include "support/OnScreenTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// The child: shows the dialog and writes how it ended ("<result> <timeout>", then the baud rate
// or the device name and bit rate chosen) to ARVO_KEYS_RESULT.
TEST(DialogKeysOnScreenChild, ShowsOneDialog)
{
    const std::string which = EnvironmentValue("ARVO_KEYS_CHILD");
    if (which.empty())
        GTEST_SKIP() << "runs only as the child of the key tests";
    std::ofstream result(EnvironmentValue("ARVO_KEYS_RESULT"));
    if (which == "device") {
        COpenDeviceDlg dialog;
        dialog.Init(OneCanPathInput());
        const int answer = dialog.DoModal();
        result << answer << " " << dialog.GetTimeout() << "\n" << dialog.GetBaudrate() << "\n";
    } else {
        COpenSubDeviceDlg dialog;
        dialog.Init({{"ARVO4", "ARVO2", "ARVO"}, {"CANopen"}, {"1000000", "500000"}});
        const int answer = dialog.DoModal();
        const COpenSubDeviceDlg::Choice choice = dialog.GetChoice();
        result << answer << " 0\n" << choice.deviceName << " " << choice.bitRate << "\n";
    }
}

struct SKeysCase {
    const char* what;
    const char* child;
    const char* title;
    std::vector<std::string> keys;  // empty: a click of the close box
    const char* result;
    const char* choice = nullptr;  // the choice it wrote, when the case looks at it
};

class DialogKeysOnScreen : public COnScreenTest {
protected:
    // Shows the dialog (ARVO_KEYS_CHILD's "device" or "subdevice") in a child; it writes its end to `result`.
    std::future<int> StartDialog(const std::string& which, const std::string& result)
    {
        return StartChild("DialogKeysOnScreenChild.ShowsOneDialog",
                          {"ARVO_KEYS_CHILD=" + which, "ARVO_KEYS_RESULT=" + result}, std::chrono::seconds(30));
    }

    // Shows the case's dialog, types its keys (none: a click of the close box) and checks how the
    // dialog ended.
    void WorkDialog(const SKeysCase& c)
    {
        CXServerSession& screen = Screen();
        const std::string resultPath = m_folder + "/keys-" + c.child + ".txt";
        std::filesystem::remove(resultPath);
        std::future<int> child = StartDialog(c.child, resultPath);
        const Window window = screen.WaitForWindow(c.title);
        ASSERT_NE(window, 0u) << "the dialog's window was never mapped";
        screen.Focus(window);
        if (c.keys.empty())
            screen.RequestClose(window);
        for (const std::string& key : c.keys)
            ASSERT_TRUE(screen.PressKeys(key)) << key;
        EXPECT_TRUE(screen.WaitForNoWindow(c.title, std::chrono::seconds(5))) << "the window stays after the keys";
        EscapeWhatStayed(c.title);
        EXPECT_EQ(child.get(), 0);
        std::ifstream in(resultPath);
        std::string result, choice;
        std::getline(in, result);
        std::getline(in, choice);
        EXPECT_EQ(result, c.result) << "the dialog's answer and timeout";
        if (c.choice != nullptr) {
            EXPECT_EQ(choice, c.choice);
        }
    }
};

TEST_F(DialogKeysOnScreen, OneKeyEndsTheDialogAsTheUserMeantIt)
{
    const SKeysCase cases[] = {
        {"Escape cancels Open Device", "device", "Open Device", {"Escape"}, "2 500"},
        {"the close box cancels Open Device", "device", "Open Device", {}, "2 500"},
        {"Escape cancels Open Subdevice", "subdevice", "Open Subdevice", {"Escape"}, "2 0"},
        {"the close box cancels Open Subdevice", "subdevice", "Open Subdevice", {}, "2 0"},
        // The focus on the device list, closed: Enter presses the default button, Open.
        {"Enter as Open Device opens presses Open", "device", "Open Device", {"Return"}, "1 500"},
        // Five lists above it: the sixth stop of the tab order is the timeout field, its text
        // selected on entry.
        {"Enter in the timeout field opens",
         "device",
         "Open Device",
         {"Tab", "Tab", "Tab", "Tab", "Tab", "7", "5", "0", "Return"},
         "1 750"},
    };
    for (const SKeysCase& c : cases) {
        SCOPED_TRACE(c.what);
        WorkDialog(c);
    }
}

// A choice in a list leaves the keyboard focus on that list: the next Tab goes on from there, and
// a next arrow key moves in the same list.
TEST_F(DialogKeysOnScreen, AChoiceInAListLeavesTheFocusOnIt)
{
    const std::vector<std::string> toBaudrate = {"Tab", "Tab", "Tab", "Tab"};  // the fifth list
    const auto then = [](std::vector<std::string> keys, const std::vector<std::string>& more) {
        keys.insert(keys.end(), more.begin(), more.end());
        return keys;
    };
    const SKeysCase cases[] = {
        {"Open Device, the baud rate chosen by an arrow key",
         "device",
         "Open Device",
         then(toBaudrate, {"Down", "Tab", "7", "5", "0", "Return"}),
         "1 750",
         "500000"},
        {"Open Device, the baud rate chosen in the list's popup",
         "device",
         "Open Device",
         then(toBaudrate, {"Alt_L+Down", "Down", "Return", "Tab", "7", "5", "0", "Return"}),
         "1 750",
         "500000"},
        // A focus gone back to the device list would take the second arrow key there.
        {"Open Subdevice, two arrow keys in the bit rate list",
         "subdevice",
         "Open Subdevice",
         {"Tab", "Tab", "Down", "Down", "Tab", "Return"},
         "1 0",
         "ARVO4 500000"},
    };
    for (const SKeysCase& c : cases) {
        SCOPED_TRACE(c.what);
        WorkDialog(c);
    }
}

// Open Device as the X server shows it: the timeout field ends where its slot does (86 + 55 of
// the template's 222 dialog units), short of its unit "ms" at 144.
TEST_F(DialogKeysOnScreen, TheTimeoutFieldStaysInItsSlot)
{
    CXServerSession& screen = Screen();
    std::future<int> child = StartDialog("device", m_folder + "/keys-slot.txt");
    const Window window = screen.WaitForWindow("Open Device");
    ASSERT_NE(window, 0u);
    const CXRect rect = screen.Rect(window);
    const double unitX = rect.width / 222.0, unitY = rect.height / 135.0;
    // The field's white face along its middle row, looked for from its left end to the lists' right end.
    const int row = static_cast<int>(93 * unitY);
    CXPicture picture;
    int right = -1;
    screen.WaitUntil([&] {
        picture = screen.TakeScreenPicture(rect);
        right = -1;
        for (int x = static_cast<int>(86 * unitX); x < static_cast<int>(207 * unitX); ++x)
            if (picture.Pixel(x, row) == 0xFFFFFF)
                right = x;
        return right >= 0;
    }, std::chrono::seconds(5));
    if (right > 141 * unitX + 2)
        picture.WritePng(m_folder + "/open-device-timeout.png");
    EXPECT_GT(right, 120 * unitX) << "no field drawn";
    EXPECT_LE(right, 141 * unitX + 2) << "the field runs past its slot, over its unit";
    screen.Focus(window);
    screen.PressKeys("Escape");
    EXPECT_EQ(child.get(), 0);
}

// The theme's selection colour, in which the default button is framed.
bool IsSelectionBlue(uint32_t rgb)
{
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return b >= 160 && b > r + 60 && b > g + 30;
}

// Open Device as it opens: Open (157,110 50 x 14 of the template's 222 x 135 dialog units) is drawn
// as the default button, framed, and Cancel (86,110) is not.
class DefaultButtonOnScreen : public DialogKeysOnScreen {};

TEST_F(DefaultButtonOnScreen, OpenIsDrawnAsTheDefaultButton)
{
    CXServerSession& screen = Screen();
    std::future<int> child = StartDialog("device", m_folder + "/keys-default.txt");
    const Window window = screen.WaitForWindow("Open Device");
    ASSERT_NE(window, 0u);
    const auto slot = [&](int x, const CXRect& rect) {
        const double unitX = rect.width / 222.0, unitY = rect.height / 135.0;
        return CXRect{static_cast<int>(x * unitX), static_cast<int>(110 * unitY), static_cast<int>(50 * unitX),
                      static_cast<int>(14 * unitY)};
    };
    CXPicture picture;
    int open = 0, cancel = 0;
    screen.WaitUntil([&] {
        const CXRect rect = screen.Rect(window);
        picture = screen.TakeScreenPicture(rect);
        open = picture.CountPixels(slot(157, rect), IsSelectionBlue);
        cancel = picture.CountPixels(slot(86, rect), IsSelectionBlue);
        return open > 0;
    }, std::chrono::seconds(10));
    if (open == 0 || cancel != 0)
        picture.WritePng(m_folder + "/open-device-default.png");
    EXPECT_GT(open, 20) << "Open is not drawn as the default button";
    EXPECT_EQ(cancel, 0) << "Cancel is drawn as a default button";
    screen.Focus(window);
    screen.PressKeys("Escape");
    EXPECT_EQ(child.get(), 0);
}

}  // namespace
}  // namespace arvo::test
