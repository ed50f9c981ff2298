// tests/ui/ViewsOnDisplayTest.cpp
// The GTK views of the message box and the open dialogs, each drawn on a virtual display over a
// fixture model; its picture is checked against the places of the model's controls. Each view
// runs in a fresh process of this test program (GTK's state stays out of the test process).

#include "support/BuildPaths.h"
#include "platform/UiLibrary.h"
#include "ui/UiViewInterface.h"
#include "ui/model/MessageDialog.h"
#include "ui/model/OpenDeviceDlg.h"
#include "ui/model/OpenNodeDlg.h"
#include "ui/model/OpenSubDeviceDlg.h"
#include "OpenDeviceDlgInput.h"
#include "support/FirmwarePackage.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace arvo {
namespace {

// Dialog units of the dialog view in pixels: those of its font, which the view names in its
// widget list beside the picture.
struct SUnits {
    int x = 0;
    int y = 0;
    int X(int units) const { return (units * x + 2) / 4; }
    int Y(int units) const { return (units * y + 4) / 8; }
};

SUnits ReadUnits(const std::string& widgets)
{
    SUnits units;
    std::ifstream in(widgets);
    for (std::string word; in >> word;) {
        if (word == "units") {
            in >> units.x >> units.y;
            break;
        }
    }
    return units;
}

const char* ViewsOnDisplayEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Writes the places of the dialog's labels and buttons, in pixels of the units the view used.
void WritePlaces(const CDialogModel& dialog, const std::string& path, const SUnits& units)
{
    std::ofstream places(path);
    for (const SDialogControl& control : dialog.GetControls()) {
        if (control.kind == SDialogControl::Kind::ComboBox || control.kind == SDialogControl::Kind::Edit)
            continue;  // lists and fields draw no ink of their own where they are empty
        const int width = control.kind == SDialogControl::Kind::Label ? 20 : control.width;
        places << (control.kind == SDialogControl::Kind::Button ? "button " : "label ") << units.X(control.x)
               << " " << units.Y(control.y) << " " << units.X(width) << " " << units.Y(control.height) << "\n";
    }
}

// The child: shows one view in snapshot mode and writes the places of its controls.
TEST(ViewsOnDisplay, ChildShowsOneView)
{
    const std::string which = ViewsOnDisplayEnv("ARVO_VIEW_CHILD");
    if (which.empty())
        GTEST_SKIP() << "runs only as the child of the view tests";
    const auto setSnapshot =
        reinterpret_cast<ArvoUiSetSnapshotPathFunction>(ResolveUiEntryPoint(ARVO_UI_SET_SNAPSHOT_PATH));
    ASSERT_NE(setSnapshot, nullptr);
    const std::string picture = ViewsOnDisplayEnv("ARVO_VIEW_PICTURE");
    setSnapshot(picture.c_str());
    const std::string places = picture + ".places";
    if (which == "box") {
        std::ofstream out(places);
        // Record the template's places as the library's view shows them.
        XMSGBOXPARAMS params;
        params.options = 2;
        CXDialogTemplate box("The disk is almost full.\n\nGo on with the export?", "Export", 0x34, params);
        for (const CXDialogItem& item : box.GetItems()) {
            if (item.kind == CXDialogItem::Kind::Button || item.kind == CXDialogItem::Kind::Icon)
                out << "item " << item.x << " " << item.y << " " << item.width << " " << item.height << "\n";
            else
                out << "text " << item.x << " " << item.y << " 40 " << 12 << "\n";
        }
        out.close();
        EXPECT_EQ(CMessageDialog(1, "The disk is almost full.", "", "", "Go on with the export?", "Export").Show(), 6);
    } else if (which == "systembox") {
        // The stock dialog lays itself out: only that something is drawn near its top is known.
        std::ofstream(places) << "dialog 0 0 200 60\n";
        EXPECT_EQ(CMessageDialog(6, "The controller stopped.", "", "", "", "Fault").Show(), 1);
    } else if (which == "device") {
        COpenDeviceDlg dialog;
        dialog.Init(test::OneCanPathInput());
        EXPECT_EQ(dialog.DoModal(), k_IdCancel);
        WritePlaces(dialog, places, ReadUnits(picture + ".widgets"));
    } else if (which == "drive") {
        COpenDriveDlg dialog;
        dialog.Init({"ARVO2", "ARVO4"});
        EXPECT_EQ(dialog.DoModal(), k_IdCancel);
        WritePlaces(dialog, places, ReadUnits(picture + ".widgets"));
    } else {
        COpenSubDeviceDlg dialog;
        dialog.Init({{"ARVO4", "ARVO2", "ARVO"}, {"CANopen"}, {"1000000", "500000"}});
        EXPECT_EQ(dialog.DoModal(), k_IdCancel);
        WritePlaces(dialog, places, ReadUnits(picture + ".widgets"));
    }
}

// Runs the child for the view on the display; its exit status.
int ViewsOnDisplayRunChild(const std::string& which, const std::string& display, const std::string& picture)
{
    return test::RunOnDisplay("ViewsOnDisplay.ChildShowsOneView", display,
                              {"ARVO_VIEW_CHILD=" + which, "ARVO_VIEW_PICTURE=" + picture});
}

TEST(ViewsOnDisplay, EachViewDrawsItsControlsAtTheirPlaces)
{
    test::CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    // The pictures stay in the test folder for a look afterwards.
    const std::string folder = std::string(ViewsOnDisplayEnv("ARVO_TEST_TMP")[0] != 0 ? ViewsOnDisplayEnv("ARVO_TEST_TMP") : "/tmp") + "/views";
    std::filesystem::create_directories(folder);
    for (const char* which : {"box", "systembox", "device", "drive", "subdevice"}) {
        SCOPED_TRACE(which);
        const std::string picture = folder + "/" + which + ".png";
        ASSERT_EQ(ViewsOnDisplayRunChild(which, display.Number(), picture), 0);
        const std::string check = test::CommandOutput(std::string(arvo::test::SourceDir()) +
                                                      "/tests/ui/fixtures/check_controls_picture.py '" + picture +
                                                      "' '" + picture + ".places' 2>&1");
        EXPECT_EQ(check.substr(0, 3), "ok ") << check;
    }
}

}  // namespace
}  // namespace arvo
