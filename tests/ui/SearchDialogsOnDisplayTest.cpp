// tests/ui/SearchDialogsOnDisplayTest.cpp
// The communication search dialogs shown by the view library on a virtual display while they
// search a simulated controller on the virtual CAN bus, or the bus behind a simulated ARVO4
// gateway: mid-search the bar stands part-way and
// the rows name the setting being tried, at the end the bar is full. Each search runs in a fresh
// process of this test program (GTK's state stays out of the test process).

#include "support/BuildPaths.h"
#include "ui/model/SearchDialogs.h"
#include "platform/UiHook.h"
#include "platform/UiLibrary.h"
#include "core/CreatorRegistry.h"
#include "sim/Arvo4CanGateway.h"
#include "sim/CanSimulatedDevice.h"
#include "sim/SimulatedDevice.h"
#include "support/NoPauseArvo4Gateway.h"
#include "support/FakeCanLibrary.h"
#include "support/FirmwarePackage.h"
#include "support/ScopedTempRegistry.h"
#include "support/VirtualDisplay.h"
#include "support/OnScreenTest.h"
#include "ui/UiViewInterface.h"
#include "ui/model/SearchCommunicationWholeCanIdRangeDlg.h"
#include "ui/model/SearchSubCommunicationDlg.h"
#include "vcs/GatewayFactory_VCS.h"

#include "ArvoCmd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace arvo::test {
namespace {

constexpr uint16_t k_Node = 100;  // far enough into the node scan for the bar to move visibly
constexpr uint32_t k_TimeoutMs = 10;
const char* const k_Interface = "Kvaser_Bench Board v2 0";
const char* const k_Port = "CAN0";
constexpr int k_ShownMode = 0;

constexpr uint8_t k_GatewayNode = 1;
constexpr uint8_t k_SubNode = 5;
constexpr uint32_t k_GatewayRate = 2;  // 500 kBit/s, tried first
constexpr uint32_t k_SubNodeRate = 3;  // 250 kBit/s, the fourth rate tried

const char* Env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}


// How a sub-device search is run: the mode, whether a node answers behind the gateway, and
// whether the pauses stay as in the field (the worker's settle time after each switch of the bit
// rate, the gateway's reboot after it).
struct SSubSearch {
    int mode = k_ShownMode;
    bool withNode = true;
    bool fieldPauses = false;
};

// The sub-device search through an ARVO4 gateway on a pseudo-terminal, with a node on its bus or
// none; writes the node id and whether a sub-device was opened to `resultPath` (when given),
// followed by the text of every result box shown.
void RunSubDeviceSearch(const SSubSearch& run, const std::string& resultPath = {})
{
    CScopedTempRegistry registry;
    std::optional<CScopedCreator<CGatewayFactory_VCS::Creator>> drive;
    if (!run.fieldPauses)
        drive.emplace(ScopedNoPauseArvo4Gateway());
    arvosim::CSimulatedDevice device(std::make_unique<arvosim::CScaledClock>(1.0), k_GatewayNode,
                                     [&run](const arvosim::CSimClock& clock, uint8_t node) {
                                         auto gateway = std::make_unique<arvosim::CArvo4CanGateway>(clock, node, 0);
                                         gateway->SetBitRate(k_GatewayRate);
                                         if (run.withNode)
                                             gateway->AddNode(k_SubNode, k_SubNodeRate);
                                         return gateway;
                                     });
    const CSearchDialogs::SubCreator previous = CSearchDialogs::SetSubCreator([&run] {
        auto dialog = std::make_unique<CSearchSubCommunicationDlg>();
        if (!run.fieldPauses)
            dialog->SetSettleTime(std::chrono::milliseconds(0));
        return std::unique_ptr<CSubSearchDialogInterface>(std::move(dialog));
    });
    ASSERT_TRUE(device.StartOnPty());
    unsigned int code = 0;
    ArvoHandle gateway = VCS_OpenDevice("ARVO4", "DRAVO SERIAL V2", "RS232", device.PtyPath().c_str(), &code);
    ASSERT_NE(gateway, nullptr) << std::hex << code;
    ASSERT_TRUE(VCS_SetProtocolStackSettings(gateway, 115200, 500, &code)) << std::hex << code;
    // The boxes still show: their texts are noted on the way.
    std::ostringstream boxes;
    const MessageDialogHandler shown = SetMessageDialogHandler({});
    SetMessageDialogHandler([&](int kind, const MessageDialogText& text) {
        boxes << text.main << "\n";
        return shown ? shown(kind, text) : kButtonOk;
    });
    ArvoHandle sub = nullptr;
    char deviceName[64] = {};
    char stackName[64] = {};
    uint32_t baudrate = 0;
    uint16_t nodeId = 0;
    const ArvoBool found = VCS_FindSubDeviceCommunicationSettings(gateway, &sub, deviceName, stackName,
                                                                  sizeof deviceName, &baudrate, &nodeId, run.mode, &code);
    SetMessageDialogHandler(shown);
    if (run.withNode && !run.fieldPauses) {
        EXPECT_TRUE(found) << std::hex << code;
        EXPECT_EQ(nodeId, k_SubNode);
    }
    // When the export returned, on the clock every process of the machine shares.
    const auto returned = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    if (!resultPath.empty())
        std::ofstream(resultPath) << nodeId << " " << (sub != nullptr ? "opened" : "none") << "\n"
                                  << found << " " << std::hex << code << std::dec << " " << returned << "\n"
                                  << boxes.str();
    VCS_CloseAllDevices(&code);
    CSearchDialogs::SetSubCreator(previous);
    device.Stop();
}

