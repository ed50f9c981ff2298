// tests/recorder/ConfigureRecorderObjectModeDlgViewTest.cpp
// The recorder configuration dialog with one active channel, drawn by the view library on a
// virtual display.

#include "dictionary/ObjectEntry.h"
#include "recorder/ConfigureRecorderObjectModeDlg.h"
#include "recorder/RecorderCmdChannel.h"
#include "ui/UiViewInterface.h"

#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace arvo {
namespace {

TEST(ConfigureRecorderDialogView, TheDialogIsDrawnWithItsChannelsSamplingAndTriggers)
{
    test::CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    char pattern[] = "/tmp/arvo-cfgview-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string picture = std::string(pattern) + "/configure.png";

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
        // Without a device the dialog shows the configuration as it is.
        CRecorderCmdConfiguration configuration;
        if (!configuration.SetChannel(0, 0x2003, 1, kObjUInt16))
            ::_exit(4);
        configuration.GetChannel(0)->SetActive(true);
        configuration.SetAcquisitionMode(1);
        CConfigureRecorderObjectModeDlg dialog;
        dialog.SetConfiguration(configuration);
        ::_exit(dialog.DoModal() == CConfigureRecorderObjectModeDlg::kIdCancel ? 0 : 3);  // _exit: no GTK leak check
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
    std::printf("recorder configuration dialog picture: %s\n", picture.c_str());
}

}  // namespace
}  // namespace arvo
