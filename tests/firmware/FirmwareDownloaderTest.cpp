// tests/firmware/FirmwareDownloaderTest.cpp
// The downloader's checks, codes and results through the manager's Download, with a scripted
// family.

#include "DownloadTestFamily.h"

#include <gtest/gtest.h>

namespace arvo::test {
namespace {

TEST(FirmwareDownloader, EachFailingCheckGivesItsStepsCodeAndItsTextOnlyWithMessages)
{
    for (const SFailingCheck& check : k_FailingChecks) {
        for (const bool showMessages : {true, false}) {
            SCOPED_TRACE(std::string(check.name) + (showMessages ? " with messages" : " without messages"));
            SMethodScript script;
            check.breakIt(script);
            CTestFamilyManager manager(script, check.interfaceName);
            if (check.select) {
                ASSERT_TRUE(manager.SelectMethod(2));
            }
            manager.EnableSerialNumberUpdate(check.serialNumberUpdate);
            CMessageCapture messages;
            uint32_t code = 0;
            EXPECT_FALSE(manager.Download("/pkg/Firmware.bin", showMessages, &code));
            EXPECT_EQ(code, check.code);
            const std::vector<std::string> expected =
                showMessages && check.message != nullptr ? std::vector<std::string>{check.message}
                                                         : std::vector<std::string>{};
            EXPECT_EQ(messages.Texts(), expected);
        }
    }
}

TEST(FirmwareDownloader, ASucceedingDownloadAnswersTrueWithCodeZeroAndReenablesTheChecks)
{
    CTestFamilyManager manager({}, "RS232");
    ASSERT_TRUE(manager.SelectMethod(1));
    uint32_t code = 77;
    EXPECT_TRUE(manager.Download("/pkg/Firmware.bin", true, &code));
    EXPECT_EQ(code, 0u);
    const CFirmwareDownloader& downloader = *manager.GetDownloader();
    EXPECT_TRUE(downloader.IsHardwareCheck() && downloader.IsVersionCheck() && downloader.IsSerialNumberUpdate() &&
                downloader.IsAutomaticDetection());
    bool success = false;
    EXPECT_TRUE(manager.GetDownloader()->GetResult(success, &code));
    EXPECT_TRUE(success);
}

TEST(FirmwareDownloader, ASelectedMethodStartsWithoutAskingAnyDeviceState)
{
    CTestFamilyManager manager;
    ASSERT_TRUE(manager.SelectMethod(3));
    EXPECT_TRUE(manager.Download("/pkg/Firmware.bin", false, nullptr));
    for (uint32_t id = 1; id <= 3; ++id)
        EXPECT_EQ(manager.Method(id).m_deviceStateCalls.load(), 0);
}

TEST(FirmwareDownloader, DetectionSelectsTheFirstMethodInItsDeviceState)
{
    CTestFamilyManager manager;
    manager.Method(2).Script().deviceState = true;
    manager.Method(3).Script().deviceState = true;
    uint32_t id = 0;
    ASSERT_TRUE(manager.DetectMethod(id));
    EXPECT_EQ(id, 2u);
    EXPECT_EQ(manager.Method(3).m_deviceStateCalls.load(), 0);
    EXPECT_FALSE(manager.GetDownloader()->IsAutomaticDetection());
}

TEST(FirmwareDownloader, ARetryRepeatsAFailedCheckButNotOneThatPassed)
{
    SMethodScript script;
    script.version = false;
    CTestFamilyManager manager(script);
    ASSERT_TRUE(manager.SelectMethod(1));
    CFirmwareDownloader& downloader = *manager.GetDownloader();
    uint32_t code = 0;
    EXPECT_FALSE(downloader.StartDownload("/pkg/Firmware.bin", false, &code));
    EXPECT_EQ(code, 0x10000029u);
    EXPECT_FALSE(downloader.StartDownload("/pkg/Firmware.bin", false, &code));
    EXPECT_EQ(manager.Method(1).m_hardwareCalls.load(), 1);  // passed once: skipped until a Run ends
    EXPECT_EQ(manager.Method(1).m_versionCalls.load(), 2);   // failed: repeated
}

TEST(FirmwareDownloader, ASecondStartWhileRunningGivesTheStartStepsCode)
{
    SMethodScript script;
    script.holdBeforeEnd = true;
    CTestFamilyManager manager(script);
    ASSERT_TRUE(manager.SelectMethod(1));
    CFirmwareDownloader& downloader = *manager.GetDownloader();
    ASSERT_TRUE(downloader.StartDownload("/pkg/Firmware.bin", false, nullptr));
    CMessageCapture messages;
    uint32_t code = 0;
    EXPECT_FALSE(downloader.StartDownload("/pkg/Firmware.bin", true, &code));
    EXPECT_EQ(code, 0x10000001u);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Failed starting Update Method!"});
    manager.Method(1).Release();
    bool success = false;
    EXPECT_TRUE(downloader.WaitForEnd(success, &code));
    EXPECT_TRUE(success);
}

TEST(FirmwareDownloader, WaitForEndOnADownloadThatNeverStartedIsFalse)
{
    CTestFamilyManager manager;
    bool success = true;
    uint32_t code = 5;
    EXPECT_FALSE(manager.GetDownloader()->WaitForEnd(success, &code));
    EXPECT_FALSE(manager.GetDownloader()->GetResult(success, &code));
    EXPECT_EQ(code, 5u);
}

TEST(FirmwareDownloader, WithoutAnErrorHandlerAFailedCheckGivesCodeZero)
{
    SMethodScript script;
    script.files = false;
    CTestFamilyManager manager(script, "USB", false);
    ASSERT_TRUE(manager.SelectMethod(1));
    uint32_t code = 9;
    EXPECT_FALSE(manager.Download("/pkg/Firmware.bin", false, &code));
    EXPECT_EQ(code, 0u);
}

TEST(FirmwareDownloader, AManagerDestroyedWhileItsDownloadRunsEndsTheWorkerFirst)
{
    SMethodScript script;
    script.holdBeforeEnd = true;
    auto manager = std::make_unique<CTestFamilyManager>(script);
    ASSERT_TRUE(manager->SelectMethod(1));
    ASSERT_TRUE(manager->GetDownloader()->StartDownload("/pkg/Firmware.bin", false, nullptr));
    // The worker uses the communication once released; the manager must not have deleted it.
    manager->Method(1).Release();
    manager.reset();
}

// A method whose Run ends without storing a result.
class CSilentMethod : public CFirmwareDownloadMethod {
public:
    CSilentMethod() { SetIdAndName(1, "Standard Download"); }
    ~CSilentMethod() override { Stop(); }
    uint32_t Run() override
    {
        SetState(ThreadState::Running);
        SetState(ThreadState::Stopped);
        return 0;
    }
};

TEST(FirmwareDownloader, ARunThatEndsWithoutAResultCountsAsFailedInsteadOfHanging)
{
    CCommFirmwareDownloadManager manager;
    auto factory = std::make_unique<CFirmwareDownloadMethodFactory>();
    factory->AddMethod(std::make_unique<CSilentMethod>());
    manager.SetMethodFactory(std::move(factory));
    manager.SetErrorHandler(std::make_unique<CTestFamilyErrorHandler>());
    ASSERT_TRUE(manager.SelectMethod(1));
    CFirmwareDownloadMethod* current = nullptr;
    ASSERT_TRUE(manager.GetMethodFactory()->GetCurrentMethod(current));
    ASSERT_TRUE(current->Start());
    bool success = true;
    uint32_t code = 0;
    EXPECT_TRUE(manager.GetDownloader()->WaitForEnd(success, &code));
    EXPECT_FALSE(success);
    EXPECT_EQ(code, 0x1000000Au);
}

}  // namespace
}  // namespace arvo::test
