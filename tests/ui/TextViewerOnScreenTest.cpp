// tests/ui/TextViewerOnScreenTest.cpp
// The text viewer as the X server shows it: its window sized from the template's dialog units at
// the font in use (here a small one), and Exit in the middle below the text, as the template has
// it. The viewer is shown by the view library in a fresh process of this test program.

#include "ui/model/ShowFileContentDlg.h"

#include "support/OnScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <string>

namespace arvo::test {
namespace {

const char* const k_Title = "Content of ReadMe.txt";

TEST(TextViewerOnScreenChild, ShowsTheViewer)
{
    if (EnvironmentValue("ARVO_VIEWER_CHILD")[0] == 0)
        GTEST_SKIP() << "runs only as the child of the viewer test";
    ShowTextInViewer("ReadMe.txt", "Read me\tplease");
}

using TextViewerOnScreen = COnScreenTest;

TEST_F(TextViewerOnScreen, SizedFromTheFontInUseWithExitInTheMiddle)
{
    CXServerSession& screen = Screen();
    std::future<int> child = StartChild("TextViewerOnScreenChild.ShowsTheViewer",
                                        {"ARVO_VIEWER_CHILD=1", GtkFontSetting(m_folder + "/viewer-settings", "DejaVu Sans 6")});
    const Window viewer = screen.WaitForWindow(k_Title);
    ASSERT_NE(viewer, 0u);
    const CXRect rect = screen.Rect(viewer);
    // 360 x 300 dialog units of a 6-point font are well inside the 630 x 600 pixels of a fixed
    // 7 x 16 pixels per four and eight units.
    EXPECT_LT(rect.width, 560);
    EXPECT_LT(rect.height, 520);
    // Exit's caption, the ink in the bottom band, centred under the text.
    int left = rect.width, right = -1;
    screen.WaitUntil([&] {
        const CXPicture picture = screen.TakeScreenPicture(rect);
        left = picture.width;
        right = -1;
        for (int y = std::max(picture.height - 50, 0); y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                if (const uint32_t pixel = picture.Pixel(x, y); (pixel >> 16) < 0x70 && (pixel & 0xFF) < 0x70) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right >= 0 && (picture.Pixel(2, 2) & 0xFF) > 0xC0;  // drawn: the window's face is light
    }, std::chrono::seconds(5));
    ASSERT_GE(right, 0) << "no Exit drawn";
    EXPECT_LE(std::abs((left + right) / 2 - rect.width / 2), 4) << "Exit's caption from " << left << " to " << right;
    screen.Focus(viewer);
    screen.PressKeys("Return");
    EXPECT_TRUE(screen.WaitForNoWindow(k_Title));
    EXPECT_EQ(child.get(), 0);
}

}  // namespace
}  // namespace arvo::test
