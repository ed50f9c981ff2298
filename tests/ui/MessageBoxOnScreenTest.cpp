// tests/ui/MessageBoxOnScreenTest.cpp
// The message box as the X server shows it: laid out with the font it is drawn in, a message of
// four long lines stays four lines above its buttons, and its icon fits its slot; the button Enter
// presses is drawn as the default, and a box that has no way to close offers no close box. The box
// is shown by the view library in a fresh process of this test program.

#include "ui/model/MessageDialog.h"
#include "ui/model/XDialogTemplate.h"

#include "support/OnScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The child of the default-button tests: a box of the kind ARVO_BOX_KIND (with a question when
// ARVO_BOX_QUESTION is set, No its default), its answer written to ARVO_BOX_RESULT.
TEST(MessageBoxOnScreenChild, AsksTheQuestion)
{
    const std::string result = EnvironmentValue("ARVO_BOX_RESULT");
    if (result.empty())
        GTEST_SKIP() << "runs only as the child of the default-button tests";
    const std::string question = EnvironmentValue("ARVO_BOX_QUESTION");
    CMessageDialog box(std::atoi(EnvironmentValue("ARVO_BOX_KIND")), "/tmp/run.rda already exists.", "", "", question,
                       "Replace File");
    if (!question.empty())
        box.SetDefaultButton(kButtonNo);  // as the file chooser asks before replacing a file
    std::ofstream(result) << box.Show() << "\n";
}

