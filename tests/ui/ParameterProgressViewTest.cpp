// tests/ui/ParameterProgressViewTest.cpp
// The parameter export progress dialog drawn by the view library on a virtual display: half-way
// through the bar is half full, and the end message of the worker closes the window.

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
    void* views = ::dlopen(ARVO_UI_LIBRARY_FILE, RTLD_NOW);
    const auto setSnapshot =
        views ? reinterpret_cast<ArvoUiSetSnapshotPathFunction>(::dlsym(views, ARVO_UI_SET_SNAPSHOT_PATH)) : nullptr;
    if (setSnapshot == nullptr)
        return 2;
    setSnapshot(picture.c_str());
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

    // GTK runs in a child of its own: its process-wide state stays out of the test process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        ::setenv("DISPLAY", (":" + display.Number()).c_str(), 1);
        ::setenv("ARVO_UI_LIBRARY", ARVO_UI_LIBRARY_FILE, 1);
        ::unsetenv("ARVO_UI");
        ::_exit(ShowHeldExport(picture));  // _exit: no leak check of GTK's caches
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the view did not end";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string check = test::CommandOutput(std::string(ARVO_SOURCE_DIR) +
                                                  "/tests/ui/fixtures/check_progress_picture.py '" + picture + "' 2>&1");
    EXPECT_EQ(check.substr(0, 3), "ok ") << check;
}

}  // namespace
}  // namespace arvo