// The child: one search of the kind in its window, with the view writing its pictures.
TEST(SearchDialogsOnDisplay, ChildRunsOneSearch)
{
    const std::string which = Env("ARVO_SEARCH_CHILD");
    if (which.empty())
        GTEST_SKIP() << "runs only as the child of the search view tests";
    const auto setSnapshot =
        reinterpret_cast<ArvoUiSetSnapshotPathFunction>(ResolveUiEntryPoint(ARVO_UI_SET_SNAPSHOT_PATH));
    ASSERT_NE(setSnapshot, nullptr);
    setSnapshot(Env("ARVO_SEARCH_PICTURE"));  // empty for the children worked on screen
    // A search in mode 1 ends in a result box, which holds its window until the test answers it.
    const int mode = Env("ARVO_SEARCH_MODE")[0] == '1' ? 1 : k_ShownMode;
    if (which == "sub") {
        RunSubDeviceSearch({mode});
        return;
    }
    if (which == "sub-end") {
        RunSubDeviceSearch({1, Env("ARVO_SEARCH_NODE")[0] == '1', false}, Env("ARVO_SEARCH_RESULT"));
        return;
    }
    if (which == "sub-escape") {
        RunSubDeviceSearch({k_ShownMode, false, true}, Env("ARVO_SEARCH_RESULT"));
        return;
    }

    CScopedTempRegistry registry;
    const std::string bus = UniqueBusName();
    CFakeCanLibrary library{"libcanlib32.so"};
    library.SetChannels({{bus.c_str(), 7001, "Kvaser Bench Board v2", 2, 0, "", 0}});
    arvosim::CCanSimulatedDevice device{static_cast<uint8_t>(k_Node)};
    ASSERT_TRUE(device.Start(bus));
    // The whole-CAN-id export runs the dialog of the kind asked for, without settle waits.
    const CSearchDialogs::Creator previous = CSearchDialogs::SetCreator([which](CSearchDialogs::Kind) {
        std::unique_ptr<CSearchCommunicationDlg> dialog;
        if (which == "whole")
            dialog = std::make_unique<CSearchCommunicationWholeCanIdRangeDlg>();
        else
            dialog = std::make_unique<CSearchCommunicationDlg>();
        dialog->SetSettleTime(std::chrono::milliseconds(0));
        return std::unique_ptr<CSearchDialogInterface>(std::move(dialog));
    });
    unsigned int code = 0;
    ArvoHandle handle = VCS_OpenDevice("ARVO4", "CANopen", k_Interface, k_Port, &code);
    ASSERT_NE(handle, nullptr) << std::hex << code;
    ASSERT_TRUE(VCS_SetProtocolStackSettings(handle, 1000000, k_TimeoutMs, &code)) << std::hex << code;
    char names[4][64] = {"ARVO4", "CANopen", {}, {}};
    std::strcpy(names[2], k_Interface);
    std::strcpy(names[3], k_Port);
    uint32_t baudrate = 0;
    uint32_t timeoutMs = 0;
    uint16_t nodeId = 0;
    const ArvoBool found = VCS_FindDeviceCommunicationSettings(&handle, names[0], names[1], names[2], names[3],
                                                               sizeof names[0], &baudrate, &timeoutMs, &nodeId,
                                                               mode, &code);
    if (which == "whole") {
        EXPECT_TRUE(found) << std::hex << code;
        EXPECT_EQ(nodeId, k_Node);
    }
    VCS_CloseAllDevices(&code);
    CSearchDialogs::SetCreator(previous);
    device.Stop();
}

