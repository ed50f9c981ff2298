// tests/recorder/RecorderViewsOnDisplayTest.cpp
//
// The recorded-data dialog with two curves, the scale dialog and the save file chooser, each drawn
// by the view library on a virtual display in a fresh process of this test program. The picture
// is kept in the test folder; the list of widgets written beside it shows the dialog's controls
// where the model's layout put them, the scale dialog's unused axis disabled, and the chooser's
// filters in their order.

#include "support/BuildPaths.h"
#include "recorder/ui/FileChooserDlg.h"
#include "recorder/ui/RecorderCmdDlg.h"
#include "recorder/ui/SetupScaleDlg.h"
#include "ui/UiViewInterface.h"

#include "support/FirmwarePackage.h"
#include "support/VirtualDisplay.h"
#include "support/OnScreenTest.h"
#include "RecorderViewSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace arvo::test {
namespace {

const char* Env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// One line of the widget list the view wrote.
struct SWidget {
    std::string type;
    int id = 0, x = 0, y = 0, width = 0, height = 0;
    bool sensitive = false;
    std::string text;
};

struct SWidgetList {
    std::vector<SWidget> widgets;
    std::vector<std::string> filters;

    const SWidget* ById(int id) const
    {
        for (const SWidget& widget : widgets)
            if (widget.id == id)
                return &widget;
        return nullptr;
    }
    const SWidget* ByType(const std::string& type) const
    {
        for (const SWidget& widget : widgets)
            if (widget.type == type)
                return &widget;
        return nullptr;
    }
};

SWidgetList ReadWidgets(const std::string& path)
{
    SWidgetList list;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "filter") {
            list.filters.push_back(line.substr(7));
        } else if (kind == "widget") {
            SWidget widget;
            int sensitive = 0;
            fields >> widget.type >> widget.id >> widget.x >> widget.y >> widget.width >> widget.height >> sensitive;
            widget.sensitive = sensitive != 0;
            std::getline(fields >> std::ws, widget.text);
            list.widgets.push_back(widget);
        }
    }
    return list;
}

void ShowRecorderDialog(const std::string& picture)
{
    CRecorderCmdDlg dialog;
    AddTwoCurves(dialog.GetRecordedData());
    EXPECT_EQ(dialog.DoModal(), 2);  // the snapshot ends it as cancelled
    // Where the model's last layout put the shown controls and the plot, in client pixels.
    std::ofstream places(picture + ".model");
    for (const CRecorderCmdDlg::SControl& control : dialog.GetControls())
        if (control.visible)
            places << control.id << " " << control.rect.left << " " << control.rect.top << " "
                   << control.rect.Width() << " " << control.rect.Height() << "\n";
    const CRect& plot = dialog.GetPlotRect();
    places << "plot " << plot.left << " " << plot.top << " " << plot.Width() << " " << plot.Height() << "\n";
}

