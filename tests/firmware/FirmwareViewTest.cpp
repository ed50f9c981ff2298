// tests/firmware/FirmwareViewTest.cpp
// The firmware selection dialog drawn by the view library on a virtual display.

#include "support/BuildPaths.h"
#include "firmware/ui/FirmwareDownloadDlg.h"
#include "firmware/ui/SelectFirmwareInfoDlg.h"
#include "platform/UiHook.h"
#include "ui/UiViewInterface.h"

#include "DownloadTestFamily.h"
#include "support/FirmwarePackage.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <sys/wait.h>
#include <unistd.h>

namespace arvo {
namespace {

TEST(FirmwareView, TheSelectionDialogIsDrawnWithItsListAndFields)
{
    test::CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    test::CTempPackageFolder folder;
    const std::string package = folder.MakePackage(
        "two.bin", {{"B/Summary.txt", test::ValidSummary("0x0021")}, {"A1/Summary.txt", test::ValidSummary()}});
    const std::string picture = folder.Folder() + "/select.png";

    const int status = test::SnapshotInChild(display.Number(), picture, [&package] {
        CSelectFirmwareInfoDlg dialog;
        dialog.Load(package);
        return dialog.DoModal() == kButtonCancel ? 0 : 3;
    });
    ASSERT_NE(status, -1) << "the view did not end";
    ASSERT_EQ(status, 0);
    const std::string check = test::CommandOutput(std::string(arvo::test::SourceDir()) +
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
        {
            std::lock_guard<std::mutex> guard(m_postedLock);
            m_posted = true;
        }
        m_postedChange.notify_all();
        WaitForStopRequest();
        SetResult(false);
        NotifyDownloadFinished(false);
        SetState(ThreadState::Stopped);
        return 0;
    }
    // The view takes its picture as soon as it shows: it must find every message posted by then.
    bool Start() override
    {
        if (!CFirmwareDownloadMethod::Start())
            return false;
        std::unique_lock<std::mutex> guard(m_postedLock);
        return m_postedChange.wait_for(guard, std::chrono::seconds(10), [this] { return m_posted; });
    }
    bool LoadFirmwareFiles(const std::string&, bool) override { return true; }
    bool CheckHardwareVersion(const std::string&, bool) override { return true; }
    bool DetermineDownloadMode(const std::string&) override { return true; }

private:
    std::mutex m_postedLock;
    std::condition_variable m_postedChange;
    bool m_posted = false;
};

TEST(FirmwareView, TheDownloadDialogShowsBarWarningAndHistory)
{
    test::CVirtualDisplay display;
    if (display.Number().empty())
        GTEST_SKIP() << "no virtual display (Xvfb) on this machine";
    test::CTempPackageFolder folder;
    const std::string picture = folder.Folder() + "/download.png";

    const int status = test::SnapshotInChild(display.Number(), picture, [] {
        CCommFirmwareDownloadManager manager;
        auto factory = std::make_unique<CFirmwareDownloadMethodFactory>();
        factory->AddMethod(std::make_unique<CHeldDownloadMethod>());
        manager.SetMethodFactory(std::move(factory));
        manager.SetCommunication(std::make_unique<test::CNamedCommunication>("USB"));
        if (!manager.SelectMethod(1))
            return 4;
        CFirmwareDownloadDlg dialog;
        dialog.SetManager(&manager, false);
        dialog.SetFirmwarePath("/home/user/firmware/Arvo4-Package.bin");
        dialog.SetShowHistory(true);
        return dialog.DoModal() == kButtonCancel ? 0 : 3;
    });
    ASSERT_NE(status, -1) << "the view did not end";
    ASSERT_EQ(status, 0);
    const std::string check = test::CommandOutput(std::string(arvo::test::SourceDir()) +
                                                  "/tests/firmware/fixtures/check_download_picture.py '" + picture +
                                                  "' 2>&1");
    EXPECT_EQ(check.substr(0, 3), "ok ") << check;
}

}  // namespace
}  // namespace arvo
