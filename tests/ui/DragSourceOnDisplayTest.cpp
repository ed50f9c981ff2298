// tests/ui/DragSourceOnDisplayTest.cpp
// An object entry's drag on a virtual display: the view library's drag source offers the entry
// under "ObjectEntry" alone, and the drag ends, with true, once it is cancelled.

#include "dictionary/QorDragDrop.h"
#include "platform/UiHook.h"
#include "platform/UiLibrary.h"
#include "ui/UiViewInterface.h"
#include "ui/model/DragSourceView.h"

#include "support/ScopedEnvironment.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace arvo {
namespace {

// The display test starts this program again as a child, and the child runs the drag with a
// snapshot path set. ARVO_DRAG_OFFER carries that path and also tells the child test that it was
// started on purpose; in an ordinary run it is empty and the child skips. The parent waits for
// exit code 0 and then reads the file. The last test runs the same drag in process with ARVO_UI
// set to none.
const char* DragSourceOnDisplayEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

TEST(DragSourceChild, DragsOneEntry)
{
    const std::string offer = DragSourceOnDisplayEnv("ARVO_DRAG_OFFER");
    if (offer.empty())
        GTEST_SKIP() << "runs only as the child of the drag test";
    const auto setSnapshot =
        reinterpret_cast<ArvoUiSetSnapshotPathFunction>(ResolveUiEntryPoint(ARVO_UI_SET_SNAPSHOT_PATH));
    ASSERT_NE(setSnapshot, nullptr);
    setSnapshot(offer.c_str());
    // The handler outlives this test, so the replaced one goes back after the drag. The check
    // between is an EXPECT so that the restore also runs when the drag fails.
    const DragSourceHandler previous = SetDragSourceHandler(&RunDragInView);
    CQorDragDrop entry;
    EXPECT_TRUE(entry.StartDrag());
    SetDragSourceHandler(previous);
}

TEST(DragSourceOnDisplay, OffersTheEntryUnderItsFormatAndEndsWhenCancelled)
{
    test::CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    const std::string folder = std::string(DragSourceOnDisplayEnv("ARVO_TEST_TMP")[0] != 0 ? DragSourceOnDisplayEnv("ARVO_TEST_TMP") : "/tmp") + "/views";
    std::filesystem::create_directories(folder);
    const std::string offer = folder + "/drag-offer.txt";
    // A file left by an earlier run could otherwise pass the comparison although the child wrote
    // nothing.
    std::filesystem::remove(offer);
    ASSERT_EQ(test::RunOnDisplay("DragSourceChild.DragsOneEntry", display.Number(), {"ARVO_DRAG_OFFER=" + offer}), 0);
    std::ifstream in(offer);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"target ObjectEntry"}));
}

TEST(DragSourceHeadless, TheDragEndsAtOnce)
{
    const test::CScopedEnvironment headless("ARVO_UI", "none");
    const DragSourceHandler previous = SetDragSourceHandler(&RunDragInView);
    CQorDragDrop entry;
    EXPECT_TRUE(entry.StartDrag());
    SetDragSourceHandler(previous);
}

}  // namespace
}  // namespace arvo