// The child: shows one view in snapshot mode.
TEST(RecorderViewsOnDisplayChild, ShowsOneView)
{
    const std::string which = Env("ARVO_VIEW_CHILD");
    if (which.empty())
        GTEST_SKIP() << "runs only as the child of the view tests";
    void* views = ::dlopen(arvo::test::UiLibraryPath(), RTLD_NOW);
    const auto setSnapshot =
        views ? reinterpret_cast<ArvoUiSetSnapshotPathFunction>(::dlsym(views, ARVO_UI_SET_SNAPSHOT_PATH)) : nullptr;
    ASSERT_NE(setSnapshot, nullptr);
    const std::string picture = Env("ARVO_VIEW_PICTURE");
    setSnapshot(picture.c_str());
    if (which == "recorder") {
        ShowRecorderDialog(picture);
    } else if (which == "keys") {
        // Worked on screen: how it ended and whether the first curve is still shown.
        CRecorderCmdDlg dialog;
        AddTwoCurves(dialog.GetRecordedData());
        const int answer = dialog.DoModal();
        std::ofstream(Env("ARVO_VIEW_RESULT")) << answer << " " << dialog.GetRecordedData().GetChannel(0)->GetVisible()
                                                << "\n";
    } else if (which == "scale") {
        CSetupScaleDlg dialog;
        dialog.SetValues(-1200, 1200, 1, -5, 5, 0, 1000, 5000, k_MicrosecondsUnit);
        EXPECT_EQ(dialog.DoModal(), k_ScaleDialogCancel);
    } else {
        CFileChooserDlg chooser(CFileChooserDlg::Mode::Save,
                                {{"RecordedData Files (*.rda)", "*.rda"},
                                 {"CSV Files (*.csv)", "*.csv"},
                                 {"ASCII Files (*.txt)", "*.txt"},
                                 {"Windows Bitmap (*.bmp)", "*.bmp"}},
                                "");
        chooser.SetInitialFolder(std::filesystem::path(picture).parent_path().string());
        EXPECT_FALSE(chooser.DoModal());  // the snapshot ends it as cancelled
    }
    // GTK keeps cairo objects to the end of the process, which the plot's leak check at exit would
    // take for ours: end here.
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
}

// Runs the child for the view on the display; its exit status.
int RunChild(const std::string& which, const std::string& display, const std::string& picture)
{
    return RunOnDisplay("RecorderViewsOnDisplayChild.ShowsOneView", display,
                        {"ARVO_VIEW_CHILD=" + which, "ARVO_VIEW_PICTURE=" + picture});
}

// Checks that the picture is drawn at each of the widgets' places.
std::string CheckDrawn(const std::string& picture, const std::vector<const SWidget*>& widgets)
{
    {
        std::ofstream places(picture + ".places");
        for (const SWidget* widget : widgets)
            places << "control " << widget->x << " " << widget->y << " " << widget->width << " " << widget->height
                   << "\n";
    }
    return CommandOutput(std::string(arvo::test::SourceDir()) + "/tests/ui/fixtures/check_controls_picture.py '" + picture +
                         "' '" + picture + ".places' 2>&1");
}

class RecorderViewsOnDisplay : public COnScreenTest {
protected:
    void SetUp() override
    {
        COnScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The pictures stay in the test folder for a look afterwards.
        m_folder += "/recorder-views";
        std::filesystem::create_directories(m_folder);
    }
    // The recorded-data dialog worked on screen; it writes how it ended to `result`.
    std::future<int> StartDialog(const std::string& result, std::vector<std::string> settings = {})
    {
        settings.insert(settings.end(), {"ARVO_VIEW_CHILD=keys", "ARVO_VIEW_PICTURE=", "ARVO_VIEW_RESULT=" + result});
        return StartChild("RecorderViewsOnDisplayChild.ShowsOneView", std::move(settings));
    }
    // Shows the view; the widgets it drew.
    SWidgetList Show(const std::string& which)
    {
        const std::string picture = Picture(which);
        std::filesystem::remove(picture + ".widgets");
        EXPECT_EQ(RunChild(which, m_display.Number(), picture), 0);
        return ReadWidgets(picture + ".widgets");
    }
    std::string Picture(const std::string& which) const { return m_folder + "/" + which + ".png"; }

};

