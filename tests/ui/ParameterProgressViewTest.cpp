// tests/ui/ParameterProgressViewTest.cpp
// The parameter export progress dialog drawn by the view library on a virtual display: half-way
// through the bar is half full, and the end message of the worker closes the window.

#include "support/BuildPaths.h"
#include "paramexport/ui/ParameterExportImportProgressDlg.h"
#include "ui/UiViewInterface.h"

#include "support/FirmwarePackage.h"
#include "support/ProgressDialogHost.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace arvo {
namespace {

// The child: an export held at 500 per mille until the view has drawn its picture.
int ShowHeldExport(const std::string& picture)
{
    test::CProgressDialogHost host;
    host.m_export->m_work = [&picture](test::CHeldProcess& process) {
        process.PostProgressText("Reading Parameters from Device");
        process.SetStepTotal(1000);
        process.ReportProgressSteps(500);
        // The view writes its picture once it has drawn; the run ends only then.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!std::filesystem::exists(picture) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return true;
    };
    CParameterExportImportProgressDlg dialog;
    dialog.SetManager(&host);
    dialog.SetFileName("/home/operator/Parameter.dcf");
    dialog.SetFinishPause(std::chrono::milliseconds(50));
    if (dialog.DoModal() != k_IdOk)
        return 3;
    return std::filesystem::exists(picture) ? 0 : 4;
}

TEST(ParameterProgressView, HalfWayTheBarIsHalfFullAndTheEndClosesTheWindow)
{
    test::CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    const char* tmp = std::getenv("ARVO_TEST_TMP");
    const std::string folder = std::string(tmp != nullptr && tmp[0] != 0 ? tmp : "/tmp") + "/views";
    std::filesystem::create_directories(folder);
    const std::string picture = folder + "/parameter-progress.png";
    std::filesystem::remove(picture);

    const int status = test::SnapshotInChild(display.Number(), picture, [&picture] { return ShowHeldExport(picture); });
    ASSERT_NE(status, -1) << "the view did not end";
    ASSERT_EQ(status, 0);
    const std::string check = test::CommandOutput(std::string(arvo::test::SourceDir()) +
                                                  "/tests/ui/fixtures/check_progress_picture.py '" + picture + "' 2>&1");
    EXPECT_EQ(check.substr(0, 3), "ok ") << check;
}

}  // namespace
}  // namespace arvo
