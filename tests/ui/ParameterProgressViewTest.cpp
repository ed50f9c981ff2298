// tests/ui/ParameterProgressViewTest.cpp
// The parameter export progress dialog drawn by the view library on a virtual display: half-way
// through the bar is half full, and the end message of the worker closes the window.

#include "support/BuildPaths.h"
#include "paramexport/ui/ParameterExportImportProgressDlg.h"
#include "ui/UiViewInterface.h"

#include "support/FirmwarePackage.h"
#include "support/HeldParameterExport.h"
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

    const int status = test::SnapshotInChild(display.Number(), picture, [&picture] { return test::ShowHeldParameterExport(picture); });
    ASSERT_NE(status, -1) << "the view did not end";
    ASSERT_EQ(status, 0);
    const std::string check = test::CommandOutput(std::string(arvo::test::SourceDir()) +
                                                  "/tests/ui/fixtures/check_progress_picture.py '" + picture + "' 2>&1");
    EXPECT_EQ(check.substr(0, 3), "ok ") << check;
}

}  // namespace
}  // namespace arvo