struct SWidget {
    int id = 0;
    int height = 0;
    std::string text;
};

// The drawn widgets with an id, by id, from the list the view wrote beside its picture.
std::map<int, SWidget> ReadWidgets(const std::string& path)
{
    std::map<int, SWidget> widgets;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind, type;
        SWidget widget;
        int x = 0, y = 0, width = 0, sensitive = 0;
        fields >> kind >> type >> widget.id >> x >> y >> width >> widget.height >> sensitive;
        if (kind != "widget" || widget.id == 0)
            continue;
        std::getline(fields >> std::ws, widget.text);
        widgets[widget.id] = widget;
    }
    return widgets;
}

struct SSearchCase {
    const char* which;
    std::vector<std::pair<std::string, std::string>> rows;  // label, start of the value
    int firstHiddenLabel;                                   // the row below the used ones
};

TEST(SearchDialogsOnDisplay, EachSearchShowsItsProgressAndTheSettingBeingTried)
{
    CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    const std::string folder = std::string(Env("ARVO_TEST_TMP")[0] != 0 ? Env("ARVO_TEST_TMP") : "/tmp") + "/views";
    std::filesystem::create_directories(folder);
    // The scope names every level: only the baud rate and the timeout are searched and shown.
    // The gateway search shows the gateway, the bit rate being tried and the node being probed.
    const SSearchCase cases[] = {
        {"whole", {{"Baudrate", ""}, {"Timeout", "10 ms"}}, 7692},
        {"plain", {{"Baudrate", ""}, {"Timeout", "10 ms"}}, 7692},
        {"sub",
         {{"Device", "ARVO4 (Node 1)"},
          {"ProtocolStack", "CANopen-Gateway"},
          {"Baudrate", ""},
          {"Timeout", ""},
          {"Node-ID", ""}},
         7695},
    };
    for (const SSearchCase& c : cases) {
        SCOPED_TRACE(c.which);
        const std::string picture = folder + "/search-" + c.which + ".png";
        const std::string end = folder + "/search-" + c.which + "-end.png";
        std::filesystem::remove(picture);
        std::filesystem::remove(end);
        ASSERT_EQ(RunOnDisplay("SearchDialogsOnDisplay.ChildRunsOneSearch", display.Number(),
                               {std::string("ARVO_SEARCH_CHILD=") + c.which, "ARVO_SEARCH_PICTURE=" + picture}),
                  0);
        const std::string check = CommandOutput(std::string(arvo::test::SourceDir()) + "/tests/ui/fixtures/check_search_picture.py '" +
                                                picture + "' '" + end + "' 2>&1");
        EXPECT_EQ(check.substr(0, 3), "ok ") << check;
        // The rows' texts as the window's widgets show them mid-search.
        const std::map<int, SWidget> widgets = ReadWidgets(picture + ".widgets");
        const int labelIds[] = {7690, 7691, 7692, 7693, 7694};
        const int valueIds[] = {7705, 7707, 7706, 7710, 7711};
        for (size_t row = 0; row < c.rows.size(); ++row) {
            ASSERT_EQ(widgets.count(labelIds[row]), 1u) << "row " << row;
            EXPECT_EQ(widgets.at(labelIds[row]).text, c.rows[row].first);
            ASSERT_EQ(widgets.count(valueIds[row]), 1u) << "row " << row;
            EXPECT_EQ(widgets.at(valueIds[row]).text.rfind(c.rows[row].second, 0), 0u) << widgets.at(valueIds[row]).text;
        }
        EXPECT_EQ(widgets.count(c.firstHiddenLabel), 0u) << "rows below the used ones are hidden";
        EXPECT_NE(widgets.at(7703).text.find("earch"), std::string::npos) << widgets.at(7703).text;
    }
}