TEST_F(RecorderViewsOnDisplay, TheRecordedDataDialogPutsItsControlsWhereTheLayoutDoes)
{
    const SWidgetList list = Show("recorder");
    const SWidget* client = list.ByType("GtkFixed");
    const SWidget* plot = list.ByType("GtkDrawingArea");
    ASSERT_NE(client, nullptr);
    ASSERT_NE(plot, nullptr);
    std::vector<const SWidget*> drawn{plot};
    std::ifstream model(Picture("recorder") + ".model");
    int controls = 0;
    for (std::string id; model >> id;) {
        int x = 0, y = 0, width = 0, height = 0;
        model >> x >> y >> width >> height;
        const SWidget* widget = id == "plot" ? plot : list.ById(std::stoi(id));
        SCOPED_TRACE(id);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->x - client->x, x);
        EXPECT_EQ(widget->y - client->y, y);
        // A widget is never smaller than its place; text may make it larger.
        EXPECT_GE(widget->width, width);
        EXPECT_GE(widget->height, height);
        if (id == "plot") {
            EXPECT_EQ(widget->width, width);
            EXPECT_EQ(widget->height, height);
        } else if (widget->type != "GtkScrolledWindow") {
            drawn.push_back(widget);
        }
        ++controls;
    }
    EXPECT_EQ(controls, 11);  // 10 shown controls and the plot
    const std::string check = CheckDrawn(Picture("recorder"), drawn);
    EXPECT_EQ(check.substr(0, 3), "ok ") << check;
    std::printf("recorded-data dialog picture: %s\n", Picture("recorder").c_str());
}

TEST_F(RecorderViewsOnDisplay, TheScaleDialogShowsItsValuesWithTheUnusedAxisDisabled)
{
    const SWidgetList list = Show("scale");
    const struct {
        int id;
        const char* text;
        bool enabled;
    } edits[] = {
        {105, "1200", true}, {107, "-1200", true}, {106, "5", false},
        {108, "-5", false},  {109, "5000", true},  {110, "1000", true},
    };
    std::vector<const SWidget*> drawn;
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.id);
        const SWidget* widget = list.ById(edit.id);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->type, "GtkEntry");
        EXPECT_EQ(widget->text, edit.text);
        EXPECT_EQ(widget->sensitive, edit.enabled);
        drawn.push_back(widget);
    }
    for (const int unit : {111, 112}) {
        const SWidget* widget = list.ById(unit);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->text, "\xC2\xB5s");  // the one-byte unit shown as UTF-8
    }
    const SWidget* ok = list.ById(1);
    const SWidget* cancel = list.ById(2);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ok->text, "OK");
    EXPECT_EQ(cancel->text, "_Cancel");
    drawn.push_back(ok);
    drawn.push_back(cancel);
    const std::string check = CheckDrawn(Picture("scale"), drawn);
    EXPECT_EQ(check.substr(0, 3), "ok ") << check;
}

TEST_F(RecorderViewsOnDisplay, TheSaveChooserOffersTheFiltersInOrder)
{
    const SWidgetList list = Show("chooser");
    EXPECT_EQ(list.filters, (std::vector<std::string>{"RecordedData Files (*.rda)", "CSV Files (*.csv)",
                                                      "ASCII Files (*.txt)", "Windows Bitmap (*.bmp)"}));
    const SWidget* dialog = list.ByType("GtkFileChooserDialog");
    ASSERT_NE(dialog, nullptr);
    const std::string check = CheckViewPicture(Picture("chooser"));
    EXPECT_EQ(check.substr(0, 3), "ok ") << check;
}

// The first rows of each unbroken horizontal line across the columns [left, left + width) of the
// picture: a group box's bottom edge or a list's border, drawn in the theme's line colour.
bool IsLinePixel(uint32_t pixel)
{
    const uint32_t red = pixel >> 16, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
    return std::min({red, green, blue}) >= 0x80 && std::max({red, green, blue}) <= 0xE8;
}

std::vector<int> LinesAcross(const CXPicture& picture, int left, int width)
{
    std::vector<int> lines;
    int previous = -2;  // the last row of a line
    for (int y = 0; y < picture.height; ++y) {
        const int drawn = picture.CountPixels({left, y, width, 1}, IsLinePixel);
        if (drawn != width)
            continue;
        if (previous + 1 < y)
            lines.push_back(y);
        previous = y;
    }
    return lines;
}

