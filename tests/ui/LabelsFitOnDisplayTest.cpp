// tests/ui/LabelsFitOnDisplayTest.cpp
// Every dialog the view library shows, drawn on a virtual display at the font in use: each static
// text's natural width fits the width of its place in the template, dialog units being taken from
// that font; each control lies inside its place, inside the group box its place is in, and
// overlaps no other control.

#include "platform/UiLibrary.h"
#include "ui/UiViewInterface.h"

#include "ShownDialogs.h"
#include "support/HeldParameterExport.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace arvo {
namespace {

using namespace test::shown;

struct SFit {
    int overflow = 0;
    std::string text;
};

// The "fit" lines of the widget list a view wrote beside its picture.
std::vector<SFit> ReadFits(const std::string& widgets)
{
    std::vector<SFit> fits;
    std::ifstream in(widgets);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind;
        int id = 0, x = 0, y = 0;
        SFit fit;
        fields >> kind >> id >> x >> y >> fit.overflow;
        if (kind != "fit")
            continue;
        std::getline(fields >> std::ws, fit.text);
        fits.push_back(fit);
    }
    return fits;
}

struct SBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool Holds(const SBox& inner) const
    {
        return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width && inner.y + inner.height <= y + height;
    }
    bool Overlaps(const SBox& other) const
    {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height && other.y < y + height;
    }
};

// A control of the widget list: where it is drawn and the place the view gave it.
struct SPlacedControl {
    std::string type, text;
    SBox drawn, place;
    SBox ink;  // what it draws: a static text's own width, else where it is drawn
    bool IsGroup() const { return type == "GtkFrame"; }
};

std::ostream& operator<<(std::ostream& out, const SPlacedControl& control)
{
    return out << control.type << " \"" << control.text << "\" drawn at " << control.drawn.x << "," << control.drawn.y
               << " " << control.drawn.width << "x" << control.drawn.height << ", place " << control.place.x << ","
               << control.place.y << " " << control.place.width << "x" << control.place.height;
}

// The controls of the widget list: each widget put at a place of its own ("slot" after it), or,
// for a dialog laid out by GTK's boxes, each widget of one of the `boxed` types (its place being
// where it is drawn).
std::vector<SPlacedControl> ReadControls(const std::string& widgets, const std::set<std::string>& boxed)
{
    std::vector<SPlacedControl> controls;
    std::ifstream in(widgets);
    SPlacedControl last;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind;
        int id = 0, sensitive = 0;
        fields >> kind;
        if (kind == "widget") {
            fields >> last.type >> id >> last.drawn.x >> last.drawn.y >> last.drawn.width >> last.drawn.height >>
                sensitive;
            std::getline(fields >> std::ws, last.text);
            if (boxed.count(last.type) != 0) {
                last.place = last.ink = last.drawn;
                controls.push_back(last);
            }
        } else if (kind == "slot") {
            fields >> id >> last.place.x >> last.place.y >> last.place.width >> last.place.height;
            last.ink = last.drawn;
            controls.push_back(last);
        } else if (kind == "fit" && !controls.empty()) {
            int x = 0, y = 0, overflow = 0;
            fields >> id >> x >> y >> overflow;
            controls.back().ink.width = std::max(0, controls.back().place.width + overflow);  // left-aligned
        }
    }
    return controls;
}

// Each control inside its place and inside the group box its place is in; no two draw over each
// other.
void ExpectControlsInTheirPlaces(const std::vector<SPlacedControl>& controls)
{
    EXPECT_FALSE(controls.empty()) << "no control marked with its place";
    for (const SPlacedControl& control : controls) {
        EXPECT_TRUE(control.place.Holds(control.drawn)) << control << ": outside its place";
        for (const SPlacedControl& group : controls) {
            if (group.IsGroup() && &group != &control && group.place.Holds(control.place)) {
                EXPECT_TRUE(group.drawn.Holds(control.drawn)) << control << ": crosses " << group;
            }
        }
        for (const SPlacedControl& other : controls) {
            if (&other < &control && !control.IsGroup() && !other.IsGroup()) {
                EXPECT_FALSE(control.ink.Overlaps(other.ink)) << control << ": overlaps " << other;
            }
        }
    }
}

struct STemplate {
    const char* name;
    std::function<int(const std::string& picture)> show;
    bool hasLabels = true;            // static texts marked with their places
    std::set<std::string> boxed = {};  // the control types of a dialog laid out by GTK's boxes
};

