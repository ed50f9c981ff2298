// tests/ui/TextViewerOnScreenTest.cpp
// The text viewer as the X server shows it: its window sized from the template's dialog units at
// the font in use (here a small one), and Exit in the middle below the text, as the template has
// it; the columns of the export report, which line up by blanks, start at one place on every row.
// The viewer is shown by the view library in a fresh process of this test program.

#include "paramexport/ParameterExportImportNetwork.h"
#include "ui/model/ShowFileContentDlg.h"

#include "support/OnScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {
namespace {

const char* const k_Title = "Content of ReadMe.txt";

TEST(TextViewerOnScreenChild, ShowsTheViewer)
{
    if (EnvironmentValue("ARVO_VIEWER_CHILD")[0] == 0)
        GTEST_SKIP() << "runs only as the child of the viewer test";
    ShowTextInViewer("ReadMe.txt", "Read me\tplease");
}

const char* const k_ReportTitle = "Content of Report";

// The child of the report test: a network's object errors as the export report writes them, names
// of narrow and of wide letters (the last exactly the column's width) before the error code column.
TEST(TextViewerOnScreenChild, ShowsAReport)
{
    if (EnvironmentValue("ARVO_REPORT_CHILD")[0] == 0)
        GTEST_SKIP() << "runs only as the child of the report test";
    CParameterExportImportNetwork network("CANopen");
    ASSERT_TRUE(network.AddObjectError(1, 0x2000, 0, "iiiiiiii", "", 0x06020000, ""));
    ASSERT_TRUE(network.AddObjectError(1, 0x2001, 0, "WWWWWWWW", "", 0x06090011, ""));
    ASSERT_TRUE(network.AddObjectError(1, 0x2002, 0, "Maximal Following Error Window Of Axis 1", "", 0x06040043, ""));
    std::string report;
    ASSERT_TRUE(network.WriteTextHeader(report) && network.WriteObjectErrorTitle(report) &&
                network.WriteObjectErrorTable(report, 0));
    ShowTextInViewer("Report", report);
}

class TextViewerOnScreen : public COnScreenTest {
protected:
    // Runs the child test of this program that shows a viewer, with `setting` set and the font
    // given; the viewer's window titled so once it is mapped, else 0.
    Window ShowViewer(const std::string& childTest, const std::string& setting, const std::string& font,
                      const char* title)
    {
        m_child = StartChild(childTest, {setting + "=1", GtkFontSetting(m_folder + "/" + setting, font)});
        return Screen().WaitForWindow(title);
    }

    std::future<int> m_child;
};

// Each row's error code, the last cell of the row (eight hexadecimal digits after "0x"), ends at
// one place: it starts at one column, and a column stands at one place only in a font whose
// characters are all as wide.
TEST_F(TextViewerOnScreen, TheReportsColumnsStartAtOnePlaceOnEveryRow)
{
    CXServerSession& screen = Screen();
    const Window viewer = ShowViewer("TextViewerOnScreenChild.ShowsAReport", "ARVO_REPORT_CHILD", "DejaVu Sans 8",
                                     k_ReportTitle);
    ASSERT_NE(viewer, 0u);
    CXRect rect, frame;
    ASSERT_TRUE(screen.WaitUntilStill(viewer, rect, frame));
    // The text's lines, top to bottom, in the upper part of the window (Exit is at its bottom);
    // the table's three rows are the last three.
    std::vector<std::pair<int, int>> bands;
    CXPicture picture;
    screen.WaitUntil([&] {
        picture = screen.TakeScreenPicture({rect.x, rect.y, rect.width, rect.height * 2 / 3});
        bands = picture.InkBands({0, 0, picture.width, picture.height});
        return bands.size() >= 7;  // asterisks, name, asterisks, title, heading and three rows
    }, std::chrono::seconds(10));
    ASSERT_GE(bands.size(), 7u) << "the report is not drawn";
    std::vector<int> ends;
    for (size_t row = bands.size() - 3; row < bands.size(); ++row) {
        const CXRect line{0, bands[row].first, picture.width, bands[row].second - bands[row].first + 1};
        int end = -1;
        for (int x = 0; x < picture.width; ++x)
            if (picture.CountPixels({x, line.y, 1, line.height}, CXPicture::IsInk) > 0)
                end = x;
        ends.push_back(end);
    }
    const bool lined = ends[0] > 0 && std::abs(ends[1] - ends[0]) <= 1 && std::abs(ends[2] - ends[0]) <= 1;
    if (!lined)
        picture.WritePng(m_folder + "/report-columns.png");
    EXPECT_TRUE(lined) << "the error codes end at " << ends[0] << ", " << ends[1] << " and " << ends[2];
    screen.Focus(viewer);
    screen.PressKeys("Return");
    EXPECT_TRUE(screen.WaitForNoWindow(k_ReportTitle));
    EXPECT_EQ(m_child.get(), 0);
}

TEST_F(TextViewerOnScreen, SizedFromTheFontInUseWithExitInTheMiddle)
{
    CXServerSession& screen = Screen();
    const Window viewer =
        ShowViewer("TextViewerOnScreenChild.ShowsTheViewer", "ARVO_VIEWER_CHILD", "DejaVu Sans 6", k_Title);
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
    EXPECT_EQ(m_child.get(), 0);
}

}  // namespace
}  // namespace arvo::test