// The right-hand column of the dialog at the font in use: the group boxes' edges and the list's
// border are unbroken, and the radio buttons' captions stay inside their group boxes, clear of the
// bottom edges.
TEST_F(RecorderViewsOnDisplay, TheRadioButtonsStayInsideTheirGroupBoxes)
{
    CXServerSession& screen = Screen();
    for (const char* font : {"", "DejaVu Sans 10", "DejaVu Sans 12"}) {
        SCOPED_TRACE(font[0] != 0 ? font : "GTK's own font");
        std::vector<std::string> settings;
        if (font[0] != 0)
            settings.push_back(GtkFontSetting(m_folder + "/font-" + std::to_string(std::strlen(font)), font));
        std::future<int> child = StartDialog(m_folder + "/column.txt", settings);
        const Window dialog = screen.WaitForWindow("Display Data");
        ASSERT_NE(dialog, 0u);
        // The column ends 15 pixels from the right edge: its edges are looked for right of the group
        // boxes' captions.
        const CXRect rect = screen.Rect(dialog);
        const int edgesLeft = rect.width - 15 - 50, edgesWidth = 44;
        // The window is as wide as the screen or a little wider: its picture ends at the screen's edge.
        Display* server = screen.Connection();
        const CXRect shown{rect.x, rect.y, std::min(rect.width, DisplayWidth(server, DefaultScreen(server)) - rect.x),
                           std::min(rect.height, DisplayHeight(server, DefaultScreen(server)) - rect.y)};
        CXPicture picture;
        std::vector<int> lines;
        screen.WaitUntil([&] {
            picture = screen.TakeScreenPicture(shown);
            lines = LinesAcross(picture, edgesLeft, edgesWidth);
            return lines.size() >= 6;
        }, std::chrono::seconds(5));
        const std::string saved = m_folder + "/column-" + std::to_string(std::strlen(font)) + ".png";
        picture.WritePng(saved);
        EscapeWhatStayed("Display Data");
        EXPECT_EQ(child.get(), 0);
        std::string rows;
        for (const int line : lines)
            rows += " " + std::to_string(line);
        // "Display Mode"'s top and bottom edges, the list's border, "Cursor"'s edges; then Exit's.
        ASSERT_GE(lines.size(), 6u) << "edges at rows" << rows << " (one broken by what crosses it?): " << saved;
        // Inside the column: from a little right of where "Display Mode"'s bottom edge begins.
        int columnLeft = edgesLeft;
        while (columnLeft > 0 && IsLinePixel(picture.Pixel(columnLeft - 1, lines[1])))
            --columnLeft;
        const int left = columnLeft + 6, width = edgesLeft + edgesWidth - left;
        // The captions that start below a group box's top edge: its radio buttons'.
        const auto captionsIn = [&](int top, int bottom) {
            const auto bands = picture.InkBands({left, 0, width, bottom});
            return std::count_if(bands.begin(), bands.end(), [top](const auto& band) { return band.first > top; });
        };
        EXPECT_EQ(captionsIn(lines[0], lines[1]), 2) << rows << ": " << saved;
        EXPECT_EQ(picture.InkBands({left, lines[1], width, lines[2] - lines[1]}).size(), 1u)
            << "only the list's caption between the group box and the list: " << saved;
        EXPECT_EQ(captionsIn(lines[4], lines[5]), 3) << rows << ": " << saved;
        for (const int edge : {lines[1], lines[5]}) {
            EXPECT_TRUE(picture.InkBands({left, edge - 1, width, 3}).empty())
                << "a caption touches the bottom edge at " << edge << ": " << saved;
        }
    }
}