const STemplate k_Templates[] = {
    {"open-device", [](const std::string&) { return ShowOpenDevice(); }},
    {"open-drive", [](const std::string&) { return ShowOpenNode<COpenDriveDlg>(); }},
    {"open-plc", [](const std::string&) { return ShowOpenNode<COpenPlcDlg>(); }},
    {"open-subdevice", [](const std::string&) { return ShowOpenSubDevice(); }},
    {"configure-recorder", [](const std::string&) { return ShowConfigureRecorder(); }},
    {"parameter-progress",
     [](const std::string& picture) { return test::ShowHeldParameterExport(picture + ".widgets"); }},
    {"display-data", [](const std::string&) { return ShowDisplayData(); }, false},
    {"setup-scale", [](const std::string&) { return ShowSetupScale(); }, false, {"GtkFrame", "GtkEntry", "GtkButton"}},
    {"message-box", [](const std::string&) { return ShowMessageBox(); }, false},
    {"select-firmware", [](const std::string&) { return ShowSelectFirmware(); }, false,
     {"GtkFrame", "GtkComboBoxText", "GtkEntry", "GtkButton"}},
    {"text-viewer", [](const std::string&) { return ShowTextViewer(); }, false, {"GtkScrolledWindow", "GtkButton"}},
};

// The child: the templates of a font scale in snapshot mode, one after the other, each writing its
// picture to ARVO_FIT_PICTURE with its name and ".png" after it.
TEST(LabelsFitChild, ShowsEveryTemplate)
{
    const std::string prefix = test::EnvironmentValue("ARVO_FIT_PICTURES");
    if (prefix.empty())
        GTEST_SKIP() << "runs only as the child of the label tests";
    const auto setSnapshot =
        reinterpret_cast<ArvoUiSetSnapshotPathFunction>(ResolveUiEntryPoint(ARVO_UI_SET_SNAPSHOT_PATH));
    ASSERT_NE(setSnapshot, nullptr);
    for (const STemplate& shown : k_Templates) {
        SCOPED_TRACE(shown.name);
        const std::string picture = prefix + shown.name + ".png";
        setSnapshot(picture.c_str());
        EXPECT_EQ(shown.show(picture), 0);
    }
}

// Every template at the font scale, each in a child of its own on a virtual display.
void ExpectEveryControlInItsPlace(const char* scale)
{
    test::CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    // One child shows them all: a child's start (GTK's, the sanitizers') costs more than a picture.
    const std::string prefix = test::ViewsFolder() + "/fit-" + scale + "-";
    for (const STemplate& shown : k_Templates)
        std::filesystem::remove(prefix + shown.name + ".png.widgets");
    ASSERT_EQ(test::RunOnDisplay("LabelsFitChild.ShowsEveryTemplate", display.Number(),
                                 {"ARVO_FIT_PICTURES=" + prefix, std::string("GDK_DPI_SCALE=") + scale},
                                 std::chrono::seconds(110)),
              0);
    for (const STemplate& shown : k_Templates) {
        SCOPED_TRACE(std::string(shown.name) + " at " + scale);
        const std::string picture = prefix + shown.name + ".png";
        const std::vector<SFit> fits = ReadFits(picture + ".widgets");
        EXPECT_EQ(fits.empty(), !shown.hasLabels) << "static texts marked with their places";
        for (const SFit& fit : fits)
            EXPECT_LE(fit.overflow, 0) << "\"" << fit.text << "\" is wider than its place";
        ExpectControlsInTheirPlaces(ReadControls(picture + ".widgets", shown.boxed));
    }
}

// At the font scales a user may run, a suite each: each runs within its own time-out.
TEST(LabelsFitAtTheDefaultFont, EveryControlFitsItsPlace)
{
    ExpectEveryControlInItsPlace("1.0");
}

TEST(LabelsFitAtAQuarterLargerFont, EveryControlFitsItsPlace)
{
    ExpectEveryControlInItsPlace("1.25");
}

TEST(LabelsFitAtAHalfLargerFont, EveryControlFitsItsPlace)
{
    ExpectEveryControlInItsPlace("1.5");
}

// The search dialogs' template, with its rows as the sub-device search fills them.
TEST(LabelsFitOnDisplay, TheSearchRowsFitTheirPlaces)
{
    test::CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    const std::string folder = test::ViewsFolder();
    const std::string search = folder + "/fit-search.png";
    ASSERT_EQ(test::RunOnDisplay("SearchDialogsOnDisplay.ChildRunsOneSearch", display.Number(),
                                 {"ARVO_SEARCH_CHILD=sub", "ARVO_SEARCH_PICTURE=" + search}),
              0);
    for (const std::string& picture : {search, folder + "/fit-search-end.png"}) {
        const std::vector<SFit> fits = ReadFits(picture + ".widgets");
        EXPECT_GE(fits.size(), 11u) << picture << ": title and five rows of label and value";
        for (const SFit& fit : fits)
            EXPECT_LE(fit.overflow, 0) << "\"" << fit.text << "\" is wider than its place";
        ExpectControlsInTheirPlaces(ReadControls(picture + ".widgets", {}));
    }
}

}  // namespace
}  // namespace arvo