// The search window's progress bar as the X server shows it: the share of the bar's width up to
// the right end of its fill (the bar spans 15 to 215 of the template's 230 dialog units). A box
// over the window may hide the bar's start, never the end of a full bar.
double BarFill(const CXServerSession& screen, Window window)
{
    const CXRect rect = screen.Rect(window);
    const CXPicture picture = screen.TakeScreenPicture(rect);
    int right = -1;
    for (int y = 0; y < picture.height / 2; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t pixel = picture.Pixel(x, y);
            const int red = pixel >> 16, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
            if (blue > 150 && blue > red + 60 && blue > green + 20)  // the theme's fill
                right = std::max(right, x);
        }
    const double unit = picture.width / 230.0;
    return right < 0 ? 0.0 : (right + 1 - 15 * unit) / (200 * unit);
}

// The searches worked on screen: a child of the kind (ARVO_SEARCH_CHILD) runs one.
class SearchDialogsOnScreen : public COnScreenTest {
protected:
    std::future<int> StartSearch(std::vector<std::string> settings)
    {
        settings.push_back("ARVO_SEARCH_PICTURE=");
        return StartChild("SearchDialogsOnDisplay.ChildRunsOneSearch", std::move(settings), std::chrono::seconds(180));
    }
};

const char* const k_SearchCaption = "Search Communication";
const char* const k_ResultCaption = "Device Setting";

struct SSubEndCase {
    const char* what;
    const char* node;     // "1": a node answers at 250 kBit/s
    const char* result;   // node id, sub-device
    const char* box;      // a line of the result box
};

TEST_F(SearchDialogsOnScreen, TheSubDeviceSearchFillsItsBarBeforeTheResultBox)
{
    CXServerSession& screen = Screen();
    const SSubEndCase cases[] = {
        {"a node answers", "1", "5 opened", "   Baudrate\t250 kBit/s"},
        // Nothing opens, and the export leaves the node id as it was.
        {"no node answers", "0", "0 none", "No communication setting found."},
    };
    for (const SSubEndCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string resultPath = m_folder + "/sub-end-" + c.node + ".txt";
        std::filesystem::remove(resultPath);
        std::future<int> child = StartSearch(
            {"ARVO_SEARCH_CHILD=sub-end", std::string("ARVO_SEARCH_NODE=") + c.node, "ARVO_SEARCH_RESULT=" + resultPath});
        const Window search = screen.WaitForWindow(k_SearchCaption, std::chrono::seconds(60));
        ASSERT_NE(search, 0u);
        const Window box = screen.WaitForWindow(k_ResultCaption, std::chrono::seconds(120));
        ASSERT_NE(box, 0u) << "no result box";
        // The box belongs to the search window: the window manager keeps it above it, over its middle.
        ExpectOpenedOver(box, search);
        const double fill = BarFill(screen, search);
        if (fill < 0.97)
            screen.TakeScreenPicture().WritePng(m_folder + "/sub-end-" + c.node + ".png");
        EXPECT_GE(fill, 0.97) << "the bar behind the result box";
        screen.Focus(box);
        screen.PressKeys("Return");
        EXPECT_EQ(child.get(), 0);
        std::ifstream in(resultPath);
        std::string result, line;
        std::getline(in, result);
        EXPECT_EQ(result, c.result);
        bool boxLine = false;
        while (std::getline(in, line))
            boxLine = boxLine || line == c.box;
        EXPECT_TRUE(boxLine) << c.box;
    }
}

