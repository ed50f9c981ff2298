// tests/recorder/RecorderCmdDlgViewTest.cpp
// The recorded-data dialog with two curves, drawn by the view library on a virtual display.

#include "recorder/ui/RecorderCmdDlg.h"
#include "ui/UiViewInterface.h"

#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace arvo {
namespace {

TEST(RecorderDialogView, TheDialogIsDrawnWithTwoCurves)
{
    test::CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    char pattern[] = "/tmp/arvo-dlgview-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string picture = std::string(pattern) + "/recorder.png";

    // GTK runs in a child of its own: its process-wide state stays out of the test process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        ::setenv("DISPLAY", (":" + display.Number()).c_str(), 1);
        ::unsetenv("ARVO_UI");
        ::setenv("ARVO_UI_LIBRARY", ARVO_UI_LIBRARY_FILE, 1);
        void* views = ::dlopen(ARVO_UI_LIBRARY_FILE, RTLD_NOW);
        const auto setSnapshot =
            views ? reinterpret_cast<ArvoUiSetSnapshotPathFunction>(::dlsym(views, ARVO_UI_SET_SNAPSHOT_PATH)) : nullptr;
        if (setSnapshot == nullptr)
            ::_exit(2);
        setSnapshot(picture.c_str());
        CRecorderCmdDlg dialog;
        std::vector<int16_t> sine, ramp;
        for (int i = 0; i < 100; ++i) {
            sine.push_back(static_cast<int16_t>(1000 * std::sin(i / 8.0)));
            ramp.push_back(static_cast<int16_t>(i * 5));
        }
        CRecordedData& data = dialog.GetRecordedData();
        data.AddChannel("Position", kRecordedInt16, k_MicrosecondsUnit, 1, 1, 0);
        data.AddChannel("Velocity", kRecordedInt16, k_MicrosecondsUnit, 2, 1, 0);
        data.AddSamples(0, sine.data(), sine.size() * 2, 100);
        data.AddSamples(1, ramp.data(), ramp.size() * 2, 100);
        ::_exit(dialog.DoModal() == 2 ? 0 : 3);  // the snapshot ends it as cancelled; _exit: no GTK leak check
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the view did not end";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string command =
        std::string(ARVO_SOURCE_DIR) + "/tests/firmware/fixtures/check_view_picture.py '" + picture + "' 2>&1";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, n);
        ::pclose(pipe);
    }
    EXPECT_EQ(output.substr(0, 3), "ok ") << output;
    std::printf("recorded-data dialog picture: %s\n", picture.c_str());
}

}  // namespace
}  // namespace arvo