// The child of the disabled-time test: an OK box whose button and Close are disabled for five
// seconds, titled "Held" and the seconds that remain meanwhile.
TEST(MessageBoxOnScreenChild, HoldsItsButtons)
{
    if (EnvironmentValue("ARVO_BOX_HELD")[0] == 0)
        GTEST_SKIP() << "runs only as the child of the disabled-time test";
    XMSGBOXPARAMS params;
    params.disabledSeconds = 5;
    EXPECT_EQ(TemplateMessageBox("The drive is being written.", std::string("Held"), 0, &params), 1);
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

// Where the box's default button is drawn, framed in the theme's selection colour: the middle of
// that colour's pixels across the box's picture, -1 when none has it.
int DefaultFrameMiddle(const CXPicture& picture)
{
    const auto selection = [](uint32_t pixel) {
        const int red = static_cast<int>(pixel >> 16), green = static_cast<int>((pixel >> 8) & 0xFF),
                  blue = static_cast<int>(pixel & 0xFF);
        return blue > 0xA0 && blue - red > 0x60 && blue - green > 0x30;
    };
    long sum = 0;
    int count = 0;
    for (int x = 0; x < picture.width; ++x) {
        const int column = picture.CountPixels({x, 0, 1, picture.height}, selection);
        sum += static_cast<long>(column) * x;
        count += column;
    }
    return count > 0 ? static_cast<int>(sum / count) : -1;
}

struct SDefaultButtonCase {
    const char* what;
    const char* kind;
    const char* question;      // empty: none
    std::vector<std::string> keys;  // typed before Enter
    bool defaultOnTheRight;    // of the two buttons, the one drawn as the default, once the keys are typed
    bool closable;             // its hints let the window manager offer a close box
    int answer;
};

// Two buttons side by side, the default drawn as such wherever the focus puts it, Enter pressing
// it: No in the question before a file is replaced, Yes once Tab has moved there, OK in a box of OK
// and Cancel. The question's box has no way to close (neither Escape nor Close end it): its hints
// offer no closing to the window manager; OK and Cancel close with Cancel, and they offer it.
TEST_F(MessageBoxOnScreen, TheButtonEnterPressesIsDrawnAsTheDefault)
{
    CXServerSession& screen = Screen();
    const SDefaultButtonCase cases[] = {
        {"Yes and No, No the default", "4", "Do you want to replace it?", {}, true, false, kButtonNo},
        {"Tab moves to Yes", "4", "Do you want to replace it?", {"Tab"}, false, false, kButtonYes},
        {"OK and Cancel, OK the default", "1", "", {}, false, true, kButtonOk},
    };
    for (const SDefaultButtonCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string result = m_folder + "/default-button-answer.txt";
        std::filesystem::remove(result);
        std::vector<std::string> settings = {"ARVO_BOX_RESULT=" + result, std::string("ARVO_BOX_KIND=") + c.kind};
        if (c.question[0] != 0)
            settings.push_back(std::string("ARVO_BOX_QUESTION=") + c.question);
        std::future<int> child = StartChild("MessageBoxOnScreenChild.AsksTheQuestion", settings);
        const Window box = screen.WaitForWindow("Replace File");
        ASSERT_NE(box, 0u) << "the box was never mapped";
        CXRect rect, frame;
        ASSERT_TRUE(screen.WaitUntilStill(box, rect, frame));
        screen.Focus(box);
        for (const std::string& key : c.keys)
            ASSERT_TRUE(screen.PressKeys(key)) << key;
        // Drawn in the button row, the lower part of the box: left or right of its middle.
        CXPicture picture;
        int middle = -1;
        const bool drawn = screen.WaitUntil([&] {
            picture = screen.TakeScreenPicture({rect.x, rect.y + rect.height / 2, rect.width, rect.height / 2});
            middle = DefaultFrameMiddle(picture);
            return middle >= 0 && (middle > picture.width / 2) == c.defaultOnTheRight;
        }, std::chrono::seconds(10));
        if (!drawn)
            picture.WritePng(m_folder + "/default-button-" + c.kind + ".png");
        EXPECT_TRUE(drawn) << "the default frame's middle at " << middle << " of " << picture.width
                           << " (-1: no button is drawn as the default)";
        // Said by the box's own hints as the window manager reads them: the functions it may
        // offer named one by one, closing among them or not (a list: window managers take "all"
        // with exceptions for all).
        const long functions = screen.HintedFunctions(box);
        if (c.closable)
            EXPECT_TRUE(functions == -1 || functions == 1 || (functions & 32) != 0) << "functions " << functions;
        else
            EXPECT_EQ(functions, 4) << "a box that cannot close may be moved, nothing else";
        ASSERT_TRUE(screen.PressKeys("Return"));
        EXPECT_TRUE(screen.WaitForNoWindow("Replace File"));
        EXPECT_EQ(child.get(), 0);
        std::string answer;
        std::getline(std::ifstream(result), answer);
        EXPECT_EQ(answer, std::to_string(c.answer));
    }
}

// While its buttons are disabled, a box has no way to close, and its hints say so; once the time has
// passed they offer closing again, on the box as it stands on the screen.
TEST_F(MessageBoxOnScreen, ABoxOffersClosingOnceItsDisabledTimeHasPassed)
{
    CXServerSession& screen = Screen();
    std::future<int> child = StartChild("MessageBoxOnScreenChild.HoldsItsButtons", {"ARVO_BOX_HELD=1"});
    Window box = 0;
    ASSERT_TRUE(screen.WaitUntil([&] {
        for (const char* title : {"Held 5", "Held 4", "Held 3"})
            if ((box = screen.FindWindow(title)) != 0)
                return true;
        return false;
    }, std::chrono::seconds(20))) << "the box was never mapped while its buttons were held";
    EXPECT_EQ(screen.HintedFunctions(box), 4) << "closing offered while the buttons are disabled";
    long functions = 0;
    EXPECT_TRUE(screen.WaitUntil([&] {
        functions = screen.HintedFunctions(box);
        return screen.FindWindow("Held") == box && (functions == 1 || (functions & 32) != 0);
    }, std::chrono::seconds(20))) << "closing not offered once the time passed: functions " << functions;
    screen.Focus(box);
    ASSERT_TRUE(screen.PressKeys("Return"));
    EXPECT_TRUE(screen.WaitForNoWindow("Held"));
    EXPECT_EQ(child.get(), 0);
}

}  // namespace
}  // namespace arvo::test
