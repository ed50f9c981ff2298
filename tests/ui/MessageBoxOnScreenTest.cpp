// tests/ui/MessageBoxOnScreenTest.cpp
// The message box as the X server shows it: laid out with the font it is drawn in, a message of
// four long lines stays four lines above its buttons, and its icon fits its slot. The box is shown
// by the view library in a fresh process of this test program.

#include "ui/model/MessageDialog.h"

#include "support/OnScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

const char* const k_Caption = "Export";
const char* const k_Line = "The parameters of the drive are written to the export file now";

TEST(MessageBoxOnScreenChild, ShowsTheBox)
{
    if (EnvironmentValue("ARVO_BOX_CHILD")[0] == 0)
        GTEST_SKIP() << "runs only as the child of the box test";
    const std::string text = std::string(k_Line) + "\n" + k_Line + "\n" + k_Line + "\n" + k_Line;
    EXPECT_NE(CMessageDialog(1, text, "", "", "", k_Caption).Show(), 0);
}

using MessageBoxOnScreen = COnScreenTest;

TEST_F(MessageBoxOnScreen, FourLongLinesStayFourLinesAboveTheButtons)
{
    CXServerSession& screen = Screen();
    // A larger font than GTK's default: the box must be measured in it, not at fixed metrics.
    const std::string folder = m_folder + "/box-settings";
    std::future<int> child = StartChild("MessageBoxOnScreenChild.ShowsTheBox",
                                        {"ARVO_BOX_CHILD=1", GtkFontSetting(folder, "DejaVu Sans 12")});
    const Window box = screen.WaitForWindow(k_Caption);
    ASSERT_NE(box, 0u);
    const CXRect rect = screen.Rect(box);
    // Right of the icon (16 + 32 + 16 pixels): the message's four lines, then the buttons' captions.
    std::vector<std::pair<int, int>> bands;
    CXPicture picture;
    screen.WaitUntil([&] {
        picture = screen.TakeScreenPicture(rect);
        bands = picture.InkBands({64, 0, picture.width - 64, picture.height});  // one band a line
        return bands.size() >= 5;
    }, std::chrono::seconds(5));
    if (bands.size() != 5)
        picture.WritePng(folder + "/message-box-lines.png");
    EXPECT_EQ(bands.size(), 5u) << "four lines of text and the row of buttons";
    // The icon left of the message is drawn inside its 32-pixel slot (16 to 48 across).
    const uint32_t background = picture.Pixel(2, 2);
    int top = picture.height, bottom = -1;
    for (int y = 0; y < picture.height; ++y)
        if (picture.CountPixels({0, y, 56, 1}, [&](uint32_t pixel) { return pixel != background; }) > 0) {
            top = std::min(top, y);
            bottom = y;
        }
    EXPECT_LE(bottom - top + 1, 32) << "the icon's height";
    EXPECT_EQ(picture.CountPixels({0, 0, 16, picture.height}, [&](uint32_t pixel) { return pixel != background; }), 0)
        << "the icon reaches left of its slot";
    screen.Focus(box);
    screen.PressKeys("Return");
    EXPECT_TRUE(screen.WaitForNoWindow(k_Caption));
    EXPECT_EQ(child.get(), 0);
}

}  // namespace
}  // namespace arvo::test