// What the sub-device search that searches in vain writes (a node id and "none", then whether it
// found, its code and when it returned): read once it has ended.
struct SSubSearchEnd {
    std::string opened, found, code;
    long long returnedMs = 0;
};

SSubSearchEnd ReadSubSearchEnd(const std::string& path)
{
    SSubSearchEnd end;
    std::ifstream in(path);
    std::getline(in, end.opened);
    in >> end.found >> end.code >> end.returnedMs;
    return end;
}

long long SteadyMs(std::chrono::steady_clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
}

// A cancel, by Escape or the close box, takes the window away at once and gives the host what
// Exit gives: nothing found (0x1000000F), no sub-device, never the gateway's own node. At once:
// the window is gone while the worker still sets the gateway back (a write, a store and a reset
// that the gateway needs two seconds to come back from), before the export has returned.
TEST_F(SearchDialogsOnScreen, ACancelClosesTheSubDeviceSearchAtOnceAndFindsNothing)
{
    CXServerSession& screen = Screen();
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "the close box");
        const std::string resultPath = m_folder + "/sub-cancel.txt";
        std::filesystem::remove(resultPath);
        std::future<int> child = StartSearch({"ARVO_SEARCH_CHILD=sub-escape", "ARVO_SEARCH_RESULT=" + resultPath});
        const Window search = screen.WaitForWindow(k_SearchCaption, std::chrono::seconds(60));
        ASSERT_NE(search, 0u);
        // Past the gateway's own bit rate, so that the worker has the gateway to set back.
        EXPECT_TRUE(screen.WaitUntil([&] { return BarFill(screen, search) > 0.2; }, std::chrono::seconds(60)));
        screen.Focus(search);
        if (escape)
            ASSERT_TRUE(screen.PressKeys("Escape"));
        else
            screen.RequestClose(search);
        EXPECT_TRUE(screen.WaitForNoWindow(k_SearchCaption, std::chrono::seconds(30)));
        const bool returnedBefore = std::filesystem::exists(resultPath);
        const auto closed = std::chrono::steady_clock::now();
        EXPECT_FALSE(returnedBefore) << "the window stayed until the worker had stopped";
        EXPECT_EQ(child.get(), 0);
        const SSubSearchEnd end = ReadSubSearchEnd(resultPath);
        EXPECT_EQ(end.opened, "0 none") << "a sub-device was opened";
        EXPECT_EQ(end.found, "0");
        EXPECT_EQ(end.code, "1000000f");
        // A generous bound: the host is not kept waiting long after the window went.
        EXPECT_LT(end.returnedMs - SteadyMs(closed), 30000) << "the host waited " << end.returnedMs - SteadyMs(closed)
                                                             << " ms after the window went";
    }
}

// Dark ink (the caption) in Exit's place: 89,108 50 x 14 of the template's 230 x 130 dialog units,
// raised with the window's bottom by the 30 pixels of the two rows the sub-device search leaves
// empty; the rows above end at 80 units.
int ExitInk(const CXServerSession& screen, Window window)
{
    constexpr int k_Shrink = 30;
    const CXRect rect = screen.Rect(window);
    const CXPicture picture = screen.TakeScreenPicture(rect);
    const double unitX = rect.width / 230.0, unitY = (rect.height + k_Shrink) / 130.0;
    const int top = static_cast<int>(100 * unitY) - k_Shrink;
    return picture.CountPixels({static_cast<int>(89 * unitX), top, static_cast<int>(50 * unitX), rect.height - top},
                               CXPicture::IsInk);
}

