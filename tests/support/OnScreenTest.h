// tests/support/OnScreenTest.h
#pragma once

// What a test worked on screen starts from: a virtual display, the test's own session on its X
// server, a folder for what it leaves behind, and children of this test program that show the
// dialog under test there. The test is skipped where no display can start.

#include "support/VirtualDisplay.h"
#include "support/XServerSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace arvo::test {

class COnScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (m_display.Number().empty())
            GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
        ASSERT_TRUE(m_display.HasWindowManager()) << "no window manager (openbox) on the virtual display";
        m_screen = std::make_unique<CXServerSession>(m_display.Number());
        ASSERT_TRUE(m_screen->IsOpen());
        const char* folder = EnvironmentValue("ARVO_TEST_TMP");
        m_folder = folder[0] != 0 ? folder : "/tmp";
        std::filesystem::create_directories(m_folder);
    }

    // Runs the child test `filter` of this program on the display with the settings ("NAME=value");
    // its exit status comes with the future.
    std::future<int> StartChild(std::string filter, std::vector<std::string> settings,
                                std::chrono::milliseconds bound = std::chrono::seconds(60))
    {
        return std::async(std::launch::async, [this, filter = std::move(filter), settings = std::move(settings), bound] {
            return RunOnDisplay(filter, DisplayNumber(), settings, bound);
        });
    }

    // Works on a display of its own of the screen size given ("1024x768") from here on; false when
    // it has no window manager.
    bool UseScreen(const std::string& size)
    {
        m_screen.reset();
        m_sized.reset();
        m_sized.emplace(size);
        if (m_sized->Number().empty() || !m_sized->HasWindowManager())
            return false;
        m_screen = std::make_unique<CXServerSession>(m_sized->Number());
        return m_screen->IsOpen();
    }

    const std::string& DisplayNumber() const { return m_sized ? m_sized->Number() : m_display.Number(); }

    // Checks that the window, with its frame, lies inside the screen (the work area: no panel
    // takes a part of it) where it stands once the window manager has placed it and it has taken
    // its size: a window may size and move itself once mapped.
    void ExpectInsideTheScreen(Window window, const std::string& what)
    {
        CXServerSession& screen = Screen();
        CXRect rect, frame;
        const bool still = screen.WaitUntilStill(window, rect, frame);
        const CXRect all = screen.ScreenRect();
        const bool inside = still && screen.IsOnScreen(frame);
        EXPECT_TRUE(still) << what << " never stood still";
        EXPECT_TRUE(inside) << what << " at " << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height
                            << " runs off the " << all.width << "x" << all.height << " screen";
        if (!inside)
            screen.TakeScreenPicture().WritePng(m_folder + "/off-screen-" + std::to_string(all.width) + ".png");
    }

    // Checks that a window opened over no other stands centred on the screen (the work area), frame
    // and all, within 20 pixels (rounding, and a frame that is not the same on every side), once the
    // window manager has placed it and it has taken its size.
    void ExpectCentredOnTheScreen(Window window, const std::string& what)
    {
        CXServerSession& screen = Screen();
        CXRect rect, frame;
        EXPECT_TRUE(screen.WaitUntilStill(window, rect, frame)) << what << " never stood still";
        const CXRect all = screen.ScreenRect();
        EXPECT_LE(std::abs(frame.x + frame.width / 2 - all.width / 2), 20)
            << what << " at " << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height
            << " is not centred across the " << all.width << "x" << all.height << " screen";
        EXPECT_LE(std::abs(frame.y + frame.height / 2 - all.height / 2), 20)
            << what << " at " << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height
            << " is not centred down the " << all.width << "x" << all.height << " screen";
    }

    // The last top-level window shown that was not among `before` (a menu, a box without owner),
    // once there is one within the bound; 0 when none came.
    Window WaitForNewTopLevel(const std::vector<Window>& before, std::chrono::milliseconds bound)
    {
        Window found = 0;
        Screen().WaitUntil([&] {
            for (Window top : Screen().ShownTopLevels())
                if (std::find(before.begin(), before.end(), top) == before.end())
                    found = top;
            return found != 0;
        }, bound);
        return found;
    }

    // Checks that a file or folder chooser stands at its default size (720x480, wider where its
    // font needs it), not at the size it remembers cut down to the screen: it leaves room beside
    // it on the screens of the tests, which a screen-wide chooser does not.
    void ExpectAtTheChoosersDefaultSize(Window chooser)
    {
        constexpr int k_DefaultWidth = 720;
        constexpr int k_DefaultHeight = 480;
        constexpr int k_RoomBesideIt = 64;
        const CXRect all = Screen().ScreenRect();
        const CXRect shown = Screen().Rect(chooser);
        EXPECT_TRUE(shown.height == k_DefaultHeight && shown.width >= k_DefaultWidth &&
                    shown.width <= all.width - k_RoomBesideIt)
            << "the chooser is " << shown.width << "x" << shown.height << " at " << shown.x << "," << shown.y
            << " on the " << all.width << "x" << all.height << " screen";
    }

    // Ends a window titled so that stayed, as a user would (Escape, a few times at most), so that
    // its child ends too.
    void EscapeWhatStayed(const std::string& title)
    {
        for (int more = 0; more < 5 && !Screen().WaitForNoWindow(title, std::chrono::milliseconds(300)); ++more) {
            Screen().Focus(Screen().FindWindow(title));
            Screen().PressKeys("Escape");
        }
    }

    // Checks a box or sub-dialog as a user meets it: transient for the window it was opened from,
    // centred over it (within 20 pixels: frames and rounding), on the screen, and still above it
    // after a click on that window's title bar.
    void ExpectOpenedOver(Window window, Window owner)
    {
        CXServerSession& screen = Screen();
        EXPECT_EQ(screen.TransientFor(window), owner) << "not transient for the window it was opened from";
        // Read where both stand once nothing moves them: a place the window only passes through
        // does not count.
        CXRect over, under, frame;
        EXPECT_TRUE(screen.WaitUntilStill(owner, under, frame)) << "the window it was opened from never stood still";
        EXPECT_TRUE(screen.WaitUntilStill(window, over, frame)) << "it never stood still";
        under = screen.Rect(owner);
        const bool centred = std::abs(over.x + over.width / 2 - under.x - under.width / 2) <= 20 &&
                             std::abs(over.y + over.height / 2 - under.y - under.height / 2) <= 20;
        EXPECT_TRUE(centred) << "at " << over.x << "," << over.y << " " << over.width << "x" << over.height
                             << " (framed " << frame.x << "," << frame.y << " " << frame.width << "x" << frame.height
                             << "), over a window at " << under.x << "," << under.y << " " << under.width << "x"
                             << under.height;
        EXPECT_TRUE(screen.IsOnScreen(frame)) << "off the screen, frame and all";
        screen.Click(under.x + under.width / 8, under.y - 8);  // the title bar, above the client
        EXPECT_FALSE(screen.WaitUntil([&] { return !screen.IsStackedAbove(window, owner); },
                                      std::chrono::milliseconds(500)))
            << "it went behind the window it was opened from";
    }

    // The colour most pixels of the picture have: the window's face.
    static uint32_t FaceColour(const CXPicture& picture)
    {
        std::map<uint32_t, int> counts;
        for (int y = 0; y < picture.height; y += 2)
            for (int x = 0; x < picture.width; x += 2)
                ++counts[picture.Pixel(x, y)];
        uint32_t face = 0;
        int most = 0;
        for (const auto& [colour, count] : counts)
            if (count > most)
                face = colour, most = count;
        return face;
    }

    // Checks that between what the window shows and its left, right and bottom edges lies its
    // face only, a strip of the template's margin (7 dialog units, some 10 pixels at the usual
    // font), once it is drawn: its face the most common colour, its buttons' ink in its lower rows.
    // A picture of it goes beside the test's files (`name`) when it is not so.
    void ExpectMarginsFromTheEdges(Window window, const std::string& name)
    {
        constexpr int k_Strip = 10;
        CXServerSession& screen = Screen();
        CXPicture picture;
        int strayPixels = 0;
        screen.WaitUntil([&] {
            picture = screen.TakeScreenPicture(screen.Rect(window));
            const uint32_t face = FaceColour(picture);
            const auto notFace = [face](uint32_t pixel) { return pixel != face; };
            strayPixels = picture.CountPixels({0, picture.height - k_Strip, picture.width, k_Strip}, notFace) +
                          picture.CountPixels({0, 0, k_Strip, picture.height}, notFace) +
                          picture.CountPixels({picture.width - k_Strip, 0, k_Strip, picture.height}, notFace);
            return !picture.Empty() && strayPixels == 0 &&
                   picture.CountPixels({0, picture.height * 3 / 4, picture.width, picture.height / 4},
                                       CXPicture::IsInk) > 0;
        }, std::chrono::seconds(10));
        if (strayPixels != 0)
            picture.WritePng(m_folder + "/" + name + ".png");
        EXPECT_EQ(strayPixels, 0) << "something is drawn within " << k_Strip << " pixels of the window's edges";
    }

    CXServerSession& Screen() { return *m_screen; }

    CVirtualDisplay m_display;
    std::optional<CVirtualDisplay> m_sized;  // a display of another screen size, once asked for
    std::unique_ptr<CXServerSession> m_screen;
    std::string m_folder;
};

}  // namespace arvo::test
