// tests/ui/LabelsFitOnDisplayTest.cpp
// Every dialog template the view library shows, drawn on a virtual display: each static text's
// natural width at the font in use fits the width of its place in the template, dialog units
// being taken from that font.

#include "dictionary/ObjectEntry.h"
#include "recorder/ConfigureRecorderObjectModeDlg.h"
#include "recorder/RecorderCmdChannel.h"
#include "platform/UiLibrary.h"
#include "ui/UiViewInterface.h"
#include "ui/model/OpenDeviceDlg.h"
#include "ui/model/OpenNodeDlg.h"
#include "ui/model/OpenSubDeviceDlg.h"

#include "support/FirmwarePackage.h"
#include "support/HeldParameterExport.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace arvo {
namespace {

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
};

// The places of the drawn drop-down lists and edit fields in the widget list, top to bottom.
std::vector<SBox> ReadFieldBoxes(const std::string& widgets)
{
    std::vector<SBox> boxes;
    std::set<int> seen;  // a list with an edit field inside is one box
    std::ifstream in(widgets);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind, type;
        int id = 0;
        SBox box;
        fields >> kind >> type >> id >> box.x >> box.y >> box.width >> box.height;
        if (kind == "widget" && (type == "GtkComboBoxText" || type == "GtkEntry") && id != 0 &&
            seen.insert(id).second)
            boxes.push_back(box);
    }
    std::sort(boxes.begin(), boxes.end(), [](const SBox& a, const SBox& b) { return a.y < b.y; });
    return boxes;
}

int ShowOpenDevice()
{
    COpenDeviceDlg dialog;
    COpenDeviceDlgInterface::Input input;
    input.records.emplace_back().SetNames("VAVAD 2", "ARVO4", "CANopen", "Kvaser_Bench Board v2 0", "CAN0");
    input.records.back().m_settings = {1000000, 500};
    input.virtualDeviceNames = {"VAVAD 2"};
    dialog.Init(input);
    return dialog.DoModal() == k_IdCancel ? 0 : 3;
}

template <class Dialog>
int ShowOpenNode()
{
    Dialog dialog;
    dialog.Init({"ARVO2", "ARVO4"});
    return dialog.DoModal() == k_IdCancel ? 0 : 3;
}

int ShowOpenSubDevice()
{
    COpenSubDeviceDlg dialog;
    dialog.Init({{"ARVO4", "ARVO2"}, {"CANopen"}, {"1000000", "500000"}});
    return dialog.DoModal() == k_IdCancel ? 0 : 3;
}

int ShowConfigureRecorder()
{
    CRecorderCmdConfiguration configuration;
    if (!configuration.SetChannel(0, 0x2003, 1, kObjUInt16))
        return 4;
    configuration.GetChannel(0)->SetActive(true);
    CConfigureRecorderObjectModeDlg dialog;
    dialog.SetConfiguration(configuration);
    return dialog.DoModal() == CConfigureRecorderObjectModeDlg::kIdCancel ? 0 : 3;
}

struct STemplate {
    const char* name;
    std::function<int(const std::string& picture)> show;
};

const STemplate k_Templates[] = {
    {"open-device", [](const std::string&) { return ShowOpenDevice(); }},
    {"open-drive", [](const std::string&) { return ShowOpenNode<COpenDriveDlg>(); }},
    {"open-plc", [](const std::string&) { return ShowOpenNode<COpenPlcDlg>(); }},
    {"open-subdevice", [](const std::string&) { return ShowOpenSubDevice(); }},
    {"configure-recorder", [](const std::string&) { return ShowConfigureRecorder(); }},
    {"parameter-progress",
     [](const std::string& picture) { return test::ShowHeldParameterExport(picture + ".widgets"); }},
};

// The child: one template in snapshot mode, in a process of its own.
TEST(LabelsFitChild, ShowsOneTemplate)
{
    const std::string which = test::EnvironmentValue("ARVO_FIT_CHILD");
    if (which.empty())
        GTEST_SKIP() << "runs only as the child of the label test";
    const auto setSnapshot =
        reinterpret_cast<ArvoUiSetSnapshotPathFunction>(ResolveUiEntryPoint(ARVO_UI_SET_SNAPSHOT_PATH));
    ASSERT_NE(setSnapshot, nullptr);
    const std::string picture = test::EnvironmentValue("ARVO_FIT_PICTURE");
    setSnapshot(picture.c_str());
    for (const STemplate& shown : k_Templates) {
        if (which == shown.name) {
            EXPECT_EQ(shown.show(picture), 0);
        }
    }
}

TEST(LabelsFitOnDisplay, EveryStaticTextFitsItsPlaceAtTheFontInUse)
{
    test::CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    const std::string folder = std::string(test::EnvironmentValue("ARVO_TEST_TMP")[0] != 0 ? test::EnvironmentValue("ARVO_TEST_TMP") : "/tmp") + "/views";
    std::filesystem::create_directories(folder);
    for (const STemplate& shown : k_Templates) {
        SCOPED_TRACE(shown.name);
        const std::string picture = folder + "/fit-" + shown.name + ".png";
        std::filesystem::remove(picture + ".widgets");
        ASSERT_EQ(test::RunOnDisplay("LabelsFitChild.ShowsOneTemplate", display.Number(),
                                     {std::string("ARVO_FIT_CHILD=") + shown.name, "ARVO_FIT_PICTURE=" + picture}),
                  0);
        const std::vector<SFit> fits = ReadFits(picture + ".widgets");
        EXPECT_FALSE(fits.empty()) << "no static text marked with its place";
        for (const SFit& fit : fits)
            EXPECT_LE(fit.overflow, 0) << "\"" << fit.text << "\" is wider than its place";
        // Lists and fields in one column stay within their rows.
        const std::vector<SBox> boxes = ReadFieldBoxes(picture + ".widgets");
        for (size_t below = 1; below < boxes.size(); ++below) {
            if (boxes[below].x == boxes[below - 1].x) {
                EXPECT_LE(boxes[below - 1].y + boxes[below - 1].height, boxes[below].y) << "fields overlap";
            }
        }
    }
    // The search dialogs' template, with its rows as the sub-device search fills them.
    const std::string search = folder + "/fit-search.png";
    ASSERT_EQ(test::RunOnDisplay("SearchDialogsOnDisplay.ChildRunsOneSearch", display.Number(),
                                 {"ARVO_SEARCH_CHILD=sub", "ARVO_SEARCH_PICTURE=" + search}),
              0);
    for (const std::string& picture : {search, folder + "/fit-search-end.png"}) {
        const std::vector<SFit> fits = ReadFits(picture + ".widgets");
        EXPECT_GE(fits.size(), 11u) << picture << ": title and five rows of label and value";
        for (const SFit& fit : fits)
            EXPECT_LE(fit.overflow, 0) << "\"" << fit.text << "\" is wider than its place";
    }
}

}  // namespace
}  // namespace arvo