// Exit stops the search, and the worker sets the gateway back first (seconds of it): the window
// shows at once that it is ending, Exit drawn grey while it is still there and the export has not
// returned; then the host gets what a cancel gives.
// Suites of their own: each runs within its own time-out on a loaded machine.
class SearchExitOnScreen : public SearchDialogsOnScreen {};
class SearchWindowHeightsOnScreen : public SearchDialogsOnScreen {};

TEST_F(SearchExitOnScreen, ExitShowsAtOnceThatTheSubDeviceSearchIsEnding)
{
    CXServerSession& screen = Screen();
    const std::string resultPath = m_folder + "/sub-exit.txt";
    std::filesystem::remove(resultPath);
    std::future<int> child = StartSearch({"ARVO_SEARCH_CHILD=sub-escape", "ARVO_SEARCH_RESULT=" + resultPath});
    const Window search = screen.WaitForWindow(k_SearchCaption, std::chrono::seconds(60));
    ASSERT_NE(search, 0u);
    EXPECT_TRUE(screen.WaitUntil([&] { return BarFill(screen, search) > 0.2; }, std::chrono::seconds(60)));
    EXPECT_GT(ExitInk(screen, search), 0) << "no Exit caption drawn";
    screen.Focus(search);
    ASSERT_TRUE(screen.PressKeys("Return"));  // Exit, the default button
    bool greyWhileShown = false;
    EXPECT_TRUE(screen.WaitUntil([&] {
        if (!screen.IsShown(search))
            return true;
        greyWhileShown = ExitInk(screen, search) == 0 && !std::filesystem::exists(resultPath);
        return greyWhileShown;
    }, std::chrono::seconds(30)));
    if (!greyWhileShown)
        screen.TakeScreenPicture().WritePng(m_folder + "/sub-exit.png");
    EXPECT_TRUE(greyWhileShown) << "nothing showed that the search was ending before it had ended";
    EXPECT_TRUE(screen.WaitForNoWindow(k_SearchCaption, std::chrono::seconds(60)));
    EXPECT_EQ(child.get(), 0);
    const SSubSearchEnd end = ReadSubSearchEnd(resultPath);
    EXPECT_EQ(end.opened, "0 none");
    EXPECT_EQ(end.found, "0");
}

// Each search window loses 15 pixels for every row it does not show: the plain search of a path
// named whole shows two rows (75 pixels off), the whole-CAN-id search counts from six (60 off),
// the sub-device search leaves two rows empty (30 off). Each search ends in its result box, which
// holds the window until the test has measured it.
TEST_F(SearchWindowHeightsOnScreen, EachSearchWindowLosesTheRowsItDoesNotShow)
{
    CXServerSession& screen = Screen();
    std::map<std::string, int> heights;
    for (const char* which : {"plain", "whole", "sub"}) {
        SCOPED_TRACE(which);
        std::future<int> child = StartSearch({std::string("ARVO_SEARCH_CHILD=") + which, "ARVO_SEARCH_MODE=1"});
        const Window search = screen.WaitForWindow(k_SearchCaption, std::chrono::seconds(60));
        ASSERT_NE(search, 0u);
        Window box = 0;
        EXPECT_TRUE(screen.WaitUntil([&] { return (box = screen.FindTransientFor(search)) != 0; },
                                     std::chrono::seconds(120)))
            << "no result box";
        // Measured once the search has ended, laid out for good; under a window manager the
        // window may still be taking the size it asks for (its fixed size, as its hints name it).
        EXPECT_TRUE(screen.WaitUntil([&] { return screen.Rect(search).height == screen.MinimumSize(search).second; },
                                     std::chrono::seconds(30)));
        heights[which] = screen.Rect(search).height;
        screen.Focus(box);
        screen.PressKeys("Return");
        EXPECT_EQ(child.get(), 0);
    }
    EXPECT_EQ(heights["whole"] - heights["plain"], 15);
    EXPECT_EQ(heights["sub"] - heights["plain"], 45);
}

}  // namespace
}  // namespace arvo::test
