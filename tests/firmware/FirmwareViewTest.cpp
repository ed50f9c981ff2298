// tests/firmware/FirmwareViewTest.cpp
// The firmware selection dialog drawn by the view library on a virtual display.

#include "firmware/ui/FirmwareDownloadDlg.h"
#include "firmware/ui/SelectFirmwareInfoDlg.h"
#include "platform/UiHook.h"
#include "ui/UiViewInterface.h"

#include "DownloadTestFamily.h"
#include "support/FirmwarePackage.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace arvo {
namespace {

// A virtual X display for the scope of the object; Number() is empty when none could start.
class CVirtualDisplay {
public:
    CVirtualDisplay()
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", "800x600x24", "-nolisten", "tcp", nullptr};
        if (::posix_spawnp(&m_server, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_server = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        char digits[16] = {};
        for (size_t used = 0; m_server > 0 && used + 1 < sizeof digits;) {
            const ssize_t n = ::read(pipeFds[0], digits + used, 1);
            if (n <= 0 || digits[used] == '\n')
                break;
            m_number += digits[used++];
        }
        ::close(pipeFds[0]);
    }
    ~CVirtualDisplay()
    {
        if (m_server > 0) {
            ::kill(m_server, SIGTERM);
            ::waitpid(m_server, nullptr, 0);
        }
    }
    const std::string& Number() const { return m_number; }

private:
    pid_t m_server = -1;
    std::string m_number;
};

TEST(FirmwareView, TheSelectionDialogIsDrawnWithItsListAndFields)
{
    CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    test::CTempPackageFolder folder;
    const std::string package = folder.MakePackage(
        "two.bin", {{"B/Summary.txt", test::ValidSummary("0x0021")}, {"A1/Summary.txt", test::ValidSummary()}});
    const std::string picture = folder.Folder() + "/select.png";

    // GTK runs in a child of its own: its process-wide state stays out of the test process.
    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        ::setenv("DISPLAY", (":" + display.Number()).c_str(), 1);
        ::setenv("ARVO_UI_LIBRARY", ARVO_UI_LIBRARY_FILE, 1);
        void* views = ::dlopen(ARVO_UI_LIBRARY_FILE, RTLD_NOW);
        const auto setSnapshot =
            views ? reinterpret_cast<ArvoUiSetSnapshotPathFunction>(::dlsym(views, ARVO_UI_SET_SNAPSHOT_PATH)) : nullptr;
        if (setSnapshot == nullptr)
            ::_exit(2);
        setSnapshot(picture.c_str());
        CSelectFirmwareInfoDlg dialog;
        dialog.Load(package);
        ::_exit(dialog.DoModal() == kButtonCancel ? 0 : 3);  // _exit: no leak check of GTK's caches
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the view did not end";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string check = test::CommandOutput(std::string(ARVO_SOURCE_DIR) +
                                                  "/tests/firmware/fixtures/check_view_picture.py '" + picture + "' 2>&1");
    EXPECT_EQ(check.substr(0, 3), "ok ") << check;
}

// A download held at 53 % in a critical phase, with two results in its history.
class CHeldDownloadMethod : public CFirmwareDownloadMethod {
public:
    CHeldDownloadMethod() { SetIdAndName(1, "Standard Download"); }
    ~CHeldDownloadMethod() override { Stop(); }
    uint32_t Run() override
    {
        SetState(ThreadState::Running);
        NotifyDownloadStarted();
        ResetProgress();
        AddProgressTotal(1000);
        AddStepText("Programming the flash memory");
        StartBlinking();
        AddStepResult("Boot block erased", true);
        AddStepResult("Old program kept no checksum", false);
        AddProgressDone(500);
        ReportProgress(30);
        WaitForStopRequest();
        SetResult(false);
        NotifyDownloadFinished(false);
        SetState(ThreadState::Stopped);
        return 0;
    }
    bool LoadFirmwareFiles(const std::string&, bool) override { return true; }
    bool CheckHardwareVersion(const std::string&, bool) override { return true; }
    bool DetermineDownloadMode(const std::string&) override { return true; }
};

TEST(FirmwareView, TheDownloadDialogShowsBarWarningAndHistory)
{
    CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    test::CTempPackageFolder folder;
    const std::string picture = folder.Folder() + "/download.png";

    const pid_t child = ::fork();
    if (child == 0) {
        ::alarm(60);
        ::setenv("DISPLAY", (":" + display.Number()).c_str(), 1);
        ::setenv("ARVO_UI_LIBRARY", ARVO_UI_LIBRARY_FILE, 1);
        void* views = ::dlopen(ARVO_UI_LIBRARY_FILE, RTLD_NOW);
        const auto setSnapshot =
            views ? reinterpret_cast<ArvoUiSetSnapshotPathFunction>(::dlsym(views, ARVO_UI_SET_SNAPSHOT_PATH)) : nullptr;
        if (setSnapshot == nullptr)
            ::_exit(2);
        setSnapshot(picture.c_str());
        CCommFirmwareDownloadManager manager;
        auto factory = std::make_unique<CFirmwareDownloadMethodFactory>();
        factory->AddMethod(std::make_unique<CHeldDownloadMethod>());
        manager.SetMethodFactory(std::move(factory));
        manager.SetCommunication(std::make_unique<test::CNamedCommunication>("USB"));
        if (!manager.SelectMethod(1))
            ::_exit(4);
        int answer = 0;
        {
            CFirmwareDownloadDlg dialog;
            dialog.SetManager(&manager, false);
            dialog.SetFirmwarePath("/home/user/firmware/Arvo4-Package.bin");
            dialog.SetShowHistory(true);
            answer = dialog.DoModal();
        }
        ::_exit(answer == kButtonCancel ? 0 : 3);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the view did not end";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string check = test::CommandOutput(std::string(ARVO_SOURCE_DIR) +
                                                  "/tests/firmware/fixtures/check_download_picture.py '" + picture +
                                                  "' 2>&1");
    EXPECT_EQ(check.substr(0, 3), "ok ") << check;
}

}  // namespace
}  // namespace arvo