// Enter in the curve list presses Exit, the default button, as in every control of the dialog:
// the dialog ends and the curve under the list's cursor stays as it was.
TEST_F(RecorderViewsOnDisplay, EnterInTheCurveListPressesExit)
{
    CXServerSession& screen = Screen();
    const std::string result = m_folder + "/keys.txt";
    std::filesystem::remove(result);
    std::future<int> child = StartDialog(result);
    const Window window = screen.WaitForWindow("Display Data");
    ASSERT_NE(window, 0u);
    screen.Focus(window);
    // The focus starts on the first radio button; the next stop is the curve list.
    ASSERT_TRUE(screen.PressKeys("Tab"));
    ASSERT_TRUE(screen.PressKeys("Return"));
    EXPECT_TRUE(screen.WaitForNoWindow("Display Data", std::chrono::seconds(3))) << "Enter did not press Exit";
    EscapeWhatStayed("Display Data");
    EXPECT_EQ(child.get(), 0);
    std::string line;
    std::getline(std::ifstream(result), line);
    EXPECT_EQ(line, "1 1") << "ended by Exit, the first curve still shown";
}

// The file chooser of the context menu opens over the dialog it was asked for from.
TEST_F(RecorderViewsOnDisplay, TheFileChooserIsTransientForTheDialog)
{
    CXServerSession& screen = Screen();
    std::future<int> child = StartDialog(m_folder + "/chooser.txt");
    const Window dialog = screen.WaitForWindow("Display Data");
    ASSERT_NE(dialog, 0u);
    screen.Focus(dialog);
    const CXRect rect = screen.Rect(dialog);
    const size_t shown = screen.ShownTopLevels().size();
    screen.Click(rect.x + 100, rect.y + 100, 3);  // on the plot: its context menu
    ASSERT_TRUE(screen.WaitUntil([&] { return screen.ShownTopLevels().size() > shown; }, std::chrono::seconds(5)));
    screen.PressKeys("Down");  // "Load Recorded Data"
    screen.PressKeys("Return");
    const Window chooser = screen.WaitForWindow("Open");
    ASSERT_NE(chooser, 0u);
    EXPECT_EQ(screen.TransientFor(chooser), dialog);
    for (const char* title : {"Open", "Display Data"})
        EscapeWhatStayed(title);
    EXPECT_EQ(child.get(), 0);
}

// Made large (as a maximise does), the dialog still lets itself be made as small as it was: its
// controls follow the window and do not hold it at the large size.
TEST_F(RecorderViewsOnDisplay, MadeLargeThenSmallTheDialogShrinksBack)
{
    CXServerSession& screen = Screen();
    std::future<int> child = StartDialog(m_folder + "/resize.txt");
    const Window dialog = screen.WaitForWindow("Display Data");
    ASSERT_NE(dialog, 0u);
    const CXRect small = screen.Rect(dialog);
    const auto drawnAt = [&](int width, int height) {
        const CXRect now = screen.Rect(dialog);
        // The bottom row within the screen (800 x 600) shows the window's face.
        const CXPicture corner = screen.TakeScreenPicture({std::min(now.x + width, 796) - 4, now.y + height - 4, 2, 2});
        return now.width == width && now.height == height && !corner.Empty() && (corner.Pixel(0, 0) & 0xFF) > 0xC0;
    };
    const int largeWidth = small.width + 150, largeHeight = std::min(small.height + 150, 596);
    XMoveResizeWindow(screen.Connection(), dialog, 0, 0, static_cast<unsigned>(largeWidth),
                      static_cast<unsigned>(largeHeight));
    EXPECT_TRUE(screen.WaitUntil([&] { return drawnAt(largeWidth, largeHeight); }, std::chrono::seconds(5)))
        << "not drawn large";
    const auto [minimumWidth, minimumHeight] = screen.MinimumSize(dialog);
    EXPECT_LE(minimumWidth, small.width);
    EXPECT_LE(minimumHeight, small.height);
    XMoveResizeWindow(screen.Connection(), dialog, 0, 0, static_cast<unsigned>(small.width),
                      static_cast<unsigned>(small.height));
    EXPECT_TRUE(screen.WaitUntil([&] { return drawnAt(small.width, small.height); }, std::chrono::seconds(5)));
    EscapeWhatStayed("Display Data");
    EXPECT_TRUE(screen.WaitForNoWindow("Display Data"));
    EXPECT_EQ(child.get(), 0);
}

}  // namespace
}  // namespace arvo::test
