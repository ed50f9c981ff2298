// tests/ui/DialogKeysOnScreenTest.cpp
// The open dialogs worked as a user at the screen works them: the dialog is shown by the view
// library in a fresh process of this test program, the test finds its window on the X server,
// gives it the focus and types through XTest. One Escape or one click of the close box cancels;
// Enter in the timeout field presses the default button with the typed timeout.

#include "ui/model/OpenDeviceDlg.h"
#include "ui/model/OpenSubDeviceDlg.h"

#include "support/VirtualDisplay.h"
#include "support/XServerSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

// The child: shows the dialog and writes how it ended ("<result> <timeout>") to ARVO_KEYS_RESULT.
TEST(DialogKeysOnScreen, ChildShowsOneDialog)
{
    const std::string which = EnvironmentValue("ARVO_KEYS_CHILD");
    if (which.empty())
        GTEST_SKIP() << "runs only as the child of the key tests";
    std::ofstream result(EnvironmentValue("ARVO_KEYS_RESULT"));
    if (which == "device") {
        COpenDeviceDlg dialog;
        COpenDeviceDlgInterface::Input input;
        input.records.emplace_back().SetNames("VAVAD 2", "ARVO4", "CANopen", "Kvaser_Bench Board v2 0", "CAN0");
        input.records.back().m_settings = {1000000, 500};
        input.records.back().m_furtherSettings = {{1000000, 0}, {500000, 0}};
        input.virtualDeviceNames = {"VAVAD 2"};
        dialog.Init(input);
        const int answer = dialog.DoModal();
        result << answer << " " << dialog.GetTimeout() << "\n";
    } else {
        COpenSubDeviceDlg dialog;
        dialog.Init({{"ARVO4", "ARVO2", "ARVO"}, {"CANopen"}, {"1000000", "500000"}});
        result << dialog.DoModal() << " 0\n";
    }
}

struct SKeysCase {
    const char* what;
    const char* child;
    const char* title;
    std::vector<std::string> keys;  // empty: a click of the close box
    const char* result;
};

TEST(DialogKeysOnScreen, OneKeyEndsTheDialogAsTheUserMeantIt)
{
    CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    CXServerSession screen(display.Number());
    ASSERT_TRUE(screen.IsOpen());
    const std::string folder = std::string(EnvironmentValue("ARVO_TEST_TMP")[0] != 0 ? EnvironmentValue("ARVO_TEST_TMP") : "/tmp");
    std::filesystem::create_directories(folder);
    const SKeysCase cases[] = {
        {"Escape cancels Open Device", "device", "Open Device", {"Escape"}, "2 500"},
        {"the close box cancels Open Device", "device", "Open Device", {}, "2 500"},
        {"Escape cancels Open Subdevice", "subdevice", "Open Subdevice", {"Escape"}, "2 0"},
        {"the close box cancels Open Subdevice", "subdevice", "Open Subdevice", {}, "2 0"},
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
        const std::string resultPath = folder + "/keys-" + c.child + ".txt";
        std::filesystem::remove(resultPath);
        auto child = std::async(std::launch::async, [&] {
            return RunOnDisplay("DialogKeysOnScreen.ChildShowsOneDialog", display.Number(),
                                {std::string("ARVO_KEYS_CHILD=") + c.child, "ARVO_KEYS_RESULT=" + resultPath},
                                std::chrono::seconds(30));
        });
        const Window window = screen.WaitForWindow(c.title);
        ASSERT_NE(window, 0u) << "the dialog's window was never mapped";
        screen.Focus(window);
        if (c.keys.empty())
            screen.RequestClose(window);
        for (const std::string& key : c.keys)
            ASSERT_TRUE(screen.PressKeys(key)) << key;
        EXPECT_TRUE(screen.WaitForNoWindow(c.title, std::chrono::seconds(3))) << "the window stays after one key";
        // A dialog that stayed is ended as a user would, so that the child ends too.
        for (int more = 0; more < 5 && !screen.WaitForNoWindow(c.title, std::chrono::milliseconds(300)); ++more)
            screen.PressKeys("Escape");
        EXPECT_EQ(child.get(), 0);
        std::string result;
        std::getline(std::ifstream(resultPath), result);
        EXPECT_EQ(result, c.result) << "the dialog's answer and timeout";
    }
}

// Open Device as the X server shows it: the timeout field ends where its slot does (86 + 55 of
// the template's 222 dialog units), short of its unit "ms" at 144.
TEST(DialogKeysOnScreen, TheTimeoutFieldStaysInItsSlot)
{
    CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    CXServerSession screen(display.Number());
    ASSERT_TRUE(screen.IsOpen());
    const std::string folder = std::string(EnvironmentValue("ARVO_TEST_TMP")[0] != 0 ? EnvironmentValue("ARVO_TEST_TMP") : "/tmp");
    auto child = std::async(std::launch::async, [&] {
        return RunOnDisplay("DialogKeysOnScreen.ChildShowsOneDialog", display.Number(),
                            {"ARVO_KEYS_CHILD=device", "ARVO_KEYS_RESULT=" + folder + "/keys-slot.txt"},
                            std::chrono::seconds(30));
    });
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
        picture.WritePng(folder + "/open-device-timeout.png");
    EXPECT_GT(right, 120 * unitX) << "no field drawn";
    EXPECT_LE(right, 141 * unitX + 2) << "the field runs past its slot, over its unit";
    screen.Focus(window);
    screen.PressKeys("Escape");
    EXPECT_EQ(child.get(), 0);
}

}  // namespace
}  // namespace arvo::test
